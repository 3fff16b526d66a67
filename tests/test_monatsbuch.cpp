// The open month without a window: Neu with and without the previous month,
// the prompt's balances, Öffnen, Speichern of month and journal together, a
// file changed outside, a damaged month file, a bank's file taken and taken
// back, and a recovery copy offered to the next sheet.
#include "buch/monatsbuch.h"
#include "kontoauszug.h"
#include "storage/monatsdatei.h"
#include "testhilfe.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
// Answers the month's questions from a list (Ja where it runs out) and
// records everything the month asks and tells.
class Antworten : public Monatsfragen
{
public:
    QList<bool> ja;
    QStringList fragen, fehlerMeldungen, hinweise;
    QList<bool> neinVorgewaehlt;
    int vormonatGefragt = 0;
    int zustaende = 0;
    bool autokorrektur = true;

    bool autokorrekturAktiv() const override { return autokorrektur; }
    void zeigeHinweis(const QString &text) override { hinweise << text; }
    void fokusAufEingabe() override {}
    bool frage(const QString &text, bool nein) override
    {
        fragen << text;
        neinVorgewaehlt << nein;
        return ja.isEmpty() || ja.takeFirst();
    }
    void fehler(const QString &meldung) override { fehlerMeldungen << meldung; }
    Versionen::OhneFassung ohneFassung() override { return {}; }
    void zeigeZustand() override { ++zustaende; }
    void zeigeSlot() override {}
    void planeSicherung() override {}
    void monatBegonnen() override {}
    void fragtVormonat() override { ++vormonatGefragt; }
    void setzeAutokorrektur(bool an) override { autokorrektur = an; }
};

// One sheet of October 2004 (today is in November) over in-memory lists.
struct Buch
{
    SpeicherFenster fenster;
    SpeicherText titel, monatsfeld;
    Antworten antworten;
    Monatsbuch buch;

    explicit Buch(std::unique_ptr<Wiederherstellung> wiederherstellung = nullptr)
        : buch(
            fenster.listen(), titel, monatsfeld, antworten, [] { return QDate(2004, 11, 15); },
            QStringLiteral("kassenwaage.ini"), std::move(wiederherstellung))
    {
        buch.beginne();
    }
    Betrag wert(int slot) const { return buch.blatt().Werte[slot]; }
};

Betrag eur(qint64 euro) { return Betrag::ausEinheiten(euro * 10000); }

// A month file of `stamm` whose accounts hold `konto` euros each, nothing else.
void schreibeMonat(const QString &stamm, qint64 konto)
{
    Blatt::Slotwerte werte;
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
        werte[Blatt::kontoSlot(k)] = eur(konto);
    QVERIFY(SpeichereMonatszeilen(BaueMonatszeilen(werte, Kontobeschriftung::EigenerMonat), stamm));
}
} // namespace

