#include "unit1.h"

#include "bank/journal.h"
#include "base/fehler.h"
#include "base/titel.h"
#include "base/zeilendatei.h"
#include "report/bericht.h"
#include "storage/monatsdatei.h"
#include "storage/namensdatei.h"
#include "ui/hilfe.h"
#include "ui/jahresfenster_schnittstelle.h"
#include "ui/meldungen.h"
#include "ui/ordner.h"
#include "ui/pdfdatei.h"
#include "ui/planfenster.h"
#include "ui/planhinweise.h"
#include "ui/steuerelemente.h"
#include "ui/unit1_ui.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

using Ui::menuFarbe;
using Ui::setzeGrund;
using Ui::setzeText;

namespace {
const QString k_endeFrage = QStringLiteral("Ende verwirft alle bisherigen Eingaben! Trotzdem beenden?");
const QString k_korrektursatz =
    QStringLiteral("Von der Autokorrektur gebucht: die Kontostände erklären diesen Betrag nicht.");
} // namespace

template <typename Sender, typename Signal>
void TForm1::verbinde(Sender *sender, Signal signal, void (TForm1::*handler)())
{
    connect(sender, signal, this, [this, handler] { sicher([this, handler] { (this->*handler)(); }); });
}

TForm1::TForm1(std::function<QDate()> heute, QString namensdatei, bool mitWiederherstellung)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::Form1>(this))
    , m_AusNamen(m_ui->AusNamen)
    , m_AusWerte(m_ui->AusWerte)
    , m_EinNamen(m_ui->EinNamen)
    , m_EinWerte(m_ui->EinWerte)
    , m_KontoNamen(m_ui->KontoNamen)
    , m_KontoWerte(m_ui->KontoWerte)
    , m_summe_a(m_ui->summe_a, QStringLiteral("Summe der Ausgaben"))
    , m_summe_e(m_ui->summe_e, QStringLiteral("Summe der Einnahmen"))
    , m_datei([this] { return m_ui->dateiListe(); })
    , m_Trend(m_ui->Trend)
    , m_Summe(m_ui->Summe)
    , m_Fehler(m_ui->Fehler)
    , m_JahrMonat(m_ui->JahrMonat)
    , m_titel(this)
    , m_blatt(Fensterlisten{m_AusNamen, m_AusWerte, m_EinNamen, m_EinWerte, m_KontoNamen, m_KontoWerte, m_summe_a,
                            m_summe_e, m_datei, m_Trend, m_Summe, m_Fehler},
              *this)
    , m_periode(m_titel, m_JahrMonat, std::move(heute))
    , m_namensdatei(namensdatei.isEmpty() ? NamensdateiPfad() : std::move(namensdatei))
    , m_wiederherstellung(mitWiederherstellung ? std::make_unique<Wiederherstellung>() : nullptr)
    , m_sicherungsplan(new Sicherungsplan(this, [this] { SichereEntwurf(); }))
{
    // Screen readers hear each amount with its category; the rows of expenses
    // and income also with their hints (the plan, the correction's mark).
    m_planhinweise = new Planhinweise(
        m_ui->AusWerte, m_ui->EinWerte, [this](int slot) { return m_blatt.Werte[slot]; },
        [this](int slot) {
            const QListWidget *namen = slot < Blatt::ErsteEinnahme ? m_ui->AusNamen : m_ui->EinNamen;
            const int zeile = Blatt::ZeileVon(slot);
            return zeile < namen->count() ? namen->item(zeile)->text().trimmed() : QString();
        },
        this);
    m_planhinweise->setzeWeitereTeile([this](int slot) {
        return slot == Blatt::Korrekturslot && KorrekturMarkiert() ? QStringList{k_korrektursatz} : QStringList();
    });
    m_KontoWerte.setzeBeschreibung(m_ui->KontoWerte, m_ui->KontoNamen);
    m_KontoNamen.setzeBeschreibung(m_ui->KontoWerte, m_ui->KontoNamen);
    m_AusWerte.setzeNachSchreiben([this](QListWidgetItem *zeile, int k) {
        if (k == Blatt::ZeileVon(Blatt::Korrekturslot))
            MarkiereKorrektur(zeile);
    });
    verbindeEreignisse();
    verbindeTasten();
    ZeigeOrdner();
}

TForm1::~TForm1()
{
    m_schliesst = true;
    for (const QPointer<QWidget> &fenster : std::as_const(m_planfenster))
        delete fenster.data();
}

