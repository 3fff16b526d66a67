// The monthly report: its 44 lines, and the saved RTF read back by a real RTF
// reader (LibreOffice).
#include "base/fehler.h"
#include "report/bericht.h"
#include "storage/namensdatei.h"
#include "testblatt.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The expected lines are built from these: 12 blanks of margin plus 54 characters of text make a
// full line of 66 characters.
const QString EINZUG(12, u' ');
const QString LINIE = EINZUG + QString(54, u'_');

// A sheet with names and values: expense k named "Ausgabe k", income
// "Einnahme k"; the first `einnahmen` incomes only.
void fuelle(TestBlatt &t, int einnahmen = 20)
{
    // Expenses always get 20 names and accounts 6; only the income list can come out shorter,
    // which zuWenigZeilen() uses to provoke an error.
    QStringList ausgaben, eingaben, konten;
    for (int k = 1; k <= 20; ++k) {
        ausgaben << FitteName(QStringLiteral("Ausgabe %1").arg(k));
        if (k <= einnahmen)
            eingaben << FitteName(QStringLiteral("Einnahme %1").arg(k));
    }
    for (int k = 1; k <= 6; ++k)
        konten << FitteName(QStringLiteral("Konto %1").arg(k));
    t.blatt.zeigeNamen(ausgaben, eingaben, konten);
}

QStringList bericht(TestBlatt &t, const QString &monat) { return ErstelleBericht(t.blatt, monat); }
} // namespace

// QTest runs each private slot as a test of its own. Each one builds its own TestBlatt, so no
// values carry over and the slots do not depend on their order.
class TestBericht : public QObject
{
    Q_OBJECT

private slots:
    void beispiel()
    {
        TestBlatt t(false);
        fuelle(t);
        // Amounts are held in units of a ten-thousandth, so 12345000 is 1.234,50. The rows checked
        // below show how Werte is divided: expenses start at index 1, incomes at 21 and accounts
        // at 41.
        t.blatt.Werte[1] = Betrag::ausEinheiten(12345000); // 1.234,50
        t.blatt.Werte[21] = TestBlatt::eur(2000);
        t.blatt.Werte[41] = Betrag::ausEinheiten(152507500); // 15.250,75
        // The trend is the account total less that of the month before: 15.250,75 - 16.485,25 =
        // -1.234,50. Incomes less expenses give 765,50 instead, so the two deliberately disagree;
        // the check for "Fehler" below relies on that.
        t.blatt.KontoVormonat[1] = TestBlatt::eur(16485, 25);
        t.blatt.Berechne();
        const QStringList z = bericht(t, QStringLiteral("Oktober 2004"));
        QCOMPARE(z.size(), 44);
        // 12 blanks, 16 letters of title, 26 blanks and 12 characters of month add up to 66: the
        // month is set flush right.
        QCOMPARE(z[0],
                 EINZUG + QStringLiteral("Budgetlotsenbuch") + QString(26, u' ') + QStringLiteral("Oktober 2004"));
        QCOMPARE(z[1], QString());
        QCOMPARE(z[2], QString());
        for (int i : {3, 6, 28, 31, 39, 43})
            QCOMPARE(z[i], LINIE);
        for (int i : {4, 7, 29, 32, 40})
            QCOMPARE(z[i], QString());
        QCOMPARE(z[5], EINZUG + QStringLiteral("Ausgaben:                   Einnahmen:"));
        // Row k of the 20 stands in z[7 + k], so the block runs from z[8] to z[27]. Each half is a
        // name of 12 and an amount of 14 characters, with two blanks between the halves: 26 + 2 +
        // 26 = 54.
        QCOMPARE(z[8], EINZUG + QStringLiteral("Ausgabe 1         1.234,50  Einnahme 1        2.000,00"));
        QCOMPARE(z[27], EINZUG + QStringLiteral("Ausgabe 20            0,00  Einnahme 20           0,00"));
        QCOMPARE(z[30],
                 QString(30, u' ') + QStringLiteral("1.234,50") + QString(20, u' ') + QStringLiteral("2.000,00"));
        // Account k stands in z[32 + k]. The 40 blanks are the margin, the left half and the gap
        // (12 + 26 + 2), which puts the accounts under the incomes.
        QCOMPARE(z[33], QString(40, u' ') + QStringLiteral("Konto 1          15.250,75"));
        QCOMPARE(z[38], QString(40, u' ') + QStringLiteral("Konto 6               0,00"));
        QCOMPARE(z[41],
                 QString(40, u' ') + QStringLiteral("Summe       ") + QString(5, u' ') + QStringLiteral("15.250,75"));
        QCOMPARE(z[42],
                 QString(40, u' ') + QStringLiteral("Trend       ") + QString(5, u' ') + QStringLiteral("-1.234,50"));
        for (int i : {0, 8, 27, 30, 33, 41, 42})
            QCOMPARE(z[i].size(), 66);
        // No discrepancy in the report.
        QVERIFY(!z.join(u'\n').contains(QStringLiteral("Fehler")));

        // A second build is the same.
        QCOMPARE(ErstelleBericht(t.blatt, QStringLiteral("Oktober 2004")), z);
    }

