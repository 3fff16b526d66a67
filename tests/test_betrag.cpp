// Amounts: reading, cutting and rounding to cents, both text forms, filling, exact sums.
#include "base/fehler.h"
#include "ledger/betrag.h"

#include <QTest>

namespace {
// What a conversion gives: units, or the message of the error it raises.
struct Ergebnis
{
    // If set, einheiten stays 0 and meldung holds the text of the error; otherwise meldung is
    // empty.
    bool fehler = false;
    qint64 einheiten = 0;
    QString meldung;
};

Ergebnis lies(const QString &text, const Zahlenformat &f)
{
    // Catches the general Ausnahme, since reading can fail in three ways. The caller tells them
    // apart by their message.
    try {
        return {false, LeseBetrag(text, f).einheiten(), {}};
    } catch (const Ausnahme &e) {
        return {true, 0, e.meldung()};
    }
}

Ergebnis kuerze(qint64 einheiten)
{
    // Only a range error is expected from cutting. Another exception is not turned into a result
    // and escapes from the test.
    try {
        return {false, KuerzeAufCent(Betrag::ausEinheiten(einheiten)).einheiten(), {}};
    } catch (const BereichsFehler &e) {
        return {true, 0, e.meldung()};
    }
}

// The German text written with a decimal point: "," and "." swap places.
QString englisch(QString s)
{
    // Both characters are swapped in a single pass. Two replacements in a row would first turn
    // "1.234,56" into "1,234,56" and then lose the difference between the separators.
    for (QChar &c : s)
        c = c == u',' ? QChar(u'.') : c == u'.' ? QChar(u',') : c;
    return s;
}

// What a conversion is expected to give: an amount in units, or an error.
struct Ausgang
{
    enum Art { Wert, KeinWert, Bereich, Ueberlauf };
    // With these defaults ENTFAELLT equals wert(0). It is still not mistaken for an expected zero,
    // because lesen() looks at the second column only when the first one expects an amount.
    Art art = Wert;
    qint64 einheiten = 0;
};
Ausgang wert(qint64 einheiten) { return {Ausgang::Wert, einheiten}; }
// "'%s' ist kein gültiger Gleitkommawert"
const Ausgang KEIN{Ausgang::KeinWert};
// "Ungültige Gleitkommaoperation"
const Ausgang BEREICH{Ausgang::Bereich};
// "Gleitkommaüberlauf"
const Ausgang UEBERLAUF{Ausgang::Ueberlauf};
// A column that does not apply to the row.
const Ausgang ENTFAELLT{};
} // namespace
// The test table stores its cells by meta type, and the macro has to stand outside of any
// namespace.
Q_DECLARE_METATYPE(Ausgang)