void TForm1::verbindeEreignisse()
{
    verbinde(m_ui->Neu, &QPushButton::clicked, &TForm1::NeuClick);
    verbinde(m_ui->Oeffne, &QPushButton::clicked, &TForm1::OeffneClick);
    verbinde(m_ui->Speichere, &QPushButton::clicked, &TForm1::SpeichereClick);
    verbinde(m_ui->Drucke, &QPushButton::clicked, &TForm1::DruckeClick);
    verbinde(m_ui->Schluss, &QPushButton::clicked, &TForm1::SchlussClick);
    verbinde(m_ui->Neustart, &QPushButton::clicked, &TForm1::NeustartClick);
    verbinde(m_ui->Speichern2, &QPushButton::clicked, &TForm1::Speichern2Click);
    verbinde(m_ui->zuk, &QPushButton::clicked, &TForm1::zukClick);
    verbinde(m_ui->vor, &QPushButton::clicked, &TForm1::vorClick);
    verbinde(m_ui->eMail, &KlickLabel::geklickt, &TForm1::eMailClick);
    verbinde(m_ui->Autokorrektur, &PruefBox::mausLosgelassen, &TForm1::AutokorrekturMouseUp);
    verbinde(m_ui->JahrMonat, &QLineEdit::textChanged, &TForm1::JahrMonatChange);
    verbinde(m_ui->JahrMonat, &Eingabefeld::geklickt, &TForm1::JahrMonatClick);
    connect(m_ui->JahrMonat, &Eingabefeld::verlassen, this, [this] {
        if (!m_schliesst)
            sicher([this] { JahrMonatExit(); });
    });
    connect(m_ui->JahrMonat, &Eingabefeld::tasteGedrueckt, this,
            [this](int t) { sicher([=, this] { JahrMonatKeyDown(t); }); });
    connect(m_ui->Eingabe, &Eingabefeld::tasteGedrueckt, this,
            [this](int t) { sicher([=, this] { EingabeKeyDown(t); }); });

    // A row selected by the user, by mouse or by arrow keys, is a click of the list.
    const std::pair<QListWidget *, void (TForm1::*)()> listen[] = {
        {m_ui->AusNamen, &TForm1::AusNamenClick},     {m_ui->AusWerte, &TForm1::AusWerteClick},
        {m_ui->EinNamen, &TForm1::EinNamenClick},     {m_ui->EinWerte, &TForm1::EinWerteClick},
        {m_ui->KontoNamen, &TForm1::KontoNamenClick}, {m_ui->KontoWerte, &TForm1::KontoWerteClick},
    };
    for (const auto &[liste, handler] : listen) {
        const auto klick = [this, liste = liste, handler = handler] {
            if (!m_waehltAus && liste->currentRow() >= 0)
                sicher([this, handler] { (this->*handler)(); });
        };
        connect(liste, &QListWidget::itemSelectionChanged, this, klick);
        connect(liste, &QListWidget::clicked, this, klick);
    }
}

void TForm1::verbindeTasten()
{
    const auto taste = [this](const QKeySequence &folge, void (TForm1::*handler)()) {
        verbinde(new QShortcut(folge, this), &QShortcut::activated, handler);
    };
    taste(QKeySequence(Qt::CTRL | Qt::Key_Z), &TForm1::Rueckgaengig);
    taste(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TForm1::Wiederholen);
    taste(QKeySequence(Qt::CTRL | Qt::Key_Y), &TForm1::Wiederholen);

    // The keys desktop users expect, each acting as a click on its button
    // would, and nothing while the button is disabled. While the previous
    // month's prompt shows, Ctrl+S is its wide Speichern and Neu, Öffnen and
    // Druck, which it covers, take no key.
    const auto knopf = [this](const QKeySequence &folge, QPushButton *Ui::Form1::*ziel, bool unterDerAbfrage) {
        auto *kurz = new QShortcut(folge, this);
        connect(kurz, &QShortcut::activated, this, [this, ziel, unterDerAbfrage] {
            QPushButton *k = (*m_ui).*ziel;
            if (m_ui->Speichern2->isVisible()) {
                if (!unterDerAbfrage)
                    return;
                if (k == m_ui->Speichere)
                    k = m_ui->Speichern2;
            }
            if (k->isEnabled())
                k->click();
        });
    };
    knopf(QKeySequence(Qt::CTRL | Qt::Key_N), &Ui::Form1::Neu, false);
    knopf(QKeySequence(Qt::CTRL | Qt::Key_O), &Ui::Form1::Oeffne, false);
    knopf(QKeySequence(Qt::CTRL | Qt::Key_S), &Ui::Form1::Speichere, true);
    knopf(QKeySequence(Qt::CTRL | Qt::Key_P), &Ui::Form1::Drucke, false);
    knopf(QKeySequence(Qt::CTRL | Qt::Key_Q), &Ui::Form1::Schluss, true);

    // The year overview: Ctrl+J, and the context menu of the window's background.
    auto *jahr = new QAction(QStringLiteral("Jahresübersicht …"), this);
    jahr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    jahr->setShortcutContext(Qt::WindowShortcut);
    verbinde(jahr, &QAction::triggered, &TForm1::Jahresuebersicht);
    addAction(jahr);
    // The plan: Ctrl+B, and the same menu.
    auto *plan = new QAction(QStringLiteral("Plan …"), this);
    plan->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    plan->setShortcutContext(Qt::WindowShortcut);
    verbinde(plan, &QAction::triggered, &TForm1::PlanOeffnen);
    addAction(plan);
    const auto eintrag = [this](const QString &text, void (TForm1::*handler)()) {
        auto *aktion = new QAction(text, this);
        verbinde(aktion, &QAction::triggered, handler);
        addAction(aktion);
        return aktion;
    };
    // The bank's files: Ctrl+I, and files dropped onto the window.
    QAction *einlesen = eintrag(QStringLiteral("Kontoauszug einlesen …"), &TForm1::KontoauszugEinlesen);
    einlesen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    einlesen->setShortcutContext(Qt::WindowShortcut);
    eintrag(QStringLiteral("Eingelesene Umsätze …"), &TForm1::EingeleseneUmsaetze);
    eintrag(QStringLiteral("Zuordnungsregeln …"), &TForm1::Zuordnungsregeln);
    setAcceptDrops(true);
    // A file dropped on a text field is a bank's file too, not text to type.
    m_ui->Eingabe->setAcceptDrops(false);
    m_ui->JahrMonat->setAcceptDrops(false);
    m_alsPdf = eintrag(QStringLiteral("Als PDF speichern …"), &TForm1::AlsPdfSpeichern);
    m_ordnerWechseln = eintrag(QStringLiteral("Ordner wechseln …"), &TForm1::OrdnerWechseln);
    QAction *hilfe = eintrag(QStringLiteral("Hilfe"), &TForm1::Hilfe);
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    hilfe->setShortcutContext(Qt::WindowShortcut);
    eintrag(QStringLiteral("Über Budgetlotsenbuch"), &TForm1::Ueber);
    // The entries that apply in some states follow the controls that show those states.
    m_ui->JahrMonat->installEventFilter(this);
    m_ui->Drucke->installEventFilter(this);
    PasseMenueAn();
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // A right click on Autokorrektur recomputes; it opens no menu.
    m_ui->Autokorrektur->setContextMenuPolicy(Qt::PreventContextMenu);
    m_ui->DruckInDatei->setContextMenuPolicy(Qt::PreventContextMenu);

#if QT_CONFIG(sessionmanager)
    // At the end of the desktop session the copy is already there; where the
    // session manager lets the program ask, it asks as Ende does.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &sitzung) {
        if (!m_blatt.Geaendert() || !sitzung.allowsInteraction())
            return;
        const bool beenden = DarfVerwerfen(k_endeFrage);
        sitzung.release();
        if (!beenden)
            sitzung.cancel();
    });
