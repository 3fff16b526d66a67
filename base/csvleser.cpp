/*
 * Splits CSV text into records in one forward pass. naechster() calls feld() for one field after
 * another and looks at the character on which it stopped to choose between a further field, a
 * comment and the end of the record. The methods share the position m_i and the line count
 * m_zeile, which moves on wherever a line break is consumed.
 */
#include "csvleser.h"

namespace {
QString grund(CsvFehler::Art art)
{
    return art == CsvFehler::Art::NichtGeschlossen ? QStringLiteral("Anführungszeichen nicht geschlossen")
                                                   : QStringLiteral("Anführungszeichen an falscher Stelle");
}
} // namespace

CsvFehler::CsvFehler(Art art, qint64 zeile)
    : Ausnahme(grund(art))
    , m_art(art)
    , m_zeile(zeile)
{}

CsvLeser::CsvLeser(QStringView text, Csvform form)
    : m_text(text)
    , m_form(form)
{}

bool CsvLeser::endetFeld(QChar c) const
{
    // The null test comes first, since a U+0000 in the text would otherwise end a field when no
    // comment character is set.
    return c == m_form.trenner || (!m_form.kommentar.isNull() && c == m_form.kommentar)
           || (!m_form.vonHand && istUmbruch(c));
}

// Consumes the line break at the current place (CR LF counting once).
void CsvLeser::umbruch()
{
    if (m_text[m_i] == u'\r' && m_i + 1 < m_text.size() && m_text[m_i + 1] == u'\n')
        ++m_i;
    ++m_i;
    ++m_zeile;
}

void CsvLeser::ueberspringeLeerzeichen()
{
    if (m_form.vonHand)
        while (m_i < m_text.size() && (m_text[m_i] == u' ' || m_text[m_i] == u'\t'))
            ++m_i;
}

std::optional<CsvSatz> CsvLeser::naechster()
{
    const qsizetype n = m_text.size();
    if (m_i >= n)
        return std::nullopt;
    CsvSatz s;
    s.zeile = m_zeile;
    // Must be decided before feld() moves m_i.
    s.leer = !m_form.vonHand && istUmbruch(m_text[m_i]);
    while (true) {
        // Runs even at the end of the text after a separator, so "a;" gives "a" and an empty
        // field.
        s.felder.append(feld());
        if (m_i >= n)
            break;
        if (m_text[m_i] == m_form.trenner) {
            ++m_i;
            continue;
        }
        if (!m_form.kommentar.isNull() && m_text[m_i] == m_form.kommentar) {
            s.kommentar = m_i;
            while (m_i < n && (m_form.vonHand || !istUmbruch(m_text[m_i])))
                ++m_i;
            if (m_i >= n)
                break;
        }
        // Only a line break can stand here: in a line written by hand, fields and comments run on
        // to the end of the text.
        umbruch();
        break;
    }
    return s;
}

// One field up to the separator, a comment or the line's end.
QString CsvLeser::feld()
{
    const qsizetype n = m_text.size();
    ueberspringeLeerzeichen();
    if (m_i < n && m_text[m_i] == u'"') {
        const qint64 anfang = m_zeile;
        QString f;
        ++m_i;
        while (true) {
            if (m_i >= n)
                throw CsvFehler(CsvFehler::Art::NichtGeschlossen, anfang);
            const QChar c = m_text[m_i];
            if (c == u'"') {
                if (m_i + 1 < n && m_text[m_i + 1] == u'"') {
                    f += u'"';
                    m_i += 2;
                    continue;
                }
                ++m_i;
                break;
            }
            // The CR of a CR LF is left uncounted because its LF follows and counts; a CR alone
            // counts itself.
            if (!m_form.vonHand && (c == u'\n' || (c == u'\r' && (m_i + 1 >= n || m_text[m_i + 1] != u'\n'))))
                ++m_zeile;
            f += c;
            ++m_i;
        }
        ueberspringeLeerzeichen();
        const qsizetype von = m_i;
        while (m_i < n && !endetFeld(m_text[m_i]))
            ++m_i;
        // Read leniently, "ab"c before a separator gives abc, and a further quote in this tail
        // stays a character.
        if (m_i > von) {
            if (m_form.strenge == Csvform::Streng)
                throw CsvFehler(CsvFehler::Art::NachSchluss, m_zeile);
            f += m_text.mid(von, m_i - von);
        }
        return f;
    }
    const qsizetype von = m_i;
    const bool anfuehrungVerboten = m_form.strenge == Csvform::Streng && !m_form.vonHand;
    while (m_i < n && !endetFeld(m_text[m_i])) {
        if (anfuehrungVerboten && m_text[m_i] == u'"')
            throw CsvFehler(CsvFehler::Art::ImFeld, m_zeile);
        ++m_i;
    }
    const QStringView f = m_text.mid(von, m_i - von);
    return (m_form.vonHand ? f.trimmed() : f).toString();
}
