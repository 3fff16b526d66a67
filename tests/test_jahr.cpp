// The year overview: its figures for a year with gaps, a damaged month and a
// falling balance, worked out by hand; cells to the cent in the table, the CSV
// and the window; its CSV; the command line.
#include "report/bericht.h"
#include "report/jahresuebersicht.h"
#include "testblatt.h"
#include "testhilfe.h"
#include "ui/jahresfenster_schnittstelle.h"
#include "ui/meldungen.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {
// A month file: slot s holds the text of `werte` (slot -> text), every other slot "0".
void monat(const QString &stamm, const QMap<int, QString> &werte)
{
    // Rows of the table lie one below their slot: slot 1 is row 0, slot 21 row 20, slot 41 row 40.
    // The file goes to the current directory, so init() must have switched to the temporary one
    // first.
    Testhilfe::schreibeDatei(Monatsdateiname(stamm), Testhilfe::alsDatei(Testhilfe::monatsdateiZeilen(
                                                         [&](int s) { return werte.value(s, QStringLiteral("0")); })));
}

// Reads with the German format given outright, so the expected amounts do not depend on the format
// set as current.
Betrag eur(const char *text) { return LeseBetrag(QString::fromLatin1(text), Zahlenformat::deutsch()); }

// December 2003 and, of 2004: January, March, May and June whole, February
// missing, April damaged.
void jahr2004()
{
    // Six accounts of 100 make a total of 600. The month serves only January's trend, which
    // compares with the December before.
    monat(QStringLiteral("200312"), {{41, "100"}, {42, "100"}, {43, "100"}, {44, "100"}, {45, "100"}, {46, "100"}});
    // Slots 1 and 2 cancel out on purpose: the sum of expenses is 0,00, yet each category has its
    // own figures and the month still counts as one with entries.
    monat(QStringLiteral("200401"), {{1, "10"}, {2, "-10"}, {21, "1000"}, {41, "700"}});
    monat(QStringLiteral("200403"), {{1, "20"}, {2, "-20"}, {21, "500"}, {41, "650"}});
    // The file exists but "x" stands where a number is due, so the month is damaged rather than
    // missing and must leave an error text behind.
    Testhilfe::schreibeDatei(QStringLiteral("200404.kbl"), "Ausgaben\r\nx\r\n");
    monat(QStringLiteral("200405"), {{1, "0,02"}, {2, "-0,02"}, {41, "600"}});
    // Only a balance: the month counts as read and ends the year at 550, but it must not enlarge
    // the divisor of the averages.
    monat(QStringLiteral("200406"), {{41, "550"}});
}

// A bare name, found through the current directory. The command line tests build a path beside the
// program instead, because the program takes its names from there.
const QString k_namen = QStringLiteral("kassenwaage.ini");

// A printed row: the name in 12 characters, then each cell right-aligned in 13.
QString druckzeile(const QString &name, const QStringList &zellen)
{
    // Pads short names but does not cut long ones, so a name of more than 12 characters would
    // shift the cells after it.
    QString zeile = name.leftJustified(12);
    // An empty cell becomes 13 blanks, and "1.000,00" with its 8 characters gets 5 in front.
    for (const QString &z : zellen)
        zeile += QString(13 - z.size(), u' ') + z;
    // Nothing is trimmed: a row that ends in an empty cell, such as the trend without an average,
    // is expected with its 13 trailing blanks.
    return zeile;
}

// A printer that keeps what it is given, or that the system lacks.
struct Testdrucker : Druckziel
{
    // Can be switched between two clicks on the same window, as the window works on this very
    // object.
    bool gibts = true;
    bool quer = false;
    QStringList zeilen;
    QString titel;
    [[nodiscard]] bool vorhanden() const override { return gibts; }
    void setzeQuerformat() override
    {
        // Throws before the flag is set, so `quer` tells that landscape was really accepted.
        if (!gibts)
            throw DruckerFehler(Meldung::keinStandardDrucker());
        quer = true;
    }
    // Each job replaces the one before; both printing calls record into the same two fields.
    void drucke(const QStringList &z, const QString &t) override { zeilen = z, titel = t; }
    void druckeAufEinerSeite(const QStringList &z, const QString &t) override { zeilen = z, titel = t; }
};
} // namespace

