// The painting of the sheet's lists and captions: list boxes as lists of strings, labels as texts.
#pragma once

#include "base/stringliste.h"

#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;

// A list box as a list of strings; writing an item keeps the selected row,
// and no change made through it counts as the user's click.
class ListBoxListe : public StringListe
{
public:
    // `zugang`, when given, is the list's name for screen readers, followed
    // by its first row: for the one-row lists of the column totals.
    explicit ListBoxListe(QListWidget *liste, QString zugang = {})
        : m_liste(liste)
        , m_zugang(std::move(zugang))
    {}
    [[nodiscard]] int anzahl() const override;
    void haengeAn(const QString &text) override;
    void leere() override;

    // Each row of the value list `werte` names its category for screen
    // readers, as its accessible description: the name of the same row, as
    // `name` gives it where there is one ("850,00" is heard as "850,00,
    // Miete"). Given to the adapters of the value list and of the name list,
    // so that either one's writing keeps the description.
    void setzeBeschreibung(QListWidget *werte, std::function<std::optional<QString>(int)> name)
    {
        m_werte = werte;
        m_name = std::move(name);
    }
    // Runs after every row written through this adapter, with the row and its
    // number: for marks that follow the text.
    void setzeNachSchreiben(std::function<void(QListWidgetItem *, int)> nachSchreiben)
    {
        m_nachSchreiben = std::move(nachSchreiben);
    }

protected:
    [[nodiscard]] QString item(int k) const override;
    void ersetze(int k, const QString &text) override;

private:
    void sprich();
    // Row k written: its description and marks.
    void geschrieben(int k);
    QListWidget *m_liste;
    QString m_zugang;
    QListWidget *m_werte = nullptr;
    std::function<std::optional<QString>(int)> m_name;
    std::function<void(QListWidgetItem *, int)> m_nachSchreiben;
};

// A label's caption.
class LabelText : public Textfeld
{
public:
    explicit LabelText(QLabel *label)
        : m_label(label)
    {}
    [[nodiscard]] QString text() const override;
    void setzeText(const QString &text) override;

private:
    QLabel *m_label;
};

// Selects row `zeile` of `gewaehlt` alone among `listen`, clearing the others.
// Selections already as they should be stay untouched, so nothing repaints for them.
void WaehleNurZeile(std::initializer_list<QListWidget *> listen, QListWidget *gewaehlt, int zeile);