#endif
}

void TForm1::sicher(const std::function<void()> &handler) { Meldungen::sicher(this, handler); }

// --- what the sheet asks of the window --------------------------------------

bool TForm1::AutokorrekturAktiv() const { return m_ui->Autokorrektur->isChecked(); }
void TForm1::ZeigeHinweis(const QString &text) { Meldungen::hinweis(this, text); }
void TForm1::FokusAufEingabe() { m_ui->Eingabe->setFocus(Qt::OtherFocusReason); }

// --- program start and end ---------------------------------------------------

void TForm1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // Centred by its frame on X11; on Wayland the compositor places windows.
    if (const QScreen *bildschirm = screen();
        bildschirm && QGuiApplication::platformName() != QLatin1String("wayland")) {
        QRect rahmen = frameGeometry();
        rahmen.moveCenter(bildschirm->availableGeometry().center());
        move(rahmen.topLeft());
    }
    sicher([this] { FormShow(); });
    // The start's question waits until the window is on screen, so that it
    // stands over it as its child.
    if (QWindow *w = windowHandle(); w && !w->isExposed())
        w->installEventFilter(this);
    else
        QTimer::singleShot(0, this, [this] { sicher([this] { StartFrage(); }); });
}

bool TForm1::eventFilter(QObject *objekt, QEvent *e)
{
    if (e->type() == QEvent::EnabledChange && (objekt == m_ui->JahrMonat || objekt == m_ui->Drucke))
        PasseMenueAn();
    if (e->type() == QEvent::Expose && objekt == windowHandle() && windowHandle()->isExposed()) {
        objekt->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { sicher([this] { StartFrage(); }); });
    }
    return QWidget::eventFilter(objekt, e);
}

void TForm1::closeEvent(QCloseEvent *e)
{
    // A plan or rules with unsaved changes ask first; No keeps both windows open.
    for (const QPointer<QWidget> &fenster : m_planfenster + m_regelfenster) {
        if (fenster && !fenster->close()) {
            e->ignore();
            return;
        }
    }
    // Entries not yet saved are not dropped without a question.
    if (!DarfVerwerfen(k_endeFrage)) {
        e->ignore();
        return;
    }
    m_schliesst = true;
    // Ende ends the program, the year overviews and the help included.
    for (const QPointer<QWidget> &fenster : std::as_const(m_jahresfenster))
        if (fenster)
            fenster->close();
    if (m_hilfe)
        m_hilfe->close();
    e->accept();
}

void TForm1::FormShow()
{
    QCoreApplication::setApplicationName(QLatin1String(ProgrammTitel));
    m_blatt.SetzeBezugspunkt();
    SetzePhase(Phase::KeinMonat);
    m_VormonatGespeichert = false;
    m_periode.SetzeStartmonat();
    m_blatt.WaehleSlot(1);
    PruefeDatei();
    m_ui->JahrMonat->setFocus(Qt::OtherFocusReason);
    m_startFrageOffen = true;
}

