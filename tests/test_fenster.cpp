// The main window driven as a person would: clicks, keys and typed text on the
// real widgets, in a temporary working directory.
#include "fenstertest.h"
#include "report/jahresuebersicht.h"
#include "testblatt.h"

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
    // QDir::filePath only joins the names, so this neither checks for nor creates the folder.
    // Tests that plant a file by hand have to make the folder themselves first.
    return QDir(t.zustandsordner()).filePath(QStringLiteral("budgetlotsenbuch"));
}

// The month folder as the copies name it: the working directory.
QByteArray monatsordner() { return QFile::encodeName(QFileInfo(QDir::currentPath()).canonicalFilePath()); }

// The recovery copies there are, of any window.
QStringList kopien(const Fenstertest &t)
{
    // entryList gives an empty list when the folder does not exist, so "no copies" and "no folder
    // yet" look alike to the callers. No window or month is filtered out: a count of 2 can mean
    // two windows on one month.
    return QDir(kopienordner(t)).entryList({QStringLiteral("*.wiederherstellung")}, QDir::Files);
}

// Where a window that has ended would have left its copy of Oktober 2004.
QString kopie(const Fenstertest &t)
{
    // The name comes from Wiederherstellung itself, so a copy planted here lies where the program
    // looks for it. Both the month folder and the month go into it, and the month is fixed to
    // 200410.
    return Wiederherstellung(kopienordner(t)).Datei(monatsordner(), QStringLiteral("200410"));
}

// A window in a process of its own that books `betraege` into expenses 1, 2,
// … and waits; its 46 amounts as it reports them once its copy is written.
QList<QByteArray> starteKind(const Fenstertest &t, QProcess &kind, const QStringList &betraege)
{
    // The child inherits the whole environment and gets one variable replaced, so its copies land
    // in the folder that kopien(t) lists and that the window under test reads. This has to be set
    // before start(); a running process would not see it.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("XDG_STATE_HOME"), t.zustandsordner());
    kind.setProcessEnvironment(umgebung);
    kind.start(QStringLiteral(FENSTERKIND), QStringList{t.dir.path()} + betraege);
    // An empty list is the failure result. Callers compare the size with 46 before they use the
    // amounts, and print the child's error output if it differs.
    if (!kind.waitForStarted(30000))
        return {};
    // It reports "gebucht" and then its 46 amounts, once the copy is written.
    QByteArray ausgabe;
    // One deadline covers the entire report, however many pieces it arrives in. Each pass of the
    // loop waits at most 100 ms for more output, so the deadline is looked at often.
    QDeadlineTimer frist(30000);
    // Output can arrive cut anywhere. The marker must be there, the text must end with a line
    // break, and there must be two breaks or more: "gebucht\n" alone has one, so the loop goes on
    // until the line of amounts is complete.
    while (!frist.hasExpired()
           && !(ausgabe.contains("gebucht\n") && ausgabe.endsWith('\n') && ausgabe.count('\n') >= 2)) {
        kind.waitForReadyRead(100);
        ausgabe += kind.readAllStandardOutput();
    }
    // The 8 is the length of "gebucht\n", seven letters and the line break. After a timeout
    // without any output, split still returns one empty element, so the callers' check for 46
    // fails instead of passing on an empty list.
    return ausgabe.mid(ausgabe.indexOf("gebucht\n") + 8).trimmed().split(' ');
}

// Kills a window's process as a crash or a power cut would.
bool toete(QProcess &kind)
{
    ::kill(pid_t(kind.processId()), SIGKILL);
    // SIGKILL cannot be caught, so the child gets no chance to remove its copy. Waiting for its
    // end matters: a copy whose window still runs is not offered to another window, so the next
    // start must not come too early.
    return kind.waitForFinished(30000);
}

// The amounts of the window's sheet as a child reports them.
QList<QByteArray> werteVon(const TForm1 &f)
{
    QList<QByteArray> w;
    // Slot numbers begin at 1, list indexes at 0: slot s is found at index s - 1. The raw units
    // are compared as text, so no formatting or rounding can hide a difference from the child's
    // report.
    for (int s = 1; s <= Blatt::LetzterSlot; ++s)
        w << QByteArray::number(f.blatt().Werte[s].einheiten());
    return w;
}

// Everything the window shows of a sheet.
QStringList texteVon(const Elemente &ui)
{
    QStringList texte;
    // Order matters here, since two results are compared element by element. The selection is
    // written into the text of the row, so a wrongly selected row makes the lists differ just as a
    // wrong amount does.
    for (const QListWidget *liste :
         {ui.AusNamen, ui.AusWerte, ui.EinNamen, ui.EinWerte, ui.KontoNamen, ui.KontoWerte, ui.summe_a, ui.summe_e}) {
        for (int i = 0; i < liste->count(); ++i)
            texte << liste->item(i)->text() + (liste->item(i)->isSelected() ? QStringLiteral(" (gewählt)") : QString());
    }
    // The four labels and the tick of Autokorrektur complete the picture. The tick becomes "0" or
    // "1" so that it fits into the same list of strings.
    texte << ui.Trend->text() << ui.Summe->text() << ui.Fehler->text() << ui.aktuell->text()
          << QString::number(ui.Autokorrektur->isChecked());
    return texte;
}
// The prompt is compared word for word in several tests. It has to match the text shown by the
// window, including the brackets around the button's name.
const QString PROMPT = QStringLiteral("Es gibt keine Datei des Vormonats. Gib die Werte des Vormonatsendes im gelb "
                                      "markierten Bereich ein und klicke [Speichern]. Anschließend kann sofort die "
                                      "gewünschte Saldoliste erstellt werden.");
const QString HINWEIS = QStringLiteral("Gib 6stellig Jahr und Monat an, z.B. so: 200410");

// Rows of the lists hold padded text, so the expected amount is padded to 14 as well. A comparison
// with wert("12,50") therefore checks the column alignment together with the digits.
QString wert(const char *zahl) { return FuelleLinks(QString::fromUtf8(zahl), 14); }
} // namespace

