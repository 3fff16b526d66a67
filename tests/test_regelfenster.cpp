// The rules window on a real rules file, driven as a person would: a rule
// added, its text typed, its comparison chosen from the list, moved with
// Alt+Up and a button, an invalid line corrected and one removed with Del,
// Testen against a few entries, Speichern, and the question on closing.
#include "testhilfe.h"
#include "ui/meldungen.h"
#include "ui/regelfenster.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QByteArray Vorlage = "# Regeln des Haushalts\n"
                           "# Feld;Vergleich;Text;Ziel\n"
                           "\n"
                           "Zweck;enthält;miete;A1 # die Wohnung\n"
                           "# Supermärkte\n"
                           "Gegenseite;enthält;rewe;A3\n"
                           "Zweck;hat;x;A1\n"
                           "Alles;enthält;lohn;E1\n";

QStringList kategorien()
{
    QStringList namen;
    for (int k = 1; k <= 20; ++k)
        namen << QStringLiteral("Ausgabe %1").arg(k);
    for (int k = 1; k <= 20; ++k)
        namen << QStringLiteral("Einnahme %1").arg(k);
    namen[2] = QStringLiteral("Lebensmittel");
    return namen;
}

Umsatz umsatz(const char *tag, qint64 cent, const char *gegenseite, const char *zweck)
{
    Umsatz u;
    u.buchungstag = QDate::fromString(QString::fromLatin1(tag), Qt::ISODate);
    u.betrag = Betrag::ausEinheiten(cent * 100);
    u.waehrung = QStringLiteral("EUR");
    u.gegenseite = QString::fromUtf8(gegenseite);
    u.zweck = QString::fromUtf8(zweck);
    return u;
}

const QList<Umsatz> Umsaetze{umsatz("2026-11-03", -1250, "EDEKA", "Einkauf"),
                             umsatz("2026-11-04", -3000, "REWE Markt", "Einkauf"),
                             umsatz("2026-11-27", 250000, "Firma GmbH", "Lohn November"),
                             umsatz("2026-11-30", -70000, "Lohnsteuerhilfe", "Miete Büro")};

template <typename T> T *in(QWidget *fenster, const char *name)
{
    T *w = fenster->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Enter in a cell's editor; the delegate takes the value over once the event
// loop runs. False when the editor did not close.
bool bestaetige(QWidget *editor)
{
    QPointer<QWidget> offen(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !offen || !offen->isVisible(); });
}

void klicke(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }

QStringList gezeigt()
{
    QStringList texte;
    for (const auto &e : Meldungen::nimmGezeigte())
        texte << e.text;
    return texte;
}

// The texts of a table's row as shown.
QStringList zeile(const QAbstractItemModel *m, int z)
{
    QStringList texte;
    for (int s = 0; s < m->columnCount(); ++s)
        texte << m->index(z, s).data().toString();
    return texte;
}

QStringList zeile(const QTableWidget *t, int z)
{
    QStringList texte;
    for (int s = 0; s < t->columnCount(); ++s)
        texte << t->item(z, s)->text();
    return texte;
}

// The window on the rules file `inhalt` (none: no file) in a folder of its own.
struct Fenster
{
    QTemporaryDir dir;
    QString pfad = dir.filePath(QLatin1String(UmsatzregelnName));
    std::unique_ptr<Regelfenster> f;
    QTableView *tabelle;
    QAbstractItemModel *modell;

    explicit Fenster(const QByteArray &inhalt = Vorlage, const QStringList &namen = kategorien(),
                     const QList<Merkregel> &vorgemerkt = {})
    {
        if (!inhalt.isNull() && !Testhilfe::schreibeDatei(pfad, inhalt))
            qFatal("rules file not written");
        f = std::make_unique<Regelfenster>(pfad, Umsaetze, namen, nullptr, vorgemerkt);
        tabelle = in<QTableView>(f.get(), "regeln");
        modell = tabelle->model();
    }

    // Shows the window and waits until it has the keyboard.
    bool zeige()
    {
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            return false;
        f->activateWindow(); // there is no window manager to do it
        return QTest::qWaitForWindowActive(f.get());
    }

    void waehle(int z, int s)
    {
        tabelle->setFocus();
        tabelle->setCurrentIndex(modell->index(z, s));
    }

