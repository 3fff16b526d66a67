// The household's fixed costs, found in its journals: the payments that come
// again at a rhythm (contracts, subscriptions, insurance, rent, salary, the
// standing order to the own savings), what each costs a year, when it came
// last and comes next, and whether its price changed.
//
// The entries are grouped by the strongest key learning knows them by
// (Lerner::schluesselVon: creditor id and mandate, IBAN, name; money in and
// out apart; an entry without a party by the words of its purpose). A group
// that holds several entries in one month (a payment service, a
// marketplace, a shop) is split by the merchant words of the purposes: the
// words not every entry of the group holds, among the first 24 words of each. A group (or part) is a contract
// where its entries fall one to a rhythm of 1, 3, 6 or 12 months (the month
// counted around the group's usual day, where its days cluster, so a payment
// moved over a month's end stays in its month; one missing payment in twelve
// allowed; a month of which no entry was read, its journal missing, is
// unknown and misses no payment) and its amounts stay or step: a change of
// more than a tenth from one payment to the next is a step, and steps are
// rare (one in three at most). Where the regular payments begin after others, the latest regular
// run counts, when it is at least twice as long as what went before and has
// three payments at least. A monthly contract needs three payments, the
// others two, and one ended three. A supermarket visited every week
// (several in a month), interest (its amount varies) and shops visited now
// and then are no contracts.
#pragma once

#include "bank/journal.h"
#include "base/zahlenformat.h"
#include "ledger/betrag.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum class Rhythmus { Monatlich = 1, Vierteljaehrlich = 3, Halbjaehrlich = 6, Jaehrlich = 12 };

// "monatlich", "vierteljährlich", "halbjährlich", "jährlich".
[[nodiscard]] QString Rhythmustext(Rhythmus r);
// The months from one payment to the next: 1, 3, 6, 12.
[[nodiscard]] inline int MonateJe(Rhythmus r) { return int(r); }

// A step of the amount: from the payment on `seit` on, `um` more (or less,
// where negative) is paid or received each time than `vorher`; `um` is the
// change of the amount's size, whichever its direction.
struct Preisaenderung
{
    QDate seit;
    Betrag um;
    Betrag vorher;
};

// One regular payment.
struct Vertrag
{
    QString gegenseite;             // as the household knows it: the party, or a payment service's merchant
    std::optional<Umsatzziel> ziel; // where its latest payment went
    bool eigenesKonto = false;      // a transfer to an own account: listed, not a cost
    bool eingang = false;           // money in
    Rhythmus rhythmus = Rhythmus::Monatlich;
    Betrag betrag;       // the latest payment, signed: money out is negative
    Betrag jahresbetrag; // betrag times the payments of a year
    QDate zuletzt;       // the latest payment's booking day
    QDate naechste;      // the next one expected: zuletzt plus the rhythm
    // Not come for one rhythm and a half by the day looked from, in a
    // month read (the contract ended, or its payment is overdue).
    bool beendet = false;
    std::optional<Preisaenderung> aenderung; // the latest step from a steady amount
    int anzahl = 0;                          // the regular payments seen
    QStringList zahlungen;                   // their keys (Journalzeile::schluessel), oldest first

    // The days a payment is expected from `naechste` on, up to `bis`.
    [[nodiscard]] QList<QDate> erwartet(QDate bis) const;
};
Q_DECLARE_TYPEINFO(Vertrag, Q_RELOCATABLE_TYPE);

// A payment expected in a month: the contract (its index) and the day and amount.
struct Faelligkeit
{
    qsizetype vertrag = 0;
    QDate datum;
    Betrag betrag;
};

struct Festkosten
{
    QList<Vertrag> vertraege; // the running ones first, income, costs by the size of the year's amount, transfers
    QDate stichtag;           // the day looked from
    // The months that hold an entry read, as Festkosten::monatsnummer counts
    // them, and the latest of them. A month before the latest that holds
    // none (its journal missing) is unknown, not a month without the
    // payments: no payment is missed in it. A month after the latest (up to
    // the day looked from) counts as read. Empty: every month counts.
    QSet<int> monate;
    int letzterMonat = 0;

    // A month as a running number: year * 12 + month - 1.
    [[nodiscard]] static int monatsnummer(QDate tag) { return tag.year() * 12 + tag.month() - 1; }
    // Whether month `monat` (as monatsnummer counts) was read (see `monate`).
    [[nodiscard]] bool gelesen(int monat) const;
    // Whether contract `v` has ended (or its payment is overdue) as seen on
    // `tag`: a payment it would have made in a month read has not come for
    // half a rhythm after its day.
    [[nodiscard]] bool beendetAm(const Vertrag &v, QDate tag) const;

    // The payments still due in the month of `tag`, as seen on `tag`: of
    // each contract not ended by then (beendetAm), every expected day of
    // that month, and the first expected day of an earlier month read where
    // it has not come yet (late), in the order of the contracts.
    [[nodiscard]] QList<Faelligkeit> faelligImMonat(QDate tag) const;
    // What the running contracts cost a year: the sum of their year's
    // amounts, income and transfers to own accounts left out (negative).
    [[nodiscard]] Betrag jahreskosten() const;
};

