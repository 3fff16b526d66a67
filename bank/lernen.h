// Targets learned from what the household booked before: every entry it took
// into a month, with the target it went to, is evidence for the next entries
// that share a key with it. The strongest key an entry shares with earlier
// entries decides, in this order: the creditor id with the mandate
// reference, the counterpart's IBAN, the counterpart's name (case folded,
// blanks collapsed, words holding digits left out); money in and money out
// are kept apart. Where a key has led to one target only, that target is
// proposed. Where the household changed its choice for a key and kept the
// new one since (the latest entries, two or more over more than one month,
// all to one target never chosen before, after entries that all went to one
// other, their purposes telling no other kind of payment), that latest
// choice is proposed, whatever words of older entries say. Where a key has
// led to several targets otherwise (a payment service, a marketplace, the
// own bank), the words of the purpose decide: a word seen with one of
// those targets only, and not with all entries of the key, is a vote for it;
// the target is proposed only when every vote agrees. An entry whose key was
// never seen may take the target that a word of its counterpart's name has
// always led to, from two parties or more and three entries (a new
// pharmacy after several others); legal forms, countries and trade words
// that any firm's name may hold never decide (Lerner::allgemeinesWort), and
// two names of one IBAN are one party. Money in that what came in before from
// the same party does not tell may be a refund: where the payments out to
// it tell an expense, that expense is proposed (the money reduces it). In
// every other case nothing is proposed:
// an open line is better than a wrong one. Before all this, an entry whose
// counterpart's IBAN is one of the household's own accounts (the account of
// a statement the journals hold, or one a rule marks as K<n>) is a transfer.
#pragma once

#include "bank/journal.h"
#include "bank/umsatz.h"
#include "bank/umsatzregeln.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <array>
#include <optional>

// One earlier entry and where it went. A transfer to an own account whose
// number is not known is Umsatzziel{Konto, 0}.
struct Beleg
{
    QString gegenseite;
    QString zweck;
    QString gegenIban;
    QString glaeubigerId;
    QString mandat;
    QDate tag;            // the booking day; invalid where unknown
    bool eingang = false; // money in
    Umsatzziel ziel;
};
Q_DECLARE_TYPEINFO(Beleg, Q_RELOCATABLE_TYPE);

// An entry taken to `ziel`, as evidence.
[[nodiscard]] Beleg BelegAus(const Umsatz &u, Umsatzziel ziel);

// The evidence behind a proposal, or behind the lack of one.
struct Lernvorschlag
{
    enum class Grundlage {
        Keine,        // no earlier entry shares a key with it
        EigenesKonto, // its counterpart's IBAN is an account of the household
        Mandat,       // its creditor id and mandate reference
        Iban,         // its counterpart's IBAN
        Name,         // its counterpart's name
        Woerter,      // a word of its counterpart's name, seen with other counterparts
    };
    std::optional<Umsatzziel> ziel;      // proposed; none where the evidence disagrees or is thin
    std::optional<Umsatzziel> vermutung; // for an open line: the target the evidence leans to most
    Grundlage grundlage = Grundlage::Keine;
    bool ausZweck = false;   // the key led to several targets, the purpose's words decided
    bool erstattung = false; // money in, told by what was paid out to the same party
    bool zuletzt = false;    // the key's latest choice, kept since it changed, decided over older entries
    int belege = 0;          // earlier entries that speak for the target (or the guess)
    int andere = 0;          // earlier entries of the same key that went elsewhere
    QString wort;            // the word that decided, where a word did
};

class Lerner
{
public:
    Lerner() = default;

    void lerne(const Beleg &beleg);
    // A journal's row: the account of its statement (its column Konto, or
    // its key's account) is the household's own; a row that went to a
    // target is evidence for it.
    void lerne(const Journalzeile &zeile);
    // An account of the household (an IBAN, blanks and case ignored) and its
    // number on the sheet (1..6), 0 where unknown; a number known before is kept.
    void nimmEigenesKonto(const QString &iban, int nummer = 0);
    // The accounts the rules mark as the household's own: IBAN;ist;…;K<n>.
    void nimmEigeneKonten(const Umsatzregeln &regeln);
    // A journal of the folder, `name` its file's name: each row as
    // lerne(Journalzeile) has it, but the accounts of its statements are
    // held back until pruefeJournalkonten.
    void lerneJournal(const QString &name, const QList<Journalzeile> &zeilen);
    // Takes the accounts of the journals given to lerneJournal as the
    // household's own, but for a journal that shares none of them with
    // another of those journals or with `konten` (the accounts of the
    // statements being taken in, as Schluesselkonto forms them), where there
    // is another journal with accounts to compare: another household's
    // journal, perhaps, named in fremdeJournale().
    void pruefeJournalkonten(const QSet<QString> &konten);
    // The journals not taken as evidence of own accounts, by their names.
    [[nodiscard]] const QStringList &fremdeJournale() const { return m_fremdeJournale; }
    [[nodiscard]] Lernvorschlag schlageVor(const Umsatz &umsatz) const;
    [[nodiscard]] qsizetype anzahl() const { return m_anzahl; }

