// Taking a bank's file into the month from the window: the preview, a target
// chosen by hand with "Regel merken", the booking as one step and its undo,
// the month's journal written by Speichern, and no entry taken twice.
#include "bank/einlesung.h"
#include "bank/journal.h"
#include "bank/prognose.h"
#include "fenstertest.h"
#include "kontoauszug.h"
#include "ui/einlesefenster.h"
#include "ui/regelfenster.h"
#include "ui/umsatzfenster.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>

namespace {
enum Spalte { Datum, Betrag_, Gegenseite, Zweck, Zuordnung, Grund, RegelMerken };

const QString k_datei = QStringLiteral("auszug.xml");

// The preview, opened with Ctrl+I on the file given.
Einlesefenster *oeffneVorschau(Fenstertest &t, const QString &datei = k_datei)
{
    // The last one closed is gone first.
    if (!QTest::qWaitFor([&t] { return !t.form->findChild<Einlesefenster *>(); }))
        return nullptr;
    Meldungen::setzeNaechstenPfad(datei);
    QTest::keyClick(t.ui->Eingabe, Qt::Key_I, Qt::ControlModifier);
    return t.form->findChild<Einlesefenster *>();
}

// The rows of the preview: counterpart and reason.
int bereitsEingelesene(Einlesefenster *v)
{
    const QAbstractItemModel *m = v->modell();
    int n = 0;
    for (int r = 0; r < m->rowCount(); ++r)
        n += m->index(r, Grund).data().toString() == QStringLiteral("bereits eingelesen") ? 1 : 0;
    return n;
}

QStringList gruende(Einlesefenster *v)
{
    QStringList aus;
    const QAbstractItemModel *m = v->modell();
    for (int r = 0; r < m->rowCount(); ++r)
        aus << m->index(r, Gegenseite).data().toString() + u':' + m->index(r, Grund).data().toString();
    return aus;
}

int zeileVon(const QAbstractItemModel *m, const QString &gegenseite)
{
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, Gegenseite).data().toString() == gegenseite)
            return r;
    return -1;
}

QString wert(QListWidget *liste, int zeile) { return liste->item(zeile)->text().trimmed(); }

// Clicks Übernehmen; false when the preview has no such button or it is
// disabled (taking the file would change nothing).
bool uebernimm(Einlesefenster *v)
{
    QPushButton *knopf = nullptr;
    for (QPushButton *k : v->findChildren<QPushButton *>())
        if (k->text() == QStringLiteral("Übernehmen"))
            knopf = k;
    if (!knopf || !knopf->isEnabled())
        return false;
    Fenstertest::klicke(knopf);
    return true;
}

// The rows the file books into: expenses 3, 5 and 7, income 1, account 2.
QStringList gebucht(Fenstertest &t)
{
    return {wert(t.ui->AusWerte, 2), wert(t.ui->AusWerte, 4), wert(t.ui->AusWerte, 6), wert(t.ui->EinWerte, 0),
            wert(t.ui->KontoWerte, 1)};
}

// Those rows on the month begun, and with the file taken.
const QStringList k_vorher(5, QStringLiteral("0,00"));
const QStringList k_nachher{"42,50", "7,00", "19,99", "2.500,00", "1.234,56"};

// The story of one file, told up to a step: the month begun with the file and
// the household's rules beside it; the file taken with Buchladen assigned by
// hand to expense 7 and remembered as a rule; that taken back with Ctrl+Z;
// the file taken again; the month saved. The steps before `bis` must have
// shown their outcome (false otherwise); that of `bis` is for its test to check.
enum class schritt { Beginnen, VonHandUebernehmen, Zuruecknehmen, WiederUebernehmen, Speichern };

