// Everyone can use the window: screen readers, keys, dark palettes, scale
// factors, and what a booking repaints.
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

} // namespace

// Drives the real window through Fenstertest and checks what reaches the user: accessible names,
// effects of keys, contrast of colours, and pixels and paint events. Each test builds a window of
// its own in a chosen state. A question the window will ask has to be answered beforehand through
// Meldungen, because the messages are collected and cleanup counts what is left over. The last two
// tests compare the screen with widget geometry, so they need a platform that can grab windows,
// and they convert logical to device pixels.
class TestZugang : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after each test and each data row. A queued answer that no question used up fails
        // here, so a question that stops appearing is noticed too.
        QCOMPARE(Meldungen::unerwartete(), 0);
        QCOMPARE(Meldungen::offeneAntworten(), 0);
    }

    void bildschirmleserHoertDieBetraege()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("12,5"));
        // The click selects the account row, so the next booking goes there and not to an expense;
        // its 1100 is what Summe must announce below.
        Fenstertest::klickeZeile(t.ui->KontoWerte, 0);
        t.buche(QStringLiteral("1100"));
        // Asks the accessibility interface, as a screen reader does. The result is not trimmed, so
        // padding that a label carries for its layout must already be gone from the name.
        const auto name = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        QCOMPARE(name(t.ui->Trend), t.ui->Trend->text().simplified());
        // Two empty texts would pass the comparison above. As simplified() drops a trailing blank,
        // a name that starts with "Trend: " must have a value after it.
        QVERIFY2(name(t.ui->Trend).startsWith(QStringLiteral("Trend: "))
                     && name(t.ui->Trend) != QLatin1String("Trend:"),
                 qPrintable(name(t.ui->Trend)));
        QCOMPARE(name(t.ui->Summe), QStringLiteral("Summe: 1.100,00"));
        QCOMPARE(name(t.ui->Fehler), t.ui->Fehler->text().simplified());
        QCOMPARE(name(t.ui->summe_a),
                 QStringLiteral("Summe der Ausgaben: ") + t.ui->summe_a->item(0)->text().simplified());
        QCOMPARE(name(t.ui->summe_e), QStringLiteral("Summe der Einnahmen: 0,00"));

        // The link: reached with Tab, opened with Enter or Space.
        QSignalSpy geklickt(t.ui->eMail, &KlickLabel::geklickt);
        t.ui->vor->setEnabled(true); // the control before it in the tab order
        t.ui->summe_e->setFocus();
        QTest::keyClick(t.ui->summe_e, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), t.ui->eMail);
        QTest::keyClick(t.ui->eMail, Qt::Key_Space);
        QCOMPARE(geklickt.size(), 1);
    }

    // Each shortcut acts as a click on its button, and only where that button may be clicked.
    void tastenkuerzel_data()
    {
        QTest::addColumn<QString>("zustand"); // start, begun, prompt, opened
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("wirkung"); // what the key must have done
        // No month file exists in the start state, so Neu has to ask for the previous month's
        // figures.
        QTest::newRow("Ctrl+N at start") << "start" << int(Qt::Key_N) << "prompt";
        QTest::newRow("Ctrl+O at start, no file") << "start" << int(Qt::Key_O) << "nichts";
        QTest::newRow("Ctrl+P at start") << "start" << int(Qt::Key_P) << "nichts";
        QTest::newRow("Ctrl+S at start") << "start" << int(Qt::Key_S) << "nichts";
        QTest::newRow("Ctrl+S begun") << "begun" << int(Qt::Key_S) << "200410.kbl";
        QTest::newRow("Ctrl+P begun") << "begun" << int(Qt::Key_P) << "200410.rtf";
        QTest::newRow("Ctrl+Q begun") << "begun" << int(Qt::Key_Q) << "frage";
        QTest::newRow("Ctrl+O opened") << "opened" << int(Qt::Key_O) << "frage";
        // In the prompt the sheet shown belongs to September, so saving writes 200409.kbl and not
        // 200410.kbl.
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
        // With September on disk, Neu begins October without the prompt; the "prompt" state comes
        // from leaving this file out.
        if (zustand == QLatin1String("begun") || zustand == QLatin1String("opened"))
            Fenstertest::monatsdatei(QStringLiteral("200409"));
        if (zustand == QLatin1String("opened"))
            Fenstertest::monatsdatei(QStringLiteral("200410"));
        QVERIFY(t.zeige());
        if (zustand != QLatin1String("start")) {
            Fenstertest::klicke(zustand == QLatin1String("opened") ? t.ui->Oeffne : t.ui->Neu);
            // Takes away the messages shown so far, so that the list read after the key press
            // holds only what the key caused.
            Fenstertest::gezeigt();
            // Leaves the sheet with an unsaved entry, which is what makes Ctrl+Q and Ctrl+O ask.
            t.buche(QStringLiteral("5"));
        }
        // Sends Ctrl+P to a file the test can look for instead of a printer. It has to be ticked
        // before the state is recorded in the next line.
        t.ui->DruckInDatei->setChecked(true);
        const QString vorher = t.zustand();
        // Queued for these rows alone: in the others the answer would stay unused and fail
        // cleanup.
        if (wirkung == QLatin1String("frage"))
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        QTest::keyClick(t.ui->Eingabe, Qt::Key(taste), Qt::ControlModifier);
        const QStringList gezeigt = Fenstertest::gezeigt();
        if (wirkung == QLatin1String("nichts")) {
            QCOMPARE(gezeigt, QStringList());
            QCOMPARE(t.zustand(), vorher);
            // Only the "opened" state creates a 200410 file and no row expecting "nichts" uses it,
            // so any such file would be the key's doing.
            QVERIFY(QDir().entryList(QDir::Files).filter(QRegularExpression(QStringLiteral("^200410\\."))).isEmpty());
        } else if (wirkung == QLatin1String("prompt")) {
            QCOMPARE(t.zustand(), mitPrompt(NachNeu));
        } else if (wirkung == QLatin1String("frage")) {
            QCOMPARE(gezeigt.size(), 1);
            // The queued No must have cancelled the action, so the window is still open.
            QVERIFY(t.form->isVisible());
        } else {
            QVERIFY2(QFile::exists(wirkung), qPrintable(wirkung));
        }
    }

    void dunklePaletteBleibtLesbar()
    {
        // Fusion with a dark palette, as a dark desktop gives it.
        const QPalette vorher = QApplication::palette();
        // The palette belongs to the whole application. The guard restores it even when a check
        // returns early, and being declared before the window it runs after the window is gone.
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
        // Setting the general palette resets those set for single classes, so this call has to
        // come second. The guard's call drops it again in the same way.
        QApplication::setPalette(dunkel, "QMenu");

        // Relative luminance and contrast ratio as WCAG defines them.
        const auto leuchte = [](const QColor &c) {
            const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
        };
        const auto kontrast = [&](const QColor &a, const QColor &b) {
            const double x = leuchte(a), y = leuchte(b);
            // Taking the larger value first makes the order of the colours irrelevant. Example:
            // 0xee on 0x2b grey has luminances of about 0.855 and 0.024, so 0.905 / 0.074 gives
            // roughly 12.2.
            return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
        };
        const auto pruefe = [&](QWidget *w, QPalette::ColorRole text, QPalette::ColorRole grund) {
            const double k = kontrast(w->palette().color(text), w->palette().color(grund));
            // 4.5 is the WCAG AA minimum for normal text. On failure the macro returns from this
            // lambda only, so the remaining widgets are still checked.
            QVERIFY2(k >= 4.5, qPrintable(w->objectName() + QStringLiteral(": %1").arg(k)));
        };

        Fenstertest t;
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Neu); // the yellow prompt
        Fenstertest::gezeigt();
        // Makes sure the prompt is really showing; otherwise the next check would measure the
        // ordinary colours.
        QCOMPARE(t.ui->KontoWerte->palette().color(QPalette::Base), QColor(Qt::yellow));
        pruefe(t.ui->KontoWerte, QPalette::Text, QPalette::Base);
        pruefe(t.ui->eMail, QPalette::WindowText, QPalette::Window);
        for (QListWidget *liste : {t.ui->AusNamen, t.ui->AusWerte, t.ui->summe_a})
            pruefe(liste, QPalette::Text, QPalette::Base);
        for (QLabel *label : t.form->findChildren<QLabel *>())
            pruefe(label, QPalette::WindowText, QPalette::Window);
        t.buche(QStringLiteral("100"));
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
        QTest::qWait(200); // painted
        const QImage bild = t.form->screen()->grabWindow(t.form->winId()).toImage();
        const qreal s = t.form->devicePixelRatioF();
        const QColor grund = t.form->palette().color(QPalette::Window);
        for (QListWidget *liste : {t.ui->summe_a, t.ui->summe_e, t.ui->AusWerte, t.ui->KontoWerte}) {
            // geometry() is relative to the parent, so it matches the grabbed picture only while
            // the lists sit directly in the form.
            const QRect r = liste->geometry();
            const int x = qRound(r.center().x() * s);
            // Some row around the lower edge, inside the window, is darker than the ground.
            bool kante = false;
            // QRect::bottom() is the last row inside, hence the + 1. Example: top 100 and height
            // 20 give bottom 119; at scale 1.25 the edge lies at 150, and rows 147 to 151 are
            // searched. The margin of 30 in lightness keeps faint shading from passing as a
            // border.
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
        // The first full painting must be over before the filters are installed, or it would be
        // counted as the booking's.
        QTest::qWait(200); // painted
        // Adds up the painted region for each watched object. Returning false lets the paint event
        // go on to the widget, so the screen still changes as usual.
        struct Gemalt : QObject
        {
            QMap<QObject *, QRegion> region;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    region[o] += static_cast<QPaintEvent *>(e)->region();
                return false;
            }
        } gemalt;
        const auto &ui = *t.ui;
        for (QListWidget *liste :
             {ui.AusNamen, ui.AusWerte, ui.EinNamen, ui.EinWerte, ui.KontoNamen, ui.KontoWerte, ui.summe_a, ui.summe_e})
            liste->viewport()->installEventFilter(&gemalt);
        t.buche(QStringLiteral("5")); // expense 1, and the correction in expense 20
        QTRY_VERIFY(gemalt.region.contains(ui.AusWerte->viewport()));
        // Gives further paint events time to arrive, so that a late repaint of another list is not
        // missed.
        QTest::qWait(100);
        // The correction offsets the booking, so the total's text stays the same and summe_a must
        // not be painted either.
        QCOMPARE(gemalt.region.keys(), QList<QObject *>{ui.AusWerte->viewport()});
        const QRegion region = gemalt.region.value(ui.AusWerte->viewport());
        // visualRect() answers in viewport coordinates, the same as the regions collected.
        const auto zeile = [&](int k) { return ui.AusWerte->visualRect(ui.AusWerte->model()->index(k, 0)); };
        QVERIFY(region.intersects(zeile(0)) && region.intersects(zeile(19)));
        // Rows 2 to 19 lie between the two changed ones. One pixel at the top and bottom of each
        // is left out, since a neighbour's region may be rounded outward at fractional scales.
        for (int k = 1; k < 19; ++k)
            QVERIFY2(!region.intersects(zeile(k).adjusted(0, 1, 0, -1)), qPrintable(QString::number(k)));

        const QImage schirm = t.form->screen()->grabWindow(t.form->winId()).toImage();
        // grab() renders the whole form afresh, so a row that should have been repainted but was
        // not differs from the screen picture.
        const QImage voll = t.form->grab().toImage();
        const qreal s = t.form->devicePixelRatioF();
        for (QListWidget *liste : {ui.AusWerte, ui.EinWerte, ui.summe_a}) {
            const QRectF r = QRectF(liste->geometry());
            const QRect pixel(qRound(r.left() * s), qRound(r.top() * s), qRound(r.width() * s), qRound(r.height() * s));
            QVERIFY2(schirm.copy(pixel) == voll.copy(pixel), qPrintable(liste->objectName()));
        }
    }
};

QTEST_MAIN(TestZugang)
#include "test_zugang.moc"
