// The row of "sonstige" while Autokorrektur has booked it below zero: its
// amount in red (a lighter red on a dark palette), and a sentence in its
// hint for screen readers.
#pragma once

#include <QStringList>

class QAbstractButton;
class QListWidget;
class QListWidgetItem;

class Korrekturmarke
{
public:
    // The expense values `ausWerte` and the check box Autokorrektur.
    Korrekturmarke(const QListWidget *ausWerte, const QAbstractButton *autokorrektur);

    // Whether "sonstige" shows a negative correction: Autokorrektur ticked and the row below zero.
    [[nodiscard]] bool gesetzt() const;
    // Colours a row of the expense values just written: "sonstige" as gesetzt() says.
    void faerbe(QListWidgetItem *zeile, int k) const;
    // What the hint of `slot` adds: the sentence for "sonstige" while marked.
    [[nodiscard]] QStringList hinweis(int slot) const;

private:
    const QListWidget *m_ausWerte;
    const QAbstractButton *m_autokorrektur;
};
