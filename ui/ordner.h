// The folder of the month files: the current directory, changed by --ordner,
// by a start from the desktop menu (the folder last used, at first
// ~/Budgetlotsenbuch) and by "Ordner wechseln …". The folder last used is
// remembered in the program's settings (~/.config/budgetlotsenbuch/).
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

namespace Ordner {

// The current directory, as the file system spells it (any bytes).
[[nodiscard]] QByteArray aktuell();

// The current directory for the user's eyes: a name that is no valid text
// shows its unreadable bytes as replacement characters.
[[nodiscard]] QString aktuellAlsText();

// Changes the current directory to `pfad`, creating it (and the folders above
// it) when it is missing. Raises an error with a German message when it
// cannot be created or entered; the current directory then stays.
void wechsle(const QByteArray &pfad);

// The folder for a start from the desktop menu: the one remembered, or
// ~/Budgetlotsenbuch when none is.
[[nodiscard]] QByteArray fuerMenue();

// Remembers the current directory for the next start from the desktop menu.
void merkeAktuellen();

// Whether a folder is remembered for the desktop menu.
[[nodiscard]] bool gemerkt();

// The program's settings, where the folder is remembered with what else the
// program keeps from one start to the next; the file is named explicitly, as
// it is read before the application object exists.
[[nodiscard]] QSettings einstellungen();

} // namespace Ordner
