// The sheet: recomputation, automatic correction, entries and the selection.
#include "base/fehler.h"
#include "base/stringliste.h"
#include "ledger/verlauf.h"
#include "testblatt.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// The shown form of an amount, worked out here on its own: the magnitude
// rounded half away from zero to the cent, or to 12 significant digits from
// 11 integer digits on; from 10^12 on the exponent form, else grouped by
// three with two decimals; German separators.
QString anzeige(Betrag b)
{
    const bool negativ = b.einheiten() < 0;
    // The magnitude is taken in unsigned arithmetic, because the lowest 64-bit value has no
    // positive counterpart: 0 - uint64(min) gives 2^63, where negating it as signed would
    // overflow.
    std::uint64_t betrag = negativ ? 0 - std::uint64_t(b.einheiten()) : std::uint64_t(b.einheiten());
    // 10000 units make one whole, so dividing by 10000 leaves the integer part. Below 1 it counts
    // as no digits, not as the one digit of "0".
    const qsizetype ganzStellen = betrag < 10000 ? 0 : QString::number(betrag / 10000).size();
    std::uint64_t schritt = 100;
    if (ganzStellen >= 11) {
        // The step grows with the digits so that 12 significant ones remain: 11 integer digits
        // give 1000 units (one decimal), 12 give 10000 (whole numbers), 13 give 100000 (tens).
        schritt = 1;
        for (qsizetype i = 8; i < ganzStellen; ++i)
            schritt *= 10;
    }
    betrag = (betrag + schritt / 2) / schritt * schritt;
    // The integer digits are taken again after rounding, since the carry can add one:
    // 9999999999995000 has 12 before and 13 after, which moves it to the exponent form "1E12".
    const QString ganz = QString::number(betrag / 10000);
    // The sign is decided on the rounded magnitude: -40 units round to zero and lose the minus,
    // -50 round to a cent and keep it.
    const QString vorzeichen = negativ && betrag != 0 ? QStringLiteral("-") : QString();
    if (ganz.size() >= 13) {
        QString ziffern = ganz.left(12);
        // Trailing zeros of the mantissa go, but the first digit stays, so 2500000000000 reads
        // 2,5E12 and 10^12 reads 1E12 without a comma.
        while (ziffern.size() > 1 && ziffern.endsWith(u'0'))
            ziffern.chop(1);
        const QString rest = ziffern.size() > 1 ? u',' + ziffern.mid(1) : QString();
        return vorzeichen + ziffern.front() + rest + u'E' + QString::number(ganz.size() - 1);
    }
    QString gruppiert;
    for (qsizetype i = 0; i < ganz.size(); ++i) {
        // A point goes in where the digits still to come are a multiple of three, but not in front
        // of the first: 1234 gets it at i = 1, with three left.
        if (i > 0 && (ganz.size() - i) % 3 == 0)
            gruppiert += u'.';
        gruppiert += ganz.at(i);
    }
    // The remainder below one whole is cut to cents, already rounded above, and padded so that 4
    // cents read ",04".
    return vorzeichen + gruppiert + u',' + QString::number(betrag % 10000 / 100).rightJustified(2, u'0');
}

// Paints what the sheet tells, as the window does, and counts the strokes.
class MalUmgebung : public TestUmgebung
{
public:
    // One list for each Blattliste value, used as the index. They start empty and grow only
    // through the notifications, so a change the sheet fails to report shows up as a difference in
    // zeigt().
    std::array<QStringList, 8> listen{};
    std::array<QString, 3> texte{QStringLiteral("Trend:"), QStringLiteral("Summe:"), QStringLiteral("Fehler:")};
    int striche = 0;

    void zeileGeaendert(Blattliste liste, int zeile, const QString &text) override
    {
        QStringList &l = listen.at(size_t(liste));
        // A row may be overwritten or added directly after the last one, never further on. A
        // failing QVERIFY leaves just this function, so the test goes on but is marked as failed.
        QVERIFY(zeile >= 0 && zeile <= l.size());
        if (zeile == l.size())
            l.append(text);
        else
            l[zeile] = text;
        // Counts the call itself, even if the text is the same as before. That is what lets a test
        // notice a needless repaint.
        ++striche;
    }
    void listeGekuerzt(Blattliste liste, int anzahl) override
    {
        listen.at(size_t(liste)).resize(anzahl);
        ++striche;
    }
    void beschriftungGeaendert(Beschriftung beschriftung, const QString &text) override
    {
        texte.at(size_t(beschriftung)) = text;
        ++striche;
    }
    // Whether what was painted is what the sheet shows.
    [[nodiscard]] bool zeigt(const Blatt &blatt) const
    {
        // Compares whole lists, so a row too many or too few counts as a difference just as a
        // wrong text does.
        for (int l = 0; l < 8; ++l)
            if (listen.at(size_t(l)) != blatt.zeilen(Blattliste(l)))
                return false;
        for (int b = 0; b < 3; ++b)
            if (texte.at(size_t(b)) != blatt.text(Beschriftung(b)))
                return false;
        return true;
    }
};

