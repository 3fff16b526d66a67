// The command line: the usage, the version, unknown options and their exit
// status; --ordner with every option, --menue and the folder remembered for
// the desktop menu. Every option runs in a child process without a display.
#include "bank/journal.h"
#include "haushalt.h"
#include "report/jahresuebersicht.h"
#include "testhilfe.h"
#include "ui/befehlszeile.h"
#include "ui/ordner.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {
// What one run of the program left behind. The standard output stays raw bytes because some tests
// check the byte order mark and the line ends, while the error text is decoded for comparison with
// German messages.
struct Ergebnis
{
    // Stays -1 when the child did not start, ran past the time limit or crashed, so comparing it
    // with the expected 0, 1 or 2 fails.
    int status = -1;
    QByteArray aus;
    QString fehler;
};

// The program with `argumente` in `ordner`, with `heim` as its home and
// settings folder; without a display, so an option that opened a window fails.
Ergebnis starte(const QStringList &argumente, const QString &ordner, const QString &heim)
{
    QProcess p;
    QProcessEnvironment umgebung = Testhilfe::umgebungOhneFenster();
    // Both variables point into the test's own folder, so the child neither reads nor changes the
    // settings of the user running the tests, and a test can tell from a missing .config that
    // nothing was saved.
    umgebung.insert(QStringLiteral("HOME"), heim);
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), heim + QStringLiteral("/.config"));
    p.setProcessEnvironment(umgebung);
    // Relative names among the arguments, such as auszug.xml or nirgends/neu, are resolved against
    // this folder.
    p.setWorkingDirectory(ordner);
    p.start(QStringLiteral(BLB_PROGRAMM), argumente);
    Ergebnis e;
    // The limit is 30 seconds. On a timeout the destructor of p ends the child, so a hanging
    // program does not outlive the call.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return e;
    e.status = p.exitCode();
    e.aus = p.readAllStandardOutput();
    e.fehler = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// A month of 2004 with one expense, so that a year's CSV tells folders apart.
void monatIn(const QString &ordner, const char *ausgabe)
{
    // QVERIFY leaves just this helper on failure, which is why it returns void; the failure is
    // still recorded for the running test.
    QVERIFY(QDir().mkpath(ordner));
    // The callback supplies the value for each number s: the given amount for 1, zero for the
    // others. With "12,5" the file 200403.kbl gives expense 1 of March 2004 the amount 12,50.
    QVERIFY(Testhilfe::schreibeDatei(ordner + QStringLiteral("/200403.kbl"),
                                     Testhilfe::alsDatei(Testhilfe::monatsdateiZeilen([&](int s) {
                                         return s == 1 ? QString::fromLatin1(ausgabe) : QStringLiteral("0");
                                     }))));
}

// Field `spalte` of the CSV's line of expense 1.
QString ausgabe1(const QByteArray &csv, int spalte)
{
    const QList<QByteArray> zeilen = csv.split('\n');
    return zeilen.size() > 1 ? QString::fromUtf8(zeilen.at(1)).section(u';', spalte, spalte) : QString();
}
} // namespace

// Runs the built program as a child for most tests and calls the parser and folder functions
// directly for the rest. init() and cleanup() surround each test function and each data row, so no
// test sees folders or remembered settings left by another.
class TestBefehlszeile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Home of the child processes. It holds no months, so starting there shows whether a folder
    // option took effect.
    QString m_heim;
    // The folder with March 2004, recognised by 12,50 in the year's CSV.
    QString m_monate;

