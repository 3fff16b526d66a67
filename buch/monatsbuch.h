// The month that is open, without its window: the sheet and its period, the
// history of bookings, the workflow's phase, the state of the month's file,
// the bank entries taken and the recovery copy of unsaved entries; and the
// steps of the month: Neu, Öffnen, Speichern, the previous month's balances,
// Neustart, bookings, undo, a bank's file taken in.
//
// What the month asks of the user or shows goes through `Monatsfragen`; the
// window answers with its message boxes and shows the state, tests answer
// as they please.
#pragma once

#include "bank/einlesung.h"
#include "bank/journal.h"
#include "base/versionen.h"
#include "base/zeilendatei.h"
#include "ledger/blatt.h"
#include "ledger/verlauf.h"
#include "period/periode.h"
#include "storage/wiederherstellung.h"

#include <functional>
#include <memory>
#include <optional>

// What the open month needs of whoever shows it, besides the sheet's and the
// period's own needs (what they show, told when it changes).
class Monatsfragen : public BlattUmgebung, public PeriodenAnsicht
{
public:
    // A question with Ja and Nein, Ja being the default button unless
    // `neinVorgewaehlt`; true for Ja.
    [[nodiscard]] virtual bool frage(const QString &text, bool neinVorgewaehlt = false) = 0;
    // An error the user confirms; the step goes on.
    virtual void fehler(const QString &meldung) = 0;
    // The question before a file too large for a version is saved over.
    [[nodiscard]] virtual Versionen::OhneFassung ohneFassung() = 0;
    // The phase, the month's file or the previous month's prompt changed:
    // what the user may do now is to be shown.
    virtual void zeigeZustand() = 0;
    // The sheet's selected slot is to be shown.
    virtual void zeigeSlot() = 0;
    // The recovery copy is to be brought up to date once the event is done.
    virtual void planeSicherung() = 0;
    // A sheet of the period's month is begun (Neu or Öffnen, past their question).
    virtual void monatBegonnen() = 0;
    // There is no previous month's file: its balances are asked for.
    virtual void fragtVormonat() = 0;
    // A recovered copy puts Autokorrektur back as it was.
    virtual void setzeAutokorrektur(bool an) = 0;
};

class Monatsbuch
{
public:
    // The sheet's phase, from which the workflow's actions follow.
    enum class Phase {
        KeinMonat, // the month is being chosen; no sheet
        Abfrage,   // begun, the previous month's balances asked for
        Begonnen,  // begun with Neu
        Geoeffnet, // opened from its file
        Gesperrt,  // a month file failed to read: neither saved nor printed
    };

    // `fragen` answers the month's questions and shows the sheet and the
    // period; `heute` gives today's date, `namensdatei` is the names file.
    // Without `wiederherstellung` no recovery copies are kept or offered.
    Monatsbuch(Monatsfragen &fragen, std::function<QDate()> heute, QString namensdatei,
               std::unique_ptr<Wiederherstellung> wiederherstellung);
    Monatsbuch(const Monatsbuch &) = delete;
    Monatsbuch &operator=(const Monatsbuch &) = delete;

    [[nodiscard]] Blatt &blatt() { return m_blatt; }
    [[nodiscard]] const Blatt &blatt() const { return m_blatt; }
    [[nodiscard]] Periode &periode() { return m_periode; }
    [[nodiscard]] const Periode &periode() const { return m_periode; }
    [[nodiscard]] const QString &namensdatei() const { return m_namensdatei; }