// Pads on the left only. A text longer than the width is kept whole, so "-9,22337203685E14" stays
// at 17 characters in a 14-wide column.
QString rechts(const QString &text, int breite) { return text.rightJustified(breite, u' '); }
QString wert(Betrag b) { return rechts(anzeige(b), 14); }

// The texts the plain recomputation writes, by the names of the sheet's lists.
struct SchlichteTexte
{
    // texteVon() fills this struct by position, so the order of the fields here must match the
    // order of its initialiser.
    QStringList AusWerte, EinWerte, KontoWerte, summe_a, summe_e;
    QString Trend = QStringLiteral("Trend:"), Summe = QStringLiteral("Summe:"), Fehler = QStringLiteral("Fehler:");
};

// Row k of a list reads `text`; one past its last row is a new row.
void schreibe(QStringList &liste, int k, const QString &text)
{
    QVERIFY(k <= liste.size());
    if (k == liste.size())
        liste.append(text);
    else
        liste[k] = text;
}

// The recomputation written the plain way: every step writes its texts as it
// goes, and the correction computes everything again. The sheet must leave
// exactly what this leaves, on success and on a range error.
void rechneSchlicht(TestBlatt &t, SchlichteTexte &f)
{
    Blatt &b = t.blatt;
    // The rows of expenses (slots 1 to 20) and income (21 to 40) are written before anything is
    // summed, so they are up to date even when a later sum leaves the range.
    for (int k = 1; k <= 20; ++k) {
        schreibe(f.AusWerte, k - 1, wert(b.Werte[k]));
        schreibe(f.EinWerte, k - 1, wert(b.Werte[20 + k]));
    }
    b.SummeKonten = b.SummeVormonat = Betrag();
    for (int k = 1; k <= 6; ++k) {
        // The sums come before the row's text. If account 2 overflows, its row keeps the old text,
        // while SummeKonten holds the total up to account 1.
        b.SummeKonten += b.Werte[40 + k];
        b.SummeVormonat += b.KontoVormonat[k];
        schreibe(f.KontoWerte, k - 1, wert(b.Werte[40 + k]));
    }
    b.TrendWert = b.SummeKonten - b.SummeVormonat;
    f.Trend = QStringLiteral("Trend:") + wert(b.TrendWert);
    f.Summe = QStringLiteral("Summe:") + wert(b.SummeKonten);
    // Cleared only after the trend is done, so an error among the accounts leaves the previous
    // totals of expenses and income standing.
    b.SummeAusgaben = b.SummeEinnahmen = Betrag();
    for (int k = 1; k <= 20; ++k) {
        b.SummeAusgaben += b.Werte[k];
        // The running total is written at every step, not once at the end. After an overflow the
        // row therefore shows the last partial sum that still fitted.
        schreibe(f.summe_a, 0, wert(b.SummeAusgaben));
        b.SummeEinnahmen += b.Werte[20 + k];
        // The income total carries a trailing blank inside the 14 characters, so its digits end
        // one column further left than those of the expenses.
        schreibe(f.summe_e, 0, rechts(anzeige(b.SummeEinnahmen) + u' ', 14));
    }
    // Only the final result has to fit the range, not the steps between: max + 1 - 1 gives max.
    // Added one by one as Betrag values, the first step would already fail.
    b.FehlerWert = ExakteSumme().plus(b.TrendWert).plus(b.SummeAusgaben).minus(b.SummeEinnahmen).ergebnis();
    // 13 characters here against 14 for the others, as "Fehler:" is one letter longer than
    // "Trend:" and "Summe:"; all three lines come to 20.
    f.Fehler = QStringLiteral("Fehler:") + rechts(anzeige(b.FehlerWert), 13);
    if (t.umgebung.autokorrektur) {
        // Slot 20 is the balancing expense. With a trend of -100 and expenses of 50 the
        // discrepancy is -50, so the slot rises by 50, the expenses become 100 and the next run
        // finds 0.
        b.Werte[20] -= b.FehlerWert;
        // The nested run sets FehlerWert anew, which ends the loop. At 100 units (one cent) or
        // less there is no further run: slot 20 is corrected, but its row and the totals still
        // show the state before.
        while (b.FehlerWert.einheiten() > 100 || b.FehlerWert.einheiten() < -100)
            rechneSchlicht(t, f);
    }
    // Counted once per run, so a correction with a nested run adds two. A range error leaves
    // before this line and adds nothing.
    ++t.umgebung.fokusAnfragen;
}

