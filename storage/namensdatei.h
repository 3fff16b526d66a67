// The category names file kassenwaage.ini beside the program, and setting up a
// fresh, empty sheet from it.
#pragma once

#include "ledger/blatt.h"

#include <QString>
#include <QStringList>

// Name of the names file.
inline constexpr auto NamensdateiName = "kassenwaage.ini";
// Width of every name in the lists.
inline constexpr int NamensBreite = Blatt::NamensBreite;
// The name of every key that cannot be read.
inline constexpr auto NamensVorgabe = "IniFile fehlt";

// The full path of the names file: the running program's directory followed by
// the file name; it does not depend on the current directory.
[[nodiscard]] QString NamensdateiPfad();

// What the program says when the names file at `pfad` is missing or cannot be
// read (a folder, no permission): in German, where it looked (the full path,
// and where a link there points) and what to do, in two lines; empty when the
// file can be read. Never a message box: the rows read "IniFile feh" and carry
// this as their tooltip.
[[nodiscard]] QString NamensdateiHinweis(const QString &pfad);

// A name without control characters (NUL, CR, tabs …), which must never reach
// a month file or the report.
[[nodiscard]] QString OhneSteuerzeichen(const QString &name);

// A name cut or filled with blanks to exactly 11 characters.
[[nodiscard]] QString FitteName(const QString &name);
// A fitted name without the blanks that fill it: every blank at its end.
[[nodiscard]] QString OhneFuellung(QString name);

// The 46 names of the names file: 20 expenses, 20 incomes, 6 accounts, each
// without control characters and fitted to NamensBreite; NamensVorgabe
// (fitted) for every key that cannot be read.
struct Namensliste
{
    QStringList ausgaben;
    QStringList einnahmen;
    QStringList konten;
};
[[nodiscard]] Namensliste LeseNamensdatei(const QString &pfad = NamensdateiPfad());

// The 40 category names as the year's CSV writes them (fitted to the width of
// the window's lists, without the fitting blanks): expenses 1..20, then
// income 1..20, from the names file at `namensdatei`.
[[nodiscard]] QStringList Kategorienamen(const QString &namensdatei);

// Clears the sheet's names and value rows, reads the 46 names from the file at
// `pfad` (sections "Ausgaben", "Einnahmen", "Konto"; without control
// characters), gives each value list its
// empty rows, zeroes all 46 slots and recomputes the sheet once.
void LeseNamen(Blatt &blatt, const QString &pfad = NamensdateiPfad());
