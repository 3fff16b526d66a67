// The hints of the main window's category rows: while the open month has a
// plan, "Plan 850,00 · Ist 820,00 · übrig 30,00" as the value row's tooltip.
// A row's hint is made of parts, the plan's line first; other parts of a row
// (such as the correction's) go below it. Screen readers hear the row's
// category and then its hint, as the row's accessible description.
#pragma once

#include "report/plan.h"

#include <QObject>
#include <functional>

class QListWidget;

class Planhinweise : public QObject
{
public:
    // The value lists of expenses and income; `ist` gives a slot's amount on
    // the open sheet when a row is shown, `name` its category's name.
    Planhinweise(QListWidget *ausWerte, QListWidget *einWerte, std::function<Betrag(int slot)> ist,
                 std::function<QString(int slot)> name, QObject *eltern = nullptr);

    // The month whose plan the rows show; its plan is read from the plan file
    // of its year (a file that cannot be read, or a bad line, plans nothing
    // there). Every row shown is brought up to date.
    void setzeMonat(int jahr, int monat);
    // Reads the plan of the month again, after the plan was saved.
    void ladeNeu(int jahr);
    // Further parts of a slot's hint, below the plan's line.
    void setzeWeitereTeile(std::function<QStringList(int slot)> teile);

    // The hint of a slot as the row shows it now.
    [[nodiscard]] QString hinweis(int slot) const;

private:
    void erneuere();
    void erneuereZeilen(QListWidget *liste, int erster, int von, int bis);

    QListWidget *m_aus;
    QListWidget *m_ein;
    std::function<Betrag(int)> m_ist;
    std::function<QString(int)> m_name;
    std::function<QStringList(int)> m_weitere;
    int m_jahr = 0;
    int m_monat = 0;
    std::array<std::optional<Betrag>, PlanPosten> m_plan{};
};
