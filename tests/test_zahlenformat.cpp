// The separators come from the regional settings (LC_ALL / LC_NUMERIC); the
// expected pair is given in the environment variable ERWARTET.
#include "ledger/betrag.h"

#include <QTest>

// Compares the format in use with ERWARTET, then sends an amount out through Anzeigetext and one
// back in through LeseBetrag. That part covers the one locale the process was started with, while
// the table derives formats from named locales whatever the environment says.
class TestZahlenformat : public QObject
{
    Q_OBJECT

private slots:
    void ausDemSystem()
    {
        const QByteArray erwartet = qgetenv("ERWARTET");
        // An unset variable reads as an empty array; the early return here keeps the two index
        // accesses below in range.
        QCOMPARE(erwartet.size(), 2);
        const Zahlenformat &f = Zahlenformat::aktuell();
        QCOMPARE(f.dezimal, QChar(erwartet[0]));
        QCOMPARE(f.tausender, QChar(erwartet[1]));
        // The conversions use it when given no format.
        const QString text =
            QStringLiteral("1") + f.tausender + QStringLiteral("234") + f.dezimal + QStringLiteral("57");
        // 10000 units make 1, so 12345670 is 1234.567, and the display rounds it to two places:
        // 57, not 56.
        QCOMPARE(Anzeigetext(Betrag::ausEinheiten(12345670)), text);
        QCOMPARE(LeseBetrag(QStringLiteral("2%1").arg(f.dezimal) + QStringLiteral("5")).einheiten(), 25000);
    }

    void unbrauchbareTrennzeichenFallenZurueck_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("German") << "de_DE"
                                << ",.";
        QTest::newRow("English") << "en_US"
                                 << ".,";
        QTest::newRow("Swiss: apostrophe of the code page") << "de_CH"
                                                            << ".’";
        QTest::newRow("French: narrow blank becomes no-break blank") << "fr_FR" << QStringLiteral(",\u00A0");
        QTest::newRow("Arabic") << "ar_EG"
                                << ",.";
    }

    void unbrauchbareTrennzeichenFallenZurueck()
    {
        QFETCH(QString, locale);
        QFETCH(QString, erwartet);
        const QLocale l(locale);
        const Zahlenformat f = Zahlenformat::aus(l);
        // With equal separators a text such as 1.234 could not be read unambiguously.
        QVERIFY(f.dezimal != f.tausender);
        QCOMPARE(QString(f.dezimal) + f.tausender, erwartet);
    }
};

QTEST_GUILESS_MAIN(TestZahlenformat)
#include "test_zahlenformat.moc"
