// The fixed costs found in the journals: the rhythms and their edges (a
// month missing, a payment moved over a month's end, a yearly payment seen
// twice), a step up, a payment service's merchants kept apart, what is no
// contract (a supermarket every week, interest), a standing order to the own
// savings, a contract ended; the payments still due in a month; and a
// household of our own making read back from its journals.
#include "bank/einlesung.h"
#include "bank/festkosten.h"
#include "bank/prognose.h"
#include "haushalt.h"
#include "nachspiel.h"
#include "storage/namensdatei.h"
#include "testhilfe.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QStringList k_kategorien = [] {
    QStringList k{QStringLiteral("Miete"),        QStringLiteral("Telefon"), QStringLiteral("Versicherung"),
                  QStringLiteral("Lebensmittel"), QStringLiteral("Abos"),    QStringLiteral("Kleidung")};
    while (k.size() < 20)
        k << QStringLiteral("Ausgabe %1").arg(k.size() + 1);
    k << QStringLiteral("Gehalt") << QStringLiteral("Zinsen");
    while (k.size() < 40)
        k << QStringLiteral("Einnahme %1").arg(k.size() - 19);
    return k;
}();
constexpr Umsatzziel k_miete{Umsatzziel::Ausgabe, 1};
constexpr Umsatzziel k_telefon{Umsatzziel::Ausgabe, 2};
constexpr Umsatzziel k_versicherung{Umsatzziel::Ausgabe, 3};
constexpr Umsatzziel k_lebensmittel{Umsatzziel::Ausgabe, 4};
constexpr Umsatzziel k_abos{Umsatzziel::Ausgabe, 5};
constexpr Umsatzziel k_kleidung{Umsatzziel::Ausgabe, 6};
constexpr Umsatzziel k_gehalt{Umsatzziel::Einnahme, 1};
constexpr Umsatzziel k_zinsen{Umsatzziel::Einnahme, 2};
constexpr Umsatzziel k_umbuchung{Umsatzziel::Konto, 0};
const QString k_paypal = QStringLiteral("PayPal Europe S.a.r.l. et Cie S.C.A");

// A journal's row of `cent` cents booked by hand to `ziel`.
Journalzeile zeile(QDate tag, qint64 cent, const QString &name, const QString &zweck, Umsatzziel ziel)
{
    return Nachspiel::vonHand(tag, cent, name, zweck, ziel);
}

// A payment on `tag` of every `schritt`-th month from `ab` on, `anzahl` times,
// the month numbers (0, 1, …) of `ohne` left out; from the payment `ab
// stufe` on (where >= 0) `neu` instead of `cent`.
QList<Journalzeile> reihe(QDate ab, int schritt, int anzahl, qint64 cent, const QString &name, const QString &zweck,
                          Umsatzziel ziel, const QList<int> &ohne = {}, int stufe = -1, qint64 neu = 0)
{
    QList<Journalzeile> z;
    for (int i = 0; i < anzahl; ++i)
        if (!ohne.contains(i))
            z << zeile(ab.addMonths(i * schritt), stufe >= 0 && i >= stufe ? neu : cent, name, zweck, ziel);
    return z;
}

// The listing's rows without the header, "," as the decimal separator.
QStringList zeilenDerListe(const Festkosten &f)
{
    QStringList z = QString::fromUtf8(FestkostenAlsCsv(f, k_kategorien, Zahlenformat{u',', u'.'}).mid(3))
                        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    z.removeFirst();
    return z;
}

// A supermarket every week of 2026, its amounts now this, now that.
QList<Journalzeile> supermarkt()
{
    QList<Journalzeile> z;
    int i = 0;
    for (QDate d(2026, 1, 3); d.year() == 2026; d = d.addDays(7), ++i)
        z << zeile(d, -(2000 + (i * 3719) % 6000), QStringLiteral("REWE Markt GmbH"),
                   QStringLiteral("REWE SAGT DANKE %1").arg(10000 + i), k_lebensmittel);
    return z;
}

