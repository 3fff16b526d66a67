// The main window: the program's only window, its 31 controls, the display of
// the selected slot, the month workflow and the handlers of clicks and keys.
#pragma once

#include "ledger/blatt.h"
#include "period/periode.h"
#include "platform/drucker.h"
#include "platform/qtlisten.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class Eingabefeld;
class KlickLabel;
class PruefBox;

class TForm1 : public QWidget, public BlattUmgebung
{
    Q_OBJECT

public:
    // Client size of the window.
    static constexpr int Breite = 441;
    static constexpr int Hoehe = 568;

    // `heute` gives today's date (the month before it is the default month);
    // `namensdatei` is the path of the names file.
    explicit TForm1(std::function<QDate()> heute = QDate::currentDate, QString namensdatei = {});
    ~TForm1() override;

    // The controls, in the order the window creates them.
    QLabel *Label1;
    KlickLabel *eMail;
    QLabel *Trend;
    QLabel *Summe;
    QLabel *Fehler;
    QLabel *Label2;
    QLabel *Label3;
    QPlainTextEdit *DruckAusgabe;
    QListWidget *datei;
    QListWidget *AusNamen;
    QListWidget *AusWerte;
    QListWidget *EinNamen;
    QListWidget *EinWerte;
    QListWidget *KontoNamen;
    QListWidget *KontoWerte;
    QPushButton *Oeffne;
    QPushButton *Speichere;
    QPushButton *Drucke;
    PruefBox *Autokorrektur;
    PruefBox *DruckInDatei;
    QPushButton *Schluss;
    QPushButton *Neu;
    Eingabefeld *JahrMonat;
    QPushButton *Neustart;
    Eingabefeld *aktuell;
    Eingabefeld *Eingabe;
    QPushButton *Speichern2;
    QPushButton *zuk;
    QPushButton *vor;
    QListWidget *summe_a;
    QListWidget *summe_e;

private:
    // Creates the controls above; runs before the members below, which refer to them.
    const bool m_gebaut;

public:
    // The sheet and the period as the handlers left them.
    [[nodiscard]] Blatt &blatt() { return m_blatt; }
    [[nodiscard]] Periode &periode() { return m_periode; }
    [[nodiscard]] bool vormonatGespeichert() const { return m_VormonatGespeichert; }
    // The lines of the last report.
    [[nodiscard]] QStringList bericht() const { return m_bericht.alle(); }

    // BlattUmgebung
    [[nodiscard]] bool AutokorrekturAktiv() const override;
    void ZeigeHinweis(const QString &text) override;
    void FokusAufEingabe() override;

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

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void baueFenster();
    void verbindeEreignisse();
    // Runs a handler; an error it raises ends it and shows the error box.
    void sicher(const std::function<void()> &handler);

    void FrageVormonat();
    void ZeigeAuswahl();
    void MonatHinweis();
    void MonatGewechselt();
    void UebernimmMonat();
    void PruefeDatei();
    // Whether the name lists hold a sheet's 20, 20 and 6 rows.
    [[nodiscard]] bool BlattGeladen() const;
    // A list click: Zeiger from the list's selected row, then the display.
    void ListenKlick(QListWidget *liste, int ersterSlot);
    // Whether entries not yet saved may be dropped: none were made, or the
    // user answers the question with Yes.
    [[nodiscard]] bool DarfVerwerfen(const QString &frage);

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
    bool m_gezeigt = false;
    bool m_schliesst = false;
    // Set while the program itself changes a list's selection, which raises no click.
    bool m_waehltAus = false;
};
