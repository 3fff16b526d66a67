// The forecast of the month without a window: what is certain and what is
// not, edge cases, and whether the range holds as often as it promises on
// households of our own making.
#include "bank/prognose.h"
#include "hilfe/testhilfe.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdint>

namespace {
Betrag euro(std::int64_t e) { return Betrag::ausEinheiten(e * Betrag::EinheitenJeWaehrung); }

Umsatzziel ausgabe(int n) { return {Umsatzziel::Ausgabe, n}; }
Umsatzziel einnahme(int n) { return {Umsatzziel::Einnahme, n}; }
const Umsatzziel k_umbuchung{Umsatzziel::Konto, 2};

int g_laufend = 0;
Journalzeile zeile(QDate tag, std::int64_t euros, std::optional<Umsatzziel> ziel,
                   const QString &name = QStringLiteral("Laden"))
{
    Journalzeile z;
    z.umsatz.konto = QStringLiteral("DE02120300000000202051");
    z.umsatz.buchungstag = tag;
    z.umsatz.betrag = euro(euros);
    z.umsatz.waehrung = QStringLiteral("EUR");
    z.umsatz.gegenseite = name;
    z.schluessel = QStringLiteral("k%1").arg(++g_laufend);
    z.ziel = ziel;
    return z;
}

// A small random number source of our own, the same on every machine.
struct Zufall
{
    std::uint64_t s;
    std::uint64_t naechste()
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return s >> 33;
    }
    int bis(int n) { return int(naechste() % std::uint64_t(n)); }
};

// A household of our own: rent on the 1st, insurance every quarter on the
// 20th, a salary on the 28th, a transfer to savings, and shopping on random
// days of random amounts in two categories, some of it refunded.
Verlaufsmonat haushaltsmonat(Zufall &z, int index)
{
    Verlaufsmonat v{{2015 + index / 12, 1 + index % 12}, {}};
    const auto tag = [&](int d) { return QDate(v.monat.jahr, v.monat.monat, d); };
    v.zeilen << zeile(tag(1), -900, ausgabe(1), QStringLiteral("Vermieterin"));
    if (index % 3 == 0)
        v.zeilen << zeile(tag(20), -240, ausgabe(2), QStringLiteral("Versicherung"));
    v.zeilen << zeile(tag(28), 2500, einnahme(1), QStringLiteral("Arbeitgeber"));
    v.zeilen << zeile(tag(5), -300, k_umbuchung, QStringLiteral("Sparkonto"));
    const int einkaeufe = 8 + z.bis(8);
    for (int i = 0; i < einkaeufe; ++i)
        v.zeilen << zeile(tag(1 + z.bis(28)), -(20 + z.bis(80)), ausgabe(3));
    for (int i = z.bis(3); i > 0; --i)
        v.zeilen << zeile(tag(1 + z.bis(28)), -(10 + z.bis(150)), ausgabe(4), QStringLiteral("Kaufhaus"));
    if (z.bis(4) == 0)
        v.zeilen << zeile(tag(1 + z.bis(28)), 15 + z.bis(40), ausgabe(4), QStringLiteral("Kaufhaus"));
    return v;
}

// The month's expenses as the forecast counts them.
Betrag ausgaben(const QList<Journalzeile> &zeilen)
{
    Betrag summe;
    for (const Journalzeile &z : zeilen)
        if (const auto a = AnteilAn(z.umsatz.betrag, z.ziel); a && a->ausgabe)
            summe += a->betrag;
    return summe;
}
} // namespace

