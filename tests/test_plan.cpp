// Plan and actual: the plan file, the comparison of a year of month files with
// it worked out by hand (every column, a month without a file, a damaged one,
// one with balances only, a category without a plan, lines of one and of
// twelve amounts, amounts below a cent), its CSV, the fillings and the
// command line.
#include "base/versionen.h"
#include "report/jahresuebersicht.h"
#include "report/planvergleich.h"
#include "testhilfe.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {
// A month file: slot s holds the text of `werte` (slot -> text), every other slot "0".
void monat(const QString &stamm, const QMap<int, QString> &werte)
{
    // Slots 1 to 20 are the expenses A1 to A20, 21 to 40 the income E1 to E20, and slot 41 holds a
    // balance. The file goes to the current folder, so init must have switched to the test's
    // folder first.
    Testhilfe::schreibeDatei(Monatsdateiname(stamm), Testhilfe::alsDatei(Testhilfe::monatsdateiZeilen(
                                                         [&](int s) { return werte.value(s, QStringLiteral("0")); })));
}

// Returns an optional because Plan::fuer and jedenMonat do, and QCOMPARE wants the same type on
// both sides. The German format is passed explicitly, so the result does not hang on the current
// setting.
std::optional<Betrag> eur(const char *text) { return LeseBetrag(QString::fromLatin1(text), Zahlenformat::deutsch()); }
// No plan at all, which the tests keep apart from a planned amount of zero.
const std::optional<Betrag> leer;

// March 2003; of 2004: January, March whole, February missing, April with
// balances only, May damaged. Expense 1 of March below a cent (120,005),
// expense 2 as well (0,004); expense 3 without a plan.
void jahr2004()
{
    // The only month of the year before, so just the March comparisons have a value in the column
    // for the same month a year earlier.
    monat(QStringLiteral("200303"), {{1, "90"}, {21, "1000"}});
    monat(QStringLiteral("200401"), {{1, "100"}, {2, "50"}, {21, "1000"}, {41, "500"}});
    monat(QStringLiteral("200403"), {{1, "120,005"}, {2, "0,004"}, {3, "7"}, {21, "950"}, {41, "400"}});
    // The file can be read, but all its categories are zero. That sets April apart from February,
    // which has no file, and from May, whose file cannot be read.
    monat(QStringLiteral("200404"), {{41, "300"}});
    // The second line is no number, so reading fails there; vergleichMonate and befehlszeile
    // expect the message that names 'x'.
    Testhilfe::schreibeDatei(QStringLiteral("200405.kbl"), "Ausgaben\r\nx\r\n");
}

// Expense 1 the same every month, expense 2 by month (January 40, no plan in
// February, March 45,50), income 1 with a decimal point, a bad line 5.
const QByteArray k_plan = "# Plan 2004\r\n"
                          "A1;100,00\r\n"
                          "A2;40;;45,5;;;;;;;;;\r\n"
                          "E1;1000.00   # Gehalt\r\n"
                          "A3;x\r\n";

// A relative name: in the test's folder it is the file init writes, while befehlszeile looks up
// the same name beside the program and so gets other category names.
const QString k_namen = QStringLiteral("kassenwaage.ini");

// The row's cells as the CSV writes them, in its column order.
QStringList zellen(const Vergleichszeile &z)
{
    // An empty value becomes "-", so a row can tell a cell without a value from one that shows
    // 0,00.
    const auto t = [](const std::optional<Betrag> &b) { return b ? Anzeigetext(*b) : QStringLiteral("-"); };
    return {
        t(z.plan),    t(z.ist),    t(z.abweichung),    z.prozent ? QString::number(*z.prozent) : QStringLiteral("-"),
        t(z.planBis), t(z.istBis), t(z.abweichungBis), t(z.istVorjahr)};
}
} // namespace

// Each test, and each row of a data-driven one, starts with the same month files, names and plan
// in an otherwise empty folder. The code under test is given years and relative names, so the
// current folder decides which files it finds.
class TestPlan : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The folder to return to, taken anew before each test.
    QString m_alt;

