/*
 * Sets a plan against the month files and renders the result, and also derives new plans from
 * those files. ErstellePlanvergleich loads the months, fills each category's row, lets
 * vervollstaendige derive deviations and flags, and adds the row's amounts to its sum row; the
 * savings rates come last, from the finished sums. The CSV and the print lines only format that
 * result. Amounts are rounded to the cent before they are added, so the sums agree with the cells.
 * None means "no figure" throughout and is kept apart from zero.
 */
#include "planvergleich.h"

#include "base/csvfeld.h"
#include "base/titel.h"
#include "period/periode.h"
#include "report/monatswerte.h"
#include "storage/namensdatei.h"

namespace {
// The products with 100 and 1000 below can exceed 64 bits, so they are formed in 128.
__extension__ using Gross = __int128;

// z / n rounded to a whole number, halves away from zero (n != 0).
Gross teileGerundet(Gross z, Gross n)
{
    // A positive divisor lets the rounding below compare with `n` directly; the quotient does not
    // change.
    if (n < 0) {
        z = -z;
        n = -n;
    }
    Gross q = z / n;
    const Gross rest = z % n;
    // The division cuts toward zero and the rest has the sign of `z`. For -5 / 2 that is q = -2
    // and rest = -1; twice 1 reaches 2, so q becomes -3. The sign is taken from `z` because q may
    // be 0, as for -1 / 2.
    if (2 * (rest < 0 ? -rest : rest) >= n)
        q += z < 0 ? -1 : 1;
    return q;
}

// Adds `b` to `summe`, which is none until the first amount.
void addiere(std::optional<Betrag> &summe, std::optional<Betrag> b)
{
    if (b)
        summe = summe.value_or(Betrag()) + *b;
}

std::optional<Betrag> differenz(std::optional<Betrag> ist, std::optional<Betrag> plan)
{
    // A category without a plan has no deviation, instead of one as large as its whole actual.
    if (!ist || !plan)
        return std::nullopt;
    return *ist - *plan;
}

bool gegenDenPlan(bool ausgabe, std::optional<Betrag> abweichung)
{
    // Strict on both sides: an amount exactly on plan is not flagged, nor is a row without a
    // deviation.
    return abweichung && (ausgabe ? *abweichung > Betrag() : *abweichung < Betrag());
}

void vervollstaendige(Vergleichszeile &z)
{
    // Expects `ausgabe`, `plan`, `ist`, `planBis` and `istBis` to be set already; the flags need
    // the deviations computed just before them.
    z.abweichung = differenz(z.ist, z.plan);
    z.prozent = z.ist && z.plan ? Prozent(*z.ist, *z.plan) : std::nullopt;
    z.abweichungBis = differenz(z.istBis, z.planBis);
    z.auffaellig = gegenDenPlan(z.ausgabe, z.abweichung);
    z.auffaelligBis = gegenDenPlan(z.ausgabe, z.abweichungBis);
}

// The amounts of a month with their damage noted; none when missing or damaged.
std::optional<Blatt::Slotwerte> lies(int jahr, int monat, QStringList &fehler)
{
    const QString stamm = StammVon(jahr, monat);
    QString meldung;
    const auto werte = VorhandeneMonatswerte(stamm, &meldung);
    // A missing file leaves `meldung` empty and is passed over silently; only a damaged one is
    // listed.
    if (!meldung.isEmpty())
        fehler << QStringLiteral("%1.kbl: %2").arg(stamm, meldung);
    return werte;
}
} // namespace

std::optional<std::int64_t> Prozent(Betrag teil, Betrag ganzes)
{
    if (ganzes == Betrag())
        return std::nullopt;
    // Plan 850,00 and actual 820,00 give 96.47, thus 96. A negative `ganzes` is possible and turns
    // the sign of the result.
    return std::int64_t(teileGerundet(Gross(teil.einheiten()) * 100, ganzes.einheiten()));
}

std::optional<std::int64_t> SparquotePromille(std::optional<Betrag> einnahmen, std::optional<Betrag> ausgaben)
{
    if (!einnahmen || *einnahmen == Betrag())
        return std::nullopt;
    const Gross e = einnahmen->einheiten();
    // Missing expenses count as zero, so income alone gives 1000, a rate of 100 %. Income 2400,00
    // with expenses 2100,00 gives 125, shown as 12,5 %.
    const Gross a = ausgaben ? ausgaben->einheiten() : 0;
    return std::int64_t(teileGerundet((e - a) * 1000, e));
}

