// The month file: YYYYMM.kbl in the current directory, 54 lines of
// Windows-1252 text, each ended by CR LF: labels and the 46 amounts.
#pragma once

#include "ledger/blatt.h"

#include <QString>

// The two styles of the account label lines.
enum class Kontobeschriftung {
    EigenerMonat, // "Konto1" .. "Konto6"
    Vormonat,     // "Konto: " followed by the fitted account name
};

// Lines of a month file.
inline constexpr int MonatsdateiZeilen = 54;

// The file name of a stem: the stem followed by ".kbl".
[[nodiscard]] QString Monatsdateiname(const QString &stamm);
// Whether the month file of a stem exists in the current directory: a plain
// file of that name; a directory does not count.
[[nodiscard]] bool MonatsdateiVorhanden(const QString &stamm);

// Builds the 54 lines from the sheet in the line buffer `datei`. Raises the
// list index error when the previous-month style finds no account name.
void BaueMonatsdatei(Blatt &blatt, Kontobeschriftung stil);
// Saves the line buffer as the month file of `stamm`, replacing it whole.
void SpeichereMonatsdatei(Blatt &blatt, const QString &stamm);
// Both steps.
void SchreibeMonatsdatei(Blatt &blatt, const QString &stamm, Kontobeschriftung stil);

// Loads the month file of `Stamm` into `datei` and sets slots 1..46 from it,
// line by line; the first failure ends it.
void LeseMonatsdatei(Blatt &blatt, const QString &Stamm);
// Loads the month file of `StammVormonat` and takes its six account balances
// as the previous month's.
void LeseVormonat(Blatt &blatt, const QString &StammVormonat);

// The conversions of the two readers, from the lines already in `datei`.
void UebernimmMonatAusPuffer(Blatt &blatt);
void UebernimmVormonatAusPuffer(Blatt &blatt);