    // The words compared: letters and digits between other characters, case
    // folded; words holding a digit and single characters left out.
    [[nodiscard]] static QStringList woerter(QStringView text);
    // A counterpart's name as compared: its words joined by one blank.
    [[nodiscard]] static QString namensschluessel(QStringView name);
    // The keys an entry is known by, strongest first, each with its
    // direction (money in or out) in front: the creditor id with the
    // mandate, the counterpart's IBAN, its name (namensschluessel); an
    // empty one where the entry lacks the field.
    [[nodiscard]] static std::array<QString, 3> schluesselVon(const Umsatz &u);
    // Whether a word (as woerter gives it) is one any firm's name may hold:
    // a legal form ("gmbh", "kg", "ag"), a country or region
    // ("deutschland", "europe"), a trade or kind of business ("markt",
    // "handel", "service"), a connecting word ("und"). Such a word tells no
    // target.
    [[nodiscard]] static bool allgemeinesWort(QStringView wort);

private:
    // The entries that share one key, and per word of their purposes the
    // targets of the entries whose purpose holds it.
    // The entries that hold one word and where they went: whether all to
    // the first one's target.
    struct Wortzahl
    {
        int ziel = -1;
        int anzahl = 0;
        int erstes = 0; // the number (from 0) among the key's entries of the first that held it
        bool einig = true;
        void zaehle(int z, int eintrag)
        {
            einig = einig && (anzahl == 0 || z == ziel);
            ziel = anzahl == 0 ? z : ziel;
            erstes = anzahl == 0 ? eintrag : erstes;
            ++anzahl;
        }
    };
    struct Gruppe
    {
        int anzahl = 0;
        QHash<int, int> ziele;
        QHash<int, Wortzahl> wortziele; // by the word's number
        // The latest run of entries to one target: the target, how many, and
        // whether they fall in more than one month (the first one's month).
        int letztes = -1;
        int lauf = 0;
        int laufMonat = 0; // year * 12 + month; 0 where unknown
        bool laufMehrereMonate = false;
    };
    struct Namenswort
    {
        QHash<int, int> ziele;
        QString name;              // the first counterpart that bore it
        QString iban;              // and its IBAN, as Schluesselkonto forms it
        bool mehrereNamen = false; // and another party since
    };
    struct Journalkonten
    {
        QString name;
        QSet<QString> konten;
    };

    // The words of a text by their numbers, each once; -1 for a word never learned.
    using Wortnummern = QVarLengthArray<int, 32>;
    [[nodiscard]] Wortnummern nummern(const QString &text) const;
    Wortnummern nimmWoerter(const QString &text);

    Lernvorschlag ausGruppe(const Gruppe &g, const Wortnummern &zweckwoerter) const;
    // Whether the latest run of g is the household's changed choice for the key (see above).
    [[nodiscard]] static bool geaenderteWahl(const Gruppe &g);
    // What the strongest key of u seen before with money in (or out) tells;
    // Grundlage::Keine where no key was seen.
    Lernvorschlag vorschlagNachSchluessel(const Umsatz &u, bool eingang) const;
    Lernvorschlag ausNamenswoertern(const Wortnummern &namenswoerter, bool eingang) const;

    QHash<QString, int> m_wortnummern;      // every word learned, numbered from 0
    QStringList m_woerter;                  // and by its number
    QHash<QString, Gruppe> m_gruppen;       // by "M…", "I…", "N…" with the direction in front
    QHash<int, Namenswort> m_namenswoerter; // by the word's number twice, +1 for money in
    QHash<QString, int> m_eigeneKonten;     // IBAN as Schluesselkonto forms it -> number, 0 unknown
    QList<Journalkonten> m_journalkonten;   // held back until pruefeJournalkonten
    QStringList m_fremdeJournale;
    qsizetype m_anzahl = 0;
};
