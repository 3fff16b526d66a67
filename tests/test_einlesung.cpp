// A bank's file taken into a month: targets, reasons, what each category
// receives, the balances offered, entries read twice, and the month's journal
// saved together with its month file.
#include "bank/einlesung.h"
#include "bank/regeldatei.h"
#include "base/versionen.h"
#include "storage/monatsdatei.h"
#include "testhilfe.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <limits>
#include <sys/resource.h>

namespace {
Betrag eur(qint64 cent) { return Betrag::ausEinheiten(cent * 100); }

Umsatz umsatz(const QString &tag, qint64 cent, const QString &gegenseite, int auszug = 0)
{
    Umsatz u;
    u.konto = QStringLiteral("DE02120300000000202051");
    u.buchungstag = QDate::fromString(tag, Qt::ISODate);
    u.betrag = eur(cent);
    u.waehrung = QStringLiteral("EUR");
    u.gegenseite = gegenseite;
    u.auszug = auszug;
    return u;
}

const JahrMonatWert k_monat{2026, 11};

// Rule lines: 1 comment, 2 groceries A3, 3 salary E1, 4 the savings account
// K2 (by its IBAN), 5 fees ignored, 6 the savings transfer K2.
const QString k_regeln = QStringLiteral("# Haushalt\n"
                                        "Gegenseite;enthält;Markt;A3\n"
                                        "Gegenseite;ist;Arbeitgeber GmbH;E1\n"
                                        "IBAN;ist;DE02120300000000202051;K2\n"
                                        "Gegenseite;ist;Bank;ignorieren\n"
                                        "Gegenseite;beginnt mit;Sparen;K2\n");

QStringList kategorien() { return Testhilfe::kategorienamen(); }
} // namespace

class TestEinlesung : public QObject
{
    Q_OBJECT

private slots:
    void gruendeUndSummen_data()
    {
        QTest::addColumn<Umsatz>("eintrag");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<bool>("bucht");
        QTest::addColumn<bool>("vermerkt");
        QTest::addColumn<int>("kategorie"); // 0..39, -1 for none
        QTest::addColumn<qint64>("summe");  // cents that category receives

        QTest::newRow("money out to an expense adds to it")
            << umsatz("2026-11-03", -4250, "Markt am Eck") << "Regel 2" << true << true << 2 << qint64(4250);
        Umsatz erstattung = umsatz("2026-11-04", 1000, "Markt am Eck");
        QTest::newRow("a refund reduces the expense") << erstattung << "Regel 2" << true << true << 2 << qint64(-1000);
        QTest::newRow("money in to income adds to it")
            << umsatz("2026-11-28", 250000, "Arbeitgeber GmbH") << "Regel 3" << true << true << 20 << qint64(250000);
        QTest::newRow("money out to income reduces it")
            << umsatz("2026-11-28", -5000, "Arbeitgeber GmbH") << "Regel 3" << true << true << 20 << qint64(-5000);
        QTest::newRow("a transfer is not booked")
            << umsatz("2026-11-05", -10000, "Sparen Tagesgeld") << "Regel 6" << false << true << -1 << qint64(0);
        QTest::newRow("ignored") << umsatz("2026-11-30", -390, "Bank") << "Regel 5" << false << true << -1 << qint64(0);
        QTest::newRow("unassigned") << umsatz("2026-11-06", -1999, "Unbekannt") << "nicht zugeordnet" << false << true
                                    << -1 << qint64(0);
        Umsatz vorgemerkt = umsatz("2026-11-29", -4250, "Markt am Eck");
        vorgemerkt.vorgemerkt = true;
        QTest::newRow("pending") << vorgemerkt << "vorgemerkt" << false << false << -1 << qint64(0);
        QTest::newRow("another month") << umsatz("2026-10-31", -4250, "Markt am Eck") << "anderer Monat" << false
                                       << false << -1 << qint64(0);
        QTest::newRow("no date") << umsatz("", -4250, "Markt am Eck") << "anderer Monat" << false << false << -1
                                 << qint64(0);
        Umsatz dollar = umsatz("2026-11-03", -4250, "Markt am Eck");
        dollar.waehrung = QStringLiteral("USD");
        QTest::newRow("another currency") << dollar << "andere Währung" << false << true << -1 << qint64(0);
    }

