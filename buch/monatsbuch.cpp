#include "buch/monatsbuch.h"

#include "bank/regeldatei.h"
#include "base/fehler.h"
#include "storage/monatsdatei.h"
#include "storage/namensdatei.h"

#include <QScopeGuard>
#include <utility>

Monatsbuch::Monatsbuch(Monatsfragen &fragen, std::function<QDate()> heute, QString namensdatei,
                       std::unique_ptr<Wiederherstellung> wiederherstellung)
    : m_fragen(fragen)
    , m_blatt(fragen)
    , m_periode(fragen, std::move(heute))
    , m_namensdatei(std::move(namensdatei))
    , m_wiederherstellung(std::move(wiederherstellung))
{}

bool Monatsbuch::blattGeladen() const
{
    return m_blatt.zeilen(Blattliste::AusNamen).size() == Blatt::AnzahlAusgaben
           && m_blatt.zeilen(Blattliste::EinNamen).size() == Blatt::AnzahlEinnahmen
           && m_blatt.zeilen(Blattliste::KontoNamen).size() == Blatt::AnzahlKonten;
}

bool Monatsbuch::kannEinlesen() const { return blattGeladen() && !m_ladeFehler && kannSpeichern() && !m_vormonatOffen; }

void Monatsbuch::setzePhase(Phase phase)
{
    m_phase = phase;
    if (phase == Phase::Abfrage)
        m_vormonatOffen = true;
    m_fragen.zeigeZustand();
}

void Monatsbuch::setzeDateiVorhanden(std::optional<bool> vorhanden)
{
    m_dateiVorhanden = vorhanden;
    m_fragen.zeigeZustand();
}

// --- the workflow ---------------------------------------------------------------

void Monatsbuch::beginne()
{
    // What a save killed in this folder left: its month and journal put in
    // step, its unfinished files removed. Where that fails, Öffnen, an import
    // and Speichern try again and say why.
    try {
        RaeumeOrdnerAuf(QStringLiteral("."));
    } catch (const Ausnahme &) {
    }
    m_blatt.setzeBezugspunkt();
    setzePhase(Phase::KeinMonat);
    m_VormonatGespeichert = false;
    m_periode.SetzeStartmonat();
    m_blatt.waehleSlot(1);
    PruefeDatei();
}

void Monatsbuch::PruefeDatei() { setzeDateiVorhanden(MonatsdateiVorhanden(m_periode.Stamm)); }

void Monatsbuch::monatWirdGetippt(const QString &text)
{
    m_periode.getippt(text);
    setzeDateiVorhanden(std::nullopt);
}

bool Monatsbuch::waehleMonat(const QString &text)
{
    const auto wert = PruefeJahrMonat(text);
    if (!wert)
        return false;
    m_periode.uebernimm(*wert);
    m_periode.SetzeMonat();
    PruefeDatei();
    return true;
}

void Monatsbuch::MonatGewechselt()
{
    m_periode.SetzeMonat();
    PruefeDatei();
}

void Monatsbuch::neu()
{
    // A sheet whose reading failed stays without Speichern and Druck until a
    // Neu or Öffnen completes; the phase is set before the question.
    setzePhase(m_ladeFehler ? Phase::Gesperrt : Phase::Begonnen);
    if (!darfVerwerfen(QStringLiteral("Neu löscht alle Änderungen! Wirklich Neu?")))
        return;
    beginneBlatt();
    if (!nimmVormonat(Phase::Begonnen)) {
        FrageVormonat();
        blattBereit(Phase::Abfrage);
    }
    bieteWiederherstellungAn();
}

void Monatsbuch::oeffne()
{
    if (!darfVerwerfen(QStringLiteral("Öffnen überschreibt bereits gemachte Eingaben! Trotzdem Öffnen?")))
        return;
    setzePhase(m_ladeFehler ? Phase::Gesperrt : Phase::Geoeffnet);
    beginneBlatt();
    liesMonatsdatei([this] {
        LeseMonatsdatei(m_blatt, m_periode.Stamm);
        ladeJournal();
    });
    if (!nimmVormonat(Phase::Geoeffnet)) {
        // The prompt expects the accounts at zero, as after Neu: what is entered
        // becomes the previous month's balances. The month's file stays as it is.
        for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
            m_blatt.Werte[Blatt::kontoSlot(k)] = Betrag();
        m_blatt.Berechne();
        FrageVormonat();
        blattBereit(Phase::Abfrage);
    }
    bieteWiederherstellungAn();
}

