// Second chances in the real window: recovery copies after a crash or a kill,
// earlier versions of replaced files, undo and redo.
#include "fenstertest.h"
#include "kontoauszug.h"
#include "report/jahresuebersicht.h"
#include "testblatt.h"
#include "ui/einlesefenster.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <cmath>
#include <csignal>
#include <sys/stat.h>

namespace {
using namespace Zustand;

// The folder of the recovery copies of a test window.
QString kopienordner(const Fenstertest &t)
{
    return QDir(t.zustandsordner()).filePath(QStringLiteral("budgetlotsenbuch"));
}

// The month folder as the copies name it: the working directory.
QByteArray monatsordner() { return QFile::encodeName(QFileInfo(QDir::currentPath()).canonicalFilePath()); }

// The recovery copies there are, of any window.
QStringList kopien(const Fenstertest &t)
{
    return QDir(kopienordner(t)).entryList({QStringLiteral("*.wiederherstellung")}, QDir::Files);
}

// Where a window that has ended would have left its copy of Oktober 2004.
QString kopie(const Fenstertest &t)
{
    return Wiederherstellung(kopienordner(t)).kopiedatei(monatsordner(), QStringLiteral("200410"));
}

// A window in a process of its own that books `betraege` into expenses 1, 2,
// … and waits; its 46 amounts as it reports them once its copy is written.
QList<QByteArray> starteKind(const Fenstertest &t, QProcess &kind, const QStringList &betraege)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("XDG_STATE_HOME"), t.zustandsordner());
    kind.setProcessEnvironment(umgebung);
    kind.start(QStringLiteral(FENSTERKIND), QStringList{t.dir.path()} + betraege);
    if (!kind.waitForStarted(30000))
        return {};
    // It reports "gebucht" and then its 46 amounts, once the copy is written.
    QByteArray ausgabe;
    QDeadlineTimer frist(30000);
    while (!frist.hasExpired()
           && !(ausgabe.contains("gebucht\n") && ausgabe.endsWith('\n') && ausgabe.count('\n') >= 2)) {
        kind.waitForReadyRead(100);
        ausgabe += kind.readAllStandardOutput();
    }
    return ausgabe.mid(ausgabe.indexOf("gebucht\n") + 8).trimmed().split(' ');
}

// Kills a window's process as a crash or a power cut would.
bool toete(QProcess &kind)
{
    ::kill(pid_t(kind.processId()), SIGKILL);
    return kind.waitForFinished(30000);
}

// The amounts of the window's sheet as a child reports them.
QList<QByteArray> werteVon(const TForm1 &f)
{
    QList<QByteArray> w;
    for (int s = 1; s <= Blatt::LetzterSlot; ++s)
        w << QByteArray::number(f.blatt().Werte[s].einheiten());
    return w;
}

// Everything the window shows of a sheet.
QStringList texteVon(const Elemente &ui)
{
    QStringList texte;
    for (const QListWidget *liste :
         {ui.AusNamen, ui.AusWerte, ui.EinNamen, ui.EinWerte, ui.KontoNamen, ui.KontoWerte, ui.summe_a, ui.summe_e}) {
        for (int i = 0; i < liste->count(); ++i)
            texte << liste->item(i)->text() + (liste->item(i)->isSelected() ? QStringLiteral(" (gewählt)") : QString());
    }
    texte << ui.Trend->text() << ui.Summe->text() << ui.Fehler->text() << ui.aktuell->text()
          << QString::number(ui.Autokorrektur->isChecked());
    return texte;
}
} // namespace

