// A bank's file taken into a month: targets, reasons, what each category
// receives, the balances offered, entries read twice, and the month's journal
// saved together with its month file.
#include "bank/einlesung.h"
#include "bank/regeldatei.h"
#include "bank/umsatzdatei.h"
#include "bank/umsatzliste.h"
#include "base/versionen.h"
#include "storage/monatsdatei.h"
#include "testhilfe.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <limits>
#include <sys/resource.h>

namespace {
// Betrag counts in hundredths of a cent, so cents are multiplied by 100: eur(320) holds 32000
// units, the same figure that stands in an entry's key for 3.20.
Betrag eur(qint64 cent) { return Betrag::ausEinheiten(cent * 100); }

// The entries built here share one account, so their keys differ only by day, amount, counterpart
// and running number. Fields not set here keep their defaults; a test that needs a purpose, a
// posting text or a counterpart's IBAN sets it on the result.
Umsatz umsatz(const QString &tag, qint64 cent, const QString &gegenseite, int auszug = 0)
{
    Umsatz u;
    u.konto = QStringLiteral("DE02120300000000202051");
    // An empty or malformed day gives an invalid QDate rather than an error; the row "no date"
    // relies on that.
    u.buchungstag = QDate::fromString(tag, Qt::ISODate);
    u.betrag = eur(cent);
    u.waehrung = QStringLiteral("EUR");
    u.gegenseite = gegenseite;
    // The number of the statement the entry came from. Equal entries are counted per statement, so
    // 0 and 1 decide whether two equal entries are two or one.
    u.auszug = auszug;
    return u;
}

// The month the entries are read into throughout. A case for another month therefore has to date
// its entry in October or December 2026.
const JahrMonatWert k_monat{2026, 11};

// Rule lines: 1 comment, 2 groceries A3, 3 salary E1, 4 the savings account
// K2 (by its IBAN), 5 fees ignored, 6 the savings transfer K2.
const QString k_regeln = QStringLiteral("# Haushalt\n"
                                        "Gegenseite;enthält;Markt;A3\n"
                                        "Gegenseite;ist;Arbeitgeber GmbH;E1\n"
                                        "IBAN;ist;DE02120300000000202051;K2\n"
                                        "Gegenseite;ist;Bank;ignorieren\n"
                                        "Gegenseite;beginnt mit;Sparen;K2\n");

// 40 names: expenses 1 to 20 stand at index 0 to 19, incomes 1 to 20 at index 20 to 39. A3 is thus
// index 2 and E1 index 20, in the names as well as in the sums.
QStringList kategorien() { return Testhilfe::kategorienamen(); }

// A CAMT message of the kind `art` ("053": Stmt, "052": Rpt, "054": Ntfctn) of
// the account DE14740618130000033626 with the given entries (inner XML of Ntry)
// and a closing balance where `saldo` is given ("2026-11-30 EUR 1234.56").
QByteArray camtNachricht(const QByteArray &art, const QByteArrayList &eintraege, const QByteArray &saldo = {})
{
    // A value other than "053" and "052" falls through to the notification here and in the next
    // choice, so a mistyped kind would still build a 054 envelope.
    const QByteArray huelle = art == "053"   ? "BkToCstmrStmt"
                              : art == "052" ? "BkToCstmrAcctRpt"
                                             : "BkToCstmrDbtCdtNtfctn";
    const QByteArray teil = art == "053" ? "Stmt" : art == "052" ? "Rpt" : "Ntfctn";
    // The kind is also part of the namespace, giving for example "camt.053.001.02". Envelope, body
    // and namespace must agree, so they are derived from the one argument.
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt."
                   + art + ".001.02\"><" + huelle + "><" + teil
                   + "><Acct><Id><IBAN>DE14740618130000033626</IBAN></Id></Acct>\n";
    if (!saldo.isEmpty()) {
        // Exactly three parts separated by single blanks are expected: day, currency, amount. The
        // parts are indexed unchecked, so a shorter text would read past the list.
        const QByteArrayList t = saldo.split(' ');
        // The balance is always marked as a credit (CRDT), and its amount is inserted as given; a
        // negative balance cannot be described with this helper.
        x += "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"" + t[1] + "\">" + t[2]
             + "</Amt><CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>" + t[0] + "</Dt></Dt></Bal>\n";
    }
    for (const QByteArray &e : eintraege)
        x += "<Ntry>" + e + "</Ntry>\n";
    return x + "</" + teil + "></" + huelle + "></Document>\n";
}

// An entry: day, amount (negative: money out), the creditor's or debtor's
// name (none: only the bank's further text), the bank's reference.
QByteArray camtEintrag(const QByteArray &tag, const QByteArray &betrag, const QByteArray &name,
                       const QByteArray &referenz)
{
    // CAMT amounts carry no sign; the direction stands in CdtDbtInd. "-42.50" becomes the amount
    // 42.50 with DBIT and names the other party as creditor (Cdtr); without the minus it is CRDT
    // and debtor (Dbtr).
    const bool aus = betrag.startsWith('-');
    const QByteArray partei = aus ? "Cdtr" : "Dbtr";
    QByteArray x = "<Amt Ccy=\"EUR\">" + (aus ? betrag.mid(1) : betrag) + "</Amt><CdtDbtInd>" + (aus ? "DBIT" : "CRDT")
                   + "</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>" + tag + "</Dt></BookgDt>";
    // Without a reference the element is left out altogether rather than written empty, which
    // gives the cases of an entry that has no bank reference.
    if (!referenz.isEmpty())
        x += "<AcctSvcrRef>" + referenz + "</AcctSvcrRef>";
    // The early return skips the party details, so the entry has only further text. In the
    // literal, the hex escape for the second byte of "ü" ends at the "h", which is no hex digit; a
    // letter from a to f there would be drawn into the escape.
    if (name.isEmpty())
        return x + "<AddtlNtryInf>Entgelt Kontof\xC3\xBChrung</AddtlNtryInf>";
    return x + "<NtryDtls><TxDtls><RltdPties><" + partei + "><Nm>" + name + "</Nm></" + partei
           + "></RltdPties></TxDtls></NtryDtls>";
}

// What the journal remembers of a file taken: its rows written and read back.
Bekannte nachJournal(const Einlesung &e)
{
    // Going through the CSV text rather than handing the rows over directly means that only what
    // survives writing and reading the file counts as known. Entries that get no journal row, such
    // as pending ones, stay unknown.
    Bekannte b;
    for (const Journalzeile &z : LeseJournal(JournalAlsCsv(e.journalzeilen(kategorien())), QStringLiteral("j")))
        b.nimm(z);
    return b;
}

QStringList gruende(const Einlesung &e)
{
    // One reason per entry, in the order of the entries, so that a whole result can be compared in
    // one step and a failure does not hide the other rows.
    QStringList g;
    for (qsizetype i = 0; i < e.anzahl(); ++i)
        g << e.grundText(i);
    return g;
}
} // namespace