private slots:
    // The switch of folder comes before any writing, since all the files have relative names. The
    // number format is set as well, because it is a shared setting that the displayed amounts
    // depend on.
    void init()
    {
        m_alt = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
        QByteArray namen = Testhilfe::namensdatei();
        // Two names that are awkward in a CSV: one starts with a minus sign, the other contains
        // the German separator. The csv test checks how each is written.
        namen.replace("4=Ausgabe 4", "4=-Miete");
        namen.replace("5=Ausgabe 5", "5=Kauf;neu");
        QVERIFY(Testhilfe::schreibeDatei(k_namen, namen));
        jahr2004();
        QVERIFY(Testhilfe::schreibeDatei(Plandateiname(2004), k_plan));
    }

    // Leaves the folder before removing it, as some systems refuse to delete the current one. It
    // is made again because m_dir lives as long as the test object and creates its folder only
    // once.
    void cleanup()
    {
        QDir::setCurrent(m_alt);
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void plandatei()
    {
        const Planlesung l = LesePlandatei(2004);
        QCOMPARE(l.fehler.size(), 1);
        QCOMPARE(l.fehler.front().zeile, 5);
        QCOMPARE(l.fehler.front().text, QStringLiteral("A3;x"));
        QCOMPARE(PlanfehlerText(2004, l.fehler.front()),
                 QStringLiteral("2004.plan, Zeile 5: 'x' ist kein gültiger Betrag"));
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(l.plan.fuer(1, m), eur("100"));
        // In a line of twelve an empty field means no plan for that month, not a plan of zero:
        // February of A2 is empty between 40 and 45,50.
        QCOMPARE(l.plan.fuer(2, 1), eur("40"));
        QCOMPARE(l.plan.fuer(2, 2), leer);
        QCOMPARE(l.plan.fuer(2, 3), eur("45,5"));
        QCOMPARE(l.plan.fuer(2, 12), leer);
        // E1 is slot 21. Its amount is written with a decimal point and followed by blanks and a
        // comment, none of which may disturb the value.
        QCOMPARE(l.plan.fuer(21, 7), eur("1000"));
        QVERIFY(!l.plan.geplant(3));
        // jedenMonat yields an amount only when all twelve months are alike: 100 for A1, nothing
        // for A2.
        QCOMPARE(l.plan.jedenMonat(1), eur("100"));
        QCOMPARE(l.plan.jedenMonat(2), leer);
        // No file, no plan and nothing wrong.
        const Planlesung keine = LesePlandatei(2005);
        QCOMPARE(keine.plan, Plan());
        QVERIFY(keine.fehler.isEmpty());
    }

    // One line of a plan file after a good one: what it plans for slot 7 in
    // January and December, or its error.
    void planzeile_data()
    {
        // The line under test is the third of its text, hence "Zeile 3" in the errors. An empty
        // amount column means no plan in that month, an empty error column that the line is
        // accepted.
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("januar");
        QTest::addColumn<QString>("dezember");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("one amount") << "A7;850,00"
                                    << "850,00"
                                    << "850,00"
                                    << "";
        QTest::newRow("a point") << "A7;850.5"
                                 << "850,50"
                                 << "850,50"
                                 << "";
        // Plan amounts are cut to the cent, 12,349 to 12,34, whereas the comparison rounds actual
        // amounts, 120,005 to 120,01.
        QTest::newRow("below a cent, cut") << "A7;12,349"
                                           << "12,34"
                                           << "12,34"
                                           << "";
        QTest::newRow("negative") << "A7;-5"
                                  << "-5,00"
                                  << "-5,00"
                                  << "";
        QTest::newRow("blanks and a comment") << " A7 ; 1,5 # Miete"
                                              << "1,50"
                                              << "1,50"
                                              << "";
        // Twelve different amounts, so that January and December also prove the order of the
        // fields.
        QTest::newRow("twelve") << "A7;1;2;3;4;5;6;7;8;9;10;11;12"
                                << "1,00"
                                << "12,00"
                                << "";
        // Eleven empty fields and a 3: the empty ones are allowed as long as the line has its
        // twelve.
        QTest::newRow("twelve with gaps") << "A7;;;;;;;;;;;;3"
                                          << ""
                                          << "3,00"
                                          << "";
        QTest::newRow("a comment alone") << "   # A7;5"
                                         << ""
                                         << ""
                                         << "";
        // Expenses end at A20. A21 must not run on into slot 21, which belongs to E1.
        QTest::newRow("unknown category") << "A21;5"
                                          << ""
                                          << ""
                                          << "Zeile 3: unbekannter Posten 'A21' (A1 bis A20, E1 bis E20)";
        QTest::newRow("an account") << "K1;5"
                                    << ""
                                    << ""
                                    << "Zeile 3: unbekannter Posten 'K1' (A1 bis A20, E1 bis E20)";
        QTest::newRow("two amounts") << "A7;1;2"
                                     << ""
                                     << ""
                                     << "Zeile 3: A7 braucht einen Betrag oder zwölf, durch ';' getrennt";
        // Without a semicolon there is no amount field, so the count is wrong. In the next row the
        // semicolon makes one empty field: the count is right, but a single amount must not be
        // empty.
        QTest::newRow("no amount") << "A7"
                                   << ""
                                   << ""
                                   << "Zeile 3: A7 braucht einen Betrag oder zwölf, durch ';' getrennt";
        QTest::newRow("an empty amount") << "A7;"
                                         << ""
                                         << ""
                                         << "Zeile 3: '' ist kein gültiger Betrag";
        // A point is accepted as the decimal sign, as in 850.5, but not for grouping thousands.
        QTest::newRow("thousands") << "A7;1.000,00"
                                   << ""
                                   << ""
                                   << "Zeile 3: '1.000,00' ist kein gültiger Betrag";
        QTest::newRow("an exponent") << "A7;1e5"
                                     << ""
                                     << ""
                                     << "Zeile 3: '1e5' ist kein gültiger Betrag";
        QTest::newRow("an exponent among twelve") << "A7;1;2;3;4;5;6;7;8;9;10;11;1,5E2"
                                                  << ""
                                                  << ""
                                                  << "Zeile 3: '1,5E2' ist kein gültiger Betrag";
        // One bad field discards the whole line, so January stays without a plan although its 1 is
        // valid.
        QTest::newRow("a word among twelve") << "A7;1;2;3;4;5;6;7;8;9;10;11;zwölf"
                                             << ""
                                             << ""
                                             << "Zeile 3: 'zwölf' ist kein gültiger Betrag";
        // The first line for a category wins: the repeated one is reported with the line it
        // clashes with, and A1 keeps its 1.
        QTest::newRow("twice") << "A1;5"
                               << ""
                               << ""
                               << "Zeile 3: A1 steht schon in Zeile 2";
    }

    void planzeile()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, januar);
        QFETCH(QString, dezember);
        QFETCH(QString, fehler);
        // The line ends are mixed on purpose, "\n" and "\r\n", and the last line has none; the
        // reader has to cope with each. The good lines before and after show that an error does
        // not spread.
        const Planlesung l = LesePlantext(QStringLiteral("# Kopf\nA1;1\r\n") + zeile + QStringLiteral("\nA2;2"));
        const auto text = [](const std::optional<Betrag> &b) { return b ? Anzeigetext(*b) : QString(); };
        QCOMPARE(text(l.plan.fuer(7, 1)), januar);
        QCOMPARE(text(l.plan.fuer(7, 12)), dezember);
        QStringList fehlerTexte;
        for (const Planzeilenfehler &f : l.fehler)
            fehlerTexte << QStringLiteral("Zeile %1: %2").arg(f.zeile).arg(f.meldung);
        // All errors are joined, so a second, unexpected one fails the comparison as well.
        QCOMPARE(fehlerTexte.join(u'\n'), fehler);
        // The lines around it apply.
        QCOMPARE(l.plan.fuer(1, 6), eur("1"));
        QCOMPARE(l.plan.fuer(2, 6), eur("2"));
    }

    // Written with "," and one amount where all months are alike, read back
    // the same; saved safely with the replaced file kept as a version.
    void planSpeichern()
    {
        // Only the plan is taken over, not the errors. The bad line A3;x and the comment behind E1
        // are therefore absent from the text written below.
        Plan p = LesePlandatei(2004).plan;
        // Slot 40 is E20, the last category. With December alone filled, its line needs eleven
        // empty fields before the amount.
        p.setze(40, 12, eur("-0,5"));
        // Amounts get two decimals and no thousands separator, which the reader would reject.
        // Categories without a plan get no line.
        QCOMPARE(PlanAlsText(p, 2004),
                 QByteArray("# Plan 2004: Posten;Betrag jeden Monats oder zwölf Beträge, Januar bis Dezember\r\n"
                            "A1;100,00\r\n"
                            "A2;40,00;;45,50;;;;;;;;;\r\n"
                            "E1;1000,00\r\n"
                            "E20;;;;;;;;;;;;-0,50\r\n"));
        QVERIFY(SpeicherePlan(p, 2004));
        QCOMPARE(LesePlandatei(2004).plan, p);
        QVERIFY(LesePlandatei(2004).fehler.isEmpty());
        QCOMPARE(Versionen::von(Plandateiname(2004)).size(), 1);
        // The kept version is byte for byte the replaced file, its bad line and comments included.
        QCOMPARE(Testhilfe::liesDatei(Versionen::von(Plandateiname(2004)).front()), k_plan);
        // A byte order mark from another editor is no part of the first line.
        QVERIFY(Testhilfe::schreibeDatei(Plandateiname(2004), "\xEF\xBB\xBF"
                                                              "A1;7\n"));
        // The literal above is in two parts because a hexadecimal escape takes in every hex digit
        // that follows: "\xBF" directly before "A1" would be read as one oversized escape.
        QCOMPARE(LesePlandatei(2004).plan.fuer(1, 1), eur("7"));
        QVERIFY(LesePlandatei(2004).fehler.isEmpty());
    }

    // Every column of March 2004 and of the months around it, by hand. The
    // cells: Plan, Ist, Abweichung, Prozent, Plan bis Monat, Ist bis Monat,
    // Abweichung bis Monat, Ist Vorjahresmonat ("-" an empty cell).
    void vergleich_data()
    {
        // The row index is the slot less one: 0 to 19 are the expenses, 20 to 39 the income, then
        // come the two sums. A row stands out when an expense lies above its plan or an income
        // below it.
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<bool>("auffaellig");
        QTest::addColumn<bool>("auffaelligBis");
        // March: January and March count (February has no file).
        QTest::newRow("March, one amount, above the plan, below a cent")
            << 3 << 0 << QStringList{"100,00", "120,01", "20,01", "120", "200,00", "220,01", "20,01", "90,00"} << true
            << true;
        // The actual 0,004 counts as 0,00. Up to March the plan is 40 + 45,50 = 85,50 and the
        // actual 50,00, which gives -35,50; an expense below its plan does not stand out.
        QTest::newRow("March, twelve amounts, below a cent")
            << 3 << 1 << QStringList{"45,50", "0,00", "-45,50", "0", "85,50", "50,00", "-35,50", "0,00"} << false
            << false;
        // Without a plan there is nothing to deviate from, so plan, deviation and percentage stay
        // empty, while the actual amounts are still shown.
        QTest::newRow("March, no plan") << 3 << 2 << QStringList{"-", "7,00", "-", "-", "-", "7,00", "-", "0,00"}
                                        << false << false;
        // 950 of 1000 is 95 %. The same negative deviation that is harmless for an expense stands
        // out here, because it is income.
        QTest::newRow("March, income below the plan")
            << 3 << 20
            << QStringList{"1.000,00", "950,00", "-50,00", "95", "2.000,00", "1.950,00", "-50,00", "1.000,00"} << true
            << true;
        QTest::newRow("March, income without a plan")
            << 3 << 21 << QStringList{"-", "0,00", "-", "-", "-", "0,00", "-", "0,00"} << false << false;
        // The sum adds the amounts after rounding, 120,01 + 0,00 + 7,00 = 127,01, and includes
        // expense 3, which has no plan. The plan is 100 + 45,50 = 145,50, so 127,01 is 87 % of it.
        QTest::newRow("March, expenses") << 3 << int(VergleichSummeAusgaben)
                                         << QStringList{"145,50", "127,01", "-18,49", "87",
                                                        "285,50", "277,01", "-8,49",  "90,00"}
                                         << false << false;
        QTest::newRow("March, income") << 3 << int(VergleichSummeEinnahmen)
                                       << QStringList{"1.000,00", "950,00",   "-50,00", "95",
                                                      "2.000,00", "1.950,00", "-50,00", "1.000,00"}
                                       << true << true;
        // February has no file: its own cells empty, January still counts.
        QTest::newRow("February, no file")
            << 2 << 0 << QStringList{"100,00", "-", "-", "-", "100,00", "100,00", "0,00", "-"} << false << false;
        // The month and the year so far are judged separately: nothing is planned for February,
        // yet January's 50 against 40 makes the second part stand out.
        QTest::newRow("February, no plan that month")
            << 2 << 1 << QStringList{"-", "-", "-", "-", "40,00", "50,00", "10,00", "-"} << false << true;
        // April holds balances only: its cells are there, it counts in no sum.
        QTest::newRow("April, balances only")
            << 4 << 0 << QStringList{"100,00", "0,00", "-100,00", "0", "200,00", "220,01", "20,01", "-"} << false
            << true;
        // May is damaged: as missing.
        QTest::newRow("May, damaged") << 5 << 0
                                      << QStringList{"100,00", "-", "-", "-", "200,00", "220,01", "20,01", "-"} << false
                                      << true;
        // Only expense 1 has a plan for May, hence 100,00. The figures up to the month are those
        // of March, since neither April nor May counts.
        QTest::newRow("May, expenses") << 5 << int(VergleichSummeAusgaben)
                                       << QStringList{"100,00", "-", "-", "-", "285,50", "277,01", "-8,49", "-"}
                                       << false << false;
    }

    // The last loop goes through every row of the comparison, not just the expected one, so a
    // fraction of a cent anywhere fails the test. A cent is 100 einheiten.
    void vergleich()
    {
        QFETCH(int, monat);
        QFETCH(int, zeile);
        QFETCH(QStringList, erwartet);
        QFETCH(bool, auffaellig);
        QFETCH(bool, auffaelligBis);
        const Planlesung l = LesePlandatei(2004);
        const Planvergleich v = ErstellePlanvergleich(2004, monat, l.plan, k_namen);
        const Vergleichszeile &z = v.zeilen[size_t(zeile)];
        QCOMPARE(zellen(z), erwartet);
        QCOMPARE(z.auffaellig, auffaellig);
        QCOMPARE(z.auffaelligBis, auffaelligBis);
        // Every cell holds whole cents.
        for (const Vergleichszeile &r : v.zeilen)
            for (const auto &b : {r.plan, r.ist, r.abweichung, r.planBis, r.istBis, r.abweichungBis, r.istVorjahr})
                QVERIFY(!b || b->einheiten() % 100 == 0);
    }

    void vergleichMonate()
    {
        const Plan plan = LesePlandatei(2004).plan;
        const Planvergleich maerz = ErstellePlanvergleich(2004, 3, plan, k_namen);
        QVERIFY(maerz.monatGelesen);
        // January and March. February's missing file is no error either, as the empty list below
        // shows.
        QCOMPARE(maerz.monateMitEintraegen, 2);
        QVERIFY(maerz.fehler.isEmpty());
        QCOMPARE(maerz.zeilen[0].name, QStringLiteral("Ausgabe 1"));
        QCOMPARE(maerz.zeilen[20].name, QStringLiteral("Einnahme 1"));
        QCOMPARE(maerz.zeilen[VergleichSummeEinnahmen].name, QStringLiteral("Summe Einnahmen"));
        // (950 - 127,01) / 950 = 86,63 %; (1000 - 145,50) / 1000 = 85,45 %, half away from zero.
        QCOMPARE(SparquoteText(maerz.sparquote.ist), QStringLiteral("86,6 %"));
        QCOMPARE(SparquoteText(maerz.sparquote.plan), QStringLiteral("85,5 %"));
        // From March 2003: (1000 - 90) / 1000 = 91,0 %.
        QCOMPARE(SparquoteText(maerz.sparquote.istVorjahr), QStringLiteral("91,0 %"));
        const Planvergleich mai = ErstellePlanvergleich(2004, 5, plan, k_namen);
        QVERIFY(!mai.monatGelesen);
        // The list holds May's damaged file alone; February, merely missing, is not reported.
        QCOMPARE(mai.fehler, QStringList{QStringLiteral("200405.kbl: 'x' ist kein gültiger Gleitkommawert")});
        // Without a readable month there is no rate, which is shown as a dash, not as 0 %.
        QCOMPARE(SparquoteText(mai.sparquote.ist), QStringLiteral("–"));
    }

    void prozente_data()
    {
        QTest::addColumn<QString>("teil");
        QTest::addColumn<QString>("ganzes");
        QTest::addColumn<QString>("prozent");
        QTest::addColumn<QString>("sparquote");
        // 1,005 of 2 is 50,25 %, shown as 50 %. The rate is 0,995 of 2, or 49,75 %, and rounds up
        // to 49,8 %. Rounding 1,005 to 1,01 first would give 51 % and 49,5 %.
        QTest::newRow("half up") << "1,005"
                                 << "2"
                                 << "50 %"
                                 << "49,8 %";
        // -0,25 of 50 is -0,5 %, which rounds to -1 % and not to 0. A negative expense lifts the
        // rate above 100 %: 50,25 of 50.
        QTest::newRow("half away from zero") << "-0,25"
                                             << "50"
                                             << "-1 %"
                                             << "100,5 %";
        // A whole of zero must not be divided by: the percentage is then an empty text and the
        // rate a dash.
        QTest::newRow("nothing of nothing") << "5"
                                            << "0"
                                            << ""
                                            << "–";
        // The rate in thousandths is 1000 - 9 * 10^18, which still fits a signed 64-bit number.
        // Multiplying the amount before dividing does not, so the intermediate step needs more
        // room than the result.
        QTest::newRow("far beyond") << "90000000000000"
                                    << "0,01"
                                    << "900000000000000000 %"
                                    << "-899999999999999900,0 %";
    }

    void prozente()
    {
        QFETCH(QString, teil);
        QFETCH(QString, ganzes);
        QFETCH(QString, prozent);
        QFETCH(QString, sparquote);
        const Betrag t = LeseBetrag(teil, Zahlenformat::deutsch());
        const Betrag g = LeseBetrag(ganzes, Zahlenformat::deutsch());
        QCOMPARE(ProzentText(Prozent(t, g)), prozent);
        // The arguments are the other way round than for Prozent: the whole, meaning the income,
        // comes first and the part spent second.
        QCOMPARE(SparquoteText(SparquotePromille(g, t)), sparquote);
    }

    void csv()
    {
        const Planvergleich v = ErstellePlanvergleich(2004, 3, LesePlandatei(2004).plan, k_namen);
        const QByteArray csv = PlanvergleichAlsCsv(v, Zahlenformat::deutsch());
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        QVERIFY(csv.endsWith("\r\n"));
        // Drops the three bytes of the byte order mark and the last line end, so that splitting
        // leaves no empty line at the end and the count below is exact.
        const QStringList zeilen = QString::fromUtf8(csv.mid(3).chopped(2)).split(QStringLiteral("\r\n"));
        QCOMPARE(zeilen.size(), 1 + VergleichZeilen);
        QCOMPARE(zeilen.at(0), QStringLiteral("Posten;Plan;Ist;Abweichung;Plan bis Monat;Ist bis Monat;"
                                              "Abweichung bis Monat;Ist Vorjahresmonat"));
        QCOMPARE(zeilen.at(1), QStringLiteral("Ausgabe 1;100,00;120,01;20,01;200,00;220,01;20,01;90,00"));
        // An empty cell means no plan, 0,00 an actual amount of zero; the file keeps the two
        // apart.
        QCOMPARE(zeilen.at(3), QStringLiteral("Ausgabe 3;;7,00;;;7,00;;0,00"));
        // A name that starts with a minus sign gets an apostrophe in front, because spreadsheets
        // may take such a cell for a formula. Negative amounts such as -50,00 stay as they are.
        QCOMPARE(zeilen.at(4), QStringLiteral("'-Miete;;0,00;;;0,00;;0,00"));
        // This name contains the separator and is therefore quoted. In the English format the
        // separator is a comma, and the same name needs no quotes.
        QCOMPARE(zeilen.at(5), QStringLiteral("\"Kauf;neu\";;0,00;;;0,00;;0,00"));
        // No thousands separator in the file: 1000,00 here, where the display shows 1.000,00.
        QCOMPARE(zeilen.at(21), QStringLiteral("Einnahme 1;1000,00;950,00;-50,00;2000,00;1950,00;-50,00;1000,00"));
        QCOMPARE(zeilen.at(41), QStringLiteral("Summe Ausgaben;145,50;127,01;-18,49;285,50;277,01;-8,49;90,00"));
        QCOMPARE(zeilen.at(42), QStringLiteral("Summe Einnahmen;1000,00;950,00;-50,00;2000,00;1950,00;-50,00;1000,00"));
        const QByteArray englisch = PlanvergleichAlsCsv(v, Zahlenformat::englisch());
        QVERIFY(englisch.contains("\r\nAusgabe 1,100.00,120.01,20.01,200.00,220.01,20.01,90.00\r\n"));
        QVERIFY(englisch.contains("\r\nKauf;neu,,0.00,"));
    }

    void druckzeilen()
    {
        const QStringList z = PlanvergleichAlsZeilen(ErstellePlanvergleich(2004, 3, LesePlandatei(2004).plan, k_namen));
        QCOMPARE(z.front(), QStringLiteral("Budgetlotsenbuch  Plan und Ist März 2004"));
        // Expense 1 stands out with its sign, in the month and the year so far.
        const QString &a1 = z.at(4);
        QVERIFY2(a1.startsWith(QStringLiteral("Ausgabe 1              100,00")), qPrintable(a1));
        // One mark for the month and one for the year so far, matching auffaellig and
        // auffaelligBis of the first row in March.
        QCOMPARE(a1.count(QStringLiteral("20,01 !")), 2);
        // A line has at most 16 characters for the name and eight cells of 13, 120 in all.
        for (const QString &zeile : z)
            QVERIFY2(zeile.size() <= 16 + 8 * 13, qPrintable(zeile));
        QVERIFY(z.contains(QStringLiteral("Summe Ausgaben         145,50       127,01     -18,49       "
                                          "    87 %       285,50       277,01      -8,49          90,00")));
        // Up to March the plan gives (2000 - 285,50) / 2000 = 85,7 % and the actual (1950 -
        // 277,01) / 1950 = 85,8 %. The cells for deviation and percentage stay blank in this line.
        QVERIFY(z.contains(QStringLiteral("Sparquote              85,5 %       86,6 %                  "
                                          "               85,7 %       85,8 %                    91,0 %")));
    }

    void hinweise()
    {
        QCOMPARE(Planhinweis(*eur("850"), *eur("820")), QStringLiteral("Plan 850,00 · Ist 820,00 · übrig 30,00"));
        // What is left is plan less actual, the opposite sign of the deviation column. The actual
        // is rounded first, so 1000 - 1200,01 leaves -200,01 and the three figures agree with each
        // other.
        QCOMPARE(Planhinweis(*eur("1000"), *eur("1200,005")),
                 QStringLiteral("Plan 1.000,00 · Ist 1.200,01 · übrig -200,01"));
        QCOMPARE(Zeilenhinweis(QStringLiteral("Plan"), {QStringLiteral("Korrektur")}),
                 QStringLiteral("Plan\nKorrektur"));
        // An empty first part adds no blank line in front of the others.
        QCOMPARE(Zeilenhinweis(QString(), {QStringLiteral("Korrektur")}), QStringLiteral("Korrektur"));
        QCOMPARE(Zeilenhinweis(QStringLiteral("Plan")), QStringLiteral("Plan"));
    }

    void fuellen()
    {
        // 2005 from 2004: January, March and April (balances only: zero) for
        // the categories that moved; the others keep no plan.
        const Plan vorjahr = PlanAusVorjahr(2005);
        QCOMPARE(vorjahr.fuer(1, 1), eur("100"));
        // February 2004 has no file, so it gives no plan; April below was read and gives a plan of
        // zero.
        QCOMPARE(vorjahr.fuer(1, 2), leer);
        QCOMPARE(vorjahr.fuer(1, 3), eur("120,01"));
        QCOMPARE(vorjahr.fuer(1, 4), eur("0"));
        QCOMPARE(vorjahr.fuer(1, 5), leer); // damaged
        QCOMPARE(vorjahr.fuer(3, 3), eur("7"));
        // Expense 4 is zero in every month that could be read, so it gets no plan at all, not even
        // one of zero.
        QVERIFY(!vorjahr.geplant(4));
        QCOMPARE(vorjahr.fuer(21, 3), eur("950"));
        // The twelve months up to April 2004: January and March hold entries
        // (March 2003 lies before them, April holds none).
        const auto schnitt = PlanAusDurchschnitt(2004, 4);
        QVERIFY(schnitt);
        QCOMPARE(schnitt->jedenMonat(1), eur("110,01")); // (100 + 120,01) / 2, half away from zero
        QCOMPARE(schnitt->jedenMonat(2), eur("25"));
        // The divisor is the number of months with entries, not the months in which this category
        // moved: 7 in March alone gives 7 / 2 = 3,5.
        QCOMPARE(schnitt->jedenMonat(3), eur("3,5"));
        QCOMPARE(schnitt->jedenMonat(21), eur("975"));
        QVERIFY(!schnitt->geplant(4));
        // No month file lies in the twelve months up to December 2002, so there is no average, and
        // the result is empty instead of a plan of zeros.
        QVERIFY(!PlanAusDurchschnitt(2002, 12));
    }

    // --plan-ist JJJJMM: the comparison on standard output, the plan's bad
    // lines and damaged month files on standard error.
    void befehlszeile_data()
    {
        QTest::addColumn<QString>("monat");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("fehlerausgabe");
        // Lines of the comparison on standard output, with the names beside the program.
        QTest::addColumn<QStringList>("zeilen");
        // The plan's bad line is reported for both months of 2004, yet the status stays 0: the
        // comparison is still made from the rest.
        const QString planfehler = QStringLiteral("2004.plan, Zeile 5: 'x' ist kein gültiger Betrag\n");
        QTest::newRow("March") << "200403" << 0 << planfehler
                               << QStringList{"Miete;100,00;120,01;20,01;200,00;220,01;20,01;90,00",
                                              "Gehalt;1000,00;950,00;-50,00;2000,00;1950,00;-50,00;1000,00"};
        QTest::newRow("May, damaged") << "200405" << 0
                                      << planfehler
                                             + QStringLiteral("200405.kbl: 'x' ist kein gültiger Gleitkommawert\n")
                                      << QStringList{"Miete;100,00;;;200,00;220,01;20,01;",
                                                     "Summe Ausgaben;100,00;;;285,50;277,01;-8,49;"};
        // The last month allowed, without a plan or any month file. That is no error: every row is
        // written with empty cells, and standard error stays empty.
        QTest::newRow("a year without a plan")
            << "219912" << 0 << "" << QStringList{"Miete;;;;;;;", "Summe Einnahmen;;;;;;;"};
        const auto falsch = [](const char *t) {
            return QStringLiteral("Kein gültiger Monat: '%1' (JJJJMM, 190001 bis 219912)\n").arg(QString::fromUtf8(t));
        };
        // "+20043" has six characters but only five digits, and "200403\n" is a valid month
        // followed by a line end, so neither the length nor a loose pattern is enough to judge by.
        // The empty text stands for the option without a value, and the message quotes each text
        // as given.
        for (const char *t : {"200413", "200400", "189912", "220001", "20043", "2004031", "+20043", "", "200403\n"})
            QTest::newRow(t) << QString::fromUtf8(t) << 2 << falsch(t) << QStringList{};
    }

    // Runs the real program as a child process. It inherits the current folder and so reads the
    // month files and the plan that init wrote there.
    void befehlszeile()
    {
        QFETCH(QString, monat);
        QFETCH(int, status);
        QFETCH(QString, fehlerausgabe);
        QFETCH(QStringList, zeilen);
        QProcess p;
        p.setProcessEnvironment(Testhilfe::umgebungOhneFenster());
        // With an empty month the option is passed alone; an empty argument behind it would be a
        // different case.
        p.start(QStringLiteral(BLB_PROGRAMM), monat.isEmpty() ? QStringList{QStringLiteral("--plan-ist")}
                                                              : QStringList{QStringLiteral("--plan-ist"), monat});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), status);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), fehlerausgabe);
        const QByteArray aus = p.readAllStandardOutput();
        if (status != 0) {
            // A refused month leaves standard output empty, so output sent to a file is not mixed
            // with the message.
            QVERIFY(aus.isEmpty());
            return;
        }
        // The names file beside the program.
        const QString namen = QFileInfo(QStringLiteral(BLB_PROGRAMM)).dir().filePath(k_namen);
        // The expected output is worked out in this process from the same files, with the names
        // file beside the program. An error in the shared code would pass that comparison unseen,
        // so the fixed lines further down are checked as well.
        const int jahr = monat.left(4).toInt();
        const Planvergleich v = ErstellePlanvergleich(jahr, monat.mid(4).toInt(), LesePlandatei(jahr).plan, namen);
        QCOMPARE(aus, PlanvergleichAlsCsv(v, Zahlenformat::deutsch()));
        if (monat == QLatin1String("200403"))
            QVERIFY(aus.contains(";100,00;120,01;20,01;200,00;220,01;20,01;90,00\r\n"));
        // The line ends on both sides make this a match of a whole line. None of these rows can be
        // the first line, since the header stands there.
        for (const QString &z : zeilen)
            QVERIFY2(aus.contains("\r\n" + z.toUtf8() + "\r\n"), qPrintable(z));
    }
};

QTEST_MAIN(TestPlan)
#include "test_plan.moc"