    void nullenUndMonatstexte()
    {
        TestBlatt t(false);
        fuelle(t);
        t.blatt.Berechne();
        const QStringList mai = bericht(t, QStringLiteral("Mai 2004"));
        QCOMPARE(mai[0], EINZUG + QStringLiteral("Budgetlotsenbuch") + QString(30, u' ') + QStringLiteral("Mai 2004"));
        // A longer month takes its room from the blanks before it: "September 2004" has 14
        // characters, "Mai 2004" has 8, and both headings end at column 66.
        QCOMPARE(bericht(t, QStringLiteral("September 2004"))[0].size(), 66);
        QCOMPARE(mai[30], QString(34, u' ') + QStringLiteral("0,00") + QString(24, u' ') + QStringLiteral("0,00"));
        // mid(24) skips the margin and the name field, 12 characters each, so the comparison
        // starts at the expense amount.
        QCOMPARE(mai[8].mid(24), QStringLiteral("          0,00  Einnahme 1            0,00"));
    }

    void breiterWertSchiebt()
    {
        TestBlatt t(false);
        fuelle(t);
        // Two characters more than the amount field of 14 holds. The amount is printed in full and
        // pushes the income half to the right, so the line grows from 66 to 68 characters; digits
        // must not be cut off.
        t.blatt.Werte[2] = TestBlatt::eur(1234567890); // 16 characters
        t.blatt.Berechne();
        const QStringList z = bericht(t, QStringLiteral("Mai 2004"));
        QCOMPARE(z[9], EINZUG + QStringLiteral("Ausgabe 2   1.234.567.890,00  Einnahme 2            0,00"));
        QCOMPARE(z[9].size(), 68);
    }

    void zuWenigZeilen()
    {
        TestBlatt t(false);
        // The report needs all 20 income rows. With five names it must raise ListenIndexFehler
        // instead of printing a report with gaps.
        fuelle(t, 5);
        t.blatt.Berechne();
        try {
            (void)ErstelleBericht(t.blatt, QStringLiteral("Mai 2004"));
            // QFAIL records the failure and leaves the test, so a report built without an error
            // cannot pass unnoticed.
            QFAIL("no error");
        } catch (const ListenIndexFehler &e) {
            QCOMPARE(e.meldung(), QStringLiteral("Der Index der Liste überschreitet das Maximum (5)"));
        }
    }