    void gruendeUndSummen()
    {
        QFETCH(Umsatz, eintrag);
        QFETCH(QString, grund);
        QFETCH(bool, bucht);
        QFETCH(bool, vermerkt);
        QFETCH(int, kategorie);
        QFETCH(qint64, summe);
        const Einlesung e({{eintrag}, {}}, Umsatzregeln::ausText(k_regeln), k_monat, {});
        QCOMPARE(e.grundText(0), grund);
        QCOMPARE(e.bucht(0), bucht);
        QCOMPARE(e.wirdVermerkt(0), vermerkt);
        const Kategoriesummen s = e.summen();
        for (int k = 0; k < 40; ++k)
            QCOMPARE(s.at(size_t(k)), k == kategorie ? eur(summe) : Betrag());
        QCOMPARE(e.journalzeilen(kategorien()).size(), vermerkt ? 1 : 0);
    }

    // How a target is shown and written where names are shared: income 1 is
    // called "Umbuchung" like the transfer, "Geschenke" and "sonstige" stand
    // on both sides, expense 5 twice on its own, expense 6 has no name.
    void zielanzeige_data()
    {
        QTest::addColumn<std::optional<Umsatzziel>>("ziel");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("zuordnung");
        QTest::addColumn<QString>("spalte");
        const auto a = [](int k) { return std::optional(Umsatzziel{Umsatzziel::Ausgabe, k}); };
        const auto e = [](int k) { return std::optional(Umsatzziel{Umsatzziel::Einnahme, k}); };
        QTest::newRow("Name allein") << a(1) << "Miete"
                                     << "Miete"
                                     << "A1";
        QTest::newRow("beide Seiten, Ausgabe") << a(16) << "Geschenke (Ausgabe)"
                                               << "Geschenke"
                                               << "A16";
        QTest::newRow("beide Seiten, Einnahme") << e(10) << "Geschenke (Einnahme)"
                                                << "Geschenke"
                                                << "E10";
        QTest::newRow("Groß und klein gleich") << e(20) << "Sonstige (Einnahme)"
                                               << "Sonstige"
                                               << "E20";
        QTest::newRow("nur eine Kategorie heißt Umbuchung") << e(1) << "Umbuchung (Einnahme)"
                                                            << "Umbuchung"
                                                            << "E1";
        QTest::newRow("eine Kategorie heißt ignorieren") << a(2) << "ignorieren (Ausgabe)"
                                                         << "ignorieren"
                                                         << "A2";
        QTest::newRow("zweimal auf einer Seite") << a(5) << "Bücher (Ausgabe 5)"
                                                 << "Bücher"
                                                 << "A5";
        QTest::newRow("ohne Namen") << a(6) << "Ausgabe 6"
                                    << ""
                                    << "A6";
        for (int konto : {0, 3})
            QTest::addRow("Umbuchung auf Konto %d", konto)
                << std::optional(Umsatzziel{Umsatzziel::Konto, konto}) << "Umbuchung"
                << "Umbuchung"
                << "Umbuchung";
        QTest::newRow("ignoriert") << std::optional(Umsatzziel{Umsatzziel::Ignorieren, 0}) << "ignorieren"
                                   << "ignorieren"
                                   << "ignorieren";
        QTest::newRow("keines") << std::optional<Umsatzziel>() << "nicht zugeordnet"
                                << "nicht zugeordnet"
                                << "";
    }
    void zielanzeige()
    {
        QFETCH(std::optional<Umsatzziel>, ziel);
        QStringList namen = kategorien();
        namen[0] = QStringLiteral("Miete");
        namen[1] = QStringLiteral("ignorieren");
        namen[4] = QStringLiteral("Bücher ");
        namen[5] = QStringLiteral("  ");
        namen[6] = QStringLiteral("Bücher");
        namen[15] = QStringLiteral("Geschenke");
        namen[19] = QStringLiteral("sonstige");
        namen[20] = QStringLiteral("Umbuchung");
        namen[29] = QStringLiteral("Geschenke  ");
        namen[39] = QStringLiteral("Sonstige");
        QTEST(Zielanzeige(ziel, namen), "anzeige");
        QTEST(Zuordnungstext(ziel, namen).trimmed(), "zuordnung");
        QTEST(Zielspalte(ziel), "spalte");
        // No two targets show alike.
        QSet<QString> texte;
        for (const Umsatzziel &z : AlleZiele())
            texte.insert(Zielanzeige(z, namen));
        texte.insert(Zielanzeige(std::nullopt, namen));
        QCOMPARE(texte.size(), 40 + 2 + 1);
    }

