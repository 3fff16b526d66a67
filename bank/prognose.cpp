/*
 * Foretells a month's expenses and income per category, and the balances of the accounts, as seen
 * on one day of that month. What is booked up to that day and the contract payments still due make
 * the certain part; what earlier months brought after the same day number gives the estimate of
 * the rest and its range. The day, the history, the contract payments and the balances are worked
 * out by functions of their own and handed to ErstellePrognose, which joins them; the results then
 * become text or CSV. Contracts and forecast must be given the same day and history, because the
 * payments recognised as contracts are left out of the estimated rest. No state is kept between
 * calls.
 */
#include "bank/prognose.h"

#include "bank/einlesung.h"
#include "bank/festkosten.h"
#include "bank/lernen.h"
#include "base/csvfeld.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
// A forecast's row: the name and its five amounts, Bis empty where unknown.
QString prognosezeile(const QString &posten, const Prognosewert &w, QChar trenner, const Zahlenformat &f)
{
    const auto zahl = [&](const std::optional<Betrag> &b) {
        return b ? CsvZahlfeld(ZweiStellen(*b, f), trenner) : QString();
    };
    return QStringList{
        CsvTextfeld(posten, trenner), zahl(w.bisher), zahl(w.erwartet), zahl(w.prognose), zahl(w.von), zahl(w.bis)}
        .join(trenner);
}

// A month as a running number, so that months can be subtracted.
int monatsnummer(JahrMonatWert m) { return m.jahr * 12 + m.monat - 1; }
// Both overloads must count alike, since their results are compared with each other. December 2023
// gives 2023 * 12 + 11 = 24287 and January 2024 gives 24288, so the turn of a year needs no
// special case.
int monatsnummer(QDate d) { return d.year() * 12 + d.month() - 1; }

// What a series of monthly rests tells: the mean of the latest, and the
// range from the errors of the same mean on the earlier months.
struct Schaetzung
{
    Betrag mitte;
    // Both bounds are of the rest alone; wert() adds the certain part. An empty `oben` means open
    // upwards.
    std::optional<Betrag> unten;
    std::optional<Betrag> oben;
    // True where the range comes from enough checked errors, false where it is only read off the
    // spread of the months.
    bool kalibriert = false;
    int pruefungen = 0;
};

// The mean of reste[von, bis) to the cent, from the running sums `summen`
// (summen[i] the sum of the first i).
Betrag mittel(const std::vector<Betrag> &summen, qsizetype von, qsizetype bis)
{
    // Needs bis > von, as the count is the divisor. The running sums make each window one
    // subtraction, however many months it spans.
    return TeileAufCent(summen[size_t(bis)] - summen[size_t(von)], int(bis - von));
}

// The fewest earlier months a forecast of a month is checked with.
constexpr qsizetype k_mindestVorlauf = 3;

