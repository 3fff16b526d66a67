// Targets learned from earlier entries: the order of the keys, the purpose
// deciding for a shared counterpart, words of names for new counterparts,
// and no proposal where the evidence disagrees or is thin.
#include "bank/einlesung.h"
#include "bank/lernen.h"
#include "testhilfe.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr Umsatzziel k_lebensmittel{Umsatzziel::Ausgabe, 3};
constexpr Umsatzziel k_abos{Umsatzziel::Ausgabe, 9};
constexpr Umsatzziel k_kleidung{Umsatzziel::Ausgabe, 5};
constexpr Umsatzziel k_gesundheit{Umsatzziel::Ausgabe, 7};
constexpr Umsatzziel k_erstattung{Umsatzziel::Einnahme, 4};
constexpr Umsatzziel k_umbuchung{Umsatzziel::Konto, 0};
constexpr Umsatzziel k_telefon{Umsatzziel::Ausgabe, 4};
constexpr Umsatzziel k_freizeit{Umsatzziel::Ausgabe, 14};
constexpr Umsatzziel k_haushalt{Umsatzziel::Ausgabe, 19};
constexpr Umsatzziel k_geschenke{Umsatzziel::Ausgabe, 16};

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

// A month's entries as a bank's file holds them, all on days of November 2026.
Kontoauszug auszug(const QList<Umsatz> &umsaetze)
{
    Kontoauszug a;
    for (Umsatz u : umsaetze) {
        u.konto = QStringLiteral("DE02120300000000202051");
        u.buchungstag = QDate(2026, 11, 2 + int(a.umsaetze.size()));
        u.waehrung = QStringLiteral("EUR");
        a.umsaetze.append(u);
    }
    return a;
}

constexpr JahrMonatWert k_november{2026, 11};