    // A row that names its target by the bare name alone: the expense before
    // the income of that name, the transfer before a category called so.
    void zielAusZuordnung()
    {
        QStringList namen = kategorien();
        namen[15] = QStringLiteral("Geschenke");
        namen[20] = QStringLiteral("Umbuchung");
        namen[29] = QStringLiteral("Geschenke ");
        namen[30] = QStringLiteral("Zinsen");
        const QList<std::pair<QString, std::optional<Umsatzziel>>> faelle{
            {QStringLiteral("Geschenke"), Umsatzziel{Umsatzziel::Ausgabe, 16}},
            {QStringLiteral("Zinsen"), Umsatzziel{Umsatzziel::Einnahme, 11}},
            {QStringLiteral("Umbuchung"), Umsatzziel{Umsatzziel::Konto, 0}},
            {QStringLiteral("ignorieren"), Umsatzziel{Umsatzziel::Ignorieren, 0}},
            {QStringLiteral("nicht zugeordnet"), std::nullopt},
            {QStringLiteral("Urlaub"), std::nullopt},
            {QString(), std::nullopt}};
        for (const auto &[text, ziel] : faelle)
            QVERIFY2(ZielAusZuordnung(text, namen) == ziel, qPrintable(text));
    }

    // Two equal coffees in one statement are two entries; the same entry in
    // a second statement, a journal or the sheet counts once.
    void keinEintragZweimal()
    {
        const Umsatz kaffee = umsatz("2026-11-03", -350, "Café  Bohne");
        Umsatz nochmal = kaffee;
        nochmal.gegenseite = QStringLiteral("CAFÉ BOHNE"); // the other statement spells it in capitals
        nochmal.auszug = 1;
        const Umsatzregeln regeln = Umsatzregeln::ausText(QStringLiteral("Gegenseite;enthält;bohne;A5\n"));
        const Einlesung e({{kaffee, kaffee, nochmal, nochmal, nochmal}, {}}, regeln, k_monat, {});
        const QStringList gruende{e.grundText(0), e.grundText(1), e.grundText(2), e.grundText(3), e.grundText(4)};
        QCOMPARE(gruende, (QStringList{"Regel 1", "Regel 1", "bereits eingelesen", "bereits eingelesen", "Regel 1"}));
        QCOMPARE(e.summen().at(4), eur(1050));

        // A later read of the same entries adds nothing.
        QSet<QString> bekannt;
        for (const Journalzeile &z : e.journalzeilen(kategorien()))
            bekannt.insert(z.schluessel);
        QCOMPARE(bekannt.size(), 3);
        const Einlesung zweite({{kaffee, kaffee, nochmal, nochmal, nochmal}, {}}, regeln, k_monat, bekannt);
        for (qsizetype i = 0; i < zweite.anzahl(); ++i)
            QCOMPARE(zweite.grundText(i), QStringLiteral("bereits eingelesen"));
        QCOMPARE(zweite.summen(), Kategoriesummen{});
        QVERIFY(zweite.journalzeilen(kategorien()).isEmpty());

        // A pending entry neither takes a number nor is kept: booked later, it is new.
        Umsatz offen = kaffee;
        offen.vorgemerkt = true;
        const Einlesung mitOffenem({{offen, kaffee}, {}}, regeln, k_monat, {});
        QVERIFY(mitOffenem.zeile(0).schluessel.isEmpty());
        QCOMPARE(mitOffenem.zeile(1).schluessel, e.zeile(0).schluessel);
    }

