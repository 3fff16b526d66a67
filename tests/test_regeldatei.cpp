// The rules file as a document: lines written in the file's syntax and read
// back as the same rule, every line kept byte for byte outside an edit, the
// rules numbered by their lines after every edit, and the safe write.
#include "bank/regeldatei.h"
#include "base/versionen.h"
#include "testhilfe.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using Bearbeitung = std::function<void(Regeldatei &)>;
// Test data columns need their types known to Qt's metatype system. Bearbeitung as such a type
// lets a table row carry an edit as code, which the test then runs on a document of its own.
Q_DECLARE_METATYPE(Bearbeitung)
Q_DECLARE_METATYPE(Regelfeld)
Q_DECLARE_METATYPE(Regelvergleich)
Q_DECLARE_METATYPE(Umsatzziel)

namespace {
// Comments, a blank line, a comment at a rule's end, an invalid line, a line
// of blanks: rules 0 (line 4), 1 (6), 2 (7, invalid) and 3 (9).
const QString Vorlage = QStringLiteral("# Regeln des Haushalts\n"
                                       "# Feld;Vergleich;Text;Ziel\n"
                                       "\n"
                                       "Zweck;enthält;miete;A1 # die Wohnung\n"
                                       "# Supermärkte\n"
                                       "Gegenseite;enthält;rewe;A3\n"
                                       "Zweck;hat;x;A1\n"
                                       "  \n"
                                       "Alles;enthält;lohn;E1\n"
                                       "# Ende\n");

// The document's rules agree with what the program reads from its text:
// the same rules on the same lines, the same errors, each line's text.
void pruefeNummern(const Regeldatei &d)
{
    // The check starts from the text the document would write, not from the string the test began
    // with, so a line ending added or a mark dropped on reading is already accounted for.
    const QString text = d.alsText();
    QStringList zeilen = text.split(u'\n');
    // The split at the line feed leaves the carriage return of a CRLF file at the end of the line,
    // while an entry's text comes without its line ending.
    for (QString &z : zeilen)
        if (z.endsWith(u'\r'))
            z.chop(1);
    // Reading the text afresh counts the lines from the start. A number the document failed to
    // move after an edit shows up as a difference to this second reading.
    const Umsatzregeln gelesen = Umsatzregeln::ausText(text);
    QList<int> gueltig;
    QStringList fehler;
    for (const Regeleintrag &e : d.regeln()) {
        // value() gives an empty string for an index past the end, so a wrong line number fails
        // the comparison instead of running out of the list.
        QCOMPARE(zeilen.value(e.zeile), e.text);
        if (e.regel) {
            // An entry counts its line from 0, the rule in it from 1: the template's first rule
            // has 3 in the entry and 4 in the rule.
            QCOMPARE(e.regel->zeile, int(e.zeile + 1));
            gueltig << e.regel->zeile;
        } else {
            fehler << e.fehler;
        }
    }
    QList<int> erwartet;
    for (const Umsatzregel &r : gelesen.regeln())
        erwartet << r.zeile;
    // Both lists are in file order, so this catches a missing, an additional and a swapped rule
    // alike. A QCOMPARE that fails here leaves only this helper: the test counts as failed, but
    // its caller goes on.
    QCOMPARE(gueltig, erwartet);
    QCOMPARE(fehler, gelesen.fehler());
}
} // namespace