bool Monatsbuch::nimmVormonat(Phase phase)
{
    if (!MonatsdateiVorhanden(m_periode.StammVormonat))
        return false;
    liesMonatsdatei([this] { LeseVormonat(m_blatt, m_periode.StammVormonat); });
    m_fragen.zeigeSlot();
    m_blatt.Berechne();
    blattBereit(phase);
    return true;
}

void Monatsbuch::beginneBlatt()
{
    m_verlauf.leere();
    // A month without a previous file never computes against another month's balances.
    m_blatt.KontoVormonat.nullen();
    vergissEingelesene();
    m_kopieFehlerGemeldet = false;
    m_fragen.monatBegonnen();
    LeseNamen(m_blatt, m_namensdatei);
    // The month's file before it is read (or missing): a change after this is another's.
    m_stand = Zeilendatei::standVon(Monatsdateiname(m_periode.Stamm));
}

void Monatsbuch::liesMonatsdatei(const std::function<void()> &lesen)
{
    try {
        lesen();
    } catch (...) {
        // Half a month is no sheet to save or print, and nothing to ask about;
        // memory run out on the way is a failed read like any other.
        m_ladeFehler = true;
        setzePhase(Phase::Gesperrt);
        m_blatt.setzeBezugspunkt();
        throw;
    }
}

void Monatsbuch::blattBereit(Phase phase)
{
    m_ladeFehler = false;
    setzePhase(phase);
    m_blatt.setzeBezugspunkt();
}

void Monatsbuch::FrageVormonat()
{
    m_fragen.fragtVormonat();
    setzePhase(Phase::Abfrage);
    m_blatt.waehleSlot(Blatt::kontoSlot(1));
    m_fragen.zeigeSlot();
}

bool Monatsbuch::speichereVormonat()
{
    Zeilendatei::pruefeZiel(Monatsdateiname(m_periode.StammVormonat));
    const QStringList zeilen = BaueMonatsdatei(m_blatt, Kontobeschriftung::Vormonat);
    // Another window may have written the previous month meanwhile.
    if (MonatsdateiVorhanden(m_periode.StammVormonat)
        && !m_fragen.frage(QStringLiteral("Datei existiert bereits! Trotzdem speichern?")))
        return false;
    // The balances alone book no bank entry: a journal the other window saved
    // with its month goes into the versions with it, and the month's journal
    // is left without entries.
    if (!SpeichereMitJournal(
            zeilen, m_periode.StammVormonat, 0, [] { return JournalAlsCsv({}); }, m_fragen.ohneFassung()))
        return false;
    m_vormonatOffen = false;
    m_VormonatGespeichert = true;
    m_blatt.setzeBezugspunkt();
    verwirfEntwurf();
    return true;
}

bool Monatsbuch::speichere()
{
    const QString name = Monatsdateiname(m_periode.Stamm);
    Zeilendatei::pruefeZiel(name);
    const QStringList zeilen = BaueMonatsdatei(m_blatt, Kontobeschriftung::EigenerMonat);
    // Another window or program (a second computer syncing the folder) may
    // have changed, created or removed the file since this sheet read it.
    const bool vonAussen = Zeilendatei::standVon(name) != m_stand;
    const QString frage = vonAussen ? QStringLiteral("Die Datei wurde inzwischen außerhalb dieses Fensters geändert! "
                                                     "Trotzdem speichern?")
                                    : QStringLiteral("Datei existiert bereits! Trotzdem speichern?");
    // Ja would overwrite what the other window saved: No is its default.
    if ((vonAussen || MonatsdateiVorhanden(m_periode.Stamm)) && !m_fragen.frage(frage, vonAussen))
        return false;
    // Month and journal as one commit: the month file first, the journal after it.
    // The days of the balances taken go into the journal with the entries.
    if (!SpeichereMitJournal(
            zeilen, m_periode.Stamm, m_blatt.eingelesen + kontostandvermerke().size(),
            [this] { return eingeleseneAlsCsv(); }, m_fragen.ohneFassung()))
        return false;
    m_stand = Zeilendatei::standVon(name);
    verwirfEntwurf();
    m_blatt.setzeBezugspunkt();
    setzeDateiVorhanden(true);
    m_fragen.zeigeSlot();
    return true;
}

