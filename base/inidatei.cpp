#include "inidatei.h"

#include "cp1252.h"
#include "lesedatei.h"
#include "zeilendatei.h"

#include <QStringDecoder>
#include <algorithm>

namespace {
// A key is its section and its name, folded to lower case, with a line break
// between them: the section's part of it, which a reader makes once per
// section, and the whole key.
QString abschnittsteil(QStringView abschnitt) { return abschnitt.toString().toCaseFolded() + u'\n'; }
QString schluesselIm(const QString &abschnittsteil, QStringView name)
{
    return abschnittsteil + name.toString().toCaseFolded();
}
} // namespace

QString IniDatei::schluesselVon(const QString &abschnitt, const QString &schluessel)
{
    return schluesselIm(abschnittsteil(abschnitt), schluessel);
}

IniDatei::IniDatei(const QString &pfad, Auswahl nur)
    : m_nur(std::move(nur))
{
    const Lesen::Lesung l = Lesen::lies(pfad, MaxDateigroesse, Lesen::Ueberlang::Abschneiden);
    if (l.ausgang == Lesen::Ausgang::Gelesen)
        lies(dekodiere(l.bytes));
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
    QString abschnitt; // abschnittsteil() of the current section
    bool inAbschnitt = false;
    const QStringView alles(text);
    // A line ends at CR, LF or CR LF (an empty line between CR and LF is skipped anyway).
    for (qsizetype anfang = 0; anfang < alles.size();) {
        qsizetype ende = anfang;
        while (ende < alles.size() && alles[ende] != u'\r' && alles[ende] != u'\n')
            ++ende;
        const QStringView zeile = alles.mid(anfang, ende - anfang).trimmed();
        anfang = ende + 1;
        if (zeile.isEmpty() || zeile.startsWith(u';'))
            continue;
        if (zeile.startsWith(u'[')) {
            const auto schluss = zeile.indexOf(u']');
            abschnitt = abschnittsteil(zeile.mid(1, schluss < 0 ? -1 : schluss - 1).trimmed());
            inAbschnitt = true;
            continue;
        }
        const auto gleich = zeile.indexOf(u'=');
        if (!inAbschnitt || gleich < 0)
            continue;
        const QString k = schluesselIm(abschnitt, zeile.left(gleich).trimmed());
        if ((!m_nur.isEmpty() && !m_nur.contains(k)) || m_werte.contains(k))
            continue;
        QStringView wert = zeile.mid(gleich + 1).trimmed();
        if (wert.size() >= 2 && (wert.front() == u'"' || wert.front() == u'\'') && wert.back() == wert.front())
            wert = wert.mid(1, wert.size() - 2);
        m_werte.insert(k, wert.left(MaxWertlaenge).toString());
    }
}

QString IniDatei::liesText(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const
{
    return m_werte.value(schluesselVon(abschnitt, schluessel), vorgabe);
}