// Qt Test calls the private slots by itself and feeds each one the rows of the slot with the same
// name and "_data". Most tests build a document from a text, edit it and compare the whole text;
// pruefeNummern then checks the numbering. The tests that save work in a temporary folder of their
// own.
class TestRegeldatei : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises this slot by its name and runs it once before the other tests, so the
    // number format is set ahead of every row.
    void initTestCase() { Zahlenformat::setzeAktuell(Zahlenformat::deutsch()); }

    // Quoted only where needed, and read back as the same rule.
    void regelzeile_data()
    {
        // The values of each row below must follow the order and the types of these columns. The
        // last column is both the line expected from writing and the input for reading it back.
        QTest::addColumn<Regelfeld>("feld");
        QTest::addColumn<Regelvergleich>("vergleich");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Umsatzziel>("ziel");
        QTest::addColumn<QString>("zeile");
        const Umsatzziel a3{Umsatzziel::Ausgabe, 3};
        const Umsatzziel e20{Umsatzziel::Einnahme, 20};
        const Umsatzziel k2{Umsatzziel::Konto, 2};
        // Ignoring has no number to go with it, so it is 0 here and the written target is the bare
        // word.
        const Umsatzziel weg{Umsatzziel::Ignorieren, 0};
        QTest::newRow("plain") << Regelfeld::Gegenseite << Regelvergleich::Enthaelt << u"rewe"_qs << a3
                               << u"Gegenseite;enthält;rewe;A3"_qs;
        // Only blanks at the edges call for quotes. The two blanks inside stay as they are and
        // must both come back.
        QTest::newRow("blanks inside, umlauts") << Regelfeld::Zweck << Regelvergleich::Ist << u"Bäckerei  Müller"_qs
                                                << e20 << u"Zweck;ist;Bäckerei  Müller;E20"_qs;
        // An empty text is written as nothing between two semicolons, without quotes, and is still
        // a valid rule.
        QTest::newRow("empty") << Regelfeld::Alles << Regelvergleich::Enthaelt << QString() << weg
                               << u"Alles;enthält;;ignorieren"_qs;
        // Without the quotes the line would fall into five parts instead of four: Zweck, beginnt
        // mit, a, b, A3.
        QTest::newRow(";") << Regelfeld::Zweck << Regelvergleich::BeginntMit << u"a;b"_qs << a3
                           << u"Zweck;beginnt mit;\"a;b\";A3"_qs;
        // Without the quotes the comment would start at the #, and the line would lose the rest of
        // its text and its target.
        QTest::newRow("#") << Regelfeld::Buchungstext << Regelvergleich::Ist << u"Nr. #5"_qs << a3
                           << u"Buchungstext;ist;\"Nr. #5\";A3"_qs;
        // A quote inside a quoted text is doubled. The three quotes at the end are the doubled one
        // after "ja" and the closing one.
        QTest::newRow("quotes") << Regelfeld::Gegenseite << Regelvergleich::Ist << u"Er sagte \"ja\""_qs << a3
                                << u"Gegenseite;ist;\"Er sagte \"\"ja\"\"\";A3"_qs;
        // One quote becomes four: the opening one, the doubled one and the closing one.
        QTest::newRow("only a quote") << Regelfeld::Gegenseite << Regelvergleich::Ist << u"\""_qs << a3
                                      << u"Gegenseite;ist;\"\"\"\";A3"_qs;
        QTest::newRow("quote inside") << Regelfeld::Zweck << Regelvergleich::Enthaelt << u"a\"b"_qs << a3
                                      << u"Zweck;enthält;\"a\"\"b\";A3"_qs;
        QTest::newRow("leading blank") << Regelfeld::Zweck << Regelvergleich::Ist << u" x"_qs << k2
                                       << u"Zweck;ist;\" x\";K2"_qs;
        QTest::newRow("trailing tab") << Regelfeld::Zweck << Regelvergleich::Ist << u"x\t"_qs << k2
                                      << u"Zweck;ist;\"x\t\";K2"_qs;
        // The no-break space counts as a blank at the edge too, so a test for the plain space and
        // the tab alone would not do.
        QTest::newRow("no-break space") << Regelfeld::Zweck << Regelvergleich::Ist << u"\u00A0x"_qs << k2
                                        << u"Zweck;ist;\"\u00A0x\";K2"_qs;
        // All the reasons for quotes at once: blanks at both ends, a semicolon, a # and four
        // quotes. The four become eight, and with the enclosing pair the written field holds ten.
        QTest::newRow("all of it") << Regelfeld::GlaeubigerId << Regelvergleich::Enthaelt << u" \"a\";#b\"\" "_qs << e20
                                   << u"Gläubiger-ID;enthält;\" \"\"a\"\";#b\"\"\"\" \";E20"_qs;
        // The special characters of a regular expression need no quotes, nor does the blank
        // inside. The doubled backslash is C++ spelling; the file holds one.
        QTest::newRow("pattern") << Regelfeld::Iban << Regelvergleich::Muster << u"^DE\\d{2} ?(12|34)$"_qs << k2
                                 << u"IBAN;Muster;^DE\\d{2} ?(12|34)$;K2"_qs;
        QTest::newRow("pattern with ;") << Regelfeld::Alles << Regelvergleich::Muster << u"a;b|\"c\""_qs << weg
                                        << u"Alles;Muster;\"a;b|\"\"c\"\"\";ignorieren"_qs;
    }

    // Each row is tested in both directions: the parts must give exactly this line, and the line
    // must give the same parts back. Comparing only the round trip would miss needless quotes.
    void regelzeile()
    {
        QFETCH(Regelfeld, feld);
        QFETCH(Regelvergleich, vergleich);
        QFETCH(QString, text);
        QFETCH(Umsatzziel, ziel);
        QFETCH(QString, zeile);
        QCOMPARE(Regelzeile(feld, vergleich, text, ziel), zeile);
        const Umsatzregeln r = Umsatzregeln::ausText(zeile);
        QCOMPARE(r.fehler(), QStringList());
        // A failed comparison ends the test here, so front() below is never called on an empty
        // list.
        QCOMPARE(r.regeln().size(), 1);
        const Umsatzregel &gelesen = r.regeln().front();
        QVERIFY(gelesen.feld == feld);
        QVERIFY(gelesen.vergleich == vergleich);
        QCOMPARE(gelesen.text, text);
        QCOMPARE(gelesen.ziel, ziel);
        // A comment behind it is no part of the rule.
        const QString kommentar = u" # x;\"y\""_qs;
        // The comment holds a semicolon and quotes itself. Neither may open another field or a
        // quoted text once the # has been reached.
        const Umsatzregeln mitKommentar = Umsatzregeln::ausText(zeile + kommentar);
        QCOMPARE(mitKommentar.regeln().size(), 1);
        QCOMPARE(mitKommentar.regeln().front().text, text);
        // The comment comes back together with the blank before its #, so it can be put behind a
        // new rule line just as it stood.
        QCOMPARE(Zeilenkommentar(zeile + kommentar), kommentar);
        // In the rows with a # inside quotes, this shows that such a # is not taken for the start
        // of a comment.
        QCOMPARE(Zeilenkommentar(zeile), QString());
    }

    // Every target, field and comparison written as the file reads it, and read back.
    void woerter()
    {
        const QList<Umsatzziel> ziele = AlleZiele();
        // 20 expenses, 20 incomes, 6 accounts and the one target for ignoring make 47.
        QCOMPARE(ziele.size(), 47);
        QStringList texte;
        for (const Umsatzziel &z : ziele) {
            texte << Zieltext(z);
            // Targets are read in either case: "a1" gives the same target as "A1".
            QCOMPARE(ZielAusText(Zieltext(z).toLower()), z);
            const Umsatzregeln r = Umsatzregeln::ausText(u"Alles;ist;x;"_qs + Zieltext(z));
            QCOMPARE(r.regeln().size(), 1);
            QCOMPARE(r.regeln().front().ziel, z);
        }
        // The three slices pin the order at its borders. Counted from 0, A1 to A20 stand at 0 to
        // 19, E1 to E20 at 20 to 39, K1 to K6 at 40 to 45 and ignorieren at 46.
        QCOMPARE(texte.mid(0, 2), (QStringList{u"A1"_qs, u"A2"_qs}));
        QCOMPARE(texte.mid(19, 3), (QStringList{u"A20"_qs, u"E1"_qs, u"E2"_qs}));
        QCOMPARE(texte.mid(45), (QStringList{u"K6"_qs, u"ignorieren"_qs}));
        // Numbers just outside the ranges, a leading zero although 7 itself is allowed, an unknown
        // letter, nothing at all, and a word close to the right one. Each gives no target rather
        // than a nearby one.
        for (const char *falsch : {"A0", "A21", "E07", "K7", "B1", "", "ignoriert"})
            QCOMPARE(ZielAusText(QString::fromLatin1(falsch)), std::nullopt);
        QStringList felder;
        for (Regelfeld f : {Regelfeld::Gegenseite, Regelfeld::Zweck, Regelfeld::Iban, Regelfeld::GlaeubigerId,
                            Regelfeld::Buchungstext, Regelfeld::Alles}) {
            felder << Feldtext(f);
            // The upper case includes the umlaut of Gläubiger-ID, so comparing without case has to
            // work beyond ASCII.
            QVERIFY(FeldAusText(Feldtext(f).toUpper()) == f);
        }
        // The round trip above would pass with any spelling used on both sides. Only the words
        // written out here hold the file's syntax fixed.
        QCOMPARE(felder.join(u'|'), u"Gegenseite|Zweck|IBAN|Gläubiger-ID|Buchungstext|Alles"_qs);
        QStringList vergleiche;
        for (Regelvergleich v :
             {Regelvergleich::Enthaelt, Regelvergleich::Ist, Regelvergleich::BeginntMit, Regelvergleich::Muster}) {
            vergleiche << Vergleichstext(v);
            QVERIFY(VergleichAusText(Vergleichstext(v)) == v);
        }
        QCOMPARE(vergleiche.join(u'|'), u"enthält|ist|beginnt mit|Muster"_qs);
        // Blanks around the words are dropped, and several between them count as one.
        QVERIFY(VergleichAusText(u" Beginnt  mit "_qs) == Regelvergleich::BeginntMit);
        QCOMPARE(FeldAusText(u"Name"_qs), std::nullopt);
    }

    // Read and written again without an edit: the same text, byte for byte;
    // only a final line ending is added and a byte order mark dropped.
    void unveraendert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("geschrieben");
        QTest::newRow("template") << Vorlage << Vorlage;
        // An empty text has no line and so gets no line ending either, unlike the next row, whose
        // single blank line is kept.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one blank line") << u"\n"_qs << u"\n"_qs;
        QTest::newRow("no final line ending") << u"# a\nZweck;ist;x;A1"_qs << u"# a\nZweck;ist;x;A1\n"_qs;
        QTest::newRow("CRLF") << u"# a\r\n\r\nZweck;ist;x;A1 #b\r\n"_qs << u"# a\r\n\r\nZweck;ist;x;A1 #b\r\n"_qs;
        // The ending that is added follows the file's own: CRLF here, a plain line feed in the row
        // without carriage returns above.
        QTest::newRow("CRLF without final ending") << u"# a\r\nZweck;ist;x;A1"_qs << u"# a\r\nZweck;ist;x;A1\r\n"_qs;
        // Each line keeps its own ending; nothing is made uniform. The invalid "b;c" is kept like
        // any other line.
        QTest::newRow("mixed endings kept") << u"# a\r\nb;c\n# d\r\n"_qs << u"# a\r\nb;c\n# d\r\n"_qs;
        QTest::newRow("byte order mark") << u"\uFEFF# a\nZweck;ist;x;A1\n"_qs << u"# a\nZweck;ist;x;A1\n"_qs;
        // Capitals, blanks around the fields, a target in lower case and a tab before the comment
        // all survive, because a line that is not edited is written as it was read and not built
        // anew from its parts.
        QTest::newRow("odd spacing kept")
            << u"  Zweck ; ENTHÄLT ;  miete;a1\t#x\n"_qs << u"  Zweck ; ENTHÄLT ;  miete;a1\t#x\n"_qs;
    }

    void unveraendert()
    {
        QFETCH(QString, text);
        QFETCH(QString, geschrieben);
        const Regeldatei d = Regeldatei::ausText(text);
        QCOMPARE(d.alsText(), geschrieben);
        pruefeNummern(d);
    }

    // The entries seen from outside: valid and invalid rules share one numbering, while comments
    // and blank lines have no entry but still count as lines.
    void regelliste()
    {
        const Regeldatei d = Regeldatei::ausText(Vorlage);
        const QList<Regeleintrag> &r = d.regeln();
        QCOMPARE(r.size(), 4);
        QCOMPARE(r[0].zeile, 3);
        // The entry's text is the whole line with its comment, whereas the text of the rule in it
        // is just the part to search for, "miete".
        QCOMPARE(r[0].text, u"Zweck;enthält;miete;A1 # die Wohnung"_qs);
        QVERIFY(r[0].regel && r[0].regel->feld == Regelfeld::Zweck);
        QCOMPARE(r[0].regel->text, u"miete"_qs);
        QCOMPARE(r[0].fehler, QString());
        QCOMPARE(r[2].zeile, 6);
        QVERIFY(!r[2].regel);
        QCOMPARE(r[2].fehler, u"Regel in Zeile 7 ungültig: unbekannter Vergleich 'hat'"_qs);
        QCOMPARE(r[2].text, u"Zweck;hat;x;A1"_qs);
        // The line of blanks at index 7 is no rule, so the last rule stands at index 8.
        QCOMPARE(r[3].zeile, 8);
        QCOMPARE(r[3].regel->ziel, (Umsatzziel{Umsatzziel::Einnahme, 1}));
        pruefeNummern(d);
    }

    // Each edit changes its lines only; every other line stays where and as it was.
    void bearbeiten_data()
    {
        QTest::addColumn<Bearbeitung>("bearbeitung");
        QTest::addColumn<QString>("erwartet");
        // Builds the expected text from the template, so a row names only what changes. replace()
        // changes every occurrence, so the old part must occur exactly once in the template.
        const auto ersetzt = [](const QString &alt, const QString &neu) {
            QString t = Vorlage;
            t.replace(alt, neu);
            return t;
        };
        // The second argument is the rule to follow, and the result is the new rule's index: 1,
        // right after rule 0.
        QTest::newRow("added after rule 0")
            << Bearbeitung([](Regeldatei &d) { QCOMPARE(d.fuegeHinzu(u"IBAN;ist;DE02 1203;K1"_qs, 0), 1); })
            << ersetzt(u"# die Wohnung\n"_qs, u"# die Wohnung\nIBAN;ist;DE02 1203;K1\n"_qs);
        // Without a rule to follow, the line goes behind the last line of the file, here after "#
        // Ende" and not directly after the last rule.
        QTest::newRow("added at the end")
            << Bearbeitung([](Regeldatei &d) { QCOMPARE(d.fuegeHinzu(u"Zweck;ist;x;A2"_qs), 4); })
            << Vorlage + u"Zweck;ist;x;A2\n"_qs;
        // A line that is no valid rule is accepted all the same and becomes an entry with an
        // error. Only what cannot be a rule's line at all is refused, as the rows of abgewiesen
        // show.
        QTest::newRow("added, invalid") << Bearbeitung([](Regeldatei &d) { d.fuegeHinzu(u"Zweck;x"_qs, 3); })
                                        << ersetzt(u"lohn;E1\n"_qs, u"lohn;E1\nZweck;x\n"_qs);
        QTest::newRow("invalid line replaced")
            << Bearbeitung([](Regeldatei &d) { d.ersetze(2, u"Zweck;enthält;x;A1"_qs); })
            << ersetzt(u"Zweck;hat;x;A1"_qs, u"Zweck;enthält;x;A1"_qs);
        QTest::newRow("set from its parts, the comment kept")
            << Bearbeitung([](Regeldatei &d) {
                   // The semicolon in the new text makes quotes necessary; the caller passes the
                   // bare text and leaves the quoting to setze.
                   d.setze(0, Regelfeld::Zweck, Regelvergleich::BeginntMit, u"Miete; Wohnung"_qs,
                           {Umsatzziel::Ausgabe, 2});
               })
            << ersetzt(u"Zweck;enthält;miete;A1 # die Wohnung"_qs,
                       u"Zweck;beginnt mit;\"Miete; Wohnung\";A2 # die Wohnung"_qs);
        // Only the rule's own line goes. The comment "# Supermärkte" above it stays, though it now
        // stands before another rule.
        QTest::newRow("removed") << Bearbeitung([](Regeldatei &d) { d.entferne(1); })
                                 << ersetzt(u"Gegenseite;enthält;rewe;A3\n"_qs, QString());
        // The two rule lines change places and the comment line between them does not move. A
        // comment at the end of a rule's line belongs to that line and travels with it.
        QTest::newRow("moved up past a comment")
            << Bearbeitung([](Regeldatei &d) { QCOMPARE(d.verschiebe(1, -1), 0); })
            << QStringLiteral("# Regeln des Haushalts\n# Feld;Vergleich;Text;Ziel\n\n"
                              "Gegenseite;enthält;rewe;A3\n# Supermärkte\nZweck;enthält;miete;A1 # die Wohnung\n"
                              "Zweck;hat;x;A1\n  \nAlles;enthält;lohn;E1\n# Ende\n");
        QTest::newRow("moved down past a blank line") << Bearbeitung([](Regeldatei &d) {
            QCOMPARE(d.verschiebe(2, 1), 3);
        }) << ersetzt(u"Zweck;hat;x;A1\n  \nAlles;enthält;lohn;E1"_qs, u"Alles;enthält;lohn;E1\n  \nZweck;hat;x;A1"_qs);
        // At either end a move changes nothing and returns the old index; it is not refused as a
        // wrong index would be.
        QTest::newRow("first up, last down: nothing") << Bearbeitung([](Regeldatei &d) {
            QCOMPARE(d.verschiebe(0, -1), 0);
            QCOMPARE(d.verschiebe(3, 1), 3);
        }) << Vorlage;
        QTest::newRow("remembered after the leading comments") << Bearbeitung([](Regeldatei &d) {
            QCOMPARE(d.merke(u"Bäckerei; Müller"_qs, {Umsatzziel::Ausgabe, 4}), 0);
        }) << ersetzt(u"Ziel\n\n"_qs, u"Ziel\n\nGegenseite;ist;\"Bäckerei; Müller\";A4\n"_qs);
        // Every index refers to the list as the edit before left it. After the removal the rules
        // are rewe, hat, lohn; "neu" goes in at 1 and moves to 2, behind the invalid line; so lohn
        // is rule 3 again when it is replaced.
        QTest::newRow("several edits")
            << Bearbeitung([](Regeldatei &d) {
                   d.entferne(0);
                   d.fuegeHinzu(u"Zweck;ist;neu;A5"_qs, 0);
                   d.verschiebe(1, 1);
                   d.ersetze(3, u"Alles;enthält;lohn;E2"_qs);
               })
            << QStringLiteral("# Regeln des Haushalts\n# Feld;Vergleich;Text;Ziel\n\n"
                              "# Supermärkte\nGegenseite;enthält;rewe;A3\nZweck;hat;x;A1\nZweck;ist;neu;A5\n  \n"
                              "Alles;enthält;lohn;E2\n# Ende\n");
    }

    // Each row gets a freshly read template, so no row depends on the edits of another.
    void bearbeiten()
    {
        QFETCH(Bearbeitung, bearbeitung);
        QFETCH(QString, erwartet);
        Regeldatei d = Regeldatei::ausText(Vorlage);
        bearbeitung(d);
        QCOMPARE(d.alsText(), erwartet);
        pruefeNummern(d);
        // A document read from the result is the same.
        QCOMPARE(Regeldatei::ausText(d.alsText()).alsText(), erwartet);
    }

    // Lines numbered after edits: "Regel 9" of the listing names the line
    // that stands 9th in the saved file.
    void zeilennummern()
    {
        Regeldatei d = Regeldatei::ausText(Vorlage);
        Umsatz lohn;
        lohn.zweck = u"Lohn November"_qs;
        // The rule for all fields finds "lohn" in the purpose "Lohn November" whatever the case.
        // It is the template's 9th line.
        QCOMPARE(d.alsUmsatzregeln().ordne(lohn)->zeile, 9);
        d.entferne(0);
        QCOMPARE(d.regeln()[2].regel->zeile, 8);
        QCOMPARE(d.alsUmsatzregeln().ordne(lohn)->zeile, 8);
        // This line becomes the 10th, behind "# Ende". The rule remembered next goes in above it
        // and pushes it to 11, the number checked at the end.
        d.fuegeHinzu(u"Zweck;ist;x;A1"_qs);
        d.merke(u"x"_qs, {Umsatzziel::Ausgabe, 1}); // line 5: the rules below move down
        QCOMPARE(d.verschiebe(3, -1), 2);           // past the invalid line and the blank one
        // The remembered rule had moved lohn from 8 to 9. Changing places with the invalid line on
        // 7 brings it there and puts the invalid one on 9.
        QCOMPARE(d.alsUmsatzregeln().ordne(lohn)->zeile, 7);
        QCOMPARE(d.regeln()[2].regel->zeile, 7);
        QCOMPARE(d.alsText().split(u'\n').at(6), u"Alles;enthält;lohn;E1"_qs);
        QCOMPARE(d.regeln()[3].fehler, u"Regel in Zeile 9 ungültig: unbekannter Vergleich 'hat'"_qs);
        QCOMPARE(d.regeln()[4].regel->zeile, 11);
        pruefeNummern(d);
    }

    // The remembered counterpart decides before a broader rule further down;
    // the comments the file begins with stay first.
    void merkeEntscheidetZuerst()
    {
        Regeldatei d = Regeldatei::ausText(u"# Kopf\n# zweite Zeile\n\nAlles;enthält;bäcker;A9\n"_qs);
        Umsatz u;
        u.gegenseite = u"  Bäcker \"Müller\" #1"_qs;
        const Umsatzregeln vorher = d.alsUmsatzregeln();
        // Before the edit the broad rule decides, finding "bäcker" without regard to case.
        QCOMPARE(vorher.ordne(u)->ziel, (Umsatzziel{Umsatzziel::Ausgabe, 9}));
        d.merke(u.gegenseite, {Umsatzziel::Einnahme, 4});
        // The counterpart is written exactly as booked, with its leading blanks, quotes and #, so
        // the new rule still matches it. It goes in before the first rule, because both rules fit
        // this entry and the upper one decides.
        QCOMPARE(d.alsText(), u"# Kopf\n# zweite Zeile\n\nGegenseite;ist;\"  Bäcker \"\"Müller\"\" #1\";E4\n"
                              "Alles;enthält;bäcker;A9\n"_qs);
        const Umsatzregeln nachher = d.alsUmsatzregeln();
        const Umsatzregel *r = nachher.ordne(u);
        QVERIFY(r);
        QCOMPARE(r->zeile, 4);
        QCOMPARE(r->ziel, (Umsatzziel{Umsatzziel::Einnahme, 4}));
        // Another counterpart still goes to the broader rule.
        u.gegenseite = u"Bäcker Schulz"_qs;
        QCOMPARE(nachher.ordne(u)->zeile, 5);
        // A file of comments only, and none at all: at the end.
        Regeldatei nurKommentar = Regeldatei::ausText(u"# nur\n"_qs);
        // With no rule to go in front of, the new one is put behind the comments.
        nurKommentar.merke(u"X"_qs, {Umsatzziel::Konto, 3});
        QCOMPARE(nurKommentar.alsText(), u"# nur\nGegenseite;ist;X;K3\n"_qs);
        Regeldatei leer;
        leer.merke(u"X"_qs, {Umsatzziel::Ignorieren, 0});
        QCOMPARE(leer.alsText(), u"Gegenseite;ist;X;ignorieren\n"_qs);
        // A counterpart of blanks alone counts as none and is refused with a message of its own.
        QCOMPARE(Testhilfe::meldungVon([&] { leer.merke(u" "_qs, {}); }),
                 u"Ohne Gegenseite lässt sich keine Regel merken"_qs);
    }

    // What is no rule's line is refused, and the document stays as it was.
    void abgewiesen_data()
    {
        QTest::addColumn<Bearbeitung>("bearbeitung");
        QTest::addColumn<QString>("meldung");
        const QString keineRegel = u"Keine Regel: die Zeile ist leer oder nur ein Kommentar"_qs;
        QTest::newRow("empty line") << Bearbeitung([](Regeldatei &d) { d.fuegeHinzu(QString()); }) << keineRegel;
        // A rule replaced by a comment would drop out of the list and shift the index of all rules
        // below, so taking a rule away is left to entferne.
        QTest::newRow("comment") << Bearbeitung([](Regeldatei &d) { d.ersetze(0, u"  # weg"_qs); }) << keineRegel;
        // One entry is one line. A break inside would put two lines into the file under a single
        // index.
        QTest::newRow("line break") << Bearbeitung([](Regeldatei &d) {
            d.fuegeHinzu(u"Zweck;ist;a\nZweck;ist;b;A1"_qs);
        }) << u"Eine Regel kann keinen Zeilenumbruch enthalten"_qs;
        // A lone carriage return counts as a line break too. The message speaks of the text
        // because setze is given the parts and not a whole line.
        QTest::newRow("line break in a text") << Bearbeitung([](Regeldatei &d) {
            d.setze(0, Regelfeld::Zweck, Regelvergleich::Ist, u"a\r"_qs, {Umsatzziel::Ausgabe, 1});
        }) << u"Der Text einer Regel kann keinen Zeilenumbruch enthalten"_qs;
        // The rules are numbered 0 to 3, so 4 is the first index without one. The next row shows
        // that the same limit holds for the rule to follow.
        QTest::newRow("no such rule") << Bearbeitung([](Regeldatei &d) { d.entferne(4); })
                                      << u"Der Index der Liste überschreitet das Maximum (4)"_qs;
        QTest::newRow("no rule to follow") << Bearbeitung([](Regeldatei &d) { d.fuegeHinzu(u"a;b;c;A1"_qs, 4); })
                                           << u"Der Index der Liste überschreitet das Maximum (4)"_qs;
    }

    // The edit must end in exactly this message. Text and number of rules are checked afterwards,
    // so an edit has to be refused before it has changed anything.
    void abgewiesen()
    {
        QFETCH(Bearbeitung, bearbeitung);
        QFETCH(QString, meldung);
        Regeldatei d = Regeldatei::ausText(Vorlage);
        QCOMPARE(Testhilfe::meldungVon([&] { bearbeitung(d); }), meldung);
        QCOMPARE(d.alsText(), Vorlage);
        QCOMPARE(d.regeln().size(), 4);
    }

    // Read from a file and saved: UTF-8 without byte order mark, the earlier
    // file kept as a version, nothing replaced where the file may not be.
    void datei()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QLatin1String(UmsatzregelnName));
        // A file that does not exist reads as an empty document and is no error.
        QCOMPARE(Regeldatei::ausDatei(pfad).alsText(), QString());
        QVERIFY(Regeldatei::ausDatei(pfad).regeln().isEmpty());
        const QByteArray alt = "\xEF\xBB\xBF" + Vorlage.toUtf8();
        QVERIFY(Testhilfe::schreibeDatei(pfad, alt));
        Regeldatei d = Regeldatei::ausDatei(pfad);
        QCOMPARE(d.alsText(), Vorlage);
        d.merke(u"Späti"_qs, {Umsatzziel::Ausgabe, 7});
        QVERIFY(d.speichere(pfad));
        const QByteArray neu = Testhilfe::liesDatei(pfad);
        QCOMPARE(neu, d.alsText().toUtf8());
        QVERIFY(neu.startsWith("# Regeln"));
        // The umlaut is checked as its two UTF-8 bytes, and the line feed in front shows that the
        // rule starts a line of its own.
        QVERIFY(neu.contains("\nGegenseite;ist;Sp\xC3\xA4ti;A7\n"));
        const QStringList versionen = Versionen::von(pfad);
        QCOMPARE(versionen.size(), 1);
        // The version holds the earlier bytes including the byte order mark, which the document
        // itself had dropped on reading.
        QCOMPARE(Testhilfe::liesDatei(versionen.front()), alt);
        // No file half written or left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QLatin1String(Versionen::Ordner), QLatin1String(UmsatzregelnName)}));
        QCOMPARE(Regeldatei::ausDatei(pfad).alsText(), d.alsText());

        // A file nobody may write is refused; it stays, and no version is kept.
        QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner));
        // The edit makes the document differ from the file, so the unchanged bytes below prove
        // that nothing was written.
        d.entferne(0);
        QCOMPARE(Testhilfe::meldungVon([&] { d.speichere(pfad); }),
                 QStringLiteral("Datei %1 kann nicht erstellt werden").arg(pfad));
        QCOMPARE(Testhilfe::liesDatei(pfad), neu);
        QCOMPARE(Versionen::von(pfad).size(), 1);

        // A folder in the file's place: neither read nor written.
        const QString ordner = dir.filePath(u"ordner"_qs);
        QVERIFY(QDir().mkdir(ordner));
        // A folder is an error when read, unlike the missing file above, which gives an empty
        // document.
        QCOMPARE(Testhilfe::meldungVon([&] { (void)Regeldatei::ausDatei(ordner); }),
                 QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(ordner));
        QCOMPARE(Testhilfe::meldungVon([&] { d.speichere(ordner); }),
                 QStringLiteral("Datei %1 kann nicht erstellt werden").arg(ordner));
        QVERIFY(QFileInfo(ordner).isDir());

        // A file in Windows-1252 (an editor of that code page) is read as such,
        // and saved back as UTF-8, its earlier bytes kept as a version.
        const QString latin1 = dir.filePath(u"latin1.txt"_qs);
        // The literal is split after \xE4 because the c that follows is a hexadecimal digit and
        // would be read as part of the escape.
        const QByteArray ansi = "# B\xE4"
                                "ckerei \x80\r\nGegenseite;enth\xE4lt;Korn;A3\r\n";
        QVERIFY(Testhilfe::schreibeDatei(latin1, ansi));
        const Regeldatei ansiDatei = Regeldatei::ausDatei(latin1);
        // The byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so
        // this tells the two apart. The CRLF endings are kept.
        QCOMPARE(ansiDatei.alsText(), QStringLiteral("# Bäckerei €\r\nGegenseite;enthält;Korn;A3\r\n"));
        QCOMPARE(ansiDatei.regeln().size(), 1);
        QVERIFY(ansiDatei.speichere(latin1));
        QCOMPARE(Testhilfe::liesDatei(latin1),
                 QStringLiteral("# Bäckerei €\r\nGegenseite;enthält;Korn;A3\r\n").toUtf8());
        QCOMPARE(Versionen::von(latin1).size(), 1);
        QCOMPARE(Testhilfe::liesDatei(Versionen::von(latin1).first()), ansi);
        // A replacement character written as UTF-8 is text like any other.
        QVERIFY(Testhilfe::schreibeDatei(latin1, "# \xEF\xBF\xBD\n"));
        // The three bytes are valid UTF-8 for U+FFFD. Finding that character in the decoded text
        // must therefore not count as a sign of the wrong encoding; read as Windows-1252 the line
        // would hold three other characters.
        QCOMPARE(Regeldatei::ausDatei(latin1).alsText(), QStringLiteral("# \uFFFD\n"));
    }

    // A file saved as "Unicode" by Windows' Notepad (UTF-16, either byte
    // order, with or without byte order mark) is read as the text it is:
    // its rules valid, and saved back as UTF-8, its bytes kept as a version.
    void utf16_data()
    {
        // The encoding is passed as a plain int and turned back into the enum in the test.
        QTest::addColumn<int>("kodierung"); // QStringEncoder::Encoding
        QTest::addColumn<QByteArray>("marke");
        QTest::newRow("little endian with mark") << int(QStringEncoder::Utf16LE) << QByteArray("\xFF\xFE");
        QTest::newRow("big endian with mark") << int(QStringEncoder::Utf16BE) << QByteArray("\xFE\xFF");
        // Without a mark only the bytes show the order: an ASCII character has its zero byte
        // second in little endian and first in big endian, so # is 23 00 or 00 23.
        QTest::newRow("little endian without mark") << int(QStringEncoder::Utf16LE) << QByteArray();
        QTest::newRow("big endian without mark") << int(QStringEncoder::Utf16BE) << QByteArray();
    }

    void utf16()
    {
        QFETCH(int, kodierung);
        QFETCH(QByteArray, marke);
        const QString text =
            QStringLiteral("# Bäckerei €\r\nGegenseite;enthält;Korn;A3\r\nZweck;beginnt mit;Müll;A5\r\n");
        // Without further flags the encoder writes no byte order mark, so the mark of the row is
        // put in front by hand.
        QStringEncoder kodierer{QStringEncoder::Encoding(kodierung)};
        const QByteArray bytes = marke + QByteArray(kodierer(text));
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QLatin1String(UmsatzregelnName));
        QVERIFY(Testhilfe::schreibeDatei(pfad, bytes));

        // The file is read by both classes, the rules alone and the document for editing. Both
        // have to recognise the encoding, or a rule could be edited that is not applied.
        const Umsatzregeln regeln = Umsatzregeln::ausDatei(pfad);
        QCOMPARE(regeln.fehler(), QStringList());
        QCOMPARE(regeln.regeln().size(), 2);
        QCOMPARE(regeln.regeln().at(1).text, QStringLiteral("Müll"));
        const Regeldatei d = Regeldatei::ausDatei(pfad);
        QCOMPARE(d.alsText(), text);
        QVERIFY(d.regeln().at(0).regel && d.regeln().at(1).regel);

        QVERIFY(d.speichere(pfad));
        QCOMPARE(Testhilfe::liesDatei(pfad), text.toUtf8());
        QCOMPARE(Versionen::von(pfad).size(), 1);
        // The version is compared with the original UTF-16 bytes, mark included, and not with the
        // decoded text.
        QCOMPARE(Testhilfe::liesDatei(Versionen::von(pfad).first()), bytes);
    }

    // What a rules file holds reaches a message (the error box, standard
    // error) never as a control character: a zero byte, an escape sequence.
    void steuerzeichenInMeldungen()
    {
        // The first line has an unknown field and an unknown comparison. Only the field is
        // reported, so the bell character behind "hat" appears in no message. The second line ends
        // its target with the delete character, a control character above the printable ASCII
        // range.
        const QString zeile = QStringLiteral("G") + QChar(u'\0') + QStringLiteral("e\x1B[2J;hat") + QChar(u'\x07')
                              + QStringLiteral(";x;A1\nZweck;enthält;x;Z") + QChar(u'\x7F') + u'\n';
        const QStringList fehler = Umsatzregeln::ausText(zeile).fehler();
        // The doubled backslashes stand for visible text: the zero byte appears as a backslash, a
        // u and four digits.
        QCOMPARE(fehler,
                 (QStringList{QStringLiteral("Regel in Zeile 1 ungültig: unbekanntes Feld 'G\\u0000e\\u001B[2J'"),
                              QStringLiteral("Regel in Zeile 2 ungültig: unbekanntes Ziel 'Z\\u007F' (A1…A20, "
                                             "E1…E20, K1…K6, ignorieren)")}));
        // The document's entry carries the same message as the plain reading, so the control
        // characters are replaced there too.
        QCOMPARE(Regeldatei::ausText(zeile).regeln().at(0).fehler, fehler.at(0));
    }

    // A full disk while the file is written: the message names the file and
    // the cause, and the earlier file stays as it was.
    void volleFestplatte()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QLatin1String(UmsatzregelnName));
        const QByteArray alt = "Zweck;enthält;miete;A1\n";
        QVERIFY(Testhilfe::schreibeDatei(pfad, alt));
        Regeldatei d = Regeldatei::ausDatei(pfad);
        // 200 lines of 29 to 31 bytes make about 6,000 bytes, well over the limit of 1000 set
        // below, while the file on disk holds a single short rule.
        for (int i = 0; i < 200; ++i)
            d.fuegeHinzu(QStringLiteral("Gegenseite;ist;Händler %1;A3").arg(i));
        QCOMPARE(Testhilfe::meldungBeiDateigrenze(1000, [&] { (void)d.speichere(pfad); }),
                 QStringLiteral("Datei %1 kann nicht geschrieben werden: Datei zu groß").arg(pfad));
        // The limit is reached partway through, so writing straight over the file would have left
        // it cut short.
        QCOMPARE(Testhilfe::liesDatei(pfad), alt);
    }
};

// Supplies a main function without a graphical interface. The class with Q_OBJECT is defined in
// this source file and not in a header, so the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestRegeldatei)
#include "test_regeldatei.moc"
