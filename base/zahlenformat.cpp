#include "zahlenformat.h"

#include "cp1252.h"

namespace {
// One printable character of the code page.
bool einzeln(const QString &s)
{
    return s.size() == 1 && Cp1252::darstellbar(s.front()) && s.front().unicode() >= 0x20;
}

// The decimal separator is read too, so it must not be part of the number syntax.
bool alsDezimalzeichen(const QString &s)
{
    if (!einzeln(s))
        return false;
    const QChar c = s.front();
    return !c.isDigit() && !c.isSpace() && c != u'+' && c != u'-' && c != u'e' && c != u'E';
}

Zahlenformat &aktuellesFormat()
{
    static Zahlenformat format = Zahlenformat::aus(QLocale::system());
    return format;
}
} // namespace

Zahlenformat Zahlenformat::aus(const QLocale &locale)
{
    Zahlenformat f;
    const QString dez = locale.decimalPoint();
    f.dezimal = alsDezimalzeichen(dez) ? dez.front() : QChar(u',');
    const QString tsd = locale.groupSeparator();
    if (einzeln(tsd) && tsd.front() != f.dezimal)
        f.tausender = tsd.front();
    else if (tsd.size() == 1 && tsd.front().isSpace())
        f.tausender = QChar(0x00A0); // a blank of another width: the code page's no-break blank
    else
        f.tausender = f.dezimal == u'.' ? QChar(u',') : QChar(u'.');
    return f;
}

const Zahlenformat &Zahlenformat::aktuell() { return aktuellesFormat(); }

void Zahlenformat::setzeAktuell(const Zahlenformat &format) { aktuellesFormat() = format; }