void TForm1::StartFrage()
{
    if (!std::exchange(m_startFrageOffen, false) || !m_wiederherstellung || BlattGeladen())
        return;
    // Entries of the selected month that a crash left unsaved: offered at once.
    for (const Wiederherstellung::Kopie &kopie : m_wiederherstellung->Verwaiste(Monatsordner(), m_periode.Stamm)) {
        if (!FrageWiederherstellung(kopie))
            continue;
        m_startKopie = kopie;
        const auto ende = qScopeGuard([this] { m_startKopie.reset(); });
        if (MonatsdateiVorhanden(m_periode.Stamm))
            OeffneClick();
        else
            NeuClick();
        return;
    }
}

void TForm1::SchlussClick() { close(); }

// --- the month workflow --------------------------------------------------------

void TForm1::SetzePhase(Phase phase)
{
    const bool blatt = phase != Phase::KeinMonat;
    const bool nutzbar = blatt && phase != Phase::Gesperrt;
    m_ui->Speichere->setEnabled(nutzbar);
    m_ui->Drucke->setEnabled(nutzbar);
    m_ui->JahrMonat->setEnabled(!blatt);
    m_ui->vor->setEnabled(!blatt);
    m_ui->zuk->setEnabled(!blatt);
    if (phase == Phase::Abfrage) {
        m_ui->Speichern2->show();
        m_ui->Speichern2->raise();
    }
}

void TForm1::SetzeNeuOeffne(std::optional<bool> dateiVorhanden)
{
    m_ui->Oeffne->setEnabled(dateiVorhanden.value_or(false));
    m_ui->Neu->setEnabled(!dateiVorhanden.value_or(true));
}

void TForm1::PruefeDatei() { SetzeNeuOeffne(MonatsdateiVorhanden(m_periode.Stamm)); }

void TForm1::NeuClick()
{
    // A sheet whose reading failed stays without Speichern and Druck until a
    // Neu or Öffnen completes; the buttons are set before the question.
    SetzePhase(m_ladeFehler ? Phase::Gesperrt : Phase::Begonnen);
    if (!DarfVerwerfen(QStringLiteral("Neu löscht alle Änderungen! Wirklich Neu?")))
        return;
    BeginneBlatt();
    if (MonatsdateiVorhanden(m_periode.StammVormonat)) {
        LiesMonatsdatei([this] { LeseVormonat(m_blatt, m_periode.StammVormonat); });
        ZeigeAuswahl();
        m_blatt.Berechne();
        BlattBereit(Phase::Begonnen);
    } else {
        FrageVormonat();
        BlattBereit(Phase::Abfrage);
    }
    BieteWiederherstellungAn();
}

void TForm1::OeffneClick()
{
    if (!DarfVerwerfen(QStringLiteral("Öffnen überschreibt bereits gemachte Eingaben! Trotzdem Öffnen?")))
        return;
    SetzePhase(m_ladeFehler ? Phase::Gesperrt : Phase::Geoeffnet);
    BeginneBlatt();
    LiesMonatsdatei([this] {
        LeseMonatsdatei(m_blatt, m_periode.Stamm);
        LadeJournal();
    });
    m_datei.leere();
    if (MonatsdateiVorhanden(m_periode.StammVormonat)) {
        LiesMonatsdatei([this] { LeseVormonat(m_blatt, m_periode.StammVormonat); });
        ZeigeAuswahl();
        m_blatt.Berechne();
        BlattBereit(Phase::Geoeffnet);
    } else {
        // The prompt expects the accounts at zero, as after Neu: what is entered
        // becomes the previous month's balances. The month's file stays as it is.
        for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
            m_blatt.Werte[Blatt::KontoSlot(k)] = Betrag();
        m_blatt.Berechne();
        FrageVormonat();
        BlattBereit(Phase::Abfrage);
    }
    BieteWiederherstellungAn();
}

void TForm1::BeginneBlatt()
{
    m_verlauf.Leere();
    // A month without a previous file never computes against another month's balances.
    m_blatt.KontoVormonat.nullen();
    VergissEingelesene();
    m_kopieFehlerGemeldet = false;
    m_planhinweise->setzeMonat(m_periode.Jahr, m_periode.Monat);
    LeseNamen(m_blatt, m_namensdatei);
    m_datei.leere();
    // The month's file before it is read (or missing): a change after this is another's.
    m_stand = Zeilendatei::standVon(Monatsdateiname(m_periode.Stamm));
}

void TForm1::LiesMonatsdatei(const std::function<void()> &lesen)
{
    try {
        lesen();
    } catch (const Ausnahme &) {
        // Half a month is no sheet to save or print, and nothing to ask about.
        m_ladeFehler = true;
        SetzePhase(Phase::Gesperrt);
        m_blatt.SetzeBezugspunkt();
        throw;
    }
}

void TForm1::BlattBereit(Phase phase)
{
    m_ladeFehler = false;
    SetzePhase(phase);
    m_blatt.SetzeBezugspunkt();
}