class TestPrognose : public QObject
{
    Q_OBJECT

private slots:
    // What counts as an expense and as income.
    void anteile_data()
    {
        QTest::addColumn<int>("euros");
        QTest::addColumn<std::optional<Umsatzziel>>("ziel");
        QTest::addColumn<bool>("gezaehlt");
        QTest::addColumn<bool>("alsAusgabe");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("betrag");
        QTest::newRow("money out to an expense") << -30 << std::optional(ausgabe(3)) << true << true << 2 << 30;
        QTest::newRow("a refund reduces it") << 12 << std::optional(ausgabe(3)) << true << true << 2 << -12;
        QTest::newRow("a transfer counts nowhere") << -300 << std::optional(k_umbuchung) << false << true << 0 << 0;
        QTest::newRow("money in from a transfer") << 300 << std::optional(k_umbuchung) << false << true << 0 << 0;
        QTest::newRow("money out without target") << -5 << std::optional<Umsatzziel>() << true << true << 20 << 5;
        QTest::newRow("money out ignored") << -5 << std::optional(Umsatzziel{}) << true << true << 20 << 5;
        QTest::newRow("money out to an income") << -7 << std::optional(einnahme(2)) << true << true << 20 << 7;
        QTest::newRow("income") << 2500 << std::optional(einnahme(1)) << true << false << 0 << 2500;
        QTest::newRow("money in without target") << 9 << std::optional<Umsatzziel>() << true << false << 20 << 9;
    }
    void anteile()
    {
        QFETCH(int, euros);
        QFETCH(std::optional<Umsatzziel>, ziel);
        QFETCH(bool, gezaehlt);
        const auto a = AnteilAn(euro(euros), ziel);
        QCOMPARE(a.has_value(), gezaehlt);
        if (!a)
            return;
        QTEST(a->ausgabe, "alsAusgabe");
        QTEST(a->index, "index");
        QFETCH(int, betrag);
        QCOMPARE(a->betrag, euro(betrag));
    }

    // No earlier month: the certain part is the forecast, its upper end unknown.
    void ohneVerlauf()
    {
        const QDate heute(2024, 3, 10);
        const QList<Journalzeile> bisher{zeile({2024, 3, 2}, -50, ausgabe(3)), zeile({2024, 3, 4}, 20, ausgabe(3)),
                                         zeile({2024, 3, 5}, -300, k_umbuchung),
                                         zeile({2024, 3, 12}, -999, ausgabe(3))}; // after the day: left out
        const Festzahlungen fest{{Erwartung{{2024, 3, 20}, euro(-240), ausgabe(2)}}, {}};
        const Monatsprognose p = ErstellePrognose({2024, 3}, heute, bisher, {}, fest);
        QCOMPARE(p.ausgaben.bisher, euro(30));
        QCOMPARE(p.ausgaben.erwartet, euro(240));
        QCOMPARE(p.ausgaben.prognose, euro(270));
        QCOMPARE(p.ausgaben.von, std::optional(euro(270)));
        QVERIFY(!p.ausgaben.bis);
        QVERIFY(!p.ausgaben.kalibriert);
        QCOMPARE(p.ausgabe[2].bisher, euro(30));
        QCOMPARE(p.ausgabe[1].erwartet, euro(240));
        QCOMPARE(p.einnahmen.prognose, Betrag());
        QCOMPARE(p.verlaufsmonate, 0);
    }

    // A first month of history, and the last day of a month: nothing left to come.
    void ersterMonatUndLetzterTag()
    {
        QList<Verlaufsmonat> frueher{{{2024, 2},
                                      {zeile({2024, 2, 3}, -100, ausgabe(3)), zeile({2024, 2, 15}, -60, ausgabe(3)),
                                       zeile({2024, 2, 16}, 10, ausgabe(3))}}};
        const QList<Journalzeile> bisher{zeile({2024, 3, 2}, -40, ausgabe(3))};
        const Monatsprognose p = ErstellePrognose({2024, 3}, {2024, 3, 10}, bisher, frueher, {});
        QCOMPARE(p.ausgaben.prognose, euro(90)); // 40 so far and the rest of February after day 10: 50
        QVERIFY(p.ausgaben.von && p.ausgaben.bis);
        QVERIFY(*p.ausgaben.von <= p.ausgaben.prognose && p.ausgaben.prognose <= *p.ausgaben.bis);
        QVERIFY(!p.ausgaben.kalibriert);
        const Monatsprognose ende = ErstellePrognose({2024, 3}, {2024, 3, 31}, bisher, frueher, {});
        QCOMPARE(ende.ausgaben.prognose, euro(40));
        QCOMPARE(ende.ausgaben.von, std::optional(euro(40)));
        QCOMPARE(ende.ausgaben.bis, std::optional(euro(40)));
    }