    // Amounts that could add up beyond the range are refused before any sum is made.
    void zuGrosseSummen()
    {
        const Betrag riesig = Betrag::ausEinheiten(std::numeric_limits<std::int64_t>::max() / 2);
        Umsatz u = umsatz("2026-11-03", 0, "Markt am Eck");
        u.betrag = riesig;
        Umsatz v = u;
        v.betrag = Betrag() - riesig;
        QCOMPARE(Einlesung({{u, v}, {}}, {}, k_monat, {}).anzahl(), 2);
        QCOMPARE(Testhilfe::meldungVon([&] {
                     (void)Einlesung({{u, v, v}, {}}, {}, k_monat, {});
                 }),
                 QStringLiteral("Die Umsätze sind zusammen zu groß für einen Monat"));
    }

    void vonHandUndRegelMerken()
    {
        const Umsatzregeln regeln = Umsatzregeln::ausText(k_regeln);
        Einlesung e({{umsatz("2026-11-06", -1999, "Buchladen"), umsatz("2026-11-03", -4250, "Markt am Eck"),
                      umsatz("2026-11-07", -500, "  "), umsatz("2026-11-08", -100, "Zeile 1\nZeile 2")},
                     {}},
                    regeln, k_monat, {});
        QCOMPARE(e.grundText(0), QStringLiteral("nicht zugeordnet"));
        QVERIFY(!e.kannRegelMerken(0));
        e.setzeZiel(0, Umsatzziel{Umsatzziel::Ausgabe, 7});
        QCOMPARE(e.grundText(0), QStringLiteral("von Hand"));
        QVERIFY(e.bucht(0));
        QCOMPARE(e.summen().at(6), eur(1999));
        e.setzeRegelMerken(0, true);
        // A transfer without its account, and an entry without a counterpart, name no rule.
        e.setzeZiel(1, Umsatzziel{Umsatzziel::Konto, 0});
        e.setzeRegelMerken(1, true);
        e.setzeZiel(2, Umsatzziel{Umsatzziel::Ausgabe, 1});
        e.setzeRegelMerken(2, true);
        // Nor does a name with a line break (a quoted CSV field may hold one).
        e.setzeZiel(3, Umsatzziel{Umsatzziel::Ausgabe, 1});
        QVERIFY(!e.kannRegelMerken(3));
        QCOMPARE(e.merkregeln(), (QList<std::pair<QString, Umsatzziel>>{{"Buchladen", {Umsatzziel::Ausgabe, 7}}}));
        QCOMPARE(e.grundText(1), QStringLiteral("von Hand"));
        QVERIFY(!e.bucht(1));

        // Rules read again reassign only what was not chosen by hand.
        e.wendeAn(Umsatzregeln::ausText(QStringLiteral("Alles;enthält;a;E2\n")));
        QCOMPARE(e.zeile(0).ziel, std::optional(Umsatzziel{Umsatzziel::Ausgabe, 7}));
        QCOMPARE(e.zeile(1).ziel, std::optional(Umsatzziel{Umsatzziel::Konto, 0}));
        const QList<Journalzeile> journal = e.journalzeilen(kategorien());
        QCOMPARE(journal.at(0).zuordnung, QStringLiteral("Ausgabe 7"));
        QCOMPARE(journal.at(1).zuordnung, QStringLiteral("Umbuchung"));
        QCOMPARE(journal.at(0).grund, QStringLiteral("von Hand"));
    }

