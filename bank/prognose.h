// The month ahead: from the entries the open month has taken so far, the
// payments still expected this month and what the household spent in the
// rest of its earlier months, a forecast of the month's expenses and income,
// per category and in total, and of the month-end balance of its own
// accounts. Every forecast is a range that is to hold in PrognoseAbdeckung
// percent of months.
//
// How: the entries so far are certain (Bisher), so are the payments still
// expected (Erwartet, the contracts due this month). Only the variable rest
// of the month is uncertain: for each earlier month, what it spent after the
// same day of the month without its contract payments; the forecast takes
// the mean of the latest PrognoseVerlauf of these. The range is that of the
// errors this very method made on the household's own earlier months
// (each forecast from the months before it only): with n such errors sorted,
// the lower end adds the floor((n+1)·10 %)-th, the upper end the
// ceil((n+1)·90 %)-th, which holds in at least 80 % of months as long as the
// months behave alike (a conformal range). With fewer than
// PrognoseMindestpruefungen errors the range is not calibrated: it then
// reaches from the certain part plus the smallest rest seen to the certain
// part plus twice the largest; without any earlier month its upper end is
// unknown. All on whole amounts: means to the cent, no floating point.
#pragma once

#include "bank/journal.h"
#include "bank/umsatz.h"
#include "bank/umsatzregeln.h"
#include "ledger/betrag.h"
#include "period/periode.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

// The share of months, in percent, in which the range is to hold.
inline constexpr int PrognoseAbdeckung = 80;
// How many of the latest earlier months the forecast learns from.
inline constexpr int PrognoseVerlauf = 24;
// The fewest errors of earlier forecasts a calibrated range needs: with n
// errors the ends are the floor((n+1)/10)-th and ceil(9(n+1)/10)-th.
inline constexpr int PrognoseMindestpruefungen = 9;

// A payment still expected this month: its day, its signed amount (money out
// negative, as Umsatz::betrag), its target where known.
struct Erwartung
{
    QDate datum;
    Betrag betrag;
    std::optional<Umsatzziel> ziel;
};
Q_DECLARE_TYPEINFO(Erwartung, Q_RELOCATABLE_TYPE);

// What the fixed costs tell the forecast: the payments still expected this
// month, and the keys (Journalzeile::schluessel) of the earlier months'
// entries that were contract payments, which the variable spending leaves out.
struct Festzahlungen
{
    QList<Erwartung> erwartet;
    QSet<QString> vertragsschluessel;
};

// One earlier month of the household: its stem's month and the journal's rows.
struct Verlaufsmonat
{
    JahrMonatWert monat{};
    QList<Journalzeile> zeilen;
};

// One forecast: what is booked so far, what is still expected for certain,
// the forecast (both and the variable rest), and the range; `von` and `bis`
// none where nothing can be said (no earlier month), `kalibriert` where the
// range rests on at least PrognoseMindestpruefungen earlier forecasts.
struct Prognosewert
{
    Betrag bisher;
    Betrag erwartet;
    Betrag prognose;
    std::optional<Betrag> von;
    std::optional<Betrag> bis;
    bool kalibriert = false;
    // Whether anything is booked, expected or forecast: a row worth showing.
    [[nodiscard]] bool etwas() const { return bisher != Betrag() || erwartet != Betrag() || prognose != Betrag(); }
    friend bool operator==(const Prognosewert &, const Prognosewert &) = default;
};

// The rows of a side: the 20 categories (index 0..19), then the entries of
// no category of that side (index 20: not assigned or ignored; for
// expenses also money out booked to an income).
inline constexpr int PrognoseOhneKategorie = 20;
using Prognosezeilen = std::array<Prognosewert, PrognoseOhneKategorie + 1>;

// The month-end balance of an own account whose balance the bank stated.
struct Kontoprognose
{
    QString konto; // as the statement names it
    Betrag stand;  // on `heute`
    Prognosewert wert;
};

struct Monatsprognose
{
    JahrMonatWert monat{};
    QDate heute;
    // Expenses are positive amounts that refunds reduce; income positive.
    Prognosezeilen ausgabe{};
    Prognosezeilen einnahme{};
    Prognosewert ausgaben; // in total
    Prognosewert einnahmen;
    QList<Kontoprognose> konten;
    int verlaufsmonate = 0; // the earlier months learned from
    int pruefungen = 0;     // the earlier forecasts the range of the totals rests on
};

