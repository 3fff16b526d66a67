// A bank's file taken into a month: each entry with its target and the reason
// for it, what the month's categories receive, and the closing balances the
// file offers for the household's accounts.
#pragma once

#include "bank/journal.h"
#include "bank/lernen.h"
#include "bank/regeldatei.h"
#include "bank/umsatzregeln.h"
#include "ledger/blatt.h"
#include "period/periode.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <array>
#include <optional>

// Why an entry is booked or not.
enum class Umsatzgrund {
    Regel,             // "Regel 7": the rule in line 7 assigned it
    VonHand,           // "von Hand"
    Gelernt,           // "gelernt": learned from what the household booked before (Lerner)
    BereitsEingelesen, // "bereits eingelesen": in a journal, in the sheet, or earlier in this file
    Vielleicht,      // "vielleicht bereits eingelesen": its key known, from another kind of file with another reference
    Vorgemerkt,      // "vorgemerkt": pending at the bank
    AndereWaehrung,  // "andere Währung"
    AndererMonat,    // "anderer Monat"
    NichtZugeordnet, // "nicht zugeordnet"
};

struct Einlesezeile
{
    Umsatz umsatz;
    QString schluessel;             // empty for a pending entry
    std::optional<Umsatzziel> ziel; // none: not assigned
    int regelzeile = 0;             // the line of the rule that assigned it
    bool vonHand = false;           // the target was chosen in the preview
    bool gelernt = false;           // the target was learned (Lerner); `lernen` tells why
    Lernvorschlag lernen;           // what learning said where no rule decided
    bool bekannt = false;           // taken before
    bool vielleicht = false;        // perhaps taken before: booked only when its target is chosen by hand
    bool regelMerken = false;       // `merkregel` is to be added to the rules
    // For a target chosen by hand that learning would not propose: the rule
    // that would decide it, as proposed or as edited; none where no rule is
    // offered.
    std::optional<Merkregel> merkregel;
};

// A closing balance for account `konto` (1..6) on a day of the month;
// `vorgeschlagen` where it is later than any balance taken into that account
// this month before and no earlier than the latest entry of that account the
// month has taken (the window ticks it).
struct Kontoangebot
{
    int konto = 0;
    QDate datum;
    Betrag betrag;
    bool vorgeschlagen = true;
};

// The day of the latest balance taken into each account (1..6 at 0..5) this
// month; invalid where none was.
using Kontostandtage = std::array<QDate, Blatt::AnzahlKonten>;
// The booking day of the latest entry the month has taken, by the account of
// its statement as its key names it (Umsatzschluessel).
using Buchungstage = QHash<QString, QDate>;

// What the 40 categories receive: expenses 1..20, then income 1..20.
using Kategoriesummen = std::array<Betrag, Blatt::AnzahlKategorien>;

class Einlesung
{
public:
    Einlesung() = default;
    // The entries of `auszug` for the month `monat`, assigned by `regeln`;
    // entries that `bekannt` knows count as read before (or perhaps read
    // before), and balances offered are proposed only when later than those of
    // `genommen` and no earlier than the entries of `letzteBuchung`: a
    // statement older than what the month holds must not set the account
    // back. Entries no rule assigns take what `lerner` has learned.
    // Raises Umsatzfehler when their amounts together leave the range of an
    // amount.
    Einlesung(const Kontoauszug &auszug, const Umsatzregeln &regeln, JahrMonatWert monat, const Bekannte &bekannt,
              const Kontostandtage &genommen = {}, const Buchungstage &letzteBuchung = {}, Lerner lerner = {});

    [[nodiscard]] qsizetype anzahl() const { return m_zeilen.size(); }
    [[nodiscard]] const Einlesezeile &zeile(qsizetype i) const { return m_zeilen.at(i); }
    [[nodiscard]] const QList<Einlesezeile> &zeilen() const { return m_zeilen; }
    [[nodiscard]] JahrMonatWert monat() const { return m_monat; }