bool Monatsbuch::darfVerwerfen(const QString &frage)
{
    if (!m_blatt.Geaendert())
        return true;
    // No is the default: a habitual Enter never drops an hour of typing.
    if (!m_fragen.frage(frage, true))
        return false;
    verwirfEntwurf(); // the entries are given up, so is their copy
    return true;
}

bool Monatsbuch::neustart(bool wieBeimStart)
{
    if (wieBeimStart)
        m_VormonatGespeichert = false;
    if (!darfVerwerfen(QStringLiteral("Neustart löscht alle bisherigen Eingaben! Trotzdem Neustart?")))
        return false;
    m_blatt.leereAnzeige();
    vergissEingelesene();
    m_blatt.setzeBezugspunkt();
    m_verlauf.leere();
    m_ladeFehler = false;
    setzePhase(Phase::KeinMonat);
    if (!m_VormonatGespeichert)
        m_periode.SetzeStartmonat();
    m_VormonatGespeichert = false;
    m_blatt.waehleSlot(1);
    PruefeDatei();
    for (const Beschriftung b : {Beschriftung::Summe, Beschriftung::Trend, Beschriftung::Fehler})
        m_blatt.leereBeschriftung(b);
    return true;
}

// --- bookings -------------------------------------------------------------------

bool Monatsbuch::bucheEingabe(const QString &text)
{
    const auto sichern = qScopeGuard([this] { m_fragen.planeSicherung(); });
    m_verlauf.vorBuchung(m_blatt);
    if (!m_blatt.BucheEingabe(text)) {
        m_verlauf.verwirf();
        return false;
    }
    return true;
}

void Monatsbuch::loescheWert()
{
    const auto sichern = qScopeGuard([this] { m_fragen.planeSicherung(); });
    m_verlauf.vorBuchung(m_blatt);
    m_blatt.LoescheWert();
}

bool Monatsbuch::rueckgaengig() { return schritt(&Verlauf::rueckgaengig); }

bool Monatsbuch::wiederholen() { return schritt(&Verlauf::wiederholen); }

bool Monatsbuch::schritt(bool (Verlauf::*schritt)(Blatt &))
{
    if (!blattGeladen() || !(m_verlauf.*schritt)(m_blatt))
        return false;
    m_fragen.zeigeSlot();
    m_fragen.planeSicherung();
    return true;
}

// --- a bank's file --------------------------------------------------------------

Einlesung Monatsbuch::liesEin(const QStringList &dateien)
{
    // The sheet's own journal is the one its entries will replace at Speichern.
    Einlesebeginn beginn = BeginneEinlesung(dateien, Kategorienamen(m_namensdatei), m_periode.Stamm);
    for (const Journalzeile &z : eingelesene()) {
        beginn.bekannt.nimm(z);
        beginn.lerner.lerne(z);
    }
    // A balance the month kept from before Öffnen is older only on an
    // earlier day: the statement it came from, read again, is offered as then.
    Kontostandtage genommen{};
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
        if (const auto &a = m_kontostaendeGenommen.at(size_t(k - 1));
            a && m_blatt.Werte[Blatt::kontoSlot(k)] == a->betrag)
            genommen.at(size_t(k - 1)) = m_kontostandBehalten.at(size_t(k - 1)) ? a->datum.addDays(-1) : a->datum;
    // What the month has taken of each account: a statement closing before
    // its latest entry is older than the sheet's balance.
    Buchungstage letzte;
    for (const Journalzeile &z : eingelesene()) {
        const QString konto = z.schluessel.section(u'|', 0, 0);
        if (konto.isEmpty() || !z.umsatz.buchungstag.isValid())
            continue;
        QDate &tag = letzte[konto];
        if (!tag.isValid() || tag < z.umsatz.buchungstag)
            tag = z.umsatz.buchungstag;
    }
    return {beginn.auszug, beginn.regeln, {m_periode.Jahr, m_periode.Monat}, beginn.bekannt,
            genommen,      letzte,        std::move(beginn.lerner)};
}

