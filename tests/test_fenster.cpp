// The main window driven as a person would: clicks, keys and typed text on the
// real widgets, in a temporary working directory.
#include "fenstertest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>

namespace {
const QString START_FEHLT = QStringLiteral("1000111");
const QString START_DA = QStringLiteral("0100111");
const QString NACH_NEU = QStringLiteral("1011000");
const QString NACH_OEFFNEN = QStringLiteral("0111000");
const QString PROMPT = QStringLiteral("Es gibt keine Datei des Vormonats. Gib die Werte des Vormonatsendes im gelb "
                                      "markierten Bereich ein und klicke [Speichern]. Anschließend kann sofort die "
                                      "gewünschte Saldoliste erstellt werden.");
const QString HINWEIS = QStringLiteral("Gib 6stellig Jahr und Monat an, z.B. so: 200410");

QString wert(const char *zahl) { return FuelleLinks(QString::fromUtf8(zahl), 14); }
} // namespace

class TestFenster : public QObject
{
    Q_OBJECT

private slots:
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
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QCOMPARE(f.Trend->text(), QStringLiteral("Trend:"));
        QCOMPARE(f.Summe->text(), QStringLiteral("Summe:"));
        QCOMPARE(f.Fehler->text(), QStringLiteral("Fehler:"));
        QCOMPARE(f.aktuell->text(), QStringLiteral("aktuell"));
        QCOMPARE(f.JahrMonat->text(), QStringLiteral("200410"));
        QVERIFY(f.Autokorrektur->isChecked());
        QVERIFY(!f.DruckInDatei->isChecked());
        QCOMPARE(f.AusNamen->count() + f.AusWerte->count() + f.KontoWerte->count(), 0);
        QCOMPARE(t.zustand(), START_FEHLT);
        QTRY_COMPARE(QApplication::focusWidget(), f.JahrMonat);
        QVERIFY(!f.DruckAusgabe->isVisible());
        QVERIFY(!f.datei->isVisible());
        QCOMPARE(f.font().family(), QStringLiteral("Courier New"));
        QCOMPARE(f.Eingabe->geometry(), QRect(216, 472, 217, 29));
        QCOMPARE(f.Speichern2->geometry(), QRect(8, 440, 361, 25));

        // Hints on exactly four controls.
        QStringList mitHinweis;
        for (QWidget *w : f.findChildren<QWidget *>())
            if (!w->toolTip().isEmpty())
                mitHinweis << w->objectName();
        mitHinweis.sort();
        QCOMPARE(mitHinweis, (QStringList{"Autokorrektur", "Fehler", "Summe", "Trend"}));
        QCOMPARE(f.Summe->toolTip(), QStringLiteral("Summe alle \"Konten\"."));