// Qt Test runs each private slot as a test; a slot with the suffix _data is no test itself but
// fills the table from which the slot of the same name fetches its rows. A new slot without that
// suffix is therefore run without further registration.
class TestEinlesung : public QObject
{
    Q_OBJECT

private slots:
    void gruendeUndSummen_data()
    {
        // The columns must match the names and types that the test fetches, and each row must
        // stream its values in this order.
        QTest::addColumn<Umsatz>("eintrag");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<bool>("bucht");
        QTest::addColumn<bool>("vermerkt");
        QTest::addColumn<int>("kategorie"); // 0..39, -1 for none
        QTest::addColumn<qint64>("summe");  // cents that category receives

        // Rule 2 leads to A3, which is index 2. Money out is negative in the entry but positive in
        // an expense: -4250 becomes +4250.
        QTest::newRow("money out to an expense adds to it")
            << umsatz("2026-11-03", -4250, "Markt am Eck") << "Regel 2" << true << true << 2 << qint64(4250);
        // The same rule with the opposite sign: 1000 cents coming in lower the expense, so the
        // category receives -1000.
        Umsatz erstattung = umsatz("2026-11-04", 1000, "Markt am Eck");
        QTest::newRow("a refund reduces the expense") << erstattung << "Regel 2" << true << true << 2 << qint64(-1000);
        // For an income the sign of the entry is kept, so it is not turned round as for an
        // expense. E1 is index 20.
        QTest::newRow("money in to income adds to it")
            << umsatz("2026-11-28", 250000, "Arbeitgeber GmbH") << "Regel 3" << true << true << 20 << qint64(250000);
        QTest::newRow("money out to income reduces it")
            << umsatz("2026-11-28", -5000, "Arbeitgeber GmbH") << "Regel 3" << true << true << 20 << qint64(-5000);
        // Rule 6 matches the beginning of the name. The entry moves no category, yet it gets a
        // journal row, so reading it again finds it known.
        QTest::newRow("a transfer is not booked")
            << umsatz("2026-11-05", -10000, "Sparen Tagesgeld") << "Regel 6" << false << true << -1 << qint64(0);
        QTest::newRow("ignored") << umsatz("2026-11-30", -390, "Bank") << "Regel 5" << false << true << -1 << qint64(0);
        QTest::newRow("unassigned") << umsatz("2026-11-06", -1999, "Unbekannt") << "nicht zugeordnet" << false << true
                                    << -1 << qint64(0);
        // Rule 2 would match this entry, but being pending comes before the rules: it is neither
        // booked nor noted, because the bank may still change it or deliver it again as booked.
        Umsatz vorgemerkt = umsatz("2026-11-29", -4250, "Markt am Eck");
        vorgemerkt.vorgemerkt = true;
        QTest::newRow("pending") << vorgemerkt << "vorgemerkt" << false << false << -1 << qint64(0);
        // One day before the month begins: the rule for the grocer would match, but the day
        // excludes the entry from both the sums and the journal.
        QTest::newRow("another month") << umsatz("2026-10-31", -4250, "Markt am Eck") << "anderer Monat" << false
                                       << false << -1 << qint64(0);
        // The invalid date belongs to no month, so the entry is treated like one of another month
        // instead of being booked by guesswork.
        QTest::newRow("no date") << umsatz("", -4250, "Markt am Eck") << "anderer Monat" << false << false << -1
                                 << qint64(0);
        // The amount cannot be added to sums in euros, so the rule that matches is not applied.
        // The entry is still noted in the journal, unlike one of another month.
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
        // The inner braces form a Kontoauszug of one entry and no balances; the last argument, the
        // entries known already, is empty.
        const Einlesung e({{eintrag}, {}}, Umsatzregeln::ausText(k_regeln), k_monat, {});
        QCOMPARE(e.grundText(0), grund);
        QCOMPARE(e.bucht(0), bucht);
        QCOMPARE(e.wirdVermerkt(0), vermerkt);
        const Kategoriesummen s = e.summen();
        // All 40 categories are checked, not only the expected one, so a booking that also lands
        // elsewhere fails. With -1 no index matches, and every sum must be zero.
        for (int k = 0; k < 40; ++k)
            QCOMPARE(s.at(size_t(k)), k == kategorie ? eur(summe) : Betrag());
        // wirdVermerkt and the journal must agree: an entry that says it is noted yields exactly
        // one row, any other none.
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
        // Both helpers count categories from 1 within their side, while the list of names is
        // indexed from 0: a(16) is named by index 15, e(10) by index 29.
        const auto a = [](int k) { return std::optional(Umsatzziel{Umsatzziel::Ausgabe, k}); };
        const auto e = [](int k) { return std::optional(Umsatzziel{Umsatzziel::Einnahme, k}); };
        QTest::newRow("Name allein") << a(1) << "Miete"
                                     << "Miete"
                                     << "A1";
        // Only the displayed text adds the side. The written name stays bare, so it is the last
        // column, A16 against E10, that keeps the two apart in a file.
        QTest::newRow("beide Seiten, Ausgabe") << a(16) << "Geschenke (Ausgabe)"
                                               << "Geschenke"
                                               << "A16";
        QTest::newRow("beide Seiten, Einnahme") << e(10) << "Geschenke (Einnahme)"
                                                << "Geschenke"
                                                << "E10";
        // Expense 20 is "sonstige" and income 20 "Sonstige": names that differ only in case count
        // as shared, so the side is added.
        QTest::newRow("Groß und klein gleich") << e(20) << "Sonstige (Einnahme)"
                                               << "Sonstige"
                                               << "E20";
        // Only one category has this name, but the word also stands for a transfer; without the
        // side the two could not be told apart.
        QTest::newRow("nur eine Kategorie heißt Umbuchung") << e(1) << "Umbuchung (Einnahme)"
                                                            << "Umbuchung"
                                                            << "E1";
        QTest::newRow("eine Kategorie heißt ignorieren") << a(2) << "ignorieren (Ausgabe)"
                                                         << "ignorieren"
                                                         << "A2";
        // Expense 5 is "Bücher " and expense 7 "Bücher": blanks at the end do not make names
        // different. Both are expenses, so the side would not suffice and the number is added.
        QTest::newRow("zweimal auf einer Seite") << a(5) << "Bücher (Ausgabe 5)"
                                                 << "Bücher"
                                                 << "A5";
        // A name of blanks only counts as none: the display falls back to side and number, and the
        // written name is empty. The target column still identifies the category.
        QTest::newRow("ohne Namen") << a(6) << "Ausgabe 6"
                                    << ""
                                    << "A6";
        // Account 0 is a transfer whose account is not known. Neither the display nor the target
        // column tells it from a transfer to account 3; the account number is not written.
        for (int konto : {0, 3})
            QTest::addRow("Umbuchung auf Konto %d", konto)
                << std::optional(Umsatzziel{Umsatzziel::Konto, konto}) << "Umbuchung"
                << "Umbuchung"
                << "Umbuchung";
        QTest::newRow("ignoriert") << std::optional(Umsatzziel{Umsatzziel::Ignorieren, 0}) << "ignorieren"
                                   << "ignorieren"
                                   << "ignorieren";
        // No target is spelled out in the name column but left empty in the target column.
        QTest::newRow("keines") << std::optional<Umsatzziel>() << "nicht zugeordnet"
                                << "nicht zugeordnet"
                                << "";
    }
    void zielanzeige()
    {
        QFETCH(std::optional<Umsatzziel>, ziel);
        // The tests start from the ordinary names and overwrite only the entries that collide, so
        // the other categories keep names of their own.
        QStringList namen = kategorien();
        namen[0] = QStringLiteral("Miete");
        namen[1] = QStringLiteral("ignorieren");
        namen[4] = QStringLiteral("Bücher ");
        namen[5] = QStringLiteral("  ");
        // Expense 7 exists here only as the second bearer of the name of expense 5.
        namen[6] = QStringLiteral("Bücher");
        namen[15] = QStringLiteral("Geschenke");
        namen[19] = QStringLiteral("sonstige");
        namen[20] = QStringLiteral("Umbuchung");
        namen[29] = QStringLiteral("Geschenke  ");
        namen[39] = QStringLiteral("Sonstige");
        // QTEST compares with the named column of the current row, so these values need no QFETCH.
        QTEST(Zielanzeige(ziel, namen), "anzeige");
        // Trimmed because names may carry blanks at the end, as income 10 does with two of them,
        // while the table holds the bare name.
        QTEST(Zuordnungstext(ziel, namen).trimmed(), "zuordnung");
        QTEST(Zielspaltentext(ziel), "spalte");
        // No two targets show alike.
        QSet<QString> texte;
        // Two targets with the same text would fall together in the set and lower its size, which
        // is what the count below detects.
        for (const Umsatzziel &z : AlleZiele())
            texte.insert(Zielanzeige(z, namen));
        texte.insert(Zielanzeige(std::nullopt, namen));
        // 40 categories, the transfer and the ignored entry, and one text for no target: 43
        // different texts.
        QCOMPARE(texte.size(), 40 + 2 + 1);
    }

    // A row that names its target by the bare name alone: the expense before
    // the income of that name, the transfer before a category called so.
    void zielAusZuordnung()
    {
        // The name shared by expense 16 and income 10 differs by a blank at the end, so the lookup
        // has to compare trimmed names for this to be a real choice between the two.
        QStringList namen = kategorien();
        namen[15] = QStringLiteral("Geschenke");
        namen[20] = QStringLiteral("Umbuchung");
        namen[29] = QStringLiteral("Geschenke ");
        namen[30] = QStringLiteral("Zinsen");
        // The transfer comes back with account 0, because the name alone does not tell the
        // account. "Zinsen" at index 30 is income 11. A name no category has, and an empty one,
        // give no target rather than an error.
        const QList<std::pair<QString, std::optional<Umsatzziel>>> faelle{
            {QStringLiteral("Geschenke"), Umsatzziel{Umsatzziel::Ausgabe, 16}},
            {QStringLiteral("Zinsen"), Umsatzziel{Umsatzziel::Einnahme, 11}},
            {QStringLiteral("Umbuchung"), Umsatzziel{Umsatzziel::Konto, 0}},
            {QStringLiteral("ignorieren"), Umsatzziel{Umsatzziel::Ignorieren, 0}},
            {QStringLiteral("nicht zugeordnet"), std::nullopt},
            {QStringLiteral("Urlaub"), std::nullopt},
            {QString(), std::nullopt}};
        // The text is passed as the message so that a failure names the case; a loop has no row
        // name of its own.
        for (const auto &[text, ziel] : faelle)
            QVERIFY2(ZielAusZuordnung(text, namen) == ziel, qPrintable(text));
    }

    // Two equal coffees in one statement are two entries; the same entry in
    // a second statement, a journal or the sheet counts once.
    void keinEintragZweimal()
    {
        // Two blanks inside the name here against one in the other spelling: the key must level
        // both blanks and letter case for the two to meet.
        const Umsatz kaffee = umsatz("2026-11-03", -350, "Café  Bohne");
        Umsatz nochmal = kaffee;
        nochmal.gegenseite = QStringLiteral("CAFÉ BOHNE"); // the other statement spells it in capitals
        nochmal.auszug = 1;
        // The rule's value is written in lower case and still matches both spellings, since it is
        // compared regardless of case.
        const Umsatzregeln regeln = Umsatzregeln::ausText(QStringLiteral("Gegenseite;enthält;bohne;A5\n"));
        // Two entries from statement 0 and three from statement 1. Numbered per statement they are
        // 1, 2 and 1, 2, 3.
        const Einlesung e({{kaffee, kaffee, nochmal, nochmal, nochmal}, {}}, regeln, k_monat, {});
        const QStringList gruende{e.grundText(0), e.grundText(1), e.grundText(2), e.grundText(3), e.grundText(4)};
        // Numbers 1 and 2 of the second statement are those of the first and count as read; number
        // 3 occurs for the first time and is booked. Treating all equal entries as duplicates
        // would lose it.
        QCOMPARE(gruende, (QStringList{"Regel 1", "Regel 1", "bereits eingelesen", "bereits eingelesen", "Regel 1"}));
        // Three entries of 350 cents are booked, 1050 in all, to expense 5 at index 4.
        QCOMPARE(e.summen().at(4), eur(1050));

        // A later read of the same entries adds nothing.
        QSet<QString> bekannt;
        for (const Journalzeile &z : e.journalzeilen(kategorien()))
            bekannt.insert(z.schluessel);
        // Five entries leave three keys, those numbered 1 to 3; the two recognised as duplicates
        // add none.
        QCOMPARE(bekannt.size(), 3);
        // The numbering starts afresh, and each number from 1 to 3 is found in the set, so none of
        // the five is new.
        const Einlesung zweite({{kaffee, kaffee, nochmal, nochmal, nochmal}, {}}, regeln, k_monat, bekannt);
        for (qsizetype i = 0; i < zweite.anzahl(); ++i)
            QCOMPARE(zweite.grundText(i), QStringLiteral("bereits eingelesen"));
        QCOMPARE(zweite.summen(), Kategoriesummen{});
        // A file that brings nothing new writes no rows either; otherwise the journal would grow
        // with every repeated reading.
        QVERIFY(zweite.journalzeilen(kategorien()).isEmpty());

        // A pending entry neither takes a number nor is kept: booked later, it is new.
        Umsatz offen = kaffee;
        offen.vorgemerkt = true;
        // The pending entry stands before the booked one on purpose: if it took a number, the
        // booked entry would become number 2 and get another key.
        const Einlesung mitOffenem({{offen, kaffee}, {}}, regeln, k_monat, {});
        QVERIFY(mitOffenem.zeile(0).schluessel.isEmpty());
        // The booked entry has number 1 and thus the key it would have had without the pending
        // one, so it is recognised when it comes again.
        QCOMPARE(mitOffenem.zeile(1).schluessel, e.zeile(0).schluessel);
    }