// Through the payment service: two subscriptions on any day of the month,
// and purchases now and then at shops seen once or twice.
QList<Journalzeile> bezahldienst()
{
    QList<Journalzeile> z;
    const auto kauf = [&](QDate d, qint64 cent, const QString &haendler, Umsatzziel ziel) {
        z << zeile(d, cent, k_paypal,
                   QStringLiteral("10%1 PP.%2.PP . %3, Ihr Einkauf bei %3")
                       .arg(d.toJulianDay())
                       .arg(d.dayOfYear())
                       .arg(haendler),
                   ziel);
    };
    // Days on no rule: the 27th of October and the 2nd of November are two months.
    const int tage[] = {17, 2, 11, 14, 15, 5, 23, 6, 12, 27, 2, 27};
    for (int m = 1; m <= 12; ++m) {
        kauf(QDate(2026, m, 1 + (m * 7) % 27), -1399, QStringLiteral("Netflix International B.V."), k_abos);
        kauf(QDate(2026, m, tage[m - 1]), -1099, QStringLiteral("Spotify AB"), k_abos);
        if (m % 3 == 0)
            kauf(QDate(2026, m, 20), -(3000 + m * 977), QStringLiteral("Zalando SE"), k_kleidung);
    }
    kauf(QDate(2026, 4, 9), -2450, QStringLiteral("Buchhandlung Lesezeit"), k_abos);
    return z;
}

// A household's months of 2026 as its journals hold them: rent on the 1st,
// a subscription on the 15th, salary on the 28th and groceries twice a month.
QList<Journalzeile> haushaltsmonat(int monat)
{
    const QDate erster(2026, monat, 1);
    QList<Journalzeile> z{
        zeile(erster, -80000, QStringLiteral("Hausverwaltung Stein"), QStringLiteral("Miete"), k_miete),
        zeile(erster.addDays(6), -(4000 + monat * 317), QStringLiteral("Markt am Eck"), QStringLiteral("Einkauf"),
              k_lebensmittel),
        zeile(erster.addDays(14), -1099, QStringLiteral("Streamingdienst"), QStringLiteral("Abo"), k_abos),
        zeile(erster.addDays(20), -(2500 + monat * 211), QStringLiteral("Markt am Eck"), QStringLiteral("Einkauf"),
              k_lebensmittel),
        zeile(erster.addDays(27), 280000, QStringLiteral("Muster GmbH"), QStringLiteral("LOHN"), k_gehalt)};
    const QStringList schluessel = [&] {
        QList<Umsatz> u;
        for (const Journalzeile &x : z)
            u << x.umsatz;
        return Umsatzschluessel(u);
    }();
    for (qsizetype i = 0; i < z.size(); ++i)
        z[i].schluessel = schluessel.at(i);
    return z;
}
} // namespace

Q_DECLARE_METATYPE(QList<Journalzeile>)

