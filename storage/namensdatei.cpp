/*
 * Reads the names of categories and accounts from the ini file beside the program and sets up an
 * empty sheet with them. LeseNamensdatei is the one reader: the table k_abschnitte tells it both
 * which keys to ask for and which list receives them, and each name is cleaned and brought to a
 * fixed width on the way. LeseNamen passes the fitted names to the sheet, while Kategorienamen
 * takes the filling off again.
 */
#include "namensdatei.h"

#include "base/dateimeldung.h"
#include "base/inidatei.h"
#include "base/lesedatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString NamensdateiPfad()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(NamensdateiName));
}

QString NamensdateiHinweis(const QString &pfad)
{
    // Trying to open the file is the test itself, so a file that exists but cannot be read also
    // gets a hint.
    const Lesedatei datei(pfad);
    if (datei.offen())
        return {};
    const QFileInfo info(pfad);
    QString ort = Meldung::dateiname(info.absoluteFilePath());
    if (info.isSymLink())
        ort += QStringLiteral(" (Verweis auf %1)").arg(Meldung::dateiname(info.symLinkTarget()));
    const QString was = datei.fehlt() ? QStringLiteral("Die Namensdatei fehlt: %1")
                                      : QStringLiteral("Die Namensdatei kann nicht gelesen werden: %1");
    // One arg() call fills both places of %1 in the second sentence. The path is put into the
    // first sentence separately, so a percent sign in it is not taken for a placeholder.
    return was.arg(ort) + u'\n'
           + QStringLiteral("Kopieren Sie die Namensdatei %1 (die Namen der Posten und Konten) dorthin oder "
                            "starten Sie das Programm aus dem Ordner, in dem seine %1 liegt; danach Neu oder Öffnen.")
                 .arg(QLatin1String(NamensdateiName));
}

// Cutting comes first, as leftJustified() only fills up: "Miete" gets six blanks, and "IniFile
// fehlt" becomes "IniFile feh".
QString FitteName(const QString &name) { return name.left(NamensBreite).leftJustified(NamensBreite, u' '); }

QString OhneFuellung(QString name)
{
    // Blanks at the front stay, and a name of blanks alone becomes empty.
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

QString OhneSteuerzeichen(const QString &name)
{
    QString ohne;
    ohne.reserve(name.size());
    for (const QChar c : name)
        if (c.category() != QChar::Other_Control)
            ohne.append(c);
    return ohne;
}

namespace {
// The three columns: the section of their names and how many there are.
struct Abschnitt
{
    const char *name;
    int anzahl;
    // A pointer to the member, so that one loop can fill all three lists.
    QStringList Namensliste::*namen;
};
constexpr Abschnitt k_abschnitte[] = {
    {"Ausgaben", Blatt::AnzahlAusgaben, &Namensliste::ausgaben},
    {"Einnahmen", Blatt::AnzahlEinnahmen, &Namensliste::einnahmen},
    {"Konto", Blatt::AnzahlKonten, &Namensliste::konten},
};
} // namespace

Namensliste LeseNamensdatei(const QString &pfad)
{
    // Only the 46 names are kept, however many keys the file holds.
    IniDatei::Auswahl gefragt;
    for (const Abschnitt &a : k_abschnitte)
        for (int k = 1; k <= a.anzahl; ++k)
            gefragt.insert(IniDatei::schluesselVon(QLatin1String(a.name), QString::number(k)));
    const IniDatei ini(pfad, gefragt);
    const QString vorgabe = QString::fromLatin1(NamensVorgabe);
    Namensliste namen;
    // Control characters go before the fitting; removed afterwards, they would leave the name
    // narrower than the column.
    for (const Abschnitt &a : k_abschnitte)
        for (int k = 1; k <= a.anzahl; ++k)
            (namen.*a.namen) << FitteName(
                OhneSteuerzeichen(ini.liesText(QLatin1String(a.name), QString::number(k), vorgabe)));
    return namen;
}

QStringList Kategorienamen(const QString &namensdatei)
{
    const Namensliste gelesen = LeseNamensdatei(namensdatei);
    // Expenses come first, so the name of slot s stands at index s - 1.
    QStringList namen = gelesen.ausgaben + gelesen.einnahmen;
    for (QString &n : namen)
        n = OhneFuellung(std::move(n));
    return namen;
}

void LeseNamen(Blatt &blatt, const QString &pfad)
{
    blatt.leereAnzeige();
    blatt.zeigeMarke(Beschriftung::Summe);
    blatt.zeigeMarke(Beschriftung::Trend);

    const Namensliste namen = LeseNamensdatei(pfad);
    blatt.zeigeNamen(namen.ausgaben, namen.einnahmen, namen.konten);
    // The slots are set directly, so Berechne() has to follow once all of them are zero.
    for (int slot = 1; slot <= Blatt::LetzterSlot; ++slot)
        blatt.Werte[slot] = Betrag();

    blatt.Berechne();
}
