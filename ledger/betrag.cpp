#include "betrag.h"

#include "base/fehler.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace {

// The largest finite value of the extended floating-point type (64-bit
// mantissa) is 1,18973149535723176502...e4932: its leading digits and decimal
// order. Where exactly a number beyond it begins is a matter of its 22nd digit.
constexpr std::string_view k_maxExtendedZiffern = "118973149535723176502";
constexpr std::int64_t k_maxExtendedOrdnung = 4932;

// Exponents are clamped far beyond any meaningful order, so that their sums
// with digit counts stay well inside 64 bits.
constexpr std::int64_t k_exponentKlemme = 1'000'000'000'000;

[[noreturn]] void bereichsfehler() { throw BereichsFehler(Meldung::ungueltigeOperation()); }

// True when the number with the significant digits `ziffern` (no leading zero)
// and the decimal order `ordnung` is greater than the largest extended value
// times 10^verschiebung.
bool ueberExtended(const std::string &ziffern, std::int64_t ordnung, std::int64_t verschiebung)
{
    const std::int64_t grenze = k_maxExtendedOrdnung - verschiebung;
    if (ordnung != grenze)
        return ordnung > grenze;
    const std::string_view z(ziffern);
    const std::string_view m = k_maxExtendedZiffern;
    const auto n = std::min(z.size(), m.size());
    const int vergleich = z.substr(0, n).compare(m.substr(0, n));
    if (vergleich != 0)
        return vergleich > 0;
    return z.size() > m.size() && z.find_first_not_of('0', m.size()) != std::string_view::npos;
}

// The decimal digits of a magnitude.
std::string ziffernVon(std::uint64_t wert) { return std::to_string(wert); }

std::uint64_t betragVon(std::int64_t e) { return e < 0 ? std::uint64_t(0) - std::uint64_t(e) : std::uint64_t(e); }

std::uint64_t zehnHoch(int n)
{
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Rounds the magnitude to a multiple of `schritt`, halves up.
std::uint64_t rundeHalbAuf(std::uint64_t wert, std::uint64_t schritt)
{
    const std::uint64_t rest = wert % schritt;
    std::uint64_t ergebnis = wert - rest;
    if (rest >= schritt - rest)
        ergebnis += schritt;
    return ergebnis;
}

} // namespace

Betrag operator+(Betrag a, Betrag b)
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(a.einheiten(), b.einheiten(), &r))
        bereichsfehler();
    return Betrag::ausEinheiten(r);
}

Betrag operator-(Betrag a, Betrag b)
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a.einheiten(), b.einheiten(), &r))
        bereichsfehler();
    return Betrag::ausEinheiten(r);
}

ExakteSumme &ExakteSumme::plus(Betrag b)
{
    const std::int64_t e = b.einheiten();
    m_hoch += e >> 32;
    m_tief += e & 0xFFFFFFFF;
    return *this;
}

ExakteSumme &ExakteSumme::minus(Betrag b)
{
    const std::int64_t e = b.einheiten();
    m_hoch -= e >> 32;
    m_tief -= e & 0xFFFFFFFF;
    return *this;
}

Betrag ExakteSumme::ergebnis() const
{
    const std::int64_t hoch = m_hoch + (m_tief >> 32);
    const std::int64_t tief = m_tief & 0xFFFFFFFF;
    if (hoch < -(std::int64_t(1) << 31) || hoch >= (std::int64_t(1) << 31))
        bereichsfehler();
    return Betrag::ausEinheiten(std::int64_t((std::uint64_t(hoch) << 32) | std::uint64_t(tief)));
}