class TestFestkosten : public QObject
{
    Q_OBJECT

private slots:
    // What is listed, as --feste-kosten lists it, on 10 December 2026.
    void erkennung_data()
    {
        QTest::addColumn<QList<Journalzeile>>("zeilen");
        QTest::addColumn<QStringList>("liste");
        const QString hv = QStringLiteral("Hausverwaltung Stein");
        QTest::newRow("monthly, May missing")
            << reihe({2026, 1, 1}, 1, 12, -80000, hv, QStringLiteral("Miete"), k_miete, {4})
            << QStringList{"Hausverwaltung Stein;Miete;monatlich;-800,00;-9600,00;01.12.2026;01.01.2027;"};
        QTest::newRow("monthly, moved over the month's end") << [&] {
            auto z = reihe({2026, 1, 1}, 1, 12, -80000, hv, QStringLiteral("Miete"), k_miete);
            z[5].umsatz.buchungstag = QDate(2026, 5, 29); // June's, on a Friday before
            z[9].umsatz.buchungstag = QDate(2026, 9, 30);
            return z;
        }() << QStringList{"Hausverwaltung Stein;Miete;monatlich;-800,00;-9600,00;01.12.2026;01.01.2027;"};
        QTest::newRow("step up")
            << reihe({2026, 1, 15}, 1, 12, -2000, QStringLiteral("Telefonica"), QStringLiteral("Rechnung"), k_telefon,
                     {}, 6, -2250)
            << QStringList{"Telefonica;Telefon;monatlich;-22,50;-270,00;15.12.2026;15.01.2027;seit 15.07.2026 +2,50"};
        QTest::newRow("quarterly") << reihe({2025, 2, 1}, 3, 8, -5508, QStringLiteral("Rundfunk ARD, ZDF, DRadio"),
                                            QStringLiteral("Rundfunkbeitrag"), k_abos)
                                   << QStringList{
                                          "Rundfunk ARD, ZDF, DRadio;Abos;vierteljährlich;-55,08;-220,32;01.11.2026;"
                                          "01.02.2027;"};
        QTest::newRow("yearly, seen twice, a step up")
            << QList<Journalzeile>{zeile({2025, 3, 1}, -11880, QStringLiteral("Allianz"), QStringLiteral("Hausrat"),
                                         k_versicherung),
                                   zeile({2026, 3, 3}, -12480, QStringLiteral("Allianz"), QStringLiteral("Hausrat"),
                                         k_versicherung)}
            << QStringList{"Allianz;Versicherung;jährlich;-124,80;-124,80;03.03.2026;03.03.2027;seit 03.03.2026 +6,00"};
        QTest::newRow("half-yearly, with salary of small changes")
            << reihe({2025, 1, 20}, 6, 4, -30000, QStringLiteral("Kfz-Steuer"), QStringLiteral("KFZ"), k_versicherung) +
                   [] {
                       QList<Journalzeile> z;
                       for (int m = 0; m < 12; ++m)
                           z << zeile(QDate(2026, 1, 28).addMonths(m), 285000 + (m * 7919) % 4000,
                                      QStringLiteral("Muster GmbH"), QStringLiteral("LOHN"), k_gehalt);
                       return z;
                   }()
            << QStringList{"Muster GmbH;Gehalt;monatlich;2881,09;34573,08;28.12.2026;28.01.2027;",
                           "Kfz-Steuer;Versicherung;halbjährlich;-300,00;-600,00;20.07.2026;20.01.2027;"};
        QTest::newRow("a supermarket every week") << supermarkt() << QStringList{};
        QTest::newRow("interest, varying") << [] {
            QList<Journalzeile> z;
            const qint64 zinsen[] = {546, 1288, 514, 2043, 1333, 1939, 1406, 2345};
            for (int i = 0; i < 8; ++i)
                z << zeile(QDate(2025, 3, 31).addMonths(3 * i), zinsen[i], QStringLiteral("Sparkasse"),
                           QStringLiteral("Zinsen"), k_zinsen);
            return z;
        }() << QStringList{};
        QTest::newRow("two merchants behind one payment service")
            << bezahldienst()
            << QStringList{"Netflix International B.V.;Abos;monatlich;-13,99;-167,88;"
                               + QDate(2026, 12, 1 + 84 % 27).toString("dd.MM.yyyy") + ";"
                               + QDate(2026, 12, 1 + 84 % 27).addMonths(1).toString("dd.MM.yyyy") + ";",
                           "Spotify AB;Abos;monatlich;-10,99;-131,88;27.12.2026;27.01.2027;"};
        QTest::newRow("standing order to the own savings, seen on both accounts")
            << reihe({2026, 1, 2}, 1, 12, -30000, QStringLiteral("Max Muster"), QStringLiteral("Sparrate"), k_umbuchung)
                   + reihe({2026, 1, 2}, 1, 12, 30000, QStringLiteral("Max Muster"), QStringLiteral("Sparrate"),
                           k_umbuchung)
            << QStringList{"Max Muster;Umbuchung;monatlich;-300,00;-3600,00;02.12.2026;02.01.2027;"};
        QTest::newRow("ended") << reihe({2026, 1, 15}, 1, 8, -2999, QStringLiteral("Fitnessclub"),
                                        QStringLiteral("Beitrag"), k_abos)
                               << QStringList{"Fitnessclub;Abos;monatlich;-29,99;-359,88;15.08.2026;"
                                              "beendet oder überfällig (erwartet 15.09.2026);"};
        QTest::newRow("a shop twice a year, amounts apart")
            << QList<Journalzeile>{zeile({2026, 3, 5}, -7884, QStringLiteral("BAUHAUS"), {}, k_miete),
                                   zeile({2026, 9, 6}, -9480, QStringLiteral("BAUHAUS"), {}, k_miete)}
            << QStringList{};
    }

    void erkennung()
    {
        QFETCH(QList<Journalzeile>, zeilen);
        QFETCH(QStringList, liste);
        QCOMPARE(zeilenDerListe(ErmittleFestkosten(zeilen, QDate(2026, 12, 10))), liste);
        // The order of the rows read does not matter.
        std::reverse(zeilen.begin(), zeilen.end());
        QCOMPARE(zeilenDerListe(ErmittleFestkosten(zeilen, QDate(2026, 12, 10))), liste);
    }

