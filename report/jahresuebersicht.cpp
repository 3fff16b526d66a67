#include "jahresuebersicht.h"

#include "base/csvfeld.h"
#include "base/fehler.h"
#include "base/titel.h"
#include "period/periode.h"
#include "report/monatswerte.h"
#include "storage/namensdatei.h"

#include <QRegularExpression>

namespace {
// A month as the overview takes it: its 46 amounts, each to the cent as the
// overview shows it, and whether its file holds entries.
struct Monatswerte
{
    Blatt::Slotwerte werte;
    bool mitEintraegen = false;
};

// The month of stem `s`; none when its file is missing or damaged.
std::optional<Monatswerte> lies(const QString &s, QString *fehler = nullptr)
{
    const auto werte = VorhandeneMonatswerte(s, fehler);
    if (!werte)
        return std::nullopt;
    return Monatswerte{MonatswerteAufCent(*werte), MonatMitEintraegen(*werte)};
}

Betrag summe(const Blatt::Slotwerte &w, int von, int bis)
{
    Betrag s;
    for (int slot = von; slot <= bis; ++slot)
        s += w[slot];
    return s;
}
} // namespace

std::optional<int> PruefeJahr(const QString &text)
{
    // Anchored at the very end: a line break after the digits is no year.
    static const QRegularExpression vierZiffern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}")));
    if (!vierZiffern.match(text).hasMatch())
        return std::nullopt;
    const int jahr = text.toInt();
    if (jahr < ErstesJahr || jahr > LetztesJahr)
        return std::nullopt;
    return jahr;
}

Jahrestabelle ErstelleJahrestabelle(int jahr, const QString &namensdatei)
{
    Jahrestabelle t;
    t.jahr = jahr;
    t.zeilen << LesePostennamen(namensdatei);
    t.zeilen << QStringLiteral("Summe Ausgaben") << QStringLiteral("Summe Einnahmen") << QStringLiteral("Summe Konten")
             << QStringLiteral("Trend");
    for (int m = 1; m <= 12; ++m)
        t.spalten << Monatsname(m);
    t.spalten << QStringLiteral("Jahr") << QStringLiteral("Durchschnitt");

    std::optional<Betrag> kontenDavor;
    if (const auto dezember = lies(StammVon(jahr - 1, 12)))
        kontenDavor = summe(dezember->werte, Blatt::ErstesKonto, Blatt::LetzterSlot);

    // Every cell holds the cents it shows, and every sum adds cells as shown:
    // a month's sums its categories' cells, the trend the account totals
    // shown, "Jahr" the months' cells, "Durchschnitt" divides that "Jahr". So
    // each row and column adds up in the window, the CSV and the print.
    // "Durchschnitt" counts the months with entries: a month that holds only
    // balances does not pull the averages down.
    int monate = 0;
    auto &w = t.werte;
    for (int m = 0; m < 12; ++m) {
        const auto monat = lies(StammVon(jahr, m + 1), &t.fehler[size_t(m)]);
        t.gelesen[size_t(m)] = monat.has_value();
        if (!monat) {
            kontenDavor.reset();
            continue;
        }
        t.mitEintraegen[size_t(m)] = monat->mitEintraegen;
        if (monat->mitEintraegen)
            ++monate;
        const Blatt::Slotwerte *werte = &monat->werte;
        for (int slot = 1; slot <= Blatt::LetzterSlot; ++slot)
            w[slot - 1][m] = (*werte)[slot];
        w[ZeileSummeAusgaben][m] = summe(*werte, 1, Blatt::ErsteEinnahme - 1);
        w[ZeileSummeEinnahmen][m] = summe(*werte, Blatt::ErsteEinnahme, Blatt::ErstesKonto - 1);
        const Betrag konten = summe(*werte, Blatt::ErstesKonto, Blatt::LetzterSlot);
        w[ZeileSummeKonten][m] = konten;
        if (kontenDavor)
            w[ZeileTrend][m] = konten - *kontenDavor;
        kontenDavor = konten;
    }

    for (int z = 0; z < JahrZeilen; ++z) {
        const bool bewegung = z < Blatt::ErstesKonto - 1 || z == ZeileSummeAusgaben || z == ZeileSummeEinnahmen;
        std::optional<Betrag> jahrWert;
        for (int m = 0; m < 12; ++m) {
            if (!w[z][m])
                continue;
            if (bewegung || z == ZeileTrend)
                jahrWert = jahrWert.value_or(Betrag()) + *w[z][m];
            else
                jahrWert = w[z][m]; // a balance: the last month's that has a file
        }
        w[z][SpalteJahr] = jahrWert;
        if (bewegung && jahrWert && monate > 0) {
            w[z][SpalteDurchschnitt] = TeileAufCent(*jahrWert, monate);
        }
    }
    return t;
}

QStringList JahrAlsZeilen(const Jahrestabelle &t)
{
    QStringList zeilen{QStringLiteral("%1  Jahresübersicht %2").arg(QLatin1String(ProgrammTitel)).arg(t.jahr),
                       QString()};
    QString kopf = QString(12, u' ');
    for (const QString &s : t.spalten)
        kopf += s.left(12).rightJustified(13);
    zeilen << kopf;
    for (int z = 0; z < JahrZeilen; ++z) {
        QString zeile = t.zeilen.value(z).left(11).leftJustified(12);
        for (int s = 0; s < JahrSpalten; ++s) {
            const auto &w = t.werte[size_t(z)][size_t(s)];
            zeile += (w ? Anzeigetext(*w) : QString()).rightJustified(13);
        }
        zeilen << zeile;
    }
    return zeilen;
}

namespace {

// A text cell (a name, a column's title); amounts go through CsvZahlfeld.
QString csvFeld(const QString &feld, QChar trenner) { return CsvTextfeld(feld, trenner); }
} // namespace

QByteArray JahrAlsCsv(const Jahrestabelle &t, const Zahlenformat &f)
{
    const QChar trenner = f.dezimal == u',' ? u';' : u',';
    QStringList zeilen;
    QStringList kopf{QStringLiteral("Position")};
    for (const QString &s : t.spalten)
        kopf << csvFeld(s, trenner);
    zeilen << kopf.join(trenner);
    for (int z = 0; z < JahrZeilen; ++z) {
        QStringList felder{csvFeld(OhneFuellung(t.zeilen.value(z)), trenner)};
        for (int s = 0; s < JahrSpalten; ++s)
            felder << (t.werte[size_t(z)][size_t(s)]
                           ? CsvZahlfeld(ZweiStellen(*t.werte[size_t(z)][size_t(s)], f), trenner)
                           : QString());
        zeilen << felder.join(trenner);
    }
    return "\xEF\xBB\xBF" + zeilen.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}