class TestBetrag : public QObject
{
    Q_OBJECT

private slots:
    void lesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ausgang>("erwartet");
        QTest::addColumn<Ausgang>("gekuerzt"); // after KuerzeAufCent
        QTest::addColumn<bool>("deutsch");
        // Enters each case twice with the same expectation, once as written and once with the
        // separators swapped for the English format. A case therefore has to be written in German
        // form. The cells must follow the order of the columns above.
        const auto zeile = [](const char *name, const QString &t, const Ausgang &e, const Ausgang &k) {
            QTest::addRow("de %s", name) << t << e << k << true;
            QTest::addRow("en %s", name) << englisch(t) << e << k << false;
        };
        zeile("12,5", "12,5", wert(125000), wert(125000));
        // Blanks around the number are ignored, but a tab or a blank between digits is refused
        // further down.
        zeile("7, in blanks", " 7, ", wert(70000), wert(70000));
        zeile("+5", "+5", wert(50000), wert(50000));
        // Cutting goes toward zero: -123450 units become -123400, not -123500.
        zeile("-12,345", "-12,345", wert(-123450), wert(-123400));
        zeile("0,009", "0,009", wert(90), wert(0));
        // Reading rounds to whole units before the cut. 1,23999 is 12399.9 units, becomes 12400
        // and survives the cut as 1,24; 1,23994 becomes 12399 and is cut to 1,23.
        zeile("1,23999", "1,23999", wert(12400), wert(12400));
        zeile("1,23994", "1,23994", wert(12399), wert(12300));
        zeile("1E3", "1E3", wert(10000000), wert(10000000));
        // An exponent mark without digits counts as exponent zero. Likewise a separator without
        // digits reads as 0, while a sign alone is an error.
        zeile("1e", "1e", wert(10000), wert(10000));
        zeile("separator alone", ",", wert(0), wert(0));
        zeile("minus separator", "-,", wert(0), wert(0));
        // The largest amount that can be cut is the largest qint64 divided by 100,
        // 92233720368547758 units. One unit more can still be read, but cutting it raises the
        // range error; the same holds below zero.
        zeile("cut limit", "9223372036854,7758", wert(92233720368547758), wert(92233720368547700));
        zeile("beyond cut limit", "9223372036854,7759", wert(92233720368547759), BEREICH);
        zeile("negative cut limit", "-9223372036854,7758", wert(-92233720368547758), wert(-92233720368547700));
        zeile("negative beyond cut", "-9223372036854,7759", wert(-92233720368547759), BEREICH);
        zeile("largest", "922337203685477,5807", wert(9223372036854775807), BEREICH);
        // The negative side reaches one unit further than the positive one, so 5808 at the end is
        // valid here and out of range in the next row.
        zeile("smallest", "-922337203685477,5808", wert(std::numeric_limits<qint64>::min()), BEREICH);
        zeile("above largest", "922337203685477,5808", BEREICH, ENTFAELLT);
        zeile("below smallest", "-922337203685477,5809", BEREICH, ENTFAELLT);
        // 1e15 is 10^19 units, above the qint64 limit of about 9.22 * 10^18.
        zeile("1e15", "1e15", BEREICH, ENTFAELLT);
        zeile("empty", "", KEIN, ENTFAELLT);
        zeile("blanks only", "   ", KEIN, ENTFAELLT);
        // Grouping is refused on reading although Anzeigetext writes it, so a displayed amount of
        // a thousand or more cannot be read back; Dateitext leaves the grouping out.
        zeile("grouped", "1.234,56", KEIN, ENTFAELLT);
        zeile("decimal point", "12.5", KEIN, ENTFAELLT);
        zeile("letters", "abc", KEIN, ENTFAELLT);
        zeile("tab", "\t5", KEIN, ENTFAELLT);
        zeile("two separators", "1,2,3", KEIN, ENTFAELLT);
        zeile("sign alone", "-", KEIN, ENTFAELLT);
        zeile("exponent alone", "e5", KEIN, ENTFAELLT);
        zeile("two signs", "+-5", KEIN, ENTFAELLT);
        zeile("blank inside", "1 2", KEIN, ENTFAELLT);
        zeile("exponent sign", "2,5e-1", wert(2500), wert(2500));
        zeile("exponent plus", "2,5E+2", wert(2500000), wert(2500000));
        zeile("leading zeros", "000012,50", wert(125000), wert(125000));
        zeile("long fraction", "0,0000000000000000000001", wert(0), wert(0));
        // Between two units an exact half goes to the even one: 0.5 units become 0 and 1.5 become
        // 2. This differs from rounding to cents, where halves go away from zero.
        zeile("tie to even down", "0,00005", wert(0), wert(0));
        zeile("tie to even up", "0,00015", wert(2), wert(0));
        // Just above the half the result goes up, so digits far behind the fourth decimal still
        // have to count.
        zeile("above tie", "0,000050000000001", wert(1), wert(0));
        // The three errors follow the size of the number, and the bounds match an extended float
        // that ends near 1.19e4932. 1e5000 is beyond it. 1e4930 is within it, but its 1e4934 units
        // are not. 1e4928 gives 1e4932 units, which fit the float but not a qint64.
        zeile("1e5000", "1e5000", KEIN, ENTFAELLT);
        zeile("1e4930", "1e4930", UEBERLAUF, ENTFAELLT);
        zeile("1e4928", "1e4928", BEREICH, ENTFAELLT);
        zeile("1e-5000", "1e-5000", wert(0), wert(0));
        // The exponent itself is too long for a 64-bit integer. With zero digits in front the
        // value is still 0, with a negative exponent it vanishes to 0, and with a positive one the
        // text is no number.
        zeile("zero huge exponent", "0e999999999999999999999", wert(0), wert(0));
        zeile("huge negative exponent", "5e-999999999999999999999", wert(0), wert(0));
        zeile("huge exponent", "5e999999999999999999999", KEIN, ENTFAELLT);
        zeile("negative zero", "-0", wert(0), wert(0));
        // About 1e1000, far below the overflow bound, so this is a range error and not an
        // overflow.
        zeile("thousand digits", QString(1000, u'9'), BEREICH, ENTFAELLT);
        zeile("thousand digits of fraction", QStringLiteral("0,") + QString(1000, u'3'), wert(3333), wert(3300));
        // Leading zeros add length but no size, so they must not count toward any limit.
        zeile("thousand leading zeros", QString(1000, u'0') + QStringLiteral("1,5"), wert(15000), wert(15000));
    }

    void lesen()
    {
        QFETCH(QString, text);
        QFETCH(Ausgang, erwartet);
        QFETCH(Ausgang, gekuerzt);
        QFETCH(bool, deutsch);
        const Zahlenformat f = deutsch ? Zahlenformat::deutsch() : Zahlenformat::englisch();
        const Ergebnis e = lies(text, f);
        switch (erwartet.art) {
        case Ausgang::KeinWert:
            QVERIFY(e.fehler);
            // The quoted text is the input as typed, with its blanks, so the expectation uses the
            // text untrimmed.
            QCOMPARE(e.meldung, QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
            break;
        case Ausgang::Bereich:
            QVERIFY(e.fehler);
            QCOMPARE(e.meldung, QStringLiteral("Ungültige Gleitkommaoperation"));
            break;
        case Ausgang::Ueberlauf:
            QVERIFY(e.fehler);
            QCOMPARE(e.meldung, QStringLiteral("Gleitkommaüberlauf"));
            break;
        case Ausgang::Wert: {
            QVERIFY2(!e.fehler, qPrintable(e.meldung));
            QCOMPARE(e.einheiten, erwartet.einheiten);
            // Cutting starts from the units that were really read, so rounding on reading and
            // cutting are tested as one chain.
            const Ergebnis k = kuerze(e.einheiten);
            if (gekuerzt.art == Ausgang::Bereich)
                QCOMPARE(k.meldung, QStringLiteral("Ungültige Gleitkommaoperation"));
            else
                QCOMPARE(k.einheiten, gekuerzt.einheiten);
            break;
        }
        }
    }

    // To the nearest cent, halves away from zero (never to even); a sum
    // divided by months the same way, and the ends of the range toward zero.
    void rundenAufCent_data()
    {
        QTest::addColumn<qint64>("einheiten");
        QTest::addColumn<int>("teiler");
        QTest::addColumn<qint64>("gerundet");
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        QTest::newRow("half up") << qint64(50) << 1 << qint64(100);
        QTest::newRow("half down") << qint64(-50) << 1 << qint64(-100);
        QTest::newRow("below half") << qint64(49) << 1 << qint64(0);
        QTest::newRow("negative below half") << qint64(-49) << 1 << qint64(0);
        QTest::newRow("above half") << qint64(51) << 1 << qint64(100);
        QTest::newRow("negative above half") << qint64(-51) << 1 << qint64(-100);
        QTest::newRow("half, not to even") << qint64(250) << 1 << qint64(300);
        QTest::newRow("negative half, not to even") << qint64(-250) << 1 << qint64(-300);
        QTest::newRow("whole") << qint64(12300) << 1 << qint64(12300);
        QTest::newRow("zero") << qint64(0) << 1 << qint64(0);
        // The largest value ends in 5807, so the nearest cent ends in 5800. Adding 50 before
        // dropping the last two digits would leave the range here.
        QTest::newRow("top of the range") << max << 1 << max - 7;
        QTest::newRow("bottom of the range") << min << 1 << min + 8;
        // This value ends in 5750, an exact half, and moves away from zero to 5800, which still
        // fits.
        QTest::newRow("half near the top") << max - 57 << 1 << max - 7;
        QTest::newRow("half near the bottom") << min + 58 << 1 << min + 8;
        // 300 / 2 is 150 units, one and a half cents, and becomes 200. The half arises only
        // through the division, so quotient and rounding belong together.
        QTest::newRow("half of a divided cent") << qint64(300) << 2 << qint64(200);
        QTest::newRow("negative half of a divided cent") << qint64(-300) << 2 << qint64(-200);
        QTest::newRow("a third") << qint64(1000000) << 3 << qint64(333300);
        QTest::newRow("negative third") << qint64(-1000000) << 3 << qint64(-333300);
        // The quotient is about 768614336404564650.58, just past half a cent, so it goes up to 700
        // at the end.
        QTest::newRow("top over twelve") << max << 12 << qint64(768614336404564700);
        QTest::newRow("bottom over twelve") << min << 12 << qint64(-768614336404564700);
    }

    void rundenAufCent()
    {
        QFETCH(qint64, einheiten);
        QFETCH(int, teiler);
        QFETCH(qint64, gerundet);
        const Betrag b = Betrag::ausEinheiten(einheiten);
        QCOMPARE(TeileAufCent(b, teiler).einheiten(), gerundet);
        // With a divisor of 1 both functions must agree, so these rows check RundeAufCent as well.
        if (teiler == 1)
            QCOMPARE(RundeAufCent(b).einheiten(), gerundet);
    }

    void schreiben_data()
    {
        QTest::addColumn<qint64>("einheiten");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("deutsch");
        // Takes the amount, the display text and the file text in German form and enters the
        // English twin too. Exponents such as E12 pass through the swap unchanged.
        const auto zeile = [](qint64 e, const QString &a, const QString &d) {
            QTest::addRow("de %lld", e) << e << a << d << true;
            QTest::addRow("en %lld", e) << e << englisch(a) << englisch(d) << false;
        };
        zeile(0, "0,00", "0");
        zeile(1, "0,00", "0,0001");
        zeile(50, "0,01", "0,005");
        // An amount that rounds to zero is displayed without a minus sign, while the file text
        // keeps the sign and the exact value.
        zeile(-40, "0,00", "-0,004");
        zeile(-50, "-0,01", "-0,005");
        zeile(12345, "1,23", "1,2345");
        zeile(12350, "1,24", "1,235");
        zeile(-12350, "-1,24", "-1,235");
        zeile(1000000, "100,00", "100");
        zeile(12345600, "1.234,56", "1234,56");
        zeile(-50000, "-5,00", "-5");
        // The display has at most 12 significant digits: 12345678901,25 is rounded to
        // 12345678901,3 and then filled up to two decimals. The file text keeps the 25.
        zeile(123456789012500, "12.345.678.901,30", "12345678901,25");
        zeile(1234567890123450, "123.456.789.012,00", "123456789012,345");
        // The change to the exponent form is decided after rounding: 999999999999,5 has 12 digits
        // before the separator, but rounds up to 1E12.
        zeile(9999999999995000, "1E12", "999999999999,5");
        zeile(12345678901234500, "1,23456789012E12", "1234567890123,45");
        zeile(-25000000000000000, "-2,5E12", "-2500000000000");
        zeile(99999999999950000, "1E13", "9999999999995");
        // The file text stops at 15 significant digits, so 922337203685477,5807 is written as
        // 922337203685478 and no longer reads back exactly.
        zeile(std::numeric_limits<qint64>::max(), "9,22337203685E14", "922337203685478");
        zeile(std::numeric_limits<qint64>::min(), "-9,22337203685E14", "-922337203685478");
        // One unit less than the row that gives 1E13. The display must be rounded from the amount
        // itself: rounding the file text 9999999999995 again would give 1E13 here too.
        zeile(99999999999949999, "9,99999999999E12", "9999999999995");
    }

    void schreiben()
    {
        QFETCH(qint64, einheiten);
        QFETCH(QString, anzeige);
        QFETCH(QString, datei);
        QFETCH(bool, deutsch);
        const Zahlenformat f = deutsch ? Zahlenformat::deutsch() : Zahlenformat::englisch();
        QCOMPARE(Anzeigetext(Betrag::ausEinheiten(einheiten), f), anzeige);
        QCOMPARE(Dateitext(Betrag::ausEinheiten(einheiten), f), datei);
    }

    void dateitextLiestSichZurueck()
    {
        // Up to 15 significant digits a written amount reads back to itself.
        for (const qint64 e : {qint64(0), qint64(1), qint64(-7), qint64(123456789012345), qint64(-999999999999999),
                               qint64(100000000000000), qint64(-125000)}) {
            // Writing and reading must use the same format, since a decimal point is an error in
            // the German one. For example, 123456789012345 units are written as 12345678901,2345
            // and read back in full.
            for (const Zahlenformat &f : {Zahlenformat::deutsch(), Zahlenformat::englisch()})
                QCOMPARE(LeseBetrag(Dateitext(Betrag::ausEinheiten(e), f), f).einheiten(), e);
        }
    }

    void fuellen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("grouped") << "1.234,56" << 14 << "      1.234,56";
        // The text has 16 characters and is returned whole: the width is a minimum and nothing is
        // cut.
        QTest::newRow("wider") << "1,23456789012E12" << 14 << "1,23456789012E12";
        QTest::newRow("empty") << "" << 14 << QString(14, u' ');
        QTest::newRow("exact") << "12345678901234" << 14 << "12345678901234";
        // The width counts characters, not UTF-8 bytes. By bytes the two umlauts would already
        // fill the four places and get no blanks.
        QTest::newRow("umlaut counts once") << "äö" << 4 << "  äö";
        QTest::newRow("zero width") << "x" << 0 << "x";
    }

    void fuellen()
    {
        QFETCH(QString, text);
        QFETCH(int, breite);
        QFETCH(QString, erwartet);
        QCOMPARE(FuelleLinks(text, breite), erwartet);
    }

    void zitateSindKurz_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("zitat");
        const QString sechzig(60, u'x');
        // The last character lies outside the basic plane and takes two UTF-16 units, so this text
        // has 60 characters but a QString size of 61.
        const QString lang = QString(59, u'x') + QStringLiteral("\U0001F600");
        QTest::newRow("60 characters") << sechzig << sechzig;
        QTest::newRow("61 characters") << sechzig + u'y' << sechzig + u'…';
        QTest::newRow("a pair of surrogates counts once") << lang << lang;
        // Here the cut falls right behind the pair. Cutting after 60 units would leave half of it
        // in the message.
        QTest::newRow("not cut inside a pair") << lang + u'y' << lang + u'…';
    }

    void zitateSindKurz()
    {
        // A text no amount is quoted by at most 60 characters: no message grows with its input.
        QFETCH(QString, text);
        QFETCH(QString, zitat);
        QCOMPARE(lies(text, Zahlenformat::deutsch()).meldung,
                 QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(zitat));
    }

    void summenSindExakt()
    {
        const auto max = Betrag::ausEinheiten(std::numeric_limits<qint64>::max());
        const auto min = Betrag::ausEinheiten(std::numeric_limits<qint64>::min());
        const auto eins = Betrag::ausEinheiten(1);
        // The order matters: the unit is taken away first, so each step stays in range. Adding it
        // first would raise the error checked below.
        QCOMPARE((max - eins + eins).einheiten(), max.einheiten());
        QCOMPARE((min + eins - eins).einheiten(), min.einheiten());
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, (void)(max + eins));
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, (void)(min - eins));
        // The smallest amount has no positive counterpart: 0 - min would be one unit above max.
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, (void)(Betrag() - min));

        // a + b - c: the intermediate may leave the range, only the result counts.
        QCOMPARE(ExakteSumme().plus(max).plus(max).minus(max).ergebnis(), max);
        QCOMPARE(ExakteSumme().plus(min).plus(min).minus(min).ergebnis(), min);
        // max + 1 is outside the range, but adding min brings the sum back to exactly 0.
        QCOMPARE(ExakteSumme().plus(max).plus(eins).plus(min).ergebnis().einheiten(), 0);
        QCOMPARE(ExakteSumme().plus(min).minus(max).plus(max).ergebnis(), min);
        QCOMPARE(ExakteSumme()
                     .plus(Betrag::ausEinheiten(-5))
                     .plus(Betrag::ausEinheiten(3))
                     .minus(eins)
                     .ergebnis()
                     .einheiten(),
                 -3);
        // Here the end result is one unit too large, and subtracting zero does not bring it back.
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, (void)ExakteSumme().plus(max).plus(eins).minus(Betrag()).ergebnis());
        QVERIFY_THROWS_EXCEPTION(BereichsFehler,
                                 (void)ExakteSumme().plus(Betrag()).plus(Betrag()).minus(min).ergebnis());
        // The true sum lies about three times as low as the range allows. In wrapping 64-bit
        // arithmetic it would come out as min + 1 and look valid, so the overflow has to be
        // noticed and not just the final bits.
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, (void)ExakteSumme().plus(min).plus(min).minus(max).ergebnis());
    }
};

QTEST_GUILESS_MAIN(TestBetrag)
#include "test_betrag.moc"
