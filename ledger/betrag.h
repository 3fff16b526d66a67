// Amounts of money and their text forms.
//
// A Betrag counts ten-thousandths of the currency unit in a signed 64-bit
// integer: 12,34 is held as 123400. All arithmetic is exact; a result outside
// the range raises BereichsFehler. No floating point is used anywhere.
#pragma once

#include "base/zahlenformat.h"

#include <QString>
#include <QStringView>
#include <array>
#include <compare>
#include <cstdint>

class Betrag
{
public:
    // Ten-thousandths per currency unit.
    static constexpr std::int64_t EinheitenJeWaehrung = 10000;

    constexpr Betrag() = default;
    // The amount of the given number of ten-thousandths.
    [[nodiscard]] static constexpr Betrag ausEinheiten(std::int64_t einheiten) { return Betrag(einheiten); }

    // The number of ten-thousandths.
    [[nodiscard]] constexpr std::int64_t einheiten() const { return m_einheiten; }

    constexpr auto operator<=>(const Betrag &) const = default;

    // Exact sum and difference; raise BereichsFehler when the result leaves the range.
    friend Betrag operator+(Betrag a, Betrag b);
    friend Betrag operator-(Betrag a, Betrag b);
    Betrag &operator+=(Betrag b) { return *this = *this + b; }
    Betrag &operator-=(Betrag b) { return *this = *this - b; }

private:
    constexpr explicit Betrag(std::int64_t einheiten)
        : m_einheiten(einheiten)
    {}
    std::int64_t m_einheiten = 0;
};

// Adds and subtracts any number of amounts exactly; only the final result has
// to lie in the range of a Betrag (a + b - c may pass through larger values).
class ExakteSumme
{
public:
    ExakteSumme &plus(Betrag b);
    ExakteSumme &minus(Betrag b);
    // The result; raises BereichsFehler when it is outside the range.
    [[nodiscard]] Betrag ergebnis() const;

private:
    // The sum is m_hoch * 2^32 + m_tief: upper and lower halves summed apart.
    std::int64_t m_hoch = 0;
    std::int64_t m_tief = 0;
};

// Reads a decimal number in the user's format: blanks, a sign, digits with at
// most one decimal separator, an exponent ("e" or "E", sign, digits), blanks.
// The value is brought to the nearest ten-thousandth, ties to even.
// Raises KonvertierFehler for any other text or a number beyond the extended
// floating-point range (about 1,19e4932), BereichsFehler for a value outside
// the Betrag range ("Gleitkommaüberlauf" above about 10^4928).
[[nodiscard]] Betrag LeseBetrag(const QString &text, const Zahlenformat &format = Zahlenformat::aktuell());

// Cuts toward zero to whole cents. Raises BereichsFehler when the magnitude
// exceeds 92233720368547758 units, as the value times 100 must fit 64 bits.
[[nodiscard]] Betrag KuerzeAufCent(Betrag b);

// Rounds to the nearest whole cent, halves away from zero. Every amount has
// one in the range: the ends round toward zero.
[[nodiscard]] Betrag RundeAufCent(Betrag b);
// The same rounding of b / n (n > 0): an average to the cent.
[[nodiscard]] Betrag TeileAufCent(Betrag b, int n);

// The form of a month file: up to 15 significant digits, halves away from
// zero, no thousands separators, no trailing zeros; zero is "0".
[[nodiscard]] QString Dateitext(Betrag b, const Zahlenformat &format = Zahlenformat::aktuell());

// The form shown and printed: grouped, two decimals, at most 12 significant
// digits, halves away from zero; from 10^12 on the exponent form (1,5E12).
[[nodiscard]] QString Anzeigetext(Betrag b, const Zahlenformat &format = Zahlenformat::aktuell());

// A short text built on the stack, for the texts recomputed at every booking:
// nothing is allocated until it becomes a QString. Holds up to 48 characters;
// what goes beyond is dropped.
class Kurztext
{
public:
    static constexpr qsizetype Kapazitaet = 48;
    void haengeAn(char16_t c)
    {
        if (m_laenge < Kapazitaet)
            m_z[size_t(m_laenge++)] = c;
    }
    void haengeAn(QStringView text)
    {
        for (const QChar c : text)
            haengeAn(c.unicode());
    }
    // Appends blanks until the text is `breite` characters long.
    void fuelleBis(qsizetype breite)
    {
        while (m_laenge < breite)
            haengeAn(u' ');
    }
    [[nodiscard]] qsizetype laenge() const { return m_laenge; }
    [[nodiscard]] QStringView sicht() const { return {m_z.data(), m_laenge}; }
    [[nodiscard]] QString alsText() const { return sicht().toString(); }

private:
    std::array<char16_t, Kapazitaet> m_z;
    qsizetype m_laenge = 0;
};

// Appends what Anzeigetext returns, without allocating.
void HaengeAnzeigetextAn(Kurztext &ziel, Betrag b, const Zahlenformat &format = Zahlenformat::aktuell());

// The form of every CSV the program writes: exactly two decimals, rounded to
// the cent (halves away from zero), no grouping, never an exponent; a value
// that rounds to zero has no sign.
[[nodiscard]] QString ZweiStellen(Betrag b, const Zahlenformat &format = Zahlenformat::aktuell());

// Puts blanks in front of the text until it is `breite` characters long; a
// longer text is returned unchanged.
[[nodiscard]] QString FuelleLinks(const QString &text, int breite);