    // Without a day given, the latest booking day is the one looked from.
    void stichtagAusDenZeilen()
    {
        const Festkosten f = ErmittleFestkosten(
            reihe({2026, 1, 15}, 1, 8, -2999, QStringLiteral("Fitnessclub"), QStringLiteral("Beitrag"), k_abos)
            + reihe({2026, 1, 1}, 1, 12, -80000, QStringLiteral("Hausverwaltung"), QStringLiteral("Miete"), k_miete));
        QCOMPARE(f.stichtag, QDate(2026, 12, 1));
        QCOMPARE(f.vertraege.size(), 2);
        QVERIFY(!f.vertraege.at(0).beendet);
        QVERIFY(f.vertraege.at(1).beendet);
    }

    // What a month still owes, seen on a day of it: the contracts not yet
    // paid this month, a late one among them, none ended, none paid; the
    // year's costs without income and transfers.
    void faelligImMonat()
    {
        QList<Journalzeile> z =
            reihe({2026, 1, 1}, 1, 12, -80000, QStringLiteral("Hausverwaltung"), QStringLiteral("Miete"), k_miete);
        z += reihe({2026, 1, 5}, 1, 11, -2000, QStringLiteral("Telefonica"), QStringLiteral("Rechnung"), k_telefon);
        z += reihe({2026, 1, 20}, 1, 11, -1099, QStringLiteral("Streamingdienst"), QStringLiteral("Abo"), k_abos);
        z += reihe({2025, 2, 1}, 3, 8, -5508, QStringLiteral("Rundfunk"), QStringLiteral("Beitrag"), k_abos);
        z += reihe({2026, 1, 28}, 1, 11, 280000, QStringLiteral("Muster GmbH"), QStringLiteral("LOHN"), k_gehalt);
        z += reihe({2026, 1, 2}, 1, 12, -30000, QStringLiteral("Max Muster"), QStringLiteral("Sparrate"), k_umbuchung);
        z += reihe({2026, 1, 15}, 1, 8, -2999, QStringLiteral("Fitnessclub"), QStringLiteral("Beitrag"), k_abos);
        const Festkosten f = ErmittleFestkosten(z, QDate(2026, 12, 10));
        QCOMPARE(f.vertraege.size(), 7);
        QStringList faellig;
        for (const Faelligkeit &x : f.faelligImMonat(QDate(2026, 12, 10)))
            faellig << f.vertraege.at(x.vertrag).gegenseite + u' ' + x.datum.toString(Qt::ISODate) + u' '
                           + ZweiStellen(x.betrag, Zahlenformat{u',', u'.'});
        faellig.sort();
        QCOMPARE(faellig, (QStringList{"Muster GmbH 2026-12-28 2800,00", "Streamingdienst 2026-12-20 -10,99",
                                       "Telefonica 2026-12-05 -20,00"}));
        // In January the monthly ones paid in December are due again, the
        // ended one not; in February the quarterly fee.
        faellig.clear();
        for (const Faelligkeit &x : f.faelligImMonat(QDate(2027, 1, 1)))
            faellig << f.vertraege.at(x.vertrag).gegenseite + u' ' + x.datum.toString(Qt::ISODate);
        QVERIFY(faellig.contains(QStringLiteral("Hausverwaltung 2027-01-01")));
        QVERIFY(faellig.contains(QStringLiteral("Max Muster 2027-01-02")));
        QVERIFY(!faellig.join(u'|').contains(QStringLiteral("Fitnessclub")));
        QVERIFY(!faellig.join(u'|').contains(QStringLiteral("Rundfunk")));
        QCOMPARE(f.faelligImMonat(QDate(2027, 2, 1)).size(), 1);
        QCOMPARE(f.vertraege.at(f.faelligImMonat(QDate(2027, 2, 1)).first().vertrag).gegenseite,
                 QStringLiteral("Rundfunk"));
        // 12 × 800 + 12 × 20 + 12 × 10,99 + 4 × 55,08
        QCOMPARE(f.jahreskosten(), Betrag::ausEinheiten(-(960000LL + 24000 + 13188 + 22032) * 100));
    }