bool geschichte(Fenstertest &t, schritt bis)
{
    Fenstertest::schreibe(k_datei, Kontoauszug2004::camt());
    Fenstertest::schreibe(QStringLiteral("umsatzregeln.txt"), Kontoauszug2004::regeln());
    if (!t.beginneMonat())
        return false;
    if (bis == schritt::Beginnen)
        return true;
    if (gebucht(t) != k_vorher)
        return false;

    Einlesefenster *v = oeffneVorschau(t);
    if (!v || !QTest::qWaitFor([v] { return v->isVisible(); }))
        return false;
    QAbstractItemModel *m = v->modell();
    const int buch = zeileVon(m, QStringLiteral("Buchladen"));
    if (buch < 0 || !m->setData(m->index(buch, Zuordnung), QStringLiteral("Ausgabe 7"), Qt::EditRole)
        || !m->setData(m->index(buch, RegelMerken), Qt::Checked, Qt::CheckStateRole) || !uebernimm(v))
        return false;
    if (bis == schritt::VonHandUebernehmen)
        return true;
    if (!QTest::qWaitFor([&t] { return gebucht(t) == k_nachher; }))
        return false;

    QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
    if (bis == schritt::Zuruecknehmen)
        return true;
    if (gebucht(t) != k_vorher)
        return false;

    v = oeffneVorschau(t);
    if (!v || !uebernimm(v))
        return false;
    if (bis == schritt::WiederUebernehmen)
        return true;
    if (!QTest::qWaitFor([&t] { return gebucht(t) == k_nachher; }))
        return false;

    Fenstertest::klicke(t.ui->Speichere);
    return true;
}

// August's journal, as a month saved before would have left it: the grocer
// three times to expense 3, the café twice to expense 5 and once to 6; and
// rules that know only the employer.
void lernfaelle()
{
    Kontoauszug a;
    const auto neu = [&](const char *name, const char *zweck) {
        Umsatz u;
        u.konto = QString::fromLatin1(Kontoauszug2004::Iban);
        u.buchungstag = QDate(2004, 8, 2 + int(a.umsaetze.size()));
        u.betrag = Betrag::ausEinheiten(-50000);
        u.waehrung = QStringLiteral("EUR");
        u.gegenseite = QString::fromUtf8(name);
        u.zweck = QString::fromUtf8(zweck);
        a.umsaetze.append(u);
    };
    for (int i = 0; i < 3; ++i)
        neu("Markt am Eck", "Zweck Markt am Eck");
    for (int i = 0; i < 3; ++i)
        neu("Cafe Bohne", "Zweck Cafe Bohne");
    Einlesung august(a, {}, {2004, 8}, {});
    for (int i = 0; i < 6; ++i)
        august.setzeZiel(i, Umsatzziel{Umsatzziel::Ausgabe, i < 3 ? 3 : i < 5 ? 5 : 6});
    Fenstertest::schreibe(QStringLiteral("200408.umsaetze.csv"),
                          JournalAlsCsv(august.journalzeilen(Testhilfe::kategorienamen())));
    Fenstertest::schreibe(QStringLiteral("umsatzregeln.txt"), "# Regeln\nGegenseite;ist;Arbeitgeber GmbH;E1\n");
    Fenstertest::schreibe(k_datei, Kontoauszug2004::camt());
}

// A statement of the account with the entries given (Kontoauszug2004::eintrag).
QByteArray camtMit(const QByteArray &eintraege)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt>"
           "<Id>1</Id><Acct><Id><IBAN>"
           + Kontoauszug2004::Iban + "</IBAN></Id></Acct>\n" + eintraege + "</Stmt></BkToCstmrStmt></Document>\n";
}

QLabel *label(Einlesefenster *v, const char *name) { return v->findChild<QLabel *>(QLatin1String(name)); }

// A new window in the same folder, shown, with the saved month opened.
bool neuesFensterOeffnet(Fenstertest &t)
{
    t.neuesFenster();
    if (!t.zeige())
        return false;
    Fenstertest::klicke(t.ui->Oeffne);
    return true;
}
} // namespace

class TestEinlesen : public QObject
{
    Q_OBJECT

private slots:
    void init() { Meldungen::setzeAntwortmodus(true); }