Kategoriesummen Monatsbuch::kategoriewerte() const
{
    Kategoriesummen werte{};
    for (int k = 0; k < Blatt::AnzahlKategorien; ++k)
        werte.at(size_t(k)) = m_blatt.Werte[Blatt::slotVonKategorie(k)];
    return werte;
}

void Monatsbuch::uebernimm(const Einlesung &einlesung, const QList<Kontoangebot> &kontostaende)
{
    // The new amounts first: an amount out of range changes nothing.
    const Kategoriesummen summen = einlesung.summen();
    Blatt::Slotwerte werte = m_blatt.Werte;
    for (int k = 0; k < Blatt::AnzahlKategorien; ++k)
        werte[Blatt::slotVonKategorie(k)] += summen.at(size_t(k));
    for (const Kontoangebot &a : kontostaende)
        werte[Blatt::kontoSlot(a.konto)] = a.betrag;
    QList<Journalzeile> neu = einlesung.journalzeilen(Kategorienamen(m_namensdatei));
    for (const Kontoangebot &a : kontostaende) {
        m_kontostaendeGenommen.at(size_t(a.konto - 1)) = a;
        m_kontostandBehalten.at(size_t(a.konto - 1)) = false;
    }

    // One step: Ctrl+Z takes back the whole file. A file that adds nothing
    // (read before) makes no step.
    if (!(werte == m_blatt.Werte) || !neu.isEmpty()) {
        const auto sichern = qScopeGuard([this] { m_fragen.planeSicherung(); });
        m_verlauf.vorBuchung(m_blatt);
        m_blatt.Werte = werte;
        m_eingelesen.resize(m_blatt.eingelesen); // an import taken back is gone for good now
        m_eingelesen += std::move(neu);
        m_csvAnzahl = -1;
        m_blatt.eingelesen = m_eingelesen.size();
        m_blatt.Berechne();
        m_fragen.zeigeSlot();
    }
    MerkeRegeln(einlesung.merkregeln(), QString::fromLatin1(UmsatzregelnName), m_fragen.ohneFassung());
}

void Monatsbuch::ladeJournal()
{
    QList<Kontostandvermerk> staende;
    m_eingelesen = LeseMonatsjournal(m_periode.Stamm, Kategorienamen(m_namensdatei), &staende);
    nimmKontostaende(staende);
    m_csvAnzahl = -1;
    m_blatt.eingelesen = m_eingelesen.size();
}

void Monatsbuch::nimmKontostaende(const QList<Kontostandvermerk> &staende)
{
    m_kontostaendeGenommen = {};
    m_kontostandBehalten = {};
    for (const Kontostandvermerk &k : staende)
        if (k.konto >= 1 && k.konto <= Blatt::AnzahlKonten) {
            m_kontostaendeGenommen.at(size_t(k.konto - 1)) = Kontoangebot{k.konto, k.datum, k.betrag, true};
            m_kontostandBehalten.at(size_t(k.konto - 1)) = true;
        }
}

QList<Kontostandvermerk> Monatsbuch::kontostandvermerke() const
{
    QList<Kontostandvermerk> aus;
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
        if (const auto &a = m_kontostaendeGenommen.at(size_t(k - 1));
            a && m_blatt.Werte[Blatt::kontoSlot(k)] == a->betrag)
            aus.append({k, a->datum, a->betrag});
    return aus;
}

void Monatsbuch::vergissEingelesene()
{
    m_eingelesen.clear();
    m_kontostaendeGenommen = {};
    m_kontostandBehalten = {};
    m_csvAnzahl = -1;
    m_blatt.eingelesen = 0;
}

const QByteArray &Monatsbuch::eingeleseneAlsCsv() const
{
    QList<Kontostandvermerk> staende = kontostandvermerke();
    if (m_csvAnzahl != m_blatt.eingelesen || staende != m_csvStaende) {
        m_eingeleseneCsv = JournalAlsCsv(eingelesene(), staende);
        m_csvAnzahl = m_blatt.eingelesen;
        m_csvStaende = std::move(staende);
    }
    return m_eingeleseneCsv;
}

// --- second chances -------------------------------------------------------------