    // The groups of the window and the print: the categories in the names
    // file's order, the unassigned, income and transfers after them; each
    // group's sums of its running contracts, a month as the year's sum by
    // twelve (two yearly 100,00 are 16,67 a month, not twice 8,33); the
    // total of the costs alone.
    void nachKategorie()
    {
        QList<Journalzeile> z =
            reihe({2026, 1, 1}, 1, 12, -80000, QStringLiteral("Hausverwaltung"), QStringLiteral("Miete"), k_miete);
        z += reihe({2025, 3, 1}, 12, 2, -10000, QStringLiteral("Allianz"), QStringLiteral("Hausrat"), k_versicherung);
        z += reihe({2025, 6, 15}, 12, 2, -10000, QStringLiteral("HUK"), QStringLiteral("Haftpflicht"), k_versicherung);
        z += reihe({2026, 1, 20}, 1, 11, -1099, QStringLiteral("Streamingdienst"), QStringLiteral("Abo"), k_abos);
        z += reihe({2026, 1, 15}, 1, 8, -2999, QStringLiteral("Fitnessclub"), QStringLiteral("Beitrag"), k_abos);
        for (Journalzeile &s :
             reihe({2026, 1, 10}, 1, 12, -8500, QStringLiteral("Stadtwerke"), QStringLiteral("Strom"), k_miete)) {
            s.ziel.reset();
            z << s;
        }
        z += reihe({2026, 1, 28}, 1, 11, 280000, QStringLiteral("Muster GmbH"), QStringLiteral("LOHN"), k_gehalt);
        z += reihe({2026, 1, 2}, 1, 12, -30000, QStringLiteral("Max Muster"), QStringLiteral("Sparrate"), k_umbuchung);
        const Festkosten f = ErmittleFestkosten(z, QDate(2026, 12, 10));
        QCOMPARE(f.vertraege.size(), 8);
        const Zahlenformat de{u',', u'.'};
        QStringList gruppen;
        for (const Festkostengruppe &g : FestkostenNachKategorie(f, k_kategorien)) {
            QStringList namen;
            for (const qsizetype i : g.vertraege)
                namen << f.vertraege.at(i).gegenseite;
            namen.sort();
            gruppen << QStringLiteral("%1 %2 %3 %4: %5")
                           .arg(g.name)
                           .arg(int(g.art))
                           .arg(ZweiStellen(g.imMonat, de), ZweiStellen(g.imJahr, de), namen.join(u','));
        }
        QCOMPARE(
            gruppen,
            (QStringList{"Miete 0 -800,00 -9600,00: Hausverwaltung", "Versicherung 0 -16,67 -200,00: Allianz,HUK",
                         "Abos 0 -10,99 -131,88: Fitnessclub,Streamingdienst",
                         "nicht zugeordnet 0 -85,00 -1020,00: Stadtwerke", "Gehalt 1 2800,00 33600,00: Muster GmbH",
                         "Umbuchung auf eigene Konten 2 -300,00 -3600,00: Max Muster"}));
        QCOMPARE(Monatsanteil(Betrag::ausEinheiten(-1000000)), Betrag::ausEinheiten(-83300));
        QCOMPARE(Monatsanteil(Betrag::ausEinheiten(-2000000)), Betrag::ausEinheiten(-166700));

        // Printed: title, the day, the heads, each group above its
        // contracts, the sum of the costs alone (neither salary nor savings).
        const QStringList zeilen = FestkostenAlsZeilen(f, k_kategorien, de);
        QCOMPARE(zeilen.mid(0, 2), (QStringList{"Budgetlotsenbuch  Feste Kosten", "Stand: 10.12.2026"}));
        QCOMPARE(zeilen.at(3).simplified(),
                 QStringLiteral("Gegenseite Rhythmus Betrag im Monat im Jahr Zuletzt Änderung Nächste"));
        const qsizetype versicherung = zeilen.indexOf(QStringLiteral("Versicherung").leftJustified(60)
                                                      + QStringLiteral("-16,67").rightJustified(14)
                                                      + QStringLiteral("-200,00").rightJustified(14));
        QVERIFY(versicherung > 0);
        QVERIFY(zeilen.at(versicherung + 1).startsWith(QStringLiteral("  ")));
        QVERIFY(zeilen.join(u'\n').contains(QStringLiteral("beendet oder überfällig (erwartet 15.09.2026)")));
        QCOMPARE(zeilen.last(), QStringLiteral("Summe feste Kosten").leftJustified(60)
                                    + QStringLiteral("-912,66").rightJustified(14)
                                    + QStringLiteral("-10.951,88").rightJustified(14));
        QCOMPARE(f.jahreskosten(), Betrag::ausEinheiten(-109518800));
    }