void TForm1::FrageVormonat()
{
    setzeGrund(m_ui->KontoWerte, Qt::yellow);
    setzeText(m_ui->KontoWerte, Qt::black); // readable on yellow, on a dark desktop too
    Meldungen::hinweis(
        this, QStringLiteral("Es gibt keine Datei des Vormonats. Gib die Werte des Vormonatsendes im gelb markierten "
                             "Bereich ein und klicke [Speichern]. Anschließend kann sofort die gewünschte Saldoliste "
                             "erstellt werden."));
    SetzePhase(Phase::Abfrage);
    m_blatt.WaehleSlot(Blatt::KontoSlot(1));
    ZeigeAuswahl();
}

void TForm1::Speichern2Click()
{
    Zeilendatei::pruefeZiel(Monatsdateiname(m_periode.StammVormonat));
    BaueMonatsdatei(m_blatt, Kontobeschriftung::Vormonat);
    // Another window may have written the previous month meanwhile.
    if (MonatsdateiVorhanden(m_periode.StammVormonat)
        && Meldungen::frage(this, QStringLiteral("Datei existiert bereits! Trotzdem speichern?"))
               == Meldungen::Antwort::Nein)
        return;
    if (!SpeichereMonatsdatei(m_blatt, m_periode.StammVormonat, Meldungen::frageOhneFassung(this)))
        return;
    m_ui->Speichern2->hide();
    setzeGrund(m_ui->KontoWerte, menuFarbe());
    setzeText(m_ui->KontoWerte, QApplication::palette().color(QPalette::Text));
    m_VormonatGespeichert = true;
    m_blatt.SetzeBezugspunkt();
    VerwirfEntwurf();
    NeustartClick();
}

void TForm1::SpeichereClick()
{
    const QString name = Monatsdateiname(m_periode.Stamm);
    Zeilendatei::pruefeZiel(name);
    BaueMonatsdatei(m_blatt, Kontobeschriftung::EigenerMonat);
    // Another window or program (a second computer syncing the folder) may
    // have changed, created or removed the file since this window read it.
    const bool vonAussen = Zeilendatei::standVon(name) != m_stand;
    const QString frage = vonAussen ? QStringLiteral("Die Datei wurde inzwischen außerhalb dieses Fensters geändert! "
                                                     "Trotzdem speichern?")
                                    : QStringLiteral("Datei existiert bereits! Trotzdem speichern?");
    if ((vonAussen || MonatsdateiVorhanden(m_periode.Stamm))
        && Meldungen::frage(this, frage) == Meldungen::Antwort::Nein)
        return;
    // The journal first, then the month: when either fails, both stay as they were.
    if (!SpeichereMonatsdatei(m_blatt, m_periode.Stamm, Meldungen::frageOhneFassung(this), JournalZumSpeichern()))
        return;
    m_stand = Zeilendatei::standVon(name);
    VerwirfEntwurf();
    m_blatt.SetzeBezugspunkt();
    SetzeNeuOeffne(true);
    ZeigeAuswahl();
}

bool TForm1::DarfVerwerfen(const QString &frage)
{
    if (!m_blatt.Geaendert())
        return true;
    // No is the default: a habitual Enter never drops an hour of typing.
    if (Meldungen::frage(this, frage, Meldungen::Antwort::Nein) == Meldungen::Antwort::Nein)
        return false;
    VerwirfEntwurf(); // the entries are given up, so is their copy
    return true;
}

void TForm1::NeustartClick()
{
    if (!DarfVerwerfen(QStringLiteral("Neustart löscht alle bisherigen Eingaben! Trotzdem Neustart?")))
        return;
    LeereBlattlisten(m_blatt.listen());
    VergissEingelesene();
    m_blatt.SetzeBezugspunkt();
    m_verlauf.Leere();
    m_ladeFehler = false;
    SetzePhase(Phase::KeinMonat);
    if (!m_VormonatGespeichert)
        m_periode.SetzeStartmonat();
    m_VormonatGespeichert = false;
    m_blatt.WaehleSlot(1);
    PruefeDatei();
    m_ui->JahrMonat->setFocus(Qt::OtherFocusReason);
    m_Summe.setzeText(QString());
    m_Trend.setzeText(QString());
    m_Fehler.setzeText(QString());
}

void TForm1::DruckeClick()
{
    ErstelleBericht(m_blatt, m_periode.MonatText, m_bericht);
    const QStringList zeilen = m_bericht.alle();
    m_ui->druckAusgabe()->setPlainText(zeilen.join(u'\n'));
    GibBerichtAus(zeilen, m_ui->DruckInDatei->isChecked(), m_periode.Stamm, m_drucker,
                  Meldungen::frageOhneFassung(this));
}

// --- selection and keys -------------------------------------------------------

bool TForm1::BlattGeladen() const
{
    return m_ui->AusNamen->count() == Blatt::AnzahlAusgaben && m_ui->EinNamen->count() == Blatt::AnzahlEinnahmen
           && m_ui->KontoNamen->count() == Blatt::AnzahlKonten;
}