// Expects the months oldest first, since the end of the series counts as the latest; geordnet()
// sees to that.
Schaetzung schaetze(const std::vector<Betrag> &reste)
{
    Schaetzung s;
    const auto n = qsizetype(reste.size());
    // Without months the estimate is nothing, at least nothing, and open upwards. Returning here
    // also keeps the division by the count and the look at the smallest and largest month below
    // away from an empty series.
    if (n == 0) {
        s.unten = Betrag();
        return s;
    }
    std::vector<Betrag> summen(size_t(n) + 1);
    for (qsizetype i = 0; i < n; ++i)
        summen[size_t(i) + 1] = summen[size_t(i)] + reste[size_t(i)];
    const qsizetype verlauf = PrognoseVerlauf;
    s.mitte = mittel(summen, std::max<qsizetype>(0, n - verlauf), n);

    // The same method on each of the latest earlier months, from the months before it.
    std::vector<std::int64_t> fehler;
    // Each window ends before month j, so a month never helps to foretell itself. With six months
    // and a PrognoseVerlauf of six or more, j runs over 3, 4 and 5: month 3 is held against the
    // mean of months 0 to 2, month 5 against that of 0 to 4. With three months or fewer there is
    // no check at all.
    for (qsizetype j = std::max(k_mindestVorlauf, n - verlauf); j < n; ++j)
        fehler.push_back((reste[size_t(j)] - mittel(summen, std::max<qsizetype>(0, j - verlauf), j)).einheiten());
    s.pruefungen = int(fehler.size());
    const auto anzahl = qsizetype(fehler.size());
    if (anzahl >= PrognoseMindestpruefungen) {
        // An error is what came less what was foretold, so the mean plus an error is what would
        // come if the method missed by as much again. Sorted, the errors give the bounds by their
        // rank.
        std::sort(fehler.begin(), fehler.end());
        const qsizetype rand = 100 - PrognoseAbdeckung;                      // both tails together, in percent
        // Were the coverage 80, each tail would be 10 percent: 19 errors give the ranks 20 * 10 /
        // 100 = 2 and (20 * 90 + 99) / 100 = 18. Five errors give 0 and 6, which the limits below
        // bring back to 1 and 5, the smallest and the largest error.
        const qsizetype unten = (anzahl + 1) * (rand / 2) / 100;             // floor, 1-based
        const qsizetype oben = ((anzahl + 1) * (100 - rand / 2) + 99) / 100; // ceil, 1-based
        // If all errors have one sign, both bounds would lie on the same side of the mean; min and
        // max keep the mean within its range.
        s.unten = std::min(s.mitte, s.mitte + Betrag::ausEinheiten(fehler[size_t(std::max<qsizetype>(unten, 1) - 1)]));
        s.oben = std::max(s.mitte, s.mitte + Betrag::ausEinheiten(fehler[size_t(std::min(oben, anzahl) - 1)]));
        s.kalibriert = true;
    } else {
        // Too few checks for ranks: the range goes from the smallest month to twice the largest, a
        // rough span that stays marked as not calibrated. The max matters where refunds make the
        // largest month negative, as doubling it then leads downwards.
        const auto [klein, gross] = std::minmax_element(reste.begin(), reste.end());
        s.unten = std::min(s.mitte, *klein);
        s.oben = std::max(s.mitte, *gross + *gross);
    }
    return s;
}

// The forecast of a row: the certain part and the estimate of the rest.
Prognosewert wert(Betrag bisher, Betrag erwartet, const Schaetzung &s)
{
    Prognosewert w;
    w.bisher = bisher;
    w.erwartet = erwartet;
    const Betrag sicher = bisher + erwartet;
    w.prognose = sicher + s.mitte;
    if (s.unten)
        w.von = sicher + *s.unten;
    if (s.oben)
        w.bis = sicher + *s.oben;
    w.kalibriert = s.kalibriert;
    return w;
}

// Sums of one side per row, as amounts of the month.
using Seite = std::array<Betrag, PrognoseOhneKategorie + 1>;

// One month's amounts by side and row. Expenses are held as positive amounts, so a refund lowers
// its row and may turn it negative.
struct Monatsanteile
{
    Seite ausgabe{};
    Seite einnahme{};
};

void addiere(Monatsanteile &m, Betrag betrag, const std::optional<Umsatzziel> &ziel)
{
    if (const auto a = AnteilAn(betrag, ziel))
        (a->ausgabe ? m.ausgabe : m.einnahme)[size_t(a->index)] += a->betrag;
}

Betrag summe(const Seite &s)
{
    Betrag b;
    for (const Betrag &x : s)
        b += x;
    return b;
}

// The side of the totals: rows and total, the total's estimate moved so
// that its forecast is the sum of the rows'.
void fuelleSeite(Prognosezeilen &zeilen, Prognosewert &gesamt, int &pruefungen, const Seite &bisher,
                 const Seite &erwartet, const std::vector<Seite> &reste)
{
    // One row's rests over the months, filled anew for each row and at last with the totals of the
    // months.
    std::vector<Betrag> reihe(reste.size());
    Betrag mitten;
    for (size_t k = 0; k < zeilen.size(); ++k) {
        for (size_t i = 0; i < reste.size(); ++i)
            reihe[i] = reste[i][k];
        const Schaetzung s = schaetze(reihe);
        zeilen[k] = wert(bisher[k], erwartet[k], s);
        mitten += s.mitte;
    }
    // The total gets its range from the errors of the monthly totals, not from the rows' bounds
    // added up: rows that miss in opposite directions cancel out in part, and adding their bounds
    // would make the range too wide.
    for (size_t i = 0; i < reste.size(); ++i)
        reihe[i] = summe(reste[i]);
    Schaetzung s = schaetze(reihe);
    // Each mean is rounded to the cent by itself, so the rows' means may add up to a few cents
    // more or less than the mean of the totals. The bounds move by the same amount, which keeps
    // the width of the range and the estimate inside it.
    const Betrag verschub = mitten - s.mitte;
    s.mitte += verschub;
    if (s.unten)
        *s.unten += verschub;
    if (s.oben)
        *s.oben += verschub;
    gesamt = wert(summe(bisher), summe(erwartet), s);
    pruefungen = s.pruefungen;
}

