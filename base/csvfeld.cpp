#include "csvfeld.h"

namespace {
// A text beginning with one of the characters a spreadsheet reads as a
// formula; or with marks before one, so that reading back removes exactly the
// one put in front.
bool braeuchteMarke(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'')
        ++i;
    if (i == text.size())
        return false;
    const QChar c = text[i];
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}
} // namespace

QString CsvZahlfeld(const QString &zahl, QChar trenner)
{
    if (!zahl.contains(trenner) && !zahl.contains(u'"') && !zahl.contains(u'\r') && !zahl.contains(u'\n'))
        return zahl;
    QString q = zahl;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString CsvTextfeld(const QString &text, QChar trenner)
{
    return CsvZahlfeld(braeuchteMarke(text) ? u'\'' + text : text, trenner);
}

QString OhneCsvMarke(const QString &feld)
{
    if (feld.startsWith(u'\'') && braeuchteMarke(feld.mid(1)))
        return feld.mid(1);
    return feld;
}
