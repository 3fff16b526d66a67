#include "inidatei.h"

#include "cp1252.h"
#include "zeilendatei.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

namespace {
QString schluesselVon(const QString &abschnitt, const QString &schluessel)
{
    return abschnitt.toCaseFolded() + u'\n' + schluessel.toCaseFolded();
}

QString ohneRandblanks(QStringView s) { return s.trimmed().toString(); }
} // namespace

IniDatei::IniDatei(const QString &pfad)
{
    QFile datei(pfad);
    if (Zeilendatei::istRegulaereDatei(pfad) && datei.open(QIODevice::ReadOnly))
        lies(dekodiere(datei.read(MaxDateigroesse)));
}

QString IniDatei::dekodiere(const QByteArray &bytes)
{
    // Editors on Linux write UTF-8, those on Windows the ANSI code page: a
    // byte order mark, or valid UTF-8 with characters beyond ASCII, means UTF-8.
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(bom.size()));
    const bool nurAscii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (!nurAscii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return Cp1252::dekodiere(bytes);
}

void IniDatei::lies(const QString &text)
{
    QString abschnitt;
    bool inAbschnitt = false;
    const QStringView alles(text);
    // A line ends at CR, LF or CR LF.
    static const QRegularExpression zeilenende(QStringLiteral("[\r\n]"));
    for (QStringView zeile : alles.split(zeilenende)) {
        zeile = zeile.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(u';'))
            continue;
        if (zeile.startsWith(u'[')) {
            const auto ende = zeile.indexOf(u']');
            abschnitt = ohneRandblanks(zeile.mid(1, ende < 0 ? -1 : ende - 1));
            inAbschnitt = true;
            continue;
        }
        const auto gleich = zeile.indexOf(u'=');
        if (!inAbschnitt || gleich < 0)
            continue;
        const QString schluessel = ohneRandblanks(zeile.left(gleich));
        QStringView wert = zeile.mid(gleich + 1).trimmed();
        if (wert.size() >= 2 && (wert.front() == u'"' || wert.front() == u'\'') && wert.back() == wert.front())
            wert = wert.mid(1, wert.size() - 2);
        const QString k = schluesselVon(abschnitt, schluessel);
        if (!m_werte.contains(k))
            m_werte.insert(k, wert.left(MaxWertlaenge).toString());
    }
}

QString IniDatei::ReadString(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const
{
    return m_werte.value(schluesselVon(abschnitt, schluessel), vorgabe);
}
