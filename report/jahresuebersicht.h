// The year overview: the month files of one year side by side, read only,
// with the year's sums, the averages and the trend of each month; as a table
// for the window and as CSV.
#pragma once

#include "ledger/blatt.h"
#include "report/monatswerte.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The table's rows: the 46 slots, then these four.
inline constexpr int ZeileSummeAusgaben = Blatt::LetzterSlot;      // "Summe Ausgaben"
inline constexpr int ZeileSummeEinnahmen = Blatt::LetzterSlot + 1; // "Summe Einnahmen"
inline constexpr int ZeileSummeKonten = Blatt::LetzterSlot + 2;    // "Summe Konten"
inline constexpr int ZeileTrend = Blatt::LetzterSlot + 3;          // "Trend"
inline constexpr int JahrZeilen = Blatt::LetzterSlot + 4;
// The columns: the twelve months, then "Jahr" and "Durchschnitt".
inline constexpr int SpalteJahr = 12;
inline constexpr int SpalteDurchschnitt = 13;
inline constexpr int JahrSpalten = 14;

struct Jahrestabelle
{
    int jahr = 0;
    // The rows' names as the window shows them (fitted to 11 characters).
    QStringList zeilen;
    // "Januar" … "Dezember", "Jahr", "Durchschnitt".
    QStringList spalten;
    // The figures, each whole cents as shown (amounts rounded to the cent,
    // halves away from zero; sums of the cells shown); none where a cell stays empty.
    std::array<std::array<std::optional<Betrag>, JahrSpalten>, JahrZeilen> werte{};
    // Per month: whether its file was read whole, whether it holds entries
    // (MonatMitEintraegen), and the error of a damaged one.
    std::array<bool, 12> gelesen{};
    std::array<bool, 12> mitEintraegen{};
    std::array<QString, 12> fehler{};
};

// The years the overview takes.
inline constexpr int ErstesJahr = 1900;
inline constexpr int LetztesJahr = 2199;

// Whether a text is a year the overview takes: four digits, ErstesJahr..LetztesJahr.
[[nodiscard]] std::optional<int> PruefeJahr(const QString &text);

// Reads the month files JAHR01..JAHR12 (and the previous December, for
// January's trend) of the current directory with the month file readers, and
// the names from the names file at `namensdatei`. A damaged file counts as
// missing and never stops the others.
[[nodiscard]] Jahrestabelle ErstelleJahrestabelle(int jahr, const QString &namensdatei);

// The table as fixed-pitch lines for printing: a title line, a blank line, the
// column heads, then a line per row, each cell right-aligned in 13 characters.
[[nodiscard]] QStringList JahrAlsZeilen(const Jahrestabelle &tabelle);

// The table as CSV: UTF-8 with byte order mark, CRLF, ";" between fields when
// the decimal separator is "," and "," otherwise, amounts with two decimals
// (rounded to the cent, halves away from zero) and no thousands separator,
// names without their fitting blanks, a field quoted only where it must be.
[[nodiscard]] QByteArray JahrAlsCsv(const Jahrestabelle &tabelle, const Zahlenformat &format = Zahlenformat::aktuell());