void TForm1::ZeigeAuswahl()
{
    m_waehltAus = true;
    const auto ende = qScopeGuard([this] { m_waehltAus = false; });
    const int z = m_blatt.Zeiger();
    const int zeile = Blatt::ZeileVon(z);
    QListWidget *gewaehlt = nullptr;
    QString text;
    switch (Blatt::SpalteVon(z)) {
    case Blatt::Spalte::Ausgaben:
        text = QStringLiteral("Ausgabe: ") + m_AusNamen.lies(zeile);
        gewaehlt = m_ui->AusWerte;
        break;
    case Blatt::Spalte::Einnahmen:
        text = QStringLiteral("Einnahme: ") + m_EinNamen.lies(zeile);
        gewaehlt = m_ui->EinWerte;
        break;
    case Blatt::Spalte::Konten:
        text = QStringLiteral("Konto: ") + m_KontoNamen.lies(zeile);
        gewaehlt = m_ui->KontoWerte;
        break;
    }
    // Only the selected value's row is selected, in no other list. Selections
    // already as they should be stay untouched, so nothing repaints for them.
    for (QListWidget *liste :
         {m_ui->EinWerte, m_ui->AusWerte, m_ui->KontoWerte, m_ui->EinNamen, m_ui->AusNamen, m_ui->KontoNamen}) {
        const QList<QListWidgetItem *> ausgewaehlt = liste->selectedItems();
        if (liste != gewaehlt) {
            if (!ausgewaehlt.isEmpty())
                liste->clearSelection();
        } else if (liste->currentRow() != zeile || ausgewaehlt.size() != 1
                   || ausgewaehlt.front() != liste->item(zeile)) {
            liste->clearSelection();
            liste->setCurrentRow(zeile);
        }
    }
    if (m_ui->aktuell->text() != text)
        m_ui->aktuell->setText(text);
    m_ui->Eingabe->setFocus(Qt::OtherFocusReason);
}

void TForm1::ListenKlick(QListWidget *liste, int ersterSlot)
{
    m_blatt.WaehleSlot(liste->currentRow() + ersterSlot);
    ZeigeAuswahl();
}

void TForm1::AusNamenClick() { ListenKlick(m_ui->AusNamen, Blatt::AusgabeSlot(1)); }
void TForm1::AusWerteClick() { ListenKlick(m_ui->AusWerte, Blatt::AusgabeSlot(1)); }
void TForm1::EinNamenClick() { ListenKlick(m_ui->EinNamen, Blatt::ErsteEinnahme); }
void TForm1::EinWerteClick() { ListenKlick(m_ui->EinWerte, Blatt::ErsteEinnahme); }
void TForm1::KontoNamenClick() { ListenKlick(m_ui->KontoNamen, Blatt::ErstesKonto); }
void TForm1::KontoWerteClick() { ListenKlick(m_ui->KontoWerte, Blatt::ErstesKonto); }

void TForm1::EingabeKeyDown(int taste)
{
    // Without a sheet there is nothing to book into; the key only types.
    if (!BlattGeladen())
        return;
    // Enter books, the keypad's Enter as well; whatever modifier keys are held.
    switch (taste) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const auto sichern = qScopeGuard([this] { PlaneSicherung(); });
        m_verlauf.VorBuchung(m_blatt);
        if (!m_blatt.BucheEingabe(m_ui->Eingabe->text())) {
            m_verlauf.Verwirf();
            return;
        }
        m_ui->Eingabe->clear();
        break;
    }
    case Qt::Key_Down:
        m_blatt.ZeigerAbwaerts();
        m_ui->Eingabe->clear();
        break;
    case Qt::Key_Up:
        m_blatt.ZeigerAufwaerts();
        m_ui->Eingabe->clear();
        break;
    case Qt::Key_Delete: {
        const auto sichern = qScopeGuard([this] { PlaneSicherung(); });
        m_verlauf.VorBuchung(m_blatt);
        m_blatt.LoescheWert();
        m_ui->Eingabe->clear();
        break;
    }
    default:
        break;
    }
    ZeigeAuswahl();
}

void TForm1::JahrMonatKeyDown(int taste)
{
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter)
        UebernimmMonat();
}

void TForm1::JahrMonatExit() { UebernimmMonat(); }

void TForm1::UebernimmMonat()
{
    const auto wert = PruefeJahrMonat(m_ui->JahrMonat->text());
    if (!wert) {
        MonatHinweis();
        return;
    }
    m_periode.Uebernimm(*wert);
    m_periode.SetzeMonat();
    PruefeDatei();
    m_ui->JahrMonat->selectAll();
}

void TForm1::MonatHinweis()
{
    Meldungen::hinweis(this, QStringLiteral("Gib 6stellig Jahr und Monat an, z.B. so: 200410"));
    m_ui->JahrMonat->setFocus(Qt::OtherFocusReason);
    m_ui->JahrMonat->selectAll();
}

void TForm1::JahrMonatChange() { SetzeNeuOeffne(std::nullopt); }