Betrag LeseBetrag(const QString &text, const Zahlenformat &format)
{
    const auto konvertierfehler = [&text]() -> Betrag { throw KonvertierFehler(Meldung::keinGleitkommawert(text)); };
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto ziffer = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };

    while (i < n && text[i] == u' ')
        ++i;
    bool negativ = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negativ = text[i++] == u'-';

    // Mantissa: its digits without leading zeros, and how many of them stand
    // after the decimal separator.
    std::string ziffern;
    std::int64_t nachkomma = 0;
    bool mantisse = false;
    for (; ziffer(i); ++i) {
        mantisse = true;
        if (!ziffern.empty() || text[i] != u'0')
            ziffern += char(text[i].unicode());
    }
    if (i < n && text[i] == format.dezimal) {
        mantisse = true;
        for (++i; ziffer(i); ++i) {
            ++nachkomma;
            if (!ziffern.empty() || text[i] != u'0')
                ziffern += char(text[i].unicode());
        }
    }
    if (!mantisse)
        return konvertierfehler();

    std::int64_t exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegativ = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            expNegativ = text[i++] == u'-';
        for (; ziffer(i); ++i)
            exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), k_exponentKlemme);
        if (expNegativ)
            exponent = -exponent;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return konvertierfehler();

    // Trailing zeros carry no value; dropping them keeps the digit string short.
    const auto letzte = ziffern.find_last_not_of('0');
    const std::int64_t nullenHinten = letzte == std::string::npos ? 0 : std::int64_t(ziffern.size() - 1 - letzte);
    if (ziffern.empty())
        return {};
    ziffern.resize(ziffern.size() - size_t(nullenHinten));

    // value = ziffern * 10^zehner; ordnung = floor(log10(value)).
    const std::int64_t zehner = std::clamp(exponent - nachkomma, -k_exponentKlemme, k_exponentKlemme) + nullenHinten;
    const std::int64_t ordnung = std::int64_t(ziffern.size()) - 1 + zehner;
    if (ueberExtended(ziffern, ordnung, 0))
        return konvertierfehler();
    if (ueberExtended(ziffern, ordnung, 4))
        throw BereichsFehler(Meldung::gleitkommaueberlauf());

    // In ten-thousandths: ziffern * 10^(zehner + 4), at most 19 digits before rounding.
    const std::int64_t verschiebung = zehner + 4;
    if (ordnung + 4 >= 19)
        bereichsfehler();
    std::uint64_t einheiten = 0;
    if (verschiebung >= 0) {
        for (const char c : ziffern)
            einheiten = einheiten * 10 + std::uint64_t(c - '0');
        einheiten *= zehnHoch(int(verschiebung));
    } else {
        // Keep the integer digits, round the rest to nearest, ties to even.
        const std::int64_t ganz = std::int64_t(ziffern.size()) + verschiebung;
        for (std::int64_t k = 0; k < ganz; ++k)
            einheiten = einheiten * 10 + std::uint64_t(ziffern[size_t(k)] - '0');
        const std::int64_t erste = std::max<std::int64_t>(ganz, 0);
        const int ersteRest = ganz < 0 ? 0 : ziffern[size_t(erste)] - '0';
        // ziffern has no trailing zero, so any digit after the first remaining one is nonzero.
        const bool mehrAlsErste = ganz < 0 || std::int64_t(ziffern.size()) > erste + 1;
        const bool aufrunden = ersteRest > 5 || (ersteRest == 5 && (mehrAlsErste || (einheiten % 2) == 1));
        if (aufrunden)
            ++einheiten;
    }

    const std::uint64_t grenze = negativ ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    if (einheiten > grenze)
        bereichsfehler();
    return Betrag::ausEinheiten(negativ ? std::int64_t(std::uint64_t(0) - einheiten) : std::int64_t(einheiten));
}

Betrag KuerzeAufCent(Betrag b)
{
    std::int64_t mal100 = 0;
    if (__builtin_mul_overflow(b.einheiten(), std::int64_t(100), &mal100))
        bereichsfehler();
    return Betrag::ausEinheiten(b.einheiten() / 100 * 100);
}

Betrag RundeAufCent(Betrag b) { return TeileAufCent(b, 1); }

Betrag TeileAufCent(Betrag b, int n)
{
    const std::int64_t e = b.einheiten();
    const std::int64_t nenner = std::int64_t(100) * n;
    std::int64_t cent = e / nenner;
    const std::int64_t rest = e % nenner;
    if (2 * (rest < 0 ? -rest : rest) >= nenner)
        cent += e < 0 ? -1 : 1;
    // Never beyond the range: its ends, ±922337203685477,58…, round toward zero.
    return Betrag::ausEinheiten(cent * 100);
}