    // The contracts the fixed costs find: rent, the quarterly insurance, the
    // salary and the savings are no variable spending; the insurance is due
    // in its month, not once it is booked; a payment late is still to come,
    // a transfer to an own account is no payment expected.
    void festzahlungen()
    {
        Zufall z{7};
        QList<Verlaufsmonat> frueher;
        for (int i = 0; i < 12; ++i)
            frueher << haushaltsmonat(z, i);
        const JahrMonatWert monat{2016, 1};
        const QDate heute(2016, 1, 10);
        const QList<Journalzeile> bisher{zeile({2016, 1, 1}, -900, ausgabe(1), QStringLiteral("Vermieterin"))};
        const Festzahlungen f = FestzahlungenAmTag(monat, heute, bisher, frueher);
        QCOMPARE(f.erwartet.size(), 2); // the insurance on the 20th, the salary on the 28th
        QCOMPARE(f.erwartet.at(0).datum, QDate(2016, 1, 20));
        QCOMPARE(f.erwartet.at(0).betrag, euro(-240));
        QCOMPARE(f.erwartet.at(0).ziel, std::optional(ausgabe(2)));
        QCOMPARE(f.erwartet.at(1).datum, QDate(2016, 1, 28));
        QCOMPARE(f.erwartet.at(1).betrag, euro(2500));
        for (const Verlaufsmonat &v : frueher)
            for (const Journalzeile &zeile : v.zeilen)
                QCOMPARE(f.vertragsschluessel.contains(zeile.schluessel),
                         zeile.umsatz.gegenseite != u"Laden" && zeile.umsatz.gegenseite != u"Kaufhaus");
        const QList<Journalzeile> mitVersicherung =
            bisher + QList{zeile({2016, 1, 9}, -240, ausgabe(2), QStringLiteral("Versicherung"))};
        QCOMPARE(FestzahlungenAmTag(monat, heute, mitVersicherung, frueher).erwartet.size(), 1);
        // The month's statement names the landlady's IBAN, the earlier
        // journals her name alone: the rent has come all the same.
        QList<Journalzeile> mitIban = bisher;
        mitIban.first().umsatz.gegenIban = QStringLiteral("DE89370400440532013000");
        QCOMPARE(FestzahlungenAmTag(monat, heute, mitIban, frueher).erwartet.size(), 2);
        // A month the quarter does not bring, the rent not come by the 10th:
        // the rent from tomorrow on, and the salary.
        const Festzahlungen februar =
            FestzahlungenAmTag({2016, 2}, {2016, 2, 10}, {}, frueher + QList{haushaltsmonat(z, 12)});
        QCOMPARE(februar.erwartet.size(), 2);
        QCOMPARE(februar.erwartet.at(0).datum, QDate(2016, 2, 11));
        QCOMPARE(februar.erwartet.at(0).betrag, euro(-900));
        QCOMPARE(februar.erwartet.at(1).betrag, euro(2500));
        // The month's last day: nothing is left to come.
        QVERIFY(FestzahlungenAmTag(monat, {2016, 1, 31}, bisher, frueher).erwartet.isEmpty());
    }

