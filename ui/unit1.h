// The main window: the program's only window, its 31 controls, the display of
// the selected slot, the month workflow and the handlers of clicks and keys.
#pragma once

#include "base/zeilendatei.h"
#include "ledger/blatt.h"
#include "ledger/verlauf.h"
#include "period/periode.h"
#include "storage/wiederherstellung.h"
#include "ui/drucker.h"
#include "ui/farbschema.h"
#include "ui/qtlisten.h"
#include "ui/sicherungsplan.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class Einlesefenster;
class Einlesung;
class Planhinweise;
class QDragEnterEvent;
class QDropEvent;
struct Journalzeile;
struct Kontoangebot;
struct Umsatz;
class QAction;
class QCloseEvent;
class QListWidget;
class QListWidgetItem;
class QTimer;
class QShowEvent;
namespace Ui {
class Form1;
}

class TForm1 : public QWidget, public BlattUmgebung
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
    [[nodiscard]] const Blatt &blatt() const { return m_blatt; }
    [[nodiscard]] const Periode &periode() const { return m_periode; }
    [[nodiscard]] bool vormonatGespeichert() const { return m_VormonatGespeichert; }
    // The lines of the last report.
    [[nodiscard]] QStringList bericht() const { return m_bericht.alle(); }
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
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    // BlattUmgebung
    [[nodiscard]] bool AutokorrekturAktiv() const override;
    void ZeigeHinweis(const QString &text) override;
    void FokusAufEingabe() override;

private slots:
    // Event handlers.
    void FormShow();
    void NeuClick();
    void OeffneClick();
    void SpeichereClick();
    void DruckeClick();
    void SchlussClick();
    void JahrMonatExit();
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
    void Rueckgaengig();
    void Wiederholen();
    // Ctrl+J or the context menu: the year overview of the selected month's year.
    void Jahresuebersicht();
    // Ctrl+B or the context menu: the plan of the selected month's year.
    void PlanOeffnen();
    // F1 or the context menu: the Kurzanleitung in a window of its own.
    void Hilfe();
    // The context menu: the version, the licence, the folder and the names file.
    void Ueber();
    // Ctrl+I or the context menu: a bank's file chosen, previewed and taken.
    void KontoauszugEinlesen();
    // The context menu: the open month's bank entries, filtered to the selected row.
    void EingeleseneUmsaetze();
    // The context menu: the rules that assign the bank's entries.
    void Zuordnungsregeln();
    // The context menu, while no sheet is begun: another folder of months,
    // as if the program had been started there.
    void OrdnerWechseln();
    // The context menu, while Druck applies: the report as a PDF file.
    void AlsPdfSpeichern();