QString Dateitext(Betrag b, const Zahlenformat &format)
{
    const std::uint64_t roh = betragVon(b.einheiten());
    if (roh == 0)
        return QStringLiteral("0");
    // 15 significant digits, halves away from zero.
    const int stellen = int(ziffernVon(roh).size());
    const std::uint64_t wert = stellen > 15 ? rundeHalbAuf(roh, zehnHoch(stellen - 15)) : roh;

    const std::uint64_t ganz = wert / Betrag::EinheitenJeWaehrung;
    std::string bruch = ziffernVon(wert % Betrag::EinheitenJeWaehrung);
    bruch.insert(0, 4 - bruch.size(), '0');
    bruch.erase(bruch.find_last_not_of('0') + 1);

    QString s;
    if (b.einheiten() < 0)
        s += u'-';
    s += QString::fromStdString(ziffernVon(ganz));
    if (!bruch.empty())
        s += format.dezimal + QString::fromStdString(bruch);
    return s;
}

void HaengeAnzeigetextAn(Kurztext &ziel, Betrag b, const Zahlenformat &format)
{
    const std::uint64_t roh = betragVon(b.einheiten());
    const bool negativ = b.einheiten() < 0;

    // Two decimals, or 12 significant digits when that is coarser.
    std::uint64_t ganzRoh = roh / Betrag::EinheitenJeWaehrung;
    int ganzStellen = 0;
    for (; ganzRoh != 0; ganzRoh /= 10)
        ++ganzStellen;
    const int dezimalen = ganzStellen >= 11 ? 12 - ganzStellen : 2;
    const std::uint64_t wert = rundeHalbAuf(roh, zehnHoch(4 - dezimalen));

    // At most 16 digits: the magnitude is below 2^63 ten-thousandths.
    const std::uint64_t ganzWert = wert / Betrag::EinheitenJeWaehrung;
    std::array<char, 20> ganz{};
    const int stellen = int(std::to_chars(ganz.data(), ganz.data() + ganz.size(), ganzWert).ptr - ganz.data());
    if (ganzWert >= 1'000'000'000'000ULL) {
        int signifikant = std::min(stellen, 12);
        while (signifikant > 1 && ganz[size_t(signifikant - 1)] == '0')
            --signifikant;
        if (negativ)
            ziel.haengeAn(u'-');
        ziel.haengeAn(char16_t(ganz[0]));
        if (signifikant > 1) {
            ziel.haengeAn(format.dezimal.unicode());
            for (int i = 1; i < signifikant; ++i)
                ziel.haengeAn(char16_t(ganz[size_t(i)]));
        }
        ziel.haengeAn(u'E');
        const int exponent = stellen - 1; // 12 to 15
        ziel.haengeAn(char16_t(u'0' + exponent / 10));
        ziel.haengeAn(char16_t(u'0' + exponent % 10));
        return;
    }

    const std::uint64_t cent = (wert % Betrag::EinheitenJeWaehrung) / 100;
    if (negativ && wert != 0)
        ziel.haengeAn(u'-');
    // Digits with the thousands separator between groups of three from the right.
    for (int i = 0; i < stellen; ++i) {
        if (i > 0 && (stellen - i) % 3 == 0)
            ziel.haengeAn(format.tausender.unicode());
        ziel.haengeAn(char16_t(ganz[size_t(i)]));
    }
    ziel.haengeAn(format.dezimal.unicode());
    ziel.haengeAn(char16_t(u'0' + int(cent / 10)));
    ziel.haengeAn(char16_t(u'0' + int(cent % 10)));
}

QString Anzeigetext(Betrag b, const Zahlenformat &format)
{
    Kurztext text;
    HaengeAnzeigetextAn(text, b, format);
    return text.alsText();
}

QString ZweiStellen(Betrag b, const Zahlenformat &f)
{
    const std::int64_t e = b.einheiten();
    const bool negativ = e < 0;
    const std::uint64_t betrag = negativ ? std::uint64_t(0) - std::uint64_t(e) : std::uint64_t(e);
    const std::uint64_t cent = betrag / 100 + (betrag % 100 >= 50 ? 1 : 0);
    const QString s =
        QString::number(cent / 100) + f.dezimal + QStringLiteral("%1").arg(cent % 100, 2, 10, QLatin1Char('0'));
    return negativ && cent != 0 ? u'-' + s : s;
}

QString FuelleLinks(const QString &text, int breite)
{
    if (text.size() >= breite)
        return text;
    return QString(breite - text.size(), u' ') + text;
}