    // The range holds about as often as it promises, over eight years of a
    // household of our own making and several days of the month, and the
    // contracts are certain: a forecast never misses by the insurance.
    void bereichHaeltWasErVerspricht()
    {
        int treffer = 0;
        int monate = 0;
        for (const std::uint64_t saat : {1ULL, 2ULL, 3ULL}) {
            Zufall z{saat};
            QList<Verlaufsmonat> verlauf;
            for (int i = 0; i < 96; ++i)
                verlauf << haushaltsmonat(z, i);
            for (int i = 24; i < 96; ++i) {
                const Verlaufsmonat &jetzt = verlauf.at(i);
                const QDate heute(jetzt.monat.jahr, jetzt.monat.monat, 5 + 5 * (i % 4));
                QList<Journalzeile> bisher;
                for (const Journalzeile &zeile : jetzt.zeilen)
                    if (zeile.umsatz.buchungstag <= heute)
                        bisher << zeile;
                const QList<Verlaufsmonat> frueher = verlauf.mid(0, i);
                const Festzahlungen fest = FestzahlungenAmTag(jetzt.monat, heute, bisher, frueher);
                const Monatsprognose p = ErstellePrognose(jetzt.monat, heute, bisher, frueher, fest);
                QVERIFY(p.ausgaben.kalibriert);
                const Betrag ist = ausgaben(jetzt.zeilen);
                treffer += *p.ausgaben.von <= ist && ist <= *p.ausgaben.bis;
                ++monate;
            }
        }
        const int prozent = treffer * 100 / std::max(monate, 1);
        QVERIFY2(prozent >= PrognoseAbdeckung - 10 && prozent <= PrognoseAbdeckung + 12,
                 qPrintable(QStringLiteral("%1 % of %2 months").arg(prozent).arg(monate)));
    }

    // An own account's month-end balance: its balance on the day and what
    // moved on it after that day before.
    void kontostand()
    {
        QList<Verlaufsmonat> frueher;
        for (int m = 1; m <= 12; ++m)
            frueher << Verlaufsmonat{
                {2023, m}, {zeile({2023, m, 20}, -100 - m, ausgabe(3)), zeile({2023, m, 28}, 2000, einnahme(1))}};
        const Kontostand stand{QStringLiteral("DE02 1203 0000 0000 2020 51"), {2024, 1, 10}, euro(500)};
        const Monatsprognose p = ErstellePrognose({2024, 1}, {2024, 1, 10}, {}, frueher, {}, {stand});
        QCOMPARE(p.konten.size(), 1);
        QCOMPARE(p.konten.at(0).stand, euro(500));
        QVERIFY(p.konten.at(0).wert.prognose > euro(2380) && p.konten.at(0).wert.prognose < euro(2400));
        QVERIFY(p.konten.at(0).wert.kalibriert);
        QVERIFY(*p.konten.at(0).wert.von <= p.konten.at(0).wert.prognose);
    }