    // The focused editor of the current cell, opened with F2.
    QWidget *oeffneEditor()
    {
        QTest::keyClick(tabelle, Qt::Key_F2);
        return QApplication::focusWidget();
    }
};
} // namespace

class TestRegelfenster : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
        Meldungen::setzeAntwortmodus(true);
    }

    void cleanup()
    {
        QCOMPARE(Meldungen::unerwartete(), 0);
        QCOMPARE(Meldungen::offeneAntworten(), 0);
        Meldungen::setzeAntwortmodus(false);
    }

    // The rules in file order: targets by their names, an invalid line
    // across the row with its error, each rule's line in the header.
    void zeigtDieRegeln()
    {
        Fenster t;
        QVERIFY(t.zeige());
        QCOMPARE(t.f->windowTitle(), QStringLiteral("Zuordnungsregeln"));
        QCOMPARE(t.modell->rowCount(), 4);
        QStringList kopf;
        for (int s = 0; s < t.modell->columnCount(); ++s)
            kopf << t.modell->headerData(s, Qt::Horizontal).toString();
        QCOMPARE(kopf, (QStringList{"Feld", "Vergleich", "Text", "Ziel"}));
        QStringList zeilen;
        for (int z = 0; z < t.modell->rowCount(); ++z)
            zeilen << t.modell->headerData(z, Qt::Vertical).toString();
        QCOMPARE(zeilen, (QStringList{"4", "6", "7", "8"}));
        QCOMPARE(zeile(t.modell, 0), (QStringList{"Zweck", "enthält", "miete", "A1 Ausgabe 1"}));
        QCOMPARE(zeile(t.modell, 1), (QStringList{"Gegenseite", "enthält", "rewe", "A3 Lebensmittel"}));
        QCOMPARE(zeile(t.modell, 3), (QStringList{"Alles", "enthält", "lohn", "E1 Einnahme 1"}));
        QCOMPARE(t.modell->index(3, 3).data(Qt::EditRole).toString(), QStringLiteral("E1"));
        QCOMPARE(zeile(t.modell, 2).at(0),
                 QStringLiteral("Zweck;hat;x;A1   (Regel in Zeile 7 ungültig: unbekannter Vergleich 'hat')"));
        QCOMPARE(t.tabelle->columnSpan(2, 0), 4);
        QCOMPARE(t.tabelle->columnSpan(1, 0), 1);
        // Transfers and "ignorieren" in the target's list.
        t.waehle(0, Regelmodell::Ziel);
        auto *ziel = qobject_cast<QComboBox *>(t.oeffneEditor());
        QVERIFY(ziel);
        QCOMPARE(ziel->count(), 47 + 4); // and a heading over each group
        QCOMPARE(ziel->currentText(), QStringLiteral("A1 Ausgabe 1"));
        QCOMPARE(ziel->itemText(44), QStringLiteral("Umbuchung auf Konto 2"));
        QCOMPARE(ziel->itemText(50), QStringLiteral("ignorieren"));
        QTest::keyClick(ziel, Qt::Key_Escape);
        QVERIFY(t.f->isVisible()); // Esc closed the list, not the window
        QVERIFY(!t.f->geaendert());
    }

    // Names two targets share: income 1 is called "Umbuchung" like the
    // transfer, "Geschenke" stands on both sides. Rows and the target list
    // say the side.
    void seitenAuseinander()
    {
        QStringList namen = kategorien();
        namen[15] = QStringLiteral("Geschenke");
        namen[20] = QStringLiteral("Umbuchung");
        namen[29] = QStringLiteral("Geschenke");
        Fenster t("Gegenseite;ist;a;A16\nGegenseite;ist;b;E10\nGegenseite;ist;c;E1\nGegenseite;ist;d;K2\n"
                  "Gegenseite;ist;e;A3\n",
                  namen);
        QVERIFY(t.zeige());
        QStringList ziele;
        for (int z = 0; z < t.modell->rowCount(); ++z)
            ziele << t.modell->index(z, Regelmodell::Ziel).data().toString();
        QCOMPARE(ziele, (QStringList{"A16 Geschenke (Ausgabe)", "E10 Geschenke (Einnahme)", "E1 Umbuchung (Einnahme)",
                                     "Umbuchung auf Konto 2", "A3 Lebensmittel"}));
        QCOMPARE(t.modell->index(2, Regelmodell::Ziel).data(Qt::EditRole).toString(), QStringLiteral("E1"));
        t.waehle(0, Regelmodell::Ziel);
        auto *ziel = qobject_cast<QComboBox *>(t.oeffneEditor());
        QVERIFY(ziel);
        QCOMPARE(ziel->currentText(), QStringLiteral("A16 Geschenke (Ausgabe)"));
        QCOMPARE(ziel->itemText(22), QStringLiteral("E1 Umbuchung (Einnahme)"));
        QCOMPARE(ziel->itemText(31), QStringLiteral("E10 Geschenke (Einnahme)"));
        QCOMPARE(ziel->itemText(43), QStringLiteral("Umbuchung auf Konto 1"));
        QTest::keyClick(ziel, Qt::Key_Escape);
        QVERIFY(!t.f->geaendert());
    }

    // Added, typed, chosen, moved, corrected, removed, tested and saved:
    // the file changes in those lines only.
    void bearbeitenTestenSpeichern()
    {
        Fenster t;
        QVERIFY(t.zeige());
        QSignalSpy gespeichert(t.f.get(), &Regelfenster::gespeichert);
        // A new rule after "rewe"; typing goes into its text.
        t.waehle(1, Regelmodell::Feld);
        klicke(in<QPushButton>(t.f.get(), "hinzufuegen"));
        QCOMPARE(t.modell->rowCount(), 5);
        QCOMPARE(zeile(t.modell, 2), (QStringList{"Gegenseite", "enthält", "", "A1 Ausgabe 1"}));
        QCOMPARE(t.tabelle->currentIndex(), t.modell->index(2, Regelmodell::Text));
        QVERIFY(t.f->geaendert());
        QCOMPARE(t.f->windowTitle(), QStringLiteral("Zuordnungsregeln (geändert)"));
        t.tabelle->setFocus();
        QTest::keyClick(t.tabelle, Qt::Key_E);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        QTest::keyClicks(editor, QStringLiteral("deka"));
        QVERIFY(bestaetige(editor));
        QCOMPARE(t.modell->index(2, Regelmodell::Text).data().toString(), QStringLiteral("edeka"));
        // The comparison from its list, the target through the model.
        t.waehle(2, Regelmodell::Vergleich);
        auto *vergleich = qobject_cast<QComboBox *>(t.oeffneEditor());
        QVERIFY(vergleich);
        QCOMPARE(vergleich->count(), 4);
        QTest::keyClick(vergleich, Qt::Key_Down);
        QVERIFY(bestaetige(vergleich));
        QCOMPARE(t.modell->index(2, Regelmodell::Vergleich).data().toString(), QStringLiteral("ist"));
        QVERIFY(t.modell->setData(t.modell->index(2, Regelmodell::Ziel), QStringLiteral("A3")));
        QCOMPARE(zeile(t.modell, 2), (QStringList{"Gegenseite", "ist", "edeka", "A3 Lebensmittel"}));
        QCOMPARE(t.f->datei().regeln().at(2).text, QStringLiteral("Gegenseite;ist;edeka;A3"));
        // Alt+Up before "rewe", past the comment; "Nach unten" back.
        t.waehle(2, Regelmodell::Text);
        QTest::keyClick(t.tabelle, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(t.tabelle->currentIndex(), t.modell->index(1, Regelmodell::Text));
        QCOMPARE(t.f->datei().alsText().section(u'\n', 3, 6),
                 QStringLiteral("Zweck;enthält;miete;A1 # die Wohnung\n# Supermärkte\nGegenseite;ist;edeka;A3\n"
                                "Gegenseite;enthält;rewe;A3"));
        klicke(in<QPushButton>(t.f.get(), "nachUnten"));
        QCOMPARE(t.tabelle->currentIndex().row(), 2);
        QCOMPARE(zeile(t.modell, 2).at(2), QStringLiteral("edeka"));
        // The invalid line corrected as raw text, then removed with Del.
        t.waehle(3, Regelmodell::Feld);
        auto *roh = qobject_cast<QLineEdit *>(t.oeffneEditor());
        QVERIFY(roh);
        QCOMPARE(roh->text(), QStringLiteral("Zweck;hat;x;A1"));
        roh->setText(QStringLiteral("# nur ein Kommentar"));
        QVERIFY(bestaetige(roh));
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("Keine Regel: die Zeile ist leer oder nur ein Kommentar.")});
        QCOMPARE(t.f->datei().regeln().at(3).text, QStringLiteral("Zweck;hat;x;A1"));
        t.waehle(3, Regelmodell::Feld);
        roh = qobject_cast<QLineEdit *>(t.oeffneEditor());
        QVERIFY(roh);
        roh->setText(QStringLiteral("Zweck;ist;x;A2"));
        QVERIFY(bestaetige(roh));
        QCOMPARE(zeile(t.modell, 3), (QStringList{"Zweck", "ist", "x", "A2 Ausgabe 2"}));
        QCOMPARE(t.tabelle->columnSpan(3, 0), 1);
        t.waehle(3, Regelmodell::Feld);
        QTest::keyClick(t.tabelle, Qt::Key_Delete);
        QCOMPARE(t.modell->rowCount(), 4);
        QCOMPARE(zeile(t.modell, 3).at(2), QStringLiteral("lohn"));
        // Testen: the entries the rule matches, and which an earlier rule takes.
        t.waehle(3, Regelmodell::Feld);
        klicke(in<QPushButton>(t.f.get(), "testen"));
        auto *ergebnis = in<QLabel>(t.f.get(), "testergebnis");
        auto *treffer = in<QTableWidget>(t.f.get(), "treffer");
        QCOMPARE(ergebnis->text(),
                 QStringLiteral("2 von 4 Umsätzen passen; einen davon ordnet schon eine frühere Regel zu."));
        QCOMPARE(treffer->rowCount(), 2);
        QCOMPARE(zeile(treffer, 0),
                 (QStringList{"27.11.2026", "2.500,00", "Firma GmbH", "Lohn November", "diese Regel"}));
        QCOMPARE(zeile(treffer, 1), (QStringList{"30.11.2026", "-700,00", "Lohnsteuerhilfe", "Miete Büro", "Regel 4"}));
        t.waehle(2, Regelmodell::Feld);
        klicke(in<QPushButton>(t.f.get(), "testen"));
        QCOMPARE(ergebnis->text(), QStringLiteral("1 von 4 Umsätzen passt."));
        QCOMPARE(zeile(treffer, 0), (QStringList{"03.11.2026", "-12,50", "EDEKA", "Einkauf", "diese Regel"}));
        QVERIFY(gezeigt().isEmpty());
        // Saved: the comments and every line not edited as they were.
        klicke(in<QPushButton>(t.f.get(), "speichern"));
        QVERIFY(gezeigt().isEmpty());
        QCOMPARE(gespeichert.size(), 1);
        QVERIFY(!t.f->geaendert());
        QCOMPARE(t.f->windowTitle(), QStringLiteral("Zuordnungsregeln"));
        QCOMPARE(Testhilfe::liesDatei(t.pfad), QByteArray("# Regeln des Haushalts\n"
                                                          "# Feld;Vergleich;Text;Ziel\n"
                                                          "\n"
                                                          "Zweck;enthält;miete;A1 # die Wohnung\n"
                                                          "# Supermärkte\n"
                                                          "Gegenseite;enthält;rewe;A3\n"
                                                          "Gegenseite;ist;edeka;A3\n"
                                                          "Alles;enthält;lohn;E1\n"));
        QCOMPARE(Versionen::von(t.pfad).size(), 1);
        // Written meanwhile by another: Speichern asks, and No keeps the other's file.
        QVERIFY(Testhilfe::schreibeDatei(t.pfad, "Zweck;ist;y;A9\n"));
        QTest::keyClick(t.tabelle, Qt::Key_Insert);
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        QTest::keyClick(t.f.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(gezeigt(), QStringList{QStringLiteral(
                                "Die Datei wurde inzwischen außerhalb dieses Fensters geändert! Trotzdem speichern?")});
        QCOMPARE(Testhilfe::liesDatei(t.pfad), QByteArray("Zweck;ist;y;A9\n"));
        QCOMPARE(gespeichert.size(), 1);
        // Closing without saving: asked, and Yes drops the changes.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        klicke(in<QPushButton>(t.f.get(), "schliessen"));
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("Die Regeln wurden geändert! Änderungen verwerfen?")});
        QVERIFY(!t.f->isVisible());
        QCOMPARE(Testhilfe::liesDatei(t.pfad), QByteArray("Zweck;ist;y;A9\n"));
    }

    // Unsaved changes: closing asks with No the default; No keeps the
    // window, Esc asks again. Without changes nothing is asked.
    // A rules file written in Windows-1252, or saved as "Unicode" by
    // Windows' Notepad (UTF-16, either byte order, with or without byte
    // order mark), shows its umlauts and valid rules, and Speichern writes it
    // as UTF-8, the earlier bytes kept as a version.
    void ansiDateiWirdUtf8_data()
    {
        QTest::addColumn<QByteArray>("ansi");
        const QString text = QStringLiteral("# Supermärkte\nGegenseite;enthält;Bäckerei Müller;A3\n");
        QStringEncoder le(QStringEncoder::Utf16LE);
        QStringEncoder be(QStringEncoder::Utf16BE);
        const QByteArray utf16le = le(text);
        const QByteArray utf16be = be(text);
        QTest::newRow("Windows-1252") << QByteArray("# Superm\xE4rkte\nGegenseite;enth\xE4lt;B\xE4"
                                                    "ckerei M\xFCller;A3\n");
        QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFE") + utf16le;
        QTest::newRow("UTF-16 BE with mark") << QByteArray("\xFE\xFF") + utf16be;
        QTest::newRow("UTF-16 LE without mark") << utf16le;
        QTest::newRow("UTF-16 BE without mark") << utf16be;
    }

    void ansiDateiWirdUtf8()
    {
        QFETCH(QByteArray, ansi);
        Fenster t(ansi);
        QCOMPARE(t.modell->rowCount(), 1);
        QCOMPARE(t.modell->index(0, Regelmodell::Feld).data().toString(), QStringLiteral("Gegenseite"));
        QVERIFY(t.zeige());
        QCOMPARE(t.modell->index(0, Regelmodell::Text).data().toString(), QStringLiteral("Bäckerei Müller"));
        QTest::keyClick(t.f.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(gezeigt().isEmpty());
        QCOMPARE(Testhilfe::liesDatei(t.pfad),
                 QStringLiteral("# Supermärkte\nGegenseite;enthält;Bäckerei Müller;A3\n").toUtf8());
        QCOMPARE(Versionen::von(t.pfad).size(), 1);
        QCOMPARE(Testhilfe::liesDatei(Versionen::von(t.pfad).first()), ansi);
    }

    void schliessenFragt()
    {
        Fenster t;
        QVERIFY(t.zeige());
        QVERIFY(t.f->close());
        QVERIFY(gezeigt().isEmpty());
        QVERIFY(t.zeige());
        QVERIFY(t.modell->setData(t.modell->index(0, Regelmodell::Feld), QStringLiteral("Alles")));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        QVERIFY(!t.f->close());
        const auto frage = Meldungen::nimmGezeigte();
        QCOMPARE(frage.size(), 1);
        QCOMPARE(frage.front().art, Meldungen::Art::Frage);
        QCOMPARE(frage.front().text, QStringLiteral("Die Regeln wurden geändert! Änderungen verwerfen?"));
        QCOMPARE(frage.front().standard, Meldungen::Antwort::Nein);
        QVERIFY(t.f->isVisible());
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        t.tabelle->setFocus();
        QTest::keyClick(t.tabelle, Qt::Key_Escape);
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("Die Regeln wurden geändert! Änderungen verwerfen?")});
        QVERIFY(!t.f->isVisible());
        QCOMPARE(Testhilfe::liesDatei(t.pfad), Vorlage);
    }

    // Every button reached with Tab and named for screen readers; a file
    // that does not exist yet is made by the first Speichern; the edges and
    // a missing choice say so or do nothing.
    // The target list fits the screen, in groups under headings that cannot
    // be chosen; in the closed list the arrows change the choice and the
    // editor stays open until Enter; in a text the arrows take it and go on
    // editing the rule above or below.
    void zielliste()
    {
        Fenster t;
        QVERIFY(t.zeige());
        t.waehle(0, Regelmodell::Ziel);
        QPointer<QComboBox> liste = qobject_cast<QComboBox *>(t.oeffneEditor());
        QVERIFY(liste);
        QStringList ueberschriften;
        int ziele = 0;
        for (int i = 0; i < liste->count(); ++i) {
            const QModelIndex eintrag = liste->model()->index(i, 0);
            if (liste->model()->flags(eintrag) & Qt::ItemIsEnabled)
                ++ziele;
            else
                ueberschriften << liste->itemText(i);
        }
        QCOMPARE(ueberschriften, (QStringList{"Ausgaben", "Einnahmen", "Eigene Konten", "Sonstiges"}));
        QCOMPARE(ziele, 47);
        QCOMPARE(liste->currentText(), QStringLiteral("A1 Ausgabe 1"));
        // Up at the first target: the heading is passed over, nothing moves,
        // and the editor stays open.
        QTest::keyClick(liste, Qt::Key_Up);
        QVERIFY(liste);
        QCOMPARE(liste->currentText(), QStringLiteral("A1 Ausgabe 1"));
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->currentText(), QStringLiteral("E1 Einnahme 1"));
        QTest::keyClick(liste, Qt::Key_Up);
        QCOMPARE(liste->currentText(), QStringLiteral("A20 Ausgabe 20"));
        QVERIFY(liste->isVisible());
        // Open, the list stays on the screen.
        liste->showPopup();
        QWidget *offen = liste->view()->window();
        QTRY_VERIFY(offen->isVisible());
        const QRect schirm = liste->screen()->availableGeometry();
        QVERIFY2(schirm.contains(offen->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(offen->frameGeometry().x())
                                                                         .arg(offen->frameGeometry().y())
                                                                         .arg(offen->frameGeometry().width())
                                                                         .arg(offen->frameGeometry().height())));
        QVERIFY(offen->height() <= schirm.height() * 3 / 4);
        liste->hidePopup();
        QTRY_VERIFY(!offen->isVisible());
        QVERIFY(bestaetige(liste));
        QCOMPARE(t.modell->index(0, Regelmodell::Ziel).data(Qt::EditRole).toString(), QStringLiteral("A20"));

        // Texts: Down takes the text and edits the next rule's.
        t.waehle(0, Regelmodell::Text);
        auto *text = qobject_cast<QLineEdit *>(t.oeffneEditor());
        QVERIFY(text);
        text->setText(QStringLiteral("kaltmiete"));
        QTest::keyClick(text, Qt::Key_Down);
        QCOMPARE(t.modell->index(0, Regelmodell::Text).data().toString(), QStringLiteral("kaltmiete"));
        QCOMPARE(t.tabelle->currentIndex(), t.modell->index(1, Regelmodell::Text));
        QLineEdit *weiter = nullptr;
        QTRY_VERIFY((weiter = qobject_cast<QLineEdit *>(QApplication::focusWidget())) != nullptr);
        QCOMPARE(weiter->text(), QStringLiteral("rewe"));
        QTest::keyClick(weiter, Qt::Key_Up);
        QCOMPARE(t.tabelle->currentIndex(), t.modell->index(0, Regelmodell::Text));
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr);
        QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), QStringLiteral("kaltmiete"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    // Rules ticked in the preview show apart, marked as not saved; Testen
    // counts them first; Speichern leaves them to the preview.
    void vorgemerkteRegeln()
    {
        Fenster t{
            Vorlage,
            kategorien(),
            {Merkregel{
                Regelfeld::Gegenseite, Regelvergleich::Ist, QStringLiteral("REWE Markt"), {Umsatzziel::Ausgabe, 5}}}};
        QVERIFY(t.zeige());
        auto *liste = in<QListWidget>(t.f.get(), "vorgemerkt");
        QCOMPARE(liste->count(), 1);
        QCOMPARE(liste->item(0)->text(),
                 QStringLiteral("Gegenseite ist REWE Markt  →  A5 Ausgabe 5   (nicht gespeichert)"));
        QVERIFY(in<QLabel>(t.f.get(), "vorgemerktText")->text().startsWith(QStringLiteral("Noch nicht gespeichert")));
        t.waehle(1, Regelmodell::Feld);
        klicke(in<QPushButton>(t.f.get(), "testen"));
        auto *treffer = in<QTableWidget>(t.f.get(), "treffer");
        QCOMPARE(treffer->rowCount(), 1);
        QCOMPARE(treffer->item(0, 4)->text(), QStringLiteral("eine noch nicht gespeicherte Regel"));
        t.waehle(0, Regelmodell::Text);
        QVERIFY(t.modell->setData(t.modell->index(0, Regelmodell::Text), QStringLiteral("kaltmiete")));
        QTest::keyClick(t.tabelle, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!Testhilfe::liesDatei(t.pfad).contains("REWE Markt"));
        // Without any, nothing of the kind is shown.
        Fenster ohne;
        QVERIFY(!ohne.f->findChild<QListWidget *>(QStringLiteral("vorgemerkt")));
    }

    void tastaturUndNeueDatei()
    {
        Fenster t{QByteArray()};
        QVERIFY(t.zeige());
        QCOMPARE(t.modell->rowCount(), 0);
        QAccessibleInterface *tabelle = QAccessible::queryAccessibleInterface(t.tabelle);
        QVERIFY(tabelle);
        QCOMPARE(tabelle->text(QAccessible::Name), QStringLiteral("Zuordnungsregeln"));
        t.tabelle->setFocus();
        QStringList erreicht;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (auto *k = qobject_cast<QPushButton *>(QApplication::focusWidget())) {
                erreicht << k->text();
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(k);
                QVERIFY(a);
                QCOMPARE(a->text(QAccessible::Name), k->text());
            }
        }
        erreicht.removeDuplicates();
        QCOMPARE(erreicht, (QStringList{"Hinzufügen", "Entfernen", "Nach oben", "Nach unten", "Testen", "Speichern",
                                        "Schließen"}));
        klicke(in<QPushButton>(t.f.get(), "testen"));
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("Wähle zuerst eine Regel.")});
        t.tabelle->setFocus();
        QTest::keyClick(t.tabelle, Qt::Key_Insert);
        QTest::keyClick(t.tabelle, Qt::Key_Insert);
        QCOMPARE(t.modell->rowCount(), 2);
        QVERIFY(t.modell->setData(t.modell->index(1, Regelmodell::Text), QStringLiteral("a;b")));
        QVERIFY(t.modell->setData(t.modell->index(1, Regelmodell::Ziel), QStringLiteral("k2")));
        QCOMPARE(t.modell->index(1, Regelmodell::Ziel).data().toString(), QStringLiteral("Umbuchung auf Konto 2"));
        QVERIFY(!t.modell->setData(t.modell->index(1, Regelmodell::Ziel), QStringLiteral("K7")));
        QCOMPARE(gezeigt(), QStringList{QStringLiteral("Unbekanntes Ziel 'K7' (A1…A20, E1…E20, K1…K6, ignorieren)")});
        t.waehle(1, Regelmodell::Feld);
        QTest::keyClick(t.tabelle, Qt::Key_Down, Qt::AltModifier); // the last stays last
        QTest::keyClick(t.tabelle, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(t.tabelle->currentIndex().row(), 0);
        QTest::keyClick(t.tabelle, Qt::Key_Up, Qt::AltModifier); // the first stays first
        QCOMPARE(t.tabelle->currentIndex().row(), 0);
        // A rule without text would match everything: asked, No (the default) keeps the file as it was.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        QTest::keyClick(t.tabelle, Qt::Key_S, Qt::ControlModifier);
        const QList<Meldungen::Eintrag> fragen = Meldungen::nimmGezeigte();
        QCOMPARE(fragen.size(), 1);
        QCOMPARE(fragen.at(0).text, QStringLiteral("Die Regel in Zeile 2 hat keinen Text und passt auf jeden Umsatz. "
                                                   "Trotzdem speichern?"));
        QCOMPARE(fragen.at(0).standard, Meldungen::Antwort::Nein);
        QVERIFY(!QFileInfo::exists(t.pfad));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QTest::keyClick(t.tabelle, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Testhilfe::liesDatei(t.pfad), QByteArray("Gegenseite;enthält;\"a;b\";K2\nGegenseite;enthält;;A1\n"));
        QVERIFY(Versionen::von(t.pfad).isEmpty());
        QVERIFY(t.f->close());
    }
};

QTEST_MAIN(TestRegelfenster)
#include "test_regelfenster.moc"
