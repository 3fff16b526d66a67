// The accounting period: which month is being kept, the names derived from it,
// its default (the month before today), the steps, and the rule for a typed
// month YYYYMM.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// A year and month that PruefeJahrMonat accepted.
struct JahrMonatWert
{
    int jahr = 0;
    int monat = 0;
    friend bool operator==(const JahrMonatWert &, const JahrMonatWert &) = default;
};

// Checks a typed period: blanks, an optional sign and decimal digits to the
// end, a value from 190000 to 220000 whose last two digits are a month 1..12.
[[nodiscard]] std::optional<JahrMonatWert> PruefeJahrMonat(const QString &text);

// The stem of a month's files: the year's digits followed by the month as two
// digits (200410). The one place that forms it.
[[nodiscard]] QString StammVon(int jahr, int monat);

// The German name of a month 1..12 ("März" with its umlaut).
[[nodiscard]] QString Monatsname(int monat);

// What the period needs of whoever shows it: the window's caption and the
// month field, told when they change. A period nobody shows paints nothing.
class PeriodenAnsicht
{
public:
    PeriodenAnsicht() = default;
    PeriodenAnsicht(const PeriodenAnsicht &) = delete;
    PeriodenAnsicht &operator=(const PeriodenAnsicht &) = delete;
    virtual ~PeriodenAnsicht() = default;
    // The window's caption reads `titel` now.
    virtual void titelGeaendert(const QString & /*titel*/) {}
    // The month field reads `text` now.
    virtual void monatsfeldGeaendert(const QString & /*text*/) {}
};

class Periode
{
public:
    // `ansicht` shows the caption and the month field; `heute` gives today's local date.
    explicit Periode(PeriodenAnsicht &ansicht, std::function<QDate()> heute = QDate::currentDate);

    quint16 Jahr = 0;
    quint16 Monat = 0;
    quint16 JahrVormonat = 0;
    quint16 MonatVormonat = 0;
    QString MonatText;
    QString Stamm;
    QString StammVormonat;

    // Selects the month before today's month and derives all names.
    void SetzeStartmonat();
    // Derives the month text, caption, stems and month field from Jahr and Monat.
    void SetzeMonat();
    // One month back or forward across the turn of the year, without range
    // check; the caller then runs SetzeMonat.
    void schrittZurueck();
    void schrittVor();
    // Takes over an accepted year and month.
    void uebernimm(const JahrMonatWert &wert);
    // What the month field holds: the user typed `text`, or it was shown.
    void getippt(const QString &text) { m_monatsfeld = text; }
    [[nodiscard]] const QString &monatsfeld() const { return m_monatsfeld; }
    // The window's caption.
    [[nodiscard]] const QString &titel() const { return m_titel; }

private:
    PeriodenAnsicht &m_ansicht;
    QString m_titel;
    QString m_monatsfeld;
    std::function<QDate()> m_heute;
};