    // Chooses the target of entry i by hand; none unassigns it. A target
    // chosen is evidence at once: the entries whose target was not chosen
    // by hand are assigned again.
    void setzeZiel(qsizetype i, std::optional<Umsatzziel> ziel);
    // For an entry left open, the target the evidence leans to most; none
    // for any other.
    [[nodiscard]] std::optional<Umsatzziel> vermutung(qsizetype i) const;
    // Whether the rule of entry i (Einlesezeile::merkregel) is to be added on
    // taking it. A rule is offered only for a target chosen by hand that a
    // rule can name and that learning, without this choice, would not
    // propose anyway: on the counterpart's name, or, where the counterpart
    // has led to several targets, on a distinctive word of the purpose; for
    // an entry without counterpart on a word of its purpose, else on its
    // posting text. A transfer to own account n offers "IBAN;ist;<IBAN>;K<n>"
    // on the counterpart's IBAN, whatever learning says, unless the rules
    // mark that IBAN as account n already: the rule also makes the account's
    // balance offered. A rule ticked assigns at once, before the rules of the
    // file, every entry whose target was not chosen by hand, and the
    // balances offered follow it.
    void setzeRegelMerken(qsizetype i, bool merken);
    [[nodiscard]] bool kannRegelMerken(qsizetype i) const;
    // Sets the text of the rule offered for entry i (its field and
    // comparison stay); false, changing nothing, where none is offered or
    // the text is empty or more than one line.
    bool setzeMerkregeltext(qsizetype i, const QString &text);
    // Assigns by `regeln` (and learning) again every entry whose target was
    // not chosen by hand, and offers the balances of the accounts they mark.
    void wendeAn(const Umsatzregeln &regeln);

    [[nodiscard]] Umsatzgrund grund(qsizetype i) const;
    [[nodiscard]] QString grundText(qsizetype i) const;
    // Whether entry i is booked into a category.
    [[nodiscard]] bool bucht(qsizetype i) const;
    // Whether entry i goes into the month's journal when taken: every entry of
    // the month that is booked at the bank and was not taken before.
    [[nodiscard]] bool wirdVermerkt(qsizetype i) const;

    // What each category receives: money out assigned to an expense adds to
    // it, money in reduces it; money in assigned to income adds to it.
    [[nodiscard]] Kategoriesummen summen() const;
    // The closing balances in euros on days of the month of accounts that a
    // rule marks as the household's own (IBAN;…;K<n>), the latest per
    // account, proposed where later than the one taken before.
    [[nodiscard]] const QList<Kontoangebot> &kontostaende() const { return m_kontostaende; }
    // The closing balances the file states, as read.
    [[nodiscard]] const QList<Kontostand> &salden() const { return m_salden; }

    // The journal's rows of the entries taken, with their targets named by `kategorien`.
    [[nodiscard]] QList<Journalzeile> journalzeilen(const QStringList &kategorien) const;
    // The rules to remember, in the order of the entries.
    [[nodiscard]] QList<Merkregel> merkregeln() const;
    // The entries, for testing a rule against them.
    [[nodiscard]] QList<Umsatz> umsaetze() const;
    // The lines of the rules that could not be read ("Regel in Zeile 7
    // ungültig: …"): they assign nothing.
    [[nodiscard]] const QStringList &regelfehler() const { return m_regeln.fehler(); }
    // The folder's journals not taken as evidence of the household's own
    // accounts, by their names (Lerner::fremdeJournale).
    [[nodiscard]] const QStringList &fremdeJournale() const { return m_lerner.fremdeJournale(); }

private:
    // After a change of the targets chosen, of the rules or of the rules to
    // remember: the rules offered checked (entry `neu`'s proposed afresh),
    // every entry not chosen by hand assigned again, the balances offered anew.
    void ordneNeu(qsizetype neu = -1);
    // Assigns every entry whose target was not chosen by hand: by the first
    // rule to remember that matches it, else by the first rule of the file,
    // else by what is learned.
    void ordneAlle();
    // The closing balances of the accounts that the rules to remember or
    // the rules of the file mark as the household's own.
    void bieteKontostaendeAn();
    // The own account n (1..6) the rules name for the statement's account
    // `iban`; 0 for none.
    [[nodiscard]] int eigenesKonto(const QString &iban) const;
    // Offers a rule where one is of use (kannRegelMerken); the rule of entry
    // `neu`, whose target has just been chosen, proposed afresh, an edited
    // text of the others kept while their rule's field stays.
    void pruefeMerkregeln(qsizetype neu = -1);
    [[nodiscard]] std::optional<Merkregel> merkvorschlag(qsizetype i) const;

    QList<Einlesezeile> m_zeilen;
    Umsatzregeln m_regeln;
    Umsatzregeln m_gemerkt; // the rules ticked to remember, as rules
    Lerner m_lerner;
    QList<Kontostand> m_salden; // of the file
    Kontostandtage m_genommen{};
    Buchungstage m_letzteBuchung;
    QList<Kontoangebot> m_kontostaende;
    JahrMonatWert m_monat{};
};

