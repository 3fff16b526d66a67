/*
 * Checks typed months and derives from a year and month the texts and file stems that go with
 * them. The two steps and uebernimm change only Jahr and Monat; until SetzeMonat runs, the texts,
 * stems and previous month still belong to the old period. SetzeStartmonat makes that call itself.
 */
#include "periode.h"

#include "base/titel.h"

#include <array>

QString StammVon(int jahr, int monat)
{
    return QString::number(jahr) + (monat < 10 ? QStringLiteral("0") : QString()) + QString::number(monat);
}

std::optional<JahrMonatWert> PruefeJahrMonat(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negativ = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negativ = text[i++] == u'-';
    // Text that is empty, all blanks or only a sign ends here.
    if (i == n)
        return std::nullopt;
    // Accumulate as a negative number so that -2147483648 still fits.
    constexpr qint64 grenze = qint64(1) << 31;
    // The digits are summed without their sign, which is applied after the loop.
    qint64 wert = 0;
    for (; i < n; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        wert = wert * 10 + (text[i].unicode() - u'0');
        // Tested after each digit, so wert stays far inside qint64 however long the input is.
        if (wert > grenze)
            return std::nullopt;
    }
    if (!negativ && wert == grenze)
        return std::nullopt;
    const qint64 v = negativ ? -wert : wert;
    if (v < 190000 || v > 220000)
        return std::nullopt;
    // 200410 splits into 2004 and 10; 200400 and 200413 are refused below.
    const int monat = int(v % 100);
    if (monat < 1 || monat > 12)
        return std::nullopt;
    return JahrMonatWert{int(v / 100), monat};
}

QString Monatsname(int monat)
{
    static const std::array<QString, 12> namen = {
        QStringLiteral("Januar"),    QStringLiteral("Februar"), QStringLiteral("März"),     QStringLiteral("April"),
        QStringLiteral("Mai"),       QStringLiteral("Juni"),    QStringLiteral("Juli"),     QStringLiteral("August"),
        QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember"),
    };
    // at() throws std::out_of_range for a month outside 1..12; 0 wraps to a huge index.
    return namen.at(size_t(monat - 1));
}

Periode::Periode(PeriodenAnsicht &ansicht, std::function<QDate()> heute)
    : m_ansicht(ansicht)
    , m_heute(std::move(heute))
{}

void Periode::SetzeStartmonat()
{
    const QDate heute = m_heute();
    // In January 2005 the start month is December 2004.
    if (heute.month() == 1) {
        Jahr = quint16(heute.year() - 1);
        Monat = 12;
    } else {
        Jahr = quint16(heute.year());
        Monat = quint16(heute.month() - 1);
    }
    SetzeMonat();
}

void Periode::SetzeMonat()
{
    MonatText = Monatsname(Monat) + u' ' + QString::number(Jahr);
    m_titel = QLatin1String(ProgrammTitel) + QStringLiteral("  - ") + MonatText;
    m_ansicht.titelGeaendert(m_titel);
    Stamm = StammVon(Jahr, Monat);
    if (Monat == 1) {
        JahrVormonat = quint16(Jahr - 1);
        MonatVormonat = 12;
    } else {
        JahrVormonat = Jahr;
        MonatVormonat = quint16(Monat - 1);
    }
    StammVormonat = StammVon(JahrVormonat, MonatVormonat);
    // The view is told only when the text differs, so a month just typed is not written back into
    // its field. The new text is stored first, so monatsfeld() is already current during the call.
    if (m_monatsfeld != Stamm) {
        m_monatsfeld = Stamm;
        m_ansicht.monatsfeldGeaendert(Stamm);
    }
}

void Periode::schrittZurueck()
{
    if (Monat == 1) {
        Monat = 12;
        --Jahr;
    } else {
        --Monat;
    }
}

void Periode::schrittVor()
{
    if (Monat == 12) {
        Monat = 1;
        ++Jahr;
    } else {
        ++Monat;
    }
}

void Periode::uebernimm(const JahrMonatWert &wert)
{
    Jahr = quint16(wert.jahr);
    Monat = quint16(wert.monat);
}
