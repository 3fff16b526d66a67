// The first start from the desktop menu: a window of its own beside the main
// window that says where the months are kept, how to begin and where help is.
// It comes once: that it was shown is remembered in the program's settings,
// beside the folder last used (ordner).
#pragma once

#include <QString>
#include <QWidget>

namespace Einstieg {

// Whether the window is still to come: no folder is remembered for the
// desktop menu yet, and the window was never shown.
[[nodiscard]] bool steht();

// What the window says, naming the folder of the month files `ordner`.
[[nodiscard]] QString text(const QString &ordner);

// Shows the window beside `hauptfenster`, its child, without taking the
// keyboard from the main window, and remembers that it was shown. Esc closes
// it: in the window itself, and in the main window while it shows.
QWidget *zeige(QWidget &hauptfenster);

} // namespace Einstieg
