// A month saved with a bank's file just taken, the way the window does it:
// October 2004 opened in the folder, the statement okt.xml taken in, the
// recovery copy kept, Speichern. With BLB_HALT_BEI the save ends at that step
// as a killed process does. Used by test_monatsbuch.
// Usage: journalkind <folder> <folder of the recovery copies>
#include "buch/monatsbuch.h"
#include "monatsantworten.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
    Antworten antworten;
    Monatsbuch buch(
        antworten, [] { return QDate(2004, 11, 15); }, QStringLiteral("kassenwaage.ini"),
        std::make_unique<Wiederherstellung>(QString::fromLocal8Bit(argv[2])));
    buch.beginne();
    buch.oeffne();
    const Einlesung einlesung = buch.liesEin({QStringLiteral("okt.xml")});
    buch.uebernimm(einlesung, einlesung.kontostaende());
    if (!buch.sichereEntwurf() || !buch.speichere())
        return 1;
    return 0;
}
