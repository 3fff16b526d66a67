// The year overview opened from the main window.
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
#include <QPushButton>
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

} // namespace

// The test drives the main window as a user would: two month files on disk, the shortcut, the
// table, two exports, then the end of the program. The steps build on one another, since each
// later one needs the window that the shortcut opened.
class TestJahresfenster : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function. Either count differing from zero fails the test
    // that has just run, even when its own checks all passed.
    void cleanup()
    {
        QCOMPARE(Meldungen::unerwartete(), 0);
        QCOMPARE(Meldungen::offeneAntworten(), 0);
    }

    void jahresuebersichtMitStrgJ()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        Fenstertest::monatsdatei(QStringLiteral("200410"), 2);
        QVERIFY(t.zeige());
        // With the plan, the fixed costs, the bank's three, PDF, folder, help and "Über".
        QCOMPARE(t.form->actions().size(), 10);
        QCOMPARE(t.form->actions().first()->text(), QStringLiteral("Jahresübersicht …"));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_J, Qt::ControlModifier);
        QWidget *fenster = nullptr;
        // QTRY_VERIFY evaluates its expression again and again until it is true or time runs out.
        // So the lambda searches the top-level windows anew each time, and the assignment leaves
        // the one it found in fenster.
        QTRY_VERIFY((fenster = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("Jahresuebersicht") && w->isVisible())
                    return w;
            // The cast gives both returns the type QWidget *, which the deduced return type of a
            // lambda requires.
            return static_cast<QWidget *>(nullptr);
        }()));
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Budgetlotsenbuch - Jahresübersicht 2004"));
        auto *tabelle = fenster->findChild<QTableWidget *>(QStringLiteral("tabelle"));
        QVERIFY(tabelle);
        QCOMPARE(tabelle->item(0, 8)->text(), QStringLiteral("1,00"));  // September: slot n holds n
        QCOMPARE(tabelle->item(0, 9)->text(), QStringLiteral("2,00"));  // Oktober: twice that
        QCOMPARE(tabelle->item(0, 12)->text(), QStringLiteral("3,00")); // the year
        QCOMPARE(tabelle->item(0, 13)->text(), QStringLiteral("1,50")); // the average of two months
        QCOMPARE(tabelle->item(ZeileTrend, 9)->text(), QStringLiteral("261,00"));
        // January has no month file, so its cell is empty and not "0,00". The average above
        // likewise divides 3,00 by the two months present, not by twelve.
        QCOMPARE(tabelle->item(0, 0)->text(), QString());
        // A screen reader hears the amount, and the row and column from the headers.
        QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(tabelle);
        QVERIFY(zugang && zugang->tableInterface());
        QAccessibleInterface *zelle = zugang->tableInterface()->cellAt(0, 9);
        QVERIFY(zelle);
        QCOMPARE(zelle->text(QAccessible::Name), QStringLiteral("2,00"));
        QCOMPARE(zugang->tableInterface()->columnDescription(9), QStringLiteral("Oktober"));
        QCOMPARE(zugang->tableInterface()->rowDescription(0), QStringLiteral("Ausgabe 1  "));

        // CSV and PDF saved through the program's file choice, the year's name proposed.
        const QString csv = t.dir.filePath(QStringLiteral("jahr.csv"));
        const QString pdf = t.dir.filePath(QStringLiteral("jahr.pdf"));
        // Each path is set before its click, because the click is what asks for it.
        Meldungen::setzeNaechstenPfad(csv);
        Fenstertest::klicke(fenster->findChild<QPushButton *>(QStringLiteral("alsCsv")));
        Meldungen::setzeNaechstenPfad(pdf);
        Fenstertest::klicke(fenster->findChild<QPushButton *>(QStringLiteral("alsPdf")));
        QCOMPARE(Fenstertest::gezeigt(), (QStringList{"2004.csv", "2004.pdf"}));
        QCOMPARE(Fenstertest::lies(csv),
                 JahrAlsCsv(ErstelleJahrestabelle(2004, t.dir.filePath(QStringLiteral("kassenwaage.ini")))));
        // Eight empty fields stand for January to August and two for November and December, then
        // come the sum and the average.
        QVERIFY(Fenstertest::lies(csv).contains("Ausgabe 1;;;;;;;;;1,00;2,00;;;3,00;1,50\r\n"));
        QVERIFY(Fenstertest::lies(pdf).startsWith("%PDF-"));

        // Ende ends the program, the overview included.
        QPointer<QWidget> uebersicht(fenster);
        Fenstertest::klicke(t.ui->Schluss);
        // The QPointer turns null when the window is deleted, so a closed and a destroyed overview
        // both pass.
        QTRY_VERIFY(!uebersicht || !uebersicht->isVisible());
    }
};

QTEST_MAIN(TestJahresfenster)
#include "test_jahresfenster.moc"
