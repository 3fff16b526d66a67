// The list-of-strings and text interfaces over Qt's widgets.
#pragma once

#include "base/stringliste.h"

#include <functional>
#include <initializer_list>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;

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
    // A list box made by `anlegen` only when the first item is appended; until
    // then the list is empty.
    explicit ListBoxListe(std::function<QListWidget *()> anlegen)
        : m_liste(nullptr)
        , m_anlegen(std::move(anlegen))
    {}
    [[nodiscard]] int anzahl() const override;
    void haengeAn(const QString &text) override;
    void leere() override;

    // Each row of the value list `werte` names its category for screen
    // readers, as its accessible description: the text of the same row of
    // `namen` ("850,00" is heard as "850,00, Miete"). Given to the adapters of
    // both lists, so that either one's writing keeps the description.
    void setzeBeschreibung(QListWidget *werte, QListWidget *namen)
    {
        m_werte = werte;
        m_namen = namen;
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
    std::function<QListWidget *()> m_anlegen;
    QString m_zugang;
    QListWidget *m_werte = nullptr;
    QListWidget *m_namen = nullptr;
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

// An edit field's text.
class EditText : public Textfeld
{
public:
    explicit EditText(QLineEdit *feld)
        : m_feld(feld)
    {}
    [[nodiscard]] QString text() const override;
    void setzeText(const QString &text) override;

private:
    QLineEdit *m_feld;
};

// A window's caption.
class FensterTitel : public Textfeld
{
public:
    explicit FensterTitel(QWidget *fenster)
        : m_fenster(fenster)
    {}
    [[nodiscard]] QString text() const override;
    void setzeText(const QString &text) override;

private:
    QWidget *m_fenster;
};

// Selects row `zeile` of `gewaehlt` alone among `listen`, clearing the others.
// Selections already as they should be stay untouched, so nothing repaints for them.
void WaehleNurZeile(std::initializer_list<QListWidget *> listen, QListWidget *gewaehlt, int zeile);
