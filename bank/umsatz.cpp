/*
 * Reads the amounts and dates of bank files by walking their characters, so that neither rounding
 * nor locale settings affect the result. Text that does not fit yields an empty optional or an
 * invalid date instead of an exception, and the builders at the end word the German messages for
 * such failures. The functions share no state.
 */
#include "umsatz.h"

#include "base/dateimeldung.h"

#include <limits>

// The whole part gathers in ganz and the decimals in bruch, filled up to four digits: "-1.234,5"
// read with ',' and '.' gives 1234 and 5000, joined into one integer and negated at the end.
std::optional<Betrag> LeseBankbetrag(QStringView text, QChar dezimal, QChar tausender)
{
    text = text.trimmed();
    bool negativ = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negativ = text.front() == u'-';
        text = text.mid(1);
    }
    constexpr std::int64_t grenze = std::numeric_limits<std::int64_t>::max();
    std::int64_t ganz = 0;
    qsizetype i = 0;
    int ziffern = 0; // digits before the decimal separator
    int gruppe = -1; // digits since the last thousands separator; -1 before the first
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            // Tested before the step, since signed overflow is undefined: ganz * 10 plus the digit
            // stays within grenze exactly when ganz is at most this quotient.
            if (ganz > (grenze - (c.unicode() - u'0')) / 10)
                return std::nullopt;
            ganz = ganz * 10 + (c.unicode() - u'0');
            ++ziffern;
            // Counts only once a separator has set gruppe to 0; "1.2345" is refused at the 5.
            if (gruppe >= 0 && ++gruppe > 3)
                return std::nullopt;
        } else if (!tausender.isNull() && c == tausender) {
            // Groups of three: one to three digits before the first separator.
            if (ziffern == 0 || (gruppe < 0 && ziffern > 3) || (gruppe >= 0 && gruppe != 3))
                return std::nullopt;
            gruppe = 0;
        } else {
            break;
        }
    }
    // "1.23" ends with gruppe at 2 and ",50" has no digit before the separator; both are refused.
    if (ziffern == 0 || (gruppe >= 0 && gruppe != 3))
        return std::nullopt;
    std::int64_t bruch = 0;
    if (i < text.size() && text[i] == dezimal) {
        int stellen = 0;
        for (++i; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c < u'0' || c > u'9')
                return std::nullopt;
            if (stellen < 4)
                bruch = bruch * 10 + (c.unicode() - u'0');
            else if (c != u'0')
                return std::nullopt; // finer than a ten-thousandth
            ++stellen;
        }
        for (; stellen < 4; ++stellen)
            bruch *= 10;
    }
    // Leftover text, such as the currency in "12 EUR", makes the whole amount unreadable.
    if (i != text.size())
        return std::nullopt;
    if (ganz > (grenze - bruch) / Betrag::EinheitenJeWaehrung)
        return std::nullopt;
    const std::int64_t einheiten = ganz * Betrag::EinheitenJeWaehrung + bruch;
    return Betrag::ausEinheiten(negativ ? -einheiten : einheiten);
}

QString Einzeilig(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(u'\t') ? text.simplified() : text;
}

QDate LeseBankdatum(QStringView text)
{
    text = text.trimmed();
    // Yields -1 at the first character that is no digit. It checks no bounds, so the length tests
    // below must come first.
    const auto zahl = [&](qsizetype von, qsizetype laenge) {
        int wert = 0;
        for (qsizetype i = von; i < von + laenge; ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return -1;
            wert = wert * 10 + (text[i].unicode() - u'0');
        }
        return wert;
    };
    // Whatever follows the T is ignored.
    if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-' && (text.size() == 10 || text[10] == u'T')) {
        const int j = zahl(0, 4), m = zahl(5, 2), t = zahl(8, 2);
        return j < 0 || m < 0 || t < 0 ? QDate() : QDate(j, m, t);
    }
    if ((text.size() == 8 || text.size() == 10) && text[2] == u'.' && text[5] == u'.') {
        const int t = zahl(0, 2), m = zahl(3, 2);
        int j = zahl(6, text.size() - 6);
        if (t < 0 || m < 0 || j < 0)
            return {};
        // "05.03.24" becomes 2024, "05.03.99" 2099.
        if (text.size() == 8)
            j += 2000;
        return {j, m, t};
    }
    return {};
}

namespace UmsatzMeldung {
QString inDatei(const QString &datei, const QString &grund)
{
    return QStringLiteral("Datei %1: %2").arg(Meldung::dateiname(datei), grund);
}
QString inZeile(const QString &datei, qint64 zeile, const QString &grund)
{
    return QStringLiteral("Datei %1, Zeile %2: %3").arg(Meldung::dateiname(datei)).arg(zeile).arg(grund);
}
QString betragUnlesbar(const QString &text)
{
    return QStringLiteral("Betrag '%1' nicht lesbar").arg(Meldung::zitatAusDatei(text));
}
QString datumUnlesbar(const QString &text)
{
    return QStringLiteral("Datum '%1' nicht lesbar").arg(Meldung::zitatAusDatei(text));
}
QString zuGross() { return QStringLiteral("größer als 50.000.000 Bytes"); }
} // namespace UmsatzMeldung