// What an entry is to the forecast: money out not booked as a transfer is an
// expense (of its category where booked to an expense, else of none), money
// in booked to an expense reduces it; any other money in not booked as a
// transfer is income (of its category where booked to an income, else of
// none). `ausgabe` true for the expense side; `index` 0..20 as Prognosezeilen;
// `betrag` positive for an expense or income, negative for a refund. None for
// a transfer.
struct Prognoseanteil
{
    bool ausgabe = true;
    int index = PrognoseOhneKategorie;
    Betrag betrag;
};
[[nodiscard]] std::optional<Prognoseanteil> AnteilAn(Betrag betrag, const std::optional<Umsatzziel> &ziel);

// The forecast of month `monat` as it stands at the end of day `heute` (a
// day of that month): `bisher` the month's entries booked so far (those
// booked later are left out), `frueher` the earlier months (any order; only
// months before `monat` count, the latest PrognoseVerlauf of them),
// `fest` the payments still expected and the contract payments of the
// earlier months, `staende` the balances of the household's own accounts at
// the end of `heute` as the bank stated them (their `datum` is not read).
// An account's month-end balance adds to its balance the mean of what moved
// on it after the same day in the earlier months (everything but the
// entries of no other account: transfers and contracts included), its range
// from the errors of that method as above.
[[nodiscard]] Monatsprognose ErstellePrognose(JahrMonatWert monat, QDate heute, const QList<Journalzeile> &bisher,
                                              const QList<Verlaufsmonat> &frueher, const Festzahlungen &fest,
                                              const QList<Kontostand> &staende = {});

// What the fixed costs tell the forecast of month `monat` on `heute`: the
// contracts found (ErmittleFestkosten) in the earlier months' rows and this
// month's booked up to `heute`, as seen on `heute`; their regular payments'
// keys, and the payments Festkosten::faelligImMonat still expects this month
// (none on its last day; a transfer to an own account left out, a late one
// expected from tomorrow on), with the target of the contract's latest payment.
[[nodiscard]] Festzahlungen FestzahlungenAmTag(JahrMonatWert monat, QDate heute, const QList<Journalzeile> &bisher,
                                               const QList<Verlaufsmonat> &frueher);

// The balances of the household's own accounts at the end of `heute`, as
// the bank stated them in `salden` (euros, with a day), each moved back or
// on by the entries of its statement in `umsaetze` booked between its day
// and `heute`; one per account (Schluesselkonto), the last stated.
[[nodiscard]] QList<Kontostand> StaendeAmTag(const QList<Kontostand> &salden, const QList<Umsatz> &umsaetze,
                                             QDate heute);

// The earlier months of `monat`: the rows of every journal in `ordner` but
// the month's own (FuerSummierbareJournale) booked before the month, by the
// month of their booking day. Raises Umsatzfehler as that does.
[[nodiscard]] QList<Verlaufsmonat> VerlaufImOrdner(const QString &ordner, JahrMonatWert monat,
                                                   const QStringList &kategorien);

// "Today" of the open month `monat`: the latest booking day of its entries
// `bisher`; none where none of them is booked on a day of the month.
[[nodiscard]] std::optional<QDate> HeuteDerPrognose(JahrMonatWert monat, const QList<Journalzeile> &bisher);

// A forecast as a cell shows it: "2.345,00 (2.100,00 bis 2.600,00)", with
// "mindestens 2.100,00" where the range has no upper end, the amount alone
// where it has none; amounts as Anzeigetext shows them.
[[nodiscard]] QString Prognosetext(const Prognosewert &w, const Zahlenformat &format = Zahlenformat::aktuell());
// The same in words, for a screen reader and a tooltip: what is booked, what
// is still expected, the forecast and how sure its range is.
[[nodiscard]] QString Prognoseerklaerung(const Prognosewert &w, const Zahlenformat &format = Zahlenformat::aktuell());

// The earlier months a forecast learned from, in words after "aus":
// "keinem früheren Monat", "einem früheren Monat", "23 früheren Monaten".
[[nodiscard]] QString FruehereMonate(int anzahl);

// The forecast as CSV: UTF-8 with byte order mark, CRLF, ";" between fields
// when the decimal separator is "," and "," otherwise; the columns
// Posten;Bisher;Erwartet;Prognose;Von;Bis, amounts with two decimals: a row
// per expense category with anything booked, expected or forecast (named as
// Zielanzeige shows them, "nicht zugeordnet" for none), "Ausgaben", the
// same for income, "Einnahmen"; Von and Bis empty where unknown.
[[nodiscard]] QByteArray PrognoseAlsCsv(const Monatsprognose &p, const QStringList &kategorien,
                                        const Zahlenformat &format = Zahlenformat::aktuell());
