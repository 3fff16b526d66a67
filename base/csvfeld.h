// The fields of every CSV the program writes: quoted only where they must be,
// and text that a spreadsheet would take for a formula marked by a leading "'".
#pragma once

#include <QChar>
#include <QString>

// A text cell: a text beginning with "=", "+", "-", "@", a tab or a carriage
// return gets a leading "'" (names and purposes come from strangers), and so
// does one with "'" before such a character ("'=x" becomes "''=x"), so that
// OhneCsvMarke gives back every text exactly; then it is quoted in double
// quotes, a quote doubled, where it holds the separator, a quote or a line
// break.
[[nodiscard]] QString CsvTextfeld(const QString &text, QChar trenner);

// A number cell (an amount): never marked, quoted only where it must be.
[[nodiscard]] QString CsvZahlfeld(const QString &zahl, QChar trenner);

// A text cell read back: the leading "'" that CsvTextfeld put in front of a
// text beginning with one of those characters is removed.
[[nodiscard]] QString OhneCsvMarke(const QString &feld);
