// The monthly report: 44 lines of fixed-pitch text, 66 columns wide, built from
// the sheet's names, the amounts it shows and its totals; saved as RTF or printed.
#pragma once

#include "base/versionen.h"
#include "ledger/blatt.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Lines of the report.
inline constexpr int BerichtZeilen = 44;

// The 44 lines of the report (the print buffer DruckAusgabe). Raises the list
// index error of a row the sheet does not show.
[[nodiscard]] QStringList ErstelleBericht(const Blatt &blatt, const QString &MonatText);

// One RTF document whose text is the given lines, in Courier New at 10 points.
[[nodiscard]] QByteArray RtfDokument(const QStringList &zeilen);

// The file name of the saved report: the stem followed by ".rtf".
[[nodiscard]] QString Berichtsdateiname(const QString &stamm);

// Saves the lines as an RTF document, replacing a file of that name whole; a
// file it replaces is kept as a version first (.versionen/). Returns false,
// writing nothing, when the file is too large for a version and
// `ohneFassung` (asked then; none counts as No) says No.
// Raises "Datei %s kann nicht erstellt werden" or "Das Speichern des Streams
// ist mißlungen"; the earlier file then stays as it was.
bool SpeichereBericht(const QStringList &zeilen, const QString &dateiname,
                      const Versionen::OhneFassung &ohneFassung = {});

// The printer as the report sees it.
class Druckziel
{
public:
    Druckziel() = default;
    Druckziel(const Druckziel &) = delete;
    Druckziel &operator=(const Druckziel &) = delete;
    virtual ~Druckziel() = default;
    // Whether the system has a default printer.
    [[nodiscard]] virtual bool vorhanden() const = 0;
    // Sets the default printer to landscape. Raises "Zur Zeit ist kein
    // Standard-Drucker gewählt" without one.
    virtual void setzeQuerformat() = 0;
    // Prints the lines in a fixed-pitch font at 10 points from the top-left
    // corner of the printable area, as a job of the given title.
    virtual void drucke(const QStringList &zeilen, const QString &titel) = 0;
    // Prints the lines on one page in a fixed-pitch font as large as lets
    // them fit across and down, as a job of the given title.
    virtual void druckeAufEinerSeite(const QStringList &zeilen, const QString &titel) = 0;
};

// Puts out a built report: saved as `Stamm` + ".rtf" in the current directory
// when `inDatei`, otherwise printed in landscape on the default printer. A
// missing printer stops printing, never saving: landscape is set only on a
// printer that exists. False when the saving was declined (SpeichereBericht).
bool GibBerichtAus(const QStringList &zeilen, bool inDatei, const QString &Stamm, Druckziel &drucker,
                   const Versionen::OhneFassung &ohneFassung = {});
