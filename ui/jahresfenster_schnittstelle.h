// What the main window asks of the year overview, which lives in a plugin of
// its own: it needs Qt Charts, and the program should not load that at start.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtPlugin>
#include <functional>

class Druckziel;
class QWidget;

// What the overview uses of the program: the error net of the program's
// windows, its printer and its saving of reports as files, so that the
// overview's handlers show their errors, print and save as every window does.
struct Jahresdienste
{
    std::function<void(QWidget *eigner, const std::function<void()> &handler)> sicher;
    Druckziel *drucker = nullptr;
    // Saves lines as an A4 landscape PDF under a name the user chooses,
    // `vorschlag` proposed; nothing when the user cancels.
    std::function<void(QWidget *eigner, const QStringList &zeilen, const QString &titel, const QString &vorschlag)>
        alsPdf;
    // Saves the bytes of a CSV file under a name the user chooses, `vorschlag`
    // proposed; nothing when the user cancels.
    std::function<void(QWidget *eigner, const QByteArray &csv, const QString &vorschlag)> alsCsv;
};

class JahresfensterFabrik
{
public:
    JahresfensterFabrik() = default;
    JahresfensterFabrik(const JahresfensterFabrik &) = delete;
    JahresfensterFabrik &operator=(const JahresfensterFabrik &) = delete;
    virtual ~JahresfensterFabrik() = default;
    // A new overview window of `jahr`, the names read from `namensdatei`; not yet shown.
    virtual QWidget *erstelle(int jahr, const QString &namensdatei, const Jahresdienste &dienste) = 0;
};

#define JahresfensterFabrik_iid "example.kbl.Budgetlotsenbuch.Jahresfenster/4"
Q_DECLARE_INTERFACE(JahresfensterFabrik, JahresfensterFabrik_iid)

// Loads the plugin beside the program and makes an overview window of `jahr`
// that prints on `drucker` (which outlives it). Raises an error with a German
// message when the plugin cannot be loaded.
[[nodiscard]] QWidget *ErstelleJahresfenster(int jahr, const QString &namensdatei, Druckziel &drucker);