    // --- what may be done now ---
    [[nodiscard]] Phase phase() const { return m_phase; }
    // Whether a month can be chosen (no sheet begun): the month field, its
    // steps and another folder.
    [[nodiscard]] bool monatWaehlbar() const { return m_phase == Phase::KeinMonat; }
    // Speichern and Druck: a sheet that was read whole.
    [[nodiscard]] bool kannSpeichern() const { return m_phase != Phase::KeinMonat && m_phase != Phase::Gesperrt; }
    // Neu where the month has no file, Öffnen where it has; neither while a
    // month is being typed.
    [[nodiscard]] bool kannNeu() const { return !m_dateiVorhanden.value_or(true); }
    [[nodiscard]] bool kannOeffnen() const { return m_dateiVorhanden.value_or(false); }
    // Whether the previous month's balances are being asked for: from the
    // prompt until they are saved (a Neustart leaves the prompt standing).
    [[nodiscard]] bool vormonatOffen() const { return m_vormonatOffen; }
    // Whether a bank's file can be taken: a sheet begun or opened whole,
    // its previous month's balances not being asked for.
    [[nodiscard]] bool kannEinlesen() const;
    // Whether the sheet shows the 20, 20 and 6 names of a month begun or opened.
    [[nodiscard]] bool blattGeladen() const;
    // Whether the previous month's file was saved from the prompt, until the Neustart after it.
    [[nodiscard]] bool vormonatGespeichert() const { return m_VormonatGespeichert; }

    // --- the workflow ---
    // The start: no sheet, the month before today chosen.
    void beginne();
    // Neu or Öffnen from whether the period's month has a file.
    void PruefeDatei();
    // A month is being typed (the month field reads `text`): neither Neu nor
    // Öffnen until it is taken.
    void monatWirdGetippt(const QString &text);
    // The typed month YYYYMM taken (PruefeJahrMonat); false, changing
    // nothing, where it is none.
    bool waehleMonat(const QString &text);
    // After a step of the period (back or forward): its names, and Neu or Öffnen.
    void MonatGewechselt();
    // Neu: the previous month's balances from its file, or asked for.
    void neu();
    // Öffnen: the month's file and journal, and the previous month's balances.
    void oeffne();
    // Speichern: the month's file and journal, both or neither. False where
    // the user said No, or nothing was written.
    bool speichere();
    // The prompt's Speichern: the previous month's file of the balances
    // entered. False where nothing was written.
    bool speichereVormonat();
    // Neustart: back to choosing a month, the month after the previous
    // month's file just saved, else (and always `wieBeimStart`) the month
    // before today. False where the user keeps the entries.
    bool neustart(bool wieBeimStart = false);
    // Whether entries not yet saved may be dropped: none were made, or the
    // user answers `frage` (No being its default) with Yes.
    [[nodiscard]] bool darfVerwerfen(const QString &frage);

    // --- bookings ---
    // Books a typed amount into the selected slot as one step; false where
    // the text is no amount (nothing changed).
    bool bucheEingabe(const QString &text);
    // Clears the selected slot as one step.
    void loescheWert();
    // Undo and redo on a loaded sheet, shown and kept in the recovery copy;
    // false where there was nothing to do.
    bool rueckgaengig();
    bool wiederholen();

    // --- a bank's file ---
    // The files read and assigned for the sheet's month: entries taken into
    // any month of the folder, or by this sheet, count as read before. Rule
    // lines that cannot be read are in the result's regelfehler().
    [[nodiscard]] Einlesung liesEin(const QStringList &dateien);
    // What the 40 categories hold now, for the preview's sums.
    [[nodiscard]] Kategoriesummen kategoriewerte() const;
    // Books what the preview took as one step, sets the balances chosen, and
    // adds the rules asked for. A file that adds nothing makes no step.
    void uebernimm(const Einlesung &einlesung, const QList<Kontoangebot> &kontostaende);
    // The entries the sheet holds.
    [[nodiscard]] QList<Journalzeile> eingelesene() const { return m_eingelesen.first(m_blatt.eingelesen); }

