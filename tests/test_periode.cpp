// The accounting period: the default month, steps, names and the typed-month rule.
#include "period/periode.h"

#include <QTest>

namespace {
// Shows the caption and the month field as the period tells them, and counts
// how often the month field was replaced.
class Ansicht : public PeriodenAnsicht
{
public:
    // Both hold the latest text reported through the interface, so the tests can set it against
    // what Periode itself returns from titel() and monatsfeld().
    QString titel, feld;
    int ersetzt = 0;
    void titelGeaendert(const QString &text) override { titel = text; }
    void monatsfeldGeaendert(const QString &text) override
    {
        // Counts calls, not changes of text: writing the same month again would raise it too,
        // which is how a needless rewrite of the field shows up.
        ++ersetzt;
        feld = text;
    }
};
} // namespace

// Periode takes its view and its clock from outside, so a recording Ansicht and a fixed date stand
// in for the window and for today.
class TestPeriode : public QObject
{
    Q_OBJECT

private slots:
    // The default is the month before today's, whatever the day. 31 January 2005 gives 200412 with
    // 200411 before it, so the January row crosses the year for both values, the February row only
    // for the second.
    void startmonat_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QString>("stamm");
        QTest::addColumn<QString>("vormonat");
        QTest::addColumn<QString>("titel");
        QTest::newRow("January") << QDate(2005, 1, 31) << "200412"
                                 << "200411"
                                 << "Budgetlotsenbuch  - Dezember 2004";
        QTest::newRow("February") << QDate(2005, 2, 1) << "200501"
                                  << "200412"
                                  << "Budgetlotsenbuch  - Januar 2005";
        QTest::newRow("April") << QDate(2004, 4, 15) << "200403"
                               << "200402"
                               << "Budgetlotsenbuch  - März 2004";
        QTest::newRow("December") << QDate(2004, 12, 1) << "200411"
                                  << "200410"
                                  << "Budgetlotsenbuch  - November 2004";
    }

    void startmonat()
    {
        QFETCH(QDate, heute);
        QFETCH(QString, stamm);
        QFETCH(QString, vormonat);
        QFETCH(QString, titel);
        Ansicht ansicht;
        // The date is captured by value, so the clock gives the same day however often it is
        // asked.
        Periode p(ansicht, [heute] { return heute; });
        p.SetzeStartmonat();
        QCOMPARE(p.Stamm, stamm);
        QCOMPARE(p.StammVormonat, vormonat);
        QCOMPARE(ansicht.titel, titel);
        QCOMPARE(p.titel(), titel);
        // The caption's fixed part, "Budgetlotsenbuch", two blanks, a hyphen and a blank, is 16 +
        // 2 + 1 + 1 = 20 characters; the month's name and year follow.
        QCOMPARE(p.MonatText, titel.mid(20));
        QCOMPARE(ansicht.feld, stamm);
        QCOMPARE(p.monatsfeld(), stamm);
        QCOMPARE(ansicht.ersetzt, 1);
        p.SetzeMonat(); // same text: the field is not written again
        QCOMPARE(ansicht.ersetzt, 1);
        // A month typed otherwise (with a sign, say) is written over.
        p.getippt(QStringLiteral("+") + stamm);
        // "+200412" means the same month as the field's usual text but differs as text. The count
        // has to rise to 2 here, so it is not enough to compare the months' values.
        p.SetzeMonat();
        QCOMPARE(ansicht.ersetzt, 2);
        QCOMPARE(ansicht.feld, stamm);
    }

    void schritte()
    {
        // From January 2005 one step back and one forward cross the year boundary both ways. Name
        // and stem are read after SetzeMonat, which follows each step.
        Ansicht ansicht;
        Periode p(ansicht, [] { return QDate(2005, 2, 10); });
        p.SetzeStartmonat(); // Januar 2005
        p.schrittZurueck();
        p.SetzeMonat();
        QCOMPARE(p.MonatText, QStringLiteral("Dezember 2004"));
        QCOMPARE(p.Stamm, QStringLiteral("200412"));
        p.schrittVor();
        p.SetzeMonat();
        QCOMPARE(p.MonatText, QStringLiteral("Januar 2005"));
        QCOMPARE(p.StammVormonat, QStringLiteral("200412"));

        // December 2199 is the last month the typed rule accepts. One step on gives 220001, which
        // PruefeJahrMonat rejects.
        p.uebernimm({2199, 12});
        p.schrittVor();
        p.SetzeMonat();
        QCOMPARE(p.Stamm, QStringLiteral("220001")); // steps check no range
    }

    void monatsnamen()
    {
        const QStringList namen = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        // Months count from 1, the list from 0.
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(Monatsname(m), namen[m - 1]);
    }

    void pruefeJahrMonat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("jahr"); // 0: rejected
        QTest::addColumn<int>("monat");
        // Leading blanks, zeros and a plus sign are accepted, a trailing blank is not. The year
        // must lie in 1900 to 2199 and the month in 1 to 12.
        QTest::newRow("plain") << "200410" << 2004 << 10;
        QTest::newRow("leading blanks") << "  200410" << 2004 << 10;
        QTest::newRow("trailing blank") << "200410 " << 0 << 0;
        QTest::newRow("leading zero") << "0200410" << 2004 << 10;
        QTest::newRow("plus sign") << "+200410" << 2004 << 10;
        QTest::newRow("minus sign") << "-200410" << 0 << 0;
        QTest::newRow("five digits") << "20041" << 0 << 0;
        QTest::newRow("month 0") << "200400" << 0 << 0;
        QTest::newRow("month 13") << "200413" << 0 << 0;
        QTest::newRow("first") << "190001" << 1900 << 1;
        QTest::newRow("last") << "219912" << 2199 << 12;
        QTest::newRow("190000") << "190000" << 0 << 0;
        QTest::newRow("220000") << "220000" << 0 << 0;
        QTest::newRow("220001") << "220001" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
        QTest::newRow("blanks only") << "   " << 0 << 0;
        QTest::newRow("sign only") << "+" << 0 << 0;
        QTest::newRow("comma") << "2004,10" << 0 << 0;
        QTest::newRow("two signs") << "+-200410" << 0 << 0;
        // Cut to 32 bits this would be 200010, a valid October 2000, so the row fails if an
        // overflow goes unnoticed.
        QTest::newRow("beyond 32 bits, wrapping to a valid value") << "4295167306" << 0 << 0; // 2^32 + 200010
        QTest::newRow("2^31") << "2147483648" << 0 << 0;
        QTest::newRow("hexadecimal") << "$30EFA" << 0 << 0;
        QTest::newRow("0x") << "0x30EFA" << 0 << 0;
        // The length of the text sets no limit; only the value counts, here 200502 behind a
        // hundred zeros.
        QTest::newRow("many zeros") << QString(100, u'0') + QStringLiteral("200502") << 2005 << 2;
    }

    void pruefeJahrMonat()
    {
        QFETCH(QString, text);
        QFETCH(int, jahr);
        QFETCH(int, monat);
        const auto wert = PruefeJahrMonat(text);
        // Year 0 marks a rejected text, for which the result must be empty; the month column is
        // then not looked at.
        if (jahr == 0) {
            QVERIFY(!wert);
        } else {
            QVERIFY(wert);
            // The extra parentheses keep the macro from splitting its arguments at the comma
            // inside the braces.
            QCOMPARE(*wert, (JahrMonatWert{jahr, monat}));
        }
    }
};

QTEST_GUILESS_MAIN(TestPeriode)
#include "test_periode.moc"