// Qt Test runs the private slots one after another in one process; a slot ending in _data supplies
// the rows for the slot of the same name. Each test builds its own Fenstertest and drives the
// widgets through it. Message boxes do not wait for a person: answers are queued with
// setzeNaechsteAntwort before the action that asks, and gezeigt() or nimmGezeigte() afterwards
// hands over what was shown and empties the record. That queue and record are shared by all tests.
class TestFenster : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // This runs after every test and every data row. A box that no test expected, or an answer
        // queued for a question that never came, fails the test that caused it instead of
        // confusing the next one. It also gives weight to tests that merely queue an answer: the
        // question must really have been asked.
        QCOMPARE(Meldungen::unerwartete(), 0);
        QCOMPARE(Meldungen::offeneAntworten(), 0);
    }

    void fensterBeimStart()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Budgetlotsenbuch  - Oktober 2004"));
        QCOMPARE(f.size(), QSize(441, 568));
        // Equal minimum and maximum sizes mean that the window cannot be resized. The fixed
        // geometries checked below rely on that.
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QCOMPARE(t.ui->Trend->text(), QStringLiteral("Trend:"));
        QCOMPARE(t.ui->Summe->text(), QStringLiteral("Summe:"));
        QCOMPARE(t.ui->Fehler->text(), QStringLiteral("Fehler:"));
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("aktuell"));
        QCOMPARE(t.ui->JahrMonat->text(), QStringLiteral("200410"));
        QVERIFY(t.ui->Autokorrektur->isChecked());
        QVERIFY(!t.ui->DruckInDatei->isChecked());
        QCOMPARE(t.ui->AusNamen->count() + t.ui->AusWerte->count() + t.ui->KontoWerte->count(), 0);
        QCOMPARE(t.zustand(), StartOhneDatei);
        // Focus arrives with the activation of the window, which the window system reports later.
        // The QTRY form keeps processing events until it does; a plain comparison could run too
        // early.
        QTRY_COMPARE(QApplication::focusWidget(), t.ui->JahrMonat);
        // Either answer is accepted: the widget does not exist yet, or it exists and is hidden. A
        // lookup by name is needed because there may be no object to point to.
        for (const char *verborgen : {"DruckAusgabe", "datei"}) { // not even made yet
            const QWidget *w = f.findChild<QWidget *>(QLatin1String(verborgen));
            QVERIFY2(!w || !w->isVisible(), verborgen);
        }
        QCOMPARE(f.font().family(), QStringLiteral("Courier New"));
        QCOMPARE(t.ui->Eingabe->geometry(), QRect(216, 472, 217, 29));
        QCOMPARE(t.ui->Speichern2->geometry(), QRect(8, 440, 361, 25));

        // Hints on exactly four controls, and the folder of the months on the month field.
        QStringList mitHinweis;
        for (QWidget *w : f.findChildren<QWidget *>())
            if (!w->toolTip().isEmpty())
                mitHinweis << w->objectName();
        // findChildren returns the widgets in the order of the object tree. Sorting makes the
        // comparison independent of the order in which the window creates them.
        mitHinweis.sort();
        QCOMPARE(mitHinweis, (QStringList{"Autokorrektur", "Fehler", "JahrMonat", "Summe", "Trend"}));
        QCOMPARE(t.ui->JahrMonat->toolTip(), QStringLiteral("Ordner der Monatsdateien: ") + QDir::currentPath());
        QCOMPARE(t.ui->Summe->toolTip(), QStringLiteral("Summe alle \"Konten\"."));

        // Every control says what it is to a screen reader.
        for (QWidget *w : f.findChildren<QWidget *>()) {
            // Qt names its own inner widgets with a leading "q", such as the viewport of a list,
            // and these are left out along with nameless ones. A new control with an object name
            // but no accessible name fails here, and the message gives its name.
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(u'q'))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        QCOMPARE(t.ui->AusWerte->accessibleName(), QStringLiteral("Beträge der Ausgaben"));
    }

    void startMitVorhandenerDatei()
    {
        Fenstertest t;
        // The file is written before zeige(), so the window finds it when it first works out which
        // buttons may be used. The only difference from the plain start is the state: Öffnen
        // becomes possible.
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        QVERIFY(t.zeige());
        QCOMPARE(t.zustand(), StartMitDatei);
    }

    void einVerzeichnisIstKeineMonatsdatei()
    {
        Fenstertest t;
        // The directory bears exactly the name of the month's file. A mere test for existence
        // would offer Öffnen for it; the state has to stay the one without a file.
        QVERIFY(QDir().mkdir(QStringLiteral("200410.kbl")));
        QVERIFY(t.zeige());
        QCOMPARE(t.zustand(), StartOhneDatei);
    }

    void einGanzerErsterMonat()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;

        // Neu without a previous month: the prompt.
        Fenstertest::klicke(t.ui->Neu);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{PROMPT});
        QCOMPARE(t.zustand(), mitPrompt(NachNeu));
        QCOMPARE(t.ui->KontoWerte->palette().color(QPalette::Base), QColor(Qt::yellow));
        // The 46 slots run through three lists: 1 to 20 are expenses, 21 to 40 income, 41 to 46
        // accounts. The prompt starts at 41, the first account, because it asks for balances.
        QCOMPARE(f.blatt().Zeiger(), 41);
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Konto: Girokonto  "));
        QTRY_COMPARE(QApplication::focusWidget(), t.ui->Eingabe);
        // Speichern2 spans x from 8 to 368 and y from 440 to 464, as its geometry in the start
        // test shows. The point (30, 450) lies inside it, while x = 400 lies to its right, where
        // Schluss stays reachable during the prompt.
        QVERIFY(f.childAt(30, 450) == t.ui->Speichern2); // it covers the row of buttons
        QVERIFY(f.childAt(400, 450) == t.ui->Schluss);

        // The previous month's balances, with Enter and the arrow keys.
        t.buche(QStringLiteral("1000"));
        // Booking leaves the selection where it is, so the arrow key is what moves on from slot 41
        // to 42. Without it, 250,5 would be added to the 1000 already booked on Girokonto.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Down);
        t.buche(QStringLiteral("250,5"));
        QCOMPARE(t.ui->KontoWerte->item(0)->text(), wert("1.000,00"));
        QCOMPARE(t.ui->KontoWerte->item(1)->text(), wert("250,50"));
        QCOMPARE(t.ui->KontoWerte->currentRow(), 1);
        QVERIFY(f.blatt().Geaendert());
        Fenstertest::klicke(t.ui->Speichern2);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        const QByteArray vormonat = Fenstertest::lies(QStringLiteral("200409.kbl"));
        // An account takes two lines in the file, its padded name and then its amount. Amounts are
        // written bare: no thousands separator, a decimal comma and no trailing zero, so 1.000,00
        // on the screen is 1000 here and 250,50 is 250,5.
        QVERIFY(vormonat.contains("\r\nKonto: Girokonto  \r\n1000\r\nKonto: Bargeld    \r\n250,5\r\n"));
        // The ö is the single byte F6, as in Latin-1, not the two bytes of UTF-8. Accounts that
        // were never typed in are written as 0 and not left out.
        QVERIFY(vormonat.contains("Konto: K\xF6rbchen   \r\n0\r\n"));
        QCOMPARE(vormonat.count("\r\n"), 54);
        QCOMPARE(t.zustand(), StartOhneDatei); // the same month, still without its file
        QCOMPARE(t.ui->JahrMonat->text(), QStringLiteral("200410"));
        QVERIFY(!f.blatt().Geaendert());
        QCOMPARE(t.ui->Trend->text(), QString());

        // Neu again: no prompt; the trend starts from the previous month.
        Fenstertest::klicke(t.ui->Neu);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        QCOMPARE(t.zustand(), NachNeu);
        // Betrag counts in ten-thousandths of a euro: 1000 euros are 10000000 units. The balance
        // comes from the file written a moment ago, and KontoVormonat is indexed by account from
        // 1, so index 1 belongs to slot 41.
        QCOMPARE(f.blatt().KontoVormonat[1], Betrag::ausEinheiten(10000000));
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Ausgabe: Ausgabe 1  "));
        t.buche(QStringLiteral("12,5"));
        Fenstertest::klickeZeile(t.ui->KontoWerte, 0);
        t.buche(QStringLiteral("1100"));
        // The previous month ended with 1000 + 250,50 = 1250,50. Now Girokonto holds 1100 and the
        // other accounts nothing, so the trend is 1100 - 1250,50 = -150,50. The expenses, 12,50
        // and the corrected 138,00, explain all of it, and the error is zero.
        QCOMPARE(t.ui->Trend->text(), QStringLiteral("Trend:       -150,50"));
        QCOMPARE(t.ui->Fehler->text(), QStringLiteral("Fehler:         0,00"));
        QCOMPARE(t.ui->AusWerte->item(19)->text(), wert("138,00")); // 150,50 - 12,50 booked by the correction
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(t.zustand(), NachOeffnen);
        // Splitting at the line feed alone leaves the carriage return on each piece, which is why
        // the expected text ends in "\r". Index 1 is the first expense.
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")).split('\n').at(1), QByteArray("12,5\r"));
        QVERIFY(!f.blatt().Geaendert());

        // Neustart, then Öffnen brings the month back.
        Fenstertest::klicke(t.ui->Neustart);
        // The saved file makes the difference to the state at the very beginning: the same month
        // now offers Öffnen. Neustart empties the lists and the labels but leaves the month
        // selected.
        QCOMPARE(t.zustand(), StartMitDatei);
        QCOMPARE(t.ui->AusNamen->count(), 0);
        QCOMPARE(t.ui->Summe->text(), QString());
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(t.zustand(), NachOeffnen);
        QCOMPARE(t.ui->AusWerte->item(0)->text(), wert("12,50"));
        QCOMPARE(t.ui->KontoWerte->item(0)->text(), wert("1.100,00"));

        // Druck to a file.
        t.ui->DruckInDatei->setChecked(true);
        Fenstertest::klicke(t.ui->Drucke);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        const QByteArray rtf = Fenstertest::lies(QStringLiteral("200410.rtf"));
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.contains("Oktober 2004"));
        // The report and its text widget are checked against the same number of rows, so a line
        // lost or added between building the report and displaying it shows up.
        QCOMPARE(f.bericht().size(), 44);
        QCOMPARE(t.ui->DruckAusgabe->toPlainText().split(u'\n').size(), 44);
    }

    void zustandstabelle()
    {
        Fenstertest t;
        // The previous month's file is there from the start, so Neu goes straight to its normal
        // state. The prompt states are reached at the end of the test, after this file has been
        // removed.
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        QCOMPARE(t.zustand(), StartOhneDatei);
        Fenstertest::tippe(t.ui->JahrMonat, QStringLiteral("2"));
        QCOMPARE(t.zustand(), MonatWirdGetippt); // month being typed
        // The whole text is selected so that the six digits replace what is there. Typed without a
        // selection, they would be inserted into it, and Return would check a different text.
        t.ui->JahrMonat->selectAll();
        Fenstertest::tippe(t.ui->JahrMonat, QStringLiteral("200410"));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_Return);
        QCOMPARE(t.zustand(), StartOhneDatei);
        Fenstertest::klicke(t.ui->Neu);
        QCOMPARE(t.zustand(), NachNeu);
        // There is no 200410.kbl yet, so saving asks nothing and no answer is queued. The sheet
        // then counts as opened, and its state equals the one after Öffnen.
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(t.zustand(), NachOeffnen);
        Fenstertest::klicke(t.ui->Neustart);
        QCOMPARE(t.zustand(), StartMitDatei);
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(t.zustand(), NachOeffnen);
        Fenstertest::klicke(t.ui->Drucke); // no printer here: the error box, the state stays
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt.")});
        QCOMPARE(t.zustand(), NachOeffnen);

        // Öffnen of a month without a previous month's file: the prompt begun by Öffnen.
        Fenstertest::klicke(t.ui->Neustart);
        // The file is removed while the window is already running. Öffnen therefore has to look
        // for the previous month when it is clicked and cannot rely on what was there at the
        // start.
        QFile::remove(QStringLiteral("200409.kbl"));
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{PROMPT});
        QCOMPARE(t.zustand(), mitPrompt(NachOeffnen));
    }

    void oeffnenOhneVormonatBereitetDieAbfrageVor()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        // The bytes of the month are kept for comparison at the end: entering the previous month's
        // balances must not touch the file of the month that was opened.
        const QByteArray datei = Fenstertest::lies(QStringLiteral("200410.kbl"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        // Without Autokorrektur the loaded expenses and income stay as they were read, and no
        // discrepancy is booked into slot 20 while the accounts stand at zero.
        t.ui->Autokorrektur->setChecked(false);
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{PROMPT});
        // The loaded month is shown; its accounts stand at zero for the previous month's balances.
        QCOMPARE(t.ui->AusWerte->item(2)->text(), wert("3,00"));
        for (int k = 41; k <= 46; ++k)
            QCOMPARE(f.blatt().Werte[k], Betrag());
        QCOMPARE(t.ui->KontoWerte->item(0)->text(), wert("0,00"));
        t.buche(QStringLiteral("500"));
        Fenstertest::klicke(t.ui->Speichern2);
        const QList<QByteArray> vormonat = Fenstertest::lies(QStringLiteral("200409.kbl")).split('\n');
        QCOMPARE(vormonat.at(43), QByteArray("500\r"));
        QCOMPARE(vormonat.at(45), QByteArray("0\r"));
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")), datei);
        QCOMPARE(t.zustand(), StartMitDatei);
    }

    void fragen_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("ja");
        // Three buttons and two answers give six rows. The object name of the button doubles as
        // the test data, so fragen() can find the widget and its question through it.
        for (const char *k : {"Neu", "Oeffne", "Neustart"}) {
            QTest::addRow("%s yes", k) << k << true;
            QTest::addRow("%s no", k) << k << false;
        }
    }

    void fragen()
    {
        QFETCH(QString, knopf);
        QFETCH(bool, ja);
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(t.ui->Neu);
        t.buche(QStringLiteral("7"));
        QVERIFY(f.blatt().Geaendert());
        // The file of 200410 is put there after Neu, so saving meets a file and asks; the queued
        // Yes replaces it with the sheet that holds 7. Booking 7 once more makes 14 on the screen
        // against 7 in the file, which tells a reload from a sheet that was kept.
        if (knopf == QLatin1String("Oeffne")) {
            // A sheet after Öffnen, with entries.
            Fenstertest::monatsdatei(QStringLiteral("200410"));
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
            Fenstertest::klicke(t.ui->Speichere);
            // The question about overwriting is taken off the record here, so that the comparison
            // below sees nothing but the question of the button under test.
            Meldungen::nimmGezeigte();
            t.buche(QStringLiteral("7"));
        }
        const QString vorher = t.zustand();
        Meldungen::setzeNaechsteAntwort(ja ? Meldungen::Antwort::Ja : Meldungen::Antwort::Nein);
        Fenstertest::klicke(f.findChild<QPushButton *>(knopf));
        const QHash<QString, QString> frage = {
            {"Neu", "Neu löscht alle Änderungen! Wirklich Neu?"},
            {"Oeffne", "Öffnen überschreibt bereits gemachte Eingaben! Trotzdem Öffnen?"},
            {"Neustart", "Neustart löscht alle bisherigen Eingaben! Trotzdem Neustart?"},
        };
        QCOMPARE(Fenstertest::gezeigt(), QStringList{frage[knopf]});
        // Neu zeroes the sheet, Öffnen loads the saved 7, Neustart keeps the amounts.
        if (ja) {
            // After Yes, Neu leaves 0 in slot 1. Öffnen reads 7 back from the file, and Neustart
            // leaves the 7 in the sheet although the lists are emptied; both are 70000 units.
            QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(knopf == QLatin1String("Neu") ? 0 : 70000));
            QVERIFY(!f.blatt().Geaendert()); // each begins anew: nothing to lose yet
            QCOMPARE(t.ui->AusNamen->count(), knopf == QLatin1String("Neustart") ? 0 : 20);
        } else {
            // After No nothing may be lost: the sheet for Öffnen still holds 7 + 7 = 14, which is
            // 140000 units, and the other two hold the single 7.
            QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(knopf == QLatin1String("Oeffne") ? 140000 : 70000));
            QVERIFY(f.blatt().Geaendert());
            QCOMPARE(t.zustand(), vorher); // Neu answered No has already set its buttons: the same here
        }
    }

    void neuNeinHatDieKnoepfeSchonGesetzt()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(t.ui->Oeffne);
        t.buche(QStringLiteral("5"));
        // Neu is disabled after Öffnen; the handler itself runs as it would for a click.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        // A mouse click on a disabled button does nothing, so the slot is called by its name.
        // invokeMethod returns false if the window has no such slot, and QVERIFY catches a renamed
        // handler.
        QVERIFY(QMetaObject::invokeMethod(&f, "NeuClick"));
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Neu löscht alle Änderungen! Wirklich Neu?")});
        QCOMPARE(t.zustand(), NachOeffnen);
        // The file has 1 in slot 1 and the booking added 5, so 6 euros must have survived the No.
        QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(60000));
        QCOMPARE(t.ui->AusNamen->count(), 20);
    }

    void speichernFragtBeiVorhandenerDatei()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        const QByteArray alt = Fenstertest::lies(QStringLiteral("200410.kbl"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(t.ui->Oeffne);
        t.buche(QStringLiteral("5"));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Datei existiert bereits! Trotzdem speichern?")});
        // Comparing all bytes shows that No leaves the file completely alone. The entries also
        // still count as unsaved, so a later Ende has to ask about them.
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")), alt);
        QVERIFY(f.blatt().Geaendert());
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        // A booking adds to the slot: the 1 from the file and the 5 typed in give 6. The written
        // file must hold the sum, not the last number typed.
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")).split('\n').at(1), QByteArray("6\r"));
        QVERIFY(!f.blatt().Geaendert());
    }

    // Whether Ende asks after an action: whenever the amounts differ from
    // those of the sheet's last reference point.
    void endeFragtNachAktion_data()
    {
        QTest::addColumn<QStringList>("eingaben"); // typed into slot 1; "Entf" deletes, "Konto" moves to slot 41
        QTest::addColumn<bool>("fragt");
        QTest::newRow("positive") << QStringList{"5"} << true;
        QTest::newRow("negative") << QStringList{"-5"} << true;
        QTest::newRow("zero") << QStringList{"0"} << false;
        // 0,004 would be 40 of the ten-thousandths that a Betrag counts in, so the unit alone
        // could hold it. The row demands that such an entry is nevertheless nothing to ask about.
        QTest::newRow("below a cent") << QStringList{"0,004"} << false;
        QTest::newRow("Entf of an empty slot") << QStringList{"Entf"} << false;
        QTest::newRow("Entf of an entry") << QStringList{"5", "Entf"} << false;
        QTest::newRow("balance") << QStringList{"Konto", "100"} << true;
        // The two bookings cancel out, so the amounts are back where they began. A flag that is
        // merely set at every booking would ask here; comparing amounts does not.
        QTest::newRow("+5 then -5") << QStringList{"5", "-5"} << false;
    }

    void endeFragtNachAktion()
    {
        QFETCH(QStringList, eingaben);
        QFETCH(bool, fragt);
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        // With the correction on, a booking would also change slot 20. It is switched off so that
        // the amounts typed in are the only difference from the reference point.
        t.ui->Autokorrektur->setChecked(false);
        for (const QString &e : eingaben) {
            if (e == QLatin1String("Entf"))
                QTest::keyClick(t.ui->Eingabe, Qt::Key_Delete);
            else if (e == QLatin1String("Konto"))
                Fenstertest::klickeZeile(t.ui->KontoWerte, 0);
            else
                t.buche(e);
        }
        // An answer is queued only when a question is due. If the window asked without need, it
        // would count as an unexpected box; if it failed to ask, the answer would be left over,
        // and cleanup() reports both.
        if (fragt)
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Schluss);
        QCOMPARE(Fenstertest::gezeigt().size(), fragt ? 1 : 0);
        // The answer is No, so the window stays open exactly when it asked. Where it does not ask,
        // Ende closes it at once.
        QCOMPARE(t.form->isVisible(), fragt);
    }

    void korrekturDurchHakenFragt()
    {
        // Ticking Autokorrektur books the discrepancy: an entry that would be lost.
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.ui->Autokorrektur->setChecked(false);
        // These two bookings cancel out and leave slot 1 at zero. What remains to be saved below
        // is the account's 30 together with the correction that Neu booked.
        t.buche(QStringLiteral("5"));
        t.buche(QStringLiteral("-5"));
        Fenstertest::klickeZeile(t.ui->KontoWerte, 0);
        t.buche(QStringLiteral("30"));
        t.ui->DruckInDatei->setChecked(true);
        Fenstertest::klicke(t.ui->Drucke); // printing is no reference point
        QVERIFY(t.form->blatt().Geaendert());
        // Saving makes the present amounts the new reference point. Whatever counts as changed
        // after this line comes from the tick alone.
        Fenstertest::klicke(t.ui->Speichere);
        QVERIFY(!t.form->blatt().Geaendert());
        Fenstertest::klicke(t.ui->Autokorrektur);
        // 261 euros booked at Neu against the previous month's balances, 30 taken back now.
        QCOMPARE(t.form->blatt().Werte[20], Betrag::ausEinheiten(2310000));
        QVERIFY(t.form->blatt().Geaendert());
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Neustart);
        QCOMPARE(Fenstertest::gezeigt(),
                 QStringList{QStringLiteral("Neustart löscht alle bisherigen Eingaben! Trotzdem Neustart?")});
    }

    void endeFragtBeiUngespeichertenEingaben()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(t.ui->Neu);
        t.buche(QStringLiteral("3"));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Schluss);
        QCOMPARE(Fenstertest::gezeigt(),
                 QStringList{QStringLiteral("Ende verwirft alle bisherigen Eingaben! Trotzdem beenden?")});
        // After No the window must still be there with its entry intact, since the next step asks
        // again about the same 3 euros.
        QVERIFY(f.isVisible());
        QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(30000));

        // The close box asks the same; Yes closes.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        // close() goes through the close event as the window's close box does, not through the
        // button. It returns true only if the event was accepted, so an ignored event would fail
        // here.
        QVERIFY(f.close());
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QVERIFY(!f.isVisible());
    }

    void endeOhneEingabenSchliesstSofort()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Schluss);
        // Without a sheet there is nothing to lose, so no answer is queued and any question would
        // be an unexpected one.
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        QVERIFY(!t.form->isVisible());
    }

    void monatsfeld()
    {
        Fenstertest t(QDate(2005, 2, 3)); // starts with Januar 2005
        Fenstertest::monatsdatei(QStringLiteral("200411"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        QTRY_COMPARE(QApplication::focusWidget(), t.ui->JahrMonat);

        // A month the rule rejects: the hint once, nothing changes.
        t.ui->JahrMonat->selectAll();
        Fenstertest::tippe(t.ui->JahrMonat, QStringLiteral("200413"));
        // Six digits are not enough: month 13 is refused. The comparison afterwards demands a
        // single hint, even though the window selects the text and keeps the focus in the field
        // while it shows a box.
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_Return);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{HINWEIS});
        QCOMPARE(f.windowTitle(), QStringLiteral("Budgetlotsenbuch  - Januar 2005"));
        // The window goes on with Januar 2005 while the field shows 200413. Title and period
        // follow accepted months only, so the text in the field may differ from the month in use.
        QCOMPARE(f.periode().Stamm, QStringLiteral("200501"));
        QCOMPARE(t.ui->JahrMonat->text(), QStringLiteral("200413"));
        QCOMPARE(t.ui->JahrMonat->selectedText(), QStringLiteral("200413"));
        QCOMPARE(QApplication::focusWidget(), t.ui->JahrMonat);
        QCOMPARE(t.zustand(), MonatWirdGetippt);

        // Leaving the field with a rejected text: the hint, and the focus comes back.
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_Tab);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{HINWEIS});
        QTRY_COMPARE(QApplication::focusWidget(), t.ui->JahrMonat);

        // A leading zero is taken and dropped.
        Fenstertest::tippe(t.ui->JahrMonat, QStringLiteral("0200411"));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_Return);
        QCOMPARE(t.ui->JahrMonat->text(), QStringLiteral("200411"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Budgetlotsenbuch  - November 2004"));
        QCOMPARE(t.zustand(), StartMitDatei);
        QCOMPARE(t.ui->JahrMonat->selectedText(), QStringLiteral("200411"));

        // Typed, then a step: leaving the field takes the month over first.
        Fenstertest::tippe(t.ui->JahrMonat, QStringLiteral("200412"));
        Fenstertest::klicke(t.ui->vor);
        QCOMPARE(f.periode().Stamm, QStringLiteral("200501"));
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        // Two steps back from 200501 lead over the turn of the year to 200411. Its file exists, so
        // the state has to change back to the one with a file.
        Fenstertest::klicke(t.ui->zuk);
        Fenstertest::klicke(t.ui->zuk);
        QCOMPARE(t.ui->JahrMonat->text(), QStringLiteral("200411"));
        QCOMPARE(t.ui->JahrMonat->selectedText(), QStringLiteral("200411"));
        QCOMPARE(t.zustand(), StartMitDatei);
        QCOMPARE(f.periode().StammVormonat, QStringLiteral("200410"));

        // Leaving by Tab with an accepted text.
        t.ui->JahrMonat->setFocus();
        t.ui->JahrMonat->selectAll();
        Fenstertest::tippe(t.ui->JahrMonat, QStringLiteral("199912"));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_Tab);
        QCOMPARE(f.windowTitle(), QStringLiteral("Budgetlotsenbuch  - Dezember 1999"));

        // A click selects the whole text.
        t.ui->JahrMonat->deselect();
        Fenstertest::klicke(t.ui->JahrMonat);
        QCOMPARE(t.ui->JahrMonat->selectedText(), QStringLiteral("199912"));
    }

    void schritteUeberDenJahreswechsel()
    {
        Fenstertest t(QDate(2005, 2, 3));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        // The start is Januar 2005, the month before the given date. One step back crosses into
        // Dezember 2004, and two steps forward cross the boundary again and end at Februar 2005.
        Fenstertest::klicke(t.ui->zuk);
        QCOMPARE(f.windowTitle(), QStringLiteral("Budgetlotsenbuch  - Dezember 2004"));
        QCOMPARE(t.ui->JahrMonat->selectedText(), QStringLiteral("200412"));
        Fenstertest::klicke(t.ui->vor);
        Fenstertest::klicke(t.ui->vor);
        QCOMPARE(f.periode().MonatText, QStringLiteral("Februar 2005"));
    }

    void auswahlUndTasten()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(t.ui->Neu);

        Fenstertest::klickeZeile(t.ui->EinNamen, 4);
        // Rows count from 0 and the income begins at slot 21, so row 4 is slot 21 + 4 = 25. A
        // click on a name selects the same slot as a click on its amount.
        QCOMPARE(f.blatt().Zeiger(), 25);
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Einnahme: Einnahme 5 "));
        QCOMPARE(t.ui->EinWerte->selectedItems(), QList<QListWidgetItem *>{t.ui->EinWerte->item(4)});
        // The click was made in the list of names, yet the selection appears in the list of
        // amounts. Leaving it in both would mark two places for one slot.
        QVERIFY(t.ui->EinNamen->selectedItems().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), t.ui->Eingabe);

        Fenstertest::klickeZeile(t.ui->EinWerte, 0); // slot 21
        // The arrow keys move through the slots and not within one list: Up from slot 21 leads to
        // slot 20, the last expense, and further below Down from slot 40 leads to the first
        // account.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Up);
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Ausgabe: Ausgabe 20 "));
        QCOMPARE(t.ui->AusWerte->currentRow(), 19);
        Fenstertest::klickeZeile(t.ui->EinWerte, 19); // slot 40
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Down);
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Konto: Girokonto  "));
        QCOMPARE(t.ui->KontoWerte->currentRow(), 0);
        Fenstertest::klickeZeile(t.ui->KontoNamen, 5);
        // Slot 46 is the last one. Down stays there and neither wraps to slot 1 nor runs past the
        // end.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Down);
        QCOMPARE(f.blatt().Zeiger(), 46);
        Fenstertest::klickeZeile(t.ui->AusNamen, 0);
        Fenstertest::tippe(t.ui->Eingabe, QStringLiteral("4"));
        // At slot 1 there is nothing above, so the pointer stays. The typed 4 is dropped all the
        // same: an arrow key discards the entry even when it cannot move.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Up);
        QCOMPARE(f.blatt().Zeiger(), 1);
        QCOMPARE(t.ui->Eingabe->text(), QString()); // dropped by the arrow key

        // Enter with an empty field, and with a readable amount.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Return);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Keine gültige Eingabe!")});
        // A point is not taken as a decimal sign, so 12.5 is refused just like an empty field. The
        // text is left in the field for correction, whereas an accepted amount empties it.
        Fenstertest::tippe(t.ui->Eingabe, QStringLiteral("12.5"));
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Return);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Keine gültige Eingabe!")});
        QCOMPARE(t.ui->Eingabe->text(), QStringLiteral("12.5"));
        // The refused text has to go first, or the next amount would be typed onto its end.
        t.ui->Eingabe->clear();
        t.buche(QStringLiteral("12,5"));
        QCOMPARE(t.ui->Eingabe->text(), QString());
        QCOMPARE(t.ui->AusWerte->currentRow(), 0);
        QCOMPARE(t.ui->AusWerte->item(0)->text(), wert("12,50"));
        // Delete clears the slot, whatever modifier is held.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(f.blatt().Werte[1], Betrag());

        // A typed digit lands in the field and refreshes the display.
        t.ui->aktuell->setText(QString());
        Fenstertest::tippe(t.ui->Eingabe, QStringLiteral("7"));
        QCOMPARE(t.ui->Eingabe->text(), QStringLiteral("7"));
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Ausgabe: Ausgabe 1  "));
    }

    // Enter and the keypad's Enter both book, with any modifier keys held.
    void beideEnterTastenBuchen_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("umschalter");
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter, the latter with the
        // keypad modifier. A handler that knows one code, or insists on no modifier, fails one of
        // these rows.
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    }

    void beideEnterTastenBuchen()
    {
        QFETCH(int, taste);
        QFETCH(int, umschalter);
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        Fenstertest::tippe(t.ui->Eingabe, QStringLiteral("12,5"));
        // The columns are plain int, so key and modifiers are cast back to Qt's types here. An
        // emptied field shows that the amount was taken and not merely read.
        QTest::keyClick(t.ui->Eingabe, Qt::Key(taste), Qt::KeyboardModifiers(umschalter));
        QCOMPARE(t.form->blatt().Werte[1], TestBlatt::eur(12, 50));
        QCOMPARE(t.ui->Eingabe->text(), QString());
    }

    void tastenOhneBlatt()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        t.ui->Eingabe->setFocus();
        // Before Neu or Öffnen there is no sheet to book into. The text contains a letter and
        // would be refused as an amount, so the missing error box shows that Enter does not even
        // get as far as checking it.
        Fenstertest::tippe(t.ui->Eingabe, QStringLiteral("5ä"));
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Return);
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Down);
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Delete);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        QCOMPARE(t.ui->Eingabe->text(), QStringLiteral("5ä"));
        QCOMPARE(f.blatt().Werte[1], Betrag());
        QCOMPARE(t.ui->AusWerte->count(), 0);
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("aktuell"));
    }

    void autokorrekturMitDerMaus()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        // The box is unticked before Neu, so the 40 booked below stays an unexplained expense and
        // slot 20 remains empty until the correction is asked for.
        t.ui->Autokorrektur->setChecked(false);
        Fenstertest::klicke(t.ui->Neu);
        Meldungen::nimmGezeigte();
        // Neu has begun the prompt, which points at the first account. The click moves the pointer
        // to slot 1, where the 40 is meant to go.
        Fenstertest::klickeZeile(t.ui->AusWerte, 0);
        t.buche(QStringLiteral("40"));
        QCOMPARE(f.blatt().Werte[20], Betrag());

        // Space toggles without recomputing.
        t.ui->Autokorrektur->setFocus();
        // The key changes the tick through the checkbox itself, but no mouse button is released,
        // and slot 20 stays at zero. The tick and the recomputation are two separate effects.
        QTest::keyClick(t.ui->Autokorrektur, Qt::Key_Space);
        QVERIFY(t.ui->Autokorrektur->isChecked());
        QCOMPARE(f.blatt().Werte[20], Betrag());
        // A right-button release recomputes with the state as it is.
        Fenstertest::klicke(t.ui->Autokorrektur, Qt::RightButton);
        QVERIFY(t.ui->Autokorrektur->isChecked());
        QCOMPARE(f.blatt().Werte[20], Betrag::ausEinheiten(-400000));
        // A left click unticks, recomputes, and takes nothing back.
        Fenstertest::klicke(t.ui->Autokorrektur);
        QVERIFY(!t.ui->Autokorrektur->isChecked());
        QCOMPARE(f.blatt().Werte[20], Betrag::ausEinheiten(-400000));
        QCOMPARE(t.ui->Fehler->text(), QStringLiteral("Fehler:         0,00"));
    }

    void fehlerboxFuerBeschaedigteDatei()
    {
        Fenstertest t;
        Fenstertest::schreibe(QStringLiteral("200410.kbl"), "Ausgaben\r\n1\r\n2\r\n3\r\n4\r\nzwei\r\n");
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("'zwei' ist kein gültiger Gleitkommawert.")});
        QCOMPARE(f.blatt().Werte[4], Betrag::ausEinheiten(40000));
        QCOMPARE(f.blatt().Werte[5], Betrag());
        // The state is spelled out because none of the named ones fits: of the buttons it covers,
        // Öffnen alone is left, so the file can be repaired and tried again.
        QCOMPARE(t.zustand(), QStringLiteral("Oeffne")); // half a month can be neither saved nor printed

        // A message ending in ")" gets no full stop.
        Fenstertest::schreibe(QStringLiteral("200410.kbl"), "Ausgaben\r\n1\r\n");
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(Fenstertest::gezeigt(),
                 QStringList{QStringLiteral("Der Index der Liste überschreitet das Maximum (2)")});
        Fenstertest::klicke(t.ui->Neustart);
        QCOMPARE(t.zustand(), StartMitDatei);
    }

    // A month file that fails to read leaves a sheet that can be neither
    // saved over the file nor printed, and nothing to ask about.
    void fehlgeschlagenesLadenSperrtSpeichern_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("datei");  // the damaged one: 200410 (the month) or 200409 (the previous)
        QTest::addColumn<QString>("aktion"); // Oeffne or Neu
        // Slot s gets the amount s, the same pattern as the good files. Each damage below is made
        // on its own copy of these lines, so a row contains exactly one fault.
        const auto zeilen = Testhilfe::monatsdateiZeilen([](int s) { return QString::number(s); });
        QStringList leer = zeilen;
        leer[5] = QString();
        QStringList tausend = zeilen;
        tausend[3] = QStringLiteral("1.234,5");
        QStringList gross = zeilen;
        gross[43] = QStringLiteral("1e300");
        const QList<std::pair<const char *, QByteArray>> schaeden = {
            {"empty line", Testhilfe::alsDatei(leer)},
            {"30 lines", Testhilfe::alsDatei(zeilen.mid(0, 30))},
            {"44 lines", Testhilfe::alsDatei(zeilen.mid(0, 44))},
            {"thousands separator", Testhilfe::alsDatei(tausend)},
            {"beyond the range", Testhilfe::alsDatei(gross)},
            {"empty file", QByteArray()},
        };
        // The previous month's reader looks at the balances only; the month's
        // reader fails on a 44-line file only at its balances too.
        const QByteArrayList nurMonat = {"empty line", "thousands separator"};
        // Six damages are tried on the month itself. Four of them are also tried on the previous
        // month, once through Neu and once through Öffnen, which makes 6 + 4 * 2 = 14 rows.
        for (const auto &[name, inhalt] : schaeden) {
            QTest::addRow("month, %s", name) << inhalt << "200410"
                                             << "Oeffne";
            if (nurMonat.contains(name))
                continue;
            QTest::addRow("previous at Neu, %s", name) << inhalt << "200409"
                                                       << "Neu";
            QTest::addRow("previous at Oeffne, %s", name) << inhalt << "200409"
                                                          << "Oeffne";
        }
    }

    void fehlgeschlagenesLadenSperrtSpeichern()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, datei);
        QFETCH(QString, aktion);
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        if (aktion == QLatin1String("Oeffne"))
            Fenstertest::monatsdatei(QStringLiteral("200410"));
        // The damaged content replaces the good file of the same name, or creates the file. The
        // other files stay good, so the failure can be traced to this one.
        Fenstertest::schreibe(Monatsdateiname(datei), inhalt);
        // For the rows with Neu there is no 200410.kbl, for the others there is one. The
        // comparison after the attempts to save covers both, since a file that appeared would have
        // content.
        const QByteArray vorher = Fenstertest::lies(QStringLiteral("200410.kbl"));
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.form->findChild<QPushButton *>(aktion));
        QCOMPARE(Fenstertest::gezeigt().size(), 1); // the error box
        QVERIFY(!t.ui->Speichere->isEnabled());
        QVERIFY(!t.ui->Drucke->isEnabled());
        t.buche(QStringLiteral("5")); // typing goes on, saving does not
        // Ctrl+S is tried besides the click, as a shortcut could reach the handler past the
        // disabled button. The key goes to the window itself, not to a field in it.
        QTest::keyClick(t.form.get(), Qt::Key_S, Qt::ControlModifier);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")), vorher);
        QVERIFY(!QFile::exists(QStringLiteral("200410.rtf")));

        // A sheet that reads brings Speichern back.
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        if (aktion == QLatin1String("Oeffne"))
            Fenstertest::monatsdatei(QStringLiteral("200410"));
        // The 5 typed into the locked sheet counts as an unsaved entry, so the same button first
        // asks. One box in total means that this question came and no error followed it.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja); // the 5 booked above
        Fenstertest::klicke(t.form->findChild<QPushButton *>(aktion));
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QVERIFY(t.ui->Speichere->isEnabled());
        QVERIFY(t.ui->Drucke->isEnabled());
    }

    void neuesBlattRechnetNichtMitFremdemVormonat()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Oeffne);
        // The first account of September is slot 41 with 41 euros. This fixes the starting point:
        // there are foreign balances in the sheet that the new month could wrongly inherit.
        QCOMPARE(t.form->blatt().KontoVormonat[1], TestBlatt::eur(41));
        Fenstertest::klicke(t.ui->Neustart);
        t.ui->JahrMonat->selectAll();
        Fenstertest::tippe(t.ui->JahrMonat, QStringLiteral("200501"));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_Return);
        Fenstertest::klicke(t.ui->Neu); // no December file: the prompt
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        // If the September balances stayed, the empty accounts would mean a trend of -261, and the
        // correction would book 261 into slot 20. Trend and slot 20 are therefore checked along
        // with the six balances.
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(t.form->blatt().KontoVormonat[k], Betrag());
        QCOMPARE(t.ui->Trend->text(), QStringLiteral("Trend:          0,00"));
        QCOMPARE(t.form->blatt().Werte[20], Betrag());
    }

    // The previous month's file written from the prompt holds only balances,
    // whether Neu (with its correction) or Öffnen (with the month's amounts) began it.
    void vormonatsdateiHaeltNurKonten_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::newRow("Neu") << "Neu";
        QTest::newRow("Oeffne") << "Oeffne";
    }

    void vormonatsdateiHaeltNurKonten()
    {
        QFETCH(QString, aktion);
        Fenstertest t;
        if (aktion == QLatin1String("Oeffne"))
            Fenstertest::monatsdatei(QStringLiteral("200410"));
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.form->findChild<QPushButton *>(aktion));
        Fenstertest::gezeigt();
        t.buche(QStringLiteral("1000")); // Girokonto at the end of September
        // This makes sure that the test has something to find: the correction did put an amount
        // into slot 20, so the zeros expected in the file are not there merely because the sheet
        // was empty.
        QVERIFY(t.form->blatt().Werte[20] != Betrag());
        Fenstertest::klicke(t.ui->Speichern2);
        const QList<QByteArray> zeilen = Fenstertest::lies(QStringLiteral("200409.kbl")).split('\n');
        // All 40 slots of expenses and income must be 0 in the previous month's file, although the
        // sheet holds the correction and, after Öffnen, the amounts of the month as well.
        for (int s = 1; s <= 40; ++s)
            QCOMPARE(zeilen.at(MonatsdateiZeile(s)), QByteArray("0\r"));
        QCOMPARE(zeilen.at(MonatsdateiZeile(41)), QByteArray("1000\r"));
    }

    // Another program writes the month while this window holds it.
    void anderesFensterSpeichert()
    {
        // A separate program does the writing, so this window learns of the change through the
        // file alone. On failure, QCOMPARE returns from the lambda and not from the test, which
        // then runs on but is already marked as failed.
        const auto anderes = [](const char *stamm, int euro) {
            QCOMPARE(QProcess::execute(QStringLiteral(ANDERESFENSTER),
                                       {QDir::currentPath(), QString::fromLatin1(stamm), QString::number(euro)}),
                     0);
        };
        const QString aussen = QStringLiteral("Die Datei wurde inzwischen außerhalb dieses Fensters geändert! "
                                              "Trotzdem speichern?");
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("12"));

        // Appeared since Neu: asked, No keeps the other's file.
        anderes("200410", 77);
        const QByteArray seine = Fenstertest::lies(QStringLiteral("200410.kbl"));
        // There was no file at Neu, so its appearance counts as a change from outside. After No,
        // the other program's bytes must be unchanged; after Yes, slot 1 holds this window's 12.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{aussen});
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")), seine);
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{aussen});
        QVERIFY(Fenstertest::lies(QStringLiteral("200410.kbl")).startsWith("Ausgaben\r\n12\r\n"));

        // Saved by this window, then unchanged: the usual question.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Datei existiert bereits! Trotzdem speichern?")});

        // Changed, and removed, by the other.
        anderes("200410", 5);
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{aussen});
        // A file that has vanished is also a change since the last save. No must not bring it
        // back, which the last check of this test looks at.
        QVERIFY(QFile::remove(QStringLiteral("200410.kbl")));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{aussen});
        QVERIFY(!QFile::exists(QStringLiteral("200410.kbl")));
    }

    void vormonatErscheintWaehrendDerAbfrage()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Neu);
        Fenstertest::gezeigt(); // the prompt
        // The prompt is open and a balance is typed in when the other program creates the very
        // file that the prompt is about to write. Whether the file exists must be asked at the
        // save, not remembered from the beginning of the prompt.
        t.buche(QStringLiteral("300"));
        QCOMPARE(QProcess::execute(QStringLiteral(ANDERESFENSTER),
                                   {QDir::currentPath(), QStringLiteral("200409"), QStringLiteral("9")}),
                 0);
        const QByteArray seine = Fenstertest::lies(QStringLiteral("200409.kbl"));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Speichern2);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Datei existiert bereits! Trotzdem speichern?")});
        QCOMPARE(Fenstertest::lies(QStringLiteral("200409.kbl")), seine);
        // The prompt is still open after No, so the balance typed in is not lost and can be saved
        // later.
        QVERIFY(t.ui->Speichern2->isVisible());
    }

    void zielOhneRegulaereDateiWirdVorDerFrageAbgelehnt()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        // Opening a FIFO for writing blocks until somebody reads from it. The target has to be
        // recognised as no regular file before it is opened, or the window would hang here; no
        // answer is queued, so asking first would fail too.
        QCOMPARE(::mkfifo("200410.kbl", 0600), 0);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Datei 200410.kbl kann nicht erstellt werden.")});
        QVERIFY(t.form->blatt().Geaendert() == false);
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
        // Hard links cannot cross file systems. With the folder of the versions linked to another
        // one, the old file can be kept only by copying it, and that is where the size limit
        // applies. The link has to exist before the first save.
        QCOMPARE(::symlink(QFile::encodeName(anders.pfad()).constData(), Versionen::Ordner), 0);
        // One byte above the limit is the smallest size that must lead to the question.
        const qint64 gross = Versionen::GroessteKopie + 1;
        const QString ueberschreiben = QStringLiteral("Datei existiert bereits! Trotzdem speichern?");
        QString name;
        QStringList vorher; // the questions before, each answered Yes
        // Each branch sets up its sheet, an oversized target and the list of questions that come
        // before the one under test. For the two kinds of month file that is the usual overwrite
        // question; printing to a file has none.
        if (knopf == QLatin1String("Speichere")) {
            name = QStringLiteral("200410.kbl");
            Fenstertest::monatsdatei(QStringLiteral("200409"));
            QVERIFY(Testhilfe::grosseMonatsdatei(name, gross));
            QVERIFY(t.zeige());
            Fenstertest::klicke(t.ui->Oeffne);
            t.buche(QStringLiteral("5"));
            // The copy is written with a delay after the booking. It is awaited here so that its
            // presence after the No below means that it was kept, not that it has just appeared.
            QTRY_VERIFY(!kopien(t).isEmpty());
            vorher << ueberschreiben;
        } else if (knopf == QLatin1String("Speichern2")) {
            name = QStringLiteral("200409.kbl");
            QVERIFY(t.zeige());
            Fenstertest::klicke(t.ui->Neu);
            Fenstertest::gezeigt(); // the prompt
            t.buche(QStringLiteral("300"));
            // The file must appear after the prompt has begun: had it been there earlier, Neu
            // would have read it as the previous month and shown no prompt.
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
        // Answers are used up in the order they are queued, so the Yes for each earlier question
        // goes in first and the answer under test last.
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
        // The inode shows more than the size: a file written anew and moved into place would have
        // another number even with equal content. Here the very same file must still be there.
        QCOMPARE(st.st_ino, alt.st_ino);
        QCOMPARE(qint64(st.st_size), gross);
        QCOMPARE(t.zustand(), zustand);
        if (knopf == QLatin1String("Speichere")) {
            // Ending at No must not leave the sheet marked as saved, and the recovery copy has to
            // outlive the attempt. The window is as it was before the click.
            QVERIFY(t.form->blatt().Geaendert());
            QVERIFY(!kopien(t).isEmpty());
        }

        // Yes: saved, without a version.
        antworten(Meldungen::Antwort::Ja);
        Fenstertest::klicke(speichern);
        QCOMPARE(Fenstertest::gezeigt(), vorher + QStringList{frage});
        // The oversized file has been replaced by one of ordinary length. The folder on the other
        // file system must be empty, hidden entries included, so not even part of a copy may
        // remain there.
        QVERIFY(QFileInfo(name).size() < 10000);
        QCOMPARE(QDir(anders.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        if (knopf == QLatin1String("Speichere"))
            QVERIFY(!t.form->blatt().Geaendert());
        if (knopf == QLatin1String("Speichern2"))
            QVERIFY(!t.ui->Speichern2->isVisible());
    }

    // --- second chances -----------------------------------------------------------

    void nachAbsturzWiederhergestellt()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QProcess kind;
        // The three amounts go to expenses 1, 2 and 3. The child reports once its copy is on disk,
        // so killing it after this call leaves a complete copy behind.
        const QList<QByteArray> seine =
            starteKind(t, kind, {QStringLiteral("12,34"), QStringLiteral("-5"), QStringLiteral("1000")});
        QVERIFY2(seine.size() == 46, kind.readAllStandardError());
        QVERIFY(toete(kind));

        // The question comes up while zeige() runs, so its answer has to be queued before the
        // window is shown.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QVERIFY(t.zeige());
        const QStringList gezeigt = Fenstertest::gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        // The time is that of the child's booking and cannot be known in advance, so the pattern
        // fixes the form of date and time. The anchors make sure that nothing else stands around
        // the sentence.
        QVERIFY2(QRegularExpression(QStringLiteral("^Es gibt ungesicherte Eingaben vom \\d\\d\\.\\d\\d\\.\\d{4} "
                                                   "\\d\\d:\\d\\d für Oktober 2004\\. Wiederherstellen\\?$"))
                     .match(gezeigt.first())
                     .hasMatch(),
                 qPrintable(gezeigt.first()));
        QCOMPARE(t.zustand(), NachNeu);
        QCOMPARE(seine.size(), 46);
        // The child's list starts at index 0 and the slots at 1. All 46 are compared, which
        // includes the correction in slot 20 and not just the three amounts typed in.
        for (int s = 1; s <= 46; ++s)
            QCOMPARE(t.form->blatt().Werte[s].einheiten(), seine.at(s - 1).toLongLong());
        QCOMPARE(t.form->blatt().Werte[3], TestBlatt::eur(1000));
        QVERIFY(t.form->blatt().Geaendert()); // unsaved entries again

        // Saving ends the copy.
        Fenstertest::klicke(t.ui->Speichere);
        // The copy may disappear shortly after the click, so its removal is awaited. It must go
        // once the file holds the same amounts, or the next start would ask about entries that are
        // already saved.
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
        // Every row starts from a copy that really exists. Without waiting for it, the last check
        // could pass because nothing had been written yet.
        QTRY_VERIFY(!kopien(t).isEmpty());
        if (aktion == QLatin1String("Nein")) {
            t.neuesFenster(); // started again, the copy still there
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
            QVERIFY(t.zeige());
            QCOMPARE(Fenstertest::gezeigt().size(), 1);
            QCOMPARE(t.zustand(), StartOhneDatei);
        } else if (aktion == QLatin1String("zurueck")) {
            // The sheet is back at its reference point without having been saved. There is nothing
            // left to restore, so the copy has to go by itself.
            t.buche(QStringLiteral("-5"));
        } else {
            // Saving meets no file of the month and asks nothing; an answer queued for it would be
            // left over and fail cleanup(). Neustart and Ende do ask, because the 5 is unsaved.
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
        // This gives 46 lines of 10000 units each, that is one euro in each slot. The test
        // recognises a restored copy by the euro in slot 1.
        for (int s = 1; s <= 46; ++s)
            fremd += QByteArray::number(s) + "=10000\n";
        QTest::newRow("another folder") << fremd << false << false;
        // After 150 bytes the header is complete but most of the amounts are missing. A reader
        // that takes what it finds would restore part of a sheet.
        QTest::newRow("cut short") << fremd.left(150) << false << false;

        QByteArray erste = fremd;
        erste.replace("/anderswo", "@");
        QTest::newRow("first format") << erste << true << true;
        QTest::newRow("first format, beyond the range")
            << QByteArray(erste).replace("\n3=10000\n", "\n3=9223372036854775807\n") << true << false;

        // The second format adds the tick, the pointer and the six previous balances. The
        // unaltered text is a valid row: it shows that the rejected ones below fail for their
        // single change and not for something all of them share.
        QByteArray zweite = "Budgetlotsenbuch Wiederherstellung 2\nordner=@\nmonat=200410\n"
                            "zeit=2004-11-15T10:00:00.000\nautokorrektur=1\nzeiger=1\n";
        for (int s = 1; s <= 46; ++s)
            zweite += QByteArray::number(s) + "=10000\n";
        for (int k = 1; k <= 6; ++k)
            zweite += "vormonat" + QByteArray::number(k) + "=0\n";
        QTest::newRow("second format") << zweite << false << true;
        // Each pair spoils one value: numbers at or beyond the limits of 64 bits, spellings other
        // than plain digits, a tick other than 0 or 1, slot 47 of 46, another month, a time that
        // is none. The line break before "3=" keeps the replacement from hitting 13, 23, 33 or 43
        // as well.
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
        // The folder is known only at run time, so it is filled in here. The first format holds it
        // as it is, the second percent-encoded; with the wrong spelling, a valid row would be
        // passed over as belonging to another folder.
        inhalt.replace("ordner=@", "ordner=" + (ersteFassung ? ordner : ordner.toPercentEncoding()));
        // The first format's name is made here by hand: SHA-256 over the folder, a line break and
        // the month, cut to 32 hexadecimal digits. This keeps the test independent of the current
        // naming, which kopie() takes from the program.
        const QString name =
            ersteFassung ? QDir(kopienordner(t))
                               .filePath(QString::fromLatin1(
                                             QCryptographicHash::hash(QFile::decodeName(ordner).toUtf8() + "\n200410",
                                                                      QCryptographicHash::Sha256)
                                                 .toHex()
                                                 .left(32))
                                         + QStringLiteral(".wiederherstellung"))
                         : kopie(t);
        // The window is shown before the copy is planted, so the start finds nothing. The click on
        // Neu below is then the moment when the copies are looked at.
        QVERIFY(t.zeige());
        QVERIFY(QDir().mkpath(kopienordner(t)));
        QVERIFY(Testhilfe::schreibeDatei(name, inhalt));
        if (gueltig)
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Neu);
        const QList<Meldungen::Eintrag> gezeigt = Meldungen::nimmGezeigte(); // and the previous month's prompt
        // Neu also shows the prompt for the missing previous month when no copy is restored, so
        // counting boxes would not do. Only the kind tells a question from a notice, and an error
        // box is ruled out separately.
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
        // Both children run at this point. Two files mean that they did not share a name, and that
        // the second window did not take the first one's copy for one left behind.
        QCOMPARE(kopien(t).size(), 2); // the second asked nothing and removed nothing
        QVERIFY(toete(erstes));
        QVERIFY(toete(zweites));

        // A single answer is queued for two copies. If the window asked about both in a row at the
        // start, the second question would have no answer and be counted as unexpected.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QVERIFY(t.zeige());
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        // The second child booked later, so its amounts come back first.
        QCOMPARE(werteVon(*t.form), deine);
        QCOMPARE(kopien(t).size(), 2); // the other one kept, this one now the window's own

        // Neu again offers the other one.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja); // Neu drops the entries shown
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja); // the older copy
        Fenstertest::klicke(t.ui->Neu);
        QCOMPARE(Fenstertest::gezeigt().size(), 2);
        QCOMPARE(werteVon(*t.form), seine);
        QCOMPARE(Meldungen::unerwartete(), 0);
        // The restored copy of the second window went with the entries that Neu dropped. The one
        // left belongs to the amounts now shown.
        QCOMPARE(kopien(t).size(), 1);
    }

    // A sheet locked after a failed read keeps no copy: it would bring the
    // half-read amounts back over the good file.
    void halbGelesenesBlattHatKeineKopie()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QStringList zeilen = Testhilfe::monatsdateiZeilen([](int s) { return QString::number(s); });
        // The damage is at slot 5, so slots 1 to 4 are already filled when reading stops. Those
        // are the half-read amounts that must not end up in a copy.
        zeilen[5] = QStringLiteral("kaputt");
        Fenstertest::schreibe(QStringLiteral("200410.kbl"), Testhilfe::alsDatei(zeilen));
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(Fenstertest::gezeigt().size(), 1); // the error box
        t.buche(QStringLiteral("5"));
        QVERIFY(t.form->blatt().Geaendert());
        // That something does not happen cannot be awaited with QTRY, which would pass at once. A
        // fixed wait gives the delayed writing time to run before the list is checked.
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
        // Row 19 is slot 20, where the correction otherwise books. With Autokorrektur off, this 7
        // is added by hand, and a restored window that switched the correction on again would
        // alter the amounts.
        Fenstertest::klickeZeile(t.ui->AusWerte, 19);
        t.buche(QStringLiteral("7"));
        Fenstertest::klickeZeile(t.ui->EinWerte, 3);
        t.buche(QStringLiteral("100,01"));
        // The texts are taken before the window is replaced and after the last booking, so they
        // contain the selected fourth row of the income and the unticked box.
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
        // The recorded box names its owner and whether that was visible at the time. A question
        // asked before the window is shown would have no visible window to stand over.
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
        // The mask 07777 includes the set-id and sticky bits, so nothing beyond the expected
        // permissions goes unnoticed. A failed stat gives -1, which no real mode can equal.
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
        // The names are raw bytes because the file system takes any byte except the slash and the
        // zero byte. They aim at a copy format that works with lines, "=" and percent signs, and
        // at paths that cannot be decoded as UTF-8.
        QTest::newRow("line break") << QByteArray("Haus\nhalt");
        QTest::newRow("no UTF-8") << QByteArray("Haushalt \xFF\xFE");
        QTest::newRow("percent and equals") << QByteArray("50% = Haushalt");
    }

    void ordnerMitJedemNamen()
    {
        QFETCH(QByteArray, name);
        Fenstertest t;
        // The folder is made and entered with the system calls on bytes. A detour over QString
        // could change the bytes that are not valid UTF-8 and lead to another name.
        const QByteArray ordner = QFile::encodeName(t.dir.path()) + '/' + name;
        QCOMPARE(::mkdir(ordner.constData(), 0700), 0);
        QCOMPARE(::chdir(ordner.constData()), 0);
        // The window is made anew after the change of folder, so that it works in the oddly named
        // one from its start.
        t.neuesFenster();
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("5"));
        QTRY_COMPARE(kopien(t).size(), 1);
        t.neuesFenster();
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QVERIFY(t.zeige());
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        // The copy was found again under this folder's name and brings the 5 back. Had writing and
        // reading encoded the folder differently, no question would have come and the queued Yes
        // would be left over.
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
        // Making the folder fails because a file already has its name, so every attempt to write a
        // copy fails until that file is removed below.
        QVERIFY(Testhilfe::schreibeDatei(kopienordner(t), "kein Ordner"));
        t.buche(QStringLiteral("5"));
        QStringList gesehen;
        // Each call of gezeigt() empties the record, so the boxes are collected in gesehen while
        // the macro polls. Asking afresh after the loop would find nothing.
        QTRY_VERIFY(!(gesehen += Fenstertest::gezeigt()).isEmpty());
        QCOMPARE(gesehen, QStringList{QStringLiteral("Die Wiederherstellungskopie kann nicht geschrieben werden: "
                                                     "Datei %1 kann nicht erstellt werden.")
                                          .arg(kopienordner(t))});
        // This attempt fails as well but must be silent; one notice for the sheet is enough. The
        // wait makes sure that the attempt has been made before the record is checked.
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
        // The sequence mixes a positive and a negative amount, two accounts bookings, a second
        // booking on a filled slot, a deletion and an amount below a cent in the very slot of the
        // correction.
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
        // A state is the snapshot of the sheet together with its changed mark. Undo has to bring
        // back both, or Ende would ask about a sheet that equals its reference point.
        const auto stand = [&t] { return std::pair(t.form->blatt().Nimm(), t.form->blatt().Geaendert()); };
        QList<std::pair<Blatt::Aufnahme, bool>> staende{stand()};
        for (const QString &schritt : schritte) {
            // The part before the first colon names the place, the rest is the amount:
            // "konto:1000" gives "konto" and "1000". For "entf:0" the second part is a row and not
            // an amount.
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
        // Seven steps give eight states. The sheet is at the last one, so the first undo must lead
        // to index 6 and the seventh to index 0. One key press per step also means that a booking
        // and its correction are undone together.
        for (qsizetype i = staende.size() - 2; i >= 0; --i) {
            QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(stand() == staende.at(i), qPrintable(QString::number(i)));
        }
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier); // nothing more to undo
        QVERIFY(stand() == staende.first());
        QVERIFY(!t.form->blatt().Geaendert());
        for (qsizetype i = 1; i < staende.size(); ++i) {
            // Both shortcuts for redo are used in turn, one sent to the input field and the other
            // to the window, so each has to work from its own place.
            if (i % 2)
                QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            else
                QTest::keyClick(t.form.get(), Qt::Key_Y, Qt::ControlModifier);
            QVERIFY2(stand() == staende.at(i), qPrintable(QString::number(i)));
        }
        // A new booking ends the redo; Neu starts a new history.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
        // One step has been taken back, so there is something to redo until this booking.
        // Afterwards Ctrl+Y must do nothing, since the taken-back step no longer fits the sheet.
        t.buche(QStringLiteral("1"));
        const auto nachBuchung = stand();
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(stand() == nachBuchung);
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Neu);
        // The state after Neu is the start of the new history. An undo that reached past it would
        // bring back amounts from the sheet that was just dropped.
        const auto neu = stand();
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(stand() == neu);
    }

    // An entry that is rejected changes nothing: what was taken back can still be redone.
    void abgelehnteEingabeLaesstDenVerlauf()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        const auto stand = [&t] { return t.form->blatt().Nimm(); };
        const auto vorher = stand();
        t.buche(QStringLiteral("10"));
        const auto gebucht = stand();
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(stand() == vorher);
        // The refused text comes between undo and redo. If the history were cut before the amount
        // has been checked, Ctrl+Y below would have nothing left to bring back.
        t.buche(QStringLiteral("abc"));
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Keine gültige Eingabe!")});
        QVERIFY(stand() == vorher);
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(stand() == gebucht);
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(stand() == vorher);
    }

    // --- everyone can use it --------------------------------------------------------

    void bildschirmleserHoertDieBetraege()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("12,5"));
        Fenstertest::klickeZeile(t.ui->KontoWerte, 0);
        t.buche(QStringLiteral("1100"));
        // The name is asked for through the accessibility interface, as a screen reader does.
        // Reading the widget's property instead would miss a name that Qt derives from the text.
        const auto name = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        // simplified() reduces the padding between word and amount to one space. The label keeps
        // its aligned text for the eye, while the spoken name is the short form.
        QCOMPARE(name(t.ui->Trend), t.ui->Trend->text().simplified());
        QVERIFY2(name(t.ui->Trend).startsWith(QStringLiteral("Trend: "))
                     && name(t.ui->Trend) != QLatin1String("Trend:"),
                 qPrintable(name(t.ui->Trend)));
        // Girokonto holds 1100 and the other accounts are empty, so the sum is that single
        // balance. The number is the changed one, which shows that the name follows the booking.
        QCOMPARE(name(t.ui->Summe), QStringLiteral("Summe: 1.100,00"));
        QCOMPARE(name(t.ui->Fehler), t.ui->Fehler->text().simplified());
        QCOMPARE(name(t.ui->summe_a),
                 QStringLiteral("Summe der Ausgaben: ") + t.ui->summe_a->item(0)->text().simplified());
        QCOMPARE(name(t.ui->summe_e), QStringLiteral("Summe der Einnahmen: 0,00"));

        // The link: reached with Tab, opened with Enter or Space.
        QSignalSpy geklickt(t.ui->eMail, &KlickLabel::geklickt);
        // Tab skips disabled controls. The button is switched on by hand so that the focus order
        // is tried with this neighbour taking part; the link must still come directly after the
        // total of the income.
        t.ui->vor->setEnabled(true); // the control before it in the tab order
        t.ui->summe_e->setFocus();
        QTest::keyClick(t.ui->summe_e, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), t.ui->eMail);
        // The spy counts the signal, and the key must send it exactly once.
        QTest::keyClick(t.ui->eMail, Qt::Key_Space);
        QCOMPARE(geklickt.size(), 1);
    }

    // Each shortcut acts as a click on its button, and only where that button may be clicked.
    void tastenkuerzel_data()
    {
        QTest::addColumn<QString>("zustand"); // start, begun, prompt, opened
        QTest::addColumn<int>("taste");
        // The effect is a word or a file name: "nichts", "prompt" and "frage" have branches of
        // their own in the test, and anything else is a file that must exist afterwards.
        QTest::addColumn<QString>("wirkung"); // what the key must have done
        QTest::newRow("Ctrl+N at start") << "start" << int(Qt::Key_N) << "prompt";
        QTest::newRow("Ctrl+O at start, no file") << "start" << int(Qt::Key_O) << "nichts";
        QTest::newRow("Ctrl+P at start") << "start" << int(Qt::Key_P) << "nichts";
        QTest::newRow("Ctrl+S at start") << "start" << int(Qt::Key_S) << "nichts";
        QTest::newRow("Ctrl+S begun") << "begun" << int(Qt::Key_S) << "200410.kbl";
        QTest::newRow("Ctrl+P begun") << "begun" << int(Qt::Key_P) << "200410.rtf";
        QTest::newRow("Ctrl+Q begun") << "begun" << int(Qt::Key_Q) << "frage";
        QTest::newRow("Ctrl+O opened") << "opened" << int(Qt::Key_O) << "frage";
        QTest::newRow("Ctrl+S in the prompt") << "prompt" << int(Qt::Key_S) << "200409.kbl";
        QTest::newRow("Ctrl+N in the prompt") << "prompt" << int(Qt::Key_N) << "nichts";
        QTest::newRow("Ctrl+O in the prompt") << "prompt" << int(Qt::Key_O) << "nichts";
        QTest::newRow("Ctrl+P in the prompt") << "prompt" << int(Qt::Key_P) << "nichts";
    }

    void tastenkuerzel()
    {
        QFETCH(QString, zustand);
        QFETCH(int, taste);
        QFETCH(QString, wirkung);
        Fenstertest t;
        // The files decide which state the click leads to: with September present, Neu begins the
        // month; without it, Neu leads to the prompt. Öffnen needs October as well.
        if (zustand == QLatin1String("begun") || zustand == QLatin1String("opened"))
            Fenstertest::monatsdatei(QStringLiteral("200409"));
        if (zustand == QLatin1String("opened"))
            Fenstertest::monatsdatei(QStringLiteral("200410"));
        QVERIFY(t.zeige());
        if (zustand != QLatin1String("start")) {
            Fenstertest::klicke(zustand == QLatin1String("opened") ? t.ui->Oeffne : t.ui->Neu);
            Fenstertest::gezeigt();
            // The 5 makes an unsaved entry, which is what Ctrl+Q and Ctrl+O have to ask about.
            t.buche(QStringLiteral("5"));
        }
        // Ticked so that Ctrl+P writes a file that can be looked for, instead of failing for lack
        // of a printer.
        t.ui->DruckInDatei->setChecked(true);
        const QString vorher = t.zustand();
        if (wirkung == QLatin1String("frage"))
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        // The key goes to the input field, where the focus is during work. The shortcut therefore
        // has to reach the window from inside a text field.
        QTest::keyClick(t.ui->Eingabe, Qt::Key(taste), Qt::ControlModifier);
        const QStringList gezeigt = Fenstertest::gezeigt();
        if (wirkung == QLatin1String("nichts")) {
            QCOMPARE(gezeigt, QStringList());
            QCOMPARE(t.zustand(), vorher);
            // "Nothing" is checked on the disk too: neither a month file nor a printout of 200410
            // may have appeared, whatever the state of the buttons says.
            QVERIFY(QDir().entryList(QDir::Files).filter(QRegularExpression(QStringLiteral("^200410\\."))).isEmpty());
        } else if (wirkung == QLatin1String("prompt")) {
            QCOMPARE(t.zustand(), mitPrompt(NachNeu));
        } else if (wirkung == QLatin1String("frage")) {
            QCOMPARE(gezeigt.size(), 1);
            QVERIFY(t.form->isVisible());
        } else {
            QVERIFY2(QFile::exists(wirkung), qPrintable(wirkung));
        }
    }

    void dunklePaletteBleibtLesbar()
    {
        // Fusion with a dark palette, as a dark desktop gives it.
        const QPalette vorher = QApplication::palette();
        // The application's palette is shared by all tests. The guard restores it even when a
        // failed check leaves the test early; being older than the window, it acts after the
        // window is gone.
        const auto zurueck = qScopeGuard([&] { QApplication::setPalette(vorher); });
        QPalette dunkel;
        dunkel.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        dunkel.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dunkel.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dunkel.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dunkel.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dunkel.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        dunkel.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
        QApplication::setPalette(dunkel);
        // Qt keeps separate palettes for some classes. Menus get the dark one explicitly, since
        // the account list returns to menu colours when the prompt ends.
        QApplication::setPalette(dunkel, "QMenu");

        // Relative luminance and contrast ratio as WCAG defines them.
        const auto leuchte = [](const QColor &c) {
            // Colour channels are stored with a curve and have to be made linear before they are
            // weighted. The short straight piece near black avoids the power function there.
            const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
        };
        const auto kontrast = [&](const QColor &a, const QColor &b) {
            const double x = leuchte(a), y = leuchte(b);
            // The larger value goes on top, so the order of the two colours does not matter. Black
            // on white gives (1 + 0.05) / (0 + 0.05) = 21, equal colours give 1.
            return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
        };
        const auto pruefe = [&](QWidget *w, QPalette::ColorRole text, QPalette::ColorRole grund) {
            const double k = kontrast(w->palette().color(text), w->palette().color(grund));
            // 4.5 is the WCAG minimum for text of normal size at level AA. A failure returns from
            // the lambda only, so the remaining controls are still checked and reported.
            QVERIFY2(k >= 4.5, qPrintable(w->objectName() + QStringLiteral(": %1").arg(k)));
        };

        Fenstertest t;
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Neu); // the yellow prompt
        Fenstertest::gezeigt();
        QCOMPARE(t.ui->KontoWerte->palette().color(QPalette::Base), QColor(Qt::yellow));
        // The yellow ground is set by the window, while the dark palette would supply nearly white
        // text. The text colour must therefore change along with the ground.
        pruefe(t.ui->KontoWerte, QPalette::Text, QPalette::Base);
        pruefe(t.ui->eMail, QPalette::WindowText, QPalette::Window);
        for (QListWidget *liste : {t.ui->AusNamen, t.ui->AusWerte, t.ui->summe_a})
            pruefe(liste, QPalette::Text, QPalette::Base);
        for (QLabel *label : t.form->findChildren<QLabel *>())
            pruefe(label, QPalette::WindowText, QPalette::Window);
        t.buche(QStringLiteral("100"));
        // Saving from the prompt takes the yellow away. The check is repeated because a text
        // colour left over from the prompt would be dark on dark.
        Fenstertest::klicke(t.ui->Speichern2); // the prompt ends: the menu colours again
        pruefe(t.ui->KontoWerte, QPalette::Text, QPalette::Base);
    }

    // Every control keeps its borders on scaled desktops (ctest runs this at
    // QT_SCALE_FACTOR 1.25, 1.5 and 2): the one-row totals lost their lower
    // edge at 1.25 and 1.5. Read from the screen as a person sees it.
    void rahmenBleibenBeiSkalierung()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        // The check reads pixels from the screen, so the window must have been drawn by then. A
        // visible window need not have been painted yet.
        QTest::qWait(200); // painted
        const QImage bild = t.form->screen()->grabWindow(t.form->winId()).toImage();
        // Geometry is given in logical units and the image in device pixels. Every coordinate is
        // multiplied by this factor before it is used in the image.
        const qreal s = t.form->devicePixelRatioF();
        const QColor grund = t.form->palette().color(QPalette::Window);
        for (QListWidget *liste : {t.ui->summe_a, t.ui->summe_e, t.ui->AusWerte, t.ui->KontoWerte}) {
            const QRect r = liste->geometry();
            const int x = qRound(r.center().x() * s);
            // Some row around the lower edge, inside the window, is darker than the ground.
            bool kante = false;
            // QRect::bottom() is one less than top plus height, hence the + 1 for the true edge.
            // With that edge at 100 and a factor of 1.25 it lies at 125, and rows 122 to 126 are
            // searched, which leaves room for rounding.
            for (int y = qRound((r.bottom() + 1) * s) - 3; y <= qRound((r.bottom() + 1) * s) + 1; ++y)
                kante = kante
                        || (y >= 0 && y < bild.height() && bild.pixelColor(x, y).lightness() < grund.lightness() - 30);
            QVERIFY2(kante, qPrintable(liste->objectName() + QStringLiteral(" at %1").arg(s)));
        }
    }

    // A booking repaints only the rows whose texts changed, and the screen then
    // shows what a full repaint shows (ctest runs this at scale factors too).
    void buchungMaltNurGeaenderteZeilen()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        // At the top of the screen, so that the lists are on it at every scale.
        t.form->move(t.form->screen()->geometry().topLeft());
        QTest::qWait(200); // painted
        struct Gemalt : QObject
        {
            QMap<QObject *, QRegion> region;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                // Paint events for one widget may come in several pieces, so the regions are added
                // up. Returning false lets each event go on to the widget; otherwise nothing would
                // be drawn.
                if (e->type() == QEvent::Paint)
                    region[o] += static_cast<QPaintEvent *>(e)->region();
                return false;
            }
        } gemalt;
        const auto &ui = *t.ui;
        // A list paints its rows on its viewport, so the filter has to sit there and not on the
        // list itself. It is installed after the first painting, which would otherwise fill every
        // region.
        for (QListWidget *liste :
             {ui.AusNamen, ui.AusWerte, ui.EinNamen, ui.EinWerte, ui.KontoNamen, ui.KontoWerte, ui.summe_a, ui.summe_e})
            liste->viewport()->installEventFilter(&gemalt);
        t.buche(QStringLiteral("5")); // expense 1, and the correction in expense 20
        QTRY_VERIFY(gemalt.region.contains(ui.AusWerte->viewport()));
        // The first paint event has been seen by now. The short wait gives other lists the time to
        // show an unwanted repaint before the keys are compared.
        QTest::qWait(100);
        // The total of the expenses must not be repainted either: 5 more in slot 1 and 5 less in
        // slot 20 leave it at 261, and its text stays the same.
        QCOMPARE(gemalt.region.keys(), QList<QObject *>{ui.AusWerte->viewport()});
        const QRegion region = gemalt.region.value(ui.AusWerte->viewport());
        const auto zeile = [&](int k) { return ui.AusWerte->visualRect(ui.AusWerte->model()->index(k, 0)); };
        QVERIFY(region.intersects(zeile(0)) && region.intersects(zeile(19)));
        // Rows 1 to 18 lie between the two that changed. Each is shrunk by one pixel above and
        // below, because at fractional scales the region of a neighbour may be rounded over the
        // border.
        for (int k = 1; k < 19; ++k)
            QVERIFY2(!region.intersects(zeile(k).adjusted(0, 1, 0, -1)), qPrintable(QString::number(k)));

        // The first image is what the partial repaints have left on the screen, the second is
        // drawn completely anew by grab(). Any difference within a list means that a row which
        // needed repainting was missed.
        const QImage schirm = t.form->screen()->grabWindow(t.form->winId()).toImage();
        const QImage voll = t.form->grab().toImage();
        const qreal s = t.form->devicePixelRatioF();
        for (QListWidget *liste : {ui.AusWerte, ui.EinWerte, ui.summe_a}) {
            const QRectF r = QRectF(liste->geometry());
            // Both images are in device pixels, so the logical rectangle is scaled and rounded
            // once and the same cut-out is used for both.
            const QRect pixel(qRound(r.left() * s), qRound(r.top() * s), qRound(r.width() * s), qRound(r.height() * s));
            QVERIFY2(schirm.copy(pixel) == voll.copy(pixel), qPrintable(liste->objectName()));
        }
    }

    // --- the year overview ---------------------------------------------------------

    void jahresuebersichtMitStrgJ()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        // The factor 2 doubles each amount, so September and October differ in every cell and a
        // column shown in the wrong place is noticed.
        Fenstertest::monatsdatei(QStringLiteral("200410"), 2);
        QVERIFY(t.zeige());
        QCOMPARE(t.form->actions().size(), 5); // with PDF, folder, help and "Über"
        QCOMPARE(t.form->actions().first()->text(), QStringLiteral("Jahresübersicht …"));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_J, Qt::ControlModifier);
        QWidget *fenster = nullptr;
        // The window is looked for anew at each try until it is there and visible, and the
        // assignment inside the macro keeps what was found. The cast gives both returns of the
        // lambda the same type, which its deduced result needs.
        QTRY_VERIFY((fenster = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("Jahresuebersicht") && w->isVisible())
                    return w;
            return static_cast<QWidget *>(nullptr);
        }()));
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Budgetlotsenbuch - Jahresübersicht 2004"));
        auto *tabelle = fenster->findChild<QTableWidget *>(QStringLiteral("tabelle"));
        QVERIFY(tabelle);
        // Columns 0 to 11 are the months, 12 is the year and 13 the average. September is
        // therefore column 8; 1 and 2 add up to 3, and the average divides by the two months with
        // a file, not by twelve.
        QCOMPARE(tabelle->item(0, 8)->text(), QStringLiteral("1,00"));  // September: slot n holds n
        QCOMPARE(tabelle->item(0, 9)->text(), QStringLiteral("2,00"));  // Oktober: twice that
        QCOMPARE(tabelle->item(0, 12)->text(), QStringLiteral("3,00")); // the year
        QCOMPARE(tabelle->item(0, 13)->text(), QStringLiteral("1,50")); // the average of two months
        // October's balances are twice 41 to 46, together 522, and September's are 261. The trend
        // is 522 - 261 = 261.
        QCOMPARE(tabelle->item(ZeileTrend, 9)->text(), QStringLiteral("261,00"));
        // January has no file and its cell is empty. A zero there would look like a month in which
        // nothing was spent.
        QCOMPARE(tabelle->item(0, 0)->text(), QString());
        // A screen reader hears the amount, and the row and column from the headers.
        QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(tabelle);
        // Both are required: the object must be accessible at all, and it must present itself as a
        // table, or the calls for cells and headers below would go through a null pointer.
        QVERIFY(zugang && zugang->tableInterface());
        QAccessibleInterface *zelle = zugang->tableInterface()->cellAt(0, 9);
        QVERIFY(zelle);
        QCOMPARE(zelle->text(QAccessible::Name), QStringLiteral("2,00"));
        QCOMPARE(zugang->tableInterface()->columnDescription(9), QStringLiteral("Oktober"));
        QCOMPARE(zugang->tableInterface()->rowDescription(0), QStringLiteral("Ausgabe 1  "));

        // Ende ends the program, the overview included.
        QPointer<QWidget> uebersicht(fenster);
        Fenstertest::klicke(t.ui->Schluss);
        QTRY_VERIFY(!uebersicht || !uebersicht->isVisible());
    }
};

// The macro supplies main() with a QApplication, which the widgets need. The class is declared in
// a source file, so its generated moc code has to be included after it for the slots to be found.
QTEST_MAIN(TestFenster)
#include "test_fenster.moc"
