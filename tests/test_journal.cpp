// The month's journal of booked bank entries: the entries' keys, the same for
// the same entry from a CAMT file and a CSV export; the journal written and
// read back exactly, its damage named; the keys of a folder's journals.
#include "bank/journal.h"
#include "bank/regeldatei.h"
#include "bank/umsatzdatei.h"
#include "bank/umsatzregeln.h"
#include "bankdateien.h"
#include "fallen.h"
#include "storage/monatsdatei.h"
#include "testhilfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// BLB_BANKPROBEN names another folder of samples (one that does not exist
// runs the tests as a clone without them would).
const QString k_proben = qEnvironmentVariable("BLB_BANKPROBEN", QStringLiteral(BANKPROBEN));

// The amount has a decimal comma and may have points between thousands. The result is dereferenced
// unchecked, so the text must be a readable amount. Amounts count in ten-thousandths: "-3,2" is
// -32000 units.
Betrag eur(const QString &text) { return *LeseBankbetrag(text, u',', u'.'); }

// An entry from "konto;yyyy-mm-dd;amount;counterpart;statement".
Umsatz umsatz(const QString &angabe)
{
    // All five parts must be there, as they are taken by index. There is no quoting, so none of
    // them can hold a semicolon. An empty day gives an invalid date, which stands for an entry
    // without a booking day.
    const QStringList t = angabe.split(u';');
    Umsatz u;
    u.konto = t[0];
    u.buchungstag = QDate::fromString(t[1], Qt::ISODate);
    u.betrag = eur(t[2]);
    u.gegenseite = t[3];
    u.auszug = t[4].toInt();
    return u;
}

// A CAMT statement of the account DE14740618130000033626 with entries of
// a booking day, an amount (negative: money out) and a counterpart.
QByteArray camt(const QList<std::tuple<QByteArray, QByteArray, QByteArray>> &eintraege)
{
    // The texts go into the XML as they are: a name with "&" or "<" would make the document
    // unreadable. All entries belong to one statement, so equal ones among them are numbered 1, 2
    // and so on in their keys.
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt>"
                   "<Acct><Id><IBAN>DE14740618130000033626</IBAN></Id></Acct>\n";
    for (const auto &[tag, betrag, name] : eintraege) {
        // CAMT writes amounts without a sign and gives the direction apart. "-3.20" becomes 3.20
        // with DBIT and the creditor as counterpart, "1250.00" stays as it is with CRDT and the
        // debtor.
        const bool aus = betrag.startsWith('-');
        const QByteArray partei = aus ? "Cdtr" : "Dbtr";
        x += "<Ntry><Amt Ccy=\"EUR\">" + (aus ? betrag.mid(1) : betrag) + "</Amt><CdtDbtInd>" + (aus ? "DBIT" : "CRDT")
             + "</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>" + tag + "</Dt></BookgDt><NtryDtls><TxDtls><RltdPties><"
             + partei + "><Nm>" + name + "</Nm></" + partei + "></RltdPties></TxDtls></NtryDtls></Ntry>\n";
    }
    return x + "</Stmt></BkToCstmrStmt></Document>\n";
}

// A journal's rows written and read back must give the same rows.
void vergleiche(const QList<Journalzeile> &ist, const QList<Journalzeile> &soll)
{
    // The sizes come first because a failed QCOMPARE returns at once, which keeps the loop from
    // indexing past the shorter list. It returns from this helper alone: the calling test is
    // marked as failed but runs on. Target, reference and account are not compared here.
    QCOMPARE(ist.size(), soll.size());
    for (qsizetype i = 0; i < ist.size(); ++i) {
        QCOMPARE(ist[i].umsatz.buchungstag, soll[i].umsatz.buchungstag);
        QCOMPARE(ist[i].umsatz.betrag, soll[i].umsatz.betrag);
        QCOMPARE(ist[i].umsatz.waehrung, soll[i].umsatz.waehrung);
        QCOMPARE(ist[i].umsatz.gegenseite, soll[i].umsatz.gegenseite);
        QCOMPARE(ist[i].umsatz.zweck, soll[i].umsatz.zweck);
        QCOMPARE(ist[i].zuordnung, soll[i].zuordnung);
        QCOMPARE(ist[i].grund, soll[i].grund);
        QCOMPARE(ist[i].schluessel, soll[i].schluessel);
    }
}

// The earliest header, with eight columns; the later ones have ten and fourteen. The byte order
// mark is a literal of its own because a hex escape takes in all hex digits that follow, and the
// "B" of "Buchungstag" is one.
const QByteArray k_kopf = "\xEF\xBB\xBF"
                          "Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Schlüssel\r\n";
// The header with the target and where the entry came from.
const QByteArray k_kopfMittel = "\xEF\xBB\xBF"
                                "Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Schlüssel;Ziel;"
                                "Referenz\r\n";
// Today's header, with the account and the ids of the counterpart as well.
const QByteArray k_kopfNeu = k_kopfMittel.chopped(2) + ";Konto;IBAN;Gläubiger-ID;Mandat\r\n";
} // namespace

// What a message about a journal without earlier versions adds.
const QString k_ohneFassung = QStringLiteral(" (keine frühere Fassung). Die Datei beiseitelegen (umbenennen oder "
                                             "verschieben); ohne Journal gelten die Umsätze des Monats als nicht "
                                             "eingelesen");