private:
    // Undo or redo on a loaded sheet, then the selection and the recovery copy.
    void SchritteImVerlauf(bool (Verlauf::*schritt)(Blatt &));
    void verbindeEreignisse();
    // Shortcuts, the context menu and the end of the desktop session.
    void verbindeTasten();
    // Connects a signal to a handler that runs inside sicher().
    template <typename Sender, typename Signal> void verbinde(Sender *sender, Signal signal, void (TForm1::*handler)());
    // Runs a handler; an error it raises ends it and shows the error box.
    void sicher(const std::function<void()> &handler);

    void FrageVormonat();
    void ZeigeAuswahl();
    void MonatHinweis();
    void MonatGewechselt();
    void UebernimmMonat();
    void PruefeDatei();
    // The start of Neu and Öffnen: a new history, no previous balances, the
    // names read afresh, and the month's file as it stands now.
    void BeginneBlatt();
    // Runs a read of a month file; when it fails, the sheet can be neither
    // saved nor printed until a Neu or Öffnen completes, and the error goes on.
    void LiesMonatsdatei(const std::function<void()> &lesen);
    // The sheet's phase, from which the workflow's buttons are set.
    enum class Phase {
        KeinMonat, // the month is being chosen; no sheet
        Abfrage,   // begun, the previous month's balances asked for
        Begonnen,  // begun with Neu
        Geoeffnet, // opened from its file
        Gesperrt,  // a month file failed to read: neither saved nor printed
    };
    // The one place that sets Speichern, Druck and the month choice from the
    // phase; the prompt's wide Speichern shows with Abfrage (its own click
    // hides it again).
    void SetzePhase(Phase phase);
    // Neu or Öffnen, whichever the month's file allows; both off while a
    // month is being typed (no answer yet).
    void SetzeNeuOeffne(std::optional<bool> dateiVorhanden);
    // The end of a Neu or Öffnen that completed: its phase, and the amounts
    // are the reference for unsaved entries.
    void BlattBereit(Phase phase);
    // The folder of the month files, as the file system spells it.
    [[nodiscard]] static QByteArray Monatsordner();
    // Keeps the recovery copy up to date once the current event is done.
    void PlaneSicherung();
    // Writes the recovery copy while there are unsaved entries, removes it
    // otherwise; a sheet locked after a failed read keeps none. A copy that
    // cannot be written is reported once per sheet. False when it failed.
    bool SichereEntwurf();
    // Removes the recovery copy of the month shown.
    void VerwirfEntwurf();
    // Once the window is on screen: offers the copies left for the selected
    // month, and begins or opens it for the one the user takes.
    void StartFrage();
    // At the end of Neu and Öffnen: puts back the entries of the copy chosen
    // at start, or offers the copies left for the month, newest first, until
    // the user takes one.
    void BieteWiederherstellungAn();
    // Asks whether to recover a copy; No removes that copy alone.
    [[nodiscard]] bool FrageWiederherstellung(const Wiederherstellung::Kopie &kopie);
    // Puts back everything the copy recorded, as unsaved entries; the copy
    // becomes this window's own.
    void StelleWiederHer(const Wiederherstellung::Kopie &kopie);
    // Whether the name lists hold a sheet's 20, 20 and 6 rows.
    [[nodiscard]] bool BlattGeladen() const;
    // A list click: Zeiger from the list's selected row, then the display.
    void ListenKlick(QListWidget *liste, int ersterSlot);
    // The context menu's entries that apply in some states only, kept in
    // step with the month field (no sheet begun) and Druck.
    void PasseMenueAn();
    // The folder of the month files in the month field's tooltip.
    void ZeigeOrdner();
    // Closes the program's other windows, each asking where it holds unsaved
    // changes; false when one stays open.
    [[nodiscard]] bool SchliesseAndereFenster();
    // Marks the row of "sonstige" while the correction has made it negative.
    void MarkiereKorrektur(QListWidgetItem *zeile);
    // Whether "sonstige" shows a negative correction: Autokorrektur ticked and the row below zero.
    [[nodiscard]] bool KorrekturMarkiert() const;
    // --- the bank's files (unit1_einlesen.cpp) ---
    // Whether a sheet can take a bank's file; says what to do first where not.
    [[nodiscard]] bool KannEinlesen();
    // Reads the files and shows their preview; taking it books them.
    void ZeigeVorschau(const QStringList &dateien);
    // Books what the preview took as one step, sets the balances chosen, and
    // adds the rules asked for.
    void Uebernimm(const Einlesung &einlesung, const QList<Kontoangebot> &kontostaende);
    // The rules window over `eltern`, its tests run against `umsaetze`.
    void ZeigeRegeln(QWidget *eltern, const QList<Umsatz> &umsaetze);
    // The entries the sheet holds.
    [[nodiscard]] QList<Journalzeile> EingeleseneUmsaetzeDesBlatts() const;
    // The month's journal into the sheet, where there is one.
    void LadeJournal();
    // A sheet without bank entries.
    void VergissEingelesene();
    // The entries the sheet holds as the journal writes them, kept until
    // they change (the recovery copy needs them at every booking).
    [[nodiscard]] const QByteArray &EingeleseneAlsCsv() const;
    // What Speichern writes as the month's journal; none for a month that
    // never took an entry.
    [[nodiscard]] std::optional<QByteArray> JournalZumSpeichern() const;

    // Whether entries not yet saved may be dropped: none were made, or the
    // user answers the question (No being its default) with Yes.
    [[nodiscard]] bool DarfVerwerfen(const QString &frage);

    // The controls; built first, everything below refers to them.
    const std::unique_ptr<Ui::Form1> m_ui;

    ListBoxListe m_AusNamen, m_AusWerte, m_EinNamen, m_EinWerte, m_KontoNamen, m_KontoWerte;
    ListBoxListe m_summe_a, m_summe_e, m_datei;
    LabelText m_Trend, m_Summe, m_Fehler;
    EditText m_JahrMonat;
    FensterTitel m_titel;
    SpeicherListe m_bericht;

    Blatt m_blatt;
    Periode m_periode;
    Drucker m_drucker;
    QString m_namensdatei;
    bool m_VormonatGespeichert = false;
    // Set after a month file failed to read, until a Neu or Öffnen completes.
    bool m_ladeFehler = false;
    // The month's file as this window last read or wrote it (or found it
    // missing when the sheet was begun).
    Zeilendatei::Stand m_stand;
    // Bookings that can be taken back and booked again.
    Verlauf m_verlauf;
    // Where unsaved entries are kept against a crash; none in some tests.
    std::unique_ptr<Wiederherstellung> m_wiederherstellung;
    // When the recovery copy is written.
    Sicherungsplan *m_sicherungsplan;
    // The copy taken at start, for the Neu or Öffnen it starts.
    std::optional<Wiederherstellung::Kopie> m_startKopie;
    // Set from the show until the start's question has been asked.
    bool m_startFrageOffen = false;
    // Set once this sheet has said that its copy cannot be written.
    bool m_kopieFehlerGemeldet = false;
    // The year overviews opened from this window; they close with it.
    QList<QPointer<QWidget>> m_jahresfenster;
    // The plan windows opened from this window, and the plan's hints of the rows.
    QList<QPointer<QWidget>> m_planfenster;
    Planhinweise *m_planhinweise = nullptr;
    QPointer<QWidget> m_hilfe;
    // The bank entries taken into the sheet: its first m_blatt.Eingelesen
    // (those beyond were taken back and can be redone).
    QList<Journalzeile> m_eingelesen;
    // The rules windows opened from this window; they close with it, asking where they hold changes.
    QList<QPointer<QWidget>> m_regelfenster;
    // EingeleseneAlsCsv() of the first m_csvAnzahl of them; -1 once they changed.
    mutable QByteArray m_eingeleseneCsv;
    mutable qsizetype m_csvAnzahl = -1;
    QPointer<Einlesefenster> m_vorschau;
    QAction *m_ordnerWechseln = nullptr;
    QAction *m_alsPdf = nullptr;
    bool m_gezeigt = false;
    bool m_schliesst = false;
    // Set while the program itself changes a list's selection, which raises no click.
    bool m_waehltAus = false;
};
