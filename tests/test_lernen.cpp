// Targets learned from earlier entries: the order of the keys, the purpose
// deciding for a shared counterpart, words of names for new counterparts,
// and no proposal where the evidence disagrees or is thin.
#include "bank/lernen.h"
#include "testhilfe.h"

#include <QTest>

namespace {
constexpr Umsatzziel k_lebensmittel{Umsatzziel::Ausgabe, 3};
constexpr Umsatzziel k_abos{Umsatzziel::Ausgabe, 9};
constexpr Umsatzziel k_kleidung{Umsatzziel::Ausgabe, 5};
constexpr Umsatzziel k_gesundheit{Umsatzziel::Ausgabe, 7};
constexpr Umsatzziel k_erstattung{Umsatzziel::Einnahme, 4};
constexpr Umsatzziel k_umbuchung{Umsatzziel::Konto, 0};

Beleg beleg(const QString &gegenseite, const QString &zweck, Umsatzziel ziel, bool eingang = false)
{
    Beleg b;
    b.gegenseite = gegenseite;
    b.zweck = zweck;
    b.ziel = ziel;
    b.eingang = eingang;
    return b;
}

Umsatz umsatz(const QString &gegenseite, const QString &zweck, qint64 cent = -1000)
{
    Umsatz u;
    u.gegenseite = gegenseite;
    u.zweck = zweck;
    u.betrag = Betrag::ausEinheiten(cent * 100);
    return u;
}

const char *k_paypal = "PayPal Europe S.a.r.l. et Cie S.C.A";
} // namespace

class TestLernen : public QObject
{
    Q_OBJECT

private slots:
    void woerter()
    {
        QCOMPARE(Lerner::woerter(u"GA 98829913 SPARKASSE MUSTERSTADT 2025-01-01"),
                 (QStringList{"ga", "sparkasse", "musterstadt"}));
        QCOMPARE(Lerner::woerter(u"880-9199592 Amazon.de 18YY5TA08J9P3D6 x"), (QStringList{"amazon", "de"}));
        QCOMPARE(Lerner::namensschluessel(u"  REWE   Markt GmbH-Zw 4711 "), QStringLiteral("rewe markt gmbh zw"));
        QCOMPARE(Lerner::woerter(u"Bäckerei Müller"), (QStringList{"bäckerei", "müller"}));
    }

    void einigerNameEntscheidet()
    {
        Lerner l;
        QCOMPARE(l.schlageVor(umsatz("REWE Markt", "")).ziel, std::nullopt);
        l.lerne(beleg("REWE Markt 0815", "Einkauf", k_lebensmittel));
        const Lernvorschlag v = l.schlageVor(umsatz("rewe  markt", "Karte 2026-11-02"));
        QCOMPARE(v.ziel, k_lebensmittel);
        QCOMPARE(v.grundlage, Lernvorschlag::Grundlage::Name);
        QCOMPARE(v.belege, 1);
        // Money in from the same name is another matter.
        QCOMPARE(l.schlageVor(umsatz("REWE Markt", "Erstattung", 500)).ziel, std::nullopt);
    }

    void staerksterSchluesselZuerst()
    {
        // One name, two contracts: the mandate decides; the IBAN where the
        // mandate is new; the name only where neither was seen.
        Lerner l;
        Beleg strom = beleg("Stadtwerke", "Strom", {Umsatzziel::Ausgabe, 11});
        strom.glaeubigerId = "DE98ZZZ09999999999";
        strom.mandat = "STROM-1";
        strom.gegenIban = "DE02100500000054540402";
        Beleg wasser = strom;
        wasser.ziel = {Umsatzziel::Ausgabe, 12};
        wasser.mandat = "WASSER-7";
        wasser.gegenIban = "DE02300209000106531065";
        l.lerne(strom);
        l.lerne(wasser);

        Umsatz u = umsatz("Stadtwerke", "Abschlag");
        u.glaeubigerId = "de98 zzz0 9999 9999 99";
        u.mandat = "WASSER-7";
        u.gegenIban = "DE02100500000054540402";
        Lernvorschlag v = l.schlageVor(u);
        QCOMPARE(v.ziel, wasser.ziel);
        QCOMPARE(v.grundlage, Lernvorschlag::Grundlage::Mandat);

        u.mandat = "NEU-1";
        v = l.schlageVor(u);
        QCOMPARE(v.ziel, strom.ziel);
        QCOMPARE(v.grundlage, Lernvorschlag::Grundlage::Iban);

        u.gegenIban.clear();
        v = l.schlageVor(u);
        QCOMPARE(v.grundlage, Lernvorschlag::Grundlage::Name);
        QCOMPARE(v.ziel, std::nullopt); // the name led to both
    }

