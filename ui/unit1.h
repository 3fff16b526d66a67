// The main window: the program's only window, its 31 controls, the display of
// the selected slot, its keys, menus and further windows. The month itself,
// its workflow and its bank entries are the open month's (Monatsbuch); the
// window answers its questions and shows its state.
#pragma once

#include "buch/monatsbuch.h"
#include "ui/blattanzeige.h"
#include "ui/drucker.h"
#include "ui/korrekturmarke.h"
#include "ui/nebenfenster.h"
#include "ui/sicherungsplan.h"

#include <QWidget>
#include <functional>
#include <memory>

class Planhinweise;
class QAction;
class QCloseEvent;
class QListWidget;
class QShowEvent;
namespace Ui {
class Form1;
}

class TForm1 : public QWidget, public Monatsfragen
{
    Q_OBJECT

public:
    // `heute` gives today's date (the month before it is the default month);
    // `namensdatei` is the path of the names file. Without `mitWiederherstellung`
    // no recovery copies are kept or offered.
    explicit TForm1(std::function<QDate()> heute = QDate::currentDate, QString namensdatei = {},
                    bool mitWiederherstellung = true);
    ~TForm1() override;

    // The sheet and the period as the handlers left them.
    [[nodiscard]] const Blatt &blatt() const { return m_buch.blatt(); }
    [[nodiscard]] const Periode &periode() const { return m_buch.periode(); }
    [[nodiscard]] bool vormonatGespeichert() const { return m_buch.vormonatGespeichert(); }
    // The lines of the last report.
    [[nodiscard]] QStringList bericht() const { return m_bericht; }
    // Whether the start is done: the window is on screen and the recovery
    // copies of the selected month have been offered.
    [[nodiscard]] bool startAbgeschlossen() const { return m_gezeigt && !m_startFrageOffen; }
    // Whether a recovery copy waits to be written.
    [[nodiscard]] bool sicherungGeplant() const { return m_sicherungsplan->geplant(); }

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Bank files dropped onto the window open the preview.
    void dragEnterEvent(QDragEnterEvent *e) override { Nebenfenster::nimmAn(e); }
    void dropEvent(QDropEvent *e) override { m_nebenfenster->lassFallen(e); }

private:
    // Monatsfragen: message boxes, and the month's state shown.
    [[nodiscard]] bool autokorrekturAktiv() const override;
    void zeigeHinweis(const QString &text) override;
    void fokusAufEingabe() override;
    [[nodiscard]] bool frage(const QString &text, bool neinVorgewaehlt) override;
    void fehler(const QString &meldung) override;
    [[nodiscard]] Versionen::OhneFassung ohneFassung() override;
    void zeigeZustand() override;
    void zeigeSlot() override { ZeigeAuswahl(); }
    void planeSicherung() override;
    void monatBegonnen() override;
    void fragtVormonat() override;
    void setzeAutokorrektur(bool an) override;
    // What the sheet and the period show, painted.
    void zeileGeaendert(Blattliste liste, int zeile, const QString &text) override
    {
        m_anzeige.zeileGeaendert(liste, zeile, text);
    }
    void listeGekuerzt(Blattliste liste, int anzahl) override { m_anzeige.listeGekuerzt(liste, anzahl); }
    void beschriftungGeaendert(Beschriftung b, const QString &text) override
    {
        m_anzeige.beschriftungGeaendert(b, text);
    }
    void titelGeaendert(const QString &titel) override { setWindowTitle(titel); }
    void monatsfeldGeaendert(const QString &text) override;

private slots:
    // Event handlers.
    void FormShow();
    void NeuClick() { m_buch.neu(); }
    void OeffneClick() { m_buch.oeffne(); }
    void SpeichereClick() { m_buch.speichere(); }
    void DruckeClick();
    void SchlussClick() { close(); }
    void JahrMonatExit() { UebernimmMonat(); }
    void JahrMonatChange();
    void eMailClick();
    void AusWerteClick();
    void EinWerteClick();
    void KontoWerteClick();
    void EingabeKeyDown(int taste);
    void AusNamenClick();
    void EinNamenClick();
    void KontoNamenClick();
    void NeustartClick();
    void Speichern2Click();
    void AutokorrekturMouseUp();
    void zukClick();
    void vorClick();
    void JahrMonatKeyDown(int taste);
    void JahrMonatClick();
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y: the last booking taken back, booked again.
    void rueckgaengig() { m_buch.rueckgaengig(); }
    void wiederholen() { m_buch.wiederholen(); }
    // Ctrl+J, Ctrl+B, F1, Ctrl+I and the context menu: the further windows.
    void jahresuebersicht() { m_nebenfenster->jahresuebersicht(); }
    void planOeffnen() { m_nebenfenster->planOeffnen(); }
    void festeKosten() { m_nebenfenster->festeKosten(); }
    void hilfe() { m_nebenfenster->hilfe(); }
    void kontoauszugEinlesen() { m_nebenfenster->kontoauszugEinlesen(); }
    void eingeleseneUmsaetze() { m_nebenfenster->eingeleseneUmsaetze(); }
    void zuordnungsregeln() { m_nebenfenster->zuordnungsregeln(); }
    // The context menu: the version, the licence, the folder and the names file.
    void ueber();
    // The context menu, while no sheet is begun: another folder of months,
    // as if the program had been started there.
    void ordnerWechseln();
    // The context menu, while Druck applies: the report as a PDF file.
    void alsPdfSpeichern();

private:
    void verbindeEreignisse();
    // Shortcuts, the context menu and the end of the desktop session.
    void verbindeTasten();
    // Connects a signal to a handler that runs inside sicher().
    template <typename Sender, typename Signal> void verbinde(Sender *sender, Signal signal, void (TForm1::*handler)());
    // Runs a handler; an error it raises ends it and shows the error box.
    void sicher(const std::function<void()> &handler);

    void ZeigeAuswahl();
    // The typed month taken, or the hint how to type one.
    void UebernimmMonat();
    void MonatHinweis();
    void MonatGewechselt();
    // Once the window is on screen: the copies left for the selected month.
    void startFrage();
    // A list click: Zeiger from the list's selected row, then the display.
    void listenKlick(QListWidget *liste, int ersterSlot);
    // The folder of the month files in the month field's tooltip.
    void zeigeOrdner();
    // The report as Druck gives it, shown in the print buffer.
    [[nodiscard]] QStringList erstelleBerichtszeilen();

    // The controls; built first, everything below refers to them.
    const std::unique_ptr<Ui::Form1> m_ui;

    // Where the sheet's lists and captions are painted.
    Blattanzeige m_anzeige;
    Korrekturmarke m_korrektur;
    QStringList m_bericht;

    // The open month: sheet, period, workflow, bank entries, recovery copy.
    Monatsbuch m_buch;
    Drucker m_drucker;
    // When the recovery copy is written.
    Sicherungsplan *m_sicherungsplan;
    // Set from the show until the start's question has been asked.
    bool m_startFrageOffen = false;
    // The plan's hints of the rows.
    Planhinweise *m_planhinweise = nullptr;
    Nebenfenster *m_nebenfenster = nullptr;
    QAction *m_ordnerWechseln = nullptr;
    QAction *m_alsPdf = nullptr;
    bool m_gezeigt = false;
    bool m_schliesst = false;
    // Set while the program itself changes a list's selection, which raises no click.
    bool m_waehltAus = false;
};
