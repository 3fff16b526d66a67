// The monthly report: 44 lines of fixed-pitch text, 66 columns wide, built from
// the window's lists and the sheet's totals; saved as RTF or printed.
#pragma once

#include "ledger/blatt.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Lines of the report.
inline constexpr int BerichtZeilen = 44;
// Title of the print job and title word of the report.
inline constexpr auto BerichtTitel = "Budgetlotsenbuch";

// Empties `DruckAusgabe` and appends the 44 lines of the report. Raises the
// list index error of a list with too few rows.
void ErstelleBericht(const Blatt &blatt, const QString &MonatText, StringListe &DruckAusgabe);

// One RTF document whose text is the given lines, in Courier New at 10 points.
[[nodiscard]] QByteArray RtfDokument(const QStringList &zeilen);

// The file name of the saved report: the stem followed by ".rtf".
[[nodiscard]] QString Berichtsdateiname(const QString &stamm);

// Saves the lines as an RTF document, replacing a file of that name whole.
// Raises "Datei %s kann nicht erstellt werden" or "Das Speichern des Streams
// ist mißlungen"; the earlier file then stays as it was.
void SpeichereBericht(const QStringList &zeilen, const QString &dateiname);