    // Amounts that could add up beyond the range are refused before any sum is made.
    void zuGrosseSummen()
    {
        // Half the range, rounded down. Two of these still fit into 64 bits, three do not.
        const Betrag riesig = Betrag::ausEinheiten(std::numeric_limits<std::int64_t>::max() / 2);
        Umsatz u = umsatz("2026-11-03", 0, "Markt am Eck");
        u.betrag = riesig;
        // The opposite amount. Its sum with the first is zero, which shows below that the limit is
        // set on magnitudes and not on the result.
        Umsatz v = u;
        v.betrag = Betrag() - riesig;
        // The magnitudes add up to twice max/2, one less than the maximum, so this pair is just
        // accepted.
        QCOMPARE(Einlesung({{u, v}, {}}, {}, k_monat, {}).anzahl(), 2);
        // The true total of these three is only -riesig and would fit, but a partial sum could
        // overflow depending on the order and the categories. The constructor therefore refuses by
        // the sum of the magnitudes, before anything is booked.
        QCOMPARE(Testhilfe::meldungVon([&] {
                     (void)Einlesung({{u, v, v}, {}}, {}, k_monat, {});
                 }),
                 QStringLiteral("Die Umsätze sind zusammen zu groß für einen Monat"));
    }

    // Why a target was learned, in the words of a tooltip.
    void lernbegruendung_data()
    {
        using G = Lernvorschlag::Grundlage;
        // The basis travels through the table as int and is cast back in the test, so the
        // enumeration needs no handling as a table type.
        QTest::addColumn<int>("grundlage");
        QTest::addColumn<bool>("vorgeschlagen"); // else guessed
        QTest::addColumn<bool>("ausZweck");
        QTest::addColumn<int>("belege");
        QTest::addColumn<int>("andere");
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QString>("text");
        // From here on the counts decide the wording: 7 and 2 take the plural of noun and verb,
        // the single receipt below the singular.
        QTest::newRow("Mandat") << int(G::Mandat) << true << false << 7 << 0 << ""
                                << "gelernt: 7 frühere Umsätze dieser Gläubiger-ID gingen an Lebensmittel";
        QTest::newRow("IBAN, einer") << int(G::Iban) << true << false << 1 << 0 << ""
                                     << "gelernt: 1 früherer Umsatz dieser IBAN ging an Lebensmittel";
        QTest::newRow("Name") << int(G::Name) << true << false << 2 << 0 << ""
                              << "gelernt: 2 frühere Umsätze dieses Namens gingen an Lebensmittel";
        QTest::newRow("Wort im Namen") << int(G::Woerter) << true << false << 4 << 0 << "apotheke"
                                       << "gelernt: 4 frühere Umsätze mit dem Wort 'apotheke' im Namen gingen an "
                                          "Lebensmittel";
        // When a word of the purpose decided, the sentence names that word first. The 5 receipts
        // that went elsewhere are not mentioned; only the 3 supporting ones are.
        QTest::newRow("Zweck") << int(G::Iban) << true << true << 3 << 5 << "zalando"
                               << "gelernt: das Wort 'zalando' im Verwendungszweck entschied für Lebensmittel "
                                  "(3 frühere Umsätze dieser IBAN)";
        // An own account is recognised by its IBAN and not by earlier entries, so both counts are
        // 0 and must not appear in the text.
        QTest::newRow("eigenes Konto") << int(G::EigenesKonto) << true << false << 0 << 0 << ""
                                       << "gelernt: IBAN eines eigenen Kontos";
        // A mere guess is worded as a suggestion and gives both sides: 5 entries went to the
        // category, 2 elsewhere.
        QTest::newRow("Vermutung") << int(G::Name) << false << false << 5 << 2 << ""
                                   << "Vorschlag: Lebensmittel (5 frühere Umsätze dieses Namens gingen dorthin, 2 "
                                      "anderswohin)";
        // Without a basis the tooltip is empty, not a sentence with zeros.
        QTest::newRow("nichts") << int(G::Keine) << false << false << 0 << 0 << ""
                                << "";
    }
    void lernbegruendung()
    {
        QFETCH(int, grundlage);
        QFETCH(bool, vorgeschlagen);
        QFETCH(QString, wort);
        Lernvorschlag v;
        v.grundlage = Lernvorschlag::Grundlage(grundlage);
        // An own account needs an account as its target; otherwise the target is expense 1, the
        // category renamed below, so that its name shows up in the sentence.
        const Umsatzziel ziel = grundlage == int(Lernvorschlag::Grundlage::EigenesKonto)
                                    ? Umsatzziel{Umsatzziel::Konto, 2}
                                    : Umsatzziel{Umsatzziel::Ausgabe, 1};
        (vorgeschlagen ? v.ziel : v.vermutung) = ziel;
        // The assignment above filled the guess, since this row is not proposed. It is cleared
        // again so that the suggestion holds neither target nor guess.
        if (grundlage == int(Lernvorschlag::Grundlage::Keine))
            v.vermutung.reset();
        QFETCH(bool, ausZweck);
        v.ausZweck = ausZweck;
        QFETCH(int, belege);
        v.belege = belege;
        QFETCH(int, andere);
        v.andere = andere;
        v.wort = wort;
        QStringList namen = kategorien();
        // The blanks at the end must not appear in the sentence.
        namen[0] = QStringLiteral("Lebensmittel   "); // as Zielanzeige shows it
        QTEST(Lernbegruendung(v, namen), "text");
    }