// The earlier months that count, oldest first.
QList<const Verlaufsmonat *> geordnet(JahrMonatWert monat, const QList<Verlaufsmonat> &frueher)
{
    // The pointers lead into `frueher`, which must outlive the list and stay unchanged meanwhile.
    QList<const Verlaufsmonat *> liste;
    for (const Verlaufsmonat &v : frueher)
        if (monatsnummer(v.monat) < monatsnummer(monat))
            liste << &v;
    std::sort(liste.begin(), liste.end(), [](const Verlaufsmonat *a, const Verlaufsmonat *b) {
        return monatsnummer(a->monat) < monatsnummer(b->monat);
    });
    return liste;
}
} // namespace

// Tells the side, row and amount an entry counts with; a transfer to an own account is neither
// expense nor income and gives none. The target goes before the sign: -50 to expense 3 gives row 2
// with 50, a refund of +20 to expense 3 gives row 2 with -20. Without a target the sign picks the
// side and the entry goes to the row without category, as does a negative amount whose target is
// an income.
std::optional<Prognoseanteil> AnteilAn(Betrag betrag, const std::optional<Umsatzziel> &ziel)
{
    if (ziel && ziel->art == Umsatzziel::Konto)
        return std::nullopt;
    const bool zurAusgabe = ziel && ziel->art == Umsatzziel::Ausgabe;
    const bool zurEinnahme = ziel && ziel->art == Umsatzziel::Einnahme;
    if (betrag < Betrag() || zurAusgabe)
        return Prognoseanteil{true, zurAusgabe ? ziel->nummer - 1 : PrognoseOhneKategorie, Betrag() - betrag};
    return Prognoseanteil{false, zurEinnahme ? ziel->nummer - 1 : PrognoseOhneKategorie, betrag};
}

// `heute` is expected to lie in `monat`: the month decides which rows are booked and which months
// are earlier, while the day number and the test for the last day come from `heute`.
Monatsprognose ErstellePrognose(JahrMonatWert monat, QDate heute, const QList<Journalzeile> &bisher,
                                const QList<Verlaufsmonat> &frueher, const Festzahlungen &fest,
                                const QList<Kontostand> &staende)
{
    Monatsprognose p;
    p.monat = monat;
    p.heute = heute;
    const int tag = heute.day();
    const int nummer = monatsnummer(monat);

    Monatsanteile jetzt;
    for (const Journalzeile &z : bisher) {
        const QDate d = z.umsatz.buchungstag;
        if (d.isValid() && monatsnummer(d) == nummer && d <= heute)
            addiere(jetzt, z.umsatz.betrag, z.ziel);
    }
    Monatsanteile erwartet;
    for (const Erwartung &e : fest.erwartet)
        addiere(erwartet, e.betrag, e.ziel);

    // Each earlier month's variable rest after day `tag`, and each own account's movement after it.
    const QList<const Verlaufsmonat *> monate = geordnet(monat, frueher);
    p.verlaufsmonate = int(monate.size());
    std::vector<Seite> ausgabeReste(size_t(monate.size()));
    std::vector<Seite> einnahmeReste(size_t(monate.size()));
    QHash<QString, qsizetype> kontoIndex;
    // The key form of the account makes different spellings meet. Two balances with one key would
    // leave all movements to the later one; StaendeAmTag gives one balance per key.
    for (qsizetype k = 0; k < staende.size(); ++k)
        kontoIndex.insert(Schluesselkonto(staende.at(k).konto), k);
    std::vector<std::vector<Betrag>> kontoReste(size_t(staende.size()), std::vector<Betrag>(size_t(monate.size())));
    for (qsizetype i = 0; i < monate.size(); ++i) {
        Monatsanteile rest;
        for (const Journalzeile &z : monate.at(i)->zeilen) {
            const QDate d = z.umsatz.buchungstag;
            // Compared by day number: with heute on the 15th, the 16th and later of each earlier
            // month count. A month with nothing after that day still stays in the series as zero,
            // which the mean needs.
            if (!d.isValid() || d.day() <= tag)
                continue;
            // An account's movement takes every row, contract payments and transfers included,
            // since all of them change the balance. That is why the account forecast below adds no
            // expected payments.
            if (!kontoIndex.isEmpty()) {
                const auto k = kontoIndex.constFind(Schluesselkonto(z.umsatz.konto));
                if (k != kontoIndex.constEnd())
                    kontoReste[size_t(*k)][size_t(i)] += z.umsatz.betrag;
            }
            // Contract payments still to come are already in `erwartet`; counted in the rest as
            // well, they would enter the forecast twice.
            if (!fest.vertragsschluessel.contains(z.schluessel))
                addiere(rest, z.umsatz.betrag, z.ziel);
        }
        ausgabeReste[size_t(i)] = rest.ausgabe;
        einnahmeReste[size_t(i)] = rest.einnahme;
    }
    // The month's last day: nothing is left to come.
    if (heute.day() == heute.daysInMonth()) {
        ausgabeReste.clear();
        einnahmeReste.clear();
        for (auto &r : kontoReste)
            r.clear();
    }
    int pruefungenEinnahmen = 0;
    // Both sides are checked on the same months, so their number of checks is the same and one of
    // the two is enough to keep.
    fuelleSeite(p.ausgabe, p.ausgaben, p.pruefungen, jetzt.ausgabe, erwartet.ausgabe, ausgabeReste);
    fuelleSeite(p.einnahme, p.einnahmen, pruefungenEinnahmen, jetzt.einnahme, erwartet.einnahme, einnahmeReste);
    if (heute.day() == heute.daysInMonth()) {
        // Certain: the month is booked.
        for (Prognosewert *w : {&p.ausgaben, &p.einnahmen}) {
            w->von = w->bis = w->prognose;
            w->kalibriert = true;
        }
        for (Prognosezeilen *zeilen : {&p.ausgabe, &p.einnahme})
            for (Prognosewert &w : *zeilen) {
                w.von = w.bis = w.prognose;
                w.kalibriert = true;
            }
    }
    for (qsizetype k = 0; k < staende.size(); ++k) {
        const Kontostand &s = staende.at(k);
        Kontoprognose kp{s.konto, s.betrag, wert(s.betrag, Betrag(), schaetze(kontoReste[size_t(k)]))};
        // The lower bound already equals the balance here, as the estimate and its lower bound are
        // zero; only the upper one has to be closed.
        if (kontoReste[size_t(k)].empty() && heute.day() == heute.daysInMonth()) {
            kp.wert.bis = kp.wert.prognose;
            kp.wert.kalibriert = true;
        }
        p.konten << kp;
    }
    return p;
}