    void kontostaendeWerdenAngeboten()
    {
        const auto stand = [](const QString &konto, const QString &tag, qint64 cent) {
            return Kontostand{konto, QDate::fromString(tag, Qt::ISODate), eur(cent), 0};
        };
        const Kontoauszug auszug{{},
                                 {stand("DE02 1203 0000 0000 2020 51", "2026-11-15", 100),
                                  stand("DE02120300000000202051", "2026-11-30", 123456),
                                  stand("DE02120300000000202051", "2026-12-01", 99),
                                  stand("DE99999999999999999999", "2026-11-30", 5)}};
        // A broad rule before the account's own, about entries, does not hide it.
        const Einlesung e(auszug, Umsatzregeln::ausText(QStringLiteral("Alles;enthält;;ignorieren\n") + k_regeln),
                          k_monat, {});
        QCOMPARE(e.kontostaende().size(), 1);
        QCOMPARE(e.kontostaende().at(0).konto, 2);
        QCOMPARE(e.kontostaende().at(0).betrag, eur(123456));
        QCOMPARE(e.kontostaende().at(0).datum, QDate(2026, 11, 30));
        // Without a rule naming the account, nothing is offered.
        QVERIFY(Einlesung(auszug, {}, k_monat, {}).kontostaende().isEmpty());
    }

    // The journal first, the month second: when the month cannot be written,
    // the journal is as it was (or gone again), and so is the month file.
    void journalUndMonatZusammen_data()
    {
        QTest::addColumn<bool>("journalVorher");
        QTest::newRow("journal replaced") << true;
        QTest::newRow("journal new") << false;
    }

    void journalUndMonatZusammen()
    {
        QFETCH(bool, journalVorher);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir::setCurrent(dir.path()));
        const QByteArray monatAlt = "alter Monat\r\n";
        const QByteArray journalAlt = "alte Umsätze\r\n";
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("202611.kbl"), monatAlt));
        if (journalVorher)
            QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("202611.umsaetze.csv"), journalAlt));
        const QStringList zeilen(54, QString(40, u'x'));

        // Both written.
        QVERIFY(SpeichereMitJournal(zeilen, QStringLiteral("202611"), 1, [] { return QByteArray("neu\r\n"); }, {}));
        QCOMPARE(Testhilfe::liesDatei(QStringLiteral("202611.umsaetze.csv")), QByteArray("neu\r\n"));
        QCOMPARE(Testhilfe::liesDatei(QStringLiteral("202611.kbl")).size(), 54 * 42);
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("202611.kbl"), monatAlt));
        if (journalVorher)
            QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("202611.umsaetze.csv"), journalAlt));
        else
            QVERIFY(QFile::remove(QStringLiteral("202611.umsaetze.csv")));

        // No file may grow beyond 1,000 bytes: the journal fits, the month does not.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit vorher{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &vorher), 0);
        rlimit eng = vorher;
        eng.rlim_cur = 1000;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &eng), 0);
        QString meldung;
        try {
            (void)SpeichereMitJournal(zeilen, QStringLiteral("202611"), 1, [] { return QByteArray("neu\r\n"); }, {});
        } catch (const Ausnahme &e) {
            meldung = e.meldung();
        }
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &vorher), 0);
        QCOMPARE(meldung, QStringLiteral("Stream-Write-Fehler"));
        QCOMPARE(Testhilfe::liesDatei(QStringLiteral("202611.kbl")), monatAlt);
        QCOMPARE(QFileInfo::exists(QStringLiteral("202611.umsaetze.csv")), journalVorher);
        if (journalVorher)
            QCOMPARE(Testhilfe::liesDatei(QStringLiteral("202611.umsaetze.csv")), journalAlt);
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
                 journalVorher ? QStringList({"202611.kbl", "202611.umsaetze.csv"}) : QStringList({"202611.kbl"}));
    }
};

QTEST_GUILESS_MAIN(TestEinlesung)
#include "test_einlesung.moc"
