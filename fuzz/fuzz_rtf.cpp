// The report and its RTF document with arbitrary names and amounts: the
// output is always one well-formed RTF document, 7-bit clean, whose text read
// back is the report's lines (characters without a place in a line dropped).
#include "base/cp1252.h"
#include "base/fehler.h"
#include "ledger/blatt.h"
#include "report/bericht.h"
#include "testblatt.h"

#include <QHash>
#include <cstdlib>

namespace {
// Reads the text of one of our RTF documents back: \par ends a line, \'xx is
// a Windows-1252 byte, \uN? a Unicode character, \\ \{ \} the characters.
QStringList liesRtf(const QByteArray &rtf)
{
    if (!rtf.startsWith("{\\rtf1") || !rtf.endsWith("}\r\n"))
        std::abort();
    int tiefe = 0;
    QStringList zeilen;
    QString zeile;
    qsizetype i = 0;
    const qsizetype n = rtf.size();
    while (i < n) {
        const char c = rtf[i];
        if (static_cast<unsigned char>(c) >= 0x80 || (c < 0x20 && c != '\r' && c != '\n'))
            std::abort(); // 7-bit text only
        if (c == '{') {
            ++tiefe;
            ++i;
        } else if (c == '}') {
            if (--tiefe < 0)
                std::abort();
            ++i;
            if (tiefe == 0 && rtf.mid(i) != "\r\n")
                std::abort(); // one document, nothing after it
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c == '\\') {
            const char d = i + 1 < n ? rtf[i + 1] : '\0';
            if (d == '\\' || d == '{' || d == '}') {
                zeile += QChar(d);
                i += 2;
            } else if (d == '\'') {
                zeile += Cp1252::dekodiere(QByteArray::fromHex(rtf.mid(i + 2, 2)));
                i += 4;
            } else {
                qsizetype j = i + 1;
                while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
                    ++j;
                const QByteArray wort = rtf.mid(i + 1, j - i - 1);
                qsizetype k = j;
                if (k < n && rtf[k] == '-')
                    ++k;
                while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k])))
                    ++k;
                const QByteArray zahl = rtf.mid(j, k - j);
                if (k < n && rtf[k] == ' ')
                    ++k;
                if (wort == "par") {
                    zeilen << zeile;
                    zeile.clear();
                } else if (wort == "u") {
                    zeile += QChar(char16_t(zahl.toShort()));
                    if (k < n && rtf[k] == '?')
                        ++k;
                }
                i = k;
            }
        } else {
            if (tiefe == 1)
                zeile += QChar(c);
            else if (tiefe == 3 && c != ';' && !QByteArray("Courier New").contains(c))
                std::abort();
            ++i;
        }
    }
    if (tiefe != 0)
        std::abort();
    // The font table's name is in a nested group; the body lies at depth 1.
    return zeilen;
}

// The line as the document carries it: control characters have no place in it.
QString ohneSteuerzeichen(const QString &s)
{
    QString t;
    for (const QChar c : s)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            t += c;
    return t;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    // The input as UTF-16 text, cut into the 46 names and 46 amounts at each
    // "|"; an amount is a part's hash, below 10^12 units.
    QString eingabe(reinterpret_cast<const QChar *>(daten), qsizetype(groesse / 2));
    const QStringList teile = eingabe.split(u'|');
    TestUmgebung umgebung;
    umgebung.autokorrektur = false;
    Blatt blatt(umgebung);
    int t = 0;
    const auto naechster = [&] { return teile.value(t++ % teile.size()); };
    const auto betrag = [&] { return Betrag::ausEinheiten(qint64(qHash(naechster()) % 1'000'000'000'000U)); };
    QStringList ausgaben, einnahmen, konten;
    for (int k = 1; k <= 20; ++k) {
        ausgaben << naechster();
        blatt.Werte[Blatt::ausgabeSlot(k)] = betrag();
        einnahmen << naechster();
        blatt.Werte[Blatt::einnahmeSlot(k)] = betrag();
    }
    for (int k = 1; k <= 6; ++k) {
        konten << naechster();
        blatt.Werte[Blatt::kontoSlot(k)] = betrag();
    }
    blatt.zeigeNamen(ausgaben, einnahmen, konten);
    blatt.Berechne();
    const QStringList zeilen = ErstelleBericht(blatt, naechster());
    if (zeilen.size() != BerichtZeilen)
        std::abort();
    const QStringList gelesen = liesRtf(RtfDokument(zeilen));
    if (gelesen.size() != zeilen.size())
        std::abort();
    for (int i = 0; i < zeilen.size(); ++i)
        if (gelesen[i] != ohneSteuerzeichen(zeilen[i]))
            std::abort();
    return 0;
}
