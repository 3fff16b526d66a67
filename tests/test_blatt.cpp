// The sheet: recomputation, automatic correction, entries and the selection.
#include "base/fehler.h"
#include "testblatt.h"

#include <QTest>

namespace {
QString werttext(const QString &zahl) { return FuelleLinks(zahl, 14); }
} // namespace

class TestSheet : public QObject
{
    Q_OBJECT

private slots:
    void frischesBlatt()
    {
        TestBlatt t;
        t.blatt.Berechne();
        const auto &f = t.fenster;
        QCOMPARE(f.AusWerte.alle(), QStringList(20, QStringLiteral("          0,00")));
        QCOMPARE(f.EinWerte.alle(), QStringList(20, QStringLiteral("          0,00")));
        QCOMPARE(f.KontoWerte.alle(), QStringList(6, QStringLiteral("          0,00")));
        QCOMPARE(f.summe_a.alle(), QStringList{QStringLiteral("          0,00")});
        QCOMPARE(f.summe_e.alle(), QStringList{QStringLiteral("         0,00 ")});
        QCOMPARE(f.Trend.text(), QStringLiteral("Trend:          0,00"));
        QCOMPARE(f.Summe.text(), QStringLiteral("Summe:          0,00"));
        QCOMPARE(f.Fehler.text(), QStringLiteral("Fehler:         0,00"));
        QCOMPARE(t.umgebung.fokusAnfragen, 1);
    }

    void buchungen_data()
    {
        QTest::addColumn<int>("zeiger");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("vorher");
        QTest::addColumn<qint64>("nachher");
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("cut to cents") << 3 << "12,345" << qint64(0) << qint64(123400) << true;
        QTest::newRow("negative lowers") << 5 << "-5" << qint64(100000) << qint64(50000) << true;
        QTest::newRow("below a cent") << 7 << "0,004" << qint64(10000) << qint64(10000) << false;
        QTest::newRow("income") << 25 << "1000" << qint64(0) << qint64(10000000) << true;
        QTest::newRow("account") << 46 << "+2,5e1" << qint64(0) << qint64(250000) << true;
    }

    void buchungen()
    {
        QFETCH(int, zeiger);
        QFETCH(QString, text);
        QFETCH(qint64, vorher);
        QFETCH(qint64, nachher);
        QFETCH(bool, geaendert);
        TestBlatt t(false);
        t.blatt.WaehleSlot(zeiger);
        t.blatt.Werte[zeiger] = Betrag::ausEinheiten(vorher);
        t.blatt.SetzeBezugspunkt();
        QVERIFY(t.blatt.BucheEingabe(text));
        QCOMPARE(t.blatt.Werte[zeiger].einheiten(), nachher);
        QCOMPARE(t.blatt.Geaendert(), geaendert);
        QCOMPARE(t.umgebung.fokusAnfragen, 1); // recomputed once
        QVERIFY(t.umgebung.hinweise.isEmpty());
    }

    void buchungAnzeige()
    {
        TestBlatt t(false);
        t.blatt.WaehleSlot(3);
        QVERIFY(t.blatt.BucheEingabe(QStringLiteral("12,345")));
        QCOMPARE(t.fenster.AusWerte.lies(2), QStringLiteral("         12,34"));
        QCOMPARE(t.fenster.summe_a.lies(0), QStringLiteral("         12,34"));
    }

