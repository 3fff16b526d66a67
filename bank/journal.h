// The month's journal of booked bank entries, and the keys by which an entry
// is known again, so that no entry is booked twice: one file
// "JJJJMM.umsaetze.csv" per month beside the month's file.
#pragma once

#include "bank/umsatz.h"
#include "bank/umsatzregeln.h"
#include "base/versionen.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// "JJJJMM.umsaetze.csv": the journal of the month `stamm`, beside its month
// file. The one place that forms the name; a file is a month's journal when
// its name is this of a six-digit stem.
[[nodiscard]] QString Journaldateiname(const QString &stamm);

// One key per entry, in the same order: the account (blanks removed, upper
// case), the booking date (yyyy-MM-dd, empty without one), the amount (its
// ten-thousandths as a whole number), the counterpart (the party's name as the
// file states it, blanks collapsed, trimmed, case folded; empty where the file
// names no party, Umsatz::gegenseiteErsatz) and the entry's number (1, 2, …)
// among the entries of its statement (Umsatz::auszug) that agree in those
// four, joined by "|": "DE02120300000000202051|2024-01-05|-123400|rewe markt|1".
// Two equal entries of one statement differ in their number; the same entry in
// two statements or two files has the same key.
[[nodiscard]] QStringList Umsatzschluessel(const QList<Umsatz> &umsaetze);
// The account as a key names it (its first part): blanks removed, upper case.
[[nodiscard]] QString Schluesselkonto(const QString &konto);

// The keys as journals without the column Referenz hold them: as
// Umsatzschluessel, but the counterpart as shown, the bank's further text
// included where the file names no party.
[[nodiscard]] QStringList FruehereUmsatzschluessel(const QList<Umsatz> &umsaetze);

// Where an entry comes from, as the journal's column Referenz has it: the kind
// of file, ":" and the bank's reference ("camt.054:REF123", "csv.ing:"); empty
// where both are unknown.
[[nodiscard]] QString Referenztext(const Umsatz &u);

// The journal's column Ziel: "A1"…"A20", "E1"…"E20", "Umbuchung" (a transfer
// to any of the household's accounts), "ignorieren"; empty for none.
[[nodiscard]] QString Zielspaltentext(const std::optional<Umsatzziel> &ziel);
// The target of category `index` among the 40 (expenses 1..20, then income 1..20).
[[nodiscard]] Umsatzziel Kategorieziel(int index);
// The target a Zuordnung's bare text stands for, where nothing else tells:
// "Umbuchung" the transfer (account 0), "ignorieren" itself, a category's
// name the expense before the income of that name (blanks trimmed, case
// ignored), a name longer than the sheet's the category whose full-width
// name is its beginning ("Lebensmittel und Getränke" for "Lebensmitte");
// none for "nicht zugeordnet" and for a name no category bears. Where the
// entry's direction is known (`eingang`: money in), a name goes to the
// category of the entry's own side before the other's (money in to
// "Geschenke" is the income of that name, money out the expense), and
// "Umbuchung" to a category of the entry's own side so named before the
// transfer (money in to an income "Umbuchung").
[[nodiscard]] std::optional<Umsatzziel> ZielAusZuordnung(const QString &zuordnung, const QStringList &kategorien,
                                                         std::optional<bool> eingang = std::nullopt);

// One booked entry of the journal: the entry (its date, amount, currency,
// counterpart and purpose; the kind of file and the bank's reference in
// Umsatz::art and Umsatz::referenz), where it went and why, its key, and the
// target it took (none where its reason booked it nowhere: not assigned,
// another currency, read before perhaps; an Umbuchung read back from a journal
// has the account 0).
struct Journalzeile
{
    Umsatz umsatz;
    QString zuordnung;
    QString grund;
    QString schluessel;
    std::optional<Umsatzziel> ziel;
};
Q_DECLARE_TYPEINFO(Journalzeile, Q_RELOCATABLE_TYPE);

// The longest counterpart and purpose the journal keeps, in characters; a
// longer text keeps its first JournalTextlaenge characters followed by
// JournalGekuerzt. The names and purposes a bank sends are far shorter, and
// so the journal of the largest file read stays within what is read back.
inline constexpr qsizetype JournalTextlaenge = 1000;
inline constexpr QStringView JournalGekuerzt = u"… [gekürzt]";