// The tests go from the key of a single entry to the journal's text, then to a folder of journals
// and to the files that failed or forbidden access leaves behind. Most build their input in memory
// or in a temporary folder of their own. Where a function has a partner ending in _data, QtTest
// runs that first and then the function once for each row. Rows written by JournalAlsCsv are read
// back with LeseJournal, so a change to one of the two must be matched in the other.
class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    // A key joins account, ISO day, amount in units, counterpart and a running number with "|".
    // The rows fix this text exactly, because keys stored in journals are compared with keys
    // worked out anew: another spelling would make booked entries look new.
    void schluessel_data()
    {
        QTest::addColumn<QStringList>("umsaetze"); // konto;day;amount;counterpart;statement
        QTest::addColumn<QStringList>("schluessel");
        // The account loses its blanks and becomes upper case. The counterpart is trimmed, its
        // inner runs of blanks, tabs and line breaks shrink to one blank, and it becomes lower
        // case. -12,34 is -123400 units.
        QTest::newRow("account, day, amount, counterpart, number")
            << QStringList{"de02 1203 0000 0000 2020 51;2024-01-05;-12,34;  REWE \t Markt\n;0"}
            << QStringList{"DE02120300000000202051|2024-01-05|-123400|rewe markt|1"};
        // The number counts equal entries within one statement, wherever they stand in the list.
        // Statement 0 gives 1 and 2, statement 1 starts again at 1, and the last entry, of
        // statement 0 once more, gets 3.
        QTest::newRow("two equal coffees in a statement, the same in the next")
            << QStringList{"DE1;2024-01-05;-3,2;Café Kranz;0", "DE1;2024-01-05;-3,2;CAFÉ  KRANZ;0",
                           "DE1;2024-01-05;-3,2;Café Kranz;1", "DE1;2024-01-05;-3,2;Café Kranz;0"}
            << QStringList{"DE1|2024-01-05|-32000|café kranz|1", "DE1|2024-01-05|-32000|café kranz|2",
                           "DE1|2024-01-05|-32000|café kranz|1", "DE1|2024-01-05|-32000|café kranz|3"};
        // No two of these agree in account, day, amount and counterpart together, so all have the
        // number 1. The last differs from the first in its sign alone.
        QTest::newRow("each part counts apart")
            << QStringList{"DE1;2024-01-05;-3,2;A;0",  "DE2;2024-01-05;-3,2;A;0", "DE1;2024-01-06;-3,2;A;0",
                           "DE1;2024-01-05;-3,21;A;0", "DE1;2024-01-05;-3,2;B;0", "DE1;2024-01-05;3,2;A;0"}
            << QStringList{"DE1|2024-01-05|-32000|a|1", "DE2|2024-01-05|-32000|a|1", "DE1|2024-01-06|-32000|a|1",
                           "DE1|2024-01-05|-32100|a|1", "DE1|2024-01-05|-32000|b|1", "DE1|2024-01-05|32000|a|1"};
        // The third decimal of -7,905 is kept in the key as -79050, although the journal's amount
        // column has two decimals. Missing parts stay as empty fields between their bars, and "ß"
        // is not turned into "ss".
        QTest::newRow("no day, no account, the exact units")
            << QStringList{";;-7,905;Straße;0", ";;0;;0"} << QStringList{"||-79050|straße|1", "||0||1"};
    }

    void schluessel()
    {
        QFETCH(QStringList, umsaetze);
        QFETCH(QStringList, schluessel);
        QList<Umsatz> u;
        for (const QString &a : umsaetze)
            u << umsatz(a);
        QCOMPARE(Umsatzschluessel(u), schluessel);
    }

    // The bank's reference as compared: a placeholder, in any case and with
    // a batch's part number, is none.
    void bankreferenz_data()
    {
        // The second column is what remains for comparing: an empty text means that the entry
        // counts as having no reference.
        QTest::addColumn<QString>("referenz");
        QTest::addColumn<QString>("verglichen");
        for (const char *keine : {"", " ", "NOTPROVIDED", " notprovided ", "NONREF", "NONREF/2", "None", "NOTAVAILABLE",
                                  "n/a", "NA", "NOREF", "-"})
            QTest::addRow("'%s'", keine) << QString::fromLatin1(keine) << QString();
        // The placeholder has to be the whole text. "NONE1" merely begins like one and stays, and
        // "A/1" keeps its part number, since what stands before the slash is a real reference.
        for (const char *eine : {"N-1", "NONE1", "A/1", "2026111000042"})
            QTest::addRow("'%s'", eine) << QString::fromLatin1(eine) << QString::fromLatin1(eine);
    }

    void bankreferenz()
    {
        QFETCH(QString, referenz);
        QFETCH(QString, verglichen);
        QCOMPARE(Bankreferenz(referenz), verglichen);
    }

    // The same entries from a CAMT file and a Sparkasse CSV export: the same
    // keys, whatever the order and the counterpart's blanks and case.
    void schluesselCamtUndCsv()
    {
        // The counterpart is in UTF-8 here and in Windows-1252 in the CSV below, with other case
        // and blanks there. The keys can agree only if both are decoded before they are
        // normalised.
        const QByteArray xml = camt({{"2026-11-03", "-3.20", "Caf\xC3\xA9 Kranz"},
                                     {"2026-11-03", "-3.20", "Caf\xC3\xA9 Kranz"},
                                     {"2026-11-04", "1250.00", "Firma  Nord GmbH"},
                                     {"2026-11-04", "-3.20", "Caf\xC3\xA9 Kranz"}});
        const QByteArray kopf = "\"Auftragskonto\";\"Buchungstag\";\"Valutadatum\";\"Buchungstext\";"
                                "\"Verwendungszweck\";\"Beguenstigter/Zahlungspflichtiger\";\"Kontonummer/IBAN\";"
                                "\"BIC (SWIFT-Code)\";\"Betrag\";\"Waehrung\";\"Info\"\r\n";
        // Builds one row of the export with its eleven fields in quotes: the join sets the inner
        // quotes and semicolons, the two ends are added outside. The account is written with
        // blanks, unlike in the CAMT file.
        const auto zeile = [](const QByteArray &tag, const QByteArray &betrag, const QByteArray &name) {
            const QByteArrayList felder{
                "DE14 7406 1813 0000 0336 26", tag, tag, "X", "Zweck", name, "", "", betrag, "EUR", "Umsatz gebucht"};
            return '"' + felder.join(R"(";")") + "\"\r\n";
        };
        // Windows-1252, newest first, as the bank writes it.
        const QByteArray csv =
            kopf + zeile("04.11.26", "-3,20", "CAF\xC9 KRANZ") + zeile("04.11.26", "1.250,00", "Firma Nord GmbH")
            + zeile("03.11.26", "-3,2", "Caf\xE9  Kranz") + zeile("03.11.26", "-3,20", "caf\xE9 kranz");
        QStringList ausXml = Umsatzschluessel(LeseUmsaetze(xml, u"a.xml"_qs));
        QStringList ausCsv = Umsatzschluessel(LeseUmsaetze(csv, u"a.csv"_qs));
        // The two files list the entries in opposite order, and keys come in the order of the
        // entries. Sorting makes the lists comparable. The two equal coffees get 1 and 2 from
        // either side, whichever is read first.
        ausXml.sort();
        ausCsv.sort();
        QCOMPARE(ausXml, ausCsv);
        // The coffee of 4 November starts again at 1, as its day differs. It sorts before the
        // income of that day because "-" comes before "1" in the text. 1250.00 is 12500000 units.
        QCOMPARE(ausXml, (QStringList{"DE14740618130000033626|2026-11-03|-32000|café kranz|1",
                                      "DE14740618130000033626|2026-11-03|-32000|café kranz|2",
                                      "DE14740618130000033626|2026-11-04|-32000|café kranz|1",
                                      "DE14740618130000033626|2026-11-04|12500000|firma nord gmbh|1"}));
    }

    // The sample archive holds one entry in two statements of one account.
    void schluesselDerProben()
    {
        // Without the sample folder the test is reported as skipped and not as failed. If the
        // folder exists but lacks the archive, the test does fail.
        if (!QFileInfo(k_proben).isDir())
            QSKIP(qPrintable(u"Die Bankbeispiele fehlen: "_qs + k_proben
                             + u" (../shared/bank-samples neben dem Quellbaum)"_qs));
        const QList<Umsatz> u = LeseUmsatzdatei(k_proben + QStringLiteral("/camt-zip/two-statements.zip"));
        QCOMPARE(u.size(), 2);
        // The statements of one archive are numbered on from one another. It is this number that
        // lets the two equal entries both count as the first of their statement, so that their
        // keys agree.
        QCOMPARE(u[1].auszug, u[0].auszug + 1);
        const QStringList s = Umsatzschluessel(u);
        QCOMPARE(s[0], s[1]);
        // Only the start of the key is checked: account, day and 88500 units, which is 8.85.
        QVERIFY(s[0].startsWith(u"NL26VAYB8060476890|2014-12-31|88500|"));
    }

    // The same entry in two statements has the same key, whether they stand
    // in one file or in two read together; two equal entries of one
    // statement differ in their number.
    void schluesselZweierAuszuege()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.xml"));
        const QString b = dir.filePath(QStringLiteral("b.xml"));
        QVERIFY(Testhilfe::schreibeDatei(
            a, camt({{"2026-11-03", "-3.20", "Caf\xC3\xA9 Kranz"}, {"2026-11-03", "-3.20", "Caf\xC3\xA9 Kranz"}})));
        QVERIFY(Testhilfe::schreibeDatei(b, camt({{"2026-11-03", "-3.20", "CAF\xC3\x89 KRANZ"}})));
        // The two files are read in one call, as when a user chooses both.
        const QList<Umsatz> zwei = LeseKontoauszuege({a, b}).umsaetze;
        QCOMPARE(zwei.size(), 3);
        // Numbering goes on across files: a.xml is statement 0, b.xml statement 1. If b.xml began
        // at 0 again, its coffee would count as the third of statement 0 and get a key that no
        // journal knows.
        QCOMPARE(zwei[2].auszug, 1);
        const QString kaffee = QStringLiteral("DE14740618130000033626|2026-11-03|-32000|café kranz|");
        QCOMPARE(Umsatzschluessel(zwei), (QStringList{kaffee + u'1', kaffee + u'2', kaffee + u'1'}));

        // One file of two documents of two statements each: the second
        // document's entries have the first's keys.
        const QList<Umsatz> eine =
            LeseUmsaetze(Bankdateien::camtZweiAuszuege() + Bankdateien::camtZweiAuszuege(), u"c.xml"_qs);
        // Two documents, each with two statements of one entry. Reading must go on after the end
        // of the first XML document, or only two entries would come back.
        QCOMPARE(eine.size(), 4);
        const QStringList s = Umsatzschluessel(eine);
        QCOMPARE(s.mid(2), s.mid(0, 2));
        QCOMPARE(s[0], QStringLiteral("DE17100500000000000815|2026-10-15|-100000|kiosk am eck|1"));
        QCOMPARE(s[1], QStringLiteral("DE17100500000000000815|2026-11-15|-2000000|fahrradladen speiche|1"));
    }

    // A statement taken into the month: its journal written as a file, read
    // back with the same entries and keys; the folder's keys know the same
    // entries again from the bank's CSV export of the account, and only those.
    void journalEinesAuszugs()
    {
        const QList<Umsatz> gelesen = LeseUmsaetze(Bankdateien::camt053(), u"auszug.xml"_qs);
        const QStringList schluessel = Umsatzschluessel(gelesen);
        QList<Journalzeile> zeilen;
        // The rows get made-up assignments and reasons, numbered from 1, and no target. The keys
        // are those of the whole statement, taken by index, because the running number in a key
        // depends on the other entries around it.
        for (qsizetype i = 0; i < gelesen.size(); ++i)
            zeilen << Journalzeile{gelesen[i], QStringLiteral("Ausgabe %1").arg(i + 1),
                                   QStringLiteral("Regel %1").arg(i + 1), schluessel[i], std::nullopt};
        QTemporaryDir dir;
        const QString pfad = QDir(dir.path()).filePath(Journaldateiname(u"202611"_qs));
        QVERIFY(Testhilfe::schreibeDatei(pfad, JournalAlsCsv(zeilen)));
        const QList<Journalzeile> zurueck = LeseJournal(Testhilfe::liesDatei(pfad), pfad);
        vergleiche(zurueck, zeilen);
        QCOMPARE(zurueck[1].umsatz.zweck, QStringLiteral("Miete 11/2026 Whg. 3 links Nebenkosten"));
        QCOMPARE(zurueck[1].umsatz.betrag, eur(u"-950"_qs));
        QCOMPARE(zurueck[4].umsatz.betrag, eur(u"-15,5"_qs));
        // The set read from the folder has to equal the statement's keys exactly, so neither a
        // lost key nor an additional one passes.
        QCOMPARE(SchluesselImOrdner(dir.path()), QSet<QString>(schluessel.cbegin(), schluessel.cend()));

        // The Sparkasse's export of the same account: three entries known, the
        // next month's rent not.
        const QByteArray csv = Cp1252::kodiere(QString::fromUtf8(
            R"~("Auftragskonto";"Buchungstag";"Valutadatum";"Buchungstext";"Verwendungszweck";"Beguenstigter/Zahlungspflichtiger";"Kontonummer/IBAN";"BIC (SWIFT-Code)";"Betrag";"Waehrung";"Info")~"
            "\r\n"
            R"~("DE02 1203 0000 0000 2020 51";"27.11.26";"27.11.26";"GUTSCHR. UEBERWEISUNG";"Gehalt";"NORDLICHT  Werkstätten GmbH";"DE70100500000000004711";"";"2500,00";"EUR";"Umsatz gebucht")~"
            "\r\n"
            R"~("DE02120300000000202051";"02.11.26";"02.11.26";"DAUERAUFTRAG";"Miete";"Hausverwaltung Kiefer";"DE84200505500000123456";"";"-950,00";"EUR";"Umsatz gebucht")~"
            "\r\n"
            R"~("DE02120300000000202051";"05.11.26";"05.11.26";"FOLGELASTSCHRIFT";"Strom";"Stadtwerke Beispielstadt";"";"";"-30,00";"EUR";"Umsatz gebucht")~"
            "\r\n"
            R"~("DE02120300000000202051";"01.12.26";"01.12.26";"DAUERAUFTRAG";"Miete";"Hausverwaltung Kiefer";"DE84200505500000123456";"";"-950,00";"EUR";"Umsatz gebucht")~"
            "\r\n"));
        // The keys are read again from the folder, as they would be when the next export arrives.
        // Purpose and counterpart IBAN play no part in the key. The first row matches although its
        // account has blanks and its counterpart other case and a double blank. The last has the
        // rent's amount and counterpart but the day 01.12.26, so it is unknown.
        const QSet<QString> bekannt = SchluesselImOrdner(dir.path());
        QList<bool> schonGebucht;
        for (const QString &k : Umsatzschluessel(LeseUmsaetze(csv, u"umsaetze.csv"_qs)))
            schonGebucht << bekannt.contains(k);
        QCOMPARE(schonGebucht, (QList<bool>{true, true, true, false}));
    }

    // The journal's form, word for word, whatever the user's number format.
    void journalForm()
    {
        // This row has all the basic fields filled. Its purpose holds the separator, so that field
        // has to come out in quotes.
        Journalzeile a;
        a.umsatz = umsatz(u"DE1;2026-11-03;-1143,41;Hausverwaltung;0"_qs);
        a.umsatz.waehrung = QStringLiteral("EUR");
        a.umsatz.zweck = QStringLiteral("Miete; 11/2026");
        a.zuordnung = QStringLiteral("Miete");
        a.grund = QStringLiteral("Regel 1");
        a.schluessel = Umsatzschluessel({a.umsatz}).first();
        Journalzeile b;
        // A row without a day, with a third decimal, and with two texts that a spreadsheet would
        // take for formulas.
        b.umsatz.betrag = eur(u"1234,565"_qs);
        b.umsatz.gegenseite = QStringLiteral("=Firma");
        b.schluessel = QStringLiteral("-x");
        // The number format is a setting of the whole program. The same bytes are expected under
        // both, since a journal written under one must be readable under the other.
        for (const Zahlenformat &f : {Zahlenformat::englisch(), Zahlenformat::deutsch()}) {
            Zahlenformat::setzeAktuell(f);
            QCOMPARE(JournalAlsCsv({a, b}),
                     k_kopfNeu
                         + "03.11.2026;-1143,41;EUR;Hausverwaltung;\"Miete; 11/2026\";Miete;Regel 1;"
                           "DE1|2026-11-03|-11434100|hausverwaltung|1;;;DE1;;;\r\n"
                           ";1234,57;;'=Firma;;;;'-x;;;;;;\r\n");
        }
        // A journal without entries is the header alone, and each of the three headers by itself
        // reads as an empty journal and not as damage.
        QCOMPARE(JournalAlsCsv({}), k_kopfNeu);
        QVERIFY(LeseJournal(k_kopf, u"j"_qs).isEmpty());
        QVERIFY(LeseJournal(k_kopfMittel, u"j"_qs).isEmpty());
        QVERIFY(LeseJournal(k_kopfNeu, u"j"_qs).isEmpty());
        QCOMPARE(Journaldateiname(u"202410"_qs), QStringLiteral("202410.umsaetze.csv"));
    }

    // The columns Ziel and Referenz: the target as A/E and its number,
    // "Umbuchung" for any account, "ignorieren", empty for none; the kind of
    // file and the bank's reference. Both come back as written.
    void journalZielUndReferenz()
    {
        // Each target is paired with its text in the column. Expenses and incomes keep their
        // number; for a transfer the account's number is dropped, so Konto 2 is written as plain
        // "Umbuchung".
        const QList<std::pair<std::optional<Umsatzziel>, QString>> ziele{
            {Umsatzziel{Umsatzziel::Ausgabe, 3}, u"A3"_qs},
            {Umsatzziel{Umsatzziel::Ausgabe, 20}, u"A20"_qs},
            {Umsatzziel{Umsatzziel::Einnahme, 1}, u"E1"_qs},
            {Umsatzziel{Umsatzziel::Konto, 2}, u"Umbuchung"_qs},
            {Umsatzziel{Umsatzziel::Ignorieren, 0}, u"ignorieren"_qs},
            {std::nullopt, QString()}};
        QList<Journalzeile> zeilen;
        QByteArray soll = k_kopfNeu;
        for (const auto &[ziel, text] : ziele) {
            // The text function is checked apart from the whole row, so a failure shows whether
            // the text or its place in the row is wrong.
            QCOMPARE(Zielspaltentext(ziel), text);
            Journalzeile z;
            z.umsatz.betrag = eur(u"-1"_qs);
            z.umsatz.art = QStringLiteral("camt.054");
            // The reference starts with "REF:" and so has a colon of its own. The file kind is put
            // before it with another colon, and reading must split at the first one:
            // "camt.054:REF:0" is the kind "camt.054" and the reference "REF:0".
            z.umsatz.referenz = QStringLiteral("REF:%1").arg(zeilen.size());
            z.ziel = ziel;
            z.schluessel = QStringLiteral("k");
            z.umsatz.konto = QStringLiteral("DE02 1203");
            z.umsatz.gegenIban = QStringLiteral("DE%1").arg(zeilen.size());
            z.umsatz.glaeubigerId = QStringLiteral("DE98ZZZ09999999999");
            z.umsatz.mandat = QStringLiteral("M;%1").arg(zeilen.size());
            zeilen << z;
            // The row has just been appended, so size minus one is the number that its reference,
            // IBAN and mandate were built from.
            const QByteArray n = QByteArray::number(zeilen.size() - 1);
            // Eight fields up to the key "k", then target, reference, account, IBAN, creditor id
            // and mandate make fourteen. The mandate holds a semicolon and is therefore quoted.
            soll += ";-1,00;;;;;;k;" + text.toUtf8() + ";camt.054:REF:" + n + ";DE02 1203;DE" + n
                    + ";DE98ZZZ09999999999;\"M;" + n + "\"\r\n";
        }
        // A default row has the amount 0,00, and its reference field is quite empty, without a
        // lone colon.
        Journalzeile ohne; // neither kind nor reference
        zeilen << ohne;
        soll += ";0,00;;;;;;;;;;;;\r\n";
        QCOMPARE(JournalAlsCsv(zeilen), soll);
        const QList<Journalzeile> gelesen = LeseJournal(soll, u"j"_qs);
        QCOMPARE(gelesen.size(), zeilen.size());
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            // A transfer was written without its account, so 0 stands for "no particular account"
            // when it is read.
            const auto &erwartet = zeilen[i].ziel;
            // An Umbuchung comes back to no particular account.
            QCOMPARE(gelesen[i].ziel, erwartet && erwartet->art == Umsatzziel::Konto
                                          ? std::optional(Umsatzziel{Umsatzziel::Konto, 0})
                                          : erwartet);
            QCOMPARE(gelesen[i].umsatz.art, zeilen[i].umsatz.art);
            QCOMPARE(gelesen[i].umsatz.referenz, zeilen[i].umsatz.referenz);
            QCOMPARE(gelesen[i].umsatz.konto, zeilen[i].umsatz.konto);
            QCOMPARE(gelesen[i].umsatz.gegenIban, zeilen[i].umsatz.gegenIban);
            QCOMPARE(gelesen[i].umsatz.glaeubigerId, zeilen[i].umsatz.glaeubigerId);
            QCOMPARE(gelesen[i].umsatz.mandat, zeilen[i].umsatz.mandat);
        }
        // A journal written before the account and the ids: read as it stands.
        const QList<Journalzeile> mittel = LeseJournal(k_kopfMittel + ";-1,00;;;;;;k;A3;camt.054:R\r\n", u"j"_qs);
        // The row has ten fields, which is right under the ten-column header. The columns that it
        // lacks stay empty in the entry.
        QCOMPARE(mittel.size(), 1);
        QCOMPARE(mittel[0].ziel, std::optional(Umsatzziel{Umsatzziel::Ausgabe, 3}));
        QCOMPARE(mittel[0].umsatz.referenz, u"R"_qs);
        QVERIFY(mittel[0].umsatz.gegenIban.isEmpty());
        // Numbers run from 1 to 20 without a leading zero, after a capital A or E. A category's
        // name is no target here, and an unreadable target stops the reading instead of being
        // taken for none.
        for (const QByteArray falsch : {"K2", "A0", "A21", "E01", "a3", "Ausgabe 3", "X"})
            QCOMPARE(Testhilfe::meldungVon(
                         [&] { (void)LeseJournal(k_kopfNeu + ";-1,00;;;;;;k;" + falsch + ";;;;;\r\n", u"j"_qs); }),
                     QStringLiteral("Datei j, Zeile 2: Ziel '%1' nicht lesbar").arg(QString::fromUtf8(falsch)));
        // A row as wide as the earliest form is refused under today's header: the header of the
        // file decides how many fields a row must have.
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseJournal(k_kopfNeu + ";-1,00;;;;;;k\r\n", u"j"_qs); }),
                 QStringLiteral("Datei j, Zeile 2: 8 Felder statt 14"));
    }

    // A journal written before Ziel and Referenz is read: its target from
    // Zuordnung where a rule or the user decided, the expense before the
    // income of one name, none without the names.
    void fruehesJournal()
    {
        // The list holds the twenty expenses first and then the twenty incomes: expense n is at
        // index n - 1, income n at 19 + n. Index 22 is therefore income 3.
        QStringList namen = Testhilfe::kategorienamen();
        namen[5] = QStringLiteral("Doppelt");  // expense 6
        namen[22] = QStringLiteral("Doppelt"); // income 3
        const QByteArray journal = k_kopf
                                   + "03.11.2026;-1,00;EUR;A;;Ausgabe 3;Regel 2;k1\r\n"
                                     "03.11.2026;1,00;EUR;B;;Einnahme 1;von Hand;k2\r\n"
                                     "03.11.2026;-1,00;EUR;C;;Umbuchung;Regel 4;k3\r\n"
                                     "03.11.2026;-1,00;EUR;D;;ignorieren;Regel 5;k4\r\n"
                                     "03.11.2026;-1,00;EUR;E;;Doppelt;von Hand;k5\r\n"
                                     "03.11.2026;-1,00;CHF;F;;Ausgabe 3;andere Währung;k6\r\n"
                                     "03.11.2026;-1,00;EUR;G;;nicht zugeordnet;nicht zugeordnet;k7\r\n"
                                     "03.11.2026;-1,00;EUR;H;;Unbekannt;von Hand;k8\r\n";
        using Z = std::optional<Umsatzziel>;
        // The fifth row bears the name of both sides; with money going out it is expense 6. The
        // sixth names a real category, but its reason, another currency, says that nothing was
        // booked there, so it has no target. The last names a category that does not exist, which
        // is no error either.
        const QList<Z> mitNamen{Umsatzziel{Umsatzziel::Ausgabe, 3},
                                Umsatzziel{Umsatzziel::Einnahme, 1},
                                Umsatzziel{Umsatzziel::Konto, 0},
                                Umsatzziel{Umsatzziel::Ignorieren, 0},
                                Umsatzziel{Umsatzziel::Ausgabe, 6},
                                std::nullopt,
                                std::nullopt,
                                std::nullopt};
        const QList<Journalzeile> gelesen = LeseJournal(journal, u"j"_qs, namen);
        QCOMPARE(gelesen.size(), mitNamen.size());
        for (qsizetype i = 0; i < gelesen.size(); ++i) {
            QCOMPARE(gelesen[i].ziel, mitNamen[i]);
            QCOMPARE(gelesen[i].schluessel, QStringLiteral("k%1").arg(i + 1));
            QVERIFY(gelesen[i].umsatz.referenz.isEmpty());
        }
        // Without names, "Ausgabe 3" cannot be resolved and stays without a target. "Umbuchung"
        // and "ignorieren" are fixed words and are understood all the same.
        const QList<Journalzeile> ohneNamen = LeseJournal(journal, u"j"_qs);
        QVERIFY(!ohneNamen[0].ziel);
        QCOMPARE(ohneNamen[2].ziel, (Z{Umsatzziel{Umsatzziel::Konto, 0}}));
        QCOMPARE(ohneNamen[3].ziel, (Z{Umsatzziel{Umsatzziel::Ignorieren, 0}}));
    }

    // In a journal of that earliest form a name both sides bear goes by the
    // entry's direction: money in to the income, money out to the expense;
    // "Umbuchung" with money in to an income so named, where there is one.
    void fruehesJournalNachRichtung_data()
    {
        // The targets are given as the text of the Ziel column, so one string says both side and
        // number: "E10" is income 10, "A16" expense 16.
        QTest::addColumn<QByteArray>("zuordnung");
        QTest::addColumn<QByteArray>("betrag");
        QTest::addColumn<bool>("einnahmeUmbuchung");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("Geschenk erhalten") << QByteArray("Geschenke") << QByteArray("50,00") << true << "E10";
        QTest::newRow("Geschenk gekauft") << QByteArray("Geschenke") << QByteArray("-30,00") << true << "A16";
        QTest::newRow("sonstige Einnahme") << QByteArray("sonstige") << QByteArray("12,00") << true << "E20";
        QTest::newRow("sonstige Ausgabe") << QByteArray("sonstige") << QByteArray("-12,00") << true << "A20";
        QTest::newRow("Umbuchung als Einnahme") << QByteArray("Umbuchung") << QByteArray("200,00") << true << "E19";
        QTest::newRow("Umbuchung hinaus") << QByteArray("Umbuchung") << QByteArray("-300,00") << true << "Umbuchung";
        // The same row as the one with money in above, but no income is named "Umbuchung" this
        // time, so it is a plain transfer.
        QTest::newRow("Umbuchung ohne Einnahme so benannt")
            << QByteArray("Umbuchung") << QByteArray("200,00") << false << "Umbuchung";
        // A name found on one side goes there whatever the sign. A refund of 74,76 stays with
        // expense 7, and a salary paid back stays with income 1.
        QTest::newRow("Erstattung einer Ausgabe") << QByteArray("Kleidung") << QByteArray("74,76") << true << "A7";
        QTest::newRow("Einnahme zurückgezahlt") << QByteArray("Gehalt") << QByteArray("-10,00") << true << "E1";
    }
    void fruehesJournalNachRichtung()
    {
        QFETCH(QByteArray, zuordnung);
        QFETCH(QByteArray, betrag);
        QFETCH(bool, einnahmeUmbuchung);
        QStringList namen = Testhilfe::kategorienamen();
        // "Geschenke" and "sonstige" stand on both sides, and for these the direction has to
        // decide. "Kleidung" and "Gehalt" stand on one side.
        namen[6] = QStringLiteral("Kleidung");   // expense 7
        namen[15] = QStringLiteral("Geschenke"); // expense 16
        namen[19] = QStringLiteral("sonstige");  // expense 20
        namen[20] = QStringLiteral("Gehalt");    // income 1
        namen[29] = QStringLiteral("Geschenke"); // income 10
        if (einnahmeUmbuchung)
            namen[38] = QStringLiteral("Umbuchung"); // income 19
        namen[39] = QStringLiteral("sonstige");      // income 20
        const QList<Journalzeile> gelesen =
            LeseJournal(k_kopf + "03.11.2026;" + betrag + ";EUR;A;;" + zuordnung + ";von Hand;k1\r\n", u"j"_qs, namen);
        QCOMPARE(gelesen.size(), 1);
        // QTEST compares with the column "ziel" of the current row, so it needs no variable
        // fetched for it.
        QTEST(Zielspaltentext(gelesen.first().ziel), "ziel");
    }

    // Texts from strangers come back exactly: separators, quotes, line
    // breaks, formula marks, umlauts.
    void journalRundreise()
    {
        // Several of these begin with an apostrophe of their own. Writing puts one before a
        // formula mark and reading takes it away again, so a text that already had one must not
        // lose it on the way back.
        const QStringList texte{QStringLiteral("a;b"),
                                QStringLiteral("\"zitiert\" und \"\""),
                                QStringLiteral("Zeile 1\r\nZeile 2\nZeile 3\rEnde"),
                                QStringLiteral("=HYPERLINK(\"http://x\";\"y\")"),
                                QStringLiteral("'=1+1"),
                                QStringLiteral("''-3"),
                                QStringLiteral("'Apostroph"),
                                QStringLiteral("+49 30"),
                                QStringLiteral("@SUMME"),
                                QStringLiteral("\tTab"),
                                QStringLiteral("\rWagenrücklauf"),
                                QStringLiteral("Grüße aus Köln: ÄÖÜ äöü ß € 😀"),
                                QStringLiteral("  Leerzeichen  "),
                                QString()};
        QList<Journalzeile> zeilen;
        // Each column takes the list from another starting point, wrapping round at its end. In
        // this way all fourteen texts pass through each text column, next to changing neighbours.
        for (qsizetype i = 0; i < texte.size(); ++i) {
            Journalzeile z;
            // One row in three has no day; the others run from 2 to 14 November.
            z.umsatz.buchungstag = i % 3 == 0 ? QDate() : QDate(2026, 11, int(i) + 1);
            // The factor 100 makes whole cents, as a cent is 100 units. With finer amounts the two
            // decimals of the journal would round, and the comparison would fail. For i = 1 this
            // is -123466700 units, or -12346,67.
            z.umsatz.betrag = Betrag::ausEinheiten((i % 2 ? -1 : 1) * (i * 1234567 + 100) * 100);
            z.umsatz.waehrung = texte[(i + 1) % texte.size()];
            z.umsatz.gegenseite = texte[i];
            z.umsatz.zweck = texte[(i + 2) % texte.size()];
            z.zuordnung = texte[(i + 3) % texte.size()];
            z.grund = texte[(i + 4) % texte.size()];
            z.schluessel = texte[(i + 5) % texte.size()] + u'|' + texte[i];
            zeilen << z;
        }
        const QByteArray csv = JournalAlsCsv(zeilen);
        // The same rows must come back twice: from the file as written and from its text without
        // the first three bytes, as an editor may save it.
        vergleiche(LeseJournal(csv, u"j"_qs), zeilen);
        // Without the byte order mark.
        vergleiche(LeseJournal(csv.mid(3), u"j"_qs), zeilen);
    }

    void journalFehler_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("meldung");
        // A sound row with the eight fields of the earliest header. Put before a faulty one, it
        // shows that the message names the line of the fault and not simply the first row.
        const QByteArray gut = "03.11.2026;-1,50;EUR;A;B;C;D;E\r\n";
        QTest::newRow("empty") << QByteArray() << "Datei j, Zeile 1: keine Kopfzeile einer Umsatzliste";
        QTest::newRow("the listing's header")
            << QByteArray("Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund\r\n")
            << "Datei j, Zeile 1: keine Kopfzeile einer Umsatzliste";
        // The header must be complete. A file cut off within it is refused, not read as a journal
        // without entries, as that would make booked entries look new.
        QTest::newRow("a header cut short") << k_kopf.left(40) << "Datei j, Zeile 1: keine Kopfzeile einer Umsatzliste";
        QTest::newRow("not UTF-8") << k_kopf + "03.11.2026;-1,50;EUR;M\xFCller;B;C;D;E\r\n"
                                   << "Datei j: Zeichen, die nicht der Kodierung entsprechen";
        QTest::newRow("a field short, after a line break in quotes")
            << k_kopf + gut + "03.11.2026;-1,50;EUR;\"A\r\nB\";B;C;D;E\r\n03.11.2026;-1,50;EUR;A;B;C;D\r\n"
            << "Datei j, Zeile 5: 7 Felder statt 8";
        QTest::newRow("a field too many") << k_kopf + gut + "03.11.2026;-1,50;EUR;A;B;C;D;E;F\r\n"
                                          << "Datei j, Zeile 3: 9 Felder statt 8";
        // The open quote swallows the rest of the file; the message names the line on which the
        // row began.
        QTest::newRow("cut off in quotes") << k_kopf + "03.11.2026;-1,50;EUR;\"A;B;C;D;E\r\n"
                                           << "Datei j, Zeile 2: Anführungszeichen nicht geschlossen";
        QTest::newRow("text after a closing quote") << k_kopf + "03.11.2026;-1,50;EUR;\"A\"x;B;C;D;E\r\n"
                                                    << "Datei j, Zeile 2: Anführungszeichen an falscher Stelle";
        QTest::newRow("a quote in a plain field") << k_kopf + "03.11.2026;-1,50;EUR;A\"x;B;C;D;E\r\n"
                                                  << "Datei j, Zeile 2: Anführungszeichen an falscher Stelle";
        // Days must exist and be written as two digits, two digits and four digits. The rows that
        // follow try what a more lenient date reader might let through.
        QTest::newRow("31 February") << k_kopf + "31.02.2026;-1,50;EUR;A;B;C;D;E\r\n"
                                     << "Datei j, Zeile 2: Datum '31.02.2026' nicht lesbar";
        QTest::newRow("an ISO date") << k_kopf + "2026-11-03;-1,50;EUR;A;B;C;D;E\r\n"
                                     << "Datei j, Zeile 2: Datum '2026-11-03' nicht lesbar";
        QTest::newRow("a day without its zero") << k_kopf + " 3.11.2026;-1,50;EUR;A;B;C;D;E\r\n"
                                                << "Datei j, Zeile 2: Datum ' 3.11.2026' nicht lesbar";
        // These are Arabic-Indic digits, which Unicode counts as decimal digits too. The journal
        // takes 0 to 9 alone.
        QTest::newRow("other digits") << k_kopf + "٠٣.11.2026;-1,50;EUR;A;B;C;D;E\r\n"
                                      << "Datei j, Zeile 2: Datum '٠٣.11.2026' nicht lesbar";
        QTest::newRow("a two-digit year") << k_kopf + "03.11.26;-1,50;EUR;A;B;C;D;E\r\n"
                                          << "Datei j, Zeile 2: Datum '03.11.26' nicht lesbar";
        // Amounts have to look as the journal writes them: decimal comma, no grouping, no blanks,
        // never empty. Thus "1.234,00" is refused here, though a bank's file may hold it.
        QTest::newRow("a decimal point") << k_kopf + "03.11.2026;-1.50;EUR;A;B;C;D;E\r\n"
                                         << "Datei j, Zeile 2: Betrag '-1.50' nicht lesbar";
        QTest::newRow("thousands grouped") << k_kopf + "03.11.2026;1.234,00;EUR;A;B;C;D;E\r\n"
                                           << "Datei j, Zeile 2: Betrag '1.234,00' nicht lesbar";
        QTest::newRow("a blank before the amount") << k_kopf + "03.11.2026; 1,00;EUR;A;B;C;D;E\r\n"
                                                   << "Datei j, Zeile 2: Betrag ' 1,00' nicht lesbar";
        QTest::newRow("no amount") << k_kopf + "03.11.2026;;EUR;A;B;C;D;E\r\n"
                                   << "Datei j, Zeile 2: Betrag '' nicht lesbar";
        // An empty expected message means that the reading raises none.
        QTest::newRow("blank lines are passed over") << k_kopf + "\r\n" + gut + "\n\r\n"
                                                     << "";
    }

    void journalFehler()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseJournal(inhalt, u"j"_qs); }), meldung);
    }

    // The closing balances a month took, after its entries: a row each, read
    // back where asked for and never taken for an entry by any reader.
    void kontostaendeImJournal()
    {
        Journalzeile z;
        z.umsatz.buchungstag = QDate(2026, 1, 5);
        z.umsatz.betrag = eur(u"-3,2"_qs);
        z.umsatz.waehrung = QStringLiteral("EUR");
        z.schluessel = QStringLiteral("DE1|2026-01-05|-32000||1");
        // A balance is the account's number, its day and the amount. Both lie in January, but not
        // on the same day.
        const QList<Kontostandvermerk> staende{{1, QDate(2026, 1, 31), eur(u"1500"_qs)},
                                               {6, QDate(2026, 1, 15), eur(u"-20,5"_qs)}};
        const QByteArray csv = JournalAlsCsv({z}, staende);
        // A balance row has an empty key and names its account in the Ziel column, as "Kontostand
        // 6". The text has to end with these rows, so they follow the entries.
        QVERIFY(csv.endsWith("31.01.2026;1500,00;EUR;;;Kontostand;Kontostand;;Kontostand 1;;;;;\r\n"
                             "15.01.2026;-20,50;EUR;;;Kontostand;Kontostand;;Kontostand 6;;;;;\r\n"));
        // Balances are collected when the caller passes a list for them. Without one the rows are
        // passed over; the number of entries is 1 either way.
        QList<Kontostandvermerk> gelesen;
        QCOMPARE(LeseJournal(csv, u"j"_qs, {}, &gelesen).size(), 1);
        QCOMPARE(gelesen, staende);
        QCOMPARE(LeseJournal(csv, u"j"_qs).size(), 1);
        QTemporaryDir dir;
        QVERIFY(Testhilfe::schreibeDatei(QDir(dir.path()).filePath(Journaldateiname(u"202601"_qs)), csv));
        // The balance rows have no key, and none may reach the set, not even an empty one.
        QCOMPARE(SchluesselImOrdner(dir.path()), QSet<QString>{z.schluessel});
    }

    // The keys of a folder's journals: every JJJJMM.umsaetze.csv but the one
    // left out; other files are not read; a journal that cannot be read stops it.
    void schluesselImOrdner()
    {
        QTemporaryDir dir;
        const QDir d(dir.path());
        // Builds a journal whose rows are empty but for the key, which is all that the folder's
        // reading collects.
        const auto journal = [](const QStringList &schluessel) {
            QList<Journalzeile> zeilen;
            for (const QString &s : schluessel) {
                Journalzeile z;
                z.schluessel = s;
                zeilen << z;
            }
            return JournalAlsCsv(zeilen);
        };
        // A failed QVERIFY leaves this lambda, not the test, so the test runs on after a failed
        // write although it is already marked as failed.
        const auto schreibe = [&](const QString &name, const QByteArray &inhalt) {
            QVERIFY(Testhilfe::schreibeDatei(d.filePath(name), inhalt));
        };
        // A missing folder has no journals and is no error, like an empty one. A file in the
        // folder's place is an error, as the last check of this test shows.
        QCOMPARE(SchluesselImOrdner(d.filePath(u"fehlt"_qs)), QSet<QString>());
        QCOMPARE(SchluesselImOrdner(dir.path()), QSet<QString>());
        // The row without a key adds nothing to the set. "=b|1" is written with an apostrophe
        // before it and must come back without.
        schreibe(Journaldateiname(u"202410"_qs), journal({u"a|1"_qs, u"=b|1"_qs, QString()}));
        schreibe(Journaldateiname(u"202411"_qs), journal({u"c|1"_qs}));
        schreibe(Journaldateiname(u"202412"_qs), journal({u"d|1"_qs}));
        // Not journals, and damaged: never read.
        for (const QString &name : {u"20241.umsaetze.csv"_qs, u"2024100.umsaetze.csv"_qs, u"abcdef.umsaetze.csv"_qs,
                                    u"202410.umsaetze.csv.bak"_qs, u"202410.UMSAETZE.CSV"_qs, u"202410.umsaetze"_qs,
                                    u"x202410.umsaetze.csv"_qs})
            schreibe(name, "kaputt");
        // Had one of the other files been read, its content "kaputt" would have raised a message
        // for the missing header. The name in capitals is a file of its own only where the file
        // system tells case apart.
        QCOMPARE(SchluesselImOrdner(dir.path()), (QSet<QString>{u"a|1"_qs, u"=b|1"_qs, u"c|1"_qs, u"d|1"_qs}));
        // The journal to leave out may be given by its bare name or, as below, by its full path.
        QCOMPARE(SchluesselImOrdner(dir.path(), Journaldateiname(u"202411"_qs)),
                 (QSet<QString>{u"a|1"_qs, u"=b|1"_qs, u"d|1"_qs}));
        QCOMPARE(SchluesselImOrdner(dir.path(), d.filePath(Journaldateiname(u"202412"_qs))),
                 (QSet<QString>{u"a|1"_qs, u"=b|1"_qs, u"c|1"_qs}));

        // A damaged journal is named, unless it is the one left out.
        const QString kaputt = d.filePath(Journaldateiname(u"202409"_qs));
        schreibe(Journaldateiname(u"202409"_qs), k_kopf + "03.11.2026;-1,50;EUR;A;B\r\n");
        QCOMPARE(Testhilfe::meldungVon([&] { (void)SchluesselImOrdner(dir.path()); }),
                 QStringLiteral("Datei %1, Zeile 2: 5 Felder statt 8").arg(kaputt) + k_ohneFassung);
        // The damaged journal is not even opened when it is the one left out, so the four keys of
        // the others come back.
        QCOMPARE(SchluesselImOrdner(dir.path(), Journaldateiname(u"202409"_qs)).size(), 4);
        // Each damaged item is removed before the next is made. Otherwise the reading could stop
        // at the old one, and the message would name the wrong file.
        QVERIFY(QFile::remove(kaputt));

        // A folder of a journal's name, a link to nothing, a file too large.
        QVERIFY(d.mkdir(Journaldateiname(u"202408"_qs)));
        QCOMPARE(Testhilfe::meldungVon([&] { (void)SchluesselImOrdner(dir.path()); }),
                 QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(d.filePath(Journaldateiname(u"202408"_qs)))
                     + k_ohneFassung);
        QVERIFY(d.rmdir(Journaldateiname(u"202408"_qs)));
        // The link's target does not exist. The journal's name is in the folder all the same, so
        // this has to be reported and not treated as a journal that is missing.
        QVERIFY(QFile::link(d.filePath(u"nichts"_qs), d.filePath(Journaldateiname(u"202407"_qs))));
        QCOMPARE(Testhilfe::meldungVon([&] { (void)SchluesselImOrdner(dir.path()); }),
                 QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(d.filePath(Journaldateiname(u"202407"_qs)))
                     + k_ohneFassung);
        QVERIFY(QFile::remove(d.filePath(Journaldateiname(u"202407"_qs))));
        QFile gross(d.filePath(Journaldateiname(u"202406"_qs)));
        // Growing the file by resize makes it one byte too large without writing 50 MB of content.
        QVERIFY(gross.open(QIODevice::WriteOnly) && gross.resize(GroessteUmsatzdatei + 1));
        gross.close();
        QCOMPARE(Testhilfe::meldungVon([&] { (void)SchluesselImOrdner(dir.path()); }),
                 QStringLiteral("Datei %1: größer als 50.000.000 Bytes").arg(gross.fileName()) + k_ohneFassung);
        QVERIFY(gross.remove());

        // A file where the folder should be.
        QCOMPARE(
            Testhilfe::meldungVon([&] { (void)SchluesselImOrdner(d.filePath(Journaldateiname(u"202410"_qs))); }),
            QStringLiteral("Der Ordner %1 kann nicht gelesen werden").arg(d.filePath(Journaldateiname(u"202410"_qs))));
    }

    // What a killed save leaves in the folder of the months: a pending journal
    // takes the journal's place only when it names the month file's content,
    // the unfinished new files their writers left go, and what a writer
    // still holds, what a running process made a moment ago, and what
    // belongs to nobody stay.
    void ordnerWirdAufgeraeumt()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        // The folder of the versions must exist first, because one of the files below is written
        // into it.
        QVERIFY(d.mkdir(QLatin1String(Versionen::Ordner)));
        QProcess beendet;
        beendet.start(QStringLiteral("true"), {});
        QVERIFY(beendet.waitForFinished());
        const QString tot = QString::number(beendet.processId());
        const QString lebt = QString::number(QCoreApplication::applicationPid());
        const QByteArray monat = "Ausgaben\r\n";
        // A pending journal carries the fingerprint of the month file that it was written with.
        // The first is that of the content used below; the second is that of another content and
        // so matches no month here.
        const QString passt = Versionen::fingerabdruck(monat);
        const QString fremd = Versionen::fingerabdruck("anders\r\n");
        struct Fall
        {
            QString name;
            QByteArray inhalt;
            bool bleibt;
        };
        // October's pending journal matches its month and takes the journal's place, so its own
        // name goes. November's names another content, and December has no month file at all: both
        // are dropped. The entries ending in ".neu" differ in pid, lock and age, and the backup
        // matches no pattern of the program's.
        const QList<Fall> faelle{
            {u"202410.kbl"_qs, monat, true},
            {u"202410.umsaetze.csv"_qs, "alt", true},
            {u"202410.umsaetze.csv."_qs + passt + u'.' + tot + u".bereit"_qs, "neu", false},
            {u"202411.kbl"_qs, monat, true},
            {u"202411.umsaetze.csv."_qs + fremd + u'.' + tot + u".bereit"_qs, "verworfen", false},
            {u"202412.umsaetze.csv."_qs + passt + u'.' + tot + u".bereit"_qs, "ohne Monat", false},
            {u"202410.kbl."_qs + tot + u"-3.neu"_qs, "halb", false},
            {u".versionen/202410.kbl.20261216-101502-7."_qs + tot + u"-1.neu"_qs, "halb", false},
            {u"202410.kbl."_qs + lebt + u"-9.neu"_qs, "laufend", true},
            {u"202410.kbl."_qs + tot + u"-4.neu"_qs, "gehalten", true},
            {u"202410.kbl."_qs + lebt + u"-5.neu"_qs, "vor einer Minute", false},
            {u"202410.kbl.backup"_qs, "eigenes", true},
        };
        for (const Fall &f : faelle)
            QVERIFY(Testhilfe::schreibeDatei(d.filePath(f.name), f.inhalt));
        // A writer's lock decides, whatever process has the pid: one held
        // (its writer still at it) stays; one nobody holds, of a while ago,
        // goes although a process of its pid (this one) runs.
        const QByteArray gehalten = QFile::encodeName(d.filePath(u"202410.kbl."_qs + tot + u"-4.neu"_qs));
        // The descriptor stays open during the clearing, since the lock lasts only as long as it
        // does. A flock belongs to the opening and not to the process, so it also holds against a
        // second opening from this same process.
        const int fd = ::open(gehalten.constData(), O_WRONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const auto zu = qScopeGuard([fd] { ::close(fd); });
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        // The access time is left alone and the time of change is set back by a minute. After that
        // the lock alone keeps the held file, while the one ending in "-9.neu", left untouched,
        // stays because it is fresh.
        const struct timespec zeiten[2]{{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
        for (const QString &name : {u"202410.kbl."_qs + tot + u"-4.neu"_qs, u"202410.kbl."_qs + lebt + u"-5.neu"_qs})
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(d.filePath(name)).constData(), zeiten, 0), 0);

        RaeumeOrdnerAuf(dir.path());
        for (const Fall &f : faelle)
            QVERIFY2(QFileInfo::exists(d.filePath(f.name)) == f.bleibt, qPrintable(f.name));
        // The file list shows merely that a journal exists. Its content shows that the pending one
        // has replaced the old.
        QCOMPARE(Testhilfe::liesDatei(d.filePath(u"202410.umsaetze.csv"_qs)), QByteArray("neu"));
        // The dropped journals must not have been put in place first: no journal may appear for
        // either month.
        QVERIFY(!QFileInfo::exists(d.filePath(u"202411.umsaetze.csv"_qs)));
        QVERIFY(!QFileInfo::exists(d.filePath(u"202412.umsaetze.csv"_qs)));
    }

    // Every reader of the bank's floor meets a pipe (no writer), a link to
    // /dev/zero and a folder at once with a message naming the file.
    void jederLeserOhneFalle_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("pipe") << "fifo";
        QTest::newRow("link to /dev/zero") << "null";
        QTest::newRow("folder") << "ordner";
    }

    void jederLeserOhneFalle()
    {
        QFETCH(QString, art);
        QTemporaryDir dir;
        // The month's journal is looked up in the current folder, so the test has to change into
        // its own.
        const QString alt = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // The guard runs on early returns of a failed check too. Declared after the temporary
        // folder, it runs before that is removed, so the process has left the folder by then.
        const auto zurueck = qScopeGuard([&] { QDir::setCurrent(alt); });
        const QString bank = QStringLiteral("bank.csv");
        const QString regeln = QStringLiteral("umsatzregeln.txt");
        const QString journal = Journaldateiname(u"202410"_qs);
        for (const QString &name : {bank, regeln, journal})
            Testhilfe::stelleFalle(art, name);
        // A plain open for reading would wait on a pipe that nobody writes to, and /dev/zero would
        // never end. A reader that does not check the kind of file therefore hangs here instead of
        // failing.
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseUmsatzbytes(bank); }), Meldung::nichtGeoeffnet(bank));
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseKontoauszuege({bank}); }), Meldung::nichtGeoeffnet(bank));
        QCOMPARE(Testhilfe::meldungVon([&] { (void)Umsatzregeln::ausDatei(regeln); }), Meldung::nichtGeoeffnet(regeln));
        QCOMPARE(Testhilfe::meldungVon([&] { (void)Regeldatei::ausDatei(regeln); }), Meldung::nichtGeoeffnet(regeln));
        // The two readers of journals add the advice on earlier versions and moving aside; bank
        // files and rules get the bare message.
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseMonatsjournal(u"202410"_qs); }),
                 Meldung::nichtGeoeffnet(journal) + k_ohneFassung);
        QCOMPARE(Testhilfe::meldungVon([&] { (void)SchluesselImOrdner(dir.path()); }),
                 Meldung::nichtGeoeffnet(QDir(dir.path()).filePath(journal)) + k_ohneFassung);
    }

    // Counterpart and purpose are kept up to 1000 characters; what is longer
    // is cut, marked, and read back as written. The key stays whole.
    void langeTexteGekuerzt()
    {
        Journalzeile z;
        z.umsatz.betrag = Betrag::ausEinheiten(-12345);
        z.umsatz.waehrung = QStringLiteral("EUR");
        // A pair of surrogates across the limit is not split.
        z.umsatz.gegenseite = QString(999, u'a') + QStringLiteral("\U0001F600") + QString(1000, u'b');
        // Exactly as long as the limit, so it stays uncut; the other row tries one character more.
        z.umsatz.zweck = QString(JournalTextlaenge, u'z');
        z.schluessel = QStringLiteral("k|") + z.umsatz.gegenseite;
        Journalzeile kurz = z;
        kurz.umsatz.gegenseite = QString(JournalTextlaenge, u'g');
        kurz.umsatz.zweck = QString(JournalTextlaenge + 1, u'y');
        const QList<Journalzeile> gelesen = LeseJournal(JournalAlsCsv({z, kurz}), u"j"_qs);
        QCOMPARE(gelesen.size(), 2);
        // The smiley takes the UTF-16 places 1000 and 1001. A cut at 1000 would leave half of it,
        // so the text ends at 999 and the mark follows.
        QCOMPARE(gelesen[0].umsatz.gegenseite, QString(999, u'a') + QStringLiteral("… [gekürzt]"));
        QCOMPARE(gelesen[0].umsatz.zweck, z.umsatz.zweck);
        // The key holds the full counterpart of 2001 UTF-16 units. Were it cut, it would no longer
        // equal the key worked out from the bank's file.
        QCOMPARE(gelesen[0].schluessel, z.schluessel);
        QCOMPARE(gelesen[1].umsatz.gegenseite, kurz.umsatz.gegenseite);
        QCOMPARE(gelesen[1].umsatz.zweck, QString(JournalTextlaenge, u'y') + QStringLiteral("… [gekürzt]"));
        // 10,000 entries with names of 2,000 characters: within what is read back.
        QList<Journalzeile> viele(10000, z);
        // Keys are not shortened, so a short one is put in to measure the cut texts. Each row then
        // has about 2,000 bytes, some 20 MB in all and well below the 50,000,000 that reading
        // allows.
        for (Journalzeile &v : viele)
            v.schluessel = QStringLiteral("k");
        QVERIFY(JournalAlsCsv(viele).size() < 25'000'000);
    }

    // A journal that could not be read back is not written, nor its month;
    // one that cannot be read names itself, its earlier versions and what to do.
    void journalBleibtLesbar()
    {
        QTemporaryDir dir;
        const QString alt = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const auto zurueck = qScopeGuard([&] { QDir::setCurrent(alt); });
        const QStringList zeilen = Testhilfe::monatsdateiZeilen([](int s) { return QString::number(s); });
        Journalzeile z;
        z.schluessel = QStringLiteral("a|1");
        const QByteArray gut = JournalAlsCsv({z});
        const QString name = Journaldateiname(u"202410"_qs);
        // The second save turns the first journal into an earlier version, which the messages
        // further down need to name.
        QVERIFY(SpeichereMitJournal(zeilen, u"202410"_qs, 1, [&] { return QByteArray(gut); }, {}));
        QVERIFY(SpeichereMitJournal(zeilen, u"202410"_qs, 1, [&] { return QByteArray(gut); }, {}));
        const QByteArray monat = Testhilfe::liesDatei(Monatsdateiname(u"202410"_qs));

        // The start is a sound journal, and the padding takes it one byte past the limit, so it is
        // the size that has to stop the save.
        QByteArray riesig = gut;
        riesig.resize(GroessteUmsatzdatei + 1, 'x');
        QCOMPARE(
            Testhilfe::meldungVon([&] { SpeichereMitJournal(zeilen, u"202410"_qs, 1, [&] { return riesig; }, {}); }),
            JournalMeldung::zuGross(name));
        QVERIFY(JournalMeldung::zuGross(name).startsWith(
            QStringLiteral("Datei 202410.umsaetze.csv: würde größer als 50.000.000 Bytes")));
        // Neither file may have changed, and no version may have been added: the size is checked
        // before anything is replaced. A month saved without its journal would hold amounts whose
        // entries count as unread.
        QCOMPARE(Testhilfe::liesDatei(name), gut);
        QCOMPARE(Testhilfe::liesDatei(Monatsdateiname(u"202410"_qs)), monat);
        QCOMPARE(Versionen::von(name).size(), 1);

        const QStringList fassungen = Versionen::von(name);
        const QString mitFassung =
            QStringLiteral(" (frühere Fassungen, die neueste zuerst: %1). Die Datei beiseitelegen (umbenennen oder "
                           "verschieben) oder eine frühere Fassung an ihre Stelle kopieren; ohne Journal gelten die "
                           "Umsätze des Monats als nicht eingelesen")
                .arg(fassungen.last());
        // Written past the program's own saving, so the damage itself makes no new version and the
        // one listed above is still the latest.
        QVERIFY(Testhilfe::schreibeDatei(name, k_kopf + "03.11.2026;-1,50;EUR;A;B\r\n"));
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseMonatsjournal(u"202410"_qs); }),
                 QStringLiteral("Datei %1, Zeile 2: 5 Felder statt 8").arg(name) + mitFassung);
        QFile gross(name);
        QVERIFY(gross.resize(GroessteUmsatzdatei + 1));
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseMonatsjournal(u"202410"_qs); }),
                 QStringLiteral("Datei %1: größer als 50.000.000 Bytes").arg(name) + mitFassung);
        // Moved aside, the month reads without it.
        QVERIFY(QFile::rename(name, name + QStringLiteral(".beiseite")));
        // A missing journal is an empty one, not an error. This is why moving it aside is offered
        // as a way out, and why the message warns what that means for the entries.
        QCOMPARE(LeseMonatsjournal(u"202410"_qs).size(), 0);
    }

    // A journal that cannot be opened for want of read permission is whole:
    // the message says to restore the permission, and never to move it
    // aside, which would make its entries count as unread. Chosen by the
    // cause of the failed open, whoever runs the test.
    void journalOhneLeserechte_data()
    {
        // The error number is passed in directly, so the causes can be tried without having to
        // bring them about on a real disk.
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("fehlernummer");
        QTest::addColumn<QString>("hinweis"); // empty: moving aside, as for any other failure
        // The path stands in the hint as a word for the shell, ready to be copied into a terminal.
        const QString rechte = QStringLiteral(": keine Leserechte. Bitte die Leserechte der Datei wiederherstellen "
                                              "(chmod u+r %1)");
        QTest::newRow("no read permission")
            << "202410.umsaetze.csv" << int(EACCES) << rechte.arg(u"202410.umsaetze.csv"_qs);
        QTest::newRow("not permitted") << "./202410.umsaetze.csv" << int(EPERM)
                                       << rechte.arg(u"./202410.umsaetze.csv"_qs);
        // The blank calls for single quotes. The quote inside the name then has to end them, stand
        // escaped by itself and open them again, which gives '\'' in its place.
        QTest::newRow("a folder with a blank and a quote")
            << "Mein Haus'halt/202410.umsaetze.csv" << int(EACCES)
            << rechte.arg(u"'Mein Haus'\\''halt/202410.umsaetze.csv'"_qs);
        // Error number 0 means that the open itself did not fail but what was found is no regular
        // file. As with a failing disk, permissions would not help, so the advice is to move it
        // aside.
        QTest::newRow("no regular file") << "202410.umsaetze.csv" << 0 << QString();
        QTest::newRow("a failing disk") << "202410.umsaetze.csv" << int(EIO) << QString();
    }

    void journalOhneLeserechte()
    {
        QFETCH(QString, pfad);
        QFETCH(int, fehlernummer);
        QFETCH(QString, hinweis);
        const QString meldung = JournalMeldung::nichtGeoeffnet(pfad, fehlernummer);
        QCOMPARE(meldung, Meldung::nichtGeoeffnet(pfad) + (hinweis.isEmpty() ? k_ohneFassung : hinweis));
        // The two pieces of advice exclude each other, which is checked apart from the exact
        // wording.
        QCOMPARE(meldung.contains(u"beiseite"_qs), hinweis.isEmpty());
    }

    // The same through a real journal without read permission, as the month
    // is opened and as the folder's journals are read. As root, whom the
    // permission does not stop, the reading runs as the user nobody.
    void journalOhneLeserechteImOrdner()
    {
        QTemporaryDir dir;
        const QString alt = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const auto zurueck = qScopeGuard([&] { QDir::setCurrent(alt); });
        const QString name = Journaldateiname(u"202410"_qs);
        Journalzeile z;
        z.schluessel = QStringLiteral("a|1");
        QVERIFY(Testhilfe::schreibeDatei(name, JournalAlsCsv({z})));
        // Write permission alone is left: the file is there and whole, but opening it for reading
        // fails with EACCES.
        QVERIFY(QFile::setPermissions(name, QFile::WriteOwner));
        const bool root = ::geteuid() == 0;
        constexpr uid_t k_niemand = 65534;
        // The temporary folder is open to its owner alone, so the other user must own it to get
        // in. The file changes hands as well, so that its owner's missing read permission is what
        // counts.
        if (root)
            QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), k_niemand, k_niemand) == 0
                    && ::chown(QFile::encodeName(name).constData(), k_niemand, k_niemand) == 0);
        // The messages are kept outside the block, so that they are compared after the rights are
        // back.
        QString beimOeffnen;
        QString imOrdner;
        {
            // Only the effective user changes. The real one stays root, and that is what allows
            // the way back.
            if (root)
                QCOMPARE(::seteuid(k_niemand), 0);
            // Restores root however the block is left. Otherwise the later steps, and the removal
            // of the folder, would run as the other user.
            const auto wieder = qScopeGuard([&] {
                if (root)
                    QCOMPARE(::seteuid(0), 0);
            });
            beimOeffnen = Testhilfe::meldungVon([&] { (void)LeseMonatsjournal(u"202410"_qs); });
            imOrdner = Testhilfe::meldungVon([&] { (void)SchluesselImOrdner(dir.path()); });
        }
        const QString rechte = QStringLiteral("Datei %1 kann nicht geöffnet werden: keine Leserechte. Bitte die "
                                              "Leserechte der Datei wiederherstellen (chmod u+r %1)");
        // The month's reader names the file as it opened it, relative to the current folder; the
        // folder's reader gives the full path. The chmod hint repeats the same path in each case.
        QCOMPARE(beimOeffnen, rechte.arg(name));
        QCOMPARE(imOrdner, rechte.arg(QDir(dir.path()).filePath(name)));
        // Readable again, it reads as it was.
        QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(LeseMonatsjournal(u"202410"_qs).size(), 1);
    }
};

// A QCoreApplication is enough, as no test here opens a window, so the tests also run without a
// display.
QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