// The fixed costs in `zeilen` (journal rows of any months, in any order), as
// seen on `stichtag` (invalid: the latest booking day among them). Entries
// without a booking day and in another currency than euro are left out.
[[nodiscard]] Festkosten ErmittleFestkosten(const QList<Journalzeile> &zeilen, QDate stichtag = {});

// The rows of every journal in `ordner` but the one named `ausser`
// (FuerJournaleImOrdner, the targets of earlier journals named by
// `kategorien`), given to `tu` journal by journal. Raises Umsatzfehler as
// that does, and BetraegeZuGross naming the journal of the largest amounts
// where the sizes of all their amounts together exceed a sixteenth of the
// range of an amount: so much that what the fixed costs and the forecast
// add up of them (a year's payments, the months' sums) could leave the range.
void FuerSummierbareJournale(const QString &ordner, const QString &ausser, const QStringList &kategorien,
                             const std::function<void(const QList<Journalzeile> &)> &tu);
// "Datei 202601.umsaetze.csv: die Beträge lassen sich nicht zusammenzählen
// (zu groß). Bitte die Zeile mit dem zu großen Betrag berichtigen oder die
// Datei beiseitelegen.", the name as Meldung::dateiname shows it.
[[nodiscard]] QString BetraegeZuGross(const QString &datei);

// The fixed costs of every journal in `ordner` (FuerSummierbareJournale, the
// targets of earlier journals named by `kategorien`). Raises Umsatzfehler as
// that does.
[[nodiscard]] Festkosten FestkostenImOrdner(const QString &ordner, const QStringList &kategorien, QDate stichtag = {});

// The listing of --feste-kosten: UTF-8 with byte order mark, CRLF, ";"
// between fields when the decimal separator is "," and "," otherwise; the
// columns Gegenseite;Zuordnung;Rhythmus;Betrag;Jahresbetrag;Zuletzt;Nächste;Änderung,
// one row per contract: the target as Zuordnungstext names it, the rhythm as
// Rhythmustext, the amounts signed with two decimals, the days dd.mm.yyyy,
// Nächste "beendet oder überfällig (erwartet dd.mm.yyyy)" for a contract
// ended, Änderung "seit dd.mm.yyyy +1,50" (empty for none).
[[nodiscard]] QByteArray FestkostenAlsCsv(const Festkosten &festkosten, const QStringList &kategorien,
                                          const Zahlenformat &format = Zahlenformat::aktuell());

// What a contract costs in a month: its year's amount (or a sum of such) by
// twelve, rounded to the cent, halves away from zero.
[[nodiscard]] Betrag Monatsanteil(Betrag jahresbetrag);

// The column Nächste of a contract: its next day dd.mm.yyyy, or "beendet
// oder überfällig (erwartet dd.mm.yyyy)" for one ended.
[[nodiscard]] QString Naechstetext(const Vertrag &v);
// The column Änderung: "seit dd.mm.yyyy +1,50" (a rise with its sign, a fall
// with its minus), the amount as `betragstext` writes it; empty for none.
[[nodiscard]] QString Aenderungstext(const Vertrag &v, QString (*betragstext)(Betrag, const Zahlenformat &),
                                     const Zahlenformat &format = Zahlenformat::aktuell());

// The contracts of one category, as the window and the print group them.
struct Festkostengruppe
{
    enum Art { Ausgabe, Einnahme, Umbuchung };
    QString name; // the category as Zielanzeige shows it, "nicht zugeordnet", "Umbuchung auf eigene Konten"
    Art art = Ausgabe;
    QList<qsizetype> vertraege; // indices into Festkosten::vertraege, in its order
    Betrag imJahr;              // the year's amounts of its running contracts
    Betrag imMonat;             // Monatsanteil of imJahr
};

// The contracts grouped by their target: the expense categories in the order
// of the names file, then those not assigned ("nicht zugeordnet") and those
// to be ignored ("ignorieren") that pay out, the income categories, those
// not assigned and ignored that come in (with " (Einnahme)"), and last the
// transfers to own accounts ("Umbuchung auf eigene Konten"). Only groups
// holding a contract are given. Ended contracts are listed in their group
// but not summed.
[[nodiscard]] QList<Festkostengruppe> FestkostenNachKategorie(const Festkosten &festkosten,
                                                              const QStringList &kategorien);

// The fixed costs as printed, in a fixed-pitch font: the title, the day
// looked from, the columns' heads, each group with its sums per month and
// year and its contracts below, and last "Summe feste Kosten" (jahreskosten
// and its Monatsanteil). Amounts as Anzeigetext shows them.
[[nodiscard]] QStringList FestkostenAlsZeilen(const Festkosten &festkosten, const QStringList &kategorien,
                                              const Zahlenformat &format = Zahlenformat::aktuell());