// Looks for contracts in the earlier months together with what is booked up to `heute`, so that a
// payment that has already come this month is seen as such and not expected again.
Festzahlungen FestzahlungenAmTag(JahrMonatWert monat, QDate heute, const QList<Journalzeile> &bisher,
                                 const QList<Verlaufsmonat> &frueher)
{
    const int nummer = monatsnummer(monat);
    QList<Journalzeile> zeilen;
    for (const Verlaufsmonat &v : frueher)
        if (monatsnummer(v.monat) < nummer)
            zeilen << v.zeilen;
    // A party the earlier journals name only (journals of a form before the
    // columns IBAN, Gläubiger-ID and Mandat) is known by its name this month
    // too, so that a payment come is the contract's and not a party of its own.
    QSet<QString> nurBenannt;
    QSet<QString> gekennzeichnet;
    // A name's key once per name: the months repeat their parties.
    QHash<QString, QString> namen;
    // A party is its compared name with the direction behind it, so refunds from a shop and
    // purchases there are two parties.
    const auto partei = [&namen](const Umsatz &u) {
        auto it = namen.constFind(u.gegenseite);
        if (it == namen.cend())
            it = namen.insert(u.gegenseite, Lerner::namensschluessel(u.gegenseite));
        return *it + (Betrag() < u.betrag ? u'+' : u'-');
    };
    const auto ohneKennung = [](const Umsatz &u) {
        return u.gegenIban.isEmpty() && u.glaeubigerId.isEmpty() && u.mandat.isEmpty();
    };
    for (const Journalzeile &z : std::as_const(zeilen))
        (ohneKennung(z.umsatz) ? nurBenannt : gekennzeichnet).insert(partei(z.umsatz));
    for (const Journalzeile &z : bisher) {
        if (!z.umsatz.buchungstag.isValid() || z.umsatz.buchungstag > heute)
            continue;
        zeilen << z;
        const QString p = partei(z.umsatz);
        // A party seen earlier with an IBAN, creditor id or mandate keeps its marks, since there
        // is something to match them with. Only the copy in `zeilen` is changed; the caller's rows
        // stay as they are.
        if (!ohneKennung(z.umsatz) && nurBenannt.contains(p) && !gekennzeichnet.contains(p)) {
            zeilen.last().umsatz.gegenIban.clear();
            zeilen.last().umsatz.glaeubigerId.clear();
            zeilen.last().umsatz.mandat.clear();
        }
    }
    const Festkosten festkosten = ErmittleFestkosten(zeilen, heute);

    Festzahlungen f;
    // Gathered before the return for the last day, so the keys are complete on that day too.
    for (const Vertrag &v : festkosten.vertraege)
        for (const QString &k : v.zahlungen)
            f.vertragsschluessel.insert(k);
    // On the month's last day nothing is left to come.
    if (heute.day() == heute.daysInMonth())
        return f;
    for (const Faelligkeit &faellig : festkosten.faelligImMonat(heute)) {
        const Vertrag &v = festkosten.vertraege.at(faellig.vertrag);
        // A payment overdue is moved to tomorrow: due on the 10th and not come by the 12th, it is
        // expected on the 13th. Tomorrow is still in the month, because the last day has returned
        // above. Transfers between own accounts are left out, being neither expense nor income.
        if (!v.eigenesKonto)
            f.erwartet.append(Erwartung{std::max(faellig.datum, heute.addDays(1)), faellig.betrag, v.ziel});
    }
    std::sort(f.erwartet.begin(), f.erwartet.end(), [](const Erwartung &a, const Erwartung &b) {
        return a.datum != b.datum ? a.datum < b.datum : a.betrag < b.betrag;
    });
    return f;
}