// The texts the sheet shows, as the plain recomputation keeps them.
SchlichteTexte texteVon(const TestBlatt &t)
{
    return {t.zeilen(Blattliste::AusWerte), t.zeilen(Blattliste::EinWerte), t.zeilen(Blattliste::KontoWerte),
            t.zeilen(Blattliste::SummeA),   t.zeilen(Blattliste::SummeE),   t.text(Beschriftung::Trend),
            t.text(Beschriftung::Summe),    t.text(Beschriftung::Fehler)};
}

// Everything a recomputation leaves behind, and the message of its error.
QStringList spuren(const TestBlatt &t, const SchlichteTexte &f, const QString &fehler)
{
    // The error's message comes first, empty if there was none, then the number of completed runs.
    // Two sheets thus differ even if they end with the same amounts but got there in a different
    // number of runs.
    QStringList s{fehler, QString::number(t.umgebung.fokusAnfragen)};
    const Blatt &b = t.blatt;
    for (int slot = 1; slot <= 46; ++slot)
        s << QString::number(b.Werte[slot].einheiten());
    for (const Betrag w :
         {b.TrendWert, b.SummeKonten, b.SummeVormonat, b.FehlerWert, b.SummeAusgaben, b.SummeEinnahmen})
        s << QString::number(w.einheiten());
    // The bar closes each list, so that a row missing in one and extra in the next cannot give the
    // same sequence.
    for (const QStringList *l : {&f.AusWerte, &f.EinWerte, &f.KontoWerte, &f.summe_a, &f.summe_e})
        s << *l << QStringLiteral("|");
    return s << f.Trend << f.Summe << f.Fehler;
}
} // namespace

// Qt Test runs each private slot as a test and takes the rows for it from the slot of the same
// name ending in _data. The class has no fields; each test builds its own sheet, so none relies on
// the order.
class TestRechnung : public QObject
{
    Q_OBJECT

private slots:
    void frischesBlatt()
    {
        TestBlatt t;
        t.blatt.Berechne();
        QCOMPARE(t.zeilen(Blattliste::AusWerte), QStringList(20, QStringLiteral("          0,00")));
        QCOMPARE(t.zeilen(Blattliste::EinWerte), QStringList(20, QStringLiteral("          0,00")));
        QCOMPARE(t.zeilen(Blattliste::KontoWerte), QStringList(6, QStringLiteral("          0,00")));
        QCOMPARE(t.zeilen(Blattliste::SummeA), QStringList{QStringLiteral("          0,00")});
        QCOMPARE(t.zeilen(Blattliste::SummeE), QStringList{QStringLiteral("         0,00 ")});
        QCOMPARE(t.text(Beschriftung::Trend), QStringLiteral("Trend:          0,00"));
        QCOMPARE(t.text(Beschriftung::Summe), QStringLiteral("Summe:          0,00"));
        QCOMPARE(t.text(Beschriftung::Fehler), QStringLiteral("Fehler:         0,00"));
        // One run even with the correction on, since a discrepancy of zero needs no second one.
        QCOMPARE(t.umgebung.fokusAnfragen, 1);
    }

    void buchungen_data()
    {
        QTest::addColumn<int>("zeiger");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("vorher");
        QTest::addColumn<qint64>("nachher");
        QTest::addColumn<bool>("geaendert");
        // The amounts are in units of a ten-thousandth: 12,345 would be 123450, and the booking
        // drops the half cent to 123400 instead of rounding up.
        QTest::newRow("cut to cents") << 3 << "12,345" << qint64(0) << qint64(123400) << true;
        QTest::newRow("negative lowers") << 5 << "-5" << qint64(100000) << qint64(50000) << true;
        // 0,004 is 40 units and is cut to nothing. The entry still counts as valid and triggers a
        // recomputation, but the slot and the changed state stay as they are.
        QTest::newRow("below a cent") << 7 << "0,004" << qint64(10000) << qint64(10000) << false;
        QTest::newRow("income") << 25 << "1000" << qint64(0) << qint64(10000000) << true;
        QTest::newRow("account") << 46 << "+2,5e1" << qint64(0) << qint64(250000) << true;
    }

