// The window "Feste Kosten" from the main window's Ctrl+K, over journals of a
// year written into the month folder: the groups and their sums, sorting
// within the groups, the keyboard, what a screen reader hears, saving as CSV,
// and a folder without journals.
#include "bank/festkosten.h"
#include "bank/journal.h"
#include "fenstertest.h"
#include "ui/festkostenfenster.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QMap>
#include <QTreeWidget>

namespace {
const QString k_konto = QStringLiteral("DE02120300000000202051");

// Monthly payments from `ab` on, `anzahl` of them every `schritt` months.
QList<Journalzeile> reihe(QDate ab, int schritt, int anzahl, const char *betrag, const QString &name,
                          std::optional<Umsatzziel> ziel)
{
    QList<Journalzeile> z;
    for (int i = 0; i < anzahl; ++i) {
        Journalzeile j;
        j.umsatz.konto = k_konto;
        j.umsatz.buchungstag = ab.addMonths(i * schritt);
        j.umsatz.betrag = LeseBetrag(QString::fromLatin1(betrag), Zahlenformat::deutsch());
        j.umsatz.waehrung = QStringLiteral("EUR");
        j.umsatz.gegenseite = name;
        j.umsatz.zweck = QStringLiteral("Vertrag 4711");
        j.ziel = ziel;
        j.grund = QStringLiteral("von Hand");
        j.schluessel = Umsatzschluessel({j.umsatz}).first();
        z << j;
    }
    return z;
}

// The household's journals in the current directory, one per month: rent
// and power (Ausgabe 1), two yearly insurances (Ausgabe 3), a gym ended in
// May (Ausgabe 5), a salary (Einnahme 1), savings to an own account.
void schreibeJournale()
{
    QList<Journalzeile> alle =
        reihe({2004, 1, 1}, 1, 10, "-700", QStringLiteral("Wohnbau eG"), Umsatzziel{Umsatzziel::Ausgabe, 1});
    alle += reihe({2004, 1, 10}, 1, 10, "-85", QStringLiteral("Stadtwerke"), Umsatzziel{Umsatzziel::Ausgabe, 1});
    alle += reihe({2003, 3, 1}, 12, 2, "-100", QStringLiteral("Allianz"), Umsatzziel{Umsatzziel::Ausgabe, 3});
    alle += reihe({2003, 6, 15}, 12, 2, "-100", QStringLiteral("HUK"), Umsatzziel{Umsatzziel::Ausgabe, 3});
    alle += reihe({2004, 1, 15}, 1, 5, "-29,99", QStringLiteral("Fitnessclub"), Umsatzziel{Umsatzziel::Ausgabe, 5});
    alle += reihe({2004, 1, 28}, 1, 10, "2000", QStringLiteral("Muster GmbH"), Umsatzziel{Umsatzziel::Einnahme, 1});
    alle += reihe({2004, 1, 2}, 1, 10, "-50", QStringLiteral("Sparkonto"), Umsatzziel{Umsatzziel::Konto, 3});
    QMap<QString, QList<Journalzeile>> monate;
    for (const Journalzeile &z : std::as_const(alle))
        monate[z.umsatz.buchungstag.toString(QStringLiteral("yyyyMM"))] << z;
    for (auto m = monate.cbegin(); m != monate.cend(); ++m)
        Fenstertest::schreibe(Journaldateiname(m.key()), JournalAlsCsv(m.value()));
}

Festkostenfenster *offenes()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Festkostenfenster *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// The window Ctrl+K opens from the main window, active.
Festkostenfenster *oeffne(Fenstertest &t)
{
    QTest::keyClick(t.ui->JahrMonat, Qt::Key_K, Qt::ControlModifier);
    Festkostenfenster *f = offenes();
    return f && ZeigeFenster(f) ? f : nullptr;
}

// Each row of `baum` and its first column's children: name|im Monat|im Jahr, children indented.
QStringList zeilen(const QTreeWidget *baum, bool mitBetraegen = true)
{
    QStringList z;
    const auto zeile = [&](const QTreeWidgetItem *i, const QString &vor) {
        z << vor + i->text(0) + (mitBetraegen ? u'|' + i->text(3) + u'|' + i->text(4) : QString());
    };
    for (int g = 0; g < baum->topLevelItemCount(); ++g) {
        const QTreeWidgetItem *gruppe = baum->topLevelItem(g);
        zeile(gruppe, {});
        for (int k = 0; k < gruppe->childCount(); ++k)
            zeile(gruppe->child(k), QStringLiteral("  "));
    }
    return z;
}

void klickeKopf(QTreeWidget *baum, int spalte)
{
    QHeaderView *kopf = baum->header();
    QTest::mouseClick(
        kopf->viewport(), Qt::LeftButton, {},
        QPoint(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, kopf->height() / 2));
}
} // namespace

