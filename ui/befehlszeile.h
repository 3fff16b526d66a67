// The program's command-line options, beside the window:
//   --csv JAHR                 the year overview as CSV on standard output
//   --jahresuebersicht [JAHR]  only the year overview window
#pragma once

#include <QStringList>
#include <optional>

// Writes the year overview of `jahrText` as CSV to standard output; a damaged
// month file is named on standard error with its message. Exit status 0, or 2
// with a German message when the year is not four digits in 1900..2199.
[[nodiscard]] int CsvAusgabe(const QString &jahrText);

// The year of --jahresuebersicht: the given one, or that of the month before today.
[[nodiscard]] std::optional<int> JahrDerUebersicht(const QStringList &argumente);
