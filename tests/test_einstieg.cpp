// A newcomer's way in, in the real window: the first start from the desktop
// menu, the questions that drop entries default to No, the context menu's help, "Über", folder and PDF entries, the
// help window, the change of folder, and what a screen reader hears of the
// amount rows and of a correction that stands out.
#include "fenstertest.h"
#include "ui/befehlszeile.h"
#include "ui/einstieg.h"
#include "ui/ordner.h"

#include "report/jahresuebersicht.h"
#include "storage/namensdatei.h"
#include "ui/hilfe.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QValueAxis>
#include <cerrno>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {
// The window's context menu entry of that text.
QAction *eintrag(TForm1 &f, const QString &text)
{
    for (QAction *a : f.actions())
        if (a->text() == text)
            return a;
    qFatal("no entry %s", qPrintable(text));
}

QWidget *sichtbaresFenster(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// The accessible description and name of row k of a list, as a screen reader reads them.
QString beschreibung(QListWidget *liste, int k)
{
    return QAccessible::queryAccessibleInterface(liste)->child(k)->text(QAccessible::Description);
}
QString name(QListWidget *liste, int k)
{
    return QAccessible::queryAccessibleInterface(liste)->child(k)->text(QAccessible::Name);
}

// A window that will not close: it holds changes its user keeps.
class Unwillig : public QWidget
{
protected:
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};

// Everything written to the descriptor `lesen` until its other end is closed.
QByteArray liesBisZumEnde(int lesen)
{
    QByteArray alles;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(lesen, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) // the end of a pipe; EIO on a terminal whose other side closed
            return alles;
        alles.append(puffer, n);
    }
}

// Starts as main() does with `argumente` after the program's name ("@" stands
// for the folder `ordner`) for the window of `t`: whether this is the first
// start from the menu is asked before the folder is entered and remembered,
// the window is shown with the keyboard, and the first start's window, where
// it comes, after it. Returns that window, or null.
QWidget *starte(Fenstertest &t, QStringList argumente, const QString &ordner)
{
    argumente.replaceInStrings(QRegularExpression(QStringLiteral("^@$")), ordner);
    argumente.prepend(QStringLiteral("budgetlotsenbuch"));
    QList<QByteArray> bytes;
    for (const QString &a : argumente)
        bytes << QFile::encodeName(a);
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const int argc = int(argv.size()) - 1;
    const bool erster = ErsterStartAusDemMenue(argc, argv.data());
    if (BefehlOhneFenster(argc, argv.data()))
        qFatal("no window for %s", qPrintable(argumente.join(u' ')));
    if (!t.zeige())
        qFatal("the window did not show");
    return erster ? Einstieg::zeige(*t.form) : nullptr;
}

const QString k_satz = QStringLiteral("Von der Autokorrektur gebucht: die Kontostände erklären diesen Betrag nicht.");
} // namespace

class TestEinstieg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_einstellungen;