class TestMonatsbuch : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_ordner = std::make_unique<QTemporaryDir>();
        QVERIFY(m_ordner->isValid());
        QVERIFY(QDir::setCurrent(m_ordner->path()));
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("kassenwaage.ini"), Testhilfe::namensdatei()));
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
    }

    void ohneVormonatWirdErGefragt()
    {
        Buch b;
        QCOMPARE(b.buch.periode().Stamm, QStringLiteral("200410"));
        QVERIFY(b.buch.monatWaehlbar() && b.buch.kannNeu() && !b.buch.kannOeffnen() && !b.buch.kannSpeichern());

        b.buch.neu();
        QCOMPARE(b.antworten.vormonatGefragt, 1);
        QCOMPARE(b.buch.phase(), Monatsbuch::Phase::Abfrage);
        QVERIFY(b.buch.vormonatOffen() && !b.buch.kannEinlesen() && !b.buch.monatWaehlbar());
        QCOMPARE(b.buch.blatt().Zeiger(), Blatt::kontoSlot(1));

        QVERIFY(b.buch.bucheEingabe(QStringLiteral("1000")));
        QVERIFY(b.buch.speichereVormonat());
        QVERIFY(!b.buch.vormonatOffen() && b.buch.vormonatGespeichert());
        const QStringList zeilen = LadeMonatsdatei(QStringLiteral("200409"));
        QCOMPARE(zeilen.value(KontoBeschriftungsZeile(1)).trimmed(), QStringLiteral("Konto: Girokonto"));
        QCOMPARE(LeseDateibetrag(zeilen.value(MonatsdateiZeile(Blatt::kontoSlot(1)))), eur(1000));

        // Neustart stays in the month; Neu now takes the balances from the file.
        QVERIFY(b.buch.neustart());
        QCOMPARE(b.buch.phase(), Monatsbuch::Phase::KeinMonat);
        QCOMPARE(b.buch.periode().Stamm, QStringLiteral("200410"));
        b.buch.neu();
        QCOMPARE(b.buch.phase(), Monatsbuch::Phase::Begonnen);
        QCOMPARE(b.buch.blatt().KontoVormonat[1], eur(1000));
        QVERIFY(b.buch.kannEinlesen());
        QCOMPARE(b.antworten.vormonatGefragt, 1);
    }

    void speichernUndOeffnen()
    {
        schreibeMonat(QStringLiteral("200409"), 100);
        {
            Buch b;
            b.buch.neu();
            b.buch.blatt().waehleSlot(3);
            QVERIFY(b.buch.bucheEingabe(QStringLiteral("42,50")));
            QVERIFY(!b.buch.bucheEingabe(QStringLiteral("zwölf")));
            QVERIFY(b.buch.speichere());
            QVERIFY(b.antworten.fragen.isEmpty()); // a new file asks nothing
            QVERIFY(b.buch.kannOeffnen() && !b.buch.kannNeu() && !b.buch.blatt().Geaendert());
            // No journal for a month that never took a bank entry.
            QVERIFY(!QFileInfo::exists(QStringLiteral("200410.umsaetze.csv")));
        }
        Buch b;
        b.buch.oeffne();
        QCOMPARE(b.buch.phase(), Monatsbuch::Phase::Geoeffnet);
        QCOMPARE(b.wert(3), Betrag::ausEinheiten(425000));
        QCOMPARE(b.buch.blatt().KontoVormonat[6], eur(100));

        // Saving over its own file asks the plain question; No writes nothing.
        b.antworten.ja = {false};
        b.buch.blatt().waehleSlot(3);
        QVERIFY(b.buch.bucheEingabe(QStringLiteral("1")));
        QVERIFY(!b.buch.speichere());
        QCOMPARE(b.antworten.fragen, QStringList{QStringLiteral("Datei existiert bereits! Trotzdem speichern?")});
        QCOMPARE(b.antworten.neinVorgewaehlt, QList<bool>{false});
        QCOMPARE(LeseMonatswerte(QStringLiteral("200410"))[3], Betrag::ausEinheiten(425000));

        // Changed by another window since: the other question.
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), Testhilfe::liesDatei("200410.kbl") + "\r\n"));
        QVERIFY(b.buch.speichere());
        QCOMPARE(b.antworten.fragen.last(),
                 QStringLiteral("Die Datei wurde inzwischen außerhalb dieses Fensters geändert! Trotzdem speichern?"));
        QCOMPARE(b.antworten.neinVorgewaehlt.last(), true); // Ja would overwrite the other window's file
        QCOMPARE(LeseMonatswerte(QStringLiteral("200410"))[3], Betrag::ausEinheiten(435000));
    }

    void verwerfenFragtMitNeinVorgewaehlt()
    {
        schreibeMonat(QStringLiteral("200409"), 0);
        Buch b;
        b.buch.neu();
        QVERIFY(b.buch.neustart()); // nothing entered: no question
        b.buch.neu();
        QVERIFY(b.buch.bucheEingabe(QStringLiteral("5")));
        b.antworten.ja = {false};
        QVERIFY(!b.buch.neustart());
        QCOMPARE(b.antworten.neinVorgewaehlt, QList<bool>{true});
        QCOMPARE(b.buch.phase(), Monatsbuch::Phase::Begonnen);
        // Undo takes the booking back; then nothing is asked.
        QVERIFY(b.buch.rueckgaengig());
        QVERIFY(!b.buch.rueckgaengig());
        QVERIFY(b.buch.neustart());
        QCOMPARE(b.antworten.fragen.size(), 1);
    }

    void kaputteMonatsdateiSperrt()
    {
        schreibeMonat(QStringLiteral("200410"), 1);
        QStringList zeilen = LadeMonatsdatei(QStringLiteral("200410"));
        zeilen[MonatsdateiZeile(5)] = QStringLiteral("fünf");
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), Testhilfe::alsDatei(zeilen)));
        Buch b(std::make_unique<Wiederherstellung>(m_ordner->filePath(QStringLiteral("kopien"))));
        QVERIFY(b.buch.kannOeffnen());
        QVERIFY_THROWS_EXCEPTION(Ausnahme, b.buch.oeffne());
        QCOMPARE(b.buch.phase(), Monatsbuch::Phase::Gesperrt);
        QVERIFY(!b.buch.kannSpeichern() && !b.buch.kannEinlesen());
        QVERIFY(!b.buch.sichereEntwurf()); // half a month is nothing to recover
    }

    // The month's journal as a pipe or a link to /dev/zero: Öffnen fails at
    // once, naming it, and the sheet is locked as after a month file that
    // failed to read; a rules file as a pipe stops an import with its name.
    void journalFalleSperrt_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("pipe") << "fifo";
        QTest::newRow("link to /dev/zero") << "null";
    }

    void journalFalleSperrt()
    {
        QFETCH(QString, art);
        schreibeMonat(QStringLiteral("200409"), 0);
        schreibeMonat(QStringLiteral("200410"), 1);
        const QString journal = QStringLiteral("200410.umsaetze.csv");
        const QString regeln = QStringLiteral("umsatzregeln.txt");
        for (const QString &name : {journal, regeln}) {
            if (art == u"fifo")
                QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
            else
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), name));
        }
        Buch b;
        const QString meldung = Testhilfe::meldungVon([&] { b.buch.oeffne(); });
        QVERIFY2(meldung.startsWith(QStringLiteral("Datei 200410.umsaetze.csv kann nicht geöffnet werden (")),
                 qPrintable(meldung));
        QCOMPARE(b.buch.phase(), Monatsbuch::Phase::Gesperrt);
        QVERIFY(!b.buch.kannSpeichern() && !b.buch.kannEinlesen());

        QVERIFY(QFile::remove(journal));
        b.buch.neu();
        QVERIFY(b.buch.kannEinlesen());
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("okt.xml"), Kontoauszug2004::camt()));
        QCOMPARE(Testhilfe::meldungVon([&] { (void)b.buch.liesEin({QStringLiteral("okt.xml")}); }),
                 QStringLiteral("Datei umsatzregeln.txt kann nicht geöffnet werden"));
    }

    void kontoauszugUndJournal()
    {
        schreibeMonat(QStringLiteral("200409"), 0);
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("umsatzregeln.txt"), Kontoauszug2004::regeln()));
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("okt.xml"), Kontoauszug2004::camt()));
        {
            Buch b;
            b.buch.neu();
            const Einlesung einlesung = b.buch.liesEin({QStringLiteral("okt.xml")});
            b.buch.uebernimm(einlesung, einlesung.kontostaende());
            QCOMPARE(b.wert(3), Betrag::ausEinheiten(425000)); // the market, by rule
            QCOMPARE(b.wert(5), Betrag::ausEinheiten(70000));  // two coffees
            QCOMPARE(b.wert(Blatt::einnahmeSlot(1)), eur(2500));
            QCOMPARE(b.wert(Blatt::kontoSlot(2)), Betrag::ausEinheiten(12345600));
            QCOMPARE(b.buch.eingelesene().size(), 5); // September's entry is not this month's

            // One step back takes the whole file; again brings it back.
            QVERIFY(b.buch.rueckgaengig());
            QCOMPARE(b.buch.eingelesene().size(), 0);
            QCOMPARE(b.wert(3), Betrag());
            QVERIFY(b.buch.wiederholen());
            QCOMPARE(b.buch.eingelesene().size(), 5);

            // Read again by the same sheet: nothing new, no step.
            const Einlesung nochmal = b.buch.liesEin({QStringLiteral("okt.xml")});
            b.buch.uebernimm(nochmal, {});
            QCOMPARE(b.buch.eingelesene().size(), 5);
            QVERIFY(b.buch.speichere());
            QVERIFY(QFileInfo::exists(QStringLiteral("200410.umsaetze.csv")));
        }
        // Öffnen brings the entries back with the month; nothing is read twice.
        Buch b;
        b.buch.oeffne();
        QCOMPARE(b.buch.eingelesene().size(), 5);
        QCOMPARE(b.wert(3), Betrag::ausEinheiten(425000));
        const Einlesung nochmal = b.buch.liesEin({QStringLiteral("okt.xml")});
        for (const Einlesezeile &z : nochmal.zeilen())
            QVERIFY(z.bekannt || z.umsatz.buchungstag.month() == 9);
    }

    void kopieWirdDemNaechstenBlattAngeboten()
    {
        schreibeMonat(QStringLiteral("200409"), 0);
        const QString kopien = m_ordner->filePath(QStringLiteral("kopien"));
        {
            Buch b(std::make_unique<Wiederherstellung>(kopien));
            b.buch.neu();
            b.buch.blatt().waehleSlot(7);
            QVERIFY(b.buch.bucheEingabe(QStringLiteral("7,77")));
            b.antworten.autokorrektur = false;
            QVERIFY(b.buch.sichereEntwurf());
        } // the sheet ends without saving, as in a crash
        Buch b(std::make_unique<Wiederherstellung>(kopien));
        b.buch.startFrage();
        QCOMPARE(b.antworten.fragen.size(), 1);
        QVERIFY(b.antworten.fragen.first().startsWith(QStringLiteral("Es gibt ungesicherte Eingaben vom ")));
        QCOMPARE(b.buch.phase(), Monatsbuch::Phase::Begonnen);
        QCOMPARE(b.wert(7), Betrag::ausEinheiten(77700));
        QCOMPARE(b.buch.blatt().Zeiger(), 7);
        QVERIFY(!b.antworten.autokorrektur);
        QVERIFY(b.buch.blatt().Geaendert());
    }

private:
    std::unique_ptr<QTemporaryDir> m_ordner;
};

QTEST_GUILESS_MAIN(TestMonatsbuch)
#include "test_monatsbuch.moc"