class TestZweiteChancen : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QCOMPARE(Meldungen::unerwartete(), 0);
        QCOMPARE(Meldungen::offeneAntworten(), 0);
    }

    void nachAbsturzWiederhergestellt()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QProcess kind;
        const QList<QByteArray> seine =
            starteKind(t, kind, {QStringLiteral("12,34"), QStringLiteral("-5"), QStringLiteral("1000")});
        QVERIFY2(seine.size() == 46, kind.readAllStandardError());
        QVERIFY(toete(kind));

        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QVERIFY(t.zeige());
        const QStringList gezeigt = Fenstertest::gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^Es gibt ungesicherte Eingaben vom \\d\\d\\.\\d\\d\\.\\d{4} "
                                                   "\\d\\d:\\d\\d für Oktober 2004\\. Wiederherstellen\\?$"))
                     .match(gezeigt.first())
                     .hasMatch(),
                 qPrintable(gezeigt.first()));
        QCOMPARE(t.zustand(), NachNeu);
        QCOMPARE(seine.size(), 46);
        for (int s = 1; s <= 46; ++s)
            QCOMPARE(t.form->blatt().Werte[s].einheiten(), seine.at(s - 1).toLongLong());
        QCOMPARE(t.form->blatt().Werte[3], TestBlatt::eur(1000));
        QVERIFY(t.form->blatt().Geaendert()); // unsaved entries again

        // Saving ends the copy.
        Fenstertest::klicke(t.ui->Speichere);
        QTRY_VERIFY(kopien(t).isEmpty());
    }

    // What leaves no recovery copy behind.
    void keineKopieNach_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::newRow("No at start") << "Nein";
        QTest::newRow("Speichern") << "Speichere";
        QTest::newRow("Neustart answered Yes") << "Neustart";
        QTest::newRow("Ende answered Yes") << "Schluss";
        QTest::newRow("+5 then -5") << "zurueck";
    }

    void keineKopieNach()
    {
        QFETCH(QString, aktion);
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("5"));
        QTRY_VERIFY(!kopien(t).isEmpty());
        if (aktion == QLatin1String("Nein")) {
            t.neuesFenster(); // started again, the copy still there
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
            QVERIFY(t.zeige());
            QCOMPARE(Fenstertest::gezeigt().size(), 1);
            QCOMPARE(t.zustand(), StartOhneDatei);
        } else if (aktion == QLatin1String("zurueck")) {
            t.buche(QStringLiteral("-5"));
        } else {
            if (aktion != QLatin1String("Speichere"))
                Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
            Fenstertest::klicke(t.form->findChild<QPushButton *>(aktion));
        }
        QTRY_VERIFY(kopien(t).isEmpty());
    }

    // Copies that are damaged, forged or of another month or folder are passed
    // over without a question or an error box; "@" stands for the folder.
    void beschaedigteKopieWirdUebergangen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("ersteFassung"); // at the one name of the first format
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("garbage") << QByteArray("\x01\x02 kein Text\n") << false << false;
        QTest::newRow("empty") << QByteArray() << false << false;
        QByteArray fremd =
            "Budgetlotsenbuch Wiederherstellung 1\nordner=/anderswo\nmonat=200410\nzeit=2004-11-15T10:00:00.000\n";
        for (int s = 1; s <= 46; ++s)
            fremd += QByteArray::number(s) + "=10000\n";
        QTest::newRow("another folder") << fremd << false << false;
        QTest::newRow("cut short") << fremd.left(150) << false << false;

        QByteArray erste = fremd;
        erste.replace("/anderswo", "@");
        QTest::newRow("first format") << erste << true << true;
        QTest::newRow("first format, beyond the range")
            << QByteArray(erste).replace("\n3=10000\n", "\n3=9223372036854775807\n") << true << false;

        QByteArray zweite = "Budgetlotsenbuch Wiederherstellung 2\nordner=@\nmonat=200410\n"
                            "zeit=2004-11-15T10:00:00.000\nautokorrektur=1\nzeiger=1\n";
        for (int s = 1; s <= 46; ++s)
            zweite += QByteArray::number(s) + "=10000\n";
        for (int k = 1; k <= 6; ++k)
            zweite += "vormonat" + QByteArray::number(k) + "=0\n";
        QTest::newRow("second format") << zweite << false << true;
        const std::pair<const char *, const char *> faelle[] = {
            {"\n3=10000\n", "\n3=9223372036854775807\n"},
            {"\n3=10000\n", "\n3=-9223372036854775808\n"},
            {"\n3=10000\n", "\n3=99999999999999999999\n"},
            {"\n3=10000\n", "\n3=+10000\n"},
            {"\n3=10000\n", "\n3= 10000\n"},
            {"\n3=10000\n", "\n3=1e4\n"},
            {"vormonat2=0", "vormonat2=9223372036854775000"},
            {"autokorrektur=1", "autokorrektur=2"},
            {"zeiger=1", "zeiger=47"},
            {"monat=200410", "monat=200411"},
            {"zeit=2004-11-15T10:00:00.000", "zeit=gestern"},
        };
        for (const auto &[alt, neu] : faelle)
            QTest::newRow(neu) << QByteArray(zweite).replace(alt, neu) << false << false;
    }

    void beschaedigteKopieWirdUebergangen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, ersteFassung);
        QFETCH(bool, gueltig);
        Fenstertest t;
        const QByteArray ordner = monatsordner();
        inhalt.replace("ordner=@", "ordner=" + (ersteFassung ? ordner : ordner.toPercentEncoding()));
        const QString name =
            ersteFassung ? QDir(kopienordner(t))
                               .filePath(QString::fromLatin1(
                                             QCryptographicHash::hash(QFile::decodeName(ordner).toUtf8() + "\n200410",
                                                                      QCryptographicHash::Sha256)
                                                 .toHex()
                                                 .left(32))
                                         + QStringLiteral(".wiederherstellung"))
                         : kopie(t);
        QVERIFY(t.zeige());
        QVERIFY(QDir().mkpath(kopienordner(t)));
        QVERIFY(Testhilfe::schreibeDatei(name, inhalt));
        if (gueltig)
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Neu);
        const QList<Meldungen::Eintrag> gezeigt = Meldungen::nimmGezeigte(); // and the previous month's prompt
        const bool gefragt =
            std::any_of(gezeigt.begin(), gezeigt.end(), [](const auto &e) { return e.art == Meldungen::Art::Frage; });
        QCOMPARE(gefragt, gueltig);
        QVERIFY(std::none_of(gezeigt.begin(), gezeigt.end(),
                             [](const auto &e) { return e.art == Meldungen::Art::Fehler; }));
        QCOMPARE(t.form->blatt().Werte[1], gueltig ? TestBlatt::eur(1) : Betrag());
    }

    // Two windows on one month: each keeps its own copy, neither offers or
    // removes the other's while it runs, and after both died both come back,
    // one question at a time, newest first.
    void zweiFensterBehaltenIhreKopien()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QProcess erstes;
        QProcess zweites;
        const QList<QByteArray> seine = starteKind(t, erstes, {QStringLiteral("11")});
        QVERIFY2(seine.size() == 46, erstes.readAllStandardError());
        const QList<QByteArray> deine = starteKind(t, zweites, {QStringLiteral("22"), QStringLiteral("33")});
        QVERIFY2(deine.size() == 46, zweites.readAllStandardError());
        QCOMPARE(kopien(t).size(), 2); // the second asked nothing and removed nothing
        QVERIFY(toete(erstes));
        QVERIFY(toete(zweites));

        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QVERIFY(t.zeige());
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QCOMPARE(werteVon(*t.form), deine);
        QCOMPARE(kopien(t).size(), 2); // the other one kept, this one now the window's own

        // Neu again offers the other one.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja); // Neu drops the entries shown
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja); // the older copy
        Fenstertest::klicke(t.ui->Neu);
        QCOMPARE(Fenstertest::gezeigt().size(), 2);
        QCOMPARE(werteVon(*t.form), seine);
        QCOMPARE(Meldungen::unerwartete(), 0);
        QCOMPARE(kopien(t).size(), 1);
    }

    // A window killed after taking a bank's file: its copy brings back the
    // amounts and the entries taken, so the same file taken again adds nothing.
    void eingeleseneUeberlebenAbsturz()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        Fenstertest::schreibe(QStringLiteral("auszug.xml"), Kontoauszug2004::camt());
        Fenstertest::schreibe(QStringLiteral("umsatzregeln.txt"), Kontoauszug2004::regeln());
        QProcess kind;
        const QList<QByteArray> seine = starteKind(t, kind, {QStringLiteral("@auszug.xml")});
        QVERIFY2(seine.size() == 46, kind.readAllStandardError());
        QVERIFY(toete(kind));

        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QVERIFY(t.zeige());
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QCOMPARE(werteVon(*t.form), seine);
        QCOMPARE(t.form->blatt().eingelesen, 5);

        Meldungen::setzeNaechstenPfad(QStringLiteral("auszug.xml"));
        QTest::keyClick(t.ui->Eingabe, Qt::Key_I, Qt::ControlModifier);
        auto *vorschau = t.form->findChild<Einlesefenster *>();
        QVERIFY(vorschau);
        vorschau->accept();
        QCOMPARE(werteVon(*t.form), seine);
        QCOMPARE(t.form->blatt().eingelesen, 5);
        Fenstertest::klicke(t.ui->Speichere);
        // The header, the five entries and the day of the balance taken, which the copy kept.
        const QByteArray journal = Fenstertest::lies(QStringLiteral("200410.umsaetze.csv"));
        QCOMPARE(journal.count("\r\n"), 7);
        QVERIFY(journal.endsWith("31.10.2004;1234,56;EUR;;;Kontostand;Kontostand;;Kontostand 2;;;;;\r\n"));
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // A sheet locked after a failed read keeps no copy: it would bring the
    // half-read amounts back over the good file.
    void halbGelesenesBlattHatKeineKopie()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QStringList zeilen = Testhilfe::monatsdateiZeilen([](int s) { return QString::number(s); });
        zeilen[5] = QStringLiteral("kaputt");
        Fenstertest::schreibe(QStringLiteral("200410.kbl"), Testhilfe::alsDatei(zeilen));
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(Fenstertest::gezeigt().size(), 1); // the error box
        t.buche(QStringLiteral("5"));
        QVERIFY(t.form->blatt().Geaendert());
        QTest::qWait(300); // past the copy's clock
        QCOMPARE(kopien(t), QStringList());
    }

    // Yes brings back every amount and every text as they were, the state
    // of Autokorrektur and the selected row included.
    void kopieStelltAllesWiederHer()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        Fenstertest::klicke(t.ui->Autokorrektur); // unticked
        Fenstertest::klickeZeile(t.ui->KontoWerte, 0);
        t.buche(QStringLiteral("1234,5"));
        Fenstertest::klickeZeile(t.ui->AusWerte, 19);
        t.buche(QStringLiteral("7"));
        Fenstertest::klickeZeile(t.ui->EinWerte, 3);
        t.buche(QStringLiteral("100,01"));
        const QStringList vorher = texteVon(*t.ui);
        QVERIFY(!t.ui->Autokorrektur->isChecked());
        QTRY_VERIFY(!kopien(t).isEmpty());

        t.neuesFenster(); // the first one gone without a word, as in a crash
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QVERIFY(t.zeige());
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QCOMPARE(texteVon(*t.ui), vorher);
    }

    // The question at start stands over the window, once it is on screen.
    void startFrageUeberDemFenster()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("5"));
        QTRY_VERIFY(!kopien(t).isEmpty());
        t.neuesFenster();
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QVERIFY(t.zeige());
        const QList<Meldungen::Eintrag> gezeigt = Meldungen::nimmGezeigte();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.first().eigner, t.form.get());
        QVERIFY(gezeigt.first().eignerGezeigt);
    }

    // Copies are the user's alone: made 0600 in folders made 0700.
    void kopienSindPrivat()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("5"));
        QTRY_COMPARE(kopien(t).size(), 1);
        const auto rechte = [](const QString &pfad) {
            struct stat st
            {};
            return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        QCOMPARE(rechte(t.zustandsordner()), 0700);
        QCOMPARE(rechte(kopienordner(t)), 0700);
        QCOMPARE(rechte(QDir(kopienordner(t)).filePath(kopien(t).first())), 0600);
    }

    // Any folder name the file system allows names its copies.
    void ordnerMitJedemNamen_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("line break") << QByteArray("Haus\nhalt");
        QTest::newRow("no UTF-8") << QByteArray("Haushalt \xFF\xFE");
        QTest::newRow("percent and equals") << QByteArray("50% = Haushalt");
    }

    void ordnerMitJedemNamen()
    {
        QFETCH(QByteArray, name);
        Fenstertest t;
        const QByteArray ordner = QFile::encodeName(t.dir.path()) + '/' + name;
        QCOMPARE(::mkdir(ordner.constData(), 0700), 0);
        QCOMPARE(::chdir(ordner.constData()), 0);
        t.neuesFenster();
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("5"));
        QTRY_COMPARE(kopien(t).size(), 1);
        t.neuesFenster();
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QVERIFY(t.zeige());
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QCOMPARE(t.form->blatt().Werte[1], TestBlatt::eur(5));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Neustart);
        QTRY_COMPARE(kopien(t), QStringList());
    }

    // A copy that cannot be written is said once for the sheet, and the next
    // booking that can write it does.
    void kopieOhnePlatzMeldetSichEinmal()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        // A file where the copies' folder would be: nothing can be written there.
        QVERIFY(QDir().mkpath(t.zustandsordner()));
        QVERIFY(Testhilfe::schreibeDatei(kopienordner(t), "kein Ordner"));
        t.buche(QStringLiteral("5"));
        QStringList gesehen;
        QTRY_VERIFY(!(gesehen += Fenstertest::gezeigt()).isEmpty());
        QCOMPARE(gesehen, QStringList{QStringLiteral("Die Wiederherstellungskopie kann nicht geschrieben werden: "
                                                     "Datei %1 kann nicht erstellt werden.")
                                          .arg(kopienordner(t))});
        t.buche(QStringLiteral("6"));
        QTest::qWait(300); // past the copy's clock
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        QVERIFY(QFile::remove(kopienordner(t)));
        t.buche(QStringLiteral("7"));
        QTRY_COMPARE(kopien(t).size(), 1);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
    }

    // Undo and redo of bookings, each compared with the sheet before it.
    void rueckgaengigUndWiederholen_data()
    {
        QTest::addColumn<bool>("autokorrektur");
        QTest::addColumn<QStringList>("schritte"); // "row:amount" in expenses, "konto:amount", "entf:row"
        const QStringList folge = {"0:12,5", "1:-3", "konto:1000", "0:7", "entf:0", "19:0,004", "konto:-20,01"};
        QTest::newRow("with correction") << true << folge;
        QTest::newRow("without correction") << false << folge;
    }

    void rueckgaengigUndWiederholen()
    {
        QFETCH(bool, autokorrektur);
        QFETCH(QStringList, schritte);
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        if (!autokorrektur)
            Fenstertest::klicke(t.ui->Autokorrektur); // unticked, recomputed
        QVERIFY(t.ui->Autokorrektur->isChecked() == autokorrektur);
        const auto stand = [&t] { return std::pair(t.form->blatt().nimm(), t.form->blatt().Geaendert()); };
        QList<std::pair<Blatt::Aufnahme, bool>> staende{stand()};
        for (const QString &schritt : schritte) {
            const QString ort = schritt.section(u':', 0, 0);
            const QString wert = schritt.section(u':', 1);
            if (ort == QLatin1String("entf")) {
                Fenstertest::klickeZeile(t.ui->AusWerte, wert.toInt());
                QTest::keyClick(t.ui->Eingabe, Qt::Key_Delete);
            } else {
                Fenstertest::klickeZeile(ort == QLatin1String("konto") ? t.ui->KontoWerte : t.ui->AusWerte,
                                         ort == QLatin1String("konto") ? 0 : ort.toInt());
                t.buche(wert);
            }
            staende << stand();
        }
        // Typed text in the field does not take the shortcut from the bookings.
        Fenstertest::tippe(t.ui->Eingabe, QStringLiteral("99"));
        for (qsizetype i = staende.size() - 2; i >= 0; --i) {
            QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(stand() == staende.at(i), qPrintable(QString::number(i)));
        }
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier); // nothing more to undo
        QVERIFY(stand() == staende.first());
        QVERIFY(!t.form->blatt().Geaendert());
        for (qsizetype i = 1; i < staende.size(); ++i) {
            if (i % 2)
                QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            else
                QTest::keyClick(t.form.get(), Qt::Key_Y, Qt::ControlModifier);
            QVERIFY2(stand() == staende.at(i), qPrintable(QString::number(i)));
        }
        // A new booking ends the redo; Neu starts a new history.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
        t.buche(QStringLiteral("1"));
        const auto nachBuchung = stand();
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(stand() == nachBuchung);
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Neu);
        const auto neu = stand();
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(stand() == neu);
    }

    // An entry that is rejected changes nothing: what was taken back can still be redone.
    void abgelehnteEingabeLaesstDenVerlauf()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        const auto stand = [&t] { return t.form->blatt().nimm(); };
        const auto vorher = stand();
        t.buche(QStringLiteral("10"));
        const auto gebucht = stand();
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(stand() == vorher);
        t.buche(QStringLiteral("abc"));
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Keine gültige Eingabe!")});
        QVERIFY(stand() == vorher);
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(stand() == gebucht);
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(stand() == vorher);
    }

    // A file too large for a copy where no hard link can be made (the versions
    // on another file system): asked, with No as the default; No ends the
    // handler as the No to its overwrite question does.
    void zuGrosseDateiFragtVorDemSpeichern_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::newRow("Speichern") << "Speichere";
        QTest::newRow("Speichern of the prompt") << "Speichern2";
        QTest::newRow("Druck in Datei") << "Drucke";
    }

    void zuGrosseDateiFragtVorDemSpeichern()
    {
        QFETCH(QString, knopf);
        Fenstertest t;
        const Testhilfe::FremdesDateisystem anders(t.dir.path());
        if (!anders.gueltig())
            QSKIP("no folder on another file system");
        QCOMPARE(::symlink(QFile::encodeName(anders.pfad()).constData(), Versionen::Ordner), 0);
        const qint64 gross = Versionen::GroessteKopie + 1;
        const QString ueberschreiben = QStringLiteral("Datei existiert bereits! Trotzdem speichern?");
        QString name;
        QStringList vorher; // the questions before, each answered Yes
        if (knopf == QLatin1String("Speichere")) {
            name = QStringLiteral("200410.kbl");
            Fenstertest::monatsdatei(QStringLiteral("200409"));
            QVERIFY(Testhilfe::grosseMonatsdatei(name, gross));
            QVERIFY(t.zeige());
            Fenstertest::klicke(t.ui->Oeffne);
            t.buche(QStringLiteral("5"));
            QTRY_VERIFY(!kopien(t).isEmpty());
            vorher << ueberschreiben;
        } else if (knopf == QLatin1String("Speichern2")) {
            name = QStringLiteral("200409.kbl");
            QVERIFY(t.zeige());
            Fenstertest::klicke(t.ui->Neu);
            Fenstertest::gezeigt(); // the prompt
            t.buche(QStringLiteral("300"));
            QVERIFY(Testhilfe::grosseMonatsdatei(name, gross)); // written meanwhile
            vorher << ueberschreiben;
        } else {
            name = QStringLiteral("200410.rtf");
            QVERIFY(t.beginneMonat());
            QVERIFY(Testhilfe::grosseMonatsdatei(name, gross));
            t.ui->DruckInDatei->setChecked(true);
        }
        const QString frage =
            QStringLiteral("Die Datei %1 ist zu groß für eine frühere Fassung. Trotzdem speichern?").arg(name);
        struct stat alt
        {};
        QCOMPARE(::stat(QFile::encodeName(name).constData(), &alt), 0);
        const QString zustand = t.zustand();
        auto *speichern = t.form->findChild<QPushButton *>(knopf);
        const auto antworten = [&](Meldungen::Antwort letzte) {
            for (qsizetype i = 0; i < vorher.size(); ++i)
                Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
            Meldungen::setzeNaechsteAntwort(letzte);
        };

        // No, the default: the file stays, and nothing after the save happens.
        antworten(Meldungen::Antwort::Nein);
        Fenstertest::klicke(speichern);
        const QList<Meldungen::Eintrag> gezeigt = Meldungen::nimmGezeigte();
        QCOMPARE(gezeigt.size(), vorher.size() + 1);
        QCOMPARE(gezeigt.last().text, frage);
        QCOMPARE(gezeigt.last().standard, Meldungen::Antwort::Nein);
        struct stat st
        {};
        QCOMPARE(::stat(QFile::encodeName(name).constData(), &st), 0);
        QCOMPARE(st.st_ino, alt.st_ino);
        QCOMPARE(qint64(st.st_size), gross);
        QCOMPARE(t.zustand(), zustand);
        if (knopf == QLatin1String("Speichere")) {
            QVERIFY(t.form->blatt().Geaendert());
            QVERIFY(!kopien(t).isEmpty());
        }

        // Yes: saved, without a version.
        antworten(Meldungen::Antwort::Ja);
        Fenstertest::klicke(speichern);
        QCOMPARE(Fenstertest::gezeigt(), vorher + QStringList{frage});
        QVERIFY(QFileInfo(name).size() < 10000);
        QCOMPARE(QDir(anders.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        if (knopf == QLatin1String("Speichere"))
            QVERIFY(!t.form->blatt().Geaendert());
        if (knopf == QLatin1String("Speichern2"))
            QVERIFY(!t.ui->Speichern2->isVisible());
    }
};

QTEST_MAIN(TestZweiteChancen)
#include "test_zweitechancen.moc"
