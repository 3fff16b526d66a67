// The yardstick of the start-up benchmark: a bare Qt Widgets window of the
// main window's size, nothing in it. What the program takes beyond this is
// its own.
#include "ui/unit1_ui.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Leeres Fenster"));
    fenster.setFixedSize(Ui::Form1::Breite, Ui::Form1::Hoehe);
    fenster.show();
    return QApplication::exec();
}
