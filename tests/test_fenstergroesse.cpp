// Every further window on the screen it opens on, filled as a household fills
// it (long counterparts and purposes, sums in more than twenty categories, a
// full plan, a year of months): the frame fits the screen, no column is
// narrower than its texts unless its cells carry them in full in their
// tooltips, no label or button is cut or breaks a word, Esc and Ctrl+W close
// it; the plan shows its amounts as the main window does and sets expenses and
// income apart. Run on 1024x768 and, as its second entry, on 2048x1536 at
// scale 2. With BLB_BILDER set, each window is saved there as a PNG named by
// the window and the screen's size in pixels, to be looked at.
#include "bank/einlesung.h"
#include "bank/journal.h"
#include "fenstertest.h"
#include "report/plan.h"
#include "ui/einlesefenster.h"
#include "ui/hilfe.h"
#include "ui/planfenster.h"
#include "ui/regelfenster.h"
#include "ui/umsatzfenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextLayout>
#include <functional>

namespace {
const QString k_eigen = QStringLiteral("DE02120300000000202051");

Umsatz umsatz(int tag, const QString &betrag, const QString &gegenseite, const QString &zweck)
{
    Umsatz u;
    u.konto = k_eigen;
    u.buchungstag = QDate(2026, 11, tag);
    u.valuta = u.buchungstag;
    u.betrag = LeseBetrag(betrag, Zahlenformat::deutsch());
    u.waehrung = QStringLiteral("EUR");
    u.gegenseite = gegenseite;
    u.zweck = zweck;
    return u;
}

// November 2026: twenty shops, one per expense, and four payers of income,
// each with a long name and a long purpose, each assigned by a rule.
struct Auszug
{
    Kontoauszug auszug;
    QString regeln;

    Auszug()
    {
        for (int k = 1; k <= 24; ++k) {
            const bool ausgabe = k <= 20;
            const QString name = (ausgabe ? QStringLiteral("Laden %1") : QStringLiteral("Arbeitgeber %1"))
                                     .arg(k, 2, 10, QLatin1Char('0'));
            auszug.umsaetze << umsatz(
                1 + k, (ausgabe ? QStringLiteral("-%1,37") : QStringLiteral("%1,37")).arg(k * 1037),
                name + QStringLiteral(" Handelsgesellschaft mbH & Co. KG Niederlassung Süd"),
                QStringLiteral("Rechnung 2026-%1 Kundennummer 123456789 Vertragskonto 987654321 Danke für Ihren "
                               "Einkauf und bis zum nächsten Mal")
                    .arg(k));
            regeln += QStringLiteral("Gegenseite;beginnt mit;%1;%2%3\n")
                          .arg(name, ausgabe ? QStringLiteral("A") : QStringLiteral("E"))
                          .arg(ausgabe ? k : k - 20);
        }
        auszug.salden << Kontostand{k_eigen, QDate(2026, 11, 28), LeseBetrag(QStringLiteral("12345,67")), 0};
    }

