// Printing the report through a real CUPS queue that writes PDF files
// (scripts/print-queue.sh sets it up as the default printer).
#include "report/bericht.h"
#include "storage/namensdatei.h"
#include "testblatt.h"
#include "ui/drucker.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {
QString ausfuehren(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

class TestDrucken : public QObject
{
    Q_OBJECT

private slots:
    void querformatAufEinerSeite()
    {
        Drucker drucker;
        if (!drucker.vorhanden())
            QSKIP("no default printer (the test script sets up a CUPS PDF queue when run as root)");

        TestBlatt t(false);
        QStringList ausgaben, einnahmen, konten;
        for (int k = 1; k <= 20; ++k) {
            ausgaben << FitteName(QStringLiteral("Ausgabe %1").arg(k));
            einnahmen << FitteName(QStringLiteral("Einnahme %1").arg(k));
        }
        for (int k = 1; k <= 6; ++k)
            konten << FitteName(QStringLiteral("Konto %1").arg(k));
        t.blatt.zeigeNamen(ausgaben, einnahmen, konten);
        t.blatt.Werte[1] = Betrag::ausEinheiten(12345000);
        t.blatt.Berechne();
        const QStringList bericht = ErstelleBericht(t.blatt, QStringLiteral("Oktober 2004"));

        const QString pdf = QDir::home().filePath(QStringLiteral("PDF/Budgetlotsenbuch.pdf"));
        QFile::remove(pdf);
        GibBerichtAus(bericht, false, QStringLiteral("200410"), drucker);
        // The queue writes the file some time after the job is sent: wait until
        // it is a whole PDF (its page count readable), however long the machine takes.
        QString info;
        QTRY_VERIFY_WITH_TIMEOUT(
            (info = ausfuehren(QStringLiteral("pdfinfo"), {pdf})).contains(QStringLiteral("Pages:")), 60000);

        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page rot:\\s+90"))), qPrintable(info));

        QStringList text =
            ausfuehren(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\n');
        // The text extractor places words by their position, give or take a
        // blank; the lines and their words must all be there, in order.
        QStringList erwartet;
        for (const QString &zeile : bericht)
            if (!zeile.trimmed().isEmpty())
                erwartet << zeile.simplified();
        QStringList gelesen;
        for (const QString &zeile : text)
            if (!zeile.simplified().isEmpty())
                gelesen << zeile.simplified();
        QCOMPARE(gelesen, erwartet);

        // In a fixed-pitch font.
        const QString schriften = ausfuehren(QStringLiteral("pdffonts"), {pdf});
        QVERIFY2(schriften.contains(QStringLiteral("Mono")) || schriften.contains(QStringLiteral("Courier")),
                 qPrintable(schriften));
    }
};

QTEST_MAIN(TestDrucken)
#include "test_drucken.moc"