void TForm1::JahrMonatClick() { m_ui->JahrMonat->selectAll(); }

void TForm1::zukClick()
{
    m_periode.SchrittZurueck();
    MonatGewechselt();
}

void TForm1::vorClick()
{
    m_periode.SchrittVor();
    MonatGewechselt();
}

void TForm1::MonatGewechselt()
{
    m_periode.SetzeMonat();
    PruefeDatei();
    m_ui->JahrMonat->selectAll();
}

void TForm1::AutokorrekturMouseUp()
{
    const auto sichern = qScopeGuard([this] { PlaneSicherung(); });
    m_blatt.Berechne();
}

// --- second chances -------------------------------------------------------------

QByteArray TForm1::Monatsordner()
{
    // The working directory as the system gives it: links resolved, and any
    // bytes its name holds kept as they are.
    QByteArray pfad(4096, Qt::Uninitialized);
    while (::getcwd(pfad.data(), size_t(pfad.size())) == nullptr) {
        if (errno != ERANGE)
            return QFile::encodeName(QFileInfo(QDir::currentPath()).canonicalFilePath());
        pfad.resize(pfad.size() * 2);
    }
    pfad.truncate(qsizetype(std::strlen(pfad.constData())));
    return pfad;
}

void TForm1::PlaneSicherung()
{
    if (m_wiederherstellung)
        m_sicherungsplan->plane();
}

bool TForm1::SichereEntwurf()
{
    // Half a month read is nothing to recover: Yes would put it over the good file.
    if (!m_wiederherstellung || !BlattGeladen() || m_ladeFehler)
        return false;
    if (!m_blatt.Geaendert()) {
        m_wiederherstellung->Entferne(Monatsordner(), m_periode.Stamm);
        return true;
    }
    Wiederherstellung::Kopie kopie;
    kopie.werte = m_blatt.Werte;
    kopie.kontoVormonat = m_blatt.KontoVormonat;
    kopie.autokorrektur = m_ui->Autokorrektur->isChecked();
    kopie.zeiger = m_blatt.Zeiger();
    if (m_blatt.Eingelesen > 0)
        kopie.eingelesen = EingeleseneAlsCsv();
    try {
        m_wiederherstellung->Schreibe(Monatsordner(), m_periode.Stamm, kopie);
        return true;
    } catch (const Ausnahme &e) {
        // The entries are still in the window; the next booking tries again.
        if (!std::exchange(m_kopieFehlerGemeldet, true))
            Meldungen::fehler(this, QStringLiteral("Die Wiederherstellungskopie kann nicht geschrieben werden: ")
                                        + e.meldung());
        return false;
    }
}

void TForm1::VerwirfEntwurf()
{
    if (m_wiederherstellung)
        m_wiederherstellung->Entferne(Monatsordner(), m_periode.Stamm);
}

void TForm1::BieteWiederherstellungAn()
{
    if (!m_wiederherstellung)
        return;
    if (auto gewaehlt = std::exchange(m_startKopie, std::nullopt)) {
        StelleWiederHer(*gewaehlt);
        return;
    }
    for (const Wiederherstellung::Kopie &kopie : m_wiederherstellung->Verwaiste(Monatsordner(), m_periode.Stamm)) {
        if (FrageWiederherstellung(kopie)) {
            StelleWiederHer(kopie);
            return;
        }
    }
}