    [[nodiscard]] Einlesung einlesung() const
    {
        return Einlesung(auszug, Umsatzregeln::ausText(regeln), {2026, 11}, {});
    }
};

const QStringList k_kontonamen{QStringLiteral("Bargeld"), QStringLiteral("Girokonto"), QStringLiteral("Sparbuch"),
                               QStringLiteral("Konto 4"), QStringLiteral("Konto 5"),   QStringLiteral("Konto 6")};

QString einzeilig(QString text)
{
    text = text.simplified();
    if (text.endsWith(u'…'))
        text.chop(1);
    return text;
}

bool innerhalb(const QWidget *w, const QWidget *fenster)
{
    for (const QWidget *p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return true;
    return false;
}

// The places where a word-wrapped label breaks a line inside a word (a path
// may break after its "/").
QStringList gebrocheneWoerter(const QLabel *label)
{
    QStringList gebrochen;
    const int breite = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    for (const QString &absatz : label->text().split(u'\n')) {
        QTextLayout satz(absatz, label->font());
        QTextOption option(label->alignment());
        option.setWrapMode(QTextOption::WordWrap);
        satz.setTextOption(option);
        satz.beginLayout();
        QList<int> umbrueche;
        for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
            zeile.setLineWidth(breite);
            umbrueche << zeile.textStart() + zeile.textLength();
        }
        satz.endLayout();
        umbrueche.removeLast();
        for (const int p : std::as_const(umbrueche))
            if (p > 0 && p < absatz.size() && !absatz[p - 1].isSpace() && !absatz[p].isSpace() && absatz[p - 1] != u'/')
                gebrochen << absatz.left(p) + u'|' + absatz.mid(p);
    }
    return gebrochen;
}

// What of `fenster` is cut: the frame beyond the screen's available area, a
// column narrower than its header or than a text whose tooltip does not hold
// it, a label or button narrower than its text, a word broken across lines.
QStringList abgeschnitten(QWidget *fenster)
{
    QStringList fehler;
    const QRect platz = fenster->screen()->availableGeometry();
    if (fenster->frameGeometry().width() > platz.width() || fenster->frameGeometry().height() > platz.height())
        fehler << QStringLiteral("Rahmen %1x%2 auf %3x%4")
                      .arg(fenster->frameGeometry().width())
                      .arg(fenster->frameGeometry().height())
                      .arg(platz.width())
                      .arg(platz.height());
    for (QTableView *tabelle : fenster->findChildren<QTableView *>()) {
        if (!tabelle->isVisibleTo(fenster))
            continue;
        const QAbstractItemModel *m = tabelle->model();
        QHeaderView *kopf = tabelle->horizontalHeader();
        for (int s = 0; s < m->columnCount(); ++s) {
            if (tabelle->isColumnHidden(s))
                continue;
            const int breite = tabelle->columnWidth(s);
            if (!kopf->isHidden() && kopf->sectionSizeHint(s) > breite)
                fehler << QStringLiteral("%1: Kopf %2")
                              .arg(tabelle->objectName(), m->headerData(s, Qt::Horizontal).toString());
            for (int r = 0; r < m->rowCount(); ++r) {
                const QModelIndex i = m->index(r, s);
                const QString text = i.data().toString();
                if (text.isEmpty() || tabelle->sizeHintForIndex(i).width() <= breite)
                    continue;
                if (!einzeilig(i.data(Qt::ToolTipRole).toString()).contains(einzeilig(text)))
                    fehler << QStringLiteral("%1: %2").arg(tabelle->objectName(), text);
            }
        }
    }
    for (QLabel *label : fenster->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(fenster) || label->text().isEmpty() || innerhalb(label, fenster))
            continue;
        if (!label->wordWrap() && label->width() < label->sizeHint().width())
            fehler << QStringLiteral("Beschriftung: ") + label->text();
        if (label->wordWrap() && !Qt::mightBeRichText(label->text()))
            fehler << gebrocheneWoerter(label);
    }
    for (QAbstractButton *knopf : fenster->findChildren<QAbstractButton *>())
        if (knopf->isVisibleTo(fenster) && !knopf->text().isEmpty() && !innerhalb(knopf, fenster)
            && knopf->width() < knopf->sizeHint().width())
            fehler << QStringLiteral("Knopf: ") + knopf->text();
    return fehler;
}