    // "Regel merken" is offered only where a rule decides what learning
    // would not: not where learning, without the choice itself, proposes the
    // target chosen; for a counterpart that has led to several targets, a
    // rule on a word of the purpose, whose text can be changed.
    void regelMerkenNebenDemLernen()
    {
        // Makes one piece of evidence: an entry of the month before together with the target it
        // was given. Name and purpose go through UTF-8 because they hold umlauts.
        const auto beleg = [](const char *name, const char *zweck, Umsatzziel ziel) {
            Umsatz u = umsatz("2026-10-01", -1000, QString::fromUtf8(name));
            u.zweck = QString::fromUtf8(zweck);
            return BelegAus(u, ziel);
        };
        const Umsatzziel bibliothek{Umsatzziel::Ausgabe, 12};
        const Umsatzziel kleidung{Umsatzziel::Ausgabe, 5};
        const Umsatzziel buecher{Umsatzziel::Ausgabe, 14};
        Lerner l;
        l.lerne(beleg("Stadtbibliothek", "Jahresgebühr", bibliothek));
        l.lerne(beleg("Stadtbibliothek", "Jahresgebühr", bibliothek));
        // Three purchases through the payment service lead to one category and one, below, to
        // another. The name alone is then ambiguous, and only the purpose can decide.
        for (int i = 0; i < 3; ++i)
            l.lerne(beleg("PayPal Europe", "Ihr Einkauf bei Zalando SE", kleidung));
        l.lerne(beleg("PayPal Europe", "Ihr Einkauf bei Versandapotheke", {Umsatzziel::Ausgabe, 7}));
        Umsatz bib = umsatz("2026-11-02", -1500, "Stadtbibliothek");
        // "Jahresgebühr" already stands in the evidence for expense 12, "Mahngebühr" does not. The
        // rule offered further down depends on that difference.
        bib.zweck = QStringLiteral("Jahresgebühr und Mahngebühr Ausweis 123");
        Umsatz pp = umsatz("2026-11-03", -2999, "PayPal Europe");
        // The shop named here occurs in no evidence, while the three words before it stand in all
        // four earlier purchases.
        pp.zweck = QStringLiteral("Ihr Einkauf bei Thalia Buch");
        // No rules are given, so any target proposed comes from the learner passed last. The empty
        // arguments before it are the known entries and the two lists of days used for balances.
        Einlesung e({{bib, pp, umsatz("2026-11-04", -500, "Kiosk")}, {}}, {}, k_monat, {}, {}, {}, l);
        // Both earlier entries of this name went to the same category, so the target is assigned
        // and not just guessed.
        QCOMPARE(e.grund(0), Umsatzgrund::Gelernt);
        // Three of four purchases went to clothing. That is not enough to assign the entry; the
        // likelier target is kept as a guess and the entry stays open.
        QCOMPARE(e.grund(1), Umsatzgrund::NichtZugeordnet);
        QCOMPARE(e.vermutung(1), kleidung);

        // Chosen by hand as learning proposes it: no rule needed.
        e.setzeZiel(0, bibliothek);
        QVERIFY(!e.kannRegelMerken(0));
        // Ticking where no rule can be remembered has no effect, so a caller need not ask first,
        // and the flag cannot get ahead of what is offered.
        e.setzeRegelMerken(0, true);
        QVERIFY(!e.zeile(0).regelMerken);
        // Another target: the name has led elsewhere, the purpose decides.
        e.setzeZiel(0, Umsatzziel{Umsatzziel::Ausgabe, 13});
        QVERIFY(e.kannRegelMerken(0));
        // The rule is on the word that did not occur in the entries for expense 12. "jahresgebühr"
        // would also catch those, and a rule on the name would contradict what has been learned.
        // The word is kept in lower case.
        QCOMPARE(e.zeile(0).merkregel,
                 (Merkregel{Regelfeld::Zweck, Regelvergleich::Enthaelt, "mahngebühr", {Umsatzziel::Ausgabe, 13}}));
        // The payment service: not its name, nor the words every purchase has.
        e.setzeZiel(1, buecher);
        // The words that all earlier purchases contain are passed over, so the first
        // distinguishing word, the shop's name, remains.
        QCOMPARE(e.zeile(1).merkregel, (Merkregel{Regelfeld::Zweck, Regelvergleich::Enthaelt, "thalia", buecher}));
        // A new counterpart: its name.
        e.setzeZiel(2, Umsatzziel{Umsatzziel::Ausgabe, 2});
        // Nothing is known of this name, so an exact rule on the counterpart contradicts no
        // evidence. Here the spelling of the entry is kept.
        QCOMPARE(e.zeile(2).merkregel,
                 (Merkregel{Regelfeld::Gegenseite, Regelvergleich::Ist, "Kiosk", {Umsatzziel::Ausgabe, 2}}));

        // The text edited; one line only, never empty.
        QVERIFY(e.setzeMerkregeltext(1, QStringLiteral(" Thalia Bücher ")));
        // A rule is one line of the rules file, so a text with a line break would fall apart into
        // two lines. A refused text leaves the one set before in place, as the rules compared
        // below show.
        QVERIFY(!e.setzeMerkregeltext(1, QStringLiteral("Thalia\nBücher")));
        QVERIFY(!e.setzeMerkregeltext(1, QStringLiteral("  ")));
        // Only rules ticked are collected; without these two calls the list below would be empty
        // although both rules are offered.
        e.setzeRegelMerken(1, true);
        e.setzeRegelMerken(2, true);
        // A choice elsewhere keeps the edited text.
        e.setzeZiel(0, bibliothek);
        QVERIFY(!e.kannRegelMerken(0));
        // In the order of the entries. The edited text has lost its outer blanks, and entry 0, for
        // which no rule is offered any longer, is missing.
        QCOMPARE(e.merkregeln(),
                 (QList<Merkregel>{{Regelfeld::Zweck, Regelvergleich::Enthaelt, "Thalia Bücher", buecher},
                                   {Regelfeld::Gegenseite, Regelvergleich::Ist, "Kiosk", {Umsatzziel::Ausgabe, 2}}}));
        // Written by the rules file's own writer, before the other rules.
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("umsatzregeln.txt"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("# Haushalt\nGegenseite;enthält;Markt;A3\n");
        // Closing writes the buffered text out, so that MerkeRegeln finds the complete file.
        f.close();
        MerkeRegeln(e.merkregeln(), pfad, {});
        QFile gelesen(pfad);
        QVERIFY(gelesen.open(QIODevice::ReadOnly));
        // The new lines go between the heading comment and the rule that was there, in the order
        // in which they were handed over. The comment and the old rule are kept unchanged.
        QCOMPARE(QString::fromUtf8(gelesen.readAll()),
                 QStringLiteral("# Haushalt\nZweck;enthält;Thalia Bücher;A14\nGegenseite;ist;Kiosk;A2\n"
                                "Gegenseite;enthält;Markt;A3\n"));
    }

    void vonHandUndRegelMerken()
    {
        const Umsatzregeln regeln = Umsatzregeln::ausText(k_regeln);
        // Entry 0 has no matching rule, entry 1 has rule 2, entry 2 has a counterpart of blanks
        // only, and entry 3 has a line break in its name. The checks below address them by these
        // positions.
        Einlesung e({{umsatz("2026-11-06", -1999, "Buchladen"), umsatz("2026-11-03", -4250, "Markt am Eck"),
                      umsatz("2026-11-07", -500, "  "), umsatz("2026-11-08", -100, "Zeile 1\nZeile 2")},
                     {}},
                    regeln, k_monat, {});
        QCOMPARE(e.grundText(0), QStringLiteral("nicht zugeordnet"));
        // Nothing has been chosen yet, so there is no target a rule could lead to.
        QVERIFY(!e.kannRegelMerken(0));
        e.setzeZiel(0, Umsatzziel{Umsatzziel::Ausgabe, 7});
        QCOMPARE(e.grundText(0), QStringLiteral("von Hand"));
        QVERIFY(e.bucht(0));
        // The choice is booked at once, without applying the rules again: -1999 as an expense adds
        // 1999 to index 6, expense 7.
        QCOMPARE(e.summen().at(6), eur(1999));
        e.setzeRegelMerken(0, true);
        // A transfer without its account, and an entry without a counterpart, name no rule.
        e.setzeZiel(1, Umsatzziel{Umsatzziel::Konto, 0});
        // Ticking is simply without effect here; the list checked below is what proves it.
        e.setzeRegelMerken(1, true);
        e.setzeZiel(2, Umsatzziel{Umsatzziel::Ausgabe, 1});
        e.setzeRegelMerken(2, true);
        // Nor does a name with a line break (a quoted CSV field may hold one).
        e.setzeZiel(3, Umsatzziel{Umsatzziel::Ausgabe, 1});
        // Such a name could not be written as one line of the rules file, and the entry has
        // neither a purpose nor a posting text to use instead.
        QVERIFY(!e.kannRegelMerken(3));
        // Of the four entries only the first leaves a rule, although three were ticked.
        QCOMPARE(
            e.merkregeln(),
            (QList<Merkregel>{{Regelfeld::Gegenseite, Regelvergleich::Ist, "Buchladen", {Umsatzziel::Ausgabe, 7}}}));
        QCOMPARE(e.grundText(1), QStringLiteral("von Hand"));
        // The hand-chosen transfer replaces rule 2, which would have booked the entry to expense
        // 3.
        QVERIFY(!e.bucht(1));

        // Rules read again reassign only what was not chosen by hand.
        e.wendeAn(Umsatzregeln::ausText(QStringLiteral("Alles;enthält;a;E2\n")));
        // The new rule would match both names, as each contains an "a". The choices made by hand
        // stay nonetheless, including the transfer without an account.
        QCOMPARE(e.zeile(0).ziel, std::optional(Umsatzziel{Umsatzziel::Ausgabe, 7}));
        QCOMPARE(e.zeile(1).ziel, std::optional(Umsatzziel{Umsatzziel::Konto, 0}));
        const QList<Journalzeile> journal = e.journalzeilen(kategorien());
        // The journal writes the category by its name, which is "Ausgabe 7" in the test's list.
        // All four entries are noted, so row and entry have the same position here.
        QCOMPARE(journal.at(0).zuordnung, QStringLiteral("Ausgabe 7"));
        QCOMPARE(journal.at(1).zuordnung, QStringLiteral("Umbuchung"));
        QCOMPARE(journal.at(0).grund, QStringLiteral("von Hand"));
    }

    // Every kind of entry chosen by hand offers a rule: a transfer one on
    // its IBAN with the account chosen, an entry without counterpart one on
    // a word of its purpose, else on its posting text. A rule ticked assigns
    // the other entries at once, and offers the balance of the account it
    // marks; unticked, both are undone.
    void regelMerkenJederArt()
    {
        const QString spariban = QStringLiteral("DE89370400440532013000");
        Umsatz spar = umsatz("2026-11-05", -10000, "Max Muster");
        // Written in groups with blanks, while the second transfer has the same IBAN without them.
        // A rule made from one must match the other.
        spar.gegenIban = QStringLiteral("DE89 3704 0044 0532 0130 00");
        Umsatz spar2 = umsatz("2026-11-20", -5000, "M. Muster Sparen");
        spar2.gegenIban = spariban;
        // No counterpart at all, but both a purpose and a posting text: the purpose is to be
        // preferred for the rule.
        Umsatz gebuehr = umsatz("2026-11-30", -795, QString());
        gebuehr.zweck = QStringLiteral("Kontoführung 11/2026");
        gebuehr.buchungstext = QStringLiteral("Entgelt");
        Umsatz gebuehr2 = umsatz("2026-11-30", -150, QString());
        gebuehr2.zweck = QStringLiteral("Kontoführung Karte");
        gebuehr2.buchungstext = QStringLiteral("Entgelt");
        // Neither counterpart nor purpose, so only the posting text is left.
        Umsatz bar = umsatz("2026-11-10", -5000, QString());
        bar.buchungstext = QStringLiteral("Bargeldauszahlung");
        // The balance belongs to the savings account, the other side of the two transfers, and not
        // to the account the entries come from. It can be offered only once a rule marks that
        // account.
        const Kontoauszug auszug{{spar, spar2, gebuehr, gebuehr2, bar},
                                 {Kontostand{spariban, QDate(2026, 11, 30), eur(250000), 0}}};
        Einlesung e(auszug, {}, k_monat, {});
        QVERIFY(e.kontostaende().isEmpty());

        const Umsatzziel konto2{Umsatzziel::Konto, 2};
        e.setzeZiel(0, konto2);
        // The IBAN is put into the rule without its blanks, and the rule leads to the account
        // chosen and not merely to a transfer.
        QCOMPARE(e.zeile(0).merkregel, (Merkregel{Regelfeld::Iban, Regelvergleich::Ist, spariban, konto2}));
        // Choosing the target is not enough: only the ticked rule marks the account, so the
        // balance is not offered yet.
        QVERIFY(e.kontostaende().isEmpty());
        e.setzeRegelMerken(0, true);
        // The other transfer has a different name and amount; the IBAN alone makes the rule match.
        // Its reason sets it apart from a rule already saved.
        QCOMPARE(e.zeile(1).ziel, std::optional(konto2));
        QCOMPARE(e.grundText(1), QStringLiteral("Regel (neu)"));
        QCOMPARE(e.kontostaende().size(), 1);
        QCOMPARE(e.kontostaende().at(0).konto, 2);
        QCOMPARE(e.kontostaende().at(0).betrag, eur(250000));

        const Umsatzziel gebuehren{Umsatzziel::Ausgabe, 19};
        e.setzeZiel(2, gebuehren);
        QCOMPARE(e.zeile(2).merkregel,
                 (Merkregel{Regelfeld::Zweck, Regelvergleich::Enthaelt, QStringLiteral("kontoführung"), gebuehren}));
        // Until the rule is ticked, the second fee remains open although the word stands in its
        // purpose as well.
        QCOMPARE(e.grund(3), Umsatzgrund::NichtZugeordnet);
        e.setzeRegelMerken(2, true);
        QCOMPARE(e.zeile(3).ziel, std::optional(gebuehren));
        QVERIFY(e.bucht(3));
        // 795 and 150 cents, 945 together, in expense 19 at index 18: the entry chosen by hand and
        // the one the new rule assigned are both booked.
        QCOMPARE(e.summen().at(18), eur(945));

        e.setzeZiel(4, Umsatzziel{Umsatzziel::Ausgabe, 20});
        // A posting text is compared as a whole, unlike the single word of a purpose, and keeps
        // its spelling.
        QCOMPARE(e.zeile(4).merkregel, (Merkregel{Regelfeld::Buchungstext,
                                                  Regelvergleich::Ist,
                                                  QStringLiteral("Bargeldauszahlung"),
                                                  {Umsatzziel::Ausgabe, 20}}));

        // Unticked: the entries it assigned fall back, its balance goes.
        e.setzeRegelMerken(0, false);
        // Only entry 1 is checked, because entry 0 keeps its target: that was chosen by hand and
        // does not depend on the tick.
        QVERIFY(e.grundText(1) != QStringLiteral("Regel (neu)"));
        QVERIFY(e.kontostaende().isEmpty());
        e.setzeRegelMerken(2, false);
        // With its rule unticked the second fee is open again, as it was before. Assignments of
        // new rules must therefore be worked out anew on each change rather than kept.
        QCOMPARE(e.grund(3), Umsatzgrund::NichtZugeordnet);

        // Rules saved meanwhile (from the rules window) apply at once, the
        // balance included; a rule that marks the account already leaves
        // nothing to remember for the transfer.
        e.wendeAn(Umsatzregeln::ausText(QStringLiteral("IBAN;ist;DE89 3704 0044 0532 0130 00;K2\n")));
        // The saved rule gives its line number as the reason, in contrast to the unsaved one
        // before.
        QCOMPARE(e.grundText(1), QStringLiteral("Regel 1"));
        QVERIFY(!e.kannRegelMerken(0));
        // The balance is back, this time because of the saved rule; the tick on entry 0 is gone.
        QCOMPARE(e.kontostaende().size(), 1);
        // Another account chosen by hand: a rule for it.
        e.setzeZiel(0, Umsatzziel{Umsatzziel::Konto, 3});
        // The saved rule leads to account 2, so it does not cover the choice of account 3 and a
        // rule becomes necessary again.
        QCOMPARE(e.zeile(0).merkregel,
                 (Merkregel{Regelfeld::Iban, Regelvergleich::Ist, spariban, {Umsatzziel::Konto, 3}}));
    }

    void kontostaendeWerdenAngeboten()
    {
        // Builds a balance from account, ISO day and cents, with the last member left at 0.
        const auto stand = [](const QString &konto, const QString &tag, qint64 cent) {
            return Kontostand{konto, QDate::fromString(tag, Qt::ISODate), eur(cent), 0};
        };
        // The first three are one account, once written with blanks: two days within November, one
        // in December. The fourth is an account no rule names.
        const Kontoauszug auszug{{},
                                 {stand("DE02 1203 0000 0000 2020 51", "2026-11-15", 100),
                                  stand("DE02120300000000202051", "2026-11-30", 123456),
                                  stand("DE02120300000000202051", "2026-12-01", 99),
                                  stand("DE99999999999999999999", "2026-11-30", 5)}};
        // A broad rule before the account's own, about entries, does not hide it.
        const Einlesung e(auszug, Umsatzregeln::ausText(QStringLiteral("Alles;enthält;;ignorieren\n") + k_regeln),
                          k_monat, {});
        // One offer per account, not one per balance: 15 November gives way to the later 30
        // November, 1 December is outside the month, and the unknown account is left out.
        QCOMPARE(e.kontostaende().size(), 1);
        QCOMPARE(e.kontostaende().at(0).konto, 2);
        QCOMPARE(e.kontostaende().at(0).betrag, eur(123456));
        QCOMPARE(e.kontostaende().at(0).datum, QDate(2026, 11, 30));
        // Without a rule naming the account, nothing is offered.
        QVERIFY(Einlesung(auszug, {}, k_monat, {}).kontostaende().isEmpty());
    }

    // What each entry does, counted for the preview's header, and the one
    // sentence where nothing is booked. Entries by letter: M the grocer
    // (expense 3), T a transfer, I ignored, O open, R the grocer read before,
    // A another month, V pending, W in dollars.
    void zahlenJeArt_data()
    {
        // One letter per entry, so the length of the text is the number of entries the header must
        // give.
        QTest::addColumn<QString>("arten");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nichts");
        QTest::addColumn<bool>("aendert");
        // Two booked, one transfer, two read and one of another month make six. As something is
        // booked, the sentence for nothing booked stays empty.
        QTest::newRow("a mixed file") << "MMTRRA"
                                      << "6 Umsätze: 2 gebucht, 1 Umbuchung, 2 bereits eingelesen, 1 anderer Monat"
                                      << "" << true;
        // When a single reason covers all entries, the sentence says so with "alle" instead of
        // listing counts. The month does not change.
        QTest::newRow("read again") << "RRRR"
                                    << "4 Umsätze: 4 bereits eingelesen"
                                    << "Nichts zu buchen: alle 4 Umsätze sind bereits eingelesen." << false;
        QTest::newRow("all of other months") << "AAAAAAA"
                                             << "7 Umsätze: 7 aus anderen Monaten"
                                             << "Nichts zu buchen: alle 7 Umsätze gehören zu anderen Monaten." << false;
        // The singular needs a wording of its own in both texts, where "alle 1 Umsätze" would
        // otherwise result.
        QTest::newRow("one of another month") << "A"
                                              << "1 Umsatz: 1 anderer Monat"
                                              << "Nichts zu buchen: der Umsatz gehört zu einem anderen Monat." << false;
        // With several reasons the sentence lists them, commas between them and "und" before the
        // last, each with verb and noun in its own number.
        QTest::newRow("read, another month, pending")
            << "RRAVV"
            << "5 Umsätze: 2 bereits eingelesen, 1 anderer Monat, 2 vorgemerkt"
            << "Nichts zu buchen: 2 Umsätze sind bereits eingelesen, 1 Umsatz gehört zu einem anderen Monat und 2 "
               "Umsätze sind bei der Bank erst vorgemerkt."
            << false;
        // Nothing booked, yet the month's journal keeps them.
        QTest::newRow("transfer, ignored, open, dollars")
            << "WOIT"
            << "4 Umsätze: 1 Umbuchung, 1 ignoriert, 1 offen, 1 andere Währung"
            << "Nichts zu buchen: 1 Umsatz ist eine Umbuchung, 1 Umsatz wird ignoriert, 1 Umsatz ist keiner "
               "Kategorie zugeordnet und 1 Umsatz ist nicht in Euro."
            << true;
        // One entry booked is enough to suppress the sentence, however many others are left out.
        QTest::newRow("booked beside the rest") << "MOOVWW"
                                                << "6 Umsätze: 1 gebucht, 2 offen, 1 vorgemerkt, 2 in anderen Währungen"
                                                << "" << true;
        // An empty file has its own sentence; "alle 0 Umsätze" would make no sense.
        QTest::newRow("no entries") << ""
                                    << "0 Umsätze"
                                    << "Nichts zu buchen: die Datei enthält keine Umsätze." << false;
    }

    void zahlenJeArt()
    {
        QFETCH(QString, arten);
        QFETCH(QString, text);
        QFETCH(QString, nichts);
        QFETCH(bool, aendert);
        const Umsatzregeln regeln = Umsatzregeln::ausText(k_regeln);
        QList<Umsatz> eintraege, gelesen;
        // The position in the text supplies day and amount, so a row must not have more letters
        // than the month has days.
        for (qsizetype i = 0; i < arten.size(); ++i) {
            // Each entry on a day of its own: no two share a key.
            const QString tag = QStringLiteral("2026-11-%1").arg(i + 1, 2, 10, QChar(u'0'));
            // The starting point is the grocer, which rule 2 books; the letters below change just
            // the one property that leads to their kind.
            Umsatz u = umsatz(tag, -100 * (i + 1), "Markt am Eck");
            switch (arten.at(i).unicode()) {
            case 'T':
                u.gegenseite = QStringLiteral("Sparen Tagesgeld");
                break;
            case 'I':
                u.gegenseite = QStringLiteral("Bank");
                break;
            case 'O':
                u.gegenseite = QStringLiteral("Unbekannt");
                break;
            // The entry goes into both lists: first it is taken on its own, then it appears again
            // in the file under test, unchanged and therefore with the same key.
            case 'R':
                gelesen << u;
                break;
            // The same day number one month earlier, so these entries also differ among
            // themselves.
            case 'A':
                u.buchungstag = QDate(2026, 10, int(i) + 1);
                break;
            case 'V':
                u.vorgemerkt = true;
                break;
            case 'W':
                u.waehrung = QStringLiteral("USD");
                break;
            // M needs no change, and R shares its entry, which is why an unknown letter would
            // silently count as the grocer.
            default:
                break;
            }
            eintraege << u;
        }
        // A first reading takes only the R entries, and its journal is what the second one knows.
        // Without an R this is empty.
        const Bekannte bekannt = nachJournal(Einlesung({gelesen, {}}, regeln, k_monat, {}));
        const Einlesung e({eintraege, {}}, regeln, k_monat, bekannt);
        const Einlesezahlen z = ZaehleEinlesung(e);
        QCOMPARE(Zahlentext(z), text);
        QCOMPARE(NichtsZuBuchen(z), nichts);
        // The kinds exclude each other and leave nothing out, so they add up to the number of
        // entries. A new kind must be added here as well.
        QCOMPARE(z.gebucht + z.umbuchung + z.ignoriert + z.offen + z.bereitsEingelesen + z.vielleicht + z.andererMonat
                     + z.vorgemerkt + z.andereWaehrung,
                 z.anzahl);
        // This count runs across the kinds: booked entries, transfers, ignored and open ones and
        // those in other currencies are noted alike, so it is not part of the sum above.
        QCOMPARE(z.vermerkt, e.journalzeilen(kategorien()).size());
        // With neither offers nor account values given, only the entries themselves can change the
        // month here.
        QCOMPARE(AendertDenMonat(e, {}, {}), aendert);
    }

    // A balance chosen changes the month where it differs from the sheet's;
    // a rule to remember is written on taking.
    void kontostandAendertDenMonat()
    {
        const Umsatz markt = umsatz("2026-11-03", -4250, "Markt am Eck");
        const Umsatzregeln regeln = Umsatzregeln::ausText(k_regeln);
        const Einlesung gelesen({{markt}, {}}, regeln, k_monat, {});
        // Its only entry is known from the journal, so any change reported below can come only
        // from the balance.
        const Einlesung nochmal({{markt}, {}}, regeln, k_monat, nachJournal(gelesen));
        QVERIFY(!AendertDenMonat(nochmal, {}, {}));
        Blatt::Kontowerte konten;
        // Indexed by the account number itself, index 2 for account 2. The days of the balances
        // taken (Kontostandtage) count from 0 instead, where account 2 is at(1).
        konten[2] = eur(123456);
        const Kontoangebot angebot{2, QDate(2026, 11, 30), eur(123456), true};
        // The offer is ticked, but the sheet already holds 123456 cents, so taking it would change
        // nothing.
        QVERIFY(!AendertDenMonat(nochmal, {angebot}, konten));
        konten[2] = eur(100);
        QVERIFY(AendertDenMonat(nochmal, {angebot}, konten));

        // An October entry is neither booked nor noted in November, which leaves the rule as the
        // only possible change.
        Einlesung offen({{umsatz("2026-10-03", -500, "Buchladen")}, {}}, regeln, k_monat, {});
        QVERIFY(!AendertDenMonat(offen, {}, {}));
        offen.setzeZiel(0, Umsatzziel{Umsatzziel::Ausgabe, 7});
        QVERIFY(offen.kannRegelMerken(0));
        offen.setzeRegelMerken(0, true);
        // The entry itself still does not touch the month; the rule to be written is reason enough
        // to offer taking the file.
        QVERIFY(AendertDenMonat(offen, {}, {}));
    }

    // Entries of two files of one kind with two bank references are two
    // entries whatever else they share; the same reference is the same entry.
    // Across the kinds of CAMT file, the key agreeing and the references not,
    // the entry is perhaps read before: booked only when its target is chosen.
    void referenzenUnterscheiden_data()
    {
        // The day, amount and name are the same in every row, so the keys agree and only the kind
        // and the reference of the two files decide.
        QTest::addColumn<QByteArray>("ersteArt");
        QTest::addColumn<QByteArray>("ersteReferenz");
        QTest::addColumn<QByteArray>("zweiteArt");
        QTest::addColumn<QByteArray>("zweiteReferenz");
        QTest::addColumn<QString>("grund");
        // One kind with different references: the references outweigh the agreeing key, and the
        // second entry is new.
        QTest::newRow("two notifications")
            << QByteArray("054") << QByteArray("N-1") << QByteArray("054") << QByteArray("N-2") << "nicht zugeordnet";
        QTest::newRow("two statements") << QByteArray("053") << QByteArray("S-1") << QByteArray("053")
                                        << QByteArray("S-2") << "nicht zugeordnet";
        QTest::newRow("two reports") << QByteArray("052") << QByteArray("R-1") << QByteArray("052") << QByteArray("R-2")
                                     << "nicht zugeordnet";
        QTest::newRow("one notification twice")
            << QByteArray("054") << QByteArray("N-1") << QByteArray("054") << QByteArray("N-1") << "bereits eingelesen";
        // With a reference on one side only there is nothing to compare, so the agreeing key
        // decides and the entry counts as read.
        QTest::newRow("a second without reference")
            << QByteArray("054") << QByteArray("N-1") << QByteArray("054") << QByteArray() << "bereits eingelesen";
        // References of different kinds of file need not agree for the same entry, so a difference
        // proves nothing here, and the result is left to the user.
        QTest::newRow("report, then the statement") << QByteArray("052") << QByteArray("R-1") << QByteArray("053")
                                                    << QByteArray("S-1") << "vielleicht bereits eingelesen";
        QTest::newRow("statement, then a notification") << QByteArray("053") << QByteArray("S-1") << QByteArray("054")
                                                        << QByteArray("N-1") << "vielleicht bereits eingelesen";
        // Equal references are proof enough even across the kinds.
        QTest::newRow("report and statement, one reference")
            << QByteArray("052") << QByteArray("X-1") << QByteArray("053") << QByteArray("X-1") << "bereits eingelesen";
    }

    void referenzenUnterscheiden()
    {
        QFETCH(QByteArray, ersteArt);
        QFETCH(QByteArray, ersteReferenz);
        QFETCH(QByteArray, zweiteArt);
        QFETCH(QByteArray, zweiteReferenz);
        QFETCH(QString, grund);
        // Each call reads a file of its own with one and the same purchase; only the kind and the
        // reference vary.
        const auto datei = [](const QByteArray &art, const QByteArray &referenz) {
            return LeseUmsaetze(camtNachricht(art, {camtEintrag("2026-11-03", "-42.50", "Markt am Eck", referenz)}),
                                QStringLiteral("a.xml"));
        };
        const Umsatzregeln regeln = Umsatzregeln::ausText(k_regeln);
        const Einlesung erste({datei(ersteArt, ersteReferenz), {}}, regeln, k_monat, {});
        QCOMPARE(gruende(erste), QStringList{"Regel 2"});
        const QList<Journalzeile> journal = erste.journalzeilen(kategorien());
        // The stored reference carries the kind, for example "camt.054:N-1". Without it a later
        // reading could not tell differing references of one kind from those of two kinds.
        QCOMPARE(Referenztext(journal.at(0).umsatz), QString::fromLatin1("camt." + ersteArt + ':' + ersteReferenz));

        Einlesung zweite({datei(zweiteArt, zweiteReferenz), {}}, regeln, k_monat, nachJournal(erste));
        // The table says "nicht zugeordnet" for a new entry, but the rules used here assign the
        // grocer, so a new entry shows "Regel 2".
        const QString nochmal = grund == u"nicht zugeordnet" ? QStringLiteral("Regel 2") : grund;
        QCOMPARE(gruende(zweite), QStringList{nochmal});
        // Only the new entry is booked; the one perhaps read before is held back just like the one
        // certainly read.
        QCOMPARE(zweite.bucht(0), nochmal == u"Regel 2");
        QCOMPARE(zweite.summen().at(2), nochmal == u"Regel 2" ? eur(4250) : Betrag());
        // Both in one file: the same.
        Kontoauszug beide{datei(ersteArt, ersteReferenz) + datei(zweiteArt, zweiteReferenz), {}};
        // Marks the second entry as coming from another statement. With equal statement numbers
        // the two would count as two entries of one file, numbered 1 and 2, and no longer be
        // compared as the same one.
        beide.umsaetze[1].auszug = 1;
        QCOMPARE(gruende(Einlesung(beide, regeln, k_monat, {})), (QStringList{"Regel 2", nochmal}));
        // What follows concerns only the undecided entries; certain ones are finished here.
        if (nochmal != u"vielleicht bereits eingelesen")
            return;
        // The listing of --umsaetze and the journal name it; choosing its
        // target, even the one it has, takes it.
        QVERIFY(UmsaetzeAlsCsv(zweite.umsaetze(), regeln, kategorien(), k_monat, Zahlenformat::deutsch(),
                               nachJournal(erste))
                    .contains(";Ausgabe 3;vielleicht bereits eingelesen;A3\r\n"));
        const QList<Journalzeile> vermerkt = zweite.journalzeilen(kategorien());
        QCOMPARE(vermerkt.size(), 1);
        QCOMPARE(vermerkt.at(0).grund, QStringLiteral("vielleicht bereits eingelesen"));
        // The rule does name a target, but nothing was booked, so the row must not claim one. The
        // listing above does show A3 as the target it would have.
        QVERIFY(!vermerkt.at(0).ziel);
        // The same target the rule had found: the act of choosing is what confirms the entry, so
        // an implementation must not skip a choice that changes nothing.
        zweite.setzeZiel(0, Umsatzziel{Umsatzziel::Ausgabe, 3});
        QCOMPARE(gruende(zweite), QStringList{"von Hand"});
        QCOMPARE(zweite.summen().at(2), eur(4250));
        QCOMPARE(zweite.journalzeilen(kategorien()).at(0).ziel, (Umsatzziel{Umsatzziel::Ausgabe, 3}));
    }

    // Coffees of one day taken one file each (notifications, day's
    // reports), then the month's statement holding them all: equal bank
    // references are one entry whatever its number among the equal entries
    // of its file. A placeholder is no reference; within one statement two
    // entries are two; other references across the kinds are perhaps read.
    void einzelnDannDerAuszug_data()
    {
        QTest::addColumn<QByteArray>("art");         // of the files taken first
        QTest::addColumn<QByteArrayList>("einzeln"); // their references, one file each
        QTest::addColumn<QByteArrayList>("auszug");  // the statement's references
        QTest::addColumn<QStringList>("erwartet");   // the statement's reasons
        QTest::addColumn<qint64>("cent");            // the coffees booked, in all
        const QString bereits = QStringLiteral("bereits eingelesen");
        const QString vielleicht = QStringLiteral("vielleicht bereits eingelesen");
        // Alone in their files both coffees are number 1 and have the same key; in the statement
        // they are numbers 1 and 2. The references match them all the same, so only the first 2
        // times 320 cents are booked.
        QTest::newRow("two notifications, then the statement")
            << QByteArray("054") << QByteArrayList{"N-1", "N-2"} << QByteArrayList{"N-1", "N-2"}
            << QStringList{bereits, bereits} << qint64(640);
        QTest::newRow("two day's reports, then the statement")
            << QByteArray("052") << QByteArrayList{"R-1", "R-2"} << QByteArrayList{"R-1", "R-2"}
            << QStringList{bereits, bereits} << qint64(640);
        QTest::newRow("the statement in the other order")
            << QByteArray("054") << QByteArrayList{"N-1", "N-2"} << QByteArrayList{"N-2", "N-1"}
            << QStringList{bereits, bereits} << qint64(640);
        // The first file books 320. The second has the same key and no usable reference, so it
        // counts as read. In the statement number 1 is known and number 2 is new, which adds the
        // other 320.
        QTest::newRow("placeholders are no reference")
            << QByteArray("054") << QByteArrayList{"NOTPROVIDED", "notprovided"} << QByteArrayList{"NONREF", "N/A"}
            << QStringList{bereits, QStringLiteral("Regel 7")} << qint64(640);
        // A repeated reference inside one statement must not merge two entries: nothing was taken
        // before, and both are booked.
        QTest::newRow("one statement, one reference twice")
            << QByteArray("053") << QByteArrayList{} << QByteArrayList{"S-1", "S-1"}
            << QStringList{QStringLiteral("Regel 7"), QStringLiteral("Regel 7")} << qint64(640);
        // Both coffees are booked from the single files. The statement cannot say whether its two
        // are the same, so it books nothing and the total stays at 640.
        QTest::newRow("other references in the statement")
            << QByteArray("054") << QByteArrayList{"N-1", "N-2"} << QByteArrayList{"S-1", "S-2"}
            << QStringList{vielleicht, vielleicht} << qint64(640);
    }

    void einzelnDannDerAuszug()
    {
        QFETCH(QByteArray, art);
        QFETCH(QByteArrayList, einzeln);
        QFETCH(QByteArrayList, auszug);
        QFETCH(QStringList, erwartet);
        QFETCH(qint64, cent);
        // The rules text has six lines, counting the comment, and ends with a line break, so the
        // appended rule is number 7, the one the table refers to.
        const Umsatzregeln regeln =
            Umsatzregeln::ausText(k_regeln + QStringLiteral("Gegenseite;ist;Cafe Zentral;A5\n"));
        const auto kaffee = [](const QByteArray &referenz) {
            return camtEintrag("2026-11-10", "-3.20", "Cafe Zentral", referenz);
        };
        // Grows from file to file, so each reading knows all that were taken before it, as with
        // real files taken one after another.
        Bekannte bekannt;
        Betrag freizeit;
        for (const QByteArray &referenz : std::as_const(einzeln)) {
            const Einlesung e({LeseUmsaetze(camtNachricht(art, {kaffee(referenz)}), QStringLiteral("n.xml")), {}},
                              regeln, k_monat, bekannt);
            // Expense 5 is index 4. The total runs over all readings, because only there does an
            // entry booked twice or not at all show.
            freizeit += e.summen().at(4);
            for (const Journalzeile &z : LeseJournal(JournalAlsCsv(e.journalzeilen(kategorien())), u"j"_qs))
                bekannt.nimm(z);
        }
        QByteArrayList eintraege;
        for (const QByteArray &referenz : std::as_const(auszug))
            eintraege << kaffee(referenz);
        // The closing statement is always a 053, whatever the kind of the files before it.
        const Einlesung monat({LeseUmsaetze(camtNachricht("053", eintraege), QStringLiteral("a.xml")), {}}, regeln,
                              k_monat, bekannt);
        QCOMPARE(gruende(monat), erwartet);
        freizeit += monat.summen().at(4);
        QCOMPARE(freizeit, eur(cent));
    }

    // The bank's CSV export and its CAMT statement of the same days: the same
    // entries, whichever is taken first, for each layout; a fee names no
    // party (the CAMT file has only its further text), and comdirect's
    // export names no account.
    void csvUndCamtTreffenSich_data()
    {
        QTest::addColumn<QByteArray>("csv");
        // The beginning of the heading that both layouts of this bank share; they part ways only
        // at the column of the counterpart's account.
        const QByteArray sparkasse = "\"Auftragskonto\";\"Buchungstag\";\"Valutadatum\";\"Buchungstext\";"
                                     "\"Verwendungszweck\";\"Beguenstigter/Zahlungspflichtiger\";";
        // The export lists the fee first and the coffee second, the CAMT file the other way round,
        // so the match cannot rest on the order. The fee's party column is empty.
        QTest::newRow("Sparkasse CSV-CAMT")
            << sparkasse
                   + "\"Kontonummer/IBAN\";\"BIC (SWIFT-Code)\";\"Betrag\";\"Waehrung\";\"Info\";"
                     "\"Kundenreferenz (End-to-End)\"\r\n"
                     "\"DE14740618130000033626\";\"04.11.26\";\"04.11.26\";\"ENTGELT\";\"Kontof\xC3\xBChrung\";\"\";"
                     "\"\";\"\";\"-4,90\";\"EUR\";\"Umsatz gebucht\";\"E-2\"\r\n"
                     "\"DE14740618130000033626\";\"03.11.26\";\"03.11.26\";\"KARTE\";\"Kaffee\";"
                     "\"Caf\xC3\xA9 Kranz\";\"DE1\";\"X\";\"-3,20\";\"EUR\";\"Umsatz gebucht\";\"E-1\"\r\n";
        // Here the purpose is packed with the markers EREF+ and SVWZ+, from which the reader has
        // to take the text itself.
        QTest::newRow("Sparkasse CSV-MT940")
            << sparkasse
                   + "\"Kontonummer\";\"BLZ\";\"Betrag\";\"Waehrung\";\"Info\"\r\n"
                     "\"DE14740618130000033626\";\"04.11.26\";\"04.11.26\";\"ENTGELT\";\"SVWZ+Kontof\xC3\xBChrung\";"
                     "\"\";\"\";\"\";\"-4,90\";\"EUR\";\"Umsatz gebucht\"\r\n"
                     "\"DE14740618130000033626\";\"03.11.26\";\"03.11.26\";\"KARTE\";\"EREF+E-1SVWZ+Kaffee\";"
                     "\"Caf\xC3\xA9 Kranz\";\"DE1\";\"X\";\"-3,20\";\"EUR\";\"Umsatz gebucht\"\r\n";
        // The account stands once above the table, in groups with blanks, and not in each row, yet
        // it has to give the same key as the IBAN of the CAMT file.
        QTest::newRow("ING") << QByteArray("Umsatzanzeige;Datei erstellt am: 01.12.2026 08:14\n\n"
                                           "IBAN;DE14 7406 1813 0000 0336 26\n\n"
                                           "Buchung;Valuta;Auftraggeber/Empf\xC3\xA4nger;Buchungstext;Verwendungszweck;"
                                           "Betrag;W\xC3\xA4hrung\n"
                                           "04.11.2026;04.11.2026;;Entgelt;Kontof\xC3\xBChrung;-4,90;EUR\n"
                                           "03.11.2026;03.11.2026;Caf\xC3\xA9 Kranz;Lastschrift;Kaffee;-3,20;EUR\n");
        // Payer and payee have separate columns. For money out the payee is the counterpart; the
        // fee names only the payer, who must not be taken for it. Amounts may have a single
        // decimal: "-4,9" is 4.90.
        QTest::newRow("DKB") << QByteArray(
            "\"Konto\";\"Girokonto DE14740618130000033626\"\n\"\"\n"
            "\"Buchungsdatum\";\"Wertstellung\";\"Status\";\"Zahlungspflichtige*r\";"
            "\"Zahlungsempf\xC3\xA4nger*in\";\"Verwendungszweck\";\"Umsatztyp\";\"IBAN\";\"Betrag (\xE2\x82\xAC)\";"
            "\"Gl\xC3\xA4ubiger-ID\";\"Mandatsreferenz\";\"Kundenreferenz\"\n"
            "\"04.11.26\";\"04.11.26\";\"Gebucht\";\"Jana Muster\";\"\";\"Kontof\xC3\xBChrung\";"
            "\"Ausgang\";\"\";\"-4,9\";\"\";\"\";\"E-2\"\n"
            "\"03.11.26\";\"03.11.26\";\"Gebucht\";\"Jana Muster\";\"Caf\xC3\xA9 Kranz\";\"Kaffee\";"
            "\"Ausgang\";\"DE1\";\"-3,2\";\"\";\"\";\"E-1\"\n");
        // Party, purpose and reference share one column and have to be split at their labels. As
        // no account is named, the entries must meet without comparing it.
        QTest::newRow("comdirect") << QByteArray(
            ";\n\"Ums\xC3\xA4tze Girokonto\";\"Zeitraum: 30 Tage\";\n\n"
            "\"Buchungstag\";\"Wertstellung (Valuta)\";\"Vorgang\";\"Buchungstext\";\"Umsatz in EUR\";\n"
            "\"04.11.2026\";\"04.11.2026\";\"Entgelt\";\" Buchungstext: Kontof\xC3\xBChrung Ref. C2\";"
            "\"-4,90\";\n"
            "\"03.11.2026\";\"03.11.2026\";\"Lastschrift / Belastung\";"
            "\"Auftraggeber: Caf\xC3\xA9 Kranz Buchungstext: Kaffee Ref. C1\";\"-3,20\";\n");
    }

    void csvUndCamtTreffenSich()
    {
        QFETCH(QByteArray, csv);
        const QList<Umsatz> ausCsv = LeseUmsaetze(csv, QStringLiteral("a.csv"));
        const QList<Umsatz> ausCamt =
            LeseUmsaetze(camtNachricht("053", {camtEintrag("2026-11-03", "-3.20", "Caf\xC3\xA9 Kranz", "S-1"),
                                               camtEintrag("2026-11-04", "-4.90", {}, "S-2")}),
                         QStringLiteral("a.xml"));
        // Makes sure that heading, preamble and blank lines were recognised; entries lost there
        // would otherwise appear as a wrong match below.
        QCOMPARE(ausCsv.size(), 2);
        // If this text entered the key, the fee from the CSV file, whose party is empty, could
        // never match it.
        QCOMPARE(ausCamt.at(1).gegenseite, QStringLiteral("Entgelt Kontoführung")); // shown, but no party
        const Einlesung csvZuerst({ausCsv, {}}, {}, k_monat, {});
        const Einlesung camtZuerst({ausCamt, {}}, {}, k_monat, {});
        // Without rules the entries stay open, but they are noted in the journal and so are known
        // to the next reading.
        QCOMPARE(gruende(csvZuerst), (QStringList(2, QStringLiteral("nicht zugeordnet"))));
        const QStringList zweimal(2, QStringLiteral("bereits eingelesen"));
        // Both orders are tried, because what the journal remembers differs: from a CSV file it
        // may lack the account or the bank's reference, from a CAMT file the fee carries its
        // further text.
        QCOMPARE(gruende(Einlesung({ausCamt, {}}, {}, k_monat, nachJournal(csvZuerst))), zweimal);
        QCOMPARE(gruende(Einlesung({ausCsv, {}}, {}, k_monat, nachJournal(camtZuerst))), zweimal);
    }

    // A journal written before the columns Ziel and Referenz holds its keys
    // as they were formed then: the fee keyed by the bank's further text.
    // Nothing read before is booked again.
    void fruehereSchluesselGeltenWeiter()
    {
        const QList<Umsatz> u =
            LeseUmsaetze(camtNachricht("053", {camtEintrag("2026-11-03", "-3.20", "Caf\xC3\xA9 Kranz", "S-1"),
                                               camtEintrag("2026-11-04", "-4.90", {}, "S-2")}),
                         QStringLiteral("a.xml"));
        // Eight columns instead of the later ones, so reading must go by the heading. The fee's
        // key ends in its further text, a form that is no longer made from the entry today and has
        // to be tried in addition.
        const QByteArray frueher =
            "\xEF\xBB\xBF"
            "Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Schlüssel\r\n"
            "03.11.2026;-3,20;EUR;Café Kranz;;Ausgabe 3;Regel 2;"
            "DE14740618130000033626|2026-11-03|-32000|café kranz|1\r\n"
            "04.11.2026;-4,90;EUR;Entgelt Kontoführung;Entgelt Kontoführung;ignorieren;Regel 5;"
            "DE14740618130000033626|2026-11-04|-49000|entgelt kontoführung|1\r\n";
        Bekannte bekannt;
        for (const Journalzeile &z : LeseJournal(frueher, QStringLiteral("j")))
            bekannt.nimm(z);
        // Both entries are recognised, the coffee by a key that has stayed the same and the fee by
        // its earlier form.
        QCOMPARE(gruende(Einlesung({u, {}}, {}, k_monat, bekannt)),
                 (QStringList(2, QStringLiteral("bereits eingelesen"))));
        // Keys alone, as a set, are known all the same.
        const QSet<QString> schluessel{
            QStringLiteral("DE14740618130000033626|2026-11-04|-49000|entgelt kontoführung|1")};
        // The set holds only the fee's old key, so the coffee is new. This shows that the old form
        // works without the rest of the journal row and does not match too much.
        QCOMPARE(gruende(Einlesung({u, {}}, {}, k_monat, schluessel)),
                 (QStringList{"nicht zugeordnet", "bereits eingelesen"}));
    }

    // Balances: only in euros, and proposed only when later than the one
    // taken into that account this month; an earlier one is offered unticked.
    void kontostandAelterOderFremd_data()
    {
        // The date columns mean: "genommen" the day of the balance taken last into the account,
        // "gebucht" the day of its latest entry taken. An invalid date stands for none.
        QTest::addColumn<QByteArray>("saldo");
        QTest::addColumn<QDate>("genommen");
        QTest::addColumn<int>("angebote");
        QTest::addColumn<QDate>("gebucht");
        QTest::addColumn<bool>("vorgeschlagen");
        const QDate keins;
        QTest::newRow("none taken before") << QByteArray("2026-11-20 EUR 500.00") << keins << 1 << keins << true;
        QTest::newRow("later than the one taken")
            << QByteArray("2026-11-30 EUR 500.00") << QDate(2026, 11, 20) << 1 << keins << true;
        QTest::newRow("earlier than the one taken")
            << QByteArray("2026-11-20 EUR 500.00") << QDate(2026, 11, 30) << 1 << keins << false;
        // A balance of the same day is not later, so it is offered but not ticked.
        QTest::newRow("the same day as the one taken")
            << QByteArray("2026-11-30 EUR 500.00") << QDate(2026, 11, 30) << 1 << keins << false;
        // Entries taken up to 28 November are newer than a balance of the 20th, which would set
        // the account back; it is left to the user.
        QTest::newRow("earlier than an entry taken")
            << QByteArray("2026-11-20 EUR 500.00") << keins << 1 << QDate(2026, 11, 28) << false;
        // Against entries the same day is enough, since a closing balance includes the entries of
        // its day. Against an earlier balance it is not.
        QTest::newRow("on the day of the latest entry taken")
            << QByteArray("2026-11-28 EUR 500.00") << keins << 1 << QDate(2026, 11, 28) << true;
        // With no offer there is no tick to check; the last value is never compared, because the
        // test ends before.
        QTest::newRow("in Swiss francs") << QByteArray("2026-11-30 CHF 500.00") << keins << 0 << keins << false;
        QTest::newRow("another month") << QByteArray("2026-12-01 EUR 500.00") << keins << 0 << keins << false;
    }

    void kontostandAelterOderFremd()
    {
        QFETCH(QByteArray, saldo);
        QFETCH(QDate, genommen);
        QFETCH(int, angebote);
        QFETCH(QDate, gebucht);
        QFETCH(bool, vorgeschlagen);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pfad = dir.filePath(QStringLiteral("auszug.xml"));
        // A file on disk is needed because LeseKontoauszuege takes paths, not contents.
        QVERIFY(Testhilfe::schreibeDatei(pfad, camtNachricht("053", {}, saldo)));
        const Kontoauszug gelesen = LeseKontoauszuege({pfad});
        // The balance is read whatever its currency or month. Leaving it out is the work of
        // Einlesung, so an empty offer below does not come from the reader.
        QCOMPARE(gelesen.salden.size(), 1);
        QCOMPARE(gelesen.salden.at(0).waehrung, QString::fromLatin1(saldo.split(' ').at(1)));
        // Zero-initialised, so the other accounts hold invalid dates, that is, no balance taken.
        Kontostandtage tage{};
        tage.at(1) = genommen; // account 2
        Buchungstage letzte;
        // Entered in lower case and with blanks: Schluesselkonto must bring it to the same form as
        // the account in the file. An invalid day is not entered at all.
        if (gebucht.isValid())
            letzte.insert(Schluesselkonto(QStringLiteral("de14 7406 1813 0000 0336 26")), gebucht);
        const Einlesung e(gelesen, Umsatzregeln::ausText(QStringLiteral("IBAN;ist;DE14740618130000033626;K2\n")),
                          k_monat, {}, tage, letzte);
        QCOMPARE(e.kontostaende().size(), angebote);
        // Without an offer the accesses to at(0) below would run past the list.
        if (angebote == 0)
            return;
        QCOMPARE(e.kontostaende().at(0).konto, 2);
        QCOMPARE(e.kontostaende().at(0).betrag, eur(50000));
        QCOMPARE(e.kontostaende().at(0).vorgeschlagen, vorgeschlagen);
        // Another account's balance taken does not matter.
        Kontostandtage andere{};
        // Index 0 is account 1. Its day is as late as or later than each balance that gets here,
        // so mixing up the accounts would untick the offer.
        andere.at(0) = QDate(2026, 11, 30);
        QVERIFY(Einlesung(gelesen, Umsatzregeln::ausText(QStringLiteral("IBAN;ist;DE14740618130000033626;K2\n")),
                          k_monat, {}, andere)
                    .kontostaende()
                    .at(0)
                    .vorgeschlagen);
    }

    // The journal first, the month second: when the month cannot be written,
    // the journal is as it was (or gone again), and so is the month file.
    void journalUndMonatZusammen_data()
    {
        // The two starting points need different undoing: an existing journal has to be restored,
        // a new one removed.
        QTest::addColumn<bool>("journalVorher");
        QTest::newRow("journal replaced") << true;
        QTest::newRow("journal new") << false;
    }

    void journalUndMonatZusammen()
    {
        QFETCH(bool, journalVorher);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The files are addressed by bare names such as "202611.kbl", so the working directory
        // decides where they are written.
        QVERIFY(QDir::setCurrent(dir.path()));
        const QByteArray monatAlt = "alter Monat\r\n";
        const QByteArray journalAlt = "alte Umsätze\r\n";
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("202611.kbl"), monatAlt));
        if (journalVorher)
            QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("202611.umsaetze.csv"), journalAlt));
        // 54 lines of 40 characters. With a line end of two bytes the month file has 54 times 42,
        // that is 2,268 bytes.
        const QStringList zeilen(54, QString(40, u'x'));

        // Both written.
        QVERIFY(SpeichereMitJournal(zeilen, QStringLiteral("202611"), 1, [] { return QByteArray("neu\r\n"); }, {}));
        // The row function's text lands in the journal unchanged, replacing what was there.
        QCOMPARE(Testhilfe::liesDatei(QStringLiteral("202611.umsaetze.csv")), QByteArray("neu\r\n"));
        QCOMPARE(Testhilfe::liesDatei(QStringLiteral("202611.kbl")).size(), 54 * 42);
        // Both files are put back to their old state, so that the failing attempt below starts
        // from known contents and not from those just written.
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("202611.kbl"), monatAlt));
        if (journalVorher)
            QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("202611.umsaetze.csv"), journalAlt));
        else
            QVERIFY(QFile::remove(QStringLiteral("202611.umsaetze.csv")));

        // No file may grow beyond 1,000 bytes: the journal fits, the month does not.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, as above, a write beyond the limit fails with an error; by default
        // the signal would end the whole test program.
        rlimit vorher{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &vorher), 0);
        rlimit eng = vorher;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without special rights.
        eng.rlim_cur = 1000;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &eng), 0);
        QString meldung;
        // The exception is caught here so that the limit is lifted again in any case. No check
        // stands in between, since a failing one would leave the function with the limit in force.
        try {
            (void)SpeichereMitJournal(zeilen, QStringLiteral("202611"), 1, [] { return QByteArray("neu\r\n"); }, {});
        } catch (const Ausnahme &e) {
            meldung = e.meldung();
        }
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &vorher), 0);
        // The message is that of the month file, whose 2,268 bytes exceed the 1,000; the journal's
        // five bytes were written before.
        QCOMPARE(meldung, QStringLiteral("Stream-Write-Fehler"));
        QCOMPARE(Testhilfe::liesDatei(QStringLiteral("202611.kbl")), monatAlt);
        // A journal that existed is there again, and one that was created only for this attempt is
        // gone.
        QCOMPARE(QFileInfo::exists(QStringLiteral("202611.umsaetze.csv")), journalVorher);
        if (journalVorher)
            QCOMPARE(Testhilfe::liesDatei(QStringLiteral("202611.umsaetze.csv")), journalAlt);
        // Hidden files are listed too, so a temporary file or a backup left behind by the undoing
        // would be noticed.
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
                 journalVorher ? QStringList({"202611.kbl", "202611.umsaetze.csv"}) : QStringList({"202611.kbl"}));
    }

    // The journal cannot be written (a full disk): the message names the
    // journal and the cause, not the month file's "Stream-Write-Fehler", and
    // both files stay as they were.
    void journalAufVollerFestplatte()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString alt = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // Runs on every way out, including the return of a failed check. Being declared after the
        // directory object, it is destroyed first, so the process has left the directory before it
        // is removed.
        const auto zurueck = qScopeGuard([&] { QDir::setCurrent(alt); });
        const QByteArray monatAlt = "alter Monat\r\n";
        const QByteArray journalAlt = "alte Umsätze\r\n";
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("202611.kbl"), monatAlt));
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("202611.umsaetze.csv"), journalAlt));
        // The same month content as in the test before, 2,268 bytes when written.
        const QStringList zeilen(54, QString(40, u'x'));
        // The month (2,268 bytes) fits below the limit, the journal does not.
        const QByteArray journal(5000, 'x');
        // Wrapped in a function so that the helper can run it under the file size limit and hand
        // back the message of the exception.
        const auto speichere = [&] {
            (void)SpeichereMitJournal(zeilen, QStringLiteral("202611"), 1, [&] { return QByteArray(journal); }, {});
        };
        // The limit of 3,000 lies between the month's 2,268 and the journal's 5,000 bytes, so the
        // journal is the only one of the two that can fail.
        QCOMPARE(Testhilfe::meldungBeiDateigrenze(3000, speichere),
                 QStringLiteral("Datei 202611.umsaetze.csv kann nicht geschrieben werden: Datei zu groß"));
        QCOMPARE(Testhilfe::liesDatei(QStringLiteral("202611.kbl")), monatAlt);
        QCOMPARE(Testhilfe::liesDatei(QStringLiteral("202611.umsaetze.csv")), journalAlt);
        // Nothing but the two files remains, hidden ones included, so the failed journal has not
        // left a partial file.
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList({"202611.kbl", "202611.umsaetze.csv"}));
    }
};

// Runs without a graphical interface. As the Q_OBJECT class is defined in a source file, the moc
// output has to be included after it.
QTEST_GUILESS_MAIN(TestEinlesung)
#include "test_einlesung.moc"