private slots:
    void initTestCase()
    {
        // The folder remembered goes to settings of this test's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_einstellungen.path()));
    }

    void cleanup()
    {
        QCOMPARE(Meldungen::unerwartete(), 0);
        QCOMPARE(Meldungen::offeneAntworten(), 0);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<TForm1 *>(w))
                w->close();
    }

    // The first start from the desktop menu (--menue, no folder remembered)
    // shows, beside the window, where the months are kept, how to begin and
    // where help is, without taking the keyboard from the month field; Esc
    // there closes it, and it never comes again. A start from a terminal or
    // with --ordner shows nothing; the menu's next start after it shows the
    // window only while no folder is remembered.
    void ersterStartAusDemMenue_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<bool>("einstieg");
        QTest::addColumn<bool>("danachAusDemMenue");
        QTest::newRow("menu") << QStringList{"--menue"} << true << false;
        QTest::newRow("terminal") << QStringList{} << false << true;
        QTest::newRow("--ordner") << QStringList{"--ordner", "@"} << false << false;
        QTest::newRow("menu with --ordner") << QStringList{"--menue", "--ordner", "@"} << false << false;
    }

    void ersterStartAusDemMenue()
    {
        QFETCH(QStringList, argumente);
        QFETCH(bool, einstieg);
        QFETCH(bool, danachAusDemMenue);
        // Nothing remembered, and a home of its own.
        Ordner::einstellungen().clear();
        QTemporaryDir heim;
        const QByteArray altesHeim = qgetenv("HOME");
        const auto zurueck = qScopeGuard([&] { qputenv("HOME", altesHeim); });
        qputenv("HOME", QFile::encodeName(heim.path()));
        const QString menueordner = heim.filePath(QStringLiteral("Budgetlotsenbuch"));
        const QString anderer = heim.filePath(QStringLiteral("Monate"));

        for (const bool menue : {false, true}) {
            Fenstertest t;
            QWidget *fenster = starte(t, menue ? QStringList{"--menue"} : argumente, anderer);
            const bool erwartet = menue ? danachAusDemMenue : einstieg;
            QCOMPARE(fenster != nullptr, erwartet);
            QCOMPARE(sichtbaresFenster("Einstieg"), fenster);
            if (!fenster)
                continue;
            QVERIFY(QTest::qWaitForWindowExposed(fenster));
            QCOMPARE(fenster->parentWidget(), t.form.get());
            QCOMPARE(fenster->windowTitle(), QStringLiteral("Budgetlotsenbuch - Erste Schritte"));
            QVERIFY(fenster->testAttribute(Qt::WA_ShowWithoutActivating));
            // The keyboard stays in the month field.
            QCOMPARE(QApplication::activeWindow(), t.form.get());
            QCOMPARE(QApplication::focusWidget(), t.ui->JahrMonat);
            // What a screen reader hears: the folder the start entered, Neu,
            // the bank file's key and the help.
            auto *text = fenster->findChild<QLabel *>(QStringLiteral("einstiegstext"));
            QVERIFY(text);
            const QString gehoert = QAccessible::queryAccessibleInterface(text)->text(QAccessible::Description);
            QCOMPARE(gehoert, text->text());
            QCOMPARE(Ordner::aktuellAlsText(), menueordner);
            for (const QString &teil :
                 {QStringLiteral("\n") + menueordner + QStringLiteral("\n"), QStringLiteral("Neu (Strg+N)"),
                  QStringLiteral("Strg+I"), QStringLiteral("Umsatzdatei der Bank"), QStringLiteral("F1"),
                  QStringLiteral("Esc")})
                QVERIFY2(gehoert.contains(teil), qPrintable(teil));
            // Esc where the keyboard is closes it; the month field keeps its text.
            const QString monat = t.ui->JahrMonat->text();
            QTest::keyClick(t.ui->JahrMonat, Qt::Key_Escape);
            QTRY_VERIFY(!sichtbaresFenster("Einstieg"));
            QCOMPARE(t.ui->JahrMonat->text(), monat);
            QCOMPARE(QApplication::focusWidget(), t.ui->JahrMonat);
            QCOMPARE(Fenstertest::gezeigt(), QStringList());
        }
        QCOMPARE(Ordner::einstellungen().value(QStringLiteral("Einstieg/gezeigt")).toBool(),
                 einstieg || danachAusDemMenue);
    }

    // Every question that drops unsaved entries has No as its default
    // button, its text unchanged; answered No, nothing is dropped. Other
    // questions keep Yes.
    void neinIstVorgewaehlt_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<bool>("standardNein");
        QTest::newRow("Ende") << "Schluss"
                              << "Ende verwirft alle bisherigen Eingaben! Trotzdem beenden?" << true;
        QTest::newRow("close box") << ""
                                   << "Ende verwirft alle bisherigen Eingaben! Trotzdem beenden?" << true;
        QTest::newRow("Neu") << "Neu"
                             << "Neu löscht alle Änderungen! Wirklich Neu?" << true;
        QTest::newRow("Neustart") << "Neustart"
                                  << "Neustart löscht alle bisherigen Eingaben! Trotzdem Neustart?" << true;
        QTest::newRow("Öffnen") << "Oeffne"
                                << "Öffnen überschreibt bereits gemachte Eingaben! Trotzdem Öffnen?" << true;
        QTest::newRow("Speichern keeps Yes") << "Speichere"
                                             << "Datei existiert bereits! Trotzdem speichern?" << false;
    }

    void neinIstVorgewaehlt()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, frage);
        QFETCH(bool, standardNein);
        Fenstertest t;
        const bool oeffnen = knopf == QLatin1String("Oeffne") || knopf == QLatin1String("Speichere");
        if (oeffnen) {
            Fenstertest::monatsdatei(QStringLiteral("200409"));
            Fenstertest::monatsdatei(QStringLiteral("200410"));
            QVERIFY(t.zeige());
            Fenstertest::klicke(t.ui->Oeffne);
        } else {
            QVERIFY(t.beginneMonat());
        }
        t.buche(QStringLiteral("5"));
        const Betrag vorher = t.form->blatt().Werte[1];
        Meldungen::nimmGezeigte();
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        if (knopf.isEmpty())
            QVERIFY(!t.form->close());
        else
            Fenstertest::klicke(t.form->findChild<QPushButton *>(knopf));
        const QList<Meldungen::Eintrag> gezeigt = Meldungen::nimmGezeigte();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.first().art, Meldungen::Art::Frage);
        QCOMPARE(gezeigt.first().text, frage);
        QCOMPARE(gezeigt.first().standard, standardNein ? Meldungen::Antwort::Nein : Meldungen::Antwort::Ja);
        QVERIFY(t.form->isVisible());
        QCOMPARE(t.form->blatt().Werte[1], vorher);
    }

    // The context menu: "Ordner wechseln …" only while no sheet is begun,
    // "Als PDF speichern …" only while Druck applies.
    void kontextmenue()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        QStringList texte;
        for (const QAction *a : t.form->actions())
            texte << a->text();
        QCOMPARE(texte, (QStringList{"Jahresübersicht …", "Plan …", "Feste Kosten …", "Kontoauszug einlesen …",
                                     "Eingelesene Umsätze …", "Zuordnungsregeln …", "Als PDF speichern …",
                                     "Ordner wechseln …", "Hilfe", "Über Budgetlotsenbuch"}));
        QAction *ordner = eintrag(*t.form, QStringLiteral("Ordner wechseln …"));
        QAction *pdf = eintrag(*t.form, QStringLiteral("Als PDF speichern …"));
        QVERIFY(ordner->isEnabled());
        QVERIFY(!pdf->isEnabled());
        Fenstertest::klicke(t.ui->Neu);
        QVERIFY(!ordner->isEnabled());
        QVERIFY(pdf->isEnabled());
        ordner->trigger(); // does nothing while a sheet is begun
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        Fenstertest::klicke(t.ui->Neustart);
        QVERIFY(ordner->isEnabled());
        QVERIFY(!pdf->isEnabled());
    }

    // F1 opens the Kurzanleitung of the README from the resources, in a
    // window of its own that loads nothing; Esc closes it.
    void hilfeMitF1()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_F1);
        QWidget *hilfe = nullptr;
        QTRY_VERIFY((hilfe = sichtbaresFenster("Hilfe")));
        QCOMPARE(hilfe->windowTitle(), QStringLiteral("Budgetlotsenbuch - Kurzanleitung"));
        auto *text = hilfe->findChild<QTextBrowser *>(QStringLiteral("kurzanleitung"));
        QVERIFY(text);
        const QString gezeigt = text->toPlainText();
        QVERIFY2(gezeigt.startsWith(QStringLiteral("Kurzanleitung: ein Monat von Neu bis Druck")),
                 qPrintable(gezeigt.left(80)));
        for (const char *teil : {"Jahresübersicht", "Tastenkürzel", "Ordner wechseln", "Als PDF speichern", "F1",
                                 "kassenwaage.ini", "IniFile feh", "--umsaetze", "jüngsten gebuchten Umsatzes"})
            QVERIFY2(gezeigt.contains(QString::fromUtf8(teil)), teil);
        QVERIFY(!gezeigt.contains(QStringLiteral("Screen readers"))); // the user's part only
        QVERIFY(!text->openLinks());
        QVERIFY(QTest::qWaitForWindowActive(hilfe));
        QTest::keyClick(text, Qt::Key_Escape);
        QTRY_VERIFY(!sichtbaresFenster("Hilfe"));
    }

    // A names file that is missing or cannot be read shows no box: the rows
    // keep "IniFile feh" and each says, as its tooltip and to a screen reader,
    // where the program looked and what to do; "Über" and the help say it
    // too. Once the file is there, the next Neu reads the names and no row,
    // "Über" or help window says anything of it.
    void namensdateiFehlt_data()
    {
        QTest::addColumn<bool>("alsOrdner");
        QTest::newRow("missing") << false;
        QTest::newRow("a folder in its place") << true;
    }

    void namensdateiFehlt()
    {
        QFETCH(bool, alsOrdner);
        Fenstertest t;
        const QString ini = t.dir.filePath(QStringLiteral("kassenwaage.ini"));
        QVERIFY(QFile::remove(ini));
        if (alsOrdner)
            QVERIFY(QDir().mkdir(ini));
        QVERIFY(t.beginneMonat());
        const QString hinweis = NamensdateiHinweis(ini);
        QVERIFY2(hinweis.contains(QFileInfo(ini).absoluteFilePath()), qPrintable(hinweis));
        const auto zeilen = [&t] {
            QList<std::pair<QListWidget *, int>> alle;
            for (QListWidget *liste : {t.ui->AusNamen, t.ui->EinNamen, t.ui->KontoNamen})
                for (int k = 0; k < liste->count(); ++k)
                    alle.append({liste, k});
            return alle;
        };
        QCOMPARE(zeilen().size(), 46);
        for (const auto &[liste, k] : zeilen()) {
            QCOMPARE(liste->item(k)->text(), QStringLiteral("IniFile feh"));
            QCOMPARE(liste->item(k)->toolTip(), hinweis);
            QCOMPARE(beschreibung(liste, k), hinweis);
        }
        QCOMPARE(Fenstertest::gezeigt(), QStringList());

        eintrag(*t.form, QStringLiteral("Über Budgetlotsenbuch"))->trigger();
        const QStringList ueber = Fenstertest::gezeigt();
        QCOMPARE(ueber.size(), 1);
        QVERIFY2(ueber.first().endsWith(QStringLiteral("\n\n") + hinweis), qPrintable(ueber.first()));

        const auto hilfe = [&t] {
            QTest::keyClick(t.ui->JahrMonat, Qt::Key_F1);
            QWidget *fenster = nullptr;
            if (!QTest::qWaitFor([&fenster] { return (fenster = sichtbaresFenster("Hilfe")) != nullptr; }))
                qFatal("no help window");
            return fenster;
        };
        QWidget *fenster = hilfe();
        auto *label = fenster->findChild<QLabel *>(QStringLiteral("namenshinweis"));
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->text(), hinweis);
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description), hinweis);
        fenster->close();
        QTRY_VERIFY(!sichtbaresFenster("Hilfe"));

        // The file put in place.
        if (alsOrdner)
            QVERIFY(QDir(ini).removeRecursively());
        QVERIFY(Testhilfe::schreibeDatei(ini, Testhilfe::namensdatei()));
        Fenstertest::klicke(t.ui->Neu);
        QCOMPARE(NamensdateiHinweis(ini), QString());
        for (const auto &[liste, k] : zeilen()) {
            QVERIFY(liste->item(k)->text() != QStringLiteral("IniFile feh"));
            QCOMPARE(liste->item(k)->toolTip(), QString());
        }
        eintrag(*t.form, QStringLiteral("Über Budgetlotsenbuch"))->trigger();
        QVERIFY(!Fenstertest::gezeigt().value(0).contains(QStringLiteral("Namensdatei fehlt")));
        fenster = hilfe();
        label = fenster->findChild<QLabel *>(QStringLiteral("namenshinweis"));
        QVERIFY(label && label->isHidden());
        fenster->close();
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
    }

    // Started from a terminal without its names file, standard error carries
    // the hint once, as one line; a start without a terminal (the desktop
    // menu) or with the file says nothing. The terminal is a real one (a
    // pseudo-terminal), told by the system's own check.
    void namensdateiAmTerminal()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("kassenwaage.ini"));
        termios roh{};
        ::cfmakeraw(&roh);
        int terminal = -1;
        int seite = -1;
        QVERIFY(::openpty(&terminal, &seite, nullptr, &roh, nullptr) == 0);
        int rohr[2];
        QVERIFY(::pipe(rohr) == 0);

        QVERIFY(!SageNamensdateiAmTerminal(ini, rohr[1])); // a pipe is no terminal
        QVERIFY(SageNamensdateiAmTerminal(ini, seite));
        QVERIFY(Testhilfe::schreibeDatei(ini, Testhilfe::namensdatei()));
        QVERIFY(!SageNamensdateiAmTerminal(ini, seite)); // the file is there
        QVERIFY(QFile::remove(ini));
        QVERIFY(!SageNamensdateiAmTerminal(ini, seite, [](int) { return false; }));
        ::close(seite);
        ::close(rohr[1]);

        const QByteArray zeile =
            (QStringLiteral("budgetlotsenbuch: ") + NamensdateiHinweis(ini).replace(u'\n', u' ') + u'\n').toLocal8Bit();
        QVERIFY(zeile.contains(QFile::encodeName(ini)));
        QCOMPARE(liesBisZumEnde(terminal), zeile);
        QCOMPARE(liesBisZumEnde(rohr[0]), QByteArray());
        ::close(terminal);
        ::close(rohr[0]);
    }

    // "Über Budgetlotsenbuch": the version, the licence, the folder and the names file.
    void ueber()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        eintrag(*t.form, QStringLiteral("Über Budgetlotsenbuch"))->trigger();
        const QList<Meldungen::Eintrag> gezeigt = Meldungen::nimmGezeigte();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.first().art, Meldungen::Art::Hinweis);
        const QString &text = gezeigt.first().text;
        for (const QString &teil :
             {QStringLiteral("Budgetlotsenbuch " BLB_VERSION), QStringLiteral("GPL-3.0-or-later"),
              QStringLiteral("Ordner der Monatsdateien: ") + t.dir.path(),
              QStringLiteral("Namensdatei: ") + t.dir.filePath(QStringLiteral("kassenwaage.ini"))})
            QVERIFY2(text.contains(teil), qPrintable(text));
    }

    // "Ordner wechseln …": the other windows close first (none that refuses
    // is overruled), then the window stands in the new folder as if started
    // there, and the folder is remembered for the menu.
    void ordnerWechseln()
    {
        Fenstertest t;
        QTemporaryDir anderer;
        QDir::setCurrent(anderer.path());
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        QDir::setCurrent(t.dir.path());
        QVERIFY(t.zeige());
        QCOMPARE(t.zustand(), Zustand::StartOhneDatei);
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(sichtbaresFenster("Jahresuebersicht"));

        // A window that keeps its changes stops the change of folder.
        Unwillig bleibt;
        bleibt.show();
        Meldungen::setzeNaechstenPfad(anderer.path());
        eintrag(*t.form, QStringLiteral("Ordner wechseln …"))->trigger();
        QCOMPARE(Fenstertest::gezeigt(), QStringList{t.dir.path()}); // the dialog starts in the folder
        QCOMPARE(QDir::currentPath(), t.dir.path());
        bleibt.hide();

        Meldungen::setzeNaechstenPfad(anderer.path());
        eintrag(*t.form, QStringLiteral("Ordner wechseln …"))->trigger();
        QCOMPARE(Fenstertest::gezeigt(), QStringList{t.dir.path()});
        QCOMPARE(QDir::currentPath(), anderer.path());
        QVERIFY(!sichtbaresFenster("Jahresuebersicht"));
        QCOMPARE(t.zustand(), Zustand::StartMitDatei); // 200410 is there
        QCOMPARE(t.ui->JahrMonat->text(), QStringLiteral("200410"));
        QCOMPARE(t.ui->JahrMonat->toolTip(), QStringLiteral("Ordner der Monatsdateien: ") + anderer.path());
        QCOMPARE(Ordner::fuerMenue(), QFile::encodeName(anderer.path()));
        Fenstertest::klicke(t.ui->Oeffne);
        QCOMPARE(t.form->blatt().Werte[1], LeseBetrag(QStringLiteral("1"), Zahlenformat::deutsch()));

        // Cancelled: nothing changes.
        Fenstertest::klicke(t.ui->Neustart);
        eintrag(*t.form, QStringLiteral("Ordner wechseln …"))->trigger();
        QCOMPARE(Meldungen::unerwartete(), 1);
        Meldungen::setzeAntwortmodus(true);
        QCOMPARE(QDir::currentPath(), anderer.path());
        QDir::setCurrent(t.dir.path());
    }

    // "Als PDF speichern …": the month's name proposed, the report as printed
    // on A4 landscape; cancelled, no file.
    void alsPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("850"));
        const QString pfad = t.dir.filePath(QStringLiteral("bericht.pdf"));
        Meldungen::setzeNaechstenPfad(pfad);
        eintrag(*t.form, QStringLiteral("Als PDF speichern …"))->trigger();
        const QList<Meldungen::Eintrag> gezeigt = Meldungen::nimmGezeigte();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.first().art, Meldungen::Art::Dateiwahl);
        QCOMPARE(gezeigt.first().text, QStringLiteral("200410.pdf"));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        const QStringList bericht = t.form->bericht();
        QVERIFY(bericht.size() > 10);
        const QString einfach = text.simplified();
        for (const QString &zeile : bericht)
            QVERIFY2(einfach.contains(zeile.simplified()), qPrintable(zeile));
        p.start(QStringLiteral("pdfinfo"), {pfad});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("pts (A4)")));

        QFile::remove(pfad);
        Meldungen::setzeNaechstenPfad(QString());
        eintrag(*t.form, QStringLiteral("Als PDF speichern …"))->trigger();
        QVERIFY(!QFile::exists(pfad));
        Meldungen::nimmGezeigte();
    }

    // The year overview for a newcomer: rows as tall as their text, the sum
    // rows bold, the twelve months of one width filling the window, an empty
    // year's chart with a sensible axis, Esc and Ctrl+W close it, and the
    // table saved as PDF with the year's name proposed.
    void jahresuebersicht()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_J, Qt::ControlModifier);
        QWidget *fenster = nullptr;
        QTRY_VERIFY((fenster = sichtbaresFenster("Jahresuebersicht")));
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        auto *tabelle = fenster->findChild<QTableWidget *>(QStringLiteral("tabelle"));
        QVERIFY(tabelle);
        const int zeilenhoehe = QFontMetrics(tabelle->font()).height();
        QVERIFY2(tabelle->rowHeight(0) <= zeilenhoehe + 6, qPrintable(QString::number(tabelle->rowHeight(0))));
        for (const int z : {int(ZeileSummeAusgaben), int(ZeileSummeEinnahmen), int(ZeileSummeKonten)}) {
            QVERIFY(tabelle->item(z, 8)->font().bold());
            QVERIFY(tabelle->verticalHeaderItem(z)->font().bold());
        }
        QVERIFY(!tabelle->item(0, 8)->font().bold());
        QVERIFY(!tabelle->item(ZeileTrend, 8)->font().bold());
        // No blank strip at the right, however wide the window.
        for (const int breite : {fenster->width(), 1800}) {
            fenster->resize(breite, fenster->height());
            QTRY_COMPARE(fenster->width(), breite);
            QTRY_VERIFY(tabelle->viewport()->width() > breite - 300);
            int breiten = 0;
            for (int s = 0; s < JahrSpalten; ++s) {
                if (s < 12)
                    QVERIFY(qAbs(tabelle->columnWidth(s) - tabelle->columnWidth(0)) <= 1);
                breiten += tabelle->columnWidth(s);
            }
            QVERIFY2(breiten >= tabelle->viewport()->width() - 2,
                     qPrintable(QStringLiteral("%1 of %2").arg(breiten).arg(tabelle->viewport()->width())));
            if (breite == 1800)
                QVERIFY(breiten <= tabelle->viewport()->width() + 12); // filled, not scrolled
        }

        // A year without files: an axis from 0 to 100, not from 0 to 1.
        auto *zurueck = fenster->findChild<QPushButton *>(QStringLiteral("jahrZurueck"));
        for (int i = 0; i < 5; ++i)
            Fenstertest::klicke(zurueck);
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Budgetlotsenbuch - Jahresübersicht 1999"));
        const auto achsen = fenster->findChild<QChartView *>(QStringLiteral("diagramm"))->chart()->axes(Qt::Vertical);
        QCOMPARE(achsen.size(), 1);
        const auto *y = qobject_cast<QValueAxis *>(achsen.first());
        QVERIFY(y);
        QCOMPARE(y->min(), 0.0);
        QVERIFY(y->max() >= 100);

        // As PDF, the year's name proposed.
        auto *vor = fenster->findChild<QPushButton *>(QStringLiteral("jahrVor"));
        for (int i = 0; i < 5; ++i)
            Fenstertest::klicke(vor);
        const QString pfad = t.dir.filePath(QStringLiteral("jahr.pdf"));
        Meldungen::setzeNaechstenPfad(pfad);
        auto *pdf = fenster->findChild<QPushButton *>(QStringLiteral("alsPdf"));
        QVERIFY(pdf);
        Fenstertest::klicke(pdf);
        const QList<Meldungen::Eintrag> gezeigt = Meldungen::nimmGezeigte();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.first().text, QStringLiteral("2004.pdf"));
        QVERIFY(QFileInfo(pfad).size() > 0);
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            const QString text = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(text.contains(QStringLiteral("Jahresübersicht 2004")), qPrintable(text.left(200)));
            QVERIFY(text.contains(QStringLiteral("Summe Ausga"))); // names cut to 11 characters, as printed
        }

        // Esc closes it; a second one closes with Ctrl+W.
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster));
        QTest::keyClick(tabelle, Qt::Key_Escape);
        QTRY_VERIFY(!sichtbaresFenster("Jahresuebersicht"));
        t.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.form.get()));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY((fenster = sichtbaresFenster("Jahresuebersicht")));
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster));
        QTest::keyClick(fenster, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!sichtbaresFenster("Jahresuebersicht"));
    }

    // Each amount row names its category in its accessible description; its
    // name stays the amount.
    void bildschirmleserHoertDenPosten()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("850"));
        QCOMPARE(name(t.ui->AusWerte, 0), t.ui->AusWerte->item(0)->text());
        QVERIFY(name(t.ui->AusWerte, 0).endsWith(QStringLiteral("850,00")));
        QCOMPARE(beschreibung(t.ui->AusWerte, 0), QStringLiteral("Ausgabe 1"));
        QCOMPARE(beschreibung(t.ui->AusWerte, 18), QStringLiteral("Ausgabe 19"));
        QCOMPARE(beschreibung(t.ui->EinWerte, 4), QStringLiteral("Einnahme 5"));
        QCOMPARE(beschreibung(t.ui->KontoWerte, 5), QStringLiteral("Körbchen"));
    }

    // The month file's lines are built as values: no hidden list of them,
    // nothing a screen reader could find in the window.
    void zeilenlisteVerborgen()
    {
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        Fenstertest::klicke(t.ui->Speichere);
        QVERIFY(QFile::exists(QStringLiteral("200410.kbl")));
        QVERIFY(!t.form->findChild<QListWidget *>(QStringLiteral("datei")));
        QAccessibleInterface *fenster = QAccessible::queryAccessibleInterface(t.form.get());
        QVERIFY(fenster->childCount() > 20);
        for (int i = 0; i < fenster->childCount(); ++i)
            QVERIFY(fenster->child(i)->object()->objectName() != QLatin1String("datei"));
        Meldungen::nimmGezeigte();
    }

    // A correction that makes "sonstige" negative: red, with its tooltip and
    // the same sentence for a screen reader; back to normal when it is not.
    void korrekturFaelltAuf_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QColor>("rot");
        QTest::newRow("light palette") << false << QColor(0xc0, 0x00, 0x00);
        QTest::newRow("dark palette") << true << QColor(0xff, 0x6b, 0x6b);
    }

    void korrekturFaelltAuf()
    {
        QFETCH(bool, dunkel);
        QFETCH(QColor, rot);
        const QPalette vorher = QApplication::palette();
        const auto zurueck = qScopeGuard([&] { QApplication::setPalette(vorher); });
        if (dunkel) {
            QPalette p;
            p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
            p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
            p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
            p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
            QApplication::setPalette(p);
        }
        Fenstertest t;
        QVERIFY(t.beginneMonat());
        QVERIFY(t.ui->Autokorrektur->isChecked());
        const int sonstige = Blatt::zeileVon(Blatt::Korrekturslot);
        QListWidgetItem *zeile = t.ui->AusWerte->item(sonstige);
        QCOMPARE(zeile->toolTip(), QString());
        // September's balances add up to 261, October's are 0: the correction
        // books 261 into sonstige; 300 in expense 1 makes it -39.
        t.buche(QStringLiteral("300"));
        QVERIFY(t.form->blatt().Werte[Blatt::Korrekturslot] < Betrag());
        QCOMPARE(zeile->foreground().color(), rot);
        QCOMPARE(zeile->toolTip(), k_satz);
        QCOMPARE(beschreibung(t.ui->AusWerte, sonstige), QStringLiteral("Ausgabe 20\n") + k_satz);
        QCOMPARE(name(t.ui->AusWerte, sonstige), zeile->text());

        QTest::keyClick(t.ui->Eingabe, Qt::Key_Delete); // expense 1 back to 0: sonstige 261 again
        QVERIFY(t.form->blatt().Werte[Blatt::Korrekturslot] > Betrag());
        QCOMPARE(zeile->toolTip(), QString());
        QVERIFY(zeile->data(Qt::ForegroundRole).isNull());
        QCOMPARE(beschreibung(t.ui->AusWerte, sonstige), QStringLiteral("Ausgabe 20"));
    }
};

QTEST_MAIN(TestEinstieg)
#include "test_einstieg.moc"
