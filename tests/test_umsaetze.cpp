// The bank's files: every sample file read with the expected date, sign and
// amount of every entry; the rules; the readers' errors and limits; the
// listing and the command line --umsaetze.
#include "bank/archiv.h"
#include "bank/camt.h"
#include "bank/journal.h"
#include "bank/umsatzdatei.h"
#include "bank/umsatzliste.h"
#include "bank/umsatzregeln.h"
#include "bankdateien.h"
#include "base/cp1252.h"
#include "base/csvfeld.h"
#include "report/jahresuebersicht.h"
#include "storage/namensdatei.h"
#include "testhilfe.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <zip.h>

namespace {
// BLB_BANKPROBEN names another folder of samples (one that does not exist
// runs the tests as a clone without them would).
const QString k_proben = qEnvironmentVariable("BLB_BANKPROBEN", QStringLiteral(BANKPROBEN));

// A macro and not a function because QSKIP returns from the function it stands in. Used at the
// head of a _data slot it skips the whole test; used inside a test it ends that test at this
// point, while checks made before it still count.
#define PROBEN_ODER_UEBERSPRINGEN()                                                                                    \
    if (!QFileInfo(k_proben).isDir())                                                                                  \
        QSKIP(qPrintable(u"Die Bankbeispiele fehlen: "_qs + k_proben                                                   \
                         + u" (../shared/bank-samples neben dem Quellbaum)"_qs));

// Turns an expected amount into a Betrag, with a comma before the decimals and a point between
// groups. The result is dereferenced unchecked, so the text has to be one that LeseBankbetrag
// accepts: "-250" and "-7,905" are fine, whereas "-1.23,00" is refused, as the reader's error
// tests show.
Betrag eur(const QString &text) { return *LeseBankbetrag(text, u',', u'.'); }

// A CAMT statement of the given entries (the inner XML of each Ntry).
QByteArray camt(const QByteArrayList &eintraege, const QByteArray &kopf = "<?xml version='1.0' encoding='UTF-8'?>",
                const QByteArray &version = "camt.053.001.02")
{
    QByteArray x = kopf + "\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:" + version
                   + "\"><BkToCstmrStmt><Stmt><Acct><Id><IBAN>DE14740618130000033626</IBAN></Id>"
                     "<Ownr><Nm>Jana Muster</Nm></Ownr></Acct>\n";
    // Entries are inserted unescaped and one to a line, so a test can smuggle in undecodable bytes
    // or an undeclared entity and still know that entry n is on line n + 2.
    for (const QByteArray &e : eintraege)
        x += "<Ntry>" + e + "</Ntry>\n";
    return x + "</Stmt></BkToCstmrStmt></Document>\n";
}

// An entry of an amount, its sign, a booking date and what follows.
QByteArray ntry(const QByteArray &betrag, const QByteArray &vorzeichen = "DBIT", const QByteArray &rest = {},
                const QByteArray &waehrung = "EUR")
{
    // The amount carries no sign of its own; DBIT or CRDT gives it. The booking day is fixed at
    // 2026-11-03, which is why the command line tests expect 03.11.2026 and why a test of a bad
    // date has to write its entry by hand. The rest goes behind the date, still inside the entry.
    return "<Amt Ccy=\"" + waehrung + "\">" + betrag + "</Amt><CdtDbtInd>" + vorzeichen
           + "</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>2026-11-03</Dt></BookgDt>" + rest;
}

// A member of an archive: its name (a folder when it ends in '/'), content,
// the encoding its name is written in, whether it is encrypted.
struct Mitglied
{
    // The members are filled by position in braces, so the order of these four fields matters to
    // the callers. Raw bytes and not a QString, since a name may be written in code page 437.
    QByteArray name;
    // Ignored for a folder, whose entry is added from its name alone.
    QByteArray inhalt;
    // Tells libzip how the bytes of the name are to be understood and marked. UTF-8 is the
    // default; archivMitglieder passes code page 437 to get a name without the UTF-8 mark.
    zip_flags_t kodierung = ZIP_FL_ENC_UTF_8;
    // When set, the member is encrypted with the traditional ZIP method and a fixed password,
    // which gives a member that can be listed but not unpacked without it.
    bool verschluesselt = false;
};

// A ZIP archive of the given members, built with libzip.
QByteArray zipAus(const QList<Mitglied> &mitglieder)
{
    // The archive is made as a file in a folder that vanishes when this function returns, so its
    // bytes have to be read before that. Failures give an empty array, since the QtTest macros
    // return void and cannot be used here; a caller that would mistake an empty archive for its
    // expected refusal checks for it.
    QTemporaryDir dir;
    const QByteArray pfad = QDir(dir.path()).filePath(QStringLiteral("a.zip")).toLocal8Bit();
    int fehler = 0;
    // ZIP_CREATE makes the missing file, ZIP_TRUNCATE would empty an existing one. A null handle
    // means that libzip gave its reason in fehler.
    zip_t *z = zip_open(pfad.constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!z)
        return {};
    // By reference, and that is needed: libzip keeps a pointer to the content and reads it in
    // zip_close. A copy made for the loop would be gone by then, while the list passed in outlives
    // the call.
    for (const Mitglied &m : mitglieder) {
        // The trailing slash decides. A folder becomes a directory entry without content, and the
        // steps for a source and for encryption are passed over.
        if (m.name.endsWith('/')) {
            if (zip_dir_add(z, m.name.constData(), m.kodierung) < 0)
                return {};
            continue;
        }
        // The last argument 0 tells libzip that it does not own the buffer and must not free it.
        // The QByteArray in the list stays the owner.
        zip_source_t *q = zip_source_buffer(z, m.inhalt.constData(), zip_uint64_t(m.inhalt.size()), 0);
        // A source that could not be made counts as a failed add, so one test of the index covers
        // both steps.
        const zip_int64_t i = q ? zip_file_add(z, m.name.constData(), q, m.kodierung) : -1;
        if (i < 0
            || (m.verschluesselt && zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, "geheim") < 0))
            return {};
    }
    // Here the archive is really compressed and written; before this the members are merely
    // registered. Reading the file has to come after it.
    if (zip_close(z) != 0)
        return {};
    return Testhilfe::liesDatei(QString::fromLocal8Bit(pfad));
}

// A missing day becomes the empty string. Expected rows rely on this: a pending entry without a
// booking day begins with "|".
QString datum(const Umsatz &u) { return u.buchungstag.isValid() ? u.buchungstag.toString(Qt::ISODate) : QString(); }

// An entry as "day|amount|currency|counterpart|IBAN|purpose|pending|statement";
// amounts have whole cents only, so two decimals show them exactly.
QString zeileVon(const Umsatz &u)
{
    // Amounts are held in ten-thousandths, so a cent is 100 units: -12,99 is -129900 and passes,
    // -7,905 is -79050 and leaves -50. Such an entry gets this sentence in place of a line, so
    // rounding to two decimals cannot hide the difference from the comparison.
    if (u.betrag.einheiten() % 100 != 0)
        return QStringLiteral("Betrag mit Bruchteilen eines Cents: %1").arg(u.betrag.einheiten());
    // The fields are joined as they are. A line break in a purpose stays in the line, and an
    // expected row has to contain it as well.
    return QStringList{datum(u),
                       ZweiStellen(u.betrag, Zahlenformat::deutsch()),
                       u.waehrung,
                       u.gegenseite,
                       u.gegenIban,
                       u.zweck,
                       QString::number(int(u.vorgemerkt)),
                       QString::number(u.auszug)}
        .join(u'|');
}

// A closing balance as "account|day|amount|statement".
QString saldoVon(const Kontostand &s)
{
    // The first arg() fills %1 to %3 in one pass, so a percent sign in the account's text is not
    // taken for a placeholder; the second fills the %4 that is left.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(s.konto, s.datum.toString(Qt::ISODate), ZweiStellen(s.betrag, Zahlenformat::deutsch()))
        .arg(s.auszug);
}

// A file of the given bytes in the folder, read back as the program reads a
// file given to it; its entries as lines (zeileVon) and its balances (saldoVon).
struct GelesenerAuszug
{
    // Parallel to umsaetze: line i describes entry i, in the order in which the reader gave them.
    QStringList zeilen;
    QStringList salden;
    // The entries themselves, for checks of fields that the line does not show, such as the
    // account.
    QList<Umsatz> umsaetze;
};

// Writes the bytes and reads them back by path, so the way through the file system is tested too.
// The folder belongs to the caller and must live on while the file is needed; camtBeispiele reads
// it a second time.
GelesenerAuszug liesAlsDatei(const QTemporaryDir &dir, const QString &name, const QByteArray &inhalt)
{
    // If the file cannot be written the result stays empty, and the caller's comparison with its
    // expected rows fails there.
    const QString pfad = dir.filePath(name);
    GelesenerAuszug g;
    if (!Testhilfe::schreibeDatei(pfad, inhalt))
        return g;
    // One read gives both the entries and the balances, so their statement numbers belong
    // together.
    const Kontoauszug k = LeseKontoauszug(pfad);
    g.umsaetze = k.umsaetze;
    for (const Umsatz &u : k.umsaetze)
        g.zeilen << zeileVon(u);
    for (const Kontostand &s : k.salden)
        g.salden << saldoVon(s);
    return g;
}
} // namespace

