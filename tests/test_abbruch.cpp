// Saving killed at random points: a child process saves a month file and a
// report over and over, alternating two versions, and is killed after a random
// delay, many times. Afterwards each file must be one of the two versions,
// byte for byte: never lost, never half-written.
#include "report/bericht.h"
#include "speicherversionen.h"
#include "storage/monatsdatei.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {
QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestAbbruch : public QObject
{
    Q_OBJECT

private slots:
    void abgebrochenesSpeichernVerliertNichts()
    {
        QTemporaryDir dir;
        const QString alt = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // The two versions as written without interruption.
        QByteArray monat[2];
        QByteArray bericht[2];
        for (int v = 0; v < 2; ++v) {
            TestBlatt t(false);
            fuelleVersion(t, v);
            SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);
            SpeichereBericht(berichtVersion(v), QStringLiteral("200410.rtf"));
            monat[v] = lies(QStringLiteral("200410.kbl"));
            bericht[v] = lies(QStringLiteral("200410.rtf"));
        }
        QDir::setCurrent(alt);
        QVERIFY(monat[0] != monat[1] && bericht[0] != bericht[1]);

        const QString kind = QCoreApplication::applicationDirPath() + QStringLiteral("/speicherkind");
        const int runden =
            qEnvironmentVariableIntValue("ABBRUCH_RUNDEN") > 0 ? qEnvironmentVariableIntValue("ABBRUCH_RUNDEN") : 300;
        int verloren = 0;
        int uebrigeTemporaere = 0;
        for (int i = 0; i < runden; ++i) {
            QProcess p;
            p.start(kind, {dir.path()});
            QVERIFY(p.waitForReadyRead(30000)); // "bereit": saving has begun
            QThread::usleep(QRandomGenerator::global()->bounded(20000));
            ::kill(pid_t(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(30000));
            const QByteArray m = lies(dir.filePath(QStringLiteral("200410.kbl")));
            const QByteArray b = lies(dir.filePath(QStringLiteral("200410.rtf")));
            verloren += (m != monat[0] && m != monat[1]) + (b != bericht[0] && b != bericht[1]);
            // A killed save may leave its unfinished new file behind; never in place of the old one.
            const QStringList alle = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            uebrigeTemporaere += int(alle.size()) - 2;
            for (const QString &name : alle)
                if (name != QLatin1String("200410.kbl") && name != QLatin1String("200410.rtf"))
                    QFile::remove(dir.filePath(name));
        }
        qInfo(
            "%d saves killed at random points, %d files lost or half-written, %d unfinished new files left beside them",
            runden, verloren, uebrigeTemporaere);
        QCOMPARE(verloren, 0);
    }
};

QTEST_GUILESS_MAIN(TestAbbruch)
#include "test_abbruch.moc"