bool Monatsbuch::sichereEntwurf()
{
    // Half a month read is nothing to recover: Yes would put it over the good file.
    if (!m_wiederherstellung || !blattGeladen() || m_ladeFehler)
        return false;
    if (!m_blatt.Geaendert()) {
        m_wiederherstellung->entferne(Wiederherstellung::arbeitsordner(), m_periode.Stamm);
        return true;
    }
    Wiederherstellung::Kopie kopie;
    kopie.werte = m_blatt.Werte;
    kopie.kontoVormonat = m_blatt.KontoVormonat;
    kopie.autokorrektur = m_fragen.autokorrekturAktiv();
    kopie.zeiger = m_blatt.Zeiger();
    if (m_blatt.eingelesen > 0 || !kontostandvermerke().isEmpty())
        kopie.eingelesen = eingeleseneAlsCsv();
    try {
        m_wiederherstellung->schreibe(Wiederherstellung::arbeitsordner(), m_periode.Stamm, kopie);
        return true;
    } catch (const Ausnahme &e) {
        // The entries are still in the sheet; the next booking tries again.
        if (!std::exchange(m_kopieFehlerGemeldet, true))
            m_fragen.fehler(QStringLiteral("Die Wiederherstellungskopie kann nicht geschrieben werden: ")
                            + e.meldung());
        return false;
    }
}

void Monatsbuch::verwirfEntwurf()
{
    if (m_wiederherstellung)
        m_wiederherstellung->entferne(Wiederherstellung::arbeitsordner(), m_periode.Stamm);
}

void Monatsbuch::startFrage()
{
    if (!m_wiederherstellung || blattGeladen())
        return;
    // Entries of the chosen month that a crash left unsaved: offered at once.
    for (const Wiederherstellung::Kopie &kopie :
         m_wiederherstellung->verwaiste(Wiederherstellung::arbeitsordner(), m_periode.Stamm)) {
        if (!frageWiederherstellung(kopie))
            continue;
        m_startKopie = kopie;
        const auto ende = qScopeGuard([this] { m_startKopie.reset(); });
        if (MonatsdateiVorhanden(m_periode.Stamm))
            oeffne();
        else
            neu();
        return;
    }
}

void Monatsbuch::bieteWiederherstellungAn()
{
    if (!m_wiederherstellung)
        return;
    if (auto gewaehlt = std::exchange(m_startKopie, std::nullopt)) {
        stelleWiederHer(*gewaehlt);
        return;
    }
    for (const Wiederherstellung::Kopie &kopie :
         m_wiederherstellung->verwaiste(Wiederherstellung::arbeitsordner(), m_periode.Stamm)) {
        if (frageWiederherstellung(kopie)) {
            stelleWiederHer(kopie);
            return;
        }
    }
}

bool Monatsbuch::frageWiederherstellung(const Wiederherstellung::Kopie &kopie)
{
    const QString frage = QStringLiteral("Es gibt ungesicherte Eingaben vom %1 für %2. Wiederherstellen?")
                              .arg(kopie.zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm")), m_periode.MonatText);
    if (m_fragen.frage(frage))
        return true;
    m_wiederherstellung->verwirf(kopie);
    return false;
}

void Monatsbuch::stelleWiederHer(const Wiederherstellung::Kopie &kopie)
{
    // The month as Neu or Öffnen began it, with the entries put back as
    // unsaved ones, shown as they were: the previous balances and the
    // correction's state as the copy recorded them. The bank entries first:
    // a copy whose entries cannot be read changes nothing.
    QList<Kontostandvermerk> staende;
    const QList<Journalzeile> eingelesen =
        kopie.eingelesen.isEmpty() ? QList<Journalzeile>() : LeseJournal(kopie.eingelesen, kopie.datei, {}, &staende);
    m_blatt.Werte = kopie.werte;
    if (kopie.kontoVormonat)
        m_blatt.KontoVormonat = *kopie.kontoVormonat;
    if (kopie.autokorrektur)
        m_fragen.setzeAutokorrektur(*kopie.autokorrektur);
    if (kopie.zeiger)
        m_blatt.waehleSlot(*kopie.zeiger);
    // The bank entries it had taken, so that none is taken twice.
    vergissEingelesene();
    m_eingelesen = eingelesen;
    nimmKontostaende(staende);
    m_blatt.eingelesen = m_eingelesen.size();
    m_blatt.Berechne();
    m_fragen.zeigeSlot();
    // The entries are this sheet's now: its own copy first, then the old one goes.
    if (sichereEntwurf())
        m_wiederherstellung->verwirf(kopie);
}