// The journal, the same whatever the user's settings: UTF-8 with byte order
// mark, CRLF, ";" between fields, the columns
// Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Schlüssel;Ziel;Referenz;
// Konto;IBAN;Gläubiger-ID;Mandat (the account of the statement, the
// counterpart's IBAN, the creditor id and the mandate reference),
// the date dd.mm.yyyy (empty without one), the signed amount with two
// decimals after "," (halves away from zero), Ziel as Zielspaltentext and
// Referenz as Referenztext give them, the texts as CsvTextfeld writes them,
// counterpart and purpose within JournalTextlaenge.
//
// After the entries, one row per closing balance of `staende`, so that the
// day of a balance taken lasts with its month: the day, the balance, "EUR",
// Zuordnung and Grund "Kontostand", no key, Ziel "Kontostand 1" …
// "Kontostand 6" (the account), the other fields empty.
struct Kontostandvermerk
{
    int konto = 0; // 1..6
    QDate datum;
    Betrag betrag;
    bool operator==(const Kontostandvermerk &) const = default;
};
[[nodiscard]] QByteArray JournalAlsCsv(const QList<Journalzeile> &zeilen, const QList<Kontostandvermerk> &staende = {});

// Reads a journal as JournalAlsCsv writes it, or as it was written before
// the columns Konto to Mandat, or before Ziel and Referenz as well (their
// fields are empty then; the byte order mark may be missing, and
// blank lines are passed over). An earlier journal's row has its target from
// Zuordnung where its reason booked it (a rule's or "von Hand"), by the name
// and the direction of its amount as ZielAusZuordnung tells among the 40
// `kategorien` (none where they are not given or hold no such name). Raises
// Umsatzfehler naming `name` and the line (the first being 1) for text that
// is not UTF-8, a header other than either, a row without exactly its
// fields, an unclosed or misplaced quote, a date, an amount or a target
// that cannot be read. The rows of closing balances are no entries: they go
// to `staende` where it is given and are passed over otherwise.
[[nodiscard]] QList<Journalzeile> LeseJournal(const QByteArray &bytes, const QString &name,
                                              const QStringList &kategorien = {},
                                              QList<Kontostandvermerk> *staende = nullptr);

// The entries read before, each by its key and where it came from, and
// whether an entry is one of them.
//
// The bank's reference decides where both sides carry one: a reference
// that is empty or a placeholder (NOTPROVIDED, NONREF, NONE, NOTAVAILABLE,
// N/A, …, case ignored, a batch's "/n" after it included) is none. Two
// entries with equal references are one entry whatever the kind of CAMT file
// (notification camt.054, day's report camt.052, statement camt.053) and
// whatever their number among equal entries of their statement, so a
// statement holding entries taken from several notifications knows each of
// them, when they agree in the booking day, the amount and the account
// (left out where either has none). A CSV's reference is the payer's: it
// is compared only with one of the same CSV layout, never with a CAMT
// file's. Within one statement the reference merges nothing: two entries
// listed there are two entries, whatever they carry.
//
// Otherwise an entry is one read before when one of its keys
// (Umsatzschluessel, then FruehereUmsatzschluessel) agrees with a known key,
// leaving the account out where either has none, unless both have a
// reference and they differ: from files of the same kind they are two
// entries; from two kinds of CAMT file (a day's report camt.052 and its
// statement camt.053) it is perhaps read before; a CSV and a CAMT file meet
// by the key alone. An entry of a CAMT file that is new by all this, but
// agrees but for its number with one of another kind of CAMT file with
// another reference, is perhaps read before as well.
class Bekannte
{
public:
    enum class Befund { Neu, Bekannt, Vielleicht };

    Bekannte() = default;
    // Keys without a reference, as a journal without the column Referenz has them.
    Bekannte(const QSet<QString> &schluessel); // NOLINT(google-explicit-constructor): keys alone are enough
    // One entry's key and its Referenztext; `auszug` the entry's statement
    // (Umsatz::auszug) where it is one of the files being read, -1 for one
    // taken before.
    void nimm(const QString &schluessel, const QString &referenz = {}, int auszug = -1);
    void nimm(const Journalzeile &z) { nimm(z.schluessel, Referenztext(z.umsatz)); }
    void nimm(const Bekannte &andere);
    // An entry's keys, its Referenztext and, for one of the files being
    // read, its statement.
    [[nodiscard]] Befund pruefe(const QStringList &schluessel, const QString &referenz, int auszug = -1) const;
    [[nodiscard]] qsizetype anzahl() const { return m_anzahl; }

private:
    struct Herkunft
    {
        QString konto;
        QString art;
        QString referenz;
    };
    // An entry known by its reference: the account, booking day and amount
    // of its key, its kind of file and statement.
    struct Referenzherkunft
    {
        QString konto;
        QString tagUndBetrag;
        QString art;
        int auszug = -1;
    };
    QHash<QString, QList<Herkunft>> m_ohneKonto;            // by the key without its account
    QHash<QString, QList<Referenzherkunft>> m_nachReferenz; // by the bank's reference
    // Those of a CAMT file with a reference, by the key without its account and number.
    QHash<QString, QList<Herkunft>> m_ohneNummer;
    qsizetype m_anzahl = 0;
};