    // A household of other habits: direct debits with creditor id and
    // mandate (one insurer, two contracts), a payment service, card payments
    // at shops every week, the bank's fee without a party; three years.
    void eigenerHaushalt()
    {
        const Haushalt::Generator g(17);
        const QStringList kategorien = Haushalt::Ausgaben + Haushalt::Einnahmen;
        QList<Journalzeile> zeilen;
        for (int i = 0; i < 36; ++i)
            for (const Haushalt::Buchung &b : g.monat(i).buchungen) {
                Journalzeile z;
                z.umsatz.konto = g.giro;
                z.umsatz.buchungstag = b.tag;
                z.umsatz.betrag = Betrag::ausEinheiten(b.cent * 100);
                z.umsatz.waehrung = QStringLiteral("EUR");
                z.umsatz.gegenseite = b.name;
                z.umsatz.gegenIban = b.iban;
                z.umsatz.zweck = b.zweck;
                z.umsatz.glaeubigerId = b.glaeubigerId;
                z.umsatz.mandat = b.mandat;
                z.ziel = ZielAusZuordnung(b.ziel, kategorien);
                zeilen << z;
            }
        const Festkosten f = ErmittleFestkosten(zeilen);
        QStringList gefunden;
        for (const Vertrag &v : f.vertraege) {
            gefunden << v.gegenseite + u' ' + Rhythmustext(v.rhythmus);
            QVERIFY2(
                !v.beendet,
                qPrintable(
                    gefunden.last()
                    + QStringLiteral(" %1 %2 %3").arg(v.anzahl).arg(v.zuletzt.toString()).arg(ZweiStellen(v.betrag))));
        }
        gefunden.sort();
        QCOMPARE(gefunden,
                 (QStringList{"Auenwerke GmbH monatlich", "Bundesagentur fuer Arbeit - Familienkasse monatlich",
                              "Entgelt Kontofuehrung 12/2023 monatlich", "Funkhaus Mobil GmbH monatlich",
                              "Klangwelle Musikdienst AB monatlich", "Kraftraum Auenfeld monatlich",
                              "Kranwerk Nordhafen AG monatlich", "Mara und Tilo Brenneisen monatlich",
                              "Rheinische Vorsorge VVaG monatlich", "Rheinische Vorsorge VVaG vierteljährlich",
                              "Stadtbücherei Auenfeld monatlich", "Tierhilfe Auenfeld e.V. monatlich",
                              "Verkehrsverbund Auenland monatlich", "Wohnungsgenossenschaft Auenfeld eG monatlich"}));
    }

    // Months without a journal are unknown, not months without the
    // payments: the rhythm is judged over the months read, a contract ends
    // only by a month read, and the month after expects its payments (a late
    // one only where its month was read).
    void monateOhneJournal_data()
    {
        QTest::addColumn<QList<int>>("ohne");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("July and August") << QList<int>{7, 8} << QStringList{"2026-12-15 -10,99", "2026-12-28 2800,00"};
        QTest::newRow("October and November")
            << QList<int>{10, 11} << QStringList{"2026-12-15 -10,99", "2026-12-28 2800,00"};
        QTest::newRow("every other month")
            << QList<int>{2, 4, 6, 8, 10} << QStringList{"2026-12-15 -10,99", "2026-12-28 2800,00"};
    }
    void monateOhneJournal()
    {
        QFETCH(QList<int>, ohne);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (int m = 1; m <= 11; ++m)
            if (!ohne.contains(m))
                QVERIFY(Testhilfe::schreibeDatei(
                    dir.filePath(Journaldateiname(QStringLiteral("2026%1").arg(m, 2, 10, QChar(u'0')))),
                    JournalAlsCsv(haushaltsmonat(m))));
        const Festkosten f = FestkostenImOrdner(dir.path(), k_kategorien);
        int letzter = 11;
        while (ohne.contains(letzter))
            --letzter;
        const auto tage = [&](int tag) {
            const QDate d(2026, letzter, tag);
            return d.toString(QStringLiteral("dd.MM.yyyy;")) + d.addMonths(1).toString(QStringLiteral("dd.MM.yyyy;"));
        };
        QCOMPARE(zeilenDerListe(f), (QStringList{"Muster GmbH;Gehalt;monatlich;2800,00;33600,00;" + tage(28),
                                                 "Hausverwaltung Stein;Miete;monatlich;-800,00;-9600,00;" + tage(1),
                                                 "Streamingdienst;Abos;monatlich;-10,99;-131,88;" + tage(15)}));
        QCOMPARE(f.vertraege.at(1).anzahl, 11 - int(ohne.size()));

        // December on the 10th, the rent come: the subscription and the salary still to come.
        const QList<Verlaufsmonat> frueher = VerlaufImOrdner(dir.path(), {2026, 12}, k_kategorien);
        const QList<Journalzeile> bisher = haushaltsmonat(12).mid(0, 2);
        const Festzahlungen fest = FestzahlungenAmTag({2026, 12}, {2026, 12, 10}, bisher, frueher);
        QStringList erwartet;
        for (const Erwartung &e : fest.erwartet)
            erwartet << e.datum.toString(Qt::ISODate) + u' ' + ZweiStellen(e.betrag, Zahlenformat{u',', u'.'});
        QTEST(erwartet, "erwartet");
        QCOMPARE(ErstellePrognose({2026, 12}, {2026, 12, 10}, bisher, frueher, fest).ausgaben.erwartet,
                 Betrag::ausEinheiten(109900));
    }