QString ProzentText(std::optional<std::int64_t> prozent)
{
    return prozent ? QString::number(*prozent) + QStringLiteral(" %") : QString();
}

QString SparquoteText(std::optional<std::int64_t> promille, const Zahlenformat &format)
{
    if (!promille)
        return QStringLiteral("–");
    const std::int64_t p = *promille;
    // The sign is split off first, since -4 / 10 is 0 and would lose it: -4 is shown as "-0,4 %"
    // where the decimal separator is a comma.
    const std::uint64_t betrag = p < 0 ? std::uint64_t(0) - std::uint64_t(p) : std::uint64_t(p);
    return (p < 0 ? QStringLiteral("-") : QString()) + QString::number(betrag / 10) + format.dezimal
           + QString::number(betrag % 10) + QStringLiteral(" %");
}

Planvergleich ErstellePlanvergleich(int jahr, int monat, const Plan &plan, const QString &namensdatei)
{
    Planvergleich v;
    v.jahr = jahr;
    v.monat = monat;
    const QStringList namen = LesePostennamen(namensdatei);

    // The months from January to the selected one, each to the cent; the
    // months with entries count in the "bis Monat" columns.
    std::array<std::optional<Blatt::Slotwerte>, 12> werte{};
    std::array<bool, 12> mitEintraegen{};
    for (int m = 1; m <= monat; ++m) {
        if (const auto w = lies(jahr, m, v.fehler)) {
            // Tested on the amounts as the file holds them, before rounding, so an entry below
            // half a cent still makes this a month with entries.
            mitEintraegen[size_t(m - 1)] = MonatMitEintraegen(*w);
            werte[size_t(m - 1)] = MonatswerteAufCent(*w);
        }
        v.monateMitEintraegen += mitEintraegen[size_t(m - 1)] ? 1 : 0;
    }
    // May hold a month without entries: its zeros then show as the month's actual, while the "bis
    // Monat" columns leave it out.
    const auto &dieser = werte[size_t(monat - 1)];
    v.monatGelesen = dieser.has_value();
    std::optional<Blatt::Slotwerte> vorjahr;
    if (const auto w = lies(jahr - 1, monat, v.fehler))
        vorjahr = MonatswerteAufCent(*w);

    Vergleichszeile &ausgaben = v.zeilen[VergleichSummeAusgaben];
    Vergleichszeile &einnahmen = v.zeilen[VergleichSummeEinnahmen];
    ausgaben.name = QStringLiteral("Summe Ausgaben");
    einnahmen.name = QStringLiteral("Summe Einnahmen");
    einnahmen.ausgabe = false;
    for (int slot = 1; slot <= PlanPosten; ++slot) {
        Vergleichszeile &z = v.zeilen[size_t(Blatt::kategorieVonSlot(slot))];
        z.name = OhneFuellung(namen.value(Blatt::kategorieVonSlot(slot)));
        z.ausgabe = slot < Blatt::ErsteEinnahme;
        z.plan = plan.fuer(slot, monat);
        if (dieser)
            z.ist = (*dieser)[slot];
        for (int m = 1; m <= monat; ++m) {
            // Plan and actual skip the same months, so that a month not yet entered does not look
            // like money saved. With 850,00 planned monthly and February empty, the plan up to
            // March is 1700,00, not 2550,00.
            if (!mitEintraegen[size_t(m - 1)])
                continue;
            addiere(z.planBis, plan.fuer(slot, m));
            addiere(z.istBis, (*werte[size_t(m - 1)])[slot]);
        }
        if (vorjahr)
            z.istVorjahr = (*vorjahr)[slot];
        vervollstaendige(z);

        Vergleichszeile &summe = z.ausgabe ? ausgaben : einnahmen;
        // Actuals without a plan count here too. With 100,00 planned and 90,00 spent in one
        // category, and 30,00 spent in an unplanned one, the sum's deviation is 20,00, although
        // the only row deviation is -10,00.
        addiere(summe.plan, z.plan);
        addiere(summe.ist, z.ist);
        addiere(summe.planBis, z.planBis);
        addiere(summe.istBis, z.istBis);
        addiere(summe.istVorjahr, z.istVorjahr);
    }
    // Only now are the sums complete; their percentage and deviations come from the sums, not from
    // adding up the rows.
    vervollstaendige(ausgaben);
    vervollstaendige(einnahmen);

    v.sparquote.plan = SparquotePromille(einnahmen.plan, ausgaben.plan);
    v.sparquote.ist = SparquotePromille(einnahmen.ist, ausgaben.ist);
    v.sparquote.planBis = SparquotePromille(einnahmen.planBis, ausgaben.planBis);
    v.sparquote.istBis = SparquotePromille(einnahmen.istBis, ausgaben.istBis);
    v.sparquote.istVorjahr = SparquotePromille(einnahmen.istVorjahr, ausgaben.istVorjahr);
    return v;
}