    void buchungen()
    {
        QFETCH(int, zeiger);
        QFETCH(QString, text);
        QFETCH(qint64, vorher);
        QFETCH(qint64, nachher);
        QFETCH(bool, geaendert);
        TestBlatt t(false);
        t.blatt.waehleSlot(zeiger);
        t.blatt.Werte[zeiger] = Betrag::ausEinheiten(vorher);
        // The reference is set after the starting amount, so Geaendert() answers for the booking
        // alone.
        t.blatt.setzeBezugspunkt();
        QVERIFY(t.blatt.BucheEingabe(text));
        QCOMPARE(t.blatt.Werte[zeiger].einheiten(), nachher);
        QCOMPARE(t.blatt.Geaendert(), geaendert);
        QCOMPARE(t.umgebung.fokusAnfragen, 1); // recomputed once
        QVERIFY(t.umgebung.hinweise.isEmpty());
    }

    void buchungAnzeige()
    {
        TestBlatt t(false);
        t.blatt.waehleSlot(3);
        QVERIFY(t.blatt.BucheEingabe(QStringLiteral("12,345")));
        // Rows count from 0 and slots from 1, so slot 3 is row 2. Row and total both show the cut
        // amount.
        QCOMPARE(t.zeile(Blattliste::AusWerte, 2), QStringLiteral("         12,34"));
        QCOMPARE(t.zeile(Blattliste::SummeA, 0), QStringLiteral("         12,34"));
    }