    // Amounts near the limit of an amount in a journal: the fixed costs and
    // the forecast name the journal and what to do, rather than failing on a
    // sum; amounts of a billion are summed as ever.
    void betraegeAmRand_data()
    {
        QTest::addColumn<QList<qint64>>("euro"); // one row per month, or two in January; January's the largest
        QTest::addColumn<bool>("zweiImJanuar");
        QTest::addColumn<QString>("meldung");
        const QString zuGross = QStringLiteral(
            "Datei 202601.umsaetze.csv: die Beträge lassen sich nicht zusammenzählen (zu groß). Bitte die Zeile mit "
            "dem zu großen Betrag berichtigen oder die Datei beiseitelegen.");
        QTest::newRow("two of -900 trillion in one journal")
            << QList<qint64>{-900'000'000'000'000, -35, -35} << true << zuGross;
        QTest::newRow("a contract of -900 trillion a month")
            << QList<qint64>{-900'000'000'000'000, -899'000'000'000'000, -899'000'000'000'000} << false << zuGross;
        QTest::newRow("a contract of -1 billion a month")
            << QList<qint64>{-1'000'000'000, -1'000'000'000, -1'000'000'000} << false << QString();
    }
    void betraegeAmRand()
    {
        QFETCH(QList<qint64>, euro);
        QFETCH(bool, zweiImJanuar);
        QFETCH(QString, meldung);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(dir.path());
        for (int m = 1; m <= 3; ++m) {
            QList<Journalzeile> z = haushaltsmonat(m);
            const auto zahlung = [&](int tag) {
                Journalzeile x =
                    zeile(QDate(2026, m, tag), 0, QStringLiteral("Versandhaus"), QStringLiteral("Rate"), k_kleidung);
                x.umsatz.betrag = Betrag::ausEinheiten(euro.at(m - 1) * Betrag::EinheitenJeWaehrung);
                x.schluessel = QStringLiteral("v%1-%2").arg(m).arg(tag);
                return x;
            };
            z << zahlung(3);
            if (zweiImJanuar && m == 1)
                z << zahlung(4);
            QVERIFY(Testhilfe::schreibeDatei(Journaldateiname(QStringLiteral("20260%1").arg(m)), JournalAlsCsv(z)));
        }
        const QString festkosten =
            Testhilfe::meldungVon([&] { (void)FestkostenImOrdner(QStringLiteral("."), k_kategorien); });
        const QString prognose = Testhilfe::meldungVon([&] {
            const QList<Verlaufsmonat> frueher = VerlaufImOrdner(QStringLiteral("."), {2026, 4}, k_kategorien);
            const QList<Journalzeile> bisher = haushaltsmonat(4).mid(0, 2);
            const Festzahlungen fest = FestzahlungenAmTag({2026, 4}, {2026, 4, 10}, bisher, frueher);
            (void)ErstellePrognose({2026, 4}, {2026, 4, 10}, bisher, frueher, fest);
        });
        QDir::setCurrent(vorher);
        QCOMPARE(festkosten, meldung);
        QCOMPARE(prognose, meldung);
    }

    // The household a1 beside the project, its journals of July and August
    // 2026 missing: the same contracts are found as with every journal, none
    // ended, and December expects what it still owes.
    void haushaltA1OhneZweiMonate()
    {
        const QString ordner = QStringLiteral(BLB_QUELLE "/../shared/haushalte/a1");
        if (!QFileInfo::exists(ordner + QStringLiteral("/wahrheit.csv")))
            QSKIP(qPrintable(QStringLiteral("the household a1 is not beside the project (%1)").arg(ordner)));
        const QStringList kategorien = Kategorienamen(ordner + QStringLiteral("/kassenwaage.ini"));
        QMap<QString, QList<Nachspiel::Wahrheit>> monate;
        for (const Nachspiel::Wahrheit &w : Nachspiel::leseWahrheit(ordner + QStringLiteral("/wahrheit.csv")))
            monate[w.monat] << w;
        QTemporaryDir ganz;
        QTemporaryDir alle;
        QTemporaryDir bisNovember;
        QVERIFY(ganz.isValid() && alle.isValid() && bisNovember.isValid());
        for (auto it = monate.cbegin(); it != monate.cend(); ++it) {
            const QByteArray journal = Nachspiel::journalDerWahrheit(it.value());
            QVERIFY(Testhilfe::schreibeDatei(ganz.filePath(Journaldateiname(it.key())), journal));
            if (it.key() == u"202607" || it.key() == u"202608")
                continue;
            QVERIFY(Testhilfe::schreibeDatei(alle.filePath(Journaldateiname(it.key())), journal));
            if (it.key() < u"202612")
                QVERIFY(Testhilfe::schreibeDatei(bisNovember.filePath(Journaldateiname(it.key())), journal));
        }
        const auto vertraege = [&](const QString &ordner) {
            QStringList v;
            for (const Vertrag &vertrag : FestkostenImOrdner(ordner, kategorien).vertraege)
                v << vertrag.gegenseite + u'|' + Zuordnungstext(vertrag.ziel, kategorien) + u'|'
                         + QString::number(int(vertrag.rhythmus))
                         + (vertrag.beendet ? QStringLiteral("|beendet") : QString());
            v.sort();
            return v;
        };
        const QStringList ohneLuecke = vertraege(ganz.path());
        QVERIFY(ohneLuecke.size() >= 16); // rent, salary, phones, subscriptions, insurances, …
        QVERIFY(!ohneLuecke.join(u'\n').contains(u"|beendet"));
        QCOMPARE(vertraege(alle.path()), ohneLuecke);

        const QList<Journalzeile> dezember = LeseJournal(
            Nachspiel::journalDerWahrheit(monate.value(QStringLiteral("202612"))), QStringLiteral("d"), kategorien);
        QList<Journalzeile> bisher;
        for (const Journalzeile &z : dezember)
            if (z.umsatz.buchungstag <= QDate(2026, 12, 10))
                bisher << z;
        const QList<Verlaufsmonat> frueher = VerlaufImOrdner(bisNovember.path(), {2026, 12}, kategorien);
        const Festzahlungen fest = FestzahlungenAmTag({2026, 12}, {2026, 12, 10}, bisher, frueher);
        QCOMPARE(ErstellePrognose({2026, 12}, {2026, 12, 10}, bisher, frueher, fest).ausgaben.erwartet,
                 Betrag::ausEinheiten(1499300));
    }

    // Every journal of a folder is read, whichever of its forms; a
    // contract's payments are known by the journal's keys.
    void ausDemOrdner()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QList<Journalzeile> alle =
            reihe({2026, 1, 1}, 1, 6, -80000, QStringLiteral("Hausverwaltung"), QStringLiteral("Miete"), k_miete);
        QStringList schluessel;
        for (const Journalzeile &z : alle) {
            Journalzeile mitSchluessel = z;
            mitSchluessel.schluessel = Umsatzschluessel({z.umsatz}).first();
            schluessel << mitSchluessel.schluessel;
            QVERIFY(Testhilfe::schreibeDatei(dir.filePath(Journaldateiname(z.umsatz.buchungstag.toString("yyyyMM"))),
                                             JournalAlsCsv({mitSchluessel})));
        }
        const Festkosten f = FestkostenImOrdner(dir.path(), k_kategorien);
        QCOMPARE(f.vertraege.size(), 1);
        QCOMPARE(f.vertraege.first().anzahl, 6);
        QCOMPARE(f.vertraege.first().zahlungen, schluessel); // the journal's keys, oldest first
        QCOMPARE(f.vertraege.first().ziel, std::optional<Umsatzziel>(k_miete));
        QCOMPARE(f.stichtag, QDate(2026, 6, 1));
    }
};

QTEST_GUILESS_MAIN(TestFestkosten)
#include "test_festkosten.moc"