    // A balance stated on another day than "today" moves by the entries of
    // its statement between; a balance in another currency or without a day
    // is none; a later statement of the same account replaces an earlier.
    void staendeAmTag()
    {
        const QString giro = QStringLiteral("DE02120300000000202051");
        const auto umsatz = [&](QDate tag, std::int64_t euros, int auszug, bool vorgemerkt = false) {
            Umsatz u;
            u.konto = giro;
            u.buchungstag = tag;
            u.betrag = euro(euros);
            u.auszug = auszug;
            u.vorgemerkt = vorgemerkt;
            return u;
        };
        const QList<Umsatz> umsaetze{umsatz({2024, 3, 8}, -40, 1), umsatz({2024, 3, 12}, -25, 1),
                                     umsatz({2024, 3, 14}, 100, 1), umsatz({2024, 3, 13}, -7, 1, true),
                                     umsatz({2024, 3, 9}, -3, 2)};
        const QDate heute(2024, 3, 10);
        // Stated on the 14th: back to the 10th, the entries of the 12th and
        // 14th undone, the one only noted and the other statement's left.
        QList<Kontostand> s =
            StaendeAmTag({{giro, {2024, 3, 14}, euro(500), 1, QStringLiteral("EUR")}}, umsaetze, heute);
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.at(0).betrag, euro(425));
        QCOMPARE(s.at(0).datum, heute);
        // Stated on the 7th: on to the 10th by the entry of the 8th.
        s = StaendeAmTag({{giro, {2024, 3, 7}, euro(500), 1, {}}}, umsaetze, heute);
        QCOMPARE(s.at(0).betrag, euro(460));
        s = StaendeAmTag({{giro, {2024, 3, 10}, euro(1), 1, QStringLiteral("CHF")}, {giro, {}, euro(2), 1, {}}},
                         umsaetze, heute);
        QVERIFY(s.isEmpty());
        s = StaendeAmTag({{giro, {2024, 3, 10}, euro(1), 1, {}},
                          {QStringLiteral("DE02 1203 0000 0000 2020 51"), {2024, 3, 10}, euro(2), 2, {}}},
                         umsaetze, heute);
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.at(0).betrag, euro(2));
    }

    // The earlier months from the journals of a folder: by the month of each
    // entry's booking day, the month's own journal and later entries left
    // out; "today" the month's latest booking day.
    void verlaufImOrdner()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto journal = [&](const QString &stamm, const QList<Journalzeile> &zeilen) {
            return Testhilfe::schreibeDatei(dir.filePath(Journaldateiname(stamm)), JournalAlsCsv(zeilen));
        };
        // A February entry read in with January's statement counts for February.
        QVERIFY(journal(QStringLiteral("202401"),
                        {zeile({2024, 1, 5}, -10, ausgabe(3)), zeile({2024, 2, 1}, -20, ausgabe(3))}));
        QVERIFY(journal(QStringLiteral("202402"), {zeile({2024, 2, 3}, -30, ausgabe(3))}));
        QVERIFY(journal(QStringLiteral("202403"),
                        {zeile({2024, 3, 4}, -40, ausgabe(3)), zeile({2024, 2, 28}, -50, ausgabe(3))}));
        const QList<Verlaufsmonat> v = VerlaufImOrdner(dir.path(), {2024, 3}, {});
        QCOMPARE(v.size(), 2);
        QHash<int, Betrag> jeMonat;
        for (const Verlaufsmonat &m : v)
            jeMonat[m.monat.monat] = ausgaben(m.zeilen);
        QCOMPARE(jeMonat.value(1), euro(10));
        QCOMPARE(jeMonat.value(2), euro(50));

        QCOMPARE(HeuteDerPrognose({2024, 3}, {zeile({2024, 3, 4}, -1, {}), zeile({2024, 3, 9}, -1, {}),
                                              zeile({2024, 4, 1}, -1, {}), zeile({}, -1, {})}),
                 std::optional(QDate(2024, 3, 9)));
        QCOMPARE(HeuteDerPrognose({2024, 3}, {zeile({2024, 2, 29}, -1, {})}), std::nullopt);
    }

    void texte_data()
    {
        QTest::addColumn<Prognosewert>("wert");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("worte");
        const Prognosewert w{euro(100), euro(20), euro(300), euro(250), euro(380), true};
        QTest::newRow("Spanne") << w << "300,00 (250,00 bis 380,00)"
                                << "Prognose 300,00: bisher 100,00, noch erwartet 20,00; zwischen 250,00 und "
                                   "380,00 (hält in 80 % der Monate)";
        QTest::newRow("nach oben offen")
            << Prognosewert{euro(100), euro(0), euro(100), euro(100), std::nullopt, false}
            << "100,00 (mindestens 100,00)"
            << "Prognose 100,00: bisher 100,00, noch erwartet 0,00; mindestens 100,00, nach oben offen (zu wenige "
               "frühere Monate, um die Spanne zu prüfen)";
        QTest::newRow("sicher") << Prognosewert{euro(7), euro(0), euro(7), euro(7), euro(7), true}
                                << "7,00 (7,00 bis 7,00)"
                                << "Prognose 7,00: bisher 7,00, noch erwartet 0,00; sicher";
    }

    void texte()
    {
        QFETCH(Prognosewert, wert);
        QFETCH(QString, text);
        QFETCH(QString, worte);
        const Zahlenformat deutsch{u',', u'.'};
        QCOMPARE(Prognosetext(wert, deutsch), text);
        QCOMPARE(Prognoseerklaerung(wert, deutsch), worte);
        QCOMPARE(FruehereMonate(0) + u'|' + FruehereMonate(1) + u'|' + FruehereMonate(23),
                 QStringLiteral("keinem früheren Monat|einem früheren Monat|23 früheren Monaten"));
    }
};

QTEST_GUILESS_MAIN(TestPrognose)
#include "test_prognose.moc"