    void zweckEntscheidetBeiGeteilterGegenseite()
    {
        Lerner l;
        for (int i = 0; i < 3; ++i) {
            l.lerne(beleg(k_paypal, "1009 PP.8181.PP . Netflix International B.V., Ihr Einkauf bei Netflix", k_abos));
            l.lerne(beleg(k_paypal, "1002 PP.6014.PP . Zalando SE, Ihr Einkauf bei Zalando SE", k_kleidung));
        }
        Lernvorschlag v = l.schlageVor(umsatz(k_paypal, "7777 PP.1234.PP . Netflix International B.V., Ihr Einkauf"));
        QCOMPARE(v.ziel, k_abos);
        QVERIFY(v.ausZweck);
        QCOMPARE(v.belege, 3);
        QCOMPARE(v.andere, 3);

        // A merchant never seen through the service: open, with a guess.
        v = l.schlageVor(umsatz(k_paypal, "1 PP.1.PP . Spotify AB, Ihr Einkauf bei Spotify AB"));
        QCOMPARE(v.ziel, std::nullopt);
        QVERIFY(v.vermutung.has_value());

        // Words that point two ways decide nothing.
        v = l.schlageVor(umsatz(k_paypal, "Netflix und Zalando"));
        QCOMPARE(v.ziel, std::nullopt);
    }

    void ungleicheBelegeEntscheidenNichts()
    {
        // A marketplace whose purposes hold order numbers only.
        Lerner l;
        const Umsatzziel ziele[] = {k_lebensmittel, k_kleidung, k_abos, k_kleidung};
        for (Umsatzziel z : ziele)
            l.lerne(beleg("AMAZON PAYMENTS EUROPE S.C.A.", "880-9199592 Amazon.de 18YY5TA08J9P3D6", z));
        const Lernvorschlag v = l.schlageVor(umsatz("AMAZON PAYMENTS EUROPE S.C.A.", "963-846 Amazon.de 7Y2YAX5BQ"));
        QCOMPARE(v.ziel, std::nullopt);
        QCOMPARE(v.vermutung, k_kleidung);
        QCOMPARE(v.belege, 2);
        QCOMPARE(v.andere, 2);
    }

    void eigeneBankNachZweck()
    {
        Lerner l;
        for (int i = 0; i < 2; ++i)
            l.lerne(beleg("Sparkasse Musterstadt", "GA 9882 SPARKASSE MUSTERSTADT 2025-01-01", k_umbuchung));
        l.lerne(beleg("Sparkasse Musterstadt", "Abschluss Zinsen SPARKASSE MUSTERSTADT", k_erstattung));
        QCOMPARE(l.schlageVor(umsatz("Sparkasse Musterstadt", "GA 1234 SPARKASSE MUSTERSTADT 2026-02-01")).ziel,
                 k_umbuchung);
    }

    void neueGegenseiteNachNamenswort_data()
    {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<int>("jeName");
        QTest::addColumn<bool>("vorgeschlagen");
        QTest::newRow("drei Apotheken") << QStringList{"Adler-Apotheke", "Stadt-Apotheke"} << 2 << true;
        QTest::newRow("eine Apotheke oft") << QStringList{"Adler-Apotheke"} << 5 << false;
        QTest::newRow("zwei Apotheken je einmal") << QStringList{"Adler-Apotheke", "Stadt-Apotheke"} << 1 << false;
    }
    void neueGegenseiteNachNamenswort()
    {
        QFETCH(QStringList, namen);
        QFETCH(int, jeName);
        QFETCH(bool, vorgeschlagen);
        Lerner l;
        for (const QString &n : namen)
            for (int i = 0; i < jeName; ++i)
                l.lerne(beleg(n, "Karte", k_gesundheit));
        const Lernvorschlag v = l.schlageVor(umsatz("Rosen-Apotheke", "Karte"));
        QCOMPARE(v.ziel.has_value(), vorgeschlagen);
        if (vorgeschlagen) {
            QCOMPARE(v.ziel, k_gesundheit);
            QCOMPARE(v.grundlage, Lernvorschlag::Grundlage::Woerter);
            QCOMPARE(v.wort, QStringLiteral("apotheke"));
        }
    }

    void namenswortMitZweiZielenEntscheidetNicht()
    {
        Lerner l;
        for (int i = 0; i < 3; ++i) {
            l.lerne(beleg("Adler-Apotheke", "", k_gesundheit));
            l.lerne(beleg("Stadt-Apotheke", "", k_gesundheit));
            l.lerne(beleg("Stadt-Kino", "", k_abos));
            l.lerne(beleg("Park-Kino", "", k_abos));
        }
        // "Stadt" has led to two targets; "apotheke" to one: still agreed.
        QCOMPARE(l.schlageVor(umsatz("Stadt Apotheke Nord", "")).ziel, k_gesundheit);
        // "Apotheke" and "Kino" disagree.
        QCOMPARE(l.schlageVor(umsatz("Kino-Apotheke", "")).ziel, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestLernen)
#include "test_lernen.moc"