// Moves each statement's balance from its own date to `heute` by the entries of the same
// statement. An empty currency passes as euro; balances in another currency or without a date are
// left out.
QList<Kontostand> StaendeAmTag(const QList<Kontostand> &salden, const QList<Umsatz> &umsaetze, QDate heute)
{
    QList<Kontostand> staende;
    for (const Kontostand &s : salden) {
        if (!s.datum.isValid() || (!s.waehrung.isEmpty() && s.waehrung != u"EUR"))
            continue;
        Kontostand amTag{s.konto, heute, s.betrag, s.auszug, s.waehrung};
        for (const Umsatz &u : umsaetze) {
            if (u.auszug != s.auszug || u.vorgemerkt || !u.buchungstag.isValid())
                continue;
            // A balance of 1000 on the 20th with -50 booked on the 18th was 1050 on the 15th, so
            // later entries are taken back. A balance of 1000 on the 10th with -30 on the 12th is
            // 970 on the 15th, so entries after it are added. Those of the balance's own day are
            // already in it.
            if (u.buchungstag > heute && u.buchungstag <= s.datum)
                amTag.betrag -= u.betrag;
            else if (u.buchungstag <= heute && u.buchungstag > s.datum)
                amTag.betrag += u.betrag;
        }
        // Where several statements give a balance for one account, the last in `salden` replaces
        // the earlier ones.
        const auto gleich = std::find_if(staende.begin(), staende.end(), [&](const Kontostand &k) {
            return Schluesselkonto(k.konto) == Schluesselkonto(s.konto);
        });
        if (gleich == staende.end())
            staende << amTag;
        else
            *gleich = amTag;
    }
    return staende;
}

// Sorts rows by the month of their booking day, not by the journal they stand in, so rows of one
// month from several journals come together. The months stand in the order first met;
// ErstellePrognose sorts them itself.
QList<Verlaufsmonat> VerlaufImOrdner(const QString &ordner, JahrMonatWert monat, const QStringList &kategorien)
{
    QHash<int, qsizetype> monatsIndex;
    QList<Verlaufsmonat> frueher;
    const int nummer = monatsnummer(monat);
    FuerSummierbareJournale(ordner, Journaldateiname(StammVon(monat.jahr, monat.monat)), kategorien,
                            [&](const QList<Journalzeile> &zeilen) {
                                for (const Journalzeile &z : zeilen) {
                                    const QDate d = z.umsatz.buchungstag;
                                    if (!d.isValid() || monatsnummer(d) >= nummer)
                                        continue;
                                    auto i = monatsIndex.constFind(monatsnummer(d));
                                    if (i == monatsIndex.constEnd()) {
                                        // Positions are kept instead of pointers, as the list may
                                        // move its elements while it grows. The size before
                                        // appending is the position of the new month.
                                        i = monatsIndex.insert(monatsnummer(d), frueher.size());
                                        frueher << Verlaufsmonat{{d.year(), d.month()}, {}};
                                    }
                                    frueher[*i].zeilen << z;
                                }
                            });
    return frueher;
}