bool TForm1::FrageWiederherstellung(const Wiederherstellung::Kopie &kopie)
{
    const QString frage = QStringLiteral("Es gibt ungesicherte Eingaben vom %1 für %2. Wiederherstellen?")
                              .arg(kopie.zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm")), m_periode.MonatText);
    if (Meldungen::frage(this, frage) == Meldungen::Antwort::Ja)
        return true;
    m_wiederherstellung->Verwirf(kopie);
    return false;
}

void TForm1::StelleWiederHer(const Wiederherstellung::Kopie &kopie)
{
    // The month as Neu or Öffnen began it, with the entries put back as
    // unsaved ones, shown as they were: the previous balances and the
    // correction's state as the copy recorded them. The bank entries first:
    // a copy whose entries cannot be read changes nothing.
    const QList<Journalzeile> eingelesen =
        kopie.eingelesen.isEmpty() ? QList<Journalzeile>() : LeseJournal(kopie.eingelesen, kopie.datei);
    m_blatt.Werte = kopie.werte;
    if (kopie.kontoVormonat)
        m_blatt.KontoVormonat = *kopie.kontoVormonat;
    if (kopie.autokorrektur)
        m_ui->Autokorrektur->setChecked(*kopie.autokorrektur);
    if (kopie.zeiger)
        m_blatt.WaehleSlot(*kopie.zeiger);
    // The bank entries it had taken, so that none is taken twice.
    VergissEingelesene();
    m_eingelesen = eingelesen;
    m_blatt.Eingelesen = m_eingelesen.size();
    m_blatt.Berechne();
    ZeigeAuswahl();
    // The entries are this window's now: its own copy first, then the old one goes.
    if (SichereEntwurf())
        m_wiederherstellung->Verwirf(kopie);
}

void TForm1::Jahresuebersicht()
{
    QWidget *fenster = ErstelleJahresfenster(m_periode.Jahr, m_namensdatei, m_drucker);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    m_jahresfenster.append(fenster);
    fenster->show();
}

void TForm1::PlanOeffnen()
{
    // One window per year: a second would save over the first one's plan.
    for (const QPointer<QWidget> &offen : std::as_const(m_planfenster)) {
        auto *fenster = qobject_cast<Planfenster *>(offen.data());
        if (fenster && fenster->jahr() == m_periode.Jahr) {
            fenster->show();
            fenster->raise();
            fenster->activateWindow();
            return;
        }
    }
    auto *fenster = new Planfenster(m_periode.Jahr, m_periode.Monat, m_namensdatei);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    connect(fenster, &Planfenster::gespeichert, this, [this](int jahr) { m_planhinweise->ladeNeu(jahr); });
    m_planfenster.append(fenster);
    fenster->show();
}

// --- help, folder and PDF ---------------------------------------------------

void TForm1::Hilfe()
{
    if (!m_hilfe) {
        m_hilfe = new Hilfefenster;
        m_hilfe->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_hilfe->show();
    m_hilfe->raise();
    m_hilfe->activateWindow();
}

void TForm1::Ueber() { Meldungen::hinweis(this, UeberText(Ordner::AktuellAlsText(), m_namensdatei)); }

void TForm1::PasseMenueAn()
{
    m_ordnerWechseln->setEnabled(m_ui->JahrMonat->isEnabled());
    m_alsPdf->setEnabled(m_ui->Drucke->isEnabled());
}

void TForm1::ZeigeOrdner()
{
    m_ui->JahrMonat->setToolTip(QStringLiteral("Ordner der Monatsdateien: ") + Ordner::AktuellAlsText());
}

bool TForm1::SchliesseAndereFenster()
{
    for (QWidget *fenster : QApplication::topLevelWidgets()) {
        if (fenster != this && fenster->isVisible() && !fenster->close())
            return false;
    }
    return true;
}

void TForm1::OrdnerWechseln()
{
    // Only while no sheet is begun: a sheet's file belongs to its folder.
    if (!m_ui->JahrMonat->isEnabled())
        return;
    const QString ordner = Meldungen::waehleOrdner(this, QStringLiteral("Ordner wechseln"), Ordner::AktuellAlsText());
    if (ordner.isEmpty() || !SchliesseAndereFenster())
        return;
    Ordner::Wechsle(QFile::encodeName(ordner));
    Ordner::MerkeAktuellen();
    ZeigeOrdner();
    // As if the program had been started there: the month before today, its
    // buttons, and the copies of unsaved entries left in that folder.
    m_VormonatGespeichert = false;
    NeustartClick();
    m_startFrageOffen = true;
    StartFrage();
}

void TForm1::AlsPdfSpeichern()
{
    if (!m_ui->Drucke->isEnabled())
        return;
    const QString name = Meldungen::speichernUnter(this, QStringLiteral("Als PDF speichern"),
                                                   PdfDatei::Vorschlag(m_periode.Stamm), QStringLiteral("PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    // The report as Druck prints it.
    ErstelleBericht(m_blatt, m_periode.MonatText, m_bericht);
    const QStringList zeilen = m_bericht.alle();
    m_ui->druckAusgabe()->setPlainText(zeilen.join(u'\n'));
    PdfDatei::Schreibe(
        name, PdfDatei::AusZeilen(zeilen, QLatin1String(ProgrammTitel) + QStringLiteral(" ") + m_periode.MonatText));
}

bool TForm1::KorrekturMarkiert() const
{
    const QListWidgetItem *zeile = m_ui->AusWerte->item(Blatt::ZeileVon(Blatt::Korrekturslot));
    return AutokorrekturAktiv() && zeile && zeile->text().trimmed().startsWith(u'-');
}

void TForm1::MarkiereKorrektur(QListWidgetItem *zeile)
{
    // The colour here; the sentence is the row's hint (Planhinweise).
    if (KorrekturMarkiert()) {
        const bool dunkel = IstDunkel(m_ui->AusWerte->palette());
        zeile->setForeground(dunkel ? QColor(0xff, 0x6b, 0x6b) : QColor(0xc0, 0x00, 0x00));
    } else if (!zeile->data(Qt::ForegroundRole).isNull()) {
        zeile->setData(Qt::ForegroundRole, QVariant());
    }
}

void TForm1::Rueckgaengig() { SchritteImVerlauf(&Verlauf::Rueckgaengig); }

void TForm1::Wiederholen() { SchritteImVerlauf(&Verlauf::Wiederholen); }

void TForm1::SchritteImVerlauf(bool (Verlauf::*schritt)(Blatt &))
{
    if (BlattGeladen() && (m_verlauf.*schritt)(m_blatt)) {
        ZeigeAuswahl();
        PlaneSicherung();
    }
}

void TForm1::eMailClick() { QDesktopServices::openUrl(QUrl(QStringLiteral(BLB_WEBADRESSE))); }