// What the entries of an Einlesung do when taken, counted by kind. Each
// entry is of one kind, so the kinds add up to `anzahl`; `vermerkt` counts
// across them the entries that go into the month's journal.
struct Einlesezahlen
{
    qsizetype anzahl = 0;
    qsizetype gebucht = 0;   // into a category
    qsizetype umbuchung = 0; // a transfer between own accounts
    qsizetype ignoriert = 0;
    qsizetype offen = 0; // not assigned
    qsizetype bereitsEingelesen = 0;
    qsizetype vielleicht = 0; // perhaps read before
    qsizetype andererMonat = 0;
    qsizetype vorgemerkt = 0; // pending at the bank
    qsizetype andereWaehrung = 0;
    qsizetype vermerkt = 0;
    bool operator==(const Einlesezahlen &) const = default;
};
[[nodiscard]] Einlesezahlen ZaehleEinlesung(const Einlesung &einlesung);
// "6 Umsätze: 2 gebucht, 1 Umbuchung, 2 bereits eingelesen, 1 anderer
// Monat": the kinds that occur, in the order of Einlesezahlen.
[[nodiscard]] QString Zahlentext(const Einlesezahlen &zahlen);
// Where no entry is booked into a category, one sentence why: "Nichts zu
// buchen: alle 7 Umsätze gehören zu anderen Monaten."; empty where one is.
[[nodiscard]] QString NichtsZuBuchen(const Einlesezahlen &zahlen);
// Where journals of the folder were not taken as evidence of own accounts
// (Einlesung::fremdeJournale), one sentence naming them: "Journal
// 202601.umsaetze.csv gehört offenbar zu anderen Konten und wurde nicht als
// Beleg für eigene Konten genommen."; empty where there are none.
[[nodiscard]] QString FremdeJournaleText(const QStringList &namen);
// Whether taking `einlesung` with the balances `gewaehlt` changes the month:
// a category's sum, an account whose balance `konten` differs from the one
// chosen, an entry for the month's journal, or a rule to remember.
[[nodiscard]] bool AendertDenMonat(const Einlesung &einlesung, const QList<Kontoangebot> &gewaehlt,
                                   const Blatt::Kontowerte &konten);

// What taking bank files in begins with, in the window and on the command
// line alike: the files' entries and balances, the rules of the current
// directory's umsatzregeln.txt (their unreadable lines in fehler()), and the
// keys of the entries the folder's journals hold and what they teach (the
// rows of journals written before the column Ziel take their targets from
// the 40 `kategorien`), but for the journal of the month `ohneStamm` (the
// open sheet's, whose entries the sheet holds).
struct Einlesebeginn
{
    Kontoauszug auszug;
    Umsatzregeln regeln;
    Bekannte bekannt;
    Lerner lerner;
};
[[nodiscard]] Einlesebeginn BeginneEinlesung(const QStringList &dateien, const QStringList &kategorien,
                                             const QString &ohneStamm = {});

// How a target is shown and written: the category's name from the 40
// `kategorien`, "Umbuchung", "ignorieren", or "nicht zugeordnet" for none.
[[nodiscard]] QString Zuordnungstext(const std::optional<Umsatzziel> &ziel, const QStringList &kategorien);
// How a target is shown to the user in a window: the category's name (its
// blanks trimmed; "Ausgabe 7", "Einnahme 3" for an empty one), "Umbuchung",
// "ignorieren" or "nicht zugeordnet". A category says its side where its name
// could be taken for another target's: where a category of the other side
// bears it too ("Geschenke (Ausgabe)", "Geschenke (Einnahme)"), and where it
// reads "Umbuchung", "ignorieren" or "nicht zugeordnet" ("Umbuchung
// (Einnahme)"); where its own side bears it twice, its number as well
// ("sonstige (Ausgabe 20)"). Names compare ignoring case. No two of the 40
// categories, the transfer, "ignorieren" and none show alike.
[[nodiscard]] QString Zielanzeige(const std::optional<Umsatzziel> &ziel, const QStringList &kategorien);
// Why learning proposes what it proposes, for a tooltip: "gelernt: 7 frühere
// Umsätze dieser Gläubiger-ID gingen an Lebensmittel" (… dieser IBAN …, …
// dieses Namens …, … mit dem Wort 'apotheke' im Namen …), "gelernt: die
// letzten 3 Umsätze dieser Gläubiger-ID gingen an Gesundheit (12 davor
// anderswohin)" for a changed choice, "gelernt: das Wort
// 'zalando' im Verwendungszweck entschied für Kleidung (3 frühere Umsätze
// dieser IBAN)", "gelernt: IBAN eines eigenen Kontos"; for a guess without a
// proposal "Vorschlag: Freizeit (5 frühere Umsätze dieses Namens gingen
// dorthin, 2 anderswohin)". Targets as Zielanzeige shows them; empty where
// learning has nothing to say.
[[nodiscard]] QString Lernbegruendung(const Lernvorschlag &vorschlag, const QStringList &kategorien);
// The text of a reason: "Regel 7", "Regel (neu)" for a rule to remember
// (line 0), "von Hand", "bereits eingelesen", …
[[nodiscard]] QString Grundtext(Umsatzgrund grund, int regelzeile = 0);