// Qt Test calls init() before and cleanup() after each test function and each of its data rows, so
// every row starts from fresh files. A slot named with _data supplies the rows for the test of the
// same name. The tests share the process-wide current directory, through which the month files are
// found.
class TestJahr : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The directory from before init(), to which cleanup() returns.
    QString m_alt;

private slots:
    void init()
    {
        m_alt = QDir::currentPath();
        // From here on relative file names, also those of a program started by a test, lead into
        // the temporary directory.
        QDir::setCurrent(m_dir.path());
        // zellenAufCent() calls JahrAlsCsv and Anzeigetext without a format and expects semicolons
        // and decimal commas, so the current format must be the German one.
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
        QByteArray namen = Testhilfe::namensdatei();
        // Two names that test the quoting in the CSV. This one holds a semicolon and quotes and is
        // quoted in both formats; "Zins, Bank" needs quotes only where the comma separates the
        // fields.
        namen.replace("3=Ausgabe 3", "3=Kauf;\"Neu\"");
        namen.replace("1=Einnahme 1", "1=Zins, Bank");
        QVERIFY(Testhilfe::schreibeDatei(k_namen, namen));
        jahr2004();
    }

    void cleanup()
    {
        // Leave the directory before it is deleted; otherwise the process would stand in one that
        // no longer exists.
        QDir::setCurrent(m_alt);
        // This removes the directory itself too, while m_dir lives on for the next test. It is
        // therefore made again below, or the next init() could not change into it.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void zahlenVonHand()
    {
        const Jahrestabelle t = ErstelleJahrestabelle(2004, k_namen);
        QCOMPARE(t.zeilen.size(), JahrZeilen);
        // The table keeps the blanks at the end of the name as they are in the names file; the CSV
        // is expected without them.
        QCOMPARE(t.zeilen.at(0), QStringLiteral("Ausgabe 1  "));
        QCOMPARE(t.zeilen.at(ZeileTrend), QStringLiteral("Trend"));
        QCOMPARE(t.spalten.at(2), QStringLiteral("März"));
        QCOMPARE(t.spalten.at(SpalteDurchschnitt), QStringLiteral("Durchschnitt"));
        // The six values not listed are false, which stands for July to December. April is false
        // as well, although its file exists.
        QCOMPARE(t.gelesen, (std::array<bool, 12>{true, false, true, false, true, true}));
        QCOMPARE(t.fehler[3], QStringLiteral("'x' ist kein gültiger Gleitkommawert"));
        QVERIFY(t.fehler[1].isEmpty()); // missing is no error

        const auto &w = t.werte;
        // An empty cell and an amount of zero are different things here: empty means that there is
        // no figure, Betrag() that the figure is 0,00.
        const auto leer = std::optional<Betrag>();
        // Expense 1: 10 + 20 + 0,02 = 30,02 in the three months with entries
        // (June holds only a balance); 10,00666 rounds to 10,01.
        QCOMPARE(t.mitEintraegen, (std::array<bool, 12>{true, false, true, false, true, false}));
        // The first index is the row, the second the column, with January at 0.
        QCOMPARE(w[0][0], eur("10"));
        QCOMPARE(w[0][1], leer);
        QCOMPARE(w[0][3], leer);     // the damaged April
        QCOMPARE(w[0][5], Betrag()); // June: a file, no entries
        QCOMPARE(w[0][SpalteJahr], eur("30,02"));
        QCOMPARE(w[0][SpalteDurchschnitt], eur("10,01"));
        QCOMPARE(w[1][SpalteDurchschnitt], eur("-10,01"));
        // Income 1: 1500 in three months with entries.
        QCOMPARE(w[20][SpalteJahr], eur("1500"));
        QCOMPARE(w[20][SpalteDurchschnitt], eur("500"));
        // An account: the last month's balance, no average.
        QCOMPARE(w[40][SpalteJahr], eur("550"));
        QCOMPARE(w[40][SpalteDurchschnitt], leer);
        QCOMPARE(w[ZeileSummeKonten][SpalteJahr], eur("550"));
        // 10 and -10 add up to zero, and a zero sum must still be an amount, not an empty cell.
        QCOMPARE(w[ZeileSummeAusgaben][0], Betrag());
        QCOMPARE(w[ZeileSummeEinnahmen][SpalteJahr], eur("1500"));
        QCOMPARE(w[ZeileSummeEinnahmen][SpalteDurchschnitt], eur("500"));
        // Trend: January against December (700 - 600); March has no February,
        // May no whole April; June falls by 50. The year: 100 - 50.
        QCOMPARE(w[ZeileTrend][0], eur("100"));
        QCOMPARE(w[ZeileTrend][2], leer);
        QCOMPARE(w[ZeileTrend][4], leer);
        QCOMPARE(w[ZeileTrend][5], eur("-50"));
        QCOMPARE(w[ZeileTrend][SpalteJahr], eur("50"));
        QCOMPARE(w[ZeileTrend][SpalteDurchschnitt], leer);
        // July on: empty.
        QCOMPARE(w[0][6], leer);
    }

    // A month with entries: an amount other than zero in any of the 40
    // categories; balances alone are none. Slots given as "slot=text".
    void monatMitEintraegen_data()
    {
        // The column names and types must match those in QFETCH exactly, or the test stops at run
        // time.
        QTest::addColumn<QStringList>("werte");
        QTest::addColumn<bool>("mitEintraegen");
        QTest::newRow("all zero") << QStringList{} << false;
        QTest::newRow("balances only") << QStringList{"41=100", "46=-5"} << false;
        QTest::newRow("the first expense") << QStringList{"1=12,50"} << true;
        QTest::newRow("sonstige, negative") << QStringList{"20=-3"} << true;
        // The smallest amount there is: one unit is a ten-thousandth, so a check that rounded to
        // cents first would miss it.
        QTest::newRow("the last income, a ten-thousandth") << QStringList{"40=0,0001"} << true;
        // Each slot counts by itself; a check of the month's sum would see 5 - 5 = 0 and wrongly
        // find no entries.
        QTest::newRow("entries that cancel out") << QStringList{"1=5", "21=-5", "41=7"} << true;
    }

    void monatMitEintraegen()
    {
        QFETCH(QStringList, werte);
        QFETCH(bool, mitEintraegen);
        // Slots that a row does not name stay as they are created here, and the row "all zero"
        // expects them to count as no entry.
        Blatt::Slotwerte w;
        for (const QString &s : werte)
            w[s.section(u'=', 0, 0).toInt()] = eur(s.section(u'=', 1).toLatin1().constData());
        QCOMPARE(MonatMitEintraegen(w), mitEintraegen);
    }

    // A year whose only file holds the balances typed at the prompt: no
    // month with entries, so no average; the first month with entries alone
    // makes the average, whatever months of balances stand beside it.
    void durchschnittOhneBlosseKontostaende()
    {
        // A year that jahr2004() does not touch, so these files are the only ones in it.
        monat(QStringLiteral("201101"), {{41, "900"}});
        Jahrestabelle t = ErstelleJahrestabelle(2011, k_namen);
        // The January file makes the sum an amount of zero. The average has no month to divide by
        // and must stay empty instead.
        QCOMPARE(t.werte[0][SpalteJahr], Betrag());
        QCOMPARE(t.werte[0][SpalteDurchschnitt], std::optional<Betrag>());
        QCOMPARE(t.werte[ZeileSummeAusgaben][SpalteDurchschnitt], std::optional<Betrag>());

        monat(QStringLiteral("201102"), {{1, "300"}, {21, "1200"}, {41, "1800"}});
        monat(QStringLiteral("201103"), {{41, "1800"}});
        // The table is a snapshot of the files, so it has to be built again after the two new
        // months.
        t = ErstelleJahrestabelle(2011, k_namen);
        // 300 divided by the one month with entries; dividing by the three months read would give
        // 100.
        QCOMPARE(t.werte[0][SpalteDurchschnitt], eur("300"));
        QCOMPARE(t.werte[ZeileSummeAusgaben][SpalteDurchschnitt], eur("300"));
        QCOMPARE(t.werte[ZeileSummeEinnahmen][SpalteDurchschnitt], eur("1200"));
        QCOMPARE(t.werte[20][SpalteDurchschnitt], eur("1200"));
    }

    void csv_data()
    {
        QTest::addColumn<bool>("deutsch");
        QTest::newRow("de_DE") << true;
        QTest::newRow("en_US") << false;
    }

    void csv()
    {
        QFETCH(bool, deutsch);
        const Zahlenformat f = deutsch ? Zahlenformat::deutsch() : Zahlenformat::englisch();
        const QByteArray csv = JahrAlsCsv(ErstelleJahrestabelle(2004, k_namen), f);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        QVERIFY(csv.endsWith("\r\n"));
        // mid(3) drops the three bytes of the byte order mark, and chopped(1) the last line feed,
        // which would otherwise yield an empty line at the end. The carriage returns stay on the
        // lines, to be checked below.
        const QList<QByteArray> zeilen = csv.mid(3).chopped(1).split('\n');
        QCOMPARE(zeilen.size(), 1 + JahrZeilen);
        for (const QByteArray &z : zeilen)
            QVERIFY(z.endsWith('\r'));
        const auto zeile = [&](int i) { return QString::fromUtf8(zeilen.at(i).chopped(1)); };
        if (deutsch) {
            QCOMPARE(zeile(0), QStringLiteral("Position;Januar;Februar;März;April;Mai;Juni;Juli;August;September;"
                                              "Oktober;November;Dezember;Jahr;Durchschnitt"));
            // February (missing) and April (damaged) are empty fields, while June, read but
            // without entries, shows 0,00.
            QCOMPARE(zeile(1), QStringLiteral("Ausgabe 1;10,00;;20,00;;0,02;0,00;;;;;;;30,02;10,01"));
            QCOMPARE(zeile(3), QStringLiteral("\"Kauf;\"\"Neu\"\"\";0,00;;0,00;;0,00;0,00;;;;;;;0,00;0,00"));
            // The CSV has no thousands separator, unlike the printed page, which shows 1.000,00.
            QCOMPARE(zeile(21), QStringLiteral("Zins, Bank;1000,00;;500,00;;0,00;0,00;;;;;;;1500,00;500,00"));
            QCOMPARE(zeile(41), QStringLiteral("Girokonto;700,00;;650,00;;600,00;550,00;;;;;;;550,00;"));
            QCOMPARE(zeile(50), QStringLiteral("Trend;100,00;;;;;-50,00;;;;;;;50,00;"));
        } else {
            // The format changes the separators and the decimal sign only; the heads remain
            // German.
            QCOMPARE(zeile(0), QStringLiteral("Position,Januar,Februar,März,April,Mai,Juni,Juli,August,September,"
                                              "Oktober,November,Dezember,Jahr,Durchschnitt"));
            QCOMPARE(zeile(1), QStringLiteral("Ausgabe 1,10.00,,20.00,,0.02,0.00,,,,,,,30.02,10.01"));
            QCOMPARE(zeile(2), QStringLiteral("Ausgabe 2,-10.00,,-20.00,,-0.02,0.00,,,,,,,-30.02,-10.01"));
            QCOMPARE(zeile(3), QStringLiteral("\"Kauf;\"\"Neu\"\"\",0.00,,0.00,,0.00,0.00,,,,,,,0.00,0.00"));
            QCOMPARE(zeile(21), QStringLiteral("\"Zins, Bank\",1000.00,,500.00,,0.00,0.00,,,,,,,1500.00,500.00"));
            QCOMPARE(zeile(47), QStringLiteral("Summe Ausgaben,0.00,,0.00,,0.00,0.00,,,,,,,0.00,0.00"));
        }
    }

    // Each cell holds its amount to the cent; the sums' "Jahr" adds the cells
    // as shown, "Durchschnitt" divides that, and a month's sums add its
    // category cells as shown. January and February of 2010 with the amounts
    // given as "slot=text"; the expected texts of one row: January, February,
    // Jahr and Durchschnitt.
    void zellenAufCent_data()
    {
        QTest::addColumn<QStringList>("januar");
        QTest::addColumn<QStringList>("februar");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QStringList>("erwartet");
        // Halves round away from zero: -1,005 becomes -1,01, twice that is -2,02. Adding before
        // rounding would give -2,01.
        QTest::newRow("below a cent, negative") << QStringList{"1=-1,005"} << QStringList{"1=-1,005"} << 0
                                                << QStringList{"-1,01", "-1,01", "-2,02", "-1,01"};
        // The raw amounts add up to 0,008, which would show as 0,01 beside two cells of 0,00.
        QTest::newRow("below a half") << QStringList{"1=0,004"} << QStringList{"1=0,004"} << 0
                                      << QStringList{"0,00", "0,00", "0,00", "0,00"};
        // The cells 0,13 and 0,14 give 0,27, and half of that, 0,135, rounds to 0,14. From the raw
        // 0,26 the average would be 0,13.
        QTest::newRow("halves, the average of the cells")
            << QStringList{"21=0,125"} << QStringList{"21=0,135"} << 20 << QStringList{"0,13", "0,14", "0,27", "0,14"};
        // January's raw sum is 0,012 and would show as 0,01, though its three cells all read 0,00.
        // The row constant is cast because the column holds an int, and the types must agree.
        QTest::newRow("expenses: the cells shown")
            << QStringList{"1=0,004", "2=0,004", "3=0,004"} << QStringList{"20=0,0049"} << int(ZeileSummeAusgaben)
            << QStringList{"0,00", "0,00", "0,00", "0,00"};
        // January is twice -0,01, February once, so the year is -0,03 and the average -0,015,
        // rounded to -0,02. The raw sum of the year, -0,015, would show as -0,02.
        QTest::newRow("income: negative halves")
            << QStringList{"21=-0,005", "22=-0,005"} << QStringList{"21=-0,005"} << int(ZeileSummeEinnahmen)
            << QStringList{"-0,02", "-0,01", "-0,03", "-0,02"};
        const QStringList konten1{"41=0,005", "42=0,005"};
        const QStringList konten2{"41=0,004"};
        QTest::newRow("accounts: the cells shown")
            << konten1 << konten2 << int(ZeileSummeKonten) << QStringList{"0,02", "0,00", "0,00", ""};
        // January is empty because there is no December 2009. February is 0,00 - 0,02 = -0,02; the
        // raw totals would give 0,004 - 0,010 = -0,006, shown as -0,01.
        QTest::newRow("trend: of the totals shown")
            << konten1 << konten2 << int(ZeileTrend) << QStringList{"", "-0,02", "-0,02", ""};
        QTest::newRow("an account: the last balance")
            << QStringList{"41=0,005"} << QStringList{"41=1,115"} << 40 << QStringList{"0,01", "1,12", "1,12", ""};
    }

    // The overview prints through the program's printer, on one landscape
    // page, and its handlers' errors reach the error box as the main window's do.
    void druckenImFehlernetz()
    {
        jahr2004();
        Meldungen::setzeAntwortmodus(true);
        // A failed QCOMPARE or QVERIFY returns from the function at once; the guard resets the
        // mode on that way out too, so that later tests do not inherit it.
        const auto aus = qScopeGuard([] { Meldungen::setzeAntwortmodus(false); });
        // Declared before the window, so it is destroyed after it and the window's reference stays
        // valid to the end.
        Testdrucker drucker;
        const std::unique_ptr<QWidget> fenster(ErstelleJahresfenster(2004, k_namen, drucker));
        auto *drucken = fenster->findChild<QPushButton *>(QStringLiteral("drucken"));
        QVERIFY(drucken);
        drucken->click();
        QVERIFY(drucker.quer);
        QCOMPARE(drucker.zeilen, JahrAlsZeilen(ErstelleJahrestabelle(2004, k_namen)));
        QCOMPARE(drucker.zeilen.size(), 3 + JahrZeilen);
        QCOMPARE(drucker.zeilen.at(0), QStringLiteral("Budgetlotsenbuch  Jahresübersicht 2004"));
        QCOMPARE(drucker.zeilen.at(3 + 20),
                 druckzeile(QStringLiteral("Zins, Bank"), {"1.000,00", "", "500,00", "", "0,00", "0,00", "", "", "", "",
                                                           "", "", "1.500,00", "500,00"}));
        QCOMPARE(drucker.zeilen.at(3 + ZeileTrend),
                 druckzeile(QStringLiteral("Trend"),
                            {"100,00", "", "", "", "", "-50,00", "", "", "", "", "", "", "50,00", ""}));
        QCOMPARE(drucker.titel, QStringLiteral("Budgetlotsenbuch Jahresübersicht"));
        QVERIFY(Meldungen::nimmGezeigte().isEmpty());

        // Now setzeQuerformat() throws inside the click handler. The exception must not escape
        // through click(); it has to arrive as one error message with the overview as its owner.
        drucker.gibts = false;
        drucken->click();
        const QList<Meldungen::Eintrag> gezeigt = Meldungen::nimmGezeigte();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.first().art, Meldungen::Art::Fehler);
        QCOMPARE(gezeigt.first().text, QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt."));
        QCOMPARE(gezeigt.first().eigner, fenster.get());
    }

    void zellenAufCent()
    {
        QFETCH(QStringList, januar);
        QFETCH(QStringList, februar);
        QFETCH(int, zeile);
        QFETCH(QStringList, erwartet);
        // Turns {"21=0,125"} into the map 21 -> "0,125" that monat() takes.
        const auto alsWerte = [](const QStringList &l) {
            QMap<int, QString> werte;
            for (const QString &s : l)
                werte.insert(s.section(u'=', 0, 0).toInt(), s.section(u'=', 1));
            return werte;
        };
        monat(QStringLiteral("201001"), alsWerte(januar));
        monat(QStringLiteral("201002"), alsWerte(februar));
        // The same four columns are read from the table, the CSV and the window, each compared
        // with the same expected texts.
        const QList<int> spalten{0, 1, SpalteJahr, SpalteDurchschnitt};

        const Jahrestabelle t = ErstelleJahrestabelle(2010, k_namen);
        QStringList tabelle;
        for (const int s : spalten) {
            const auto &w = t.werte[size_t(zeile)][size_t(s)];
            tabelle << (w ? Anzeigetext(*w) : QString());
        }
        QCOMPARE(tabelle, erwartet);

        const QList<QByteArray> csv = JahrAlsCsv(t).split('\n');
        // One line on for the heads, and below one field on for the name. The plain split works
        // only for rows whose name holds no semicolon, so row 2 with its quoted name cannot be
        // tested this way. Amounts from 1000 on would not fit either, as only the CSV leaves out
        // the thousands separator.
        const QStringList felder = QString::fromUtf8(csv.at(1 + zeile).chopped(1)).split(u';');
        QStringList csvTexte;
        for (const int s : spalten)
            csvTexte << felder.at(1 + s);
        QCOMPARE(csvTexte, erwartet);

        Testdrucker drucker;
        const std::unique_ptr<QWidget> fenster(ErstelleJahresfenster(2010, k_namen, drucker));
        const auto *zellen = fenster->findChild<QTableWidget *>(QStringLiteral("tabelle"));
        QVERIFY(zellen);
        QStringList fensterTexte;
        // The item is used without a check for null, so the window must set one for empty cells
        // too, such as January's trend.
        for (const int s : spalten)
            fensterTexte << zellen->item(zeile, s)->text();
        QCOMPARE(fensterTexte, erwartet);

        // The table holds what it shows, for every cell: print and chart read it too.
        for (const auto &reihe : t.werte)
            for (const auto &w : reihe)
                QVERIFY(!w || w->einheiten() % 100 == 0);
    }

    // --csv JAHR: the table on standard output, damaged months on standard error.
    void befehlszeile_data()
    {
        QTest::addColumn<QString>("jahr");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("fehlerausgabe");
        // Lines of the table on standard output, with the names beside the program.
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("2004") << "2004" << 0 << "200404.kbl: 'x' ist kein gültiger Gleitkommawert\n"
                              << QStringList{"Miete;10,00;;20,00;;0,02;0,00;;;;;;;30,02;10,01",
                                             "Gehalt;1000,00;;500,00;;0,00;0,00;;;;;;;1500,00;500,00",
                                             "Trend;100,00;;;;;-50,00;;;;;;;50,00;"};
        // The last year allowed. A year without files is no error: the rows come with their names
        // and 14 empty fields.
        QTest::newRow("an empty year") << "2199" << 0 << ""
                                       << QStringList{"Miete;;;;;;;;;;;;;;", "Summe Ausgaben;;;;;;;;;;;;;;"};
        QTest::newRow("three digits") << "204" << 2 << "Kein gültiges Jahr: '204' (vierstellig, 1900 bis 2199)\n"
                                      << QStringList{};
        QTest::newRow("too late") << "2200" << 2 << "Kein gültiges Jahr: '2200' (vierstellig, 1900 bis 2199)\n"
                                  << QStringList{};
        QTest::newRow("too early") << "1899" << 2 << "Kein gültiges Jahr: '1899' (vierstellig, 1900 bis 2199)\n"
                                   << QStringList{};
        // Four characters long, but a plain conversion to a number would accept the sign; only
        // digits may pass.
        QTest::newRow("sign") << "+204" << 2 << "Kein gültiges Jahr: '+204' (vierstellig, 1900 bis 2199)\n"
                              << QStringList{};
        // The empty text stands for --csv with no argument after it.
        QTest::newRow("missing") << "" << 2 << "Kein gültiges Jahr: '' (vierstellig, 1900 bis 2199)\n" << QStringList{};
        // QString::toInt ignores white space at the end and would read 2004 here, so the check has
        // to look at the characters themselves.
        QTest::newRow("line break") << "2004\n"
                                    << 2 << "Kein gültiges Jahr: '2004\n' (vierstellig, 1900 bis 2199)\n"
                                    << QStringList{};
    }

    void befehlszeile()
    {
        QFETCH(QString, jahr);
        QFETCH(int, status);
        QFETCH(QString, fehlerausgabe);
        QFETCH(QStringList, zeilen);
        QProcess p;
        p.setProcessEnvironment(Testhilfe::umgebungOhneFenster());
        // The program inherits the current directory and so reads the month files written by
        // init().
        p.start(QStringLiteral(BLB_PROGRAMM),
                jahr.isEmpty() ? QStringList{QStringLiteral("--csv")} : QStringList{QStringLiteral("--csv"), jahr});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), status);
        // Compared whole, so any additional line on standard error fails the test.
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), fehlerausgabe);
        const QByteArray aus = p.readAllStandardOutput();
        if (status == 0) {
            const QString namen = QFileInfo(QStringLiteral(BLB_PROGRAMM)).dir().filePath(k_namen);
            // The expected table comes from the same functions the program is built on; the lines
            // written out in the data check the content independently of them.
            QCOMPARE(aus, JahrAlsCsv(ErstelleJahrestabelle(jahr.toInt(), namen), Zahlenformat::deutsch()));
            // With a line end on both sides only a complete line matches, not a part of one.
            for (const QString &z : zeilen)
                QVERIFY2(aus.contains("\r\n" + z.toUtf8() + "\r\n"), qPrintable(z));
        } else {
            QVERIFY(aus.isEmpty());
        }
    }

    // A write that fails, on either channel, ends with exit status 1; one on
    // standard output is named on standard error.
    void befehlszeileSchreibfehler_data()
    {
        QTest::addColumn<QString>("kanal");
        QTest::addColumn<QString>("fehlerausgabe");
        const QString beschaedigt = QStringLiteral("200404.kbl: 'x' ist kein gültiger Gleitkommawert\n");
        const QString ausgabe = QStringLiteral("Die Ausgabe kann nicht geschrieben werden\n");
        // The order matters: the damaged month is reported first, then the failed write.
        QTest::newRow("standard output full") << "aus voll" << beschaedigt + ausgabe;
        QTest::newRow("standard output closed") << "aus zu" << beschaedigt + ausgabe;
        // What goes to the full device cannot be read back, so the text is empty and the exit
        // status alone tells of the failure.
        QTest::newRow("standard error full") << "fehler voll" << QString();
    }

    void befehlszeileSchreibfehler()
    {
        QFETCH(QString, kanal);
        QFETCH(QString, fehlerausgabe);
        QProcess p;
        p.setProcessEnvironment(Testhilfe::umgebungOhneFenster());
        // Every write to /dev/full fails for lack of space. The modifier for "aus zu" runs in the
        // child before the program starts, so it closes the child's standard output and not that
        // of the test.
        if (kanal == QLatin1String("aus voll"))
            p.setStandardOutputFile(QStringLiteral("/dev/full"));
        else if (kanal == QLatin1String("aus zu"))
            p.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
        else
            p.setStandardErrorFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(BLB_PROGRAMM), {QStringLiteral("--csv"), QStringLiteral("2004")});
        QVERIFY(p.waitForFinished(30000));
        // Checked first, because the exit code means nothing after a crash.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), fehlerausgabe);
        if (kanal == QLatin1String("fehler voll")) {
            // The table itself is still written whole.
            const QString namen = QFileInfo(QStringLiteral(BLB_PROGRAMM)).dir().filePath(k_namen);
            const QByteArray aus = p.readAllStandardOutput();
            QCOMPARE(aus, JahrAlsCsv(ErstelleJahrestabelle(2004, namen), Zahlenformat::deutsch()));
            QVERIFY(aus.contains("\r\nMiete;10,00;;20,00;;0,02;0,00;;;;;;;30,02;10,01\r\n"));
        }
    }
};

QTEST_MAIN(TestJahr)
#include "test_jahr.moc"
