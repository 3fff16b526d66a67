// The names file and the month files, on real files in temporary folders.
#include "base/cp1252.h"
#include "base/dateimeldung.h"
#include "base/fehler.h"
#include "base/inidatei.h"
#include "base/lesedatei.h"
#include "base/versionen.h"
#include "base/zeilendatei.h"
#include "fallen.h"
#include "report/bericht.h"
#include "report/plan.h"
#include "storage/monatsdatei.h"
#include "storage/namensdatei.h"
#include "storage/wiederherstellung.h"
#include "testblatt.h"
#include "testhilfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
using Testhilfe::alsDatei;
using Testhilfe::liesDatei;
using Testhilfe::meldungVon;

// The lines of a written month file with amounts 1..46 (slot n holds n,5).
QStringList beispielZeilen()
{
    // The amount carries its slot number, so a reader that is off by one line shows at once: slot
    // 46 reads "46,5", which is 465000 in units of a ten-thousandth. The comma fits the German
    // number format that init() sets.
    return Testhilfe::monatsdateiZeilen([](int s) { return QStringLiteral("%1,5").arg(s); });
}

// The effective user counts, since the kernel checks permissions by it. Root passes checks on
// permission bits, so tests that need a refusal from them mount something instead or skip.
bool istRoot() { return ::geteuid() == 0; }

// A tmpfs of the given size mounted on `ziel`; only for root.
bool mounteTmpfs(const QString &ziel, const QString &optionen)
{
    // The user check comes first, so without root no mount is started. execute() returns the exit
    // code, or a negative number when the program does not start or crashes; anything but 0 is
    // false here, and the callers then take another way, skip or fail.
    return istRoot() && QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", optionen, "tmpfs", ziel}) == 0;
}

// The result is ignored. A file system that holds the working directory is busy and cannot be
// unmounted, so callers that entered it change to another folder first.
void umounte(const QString &ziel) { QProcess::execute(QStringLiteral("umount"), {ziel}); }
} // namespace