QByteArray PlanvergleichAlsCsv(const Planvergleich &v, const Zahlenformat &f)
{
    // Must differ from the decimal separator, because the amounts are written without quotes.
    const QChar trenner = f.dezimal == u',' ? u';' : u',';
    QStringList zeilen;
    QStringList kopf;
    for (const char *s : {"Posten", "Plan", "Ist", "Abweichung", "Plan bis Monat", "Ist bis Monat",
                          "Abweichung bis Monat", "Ist Vorjahresmonat"})
        kopf << CsvTextfeld(QString::fromUtf8(s), trenner);
    zeilen << kopf.join(trenner);
    const auto betrag = [&f](const std::optional<Betrag> &b) { return b ? ZweiStellen(*b, f) : QString(); };
    for (const Vergleichszeile &z : v.zeilen)
        zeilen << QStringList{CsvTextfeld(z.name, trenner), betrag(z.plan),      betrag(z.ist),
                              betrag(z.abweichung),         betrag(z.planBis),   betrag(z.istBis),
                              betrag(z.abweichungBis),      betrag(z.istVorjahr)}
                      .join(trenner);
    return "\xEF\xBB\xBF" + zeilen.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

QStringList PlanvergleichAlsZeilen(const Planvergleich &v)
{
    constexpr int name = 16;
    constexpr int breite = 13;
    const auto spalten = [&](const QString &erste, const QStringList &rest) {
        // Names are cut to 15 characters, just enough for "Summe Einnahmen", so a blank always
        // follows. Longer figures are not cut and would push the rest of their line to the right.
        QString zeile = erste.left(name - 1).leftJustified(name);
        for (const QString &s : rest)
            zeile += s.rightJustified(breite);
        return zeile;
    };
    const auto betrag = [](const std::optional<Betrag> &b) { return b ? Anzeigetext(*b) : QString(); };
    // A deviation against the plan carries a "!" after it.
    const auto abweichung = [&](const std::optional<Betrag> &b, bool auffaellig) {
        // The two blanks take the place of " !", which keeps the digits of flagged and unflagged
        // rows aligned.
        return b ? Anzeigetext(*b) + (auffaellig ? QStringLiteral(" !") : QStringLiteral("  ")) : QString();
    };
    QStringList zeilen{
        QStringLiteral("%1  Plan und Ist %2 %3").arg(QLatin1String(ProgrammTitel), Monatsname(v.monat)).arg(v.jahr),
        QString()};
    zeilen << spalten(QString(), {QString(), QString(), QString(), QString(), QStringLiteral("Plan bis"),
                                  QStringLiteral("Ist bis"), QStringLiteral("Abweichung"), QStringLiteral("Ist des")})
           << spalten(QString(), {QStringLiteral("Plan"), QStringLiteral("Ist"), QStringLiteral("Abweichung"),
                                  QStringLiteral("Prozent"), QStringLiteral("Monat"), QStringLiteral("Monat"),
                                  QStringLiteral("bis Monat"), QStringLiteral("Vorjahres")});
    for (int i = 0; i < VergleichZeilen; ++i) {
        const Vergleichszeile &z = v.zeilen[size_t(i)];
        if (i == PlanPosten)
            zeilen << QString();
        zeilen << spalten(z.name, {betrag(z.plan), betrag(z.ist), abweichung(z.abweichung, z.auffaellig),
                                   ProzentText(z.prozent), betrag(z.planBis), betrag(z.istBis),
                                   abweichung(z.abweichungBis, z.auffaelligBis), betrag(z.istVorjahr)});
    }
    const Sparquote &q = v.sparquote;
    zeilen << spalten(QStringLiteral("Sparquote"),
                      {SparquoteText(q.plan), SparquoteText(q.ist), QString(), QString(), SparquoteText(q.planBis),
                       SparquoteText(q.istBis), QString(), SparquoteText(q.istVorjahr)});
    zeilen << QString() << QStringLiteral("! Ausgabe über dem Plan, Einnahme unter dem Plan");
    return zeilen;
}

QString Planhinweis(Betrag plan, Betrag ist)
{
    // Rounded before the subtraction, so that the three figures shown agree with each other.
    const Betrag istCent = RundeAufCent(ist);
    return QStringLiteral("Plan %1 · Ist %2 · übrig %3")
        .arg(Anzeigetext(plan), Anzeigetext(istCent), Anzeigetext(plan - istCent));
}

QString Zeilenhinweis(const QString &planzeile, const QStringList &weitere)
{
    QStringList teile;
    for (const QString &t : QStringList{planzeile} + weitere)
        if (!t.isEmpty())
            teile << t;
    return teile.join(u'\n');
}

Plan PlanAusVorjahr(int jahr)
{
    Plan p;
    std::array<std::optional<Blatt::Slotwerte>, 12> werte{};
    for (int m = 1; m <= 12; ++m)
        if (const auto w = VorhandeneMonatswerte(StammVon(jahr - 1, m)))
            werte[size_t(m - 1)] = MonatswerteAufCent(*w);
    for (int slot = 1; slot <= PlanPosten; ++slot) {
        bool bewegt = false;
        // The category must have moved in at least one month; the test of `w` keeps a missing
        // month from being dereferenced.
        for (const auto &w : werte)
            bewegt |= w && (*w)[slot] != Betrag();
        if (!bewegt)
            continue;
        // A month that was read gives a plan even when it is zero; an unread one stays without.
        // With 120,00 in March only and October's file missing, March gets 120,00, October none
        // and the other ten 0,00.
        for (int m = 1; m <= 12; ++m)
            if (const auto &w = werte[size_t(m - 1)])
                p.setze(slot, m, (*w)[slot]);
    }
    return p;
}

std::optional<Plan> PlanAusDurchschnitt(int jahr, int monat)
{
    std::array<std::optional<Betrag>, PlanPosten> summen{};
    std::array<bool, PlanPosten> bewegt{};
    int monate = 0;
    for (int i = 0; i < 12; ++i) {
        // Counts months continuously, so that going back crosses the turn of the year: for
        // February 2004 and i = 3 the index is 24046, which is year 2003, remainder 10, thus
        // November.
        const int index = jahr * 12 + (monat - 1) - i;
        const auto w = VorhandeneMonatswerte(StammVon(index / 12, index % 12 + 1));
        if (!w || !MonatMitEintraegen(*w))
            continue;
        ++monate;
        const Blatt::Slotwerte cent = MonatswerteAufCent(*w);
        for (int slot = 1; slot <= PlanPosten; ++slot) {
            addiere(summen[size_t(slot - 1)], cent[slot]);
            // Kept beside the sum, because 50,00 and -50,00 cancel out: such a category gets a
            // plan of zero, an unused one none.
            bewegt[size_t(slot - 1)] = bewegt[size_t(slot - 1)] || cent[slot] != Betrag();
        }
    }
    if (monate == 0)
        return std::nullopt;
    Plan p;
    for (int slot = 1; slot <= PlanPosten; ++slot) {
        if (!bewegt[size_t(slot - 1)])
            continue;
        // Divides by all months with entries, including those where this category was zero: 300,00
        // in one of three months gives 100,00. Each sum is set here, since every counted month
        // added to all of them.
        const Betrag schnitt = TeileAufCent(*summen[size_t(slot - 1)], monate);
        for (int m = 1; m <= 12; ++m)
            p.setze(slot, m, schnitt);
    }
    return p;
}
