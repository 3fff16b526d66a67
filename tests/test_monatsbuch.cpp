// The open month without a window: Neu with and without the previous month,
// the prompt's balances, Öffnen, Speichern of month and journal together, a
// file changed outside, a damaged month file, a bank's file taken and taken
// back, and a recovery copy offered to the next sheet.
#include "buch/monatsbuch.h"
#include "kontoauszug.h"
#include "monatsantworten.h"
#include "storage/monatsdatei.h"
#include "testhilfe.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// One sheet of October 2004 (today is in November), shown to nobody.
struct Buch
{
    Antworten antworten;
    Monatsbuch buch;

    explicit Buch(std::unique_ptr<Wiederherstellung> wiederherstellung = nullptr)
        : buch(
            antworten, [] { return QDate(2004, 11, 15); }, QStringLiteral("kassenwaage.ini"),
            std::move(wiederherstellung))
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
// The pending and unfinished files of saves in the current folder.
QStringList liegengeblieben()
{
    QStringList aus;
    for (const QString &name : QDir().entryList(QDir::Files | QDir::Hidden))
        if (name.endsWith(QLatin1String(".neu")) || name.endsWith(QLatin1String(".bereit")))
            aus << name;
    return aus;
}

// Sets the file's modification time a minute back.
void veralte(const QString &name)
{
    const struct timespec zeiten[2]{{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(name).constData(), zeiten, 0), 0);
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

    // Another window has saved the previous month, bank entries and all,
    // while this one asked for its balances: saving over it takes its journal
    // along, into the versions, so that what the journal counts as read is
    // what the month books, and reading the statement again books it again.
    void vormonatUeberEinenMitJournal()
    {
        schreibeMonat(QStringLiteral("200408"), 0);
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("umsatzregeln.txt"), Kontoauszug2004::regeln()));
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("okt.xml"), Kontoauszug2004::camt()));
        Buch b;
        b.buch.neu();
        QVERIFY(b.buch.vormonatOffen());
        QVERIFY(b.buch.bucheEingabe(QStringLiteral("1000")));
        const auto september = [](Buch &s) {
            QVERIFY(s.buch.waehleMonat(QStringLiteral("200409")));
            s.buch.neu();
            const Einlesung einlesung = s.buch.liesEin({QStringLiteral("okt.xml")});
            s.buch.uebernimm(einlesung, {});
        };
        {
            Buch andere;
            september(andere);
            QCOMPARE(andere.buch.eingelesene().size(), 1); // the market of 30 September
            QCOMPARE(andere.wert(3), eur(10));
            QVERIFY(andere.buch.speichere());
        }
        QCOMPARE(LeseMonatsjournal(QStringLiteral("200409"), {}).size(), 1);

        QVERIFY(b.buch.speichereVormonat());
        QCOMPARE(b.antworten.fragen, QStringList{QStringLiteral("Datei existiert bereits! Trotzdem speichern?")});
        QCOMPARE(LeseMonatswerte(QStringLiteral("200409"))[3], Betrag());
        QCOMPARE(LeseMonatsjournal(QStringLiteral("200409"), {}).size(), 0);
        const QStringList monate = Versionen::von(QStringLiteral("200409.kbl"));
        const QStringList journale = Versionen::von(QStringLiteral("200409.umsaetze.csv"));
        QCOMPARE(monate.size(), 1);
        QCOMPARE(journale.size(), 1);
        QCOMPARE(monate.first().mid(monate.first().indexOf(QLatin1String(".kbl.")) + 5),
                 journale.first().mid(journale.first().indexOf(QLatin1String(".csv.")) + 5));

        Buch wieder;
        september(wieder);
        QCOMPARE(wieder.buch.eingelesene().size(), 1);
        QCOMPARE(wieder.wert(3), eur(10));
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

        // A statement of the same account closing before the salary of the
        // 28th, read after reopening, offers its balance unticked.
        QByteArray aelter = Kontoauszug2004::camt();
        aelter.replace("<Dt><Dt>2004-10-31</Dt></Dt>", "<Dt><Dt>2004-10-20</Dt></Dt>");
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("alt.xml"), aelter));
        const Einlesung alt = b.buch.liesEin({QStringLiteral("alt.xml")});
        QCOMPARE(alt.kontostaende().size(), 1);
        QCOMPARE(alt.kontostaende().at(0).datum, QDate(2004, 10, 20));
        QVERIFY(!alt.kontostaende().at(0).vorgeschlagen);
        QVERIFY(nochmal.kontostaende().at(0).vorgeschlagen);
    }

    // A statement's closing balance taken and saved: after Öffnen, and in a
    // recovered sheet, a statement of the account closing earlier is offered
    // unticked with its day, though its entry is later than the month's;
    // one closing later is ticked. Typed over, the account no longer holds
    // the statement's balance, and the month keeps no day of it.
    void kontostandTagBleibtMitDemMonat()
    {
        schreibeMonat(QStringLiteral("200409"), 0);
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("umsatzregeln.txt"), Kontoauszug2004::regeln()));
        const auto auszug = [](const QByteArray &name, const QByteArray &tag, const QByteArray &saldo,
                               const QByteArray &eintrag) {
            QByteArray x = Kontoauszug2004::camt();
            x.replace("<Dt><Dt>2004-10-31</Dt></Dt>", "<Dt><Dt>" + tag + "</Dt></Dt>");
            x.replace("<Amt Ccy=\"EUR\">1234.56</Amt>", "<Amt Ccy=\"EUR\">" + saldo + "</Amt>");
            x = x.left(x.indexOf("<Ntry>")) + eintrag + x.mid(x.indexOf("</Stmt>"));
            QVERIFY(Testhilfe::schreibeDatei(QString::fromLatin1(name), x));
        };
        auszug("a.xml", "2004-10-20", "1500.00",
               Kontoauszug2004::eintrag("42.50", "DBIT", "2004-10-05", "Markt am Eck"));
        auszug("b.xml", "2004-10-15", "1200.00", Kontoauszug2004::eintrag("3.50", "DBIT", "2004-10-10", "Cafe Bohne"));
        auszug("c.xml", "2004-10-25", "1100.00", Kontoauszug2004::eintrag("3.50", "DBIT", "2004-10-24", "Cafe Bohne"));
        const QString kopien = m_ordner->filePath(QStringLiteral("kopien"));
        const auto angebot = [](Buch &b, const char *datei) {
            const Einlesung e = b.buch.liesEin({QString::fromLatin1(datei)});
            return e.kontostaende().value(0);
        };
        {
            Buch b;
            b.buch.neu();
            const Einlesung a = b.buch.liesEin({QStringLiteral("a.xml")});
            QVERIFY(a.kontostaende().at(0).vorgeschlagen);
            b.buch.uebernimm(a, a.kontostaende());
            QCOMPARE(b.wert(Blatt::kontoSlot(2)), eur(1500));
            QVERIFY(b.buch.speichere());
        }
        {
            Buch b(std::make_unique<Wiederherstellung>(kopien));
            b.buch.oeffne();
            const Kontoangebot frueher = angebot(b, "b.xml");
            QCOMPARE(frueher.datum, QDate(2004, 10, 15));
            QCOMPARE(frueher.betrag, eur(1200));
            QVERIFY(!frueher.vorgeschlagen);
            QVERIFY(angebot(b, "c.xml").vorgeschlagen);
            // An entry typed, the sheet kept as a recovery copy only.
            b.buch.blatt().waehleSlot(7);
            QVERIFY(b.buch.bucheEingabe(QStringLiteral("7,77")));
            QVERIFY(b.buch.sichereEntwurf());
        }
        {
            Buch b(std::make_unique<Wiederherstellung>(kopien));
            b.buch.startFrage();
            QCOMPARE(b.wert(7), Betrag::ausEinheiten(77700));
            QVERIFY(!angebot(b, "b.xml").vorgeschlagen);
            // Typed over: the statement's balance is gone, and its day with it.
            b.buch.blatt().waehleSlot(Blatt::kontoSlot(2));
            QVERIFY(b.buch.bucheEingabe(QStringLiteral("1")));
            QVERIFY(angebot(b, "b.xml").vorgeschlagen);
            QVERIFY(b.buch.speichere());
        }
        Buch b;
        b.buch.oeffne();
        QVERIFY(angebot(b, "b.xml").vorgeschlagen);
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

    // Speichern killed at each of its steps, the next start answering the
    // recovery question either way: the month file and its journal are one
    // commit. Every entry counted as read is booked, none twice (the same
    // statement taken again books all of it or nothing), and nothing the
    // killed process left stays in the folder.
    void abgebrochenesSpeichernHaeltMonatUndJournalZusammen_data()
    {
        QTest::addColumn<QByteArray>("schritt");
        QTest::addColumn<bool>("wiederherstellen");
        for (const char *schritt : {"versionen", "beilage", "temporaer", "haupt", "fertig"})
            for (const bool ja : {true, false})
                QTest::addRow("%s, %s", schritt, ja ? "Ja" : "Nein") << QByteArray(schritt) << ja;
    }

    void abgebrochenesSpeichernHaeltMonatUndJournalZusammen()
    {
        QFETCH(QByteArray, schritt);
        QFETCH(bool, wiederherstellen);
        schreibeMonat(QStringLiteral("200409"), 0);
        schreibeMonat(QStringLiteral("200410"), 0);
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("umsatzregeln.txt"), Kontoauszug2004::regeln()));
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("okt.xml"), Kontoauszug2004::camt()));
        const QString kopien = m_ordner->filePath(QStringLiteral("kopien"));

        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BLB_HALT_BEI"), QString::fromLatin1(schritt));
        kind.setProcessEnvironment(env);
        kind.start(QStringLiteral(JOURNALKIND), {m_ordner->path(), kopien});
        QVERIFY(kind.waitForFinished(60000));
        QCOMPARE(kind.exitStatus(), QProcess::CrashExit); // killed at that step

        // The next start in the folder.
        Buch b(std::make_unique<Wiederherstellung>(kopien));
        const auto uebrige = [] {
            QStringList alle = QDir().entryList(QDir::Files | QDir::Hidden);
            for (const QString &v : QDir(QLatin1String(Versionen::Ordner)).entryList(QDir::Files | QDir::Hidden))
                if (v.endsWith(QLatin1String(".neu")) || v.endsWith(QLatin1String(".bereit")))
                    alle << v;
            alle.removeOne(QStringLiteral("kassenwaage.ini"));
            alle.removeOne(QStringLiteral("umsatzregeln.txt"));
            alle.removeOne(QStringLiteral("okt.xml"));
            alle.removeOne(QStringLiteral("200409.kbl"));
            alle.removeOne(QStringLiteral("200410.kbl"));
            alle.removeOne(QStringLiteral("200410.umsaetze.csv"));
            return alle;
        };
        QCOMPARE(uebrige(), QStringList());
        b.antworten.ja = {wiederherstellen};
        b.buch.startFrage();
        QCOMPARE(b.antworten.fragen.size(), 1);
        QVERIFY(b.antworten.fragen.first().startsWith(QStringLiteral("Es gibt ungesicherte Eingaben vom ")));

        // On disk, whatever was answered: what the journal counts as read is
        // what the month file books.
        QSet<QString> gezaehlt;
        for (const Journalzeile &z : LeseMonatsjournal(QStringLiteral("200410")))
            gezaehlt.insert(z.schluessel);
        const Blatt::Slotwerte gebucht = LeseMonatswerte(QStringLiteral("200410"));
        QVERIFY(gezaehlt.isEmpty() || gezaehlt.size() == 5);
        QCOMPARE(gebucht[Blatt::einnahmeSlot(1)], gezaehlt.isEmpty() ? Betrag() : eur(2500));
        QCOMPARE(gebucht[3], gezaehlt.isEmpty() ? Betrag() : Betrag::ausEinheiten(425000));

        // The statement taken again, into the sheet the answer left, and saved.
        if (!wiederherstellen)
            b.buch.oeffne();
        QCOMPARE(b.buch.phase(), Monatsbuch::Phase::Geoeffnet);
        const Einlesung nochmal = b.buch.liesEin({QStringLiteral("okt.xml")});
        b.buch.uebernimm(nochmal, {});
        QVERIFY(b.buch.speichere());
        const Blatt::Slotwerte ende = LeseMonatswerte(QStringLiteral("200410"));
        QCOMPARE(ende[Blatt::einnahmeSlot(1)], eur(2500));
        QCOMPARE(ende[3], Betrag::ausEinheiten(425000));
        QCOMPARE(ende[5], Betrag::ausEinheiten(70000));
        QCOMPARE(LeseMonatsjournal(QStringLiteral("200410")).size(), 5);
        QCOMPARE(uebrige(), QStringList());
        // Each version of the journal has the month's version of its suffix beside it.
        for (const QString &v : Versionen::von(QStringLiteral("200410.umsaetze.csv")))
            QVERIFY2(QFileInfo::exists(QString(v).replace(QStringLiteral(".umsaetze.csv."), QStringLiteral(".kbl."))),
                     qPrintable(v));
    }

    // A save killed before and after its commit, and the pid in the names
    // of what it left now an unrelated running process's, as happens where
    // pids wrap within minutes: the next start still takes them for left
    // behind. Nothing stays, and the statement taken again books nothing twice.
    void pidEinesAnderenProzesses_data()
    {
        QTest::addColumn<QByteArray>("schritt");
        QTest::addColumn<int>("dateien"); // left by the killed save
        QTest::newRow("before the commit") << QByteArray("temporaer") << 2;
        QTest::newRow("after the commit") << QByteArray("haupt") << 1;
    }

    void pidEinesAnderenProzesses()
    {
        QFETCH(QByteArray, schritt);
        QFETCH(int, dateien);
        schreibeMonat(QStringLiteral("200409"), 0);
        schreibeMonat(QStringLiteral("200410"), 0);
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("umsatzregeln.txt"), Kontoauszug2004::regeln()));
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("okt.xml"), Kontoauszug2004::camt()));
        toeteSpeichernBei(schritt);
        if (QTest::currentTestFailed())
            return;

        QProcess anderer;
        anderer.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(anderer.waitForStarted());
        const auto ende = qScopeGuard([&] {
            anderer.kill();
            anderer.waitForFinished();
        });
        const QString pid = QString::number(anderer.processId());
        static const QRegularExpression muster(
            QStringLiteral("^(.+\\.[0-9a-f]{64}\\.)[0-9]+(\\.bereit)$|^(.+\\.)[0-9]+(-[0-9]+\\.neu)$"));
        int umbenannt = 0;
        for (const QString &name : QDir().entryList(QDir::Files | QDir::Hidden)) {
            const QRegularExpressionMatch m = muster.match(name);
            if (!m.hasMatch())
                continue;
            const QString neu =
                m.captured(1).isEmpty() ? m.captured(3) + pid + m.captured(4) : m.captured(1) + pid + m.captured(2);
            QVERIFY(QFile::rename(name, neu));
            veralte(neu); // left a while ago
            ++umbenannt;
        }
        QCOMPARE(umbenannt, dateien);

        Buch b; // the next start
        QCOMPARE(liegengeblieben(), QStringList());
        const qsizetype gezaehlt = LeseMonatsjournal(QStringLiteral("200410")).size();
        QCOMPARE(gezaehlt, schritt == "haupt" ? 5 : 0);
        QCOMPARE(LeseMonatswerte(QStringLiteral("200410"))[Blatt::einnahmeSlot(1)], gezaehlt ? eur(2500) : Betrag());
        b.buch.oeffne();
        const Einlesung nochmal = b.buch.liesEin({QStringLiteral("okt.xml")});
        b.buch.uebernimm(nochmal, {});
        QVERIFY(b.buch.speichere());
        const Blatt::Slotwerte gebucht = LeseMonatswerte(QStringLiteral("200410"));
        QCOMPARE(gebucht[Blatt::einnahmeSlot(1)], eur(2500));
        QCOMPARE(gebucht[3], Betrag::ausEinheiten(425000));
        QCOMPARE(LeseMonatsjournal(QStringLiteral("200410")).size(), 5);
    }

    // The journal a link of the user's own to a file in another folder, the
    // save killed at its steps: the next start settles what it left beside
    // the link's end, the link stays a link whose end holds the journal of
    // the month file, no file stays behind in the other folder, and the
    // statement taken again books nothing twice.
    void journalAlsLink_data()
    {
        QTest::addColumn<QByteArray>("schritt");
        QTest::newRow("before the commit") << QByteArray("temporaer");
        QTest::newRow("after the commit") << QByteArray("haupt");
        QTest::newRow("saved") << QByteArray("fertig");
    }

    void journalAlsLink()
    {
        QFETCH(QByteArray, schritt);
        QTemporaryDir anderswo;
        QVERIFY(anderswo.isValid());
        const QString ziel = anderswo.filePath(QStringLiteral("oktober.csv"));
        const QString link = QStringLiteral("200410.umsaetze.csv");
        schreibeMonat(QStringLiteral("200409"), 0);
        schreibeMonat(QStringLiteral("200410"), 0);
        QVERIFY(Testhilfe::schreibeDatei(ziel, JournalAlsCsv({})));
        QVERIFY(QFile::link(ziel, link));
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("umsatzregeln.txt"), Kontoauszug2004::regeln()));
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("okt.xml"), Kontoauszug2004::camt()));
        toeteSpeichernBei(schritt);
        if (QTest::currentTestFailed())
            return;

        Buch b; // the next start
        QCOMPARE(QDir(anderswo.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"oktober.csv"});
        QCOMPARE(liegengeblieben(), QStringList());
        QVERIFY(QFileInfo(link).isSymLink());
        const qsizetype gezaehlt = LeseMonatsjournal(QStringLiteral("200410")).size();
        QCOMPARE(gezaehlt, schritt == "temporaer" ? 0 : 5);
        QCOMPARE(LeseMonatswerte(QStringLiteral("200410"))[Blatt::einnahmeSlot(1)], gezaehlt ? eur(2500) : Betrag());

        b.buch.oeffne();
        const Einlesung nochmal = b.buch.liesEin({QStringLiteral("okt.xml")});
        b.buch.uebernimm(nochmal, {});
        QVERIFY(b.buch.speichere());
        QCOMPARE(LeseMonatswerte(QStringLiteral("200410"))[Blatt::einnahmeSlot(1)], eur(2500));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(LeseJournal(Testhilfe::liesDatei(ziel), ziel).size(), 5);
        QCOMPARE(QDir(anderswo.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"oktober.csv"});
    }

    // Going back to an earlier version as the README says: the month file's
    // version and the journal's of the same suffix copied; where the month
    // had no journal then, there is none of that suffix, and the journal goes.
    // Either way the journal counts as read what the month books.
    void fassungMitJournalZurueck_data()
    {
        QTest::addColumn<int>("fassung");
        QTest::addColumn<qint64>("gehalt");
        QTest::newRow("before the import, no journal then") << 0 << qint64(0);
        QTest::newRow("after the import, with its journal") << 1 << qint64(2500);
    }

    void fassungMitJournalZurueck()
    {
        QFETCH(int, fassung);
        QFETCH(qint64, gehalt);
        schreibeMonat(QStringLiteral("200409"), 0);
        schreibeMonat(QStringLiteral("200410"), 0);
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("umsatzregeln.txt"), Kontoauszug2004::regeln()));
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("okt.xml"), Kontoauszug2004::camt()));
        {
            Buch b;
            b.buch.oeffne();
            const Einlesung einlesung = b.buch.liesEin({QStringLiteral("okt.xml")});
            b.buch.uebernimm(einlesung, {});
            QVERIFY(b.buch.speichere());
            b.buch.blatt().waehleSlot(7);
            QVERIFY(b.buch.bucheEingabe(QStringLiteral("7,77")));
            QVERIFY(b.buch.speichere());
        }
        const QStringList monate = Versionen::von(QStringLiteral("200410.kbl"));
        const QStringList journale = Versionen::von(QStringLiteral("200410.umsaetze.csv"));
        QCOMPARE(monate.size(), 2);
        QCOMPARE(journale.size(), 1);
        const QString endung = monate.at(fassung).mid(monate.at(fassung).indexOf(QLatin1String(".kbl.")) + 5);

        // The recipe.
        QFile::remove(QStringLiteral("200410.kbl"));
        QVERIFY(QFile::copy(monate.at(fassung), QStringLiteral("200410.kbl")));
        const QString journal = QStringLiteral(".versionen/200410.umsaetze.csv.") + endung;
        QFile::remove(QStringLiteral("200410.umsaetze.csv"));
        QCOMPARE(QFileInfo::exists(journal), fassung == 1);
        if (QFileInfo::exists(journal))
            QVERIFY(QFile::copy(journal, QStringLiteral("200410.umsaetze.csv")));

        Buch b;
        b.buch.oeffne();
        QCOMPARE(b.wert(Blatt::einnahmeSlot(1)), eur(gehalt));
        QCOMPARE(b.wert(7), Betrag());
        QCOMPARE(b.buch.eingelesene().size(), gehalt ? 5 : 0);
        const Einlesung nochmal = b.buch.liesEin({QStringLiteral("okt.xml")});
        b.buch.uebernimm(nochmal, {});
        QCOMPARE(b.wert(Blatt::einnahmeSlot(1)), eur(2500));
    }

private:
    // journalkind in the folder, saving October with the statement taken,
    // killed at `schritt` of the save.
    void toeteSpeichernBei(const QByteArray &schritt)
    {
        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BLB_HALT_BEI"), QString::fromLatin1(schritt));
        kind.setProcessEnvironment(env);
        kind.start(QStringLiteral(JOURNALKIND), {m_ordner->path(), m_ordner->filePath(QStringLiteral("kopien"))});
        QVERIFY(kind.waitForFinished(60000));
        QCOMPARE(kind.exitStatus(), QProcess::CrashExit); // killed at that step
    }

    std::unique_ptr<QTemporaryDir> m_ordner;
};

QTEST_GUILESS_MAIN(TestMonatsbuch)
#include "test_monatsbuch.moc"
