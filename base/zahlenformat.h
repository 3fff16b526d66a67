// The two characters of the user's number format: the decimal separator and
// the thousands separator, taken from the regional settings (LC_NUMERIC).
#pragma once

#include <QChar>
#include <QLocale>

struct Zahlenformat
{
    QChar dezimal = u',';
    QChar tausender = u'.';

    // The format of a locale. A separator that is not a single printable
    // character of the Windows-1252 code page falls back: the decimal separator
    // to ",", the thousands separator to "." (to "," when the decimal separator
    // is "."), except that a blank of any kind becomes the no-break blank. So does a decimal separator that is part of
    // the number syntax (a digit, blank, sign or "e"), and a thousands separator equal to it.
    [[nodiscard]] static Zahlenformat aus(const QLocale &locale);

    // The format every conversion uses unless it is given another one: the
    // system's at start, settable for tests.
    [[nodiscard]] static const Zahlenformat &aktuell();
    static void setzeAktuell(const Zahlenformat &format);

    // German settings: "," and ".".
    [[nodiscard]] static Zahlenformat deutsch() { return {u',', u'.'}; }
    // A decimal point: "." and ",".
    [[nodiscard]] static Zahlenformat englisch() { return {u'.', u','}; }
};
