// The one reader of CSV text with quoted fields, in each of its forms: quotes,
// doubled quotes, separators and line breaks inside quotes, a quote not
// closed or in the wrong place, CR LF, LF and CR, blank lines, lines written
// by hand with blanks and a comment.
#include "base/csvleser.h"

#include <QTest>

namespace {
// Turns a row's form name into the reader's settings: "streng" anywhere in it picks strict,
// otherwise lenient, and "von Hand" at its start adds the rules for handwritten lines with "#" as
// comment sign. "von Hand streng" gives all of these.
Csvform form(const QString &name)
{
    Csvform f;
    f.strenge = name.contains(u"streng"_qs) ? Csvform::Streng : Csvform::Nachsichtig;
    f.vonHand = name.startsWith(u"von Hand"_qs);
    if (f.vonHand)
        f.kommentar = u'#';
    return f;
}

// The records as "[line] field|field", a blank line marked "-", a comment by
// its place "#5"; or the error as "<Art> <line>: <message>".
QString gelesen(const QString &text, const Csvform &f)
{
    QStringList aus;
    try {
        // The constructor stands inside the try too, so an error raised there would be reported
        // like one from naechster().
        CsvLeser leser(text, f);
        // naechster() returns an empty optional at the end. arg() fills the lowest marker left in
        // the text, so a field holding "%4" would be rewritten by the next call; keep percent
        // signs out of the rows.
        while (const auto s = leser.naechster())
            aus << QStringLiteral("[%1]%2%3%4")
                       .arg(s->zeile)
                       .arg(s->leer ? QStringLiteral("-") : QString())
                       .arg(s->felder.join(u'|'))
                       .arg(s->kommentar >= 0 ? QStringLiteral("#%1").arg(s->kommentar) : QString());
    } catch (const CsvFehler &e) {
        const char *art = e.art() == CsvFehler::Art::NichtGeschlossen ? "NichtGeschlossen"
                          : e.art() == CsvFehler::Art::NachSchluss    ? "NachSchluss"
                                                                      : "ImFeld";
        // An error replaces the records read before it, so rows that end in one expect just the
        // error.
        return QStringLiteral("%1 %2: %3").arg(QLatin1String(art)).arg(e.zeile()).arg(e.meldung());
    }
    return aus.join(u' ');
}
} // namespace

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void lesen_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        const QString offen = QStringLiteral("Anführungszeichen nicht geschlossen");
        const QString falsch = QStringLiteral("Anführungszeichen an falscher Stelle");
        for (const QString &f : {u"nachsichtig"_qs, u"streng"_qs}) {
            // Starts a row with its form in the first column; the caller streams text and expected
            // result into the returned row. The form in front of the name keeps the rows of both
            // passes apart.
            const auto zeile = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(f + u' ' + QLatin1String(name))) << f;
            };
            const bool streng = f == u"streng";
            zeile("plain, CR LF") << u"a;b\r\nc;d"_qs << u"[1]a|b [2]c|d"_qs;
            zeile("LF and CR alone") << u"a\nb\rc\r\n"_qs << u"[1]a [2]b [3]c"_qs;
            zeile("empty fields, no record after the last line break") << u";a;\r\n"_qs << u"[1]|a|"_qs;
            zeile("separator inside quotes") << u"\"a;b\";c"_qs << u"[1]a;b|c"_qs;
            // Three fields: x"y", a lone quote from four quotes, and an empty one from two.
            zeile("doubled quotes") << u"\"x\"\"y\"\"\";\"\"\"\";\"\""_qs << u"[1]x\"y\"|\"|"_qs;
            zeile("line breaks inside quotes kept, counted as lines")
                << u"\"a\r\nb\nc\rd\";e\r\nf"_qs << u"[1]a\r\nb\nc\rd|e [5]f"_qs;
            zeile("blank lines") << u"a\r\n\r\n\nb"_qs << u"[1]a [2]- [3]- [4]b"_qs;
            zeile("a blank and a tab belong to the field, a quote after them too")
                << u" a ;\t\"b\""_qs << (streng ? u"ImFeld 1: "_qs + falsch : u"[1] a |\t\"b\""_qs);
            zeile("unclosed quote: the line its field begins on")
                << u"a\r\nb;\"c\r\nd"_qs << (u"NichtGeschlossen 2: "_qs + offen);
            zeile("text after a closing quote, on the quote's last line")
                << u"\"a\nb\"x;c"_qs << (streng ? u"NachSchluss 2: "_qs + falsch : u"[1]a\nbx|c"_qs);
            zeile("a quote inside a plain field")
                << u"a;b\"c\";d"_qs << (streng ? u"ImFeld 1: "_qs + falsch : u"[1]a|b\"c\"|d"_qs);
        }
        // Lines written by hand, as the rules are: one line, blanks around
        // fields, "#" beginning a comment outside quotes.
        for (const QString &f : {u"von Hand nachsichtig"_qs, u"von Hand streng"_qs}) {
            const auto zeile = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(f + u' ' + QLatin1String(name))) << f;
            };
            const bool streng = f.endsWith(u"streng");
            // The "#" at index 5 is quoted and stays in the field; the one at index 18 begins the
            // comment.
            zeile("blanks around fields, a comment")
                << u"  \"a # b\" ;\t c d  # eine ; Notiz"_qs << u"[1]a # b|c d#18"_qs;
            zeile("line breaks are characters") << u"a\r\nb;\"c\nd\""_qs << u"[1]a\r\nb|c\nd"_qs;
            zeile("a quote inside a plain field is a character") << u"Joe \"B\";x"_qs << u"[1]Joe \"B\"|x"_qs;
            // A line with just a comment still gives a record, whereas the empty text below gives
            // none.
            zeile("only a comment") << u"  # nichts"_qs << u"[1]#2"_qs;
            zeile("nothing") << QString() << QString();
            zeile("unclosed quote") << u"a;\"b # c"_qs
                                    << (u"NichtGeschlossen 1: "_qs + u"Anführungszeichen nicht geschlossen"_qs);
            // In the lenient form the blank after the closing quote is dropped and b is joined on,
            // giving ab.
            zeile("text after a closing quote")
                << u"\"a\" b;c"_qs
                << (streng ? u"NachSchluss 1: Anführungszeichen an falscher Stelle"_qs : u"[1]ab|c"_qs);
        }
    }

    void lesen()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        // The local string hides the function of that name; the leading :: finds it, as an unnamed
        // namespace is visible from the global one.
        QCOMPARE(gelesen(text, ::form(form)), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "test_csv.moc"
