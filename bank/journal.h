// The month's journal of booked bank entries, and the keys by which an entry
// is known again, so that no entry is booked twice: one file
// "JJJJMM.umsaetze.csv" per month beside the month's file.
#pragma once

#include "bank/umsatz.h"
#include "bank/umsatzregeln.h"
#include "base/versionen.h"

#include <QByteArray>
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
// ten-thousandths as a whole number), the counterpart (blanks collapsed,
// trimmed, case folded) and the entry's number (1, 2, …) among the entries of
// its statement (Umsatz::auszug) that agree in those four, joined by "|":
// "DE02120300000000202051|2024-01-05|-123400|rewe markt|1". Two equal entries
// of one statement differ in their number; the same entry in two statements
// or two files has the same key.
[[nodiscard]] QStringList Umsatzschluessel(const QList<Umsatz> &umsaetze);

// One booked entry of the journal: the entry (its date, amount, currency,
// counterpart and purpose), where it went and why, and its key; where it went
// as a target too, where that is known (`zuordnung` is the bare name, which
// two categories may share).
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
// Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Schlüssel,
// the date dd.mm.yyyy (empty without one), the signed amount with two
// decimals after "," (halves away from zero), the texts as CsvTextfeld writes
// them, counterpart and purpose within JournalTextlaenge.
[[nodiscard]] QByteArray JournalAlsCsv(const QList<Journalzeile> &zeilen);

// Reads a journal as JournalAlsCsv writes it (the byte order mark may be
// missing, and blank lines are passed over). Raises Umsatzfehler naming
// `name` and the line (the first being 1) for text that is not UTF-8, a
// header other than JournalAlsCsv's, a row without exactly its fields, an
// unclosed or misplaced quote, a date or an amount that cannot be read.
[[nodiscard]] QList<Journalzeile> LeseJournal(const QByteArray &bytes, const QString &name);

// The keys of every journal in the folder, that is every file named
// JJJJMM.umsaetze.csv (six digits), except the one named `ausser` (a name or
// a path; its name counts). None where the folder does not exist. Raises
// Umsatzfehler naming the file for a journal that cannot be read, is larger
// than GroessteUmsatzdatei or is damaged, and for a folder that cannot be
// listed: an entry booked before must never go unnoticed. Tidies the folder
// first (RaeumeOrdnerAuf).
[[nodiscard]] QSet<QString> SchluesselImOrdner(const QString &ordner, const QString &ausser = {});

// The journal of the month `stamm` in the current directory, read as the
// bank's files are (no further than GroessteUmsatzdatei, a folder or a pipe
// refused); none where the month has none. Raises Umsatzfehler naming the
// file, its earlier versions (Versionen::von) and what to do; so does
// SchluesselImOrdner for a journal it cannot read. Tidies the current
// directory first (RaeumeOrdnerAuf).
[[nodiscard]] QList<Journalzeile> LeseMonatsjournal(const QString &stamm);

namespace JournalMeldung {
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
// file's content>.<pid>.bereit". A month that never took an entry and has no
// journal gets none; one that has one keeps it in step with the month. False
// where nothing was written (`ohneFassung` said No). Raises Umsatzfehler
// JournalMeldung::zuGross, writing neither file, for a journal larger than
// GroessteUmsatzdatei, which could not be read back. Tidies the folder first
// (RaeumeOrdnerAuf).
bool SpeichereMitJournal(const QStringList &zeilen, const QString &stamm, qsizetype eingelesen,
                         const std::function<QByteArray()> &journal, const Versionen::OhneFassung &ohneFassung);

// Tidies the folder of the month files `ordner` after a process that was
// killed while saving: each pending journal it left (see SpeichereMitJournal)
// takes the journal's place when it belongs to the month file on disk and is
// removed otherwise, and the unfinished new files of ended processes are
// removed, in the folder and in its .versionen/. Every reader of journals
// (SchluesselImOrdner, LeseMonatsjournal) does this first, so a journal read
// is always the one of its month file. Raises DateiFehler where a pending
// journal that belongs to its month cannot take its place.
void RaeumeOrdnerAuf(const QString &ordner);