// The bank's reference as compared: trimmed; empty for a placeholder
// (NOTPROVIDED, NONREF, NONE, NOTAVAILABLE, N/A, NA, NOREF, "-", case
// ignored, also with a batch's "/n" after it).
[[nodiscard]] QString Bankreferenz(const QString &referenz);

// The keys of every journal in the folder, that is every file named
// JJJJMM.umsaetze.csv (six digits), except the one named `ausser` (a name or
// a path; its name counts). None where the folder does not exist. Raises
// Umsatzfehler naming the file for a journal that cannot be read, is larger
// than GroessteUmsatzdatei or is damaged, and for a folder that cannot be
// listed: an entry booked before must never go unnoticed. Tidies the folder
// first (RaeumeOrdnerAuf).
[[nodiscard]] QSet<QString> SchluesselImOrdner(const QString &ordner, const QString &ausser = {});
// As SchluesselImOrdner, each key with its reference.
[[nodiscard]] Bekannte BekannteImOrdner(const QString &ordner, const QString &ausser = {});
// Every journal SchluesselImOrdner reads, in the order of their names, given
// to `tu` whole, as it raises; the rows of an earlier journal have their
// targets from Zuordnung by `kategorien` (LeseJournal).
void FuerJournaleImOrdner(const QString &ordner, const QString &ausser, const QStringList &kategorien,
                          const std::function<void(const QList<Journalzeile> &)> &tu);
// As FuerJournaleImOrdner, each journal with its path.
void FuerJournaleImOrdner(const QString &ordner, const QString &ausser, const QStringList &kategorien,
                          const std::function<void(const QString &pfad, const QList<Journalzeile> &)> &tu);

// The journal of the month `stamm` in the current directory, read as the
// bank's files are (no further than GroessteUmsatzdatei, a folder or a pipe
// refused), the targets of an earlier journal named by `kategorien` as
// LeseJournal has them; none where the month has none. Raises Umsatzfehler
// naming the file, its earlier versions (Versionen::von) and what to do; so
// does SchluesselImOrdner for a journal it cannot read. Tidies the current
// directory first (RaeumeOrdnerAuf). The closing balances it keeps go to
// `staende` where it is given.
[[nodiscard]] QList<Journalzeile> LeseMonatsjournal(const QString &stamm, const QStringList &kategorien = {},
                                                    QList<Kontostandvermerk> *staende = nullptr);

namespace JournalMeldung {
// "Datei %1 kann nicht geöffnet werden" and what to do, by the system's error
// number `fehlernummer` of the failed open: without read permission (EACCES,
// EPERM) ": keine Leserechte. Bitte die Leserechte der Datei wiederherstellen
// (chmod u+r %1)"; otherwise the earlier versions and moving the file aside.
QString nichtGeoeffnet(const QString &pfad, int fehlernummer);
// "Datei %1: würde größer als 50.000.000 Bytes und wäre nicht mehr lesbar; …"
QString zuGross(const QString &name);
} // namespace JournalMeldung

// Saves a month file's `zeilen` (SpeichereMonatszeilen) together with the
// month's journal `journal()` of its `eingelesen` entries as one commit
// (Versionen::ersetzeBeideMitVersion): versions of both under one suffix,
// the month file renamed into place first, the journal after it; both as
// they were when a write fails before the month's. The journal's own bytes
// carry nothing of this: what ties it to its month while it waits is the
// name of the pending file, "JJJJMM.umsaetze.csv.<fingerprint of the month
// file's content>.<pid>.bereit" (beside the end of a journal that is a link
// of the user's own, named after that end). A month that never took an
// entry nor a balance (`eingelesen` counts both) and has no journal gets none; one that has one keeps it in step with
// the month. False where nothing was written (`ohneFassung` said No). Raises Umsatzfehler JournalMeldung::zuGross,
// writing neither file, for a journal larger than GroessteUmsatzdatei, which could not be read back. Tidies the folder
// first (RaeumeOrdnerAuf).
bool SpeichereMitJournal(const QStringList &zeilen, const QString &stamm, qsizetype eingelesen,
                         const std::function<QByteArray()> &journal, const Versionen::OhneFassung &ohneFassung);

// Tidies the folder of the month files `ordner` after a process that was
// killed while saving: each pending journal it left (see SpeichereMitJournal)
// takes the journal's place when it belongs to the month file on disk and is
// removed otherwise, and the unfinished new files their writers left
// (Zeilendatei::verlassen: by the lock their writer held, not by the pid in
// their names) are removed, in the folder and in its .versionen/. A journal
// that is a link of the user's own is saved where the link ends, the link
// staying a link; its pending and unfinished files stand beside that end
// and are settled there alike. Every reader of journals
// (SchluesselImOrdner, LeseMonatsjournal) does this first, so a journal read
// is always the one of its month file. Raises DateiFehler where a pending
// journal that belongs to its month cannot take its place.
void RaeumeOrdnerAuf(const QString &ordner);
