#include "namensdatei.h"

#include "base/inidatei.h"

#include <QCoreApplication>
#include <QDir>

QString NamensdateiPfad()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(NamensdateiName));
}

QString FitteName(const QString &name) { return name.left(NamensBreite).leftJustified(NamensBreite, u' '); }

QString OhneSteuerzeichen(const QString &name)
{
    QString ohne;
    ohne.reserve(name.size());
    for (const QChar c : name)
        if (c.category() != QChar::Other_Control)
            ohne.append(c);
    return ohne;
}

void LeereBlattlisten(Fensterlisten &l)
{
    for (StringListe *liste :
         {&l.AusNamen(), &l.AusWerte(), &l.EinNamen(), &l.EinWerte(), &l.KontoNamen(), &l.KontoWerte()})
        liste->leere();
    l.summe_a().schreibe(0, QString());
    l.summe_e().schreibe(0, QString());
}

void LeseNamen(Blatt &blatt, const QString &pfad)
{
    Fensterlisten &l = blatt.listen();
    LeereBlattlisten(l);
    l.Summe().setzeText(QStringLiteral("Summe:"));
    l.Trend().setzeText(QStringLiteral("Trend:"));

    // Only the 46 names are kept, however many keys the file holds.
    const auto abschnitte = {std::pair{QStringLiteral("Ausgaben"), Blatt::AnzahlAusgaben},
                             std::pair{QStringLiteral("Einnahmen"), Blatt::AnzahlEinnahmen},
                             std::pair{QStringLiteral("Konto"), Blatt::AnzahlKonten}};
    IniDatei::Auswahl namen;
    for (const auto &[abschnitt, anzahl] : abschnitte)
        for (int k = 1; k <= anzahl; ++k)
            namen.insert(IniDatei::Schluessel(abschnitt, QString::number(k)));
    const IniDatei ini(pfad, namen);
    const QString vorgabe = QString::fromLatin1(NamensVorgabe);
    // Each column: its names from the section, an empty value row per name,
    // and its slots at zero.
    const auto leseSpalte = [&](const QString &abschnitt, int anzahl, StringListe &namen, StringListe &werte,
                                int ersterSlot) {
        for (int k = 1; k <= anzahl; ++k)
            namen.haengeAn(FitteName(OhneSteuerzeichen(ini.ReadString(abschnitt, QString::number(k), vorgabe))));
        for (int k = 0; k < anzahl; ++k) {
            werte.haengeAn(QString());
            blatt.Werte[ersterSlot + k] = Betrag();
        }
    };
    leseSpalte(QStringLiteral("Ausgaben"), Blatt::AnzahlAusgaben, l.AusNamen(), l.AusWerte(), Blatt::AusgabeSlot(1));
    leseSpalte(QStringLiteral("Einnahmen"), Blatt::AnzahlEinnahmen, l.EinNamen(), l.EinWerte(), Blatt::EinnahmeSlot(1));
    leseSpalte(QStringLiteral("Konto"), Blatt::AnzahlKonten, l.KontoNamen(), l.KontoWerte(), Blatt::KontoSlot(1));

    blatt.Berechne();
}