    // Without a sheet, and while the previous month's balances are asked
    // for, there is nothing to take a file into: no file is asked for.
    void ohneBlattKeinEinlesen()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        Fenstertest::schreibe(k_datei, Kontoauszug2004::camt());
        QTest::keyClick(t.ui->JahrMonat, Qt::Key_I, Qt::ControlModifier);
        Fenstertest::klicke(t.ui->Neu); // no previous month: its balances are asked for
        QTest::keyClick(t.ui->Eingabe, Qt::Key_I, Qt::ControlModifier);
        const QStringList texte = Fenstertest::gezeigt();
        QCOMPARE(texte.count(QStringLiteral("Bitte zuerst den Monat mit Neu beginnen oder mit Öffnen laden.")), 1);
        // While they are asked for, the hint says what to do instead.
        QCOMPARE(texte.last(), QStringLiteral("Bitte zuerst die Kontostände vom Ende des Vormonats eingeben."));
        QVERIFY(!t.form->findChild<Einlesefenster *>());
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // The preview of a file: each entry with its reason; a target chosen by
    // hand makes "Regel merken" available.
    void vorschauUndZielVonHand()
    {
        Fenstertest t;
        QVERIFY(geschichte(t, schritt::Beginnen));
        Einlesefenster *v = oeffneVorschau(t);
        QVERIFY(v);
        QTRY_VERIFY(v->isVisible());
        QCOMPARE(gruende(v),
                 (QStringList{"Markt am Eck:Regel 2", "Buchladen:nicht zugeordnet", "Arbeitgeber GmbH:Regel 3",
                              "Cafe Bohne:Regel 4", "Cafe Bohne:Regel 4", "Markt am Eck:anderer Monat"}));
        // Buchladen by hand to expense 7, with a rule for next time.
        QAbstractItemModel *m = v->modell();
        const int buch = zeileVon(m, QStringLiteral("Buchladen"));
        QVERIFY(!(m->flags(m->index(buch, RegelMerken)) & Qt::ItemIsEnabled));
        QVERIFY(m->setData(m->index(buch, Zuordnung), QStringLiteral("Ausgabe 7"), Qt::EditRole));
        QCOMPARE(m->index(buch, Grund).data().toString(), QStringLiteral("von Hand"));
        QVERIFY(m->flags(m->index(buch, RegelMerken)) & Qt::ItemIsEnabled);
        QVERIFY(m->setData(m->index(buch, RegelMerken), Qt::Checked, Qt::CheckStateRole));
        v->reject();
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // Übernehmen books the entries and writes the rule first, after the
    // file's leading comment.
    void uebernehmenMitRegel()
    {
        Fenstertest t;
        QVERIFY(geschichte(t, schritt::VonHandUebernehmen));
        QTRY_COMPARE(gebucht(t), k_nachher);
        QCOMPARE(t.form->blatt().eingelesen, 5);
        QVERIFY(Fenstertest::lies(QStringLiteral("umsatzregeln.txt"))
                    .startsWith("# Regeln des Haushalts\nGegenseite;ist;Buchladen;A7\nGegenseite;enthält;Markt;A3\n"));
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // Ctrl+Z takes back the whole file, and with it its entries.
    void rueckgaengigNimmtDieDateiZurueck()
    {
        Fenstertest t;
        QVERIFY(geschichte(t, schritt::Zuruecknehmen));
        QCOMPARE(gebucht(t), k_vorher);
        QCOMPARE(t.form->blatt().eingelesen, 0);
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // Taken again after the undo: the remembered rule assigns Buchladen now.
    void gemerkteRegelOrdnetZu()
    {
        Fenstertest t;
        QVERIFY(geschichte(t, schritt::Zuruecknehmen));
        Einlesefenster *v = oeffneVorschau(t);
        QVERIFY(v);
        QCOMPARE(gruende(v).at(1), QStringLiteral("Buchladen:Regel 2"));
        QVERIFY(uebernimm(v));
        QTRY_COMPARE(gebucht(t), k_nachher);
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // Speichern writes the month's journal beside the month.
    void speichernSchreibtDasJournal()
    {
        Fenstertest t;
        QVERIFY(geschichte(t, schritt::Speichern));
        for (const Meldungen::Eintrag &e : Meldungen::nimmGezeigte())
            QCOMPARE(e.art, Meldungen::Art::Dateiwahl); // no question, no error
        QVERIFY(!t.form->blatt().Geaendert());
        const QByteArray journal = Fenstertest::lies(QStringLiteral("200410.umsaetze.csv"));
        QVERIFY(journal.startsWith("\xEF\xBB\xBF"
                                   "Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;"
                                   "Grund;Schlüssel;Ziel;Referenz;Konto;IBAN;Gläubiger-ID;Mandat\r\n"));
        // The header, the five entries of October and the day of the balance taken.
        QCOMPARE(journal.count("\r\n"), 7);
        QVERIFY(journal.endsWith("31.10.2004;1234,56;EUR;;;Kontostand;Kontostand;;Kontostand 2;;;;;\r\n"));
        QVERIFY(journal.contains("06.10.2004;-19,99;EUR;Buchladen;Zweck Buchladen;Ausgabe 7;Regel 2;"));
        // The target the entry took, and the kind of file it came from.
        QVERIFY(journal.contains("|buchladen|1;A7;camt.053:"));
        QVERIFY(!journal.contains("30.09.2004"));
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // The same file again adds nothing in the window that saved it.
    void nochmalImSelbenFenster()
    {
        Fenstertest t;
        QVERIFY(geschichte(t, schritt::Speichern));
        Einlesefenster *v = oeffneVorschau(t);
        QVERIFY(v);
        QCOMPARE(bereitsEingelesene(v), 5);
        QCOMPARE(v->findChild<QLabel *>(QStringLiteral("ueberblick"))->text(),
                 QStringLiteral("0 zugeordnet, 0 offen – 6 Umsätze: 5 bereits eingelesen, 1 anderer Monat"));
        QCOMPARE(v->findChild<QLabel *>(QStringLiteral("nichtsZuBuchen"))->text(),
                 QStringLiteral("Nichts zu buchen: 5 Umsätze sind bereits eingelesen und 1 Umsatz gehört zu einem "
                                "anderen Monat."));
        // Nothing to take: Übernehmen disabled, its key (Enter) does nothing.
        QVERIFY(!uebernimm(v));
        QTest::keyClick(v, Qt::Key_Return);
        QVERIFY(v->isVisible());
        v->reject();
        QCOMPARE(gebucht(t), k_nachher);
        QVERIFY(!t.form->blatt().Geaendert());
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // Nor in a new window that opens the saved month.
    void nochmalInNeuemFenster()
    {
        Fenstertest t;
        QVERIFY(geschichte(t, schritt::Speichern));
        QVERIFY(neuesFensterOeffnet(t));
        QCOMPARE(t.form->blatt().eingelesen, 5);
        Einlesefenster *v = oeffneVorschau(t);
        QVERIFY(v);
        QCOMPARE(bereitsEingelesene(v), 5);
        // The balance offered is the sheet's already: no change either.
        QVERIFY(v->findChild<QCheckBox *>(QStringLiteral("konto2"))->isChecked());
        QVERIFY(!uebernimm(v));
        v->reject();
        QCOMPARE(gebucht(t), k_nachher);
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // The entries of the selected row, in the new window that took the file
    // again to no effect.
    void eingeleseneDerZeile()
    {
        Fenstertest t;
        QVERIFY(geschichte(t, schritt::Speichern));
        QVERIFY(neuesFensterOeffnet(t));
        Einlesefenster *v = oeffneVorschau(t);
        QVERIFY(v);
        QVERIFY(!uebernimm(v));
        v->reject();
        Fenstertest::klickeZeile(t.ui->AusWerte, 4);
        QAction *eingelesene = nullptr;
        for (QAction *a : t.form->actions())
            if (a->text() == QStringLiteral("Eingelesene Umsätze …"))
                eingelesene = a;
        QVERIFY(eingelesene);
        eingelesene->trigger();
        auto *liste = t.form->findChild<Umsatzfenster *>();
        QVERIFY(liste);
        auto *tabelle = liste->findChild<QTableView *>();
        QVERIFY(tabelle);
        QCOMPARE(tabelle->model()->rowCount(), 2); // the two coffees
        liste->close();
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // A month whose journal cannot be read is opened locked, as a month file
    // that cannot be read: saving would put an empty journal over it.
    void kaputtesJournalSperrt()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        const QByteArray kaputt = "Buchungstag;Betrag\r\nkein Journal\r\n";
        Fenstertest::schreibe(QStringLiteral("200410.umsaetze.csv"), kaputt);
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.ui->Oeffne);
        const QStringList texte = Fenstertest::gezeigt();
        QCOMPARE(texte.size(), 1);
        QVERIFY2(texte.at(0).contains(QStringLiteral("200410.umsaetze.csv")), qPrintable(texte.at(0)));
        QVERIFY(!t.ui->Speichere->isEnabled());
        QTest::keyClick(t.ui->Eingabe, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(Fenstertest::gezeigt(),
                 QStringList{QStringLiteral("Bitte zuerst den Monat mit Neu beginnen oder mit Öffnen laden.")});
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.umsaetze.csv")), kaputt);
    }

    // Ende with the rules window holding changes: it asks first, and No keeps both open.
    void regelfensterFragtBeimSchliessen()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        QAction *regeln = nullptr;
        for (QAction *a : t.form->actions())
            if (a->text() == QStringLiteral("Zuordnungsregeln …"))
                regeln = a;
        QVERIFY(regeln);
        regeln->trigger();
        auto *fenster = t.form->findChild<Regelfenster *>();
        QVERIFY(fenster);
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        auto *einfuegen = fenster->findChild<QPushButton *>(QStringLiteral("hinzufuegen"));
        QVERIFY(einfuegen);
        Fenstertest::klicke(einfuegen);
        QVERIFY(fenster->geaendert());
        Fenstertest::gezeigt();
        QVERIFY(!t.form->close());
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QString::fromUtf8(Regelfenster::VerwerfenFrage)});
        QVERIFY(fenster->isVisible());
        QVERIFY(t.form->isVisible());
    }

    // Learned from August: the grocer's line says why in its tip and to a
    // screen reader; the café's lines are open with a guess that
    // Strg+Enter takes; the counts follow, F8 and Umschalt+F8 step through
    // the open lines only; "Regel merken" is not offered where learning
    // proposes the target chosen, and for the café, which has gone to two
    // targets, it proposes a word of the purpose, whose text can be changed
    // before the rule is written.
    void gelernteZeilen()
    {
        Fenstertest t;
        lernfaelle();
        QVERIFY(t.beginneMonat());
        Einlesefenster *v = oeffneVorschau(t);
        QVERIFY(v);
        QTRY_VERIFY(v->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(v));
        Einlesemodell *m = v->modell();
        const QStringList &namen = m->zuordnungen();
        QCOMPARE(gruende(v), (QStringList{"Markt am Eck:gelernt", "Buchladen:nicht zugeordnet",
                                          "Arbeitgeber GmbH:Regel 2", "Cafe Bohne:nicht zugeordnet",
                                          "Cafe Bohne:nicht zugeordnet", "Markt am Eck:anderer Monat"}));
        const QString warum = QStringLiteral("gelernt: 3 frühere Umsätze dieses Namens gingen an ") + namen.at(2);
        QCOMPARE(m->index(0, Grund).data(Qt::ToolTipRole).toString(), warum);
        auto *tabelle = v->findChild<QTableView *>(QStringLiteral("umsaetze"));
        QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(tabelle);
        QCOMPARE(zugang->tableInterface()->cellAt(0, Grund)->text(QAccessible::Description), warum);
        // The guess, quieter than a choice, in words as well.
        const QString vorschlag = QStringLiteral("Vorschlag: ") + namen.at(4);
        QCOMPARE(m->index(3, Zuordnung).data().toString(), vorschlag);
        QVERIFY(m->index(3, Zuordnung).data(Qt::ForegroundRole).isValid());
        QVERIFY(zugang->tableInterface()
                    ->cellAt(3, Zuordnung)
                    ->text(QAccessible::Description)
                    .startsWith(vorschlag
                                + QStringLiteral(" (2 frühere Umsätze dieses Namens gingen dorthin, 1 anderswohin)")));
        QCOMPARE(m->index(1, Zuordnung).data().toString(), QStringLiteral("nicht zugeordnet"));

        auto *zaehler = v->findChild<QLabel *>(QStringLiteral("ueberblick"));
        QCOMPARE(zaehler->text(),
                 QStringLiteral("2 zugeordnet, 3 offen – 6 Umsätze: 2 gebucht, 3 offen, 1 anderer Monat"));
        // F8 from the first line: the open ones, round to the start; Umschalt+F8 back.
        QCOMPARE(tabelle->currentIndex().row(), 0);
        QList<int> zeilen;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(tabelle, Qt::Key_F8);
            zeilen << tabelle->currentIndex().row();
        }
        QCOMPARE(zeilen, (QList<int>{1, 3, 4, 1}));
        QTest::keyClick(tabelle, Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(tabelle->currentIndex().row(), 4);
        QCOMPARE(tabelle->currentIndex().column(), int(Zuordnung));
        // The button as well, wherever the focus was.
        auto *knopf = v->findChild<QPushButton *>(QStringLiteral("naechsteOffene"));
        Fenstertest::klicke(knopf);
        QCOMPARE(tabelle->currentIndex().row(), 1);
        QCOMPARE(v->focusWidget(), tabelle);

        // Strg+Enter takes the guess: a choice by hand. Where there is none, nothing.
        QTest::keyClick(tabelle, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(m->index(1, Grund).data().toString(), QStringLiteral("nicht zugeordnet"));
        QTest::keyClick(tabelle, Qt::Key_F8);
        QCOMPARE(tabelle->currentIndex().row(), 3);
        QTest::keyClick(tabelle, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(v->isVisible());
        QCOMPARE(m->index(3, Zuordnung).data().toString(), namen.at(4));
        QCOMPARE(m->index(3, Grund).data().toString(), QStringLiteral("von Hand"));
        QCOMPARE(zaehler->text(),
                 QStringLiteral("3 zugeordnet, 2 offen – 6 Umsätze: 3 gebucht, 2 offen, 1 anderer Monat"));
        QCOMPARE(m->index(4, Zuordnung).data().toString(), vorschlag); // two targets still

        // The grocer by hand elsewhere: a rule on its name would send all its
        // entries there, and its purpose has no word of its own ("Zweck" alone
        // leads to the grocer's target): no rule. Back to what learning says:
        // none either.
        QVERIFY(m->setData(m->index(0, Zuordnung), namen.at(3)));
        QVERIFY(!(m->flags(m->index(0, RegelMerken)) & Qt::ItemIsEnabled));
        QVERIFY(m->setData(m->index(0, Zuordnung), namen.at(2)));
        QCOMPARE(m->index(0, Grund).data().toString(), QStringLiteral("von Hand"));
        QVERIFY(!(m->flags(m->index(0, RegelMerken)) & Qt::ItemIsEnabled));
        QVERIFY(!m->setData(m->index(0, RegelMerken), Qt::Checked, Qt::CheckStateRole));

        // The café has gone to two targets: a rule on the purpose's word,
        // not on the name; its text changed with Umschalt+F2.
        tabelle->setCurrentIndex(m->index(3, Zuordnung));
        QTest::keyClick(tabelle, Qt::Key_Space);
        QCOMPARE(m->index(3, RegelMerken).data().toString(), QStringLiteral("Zweck enthält zweck"));
        QTest::keyClick(tabelle, Qt::Key_F2, Qt::ShiftModifier);
        QPointer<QLineEdit> zeile = qobject_cast<QLineEdit *>(tabelle->indexWidget(m->index(3, RegelMerken)));
        QVERIFY(zeile);
        QCOMPARE(zeile->text(), QStringLiteral("zweck"));
        zeile->selectAll();
        QTest::keyClicks(zeile, QStringLiteral("Kaffee Bohne"));
        QTest::keyClick(zeile, Qt::Key_Return);
        QTRY_VERIFY(!zeile);
        QVERIFY(v->isVisible());
        QCOMPARE(m->index(3, RegelMerken).data().toString(), QStringLiteral("Zweck enthält Kaffee Bohne"));
        QVERIFY(uebernimm(v));
        QTRY_VERIFY(Fenstertest::lies(QStringLiteral("umsatzregeln.txt"))
                        .startsWith("# Regeln\nZweck;enthält;Kaffee Bohne;A5\nGegenseite;ist;Arbeitgeber GmbH;E1\n"));
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // A file whose seven entries all belong to September: counted as such,
    // one sentence says why nothing is booked, Übernehmen is disabled.
    // The preview shows the month's forecast with its entries taken: beside
    // the sums and in a sentence, from the earlier month's journal, and
    // follows a target chosen.
    void prognoseInDerVorschau()
    {
        Fenstertest t;
        lernfaelle();
        QVERIFY(t.beginneMonat());
        Einlesefenster *v = oeffneVorschau(t);
        QVERIFY(v);
        QTRY_VERIFY(v->isVisible());
        QVERIFY(v->prognose());
        const Monatsprognose p = *v->prognose();
        QCOMPARE(p.verlaufsmonate, 1);
        Betrag ausgaben;
        for (const Journalzeile &z : v->einlesung().journalzeilen(Testhilfe::kategorienamen()))
            if (const auto a = AnteilAn(z.umsatz.betrag, z.ziel); a && a->ausgabe)
                ausgaben += a->betrag;
        QCOMPARE(p.ausgaben.bisher, ausgaben);
        QLabel *satz = label(v, "prognose");
        QVERIFY(satz->isVisible());
        QVERIFY2(
            satz->text().startsWith(QStringLiteral("Prognose des Monats mit diesen Umsätzen, Stand %1: Ausgaben %2")
                                        .arg(p.heute.toString(QStringLiteral("dd.MM.yyyy")), Prognosetext(p.ausgaben))),
            qPrintable(satz->text()));
        QVERIFY(satz->text().contains(QStringLiteral("zu wenige frühere Monate")));
        auto *summen = v->findChild<QTableWidget *>(QStringLiteral("summen"));
        QCOMPARE(summen->horizontalHeaderItem(4)->text(), QStringLiteral("Prognose"));

        QAbstractItemModel *m = v->modell();
        const int buch = zeileVon(m, QStringLiteral("Buchladen"));
        QVERIFY(m->setData(m->index(buch, Zuordnung), QStringLiteral("Ausgabe 7"), Qt::EditRole));
        QCOMPARE(v->prognose()->ausgabe[6].bisher, Betrag() - v->einlesung().zeile(buch).umsatz.betrag);
        const QList<QTableWidgetItem *> zeile7 = summen->findItems(QStringLiteral("Ausgabe 7"), Qt::MatchExactly);
        QCOMPARE(zeile7.size(), 1);
        QCOMPARE(summen->item(zeile7.first()->row(), 4)->text(), Prognosetext(v->prognose()->ausgabe[6]));
        QCOMPARE(v->prognose()->ausgaben.bisher, ausgaben);
    }

    void nurAndereMonate()
    {
        Fenstertest t;
        QByteArray eintraege;
        for (int tag = 1; tag <= 7; ++tag)
            eintraege +=
                Kontoauszug2004::eintrag("5.00", "DBIT", "2004-09-0" + QByteArray::number(tag), "Markt am Eck");
        Fenstertest::schreibe(k_datei, camtMit(eintraege));
        Fenstertest::schreibe(QStringLiteral("umsatzregeln.txt"), Kontoauszug2004::regeln());
        QVERIFY(t.beginneMonat());
        Einlesefenster *v = oeffneVorschau(t);
        QVERIFY(v);
        QTRY_VERIFY(v->isVisible());
        QCOMPARE(label(v, "ueberblick")->text(),
                 QStringLiteral("0 zugeordnet, 0 offen – 7 Umsätze: 7 aus anderen Monaten"));
        QVERIFY(label(v, "nichtsZuBuchen")->isVisible());
        QCOMPARE(label(v, "nichtsZuBuchen")->text(),
                 QStringLiteral("Nichts zu buchen: alle 7 Umsätze gehören zu anderen Monaten."));
        QVERIFY(!label(v, "regelfehler")->isVisible());
        QVERIFY(!uebernimm(v));
        QTest::keyClick(v, Qt::Key_Return);
        QVERIFY(v->isVisible());
        v->reject();
        QCOMPARE(t.form->blatt().eingelesen, 0);
        QVERIFY(!t.form->blatt().Geaendert());
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // An open line says where its money goes once the balances are in: into
    // expense 20 by the correction, or, without it, nowhere. A line with a
    // target says nothing of it; where something is booked, no sentence.
    void offeneZeileUndKorrektur()
    {
        Fenstertest t;
        QVERIFY(geschichte(t, schritt::Beginnen));
        for (const bool an : {true, false}) {
            if (t.ui->Autokorrektur->isChecked() != an)
                Fenstertest::klicke(t.ui->Autokorrektur);
            QCOMPARE(t.ui->Autokorrektur->isChecked(), an);
            Einlesefenster *v = oeffneVorschau(t);
            QVERIFY(v);
            QTRY_VERIFY(v->isVisible());
            QVERIFY(!label(v, "nichtsZuBuchen")->isVisible());
            const QAbstractItemModel *m = v->modell();
            const int buch = zeileVon(m, QStringLiteral("Buchladen"));
            const QString hinweis =
                an ? QStringLiteral("nicht zugeordnet: Autokorrektur bucht den Betrag in 'Ausgabe 20', sobald die "
                                    "Kontostände eingetragen sind")
                   : QStringLiteral("nicht zugeordnet: ohne Autokorrektur bleibt der Betrag als Fehler stehen, "
                                    "sobald die Kontostände eingetragen sind");
            QCOMPARE(m->index(buch, Grund).data(Qt::ToolTipRole).toString(), hinweis);
            auto *tabelle = v->findChild<QTableView *>(QStringLiteral("umsaetze"));
            QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(tabelle);
            QVERIFY(
                zugang->tableInterface()->cellAt(buch, Zuordnung)->text(QAccessible::Description).contains(hinweis));
            // The grocer has a rule: its tip is its purpose.
            QCOMPARE(m->index(0, Grund).data(Qt::ToolTipRole).toString(), QStringLiteral("Zweck Markt am Eck"));
            v->reject();
        }
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // Rule lines that cannot be read are named in the preview, with no box;
    // rules saved without them take the note away.
    void regelfehlerInDerVorschau()
    {
        Fenstertest t;
        QVERIFY(geschichte(t, schritt::Beginnen));
        Fenstertest::schreibe(QStringLiteral("umsatzregeln.txt"),
                              Kontoauszug2004::regeln() + "Zweck;hat;x;A1\nGegenseite;ist;Buchladen;A21\n");
        Meldungen::nimmGezeigte();
        Einlesefenster *v = oeffneVorschau(t);
        QVERIFY(v);
        QTRY_VERIFY(v->isVisible());
        QVERIFY(Fenstertest::gezeigt().filter(QStringLiteral("ungültig")).isEmpty());
        QLabel *fehler = label(v, "regelfehler");
        QVERIFY(fehler->isVisible());
        QCOMPARE(
            fehler->text(),
            QStringLiteral("2 Zeilen der Regeln ordnen nichts zu:\n"
                           "Regel in Zeile 6 ungültig: unbekannter Vergleich 'hat'\n"
                           "Regel in Zeile 7 ungültig: unbekanntes Ziel 'A21' (A1…A20, E1…E20, K1…K6, ignorieren)"));
        // The other rules still assign.
        QCOMPARE(gruende(v).first(), QStringLiteral("Markt am Eck:Regel 2"));
        v->wendeRegelnAn(Umsatzregeln::ausText(QString::fromUtf8(Kontoauszug2004::regeln())));
        QVERIFY(!fehler->isVisible());
        v->reject();
        QCOMPARE(Meldungen::unerwartete(), 0);
    }

    // A file dropped onto the window opens its preview.
    void dateiFallenLassen()
    {
        Fenstertest t;
        Fenstertest::schreibe(k_datei, Kontoauszug2004::camt());
        QVERIFY(t.beginneMonat());
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(t.dir.filePath(k_datei))});
        QDragEnterEvent betreten(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.form.get(), &betreten);
        QVERIFY(betreten.isAccepted());
        QDropEvent fallen(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.form.get(), &fallen);
        QVERIFY(fallen.isAccepted());
        Einlesefenster *v = nullptr;
        QTRY_VERIFY((v = t.form->findChild<Einlesefenster *>()));
        QCOMPARE(v->modell()->rowCount(), 6);
        v->reject();
        QCOMPARE(t.form->blatt().eingelesen, 0);
    }
};

QTEST_MAIN(TestEinlesen)
#include "test_einlesen.moc"
