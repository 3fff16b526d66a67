// A window that books amounts and then waits to be killed, as a program whose
// user is interrupted by a crash or a power cut. Used by test_zweitechancen.
// Usage: fensterkind <folder> <amount>...  (booked into expenses 1, 2, …;
// an argument @<file> takes that bank file into the month instead)
#include "fenstertest.h"
#include "ui/einlesefenster.h"

#include <QAction>
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    Meldungen::setzeAntwortmodus(true);
    Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
    TForm1 form([] { return QDate(2004, 11, 15); }, QDir::current().filePath(QStringLiteral("kassenwaage.ini")));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;
    const Elemente ui(form);
    Fenstertest::klicke(ui.Neu);
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(u'@')) {
            Meldungen::setzeNaechstenPfad(argument.mid(1));
            for (QAction *a : form.actions())
                if (a->text() == QStringLiteral("Kontoauszug einlesen …"))
                    a->trigger();
            auto *vorschau = form.findChild<Einlesefenster *>();
            if (!vorschau)
                return 5;
            vorschau->accept();
            continue;
        }
        Fenstertest::klickeZeile(ui.AusWerte, i - 2);
        Fenstertest::tippe(ui.Eingabe, QString::fromLocal8Bit(argv[i]));
        QTest::keyClick(ui.Eingabe, Qt::Key_Return);
    }
    // The recovery copy is written after the paint.
    if (!QTest::qWaitFor([&form] { return !form.sicherungGeplant(); }))
        return 4;
    // The amounts as they stand, for the test to compare with what comes back.
    QByteArray werte;
    for (int s = 1; s <= Blatt::LetzterSlot; ++s)
        werte += QByteArray::number(form.blatt().Werte[s].einheiten()) + ' ';
    std::puts("gebucht");
    std::puts(werte.constData());
    std::fflush(stdout);
    return QApplication::exec();
}