QWidget *oben(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// Journals of November 2025 to October 2026 beside the months: each of the
// twenty shops of long names paid monthly, one yearly; the long ones overdue.
void schreibeJournale()
{
    const Auszug a;
    for (int m = 0; m < 12; ++m) {
        QList<Journalzeile> zeilen;
        for (int k = 0; k < a.auszug.umsaetze.size(); ++k) {
            Journalzeile z;
            z.umsatz = a.auszug.umsaetze.at(k);
            z.umsatz.buchungstag = QDate(2025, 11, 2 + k).addMonths(m);
            z.umsatz.valuta = z.umsatz.buchungstag;
            z.ziel = Umsatzziel{k < 20 ? Umsatzziel::Ausgabe : Umsatzziel::Einnahme, k < 20 ? k + 1 : k - 19};
            z.grund = QStringLiteral("von Hand");
            z.schluessel = Umsatzschluessel({z.umsatz}).first();
            if (k % 5 != 0 || m < 9)
                zeilen << z;
        }
        Fenstertest::schreibe(Journaldateiname(QDate(2025, 11, 1).addMonths(m).toString(QStringLiteral("yyyyMM"))),
                              JournalAlsCsv(zeilen));
    }
}

bool jahrOffen() { return oben("Jahresuebersicht") != nullptr; }

bool zeige(QWidget *w) { return ZeigeFenster(w); }

// Saves the window's picture where BLB_BILDER says, if it says.
void bewahreBild(QWidget *fenster, const QString &name)
{
    const QString ordner = qEnvironmentVariable("BLB_BILDER");
    if (ordner.isEmpty())
        return;
    const QSize pixel = fenster->screen()->size() * fenster->screen()->devicePixelRatio();
    fenster->grab().save(QStringLiteral("%1/%2-%3x%4.png").arg(ordner, name).arg(pixel.width()).arg(pixel.height()));
}

// The main window over a folder with a full plan of 2004 (each category
// planned above a thousand) and the months of 2004 up to October, slot n
// holding n thousand euros.
struct Haushalt : Fenstertest
{
    std::unique_ptr<QWidget> eigenes;

    Haushalt()
    {
        Plan plan;
        for (int slot = 1; slot <= PlanPosten; ++slot)
            for (int m = 1; m <= 12; ++m)
                plan.setze(slot, m, LeseBetrag(QStringLiteral("%1,50").arg(1000 * slot + 150)));
        if (!SpeicherePlan(plan, 2004))
            qFatal("plan not saved");
        for (int m = 1; m <= 10; ++m)
            monatsdatei(StammVon(2004, m), 1000);
        schreibe(QString::fromLatin1(UmsatzregelnName), Auszug().regeln.toUtf8());
    }

    // The window named `art`, open and active.
    QWidget *oeffne(const QString &art)
    {
        if (!zeige())
            return nullptr;
        const Auszug a;
        const QStringList namen = Testhilfe::kategorienamen();
        QWidget *fenster = nullptr;
        if (art == u"Vorschau") {
            eigenes = std::make_unique<Einlesefenster>(a.einlesung(), namen, Kategoriesummen{}, k_kontonamen);
        } else if (art == u"Regeln") {
            eigenes = std::make_unique<Regelfenster>(QString::fromLatin1(UmsatzregelnName), a.auszug.umsaetze, namen);
        } else if (art == u"Umsaetze") {
            eigenes = std::make_unique<Umsatzfenster>(a.einlesung().journalzeilen(namen), namen, QString());
        } else if (art == u"Ueber") {
            eigenes =
                Meldungen::box(form.get(), UeberText(dir.path(), dir.filePath(QStringLiteral("kassenwaage.ini"))));
        } else if (art == u"Plan" || art == u"PlanUndIst") {
            QTest::keyClick(ui->JahrMonat, Qt::Key_B, Qt::ControlModifier);
            fenster = oben("Planfenster");
            if (fenster && art == u"PlanUndIst")
                fenster->findChild<QTabWidget *>(QStringLiteral("seiten"))->setCurrentIndex(1);
        } else if (art == u"Jahr") {
            QTest::keyClick(ui->JahrMonat, Qt::Key_J, Qt::ControlModifier);
            if (QTest::qWaitFor(jahrOffen))
                fenster = oben("Jahresuebersicht");
        } else if (art == u"FesteKosten") {
            schreibeJournale();
            QTest::keyClick(ui->JahrMonat, Qt::Key_K, Qt::ControlModifier);
            fenster = oben("Festkostenfenster");
        } else if (art == u"Hilfe") {
            QTest::keyClick(ui->JahrMonat, Qt::Key_F1);
            fenster = oben("Hilfe");
        }
        if (eigenes)
            fenster = eigenes.get();
        if (!fenster || !::zeige(fenster))
            return nullptr;
        // The rules window lists the entries its first rule assigns.
        if (art == u"Regeln")
            fenster->findChild<QAbstractButton *>(QStringLiteral("testen"))->click();
        return fenster;
    }
};

const QStringList k_fenster{QStringLiteral("Vorschau"), QStringLiteral("Regeln"),     QStringLiteral("Umsaetze"),
                            QStringLiteral("Plan"),     QStringLiteral("PlanUndIst"), QStringLiteral("Jahr"),
                            QStringLiteral("Hilfe"),    QStringLiteral("Ueber"),      QStringLiteral("FesteKosten")};
} // namespace