// Month files are named relative to the working directory, so the tests run inside one temporary
// folder that init() enters and cleanup() empties. Qt calls the two around each test function and
// each of its data rows, so no row finds files of the one before. Tests that mount something undo
// it themselves before cleanup() removes the folder.
class TestDateien : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The working directory before the test; cleanup() returns there, so the folder to be deleted
    // is no longer the current one.
    QString m_alt;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_alt = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        // The current number format is one value for the whole process, and zahlenformatWechsel()
        // and anderesTrennzeichen() change it; without this line the rows after them would start
        // under another format.
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
    }

    // Runs after a failed test as well. The folder is deleted with its content and made again
    // under the same path, because m_dir is one object for the whole class and init() enters its
    // path again.
    void cleanup()
    {
        QDir::setCurrent(m_alt);
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    // --- the guarded reader ----------------------------------------------

    // Whatever stands at a name, reading it ends at once and within its limit.
    void geschuetzterLeser_data()
    {
        // A number in "art" is a file of that many bytes, a word names what is put at the path.
        // The limit in geschuetzterLeser() is 10, so 10 bytes fit, and 11 are either refused or
        // cut to the first 10.
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("ueberlang");
        QTest::addColumn<int>("ausgang");
        QTest::addColumn<QByteArray>("bytes");
        using A = Lesen::Ausgang;
        const int ab = int(Lesen::Ueberlang::Abweisen);
        const int kurz = int(Lesen::Ueberlang::Abschneiden);
        QTest::newRow("file at the limit") << "10" << ab << int(A::Gelesen) << QByteArray("0123456789");
        QTest::newRow("one byte more") << "11" << ab << int(A::ZuGross) << QByteArray();
        QTest::newRow("one byte more, cut") << "11" << kurz << int(A::Gelesen) << QByteArray("0123456789");
        QTest::newRow("empty file") << "0" << ab << int(A::Gelesen) << QByteArray();
        QTest::newRow("missing") << "fehlt" << ab << int(A::Fehlt) << QByteArray();
        // A link whose target does not exist is answered as missing, not as unreadable.
        QTest::newRow("link to nothing") << "insleere" << ab << int(A::Fehlt) << QByteArray();
        // A plain blocking open of a pipe for reading would wait until someone opens it for
        // writing; the row would then hang instead of failing.
        QTest::newRow("pipe without writer") << "fifo" << ab << int(A::NichtGeoeffnet) << QByteArray();
        // The device gives zero bytes without end. Cutting at the limit would come to an end too,
        // yet the expected answer is a refusal in both modes.
        QTest::newRow("link to /dev/zero") << "null" << ab << int(A::NichtGeoeffnet) << QByteArray();
        QTest::newRow("link to /dev/zero, cut") << "null" << kurz << int(A::NichtGeoeffnet) << QByteArray();
        QTest::newRow("folder") << "ordner" << ab << int(A::NichtGeoeffnet) << QByteArray();
        // On Linux this looks like a regular file, but a read from its start fails, as nothing is
        // mapped at address 0. A check of the file type alone would not catch it.
        QTest::newRow("/proc/self/mem") << "mem" << ab << int(A::NichtGeoeffnet) << QByteArray();
    }

    void geschuetzterLeser()
    {
        QFETCH(QString, art);
        QFETCH(int, ueberlang);
        QFETCH(int, ausgang);
        QFETCH(QByteArray, bytes);
        const QString name = QStringLiteral("datei");
        bool zahl = false;
        // The words do not convert, so they leave zahl false and go through the chain below.
        // left() cuts the eleven bytes: 10 gives "0123456789", 11 adds the "x", 0 gives an empty
        // file. "fehlt" matches no branch and nothing is made.
        const int groesse = art.toInt(&zahl);
        if (zahl)
            QVERIFY(Testhilfe::schreibeDatei(name, QByteArray("0123456789x").left(groesse)));
        else if (art == u"insleere")
            QVERIFY(QFile::link(QStringLiteral("nichts"), name));
        else if (art == u"fifo")
            QCOMPARE(::mkfifo(name.toLocal8Bit().constData(), 0600), 0);
        else if (art == u"null")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), name));
        else if (art == u"ordner")
            QVERIFY(QDir().mkdir(name));
        else if (art == u"mem")
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), name));
        const Lesen::Lesung l = Lesen::lies(name, 10, Lesen::Ueberlang(ueberlang));
        QCOMPARE(int(l.ausgang), ausgang);
        // With a refusal the bytes are empty: a file one byte too long gives none of its content
        // unless cutting was asked for.
        QCOMPARE(l.bytes, bytes);
    }

    // Every reader of this floor meets a pipe, a device and a folder with its
    // own answer, at once: none waits for a writer or reads without end.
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
        const QString monat = Monatsdateiname(QStringLiteral("200410"));
        const QString plan = Plandateiname(2004);
        // The same trap stands at four names, and the readers below meet it one by one. Lines,
        // sheet and plan answer with an error that names the file; the names file falls back to
        // its standard names, the recovery copy gives nothing, and the state has an empty hash.
        for (const QString &name : {monat, plan, QStringLiteral("kassenwaage.ini"), QStringLiteral("kopie")})
            Testhilfe::stelleFalle(art, name);
        QCOMPARE(meldungVon([&] { (void)Zeilendatei::lade(monat); }), Meldung::nichtGeoeffnet(monat));
        TestBlatt t(false);
        QCOMPARE(meldungVon([&] { LeseMonatsdatei(t.blatt, QStringLiteral("200410")); }),
                 Meldung::nichtGeoeffnet(monat));
        QCOMPARE(meldungVon([&] { (void)LesePlandatei(2004); }), Meldung::nichtGeoeffnet(plan));
        // The names file and a recovery copy that cannot be read are as missing.
        QCOMPARE(LeseNamensdatei(QStringLiteral("kassenwaage.ini")).ausgaben,
                 LeseNamensdatei(QStringLiteral("fehlt.ini")).ausgaben);
        QVERIFY(!Wiederherstellung::lies(QStringLiteral("kopie"), QByteArray("/x"), QStringLiteral("200410")));
        QCOMPARE(Zeilendatei::standVon(monat).hash, QByteArray());
    }

    // A plan file beyond its limit is refused by name; one at the limit is read.
    void planBisZurGrenze()
    {
        const QString plan = Plandateiname(2004);
        QByteArray inhalt = "# Plan\r\nA1;10\r\n";
        // Line ends pad the content to exactly the limit, and blank lines leave the plan
        // unchanged. "A1;10" still counts: 10 euros are 100000 units.
        inhalt += QByteArray(GroesstePlandatei - inhalt.size(), '\n');
        QVERIFY(Testhilfe::schreibeDatei(plan, inhalt));
        QCOMPARE(LesePlandatei(2004).plan.jedenMonat(Blatt::ausgabeSlot(1)), Betrag::ausEinheiten(100000));
        // One more byte passes the limit, and now the whole file is refused, though its plan line
        // is the same.
        QVERIFY(Testhilfe::schreibeDatei(plan, inhalt + '\n'));
        QCOMPARE(meldungVon([&] { (void)LesePlandatei(2004); }),
                 QStringLiteral("Datei 2004.plan: größer als 1.000.000 Bytes"));
    }

    // A name in a message shows what would break the message or turn it.
    void dateinameInMeldungen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("plain") << u"Konto März 2024.csv"_qs << u"Konto März 2024.csv"_qs;
        QTest::newRow("line breaks") << u"a\nb\r\tc.csv"_qs << u"a\\nb\\r\\tc.csv"_qs;
        // After U+202E text is shown from right to left, so this name would look like
        // "rechnungexe.pdf". Written out as an escape, the character cannot change how the message
        // reads.
        QTest::newRow("right-to-left override") << u"rechnung\u202Efdp.exe"_qs << u"rechnung\\u202Efdp.exe"_qs;
        QTest::newRow("isolates and marks") << u"\u2066x\u2069\u200F\u061C"_qs << u"\\u2066x\\u2069\\u200F\\u061C"_qs;
        QTest::newRow("controls") << u"\x01\x1B\x7F\u0085\u2028"_qs << u"\\u0001\\u001B\\u007F\\u0085\\u2028"_qs;
        // A backslash is not doubled. So a shown name can be passed through again unchanged, at
        // the price that a name with a real backslash and "n" looks like one with a line break.
        QTest::newRow("backslash stays") << u"C:\\Bank\\n.csv"_qs << u"C:\\Bank\\n.csv"_qs;
    }

    void dateinameInMeldungen()
    {
        QFETCH(QString, name);
        QFETCH(QString, gezeigt);
        QCOMPARE(Meldung::dateiname(name), gezeigt);
        // Applying it twice must give the same text, so a caller may pass a name that has already
        // been prepared.
        QCOMPARE(Meldung::dateiname(gezeigt), gezeigt);
        QCOMPARE(Meldung::nichtGeoeffnet(name), QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(gezeigt));
        QCOMPARE(Meldung::nichtErstellt(name), QStringLiteral("Datei %1 kann nicht erstellt werden").arg(gezeigt));
    }

    // --- names file -------------------------------------------------------

    void namensdateiLiegtBeimProgramm()
    {
        // The working directory is the temporary folder here, so a path built from it would differ
        // from the program's folder and fail.
        QCOMPARE(NamensdateiPfad(), QCoreApplication::applicationDirPath() + QStringLiteral("/kassenwaage.ini"));
    }

    void namenLesen()
    {
        const QString ini = m_dir.filePath(QStringLiteral("kassenwaage.ini"));
        // What the reader has to sort out: section names in any case, blanks around keys and
        // values, one pair of quotes taken off with the blanks inside kept, a key given twice (the
        // first counts), numbers outside 1 to 20, a commented key, and a key under a foreign
        // section.
        const QByteArray inhalt = Cp1252::kodiere(QStringLiteral("; comment\r\n"
                                                                 "[ausgaben]\r\n"
                                                                 "1=Miete\r\n"
                                                                 "  2  =  Lebensmittel  \r\n"
                                                                 "3=Bäckerei Müller\r\n"
                                                                 "4=\"  quoted  \"\r\n"
                                                                 "5='x'\r\n"
                                                                 "6=\r\n"
                                                                 "7=Elfzeichen1\r\n"
                                                                 "8=Zwölf Zeiche\r\n"
                                                                 "1=Zweites Mal\r\n"
                                                                 "0=Null\r\n"
                                                                 "21=Zu weit\r\n"
                                                                 ";9=Kommentar\r\n"
                                                                 "20=sonstige\r\n"
                                                                 "[Andere]\r\n"
                                                                 "10=Fremd\r\n"
                                                                 "[EINNAHMEN]\n"
                                                                 "1=Gehalt\n"
                                                                 "[Konto]\r\n"
                                                                 "1=Girokonto\r\n"
                                                                 "6=Bargeld\r\n"));
        QVERIFY(Testhilfe::schreibeDatei(ini, inhalt));
        TestBlatt t;
        t.blatt.KontoVormonat[1] = TestBlatt::eur(10); // booked into slot 20 by the recomputation
        t.blatt.Werte[5] = TestBlatt::eur(3);
        // Reading names also clears amounts and recomputes: the 3 euros of slot 5 are gone, the
        // previous balance of 10 euros stays, and 10 euros turn up in slot 20.
        LeseNamen(t.blatt, ini);
        // The three lists keep their fixed lengths, 20, 20 and 6, together the 46 slots, however
        // few names the file has; the keys 0 and 21 add nothing.
        QCOMPARE(t.zeilen(Blattliste::AusNamen).size(), 20);
        QCOMPARE(t.zeilen(Blattliste::EinNamen).size(), 20);
        QCOMPARE(t.zeilen(Blattliste::KontoNamen).size(), 6);
        // Names are eleven characters wide: "Miete" gets six blanks, "Lebensmittel" with twelve
        // loses its last letter.
        QCOMPARE(t.zeile(Blattliste::AusNamen, 0), QStringLiteral("Miete      "));
        QCOMPARE(t.zeile(Blattliste::AusNamen, 1), QStringLiteral("Lebensmitte"));
        QCOMPARE(t.zeile(Blattliste::AusNamen, 2), QStringLiteral("Bäckerei Mü"));
        QCOMPARE(t.zeile(Blattliste::AusNamen, 3), QStringLiteral("  quoted   "));
        QCOMPARE(t.zeile(Blattliste::AusNamen, 4), QStringLiteral("x          "));
        // A key with an empty value gives blanks. A key that is absent gives the standard text
        // instead, as the checks below show for slot 9, which is commented out, and slot 10, which
        // stands under [Andere].
        QCOMPARE(t.zeile(Blattliste::AusNamen, 5), QString(11, u' '));
        QCOMPARE(t.zeile(Blattliste::AusNamen, 6), QStringLiteral("Elfzeichen1"));
        QCOMPARE(t.zeile(Blattliste::AusNamen, 7), QStringLiteral("Zwölf Zeich"));
        QCOMPARE(t.zeile(Blattliste::AusNamen, 8), QStringLiteral("IniFile feh"));
        QCOMPARE(t.zeile(Blattliste::AusNamen, 9), QStringLiteral("IniFile feh"));
        QCOMPARE(t.zeile(Blattliste::AusNamen, 19), QStringLiteral("sonstige   "));
        QCOMPARE(t.zeile(Blattliste::EinNamen, 0), QStringLiteral("Gehalt     "));
        QCOMPARE(t.zeile(Blattliste::KontoNamen, 5), QStringLiteral("Bargeld    "));
        QCOMPARE(t.zeile(Blattliste::KontoNamen, 1), QStringLiteral("IniFile feh"));
        QCOMPARE(t.zeilen(Blattliste::AusWerte).size(), 20);
        QCOMPARE(t.zeilen(Blattliste::KontoWerte).size(), 6);
        QCOMPARE(t.blatt.Werte[5], Betrag());
        QCOMPARE(t.blatt.Werte[20], TestBlatt::eur(10));
        QCOMPARE(t.blatt.KontoVormonat[1], TestBlatt::eur(10));

        // A second time gives the same lists.
        const QStringList vorher = t.zeilen(Blattliste::AusNamen) + t.zeilen(Blattliste::AusWerte)
                                   + t.zeilen(Blattliste::SummeA) + t.zeilen(Blattliste::SummeE);
        // The lists must be replaced, not added to: a second run that appended would leave 40
        // names where 20 belong.
        LeseNamen(t.blatt, ini);
        QCOMPARE(t.zeilen(Blattliste::AusNamen) + t.zeilen(Blattliste::AusWerte) + t.zeilen(Blattliste::SummeA)
                     + t.zeilen(Blattliste::SummeE),
                 vorher);
    }

    void namensdateiFehlt()
    {
        TestBlatt t(false);
        LeseNamen(t.blatt, m_dir.filePath(QStringLiteral("fehlt.ini")));
        const QStringList alle =
            t.zeilen(Blattliste::AusNamen) + t.zeilen(Blattliste::EinNamen) + t.zeilen(Blattliste::KontoNamen);
        // Without a file, all 20 + 20 + 6 names are the standard text, and the sheet still works:
        // its sum is shown as 0,00.
        QCOMPARE(alle, QStringList(46, QStringLiteral("IniFile feh")));
        QCOMPARE(t.text(Beschriftung::Summe), QStringLiteral("Summe:          0,00"));
    }

    // A names file that is missing or cannot be read is said with the full
    // path where the program looked and what to do; a readable one, even
    // empty, says nothing.
    void namensdateiHinweis_data()
    {
        // An empty "anfang" means that no hint is expected; otherwise it is the beginning of the
        // first line, and the path follows it.
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("readable") << "datei" << QString();
        QTest::newRow("empty") << "leer" << QString();
        QTest::newRow("missing") << "fehlt"
                                 << "Die Namensdatei fehlt: ";
        QTest::newRow("dangling link") << "verweis"
                                       << "Die Namensdatei fehlt: ";
        QTest::newRow("a folder") << "ordner"
                                  << "Die Namensdatei kann nicht gelesen werden: ";
        // Root reads every file: a file without permission is readable then.
        if (!istRoot())
            QTest::newRow("no permission") << "gesperrt"
                                           << "Die Namensdatei kann nicht gelesen werden: ";
    }

    void namensdateiHinweis()
    {
        QFETCH(QString, art);
        QFETCH(QString, anfang);
        const QString ini = m_dir.filePath(QStringLiteral("kassenwaage.ini"));
        // Nothing is made at this path, so the link of the row "verweis" leads nowhere.
        const QString ziel = m_dir.filePath(QStringLiteral("etc.ini"));
        if (art == u"datei" || art == u"gesperrt")
            QVERIFY(Testhilfe::schreibeDatei(ini, "[Ausgaben]\n1=Miete\n"));
        else if (art == u"leer")
            QVERIFY(Testhilfe::schreibeDatei(ini, QByteArray()));
        else if (art == u"verweis")
            QVERIFY(QFile::link(ziel, ini));
        else if (art == u"ordner")
            QVERIFY(QDir().mkdir(ini));
        // The content is written before the permissions are taken away; afterwards the file could
        // not be opened for it.
        if (art == u"gesperrt")
            QVERIFY(QFile::setPermissions(ini, QFileDevice::Permissions()));
        const QString hinweis = NamensdateiHinweis(ini);
        if (anfang.isEmpty()) {
            QCOMPARE(hinweis, QString());
            return;
        }
        const QStringList zeilen = hinweis.split(u'\n');
        // Two lines: what is wrong and where, then the advice, which is the same for a missing and
        // an unreadable file.
        QCOMPARE(zeilen.size(), 2);
        // absoluteFilePath() does not follow links, so for a link the message has the path where
        // the program looked, and the target is added behind it.
        QString ort = anfang + QFileInfo(ini).absoluteFilePath();
        if (art == u"verweis")
            ort += QStringLiteral(" (Verweis auf %1)").arg(ziel);
        QCOMPARE(zeilen.at(0), ort);
        QCOMPARE(zeilen.at(1), QStringLiteral("Kopieren Sie die Namensdatei kassenwaage.ini (die Namen der Posten und "
                                              "Konten) dorthin oder starten Sie das Programm aus dem Ordner, in dem "
                                              "seine kassenwaage.ini liegt; danach Neu oder Öffnen."));
    }

    void langerWertWirdBegrenzt()
    {
        // The file does not exist, so the object starts without entries and gets its text through
        // lies(). The section is written "[A]" and asked for as "a", which must find it.
        IniDatei ini(m_dir.filePath(QStringLiteral("fehlt.ini")));
        ini.lies(QStringLiteral("[A]\n1=") + QString(5000, u'x'));
        // Of the 5000 characters 2047 are kept; the rest is dropped without an error.
        QCOMPARE(ini.liesText(QStringLiteral("a"), QStringLiteral("1"), {}).size(), 2047);
    }

    // Names files as editors write them: UTF-8 with or without its mark, or Windows-1252.
    void namensdateiKodierung_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("name2");
        const QByteArray text = "[Ausgaben]\r\n1=Verk\xC3\xA4ufe\r\n2=Caf\xC3\xA9 \xE2\x82\xAC\r\n";
        QTest::newRow("UTF-8") << text << "Verkäufe   "
                               << "Café €     ";
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text << "Verkäufe   "
                                         << "Café €     ";
        // The byte E4 followed by "u" is not valid UTF-8, which tells this file from the ones
        // above. In Windows-1252 the byte 80 is the euro sign.
        QTest::newRow("Windows-1252") << QByteArray("[Ausgaben]\r\n1=Verk\xE4ufe\r\n2=Caf\xE9 \x80\r\n")
                                      << "Verkäufe   "
                                      << "Café €     ";
        QTest::newRow("ASCII") << QByteArray("[Ausgaben]\n1=Miete\n2=Strom\n") << "Miete      "
                               << "Strom      ";
        // Control characters vanish from a name: without tab and 01 it is "Miete", without the
        // zero byte "AB". CR alone ends a line, so "C=x" is a key of its own. The zero is added as
        // a character, because inside the literal it would end the text.
        QTest::newRow("control characters") << QByteArray("[Ausgaben]\r\n1=Mi\tete\x01\r\n2=A") + '\0' + "B\rC=x\r\n"
                                            << "Miete      "
                                            << "AB         ";
        // The width of eleven counts characters, not bytes: the three bytes of the rouble sign are
        // one character, so four blanks follow "Rubel".
        QTest::newRow("not Windows-1252")
            << QByteArray("[Ausgaben]\n1=\xE2\x82\xBD Rubel\n2=\xE6\x97\xA5\n") << "\u20BD Rubel    "
            << "\u65E5          ";
    }

    void namensdateiKodierung()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, name1);
        QFETCH(QString, name2);
        const QString ini = m_dir.filePath(QStringLiteral("kassenwaage.ini"));
        QVERIFY(Testhilfe::schreibeDatei(ini, inhalt));
        TestBlatt t(false);
        LeseNamen(t.blatt, ini);
        QCOMPARE(t.zeile(Blattliste::AusNamen, 0), name1);
        QCOMPARE(t.zeile(Blattliste::AusNamen, 1), name2);
        // In a month file's label a character beyond Windows-1252 is "?".
        QStringList konten = t.zeilen(Blattliste::KontoNamen);
        // The second name becomes the first account's label, because account names are what a
        // month file in the previous month's style contains; the names of expenses and income do
        // not get into it.
        konten[0] = name2;
        const QStringList ausgaben = t.zeilen(Blattliste::AusNamen), einnahmen = t.zeilen(Blattliste::EinNamen);
        t.blatt.leereAnzeige();
        t.blatt.zeigeNamen(ausgaben, einnahmen, konten);
        SchreibeMonatsdatei(t.blatt, QStringLiteral("200409"), Kontobeschriftung::Vormonat);
        const QByteArray datei = liesDatei(QStringLiteral("200409.kbl"));
        // The line ends on both sides make sure that the label is the whole line, with its eleven
        // characters and nothing more.
        QVERIFY(datei.contains("\r\nKonto: " + Cp1252::kodiere(name2) + "\r\n"));
        QVERIFY(!datei.contains('\t') && !datei.contains('\0'));
    }

    void namensdateiNurErstesMebibyte()
    {
        // The comment is as long as the limit by itself, so key 2 lies beyond it for certain,
        // while key 1 is near the start. A file that is too long is read up to the limit, not
        // refused.
        QByteArray inhalt = "[Ausgaben]\n1=Anfang\n;" + QByteArray(IniDatei::MaxDateigroesse, 'x') + "\n2=Zu weit\n";
        const QString ini = m_dir.filePath(QStringLiteral("kassenwaage.ini"));
        QVERIFY(Testhilfe::schreibeDatei(ini, inhalt));
        IniDatei d(ini);
        QCOMPARE(d.liesText(QStringLiteral("Ausgaben"), QStringLiteral("1"), {}), QStringLiteral("Anfang"));
        QCOMPARE(d.liesText(QStringLiteral("Ausgaben"), QStringLiteral("2"), QStringLiteral("fehlt")),
                 QStringLiteral("fehlt"));
    }

    void namensdateiBehaeltNurDieGefragtenSchluessel()
    {
        // Keys by the hundred thousand before the names: those asked for are
        // found (in any case), the others are not kept.
        QByteArray inhalt = "[Ausgaben]\n";
        // This makes 99,900 keys. Starting at 100 keeps them clear of the slot numbers 1 to 20, so
        // the real key 1 further down is the first of its name.
        for (int i = 100; i < 100'000; ++i)
            inhalt += QByteArray::number(i) + "=x\n";
        inhalt += "1=Miete\n[konto]\n2=Spar\n";
        const QString ini = m_dir.filePath(QStringLiteral("kassenwaage.ini"));
        QVERIFY(Testhilfe::schreibeDatei(ini, inhalt));
        // With a list of keys the object stores those and drops the others. "KONTO" is asked for
        // where the file has "[konto]", so both sides must be brought to one letter case before
        // they are compared.
        const IniDatei d(ini, {IniDatei::schluesselVon(QStringLiteral("Ausgaben"), QStringLiteral("1")),
                               IniDatei::schluesselVon(QStringLiteral("KONTO"), QStringLiteral("2"))});
        QCOMPARE(d.liesText(QStringLiteral("Ausgaben"), QStringLiteral("1"), {}), QStringLiteral("Miete"));
        QCOMPARE(d.liesText(QStringLiteral("Konto"), QStringLiteral("2"), {}), QStringLiteral("Spar"));
        // Key 100 is in the file but not in the list, so the default comes back; the object made
        // without a list, below, finds it.
        QCOMPARE(d.liesText(QStringLiteral("Ausgaben"), QStringLiteral("100"), QStringLiteral("-")),
                 QStringLiteral("-"));
        QCOMPARE(IniDatei(ini).liesText(QStringLiteral("Ausgaben"), QStringLiteral("100"), {}), QStringLiteral("x"));
    }

    // --- month files ------------------------------------------------------

    void schreibenUndLesen_data()
    {
        QTest::addColumn<int>("stil");
        QTest::newRow("own month") << int(Kontobeschriftung::EigenerMonat);
        QTest::newRow("previous month") << int(Kontobeschriftung::Vormonat);
    }

    void schreibenUndLesen()
    {
        QFETCH(int, stil);
        TestBlatt t(false);
        // The names have to be loaded first: the previous month's style writes the account names
        // as labels and fails on empty lists, as vormonatsstilOhneNamen() shows. With the file
        // missing they are the standard text.
        LeseNamen(t.blatt, m_dir.filePath(QStringLiteral("keine.ini")));
        // Odd slots are negative, and the amounts use all four decimals: slot 1 is -1234568 units,
        // that is -123,4568. A lost sign, a lost digit or two swapped lines would show.
        for (int s = 1; s <= 46; ++s)
            t.blatt.Werte[s] = Betrag::ausEinheiten((s % 2 ? -1 : 1) * (qint64(s) * 1234567 + s));
        const auto werte = t.blatt.Werte;
        SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung(stil));
        // Two headings, 40 amounts, and a label and a balance for each of six accounts: 2 + 40 +
        // 12 = 54.
        QCOMPARE(BaueMonatsdatei(t.blatt, Kontobeschriftung(stil)).size(), 54);

        // The previous month's file written from the prompt holds only its balances.
        const bool nurKonten = Kontobeschriftung(stil) == Kontobeschriftung::Vormonat;
        // A fresh sheet, so that an amount not read cannot be hidden by one left from writing.
        TestBlatt u(false);
        LeseMonatsdatei(u.blatt, QStringLiteral("200410"));
        for (int s = 1; s <= 46; ++s)
            QCOMPARE(u.blatt.Werte[s], nurKonten && s <= 40 ? Betrag() : werte[s]);
        // The same file read as the previous month fills KontoVormonat instead of Werte: slot 41
        // goes to account 1, slot 46 to account 6.
        LeseVormonat(u.blatt, QStringLiteral("200410"));
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(u.blatt.KontoVormonat[k], werte[40 + k]);
    }

    // Readers without a window take the same amounts as values, and the lines
    // built from values are those the sheet writes.
    void werteOhneFenster()
    {
        TestBlatt t(false);
        LeseNamen(t.blatt, m_dir.filePath(QStringLiteral("keine.ini")));
        // Slot 1 is 94444 units, 9,4444, and the amounts grow from there. None is zero and no two
        // are equal, so a value left out or put in the wrong place would be noticed.
        for (int s = 1; s <= 46; ++s)
            t.blatt.Werte[s] = Betrag::ausEinheiten(qint64(s) * 98765 - 4321);
        for (const auto stil : {Kontobeschriftung::EigenerMonat, Kontobeschriftung::Vormonat}) {
            QCOMPARE(BaueMonatszeilen(t.blatt.Werte, stil, t.zeilen(Blattliste::KontoNamen)),
                     BaueMonatsdatei(t.blatt, stil));
        }
        SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);
        QCOMPARE(LeseMonatswerte(QStringLiteral("200410")), t.blatt.Werte);
        QCOMPARE(LadeMonatsdatei(QStringLiteral("200410")), BaueMonatsdatei(t.blatt, Kontobeschriftung::EigenerMonat));
        // With one label for six accounts the second lookup, index 1, is out of range and gives
        // the list error.
        QCOMPARE(meldungVon([] { (void)BaueMonatszeilen({}, Kontobeschriftung::Vormonat, {QStringLiteral("a")}); }),
                 Meldung::listenindex(1));
    }

    void byteform()
    {
        TestBlatt t(false);
        // The umlaut shows the encoding: it must be the single byte F6 in the file, where UTF-8
        // would write two.
        t.blatt.zeigeNamen({}, {},
                           QStringList{QStringLiteral("Bar        ")} + QStringList(5, QStringLiteral("Kontö      ")));
        // Slots 1 and 21 get amounts that the previous month's style must leave out; the checks
        // below find 0 behind both headings.
        t.blatt.Werte[1] = TestBlatt::eur(12, 50);
        t.blatt.Werte[21] = Betrag::ausEinheiten(-72500);
        SchreibeMonatsdatei(t.blatt, QStringLiteral("200409"), Kontobeschriftung::Vormonat);
        const QByteArray b = liesDatei(QStringLiteral("200409.kbl"));
        QVERIFY(b.startsWith("Ausgaben\r\n0\r\n0\r\n")); // only the balances are the previous month's
        QVERIFY(b.contains("\r\nEinnahmen\r\n0\r\n"));
        QVERIFY(b.contains("\r\nKonto: Bar        \r\n0\r\n"));
        QVERIFY(b.contains("\r\nKonto: Kont\xF6      \r\n"));
        QVERIFY(b.endsWith("\r\n0\r\n"));
        // As many LF as CR LF, 54 each: so no line ends with LF alone, and the last line has its
        // ending too.
        QCOMPARE(b.count("\r\n"), 54);
        QCOMPARE(b.count('\n'), 54);

        SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);
        const QList<QByteArray> zeilen = liesDatei(QStringLiteral("200410.kbl")).split('\n');
        QCOMPARE(zeilen.at(42), QByteArray("Konto1\r"));
        QCOMPARE(zeilen.at(52), QByteArray("Konto6\r"));
    }

    void vormonatsstilOhneNamen()
    {
        TestBlatt t(false);
        // The account list is empty, so the lookup of the first label, index 0, is already out of
        // range.
        QCOMPARE(
            meldungVon([&] { SchreibeMonatsdatei(t.blatt, QStringLiteral("200409"), Kontobeschriftung::Vormonat); }),
            QStringLiteral("Der Index der Liste überschreitet das Maximum (0)"));
        // The failure must come before anything is put on disk: neither an empty nor a
        // half-written file may remain.
        QVERIFY(!QFile::exists(QStringLiteral("200409.kbl")));
    }

    void andereFormenLesenGleich_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QStringList z = beispielZeilen();
        QTest::newRow("written form") << alsDatei(z);
        QTest::newRow("LF only") << alsDatei(z, "\n");
        QTest::newRow("CR only") << alsDatei(z, "\r");
        // chopped(2) takes off the last CR LF, so the amount of slot 46 ends with the file.
        QTest::newRow("last line without ending") << alsDatei(z).chopped(2);
        QTest::newRow("extra lines") << alsDatei(z + QStringList{QStringLiteral("x"), QStringLiteral("y")});
        // The length is given because the literal begins with a zero byte: one zero, seven
        // letters, CR and LF make 10. Taken as a C string it would be empty.
        QTest::newRow("zero byte ends the text") << alsDatei(z) + QByteArray("\0garbage\r\n", 10);
        QStringList anders = z;
        // These eight places are the two headings and the six account labels. The reader goes by
        // position and must not depend on their text.
        for (int i : {0, 21, 42, 44, 46, 48, 50, 52})
            anders[i] = QStringLiteral("Konto: Bargeld     ");
        QTest::newRow("other labels") << alsDatei(anders);
    }

    void andereFormenLesenGleich()
    {
        QFETCH(QByteArray, inhalt);
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), inhalt));
        TestBlatt t(false);
        LeseMonatsdatei(t.blatt, QStringLiteral("200410"));
        // Slot s stands in the file as "s,5", so slot 3 is 35000 units.
        for (int s = 1; s <= 46; ++s)
            QCOMPARE(t.blatt.Werte[s], Betrag::ausEinheiten(s * 10000 + 5000));
    }

    // A damaged file does not leave the sheet as it was: amounts enter it one after the other, and
    // those read before the failure stay. The rows fix how many that are for each kind of damage,
    // so a change to the order of reading shows here.
    void beschaedigteDateien_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("vormonat");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("gesetzt"); // slots (or previous balances) set before the failure
        QStringList z = beispielZeilen();
        QStringList leer = z;
        leer[5] = QString();
        QTest::newRow("empty line at index 5") << alsDatei(leer) << false << "'' ist kein gültiger Gleitkommawert" << 4;
        QTest::newRow("30 lines") << alsDatei(z.mid(0, 30)) << false
                                  << "Der Index der Liste überschreitet das Maximum (30)" << 28;
        QTest::newRow("previous month of 44 lines")
            << alsDatei(z.mid(0, 44)) << true << "Der Index der Liste überschreitet das Maximum (45)" << 1;
        QStringList tausend = z;
        tausend[3] = QStringLiteral("1.234,5");
        QTest::newRow("thousands separator")
            << alsDatei(tausend) << false << "'1.234,5' ist kein gültiger Gleitkommawert" << 2;
        QStringList gross = z;
        gross[43] = QStringLiteral("1e300");
        QTest::newRow("beyond the range") << alsDatei(gross) << true << "Ungültige Gleitkommaoperation" << 0;
        // The message names index 1, not 0: the missing heading goes unnoticed, and the first line
        // asked for is the first amount.
        QTest::newRow("empty file") << QByteArray() << false << "Der Index der Liste überschreitet das Maximum (1)"
                                    << 0;
    }

    void beschaedigteDateien()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, vormonat);
        QFETCH(QString, meldung);
        QFETCH(int, gesetzt);
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), inhalt));
        TestBlatt t(false);
        QCOMPARE(meldungVon([&] {
                     if (vormonat)
                         LeseVormonat(t.blatt, QStringLiteral("200410"));
                     else
                         LeseMonatsdatei(t.blatt, QStringLiteral("200410"));
                 }),
                 meldung);
        if (vormonat) {
            // Account k comes from slot 40 + k, so account 1 is 41,5 or 415000 units; the accounts
            // after the failure keep zero.
            for (int k = 1; k <= 6; ++k)
                QCOMPARE(t.blatt.KontoVormonat[k],
                         k <= gesetzt ? Betrag::ausEinheiten((40 + k) * 10000 + 5000) : Betrag());
        } else {
            int gesetztGezaehlt = 0;
            // No example amount is zero, so the slots that differ from zero are the ones that were
            // read.
            for (int s = 1; s <= 46; ++s)
                gesetztGezaehlt += t.blatt.Werte[s] != Betrag();
            QCOMPARE(gesetztGezaehlt, gesetzt);
        }
    }

    void mehrAlsVierNachkommastellen()
    {
        QStringList z = beispielZeilen();
        // This is 1234,5 units, halfway between two. Rounding halves up would give 1235, so the
        // row tells the two ways apart.
        z[1] = QStringLiteral("0,12345");
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), alsDatei(z)));
        TestBlatt t(false);
        LeseMonatsdatei(t.blatt, QStringLiteral("200410"));
        QCOMPARE(t.blatt.Werte[1].einheiten(), 1234); // nearest ten-thousandth, tie to even
    }

    // A month written under one number format reads back under any other.
    void zahlenformatWechsel_data()
    {
        QTest::addColumn<QString>("geschrieben");
        QTest::addColumn<QString>("gelesen");
        // Nine rows, the pairs with equal names among them. de_DE writes a decimal comma, the
        // other two a point.
        for (const char *a : {"de_DE", "C", "en_US"})
            for (const char *b : {"de_DE", "C", "en_US"})
                QTest::addRow("%s to %s", a, b) << QString::fromLatin1(a) << QString::fromLatin1(b);
    }

    void zahlenformatWechsel()
    {
        QFETCH(QString, geschrieben);
        QFETCH(QString, gelesen);
        const auto format = [](const QString &name) { return Zahlenformat::aus(QLocale(name)); };
        TestBlatt t(false);
        LeseNamen(t.blatt, m_dir.filePath(QStringLiteral("keine.ini")));
        // Slot 46 is 56794682 units, more than 5000 euros, so a format that wrote a thousands
        // separator into the file would break the reading.
        for (int s = 1; s <= 46; ++s)
            t.blatt.Werte[s] = Betrag::ausEinheiten((s % 2 ? -1 : 1) * (qint64(s) * 1234567 + qint64(100) * s));
        Zahlenformat::setzeAktuell(format(geschrieben));
        SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);

        // The switch lies between writing and reading, so the file has the separator of one format
        // and is read under the other.
        Zahlenformat::setzeAktuell(format(gelesen));
        TestBlatt u(false);
        LeseMonatsdatei(u.blatt, QStringLiteral("200410"));
        LeseVormonat(u.blatt, QStringLiteral("200410"));
        for (int s = 1; s <= 46; ++s)
            QCOMPARE(u.blatt.Werte[s], t.blatt.Werte[s]);
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(u.blatt.KontoVormonat[k], t.blatt.Werte[40 + k]);
    }

    // Only a line with exactly one separator is read with the other one; everything else keeps its error.
    void anderesTrennzeichen_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<qint64>("einheiten");
        QTest::addColumn<QString>("meldung");
        // The test sets the English format, so the comma is the other separator here: 1,5 gives
        // 15000 units, and -2,5e2 is -250 or -2500000 units.
        QTest::newRow("comma under a decimal point") << "1,5" << qint64(15000) << "";
        QTest::newRow("negative with exponent") << "-2,5e2" << qint64(-2500000) << "";
        QTest::newRow("two commas") << "1,2,5" << qint64(0) << "'1,2,5' ist kein gültiger Gleitkommawert";
        // Two separators in one line leave open which is the decimal one, so the line is not read,
        // and the error quotes it as it stands in the file.
        QTest::newRow("comma and point") << "1.234,5" << qint64(0) << "'1.234,5' ist kein gültiger Gleitkommawert";
        QTest::newRow("comma with letters") << "1,5x" << qint64(0) << "'1,5x' ist kein gültiger Gleitkommawert";
        // A separator without digits counts as zero, not as an error.
        QTest::newRow("comma alone") << "," << qint64(0) << "";
    }

    void anderesTrennzeichen()
    {
        QFETCH(QString, zeile);
        QFETCH(qint64, einheiten);
        QFETCH(QString, meldung);
        // Whole numbers need no separator, so the other 45 amounts read under either format, and
        // the line put in at index 1 decides alone.
        QStringList z = Testhilfe::monatsdateiZeilen([](int s) { return QString::number(s); });
        z[1] = zeile;
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), alsDatei(z)));
        TestBlatt t(false);
        Zahlenformat::setzeAktuell(Zahlenformat::englisch());
        QCOMPARE(meldungVon([&] { LeseMonatsdatei(t.blatt, QStringLiteral("200410")); }), meldung);
        if (meldung.isEmpty()) {
            QCOMPARE(t.blatt.Werte[1].einheiten(), einheiten);
            // The last slot shows that reading went on after the line with the other separator.
            QCOMPARE(t.blatt.Werte[46], TestBlatt::eur(46));
        }
    }

    void fehlendeDateiUndVerzeichnis()
    {
        TestBlatt t(false);
        QCOMPARE(meldungVon([&] { LeseMonatsdatei(t.blatt, QStringLiteral("200410")); }),
                 QStringLiteral("Datei 200410.kbl kann nicht geöffnet werden"));
        // A folder takes the file's name. It exists but can neither be read as a file nor replaced
        // by one, so reading and writing each give their own message.
        QVERIFY(QDir().mkdir(QStringLiteral("200409.kbl")));
        QCOMPARE(meldungVon([&] { LeseVormonat(t.blatt, QStringLiteral("200409")); }),
                 QStringLiteral("Datei 200409.kbl kann nicht geöffnet werden"));
        QCOMPARE(meldungVon(
                     [&] { SchreibeMonatsdatei(t.blatt, QStringLiteral("200409"), Kontobeschriftung::EigenerMonat); }),
                 QStringLiteral("Datei 200409.kbl kann nicht erstellt werden"));
    }

    void nurImArbeitsverzeichnis()
    {
        TestBlatt t(false);
        SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("200410.kbl"))));
        QVERIFY(QDir().mkdir(QStringLiteral("woanders")));
        // The file is now one folder up. It must not be found there: the name is looked up in the
        // current folder, and the failure says so with the plain file name.
        QDir::setCurrent(m_dir.filePath(QStringLiteral("woanders")));
        QCOMPARE(meldungVon([&] { LeseMonatsdatei(t.blatt, QStringLiteral("200410")); }),
                 QStringLiteral("Datei 200410.kbl kann nicht geöffnet werden"));
    }

    void schreibgeschuetzteDateiBleibt()
    {
        const QByteArray alt = "alter Inhalt\r\n";
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), alt));
        // The folder itself stays writable, so a replacement by renaming would succeed; the
        // missing write permission of the file has to be heeded all the same. No exception is made
        // for root, whom the kernel would let write.
        QFile::setPermissions(QStringLiteral("200410.kbl"), QFile::ReadOwner | QFile::ReadGroup);
        TestBlatt t(false);
        QCOMPARE(meldungVon(
                     [&] { SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat); }),
                 QStringLiteral("Datei 200410.kbl kann nicht erstellt werden"));
        QCOMPARE(liesDatei(QStringLiteral("200410.kbl")), alt);
    }

    void verzeichnisOhneSchreibrecht()
    {
        // root writes anywhere, so it gets a folder mounted read-only instead.
        const QString ordner = m_dir.filePath(QStringLiteral("nurlesen"));
        QVERIFY(QDir().mkdir(ordner));
        const bool gemountet = mounteTmpfs(ordner, QStringLiteral("ro,size=64k"));
        if (!gemountet) {
            if (istRoot())
                QSKIP("cannot mount a read-only folder");
            // Without write permission no file can be made inside. The execute permission stays,
            // or the folder could not be entered below.
            QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
        }
        QDir::setCurrent(ordner);
        TestBlatt t(false);
        // The message is kept and checked last, because a failing QCOMPARE returns at once and
        // would leave the folder mounted or without write permission.
        const QString meldung = meldungVon(
            [&] { SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat); });
        // Out of the folder first: it cannot be unmounted while it is the current one. The write
        // permission given back below lets cleanup() delete it.
        QDir::setCurrent(m_dir.path());
        if (gemountet)
            umounte(ordner);
        else
            QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(meldung, QStringLiteral("Datei 200410.kbl kann nicht erstellt werden"));
    }

    void volleFestplatteLaesstAlteDateiGanz_data()
    {
        QTest::addColumn<bool>("bericht");
        QTest::addColumn<bool>("versionPasst"); // one page left for the version of the old file
        QTest::newRow("month file") << false << true;
        QTest::newRow("report") << true << true;
        QTest::newRow("month file, no room for its version") << false << false;
        QTest::newRow("report, no room for its version") << true << false;
    }

    void volleFestplatteLaesstAlteDateiGanz()
    {
        QFETCH(bool, bericht);
        QFETCH(bool, versionPasst);
        const QString ordner = m_dir.filePath(QStringLiteral("klein"));
        QVERIFY(QDir().mkdir(ordner));
        // With pages of 4096 bytes, 16k are four pages. The short old file takes one, and the
        // filler gets what is left.
        if (!mounteTmpfs(ordner, QStringLiteral("size=16k")))
            QSKIP("a small tmpfs needs root");
        // Runs on each way out from here on, a failed check included. The folder is left before it
        // is unmounted, since a mount that is in use stays.
        const auto aushaengen = qScopeGuard([&] {
            QDir::setCurrent(m_dir.path());
            umounte(ordner);
        });
        QDir::setCurrent(ordner);
        const QString name = bericht ? QStringLiteral("200410.rtf") : QStringLiteral("200410.kbl");
        const QByteArray alt = alsDatei(beispielZeilen());
        QVERIFY(Testhilfe::schreibeDatei(name, alt));
        // Fill the rest of the disk.
        {
            QFile fueller(QStringLiteral("fueller"));
            QVERIFY(fueller.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            // write() may just put the bytes into a buffer, so flush() is needed to learn that the
            // disk is full. The loop ends at the first failure, and the file closes at the end of
            // the block.
            while (fueller.write(block) == block.size() && fueller.flush()) {
            }
        }
        if (versionPasst) {
            const qint64 voll = QFileInfo(QStringLiteral("fueller")).size();
            // Rounds the filler down to whole pages and takes one off: 12288 bytes become 8192.
            // The page set free is enough for the version alone, so the new file is the one that
            // fails.
            QCOMPARE(::truncate("fueller", voll / 4096 * 4096 - 4096), 0);
        }
        // The versions folder is there already, so the failure concerns the files and not the
        // making of the folder.
        QVERIFY(QDir().mkdir(QLatin1String(Versionen::Ordner)));
        TestBlatt t(false);
        t.blatt.Werte[1] = TestBlatt::eur(99);
        const QString meldung = meldungVon([&] {
            if (bericht)
                SpeichereBericht(QStringList(44, QStringLiteral("Zeile")), name);
            else
                SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);
        });
        const QByteArray nachher = liesDatei(name);
        const QStringList reste = QDir().entryList(QDir::Files | QDir::Hidden);
        const QStringList versionen = Versionen::von(name);
        // With the free page the version is kept and the new content fails, which gives the
        // message for writing. Without it the version cannot be made, and saving stops there with
        // the version's name in the message.
        if (versionPasst) {
            QCOMPARE(meldung, bericht ? QStringLiteral("Das Speichern des Streams ist mißlungen")
                                      : QStringLiteral("Stream-Write-Fehler"));
            QCOMPARE(versionen.size(), 1);
        } else {
            QVERIFY2(meldung.startsWith(QStringLiteral("Datei .versionen/") + name + u'.'), qPrintable(meldung));
            QVERIFY(meldung.endsWith(QStringLiteral(" kann nicht erstellt werden")));
        }
        // In both cases the old content is whole, which rules out writing straight into the old
        // file.
        QCOMPARE(nachher, alt);
        // No temporary file stays behind. The versions folder is not listed, as QDir::Files leaves
        // folders out.
        QCOMPARE(reste, (QStringList{name, QStringLiteral("fueller")}));
    }

    // A write that fails (a full disk, a file size limit) names the file
    // written and the cause, for every file but the month file, whose
    // message is "Stream-Write-Fehler"; nothing is left behind.
    void volleFestplatteNenntDateiUndUrsache_data()
    {
        QTest::addColumn<int>("datei");  // 0 month file, 1 plan, 2 a file saved under a name chosen
        QTest::addColumn<bool>("tmpfs"); // a full tmpfs (root only), else a file size limit
        QTest::addColumn<QString>("meldung");
        const QString plan = QStringLiteral("Datei 2026.plan kann nicht geschrieben werden: ");
        const QString liste = QStringLiteral("Datei Jahr 2026.csv kann nicht geschrieben werden: ");
        const QString voll = QStringLiteral("Kein Speicherplatz mehr auf dem Gerät");
        const QString gross = QStringLiteral("Datei zu groß");
        QTest::newRow("month file, full disk") << 0 << true << "Stream-Write-Fehler";
        QTest::newRow("month file, size limit") << 0 << false << "Stream-Write-Fehler";
        QTest::newRow("plan, full disk") << 1 << true << plan + voll;
        QTest::newRow("plan, size limit") << 1 << false << plan + gross;
        QTest::newRow("saved as, full disk") << 2 << true << liste + voll;
        QTest::newRow("saved as, size limit") << 2 << false << liste + gross;
    }

    void volleFestplatteNenntDateiUndUrsache()
    {
        QFETCH(int, datei);
        QFETCH(bool, tmpfs);
        QFETCH(QString, meldung);
        const QString ordner = m_dir.filePath(QStringLiteral("klein"));
        QVERIFY(QDir().mkdir(ordner));
        if (tmpfs && !mounteTmpfs(ordner, QStringLiteral("size=16k")))
            QSKIP("a small tmpfs needs root; the file size limit's rows test the same without");
        const auto aushaengen = qScopeGuard([&] {
            QDir::setCurrent(m_dir.path());
            if (tmpfs)
                umounte(ordner);
        });
        QDir::setCurrent(ordner);
        if (tmpfs) {
            QFile fueller(QStringLiteral("fueller"));
            QVERIFY(fueller.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (fueller.write(block) == block.size() && fueller.flush()) {
            }
        }
        // Taken after the filler is written, so the filler belongs to the state that must be found
        // again at the end.
        const QStringList vorher = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        TestBlatt t(false);
        Plan p;
        // Twelve months of 123 euros in slot 1, so that the plan has content to write and runs
        // into the full disk or the limit.
        for (int monat = 1; monat <= 12; ++monat)
            p.setze(1, monat, Betrag::ausEinheiten(1230000));
        // None of the three files exists yet, so there is no old content to keep as a version, and
        // the failure comes from the new file itself.
        const auto schreibe = [&] {
            if (datei == 0)
                SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);
            else if (datei == 1)
                (void)SpeicherePlan(p, 2026);
            else
                Zeilendatei::schreibeSicher(QStringLiteral("Jahr 2026.csv"), QByteArray(100, 'x'), QString());
        };
        // On the full tmpfs the disk gives the error; otherwise meldungBeiDateigrenze() runs the
        // same call under a file size limit of 10, which the 100 bytes of the saved list, for one,
        // do not fit into.
        QCOMPARE(tmpfs ? meldungVon(schreibe) : Testhilfe::meldungBeiDateigrenze(10, schreibe), meldung);
        // Hidden entries are included, so a temporary file whose name begins with a dot would be
        // found too.
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher);
    }

    // A recovery copy that cannot be written (a full disk) names its file
    // and the cause; the earlier copy stays.
    void kopieOhnePlatzNenntUrsache()
    {
        Wiederherstellung w(m_dir.filePath(QStringLiteral("kopien")));
        const QByteArray ordner = Wiederherstellung::arbeitsordner();
        const QString stamm = QStringLiteral("200410");
        Wiederherstellung::Kopie k;
        // The first copy is written without a limit, so that there is an earlier one that could be
        // lost.
        w.schreibe(ordner, stamm, k);
        const QString datei = w.kopiedatei(ordner, stamm);
        const QByteArray vorher = liesDatei(datei);
        QVERIFY(!vorher.isEmpty());
        // Changes the copy, so that the second write has different content. If it got through even
        // in part, the comparison with the earlier bytes would fail.
        k.zeiger = 3;
        QCOMPARE(Testhilfe::meldungBeiDateigrenze(10, [&] { w.schreibe(ordner, stamm, k); }),
                 QStringLiteral("Datei %1 kann nicht geschrieben werden: Datei zu groß").arg(datei));
        QCOMPARE(liesDatei(datei), vorher);
    }

    void berichtInSchreibgeschuetzteDatei()
    {
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.rtf"), "alt"));
        // The report follows the same rule as the month file: a file without write permission is
        // refused and its content stays.
        QFile::setPermissions(QStringLiteral("200410.rtf"), QFile::ReadOwner);
        QCOMPARE(meldungVon([] { SpeichereBericht({QStringLiteral("x")}, QStringLiteral("200410.rtf")); }),
                 QStringLiteral("Datei 200410.rtf kann nicht erstellt werden"));
        QCOMPARE(liesDatei(QStringLiteral("200410.rtf")), QByteArray("alt"));
    }

    void riesigeDateien()
    {
        // Millions of lines: the amounts stand where they belong, the rest is not even read.
        QByteArray viele = alsDatei(beispielZeilen());
        // Room for three million lines of three bytes, 9 MB, taken at once instead of growing step
        // by step.
        viele.reserve(viele.size() + qsizetype(3) * 3'000'000);
        for (int i = 0; i < 3'000'000; ++i)
            viele += "0\r\n";
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), viele));
        TestBlatt t(false);
        LeseMonatsdatei(t.blatt, QStringLiteral("200410"));
        QCOMPARE(t.blatt.Werte[46], Betrag::ausEinheiten(465000));
        QCOMPARE(LadeMonatsdatei(QStringLiteral("200410")).size(), 54);

        // A line of ten million digits is no amount: the conversion error, which
        // quotes the line's first 60 characters; 4000 digits are merely beyond
        // the range of an amount.
        QStringList z = beispielZeilen();
        z[1] = QString(10'000'000, u'7');
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), alsDatei(z)));
        QCOMPARE(meldungVon([&] { LeseMonatsdatei(t.blatt, QStringLiteral("200410")); }),
                 QStringLiteral("'%1…' ist kein gültiger Gleitkommawert").arg(QString(60, u'7')));
        // 4000 digits are within the length of a line that is still read whole, so the conversion
        // runs and finds the number too large. The error thus differs from the one above, where
        // the line was too long to be taken as a number.
        z[1] = QString(4000, u'7');
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), alsDatei(z)));
        QCOMPARE(meldungVon([&] { LeseMonatsdatei(t.blatt, QStringLiteral("200410")); }),
                 QStringLiteral("Ungültige Gleitkommaoperation"));
    }

    void ueberlangeZeilenSindKeinBetrag_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("meldung"); // empty: the amount is read
        // Leaves four characters for "12,5", so the first row has exactly the permitted length;
        // leading zeros do not change the value. "12,50" is the same amount, one character longer,
        // and fails for its length alone.
        const QString nullen(Zeilendatei::MaxZeilenlaenge - 4, u'0');
        QTest::newRow("longest line") << nullen + QStringLiteral("12,5") << QString();
        QTest::newRow("one character more")
            << nullen + QStringLiteral("12,50")
            << QStringLiteral("'%1…' ist kein gültiger Gleitkommawert").arg(QString(60, u'0'));
        // The 60 characters quoted are "12,5" and 56 blanks; the message does not grow with the
        // line.
        QTest::newRow("twenty million blanks")
            << QStringLiteral("12,5") + QString(20'000'000, u' ')
            << QStringLiteral("'12,5%1…' ist kein gültiger Gleitkommawert").arg(QString(56, u' '));
    }

    void ueberlangeZeilenSindKeinBetrag()
    {
        // No file of the program holds such a line: what lies beyond its first
        // 65536 characters is not read, and it is no amount.
        QFETCH(QString, zeile);
        QFETCH(QString, meldung);
        QStringList z = beispielZeilen();
        z[1] = zeile;
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), alsDatei(z)));
        TestBlatt t(false);
        QCOMPARE(meldungVon([&] { LeseMonatsdatei(t.blatt, QStringLiteral("200410")); }), meldung);
        if (meldung.isEmpty())
            QCOMPARE(t.blatt.Werte[1], TestBlatt::eur(12, 50));
        // The lines after it are read as they are.
        QCOMPARE(LadeMonatsdatei(QStringLiteral("200410")).value(2), z[2]);
        // The rest of an overlong line is passed over up to its line end and does not become lines
        // of its own, so the count stays 54.
        QCOMPARE(LadeMonatsdatei(QStringLiteral("200410")).size(), 54);
    }

    // What saving may replace: regular files and links of the user's own only.
    void nurRegulaereDateienWerdenErsetzt_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("regular file") << "datei" << true;
        QTest::newRow("own link") << "eigener link" << true;
        QTest::newRow("dangling own link") << "toter link" << true;
        QTest::newRow("another user's link") << "fremder link" << false;
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("device node") << "geraet" << false;
        QTest::newRow("directory") << "verzeichnis" << false;
    }

    void nurRegulaereDateienWerdenErsetzt()
    {
        QFETCH(QString, art);
        QFETCH(bool, erlaubt);
        const QByteArray ziel = "200410.kbl";
        // A file with content of its own, the place where a followed link would write.
        const QByteArray woanders = QFile::encodeName(m_dir.filePath(QStringLiteral("woanders.kbl")));
        QVERIFY(Testhilfe::schreibeDatei(QString::fromLatin1(woanders), "woanders"));
        if (art == QLatin1String("datei")) {
            QVERIFY(Testhilfe::schreibeDatei(QString::fromLatin1(ziel), "alt"));
        } else if (art == QLatin1String("eigener link")) {
            QCOMPARE(::symlink(woanders.constData(), ziel.constData()), 0);
        } else if (art == QLatin1String("toter link")) {
            // The target does not exist and is given relative to the folder of the link; saving
            // has to create it there.
            QCOMPARE(::symlink("neu.kbl", ziel.constData()), 0);
        } else if (art == QLatin1String("fremder link")) {
            if (!istRoot())
                QSKIP("a link of another user needs root to plant");
            QCOMPARE(::symlink(woanders.constData(), ziel.constData()), 0);
            // lchown() changes the link itself, where chown() would change the file it points to.
            // The target keeps its owner, so the link's owner alone makes the difference.
            QCOMPARE(::lchown(ziel.constData(), 65534, 65534), 0);
        } else if (art == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(ziel.constData(), 0600), 0);
        } else if (art == QLatin1String("geraet")) {
            // Making a device node can be forbidden even to root, in a container for example, so a
            // failure skips the row.
            if (::mknod(ziel.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("no device node may be made here");
        } else {
            QVERIFY(QDir().mkdir(QString::fromLatin1(ziel)));
        }
        TestBlatt t(false);
        t.blatt.zeigeNamen({}, {}, {QStringLiteral("Bar        ")});
        const QString meldung = meldungVon(
            [&] { SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat); });
        QCOMPARE(meldung, erlaubt ? QString() : QStringLiteral("Datei 200410.kbl kann nicht erstellt werden"));
        if (art == QLatin1String("fremder link") || art == QLatin1String("eigener link")) {
            // A refused link leaves its target alone; a followed one writes it.
            QCOMPARE(liesDatei(QString::fromLatin1(woanders)) == "woanders", !erlaubt);
            // The link is still a link afterwards: saving writes the file behind it and does not
            // put a regular file in its place.
            QVERIFY(QFileInfo(QString::fromLatin1(ziel)).isSymLink());
        }
        if (art == QLatin1String("toter link"))
            QVERIFY(liesDatei(QStringLiteral("neu.kbl")).startsWith("Ausgaben\r\n"));
        // Reading what is no regular file treats it as missing.
        if (!erlaubt) {
            // The other user's link is left out, as it leads to a regular file that exists; what
            // saving refuses there is the link.
            QVERIFY(!MonatsdateiVorhanden(QStringLiteral("200410")) || art == QLatin1String("fremder link"));
            if (art != QLatin1String("fremder link"))
                QCOMPARE(meldungVon([&] { LeseMonatsdatei(t.blatt, QStringLiteral("200410")); }),
                         QStringLiteral("Datei 200410.kbl kann nicht geöffnet werden"));
        }
    }

    void speichernBehaeltRechteUndGruppe()
    {
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), "alt"));
        QCOMPARE(::chmod("200410.kbl", 0640), 0);
        // Root may give the file any group, so a foreign one is chosen that a newly made file
        // would not get by itself. Other users can set just the groups they belong to, so their
        // own is used.
        const gid_t gruppe = istRoot() ? 65534 : ::getegid();
        // uid_t(-1) leaves the owner as it is and changes the group alone.
        if (istRoot())
            QCOMPARE(::chown("200410.kbl", uid_t(-1), gruppe), 0);
        TestBlatt t(false);
        SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);
        struct stat st
        {};
        QCOMPARE(::stat("200410.kbl", &st), 0);
        // The mask takes the file type out of st_mode and leaves the permission bits, so the value
        // can be compared with the one set above.
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        QCOMPARE(st.st_gid, gruppe);
        QVERIFY(liesDatei(QStringLiteral("200410.kbl")).startsWith("Ausgaben\r\n"));
    }

    void riesigeDateiInBeschraenktemSpeicher()
    {
        // 54 good lines and then 60 MB of line ends: read as the 54 lines, in little memory.
        QFile f(QStringLiteral("200410.kbl"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(alsDatei(beispielZeilen()));
        // Written in blocks of 1 MiB, so that the test itself does not hold the 60 MB and raise
        // the memory use it is about to measure.
        const QByteArray block(qsizetype(1024) * 1024, '\n');
        for (int i = 0; i < 60; ++i)
            f.write(block);
        f.close();
        // VmHWM in /proc/self/status is the highest resident memory of the process so far, given
        // in kB; the six characters of the label are cut off and the number is turned into bytes.
        // -1 means that it cannot be read.
        const auto spitze = [] {
            QFile status(QStringLiteral("/proc/self/status"));
            if (!status.open(QIODevice::ReadOnly))
                return qint64(-1);
            for (const QByteArray &zeile : status.readAll().split('\n'))
                if (zeile.startsWith("VmHWM:"))
                    return zeile.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
            return qint64(-1);
        };
        QFile zurueck(QStringLiteral("/proc/self/clear_refs")); // "5" resets the peak
        if (!zurueck.open(QIODevice::WriteOnly) || zurueck.write("5") != 1)
            QSKIP("the memory peak cannot be reset here");
        // QFile buffers small writes, so the "5" may reach the kernel no earlier than here; the
        // first peak must not be taken before.
        zurueck.close();
        const qint64 vorher = spitze();
        TestBlatt t(false);
        LeseMonatsdatei(t.blatt, QStringLiteral("200410"));
        QCOMPARE(t.blatt.Werte[46], Betrag::ausEinheiten(465000));
        // A reader that loaded the file whole would add its 60 MB; the 20 MB leave room for the
        // sheet and the buffers.
        QVERIFY2(spitze() - vorher < qint64(20) * 1024 * 1024, qPrintable(QString::number(spitze() - vorher)));
        QCOMPARE(LadeMonatsdatei(QStringLiteral("200410")).size(), 54);
    }

    // However large a month file, its state and its lines are read in bounded
    // time and memory: 54 good lines, then 8 GB of zeros (a sparse file).
    void riesigeDateiWirdBegrenztGelesen()
    {
        QFile f(QStringLiteral("200410.kbl"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(alsDatei(beispielZeilen()));
        const qint64 groesse = qint64(8) * 1024 * 1024 * 1024;
        // resize() extends the file with a hole, which reads as zeros and takes up almost no disk
        // space. Where the file system does not allow the size, the test is skipped.
        if (!f.resize(groesse))
            QSKIP("no sparse file of 8 GB here");
        f.close();
        // What the process has read so far, in bytes.
        const auto gelesen = [] {
            // rchar counts the bytes handed out by read calls, those from the cache included, so
            // it tells how much the reader asked for, whatever the disk did.
            QFile io(QStringLiteral("/proc/self/io"));
            if (!io.open(QIODevice::ReadOnly))
                return qint64(-1);
            for (const QByteArray &zeile : io.readAll().split('\n'))
                if (zeile.startsWith("rchar:"))
                    return zeile.mid(6).trimmed().toLongLong();
            return qint64(-1);
        };
        if (gelesen() < 0)
            QSKIP("no /proc/self/io here");
        qint64 vorher = gelesen();
        const Zeilendatei::Stand stand = Zeilendatei::standVon(QStringLiteral("200410.kbl"));
        QCOMPARE(stand.groesse, groesse);
        // The state may read StandBytes of content; the 64 KiB on top leave room for the reading
        // of /proc/self/io itself, which counts too. The full size is known all the same, though
        // the content is not read to its end.
        QVERIFY2(gelesen() - vorher <= Zeilendatei::StandBytes + qint64(64) * 1024,
                 qPrintable(QString::number(gelesen() - vorher)));
        vorher = gelesen();
        TestBlatt t(false);
        LeseMonatsdatei(t.blatt, QStringLiteral("200410"));
        QCOMPARE(t.blatt.Werte[46], Betrag::ausEinheiten(465000));
        // The 54 lines are short, so 256 KiB leave room for reading ahead in blocks and still lie
        // far below the 8 GiB of the file.
        QVERIFY2(gelesen() - vorher <= qint64(256) * 1024, qPrintable(QString::number(gelesen() - vorher)));
    }

    // Another writer's change is noticed from the file's metadata where the
    // content read does not show it.
    void fremdeAenderungWirdBemerkt_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<bool>("bemerkt");
        QTest::newRow("none") << "keine" << false;
        QTest::newRow("rewritten in place, size and time kept") << "vorne" << true;
        QTest::newRow("beyond the bytes read, size and time kept") << "hinten" << true;
        QTest::newRow("replaced, size and time kept") << "ersetzt" << true;
    }

    void fremdeAenderungWirdBemerkt()
    {
        QFETCH(QString, aenderung);
        QFETCH(bool, bemerkt);
        const QString name = QStringLiteral("200410.kbl");
        // 4096 bytes longer than the part that standVon() reads, so the last byte lies outside it.
        const QByteArray inhalt(Zeilendatei::StandBytes + 4096, 'a');
        QVERIFY(Testhilfe::schreibeDatei(name, inhalt));
        struct stat st
        {};
        // Remembers the file's times before the change, so that they can be put back after it.
        QCOMPARE(::stat("200410.kbl", &st), 0);
        const Zeilendatei::Stand vorher = Zeilendatei::standVon(name);
        QTest::qWait(30); // beyond one tick of the file system's clock
        // Opened for reading and writing, since opening for writing alone would empty the file
        // first. One byte is overwritten in place, so the size stays.
        const auto schreibeBei = [&](const QString &datei, qint64 stelle) {
            QFile f(datei);
            return f.open(QIODevice::ReadWrite) && f.seek(stelle) && f.write("b") == 1;
        };
        if (aenderung == QLatin1String("vorne")) {
            QVERIFY(schreibeBei(name, 0));
        } else if (aenderung == QLatin1String("hinten")) {
            QVERIFY(schreibeBei(name, inhalt.size() - 1));
        } else if (aenderung == QLatin1String("ersetzt")) {
            // The new file differs in its last byte, beyond the part that is read, and then takes
            // the name by rename(). Content read, size and modification time are the same, but it
            // is another file with its own inode.
            QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("neu"), inhalt));
            QVERIFY(schreibeBei(QStringLiteral("neu"), inhalt.size() - 1));
            QCOMPARE(::rename("neu", "200410.kbl"), 0);
        }
        const struct timespec zeiten[2] = {st.st_atim, st.st_mtim};
        // Access and modification time can be set back; the time of the last status change cannot,
        // and the call itself moves it. For that reason the row without a change must not make the
        // call, or it would be noticed as one.
        if (aenderung != QLatin1String("keine"))
            QCOMPARE(::utimensat(AT_FDCWD, "200410.kbl", zeiten, 0), 0);
        QCOMPARE(Zeilendatei::standVon(name) != vorher, bemerkt);
    }

    // No text of the C++ library reaches the user.
    void meldungenSindDeutsch()
    {
        // Library exceptions give fixed German texts: lack of memory has its own, while
        // length_error gets a general one and its what() is dropped. The program's own DateiFehler
        // keeps its message.
        QCOMPARE(Meldung::von(std::bad_alloc()), QStringLiteral("Nicht genug Arbeitsspeicher"));
        QCOMPARE(Meldung::von(std::length_error("basic_string::_M_create")),
                 QStringLiteral("Interner Fehler des Programms"));
        QCOMPARE(Meldung::von(DateiFehler(Meldung::nichtGeoeffnet(QStringLiteral("200410.kbl")))),
                 QStringLiteral("Datei 200410.kbl kann nicht geöffnet werden"));
    }

    // --- versions -------------------------------------------------------------

    void fruehereFassungenBleiben()
    {
        TestBlatt t(false);
        const auto speichere = [&t](int euro) {
            t.blatt.Werte[1] = TestBlatt::eur(euro);
            SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);
        };
        // Three saves give two versions, because the first one finds no file to keep. A save keeps
        // the content it replaces, so the versions hold the amounts 1 and 2 and the file itself
        // holds 3.
        for (int euro = 1; euro <= 3; ++euro)
            speichere(euro);
        QStringList versionen = Versionen::von(QStringLiteral("200410.kbl"));
        QCOMPARE(versionen.size(), 2);
        QVERIFY(versionen.at(0).startsWith(QStringLiteral(".versionen/200410.kbl.")));
        QVERIFY(liesDatei(versionen.at(0)).startsWith("Ausgaben\r\n1\r\n"));
        QVERIFY(liesDatei(versionen.at(1)).startsWith("Ausgaben\r\n2\r\n"));
        QVERIFY(liesDatei(QStringLiteral("200410.kbl")).startsWith("Ausgaben\r\n3\r\n"));

        // 22 saves: the newest 20 earlier contents, the oldest gone.
        for (int euro = 4; euro <= 22; ++euro)
            speichere(euro);
        versionen = Versionen::von(QStringLiteral("200410.kbl"));
        QCOMPARE(versionen.size(), Versionen::Anzahl);
        QVERIFY(liesDatei(versionen.first()).startsWith("Ausgaben\r\n2\r\n"));
        QVERIFY(liesDatei(versionen.last()).startsWith("Ausgaben\r\n21\r\n"));

        // The same second gives a count: 20261216-101502, -2, -3.
        const QDateTime zeit(QDate(2026, 12, 16), QTime(10, 15, 2));
        // The time is passed in, so the names can be foretold. Calls without a file leave no
        // trace, not even in the count: the first real version below has no number.
        for (int i = 0; i < 3; ++i)
            Versionen::bewahre(QStringLiteral("200410.rtf"), zeit); // no report yet: nothing kept
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.rtf"), "r"));
        for (int i = 0; i < 3; ++i)
            Versionen::bewahre(QStringLiteral("200410.rtf"), zeit);
        QCOMPARE(Versionen::von(QStringLiteral("200410.rtf")),
                 (QStringList{".versionen/200410.rtf.20261216-101502", ".versionen/200410.rtf.20261216-101502-2",
                              ".versionen/200410.rtf.20261216-101502-3"}));
    }

    void versionOhneSchreibrechtHaeltSpeichernAn()
    {
        TestBlatt t(false);
        SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);
        const QByteArray alt = liesDatei(QStringLiteral("200410.kbl"));
        QVERIFY(QDir().mkdir(QLatin1String(Versionen::Ordner)));
        const QString ordner = m_dir.filePath(QLatin1String(Versionen::Ordner));
        const bool schreibgeschuetzt = mounteTmpfs(ordner, QStringLiteral("ro,size=16k"));
        if (!schreibgeschuetzt) {
            // Root is not held back by permissions, so without the mount the version could be
            // written and the test would prove nothing; it fails here with the reason.
            if (istRoot())
                QFAIL("could not mount a read-only folder");
            QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
        }
        // Runs also when a check fails. Unmounting comes first, so that the permissions are set on
        // the folder beneath the mount and cleanup() can delete it.
        const auto zurueck = qScopeGuard([&] {
            if (schreibgeschuetzt)
                umounte(ordner);
            QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        t.blatt.Werte[1] = TestBlatt::eur(5);
        const QString meldung = meldungVon(
            [&] { SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat); });
        QVERIFY2(meldung.startsWith(QStringLiteral("Datei .versionen/200410.kbl.")), qPrintable(meldung));
        QVERIFY(meldung.endsWith(QStringLiteral(" kann nicht erstellt werden")));
        // Keeping the version comes before writing. If it cannot be kept, saving stops and the
        // content on disk stays as it was.
        QCOMPARE(liesDatei(QStringLiteral("200410.kbl")), alt);
    }

    // Whatever the clock says, the content just replaced is kept and the
    // versions are the 20 most recently kept.
    void dieNeuesteFassungBleibt_data()
    {
        QTest::addColumn<int>("kuenftige"); // versions there before, from a clock far ahead
        QTest::newRow("25 saves within one second") << 0;
        QTest::newRow("20 versions from a clock ahead") << Versionen::Anzahl;
    }

    void dieNeuesteFassungBleibt()
    {
        QFETCH(int, kuenftige);
        const QString name = QStringLiteral("200410.kbl");
        QVERIFY(QDir().mkdir(QLatin1String(Versionen::Ordner)));
        // Gives names from 20991231-235900 to 20991231-235919, all later than the clock used
        // below, so by name they would sort behind the new versions.
        for (int i = 0; i < kuenftige; ++i)
            QVERIFY(Testhilfe::schreibeDatei(
                QStringLiteral(".versionen/200410.kbl.20991231-2359%1").arg(i, 2, 10, QChar(u'0')), "kuenftig"));
        const QDateTime zeit(QDate(2026, 12, 16), QTime(10, 15, 2));
        QSet<QString> neueste;
        // All 25 versions get one and the same time, so a count tells their names apart. The order
        // has to go by the number and not by the text, where "-10" would come before "-2".
        for (int k = 1; k <= 25; ++k) {
            QVERIFY(Testhilfe::schreibeDatei(name, QByteArray::number(k)));
            QVERIFY(Versionen::bewahre(name, zeit));
            const QStringList versionen = Versionen::von(name);
            // The number grows to 20 and stays there; with 20 future versions present it is 20
            // from the start.
            QCOMPARE(versionen.size(), std::min(kuenftige + k, Versionen::Anzahl));
            // The version just kept is last even beside names from 2099, so it cannot be the one
            // that is deleted as the oldest.
            QCOMPARE(liesDatei(versionen.last()), QByteArray::number(k));
            neueste.insert(versionen.last());
        }
        // The set holds the names of versions that have been deleted since, so a name given out a
        // second time would leave fewer than 25.
        QCOMPARE(neueste.size(), 25); // no name came twice
        const QStringList versionen = Versionen::von(name);
        // Of 25 versions the last 20 remain: index 0 holds 6, index 19 holds 25. The future ones
        // have been pushed out as well.
        for (int i = 0; i < Versionen::Anzahl; ++i)
            QCOMPARE(liesDatei(versionen.at(i)), QByteArray::number(6 + i));
    }

    void nurEigeneFassungenWerdenGeloescht()
    {
        QVERIFY(QDir().mkdir(QLatin1String(Versionen::Ordner)));
        // The names miss the pattern of file name, date, time and optional count in one point
        // each: letter case, free text, something after the time, a count without digits, five
        // digits of time, the hyphen in the wrong place, a missing dot, another file.
        const QStringList fremde{
            "200410.KBL.20000101-000000",     "200410.kbl.meine-kopie",      "200410.kbl.20000101-000000.bak",
            "200410.kbl.20000101-000000-alt", "200410.kbl.20000101-000000-", "200410.kbl.20000101-00000",
            "200410.kbl.2000010100-0000",     "200410.kbl20000101-000000",   "200410.rtf.20000101-000000"};
        // The content is the name itself, so the check at the end finds a file that was deleted,
        // overwritten or mixed up with another.
        for (const QString &f : fremde)
            QVERIFY(Testhilfe::schreibeDatei(QLatin1String(Versionen::Ordner) + u'/' + f, f.toUtf8()));
        const QString eigene = QStringLiteral(".versionen/200410.kbl.20000101-000000");
        QVERIFY(Testhilfe::schreibeDatei(eigene, "eigene"));
        const QString name = QStringLiteral("200410.kbl");
        QCOMPARE(Versionen::von(name), QStringList{eigene});
        const QDateTime zeit(QDate(2026, 12, 16), QTime(10, 15, 2));
        // Together with the old version that makes 21, one too many, so the oldest must go. The
        // seconds added to the time give names that need no count.
        for (int k = 1; k <= Versionen::Anzahl; ++k) {
            QVERIFY(Testhilfe::schreibeDatei(name, QByteArray::number(k)));
            QVERIFY(Versionen::bewahre(name, zeit.addSecs(k)));
        }
        const QStringList versionen = Versionen::von(name);
        QCOMPARE(versionen.size(), Versionen::Anzahl);
        QVERIFY(!versionen.contains(eigene) && !QFile::exists(eigene));
        for (const QString &f : fremde)
            QCOMPARE(liesDatei(QLatin1String(Versionen::Ordner) + u'/' + f), f.toUtf8());
    }

    // A .versionen that is a link is followed only when it is the user's own.
    void versionsordnerAlsLink_data()
    {
        QTest::addColumn<bool>("fremd");
        QTest::newRow("own link") << false;
        QTest::newRow("another user's link") << true;
    }

    void versionsordnerAlsLink()
    {
        QFETCH(bool, fremd);
        const QString woanders = m_dir.filePath(QStringLiteral("woanders"));
        QVERIFY(QDir().mkdir(woanders));
        // The link takes the name of the versions folder before the first save, so saving finds it
        // there and has to decide whether to follow it.
        QCOMPARE(::symlink(QFile::encodeName(woanders).constData(), Versionen::Ordner), 0);
        if (fremd) {
            if (!istRoot())
                QSKIP("a link of another user needs root to plant");
            QCOMPARE(::lchown(Versionen::Ordner, 65534, 65534), 0);
        }
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("200410.kbl"), "alt"));
        TestBlatt t(false);
        const QString meldung = meldungVon(
            [&] { SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat); });
        const QStringList dort = QDir(woanders).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // With a foreign link saving stops as for a version that cannot be made: the file keeps
        // its content, and nothing is put into the folder behind the link.
        if (fremd) {
            QVERIFY2(meldung.startsWith(QStringLiteral("Datei .versionen/200410.kbl.")), qPrintable(meldung));
            QVERIFY(meldung.endsWith(QStringLiteral(" kann nicht erstellt werden")));
            QCOMPARE(liesDatei(QStringLiteral("200410.kbl")), QByteArray("alt"));
            QCOMPARE(dort, QStringList());
        } else {
            QCOMPARE(meldung, QString());
            QCOMPARE(dort.size(), 1);
            QCOMPARE(liesDatei(QDir(woanders).filePath(dort.first())), QByteArray("alt"));
        }
    }

    // A version is open to nobody the file was closed to: its permissions and
    // group, copied or linked; the folder made for it, those of the folder above.
    void fassungTraegtRechteUndGruppe_data()
    {
        // Up to GroessteKopie bytes the old content is copied, above that it is kept by a hard
        // link; one byte more is the smallest size for the second way.
        QTest::addColumn<qint64>("groesse");
        QTest::newRow("copy") << qint64(1000);
        QTest::newRow("hard link") << Versionen::GroessteKopie + 1;
    }

    void fassungTraegtRechteUndGruppe()
    {
        QFETCH(qint64, groesse);
        const gid_t gruppe = istRoot() ? 65534 : ::getegid();
        // A folder of its own, because the mode and group given to it are to be found again on the
        // versions folder that saving makes inside it.
        QVERIFY(QDir().mkdir(QStringLiteral("haushalt")));
        QCOMPARE(::chmod("haushalt", 0750), 0);
        QCOMPARE(::chown("haushalt", uid_t(-1), gruppe), 0);
        QVERIFY(QDir::setCurrent(QStringLiteral("haushalt")));
        QVERIFY(Testhilfe::grosseMonatsdatei(QStringLiteral("200410.kbl"), groesse));
        QCOMPARE(::chmod("200410.kbl", 0600), 0);
        QCOMPARE(::chown("200410.kbl", uid_t(-1), gruppe), 0);
        TestBlatt t(false);
        QVERIFY(SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat));
        const QStringList versionen = Versionen::von(QStringLiteral("200410.kbl"));
        QCOMPARE(versionen.size(), 1);
        struct stat st
        {};
        QCOMPARE(::stat(QFile::encodeName(versionen.first()).constData(), &st), 0);
        // A hard link shows the mode and group of the old file by itself, as it is the same file;
        // a copy is a new file and must be given them.
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QCOMPARE(st.st_gid, gruppe);
        // The version has the full size, so nothing was cut off, whichever way it was made.
        QCOMPARE(qint64(st.st_size), groesse);
        QCOMPARE(::stat(Versionen::Ordner, &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0750));
        QCOMPARE(st.st_gid, gruppe);
    }

    // A file too large for a copy, where no hard link can be made (the versions
    // on another file system): asked, and without a Yes not saved.
    void zuGrosseDateiOhneHardlink_data()
    {
        QTest::addColumn<bool>("bericht");
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<bool>("gefragt");
        QTest::newRow("month file") << false << Versionen::GroessteKopie + 1 << true;
        QTest::newRow("report") << true << Versionen::GroessteKopie + 1 << true;
        // Exactly at the limit a copy is still made, and a copy can cross to another file system,
        // so nothing is asked.
        QTest::newRow("month file small enough to copy") << false << Versionen::GroessteKopie << false;
    }

    void zuGrosseDateiOhneHardlink()
    {
        QFETCH(bool, bericht);
        QFETCH(qint64, groesse);
        QFETCH(bool, gefragt);
        const Testhilfe::FremdesDateisystem anders(m_dir.path());
        if (!anders.gueltig())
            QSKIP("no folder on another file system");
        // A hard link cannot lead from one file system to another. With the versions folder on the
        // other one linking fails, and a copy is ruled out by the size.
        QCOMPARE(::symlink(QFile::encodeName(anders.pfad()).constData(), Versionen::Ordner), 0);
        const QString name = bericht ? QStringLiteral("200410.rtf") : QStringLiteral("200410.kbl");
        QVERIFY(Testhilfe::grosseMonatsdatei(name, groesse));
        struct stat vorher
        {};
        QCOMPARE(::stat(QFile::encodeName(name).constData(), &vorher), 0);
        // Same inode and same size mean that the file was neither replaced by another nor
        // rewritten with the short new content.
        const auto unberuehrt = [&] {
            struct stat st
            {};
            return ::stat(QFile::encodeName(name).constData(), &st) == 0 && st.st_ino == vorher.st_ino
                   && st.st_size == groesse;
        };
        QStringList fragen;
        // Both kinds of saving take the question as their last argument and return whether the
        // file was saved, so the checks below serve for both.
        const auto speichere = [&](const Versionen::OhneFassung &ohneFassung) {
            TestBlatt t(false);
            return bericht ? SpeichereBericht(QStringList(44, QStringLiteral("Zeile")), name, ohneFassung)
                           : SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat,
                                                 ohneFassung);
        };
        const auto antworte = [&](bool ja) {
            // ja is copied because it is a parameter of antworte() and gone when the question
            // comes; fragen is taken by reference to collect the names asked about.
            return [&fragen, ja](const QString &datei) {
                fragen << datei;
                return ja;
            };
        };
        if (!gefragt) {
            QVERIFY(speichere(antworte(false)));
            QCOMPARE(fragen, QStringList());
            QCOMPARE(Versionen::von(name).size(), 1);
            QCOMPARE(QFileInfo(Versionen::von(name).first()).size(), groesse);
            return;
        }
        QVERIFY(!speichere({})); // no one to ask: No
        QVERIFY(unberuehrt());
        QVERIFY(!speichere(antworte(false)));
        QCOMPARE(fragen, QStringList{name});
        QVERIFY(unberuehrt());
        // The earlier No is not remembered: this save asks again, so the name is in the list
        // twice.
        QVERIFY(speichere(antworte(true)));
        QCOMPARE(fragen, (QStringList{name, name}));
        QVERIFY(!unberuehrt());
        // The new content is short, so the large old one has really been replaced.
        QVERIFY(QFileInfo(name).size() < 10000);
        QCOMPARE(Versionen::von(name), QStringList());
        // Nothing remains in the other file system, not even a part of a copy.
        QCOMPARE(QDir(anders.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void riesigeDateiWirdImEngenSpeicherVerlinkt()
    {
        // Eight gigabytes behind 54 good lines, saved over by a process with
        // 64 MB of address space to spare: the version is the old file itself.
        const qint64 groesse = qint64(8) * 1024 * 1024 * 1024;
        if (!Testhilfe::grosseMonatsdatei(QStringLiteral("200410.kbl"), groesse))
            QSKIP("no sparse file of 8 GB here");
        struct stat alt
        {};
        QCOMPARE(::stat("200410.kbl", &alt), 0);
        QProcess kind;
        // KNAPPKIND is the path of a helper program, defined outside this code. It gets the folder
        // and the month. A separate process is needed so that the tight memory applies to the
        // saving and not to the test program.
        kind.start(QStringLiteral(KNAPPKIND), {m_dir.path(), QStringLiteral("200410")});
        // Waits two minutes at most, so a child that got stuck fails the test instead of holding
        // it up.
        QVERIFY(kind.waitForFinished(120000));
        QCOMPARE(QString::fromLocal8Bit(kind.readAllStandardOutput()).trimmed(), QStringLiteral("gespeichert"));
        QCOMPARE(kind.exitCode(), 0);
        QVERIFY(liesDatei(QStringLiteral("200410.kbl")).startsWith("Ausgaben\r\n0\r\n"));
        const QStringList versionen = Versionen::von(QStringLiteral("200410.kbl"));
        QCOMPARE(versionen.size(), 1);
        struct stat version
        {};
        QCOMPARE(::stat(QFile::encodeName(versionen.first()).constData(), &version), 0);
        // The same inode proves the hard link: the old content was not copied, and so it needed
        // neither memory nor disk space.
        QCOMPARE(version.st_ino, alt.st_ino);
        QCOMPARE(qint64(version.st_size), groesse);
        QFile f(versionen.first());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray zeilen = alsDatei(beispielZeilen());
        // One byte more than the good lines is read: it must be a zero from the hole, so the old
        // content begins and goes on as it did before saving.
        QCOMPARE(f.read(zeilen.size() + 1), zeilen + '\0');
    }
};

// Makes a main() with a QCoreApplication, which applicationDirPath() needs, but without a GUI, so
// the tests run where there is no display.
QTEST_GUILESS_MAIN(TestDateien)
#include "test_dateien.moc"