    void ungueltigeEingabe_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal point") << "12.5";
        QTest::newRow("empty") << "";
        QTest::newRow("beyond cut limit") << "9223372036854,7759";
        QTest::newRow("beyond range") << "1e20";
    }

    void ungueltigeEingabe()
    {
        QFETCH(QString, text);
        TestBlatt t;
        t.blatt.WaehleSlot(2);
        QVERIFY(!t.blatt.BucheEingabe(text));
        QCOMPARE(t.umgebung.hinweise, QStringList{QStringLiteral("Keine gültige Eingabe!")});
        QCOMPARE(t.umgebung.fokusAnfragen, 0); // no recomputation
        QCOMPARE(t.blatt.Werte[2], Betrag());
        QVERIFY(!t.blatt.Geaendert());
        QCOMPARE(t.fenster.AusWerte.anzahl(), 0);
    }

    void korrektur_data()
    {
        QTest::addColumn<bool>("autokorrektur");
        QTest::addColumn<qint64>("slot20");
        QTest::addColumn<QString>("ausgaben");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("ticked") << true << qint64(500000) << "        100,00"
                                << "Fehler:         0,00";
        QTest::newRow("unticked") << false << qint64(0) << "         50,00"
                                  << "Fehler:       -50,00";
    }

    void korrektur()
    {
        // Previous balance 1000, account 900, expense 50: trend -100, discrepancy -50.
        QFETCH(bool, autokorrektur);
        QFETCH(qint64, slot20);
        QFETCH(QString, ausgaben);
        QFETCH(QString, fehler);
        TestBlatt t(autokorrektur);
        t.blatt.KontoVormonat[1] = TestBlatt::eur(1000);
        t.blatt.Werte[41] = TestBlatt::eur(900);
        t.blatt.Werte[1] = TestBlatt::eur(50);
        t.blatt.Berechne();
        QCOMPARE(t.blatt.TrendWert, TestBlatt::eur(-100));
        QCOMPARE(t.blatt.Werte[20].einheiten(), slot20);
        QCOMPARE(t.fenster.summe_a.lies(0), ausgaben);
        QCOMPARE(t.fenster.Fehler.text(), fehler);
        QCOMPARE(t.fenster.AusWerte.lies(19), werttext(Anzeigetext(Betrag::ausEinheiten(slot20))));
        QCOMPARE(t.blatt.FehlerWert.einheiten(), autokorrektur ? 0 : -500000);
    }

    void korrekturEinesCentsNochNichtGezeigt_data()
    {
        QTest::addColumn<qint64>("fehler");
        QTest::newRow("-1 cent") << qint64(-100);
        QTest::newRow("+1 cent") << qint64(100);
        QTest::newRow("-1 unit") << qint64(-1);
    }

    void korrekturEinesCentsNochNichtGezeigt()
    {
        QFETCH(qint64, fehler);
        TestBlatt t;
        t.blatt.KontoVormonat[1] = Betrag::ausEinheiten(-fehler);
        t.blatt.Berechne();
        // Booked, but not shown until the next recomputation.
        QCOMPARE(t.blatt.Werte[20].einheiten(), -fehler);
        QCOMPARE(t.blatt.FehlerWert.einheiten(), fehler);
        QCOMPARE(t.fenster.AusWerte.lies(19), QStringLiteral("          0,00"));
        QCOMPARE(t.fenster.Fehler.text(),
                 QStringLiteral("Fehler:") + FuelleLinks(Anzeigetext(Betrag::ausEinheiten(fehler)), 13));
        QCOMPARE(t.umgebung.fokusAnfragen, 1);
        t.blatt.Berechne();
        QCOMPARE(t.blatt.FehlerWert.einheiten(), 0);
        QCOMPARE(t.fenster.AusWerte.lies(19), werttext(Anzeigetext(Betrag::ausEinheiten(-fehler))));
    }

    void korrekturHaeltDasBlattImGleichgewicht()
    {
        TestBlatt t;
        t.blatt.KontoVormonat[2] = TestBlatt::eur(1000);
        t.blatt.Berechne();
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(1000)); // all zero, previous total 1000
        QCOMPARE(t.umgebung.fokusAnfragen, 2);             // a second run

        const auto buche = [&t](int slot, const char *text) {
            t.blatt.WaehleSlot(slot);
            QVERIFY(t.blatt.BucheEingabe(QString::fromLatin1(text)));
        };
        buche(20, "30");
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(1000)); // taken back
        buche(4, "100");
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(900));
        buche(30, "50");
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(950));
        buche(45, "200");
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(750));
        QCOMPARE(t.fenster.Fehler.text(), QStringLiteral("Fehler:         0,00"));

        // Unticking takes back nothing.
        t.umgebung.autokorrektur = false;
        buche(4, "1");
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(750));
        QCOMPARE(t.blatt.FehlerWert, TestBlatt::eur(1));
    }

    void bereichsfehlerHaeltAmFehlschlagendenSchritt()
    {
        TestBlatt t(false);
        t.blatt.Berechne();
        const auto max = Betrag::ausEinheiten(std::numeric_limits<qint64>::max());
        t.blatt.Werte[41] = max;
        t.blatt.Werte[42] = max;
        t.blatt.Werte[1] = TestBlatt::eur(7);
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, t.blatt.Berechne());
        // Steps before the failing sum are done, those after it are not.
        QCOMPARE(t.fenster.AusWerte.lies(0), QStringLiteral("          7,00"));
        QCOMPARE(t.fenster.KontoWerte.lies(0), werttext(Anzeigetext(max)));
        QCOMPARE(t.fenster.KontoWerte.lies(1), QStringLiteral("          0,00"));
        QCOMPARE(t.blatt.SummeKonten, max);
        QCOMPARE(t.fenster.Trend.text(), QStringLiteral("Trend:          0,00"));
        QCOMPARE(t.blatt.SummeAusgaben, Betrag());

        // A booking whose sum leaves the range keeps the slot.
        TestBlatt u(false);
        u.blatt.WaehleSlot(5);
        u.blatt.Werte[5] = max;
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, u.blatt.BucheEingabe(QStringLiteral("1")));
        QCOMPARE(u.blatt.Werte[5], max);
        QVERIFY(u.blatt.Geaendert());
        QCOMPARE(u.umgebung.fokusAnfragen, 0);
    }

    void fehlerAusDreiTermenExakt()
    {
        // Trend + expenses - income leaves the range on the way, not at the end.
        TestBlatt t(false);
        const auto gross = Betrag::ausEinheiten(std::numeric_limits<qint64>::max() / 2 + 1);
        t.blatt.Werte[41] = gross;
        t.blatt.Werte[42] = gross;
        t.blatt.Werte[1] = TestBlatt::eur(1);
        t.blatt.Werte[21] = TestBlatt::eur(2);
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, t.blatt.Berechne()); // SummeKonten itself overflows
        TestBlatt u(false);
        u.blatt.Werte[41] = Betrag::ausEinheiten(std::numeric_limits<qint64>::max());
        u.blatt.Werte[1] = Betrag::ausEinheiten(1);
        u.blatt.Werte[21] = Betrag::ausEinheiten(1);
        u.blatt.Berechne(); // max + 1 - 1
        QCOMPARE(u.blatt.FehlerWert.einheiten(), std::numeric_limits<qint64>::max());
    }

    void loeschenUndZeiger()
    {
        TestBlatt t(false);
        t.blatt.Werte[12] = TestBlatt::eur(5);
        t.blatt.SetzeBezugspunkt();
        t.blatt.WaehleSlot(12);
        t.blatt.LoescheWert();
        QCOMPARE(t.blatt.Werte[12], Betrag());
        QVERIFY(t.blatt.Geaendert()); // 5 euros that would be lost
        t.blatt.Werte[12] = TestBlatt::eur(5);
        QVERIFY(!t.blatt.Geaendert()); // back to the reference: nothing to lose
        QCOMPARE(t.fenster.AusWerte.lies(11), QStringLiteral("          0,00"));

        t.blatt.WaehleSlot(46);
        t.blatt.ZeigerAbwaerts();
        QCOMPARE(t.blatt.Zeiger(), 46);
        t.blatt.ZeigerAufwaerts();
        QCOMPARE(t.blatt.Zeiger(), 45);
        t.blatt.WaehleSlot(1);
        t.blatt.ZeigerAufwaerts();
        QCOMPARE(t.blatt.Zeiger(), 1);
        t.blatt.ZeigerAbwaerts();
        QCOMPARE(t.blatt.Zeiger(), 2);
    }

    void leereListenWerdenAufgefuellt()
    {
        TestBlatt t;
        t.blatt.Berechne();
        t.blatt.Berechne();
        QCOMPARE(t.fenster.AusWerte.anzahl(), 20);
        QCOMPARE(t.fenster.EinWerte.anzahl(), 20);
        QCOMPARE(t.fenster.KontoWerte.anzahl(), 6);
        QCOMPARE(t.fenster.summe_a.anzahl(), 1);
        QCOMPARE(t.fenster.summe_e.anzahl(), 1);
    }

    void listenIndexFehler()
    {
        SpeicherListe l;
        l.schreibe(0, QStringLiteral("a"));
        l.schreibe(1, QStringLiteral("b"));
        l.schreibe(0, QStringLiteral("c"));
        QCOMPARE(l.alle(), (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
        try {
            (void)l.lies(2);
            QFAIL("no error");
        } catch (const ListenIndexFehler &e) {
            QCOMPARE(e.meldung(), QStringLiteral("Der Index der Liste überschreitet das Maximum (2)"));
        }
        QVERIFY_THROWS_EXCEPTION(ListenIndexFehler, l.schreibe(3, QString()));
        QVERIFY_THROWS_EXCEPTION(ListenIndexFehler, (void)l.lies(-1));
    }
};

QTEST_GUILESS_MAIN(TestSheet)
#include "test_blatt.moc"