class TestFenstergroesse : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The help and the year overviews outlive a main window that is not closed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QCOMPARE(Meldungen::unerwartete(), 0);
        QCOMPARE(Meldungen::offeneAntworten(), 0);
    }

    void zeigtAllesGanz_data()
    {
        QTest::addColumn<QString>("art");
        for (const QString &art : k_fenster)
            QTest::newRow(qPrintable(art)) << art;
    }
    void zeigtAllesGanz()
    {
        QFETCH(QString, art);
        Haushalt t;
        QWidget *fenster = t.oeffne(art);
        QVERIFY(fenster);
        bewahreBild(fenster, art);
        const QStringList fehler = abgeschnitten(fenster);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    void schliesstMitEscUndStrgW_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QKeySequence>("taste");
        for (const QString &art : k_fenster) {
            QTest::newRow(qPrintable(art + QStringLiteral(" Esc"))) << art << QKeySequence(Qt::Key_Escape);
            QTest::newRow(qPrintable(art + QStringLiteral(" Strg+W"))) << art << QKeySequence(Qt::CTRL | Qt::Key_W);
        }
    }
    void schliesstMitEscUndStrgW()
    {
        QFETCH(QString, art);
        QFETCH(QKeySequence, taste);
        Haushalt t;
        QPointer<QWidget> fenster = t.oeffne(art);
        QVERIFY(fenster);
        // The window has the keyboard once the window system has given it.
        QWidget *fokus = nullptr;
        QTRY_VERIFY((fokus = QApplication::focusWidget()) != nullptr && fokus->window() == fenster);
        QTest::keySequence(fokus, taste);
        QTRY_VERIFY(!fenster || !fenster->isVisible());
        QVERIFY(t.form->isVisible());
    }

    // The plan's amounts as the main window shows them, grouped; a cell
    // edited offers its amount as it is typed; a line sets the income apart
    // from the expenses, and none stands between two expenses.
    void planWieDasHauptfenster()
    {
        Haushalt t;
        QWidget *fenster = t.oeffne(QStringLiteral("Plan"));
        QVERIFY(fenster);
        auto *plan = fenster->findChild<QTableWidget *>(QStringLiteral("plan"));
        QCOMPARE(plan->item(0, 1)->text(), QStringLiteral("1.150,50"));
        QCOMPARE(plan->item(39, 12)->text(), QStringLiteral("40.150,50"));
        QCOMPARE(plan->item(39, 12)->text(), Anzeigetext(LeseBetrag(QStringLiteral("40150,5"))));
        plan->setCurrentCell(0, 1);
        QTest::keyClick(plan, Qt::Key_F2);
        auto *feld = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(feld);
        QCOMPARE(feld->text(), QStringLiteral("1150,50"));
        QTest::keyClick(feld, Qt::Key_Escape);
        QVERIFY(fenster->isVisible()); // Esc ends the editing first
        QCOMPARE(plan->item(0, 1)->text(), QStringLiteral("1.150,50"));

        // The picture: the line above "Einnahme 1" is as dark as the text
        // across the cells, the one above "Ausgabe 20" is not.
        plan->scrollToItem(plan->item(20, 1), QAbstractItemView::PositionAtCenter);
        QCoreApplication::processEvents();
        const QImage bild = plan->viewport()->grab().toImage();
        const qreal dpr = bild.devicePixelRatio();
        const auto dunkle = [&](int zeile) {
            const int y = int((plan->rowViewportPosition(zeile) + 1) * dpr);
            const QColor schrift = plan->palette().color(QPalette::WindowText);
            int n = 0;
            for (int x = 0; x < bild.width(); ++x)
                n += bild.pixelColor(x, y) == schrift;
            return n;
        };
        QVERIFY2(dunkle(20) > bild.width() * 9 / 10, qPrintable(QString::number(dunkle(20))));
        QVERIFY2(dunkle(19) < bild.width() / 10, qPrintable(QString::number(dunkle(19))));
        bewahreBild(fenster, QStringLiteral("Plan-Mitte"));
    }

    // The sums of more than twenty categories: the table as tall as its
    // rows, up to its share of the window; more than the six rows of old.
    void summenSoHochWieIhreZeilen()
    {
        Haushalt t;
        QWidget *fenster = t.oeffne(QStringLiteral("Vorschau"));
        QVERIFY(fenster);
        auto *summen = fenster->findChild<QTableWidget *>(QStringLiteral("summen"));
        QCOMPARE(summen->rowCount(), 24);
        const int sichtbar = summen->viewport()->height() / summen->rowHeight(0);
        QVERIFY2(sichtbar >= 10, qPrintable(QString::number(sichtbar)));
        // Room given, it grows until every row shows.
        QVERIFY(summen->maximumHeight() >= summen->horizontalHeader()->height() + 24 * summen->rowHeight(0));
    }
};

QTEST_MAIN(TestFenstergroesse)
#include "test_fenstergroesse.moc"
