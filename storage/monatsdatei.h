// The month file: YYYYMM.kbl in the current directory, 54 lines of
// Windows-1252 text, each ended by CR LF: labels and the 46 amounts.
#pragma once

#include "base/versionen.h"
#include "ledger/blatt.h"

#include <QString>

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
[[nodiscard]] constexpr int KontoBeschriftungsZeile(int k) { return MonatsdateiZeile(Blatt::KontoSlot(k)) - 1; }
static_assert(MonatsdateiZeile(1) == 1 && MonatsdateiZeile(21) == 22 && MonatsdateiZeile(46) == MonatsdateiZeilen - 1);

// The file name of a stem: the stem followed by ".kbl".
[[nodiscard]] QString Monatsdateiname(const QString &stamm);
// Whether the month file of a stem exists in the current directory: a plain
// file of that name; a directory does not count.
[[nodiscard]] bool MonatsdateiVorhanden(const QString &stamm);

// Builds the 54 lines from the sheet in the line buffer `datei`; in the
// previous-month style slots 1..40 are written as zero. Raises the list index
// error when the previous-month style finds no account name.
void BaueMonatsdatei(Blatt &blatt, Kontobeschriftung stil);
// Saves the line buffer as the month file of `stamm`, replacing it whole; a
// file it replaces is kept as a version first (.versionen/). Returns false,
// writing nothing, when the file is too large for a version and
// `ohneFassung` (asked then; none counts as No) says No.
bool SpeichereMonatsdatei(const Blatt &blatt, const QString &stamm, const Versionen::OhneFassung &ohneFassung = {});
// Both steps.
bool SchreibeMonatsdatei(Blatt &blatt, const QString &stamm, Kontobeschriftung stil,
                         const Versionen::OhneFassung &ohneFassung = {});

// Loads the month file of `Stamm` into `datei` and sets slots 1..46 from it,
// line by line; the first failure ends it.
void LeseMonatsdatei(Blatt &blatt, const QString &Stamm);
// Loads the month file of `StammVormonat` and takes its six account balances
// as the previous month's.
void LeseVormonat(Blatt &blatt, const QString &StammVormonat);

// An amount line of a month file: read in the user's number format, or, when
// that fails and the line holds exactly one "," or ".", with that character as
// the decimal separator. Otherwise the first reading's error.
[[nodiscard]] Betrag LeseDateibetrag(const QString &text);

// Whether a month file can hold an amount: its file text reads back as an
// amount (near the ends of the range, the rounding to 15 digits can leave it).
[[nodiscard]] bool ImMonatsdateiBereich(Betrag b);

// The conversions of the two readers, from the lines already in `datei`.
void UebernimmMonatAusPuffer(Blatt &blatt);
void UebernimmVormonatAusPuffer(Blatt &blatt);