    void ungueltigeEingabe_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal point") << "12.5";
        QTest::newRow("empty") << "";
        // In units this is 92233720368547759, one more than the largest 64-bit value divided by
        // 100. The amount itself would fit the range, yet the entry is refused.
        QTest::newRow("beyond cut limit") << "9223372036854,7759";
        QTest::newRow("beyond range") << "1e20";
    }

    void ungueltigeEingabe()
    {
        QFETCH(QString, text);
        TestBlatt t;
        t.blatt.waehleSlot(2);
        QVERIFY(!t.blatt.BucheEingabe(text));
        QCOMPARE(t.umgebung.hinweise, QStringList{QStringLiteral("Keine gültige Eingabe!")});
        QCOMPARE(t.umgebung.fokusAnfragen, 0); // no recomputation
        QCOMPARE(t.blatt.Werte[2], Betrag());
        QVERIFY(!t.blatt.Geaendert());
        // The lists are still empty because the sheet has not been computed once; a refused entry
        // does not fill them either.
        QCOMPARE(t.zeilen(Blattliste::AusWerte).size(), 0);
    }

    void korrektur_data()
    {
        QTest::addColumn<bool>("autokorrektur");
        QTest::addColumn<qint64>("slot20");
        QTest::addColumn<QString>("ausgaben");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("slot20Text");
        QTest::newRow("ticked") << true << qint64(500000) << "        100,00"
                                << "Fehler:         0,00"
                                << "         50,00";
        QTest::newRow("unticked") << false << qint64(0) << "         50,00"
                                  << "Fehler:       -50,00"
                                  << "          0,00";
    }

    void korrektur()
    {
        // Previous balance 1000, account 900, expense 50: trend -100, discrepancy -50.
        QFETCH(bool, autokorrektur);
        QFETCH(qint64, slot20);
        QFETCH(QString, ausgaben);
        QFETCH(QString, fehler);
        QFETCH(QString, slot20Text);
        TestBlatt t(autokorrektur);
        // Set directly in the array, without a booking, so nothing is recomputed until the single
        // Berechne() below.
        t.blatt.KontoVormonat[1] = TestBlatt::eur(1000);
        t.blatt.Werte[41] = TestBlatt::eur(900);
        t.blatt.Werte[1] = TestBlatt::eur(50);
        t.blatt.Berechne();
        QCOMPARE(t.blatt.TrendWert, TestBlatt::eur(-100));
        QCOMPARE(t.blatt.Werte[20].einheiten(), slot20);
        QCOMPARE(t.zeile(Blattliste::SummeA, 0), ausgaben);
        QCOMPARE(t.text(Beschriftung::Fehler), fehler);
        // The row shows the corrected 50,00 only because the discrepancy was above a cent and a
        // second run rewrote it.
        QCOMPARE(t.zeile(Blattliste::AusWerte, 19), slot20Text);
        QCOMPARE(t.blatt.FehlerWert.einheiten(), autokorrektur ? 0 : -500000);
    }

    void korrekturEinesCentsNochNichtGezeigt_data()
    {
        QTest::addColumn<qint64>("fehler");
        QTest::addColumn<QString>("fehlerText");
        QTest::addColumn<QString>("slot20Text"); // after the next recomputation
        // One cent is exactly 100 units and does not exceed the limit for a second run, so both
        // signs of it are the largest cases that stay unshown.
        QTest::newRow("-1 cent") << qint64(-100) << "Fehler:        -0,01"
                                 << "          0,01";
        QTest::newRow("+1 cent") << qint64(100) << "Fehler:         0,01"
                                 << "         -0,01";
        QTest::newRow("-1 unit") << qint64(-1) << "Fehler:         0,00"
                                 << "          0,00";
    }

    void korrekturEinesCentsNochNichtGezeigt()
    {
        QFETCH(qint64, fehler);
        QFETCH(QString, fehlerText);
        QFETCH(QString, slot20Text);
        TestBlatt t;
        // With all accounts at zero the trend is 0 minus the previous total, so a previous total
        // of -fehler yields a discrepancy of exactly fehler.
        t.blatt.KontoVormonat[1] = Betrag::ausEinheiten(-fehler);
        t.blatt.Berechne();
        // Booked, but not shown until the next recomputation.
        QCOMPARE(t.blatt.Werte[20].einheiten(), -fehler);
        QCOMPARE(t.blatt.FehlerWert.einheiten(), fehler);
        QCOMPARE(t.zeile(Blattliste::AusWerte, 19), QStringLiteral("          0,00"));
        QCOMPARE(t.text(Beschriftung::Fehler), fehlerText);
        QCOMPARE(t.umgebung.fokusAnfragen, 1);
        // This run counts the corrected slot 20 among the expenses, which cancels the trend, and
        // writes its row. A single unit is still shown as 0,00 though it is booked.
        t.blatt.Berechne();
        QCOMPARE(t.blatt.FehlerWert.einheiten(), 0);
        QCOMPARE(t.zeile(Blattliste::AusWerte, 19), slot20Text);
    }

    void korrekturHaeltDasBlattImGleichgewicht()
    {
        TestBlatt t;
        t.blatt.KontoVormonat[2] = TestBlatt::eur(1000);
        t.blatt.Berechne();
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(1000)); // all zero, previous total 1000
        QCOMPARE(t.umgebung.fokusAnfragen, 2);             // a second run

        // Selects the slot first, as BucheEingabe() books into the selected one. The QVERIFY ends
        // only the lambda, so the checks after a failed booking still run.
        const auto buche = [&t](int slot, const char *text) {
            t.blatt.waehleSlot(slot);
            QVERIFY(t.blatt.BucheEingabe(QString::fromLatin1(text)));
        };
        // Slot 20 goes to 1030, the discrepancy to 30, and the correction takes the 30 off again.
        buche(20, "30");
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(1000)); // taken back
        buche(4, "100");
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(900));
        // Income works the other way: 50 more of it makes the discrepancy -50, so slot 20 rises
        // from 900 to 950.
        buche(30, "50");
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(950));
        // The account lifts the trend from -1000 to -800; expenses of 100 + 950 less income of 50
        // leave 200 over, which comes off slot 20.
        buche(45, "200");
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(750));
        QCOMPARE(t.text(Beschriftung::Fehler), QStringLiteral("Fehler:         0,00"));

        // Unticking takes back nothing.
        t.umgebung.autokorrektur = false;
        buche(4, "1");
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(750));
        QCOMPARE(t.blatt.FehlerWert, TestBlatt::eur(1));
    }

    void bereichsfehlerHaeltAmFehlschlagendenSchritt()
    {
        TestBlatt t(false);
        // A first run fills the lists and labels with zeros, so the checks below can tell a row
        // left untouched from one rewritten.
        t.blatt.Berechne();
        const auto max = Betrag::ausEinheiten(std::numeric_limits<qint64>::max());
        t.blatt.Werte[41] = max;
        t.blatt.Werte[42] = max;
        t.blatt.Werte[1] = TestBlatt::eur(7);
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, t.blatt.Berechne());
        // Steps before the failing sum are done, those after it are not.
        QCOMPARE(t.zeile(Blattliste::AusWerte, 0), QStringLiteral("          7,00"));
        QCOMPARE(t.zeile(Blattliste::KontoWerte, 0), QStringLiteral("9,22337203685E14")); // wider than the row
        QCOMPARE(t.zeile(Blattliste::KontoWerte, 1), QStringLiteral("          0,00"));
        // The first account was added; the failed second addition left the total as it was.
        QCOMPARE(t.blatt.SummeKonten, max);
        QCOMPARE(t.text(Beschriftung::Trend), QStringLiteral("Trend:          0,00"));
        QCOMPARE(t.blatt.SummeAusgaben, Betrag());

        // A booking whose sum leaves the range keeps the slot.
        TestBlatt u(false);
        u.blatt.waehleSlot(5);
        u.blatt.Werte[5] = max;
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, u.blatt.BucheEingabe(QStringLiteral("1")));
        QCOMPARE(u.blatt.Werte[5], max);
        // Changed only because max was put into the slot by hand and no reference was set
        // afterwards; the booking itself altered nothing.
        QVERIFY(u.blatt.Geaendert());
        QCOMPARE(u.umgebung.fokusAnfragen, 0);
    }

    void fehlerAusDreiTermenExakt()
    {
        // Trend + expenses - income leaves the range on the way, not at the end.
        TestBlatt t(false);
        // max / 2 + 1 is 2^62, so two of them make 2^63, one more than the largest value.
        const auto gross = Betrag::ausEinheiten(std::numeric_limits<qint64>::max() / 2 + 1);
        t.blatt.Werte[41] = gross;
        t.blatt.Werte[42] = gross;
        t.blatt.Werte[1] = TestBlatt::eur(1);
        t.blatt.Werte[21] = TestBlatt::eur(2);
        QVERIFY_THROWS_EXCEPTION(BereichsFehler, t.blatt.Berechne()); // SummeKonten itself overflows
        TestBlatt u(false);
        // Trend is max, expenses and income one unit each. Every single sum fits; only trend plus
        // expenses, taken alone, would not.
        u.blatt.Werte[41] = Betrag::ausEinheiten(std::numeric_limits<qint64>::max());
        u.blatt.Werte[1] = Betrag::ausEinheiten(1);
        u.blatt.Werte[21] = Betrag::ausEinheiten(1);
        u.blatt.Berechne(); // max + 1 - 1
        QCOMPARE(u.blatt.FehlerWert.einheiten(), std::numeric_limits<qint64>::max());
    }

    // A row's text, as the sheet formats it and as the plain recomputation below does.
    void werttexte_data()
    {
        QTest::addColumn<qint64>("einheiten");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "          0,00";
        QTest::newRow("below half a cent, negative") << qint64(-40) << "          0,00";
        QTest::newRow("half a cent, negative") << qint64(-50) << "         -0,01";
        QTest::newRow("half a cent up") << qint64(12350) << "          1,24";
        QTest::newRow("grouped") << qint64(12345600) << "      1.234,56";
        // Sign, grouping points and comma count towards the 14 characters, which leaves one blank
        // here.
        QTest::newRow("grouped, negative") << qint64(-12345678900) << " -1.234.567,89";
        QTest::newRow("11 integer digits") << qint64(123456789012500) << "12.345.678.901,30";
        QTest::newRow("12 integer digits") << qint64(1234567890123450) << "123.456.789.012,00";
        // 999999999999,5 has 12 integer digits and is rounded to whole numbers; the carry makes it
        // 10^12 and so the exponent form.
        QTest::newRow("carried to 10^12") << qint64(9999999999995000) << "          1E12";
        QTest::newRow("exponent") << qint64(12345678901234500) << "1,23456789012E12";
        QTest::newRow("exponent, negative") << qint64(-25000000000000000) << "       -2,5E12";
        QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << "-9,22337203685E14";
    }

    void werttexte()
    {
        QFETCH(qint64, einheiten);
        QFETCH(QString, text);
        // Sheet and plain form are each held against the fixed text, so the comparison with random
        // sheets further down cannot pass by both being wrong in the same way for these cases.
        QCOMPARE(Blatt::werttext(Betrag::ausEinheiten(einheiten)), text);
        QCOMPARE(wert(Betrag::ausEinheiten(einheiten)), text);
    }

    void wieDieSchlichteRechnung()
    {
        // Random sheets, from small amounts to sums that leave the range at
        // each step, with and without the correction, computed several times
        // in a row with one slot changed in between.
        QRandomGenerator zufall(20261216);
        const auto betrag = [&zufall] {
            constexpr qint64 max = std::numeric_limits<qint64>::max();
            // One draw in twenty each goes near the top, near the bottom, near half the range and
            // below a cent. The other sixteen are whole cents from -10000,00 to 9999,99, so most
            // sums stay in range.
            switch (zufall.bounded(20)) {
            case 0:
                return Betrag::ausEinheiten(max - zufall.bounded(1000));
            case 1:
                return Betrag::ausEinheiten(-max + zufall.bounded(1000));
            case 2:
                return Betrag::ausEinheiten(max / 2 + zufall.bounded(1000));
            case 3:
                return Betrag::ausEinheiten(qint64(zufall.bounded(200)) - 100); // below a cent
            default:
                return Betrag::ausEinheiten(qint64(zufall.bounded(2000000)) * 100 - 100000000);
            }
        };
        for (int fall = 0; fall < 3000; ++fall) {
            const bool autokorrektur = zufall.bounded(4) != 0;
            TestBlatt neu(autokorrektur);
            TestBlatt schlicht(autokorrektur);
            // Kept across the three rounds, as the sheet keeps its lists. After an error the next
            // round therefore starts from the half-finished texts.
            SchlichteTexte texte;
            for (int runde = 0; runde < 3; ++runde) {
                // 52 draws cover the 46 slots and the 6 previous balances with repetition, so some
                // are hit twice and others stay zero. Later rounds change a single one.
                const int anzahl = runde == 0 ? 52 : 1;
                for (int i = 0; i < anzahl; ++i) {
                    const int slot = int(zufall.bounded(52)) + 1;
                    // Drawn once, before the inner loop, so both sheets receive the same amount.
                    const Betrag b = zufall.bounded(3) == 0 ? Betrag() : betrag();
                    for (TestBlatt *t : {&neu, &schlicht}) {
                        if (slot <= 46)
                            t->blatt.Werte[slot] = b;
                        else
                            t->blatt.KontoVormonat[slot - 46] = b;
                    }
                }
                QString fehlerNeu, fehlerSchlicht;
                try {
                    neu.blatt.Berechne();
                } catch (const Ausnahme &a) {
                    fehlerNeu = a.meldung();
                }
                try {
                    rechneSchlicht(schlicht, texte);
                } catch (const Ausnahme &a) {
                    fehlerSchlicht = a.meldung();
                }
                // Compared after errors too: the state left behind by a failed run must match in
                // every slot, sum and text.
                QCOMPARE(spuren(neu, texteVon(neu), fehlerNeu), spuren(schlicht, texte, fehlerSchlicht));
            }
        }
    }

    void loeschenUndZeiger()
    {
        TestBlatt t(false);
        t.blatt.Werte[12] = TestBlatt::eur(5);
        t.blatt.setzeBezugspunkt();
        t.blatt.waehleSlot(12);
        t.blatt.LoescheWert();
        QCOMPARE(t.blatt.Werte[12], Betrag());
        QVERIFY(t.blatt.Geaendert()); // 5 euros that would be lost
        t.blatt.Werte[12] = TestBlatt::eur(5);
        QVERIFY(!t.blatt.Geaendert()); // back to the reference: nothing to lose
        // Writing to the array does not touch the texts: the row still shows what the deletion
        // wrote, although the slot holds 5 again.
        QCOMPARE(t.zeile(Blattliste::AusWerte, 11), QStringLiteral("          0,00"));

        t.blatt.waehleSlot(46);
        // Downwards means a higher slot number. The selection stops at 46 and at 1 and does not
        // wrap round.
        t.blatt.ZeigerAbwaerts();
        QCOMPARE(t.blatt.Zeiger(), 46);
        t.blatt.ZeigerAufwaerts();
        QCOMPARE(t.blatt.Zeiger(), 45);
        t.blatt.waehleSlot(1);
        t.blatt.ZeigerAufwaerts();
        QCOMPARE(t.blatt.Zeiger(), 1);
        t.blatt.ZeigerAbwaerts();
        QCOMPARE(t.blatt.Zeiger(), 2);
    }

    void leereListenWerdenAufgefuellt()
    {
        TestBlatt t;
        t.blatt.Berechne();
        // The second run must overwrite the rows of the first instead of adding to them.
        t.blatt.Berechne();
        QCOMPARE(t.zeilen(Blattliste::AusWerte).size(), 20);
        QCOMPARE(t.zeilen(Blattliste::EinWerte).size(), 20);
        QCOMPARE(t.zeilen(Blattliste::KontoWerte).size(), 6);
        QCOMPARE(t.zeilen(Blattliste::SummeA).size(), 1);
        QCOMPARE(t.zeilen(Blattliste::SummeE).size(), 1);
    }

    // A booking that did not happen leaves undo and redo as they were; one
    // that happens ends the redo.
    void verlaufNachAbgelehnterBuchung()
    {
        TestBlatt t;
        Verlauf v;
        t.blatt.waehleSlot(1);
        const Blatt::Aufnahme leer = t.blatt.nimm();
        v.vorBuchung(t.blatt);
        QVERIFY(t.blatt.BucheEingabe(QStringLiteral("10")));
        const Blatt::Aufnahme gebucht = t.blatt.nimm();
        QVERIFY(v.rueckgaengig(t.blatt));
        QVERIFY(t.blatt.nimm() == leer);

        v.vorBuchung(t.blatt);
        QVERIFY(!t.blatt.BucheEingabe(QStringLiteral("abc")));
        // Drops the state saved for the refused booking. The redo checked next shows that neither
        // saving nor dropping has ended it.
        v.verwirf();
        QVERIFY(v.wiederholen(t.blatt));
        QVERIFY(t.blatt.nimm() == gebucht);
        QVERIFY(v.rueckgaengig(t.blatt));
        QVERIFY(t.blatt.nimm() == leer);
        QVERIFY(!v.rueckgaengig(t.blatt)); // nothing left behind by the rejected one

        v.vorBuchung(t.blatt);
        QVERIFY(t.blatt.BucheEingabe(QStringLiteral("5")));
        QVERIFY(!v.wiederholen(t.blatt));
    }

    // Whoever shows the sheet is told every text that changes, and only
    // those: names, bookings, undo and redo, a sheet cleared.
    void ansichtFolgtDemBlatt()
    {
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
        // Declared before the sheet, which is given a reference to it, and so destroyed after it.
        MalUmgebung umgebung;
        umgebung.autokorrektur = false;
        Blatt blatt(umgebung);
        Verlauf verlauf;
        blatt.zeigeNamen(QStringList(20, QStringLiteral("Ausgabe    ")), QStringList(20, QStringLiteral("Einnahme   ")),
                         QStringList(6, QStringLiteral("Konto      ")));
        blatt.Berechne();
        QVERIFY(umgebung.zeigt(blatt));
        QCOMPARE(umgebung.listen.at(size_t(Blattliste::AusWerte)).size(), 20);
        // The names were handed over padded with blanks; name() returns them without.
        QCOMPARE(blatt.name(Blatt::kontoSlot(6)), QStringLiteral("Konto"));

        const int vorher = umgebung.striche;
        blatt.Berechne();
        QCOMPARE(umgebung.striche, vorher); // nothing changed, nothing painted

        blatt.waehleSlot(3);
        verlauf.vorBuchung(blatt);
        QVERIFY(blatt.BucheEingabe(QStringLiteral("12,50")));
        QVERIFY(umgebung.zeigt(blatt));
        // The row, the expenses' total and the discrepancy: three strokes.
        QCOMPARE(umgebung.striche, vorher + 3);
        QCOMPARE(blatt.zeile(Blattliste::AusWerte, 2), QStringLiteral("         12,50"));

        QVERIFY(verlauf.rueckgaengig(blatt));
        QVERIFY(umgebung.zeigt(blatt));
        QCOMPARE(blatt.zeile(Blattliste::AusWerte, 2), QStringLiteral("          0,00"));
        QVERIFY(verlauf.wiederholen(blatt));
        QVERIFY(umgebung.zeigt(blatt));
        QCOMPARE(blatt.zeile(Blattliste::AusWerte, 2), QStringLiteral("         12,50"));

        blatt.leereAnzeige();
        blatt.leereBeschriftung(Beschriftung::Fehler);
        QVERIFY(umgebung.zeigt(blatt));
        QVERIFY(blatt.zeilen(Blattliste::AusNamen).isEmpty() && blatt.zeilen(Blattliste::KontoWerte).isEmpty());
        // The total's list keeps one empty row, while the lists of names and accounts lose all of
        // theirs.
        QCOMPARE(blatt.zeilen(Blattliste::SummeA), QStringList{QString()});
        QCOMPARE(blatt.text(Beschriftung::Fehler), QString());
        QCOMPARE(blatt.name(Blatt::kontoSlot(6)), QString());
        QVERIFY_THROWS_EXCEPTION(ListenIndexFehler, (void)blatt.zeile(Blattliste::AusNamen, 0));
    }

    void listenIndexFehler()
    {
        SpeicherListe l;
        l.schreibe(0, QStringLiteral("a"));
        l.schreibe(1, QStringLiteral("b"));
        // Writing at index 0 replaces the row; the two writes before, each at the current end,
        // appended.
        l.schreibe(0, QStringLiteral("c"));
        QCOMPARE(l.alle(), (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
        try {
            (void)l.lies(2);
            // Reached only if lies(2) returns. The try block is written out because the message is
            // checked as well as the type.
            QFAIL("no error");
        } catch (const ListenIndexFehler &e) {
            QCOMPARE(e.meldung(), QStringLiteral("Der Index der Liste überschreitet das Maximum (2)"));
        }
        // With two rows, index 2 would append; 3 would leave a gap and is refused.
        QVERIFY_THROWS_EXCEPTION(ListenIndexFehler, l.schreibe(3, QString()));
        QVERIFY_THROWS_EXCEPTION(ListenIndexFehler, (void)l.lies(-1));
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc file below has to be included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRechnung)
#include "test_blatt.moc"
