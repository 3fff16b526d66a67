// Another program on the same folder: saves one month file the way a second
// window does, with expense 1 holding the given euros. Used by test_ablauf.
// Usage: anderesfenster <folder> <stem> <euros>
#include "storage/monatsdatei.h"
#include "testblatt.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    TestBlatt t(false);
    t.blatt.Werte[1] = TestBlatt::eur(QByteArray(argv[3]).toLongLong());
    SchreibeMonatsdatei(t.blatt, QString::fromLocal8Bit(argv[2]), Kontobeschriftung::EigenerMonat);
    return 0;
}
