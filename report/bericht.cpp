/*
 * Builds the monthly report as plain lines and puts them out as an RTF file or a print job.
 * ErstelleBericht aligns its columns by counting characters, so they line up only in a fixed-pitch
 * font. GibBerichtAus takes the finished lines and either sends them through SpeichereBericht and
 * RtfDokument to a file or hands them to the printer.
 */
#include "bericht.h"

#include "base/cp1252.h"
#include "base/fehler.h"
#include "base/titel.h"
#include "base/versionen.h"

namespace {
const QString k_einzug(12, u' ');
const QString k_linie(54, u'_');

// n blanks; none for a count of zero or less.
QString blanks(qsizetype n) { return n > 0 ? QString(n, u' ') : QString(); }
} // namespace

namespace {
// The text of a slot's value row from the amount it shows; the list index
// error of its row where it shows none.
QString wertzeile(const Blatt &blatt, int slot)
{
    const Blatt::Gezeigt gezeigt = blatt.gezeigt(slot);
    switch (gezeigt.art) {
    case Blatt::Gezeigt::Art::Wert:
        return Blatt::werttext(gezeigt.wert);
    case Blatt::Gezeigt::Art::Leer:
        return {};
    case Blatt::Gezeigt::Art::Nichts:
        break;
    }
    throw ListenIndexFehler(Blatt::zeileVon(slot));
}
} // namespace

QStringList ErstelleBericht(const Blatt &blatt, const QString &MonatText)
{
    QStringList z;
    z.reserve(BerichtZeilen);
    const auto leer = [&z] { z.append(QString()); };
    const auto linie = [&z] { z.append(k_einzug + k_linie); };

    // The month text ends 38 columns after the title: "Mai 2004" has 8 characters and gets 30
    // blanks.
    z.append(k_einzug + QLatin1String(ProgrammTitel) + blanks(38 - MonatText.size()) + MonatText);
    leer();
    leer();
    linie();
    leer();
    z.append(k_einzug + QStringLiteral("Ausgaben:                   Einnahmen:"));
    linie();
    leer();
    // Expense i and income i share a row, so AnzahlAusgaben bounds both sides. Names count from 0,
    // slots from 1.
    for (int i = 0; i < Blatt::AnzahlAusgaben; ++i) {
        z.append(k_einzug + blatt.zeile(Blattliste::AusNamen, i) + u' ' + wertzeile(blatt, Blatt::ausgabeSlot(i + 1))
                 + QStringLiteral("  ") + blatt.zeile(Blattliste::EinNamen, i) + u' '
                 + wertzeile(blatt, Blatt::einnahmeSlot(i + 1)));
    }
    linie();
    leer();
    const QString a = Anzeigetext(blatt.SummeAusgaben);
    const QString e = Anzeigetext(blatt.SummeEinnahmen);
    // Both totals are right-aligned, ending 26 and 54 columns after the indent; the second meets
    // the end of the rule. A total wider than its field gets no blanks and pushes the rest to the
    // right.
    z.append(k_einzug + blanks(26 - a.size()) + a + blanks(28 - e.size()) + e);
    linie();
    leer();
    // The 28 blanks put the accounts and the closing totals under the income column.
    for (int k = 0; k < Blatt::AnzahlKonten; ++k)
        z.append(k_einzug + blanks(28) + blatt.zeile(Blattliste::KontoNamen, k) + u' '
                 + wertzeile(blatt, Blatt::kontoSlot(k + 1)));
    linie();
    leer();
    z.append(k_einzug + blanks(28) + QStringLiteral("Summe       ") + Blatt::werttext(blatt.SummeKonten));
    z.append(k_einzug + blanks(28) + QStringLiteral("Trend       ") + Blatt::werttext(blatt.TrendWert));
    linie();
    return z;
}

QByteArray RtfDokument(const QStringList &zeilen)
{
    // A4 landscape, 2 cm margins at the sides and 1 cm above and below: one page, as the report prints.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\r\n"
                     "\\paperw16838\\paperh11906\\landscape\\margl1134\\margr1134\\margt567\\margb567\r\n"
                     "\\f0\\fs20\r\n";
    for (const QString &zeile : zeilen) {
        for (const QChar c : zeile) {
            const char16_t u = c.unicode();
            // Unescaped, these three would be read as RTF markup.
            if (u == u'\\' || u == u'{' || u == u'}') {
                rtf += '\\';
                rtf += char(u);
            } else if (u >= 0x20 && u < 0x7F) {
                rtf += char(u);
            } else if (Cp1252::darstellbar(c) && u >= 0x80) {
                // An "ä" becomes \'e4, its code page byte in hex.
                rtf += "\\'" + Cp1252::kodiere(QString(c)).toHex();
            } else if (u > 0x7F) {
                // Outside the code page: Unicode with "?" for older readers.
                rtf += "\\uc1\\u" + QByteArray::number(qint16(u)) + "?";
            }
            // Control characters (below blank, and DEL) have no place in a line of the report.
        }
        // Written for empty lines too, which keeps the report's vertical spacing.
        rtf += "\\par\r\n";
    }
    rtf += "}\r\n";
    return rtf;
}

QString Berichtsdateiname(const QString &stamm) { return stamm + QStringLiteral(".rtf"); }

bool SpeichereBericht(const QStringList &zeilen, const QString &dateiname, const Versionen::OhneFassung &ohneFassung)
{
    return Versionen::ersetzeMitVersion(dateiname, RtfDokument(zeilen), Meldung::streamSpeichernFehler(), ohneFassung);
}

bool GibBerichtAus(const QStringList &zeilen, bool inDatei, const QString &Stamm, Druckziel &drucker,
                   const Versionen::OhneFassung &ohneFassung)
{
    if (inDatei) {
        if (drucker.vorhanden())
            drucker.setzeQuerformat();
        return SpeichereBericht(zeilen, Berichtsdateiname(Stamm), ohneFassung);
    }
    // There is no vorhanden() test here: without a default printer setzeQuerformat raises, and
    // drucke is not reached.
    drucker.setzeQuerformat();
    drucker.drucke(zeilen, QLatin1String(ProgrammTitel));
    return true;
}