    // --- second chances ---
    [[nodiscard]] bool mitWiederherstellung() const { return m_wiederherstellung != nullptr; }
    // Writes the recovery copy while there are unsaved entries, removes it
    // otherwise; a sheet locked after a failed read keeps none. A copy that
    // cannot be written is told once per sheet. False when it failed.
    bool sichereEntwurf();
    // Removes the recovery copy of the month shown.
    void verwirfEntwurf();
    // At start, before any sheet: offers the copies left for the chosen
    // month, and begins or opens it for the one the user takes.
    void startFrage();

private:
    void setzePhase(Phase phase);
    void setzeDateiVorhanden(std::optional<bool> vorhanden);
    // The start of Neu and Öffnen: a new history, no previous balances, the
    // names read afresh, and the month's file as it stands now.
    void beginneBlatt();
    // Runs a read of a month file; when it fails, the sheet can be neither
    // saved nor printed until a Neu or Öffnen completes, and the error goes on.
    void liesMonatsdatei(const std::function<void()> &lesen);
    // The end of a Neu or Öffnen that completed: its phase, and the amounts
    // are the reference for unsaved entries.
    void blattBereit(Phase phase);
    void FrageVormonat();
    // The previous month's balances from its file, and the sheet ready in
    // `phase`; false where the previous month has no file.
    bool nimmVormonat(Phase phase);
    // Undo or redo on a loaded sheet.
    bool schritt(bool (Verlauf::*schritt)(Blatt &));
    // The month's journal into the sheet, where there is one.
    void ladeJournal();
    // A sheet without bank entries.
    void vergissEingelesene();
    // The balances taken that the month keeps (its journal or recovery copy), as taken this session.
    void nimmKontostaende(const QList<Kontostandvermerk> &staende);
    // The balances taken that the accounts still hold, for the journal: so
    // that after Öffnen a statement closing earlier is offered unticked.
    [[nodiscard]] QList<Kontostandvermerk> kontostandvermerke() const;
    // The entries the sheet holds as the journal writes them, kept until
    // they change (the recovery copy needs them at every booking).
    [[nodiscard]] const QByteArray &eingeleseneAlsCsv() const;
    // At the end of Neu and Öffnen: puts back the entries of the copy chosen
    // at start, or offers the copies left for the month, newest first, until
    // the user takes one.
    void bieteWiederherstellungAn();
    // Asks whether to recover a copy; No removes that copy alone.
    [[nodiscard]] bool frageWiederherstellung(const Wiederherstellung::Kopie &kopie);
    // Puts back everything the copy recorded, as unsaved entries; the copy
    // becomes this window's own.
    void stelleWiederHer(const Wiederherstellung::Kopie &kopie);

    Monatsfragen &m_fragen;
    Blatt m_blatt;
    Periode m_periode;
    QString m_namensdatei;
    Verlauf m_verlauf;
    Phase m_phase = Phase::KeinMonat;
    std::optional<bool> m_dateiVorhanden;
    bool m_vormonatOffen = false;
    bool m_VormonatGespeichert = false;
    // Set after a month file failed to read, until a Neu or Öffnen completes.
    bool m_ladeFehler = false;
    // The month's file as this sheet last read or wrote it (or found it
    // missing when the sheet was begun).
    Zeilendatei::Stand m_stand;
    // The bank entries taken into the sheet: its first m_blatt.eingelesen
    // (those beyond were taken back and can be redone).
    QList<Journalzeile> m_eingelesen;
    // The latest bank balance taken into each account, this session or
    // (kept in the journal and the recovery copy) before: while the account
    // still holds it (not taken back nor typed over), a balance of an
    // earlier day is offered unticked.
    std::array<std::optional<Kontoangebot>, Blatt::AnzahlKonten> m_kontostaendeGenommen{};
    // Whether that balance was kept by the month (not taken this session):
    // one of the same day is then not offered as older.
    std::array<bool, Blatt::AnzahlKonten> m_kontostandBehalten{};
    // eingeleseneAlsCsv() of the first m_csvAnzahl of them and the balances
    // m_csvStaende; -1 once they changed.
    mutable QByteArray m_eingeleseneCsv;
    mutable qsizetype m_csvAnzahl = -1;
    mutable QList<Kontostandvermerk> m_csvStaende;
    std::unique_ptr<Wiederherstellung> m_wiederherstellung;
    // The copy taken at start, for the Neu or Öffnen it starts.
    std::optional<Wiederherstellung::Kopie> m_startKopie;
    // Set once this sheet has said that its copy cannot be written.
    bool m_kopieFehlerGemeldet = false;
};
