// The month file: YYYYMM.kbl in the current directory, 54 lines of
// Windows-1252 text, each ended by CR LF: labels and the 46 amounts.
#pragma once

#include "base/versionen.h"
#include "ledger/blatt.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The two styles of the account label lines.
enum class Kontobeschriftung {
    EigenerMonat, // "Konto1" .. "Konto6"
    Vormonat,     // "Konto: " followed by the fitted account name
};

// Lines of a month file.
inline constexpr int MonatsdateiZeilen = 54;

// The layout of a month file, lines counted from 0: "Ausgaben", the 20
// expenses, "Einnahmen", the 20 incomes, then for each account its label line
// followed by its balance.
// The line that holds the amount of a slot.
[[nodiscard]] constexpr int MonatsdateiZeile(int slot)
{
    return slot < Blatt::ErstesKonto ? (slot < Blatt::ErsteEinnahme ? slot : slot + 1)
                                     : Blatt::ErstesKonto + 2 * (slot - Blatt::ErstesKonto + 1);
}
// The label line of account k.
[[nodiscard]] constexpr int KontoBeschriftungsZeile(int k) { return MonatsdateiZeile(Blatt::kontoSlot(k)) - 1; }
static_assert(MonatsdateiZeile(1) == 1 && MonatsdateiZeile(21) == 22 && MonatsdateiZeile(46) == MonatsdateiZeilen - 1);

// The file name of a stem: the stem followed by ".kbl".
[[nodiscard]] QString Monatsdateiname(const QString &stamm);
// Whether the month file of a stem exists in the current directory: a plain
// file of that name; a directory does not count.
[[nodiscard]] bool MonatsdateiVorhanden(const QString &stamm);

// --- a month file as values: no window and no sheet needed --------------------

// The lines of the month file of `stamm`: at most MonatsdateiZeilen, the rest
// of the file is not read. Raises "Datei %s kann nicht geöffnet werden".
[[nodiscard]] QStringList LadeMonatsdatei(const QString &stamm);
// Takes the 46 amounts from a month file's lines into `werte`, slot by slot in
// file order; the first failure raises its error (conversion, range, or the
// list index error of a missing line), the slots before it already set.
void LiesMonatswerte(const QStringList &zeilen, Blatt::Slotwerte &werte);
// Takes the six account balances from a month file's lines, in file order.
void LiesKontowerte(const QStringList &zeilen, Blatt::Kontowerte &konten);
// The 46 amounts of the month file of `stamm`, for readers that need no
// window; raises the first error of loading or reading.
[[nodiscard]] Blatt::Slotwerte LeseMonatswerte(const QString &stamm);

// The 54 lines of a month file of these amounts. In the previous-month
// style slots 1..40 are written as zero and account k's label carries
// `kontonamen` k-1; a name that is missing raises the list index error.
[[nodiscard]] QStringList BaueMonatszeilen(const Blatt::Slotwerte &werte, Kontobeschriftung stil,
                                           const QStringList &kontonamen = {});
// Saves lines as the month file of `stamm`, replacing it whole; a file it
// replaces is kept as a version first (.versionen/). Returns false, writing
// nothing, when the file is too large for a version and `ohneFassung` (asked
// then; none counts as No) says No.
// With a `beilage` (a file that belongs to the month, such as its journal),
// both are one commit (Versionen::ersetzeBeideMitVersion): versions of both
// under one suffix, the month file renamed into place first, the file that
// belongs to it after; killed in between, the next Versionen::vollende puts
// the right one in place.
bool SpeichereMonatszeilen(const QStringList &zeilen, const QString &stamm,
                           const Versionen::OhneFassung &ohneFassung = {},
                           const std::optional<Versionen::Ersetzung> &beilage = std::nullopt);

// --- the sheet's operations -------------------------------------------------

// The 54 lines of the sheet's month file; the previous-month style takes
// the account labels from the names the sheet shows (11 characters each).
[[nodiscard]] QStringList BaueMonatsdatei(const Blatt &blatt, Kontobeschriftung stil);
// Builds the lines and saves them as the month file of `stamm` (SpeichereMonatszeilen).
bool SchreibeMonatsdatei(const Blatt &blatt, const QString &stamm, Kontobeschriftung stil,
                         const Versionen::OhneFassung &ohneFassung = {});

// Loads the month file of `Stamm` and sets slots 1..46 from it, line by
// line; the first failure ends it, the slots before it already set.
void LeseMonatsdatei(Blatt &blatt, const QString &Stamm);
// Loads the month file of `StammVormonat` and takes its six account
// balances as the previous month's.
void LeseVormonat(Blatt &blatt, const QString &StammVormonat);

// An amount line of a month file: read in the user's number format, or, when
// that fails and the line holds exactly one "," or ".", with that character as
// the decimal separator. Otherwise the first reading's error.
[[nodiscard]] Betrag LeseDateibetrag(const QString &text);

// Whether a month file can hold an amount: its file text reads back as an
// amount (near the ends of the range, the rounding to 15 digits can leave it).
[[nodiscard]] bool ImMonatsdateiBereich(Betrag b);