class TestFestkostenfenster : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        delete offenes();
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    void gruppenSummenUndTastatur()
    {
        Fenstertest t;
        schreibeJournale();
        QVERIFY(t.zeige());
        Festkostenfenster *f = oeffne(t);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Budgetlotsenbuch - Feste Kosten"));
        auto *baum = f->findChild<QTreeWidget *>(QStringLiteral("festkosten"));
        QVERIFY(baum);
        QCOMPARE(zeilen(baum),
                 (QStringList{"Ausgabe 1|-785,00|-9.420,00", "  Wohnbau eG|-700,00|-8.400,00",
                              "  Stadtwerke|-85,00|-1.020,00", "Ausgabe 3|-16,67|-200,00", "  Allianz|-8,33|-100,00",
                              "  HUK|-8,33|-100,00", "Ausgabe 5|0,00|0,00", "  Fitnessclub|-29,99|-359,88",
                              "Einnahme 1|2.000,00|24.000,00", "  Muster GmbH|2.000,00|24.000,00",
                              "Umbuchung auf eigene Konten|-50,00|-600,00", "  Sparkonto|-50,00|-600,00",
                              "Summe feste Kosten|-801,67|-9.620,00"}));
        const QTreeWidgetItem *allianz = baum->topLevelItem(1)->child(0);
        QCOMPARE((QStringList{allianz->text(1), allianz->text(2), allianz->text(5), allianz->text(6)}),
                 (QStringList{"jährlich", "-100,00", "01.03.2004", "01.03.2005"}));
        QCOMPARE(baum->topLevelItem(2)->child(0)->text(6),
                 QStringLiteral("beendet oder überfällig (erwartet 15.06.2004)"));
        QVERIFY(f->findChild<QLabel *>(QStringLiteral("hinweis"))->text().startsWith(u"Stand: 28.10.2004."));

        // Sorted by a click on a head: the contracts within their groups, the
        // groups and the sum in their places.
        klickeKopf(baum, 0);
        QCOMPARE(zeilen(baum, false).mid(0, 3), (QStringList{"Ausgabe 1", "  Stadtwerke", "  Wohnbau eG"}));
        klickeKopf(baum, 0);
        QCOMPARE(zeilen(baum, false).mid(0, 3), (QStringList{"Ausgabe 1", "  Wohnbau eG", "  Stadtwerke"}));
        QCOMPARE(baum->topLevelItem(baum->topLevelItemCount() - 1)->text(0), QStringLiteral("Summe feste Kosten"));
        klickeKopf(baum, 2); // Betrag, as numbers: -700 before -85
        QCOMPARE(zeilen(baum, false).mid(0, 3), (QStringList{"Ausgabe 1", "  Wohnbau eG", "  Stadtwerke"}));

        // The keyboard: the tree has it, the arrows move, Left closes a group, Right opens it.
        QTRY_COMPARE(QApplication::focusWidget(), baum);
        baum->setCurrentItem(baum->topLevelItem(0));
        QTest::keyClick(baum, Qt::Key_Down);
        QCOMPARE(baum->currentItem()->text(0), QStringLiteral("Wohnbau eG"));
        QTest::keyClick(baum, Qt::Key_Up);
        QTest::keyClick(baum, Qt::Key_Left);
        QVERIFY(!baum->topLevelItem(0)->isExpanded());
        QTest::keyClick(baum, Qt::Key_Down);
        QCOMPARE(baum->currentItem()->text(0), QStringLiteral("Ausgabe 3"));
        QTest::keyClick(baum, Qt::Key_Up);
        QTest::keyClick(baum, Qt::Key_Right);
        QVERIFY(baum->topLevelItem(0)->isExpanded());

        // What a screen reader hears: the tree, each row with its columns' names, the buttons.
        QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(baum);
        QCOMPARE(zugang->text(QAccessible::Name), QStringLiteral("Feste Kosten nach Kategorie"));
        QVERIFY(zugang->text(QAccessible::Description).startsWith(u"Stand: 28.10.2004."));
        QCOMPARE(zugang->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Ausgabe 1"));
        QCOMPARE(zugang->tableInterface()->cellAt(1, 0)->text(QAccessible::Description),
                 QStringLiteral("Rhythmus monatlich, Betrag -700,00, im Monat -700,00, im Jahr -8.400,00, "
                                "Zuletzt 01.10.2004, Nächste 01.11.2004"));
        for (const char *name : {"alsCsv", "alsPdf", "drucken"}) {
            QAccessibleInterface *knopf =
                QAccessible::queryAccessibleInterface(f->findChild<QPushButton *>(QLatin1String(name)));
            QVERIFY(!knopf->text(QAccessible::Name).isEmpty());
            QVERIFY(!knopf->text(QAccessible::Description).isEmpty());
        }

        // Saved as CSV: the listing of --feste-kosten, the name proposed.
        const QString csv = QDir::current().filePath(QStringLiteral("fest.csv"));
        Meldungen::setzeNaechstenPfad(csv);
        Fenstertest::klicke(f->findChild<QPushButton *>(QStringLiteral("alsCsv")));
        const QList<Meldungen::Eintrag> gefragt = Meldungen::nimmGezeigte();
        QCOMPARE(gefragt.size(), 1);
        QCOMPARE(gefragt.first().text, QStringLiteral("feste-kosten.csv"));
        QCOMPARE(Fenstertest::lies(csv),
                 FestkostenAlsCsv(FestkostenImOrdner(QStringLiteral("."), Testhilfe::kategorienamen()),
                                  Testhilfe::kategorienamen()));

        // A second Ctrl+K brings the same window forward, read again; the
        // main window's end closes it.
        t.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.form.get()));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(offenes(), f);
        QPointer<Festkostenfenster> zu(f);
        t.form->close();
        QTRY_VERIFY(!zu || !zu->isVisible());
    }

    // A folder without journals: an empty list and what to do; a damaged
    // journal: its error in the box.
    void ohneUndKaputt()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        Festkostenfenster *f = oeffne(t);
        QVERIFY(f);
        QCOMPARE(f->findChild<QTreeWidget *>(QStringLiteral("festkosten"))->topLevelItemCount(), 0);
        const QString hinweis = f->findChild<QLabel *>(QStringLiteral("hinweis"))->text();
        QVERIFY2(hinweis.startsWith(u"Im Ordner gibt es noch keine eingelesenen Umsätze.")
                     && hinweis.contains(u"Strg+I"),
                 qPrintable(hinweis));
        Fenstertest::schreibe(Journaldateiname(QStringLiteral("200409")), "\xEF\xBB\xBFkein Journal\r\n");
        t.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.form.get()));
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_K, Qt::ControlModifier);
        const QStringList gezeigt = Fenstertest::gezeigt();
        QCOMPARE(gezeigt.size(), 1);
        QVERIFY2(gezeigt.first().contains(Journaldateiname(QStringLiteral("200409"))), qPrintable(gezeigt.first()));
        QCOMPARE(f->findChild<QTreeWidget *>(QStringLiteral("festkosten"))->topLevelItemCount(), 0);
    }
};

QTEST_MAIN(TestFestkostenfenster)
#include "test_festkostenfenster.moc"