        // Every control says what it is to a screen reader.
        for (QWidget *w : f.findChildren<QWidget *>()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(u'q'))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        QCOMPARE(f.AusWerte->accessibleName(), QStringLiteral("Beträge der Ausgaben"));
    }

    void startMitVorhandenerDatei()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        QVERIFY(t.zeige());
        QCOMPARE(t.zustand(), START_DA);
    }

    void einVerzeichnisIstKeineMonatsdatei()
    {
        Fenstertest t;
        QVERIFY(QDir().mkdir(QStringLiteral("200410.kbl")));
        QVERIFY(t.zeige());
        QCOMPARE(t.zustand(), START_FEHLT);
    }

    void einGanzerErsterMonat()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;

        // Neu without a previous month: the prompt.
        Fenstertest::klicke(f.Neu);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{PROMPT});
        QCOMPARE(t.zustand(), NACH_NEU + QStringLiteral(" prompt"));
        QCOMPARE(f.KontoWerte->palette().color(QPalette::Base), QColor(Qt::yellow));
        QCOMPARE(f.blatt().Zeiger, 41);
        QCOMPARE(f.aktuell->text(), QStringLiteral("Konto: Girokonto  "));
        QTRY_COMPARE(QApplication::focusWidget(), f.Eingabe);
        QVERIFY(f.childAt(30, 450) == f.Speichern2); // it covers the row of buttons
        QVERIFY(f.childAt(400, 450) == f.Schluss);

        // The previous month's balances, with Enter and the arrow keys.
        t.buche(QStringLiteral("1000"));
        QTest::keyClick(f.Eingabe, Qt::Key_Down);
        t.buche(QStringLiteral("250,5"));
        QCOMPARE(f.KontoWerte->item(0)->text(), wert("1.000,00"));
        QCOMPARE(f.KontoWerte->item(1)->text(), wert("250,50"));
        QCOMPARE(f.KontoWerte->currentRow(), 1);
        QVERIFY(f.blatt().Geaendert);
        Fenstertest::klicke(f.Speichern2);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        const QByteArray vormonat = Fenstertest::lies(QStringLiteral("200409.kbl"));
        QVERIFY(vormonat.contains("\r\nKonto: Girokonto  \r\n1000\r\nKonto: Bargeld    \r\n250,5\r\n"));
        QVERIFY(vormonat.contains("Konto: K\xF6rbchen   \r\n0\r\n"));
        QCOMPARE(vormonat.count("\r\n"), 54);
        QCOMPARE(t.zustand(), START_FEHLT); // the same month, still without its file
        QCOMPARE(f.JahrMonat->text(), QStringLiteral("200410"));
        QVERIFY(!f.blatt().Geaendert);
        QCOMPARE(f.Trend->text(), QString());

        // Neu again: no prompt; the trend starts from the previous month.
        Fenstertest::klicke(f.Neu);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        QCOMPARE(t.zustand(), NACH_NEU);
        QCOMPARE(f.blatt().KontoVormonat[1], Betrag::ausEinheiten(10000000));
        QCOMPARE(f.aktuell->text(), QStringLiteral("Ausgabe: Ausgabe 1  "));
        t.buche(QStringLiteral("12,5"));
        Fenstertest::klickeZeile(f.KontoWerte, 0);
        t.buche(QStringLiteral("1100"));
        QCOMPARE(f.Trend->text(), QStringLiteral("Trend:       -150,50"));
        QCOMPARE(f.Fehler->text(), QStringLiteral("Fehler:         0,00"));
        QCOMPARE(f.AusWerte->item(19)->text(), wert("138,00")); // 150,50 - 12,50 booked by the correction
        Fenstertest::klicke(f.Speichere);
        QCOMPARE(t.zustand(), NACH_OEFFNEN);
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")).split('\n').at(1), QByteArray("12,5\r"));
        QVERIFY(!f.blatt().Geaendert);

        // Neustart, then Öffnen brings the month back.
        Fenstertest::klicke(f.Neustart);
        QCOMPARE(t.zustand(), START_DA);
        QCOMPARE(f.AusNamen->count(), 0);
        QCOMPARE(f.Summe->text(), QString());
        Fenstertest::klicke(f.Oeffne);
        QCOMPARE(t.zustand(), NACH_OEFFNEN);
        QCOMPARE(f.AusWerte->item(0)->text(), wert("12,50"));
        QCOMPARE(f.KontoWerte->item(0)->text(), wert("1.100,00"));

        // Druck to a file.
        f.DruckInDatei->setChecked(true);
        Fenstertest::klicke(f.Drucke);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        const QByteArray rtf = Fenstertest::lies(QStringLiteral("200410.rtf"));
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.contains("Oktober 2004"));
        QCOMPARE(f.bericht().size(), 44);
        QCOMPARE(f.DruckAusgabe->toPlainText().split(u'\n').size(), 44);
    }

    void zustandstabelle()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        QCOMPARE(t.zustand(), START_FEHLT);
        Fenstertest::tippe(f.JahrMonat, QStringLiteral("2"));
        QCOMPARE(t.zustand(), QStringLiteral("0000111")); // month being typed
        f.JahrMonat->selectAll();
        Fenstertest::tippe(f.JahrMonat, QStringLiteral("200410"));
        QTest::keyClick(f.JahrMonat, Qt::Key_Return);
        QCOMPARE(t.zustand(), START_FEHLT);
        Fenstertest::klicke(f.Neu);
        QCOMPARE(t.zustand(), NACH_NEU);
        Fenstertest::klicke(f.Speichere);
        QCOMPARE(t.zustand(), NACH_OEFFNEN);
        Fenstertest::klicke(f.Neustart);
        QCOMPARE(t.zustand(), START_DA);
        Fenstertest::klicke(f.Oeffne);
        QCOMPARE(t.zustand(), NACH_OEFFNEN);
        Fenstertest::klicke(f.Drucke); // no printer here: the error box, the state stays
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt.")});
        QCOMPARE(t.zustand(), NACH_OEFFNEN);

        // Öffnen of a month without a previous month's file: the prompt begun by Öffnen.
        Fenstertest::klicke(f.Neustart);
        QFile::remove(QStringLiteral("200409.kbl"));
        Fenstertest::klicke(f.Oeffne);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{PROMPT});
        QCOMPARE(t.zustand(), NACH_OEFFNEN + QStringLiteral(" prompt"));
    }

    void oeffnenOhneVormonatBereitetDieAbfrageVor()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        const QByteArray datei = Fenstertest::lies(QStringLiteral("200410.kbl"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        f.Autokorrektur->setChecked(false);
        Fenstertest::klicke(f.Oeffne);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{PROMPT});
        // The loaded month is shown; its accounts stand at zero for the previous month's balances.
        QCOMPARE(f.AusWerte->item(2)->text(), wert("3,00"));
        for (int k = 41; k <= 46; ++k)
            QCOMPARE(f.blatt().Werte[k], Betrag());
        QCOMPARE(f.KontoWerte->item(0)->text(), wert("0,00"));
        t.buche(QStringLiteral("500"));
        Fenstertest::klicke(f.Speichern2);
        const QList<QByteArray> vormonat = Fenstertest::lies(QStringLiteral("200409.kbl")).split('\n');
        QCOMPARE(vormonat.at(43), QByteArray("500\r"));
        QCOMPARE(vormonat.at(45), QByteArray("0\r"));
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")), datei);
        QCOMPARE(t.zustand(), START_DA);
    }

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
        Fenstertest::klicke(f.Neu);
        t.buche(QStringLiteral("7"));
        QVERIFY(f.blatt().Geaendert);
        if (knopf == QLatin1String("Oeffne")) {
            // A sheet after Öffnen, with entries.
            Fenstertest::monatsdatei(QStringLiteral("200410"));
            Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
            Fenstertest::klicke(f.Speichere);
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
            QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(knopf == QLatin1String("Neu") ? 0 : 70000));
            QCOMPARE(f.blatt().Geaendert, knopf != QLatin1String("Neustart"));
            QCOMPARE(f.AusNamen->count(), knopf == QLatin1String("Neustart") ? 0 : 20);
        } else {
            QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(knopf == QLatin1String("Oeffne") ? 140000 : 70000));
            QVERIFY(f.blatt().Geaendert);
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
        Fenstertest::klicke(f.Oeffne);
        t.buche(QStringLiteral("5"));
        // Neu is disabled after Öffnen; the handler itself runs as it would for a click.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        f.NeuClick();
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Neu löscht alle Änderungen! Wirklich Neu?")});
        QCOMPARE(t.zustand(), NACH_OEFFNEN);
        QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(60000));
        QCOMPARE(f.AusNamen->count(), 20);
    }

    void speichernFragtBeiVorhandenerDatei()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        Fenstertest::monatsdatei(QStringLiteral("200410"));
        const QByteArray alt = Fenstertest::lies(QStringLiteral("200410.kbl"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(f.Oeffne);
        t.buche(QStringLiteral("5"));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(f.Speichere);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Datei existiert bereits! Trotzdem speichern?")});
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")), alt);
        QVERIFY(f.blatt().Geaendert);
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        Fenstertest::klicke(f.Speichere);
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QCOMPARE(Fenstertest::lies(QStringLiteral("200410.kbl")).split('\n').at(1), QByteArray("6\r"));
        QVERIFY(!f.blatt().Geaendert);
    }

    void geaendertNurDurchPositiveBuchung()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(f.Neu);
        for (const char *text : {"0", "-5", "0,004"}) {
            t.buche(QString::fromLatin1(text));
            QVERIFY2(!f.blatt().Geaendert, text);
        }
        QTest::keyClick(f.Eingabe, Qt::Key_Delete);
        f.DruckInDatei->setChecked(true);
        Fenstertest::klicke(f.Drucke);
        QVERIFY(!f.blatt().Geaendert);
        Fenstertest::klicke(f.Neustart); // asks nothing
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        Fenstertest::klicke(f.Neu);
        t.buche(QStringLiteral("0,01"));
        QVERIFY(f.blatt().Geaendert);
    }

    void endeFragtBeiUngespeichertenEingaben()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(f.Neu);
        t.buche(QStringLiteral("3"));
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Nein);
        Fenstertest::klicke(f.Schluss);
        QCOMPARE(Fenstertest::gezeigt(),
                 QStringList{QStringLiteral("Ende verwirft alle bisherigen Eingaben! Trotzdem beenden?")});
        QVERIFY(f.isVisible());
        QCOMPARE(f.blatt().Werte[1], Betrag::ausEinheiten(30000));

        // The close box asks the same; Yes closes.
        Meldungen::setzeNaechsteAntwort(Meldungen::Antwort::Ja);
        QVERIFY(f.close());
        QCOMPARE(Fenstertest::gezeigt().size(), 1);
        QVERIFY(!f.isVisible());
    }

    void endeOhneEingabenSchliesstSofort()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        Fenstertest::klicke(t.form->Schluss);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        QVERIFY(!t.form->isVisible());
    }

    void monatsfeld()
    {
        Fenstertest t(QDate(2005, 2, 3)); // starts with Januar 2005
        Fenstertest::monatsdatei(QStringLiteral("200411"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        QTRY_COMPARE(QApplication::focusWidget(), f.JahrMonat);

        // A month the rule rejects: the hint once, nothing changes.
        f.JahrMonat->selectAll();
        Fenstertest::tippe(f.JahrMonat, QStringLiteral("200413"));
        QTest::keyClick(f.JahrMonat, Qt::Key_Return);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{HINWEIS});
        QCOMPARE(f.windowTitle(), QStringLiteral("Budgetlotsenbuch  - Januar 2005"));
        QCOMPARE(f.periode().Stamm, QStringLiteral("200501"));
        QCOMPARE(f.JahrMonat->text(), QStringLiteral("200413"));
        QCOMPARE(f.JahrMonat->selectedText(), QStringLiteral("200413"));
        QCOMPARE(QApplication::focusWidget(), f.JahrMonat);
        QCOMPARE(t.zustand(), QStringLiteral("0000111"));

        // Leaving the field with a rejected text: the hint, and the focus comes back.
        QTest::keyClick(f.JahrMonat, Qt::Key_Tab);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{HINWEIS});
        QTRY_COMPARE(QApplication::focusWidget(), f.JahrMonat);

        // A leading zero is taken and dropped.
        Fenstertest::tippe(f.JahrMonat, QStringLiteral("0200411"));
        QTest::keyClick(f.JahrMonat, Qt::Key_Return);
        QCOMPARE(f.JahrMonat->text(), QStringLiteral("200411"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Budgetlotsenbuch  - November 2004"));
        QCOMPARE(t.zustand(), START_DA);
        QCOMPARE(f.JahrMonat->selectedText(), QStringLiteral("200411"));

        // Typed, then a step: leaving the field takes the month over first.
        Fenstertest::tippe(f.JahrMonat, QStringLiteral("200412"));
        Fenstertest::klicke(f.vor);
        QCOMPARE(f.periode().Stamm, QStringLiteral("200501"));
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        Fenstertest::klicke(f.zuk);
        Fenstertest::klicke(f.zuk);
        QCOMPARE(f.JahrMonat->text(), QStringLiteral("200411"));
        QCOMPARE(f.JahrMonat->selectedText(), QStringLiteral("200411"));
        QCOMPARE(t.zustand(), START_DA);
        QCOMPARE(f.periode().StammVormonat, QStringLiteral("200410"));

        // Leaving by Tab with an accepted text.
        f.JahrMonat->setFocus();
        f.JahrMonat->selectAll();
        Fenstertest::tippe(f.JahrMonat, QStringLiteral("199912"));
        QTest::keyClick(f.JahrMonat, Qt::Key_Tab);
        QCOMPARE(f.windowTitle(), QStringLiteral("Budgetlotsenbuch  - Dezember 1999"));

        // A click selects the whole text.
        f.JahrMonat->deselect();
        Fenstertest::klicke(f.JahrMonat);
        QCOMPARE(f.JahrMonat->selectedText(), QStringLiteral("199912"));
    }

    void schritteUeberDenJahreswechsel()
    {
        Fenstertest t(QDate(2005, 2, 3));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(f.zuk);
        QCOMPARE(f.windowTitle(), QStringLiteral("Budgetlotsenbuch  - Dezember 2004"));
        QCOMPARE(f.JahrMonat->selectedText(), QStringLiteral("200412"));
        Fenstertest::klicke(f.vor);
        Fenstertest::klicke(f.vor);
        QCOMPARE(f.periode().MonatText, QStringLiteral("Februar 2005"));
    }

    void auswahlUndTasten()
    {
        Fenstertest t;
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(f.Neu);

        Fenstertest::klickeZeile(f.EinNamen, 4);
        QCOMPARE(f.blatt().Zeiger, 25);
        QCOMPARE(f.aktuell->text(), QStringLiteral("Einnahme: Einnahme 5 "));
        QCOMPARE(f.EinWerte->selectedItems(), QList<QListWidgetItem *>{f.EinWerte->item(4)});
        QVERIFY(f.EinNamen->selectedItems().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), f.Eingabe);

        Fenstertest::klickeZeile(f.EinWerte, 0); // slot 21
        QTest::keyClick(f.Eingabe, Qt::Key_Up);
        QCOMPARE(f.aktuell->text(), QStringLiteral("Ausgabe: Ausgabe 20 "));
        QCOMPARE(f.AusWerte->currentRow(), 19);
        Fenstertest::klickeZeile(f.EinWerte, 19); // slot 40
        QTest::keyClick(f.Eingabe, Qt::Key_Down);
        QCOMPARE(f.aktuell->text(), QStringLiteral("Konto: Girokonto  "));
        QCOMPARE(f.KontoWerte->currentRow(), 0);
        Fenstertest::klickeZeile(f.KontoNamen, 5);
        QTest::keyClick(f.Eingabe, Qt::Key_Down);
        QCOMPARE(f.blatt().Zeiger, 46);
        Fenstertest::klickeZeile(f.AusNamen, 0);
        Fenstertest::tippe(f.Eingabe, QStringLiteral("4"));
        QTest::keyClick(f.Eingabe, Qt::Key_Up);
        QCOMPARE(f.blatt().Zeiger, 1);
        QCOMPARE(f.Eingabe->text(), QString()); // dropped by the arrow key

        // Enter with an empty field, and with a readable amount.
        QTest::keyClick(f.Eingabe, Qt::Key_Return);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Keine gültige Eingabe!")});
        Fenstertest::tippe(f.Eingabe, QStringLiteral("12.5"));
        QTest::keyClick(f.Eingabe, Qt::Key_Return);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("Keine gültige Eingabe!")});
        QCOMPARE(f.Eingabe->text(), QStringLiteral("12.5"));
        f.Eingabe->clear();
        t.buche(QStringLiteral("12,5"));
        QCOMPARE(f.Eingabe->text(), QString());
        QCOMPARE(f.AusWerte->currentRow(), 0);
        QCOMPARE(f.AusWerte->item(0)->text(), wert("12,50"));
        // Delete clears the slot, whatever modifier is held.
        QTest::keyClick(f.Eingabe, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(f.blatt().Werte[1], Betrag());

        // A typed digit lands in the field and refreshes the display.
        f.aktuell->setText(QString());
        Fenstertest::tippe(f.Eingabe, QStringLiteral("7"));
        QCOMPARE(f.Eingabe->text(), QStringLiteral("7"));
        QCOMPARE(f.aktuell->text(), QStringLiteral("Ausgabe: Ausgabe 1  "));
    }

    void tastenOhneBlatt()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        f.Eingabe->setFocus();
        Fenstertest::tippe(f.Eingabe, QStringLiteral("5ä"));
        QTest::keyClick(f.Eingabe, Qt::Key_Return);
        QTest::keyClick(f.Eingabe, Qt::Key_Down);
        QTest::keyClick(f.Eingabe, Qt::Key_Delete);
        QCOMPARE(Fenstertest::gezeigt(), QStringList());
        QCOMPARE(f.Eingabe->text(), QStringLiteral("5ä"));
        QCOMPARE(f.blatt().Werte[1], Betrag());
        QCOMPARE(f.AusWerte->count(), 0);
        QCOMPARE(f.aktuell->text(), QStringLiteral("aktuell"));
    }

    void autokorrekturMitDerMaus()
    {
        Fenstertest t;
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        f.Autokorrektur->setChecked(false);
        Fenstertest::klicke(f.Neu);
        Meldungen::nimmGezeigte();
        Fenstertest::klickeZeile(f.AusWerte, 0);
        t.buche(QStringLiteral("40"));
        QCOMPARE(f.blatt().Werte[20], Betrag());

        // Space toggles without recomputing.
        f.Autokorrektur->setFocus();
        QTest::keyClick(f.Autokorrektur, Qt::Key_Space);
        QVERIFY(f.Autokorrektur->isChecked());
        QCOMPARE(f.blatt().Werte[20], Betrag());
        // A right-button release recomputes with the state as it is.
        Fenstertest::klicke(f.Autokorrektur, Qt::RightButton);
        QVERIFY(f.Autokorrektur->isChecked());
        QCOMPARE(f.blatt().Werte[20], Betrag::ausEinheiten(-400000));
        // A left click unticks, recomputes, and takes nothing back.
        Fenstertest::klicke(f.Autokorrektur);
        QVERIFY(!f.Autokorrektur->isChecked());
        QCOMPARE(f.blatt().Werte[20], Betrag::ausEinheiten(-400000));
        QCOMPARE(f.Fehler->text(), QStringLiteral("Fehler:         0,00"));
    }

    void fehlerboxFuerBeschaedigteDatei()
    {
        Fenstertest t;
        Fenstertest::schreibe(QStringLiteral("200410.kbl"), "Ausgaben\r\n1\r\n2\r\n3\r\n4\r\nzwei\r\n");
        Fenstertest::monatsdatei(QStringLiteral("200409"));
        QVERIFY(t.zeige());
        TForm1 &f = *t.form;
        Fenstertest::klicke(f.Oeffne);
        QCOMPARE(Fenstertest::gezeigt(), QStringList{QStringLiteral("'zwei' ist kein gültiger Gleitkommawert.")});
        QCOMPARE(f.blatt().Werte[4], Betrag::ausEinheiten(40000));
        QCOMPARE(f.blatt().Werte[5], Betrag());
        QCOMPARE(t.zustand(), NACH_OEFFNEN);

        // A message ending in ")" gets no full stop.
        Fenstertest::schreibe(QStringLiteral("200410.kbl"), "Ausgaben\r\n1\r\n");
        Fenstertest::klicke(f.Oeffne);
        QCOMPARE(Fenstertest::gezeigt(),
                 QStringList{QStringLiteral("Der Index der Liste überschreitet das Maximum (2)")});
        Fenstertest::klicke(f.Neustart);
        QCOMPARE(t.zustand(), START_DA);
    }
};

QTEST_MAIN(TestFenster)
#include "test_fenster.moc"
