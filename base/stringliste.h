// The list-of-strings interface of the window's list boxes (item k read and
// written by the rules of the lists of strings), and a plain text field
// interface for its captions; the window's adapters implement both. The
// in-memory list serves the tests of the interface itself.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A list of strings addressed by item index, counting from 0.
class StringListe
{
public:
    StringListe() = default;
    StringListe(const StringListe &) = delete;
    StringListe &operator=(const StringListe &) = delete;
    virtual ~StringListe() = default;

    // Number of items.
    [[nodiscard]] virtual int anzahl() const = 0;
    // Item k; raises ListenIndexFehler(k) when there is no such item.
    [[nodiscard]] QString lies(int k) const;
    // Replaces item k when the list holds more than k items, appends it when it
    // holds exactly k; any other k raises ListenIndexFehler(k). The selected
    // row stays as it was.
    void schreibe(int k, const QString &text);
    // Whether item k exists and reads `text`.
    [[nodiscard]] virtual bool zeigt(int k, QStringView text) const
    {
        return k >= 0 && k < anzahl() && item(k) == text;
    }
    // Appends an item at the end.
    virtual void haengeAn(const QString &text) = 0;
    // Removes every item.
    virtual void leere() = 0;

    // All items, in order.
    [[nodiscard]] QStringList alle() const;

protected:
    [[nodiscard]] virtual QString item(int k) const = 0;
    virtual void ersetze(int k, const QString &text) = 0;
};

// A list of strings held in memory.
class SpeicherListe : public StringListe
{
public:
    SpeicherListe() = default;
    explicit SpeicherListe(QStringList zeilen)
        : m_zeilen(std::move(zeilen))
    {}

    [[nodiscard]] int anzahl() const override { return int(m_zeilen.size()); }
    [[nodiscard]] bool zeigt(int k, QStringView text) const override
    {
        return k >= 0 && k < m_zeilen.size() && m_zeilen[k] == text;
    }
    void haengeAn(const QString &text) override { m_zeilen.append(text); }
    void leere() override { m_zeilen.clear(); }

protected:
    [[nodiscard]] QString item(int k) const override { return m_zeilen.at(k); }
    void ersetze(int k, const QString &text) override { m_zeilen[k] = text; }

private:
    QStringList m_zeilen;
};

// A single text: a label's caption, a window title, an edit field's text.
class Textfeld
{
public:
    Textfeld() = default;
    Textfeld(const Textfeld &) = delete;
    Textfeld &operator=(const Textfeld &) = delete;
    virtual ~Textfeld() = default;
    [[nodiscard]] virtual QString text() const = 0;
    virtual void setzeText(const QString &text) = 0;
    // Whether the text reads `text`.
    [[nodiscard]] virtual bool zeigt(QStringView text) const { return this->text() == text; }
};
