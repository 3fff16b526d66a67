// The plan of a year: a planned amount per category and month, kept in the
// file JJJJ.plan beside the month files. UTF-8 text; "#" starts a comment;
// one line per planned category: its key and either one amount (the same
// every month) or twelve (January to December, an empty field no plan for
// that month), separated by ";":
//   A7;850,00
//   E1;2400,00;2400,00;;2400,00;2400,00;2400,00;2400,00;2400,00;2400,00;2400,00;2400,00;2400,00
// A1…A20 are the expenses, E1…E20 the income. A category without a line has
// no plan, which is not a plan of zero.
#pragma once

#include "base/versionen.h"
#include "ledger/blatt.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The categories that can have a plan: slots 1..40.
inline constexpr int PlanPosten = Blatt::ErstesKonto - 1;

struct Plan
{
    // Per category (slot 1..40, at index Blatt::kategorieVonSlot) and month (0 = January):
    // the planned amount in whole cents, or none.
    std::array<std::array<std::optional<Betrag>, 12>, PlanPosten> betrag{};

    // The plan of a slot for month 1..12.
    [[nodiscard]] std::optional<Betrag> fuer(int slot, int monat) const
    {
        return betrag.at(size_t(Blatt::kategorieVonSlot(slot))).at(size_t(monat - 1));
    }
    void setze(int slot, int monat, std::optional<Betrag> b)
    {
        betrag.at(size_t(Blatt::kategorieVonSlot(slot))).at(size_t(monat - 1)) = b;
    }
    // The amount of every month of a slot when all twelve are planned alike; none otherwise.
    [[nodiscard]] std::optional<Betrag> jedenMonat(int slot) const;
    // Whether a slot has a plan for any month.
    [[nodiscard]] bool geplant(int slot) const;
    bool operator==(const Plan &) const = default;
};

// A line of a plan file that cannot be read: its number (from 1), its text
// and why.
struct Planzeilenfehler
{
    int zeile = 0;
    QString text;
    QString meldung;
    bool operator==(const Planzeilenfehler &) const = default;
};

struct Planlesung
{
    Plan plan;
    // The lines that could not be read, in file order; the rest of the plan applies.
    QList<Planzeilenfehler> fehler;
};

// The file name of a year's plan: "2004.plan".
[[nodiscard]] QString Plandateiname(int jahr);

// The key of a slot 1..40 in a plan file ("A7", "E1"), and the slot of a key
// (none for any other text).
[[nodiscard]] QString PlanSchluessel(int slot);
[[nodiscard]] std::optional<int> PlanSlot(const QString &schluessel);

// An amount of a plan file: "," or "." as the decimal separator, no thousands
// separators, cut to whole cents. Raises KonvertierFehler or BereichsFehler.
[[nodiscard]] Betrag LesePlanbetrag(const QString &text);
// The written form: two decimals after ",", no grouping ("-1234,50").
[[nodiscard]] QString PlanbetragText(Betrag b);

// Reads the text of a plan file; `ersteZeile` is the number of its first line.
// A line that cannot be read is noted and skipped.
[[nodiscard]] Planlesung LesePlantext(const QString &text, int ersteZeile = 1);

// Largest plan file read, in bytes (a full plan takes some 10 KB).
inline constexpr qint64 GroesstePlandatei = 1'000'000;

// Reads the plan of `jahr` from the current directory: no file, no plan.
// Raises DateiFehler "Datei %s kann nicht geöffnet werden" when the file
// exists but is no regular file or cannot be read, and "Datei %s: größer als
// 1.000.000 Bytes" beyond GroesstePlandatei.
[[nodiscard]] Planlesung LesePlandatei(int jahr);

// The file's text of a plan: a comment line, then one line per planned
// category, A1..A20 and E1..E20; one amount where all twelve months are
// planned alike, twelve otherwise. UTF-8, each line ended by CR LF.
[[nodiscard]] QByteArray PlanAlsText(const Plan &plan, int jahr);

// Saves the plan of `jahr` in the current directory, safely and keeping the
// replaced file as a version. Returns false, writing nothing, when the file
// is too large for a version and `ohneFassung` (asked then; none counts as
// No) says No. Raises the month files' errors of creating; a failed write
// names the file and the cause (Meldung::nichtGeschrieben).
bool SpeicherePlan(const Plan &plan, int jahr, const Versionen::OhneFassung &ohneFassung = {});

// A bad line as the user reads it: "2004.plan, Zeile 3: …".
[[nodiscard]] QString PlanfehlerText(int jahr, const Planzeilenfehler &fehler);