void schreibe(const QString &name, const QByteArray &inhalt)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhalt), inhalt.size());
}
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
        l.lerne(beleg("REWE Markt 0815", "REWE SAGT DANKE 4711", k_lebensmittel));
        const Lernvorschlag v = l.schlageVor(umsatz("rewe  markt", "Rewe sagt danke 2026-11-02"));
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

        Umsatz u = umsatz("Stadtwerke", "Strom");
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

    // A payment service that so far served one merchant: a new merchant's
    // purpose lacks the word all earlier ones had, and is only a guess.
    void neuerHaendlerHinterBekannterGegenseite()
    {
        Lerner l;
        for (int i = 0; i < 3; ++i)
            l.lerne(
                beleg(k_paypal, QStringLiteral("%1 PP.1185.PP . Netflix International B.V.").arg(1000 + i), k_abos));
        QCOMPARE(l.schlageVor(umsatz(k_paypal, "1234 PP.1185.PP . Netflix International B.V.")).ziel, k_abos);
        const Lernvorschlag v = l.schlageVor(umsatz(k_paypal, "1235 PP.1185.PP . Zalando SE, Ihr Einkauf"));
        QCOMPARE(v.ziel, std::nullopt);
        QCOMPARE(v.vermutung, k_abos);
        // A purpose that only adds a word still belongs to the known payment.
        QCOMPARE(l.schlageVor(umsatz(k_paypal, "1236 PP.1185.PP . Netflix International B.V. Abo")).ziel, k_abos);
        // So does one that only leaves one out, for a merchant seen before.
        QCOMPARE(l.schlageVor(umsatz(k_paypal, "1237 PP.1185.PP . Netflix B.V.")).ziel, k_abos);
    }

    // Money back from a party the household pays: where what came in from
    // it before tells nothing, the payments out tell the expense it reduces;
    // never an income, a transfer or "ignorieren" taken over that way.
    void erstattungNachZahlungen()
    {
        Lerner l;
        for (int i = 0; i < 2; ++i)
            l.lerne(beleg("Zalando SE", "Ihre Bestellung 4711", k_kleidung));
        l.lerne(beleg("Stadtwerke", "Abschlag", k_umbuchung));
        Lernvorschlag v = l.schlageVor(umsatz("Zalando SE", "Rückzahlung Ihre Bestellung 4712", 4999));
        QCOMPARE(v.ziel, k_kleidung);
        QVERIFY(v.erstattung);
        QCOMPARE(v.belege, 2);
        QCOMPARE(Lernbegruendung(v, Testhilfe::kategorienamen()),
                 QStringLiteral("gelernt: Erstattung, 2 frühere Umsätze gingen an Ausgabe 5 (Zahlungen an diese "
                                "Gegenseite)"));
        QCOMPARE(l.schlageVor(umsatz("Stadtwerke", "Guthaben", 2000)).ziel, std::nullopt);
        // What came in before from the party decides first.
        l.lerne(beleg("Zalando SE", "Gutschein", k_erstattung, true));
        v = l.schlageVor(umsatz("Zalando SE", "Gutschein", 1000));
        QCOMPARE(v.ziel, k_erstattung);
        QVERIFY(!v.erstattung);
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

    // Words any firm's name may hold (a legal form, a country, a trade) tell
    // nothing of a counterpart never seen, however one-sided they have been
    // so far.
    void allgemeineNamenswoerterEntscheidenNicht_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<Umsatzziel>>("ziel");
        QTest::newRow("Land und Rechtsform") << "IKEA Deutschland GmbH & Co. KG" << std::optional<Umsatzziel>();
        QTest::newRow("Handel") << "Media Markt GmbH" << std::optional<Umsatzziel>();
        QTest::newRow("nur allgemeine Wörter") << "Markt Deutschland GmbH" << std::optional<Umsatzziel>();
        QTest::newRow("bekannter Name") << "TELEKOM DEUTSCHLAND GMBH" << std::optional(k_telefon);
    }
    void allgemeineNamenswoerterEntscheidenNicht()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<Umsatzziel>, ziel);
        Lerner l;
        for (int i = 0; i < 3; ++i) {
            l.lerne(beleg("Telekom Deutschland GmbH", "Rechnung", k_telefon));
            l.lerne(beleg("Vodafone Deutschland GmbH", "Rechnung", k_telefon));
            l.lerne(beleg("REWE Markt GmbH", "Karte", k_lebensmittel));
            l.lerne(beleg("Penny Markt GmbH", "Karte", k_lebensmittel));
        }
        const Lernvorschlag v = l.schlageVor(umsatz(name, "Rechnung"));
        QCOMPARE(v.ziel, ziel);
        QCOMPARE(v.vermutung, std::nullopt);
    }

    // Two names of one IBAN are one party under two spellings: a word they
    // share has not yet been seen with two parties.
    void zweiNamenEinerIbanSindEinePartei()
    {
        Lerner l;
        Beleg a = beleg("Adler-Apotheke", "Karte", k_gesundheit);
        a.gegenIban = QStringLiteral("DE02100500000054540402");
        Beleg b = a;
        b.gegenseite = QStringLiteral("Adler Apotheke Inh. Weber");
        b.gegenIban = QStringLiteral("de02 1005 0000 0054 5404 02");
        for (int i = 0; i < 2; ++i) {
            l.lerne(a);
            l.lerne(b);
        }
        QCOMPARE(l.schlageVor(umsatz("Rosen-Apotheke", "Karte")).ziel, std::nullopt);
        Beleg c = a;
        c.gegenseite = QStringLiteral("Stadt-Apotheke");
        c.gegenIban = QStringLiteral("DE02300209000106531065");
        l.lerne(c);
        QCOMPARE(l.schlageVor(umsatz("Rosen-Apotheke", "Karte")).ziel, k_gesundheit);
    }

    // The household changed its choice for a key and kept it since: the
    // latest choice stands, whatever words only older entries held. Entries
    // to a new target within one month (presents bought in December) or
    // told apart by their purpose (a new merchant of a payment service) are
    // no such change.
    void geaenderteWahlGilt_data()
    {
        QTest::addColumn<QStringList>("verlauf"); // "yyyy-MM|target|purpose", oldest first
        QTest::addColumn<QString>("zweck");
        QTest::addColumn<std::optional<Umsatzziel>>("ziel");
        const QStringList monate{"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                 "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        QStringList studio;
        for (int m = 1; m <= 12; ++m)
            studio << QStringLiteral("2025-%1|A14|Mitgliedsbeitrag %2").arg(m, 2, 10, QChar(u'0')).arg(monate[m - 1]);
        for (int m = 1; m <= 3; ++m)
            studio << QStringLiteral("2026-%1|A7|Mitgliedsbeitrag %2").arg(m, 2, 10, QChar(u'0')).arg(monate[m - 1]);
        QTest::newRow("von Hand geändert") << studio << "Mitgliedsbeitrag April" << std::optional(k_gesundheit);
        QTest::newRow("Geschenke im Dezember")
            << QStringList{"2025-01|A19|Karte", "2025-07|A19|Karte", "2025-10|A19|Karte", "2025-12|A16|Karte",
                           "2025-12|A16|Karte"}
            << "Karte" << std::optional<Umsatzziel>();
        QStringList dienst;
        for (int m = 1; m <= 5; ++m)
            dienst << QStringLiteral("2025-%1|A9|PP . Netflix International B.V.").arg(m, 2, 10, QChar(u'0'));
        dienst << "2025-06|A5|PP . Zalando SE, Ihr Einkauf"
               << "2025-07|A5|PP . Zalando SE, Ihr Einkauf";
        QTest::newRow("neuer Händler") << dienst << "PP . Netflix International B.V." << std::optional(k_abos);
    }
    void geaenderteWahlGilt()
    {
        QFETCH(QStringList, verlauf);
        QFETCH(QString, zweck);
        QFETCH(std::optional<Umsatzziel>, ziel);
        Lerner l;
        Umsatz u = umsatz("Fitnesspark Nord", zweck);
        u.glaeubigerId = QStringLiteral("DE98ZZZ09999999999");
        u.mandat = QStringLiteral("M-4711");
        for (const QString &eintrag : verlauf) {
            const QStringList teile = eintrag.split(u'|');
            Umsatz frueher = u;
            frueher.zweck = teile[2];
            frueher.buchungstag = QDate::fromString(teile[0] + QStringLiteral("-15"), Qt::ISODate);
            const Umsatzziel z{teile[1].startsWith(u'A') ? Umsatzziel::Ausgabe : Umsatzziel::Einnahme,
                               teile[1].mid(1).toInt()};
            l.lerne(BelegAus(frueher, z));
        }
        const Lernvorschlag v = l.schlageVor(u);
        QCOMPARE(v.ziel, ziel);
        QCOMPARE(v.grundlage, Lernvorschlag::Grundlage::Mandat);
        if (QByteArray(QTest::currentDataTag()) == "von Hand geändert") {
            QVERIFY(v.zuletzt);
            QCOMPARE(Lernbegruendung(v, Testhilfe::kategorienamen()),
                     QStringLiteral("gelernt: die letzten 3 Umsätze dieser Gläubiger-ID gingen an Ausgabe 7 (12 davor "
                                    "anderswohin)"));
        }
    }

    // A journal whose statements' accounts no other journal of the folder
    // (nor the file taken in) shares is not taken as evidence of own
    // accounts: another household's, perhaps. Alone it cannot be judged.
    void fremdeJournale_data()
    {
        QTest::addColumn<QStringList>("journale"); // "name:account,account"
        QTest::addColumn<QStringList>("datei");    // the accounts of the file taken in
        QTest::addColumn<QStringList>("fremde");
        QTest::newRow("eines allein") << QStringList{"202601:GIRO"} << QStringList{"ANDERS"} << QStringList{};
        QTest::newRow("eines fremd") << QStringList{"202601:GIRO", "202602:GIRO,TAGESGELD", "202603:FREMD"}
                                     << QStringList{} << QStringList{"202603"};
        QTest::newRow("die Datei entscheidet")
            << QStringList{"202601:GIRO", "202602:FREMD"} << QStringList{"GIRO"} << QStringList{"202602"};
        QTest::newRow("keines teilt") << QStringList{"202601:GIRO", "202602:FREMD"} << QStringList{}
                                      << QStringList{"202601", "202602"};
    }
    void fremdeJournale()
    {
        QFETCH(QStringList, journale);
        QFETCH(QStringList, datei);
        QFETCH(QStringList, fremde);
        Lerner l;
        QStringList konten;
        for (const QString &j : journale) {
            QList<Journalzeile> zeilen;
            for (const QString &konto : j.section(u':', 1).split(u',')) {
                Journalzeile z;
                z.umsatz.konto = konto;
                zeilen.append(z);
                konten.append(konto);
            }
            l.lerneJournal(j.section(u':', 0, 0), zeilen);
        }
        l.pruefeJournalkonten(QSet<QString>(datei.cbegin(), datei.cend()));
        QCOMPARE(l.fremdeJournale(), fremde);
        for (const QString &konto : konten) {
            Umsatz u = umsatz("Jemand", "");
            u.gegenIban = konto;
            const bool fremd = std::any_of(journale.cbegin(), journale.cend(), [&](const QString &j) {
                return fremde.contains(j.section(u':', 0, 0)) && j.section(u':', 1).split(u',').contains(konto);
            });
            QCOMPARE(l.schlageVor(u).grundlage == Lernvorschlag::Grundlage::EigenesKonto, !fremd);
        }
    }

    // In the folder: one month's journal of another household; a payment to
    // its account is no transfer of the household's own, and the preview
    // names the journal.
    void fremdesJournalImOrdner()
    {
        QTemporaryDir dir;
        const QString alt = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const auto zurueck = qScopeGuard([&] { QDir::setCurrent(alt); });
        const QString giro = QStringLiteral("DE33370501984280387012");
        const QString tagesgeld = QStringLiteral("DE59370501982095513148");
        const QString nachbar = QStringLiteral("DE89370400440532013000");
        const auto journal = [](const QString &konto, const QString &gegenIban, qsizetype n) {
            Journalzeile z;
            z.umsatz = umsatz("Max Mustermann", "Sparrate");
            z.umsatz.konto = konto;
            z.umsatz.gegenIban = gegenIban;
            z.umsatz.buchungstag = QDate(2026, 9, 2);
            z.ziel = k_umbuchung;
            z.schluessel = QStringLiteral("%1|2026-09-02|-100000|max mustermann|%2").arg(konto).arg(n);
            return JournalAlsCsv({z});
        };
        schreibe(Journaldateiname(u"202609"_qs), journal(giro, tagesgeld, 1));
        schreibe(Journaldateiname(u"202610"_qs), journal(giro, tagesgeld, 2));
        schreibe(Journaldateiname(u"202608"_qs), journal(nachbar, QString(), 3));

        const Einlesebeginn beginn = BeginneEinlesung({}, Testhilfe::kategorienamen(), u"202611"_qs);
        Umsatz miete = umsatz("Nachbar", "Miete");
        miete.gegenIban = nachbar;
        QVERIFY(beginn.lerner.schlageVor(miete).grundlage != Lernvorschlag::Grundlage::EigenesKonto);
        Umsatz sparen = umsatz("Max Mustermann", "Sparrate");
        sparen.gegenIban = giro;
        QCOMPARE(beginn.lerner.schlageVor(sparen).grundlage, Lernvorschlag::Grundlage::EigenesKonto);

        const Einlesung e(auszug({miete}), beginn.regeln, k_november, beginn.bekannt, {}, {}, beginn.lerner);
        QVERIFY(!e.zeile(0).ziel || e.zeile(0).ziel->art != Umsatzziel::Konto);
        QCOMPARE(e.fremdeJournale(), QStringList{u"202608.umsaetze.csv"_qs});
        QCOMPARE(FremdeJournaleText(e.fremdeJournale()),
                 QStringLiteral("Journal 202608.umsaetze.csv gehört offenbar zu anderen Konten und wurde nicht als "
                                "Beleg für eigene Konten genommen."));
    }

    // The household's own accounts: those of the statements the journals
    // hold (their column Konto, or their key's account in an earlier form)
    // and those the rules mark; an entry to one is a transfer, whatever its
    // name has led to before.
    void eigeneKonten()
    {
        Lerner l;
        Journalzeile alt; // an earlier form: the account in the key only, and no target
        alt.schluessel = QStringLiteral("DE11520513735120710131|2026-10-01|-10000|x|1");
        l.lerne(alt);
        Journalzeile neu;
        neu.umsatz.konto = QStringLiteral("DE33 3705 0198 4280 3870 12");
        neu.umsatz.gegenseite = QStringLiteral("Max Mustermann");
        neu.umsatz.betrag = Betrag::ausEinheiten(500000); // money in: a name of money out is new
        neu.ziel = k_erstattung;
        for (int i = 0; i < 3; ++i)
            l.lerne(neu);
        l.nimmEigeneKonten(Umsatzregeln::ausText(u"IBAN;ist;DE59370501982095513148;K3\n"
                                                 "IBAN;beginnt mit;DE44;K4\n"_qs));
        const QList<std::pair<QString, std::optional<Umsatzziel>>> faelle{
            {u"de11 5205 1373 5120 7101 31"_qs, Umsatzziel{Umsatzziel::Konto, 0}},
            {u"DE33370501984280387012"_qs, Umsatzziel{Umsatzziel::Konto, 0}},
            {u"DE59370501982095513148"_qs, Umsatzziel{Umsatzziel::Konto, 3}},
            {u"DE44100000000000000000"_qs, std::nullopt}, // a rule's pattern is no account
            {QString(), std::nullopt},
        };
        for (const auto &[iban, ziel] : faelle) {
            Umsatz u = umsatz("Max Mustermann", "Sparen");
            u.gegenIban = iban;
            const Lernvorschlag v = l.schlageVor(u);
            if (ziel) {
                QCOMPARE(v.ziel, ziel);
                QCOMPARE(v.grundlage, Lernvorschlag::Grundlage::EigenesKonto);
            } else {
                QCOMPARE(v.grundlage, Lernvorschlag::Grundlage::Keine); // money out: the name led nowhere yet
            }
        }
    }

    // In a file taken in: a rule decides before learning; an entry no rule
    // assigns takes the learned target with the reason "gelernt" and is
    // booked; a target chosen by hand is evidence at once for the entries
    // not chosen by hand, and never changes one that was.
    void einlesungLerntUndNimmtKorrekturen()
    {
        Lerner l;
        for (int i = 0; i < 2; ++i)
            l.lerne(beleg("REWE Markt", "Karte", k_lebensmittel));
        const Umsatzregeln regeln = Umsatzregeln::ausText(u"Gegenseite;ist;Stadtwerke;A9\n"_qs);
        Einlesung e(
            auszug({umsatz("REWE Markt", "Karte"), umsatz("Stadtwerke", "Strom"), umsatz("Eiscafe Venezia", "Karte"),
                    umsatz("Eiscafe Venezia", "Karte"), umsatz("Eiscafe Venezia", "Karte")}),
            regeln, k_november, {}, {}, {}, l);
        QCOMPARE(e.grund(0), Umsatzgrund::Gelernt);
        QCOMPARE(e.grundText(0), QStringLiteral("gelernt"));
        QCOMPARE(e.zeile(0).ziel, k_lebensmittel);
        QCOMPARE(e.zeile(0).lernen.belege, 2);
        QVERIFY(e.bucht(0));
        QCOMPARE(e.journalzeilen(Testhilfe::kategorienamen()).first().ziel, k_lebensmittel);
        QCOMPARE(e.grund(1), Umsatzgrund::Regel);
        QCOMPARE(e.grund(2), Umsatzgrund::NichtZugeordnet);

        e.setzeZiel(2, k_abos);
        QCOMPARE(e.grund(3), Umsatzgrund::Gelernt);
        QCOMPARE(e.zeile(3).ziel, k_abos);
        // A second, different choice: the name now points two ways.
        e.setzeZiel(3, k_kleidung);
        QCOMPARE(e.zeile(2).ziel, k_abos);
        QCOMPARE(e.zeile(3).ziel, k_kleidung);
        QCOMPARE(e.grund(4), Umsatzgrund::NichtZugeordnet);
        QVERIFY(e.vermutung(4).has_value());
        QCOMPARE(e.vermutung(0), std::nullopt); // only an open line has a guess
        // A rule changed later still comes first.
        e.wendeAn(Umsatzregeln::ausText(u"Gegenseite;ist;REWE Markt;A1\n"_qs));
        QCOMPARE(e.grund(0), Umsatzgrund::Regel);
        QCOMPARE(e.zeile(0).ziel, std::optional(Umsatzziel{Umsatzziel::Ausgabe, 1}));
    }

    // Every journal of the folder teaches, in each of its forms: today's
    // (the target in Ziel, the creditor id and mandate with it), the one
    // before the account and ids, and the earliest (the target from
    // Zuordnung, the category's full name or the beginning the sheet shows);
    // the open month's own journal is left to the sheet.
    void journaleImOrdnerLehren()
    {
        QTemporaryDir dir;
        const QString alt = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const auto zurueck = qScopeGuard([&] { QDir::setCurrent(alt); });
        QStringList namen = Testhilfe::kategorienamen();
        namen[2] = QStringLiteral("Lebensmitte"); // expense 3 as the sheet shows "Lebensmittel und Getränke"

        Journalzeile heute;
        heute.umsatz = umsatz("Stadtwerke Musterstadt", "Abschlag");
        heute.umsatz.glaeubigerId = QStringLiteral("DE98ZZZ09999999999");
        heute.umsatz.mandat = QStringLiteral("STROM-1");
        heute.ziel = k_abos;
        heute.schluessel = QStringLiteral("DE1|2026-09-01|-100000|stadtwerke musterstadt|1");
        schreibe(Journaldateiname(u"202609"_qs), JournalAlsCsv({heute}));
        schreibe(Journaldateiname(u"202608"_qs),
                 "\xEF\xBB\xBF"
                 "Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Schlüssel;Ziel;"
                 "Referenz\r\n01.08.2026;-20,00;EUR;Kiosk;;x;von Hand;DE1|k|1;A5;\r\n");
        schreibe(Journaldateiname(u"202607"_qs),
                 "\xEF\xBB\xBF"
                 "Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Schlüssel\r\n"
                 "01.07.2026;-30,00;EUR;Bäckerei Korn;;Lebensmittel und Getränke;von Hand;DE1|a|1\r\n"
                 "02.07.2026;-30,00;EUR;Hofladen;;Ausgabe 7;von Hand;DE1|b|1\r\n");
        schreibe(Journaldateiname(u"202611"_qs), JournalAlsCsv({heute})); // the open month's

        const Einlesebeginn beginn = BeginneEinlesung({}, namen, u"202611"_qs);
        QCOMPARE(beginn.lerner.anzahl(), 4);
        Umsatz strom = umsatz("Energieversorger Nord", "Abschlag");
        strom.glaeubigerId = QStringLiteral("DE98 ZZZ 09999999999");
        strom.mandat = QStringLiteral("STROM-1");
        const Lernvorschlag v = beginn.lerner.schlageVor(strom);
        QCOMPARE(v.ziel, k_abos);
        QCOMPARE(v.grundlage, Lernvorschlag::Grundlage::Mandat);
        QCOMPARE(beginn.lerner.schlageVor(umsatz("KIOSK", "")).ziel, k_kleidung);
        QCOMPARE(beginn.lerner.schlageVor(umsatz("Bäckerei Korn", "")).ziel, k_lebensmittel);
        QCOMPARE(beginn.lerner.schlageVor(umsatz("Hofladen", "")).ziel, k_gesundheit);
        // The statement's account of the journals is the household's own.
        Umsatz sparen = umsatz("Ich", "Sparen");
        sparen.gegenIban = QStringLiteral("DE1");
        QCOMPARE(beginn.lerner.schlageVor(sparen).grundlage, Lernvorschlag::Grundlage::EigenesKonto);
    }
};

QTEST_GUILESS_MAIN(TestLernen)
#include "test_lernen.moc"