// Qt Test finds the private slots by name: a slot X runs once for each row that X_data made,
// wherever the two stand in the class, and a slot without a partner runs once. The rows hold the
// input and the expected result, the test itself holds the comparison. A failed QCOMPARE or
// QVERIFY returns from the function it stands in, so a size check ahead of a loop also guards the
// indexes inside it.
class TestUmsaetze : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the first test. The setting belongs to this process; the programs
    // started through QProcess do not inherit it.
    void initTestCase() { Zahlenformat::setzeAktuell(Zahlenformat::deutsch()); }

    // genkgo's CAMT files against that library's own expectations beside them.
    void camtGenkgo_data()
    {
        QTest::addColumn<QString>("datei");
        PROBEN_ODER_UEBERSPRINGEN();
        const QDir dir(k_proben + QStringLiteral("/camt-genkgo"));
        const QStringList json = dir.entryList({QStringLiteral("*.json")});
        // A floor for the number of expectation files. Without it a half-copied folder would yield
        // few rows or none, and the test would pass having compared next to nothing.
        QVERIFY(json.size() >= 25);
        for (const QString &j : json)
            QTest::newRow(qPrintable(j)) << dir.filePath(j);
    }

    void camtGenkgo()
    {
        // Each row is the path of an expectation; the statement lies beside it under the same base
        // name.
        QFETCH(QString, datei);
        // Chops the five characters ".json" and puts ".xml" in their place.
        const QString xml = datei.chopped(5) + QStringLiteral(".xml");
        // The size is then compared with the number of "<Ntry>" in the raw bytes, a count that
        // does not depend on the reader under test.
        const QList<Umsatz> u = LeseUmsatzdatei(xml);
        // None of genkgo's entries is a batch whose parts add up: one line per entry.
        QCOMPARE(u.size(), Testhilfe::liesDatei(xml).count("<Ntry>"));
        // A missing key gives an empty array and no error. The size check that follows catches
        // that for a file that has entries, unless it is the multi-statement one.
        const QJsonArray erwartet = QJsonDocument::fromJson(Testhilfe::liesDatei(datei))[u"getEntries"].toArray();
        // The multi-statement file's expectations hold its last statement's entry only.
        QVERIFY(erwartet.size() <= u.size() && (erwartet.size() == u.size() || datei.contains(u"multi")));
        // Aligns the expectations with the end of the list. With two entries read and one expected
        // the offset is 1, so expectation 0 is compared with entry 1; with equal sizes it is 0.
        const qsizetype versatz = u.size() - erwartet.size();
        for (qsizetype i = 0; i < erwartet.size(); ++i) {
            const QJsonObject e = erwartet[i].toObject();
            const Umsatz &ist = u[versatz + i];
            // The expectation holds signed cents as text. Times 100 they become ten-thousandths:
            // -700 gives -70000, the -7,00 of the multi-statement sample. A text that is no number
            // would give 0.
            const qint64 cent = e[u"getAmount"][u"getAmount"].toString().toLongLong();
            QCOMPARE(ist.betrag.einheiten(), cent * 100);
            QCOMPARE(ist.waehrung, e[u"getAmount"][u"getCurrency"][u"getCode"].toString());
            // The sign is checked a second time against the indicator, so an expectation and a
            // reader that both lost the sign would not agree unnoticed.
            QCOMPARE(ist.betrag.einheiten() < 0, e[u"getCreditDebitIndicator"].toString() == u"DBIT");
            QCOMPARE(ist.vorgemerkt, e[u"getStatus"].toString() == u"PDNG");
            // The booking date counts, and the value date stands in when there is none. The day is
            // taken in UTC from the stored time. If neither is an object the expected date is
            // invalid, and the entry must then have no day either.
            const QJsonValue tag = e[u"getBookingDate"].isObject() ? e[u"getBookingDate"] : e[u"getValueDate"];
            const QDate d =
                tag.isObject() ? QDateTime::fromString(tag[u"0"].toString(), Qt::ISODate).toUTC().date() : QDate();
            QCOMPARE(ist.buchungstag, d);
        }
    }

    // The other CAMT files and the archive: every line as the files say.
    void camtTabelle_data()
    {
        // The rows are in the order the reader gives the entries, which is not the order of their
        // dates: the first file goes from 2013 to 2024 and back.
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QStringList>("zeilen"); // date|amount|counterpart|purpose, "*": not compared
        PROBEN_ODER_UEBERSPRINGEN();
        QTest::newRow("camt.053: batch split, return, card, amount 80")
            << "camt-actual/camt.053.xml"
            << QStringList{QStringLiteral("2013-12-30|0,60|Testkonto Nummer 2|Sammler aus Testknto 2 Zweite "
                                          "Ueberweisung EREF: STZV-EtE28122013-11:29-1 IBAN: DE58740618130100033626 "
                                          "BIC: GENODEF1PFK ABWE: Testkonto 1"),
                           "2013-12-30|0,50|Testkonto Nummer 2|*",
                           "2024-03-12|-89,85|Supermarkt A|Supermarkt A",
                           QStringLiteral("2014-01-07|1,20||Retoure SEPA Lastschrift vom 03.01.2014, "
                                          "Rueckgabegrund: MD06 Lastschriftwiderspruch durch den Zahlungspflichtigen "
                                          "EREF: STZV-EtE27122013-11:05-2 CRED: DE79ZZZ00000000584 IBAN: "
                                          "DE14740618130000033626 BIC: GENODEF1PFK ABWE: Testkonto"),
                           "2024-03-12|-80,00|Rega|Rega",
                           "2014-01-03|2,25|Testkonto Nummer 2|Lastschrift 2. Zahlung TAN:747216",
                           "2014-01-03|1,20|Testkonto Nummer 2|Lastschrift 1. Zahlung TAN:747216"};
        // The umlauts come out right just when the declared encoding is honoured; these single
        // bytes are not valid UTF-8.
        QTest::newRow("Latin-1")
            << "camt-actual/camt.latin1.xml"
            << QStringList{"2025-09-09|100,00|DAUERAUFTRAG|M-Überschusssparen",
                           "2025-09-09|-5,00|Grüße aus München|Restaurant Schrödingers Katze und Café Ünique"};
        // An empty cell is a claim, unlike "*": the third entry has a note and no payee, and the
        // note must not slip into the counterpart.
        QTest::newRow("payee and memo") << "camt-actual/camt.053.payee-memo.xml"
                                        << QStringList{"2019-01-23|-10,00|Payee Name|Note Text",
                                                       "2019-01-23|-20,00|Payee Name Only|",
                                                       "2019-01-23|-30,00||Note Only Text", "2019-01-23|-40,00||"};
        QTest::newRow("tracking number") << "camt-actual/camt.053.tracking-number.xml"
                                         << QStringList{"2019-01-23|-10,00|Cheque Payee|",
                                                        "2019-01-23|-20,00|Other Payee|"};
        // Both members have the same day and amount, so this row shows that two files were read;
        // their order is checked through the balances in salden_data.
        QTest::newRow("zip of two statements")
            << "camt-zip/two-statements.zip" << QStringList{"2014-12-31|8,85|*|*", "2014-12-31|8,85|*|*"};
        QTest::newRow("two statements in one file") << "camt-genkgo/camt053.v2.multi.statement.xml"
                                                    << QStringList{"2014-12-31|8,85|*|*", "2014-12-31|-7,00|*|*"};
    }

    // The path may be a statement or an archive; the same call reads both, and the entries of an
    // archive come as one list.
    void camtTabelle()
    {
        QFETCH(QString, datei);
        QFETCH(QStringList, zeilen);
        const QList<Umsatz> u = LeseUmsatzdatei(k_proben + u'/' + datei);
        QCOMPARE(u.size(), zeilen.size());
        // split() keeps empty parts, so "2019-01-23|-40,00||" still has the four cells that are
        // indexed here.
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const QStringList z = zeilen[i].split(u'|');
            QCOMPARE(datum(u[i]), z[0]);
            QCOMPARE(u[i].betrag, eur(z[1]));
            QCOMPARE(u[i].waehrung, QStringLiteral("EUR"));
            if (z[2] != u"*")
                QCOMPARE(u[i].gegenseite, z[2]);
            if (z[3] != u"*")
                QCOMPARE(u[i].zweck, z[3]);
        }
    }

    // The five CSV layouts against their expected entries.
    void csvProfile_data()
    {
        QTest::addColumn<QString>("datei");
        PROBEN_ODER_UEBERSPRINGEN();
        const QDir dir(k_proben + QStringLiteral("/csv-profiles"));
        for (const QString &c : dir.entryList({QStringLiteral("*.csv")}))
            QTest::newRow(qPrintable(c)) << dir.filePath(c);
        // Checked after the rows are made, so a missing or an added layout fails the test although
        // the remaining rows would pass.
        QCOMPARE(dir.entryList({QStringLiteral("*.csv")}).size(), 5);
    }

    void csvProfile()
    {
        QFETCH(QString, datei);
        const QList<Umsatz> u = LeseUmsatzdatei(datei);
        // Here the suffix is appended to the full name: "ing.csv" has its expectation in
        // "ing.csv.expected.json".
        const QJsonDocument json =
            QJsonDocument::fromJson(Testhilfe::liesDatei(datei + QStringLiteral(".expected.json")));
        const QJsonArray erwartet = json[u"eintraege"].toArray();
        QCOMPARE(u.size(), erwartet.size());
        // The closing balance where the file states one; comdirect's sections
        // are statements of their own, each with its balance.
        const Kontoauszug k = LeseKontoauszug(datei);
        // The two ways in, one giving the entries and one the whole statement, have to agree on
        // the number of entries; the loop at the end compares the list from the first.
        QCOMPARE(k.umsaetze.size(), u.size());
        // The expectation states a balance as a number of cents. If the key is missing or null,
        // isDouble() is false and the reader must report no balance, not one of zero.
        QCOMPARE(k.salden.isEmpty(), !json[u"saldo_cent"].isDouble());
        if (!k.salden.isEmpty())
            QCOMPARE(k.salden[0].betrag.einheiten(), json[u"saldo_cent"].toInteger() * 100);
        const QJsonArray abschnitte = json[u"abschnitte"].toArray();
        // With sections there is one balance to each section; without them the bool turns into 1
        // or 0 expected balances.
        QCOMPARE(k.salden.size(), abschnitte.isEmpty() ? qsizetype(json[u"saldo_cent"].isDouble()) : abschnitte.size());
        // The index of the current section's first entry. With sections of 11 and 5 entries,
        // entries 0 to 10 must have statement 0, then this moves to 11 and entries 11 to 15 must
        // have statement 1.
        qsizetype ab = 0;
        for (qsizetype i = 0; i < abschnitte.size(); ++i) {
            const qsizetype anzahl = abschnitte[i][u"eintraege"].toInteger();
            for (qsizetype j = ab; j < ab + anzahl; ++j)
                QCOMPARE(k.umsaetze[j].auszug, int(i));
            ab += anzahl;
            QCOMPARE(k.salden[i].auszug, int(i));
            QCOMPARE(k.salden[i].betrag.einheiten(), abschnitte[i][u"neuer_kontostand_cent"].toInteger() * 100);
        }
        // A file without sections is a single statement, so its entries must carry the number 0.
        if (abschnitte.isEmpty())
            for (const Umsatz &e : k.umsaetze)
                QCOMPARE(e.auszug, 0);
        // Amounts are compared as whole units, cents times 100, so a stray fraction of a cent in
        // the reader would show here as well.
        for (qsizetype i = 0; i < u.size(); ++i) {
            const QJsonObject e = erwartet[i].toObject();
            QCOMPARE(datum(u[i]), e[u"buchungstag"].toString());
            QCOMPARE(u[i].betrag.einheiten(), e[u"betrag_cent"].toInteger() * 100);
            QCOMPARE(u[i].gegenseite, e[u"gegenseite"].toString());
            QCOMPARE(u[i].zweck, e[u"zweck"].toString());
            QCOMPARE(u[i].vorgemerkt, e[u"vorgemerkt"].toBool());
            QCOMPARE(u[i].waehrung, QStringLiteral("EUR"));
        }
    }

    // What the layouts give beyond the expectations: the account, IBANs and SEPA fields.
    void csvFelder()
    {
        // This test has no data slot, so the macro stands in the test itself.
        PROBEN_ODER_UEBERSPRINGEN();
        // The indexes name entries of the sample as the reader lists them. The counterpart's IBAN
        // and the account are compared without blanks, the form in which they can be matched by
        // rules.
        const QList<Umsatz> mt940 = LeseUmsatzdatei(k_proben + QStringLiteral("/csv-profiles/sparkasse-csv-mt940.csv"));
        QCOMPARE(mt940[0].glaeubigerId, QStringLiteral("DE96ZZZ00000771234"));
        QCOMPARE(mt940[0].mandat, QStringLiteral("EVF-4005512399"));
        QCOMPARE(mt940[0].gegenIban, QStringLiteral("DE19520503530000771234"));
        QCOMPARE(mt940[0].konto, QStringLiteral("DE58520503530047118005"));
        // The posting text keeps its umlaut, which shows that the file was decoded before its
        // cells were taken apart.
        const QList<Umsatz> ing = LeseUmsatzdatei(k_proben + QStringLiteral("/csv-profiles/ing.csv"));
        QCOMPARE(ing[0].konto, QStringLiteral("DE04500105170633912874"));
        QCOMPARE(ing[0].buchungstext, QStringLiteral("Überweisung"));
        const QList<Umsatz> dkb = LeseUmsatzdatei(k_proben + QStringLiteral("/csv-profiles/dkb.csv"));
        QCOMPARE(dkb[6].glaeubigerId, QStringLiteral("DE71ZZZ00015599007"));
        QCOMPARE(dkb[0].konto, QStringLiteral("DE52120300001071239455"));
        // The header of this layout, as auszuegeImArchiv writes it for the giro section, has
        // neither an IBAN nor a reference column. Both values are therefore taken out of the
        // posting text.
        const QList<Umsatz> cd = LeseUmsatzdatei(k_proben + QStringLiteral("/csv-profiles/comdirect.csv"));
        QCOMPARE(cd[1].gegenIban, QStringLiteral("DE78200411110345678901"));
        QCOMPARE(cd[1].referenz, QStringLiteral("3K9Q26334A1B2C3D/1"));
    }

    // The layouts without a sample: the older DKB layout, ING's newer header
    // without the balance column, Sparkasse CSV-CAMT V2.
    void csvLayouts_data()
    {
        // The contents are bytes and not text, since the encoding is part of what is tested.
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("zeilen"); // date|amount|counterpart|purpose|IBAN|pending
        // Windows-1252, with \xFC and \xE4 in the header itself, so the layout is recognised only
        // after decoding. "-1.096,5" has a group point and a single decimal and must give
        // -1096,50. The closing semicolon of each table row adds an empty last cell.
        QTest::newRow("DKB before 2023")
            << QByteArray(
                   "\"Kontonummer:\";\"DE52 1203 0000 1071 2394 55 / Girokonto\";\n\n"
                   "\"Buchungstag\";\"Wertstellung\";\"Buchungstext\";\"Auftraggeber / Beg\xFCnstigter\";"
                   "\"Verwendungszweck\";\"Kontonummer\";\"BLZ\";\"Betrag (EUR)\";\"Gl\xE4ubiger-ID\";"
                   "\"Mandatsreferenz\";\"Kundenreferenz\";\n"
                   "\"02.01.2023\";\"02.01.2023\";\"Lastschrift\";\"Stadtwerke\";\"Strom 01/2023\";"
                   "\"DE19520503530000771234\";\"HELADEF1KAS\";\"-1.096,5\";\"DE96ZZZ00000771234\";\"M-1\";\"\";\n")
            << QStringList{"2023-01-02|-1096,50|Stadtwerke|Strom 01/2023|DE19520503530000771234|0"};
        // The two dates differ on purpose: the entry must get the booking day 2026-12-01 and not
        // the value date 2026-11-30. There is no IBAN column, so that cell stays empty.
        QTest::newRow("ING, Wertstellungsdatum, no balance")
            << QByteArray("Umsatzanzeige;Datei erstellt am: 01.12.2026 08:14\n\nIBAN;DE04 5001 0517 0633 9128 74\n\n"
                          "Buchung;Wertstellungsdatum;Auftraggeber/Empf\xE4nger;Buchungstext;Verwendungszweck;Betrag;"
                          "W\xE4hrung\n"
                          "01.12.2026;30.11.2026;M\xFCller;Lastschrift;Miete;-1.234,56;EUR\n")
            << QStringList{"2026-12-01|-1234,56|Müller|Miete||0"};
        // Two-digit years, CRLF, a single decimal and the pending mark in the last column. The
        // literal is broken after \xBC and \xA4 because the next letter, c, is a hexadecimal digit
        // and would otherwise be read as part of the escape.
        QTest::newRow("Sparkasse CSV-CAMT V2, UTF-8")
            << QByteArray("\"Auftragskonto\";\"Buchungstag\";\"Valutadatum\";\"Buchungstext\";\"Verwendungszweck\";"
                          "\"Beguenstigter/Zahlungspflichtiger\";\"Kontonummer/IBAN\";\"BIC (SWIFT-Code)\";\"Betrag\";"
                          "\"Waehrung\";\"Info\"\r\n"
                          "\"DE58520503530047118005\";\"30.11.26\";\"30.11.26\";\"GUTSCHRIFT\";\"R\xC3\xBC"
                          "ckzahlung\";"
                          "\"B\xC3\xA4"
                          "cker\";\"DE10520400210321654987\";\"X\";\"12,3\";\"EUR\";\"Umsatz vorgemerkt\"\r\n")
            << QStringList{"2026-11-30|12,30|Bäcker|Rückzahlung|DE10520400210321654987|1"};
    }

    // Shows that the encoding is told from the bytes alone: the expected rows are the same for the
    // five forms of each input.
    void csvLayouts()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, zeilen);
        // The same export in UTF-16, little and big endian, with and without
        // a byte order mark (told by its zero bytes), reads the same.
        const QString text =
            QByteArrayView(inhalt).isValidUtf8() ? QString::fromUtf8(inhalt) : Cp1252::dekodiere(inhalt);
        // The encoders write no byte order mark by default. That gives the two forms without one,
        // and the marks are put in front by hand for the other two.
        QStringEncoder le(QStringEncoder::Utf16LE);
        QStringEncoder be(QStringEncoder::Utf16BE);
        const QByteArray utf16le = le(text);
        const QByteArray utf16be = be(text);
        // The original bytes come first, so a failure of the layout itself shows before the UTF-16
        // forms are tried.
        for (const QByteArray &form :
             {inhalt, utf16le, utf16be, QByteArray("\xFF\xFE") + utf16le, QByteArray("\xFE\xFF") + utf16be}) {
            // Read from memory. The name serves for messages here, and the five forms share it.
            const QList<Umsatz> u = LeseUmsaetze(form, QStringLiteral("x.csv"));
            QCOMPARE(u.size(), zeilen.size());
            // Six cells to a row, split with empty ones kept, so a missing IBAN is compared as an
            // empty string.
            for (qsizetype i = 0; i < zeilen.size(); ++i) {
                const QStringList z = zeilen[i].split(u'|');
                QCOMPARE(datum(u[i]), z[0]);
                QCOMPARE(u[i].betrag, eur(z[1]));
                QCOMPARE(u[i].gegenseite, z[2]);
                QCOMPARE(u[i].zweck, z[3]);
                QCOMPARE(u[i].gegenIban, z[4]);
                QCOMPARE(u[i].vorgemerkt, z[5] == u"1");
            }
        }
    }

    // CSV files of other programs' layouts are refused, naming the file.
    void csvFremd_data()
    {
        QTest::addColumn<QString>("datei");
        PROBEN_ODER_UEBERSPRINGEN();
        const QDir dir(k_proben + QStringLiteral("/camt-actual"));
        for (const QString &c : dir.entryList({QStringLiteral("*.csv")}))
            QTest::newRow(qPrintable(c)) << dir.filePath(c);
    }

    // The refusal must name the path as it was given, and no part of such a file may come back as
    // entries. The cast to void drops the result that a reader which accepted the file would
    // return.
    void csvFremd()
    {
        QFETCH(QString, datei);
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseUmsatzdatei(datei); }),
                 QStringLiteral("Datei %1: keine bekannte Kopfzeile (unbekanntes Format)").arg(datei));
    }

    // A CAMT file without any statement is refused.
    void camtOhneAuszug()
    {
        // The document is well-formed and a CAMT message, so it gets past the XML and namespace
        // checks and must be refused for its missing statement.
        PROBEN_ODER_UEBERSPRINGEN();
        const QString datei = k_proben + QStringLiteral("/camt-genkgo/camt053.v2.wrong.xml");
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseUmsatzdatei(datei); }),
                 QStringLiteral("Datei %1: kein Kontoauszug, Bericht oder Avis").arg(datei));
    }

    // Statements, reports and notifications written here, each entry as the
    // file means it, the closing balances with their days and statements.
    void camtBeispiele_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("zeilen"); // day|amount|currency|counterpart|IBAN|purpose|pending|statement
        QTest::addColumn<QStringList>("salden"); // account|day|amount|statement
        // The six lines come from five entries: entry four is a batch of 45,50, split into 30,00
        // and 15,50. They add up to 1454,50, and the closing balance is 2454,50, so it cannot have
        // been computed from the lines; it has to be read from the file.
        QTest::newRow("camt.053: batch split, return, card, amount 80")
            << Bankdateien::camt053()
            // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): rows too long for one line are split
            << QStringList{"2026-11-27|2500,00|EUR|Nordlicht Werkstätten GmbH|DE70100500000000004711|Gehalt "
                           "11/2026|0|0",
                           "2026-11-02|-950,00|EUR|Hausverwaltung Kiefer|DE84200505500000123456|"
                           "Miete 11/2026 Whg. 3 links Nebenkosten|0|0",
                           "2026-11-14|-80,00|EUR|Kartenzahlung Tankstelle am Ring||Kartenzahlung Tankstelle am "
                           "Ring|0|0",
                           "2026-11-05|-30,00|EUR|Stadtwerke Beispielstadt|DE75370400440005320130|Abschlag Strom "
                           "11/2026|0|0",
                           "2026-11-05|-15,50|EUR|Stadtwerke Beispielstadt||Abschlag Wasser 11/2026|0|0",
                           "2026-11-09|30,00|EUR|Stadtwerke Beispielstadt||Rücklastschrift Abschlag Strom 11/2026|0|0"}
            << QStringList{"DE02120300000000202051|2026-11-30|2454,50|0"};
        // The first entry is marked pending and still has its day. The dollar entry keeps its own
        // currency and amount; nothing is converted.
        QTest::newRow("camt.052 version 8: pending, value date only, dollars")
            << Bankdateien::camt052()
            << QStringList{"2026-12-01|-12,99|EUR|Buchhandlung Seitenwind||Kartenzahlung|1|0",
                           "2026-11-30|250,00|EUR|Hilde Beispiel|DE52760260000000000042|Zum Geburtstag|0|0",
                           "2026-11-29|-20,00|USD|Sample Books Inc.|||0|0"}
            << QStringList{};
        // The parts 10,00, 20,00 and 30,00 each become a line with their own counterpart, and
        // share the day and the purpose.
        QTest::newRow("camt.054: a batch of three")
            << Bankdateien::camt054()
            << QStringList{"2026-11-20|10,00|EUR|Familie Abel||Klassenkasse 4b|0|0",
                           "2026-11-20|20,00|EUR|Familie Brandt||Klassenkasse 4b|0|0",
                           "2026-11-20|30,00|EUR|Familie Conrad||Klassenkasse 4b|0|0"}
            << QStringList{};
        // The ampersand in the purpose has to be an entity in XML, so this row also checks that
        // entities of the standard are resolved after the decoding.
        QTest::newRow("ISO-8859-1 on one line")
            << Bankdateien::camtLatin1()
            << QStringList{"2026-11-21|-4,35|EUR|Bäckerei Müller||Brötchen & Croissant, Grüße|0|0"} << QStringList{};
        // The statement number ties a balance to its entries: 90,00 closes statement 0, and with
        // the -200,00 of statement 1 it gives the -110,00 that closes that one. Balances of other
        // types in the file must not appear.
        QTest::newRow("two statements, balances of many types")
            << Bankdateien::camtZweiAuszuege()
            << QStringList{"2026-10-15|-10,00|EUR|Kiosk am Eck|||0|0",
                           "2026-11-15|-200,00|EUR|Fahrradladen Speiche|||0|1"}
            << QStringList{"DE17100500000000000815|2026-10-31|90,00|0", "DE17100500000000000815|2026-11-30|-110,00|1"};
    }

    void camtBeispiele()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, zeilen);
        QFETCH(QStringList, salden);
        QTemporaryDir dir;
        // The balances and the entries are compared as whole lists, so a surplus, a missing or a
        // swapped line fails as well.
        const GelesenerAuszug g = liesAlsDatei(dir, QStringLiteral("auszug.xml"), inhalt);
        QCOMPARE(g.zeilen, zeilen);
        QCOMPARE(g.salden, salden);
        // Reads the same file again through the call that gives entries only; both have to split
        // the batches alike.
        QCOMPARE(LeseUmsatzdatei(dir.filePath(QStringLiteral("auszug.xml"))).size(), zeilen.size());
        // The entries of one file here belong to one account, even across two statements. For an
        // empty list the loop does not run, so first() is not called on nothing.
        for (const Umsatz &u : g.umsaetze)
            QCOMPARE(u.konto, g.umsaetze.first().konto);
    }

    // The five banks' CSV layouts written here, each entry and closing balance
    // as the file means it; comdirect's two sections are two statements.
    void bankCsv_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("zeilen"); // day|amount|currency|counterpart|IBAN|purpose|pending|statement
        QTest::addColumn<QStringList>("salden"); // account|day|amount|statement
        // An entry of the bank itself has no counterpart, and its account cell of zeros is passed
        // on as it stands. The pending entry comes first, as in the file, and keeps its booking
        // day.
        QTest::newRow("Sparkasse CSV-CAMT V8")
            << Bankdateien::sparkasseCamt()
            << QStringList{"2026-11-30|-6,40|EUR|Bäckerei Kornblume//Berlin/DE|DE52430609670099887766|"
                           "2026-11-29T10:12 Debitk.1 2029-12|1|0",
                           "2026-11-13|12,00|EUR|Turnverein Beispielstadt|DE75370400440005320130|"
                           "Rückgabe Lastschrift Beitrag 11/2026|0|0",
                           "2026-11-30|-4,95|EUR||0000000000|Entgeltabrechnung siehe Anlage|0|0",
                           "2026-11-02|-1250,00|EUR|Wohnbau Lindenhof eG|DE84200505500000123456|Miete 11/2026 Whg. "
                           "3|0|0"}
            << QStringList{};
        // "EREF+R17" stays in the purpose, while the creditor id, mandate and reference of this
        // layout are checked in beispielFelder.
        QTest::newRow("Sparkasse CSV-MT940")
            << Bankdateien::sparkasseMt940()
            << QStringList{"2026-11-28|-65,00|EUR|Stadtwerke Beispielstadt|DE75370400440005320130|Abschlag Gas "
                           "12/2026|1|0",
                           "2026-11-20|-20,00|EUR|Lotta Beispiel|DE52760260000000000042|Taschengeld|0|0",
                           "2026-11-12|1200,00|EUR|Gärtnerei Grünspan|DE70100500000000004711|Rechnung 17 EREF+R17|0|0",
                           "2026-11-09|65,00|EUR|Stadtwerke Beispielstadt|DE75370400440005320130|"
                           "Rueckgabe Abschlag Gas 11/2026|0|0"}
            << QStringList{};
        // This layout gives no counterpart account, so the cell is empty. The balance has the day
        // 2026-11-30 although the latest booking is of the 28th: the day comes from the lines
        // before the header. The amount in pounds is part of the text; the entry itself is in
        // euros.
        QTest::newRow("ING") << Bankdateien::ing()
                             << QStringList{"2026-11-28|-200,00|EUR|Paul Beispiel||Sparen|0|0",
                                            "2026-11-27|2345,67|EUR|Druckerei Falz & Bogen GmbH||Lohn 11/2026|0|0",
                                            "2026-11-03|-29,03|EUR|VISA LONDON BOOKS||Kauf 25,00 GBP Kurs 0,8612|0|0",
                                            "2026-11-02|-1234,56|EUR|Wohnbau Lindenhof eG||Miete 11/2026|0|0"}
                             << QStringList{"DE89500105170001234567|2026-11-30|1531,30|0"};
        // One purpose holds a line break inside its quotes; it belongs to the cell and must
        // neither end the row nor be turned into a blank.
        QTest::newRow("DKB")
            << Bankdateien::dkb()
            << QStringList{"2026-11-30|-7,50|EUR|Eisdiele Venezia||2026-11-29 Debitk.3 VISA Debit|1|0",
                           "2026-11-27|3105,20|EUR|Ayşe Yıldız|DE70100500000000004711|Gehalt 11/2026|0|0",
                           "2026-11-10|-19,99|EUR|Funkhaus Mobil GmbH|DE84200505500000123456|Rechnung 11/2026|0|0",
                           // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): rows too long for one line are split
                           "2026-11-02|-1290,00|EUR|Wohnbau Lindenhof eG|DE52430609670099887766|Miete 11/2026\nWhg. 3 "
                           "links|0|0",
                           "2026-11-01|518,00|EUR|Bundeskasse Beispiel||Kindergeld|0|0"}
            << QStringList{"DE02120300000000202051|2026-11-30|1804,20|0"};
        // The pending entry has no booking day and its line starts with "|". The balances start
        // with "|" as well, since the file names no account. The second section counts as
        // statement 1 for its entries and its balance.
        QTest::newRow("comdirect: two sections")
            << Bankdateien::comdirect()
            << QStringList{"|-23,45|EUR|Biomarkt Sonnenkorn||Einkauf 29.11.2026|1|0",
                           "2026-11-30|-100,00|EUR|Jana Beispiel|DE02120300000000202051|Sparen|0|0",
                           "2026-11-27|2400,00|EUR|Nordlicht Werkstätten GmbH||Gehalt 11/2026|0|0",
                           "2026-11-02|-41,17|EUR|||Tankstelle am Ring 31.10.2026|0|0",
                           "2026-11-26|-34,99|EUR|BUCHHANDLUNG SEITENWIND|||0|1",
                           "2026-11-19|-0,53|EUR|Auslandseinsatzentgelt 1,75 % von 30,00 €|||0|1"}
            << QStringList{"|2026-11-30|1234,56|0", "|2026-11-26|-87,65|1"};
    }

    // The same comparison as for the CAMT documents, with a file named .csv.
    void bankCsv()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, zeilen);
        QFETCH(QStringList, salden);
        QTemporaryDir dir;
        const GelesenerAuszug g = liesAlsDatei(dir, QStringLiteral("umsaetze.csv"), inhalt);
        QCOMPARE(g.zeilen, zeilen);
        QCOMPARE(g.salden, salden);
    }

    // What the files written here give beyond the lines: the account, value
    // date, posting text, creditor id, mandate and reference.
    void beispielFelder_data()
    {
        // The number is the index of the entry after batches are split, so 3 and 4 below are two
        // parts of one booking. A row lists just the fields it makes a claim about; "valuta="
        // claims that there is none.
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QStringList>("felder"); // name=value
        QTest::newRow("CAMT: salary") << Bankdateien::camt053() << 0
                                      << QStringList{"konto=DE02120300000000202051", "valuta=2026-11-27",
                                                     "buchungstext=NTRF+153", "referenz=2026112700001"};
        // The two parts of the batch have different mandates, and just the first has a creditor
        // id, so nothing may be carried over from one part to the next.
        QTest::newRow("CAMT: a batch's first part")
            << Bankdateien::camt053() << 3
            << QStringList{"glaeubigerId=DE81ZZZ00000555000", "mandat=SW-778", "valuta="};
        QTest::newRow("CAMT: a batch's second part")
            << Bankdateien::camt053() << 4 << QStringList{"glaeubigerId=", "mandat=SW-779"};
        // Version 8 of the message; the account is found by its IBAN there too.
        QTest::newRow("CAMT: a report's account by its IBAN")
            << Bankdateien::camt052() << 1 << QStringList{"konto=DE89500105170001234567", "valuta=2026-11-30"};
        QTest::newRow("Sparkasse CSV-CAMT: return debit")
            << Bankdateien::sparkasseCamt() << 1
            << QStringList{"konto=DE17100500000000000815",    "valuta=2026-11-13", "buchungstext=RUECKLASTSCHRIFT",
                           "glaeubigerId=DE32ZZZ00000123456", "mandat=TV-0042",    "referenz=TV20261103"};
        // The value date lies after the booking day of 2026-11-28, so the two columns cannot be
        // mixed up unnoticed.
        QTest::newRow("Sparkasse CSV-MT940: SEPA fields")
            << Bankdateien::sparkasseMt940() << 0
            << QStringList{"konto=DE17100500000000000815", "valuta=2026-12-02", "glaeubigerId=DE81ZZZ00000555000",
                           "mandat=SW-778", "referenz=ABS202612"};
        QTest::newRow("ING: the account from the lines before the header")
            << Bankdateien::ing() << 0
            << QStringList{"konto=DE89500105170001234567", "valuta=2026-11-30", "buchungstext=Überweisung"};
        QTest::newRow("DKB: a direct debit")
            << Bankdateien::dkb() << 2
            << QStringList{"konto=DE02120300000000202051", "buchungstext=Ausgang", "glaeubigerId=DE32ZZZ00000123456",
                           "mandat=FM-123", "referenz=FM202611"};
        QTest::newRow("comdirect: giro") << Bankdateien::comdirect() << 1
                                         << QStringList{"konto=", "valuta=2026-11-30",
                                                        "buchungstext=Übertrag / Überweisung",
                                                        "referenz=4X7Y26334K1/1"};
        // A pending entry: neither a value date nor a reference, and both must come out empty.
        QTest::newRow("comdirect: pending") << Bankdateien::comdirect() << 0 << QStringList{"valuta=", "referenz="};
        QTest::newRow("comdirect: card") << Bankdateien::comdirect() << 4
                                         << QStringList{"valuta=2026-11-25", "buchungstext=Visa-Umsatz",
                                                        "referenz=74420116330000000000071"};
    }

    void beispielFelder()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, nummer);
        QFETCH(QStringList, felder);
        // The name "x" has no ending, so whether the bytes are CAMT or CSV has to be told from the
        // content.
        const Umsatz u = LeseUmsaetze(inhalt, QStringLiteral("x")).at(nummer);
        // An invalid value date gives an empty string and so matches "valuta=".
        const QHash<QString, QString> ist{{u"konto"_qs, u.konto},
                                          {u"valuta"_qs, u.valuta.toString(Qt::ISODate)},
                                          {u"buchungstext"_qs, u.buchungstext},
                                          {u"glaeubigerId"_qs, u.glaeubigerId},
                                          {u"mandat"_qs, u.mandat},
                                          {u"referenz"_qs, u.referenz}};
        // The name is what stands before the first "=". It is checked for being known, because
        // value() would return an empty string for a misspelt name, and a claim of emptiness would
        // then pass.
        for (const QString &f : felder) {
            const QString name = f.section(u'=', 0, 0);
            QVERIFY2(ist.contains(name), qPrintable(name));
            QCOMPARE(name + u'=' + ist.value(name), f);
        }
    }

    // Other programs' exports and a CAMT document without a statement are
    // refused, naming the file.
    void fremdeDateien_data()
    {
        // Two tables with headers that belong to no known layout and one CAMT document, with the
        // reason expected after the file's name.
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("grund");
        QTest::newRow("English columns, comma-separated")
            << Bankdateien::fremdesCsvEnglisch() << "keine bekannte Kopfzeile (unbekanntes Format)";
        QTest::newRow("German columns, Windows-1252")
            << Bankdateien::fremdesCsvDeutsch() << "keine bekannte Kopfzeile (unbekanntes Format)";
        QTest::newRow("CAMT without a statement")
            << Bankdateien::camtOhneAuszug() << "kein Kontoauszug, Bericht oder Avis";
    }

    // The file is called .csv for the CAMT document too, and the refusal must still be the one for
    // CAMT: the content decides and not the ending.
    void fremdeDateien()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, grund);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("fremd.csv"));
        QVERIFY(Testhilfe::schreibeDatei(pfad, inhalt));
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseUmsatzdatei(pfad); }),
                 QStringLiteral("Datei %1: %2").arg(pfad, grund));
    }

    // An archive of mixed members, a folder among them: each member read as
    // alone, its statements numbered on after those before it; the same
    // report twice gives its entries the same keys.
    void archivGemischt()
    {
        // The order of the members is the order of the entries. The report appears twice under
        // different names so that its entries can be recognised as the same ones, and the folder
        // must neither give entries nor use up a statement number.
        const QList<Mitglied> mitglieder{{"auszuege.xml", Bankdateien::camtZweiAuszuege()},
                                         {"Ordner/", {}},
                                         {"Ordner/dkb.csv", Bankdateien::dkb()},
                                         {"bericht.xml", Bankdateien::camt052()},
                                         {"comdirect.csv", Bankdateien::comdirect()},
                                         {"Kopie/bericht.xml", Bankdateien::camt052()}};
        QTemporaryDir dir;
        const GelesenerAuszug g = liesAlsDatei(dir, QStringLiteral("umsaetze.zip"), zipAus(mitglieder));
        QStringList zeilen;
        // The number of statements in the members before the current one, worked out here
        // independently of the archive reader.
        int auszuege = 0;
        for (const Mitglied &m : mitglieder) {
            if (m.name.endsWith('/'))
                continue;
            // Reads the member by itself, where its statements start at 0 again.
            const Kontoauszug allein = LeseAuszug(m.inhalt, QString::fromUtf8(m.name));
            // With -1 a member that yields nothing adds 0 statements. The highest number is looked
            // for in entries and balances alike. An empty statement at a member's end would go
            // unnoticed here, although the archive reader counts it; the members above have none.
            int letzter = -1;
            // A copy, since the statement number is shifted before the line is made.
            for (Umsatz u : allein.umsaetze) {
                letzter = std::max(letzter, u.auszug);
                u.auszug += auszuege;
                zeilen << zeileVon(u);
            }
            for (const Kontostand &s : allein.salden)
                letzter = std::max(letzter, s.auszug);
            // The two-section file has the last number 1 and so adds 2: it starts at 4, and the
            // member after it starts at 6.
            auszuege += letzter + 1;
        }
        QCOMPARE(g.zeilen, zeilen);
        // By member: 0 and 1 for the two statements, five times 2, three times 3, then 4444 and 55
        // for the two sections, and 666 for the repeated report, 19 entries together.
        QString nummern;
        for (const Umsatz &u : g.umsaetze)
            nummern += QString::number(u.auszug);
        QCOMPARE(nummern, QStringLiteral("0122222333444455666"));
        QCOMPARE(g.salden, (QStringList{"DE17100500000000000815|2026-10-31|90,00|0",
                                        "DE17100500000000000815|2026-11-30|-110,00|1",
                                        "DE02120300000000202051|2026-11-30|1804,20|2", "|2026-11-30|1234,56|4",
                                        "|2026-11-26|-87,65|5"}));
        // Entries 7 to 9 are the report, 16 to 18 its repetition. Their statement numbers are 3
        // and 6, yet the keys are equal, so the number is no part of a key.
        const QStringList schluessel = Umsatzschluessel(g.umsaetze);
        QCOMPARE(schluessel.mid(16), schluessel.mid(7, 3));
        // The third part is the amount in ten-thousandths, -12,99 as -129900, and the name is
        // folded to lower case.
        QCOMPARE(schluessel[7], QStringLiteral("DE89500105170001234567|2026-12-01|-129900|buchhandlung seitenwind|1"));
        // 19 entries less the three repeated ones leave 16 different keys.
        QCOMPARE(QSet<QString>(schluessel.cbegin(), schluessel.cend()).size(), 16);
    }

    // CAMT forms beyond the samples: encodings, documents one after another,
    // batches, the counterpart, the version 8 forms.
    void camtFormen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("zeilen"); // amount|counterpart|purpose

        // Byte \x80 is the euro sign in Windows-1252 and a control character in ISO-8859-1. The
        // entry names no party and no purpose, so its additional text serves for both.
        QTest::newRow("Windows-1252: euro sign")
            << camt({ntry("1.00", "DBIT", "<AddtlNtryInf>Caf\xE9 \x80</AddtlNtryInf>")},
                    "<?xml version='1.0' encoding='windows-1252'?>")
            << QStringList{"-1,00|Café €|Café €"};
        // ISO-8859-15 differs from ISO-8859-1 at these two bytes, where the latter has a currency
        // sign and a fraction. Treating the two encodings as one would fail here.
        QTest::newRow("ISO-8859-15: euro sign")
            << camt({ntry("1.00", "DBIT", "<AddtlNtryInf>\xA4 \xBD</AddtlNtryInf>")},
                    "<?xml version='1.0' encoding='ISO-8859-15'?>")
            << QStringList{"-1,00|€ œ|€ œ"};
        // An XML parser accepts one root element, so the documents have to be taken apart first.
        // The first contains characters of two, three and four bytes, so a boundary counted in
        // characters would differ from one counted in bytes. The second is of another version and
        // quotes its declaration differently.
        QTest::newRow("two documents one after another")
            << camt({ntry("1.50", "DBIT", "<AddtlNtryInf>Café €😀</AddtlNtryInf>")})
                   + camt({ntry("2.25", "CRDT")}, "<?xml version=\"1.0\"?>", "camt.052.001.08")
            << QStringList{"-1,50|Café €😀|Café €😀", "2,25||"};
        // Without a declaration the boundary has to be found at the root element itself, and the
        // second document is read as UTF-8.
        QTest::newRow("a second document without declaration")
            << camt({ntry("1.50", "DBIT", "<AddtlNtryInf>Café €😀</AddtlNtryInf>")}) + "\n"
                   + camt({ntry("3", "CRDT", "<AddtlNtryInf>ü</AddtlNtryInf>")}, "")
            << QStringList{"-1,50|Café €😀|Café €😀", "3,00|ü|ü"};
        // The parts make 1.00 + 1.00 = 2.00 against an entry of 3.00. A split would lose 1.00, so
        // the entry stays whole.
        QTest::newRow("batch that does not add up: one line")
            << camt({ntry("3.00", "DBIT",
                          "<NtryDtls><TxDtls><Amt Ccy=\"EUR\">1.00</Amt></TxDtls>"
                          "<TxDtls><Amt Ccy=\"EUR\">1.00</Amt></TxDtls></NtryDtls>")})
            << QStringList{"-3,00||"};
        // The parts add up to 2.00 as numbers, but in dollars against an entry in euros, so they
        // must not be split.
        QTest::newRow("batch parts in another currency: one line")
            << camt({ntry("2.00", "DBIT",
                          "<NtryDtls><TxDtls><Amt Ccy=\"USD\">1.00</Amt></TxDtls>"
                          "<TxDtls><Amt Ccy=\"USD\">1.00</Amt></TxDtls></NtryDtls>")})
            << QStringList{"-2,00||"};
        // One part states its amount as the instructed amount, the other directly: 1.25 + 1.75 =
        // 3.00, so the split holds. Both take the entry's DBIT and become negative. The names
        // stand once inside Pty and once without it.
        QTest::newRow("batch by instructed amounts, money out")
            << camt({ntry("3.00", "DBIT",
                          "<NtryDtls><TxDtls><AmtDtls><InstdAmt><Amt Ccy=\"EUR\">1.25</Amt></InstdAmt></AmtDtls>"
                          "<RltdPties><Cdtr><Pty><Nm>A</Nm></Pty></Cdtr></RltdPties></TxDtls>"
                          "<TxDtls><Amt Ccy=\"EUR\">1.75</Amt>"
                          "<RltdPties><Cdtr><Nm>B</Nm></Cdtr></RltdPties></TxDtls></NtryDtls>")})
            << QStringList{"-1,25|A|", "-1,75|B|"};
        // For money in the debtor would be the counterpart, but here it is the owner of the
        // statement, written in capitals. The comparison ignores case, and the creditor takes its
        // place.
        QTest::newRow("money in: the debtor; the account holder is skipped")
            << camt({ntry("5", "CRDT",
                          "<NtryDtls><TxDtls><RltdPties><Dbtr><Nm>JANA MUSTER</Nm></Dbtr>"
                          "<Cdtr><Nm>Verein</Nm></Cdtr></RltdPties></TxDtls></NtryDtls>")})
            << QStringList{"5,00|Verein|"};
        // The creditor's name differs from the owner's, but its IBAN is that of the statement.
        // With no other party left, the additional text becomes the counterpart.
        QTest::newRow("money out to the holder's own IBAN: the info")
            << camt({ntry("5", "DBIT",
                          "<NtryDtls><TxDtls><RltdPties><Cdtr><Nm>Ich</Nm></Cdtr><CdtrAcct><Id>"
                          "<IBAN>DE14740618130000033626</IBAN></Id></CdtrAcct></RltdPties></TxDtls></NtryDtls>"
                          "<AddtlNtryInf>UMBUCHUNG</AddtlNtryInf>")})
            << QStringList{"-5,00|UMBUCHUNG|UMBUCHUNG"};
        // CRDT stays money in although the entry is marked as a reversal; turning the sign once
        // more would give -7,10.
        QTest::newRow("reversal marks, the sign comes from CdtDbtInd")
            << camt({ntry("7.10", "CRDT", "<RvslInd>true</RvslInd>")}) << QStringList{"7,10||"};
        // An empty identification is not an error; the entries are read without it.
        QTest::newRow("an account by an empty other id")
            << camt({ntry("1"), ntry("2", "CRDT")})
                   .replace("<IBAN>DE14740618130000033626</IBAN>", "<Othr><Id></Id><SchmeNm/></Othr>")
            << QStringList{"-1,00||", "2,00||"};
        // More than four decimals are accepted if the surplus ones are zeros: 1.2345000 is 12345
        // units. The error tests hold the opposite case, 1.00001.
        QTest::newRow("trailing zeros beyond the ten-thousandth")
            << camt({ntry("1.2345000")}) << QStringList{"-1,2345||"};
    }

    // Compares the amount as a value and not as a line, since one of the rows has fractions of a
    // cent.
    void camtFormen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, zeilen);
        const QList<Umsatz> u = LeseUmsaetze(inhalt, QStringLiteral("x.xml"));
        QCOMPARE(u.size(), zeilen.size());
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const QStringList z = zeilen[i].split(u'|');
            QCOMPARE(u[i].betrag, eur(z[0]));
            QCOMPARE(u[i].gegenseite, z[1]);
            QCOMPARE(u[i].zweck, z[2]);
        }
    }

    // The closing balances of the samples: account, day, amount, statement.
    void salden_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QStringList>("salden"); // konto|day|amount|statement
        QTest::addColumn<QString>("auszuege");   // every entry's statement, one digit each
        PROBEN_ODER_UEBERSPRINGEN();
        // Statement 1 closes 7,00 below statement 0, which is exactly its one entry of -7,00.
        QTest::newRow("two statements in one file")
            << "camt-genkgo/camt053.v2.multi.statement.xml"
            << QStringList{"NL26VAYB8060476890|2014-12-31|27,00|0", "NL26VAYB8060476890|2014-12-31|20,00|1"} << "01";
        // The other nine types must be passed over; taking one of them as closing would add a
        // line.
        QTest::newRow("ten balance types, one closing")
            << "camt-genkgo/camt053.v2.all-balance-types.xml" << QStringList{"CH2801234000123456789|2015-01-22|4,04|0"}
            << "0";
        QTest::newRow("camt.053 of a German bank")
            << "camt-actual/camt.053.xml" << QStringList{"DE14740618130000033626|2014-01-03|27,61|0"} << "0000000";
        // Neither a closing balance nor an entry: both lists are empty, and that is no error.
        QTest::newRow("opening balance only") << "camt-genkgo/camt53.only-Dt-with-DtTm.xml" << QStringList{} << "";
        QTest::newRow("notification without balances") << "camt-genkgo/camt054.v2.xml" << QStringList{} << "0";
        QTest::newRow("archive: the members' statements numbered on")
            << "camt-zip/two-statements.zip"
            << QStringList{"NL26VAYB8060476890|2014-12-31|-27,00|0", "NL26VAYB8060476890|2014-12-30|-27,00|1"} << "01";
        // The balance line itself has no day in this layout; it is taken from the end of the
        // range. The second text stands for twelve entries of statement 0.
        QTest::newRow("ING: the range's end")
            << "csv-profiles/ing.csv" << QStringList{"DE04500105170633912874|2026-11-30|3241,61|0"}
            << QString(12, u'0');
        QTest::newRow("DKB: the day it names")
            << "csv-profiles/dkb.csv" << QStringList{"DE52120300001071239455|2026-11-30|2125,41|0"}
            << QString(12, u'0');
        // Eleven entries of the first section and five of the second, with a balance for each; the
        // old balances, which such a file may also state, are not expected.
        QTest::newRow("comdirect: two sections, the new balances")
            << "csv-profiles/comdirect.csv" << QStringList{"|2026-11-30|3015,75|0", "|2026-11-27|-238,88|1"}
            << QString(11, u'0') + QString(5, u'1');
        QTest::newRow("Sparkasse: none") << "csv-profiles/sparkasse-csv-camt-v8.csv" << QStringList{}
                                         << QString(13, u'0');
    }

    void salden()
    {
        QFETCH(QString, datei);
        QFETCH(QStringList, salden);
        QFETCH(QString, auszuege);
        const Kontoauszug k = LeseKontoauszug(k_proben + u'/' + datei);
        QStringList ist;
        for (const Kontostand &s : k.salden)
            ist << QStringLiteral("%1|%2|%3|%4")
                       .arg(s.konto, s.datum.toString(Qt::ISODate), ZweiStellen(s.betrag, Zahlenformat::deutsch()))
                       .arg(s.auszug);
        QCOMPARE(ist, salden);
        // One digit to an entry, so this form works for files with up to ten statements.
        QString nummern;
        for (const Umsatz &u : k.umsaetze)
            nummern += QString::number(u.auszug);
        QCOMPARE(nummern, auszuege);
        // The call for entries alone must not drop or add any compared with the full read.
        QCOMPARE(LeseUmsatzdatei(k_proben + u'/' + datei).size(), k.umsaetze.size());
    }

    // Balances beyond the samples, and stated ones that cannot be read.
    void saldenFormen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("saldo"); // konto|day|amount|statement, or the message
        // A closing balance with an unsigned amount, its sign as a separate mark and a date with a
        // time. The rows below spoil one of these at a time by replacing a piece of this text.
        const QByteArray clbd = "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1234.5</Amt>"
                                "<CdtDbtInd>DBIT</CdtDbtInd><Dt><DtTm>2026-11-30T23:59:59+01:00</DtTm></Dt></Bal>";
        // Puts the balance between the account and the first entry, where the message has it. The
        // line break is replaced along with the tag.
        const auto mitSaldo = [&](const QByteArray &bal) {
            return camt({ntry("1")}).replace("</Acct>\n", "</Acct>" + bal);
        };
        // DBIT means overdrawn: 1234.5 becomes -1234,50, and of the date and time the day is kept.
        QTest::newRow("CAMT: overdrawn, a date and time")
            << mitSaldo(clbd) << "DE14740618130000033626|2026-11-30|-1234,50|0";
        // The first document has an entry and no balance, and still counts as statement 0, so the
        // balance of the second belongs to statement 1.
        QTest::newRow("CAMT: the second document's statement")
            << camt({ntry("1")}) + mitSaldo(clbd) << "DE14740618130000033626|2026-11-30|-1234,50|1";
        // A closing balance that is there but unreadable refuses the whole file; it is not left
        // out quietly.
        QTest::newRow("CAMT: a sign it cannot read") << mitSaldo(QByteArray(clbd).replace("DBIT", "SOLL"))
                                                     << "Datei x: Soll/Haben-Kennzeichen 'SOLL' nicht lesbar";
        QTest::newRow("CAMT: an amount it cannot read")
            << mitSaldo(QByteArray(clbd).replace("1234.5", "1,5")) << "Datei x: Betrag '1,5' nicht lesbar";
        // The message quotes the text as the file has it, with its time.
        QTest::newRow("CAMT: a date it cannot read") << mitSaldo(QByteArray(clbd).replace("2026-11-30T", "2026-13-30T"))
                                                     << "Datei x: Datum '2026-13-30T23:59:59+01:00' nicht lesbar";
        // The amount "x" would be refused in a closing balance. Under an opening balance it is not
        // looked at, so the file is read and has no balance.
        QTest::newRow("CAMT: another type's amount is not read")
            << mitSaldo(QByteArray(clbd).replace("CLBD", "OPBD").replace("1234.5", "x")) << "";
        const QByteArray ing = "Umsatzanzeige;Datei erstellt am: 01.12.2026 08:14\n\nIBAN;DE04 5001 0517 0633 9128 74\n"
                               "Zeitraum;01.11.2026 - 31.12.2026\nSaldo;-1.241,61;EUR\n\n"
                               "Buchung;Valuta;Auftraggeber/Empf\xE4nger;Buchungstext;Verwendungszweck;Betrag;"
                               "W\xE4hrung\n"
                               "27.11.2026;27.11.2026;A;Lastschrift;x;-1,00;EUR\n"
                               "28.11.2026;28.11.2026;B;Lastschrift;y;-2,00;EUR\n";
        // A balance cannot be of a day after the file was made, so the range's end is not used and
        // the latest booking, 28.11.2026, gives the day.
        QTest::newRow("ING: a range beyond the file's day: the latest booking")
            << ing << "DE04500105170633912874|2026-11-28|-1241,61|0";
        // Groups have three digits, so "1.2416,1" is refused and not read as 12416,1.
        QTest::newRow("ING: a balance it cannot read")
            << QByteArray(ing).replace("-1.241,61", "1.2416,1") << "Datei x, Zeile 5: Betrag '1.2416,1' nicht lesbar";
        // The day is part of the label and the currency stands behind the amount; both have to be
        // taken off. The account's blanks and its trailing description are removed as well.
        QTest::newRow("DKB before 2023") << QByteArray(
            "\"Kontonummer:\";\"DE52 1203 0000 1071 2394 55 / Girokonto\";\n\n"
            "\"Von:\";\"01.01.2023\";\n\"Bis:\";\"31.01.2023\";\n"
            "\"Kontostand vom 31.01.2023:\";\"1.096,50 EUR\";\n\n"
            "\"Buchungstag\";\"Wertstellung\";\"Buchungstext\";\"Auftraggeber / Beg\xFCnstigter\";"
            "\"Verwendungszweck\";\"Kontonummer\";\"BLZ\";\"Betrag (EUR)\";\n"
            "\"02.01.2023\";\"02.01.2023\";\"Lastschrift\";\"S\";\"Strom\";\"DE19\";\"X\";\"-1,5\";\n")
                                         << "DE52120300001071239455|2023-01-31|1096,50|0";
        // The table has no entries, yet the balance line is still checked. 31 February does not
        // exist, and the message names the line of the label.
        QTest::newRow("DKB: a day it cannot read")
            << QByteArray("\"Kontostand vom 31.02.2023:\";\"1,00 \xE2\x82\xAC\"\n\n\"Buchungsdatum\";\"Wertstellung\";"
                          "\"Status\";\"Zahlungspflichtige*r\";\"Zahlungsempf\xC3\xA4nger*in\";\"Verwendungszweck\";"
                          "\"Umsatztyp\";\"IBAN\";\"Betrag (\xE2\x82\xAC)\"\n")
            << "Datei x, Zeile 1: Datum '31.02.2023' nicht lesbar";
    }

    void saldenFormen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, saldo);
        // Stays empty when the file has no closing balance, becomes the balance's line when it has
        // one, or the message when reading fails, so one column of the table can hold all three
        // outcomes.
        QString ist;
        try {
            const Kontoauszug k = LeseAuszug(inhalt, QStringLiteral("x"));
            QVERIFY(k.salden.size() <= 1);
            for (const Kontostand &s : k.salden)
                ist = QStringLiteral("%1|%2|%3|%4")
                          .arg(s.konto, s.datum.toString(Qt::ISODate), ZweiStellen(s.betrag, Zahlenformat::deutsch()))
                          .arg(s.auszug);
        } catch (const Umsatzfehler &e) {
            ist = e.meldung();
        }
        QCOMPARE(ist, saldo);
    }

    // The statements of an archive's members numbered on, whatever their kind.
    void auszuegeImArchiv()
    {
        // No day is stated for the balance, and the sections have different bookings, 02.11. and
        // 03.11.
        const QByteArray comdirect = "\"Neuer Kontostand\";\"5,00 EUR\";\n\n"
                                     "\"Buchungstag\";\"Wertstellung (Valuta)\";\"Vorgang\";\"Buchungstext\";"
                                     "\"Umsatz in EUR\";\n"
                                     "\"02.11.2026\";\"02.11.2026\";\"Gutschrift\";\"Auftraggeber: A\";\"5,00\";\n\n"
                                     "\"Buchungstag\";\"Umsatztag\";\"Vorgang\";\"Referenz\";\"Buchungstext\";"
                                     "\"Umsatz in EUR\";\n"
                                     "\"03.11.2026\";\"02.11.2026\";\"Visa-Umsatz\";\"1\";\"B\";\"-1,00\";\n";
        // Two documents in one member, with one and two entries.
        const QByteArray zwei = camt({ntry("1")}) + camt({ntry("2"), ntry("3")});
        // The numbers by member: a.xml has 0 and 1, the statement without entries takes 2, the two
        // sections are 3 and 4, c.xml is 5.
        const Kontoauszug k = LeseAuszug(
            zipAus({{"a.xml", zwei}, {"leer.xml", camt({})}, {"b.csv", comdirect}, {"c.xml", camt({ntry("4")})}}),
            u"a.zip"_qs);
        QList<int> nummern;
        for (const Umsatz &u : k.umsaetze)
            nummern << u.auszug;
        // The 2 is missing since the empty statement has no entry to show it, but it has been
        // counted.
        QCOMPARE(nummern, (QList<int>{0, 1, 1, 3, 4, 5}));
        QCOMPARE(k.salden.size(), 1);
        // The balance stands in the first section of the table, which is statement 3. Its day is
        // that section's latest booking, 02.11., and not the later one of the section after it.
        QCOMPARE(k.salden[0].auszug, 3);
        QCOMPARE(k.salden[0].datum, QDate(2026, 11, 2));
    }

    // The sign of such an entry is checked in camtFormen; this checks that the mark itself is
    // kept, along with the account of the statement.
    void camtStorno()
    {
        const QList<Umsatz> u = LeseUmsaetze(camt({ntry("7.10", "CRDT", "<RvslInd>true</RvslInd>")}), u"x.xml"_qs);
        QVERIFY(u[0].storno);
        QCOMPARE(u[0].konto, QStringLiteral("DE14740618130000033626"));
    }

    // The counterpart of a return (RtrInf) is the party opposite to the usual
    // one: a direct debit given back is money in from its creditor; and a
    // party with the statement's own account (DE14740618130000033626, owner
    // Jana Muster) is never the counterpart.
    void camtRueckgabe_data()
    {
        // The sign and the presence of RtrInf choose the party; the account then overrules that
        // choice. The rows below go through the combinations.
        QTest::addColumn<QByteArray>("vorzeichen");
        QTest::addColumn<QByteArray>("teil"); // inside TxDtls
        QTest::addColumn<QString>("gegenseite");
        QTest::addColumn<QString>("iban");
        // The debtor has the statement's IBAN, and a name that is not written as the owner's is.
        // It can be recognised by the account and not by the name.
        const QByteArray parteien = "<RltdPties><Dbtr><Nm>J. Muster</Nm></Dbtr><DbtrAcct><Id><IBAN>"
                                    "DE14740618130000033626</IBAN></Id></DbtrAcct><Cdtr><Nm>Funkwelle Mobil GmbH</Nm>"
                                    "</Cdtr><CdtrAcct><Id><IBAN>DE59700202700015599007</IBAN></Id></CdtrAcct>"
                                    "</RltdPties>";
        // Neither party has the statement's account, so just the direction and the return decide.
        const QByteArray fremde = "<RltdPties><Dbtr><Nm>Kunde Meier</Nm></Dbtr><DbtrAcct><Id><IBAN>DE11</IBAN></Id>"
                                  "</DbtrAcct><Cdtr><Nm>Funkwelle Mobil GmbH</Nm></Cdtr><CdtrAcct><Id><IBAN>DE22</IBAN>"
                                  "</Id></CdtrAcct></RltdPties>";
        const QByteArray rueckgabe = "<RtrInf><Rsn><Cd>MD06</Cd></Rsn></RtrInf>";
        // Money in would point to the debtor, the return turns that to the creditor, and the
        // creditor is not the own account.
        QTest::newRow("a direct debit given back: money in from its creditor")
            << QByteArray("CRDT") << parteien + rueckgabe << "Funkwelle Mobil GmbH"
            << "DE59700202700015599007";
        // Money out would point to the creditor; the return turns it to the debtor, with the
        // debtor's IBAN.
        QTest::newRow("a transfer sent back: money out to its debtor")
            << QByteArray("DBIT") << fremde + rueckgabe << "Kunde Meier"
            << "DE11";
        // The same parties without a return, to show that it is RtrInf that turns the choice.
        QTest::newRow("money in, no return: the debtor") << QByteArray("CRDT") << fremde << "Kunde Meier"
                                                         << "DE11";
        // No return here: the debtor is chosen first, turns out to be the own account, and the
        // creditor takes its place.
        QTest::newRow("money in, the debtor's account our own: the creditor")
            << QByteArray("CRDT") << parteien << "Funkwelle Mobil GmbH"
            << "DE59700202700015599007";
        // The return points to the creditor, whose IBAN is the own one even though it is written
        // with blanks. So the choice falls back to the debtor, who has no account in the file, and
        // the IBAN stays empty.
        QTest::newRow("a return, the creditor's account our own: the debtor")
            << QByteArray("CRDT")
            << QByteArray("<RltdPties><Dbtr><Nm>Kunde Meier</Nm></Dbtr><Cdtr><Nm>Konto 2</Nm></Cdtr><CdtrAcct><Id>"
                          "<IBAN>DE14 7406 1813 0000 0336 26</IBAN></Id></CdtrAcct></RltdPties>")
                   + rueckgabe
            << "Kunde Meier"
            << "";
    }

    // The parts are put into a single transaction, so one entry has to come out whatever the row.
    // A name taken from a party must not be flagged as a substitute, and the reference stands at
    // the entry, outside the transaction.
    void camtRueckgabe()
    {
        QFETCH(QByteArray, vorzeichen);
        QFETCH(QByteArray, teil);
        QFETCH(QString, gegenseite);
        QFETCH(QString, iban);
        const QList<Umsatz> u = LeseUmsaetze(
            camt({ntry("19.99", vorzeichen,
                       "<AcctSvcrRef>R-7</AcctSvcrRef><NtryDtls><TxDtls>" + teil + "</TxDtls></NtryDtls>")}),
            u"x.xml"_qs);
        QCOMPARE(u.size(), 1);
        QCOMPARE(u[0].gegenseite, gegenseite);
        QCOMPARE(u[0].gegenIban, iban);
        QVERIFY(!u[0].gegenseiteErsatz);
        QCOMPARE(u[0].art, QStringLiteral("camt.053"));
        QCOMPARE(u[0].referenz, QStringLiteral("R-7"));
    }

    // The kind of file each entry comes from, and the bank's reference: a
    // CAMT entry's AcctSvcrRef, else its NtryRef.
    void herkunft()
    {
        // The first entry has just the weaker reference, the second has both, so the preference
        // shows.
        const QList<Umsatz> u =
            LeseUmsaetze(camt({ntry("1.00", "DBIT", "<NtryRef>N-1</NtryRef>"),
                               ntry("1.00", "DBIT", "<NtryRef>N-2</NtryRef><AcctSvcrRef>A-2</AcctSvcrRef>")},
                              "<?xml version='1.0' encoding='UTF-8'?>", "camt.053.001.04"),
                         u"x.xml"_qs);
        QCOMPARE(u.size(), 2);
        QCOMPARE(u[0].referenz, QStringLiteral("N-1"));
        QCOMPARE(u[1].referenz, QStringLiteral("A-2"));
        // In the middle of the test on purpose: the checks above need no samples and run without
        // them.
        PROBEN_ODER_UEBERSPRINGEN();
        const QList<std::pair<QString, QString>> dateien{
            {"csv-profiles/sparkasse-csv-camt-v8.csv", "csv.sparkasse-camt"},
            {"csv-profiles/sparkasse-csv-mt940.csv", "csv.sparkasse-mt940"},
            {"csv-profiles/ing.csv", "csv.ing"},
            {"csv-profiles/dkb.csv", "csv.dkb"},
            {"csv-profiles/comdirect.csv", "csv.comdirect"},
            {"camt-genkgo/camt052.v2.xml", "camt.052"},
            {"camt-genkgo/camt054.v2.xml", "camt.054"}};
        // The kind is compared for the first entry of each file, after a check that there is one.
        for (const auto &[datei, art] : dateien) {
            const QList<Umsatz> gelesen = LeseUmsatzdatei(k_proben + u'/' + datei);
            QVERIFY(!gelesen.isEmpty());
            QCOMPARE(gelesen.value(0).art, art);
        }
    }

    // Bad input: refused with a message naming the file (and the line of a CSV).
    void fehler_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("meldung"); // the message's beginning

        // A semicolon table with plausible names is not enough; the header has to be one of the
        // known ones.
        QTest::newRow("unknown layout") << QByteArray("Datum;Betrag\n01.01.2026;1,00\n")
                                        << "Datei x: keine bekannte Kopfzeile (unbekanntes Format)";
        QTest::newRow("empty file") << QByteArray() << "Datei x: keine bekannte Kopfzeile (unbekanntes Format)";
        QTest::newRow("broken XML") << camt({ntry("1.00")}).chopped(20) << "Datei x: kein gültiges XML (Zeile 4,";
        QTest::newRow("mismatched tag") << QByteArray(
            "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.04\"><b></Document>")
                                        << "Datei x: kein gültiges XML (Zeile 1,";
        QTest::newRow("no CAMT") << QByteArray("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.03\"/>")
                                 << "Datei x: keine CAMT-Nachricht (camt.052, camt.053, camt.054)";
        // Refused for having a DTD at all, whether or not an entity is used.
        QTest::newRow("internal DTD") << QByteArray(
            "<?xml version='1.0'?><!DOCTYPE Document [<!ENTITY a 'aaaaaaaa'>]><Document/>")
                                      << "Datei x: eine DTD ist nicht erlaubt";
        QTest::newRow("external entity") << QByteArray(
            "<?xml version='1.0'?><!DOCTYPE Document SYSTEM 'file:///etc/passwd'><Document/>")
                                         << "Datei x: eine DTD ist nicht erlaubt";
        // Without a DTD just the five entities of XML itself are known, so this one makes the
        // document malformed, on the line of the entry.
        QTest::newRow("undeclared entity") << camt({ntry("1.00", "DBIT", "<AddtlNtryInf>&xxe;</AddtlNtryInf>")})
                                           << "Datei x: kein gültiges XML (Zeile 3,";
        // CAMT writes a decimal point. A comma is refused and not taken for a group mark, which
        // would turn 12,50 into 1250.
        QTest::newRow("amount with a comma") << camt({ntry("12,50")}) << "Datei x: Betrag '12,50' nicht lesbar";
        QTest::newRow("amount finer than 1/10000")
            << camt({ntry("1.00001")}) << "Datei x: Betrag '1.00001' nicht lesbar";
        // The direction comes from CdtDbtInd, so a minus in the amount is refused; accepted
        // together with DBIT it would turn an expense into an income.
        QTest::newRow("negative amount") << camt({ntry("-1.00")}) << "Datei x: Betrag '-1.00' nicht lesbar";
        // Twenty digits are more than a 64-bit number holds, even before the four decimals are
        // added. It has to be refused and must not wrap round.
        QTest::newRow("amount beyond the range")
            << camt({ntry("99999999999999999999")}) << "Datei x: Betrag '99999999999999999999' nicht lesbar";
        QTest::newRow("no sign") << camt({ntry("1.00", "")}) << "Datei x: Soll/Haben-Kennzeichen '' nicht lesbar";
        // Written without ntry(), which has a fixed date. The form is right but the day does not
        // exist.
        QTest::newRow("bad date") << camt({"<Amt Ccy=\"EUR\">1</Amt><CdtDbtInd>DBIT</CdtDbtInd>"
                                           "<BookgDt><Dt>2026-02-30</Dt></BookgDt>"})
                                  << "Datei x: Datum '2026-02-30' nicht lesbar";
        // The message quotes the encoding in lower case, whatever the file wrote.
        QTest::newRow("unknown encoding") << camt({ntry("1")}, "<?xml version='1.0' encoding='EBCDIC-US'?>")
                                          << "Datei x: Zeichenkodierung 'ebcdic-us' wird nicht unterstützt";
        // A lone \xFC cannot occur in UTF-8. The file is refused and the byte not replaced by a
        // substitute character.
        QTest::newRow("not UTF-8") << camt({ntry("1", "DBIT", "<AddtlNtryInf>\xFC</AddtlNtryInf>")})
                                   << "Datei x: Zeichen, die nicht der Kodierung entsprechen";
        const QByteArray dkbKopf =
            "\"Konto\";\"Girokonto DE52120300001071239455\"\n\n"
            "\"Buchungsdatum\";\"Wertstellung\";\"Status\";\"Zahlungspflichtige*r\";"
            "\"Zahlungsempfänger*in\";\"Verwendungszweck\";\"Umsatztyp\";\"IBAN\";\"Betrag (€)\"\n";
        QTest::newRow("CSV amount: the physical line after a quoted line break")
            << dkbKopf
                   + "\"01.11.26\";\"01.11.26\";\"Gebucht\";\"A\";\"B\";\"zwei\nZeilen\";\"Ausgang\";\"\";\"-1\"\n"
                     "\"02.11.26\";\"02.11.26\";\"Gebucht\";\"A\";\"B\";\"x\";\"Ausgang\";\"\";\"-1,2,3\"\n"
            << "Datei x, Zeile 6: Betrag '-1,2,3' nicht lesbar";
        QTest::newRow("CSV amount with a wrong group")
            << dkbKopf + "\"01.11.26\";\"01.11.26\";\"Gebucht\";\"A\";\"B\";\"x\";\"Ausgang\";\"\";\"-1.23,00\"\n"
            << "Datei x, Zeile 4: Betrag '-1.23,00' nicht lesbar";
        QTest::newRow("CSV date")
            << dkbKopf + "\"31.11.26\";\"01.11.26\";\"Gebucht\";\"A\";\"B\";\"x\";\"Ausgang\";\"\";\"-1\"\n"
            << "Datei x, Zeile 4: Datum '31.11.26' nicht lesbar";
        QTest::newRow("CSV amount with control characters: escaped, never as they are")
            << dkbKopf + "\"01.11.26\";\"01.11.26\";\"Gebucht\";\"A\";\"B\";\"x\";\"Ausgang\";\"\";\"-1\x1B[2J\x07\"\n"
            << "Datei x, Zeile 4: Betrag '-1\\u001B[2J\\u0007' nicht lesbar";
        // A short row is refused, not padded with empty cells; the number expected is that of the
        // header.
        QTest::newRow("CSV row too short") << dkbKopf + "\"01.11.26\";\"01.11.26\"\n"
                                           << "Datei x, Zeile 4: 2 Felder statt 9";
        QTest::newRow("CSV quote not closed") << dkbKopf + "\"01.11.26\";\"01.11.26\n\n"
                                              << "Datei x, Zeile 4: Anführungszeichen nicht geschlossen";
    }

    void fehler()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        const QString ist = Testhilfe::meldungVon([&] { (void)LeseUmsaetze(inhalt, QStringLiteral("x")); });
        QVERIFY2(ist.startsWith(meldung), qPrintable(ist));
    }

    // A file over 50,000,000 bytes is refused before it is read (a sparse file).
    void zuGross()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("gross.xml"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The limit plus one byte, set as the file's length without writing content, so the test
        // needs neither time nor disk space. The content would be zeros, and the message must
        // still be the one about the size.
        QVERIFY(f.resize(GroessteUmsatzdatei + 1));
        f.close();
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseUmsatzdatei(pfad); }),
                 QStringLiteral("Datei %1: größer als 50.000.000 Bytes").arg(pfad));
        // A missing file has its own sentence, without the colon that follows the name in the
        // other messages.
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseUmsatzdatei(dir.filePath(QStringLiteral("fehlt.xml"))); }),
                 QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(dir.filePath(QStringLiteral("fehlt.xml"))));
    }

    // Archives: 1,000 members are read, the 1,001st is refused; so is the
    // member beyond 100,000,000 unpacked bytes, an archive inside one, a
    // damaged member; the message names the archive and the member.
    void archiv()
    {
        QList<Mitglied> viele;
        // Member number i has an amount of i, so the last one shows that the order was kept and
        // none was lost: 1000 as money out is -1000.
        for (int i = 1; i <= GroessteArchivMitglieder; ++i)
            viele.append({"m" + QByteArray::number(i) + ".xml", camt({ntry(QByteArray::number(i))})});
        QCOMPARE(LeseUmsaetze(zipAus(viele), u"a.zip"_qs).size(), GroessteArchivMitglieder);
        QCOMPARE(LeseUmsaetze(zipAus(viele), u"a.zip"_qs).last().betrag, eur(u"-1000"_qs));
        // One member more. The message names the first one beyond the limit, not the archive
        // alone.
        viele.append({"zuviel.xml", camt({ntry("1")})});
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseUmsaetze(zipAus(viele), u"a.zip"_qs); }),
                 QStringLiteral("Datei zuviel.xml (im Archiv a.zip): das Archiv hat mehr als 1.000 Dateien"));

        // Blanks compress to almost nothing. Two members unpack to 80,000,000 bytes and pass; the
        // third would make 120,000,000 and is named.
        const QByteArray leer(40'000'000, ' ');
        const QByteArray gross = zipAus({{"a.xml", leer}, {"b.xml", leer}, {"c.xml", leer}});
        // Makes sure that the archive itself is far below the limit for a file, so the refusal can
        // come from the unpacked size.
        QVERIFY(gross.size() < 1'000'000);
        QCOMPARE(Testhilfe::meldungVon([&] { (void)LeseUmsaetze(gross, u"g.zip"_qs); }),
                 QStringLiteral("Datei c.xml (im Archiv g.zip): das Archiv entpackt mehr als 100.000.000 Bytes"));

        // The inner archive is a proper one with a member, and it is refused for being an archive.
        QCOMPARE(Testhilfe::meldungVon([&] {
                     (void)LeseUmsaetze(zipAus({{"innen.zip", zipAus({{"a.xml", "x"}})}}), u"a.zip"_qs);
                 }),
                 QStringLiteral("Datei innen.zip (im Archiv a.zip): ein Archiv im Archiv wird nicht gelesen"));
        // Names as messages show them: no line break, no turned direction.
        QCOMPARE(
            Testhilfe::meldungVon([&] {
                (void)LeseUmsaetze(zipAus({{"innen\xE2\x80\xAEpiz.zip", zipAus({{"a.xml", "x"}})}}), u"a\nb.zip"_qs);
            }),
            QStringLiteral("Datei innen\\u202Epiz.zip (im Archiv a\\nb.zip): ein Archiv im Archiv wird nicht "
                           "gelesen"));
        // The fault of a member is reported with its own line number, 4, and both names in front.
        QVERIFY(Testhilfe::meldungVon([&] {
                    (void)LeseUmsaetze(zipAus({{"b.xml", camt({ntry("1")}).chopped(9)}}), u"a.zip"_qs);
                }).startsWith(u"Datei b.xml (im Archiv a.zip): kein gültiges XML (Zeile 4,"));
        // Repeated fifty times so that the member has enough compressed data for the byte changed
        // below to fall into it. The result has no valid statement in a row, but unpacking is
        // meant to fail first.
        QByteArray kaputt = zipAus({{"a.xml", camt({ntry("1")}).repeated(50)}});
        // An exclusive or with a value other than zero is certain to change the byte.
        kaputt[kaputt.size() / 3] = char(kaputt[kaputt.size() / 3] ^ 0x55);
        // Depending on what the change destroys, the message may name a.xml or a.zip; "Datei a"
        // fits both.
        QVERIFY(Testhilfe::meldungVon([&] { (void)LeseUmsaetze(kaputt, u"a.zip"_qs); }).startsWith(u"Datei a"));
    }

    // The members as the archive holds them: names in UTF-8, or in code page
    // 437 where the archive does not mark them as UTF-8; folders left out; an
    // empty archive has none. An encrypted member and a cut archive are refused.
    void archivMitglieder()
    {
        // In code page 437 \x84 is ä and \xe1 is ß. The folder entry is left out, but the folder
        // stays in the path of its member. A member without content is kept, with empty bytes.
        const QList<Archivdatei> d = EntpackeZip(zipAus({{"Ordner/", {}},
                                                         {"Ordner/Ums\xc3\xa4tze.xml", "a"},
                                                         {"\x84pfel \xe1.csv", "b", ZIP_FL_ENC_CP437},
                                                         {"leer.xml", {}}}),
                                                 u"a.zip"_qs);
        QStringList namen;
        for (const Archivdatei &a : d)
            namen << a.name + u'=' + QString::fromUtf8(a.bytes);
        QCOMPARE(namen, (QStringList{u"Ordner/Umsätze.xml=a"_qs, u"äpfel ß.csv=b"_qs, u"leer.xml="_qs}));
        // The shortest ZIP file there is: the end record alone, four bytes of signature and 18
        // zeros, which means no members. It is valid, so the result is empty and no refusal.
        QVERIFY(EntpackeZip(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), u"a.zip"_qs).isEmpty());

        const QByteArray geheim = zipAus({{"a.xml", camt({ntry("1")}), ZIP_FL_ENC_UTF_8, true}});
        // zipAus gives an empty array when it fails, for instance if libzip was built without
        // encryption. This line tells such a failure apart from a wrong message of the reader.
        QVERIFY(!geheim.isEmpty());
        QCOMPARE(Testhilfe::meldungVon([&] { (void)EntpackeZip(geheim, u"a.zip"_qs); }),
                 QStringLiteral("Datei a.xml (im Archiv a.zip): nicht lesbar (beschädigt oder verschlüsselt)"));
        // The end record is the last 22 bytes, so cutting 30 takes it away whole, and without it
        // the list of members cannot be found.
        const QByteArray ganz = zipAus({{"a.xml", "x"}});
        QCOMPARE(Testhilfe::meldungVon([&] { (void)EntpackeZip(ganz.left(ganz.size() - 30), u"a.zip"_qs); }),
                 QStringLiteral("Datei a.zip: kein lesbares ZIP-Archiv"));
    }

    // The rules: each field, each comparison, case folding, quoting, first
    // match wins, invalid lines named and skipped.
    void regeln_data()
    {
        QTest::addColumn<QString>("regeln");
        QTest::addColumn<QStringList>("umsatz"); // counterpart|purpose|IBAN|creditor id|posting text
        // Lines are counted as in the file, with comments and blank lines, so the number leads a
        // user to the rule.
        QTest::addColumn<int>("zeile");          // of the rule that decides; 0: none
        QTest::addColumn<QStringList>("fehler");
        // The entry that most rows share, with a distinct text in each field, so a rule that looks
        // at the wrong field does not match by chance.
        const QStringList rewe{"REWE Markt GmbH", "Miete 11/2026", "DE36 5205 0353 0047 1180 13", "DE61ZZZ00002290011",
                               "KARTENZAHLUNG"};
        // The rule is in lower case and the name in capitals; the row after it compares the whole
        // name the same way.
        QTest::newRow("Gegenseite enthält") << "Gegenseite;enthält;markt;A3" << rewe << 1 << QStringList{};
        QTest::newRow("Gegenseite ist") << "Gegenseite;ist;rewe markt gmbh;A3" << rewe << 1 << QStringList{};
        QTest::newRow("ist: the whole field") << "Gegenseite;ist;REWE;A3" << rewe << 0 << QStringList{};
        QTest::newRow("Zweck beginnt mit") << "Zweck;beginnt mit;MIETE;A1" << rewe << 1 << QStringList{};
        QTest::newRow("beginnt mit: not in the middle") << "Zweck;beginnt mit;11/2026;A1" << rewe << 0 << QStringList{};
        // A pattern is searched for anywhere in the field, unlike in the next row, where ^ and $
        // demand the whole field and "Miete 11/2026" does not fit.
        QTest::newRow("Muster anywhere") << "Zweck;Muster;[0-9]+/20[0-9][0-9];A1" << rewe << 1 << QStringList{};
        QTest::newRow("Muster anchored") << "Zweck;Muster;^11/2026$;A1" << rewe << 0 << QStringList{};
        QTest::newRow("Muster ignores case") << "Zweck;Muster;^miete;A1" << rewe << 1 << QStringList{};
        QTest::newRow("IBAN without blanks") << "IBAN;ist;de36520503530047118013;K2" << rewe << 1 << QStringList{};
        QTest::newRow("Gläubiger-ID") << "Gläubiger-ID;ist;de61zzz00002290011;A5" << rewe << 1 << QStringList{};
        QTest::newRow("Buchungstext") << "Buchungstext;enthält;Kartenz;A6" << rewe << 1 << QStringList{};
        // Matches through the creditor id, the one field that contains the text.
        QTest::newRow("Alles: any field") << "Alles;enthält;zzz0000;A7" << rewe << 1 << QStringList{};
        QTest::newRow("Alles: none") << "Alles;enthält;aldi;A7" << rewe << 0 << QStringList{};
        QTest::newRow("umlauts folded") << "Gegenseite;enthält;GRÜSSE AUS MÜNCHEN;A4"
                                        << QStringList{"grüsse aus münchen", "", "", "", ""} << 1 << QStringList{};
        // In quotes the semicolon does not separate, "" stands for one quote and # starts no
        // comment: the text searched for is a;b "c"#.
        QTest::newRow("quoted with ; and \"\"") << "Zweck;enthält;\"a;b \"\"c\"\"#\";A1"
                                                << QStringList{"", "x a;b \"c\"# y", "", "", ""} << 1 << QStringList{};
        // The rule is the fourth line. What follows the # after its target is a comment and not
        // part of the target.
        QTest::newRow("comments and blank lines")
            << "# Regeln\n\n  # eingerückt\nZweck;enthält;miete;A1 # die Wohnung\n"
            << rewe << 4 << QStringList{};
        QTest::newRow("first match wins")
            << "Zweck;enthält;xyz;A2\nZweck;enthält;miete;A1\nGegenseite;enthält;rewe;A3" << rewe << 2 << QStringList{};
        QTest::newRow("invalid lines named and skipped")
            << "# 1\n# 2\n# 3\n# 4\n# 5\n\nZweck;hat;miete;A1\nZweck;enthält;miete;A21\nZweck;enthält;miete\n"
               "Feld;enthält;x;A1\n\"Zweck;enthält;x;A1\nZweck;Muster;(;A1\nZweck;enthält;miete;K7\n"
               "Zweck;enthält;miete;E2"
            << rewe << 14
            << QStringList{"Regel in Zeile 7 ungültig: unbekannter Vergleich 'hat'",
                           "Regel in Zeile 8 ungültig: unbekanntes Ziel 'A21' (A1…A20, E1…E20, K1…K6, ignorieren)",
                           "Regel in Zeile 9 ungültig: 4 Felder erwartet (Feld;Vergleich;Text;Ziel), 3 gefunden",
                           "Regel in Zeile 10 ungültig: unbekanntes Feld 'Feld'",
                           "Regel in Zeile 11 ungültig: Anführungszeichen nicht geschlossen",
                           "Regel in Zeile 12 ungültig: Muster fehlerhaft an Stelle 2",
                           "Regel in Zeile 13 ungültig: unbekanntes Ziel 'K7' (A1…A20, E1…E20, K1…K6, ignorieren)"};
        // The mark must not hide the # of the first line, nor the carriage return become part of
        // the target A1.
        QTest::newRow("CRLF and a byte order mark")
            << QString(QChar(0xFEFF)) + QStringLiteral("# r\r\nZweck;enthält;miete;A1\r\n") << rewe << 2
            << QStringList{};
    }

    void regeln()
    {
        QFETCH(QString, regeln);
        QFETCH(QStringList, umsatz);
        QFETCH(int, zeile);
        QFETCH(QStringList, fehler);
        const Umsatzregeln r = Umsatzregeln::ausText(regeln);
        Umsatz u;
        u.gegenseite = umsatz[0];
        u.zweck = umsatz[1];
        // Entries hold IBANs without blanks, so they are taken out of the row's text to give the
        // rule what a reader would give it.
        u.gegenIban = umsatz[2].remove(u' ');
        u.glaeubigerId = umsatz[3];
        u.buchungstext = umsatz[4];
        // A pointer into the rules, null if none matches; lines count from 1, so 0 can stand for
        // no match.
        const Umsatzregel *treffer = r.ordne(u);
        QCOMPARE(treffer ? treffer->zeile : 0, zeile);
        QCOMPARE(r.fehler(), fehler);
    }

    void ziele()
    {
        // Targets are read without regard to case, "e1" and "Ignorieren" included. The last one,
        // A0, is below the range, so four of the five rules remain and one error is reported.
        const Umsatzregeln r = Umsatzregeln::ausText(
            u"Alles;enthält;a;A20\nAlles;enthält;a;e1\nAlles;enthält;a;K6\nAlles;enthält;a;Ignorieren\nAlles;enthält;a;A0"_qs);
        QCOMPARE(r.regeln().size(), 4);
        QCOMPARE(r.regeln()[0].ziel, (Umsatzziel{Umsatzziel::Ausgabe, 20}));
        QCOMPARE(r.regeln()[1].ziel, (Umsatzziel{Umsatzziel::Einnahme, 1}));
        QCOMPARE(r.regeln()[2].ziel, (Umsatzziel{Umsatzziel::Konto, 6}));
        QCOMPARE(r.regeln()[3].ziel, (Umsatzziel{Umsatzziel::Ignorieren, 0}));
        QCOMPARE(r.fehler().size(), 1);
    }

    // The listing: names, transfers, the reasons, text cells marked, amounts not.
    void liste()
    {
        // A short form for an entry in euros. An empty day gives an invalid date, as for an entry
        // not yet booked.
        const auto umsatz = [](const char *tag, const char *betrag, const char *gegenseite, const char *zweck) {
            Umsatz u;
            u.buchungstag = QDate::fromString(QString::fromLatin1(tag), Qt::ISODate);
            u.betrag = eur(QString::fromUtf8(betrag));
            u.waehrung = QStringLiteral("EUR");
            u.gegenseite = QString::fromUtf8(gegenseite);
            u.zweck = QString::fromUtf8(zweck);
            return u;
        };
        // One entry for each case of the listing: a plain rule, a formula as a name, a transfer,
        // an ignored one with half a cent, one of another month, text starting with @ and with a
        // tab, a pending one without a day, and one in pounds.
        QList<Umsatz> u{umsatz("2026-11-02", "-1143,41", "Hausverwaltung", "Miete 11/2026"),
                        umsatz("2026-11-27", "3245,18", "=HYPERLINK(\"x\")", "Lohn; November"),
                        umsatz("2026-11-30", "-250", "Wir", "Sparen"),
                        umsatz("2026-11-30", "-7,905", "", "-Gebühr"),
                        umsatz("2026-10-31", "-1", "Alt", ""),
                        umsatz("2026-11-05", "-2,5", "@ALDI", "\tTab"),
                        umsatz("", "-64,18", "ALDI", "offen"),
                        umsatz("2026-11-06", "-20", "London", "GBP")};
        u[6].vorgemerkt = true;
        u[7].waehrung = QStringLiteral("GBP");
        const Umsatzregeln r = Umsatzregeln::ausText(
            u"Zweck;beginnt mit;miete;A1\nGegenseite;enthält;hyperlink;E2\nGegenseite;ist;wir;K2\n"
            "Zweck;enthält;gebühr;ignorieren\nGegenseite;enthält;aldi;A3\nAlles;enthält;lon;A4"_qs);
        // The 20 expenses come first, then the 20 incomes: A1 has index 0, and E2 has index 21 and
        // so "Name 22". Index 2 gets a name that starts with a plus, to show that names are marked
        // too.
        QStringList namen;
        for (int k = 1; k <= 40; ++k)
            namen << QStringLiteral("Name %1").arg(k);
        namen[2] = QStringLiteral("+Essen");
        // The month comes from the entries themselves: the latest day is in November 2026, so the
        // entry of 31 October is of another month. An entry without a day does not disturb this.
        const QByteArray csv = UmsaetzeAlsCsv(u, r, namen, MonatDerUmsaetze(u), Zahlenformat::deutsch());
        QCOMPARE(MonatDerUmsaetze(u), (JahrMonatWert{2026, 11}));
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // The reason does not replace the target: the pending entry and the one in pounds still
        // show A3 and A4. -7,905 is rounded to -7,91, away from zero. Negative amounts have no
        // mark in front, while the purpose "-Gebühr" has one.
        QCOMPARE(
            QString::fromUtf8(csv.mid(3)),
            QStringLiteral("Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Ziel\r\n"
                           "02.11.2026;-1143,41;EUR;Hausverwaltung;Miete 11/2026;Name 1;Regel 1;A1\r\n"
                           "27.11.2026;3245,18;EUR;\"'=HYPERLINK(\"\"x\"\")\";\"Lohn; November\";Name 22;Regel 2;E2\r\n"
                           "30.11.2026;-250,00;EUR;Wir;Sparen;Umbuchung;Regel 3;Umbuchung\r\n"
                           "30.11.2026;-7,91;EUR;;'-Gebühr;ignorieren;Regel 4;ignorieren\r\n"
                           "31.10.2026;-1,00;EUR;Alt;;nicht zugeordnet;anderer Monat;\r\n"
                           "05.11.2026;-2,50;EUR;'@ALDI;'\tTab;'+Essen;Regel 5;A3\r\n"
                           ";-64,18;EUR;ALDI;offen;'+Essen;vorgemerkt;A3\r\n"
                           "06.11.2026;-20,00;GBP;London;GBP;Name 4;andere Währung;A4\r\n"));
        // The English format separates with commas and writes a decimal point; the words and the
        // dates stay as they are. The month is December, so the matching rule gives way to
        // "anderer Monat" as the reason while the name and target remain.
        const QByteArray englisch =
            UmsaetzeAlsCsv(u.mid(0, 1), r, namen, JahrMonatWert{2026, 12}, Zahlenformat::englisch());
        QCOMPARE(englisch,
                 QByteArray("\xEF\xBB\xBF"
                            "Buchungstag,Betrag,Währung,Gegenseite,Verwendungszweck,Zuordnung,Grund,Ziel\r\n"
                            "02.11.2026,-1143.41,EUR,Hausverwaltung,Miete 11/2026,Name 1,anderer Monat,A1\r\n"));
    }

    void csvfeld_data()
    {
        // The mark is an apostrophe put before text that a spreadsheet would take for a formula,
        // so the cell is shown as text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("feld");
        QTest::newRow("plain") << "Miete"
                               << "Miete";
        QTest::newRow("=") << "=1+2"
                           << "'=1+2";
        QTest::newRow("+") << "+49"
                           << "'+49";
        QTest::newRow("-") << "-x"
                           << "'-x";
        QTest::newRow("@") << "@SUM"
                           << "'@SUM";
        QTest::newRow("tab") << "\tx"
                             << "'\tx";
        // A carriage return needs quotes as well as the mark, and the mark goes inside them. The
        // tab above needs no quotes.
        QTest::newRow("CR") << "\rx"
                            << "\"'\rx\"";
        // First the mark, then the doubling of the quotes, then the quotes around it.
        QTest::newRow("separator and quote") << "=a;\"b\""           // NOLINT(modernize-raw-string-literal)
                                             << "\"'=a;\"\"b\"\"\""; // NOLINT(modernize-raw-string-literal)
        QTest::newRow("quote inside") << "a'b"
                                      << "a'b";
        QTest::newRow("a mark before =") << "'=1"
                                         << "''=1";
        QTest::newRow("marks before -") << "''-1"
                                        << "'''-1";
        // A mark before ordinary text is left alone, and so must be left alone when marks are
        // taken off again.
        QTest::newRow("a mark before text") << "'Miete"
                                            << "'Miete";
        QTest::newRow("a mark alone") << "'"
                                      << "'";
    }

    // Tests the way there and back: the text becomes a field, and taking the quotes and the mark
    // off gives the text again. The amount in between shows that a number's minus gets no mark.
    void csvfeld()
    {
        QFETCH(QString, text);
        QFETCH(QString, feld);
        QCOMPARE(CsvTextfeld(text, u';'), feld);
        QCOMPARE(CsvZahlfeld(u"-1,50"_qs, u';'), QStringLiteral("-1,50"));
        // Undoes the quoting as a CSV reader would, so OhneCsvMarke sees just the cell's content.
        const QString ohneQuote = feld.startsWith(u'"') ? feld.mid(1).chopped(1).replace(u"\"\""_qs, u"\""_qs) : feld;
        QCOMPARE(OhneCsvMarke(ohneQuote), text);
    }

    // The year's CSV marks text cells the same way, never its amounts.
    void jahrCsvMarkiert()
    {
        // The table is filled to its full size since rows and columns are fixed; two row names
        // start with characters that need the mark, and one amount is negative.
        Jahrestabelle t;
        t.jahr = 2026;
        for (int z = 0; z < JahrZeilen; ++z)
            t.zeilen << QStringLiteral("Posten %1").arg(z);
        t.zeilen[0] = QStringLiteral("=HYPERLINK(1)");
        t.zeilen[1] = QStringLiteral("-Rabatt");
        for (int m = 0; m < JahrSpalten; ++m)
            t.spalten << QStringLiteral("S%1").arg(m);
        t.werte[0][0] = eur(u"-12,5"_qs);
        const QStringList zeilen = QString::fromUtf8(JahrAlsCsv(t, Zahlenformat::deutsch()).mid(3)).split(u"\r\n"_qs);
        // The amount keeps its minus without a mark, and values that were not set give empty
        // cells, not 0,00.
        QCOMPARE(zeilen[1], QStringLiteral("'=HYPERLINK(1);-12,50;;;;;;;;;;;;;"));
        QCOMPARE(zeilen[2], QStringLiteral("'-Rabatt;;;;;;;;;;;;;;"));
    }

    void monat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gut");
        // The bounds are January 1900 and December 2199, and both are tested from each side.
        // Months 00 and 13 lie inside the bounds as numbers and are refused for the month.
        QTest::newRow("202611") << "202611" << true;
        QTest::newRow("190001") << "190001" << true;
        QTest::newRow("219912") << "219912" << true;
        QTest::newRow("189912") << "189912" << false;
        QTest::newRow("220001") << "220001" << false;
        QTest::newRow("202613") << "202613" << false;
        QTest::newRow("202600") << "202600" << false;
        // Exactly six digits: neither a blank nor a hyphen is skipped.
        QTest::newRow("blank") << " 202611" << false;
        QTest::newRow("2026-11") << "2026-11" << false;
    }

    void monat()
    {
        QFETCH(QString, text);
        QFETCH(bool, gut);
        QCOMPARE(PruefeUmsatzmonat(text).has_value(), gut);
    }

    // The real program: output, exit statuses, messages.
    void befehlszeile_data()
    {
        // The files named here are written by befehlszeile() before the program starts; the paths
        // are relative because it runs in their folder, and so the messages contain the bare
        // names.
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("fehlerausgabe");
        QTest::addColumn<QStringList>("zeilen"); // the output's lines after the header (%A3: expense 3's name)
        // The rules file has an unknown field in its third line. That is a warning on standard
        // error: the listing is still made and the status stays 0.
        const QString regelfehler = QStringLiteral("Regel in Zeile 3 ungültig: unbekanntes Feld 'Name'\n");
        // The latest booking is of November, so the October entry is listed as of another month,
        // with its name and target. The entry without a matching rule has an empty last cell.
        QTest::newRow("two files, the month of the latest")
            << QStringList{"--umsaetze", "a.xml", "b.csv"} << 0 << regelfehler
            << QStringList{"03.11.2026;-1,50;EUR;REWE Markt;Einkauf;%A3;Regel 1;A3",
                           "03.11.2026;2,25;EUR;'=Firma;Lohn;nicht zugeordnet;nicht zugeordnet;",
                           "27.10.2026;-20,00;EUR;Jana Muster;Sparen;Umbuchung;anderer Monat;Umbuchung"};
        // The same files with the month turned round: now the October entry shows its rule, and
        // the two of November are of another month. The option may stand before the files.
        QTest::newRow("a month given, before the files")
            << QStringList{"--monat", "202610", "--umsaetze", "a.xml", "b.csv"} << 0 << regelfehler
            << QStringList{"03.11.2026;-1,50;EUR;REWE Markt;Einkauf;%A3;anderer Monat;A3",
                           "03.11.2026;2,25;EUR;'=Firma;Lohn;nicht zugeordnet;anderer Monat;",
                           "27.10.2026;-20,00;EUR;Jana Muster;Sparen;Umbuchung;Regel 4;Umbuchung"};
        const QString aufruf = QStringLiteral("Aufruf: budgetlotsenbuch --umsaetze DATEI… [--monat JJJJMM]\n");
        // The first file could be read, but nothing of it is printed. The error is the sole
        // message, without the warning about the rules.
        QTest::newRow("a file that is missing")
            << QStringList{"--umsaetze", "a.xml", "fehlt.xml"} << 1 << "Datei fehlt.xml kann nicht geöffnet werden\n"
            << QStringList{};
        QTest::newRow("a file that is broken")
            << QStringList{"--umsaetze", "kaputt.xml"} << 1 << "Datei kaputt.xml: Betrag '1,5' nicht lesbar\n"
            << QStringList{};
        // Status 2 is for a wrong call and 1 for a file that fails. The usage line is added where
        // the form of the call is wrong.
        QTest::newRow("no file") << QStringList{"--umsaetze"} << 2 << "Keine Datei angegeben\n" + aufruf
                                 << QStringList{};
        QTest::newRow("only a month") << QStringList{"--umsaetze", "--monat", "202611"} << 2
                                      << "Keine Datei angegeben\n" + aufruf << QStringList{};
        // The form of the call is right and just the value is not, so the message gives the range
        // and no usage line.
        QTest::newRow("month 13") << QStringList{"--umsaetze", "a.xml", "--monat", "202613"} << 2
                                  << "Kein gültiger Monat: '202613' (JJJJMM, 190001 bis 219912)\n"
                                  << QStringList{};
        QTest::newRow("month before 1900") << QStringList{"--umsaetze", "a.xml", "--monat", "189912"} << 2
                                           << "Kein gültiger Monat: '189912' (JJJJMM, 190001 bis 219912)\n"
                                           << QStringList{};
        // Missing and doubled months share one message, since exactly one is demanded.
        QTest::newRow("--monat without its month")
            << QStringList{"--umsaetze", "a.xml", "--monat"} << 2
            << "--monat verlangt genau einen Monat JJJJMM\n" + aufruf << QStringList{};
        QTest::newRow("--monat twice") << QStringList{"--umsaetze", "a.xml", "--monat", "202611", "--monat", "202612"}
                                       << 2 << "--monat verlangt genau einen Monat JJJJMM\n" + aufruf << QStringList{};
        QTest::newRow("an unknown option") << QStringList{"--umsaetze", "a.xml", "--jahr"} << 2
                                           << "Unbekannte oder doppelte Angabe: '--jahr'\n" + aufruf << QStringList{};
        QTest::newRow("--monat without --umsaetze")
            << QStringList{"--monat", "202611"} << 2 << "--monat gilt nur zusammen mit --umsaetze\n" + aufruf
            << QStringList{};
    }

    // Standard output that cannot be written: a German message, exit status 1.
    void ausgabeVoll()
    {
        // On Linux this device accepts being opened and reports a full disk on writing. Where it
        // is missing the test cannot be made.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("/dev/full fehlt");
        QTemporaryDir dir;
        QVERIFY(Testhilfe::schreibeDatei(dir.filePath(QStringLiteral("a.xml")), camt({ntry("1")})));
        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // A German locale, so a text of the system slipping into the message would be noticed
        // against the exact sentence expected below.
        umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        p.setProcessEnvironment(umgebung);
        p.setWorkingDirectory(dir.path());
        // The failure concerns standard output alone; standard error is still captured.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(BLB_PROGRAMM), {QStringLiteral("--umsaetze"), QStringLiteral("a.xml")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                 QStringLiteral("Die Ausgabe kann nicht geschrieben werden\n"));
        QCOMPARE(p.exitCode(), 1);
    }

    // An archive is read from the command line, and the program needs no
    // cryptography library for it: none is among those mapped at its start,
    // nor Qt Charts, which the year overview's plugin brings when it opens.
    void befehlszeileLiestArchivOhneKryptografie()
    {
        QProcess p;
        QProcessEnvironment umgebung = Testhilfe::umgebungOhneFenster();
        // With this variable set, the dynamic loader of glibc prints the libraries it would map
        // and ends without running the program, as ldd does.
        umgebung.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
        p.setProcessEnvironment(umgebung);
        p.start(QStringLiteral(BLB_PROGRAMM), {});
        QVERIFY(p.waitForFinished(30000));
        const QString geladen = QString::fromLocal8Bit(p.readAllStandardOutput());
        // First a check that the list is a real one: two libraries that must be there. An empty
        // output would otherwise satisfy the checks that follow.
        QVERIFY2(geladen.contains(u"libQt6Widgets") && geladen.contains(u"libminizip"), qPrintable(geladen));
        // The dot in "libzip." confines the match to that library's file name. This test links it
        // to build archives; the program must not.
        for (const char *unnoetig : {"libcrypto", "libssl", "libgnutls", "libzip.", "libQt6Charts"})
            QVERIFY2(!geladen.contains(QLatin1String(unnoetig)), qPrintable(geladen));

        QTemporaryDir dir;
        QVERIFY(Testhilfe::schreibeDatei(dir.filePath(QStringLiteral("a.zip")),
                                         zipAus({{"a.xml", camt({ntry("1.50"), ntry("2.25", "CRDT")})}})));
        // A second process with a fresh environment, since the variable above would keep the
        // program from running.
        QProcess q;
        q.setProcessEnvironment(Testhilfe::umgebungOhneFenster());
        q.setWorkingDirectory(dir.path());
        q.start(QStringLiteral(BLB_PROGRAMM), {QStringLiteral("--umsaetze"), QStringLiteral("a.zip")});
        QVERIFY(q.waitForFinished(30000));
        QCOMPARE(q.exitCode(), 0);
        const QByteArray aus = q.readAllStandardOutput();
        QVERIFY2(aus.contains("03.11.2026;-1,50;EUR;") && aus.contains("03.11.2026;2,25;EUR;"), aus.constData());
    }

    // Entries in a journal of the folder, and the same file given twice,
    // are "bereits eingelesen".
    void befehlszeileKenntJournale()
    {
        QTemporaryDir dir;
        // The first entry has a counterpart that the journal will hold, the second has none.
        const QByteArray xml = camt({ntry("1.50", "DBIT",
                                          "<NtryDtls><TxDtls><RltdPties><Cdtr><Nm>REWE Markt</Nm></Cdtr>"
                                          "</RltdPties></TxDtls></NtryDtls>"),
                                     ntry("2.25", "CRDT")});
        QVERIFY(Testhilfe::schreibeDatei(dir.filePath(QStringLiteral("a.xml")), xml));
        const QList<Umsatz> gelesen = LeseUmsaetze(xml, QStringLiteral("a.xml"));
        // The journal is written with the key that the reader's own entry gives, so it matches as
        // one saved earlier would. Its name begins with the month, and it lies in the folder the
        // program runs in.
        QVERIFY(Testhilfe::schreibeDatei(dir.filePath(QStringLiteral("202611.umsaetze.csv")),
                                         JournalAlsCsv({{gelesen.at(0),
                                                         QStringLiteral("Lebensmittel"),
                                                         QStringLiteral("Regel 1"),
                                                         Umsatzschluessel(gelesen).at(0),
                                                         {}}})));
        QProcess p;
        p.setProcessEnvironment(Testhilfe::umgebungOhneFenster());
        p.setWorkingDirectory(dir.path());
        // The same file twice, so the program has four entries to judge.
        p.start(QStringLiteral(BLB_PROGRAMM), {"--umsaetze", "a.xml", "a.xml"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QStringList gruende;
        // Without the header and the empty rest after the last line break. The reason is the last
        // cell but one, counted from the end so that a separator in an earlier quoted cell does no
        // harm.
        for (const QString &zeile : QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("\r\n")).mid(1))
            if (!zeile.isEmpty())
                gruende << zeile.section(u';', -2, -2);
        // Entry 1 is in the journal. Entry 2 is new and has no rule. In the second reading both
        // are known, the second one because the first reading has already given it.
        QCOMPARE(gruende,
                 (QStringList{"bereits eingelesen", "nicht zugeordnet", "bereits eingelesen", "bereits eingelesen"}));
    }

    // A rules file or a journal that is a pipe without a writer ends the
    // listing at once with its name and exit status 1.
    void befehlszeileOhneFalle_data()
    {
        QTest::addColumn<QString>("falle");
        QTest::newRow("rules file") << "umsatzregeln.txt";
        QTest::newRow("journal") << "202611.umsaetze.csv";
    }

    // Opening a pipe for reading normally waits until somebody opens it for writing, which nobody
    // does here. A program that opened it like a plain file would hang.
    void befehlszeileOhneFalle()
    {
        QFETCH(QString, falle);
        QTemporaryDir dir;
        QVERIFY(Testhilfe::schreibeDatei(dir.filePath(QStringLiteral("a.xml")), camt({ntry("1.50")})));
        // The pipe gets the name of a file that the program looks for by itself; it is not on the
        // command line.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(falle)).constData(), 0600), 0);
        QProcess p;
        p.setProcessEnvironment(Testhilfe::umgebungOhneFenster());
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(BLB_PROGRAMM), {"--umsaetze", "a.xml"});
        // The result is kept so that a hanging program is ended before the check fails and leaves
        // the test.
        const bool fertig = p.waitForFinished(30000);
        if (!fertig)
            p.kill();
        QVERIFY(fertig);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(QString::fromUtf8(p.readAllStandardError()).contains(falle + QStringLiteral(" kann nicht geöffnet")),
                 qPrintable(falle));
        // The failure must come before any output, so that a half listing is not taken for a whole
        // one.
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
    }

    // The last column tells apart what the names may not: the names file
    // shipped calls income 19 "Umbuchung", as the transfer reads.
    void befehlszeileZielspalte()
    {
        // The names file that lies beside the program, the one it is shipped with.
        const QStringList namen =
            Kategorienamen(QFileInfo(QStringLiteral(BLB_PROGRAMM)).dir().filePath(QStringLiteral("kassenwaage.ini")));
        // Income n has index 19 + n, so E19 is 38. If the file is given another name there, this
        // test no longer shows what it is meant to, and fails here first.
        QCOMPARE(namen.value(38), QStringLiteral("Umbuchung"));
        // Builds the details of an entry with one party, a creditor for money out and a debtor for
        // money in, and a fixed purpose.
        const auto partei = [](const char *rolle, const char *name) {
            return QByteArray("<NtryDtls><TxDtls><RltdPties><") + rolle + "><Nm>" + name + "</Nm></" + rolle
                   + "></RltdPties><RmtInf><Ustrd>x</Ustrd></RmtInf></TxDtls></NtryDtls>";
        };
        QTemporaryDir dir;
        QVERIFY(Testhilfe::schreibeDatei(
            dir.filePath(QStringLiteral("a.xml")),
            camt({ntry("1.50", "DBIT", partei("Cdtr", "Lea Sparkonto")),
                  ntry("2.25", "CRDT", partei("Dbtr", "Tagesgeld")), ntry("3", "DBIT", partei("Cdtr", "Kiosk")),
                  ntry("4", "DBIT", partei("Cdtr", "Bäcker"))})));
        // One transfer, one income with the ambiguous name, one ignored; the fourth entry has no
        // rule.
        QVERIFY(Testhilfe::schreibeDatei(dir.filePath(QStringLiteral("umsatzregeln.txt")),
                                         "Gegenseite;ist;Lea Sparkonto;K2\nGegenseite;ist;Tagesgeld;E19\n"
                                         "Gegenseite;ist;Kiosk;ignorieren\n"));
        QProcess p;
        p.setProcessEnvironment(Testhilfe::umgebungOhneFenster());
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(BLB_PROGRAMM), {"--umsaetze", "a.xml"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        // The first two lines both read "Umbuchung" as their name and differ in the last cell,
        // Umbuchung against E19. The empty string at the end comes from the line break that closes
        // the last line.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("\r\n")),
                 (QStringList{"\uFEFFBuchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Ziel",
                              "03.11.2026;-1,50;EUR;Lea Sparkonto;x;Umbuchung;Regel 1;Umbuchung",
                              "03.11.2026;2,25;EUR;Tagesgeld;x;Umbuchung;Regel 2;E19",
                              "03.11.2026;-3,00;EUR;Kiosk;x;ignorieren;Regel 3;ignorieren",
                              "03.11.2026;-4,00;EUR;Bäcker;x;nicht zugeordnet;nicht zugeordnet;", ""}));
    }

    void befehlszeile()
    {
        QFETCH(QStringList, argumente);
        QFETCH(int, status);
        QFETCH(QString, fehlerausgabe);
        QFETCH(QStringList, zeilen);
        QTemporaryDir dir;
        // A QVERIFY in here returns from the lambda and not from the test, but it does record the
        // failure.
        const auto datei = [&](const char *name, const QByteArray &inhalt) {
            QVERIFY(Testhilfe::schreibeDatei(dir.filePath(QString::fromLatin1(name)), inhalt));
        };
        datei("a.xml", camt({ntry("1.50", "DBIT",
                                  "<NtryDtls><TxDtls><RltdPties><Cdtr><Nm>REWE Markt</Nm></Cdtr>"
                                  "</RltdPties><RmtInf><Ustrd>Einkauf</Ustrd></RmtInf></TxDtls></NtryDtls>"),
                             ntry("2.25", "CRDT",
                                  "<NtryDtls><TxDtls><RltdPties><Dbtr><Nm>=Firma</Nm></Dbtr>"
                                  "</RltdPties><RmtInf><Ustrd>Lohn</Ustrd></RmtInf></TxDtls></NtryDtls>")}));
        // Windows-1252, and the table starts at once, without the lines that would name the
        // account. The literal is broken after \xDC because the b that follows is a hexadecimal
        // digit.
        datei("b.csv", "Buchung;Valuta;Auftraggeber/Empf\xE4nger;Buchungstext;Verwendungszweck;Betrag;W\xE4hrung\r\n"
                       "27.10.2026;27.10.2026;Jana Muster;\xDC"
                       "berweisung;Sparen;-20,00;EUR\r\n");
        datei("kaputt.xml", camt({ntry("1,5")}));
        datei("umsatzregeln.txt", "Gegenseite;enthält;rewe;A3\nIBAN;ist;DE00;K1\nName;ist;x;A1\n"
                                  "Alles;beginnt mit;jana;K2\n");
        QProcess p;
        p.setProcessEnvironment(Testhilfe::umgebungOhneFenster());
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(BLB_PROGRAMM), argumente);
        QVERIFY(p.waitForFinished(30000));
        // Compared before the status, so that a failure shows the program's own message.
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), fehlerausgabe);
        QCOMPARE(p.exitCode(), status);
        const QByteArray aus = p.readAllStandardOutput();
        // A run that fails leaves standard output empty, and there is nothing more to compare.
        if (status != 0) {
            QVERIFY(aus.isEmpty());
            return;
        }
        // The names of the file beside the program, as the year's CSV writes them.
        const QStringList namen =
            Kategorienamen(QFileInfo(QStringLiteral(BLB_PROGRAMM)).dir().filePath(QStringLiteral("kassenwaage.ini")));
        QCOMPARE(namen.size(), 40);
        // The rows hold a placeholder since the name comes from a file that may be edited. It is
        // put in as the listing writes it, with the mark or quotes it may need.
        zeilen.replaceInStrings(QStringLiteral("%A3"), CsvTextfeld(namen[2], u';'));
        QVERIFY(aus.startsWith("\xEF\xBB\xBF"
                               "Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Ziel\r\n"));
        QVERIFY(aus.endsWith("\r\n"));
        // As many line breaks as pairs of carriage return and line break: no line ends with the
        // line break alone.
        QCOMPARE(aus.count('\n'), aus.count("\r\n"));
        QStringList ist = QString::fromUtf8(aus).split(QStringLiteral("\r\n"));
        // Takes off the header, checked above, and the empty piece behind the last line break.
        ist.removeFirst();
        ist.removeLast();
        QCOMPARE(ist, zeilen);
    }
};

// A main with a QCoreApplication, so the tests run without a display. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUmsaetze)
#include "test_umsaetze.moc"
