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

    // The three columns: the section of their names, how many, their lists
    // and their first slot.
    struct Spalte
    {
        QString abschnitt;
        int anzahl;
        StringListe &namen;
        StringListe &werte;
        int ersterSlot;
    };
    const Spalte spalten[] = {
        {QStringLiteral("Ausgaben"), Blatt::AnzahlAusgaben, l.AusNamen(), l.AusWerte(), Blatt::AusgabeSlot(1)},
        {QStringLiteral("Einnahmen"), Blatt::AnzahlEinnahmen, l.EinNamen(), l.EinWerte(), Blatt::EinnahmeSlot(1)},
        {QStringLiteral("Konto"), Blatt::AnzahlKonten, l.KontoNamen(), l.KontoWerte(), Blatt::KontoSlot(1)}};

    // Only the 46 names are kept, however many keys the file holds.
    IniDatei::Auswahl gefragt;
    for (const Spalte &s : spalten)
        for (int k = 1; k <= s.anzahl; ++k)
            gefragt.insert(IniDatei::Schluessel(s.abschnitt, QString::number(k)));
    const IniDatei ini(pfad, gefragt);
    const QString vorgabe = QString::fromLatin1(NamensVorgabe);
    // Each column: its names from the section, an empty value row per name,
    // and its slots at zero.
    for (const Spalte &s : spalten) {
        for (int k = 1; k <= s.anzahl; ++k)
            s.namen.haengeAn(FitteName(OhneSteuerzeichen(ini.LiesText(s.abschnitt, QString::number(k), vorgabe))));
        for (int k = 0; k < s.anzahl; ++k) {
            s.werte.haengeAn(QString());
            blatt.Werte[s.ersterSlot + k] = Betrag();
        }
    }

    blatt.Berechne();
}
