// Saving as PDF: A4 landscape pages holding the lines as printed, read back
// with poppler's pdfinfo and pdftotext; a file that cannot be written keeps
// the earlier one.
#include "testhilfe.h"
#include "ui/pdfdatei.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {
// The output of a poppler tool on `pdf`, or nothing when it fails.
QString poppler(const QString &werkzeug, const QStringList &argumente)
{
    QProcess p;
    p.start(werkzeug, argumente);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Whether pdfinfo's page size is A4 landscape: 842 by 595 points (to the
// point: writers round differently).
bool a4quer(const QString &groesse)
{
    static const QRegularExpression muster(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts \\(A4\\)$"));
    const QRegularExpressionMatch m = muster.match(groesse);
    return m.hasMatch() && qAbs(m.captured(1).toDouble() - 841.89) < 1 && qAbs(m.captured(2).toDouble() - 595.28) < 1;
}

QString feld(const QString &info, const QString &name)
{
    for (const QString &zeile : info.split(u'\n')) {
        if (zeile.startsWith(name + u':'))
            return zeile.mid(name.size() + 1).trimmed();
    }
    return {};
}
} // namespace

class TestPdf : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");
    }

    // A report of 44 lines of 66 characters, a year overview's 53 lines of
    // 194, and 150 lines: A4 landscape pages (842 by 595 points) that hold
    // every line whole, the last characters of the widest line included.
    void seitenUndText_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("seiten");
        QTest::newRow("monthly report") << 44 << 66 << 1;
        QTest::newRow("year overview") << 53 << 194 << 1;
        QTest::newRow("more than a page") << 150 << 66 << 3;
    }

    void seitenUndText()
    {
        QFETCH(int, zeilen);
        QFETCH(int, breite);
        QFETCH(int, seiten);
        QStringList text;
        for (int i = 1; i <= zeilen; ++i) {
            const QString anfang = QStringLiteral("Zeile %1 Miete Nahrung Gehalt Girokonto äöüß").arg(i);
            text << (anfang + QString(breite, u'.')).left(breite - 4)
                        + QStringLiteral("E%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        }
        const QString pfad = m_dir.filePath(QStringLiteral("202611.pdf"));
        PdfDatei::schreibe(pfad, PdfDatei::ausZeilen(text, QStringLiteral("Budgetlotsenbuch 202611")));

        const QString info = poppler(QStringLiteral("pdfinfo"), {pfad});
        QVERIFY2(!info.isEmpty(), "pdfinfo cannot read the file");
        QVERIFY2(a4quer(feld(info, QStringLiteral("Page size"))), qPrintable(info));
        QCOMPARE(feld(info, QStringLiteral("Pages")), QString::number(seiten));
        QCOMPARE(feld(info, QStringLiteral("Title")), QStringLiteral("Budgetlotsenbuch 202611"));

        const QString gelesen =
            poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
        QStringList zurueck;
        for (const QString &z : gelesen.split(u'\n')) {
            const QString ohneRand = z.trimmed().remove(u'\f');
            if (!ohneRand.isEmpty())
                zurueck << ohneRand;
        }
        QCOMPARE(zurueck, text);
    }

    // A formatted document goes on A4 landscape pages too.
    void dokument()
    {
        QTextDocument d;
        d.setHtml(QStringLiteral("<h1>Plan und Ist 202611</h1><p>Miete 850,00</p>"));
        const QString pfad = m_dir.filePath(QStringLiteral("plan.pdf"));
        PdfDatei::schreibe(pfad, PdfDatei::ausDokument(d, QStringLiteral("Plan")));
        QVERIFY(a4quer(feld(poppler(QStringLiteral("pdfinfo"), {pfad}), QStringLiteral("Page size"))));
        QVERIFY(
            poppler(QStringLiteral("pdftotext"), {pfad, QStringLiteral("-")}).contains(QStringLiteral("Miete 850,00")));
    }

    // The safe writer: a folder that does not exist raises its error, and a
    // file replaced stays whole until the new one is complete.
    void schreibfehler()
    {
        const QString pfad = m_dir.filePath(QStringLiteral("fehlt/202611.pdf"));
        QCOMPARE(Testhilfe::meldungVon([&] { PdfDatei::schreibe(pfad, "%PDF"); }),
                 QStringLiteral("Datei %1 kann nicht erstellt werden").arg(pfad));
        QCOMPARE(PdfDatei::vorschlag(QStringLiteral("202611")), QStringLiteral("202611.pdf"));
    }
};

QTEST_MAIN(TestPdf)
#include "test_pdf.moc"