// Takes the latest booking day of the month as today, not the clock, so the forecast starts where
// the booked data ends. None where the month has no dated row.
std::optional<QDate> HeuteDerPrognose(JahrMonatWert monat, const QList<Journalzeile> &bisher)
{
    std::optional<QDate> heute;
    for (const Journalzeile &z : bisher) {
        const QDate d = z.umsatz.buchungstag;
        if (d.isValid() && monatsnummer(d) == monatsnummer(monat) && (!heute || *heute < d))
            heute = d;
    }
    return heute;
}

QString Prognosetext(const Prognosewert &w, const Zahlenformat &format)
{
    QString mitte = Anzeigetext(w.prognose, format);
    if (w.von && w.bis)
        return QStringLiteral("%1 (%2 bis %3)").arg(mitte, Anzeigetext(*w.von, format), Anzeigetext(*w.bis, format));
    if (w.von)
        return QStringLiteral("%1 (mindestens %2)").arg(mitte, Anzeigetext(*w.von, format));
    return mitte;
}

QString Prognoseerklaerung(const Prognosewert &w, const Zahlenformat &format)
{
    QString text =
        QStringLiteral("Prognose %1: bisher %2, noch erwartet %3")
            .arg(Anzeigetext(w.prognose, format), Anzeigetext(w.bisher, format), Anzeigetext(w.erwartet, format));
    // Equal bounds leave nothing open, so the remark on how well the range holds is dropped.
    if (w.von && w.bis && w.von == w.bis)
        return text + QStringLiteral("; sicher");
    if (w.von && w.bis)
        text += QStringLiteral("; zwischen %1 und %2").arg(Anzeigetext(*w.von, format), Anzeigetext(*w.bis, format));
    else if (w.von)
        text += QStringLiteral("; mindestens %1, nach oben offen").arg(Anzeigetext(*w.von, format));
    // The second percent sign stays in the text, as arg() replaces only those followed by a
    // number.
    return text
           + (w.kalibriert ? QStringLiteral(" (hält in %1 % der Monate)").arg(PrognoseAbdeckung)
                           : QStringLiteral(" (zu wenige frühere Monate, um die Spanne zu prüfen)"));
}

// The wording is in the dative, to follow a preposition such as "aus"; none and one need forms of
// their own.
QString FruehereMonate(int anzahl)
{
    if (anzahl == 0)
        return QStringLiteral("keinem früheren Monat");
    if (anzahl == 1)
        return QStringLiteral("einem früheren Monat");
    return QStringLiteral("%1 früheren Monaten").arg(anzahl);
}

QByteArray PrognoseAlsCsv(const Monatsprognose &p, const QStringList &kategorien, const Zahlenformat &f)
{
    // With a decimal comma the fields are parted by semicolons, so that an amount such as 12,50
    // does not fall into two fields.
    const QChar trenner = f.dezimal == u',' ? u';' : u',';
    QStringList zeilen{QStringList{QStringLiteral("Posten"), QStringLiteral("Bisher"), QStringLiteral("Erwartet"),
                                   QStringLiteral("Prognose"), QStringLiteral("Von"), QStringLiteral("Bis")}
                           .join(trenner)};
    for (const bool ausgabe : {true, false}) {
        const Prognosezeilen &seite = ausgabe ? p.ausgabe : p.einnahme;
        for (size_t k = 0; k < seite.size(); ++k) {
            if (!seite[k].etwas())
                continue;
            // Turns the row index of AnteilAn back into a target: row 2 is category 3, and the
            // last row has no target.
            const std::optional<Umsatzziel> ziel =
                int(k) == PrognoseOhneKategorie
                    ? std::nullopt
                    : std::optional(Umsatzziel{ausgabe ? Umsatzziel::Ausgabe : Umsatzziel::Einnahme, int(k) + 1});
            zeilen << prognosezeile(Zielanzeige(ziel, kategorien), seite[k], trenner, f);
        }
        zeilen << prognosezeile(ausgabe ? QStringLiteral("Ausgaben") : QStringLiteral("Einnahmen"),
                                ausgabe ? p.ausgaben : p.einnahmen, trenner, f);
    }
    // The byte order mark lets spreadsheet programs recognise UTF-8 and show umlauts rightly.
    return "\xEF\xBB\xBF" + zeilen.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}
