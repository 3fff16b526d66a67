// The main window's month workflow driven as a person would: clicks, keys and
// typed text on the real widgets, in a temporary working directory.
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

// Compared as a whole with what the window shows, so a change of one word in the program's message
// has to be made here too.
const QString PROMPT = QStringLiteral("Es gibt keine Datei des Vormonats. Gib die Werte des Vormonatsendes im gelb "
                                      "markierten Bereich ein und klicke [Speichern]. Anschließend kann sofort die "
                                      "gewünschte Saldoliste erstellt werden.");
const QString HINWEIS = QStringLiteral("Gib 6stellig Jahr und Monat an, z.B. so: 200410");

// The expected text of a row in the lists of amounts. The number has to come already formatted,
// such as "1.000,00"; this function adds just the fill to the lists' width of 14.
QString wert(const char *zahl) { return FuelleLinks(QString::fromUtf8(zahl), 14); }
} // namespace

// Qt Test runs each private slot as a test of its own, and a slot named like a test with _data
// supplies that test's rows. Each test builds its own Fenstertest, and files a test needs at the
// start are written before zeige(), because the buttons the window starts with depend on whether
// the month's file is there.
class TestAblauf : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test and every data row. A message nobody prepared for fails
    // the row, and so does a prepared answer that no question used up. So a test sets an answer
    // just before the step that asks, and none where it expects no question.
    void cleanup()
    {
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
        // Equal minimum and maximum sizes mean that the window cannot be resized, which the fixed
        // pixel positions checked below rely on.
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QCOMPARE(t.ui->Trend->text(), QStringLiteral("Trend:"));
        QCOMPARE(t.ui->Summe->text(), QStringLiteral("Summe:"));
        QCOMPARE(t.ui->Fehler->text(), QStringLiteral("Fehler:"));
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("aktuell"));
        QCOMPARE(t.ui->JahrMonat->text(), QStringLiteral("200410"));
        QVERIFY(t.ui->Autokorrektur->isChecked());
        QVERIFY(!t.ui->DruckInDatei->isChecked());
        // Counts cannot be negative, so a sum of 0 shows that each of these lists is empty.
        QCOMPARE(t.ui->AusNamen->count() + t.ui->AusWerte->count() + t.ui->KontoWerte->count(), 0);
        QCOMPARE(t.zustand(), StartOhneDatei);
        // The focus arrives through the event loop, so the check is repeated until it holds or the
        // time runs out; a plain QCOMPARE could look too early.
        QTRY_COMPARE(QApplication::focusWidget(), t.ui->JahrMonat);
        for (const char *verborgen : {"DruckAusgabe", "datei"}) { // not even made yet
            // findChild gives null for a widget that has not been created, and the check accepts
            // that as well as a hidden one.
            const QWidget *w = f.findChild<QWidget *>(QLatin1String(verborgen));
            QVERIFY2(!w || !w->isVisible(), verborgen);
        }
        QCOMPARE(f.font().family(), QStringLiteral("Courier New"));
        QCOMPARE(t.ui->Eingabe->geometry(), QRect(216, 472, 217, 29));
        QCOMPARE(t.ui->Speichern2->geometry(), QRect(8, 440, 361, 25));

        // Hints on exactly four controls, and the folder of the months on the month field.
        QStringList mitHinweis;
        // Collects the names of all widgets with a tooltip, so a hint added anywhere else fails
        // the test too. findChildren follows the widget tree, hence the sort before the
        // comparison.
        for (QWidget *w : f.findChildren<QWidget *>())
            if (!w->toolTip().isEmpty())
                mitHinweis << w->objectName();
        mitHinweis.sort();
        QCOMPARE(mitHinweis, (QStringList{"Autokorrektur", "Fehler", "JahrMonat", "Summe", "Trend"}));
        QCOMPARE(t.ui->JahrMonat->toolTip(), QStringLiteral("Ordner der Monatsdateien: ") + QDir::currentPath());
        QCOMPARE(t.ui->Summe->toolTip(), QStringLiteral("Summe alle \"Konten\"."));

        // Every control says what it is to a screen reader.
        for (QWidget *w : f.findChildren<QWidget *>()) {
            // Qt's own inner widgets have no name or one beginning with "q", such as
            // qt_scrollarea_viewport; they need no accessible name from this program.
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(u'q'))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        QCOMPARE(t.ui->AusWerte->accessibleName(), QStringLiteral("Beträge der Ausgaben"));
    }

    void startMitVorhandenerDatei()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        QVERIFY(t.zeige());
        QCOMPARE(t.zustand(), StartMitDatei);
    }

    // A directory bearing the month file's name must count as no file; a mere check that the path
    // exists would offer to open it.
    void einVerzeichnisIstKeineMonatsdatei()
    {
        Fenstertest t;
        QVERIFY(QDir().mkdir(QStringLiteral("200410.kbl")));
        QVERIFY(t.zeige());
        QCOMPARE(t.zustand(), StartOhneDatei);
    }

    // One month from beginning to end: Neu asks for the previous month's balances, Speichern2
    // writes them to that month's file, a second Neu starts the real sheet, and then come booking,
    // saving, Neustart, Öffnen and printing to a file. Each part needs the files and the state the
    // part before it left.
    void einGanzerErsterMonat()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;

        // Neu without a previous month: the prompt.
        Fenstertest::klicke(t.ui->Neu);
        // gezeigt() hands over the messages shown since it was last called. Comparing the whole
        // list also proves that there was no second message, and a later call starts from an empty
        // one.
        QCOMPARE(Fenstertest::gezeigt(), QStringList{PROMPT});
        QCOMPARE(t.zustand(), mitPrompt(NachNeu));
        QCOMPARE(t.ui->KontoWerte->palette().color(QPalette::Base), QColor(Qt::yellow));
        // Slots 1 to 20 are the expenses, 21 to 40 the income and 41 to 46 the accounts, so the
        // prompt begins at the first account.
        QCOMPARE(f.blatt().Zeiger(), 41);
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Konto: Girokonto  "));
        QTRY_COMPARE(QApplication::focusWidget(), t.ui->Eingabe);
        // Speichern2 spans x from 8 to 368 and y from 440 to 464. The point (30, 450) lies inside
        // it, while (400, 450) is to its right, where Schluss stays within reach during the
        // prompt.
        QVERIFY(f.childAt(30, 450) == t.ui->Speichern2); // it covers the row of buttons
        QVERIFY(f.childAt(400, 450) == t.ui->Schluss);

        // The previous month's balances, with Enter and the arrow keys.
        t.buche(QStringLiteral("1000"));
        // Enter books but leaves the pointer where it is, so the arrow key has to move on from
        // slot 41 to slot 42.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Down);
        t.buche(QStringLiteral("250,5"));
        QCOMPARE(t.ui->KontoWerte->item(0)->text(), wert("1.000,00"));
        QCOMPARE(t.ui->KontoWerte->item(1)->text(), wert("250,50"));
        QCOMPARE(t.ui->KontoWerte->currentRow(), 1);
        QVERIFY(f.blatt().Geaendert());
        Fenstertest::klicke(t.ui->Speichern2);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        const QByteArray vormonat = Fenstertest::lies(QStringLiteral("200409.kbl"));
        // The file holds plain numbers: 1000 without a thousands separator and 250,5 without a
        // trailing zero, unlike the lists, which show 1.000,00 and 250,50. The account names are
        // filled with spaces to 11 characters.
        QVERIFY(vormonat.contains("\r\nKonto: Girokonto  \r\n1000\r\nKonto: Bargeld    \r\n250,5\r\n"));
        // The umlaut is the single byte F6 of Windows-1252; in UTF-8 it would take two bytes. An
        // account nobody typed a balance for is written as 0.
        QVERIFY(vormonat.contains("Konto: K\xF6rbchen   \r\n0\r\n"));
        QCOMPARE(vormonat.count("\r\n"), 54);
        // Speichern2 wrote September's file, not October's, so October still starts without one.
        QCOMPARE(t.zustand(), StartOhneDatei); // the same month, still without its file
        QCOMPARE(t.ui->JahrMonat->text(), QStringLiteral("200410"));
        QVERIFY(!f.blatt().Geaendert());
        QCOMPARE(t.ui->Trend->text(), QString());

        // Neu again: no prompt; the trend starts from the previous month.
        Fenstertest::klicke(t.ui->Neu);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        QCOMPARE(t.zustand(), NachNeu);
        // 10000000 units are the 1000 euros just saved for Girokonto: the second Neu has read them
        // back from September's file.
        QCOMPARE(f.blatt().KontoVormonat[1], Betrag::ausEinheiten(10000000));
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Ausgabe: Ausgabe 1  "));
        t.buche(QStringLiteral("12,5"));
        Fenstertest::klickeZeile(t.ui->KontoWerte, 0);
        t.buche(QStringLiteral("1100"));
        // The balances were 1000 + 250,50 = 1250,50 and are now 1100, as Bargeld has no entry yet,
        // so the trend is 1100 - 1250,50 = -150,50. The correction fills slot 20 until the
        // expenses explain this fall, which leaves an error of 0,00.
        QCOMPARE(t.ui->Trend->text(), QStringLiteral("Trend:       -150,50"));
        QCOMPARE(t.ui->Fehler->text(), QStringLiteral("Fehler:         0,00"));
        QCOMPARE(t.ui->AusWerte->item(19)->text(), wert("138,00")); // 150,50 - 12,50 booked by the correction
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(t.zustand(), NachOeffnen);
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")).split('\n').at(1), QByteArray("12,5\r"));
        QVERIFY(!f.blatt().Geaendert());

        // Neustart, then Öffnen brings the month back.
        Fenstertest::klicke(t.ui->Neustart);
        QCOMPARE(t.zustand(), StartMitDatei);
        // Neustart empties the lists and the totals on the screen; the month's file stays, and so
        // Öffnen can bring back the saved amounts below.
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
        // The report is kept as 44 lines, and the print view must show the same number; an extra
        // line break at its end would make 45.
        QCOMPARE(f.bericht().size(), 44);
        QCOMPARE(t.ui->DruckAusgabe->toPlainText().split(u'\n').size(), 44);
    }

    // Follows the set of enabled buttons through one round of the workflow. September's file is
    // there at first, so Neu and Öffnen run without the prompt, until the file is removed for the
    // last part.
    void zustandstabelle()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        QCOMPARE(t.zustand(), StartOhneDatei);
        Fenstertest::tippe(t.ui->JahrMonat, QStringLiteral("2"));
        QCOMPARE(t.zustand(), MonatWirdGetippt); // month being typed
        // Selects the "2" typed above so that the month replaces it; otherwise the digits would be
        // added to it.
        t.ui->JahrMonat->selectAll();
        Fenstertest::tippe(t.ui->JahrMonat, QStringLiteral("200410"));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_Return);
        QCOMPARE(t.zustand(), StartOhneDatei);
        Fenstertest::klicke(t.ui->Neu);
        QCOMPARE(t.zustand(), NachNeu);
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
        QFile::remove(QStringLiteral("200409.kbl"));
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{PROMPT});
        QCOMPARE(t.zustand(), mitPrompt(NachOeffnen));
    }

    // Öffnen without the previous month's file shows the loaded month but takes its account rows
    // for the missing balances. What is typed there belongs to September, and October's file must
    // come through unchanged.
    void oeffnenOhneVormonatBereitetDieAbfrageVor()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        const QByteArray datei = Fenstertest::lies(QStringLiteral("200410.kbl"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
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
        // The sheet's accounts were set to zero for the prompt, so any write to October's file
        // here would have lost its balances.
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")), datei);
        QCOMPARE(t.zustand(), StartMitDatei);
    }

    // Three buttons with two answers each make six rows. The button's object name serves as the
    // data, since the test finds the widget by it.
    void fragen_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("ja");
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
        // Neu is disabled once a month has been saved or opened, and Öffnen is checked from just
        // that state. The file is created first, so the save asks and gets a Yes; it stores 7
        // euros in slot 1. Booking 7 more makes 14 on the sheet against 7 in the file, so the two
        // answers lead to different amounts.
        if (knopf == QLatin1String("Oeffne")) {
            // A sheet after Öffnen, with entries.
            Fenstertest::monatsdatei(QStringLiteral("200410"));
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
            Fenstertest::klicke(t.ui->Speichere);
            // The save's question is not what this test is about; it is taken away here so that
            // the comparison below sees just the question of the button under test.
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
            // After Yes slot 1 holds 0 for Neu and 7 euros (70000 units) otherwise: Öffnen reads
            // them from the file, dropping the 14 on the sheet, and Neustart leaves the amount in
            // the sheet although the lists are emptied.
            QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(knopf == QLatin1String("Neu") ? 0 : 70000));
            QVERIFY(!f.blatt().Geaendert()); // each begins anew: nothing to lose yet
            QCOMPARE(t.ui->AusNamen->count(), knopf == QLatin1String("Neustart") ? 0 : 20);
        } else {
            // After No nothing is lost: 14 euros in the Öffnen rows, where 7 was booked twice, and
            // 7 euros in the others.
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
        // Calls the slot by its name, past the disabled button. invokeMethod returns false when no
        // such slot can be called, so a renamed handler fails here and not at a later, less clear
        // comparison.
        QVERIFY(QMetaObject::invokeMethod(&f, "NeuClick"));
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Neu löscht alle Änderungen! Wirklich Neu?")});
        QCOMPARE(t.zustand(), NachOeffnen);
        // The file's 1 euro plus the 5 booked are 6 euros, or 60000 units: the No has kept the
        // sheet.
        QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(60000));
        QCOMPARE(t.ui->AusNamen->count(), 20);
    }

    // No must leave the file byte for byte as it was and the sheet still marked as changed, so
    // that a later Ende asks again. Yes writes 1 + 5 = 6 into slot 1 and clears the mark.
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
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")), alt);
        QVERIFY(f.blatt().Geaendert());
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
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
        // 0,004 euros would be 40 units, less than the 100 of a cent, and must not count as an
        // entry that could be lost.
        QTest::newRow("below a cent") << QStringList{"0,004"} << false;
        QTest::newRow("Entf of an empty slot") << QStringList{"Entf"} << false;
        QTest::newRow("Entf of an entry") << QStringList{"5", "Entf"} << false;
        QTest::newRow("balance") << QStringList{"Konto", "100"} << true;
        // Entries add up in their slot, so 5 and -5 end at 0. This row fails if the sheet
        // remembers that something was typed instead of comparing amounts.
        QTest::newRow("+5 then -5") << QStringList{"5", "-5"} << false;
    }

    void endeFragtNachAktion()
    {
        QFETCH(QStringList, eingaben);
        QFETCH(bool, fragt);
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        // With the correction off, an entry changes its own slot and not slot 20 as well, so each
        // row tests exactly the amount it names. Unticking from code does not recompute the sheet.
        t.ui->Autokorrektur->setChecked(false);
        for (const QString &e : eingaben) {
            if (e == QLatin1String("Entf"))
                QTest::keyClick(t.ui->Eingabe, Qt::Key_Delete);
            else if (e == QLatin1String("Konto"))
                Fenstertest::klickeZeile(t.ui->KontoWerte, 0);
            else
                t.buche(e);
        }
        // An answer is prepared just for the rows that ask; in the others it would be left over,
        // and cleanup() would fail them.
        if (fragt)
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Schluss);
        QCOMPARE(Fenstertest::gezeigt().size(), fragt ? 1 : 0);
        // A No keeps the window open, and without a question it closes at once, so its visibility
        // has to match the expectation.
        QCOMPARE(t.form->isVisible(), fragt);
    }

    void korrekturDurchHakenFragt()
    {
        // Ticking Autokorrektur books the discrepancy: an entry that would be lost.
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.ui->Autokorrektur->setChecked(false);
        t.buche(QStringLiteral("5"));
        // Brings slot 1 back to zero, which leaves the 30 euros booked next on the first account
        // as the one change to the amounts.
        t.buche(QStringLiteral("-5"));
        Fenstertest::klickeZeile(t.ui->KontoWerte, 0);
        t.buche(QStringLiteral("30"));
        t.ui->DruckInDatei->setChecked(true);
        Fenstertest::klicke(t.ui->Drucke); // printing is no reference point
        QVERIFY(t.form->blatt().Geaendert());
        // The month has no file yet, so this save asks nothing. It makes the present amounts the
        // new reference point, and the correction that follows is then the one difference.
        Fenstertest::klicke(t.ui->Speichere);
        QVERIFY(!t.form->blatt().Geaendert());
        // A real click is needed: the mouse release makes the sheet recompute, while setChecked()
        // would just set the tick. The previous balances are 41 + 42 + 43 + 44 + 45 + 46 = 261
        // euros. With 30 on the first account the fall is 231, which is what slot 20 must hold.
        Fenstertest::klicke(t.ui->Autokorrektur);
        // 261 euros booked at Neu against the previous month's balances, 30 taken back now.
        QCOMPARE(t.form->blatt().Werte[20], Betrag::ausEinheiten(2310000));
        QVERIFY(t.form->blatt().Geaendert());
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Neustart);
        QCOMPARE(Fenstertest::gezeigt(),
                 QStringList{QStringLiteral("Neustart löscht alle bisherigen Eingaben! Trotzdem Neustart?")});
    }

    // The Ende button and the window's own close box have to ask the same question. The No comes
    // first, as the window and its entry must survive it for the second half.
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
        QVERIFY(f.isVisible());
        QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(30000));

        // The close box asks the same; Yes closes.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        // close() returns true when the window accepted the closing; a No would have made it
        // return false.
        QVERIFY(f.close());
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QVERIFY(!f.isVisible());
    }

    void endeOhneEingabenSchliesstSofort()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Schluss);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        QVERIFY(!t.form->isVisible());
    }

    // The month field takes its text over on Enter and on losing the focus. A rejected text must
    // leave title, period and files alone and keep the user in the field, and the hint may come
    // once for each attempt, though both ways of taking over could show it.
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
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_Return);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{HINWEIS});
        QCOMPARE(f.windowTitle(), QStringLiteral("Budgetlotsenbuch  - Januar 2005"));
        QCOMPARE(f.periode().Stamm, QStringLiteral("200501"));
        QCOMPARE(t.ui->JahrMonat->text(), QStringLiteral("200413"));
        // The rejected text stays and is selected, so the next typing replaces it instead of being
        // added to it.
        QCOMPARE(t.ui->JahrMonat->selectedText(), QStringLiteral("200413"));
        QCOMPARE(QApplication::focusWidget(), t.ui->JahrMonat);
        QCOMPARE(t.zustand(), MonatWirdGetippt);

        // Leaving the field with a rejected text: the hint, and the focus comes back.
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_Tab);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{HINWEIS});
        // The focus returns after the Tab has been handled, hence the repeated check. The next
        // text is typed without selecting anything first and relies on this.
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
        // The click takes the focus from the field, which turns December 2004 into the current
        // month before the step is made. The result is January 2005; a step from the old November
        // would have ended in December.
        Fenstertest::klicke(t.ui->vor);
        QCOMPARE(f.periode().Stamm, QStringLiteral("200501"));
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        Fenstertest::klicke(t.ui->zuk);
        Fenstertest::klicke(t.ui->zuk);
        QCOMPARE(t.ui->JahrMonat->text(), QStringLiteral("200411"));
        QCOMPARE(t.ui->JahrMonat->selectedText(), QStringLiteral("200411"));
        QCOMPARE(t.zustand(), StartMitDatei);
        // The two steps back must also move the previous month's name, from which the balances are
        // read; were it left behind, the trend would start from the wrong month.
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

    // Going back from January must lower the year and going forward from December must raise it:
    // January 2005, December 2004, January 2005, February 2005.
    void schritteUeberDenJahreswechsel()
    {
        Fenstertest t(QDate(2005, 2, 3));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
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
        // Rows count from 0 and income starts at slot 21, so row 4 is slot 21 + 4 = 25.
        QCOMPARE(f.blatt().Zeiger(), 25);
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Einnahme: Einnahme 5 "));
        // The click went to the list of names, but the mark appears beside it in the list of
        // amounts, and the names keep none. A row is thus never marked twice.
        QCOMPARE(t.ui->EinWerte->selectedItems(), QList<QListWidgetItem *>{t.ui->EinWerte->item(4)});
        QVERIFY(t.ui->EinNamen->selectedItems().isEmpty());
        // After a click in a list the focus goes back to the entry field, so typing and the arrow
        // keys work at once.
        QTRY_COMPARE(QApplication::focusWidget(), t.ui->Eingabe);

        Fenstertest::klickeZeile(t.ui->EinWerte, 0); // slot 21
        // The pointer runs through all slots without regard to the lists: up from 21, the first
        // income, leads to 20, the last expense, and the mark has to change lists with it.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Up);
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Ausgabe: Ausgabe 20 "));
        QCOMPARE(t.ui->AusWerte->currentRow(), 19);
        Fenstertest::klickeZeile(t.ui->EinWerte, 19); // slot 40
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Down);
        QCOMPARE(t.ui->aktuell->text(), QStringLiteral("Konto: Girokonto  "));
        QCOMPARE(t.ui->KontoWerte->currentRow(), 0);
        Fenstertest::klickeZeile(t.ui->KontoNamen, 5);
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Down);
        // Slot 46 is the last one: Down stays there and does not wrap round to slot 1. Up at slot
        // 1 stays too, as checked below.
        QCOMPARE(f.blatt().Zeiger(), 46);
        Fenstertest::klickeZeile(t.ui->AusNamen, 0);
        Fenstertest::tippe(t.ui->Eingabe, QStringLiteral("4"));
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Up);
        QCOMPARE(f.blatt().Zeiger(), 1);
        QCOMPARE(t.ui->Eingabe->text(), QString()); // dropped by the arrow key

        // Enter with an empty field, and with a readable amount.
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Return);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Keine gültige Eingabe!")});
        // The German format takes the comma for decimals, so the point makes this unreadable. The
        // text has to stay in the field for the user to correct, and the test clears it itself
        // before the next entry.
        Fenstertest::tippe(t.ui->Eingabe, QStringLiteral("12.5"));
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Return);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Keine gültige Eingabe!")});
        QCOMPARE(t.ui->Eingabe->text(), QStringLiteral("12.5"));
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
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The keypad's Enter has a key code of its own and arrives with KeypadModifier set. A
        // handler that knows just Key_Return, or insists on no modifier, fails this row.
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
        QTest::keyClick(t.ui->Eingabe, Qt::Key(taste), Qt::KeyboardModifiers(umschalter));
        QCOMPARE(t.form->blatt().Werte[1], TestBlatt::eur(12, 50));
        QCOMPARE(t.ui->Eingabe->text(), QString());
    }

    // Before Neu or Öffnen there is no sheet to book into. Enter, Down and Delete must then do
    // nothing at all: no complaint about the unreadable text, no amount, no rows, and the text
    // stays.
    void tastenOhneBlatt()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        t.ui->Eingabe->setFocus();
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
        // Unticked before Neu, so that no correction is booked until the mouse asks for one below.
        t.ui->Autokorrektur->setChecked(false);
        Fenstertest::klicke(t.ui->Neu);
        Meldungen::nimmGezeigte();
        // Neu without September's file leaves the pointer on the accounts, so the first expense
        // has to be chosen before booking.
        Fenstertest::klickeZeile(t.ui->AusWerte, 0);
        t.buche(QStringLiteral("40"));
        QCOMPARE(f.blatt().Werte[20], Betrag());

        // Space toggles without recomputing.
        t.ui->Autokorrektur->setFocus();
        QTest::keyClick(t.ui->Autokorrektur, Qt::Key_Space);
        QVERIFY(t.ui->Autokorrektur->isChecked());
        QCOMPARE(f.blatt().Werte[20], Betrag());
        // A right-button release recomputes with the state as it is.
        Fenstertest::klicke(t.ui->Autokorrektur, Qt::RightButton);
        QVERIFY(t.ui->Autokorrektur->isChecked());
        // The accounts have not moved, so the trend is 0, but 40 euros of expenses are booked. The
        // correction therefore puts -40 euros, or -400000 units, into slot 20 to bring the
        // expenses to 0.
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
        // A sound file whose slot s holds s; each damage below starts from a copy of it and
        // changes or cuts one thing.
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
        // Six kinds of damage for the month's own file, and the four that concern the balances
        // again for the previous month's file, at Neu and at Öffnen: 6 + 4 * 2 = 14 rows.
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
        // October's file is made just for Öffnen, as Neu is meant for a month without one. Sound
        // files come first, and then the one under test is overwritten with the damage.
        if (aktion == QLatin1String("Oeffne"))
            Fenstertest::monatsdatei(QStringLiteral("200410"));
        Fenstertest::schreibe(Monatsdateiname(datei), inhalt);
        const QByteArray vorher = Fenstertest::lies(QStringLiteral("200410.kbl"));
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.form->findChild<QPushButton *>(aktion));
        QCOMPARE(Fenstertest::gezeigt().size(), 1); // the error box
        QVERIFY(!t.ui->Speichere->isEnabled());
        QVERIFY(!t.ui->Drucke->isEnabled());
        // The entry makes the sheet differ from its reference point, so there would be something
        // to save. The shortcut and the click then try both ways to Speichern; October's file must
        // stay the same, or stay absent in the Neu rows.
        t.buche(QStringLiteral("5")); // typing goes on, saving does not
        QTest::keyClick(t.form.get(), Qt::Key_S, Qt::ControlModifier);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")), vorher);
        QVERIFY(!QFile::exists(QStringLiteral("200410.rtf")));

        // A sheet that reads brings Speichern back.
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        if (aktion == QLatin1String("Oeffne"))
            Fenstertest::monatsdatei(QStringLiteral("200410"));
        // The 5 euros count as an entry that the button would discard, so it asks first. The one
        // message expected below is this question, and no error box follows it.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja); // the 5 booked above
        Fenstertest::klicke(t.form->findChild<QPushButton *>(aktion));
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QVERIFY(t.ui->Speichere->isEnabled());
        QVERIFY(t.ui->Drucke->isEnabled());
    }

    // The previous balances of a month opened earlier must not leak into a new sheet whose own
    // previous month has no file. Were September's 261 euros still there, the empty accounts would
    // show a trend of -261,00, and the correction would book 261 euros into slot 20.
    void neuesBlattRechnetNichtMitFremdemVormonat()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(t.form->blatt().KontoVormonat[1], TestBlatt::eur(41));
        Fenstertest::klicke(t.ui->Neustart);
        t.ui->JahrMonat->selectAll();
        Fenstertest::tippe(t.ui->JahrMonat, QStringLiteral("200501"));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_Return);
        Fenstertest::klicke(t.ui->Neu); // no December file: the prompt
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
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
        // Makes sure that the correction has put something into slot 20, -1000 euros in the Neu
        // row. Without an amount there, the zeros checked below would prove nothing.
        QVERIFY(t.form->blatt().Werte[20] != Betrag());
        Fenstertest::klicke(t.ui->Speichern2);
        const QList<QByteArray> zeilen = Fenstertest::lies(QStringLiteral("200409.kbl")).split('\n');
        // Goes through all expenses and income. The sheet holds the correction and, after Öffnen,
        // October's amounts too, and none of them may reach September's file.
        for (int s = 1; s <= 40; ++s)
            QCOMPARE(zeilen.at(MonatsdateiZeile(s)), QByteArray("0\r"));
        QCOMPARE(zeilen.at(MonatsdateiZeile(41)), QByteArray("1000\r"));
    }

    // Another program writes the month while this window holds it.
    void anderesFensterSpeichert()
    {
        // Runs a separate program that writes the month `stamm` into the current folder, and waits
        // for its exit code 0. A failing QCOMPARE in here leaves just the lambda; the test is
        // still marked as failed, but its remaining steps go on.
        const auto anderes = [](const char *stamm, int euro) {
            QCOMPARE(QProcess::execute(QStringLiteral(ANDERESFENSTER),
                                       {QDir::currentPath(), QString::fromLatin1(stamm), QString::number(euro)}),
                     0);
        };
        // Differs from the usual question about an existing file, so the comparisons below show
        // which of the two cases the window recognised.
        const QString aussen = QStringLiteral("Die Datei wurde inzwischen außerhalb dieses Fensters geändert! "
                                              "Trotzdem speichern?");
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("12"));

        // Appeared since Neu: asked, No keeps the other's file.
        anderes("200410", 77);
        const QByteArray seine = Fenstertest::lies(QStringLiteral("200410.kbl"));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{aussen});
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")), seine);
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{aussen});
        // The file begins with this window's 12 euros: the Yes has replaced the other program's
        // content and not merged the two.
        QVERIFY(Fenstertest::lies(QStringLiteral("200410.kbl")).startsWith("Ausgaben\r\n12\r\n"));

        // Saved by this window, then unchanged: the usual question.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        // The save before has made the file's present state the known one, so it must not be taken
        // for a change from outside.
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Datei existiert bereits! Trotzdem speichern?")});

        // Changed, and removed, by the other.
        anderes("200410", 5);
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{aussen});
        QVERIFY(QFile::remove(QStringLiteral("200410.kbl")));
        // A file that has vanished counts as a change from outside too. Saving without a question
        // would bring back a month that somebody had removed, and the No must leave it missing.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{aussen});
        QVERIFY(!QFile::exists(QStringLiteral("200410.kbl")));
    }

    // The prompt was shown because September had no file, but one can appear before the balances
    // are saved. Speichern2 has to look again at that moment, and after a No the other's file
    // stays and the prompt stays open with what was typed.
    void vormonatErscheintWaehrendDerAbfrage()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Neu);
        Fenstertest::gezeigt(); // the prompt
        t.buche(QStringLiteral("300"));
        QCOMPARE(QProcess::execute(QStringLiteral(ANDERESFENSTER),
                                   {QDir::currentPath(), QStringLiteral("200409"), QStringLiteral("9")}),
                 0);
        const QByteArray seine = Fenstertest::lies(QStringLiteral("200409.kbl"));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Speichern2);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Datei existiert bereits! Trotzdem speichern?")});
        QCOMPARE(Fenstertest::lies(QStringLiteral("200409.kbl")), seine);
        QVERIFY(t.ui->Speichern2->isVisible());
    }

    void zielOhneRegulaereDateiWirdVorDerFrageAbgelehnt()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        // A named pipe exists under the month's name but is no regular file, and opening one to
        // write can block until somebody reads. The save must refuse it with the error alone; no
        // answer is prepared, so a question would be noticed.
        QCOMPARE(::mkfifo("200410.kbl", 0600), 0);
        Fenstertest::klicke(t.ui->Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Datei 200410.kbl kann nicht erstellt werden.")});
        QVERIFY(t.form->blatt().Geaendert() == false);
    }
};

// Creates the QApplication that the widgets need before it runs the tests; a main without a GUI,
// as for tests of plain files, would not do here.
QTEST_MAIN(TestAblauf)
#include "test_ablauf.moc"