private slots:
    void init()
    {
        // The temporary folder is created once with the test object; this stops early if that
        // failed, before paths are built on it.
        QVERIFY(m_dir.isValid());
        m_heim = m_dir.filePath(QStringLiteral("heim"));
        m_monate = m_dir.filePath(QStringLiteral("monate"));
        QVERIFY(QDir().mkpath(m_heim));
        monatIn(m_monate, "12,5");
    }

    void cleanup()
    {
        // The QTemporaryDir object lives on through all tests, so its folder is emptied by
        // removing it and then made again under the same path for the next init().
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    // --help and -h print every option in German on standard output, exit 0;
    // --version the version; anything unknown a short usage on standard
    // error, exit 2; neither opens a window nor changes a folder.
    void optionen_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("ausgabe");
        QTest::addColumn<QString>("fehlerausgabe");
        // Each entry from the second on is a complete line or line end including its line break,
        // so an option listed with other arguments is noticed. The first entry must also open the
        // output.
        const QStringList alle{"Aufruf: budgetlotsenbuch [OPTION]…",
                               "  --ordner ORDNER\n",
                               "  --menue\n",
                               "  --jahresuebersicht [JAHR]\n",
                               "  --csv JAHR\n",
                               "  --umsaetze DATEI… [--monat JJJJMM]\n",
                               "  --prognose JJJJMMTT DATEI…\n",
                               "  --plan-ist JJJJMM\n",
                               "  --feste-kosten\n",
                               "  -h, --help\n",
                               "  --version\n"};
        const QString kurz = QStringLiteral("Aufruf: budgetlotsenbuch [OPTION]…\n"
                                            "„budgetlotsenbuch --help“ zeigt alle Optionen.\n");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << alle << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << alle << QString();
        // The folder does not exist below the working folder. The row shows that --help wins over
        // --ordner, and optionen() then checks that nirgends was not created on the way.
        QTest::newRow("--help after a folder")
            << QStringList{"--ordner", "nirgends/neu", "--help"} << 0 << alle << QString();
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << QStringList{QStringLiteral("Budgetlotsenbuch " BLB_VERSION "\n")} << QString();
        QTest::newRow("unknown option") << QStringList{"--hilfe"} << 2 << QStringList{}
                                        << QStringLiteral("budgetlotsenbuch: unbekannte Option „--hilfe“\n") + kurz;
        QTest::newRow("unknown short option") << QStringList{"-x"} << 2 << QStringList{}
                                              << QStringLiteral("budgetlotsenbuch: unbekannte Option „-x“\n") + kurz;
        // The faulty argument comes last, after a valid option that would open a window. Exit
        // status 2 requires the whole command line to be checked before anything is shown.
        QTest::newRow("unknown option after a window's")
            << QStringList{"--jahresuebersicht", "2004", "--jahr"} << 2 << QStringList{}
            << QStringLiteral("budgetlotsenbuch: unbekannte Option „--jahr“\n") + kurz;
        QTest::newRow("an argument of no option")
            << QStringList{"202611"} << 2 << QStringList{}
            << QStringLiteral("budgetlotsenbuch: unerwartetes Argument „202611“\n") + kurz;
        QTest::newRow("--ordner without a folder")
            << QStringList{"--ordner"} << 2 << QStringList{}
            << QStringLiteral("budgetlotsenbuch: „--ordner“ braucht einen Ordner\n") + kurz;
    }

    void optionen()
    {
        QFETCH(QStringList, argumente);
        QFETCH(int, status);
        QFETCH(QStringList, ausgabe);
        QFETCH(QString, fehlerausgabe);
        const Ergebnis e = starte(argumente, m_monate, m_heim);
        QCOMPARE(e.status, status);
        QCOMPARE(e.fehler, fehlerausgabe);
        const QString aus = QString::fromUtf8(e.aus);
        // An empty list stands for no standard output at all, as with errors; it does not mean
        // that the output is left unchecked.
        if (ausgabe.isEmpty())
            QCOMPARE(aus, QString());
        for (const QString &teil : ausgabe)
            QVERIFY2(aus.contains(teil), qPrintable(teil));
        // Applies to the help rows, whose list has several entries. The --version row has one
        // entry and is checked by containment alone.
        if (status == 0 && ausgabe.size() > 1)
            QVERIFY(aus.startsWith(ausgabe.first()));
        // Nothing was created or remembered.
        QVERIFY(!QDir(m_monate).exists(QStringLiteral("nirgends")));
        QVERIFY(!QDir(m_heim).exists(QStringLiteral(".config")));
    }

    // Every option the parser accepts is named by --help and by the manual
    // page, and neither names an option the parser does not know.
    void optionenBeschrieben_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("--help") << Gebrauchsanweisung();
        QString seite = QString::fromUtf8(Testhilfe::liesDatei(QStringLiteral(BLB_QUELLE "/dist/budgetlotsenbuch.1")));
        QVERIFY(!seite.isEmpty());
        // Manual pages write a hyphen in an option as \-, so it is turned into a plain one;
        // otherwise neither search in optionenBeschrieben() would find the options.
        QTest::newRow("manual page") << seite.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    }

    void optionenBeschrieben()
    {
        QFETCH(QString, text);
        const QStringList optionen = Programmoptionen();
        // A fixed list besides Programmoptionen(): an option dropped from the parser, the help and
        // the manual page together would pass both loops below, but fails here.
        for (const char *o : {"--ordner", "--menue", "--jahresuebersicht", "--csv", "--umsaetze", "--monat",
                              "--prognose", "--plan-ist", "--feste-kosten", "-h", "--help", "--version"})
            QVERIFY2(optionen.contains(QLatin1String(o)), o);
        for (const QString &o : optionen) {
            // No word character or hyphen may touch the name on either side. So -h is not found
            // inside --help, and a longer option does not count as a mention of a shorter one.
            const QRegularExpression genannt(
                QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(o)));
            QVERIFY2(text.contains(genannt), qPrintable(o));
        }
        // The opposite direction: whatever looks like an option in the text must be known. The
        // look-behind skips hyphens inside words, so the second half of a compound is not taken
        // for an option.
        static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][\\w-]*"));
        for (const QRegularExpressionMatch &m : option.globalMatch(text))
            QVERIFY2(optionen.contains(m.captured()), qPrintable(m.captured()));
    }

    // --ordner applies to the option table's options, before or after them:
    // the CSV of the folder given, whichever folder the program starts in.
    void ordnerMitCsv_data()
    {
        QTest::addColumn<QStringList>("argumente");
        // @monate is a placeholder because Qt Test builds the rows before it calls init(), which
        // sets m_monate; ordnerMitCsv() puts the real path in.
        QTest::newRow("before") << QStringList{"--ordner", "@monate", "--csv", "2004"};
        QTest::newRow("after") << QStringList{"--csv", "2004", "--ordner", "@monate"};
        QTest::newRow("with --menue") << QStringList{"--menue", "--ordner", "@monate", "--csv", "2004"};
    }

    void ordnerMitCsv()
    {
        QFETCH(QStringList, argumente);
        argumente.replaceInStrings(QStringLiteral("@monate"), m_monate);
        // Started in the home folder, which has no months, so 12,50 can come from the folder given
        // with --ordner alone. The row with --menue also shows that --ordner takes precedence over
        // the remembered folder.
        const Ergebnis e = starte(argumente, m_heim, m_heim);
        QCOMPARE(e.fehler, QString());
        QCOMPARE(e.status, 0);
        QCOMPARE(ausgabe1(e.aus, 3), QStringLiteral("12,50")); // March
        // A start without a window remembers no folder.
        QVERIFY(!QDir(m_heim).exists(QStringLiteral(".config")));
    }

    // --prognose in a folder with a year of journals and the month's statement:
    // the forecast's columns and rows, a range around it; bad arguments.
    void prognose()
    {
        const Haushalt::Generator g(11);
        const QString ordner = m_heim + QStringLiteral("/prognose");
        QVERIFY(QDir().mkpath(ordner));
        QVERIFY(Testhilfe::schreibeDatei(ordner + QStringLiteral("/umsatzregeln.txt"), g.kontenregeln()));
        // Months 0 to 11 become the journals, the history for the forecast; month 12 is written
        // further down as the bank statement of the running month.
        for (int i = 0; i < 12; ++i) {
            const Haushalt::Monat m = g.monat(i);
            QList<Umsatz> umsaetze;
            for (const Haushalt::Buchung &b : m.buchungen) {
                Umsatz u;
                u.konto = g.giro;
                u.buchungstag = b.tag;
                // An amount counts ten-thousandths of a euro, so a cent is 100 units: 1250 cents
                // become 125000 units, or 12,50.
                u.betrag = Betrag::ausEinheiten(b.cent * 100);
                u.waehrung = QStringLiteral("EUR");
                u.gegenseite = b.name;
                u.zweck = b.zweck;
                umsaetze << u;
            }
            // Computed for the month's whole list at once. The keys, umsaetze and m.buchungen
            // share the same index k, so none of them may be sorted or filtered before the loop
            // below.
            const QStringList schluessel = Umsatzschluessel(umsaetze);
            QList<Journalzeile> zeilen;
            for (qsizetype k = 0; k < umsaetze.size(); ++k) {
                const QString &ziel = m.buchungen.at(k).ziel;
                // A transfer goes to account 2, a name from the list of expenses to that expense,
                // and the rest to income. Targets are numbered from 1 and the lists from 0, hence
                // the + 1: the first expense is number 1.
                const std::optional<Umsatzziel> z =
                    ziel == u"Umbuchung" ? std::optional(Umsatzziel{Umsatzziel::Konto, 2})
                    : Haushalt::Ausgaben.contains(ziel)
                        ? std::optional(Umsatzziel{Umsatzziel::Ausgabe, int(Haushalt::Ausgaben.indexOf(ziel)) + 1})
                        : std::optional(Umsatzziel{Umsatzziel::Einnahme, int(Haushalt::Einnahmen.indexOf(ziel)) + 1});
                zeilen << Journalzeile{umsaetze.at(k), {}, QStringLiteral("von Hand"), schluessel.at(k), z};
            }
            QVERIFY(Testhilfe::schreibeDatei(ordner + u'/' + Journaldateiname(m.stamm()), JournalAlsCsv(zeilen)));
        }
        QVERIFY(Testhilfe::schreibeDatei(ordner + QStringLiteral("/auszug.xml"), g.camt(g.monat(12))));

        const Ergebnis e = starte(
            {QStringLiteral("--prognose"), QStringLiteral("20220110"), QStringLiteral("auszug.xml")}, ordner, m_heim);
        QCOMPARE(e.fehler, QString());
        QCOMPARE(e.status, 0);
        const QStringList zeilen = QString::fromUtf8(e.aus).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Checked on the raw bytes because decoding may drop the mark. The heading below removes
        // it in case it is still there.
        QVERIFY(e.aus.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(zeilen.value(0).remove(QChar(0xFEFF)), QStringLiteral("Posten;Bisher;Erwartet;Prognose;Von;Bis"));
        for (const QString &summe : {QStringLiteral("Ausgaben"), QStringLiteral("Einnahmen")}) {
            const auto zeile = std::find_if(zeilen.begin(), zeilen.end(),
                                            [&](const QString &z) { return z.section(u';', 0, 0) == summe; });
            QVERIFY2(zeile != zeilen.end(), qPrintable(summe));
            // Turns a German number into a double: 1.234,56 loses the point, then the comma
            // becomes a point, giving 1234.56. Text that is no number would give 0.
            const auto zahl = [&](int spalte) {
                return zeile->section(u';', spalte, spalte).remove(u'.').replace(u',', u'.').toDouble();
            };
            // The forecast in field 3 must lie between Von in field 4 and Bis in field 5, limits
            // included.
            QVERIFY2(zahl(4) <= zahl(3) && zahl(3) <= zahl(5), qPrintable(*zeile));
            // For expenses the forecast is at least the amount so far plus the amount expected;
            // the income row is exempt from this check.
            QVERIFY2(zahl(3) >= zahl(1) + zahl(2) || summe == u"Einnahmen", qPrintable(*zeile));
        }
        // The heading and the two totals already make three matches, so more than four requires at
        // least two further rows.
        QVERIFY(zeilen.filter(QRegularExpression(QStringLiteral("^[^;]+;"))).size() > 4); // categories too

        const QString aufruf = QStringLiteral("Aufruf: budgetlotsenbuch --prognose JJJJMMTT DATEI…\n");
        // 30 February has the right form but is no day of the calendar, so checking the digits
        // alone would not be enough.
        const Ergebnis tag = starte(
            {QStringLiteral("--prognose"), QStringLiteral("20220230"), QStringLiteral("auszug.xml")}, ordner, m_heim);
        QCOMPARE(tag.status, 2);
        QCOMPARE(tag.fehler,
                 QStringLiteral("Kein gültiger Tag: '20220230' (JJJJMMTT, 19000101 bis 21991231)\n") + aufruf);
        const Ergebnis ohne = starte({QStringLiteral("--prognose"), QStringLiteral("20220110")}, ordner, m_heim);
        QCOMPARE(ohne.status, 2);
        QCOMPARE(ohne.fehler, QStringLiteral("Keine Datei angegeben\n") + aufruf);
        // Wrong arguments end with 2, a file that cannot be read with 1. The empty standard output
        // shows that no partial CSV was written.
        const Ergebnis fehlt = starte(
            {QStringLiteral("--prognose"), QStringLiteral("20220110"), QStringLiteral("fehlt.xml")}, ordner, m_heim);
        QCOMPARE(fehlt.status, 1);
        QCOMPARE(fehlt.aus, QByteArray());
    }

    // --umsaetze reads its own arguments; --ordner among them is the program's.
    void ordnerMitUmsaetzen()
    {
        // --umsaetze takes any number of files, so --ordner and its folder must be taken out
        // first. The error names fehlt.csv alone, which shows that neither was read as a file.
        const Ergebnis e =
            starte({QStringLiteral("--umsaetze"), QStringLiteral("fehlt.csv"), QStringLiteral("--ordner"), m_monate},
                   m_heim, m_heim);
        QCOMPARE(e.status, 1);
        QCOMPARE(e.fehler, QStringLiteral("Datei fehlt.csv kann nicht geöffnet werden\n"));
    }

    // A folder that is missing is made; one that cannot be made or entered
    // ends with exit status 2 before anything is read.
    void ordnerAnlegenOderAbweisen()
    {
        // Two levels are missing, so the parent folder has to be made too.
        const QString neu = m_dir.filePath(QStringLiteral("neu/tief"));
        Ergebnis e =
            starte({QStringLiteral("--ordner"), neu, QStringLiteral("--csv"), QStringLiteral("2004")}, m_heim, m_heim);
        QCOMPARE(e.status, 0);
        QVERIFY(QFileInfo(neu).isDir());
        QCOMPARE(ausgabe1(e.aus, 3), QString()); // an empty folder: no March

        const QString datei = m_dir.filePath(QStringLiteral("datei"));
        QVERIFY(Testhilfe::schreibeDatei(datei, "x"));
        // The path leads through a regular file, so it can be neither made nor entered whatever
        // the user's rights; the test holds for root as well.
        e = starte({QStringLiteral("--ordner"), datei + QStringLiteral("/unter"), QStringLiteral("--csv"),
                    QStringLiteral("2004")},
                   m_heim, m_heim);
        QCOMPARE(e.status, 2);
        QCOMPARE(e.aus, QByteArray());
        QCOMPARE(e.fehler,
                 QStringLiteral("budgetlotsenbuch: Der Ordner %1/unter kann nicht benutzt werden\n").arg(datei));
    }

    // --menue without --ordner: the folder remembered, at first
    // ~/Budgetlotsenbuch, made when missing.
    void menue()
    {
        // Started in the folder that does have March, so the empty field below proves that --menue
        // left the starting folder.
        Ergebnis e =
            starte({QStringLiteral("--menue"), QStringLiteral("--csv"), QStringLiteral("2004")}, m_monate, m_heim);
        QCOMPARE(e.status, 0);
        QVERIFY(QFileInfo(m_heim + QStringLiteral("/Budgetlotsenbuch")).isDir());
        QCOMPARE(ausgabe1(e.aus, 3), QString()); // not the folder it was started in

        // Remembered as a window's start remembers it (the settings read in
        // this process from the same place as the child's).
        qputenv("HOME", QFile::encodeName(m_heim));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_heim + QStringLiteral("/.config")));
        // Remembering works on the current folder of this process, so the order matters: change,
        // remember, go back. Without going back, later tests would run from a folder that
        // cleanup() deletes.
        const QString alt = QDir::currentPath();
        Ordner::wechsle(QFile::encodeName(m_monate));
        Ordner::merkeAktuellen();
        QDir::setCurrent(alt);
        e = starte({QStringLiteral("--menue"), QStringLiteral("--csv"), QStringLiteral("2004")}, m_heim, m_heim);
        QCOMPARE(e.status, 0);
        QCOMPARE(ausgabe1(e.aus, 3), QStringLiteral("12,50"));
    }

    // The folder is remembered as the file system spells it, any bytes.
    void ordnerAlsBytes()
    {
        qputenv("HOME", QFile::encodeName(m_heim));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_heim + QStringLiteral("/.config")));
        // The home folder is new for this test and nothing has been remembered in it, so the
        // default folder is expected.
        QCOMPARE(Ordner::fuerMenue(), QFile::encodeName(m_heim + QStringLiteral("/Budgetlotsenbuch")));
        // These bytes are not valid UTF-8. A path passed through a UTF-8 QString on its way into
        // the settings or back would come out changed, so the name is kept as a QByteArray
        // throughout.
        const QByteArray name = QFile::encodeName(m_dir.path()) + "/Ausgaben-\xe4\xff";
        const QString alt = QDir::currentPath();
        Ordner::wechsle(name);
        QCOMPARE(Ordner::aktuell(), name);
        Ordner::merkeAktuellen();
        QDir::setCurrent(alt);
        QCOMPARE(Ordner::fuerMenue(), name);
        // The 0 also proves that changing to the folder created it under exactly these bytes.
        QCOMPARE(::rmdir(name.constData()), 0); // a name QDir cannot remove
    }

    // The overview's year is read with --ordner and --menue taken out.
    void jahrOhneOrdneroptionen()
    {
        const QStringList a{"budgetlotsenbuch", "--jahresuebersicht", "--ordner", "x", "--menue"};
        // --ordner goes together with its value x, --menue alone; the program name stays in front.
        QCOMPARE(OhneOrdneroptionen(a), (QStringList{"budgetlotsenbuch", "--jahresuebersicht"}));
        // Without a year, the year of the previous month applies: in January 2027 that is 2026,
        // from February on 2027.
        QCOMPARE(JahrDerUebersicht(OhneOrdneroptionen(a)), QDate::currentDate().addMonths(-1).year());
        QCOMPARE(JahrDerUebersicht(OhneOrdneroptionen({"p", "--ordner", "x", "--jahresuebersicht", "2010"})), 2010);
    }

    // --feste-kosten lists the contracts of the folder's journals as the
    // journal writer wrote them; a further argument is exit status 2, a
    // damaged journal 1 with nothing on standard output.
    void festeKosten()
    {
        // Six monthly payments of the same amount, January to June 2026, one journal each. The
        // file name puts a 0 before the month, so this works for months up to 9.
        for (int m = 1; m <= 6; ++m) {
            Journalzeile z;
            z.umsatz.konto = QStringLiteral("DE02120300000000202051");
            z.umsatz.buchungstag = QDate(2026, m, 1);
            // Minus 800,00 in ten-thousandths of a euro; negative because the money leaves the
            // account.
            z.umsatz.betrag = Betrag::ausEinheiten(-8000000);
            z.umsatz.waehrung = QStringLiteral("EUR");
            z.umsatz.gegenseite = QStringLiteral("Hausverwaltung Stein");
            z.umsatz.zweck = QStringLiteral("Miete %1/2026").arg(m);
            z.zuordnung = QStringLiteral("Miete");
            z.grund = QStringLiteral("von Hand");
            z.ziel = Umsatzziel{Umsatzziel::Ausgabe, 1};
            z.schluessel = Umsatzschluessel({z.umsatz}).first();
            QVERIFY(Testhilfe::schreibeDatei(m_monate + u'/' + Journaldateiname(QStringLiteral("20260%1").arg(m)),
                                             JournalAlsCsv({z})));
        }
        Ergebnis e = starte({QStringLiteral("--feste-kosten")}, m_monate, m_heim);
        QCOMPARE(e.fehler, QString());
        QCOMPARE(e.status, 0);
        // Twelve times 800,00 gives 9600,00 a year. The last payment on 1 June puts the next on 1
        // July, and the last field is empty because the amount did not change.
        QCOMPARE(e.aus,
                 "\xEF\xBB\xBF"
                     + QStringLiteral("Gegenseite;Zuordnung;Rhythmus;Betrag;Jahresbetrag;Zuletzt;Nächste;Änderung\r\n"
                                      "Hausverwaltung Stein;Miete;monatlich;-800,00;-9600,00;01.06.2026;"
                                      "01.07.2026;\r\n")
                           .toUtf8());

        e = starte({QStringLiteral("--feste-kosten"), QStringLiteral("2026")}, m_monate, m_heim);
        QCOMPARE(e.status, 2);
        QCOMPARE(e.aus, QByteArray());
        QVERIFY(e.fehler.contains(QStringLiteral("'2026'")));

        // The six valid journals are still there, so one damaged file is enough to suppress the
        // whole list; the message has to name that file.
        QVERIFY(Testhilfe::schreibeDatei(m_monate + QStringLiteral("/202607.umsaetze.csv"), "kein Journal\r\n"));
        e = starte({QStringLiteral("--feste-kosten")}, m_monate, m_heim);
        QCOMPARE(e.status, 1);
        QCOMPARE(e.aus, QByteArray());
        QVERIFY(e.fehler.contains(QStringLiteral("202607.umsaetze.csv")));
    }
};

// Creates an application object without a GUI, so the test process itself needs no display either.
QTEST_GUILESS_MAIN(TestBefehlszeile)
#include "test_befehlszeile.moc"
