// The plan window and the plan's hints in the main window, driven as a person
// would: Ctrl+B, typed amounts, the fillings, Speichern, the question on
// closing, the comparison page and the rows' tooltips.
#include "bank/journal.h"
#include "fenstertest.h"
#include "report/planvergleich.h"
#include "ui/planfenster.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>

namespace {
// The plan windows on screen.
QList<Planfenster *> planfenster()
{
    QList<Planfenster *> offen;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<Planfenster *>(w); p && p->isVisible())
            offen << p;
    return offen;
}

// The plan window that Ctrl+B opens from the main window.
Planfenster *oeffnePlan(Fenstertest &t)
{
    QTest::keyClick(t.ui->JahrMonat, Qt::Key_B, Qt::ControlModifier);
    if (!QTest::qWaitFor([] { return !planfenster().isEmpty(); }))
        return nullptr;
    Planfenster *p = planfenster().front();
    if (!QTest::qWaitForWindowExposed(p))
        return nullptr;
    p->activateWindow(); // there is no window manager to do it
    return QTest::qWaitForWindowActive(p) ? p : nullptr;
}

template <typename T> T *in(QWidget *fenster, const char *name)
{
    T *w = fenster->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Types `text` into a cell of the plan and confirms it with Enter; false
// when the cell's editor did not close.
bool tippeInZelle(QTableWidget *tabelle, int zeile, int spalte, const QString &text)
{
    tabelle->setFocus();
    tabelle->setCurrentCell(zeile, spalte);
    Fenstertest::tippe(tabelle, text.left(1));
    QWidget *editor = QApplication::focusWidget();
    Fenstertest::tippe(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate takes the text over once the event loop runs.
    QPointer<QWidget> offen(editor);
    return QTest::qWaitFor([&] { return !offen || !offen->isVisible(); });
}

// The contrast ratio of two colours (1 to 21), as accessibility guidelines measure it.
double kontrast(const QColor &a, const QColor &b)
{
    const auto leuchtdichte = [](const QColor &c) {
        const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double la = leuchtdichte(a);
    const double lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList zeile(QTableWidget *tabelle, int z)
{
    QStringList texte;
    for (int s = 0; s < tabelle->columnCount(); ++s)
        texte << (tabelle->item(z, s) ? tabelle->item(z, s)->text() : QString());
    return texte;
}
} // namespace

class TestPlanfenster : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (Planfenster *p : planfenster())
            delete p;
    }

    // Ctrl+B and the context menu open the plan of the selected month's year, once.
    void strgBOeffnetDenPlan()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        QStringList menue;
        for (const QAction *a : t.form->actions())
            menue << a->text() + u'|' + a->shortcut().toString();
        QCOMPARE(menue.mid(0, 2),
                 (QStringList{QStringLiteral("Jahresübersicht …|Ctrl+J"), QStringLiteral("Plan …|Ctrl+B")}));
        Planfenster *p = oeffnePlan(t);
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Budgetlotsenbuch - Plan 2004"));
        auto *tabelle = in<QTableWidget>(p, "plan");
        QCOMPARE(tabelle->rowCount(), 40);
        QCOMPARE(tabelle->columnCount(), 13);
        QCOMPARE(tabelle->horizontalHeaderItem(0)->text(), QStringLiteral("jeden Monat"));
        QCOMPARE(tabelle->horizontalHeaderItem(3)->text(), QStringLiteral("März"));
        QCOMPARE(tabelle->verticalHeaderItem(0)->text(), QStringLiteral("Ausgabe 1"));
        QCOMPARE(tabelle->verticalHeaderItem(20)->text(), QStringLiteral("Einnahme 1"));
        // The comparison starts at the selected month.
        QCOMPARE(in<QComboBox>(p, "monat")->currentText(), QStringLiteral("Oktober 2004"));
        // A second Ctrl+B brings the same window forward.
        t.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.form.get()));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(planfenster().size(), 1);
    }

    // Typed amounts read like the entry field's; "jeden Monat" plans all
    // twelve; Delete clears; an unreadable text changes nothing.
    void tippen()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        Planfenster *p = oeffnePlan(t);
        QVERIFY(p);
        auto *tabelle = in<QTableWidget>(p, "plan");
        // No month files: the fillings find nothing and say so.
        Fenstertest::klicke(in<QPushButton>(p, "ausDurchschnitt"));
        Fenstertest::klicke(in<QPushButton>(p, "ausVorjahr"));
        QCOMPARE(Fenstertest::gezeigt(),
                 (QStringList{QStringLiteral("In den 12 Monaten bis Oktober 2004 gibt es keinen Monat mit Einträgen."),
                              QStringLiteral("Die Monatsdateien von 2003 enthalten keine Beträge.")}));
        QVERIFY(!p->geaendert());
        QVERIFY(tippeInZelle(tabelle, 6, 0, QStringLiteral("850")));
        QCOMPARE(zeile(tabelle, 6), QStringList(13, QStringLiteral("850,00")));
        QVERIFY(p->geaendert());
        QCOMPARE(p->windowTitle(), QStringLiteral("Budgetlotsenbuch - Plan 2004 (geändert)"));
        QVERIFY(tippeInZelle(tabelle, 6, 12, QStringLiteral("1234,567")));
        QCOMPARE(zeile(tabelle, 6).at(0), QString());
        QCOMPARE(zeile(tabelle, 6).at(11), QStringLiteral("850,00"));
        QCOMPARE(zeile(tabelle, 6).at(12), QStringLiteral("1.234,56"));
        QCOMPARE(p->plan().fuer(7, 12), LeseBetrag(QStringLiteral("1234,56")));
        QVERIFY(tippeInZelle(tabelle, 6, 1, QStringLiteral("12.5")));
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Keine gültige Eingabe!")});
        QCOMPARE(zeile(tabelle, 6).at(1), QStringLiteral("850,00"));
        tabelle->setCurrentCell(6, 1);
        QTest::keyClick(tabelle, Qt::Key_Delete);
        QCOMPARE(p->plan().fuer(7, 1), std::nullopt);
        QCOMPARE(zeile(tabelle, 6).at(1), QString());
        QCOMPARE(p->plan().fuer(7, 2), LeseBetrag(QStringLiteral("850")));
    }

    // Filled from last year's month files and saved: the file holds it, and
    // closing asks nothing any more.
    void ausVorjahrFuellenUndSpeichern()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200301"));    // slot n holds n
        Fenstertest::monatsdatei(QStringLiteral("200312"), 2); // twice that
        QVERIFY(t.zeige());
        Planfenster *p = oeffnePlan(t);
        QVERIFY(p);
        auto *tabelle = in<QTableWidget>(p, "plan");
        Fenstertest::klicke(in<QPushButton>(p, "ausVorjahr"));
        QStringList erwartet(13, QString());
        erwartet[1] = QStringLiteral("1,00");
        erwartet[12] = QStringLiteral("2,00");
        QCOMPARE(zeile(tabelle, 0), erwartet);
        QCOMPARE(zeile(tabelle, 39).at(12), QStringLiteral("80,00"));
        QVERIFY(p->geaendert());
        Fenstertest::klicke(in<QPushButton>(p, "speichern"));
        QVERIFY(Fenstertest::gezeigt().isEmpty());
        QVERIFY(!p->geaendert());
        const QByteArray datei = Fenstertest::lies(QStringLiteral("2004.plan"));
        QVERIFY(datei.contains("\r\nA1;1,00;;;;;;;;;;;2,00\r\n"));
        QVERIFY(datei.contains("\r\nE20;40,00;;;;;;;;;;;80,00\r\n"));
        QCOMPARE(LesePlandatei(2004).plan, p->plan());
        // Written meanwhile by another: Speichern asks, and No keeps the other's file.
        Fenstertest::schreibe(QStringLiteral("2004.plan"), "A1;3\n");
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(in<QPushButton>(p, "speichern"));
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Die Datei wurde inzwischen außerhalb dieses "
                                                                    "Fensters geändert! Trotzdem speichern?")});
        QCOMPARE(Fenstertest::lies(QStringLiteral("2004.plan")), QByteArray("A1;3\n"));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(in<QPushButton>(p, "speichern"));
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QCOMPARE(LesePlandatei(2004).plan, p->plan());
        QPointer<Planfenster> fenster(p);
        p->close();
        QVERIFY(Fenstertest::gezeigt().isEmpty());
        QTRY_VERIFY(!fenster);
    }

    // The average of the months with entries up to the chosen month, and a
    // month copied to the ones after it.
    void durchschnittUndKopieren()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200401"));    // slot n holds n
        Fenstertest::monatsdatei(QStringLiteral("200402"), 3); // three times that
        QVERIFY(t.zeige());
        Planfenster *p = oeffnePlan(t);
        QVERIFY(p);
        auto *tabelle = in<QTableWidget>(p, "plan");
        Fenstertest::klicke(in<QPushButton>(p, "ausDurchschnitt"));
        QCOMPARE(zeile(tabelle, 0), QStringList(13, QStringLiteral("2,00")));
        QCOMPARE(zeile(tabelle, 39).at(0), QStringLiteral("80,00"));
        QVERIFY(tippeInZelle(tabelle, 0, 3, QStringLiteral("5")));
        tabelle->setCurrentCell(0, 3);
        Fenstertest::klicke(in<QPushButton>(p, "monatKopieren"));
        QCOMPARE(zeile(tabelle, 0), (QStringList{"", "2,00", "2,00", "5,00", "5,00", "5,00", "5,00", "5,00", "5,00",
                                                 "5,00", "5,00", "5,00", "5,00"}));
        QCOMPARE(zeile(tabelle, 39).at(12), QStringLiteral("80,00"));
        // "jeden Monat" is no month to copy.
        tabelle->setCurrentCell(0, 0);
        Fenstertest::klicke(in<QPushButton>(p, "monatKopieren"));
        QCOMPARE(Fenstertest::gezeigt(),
                 QStringList{QStringLiteral("Wähle zuerst eine Zelle eines Monats von Januar bis November.")});
    }

    // Unsaved changes: closing asks, No the default; No keeps the window,
    // and Ende of the main window asks the plan first.
    void schliessenFragt()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        Planfenster *p = oeffnePlan(t);
        QVERIFY(p);
        QVERIFY(tippeInZelle(in<QTableWidget>(p, "plan"), 0, 0, QStringLiteral("5")));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        p->close();
        const auto gezeigt = Meldungen::nimmGezeigte();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.front().art, Meldungen::Art::Frage);
        QCOMPARE(gezeigt.front().text, QStringLiteral("Der Plan wurde geändert! Änderungen verwerfen?"));
        QCOMPARE(gezeigt.front().standard, Meldungen::Antwort::Nein);
        QVERIFY(p->isVisible());
        // Ende: the plan asks, No keeps both windows.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(t.ui->Schluss);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Der Plan wurde geändert! Änderungen verwerfen?")});
        QVERIFY(t.form->isVisible());
        QVERIFY(p->isVisible());
        QPointer<Planfenster> fenster(p);
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(t.ui->Schluss);
        QTRY_VERIFY(!fenster);
        QVERIFY(!t.form->isVisible());
        QVERIFY(!QFile::exists(QStringLiteral("2004.plan")));
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // A bad line of the file is shown to be corrected; until then the plan
    // is not saved over it. The rest of the plan applies.
    void schlechteZeileSperrtSpeichern()
    {
        Fenstertest t;
        Fenstertest::schreibe(QStringLiteral("2004.plan"), "A1;10\nA2;zehn\n");
        QVERIFY(t.zeige());
        Planfenster *p = oeffnePlan(t);
        QVERIFY(p);
        QCOMPARE(zeile(in<QTableWidget>(p, "plan"), 0).at(0), QStringLiteral("10,00"));
        auto *zeilen = in<QPlainTextEdit>(p, "fehlerzeilen");
        auto *speichern = in<QPushButton>(p, "speichern");
        QVERIFY(zeilen->isVisible());
        QCOMPARE(zeilen->toPlainText(), QStringLiteral("A2;zehn"));
        QVERIFY(in<QLabel>(p, "fehlerText")
                    ->text()
                    .contains(QStringLiteral("2004.plan, Zeile 2: 'zehn' ist kein gültiger Betrag")));
        QVERIFY(!speichern->isEnabled());
        QTest::keyClick(p, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Fenstertest::lies(QStringLiteral("2004.plan")), QByteArray("A1;10\nA2;zehn\n"));
        // Corrected and taken over: saving is possible again.
        zeilen->setPlainText(QStringLiteral("A2;10,5"));
        Fenstertest::klicke(in<QPushButton>(p, "uebernehmen"));
        QVERIFY(!zeilen->isVisible());
        QCOMPARE(zeile(in<QTableWidget>(p, "plan"), 1).at(0), QStringLiteral("10,50"));
        QVERIFY(speichern->isEnabled());
        Fenstertest::klicke(speichern);
        QVERIFY(Fenstertest::lies(QStringLiteral("2004.plan")).contains("\r\nA1;10,00\r\nA2;10,50\r\n"));
    }

    // The rows of a month with a plan say plan, actual and what is left, to
    // the eye and to screen readers; a saved plan shows at once.
    void zeilenhinweis()
    {
        Fenstertest t;
        Fenstertest::schreibe(QStringLiteral("2004.plan"), "A1;850\nA2;1;2;3;4;5;6;7;8;9;;11;12\n");
        QVERIFY(t.beginneMonat());
        t.buche(QStringLiteral("820"));
        QListWidgetItem *a1 = t.ui->AusWerte->item(0);
        QCOMPARE(a1->toolTip(), QStringLiteral("Plan 850,00 · Ist 820,00 · übrig 30,00"));
        QCOMPARE(a1->data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Ausgabe 1\n") + a1->toolTip());
        QAccessibleInterface *liste = QAccessible::queryAccessibleInterface(t.ui->AusWerte);
        QVERIFY(liste && liste->child(0));
        QCOMPARE(liste->child(0)->text(QAccessible::Description), QStringLiteral("Ausgabe 1\n") + a1->toolTip());
        // October: no plan for expense 2, none at all for expense 3.
        QCOMPARE(t.ui->AusWerte->item(1)->toolTip(), QString());
        QCOMPARE(t.ui->AusWerte->item(2)->toolTip(), QString());
        // The plan changed and saved in the plan window.
        Planfenster *p = oeffnePlan(t);
        QVERIFY(p);
        QVERIFY(tippeInZelle(in<QTableWidget>(p, "plan"), 0, 10, QStringLiteral("800")));
        Fenstertest::klicke(in<QPushButton>(p, "speichern"));
        QCOMPARE(a1->toolTip(), QStringLiteral("Plan 800,00 · Ist 820,00 · übrig -20,00"));
    }

    // The second page: plan and actual of the selected month; a deviation
    // against the plan stands out by colour, on light and dark palettes, and
    // by a sign and words a screen reader reads.
    void planUndIst()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200410")); // slot n holds n
        Fenstertest::schreibe(QStringLiteral("2004.plan"), "A1;0,5\nA2;5\nE1;30\n");
        QVERIFY(t.zeige());
        Planfenster *p = oeffnePlan(t);
        QVERIFY(p);
        auto *seiten = in<QTabWidget>(p, "seiten");
        QCOMPARE(seiten->tabText(1), QStringLiteral("Plan &und Ist"));
        QTest::keyClick(seiten, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(seiten->currentIndex(), 1);
        auto *tabelle = in<QTableWidget>(p, "vergleich");
        QCOMPARE(tabelle->horizontalHeaderItem(7)->text(), QStringLiteral("Abweichung bis Monat"));
        QCOMPARE(tabelle->verticalHeaderItem(42)->text(), QStringLiteral("Sparquote"));
        QCOMPARE(zeile(tabelle, 0), (QStringList{"0,50", "", "1,00", "0,50 !", "200 %", "0,50", "1,00", "0,50 !", ""}));
        QCOMPARE(zeile(tabelle, 1),
                 (QStringList{"5,00", "", "2,00", "-3,00  ", "40 %", "5,00", "2,00", "-3,00  ", ""}));
        QCOMPARE(zeile(tabelle, 2).mid(0, 5), (QStringList{"", "", "3,00", "", ""}));
        QCOMPARE(zeile(tabelle, 20).mid(0, 5), (QStringList{"30,00", "", "21,00", "-9,00 !", "70 %"}));
        // (610 - 210) / 610 = 65,57 %
        QCOMPARE(zeile(tabelle, 42).at(2), QStringLiteral("65,6 %"));
        // As PDF, the month's name proposed.
        Meldungen::setzeNaechstenPfad(t.dir.filePath(QStringLiteral("vergleich.pdf")));
        in<QPushButton>(p, "alsPdf")->click();
        const QList<Meldungen::Eintrag> gefragt = Meldungen::nimmGezeigte();
        QCOMPARE(gefragt.size(), 1);
        QCOMPARE(gefragt.first().text, QStringLiteral("plan-ist-200410.pdf"));
        QVERIFY(Fenstertest::lies(t.dir.filePath(QStringLiteral("vergleich.pdf"))).startsWith("%PDF-"));
        QVERIFY(
            in<QLabel>(p, "vergleichHinweis")
                ->text()
                .startsWith(QStringLiteral("Prognose: Für Oktober 2004 sind noch keine Umsätze der Bank eingelesen")));
        QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(tabelle);
        QVERIFY(zugang && zugang->tableInterface());
        QCOMPARE(zugang->tableInterface()->cellAt(0, 3)->text(QAccessible::Name),
                 QStringLiteral("0,50, über dem Plan"));
        QCOMPARE(zugang->tableInterface()->cellAt(20, 3)->text(QAccessible::Name),
                 QStringLiteral("-9,00, unter dem Plan"));
        QCOMPARE(zugang->tableInterface()->cellAt(1, 3)->text(QAccessible::Name), QStringLiteral("-3,00"));
        QCOMPARE(zugang->tableInterface()->rowDescription(20), QStringLiteral("Einnahme 1"));
        // Readable on the palette's base, light and dark.
        const QColor normal = tabelle->item(1, 3)->foreground().color();
        QVERIFY(tabelle->item(0, 3)->foreground().color() != normal);
        QVERIFY(kontrast(tabelle->item(0, 3)->foreground().color(), tabelle->palette().color(QPalette::Base)) >= 4.5);
        QPalette dunkel;
        dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dunkel.setColor(QPalette::WindowText, Qt::white);
        dunkel.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
        dunkel.setColor(QPalette::Text, Qt::white);
        p->setPalette(dunkel);
        QVERIFY(kontrast(tabelle->item(0, 3)->foreground().color(), tabelle->palette().color(QPalette::Base)) >= 4.5);
        // A month without a file: its own cells empty, the months before it counted.
        in<QComboBox>(p, "monat")->setCurrentIndex(10);
        QCOMPARE(zeile(tabelle, 0), (QStringList{
                                        "0,50",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "0,50",
                                        "1,00",
                                        "0,50 !",
                                        "",
                                    }));
        QCOMPARE(in<QLabel>(p, "vergleichHinweis")->text(),
                 QStringLiteral("Für November 2004 gibt es keine lesbare Monatsdatei."));
        // Saved as CSV, from the page, through the program's file choice as the PDF.
        const QString csv = QDir::current().filePath(QStringLiteral("plan-ist.csv"));
        Meldungen::setzeNaechstenPfad(csv);
        Fenstertest::klicke(in<QPushButton>(p, "alsCsv"));
        const QList<Meldungen::Eintrag> csvGefragt = Meldungen::nimmGezeigte();
        QCOMPARE(csvGefragt.size(), 1);
        QCOMPARE(csvGefragt.first().art, Meldungen::Art::Dateiwahl);
        QCOMPARE(csvGefragt.first().text, QStringLiteral("plan-ist-200411.csv"));
        QCOMPARE(Fenstertest::lies(csv), PlanvergleichAlsCsv(p->vergleich()));
        QVERIFY(Fenstertest::lies(csv).contains("\r\nAusgabe 1;0,50;;;0,50;1,00;0,50;\r\n"));
        // Printing without a printer says so.
        Fenstertest::klicke(in<QPushButton>(p, "drucken"));
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt.")});
    }

    // Beside the plan of the open month, its forecast from the bank's
    // entries so far and the earlier months' journals, in words for a screen
    // reader; another month shows none; print and CSV stay as they were.
    void prognoseNebenDemPlan()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        int laufend = 0;
        const auto eintrag = [&](int monat, int tag, int euros, int kategorie) {
            Journalzeile z;
            z.umsatz.konto = QStringLiteral("DE02120300000000202051");
            z.umsatz.buchungstag = QDate(2004, monat, tag);
            z.umsatz.betrag = Betrag::ausEinheiten(std::int64_t(euros) * Betrag::EinheitenJeWaehrung);
            z.umsatz.gegenseite = QStringLiteral("Laden %1").arg(tag);
            z.schluessel = QStringLiteral("k%1").arg(++laufend);
            z.ziel = Umsatzziel{Umsatzziel::Ausgabe, kategorie};
            return z;
        };
        for (int m = 1; m <= 10; ++m) {
            QList<Journalzeile> zeilen{eintrag(m, 3, -50 - m, 3), eintrag(m, 8, -20, 4)};
            if (m < 10)
                zeilen << eintrag(m, 15 + m, -100 - 3 * m, 3) << eintrag(m, 25, -30 - m, 4);
            QVERIFY(Testhilfe::schreibeDatei(Journaldateiname(StammVon(2004, m)), JournalAlsCsv(zeilen)));
        }
        QVERIFY(t.zeige());
        Planfenster *p = oeffnePlan(t);
        QVERIFY(p);
        in<QTabWidget>(p, "seiten")->setCurrentIndex(1);
        auto *tabelle = in<QTableWidget>(p, "vergleich");
        QCOMPARE(tabelle->horizontalHeaderItem(1)->text(), QStringLiteral("Prognose"));
        QVERIFY(p->prognose());
        QCOMPARE(p->prognose()->heute, QDate(2004, 10, 8));
        const Prognosewert &gesamt = p->prognose()->ausgaben;
        QCOMPARE(gesamt.bisher, Betrag::ausEinheiten(80 * Betrag::EinheitenJeWaehrung));
        QCOMPARE(tabelle->item(VergleichZeilen - 2, 1)->text(), Prognosetext(gesamt));
        QCOMPARE(tabelle->item(2, 1)->text(), Prognosetext(p->prognose()->ausgabe[2]));
        QVERIFY(tabelle->item(2, 1)->text().contains(QStringLiteral(" bis ")));
        QVERIFY(tabelle->item(0, 1)->text().isEmpty());
        QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(tabelle);
        QCOMPARE(zugang->tableInterface()->cellAt(VergleichZeilen - 2, 1)->text(QAccessible::Description),
                 Prognoseerklaerung(gesamt));
        const QString hinweis = in<QLabel>(p, "vergleichHinweis")->text();
        QVERIFY2(hinweis.startsWith(QStringLiteral("Prognose für Oktober 2004 am 08.10.2004: aus den eingelesenen "
                                                   "Umsätzen bis zu diesem Tag, den noch fälligen festen Kosten und 9 "
                                                   "früheren Monaten.")),
                 qPrintable(hinweis));
        QCOMPARE(PlanvergleichAlsCsv(p->vergleich()).count("Prognose"), 0);
        in<QComboBox>(p, "monat")->setCurrentIndex(8);
        QVERIFY(!p->prognose());
        QVERIFY(tabelle->item(VergleichZeilen - 2, 1)->text().isEmpty());
        QVERIFY(!in<QLabel>(p, "vergleichHinweis")->text().contains(QStringLiteral("Prognose")));
    }
};

QTEST_MAIN(TestPlanfenster)
#include "test_planfenster.moc"
