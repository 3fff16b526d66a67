#include "namensdatei.h"

#include "platform/inidatei.h"

#include <QCoreApplication>
#include <QDir>

QString NamensdateiPfad()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(NamensdateiName));
}

QString FitteName(const QString &name) { return name.left(NamensBreite).leftJustified(NamensBreite, u' '); }

void LeereBlattlisten(const Fensterlisten &l)
{
    for (StringListe *liste : {&l.AusNamen, &l.AusWerte, &l.EinNamen, &l.EinWerte, &l.KontoNamen, &l.KontoWerte})
        liste->leere();
    l.summe_a.schreibe(0, QString());
    l.summe_e.schreibe(0, QString());
}

void LeseNamen(Blatt &blatt, const QString &pfad)
{
    const Fensterlisten &l = blatt.listen();
    LeereBlattlisten(l);
    l.Summe.setzeText(QStringLiteral("Summe:"));
    l.Trend.setzeText(QStringLiteral("Trend:"));

    const IniDatei ini(pfad);
    const QString vorgabe = QString::fromLatin1(NamensVorgabe);
    const auto leseAbschnitt = [&](const QString &abschnitt, int anzahl, StringListe &namen) {
        for (int k = 1; k <= anzahl; ++k)
            namen.haengeAn(FitteName(ini.ReadString(abschnitt, QString::number(k), vorgabe)));
    };

    leseAbschnitt(QStringLiteral("Ausgaben"), 20, l.AusNamen);
    for (int k = 1; k <= 20; ++k) {
        l.AusWerte.haengeAn(QString());
        blatt.Werte[k] = Betrag();
    }
    leseAbschnitt(QStringLiteral("Einnahmen"), 20, l.EinNamen);
    for (int k = 1; k <= 20; ++k) {
        l.EinWerte.haengeAn(QString());
        blatt.Werte[20 + k] = Betrag();
    }
    leseAbschnitt(QStringLiteral("Konto"), 6, l.KontoNamen);
    for (int k = 1; k <= 6; ++k) {
        l.KontoWerte.haengeAn(QString());
        blatt.Werte[40 + k] = Betrag();
    }

    blatt.Berechne();
}
