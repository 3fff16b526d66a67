// The accounting period: which month is being kept, the names derived from it,
// its default (the month before today), the steps, and the rule for a typed
// month YYYYMM.
#pragma once

#include "base/stringliste.h"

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

class Periode
{
public:
    // `fenstertitel` and `monatsfeld` are the window's caption and month field;
    // `heute` gives today's local date.
    Periode(Textfeld &fenstertitel, Textfeld &monatsfeld, std::function<QDate()> heute = QDate::currentDate);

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

private:
    Textfeld &m_fenstertitel;
    Textfeld &m_monatsfeld;
    std::function<QDate()> m_heute;
};
