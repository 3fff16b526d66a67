// Plan and actual of one month: per category and for the two sums the plan,
// what the month files hold, the deviation, the share of the plan, the same
// from January to the month, and the same month of the year before; as a
// table for the window and as CSV. Fillings of a plan from the month files.
#pragma once

#include "report/plan.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The rows: the 40 categories (slot - 1), then the two sums.
inline constexpr int VergleichSummeAusgaben = PlanPosten;
inline constexpr int VergleichSummeEinnahmen = PlanPosten + 1;
inline constexpr int VergleichZeilen = PlanPosten + 2;

struct Vergleichszeile
{
    // The name without its fitting blanks.
    QString name;
    // Whether the row is an expense (or their sum): above the plan stands
    // out there, below it for income.
    bool ausgabe = true;
    // All in whole cents; none where a cell stays empty.
    std::optional<Betrag> plan, ist, abweichung;
    // Ist as a share of the plan, in whole percent, halves away from zero.
    std::optional<std::int64_t> prozent;
    std::optional<Betrag> planBis, istBis, abweichungBis;
    std::optional<Betrag> istVorjahr;
    // Whether the month's and the year's deviation go against the plan.
    bool auffaellig = false;
    bool auffaelligBis = false;
};

// The savings rate (income - expenses) / income, in tenths of a percent,
// halves away from zero; none without income.
struct Sparquote
{
    std::optional<std::int64_t> plan, ist, planBis, istBis, istVorjahr;
};

struct Planvergleich
{
    int jahr = 0;
    int monat = 0;
    std::array<Vergleichszeile, VergleichZeilen> zeilen{};
    Sparquote sparquote;
    // Whether the month's file was read, and how many months from January to
    // the month hold entries and count in the "bis Monat" columns.
    bool monatGelesen = false;
    int monateMitEintraegen = 0;
    // The damaged month files read, named with their messages
    // ("200404.kbl: 'x' ist kein gültiger Gleitkommawert").
    QStringList fehler;
};

// Compares the plan of `jahr` with the month files of the current directory
// for month 1..12; the names come from the names file at `namensdatei`. A
// damaged month file counts as missing and is named in `fehler`.
[[nodiscard]] Planvergleich ErstellePlanvergleich(int jahr, int monat, const Plan &plan, const QString &namensdatei);

// The whole percent of `teil` in `ganzes`, halves away from zero; none when `ganzes` is zero.
[[nodiscard]] std::optional<std::int64_t> Prozent(Betrag teil, Betrag ganzes);
// The savings rate of income and expenses in tenths of a percent; none
// without income (none or zero).
[[nodiscard]] std::optional<std::int64_t> SparquotePromille(std::optional<Betrag> einnahmen,
                                                            std::optional<Betrag> ausgaben);
// A percentage as shown: "96 %", "-4 %"; a savings rate: "12,5 %", or "–".
[[nodiscard]] QString ProzentText(std::optional<std::int64_t> prozent);
[[nodiscard]] QString SparquoteText(std::optional<std::int64_t> promille,
                                    const Zahlenformat &format = Zahlenformat::aktuell());

// The comparison as CSV, in the conventions of the year overview's:
// "Posten;Plan;Ist;Abweichung;Plan bis Monat;Ist bis Monat;Abweichung bis
// Monat;Ist Vorjahresmonat", the 40 categories and the two sums; no percent,
// no savings rate.
[[nodiscard]] QByteArray PlanvergleichAlsCsv(const Planvergleich &vergleich,
                                             const Zahlenformat &format = Zahlenformat::aktuell());

// The comparison as fixed-pitch lines for printing in landscape.
[[nodiscard]] QStringList PlanvergleichAlsZeilen(const Planvergleich &vergleich);

// The line of a category's hint in the main window: "Plan 850,00 · Ist
// 820,00 · übrig 30,00" (übrig: plan minus actual, the actual to the cent).
[[nodiscard]] QString Planhinweis(Betrag plan, Betrag ist);
// A row's hint made of its parts, each on a line of its own, the plan's line
// first; empty parts are left out.
[[nodiscard]] QString Zeilenhinweis(const QString &planzeile, const QStringList &weitere = {});

// Fillings of a plan from the month files of the current directory.
// The previous year's actual of every month whose file was read, for the
// categories that held an amount other than zero in any of them.
[[nodiscard]] Plan PlanAusVorjahr(int jahr);
// The average of the months with entries among the twelve months ending
// with `monat` of `jahr`, to the cent, as every month's plan, for the
// categories that held an amount other than zero; none without such a month.
[[nodiscard]] std::optional<Plan> PlanAusDurchschnitt(int jahr, int monat);
