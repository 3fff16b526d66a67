// What the main window asks of the year overview, which lives in a plugin of
// its own: it needs Qt Charts, and the program should not load that at start.
#pragma once

#include <QString>
#include <QtPlugin>

class QWidget;

class JahresfensterFabrik
{
public:
    JahresfensterFabrik() = default;
    JahresfensterFabrik(const JahresfensterFabrik &) = delete;
    JahresfensterFabrik &operator=(const JahresfensterFabrik &) = delete;
    virtual ~JahresfensterFabrik() = default;
    // A new overview window of `jahr`, the names read from `namensdatei`; not yet shown.
    virtual QWidget *erstelle(int jahr, const QString &namensdatei) = 0;
};

#define JahresfensterFabrik_iid "example.kbl.Budgetlotsenbuch.Jahresfenster/1"
Q_DECLARE_INTERFACE(JahresfensterFabrik, JahresfensterFabrik_iid)

// Loads the plugin beside the program and makes an overview window of `jahr`.
// Raises an error with a German message when the plugin cannot be loaded.
[[nodiscard]] QWidget *ErstelleJahresfenster(int jahr, const QString &namensdatei);