    void rtfVonLibreOfficeGelesen()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QTemporaryDir dir;
        TestBlatt t(false);
        QStringList ausgaben, einnahmen, konten;
        for (int k = 1; k <= 20; ++k) {
            // The euro sign is in code page 1252 but not in Latin-1, so this name shows whether
            // the text is written in the code page that the RTF header declares.
            ausgaben << FitteName(k == 1 ? QStringLiteral("Bäckerei ß€") : QStringLiteral("Ausgabe %1").arg(k));
            // Braces and the backslash are RTF syntax. Unless they are escaped, the reader would
            // take them for a group or a control word and the name would come back changed.
            einnahmen << FitteName(k == 2 ? QStringLiteral("{Zins}\\Öl") : QStringLiteral("Einnahme %1").arg(k));
        }
        for (int k = 1; k <= 6; ++k)
            konten << FitteName(QStringLiteral("Konto %1").arg(k));
        t.blatt.zeigeNamen(ausgaben, einnahmen, konten);
        t.blatt.Werte[1] = TestBlatt::eur(-12);
        t.blatt.Berechne();
        const QStringList z = bericht(t, QStringLiteral("März 2004"));
        const QString rtf = dir.filePath(QStringLiteral("200403.rtf"));
        SpeichereBericht(z, rtf);
        SpeichereBericht(z, rtf); // replaced, not appended

        QProcess p;
        // A profile inside the temporary directory keeps the run apart from the user's settings
        // and from a LibreOffice that is already open, and it is deleted along with the directory.
        p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profil")),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                          QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), dir.path(), rtf});
        QVERIFY(p.waitForFinished(120000));
        QFile txt(dir.filePath(QStringLiteral("200403.txt")));
        // The process can end without having written the text, so the missing file is what shows a
        // failed conversion; the converter's error output then explains it.
        QVERIFY2(txt.open(QIODevice::ReadOnly), p.readAllStandardError().constData());
        QString gelesen = QString::fromUtf8(txt.readAll());
        // A byte order mark left at the start would make the first line differ from z[0].
        if (gelesen.startsWith(QChar(0xFEFF)))
            gelesen.remove(0, 1);
        QStringList zeilen = gelesen.split(u'\n');
        // A text that ends in a line break splits into one extra empty item, which would make 45
        // lines out of 44.
        if (zeilen.last().isEmpty())
            zeilen.removeLast();
        QCOMPARE(zeilen, z);
        // The comparison above would also hold if ErstelleBericht had already lost the umlauts,
        // because both sides would lack them. This check looks for the characters themselves.
        QVERIFY(gelesen.contains(QStringLiteral("Bäckerei ß")));

        // The document names its font and size.
        QFile f(rtf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray roh = f.readAll();
        QVERIFY(roh.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        QVERIFY(roh.contains("Courier New;"));
        // RTF counts font sizes in half points, so 20 means 10 point.
        QVERIFY(roh.contains("\\fs20"));

        // It opens as it prints: one A4 page in landscape.
        QProcess pdf;
        pdf.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profil")),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                            QStringLiteral("--outdir"), dir.path(), rtf});
        QVERIFY(pdf.waitForFinished(120000));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("200403.pdf"))});
        QVERIFY(info.waitForFinished(30000));
        const QString seiten = QString::fromUtf8(info.readAllStandardOutput());
        const auto groesse = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(seiten);
        QVERIFY2(groesse.hasMatch(), qPrintable(seiten));
        // The page size is given in points, 72 to the inch: 297 / 25.4 * 72 = 841.89 and 210 /
        // 25.4 * 72 = 595.28. Rounding absorbs the fractions.
        QCOMPARE(qRound(groesse.captured(1).toDouble()), 842); // A4 across: 297 mm
        QCOMPARE(qRound(groesse.captured(2).toDouble()), 595); // 210 mm high
        // The line break in the pattern keeps a count such as 12 from matching as 1.
        QVERIFY2(seiten.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(seiten));
    }

    void speichernFehlschlag()
    {
        QTemporaryDir dir;
        const QString rtf = dir.filePath(QStringLiteral("200403.rtf"));
        // A directory that already has the file's name makes creation fail whatever the user's
        // rights are.
        QVERIFY(QDir().mkdir(rtf));
        try {
            SpeichereBericht({QStringLiteral("x")}, rtf);
            QFAIL("no error");
        } catch (const DateiFehler &e) {
            QCOMPARE(e.meldung(), QStringLiteral("Datei %1 kann nicht erstellt werden").arg(rtf));
        }
    }
};

QTEST_GUILESS_MAIN(TestBericht)
#include "test_bericht.moc"
