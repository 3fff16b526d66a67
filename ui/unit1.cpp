#include "unit1.h"

#include "base/titel.h"
#include "report/bericht.h"
#include "storage/namensdatei.h"
#include "ui/hilfe.h"
#include "ui/meldungen.h"
#include "ui/ordner.h"
#include "ui/pdfdatei.h"
#include "ui/planhinweise.h"
#include "ui/qtlisten.h"
#include "ui/steuerelemente.h"
#include "ui/unit1_ui.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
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
#include <malloc.h>
#include <utility>

using Ui::menuFarbe;
using Ui::setzeGrund;
using Ui::setzeText;

namespace {
const QString k_endeFrage = QStringLiteral("Ende verwirft alle bisherigen Eingaben! Trotzdem beenden?");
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
    , m_anzeige(*m_ui)
    , m_korrektur(m_ui->AusWerte, m_ui->Autokorrektur)
    , m_buch(*this, std::move(heute), namensdatei.isEmpty() ? NamensdateiPfad() : std::move(namensdatei),
             mitWiederherstellung ? std::make_unique<Wiederherstellung>() : nullptr)
    , m_sicherungsplan(new Sicherungsplan(this, [this] { m_buch.sichereEntwurf(); }))
{
    // Screen readers hear each amount with its category; the rows of expenses
    // and income also with their hints (the plan, the correction's mark).
    m_planhinweise = new Planhinweise(
        m_ui->AusWerte, m_ui->EinWerte, [this](int slot) { return m_buch.blatt().Werte[slot]; },
        [this](int slot) { return m_buch.blatt().name(slot); }, this);
    m_planhinweise->setzeWeitereTeile([this](int slot) { return m_korrektur.hinweis(slot); });
    m_anzeige.beschreibeFuer(m_buch, m_korrektur);
    m_nebenfenster = new Nebenfenster(this, m_buch, m_drucker, m_planhinweise);
    verbindeEreignisse();
    verbindeTasten();
    zeigeOrdner();
}

TForm1::~TForm1()
{
    m_schliesst = true;
    delete m_nebenfenster;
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
    taste(QKeySequence(Qt::CTRL | Qt::Key_Z), &TForm1::rueckgaengig);
    taste(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TForm1::wiederholen);
    taste(QKeySequence(Qt::CTRL | Qt::Key_Y), &TForm1::wiederholen);

    // The keys desktop users expect, each acting as a click on its button
    // would, and nothing while the button is disabled. While the previous
    // month's prompt shows, Ctrl+S is its wide Speichern and Neu, Öffnen and
    // Druck, which it covers, take no key.
    const auto knopf = [this](const QKeySequence &folge, QPushButton *Ui::Form1::*ziel, bool unterDerAbfrage,
                              bool (Monatsbuch::*erlaubt)() const) {
        auto *kurz = new QShortcut(folge, this);
        connect(kurz, &QShortcut::activated, this, [this, ziel, unterDerAbfrage, erlaubt] {
            QPushButton *k = (*m_ui).*ziel;
            if (m_buch.vormonatOffen()) {
                if (!unterDerAbfrage)
                    return;
                if (k == m_ui->Speichere)
                    k = m_ui->Speichern2;
            }
            if (!erlaubt || (m_buch.*erlaubt)())
                k->click();
        });
    };
    knopf(QKeySequence(Qt::CTRL | Qt::Key_N), &Ui::Form1::Neu, false, &Monatsbuch::kannNeu);
    knopf(QKeySequence(Qt::CTRL | Qt::Key_O), &Ui::Form1::Oeffne, false, &Monatsbuch::kannOeffnen);
    knopf(QKeySequence(Qt::CTRL | Qt::Key_S), &Ui::Form1::Speichere, true, &Monatsbuch::kannSpeichern);
    knopf(QKeySequence(Qt::CTRL | Qt::Key_P), &Ui::Form1::Drucke, false, &Monatsbuch::kannSpeichern);
    knopf(QKeySequence(Qt::CTRL | Qt::Key_Q), &Ui::Form1::Schluss, true, nullptr);

    // The context menu of the window's background, some entries with a key.
    const auto eintrag = [this](const QString &text, void (TForm1::*handler)(), const QKeySequence &taste = {}) {
        auto *aktion = new QAction(text, this);
        aktion->setShortcut(taste);
        aktion->setShortcutContext(Qt::WindowShortcut);
        verbinde(aktion, &QAction::triggered, handler);
        addAction(aktion);
        return aktion;
    };
    eintrag(QStringLiteral("Jahresübersicht …"), &TForm1::jahresuebersicht, QKeySequence(Qt::CTRL | Qt::Key_J));
    eintrag(QStringLiteral("Plan …"), &TForm1::planOeffnen, QKeySequence(Qt::CTRL | Qt::Key_B));
    eintrag(QStringLiteral("Feste Kosten …"), &TForm1::festeKosten, QKeySequence(Qt::CTRL | Qt::Key_K));
    // The bank's files: Ctrl+I, and files dropped onto the window (a file
    // dropped on a text field too, not text to type).
    eintrag(QStringLiteral("Kontoauszug einlesen …"), &TForm1::kontoauszugEinlesen, QKeySequence(Qt::CTRL | Qt::Key_I));
    eintrag(QStringLiteral("Eingelesene Umsätze …"), &TForm1::eingeleseneUmsaetze);
    eintrag(QStringLiteral("Zuordnungsregeln …"), &TForm1::zuordnungsregeln);
    setAcceptDrops(true);
    m_ui->Eingabe->setAcceptDrops(false);
    m_ui->JahrMonat->setAcceptDrops(false);
    m_alsPdf = eintrag(QStringLiteral("Als PDF speichern …"), &TForm1::alsPdfSpeichern);
    m_ordnerWechseln = eintrag(QStringLiteral("Ordner wechseln …"), &TForm1::ordnerWechseln);
    eintrag(QStringLiteral("Hilfe"), &TForm1::hilfe, QKeySequence(Qt::Key_F1));
    eintrag(QStringLiteral("Über Budgetlotsenbuch"), &TForm1::ueber);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // A right click on Autokorrektur recomputes; it opens no menu.
    m_ui->Autokorrektur->setContextMenuPolicy(Qt::PreventContextMenu);
    m_ui->DruckInDatei->setContextMenuPolicy(Qt::PreventContextMenu);

#if QT_CONFIG(sessionmanager)
    // At the end of the desktop session the copy is already there; where the
    // session manager lets the program ask, it asks as Ende does.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &sitzung) {
        if (!m_buch.blatt().Geaendert() || !sitzung.allowsInteraction())
            return;
        const bool beenden = m_buch.darfVerwerfen(k_endeFrage);
        sitzung.release();
        if (!beenden)
            sitzung.cancel();
    });
#endif
}

void TForm1::sicher(const std::function<void()> &handler) { Meldungen::sicher(this, handler); }

// --- what the month asks of the window --------------------------------------

bool TForm1::autokorrekturAktiv() const { return m_ui->Autokorrektur->isChecked(); }
void TForm1::zeigeHinweis(const QString &text) { Meldungen::hinweis(this, text); }
void TForm1::fokusAufEingabe() { m_ui->Eingabe->setFocus(Qt::OtherFocusReason); }

bool TForm1::frage(const QString &text, bool neinVorgewaehlt)
{
    return Meldungen::frage(this, text, neinVorgewaehlt ? Meldungen::Antwort::Nein : Meldungen::Antwort::Ja)
           == Meldungen::Antwort::Ja;
}

void TForm1::fehler(const QString &meldung) { Meldungen::fehler(this, meldung); }

Versionen::OhneFassung TForm1::ohneFassung() { return Meldungen::frageOhneFassung(this); }

void TForm1::zeigeZustand()
{
    // Speichern, Druck and the month choice from the phase; Neu or Öffnen from
    // the month's file. The prompt's wide Speichern shows with it (its own
    // click hides it again).
    const bool waehlbar = m_buch.monatWaehlbar();
    m_ui->Speichere->setEnabled(m_buch.kannSpeichern());
    m_ui->Drucke->setEnabled(m_buch.kannSpeichern());
    m_ui->JahrMonat->setEnabled(waehlbar);
    m_ui->vor->setEnabled(waehlbar);
    m_ui->zuk->setEnabled(waehlbar);
    m_ui->Oeffne->setEnabled(m_buch.kannOeffnen());
    m_ui->Neu->setEnabled(m_buch.kannNeu());
    if (m_buch.phase() == Monatsbuch::Phase::Abfrage) {
        m_ui->Speichern2->show();
        m_ui->Speichern2->raise();
    }
    m_ordnerWechseln->setEnabled(waehlbar);
    m_alsPdf->setEnabled(m_buch.kannSpeichern());
}

void TForm1::planeSicherung()
{
    if (m_buch.mitWiederherstellung())
        m_sicherungsplan->plane();
}

void TForm1::monatBegonnen() { m_planhinweise->setzeMonat(m_buch.periode().Jahr, m_buch.periode().Monat); }

void TForm1::fragtVormonat()
{
    setzeGrund(m_ui->KontoWerte, Qt::yellow);
    setzeText(m_ui->KontoWerte, Qt::black); // readable on yellow, on a dark desktop too
    Meldungen::hinweis(
        this, QStringLiteral("Es gibt keine Datei des Vormonats. Gib die Werte des Vormonatsendes im gelb markierten "
                             "Bereich ein und klicke [Speichern]. Anschließend kann sofort die gewünschte Saldoliste "
                             "erstellt werden."));
}

void TForm1::setzeAutokorrektur(bool an) { m_ui->Autokorrektur->setChecked(an); }

// --- what the period shows ------------------------------------------------------

void TForm1::monatsfeldGeaendert(const QString &text)
{
    if (m_ui->JahrMonat->text() != text)
        m_ui->JahrMonat->setText(text);
}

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
        QTimer::singleShot(0, this, [this] { sicher([this] { startFrage(); }); });
}

bool TForm1::eventFilter(QObject *objekt, QEvent *e)
{
    if (e->type() == QEvent::Expose && objekt == windowHandle() && windowHandle()->isExposed()) {
        objekt->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { sicher([this] { startFrage(); }); });
    }
    return QWidget::eventFilter(objekt, e);
}

void TForm1::closeEvent(QCloseEvent *e)
{
    // A plan or rules with unsaved changes ask first, then the month;
    // No keeps the windows open.
    if (!m_nebenfenster->schliesseMitFrage() || !m_buch.darfVerwerfen(k_endeFrage)) {
        e->ignore();
        return;
    }
    m_schliesst = true;
    // Ende ends the program, the year overviews and the help included.
    m_nebenfenster->schliesseUebrige();
    e->accept();
}

void TForm1::FormShow()
{
    QCoreApplication::setApplicationName(QLatin1String(ProgrammTitel));
    m_buch.beginne();
    m_ui->JahrMonat->setFocus(Qt::OtherFocusReason);
    m_startFrageOffen = true;
}

void TForm1::startFrage()
{
    if (!std::exchange(m_startFrageOffen, false))
        return;
    m_buch.startFrage();
    // What only the start needed (fonts and settings read, the window laid
    // out) was freed; the heap gives those pages back to the system.
    ::malloc_trim(0);
}

// --- the month workflow --------------------------------------------------------

void TForm1::Speichern2Click()
{
    if (!m_buch.speichereVormonat())
        return;
    m_ui->Speichern2->hide();
    setzeGrund(m_ui->KontoWerte, menuFarbe());
    setzeText(m_ui->KontoWerte, QApplication::palette().color(QPalette::Text));
    NeustartClick();
}

void TForm1::NeustartClick()
{
    if (m_buch.neustart())
        m_ui->JahrMonat->setFocus(Qt::OtherFocusReason);
}

QStringList TForm1::erstelleBerichtszeilen()
{
    m_bericht = ErstelleBericht(m_buch.blatt(), m_buch.periode().MonatText);
    m_ui->druckAusgabe()->setPlainText(m_bericht.join(u'\n'));
    return m_bericht;
}

void TForm1::DruckeClick()
{
    GibBerichtAus(erstelleBerichtszeilen(), m_ui->DruckInDatei->isChecked(), m_buch.periode().Stamm, m_drucker,
                  ohneFassung());
}

// --- selection and keys -------------------------------------------------------

void TForm1::ZeigeAuswahl()
{
    m_waehltAus = true;
    const auto ende = qScopeGuard([this] { m_waehltAus = false; });
    const int z = m_buch.blatt().Zeiger();
    const int zeile = Blatt::zeileVon(z);
    QListWidget *gewaehlt = nullptr;
    QString text;
    switch (Blatt::spalteVon(z)) {
    case Blatt::Spalte::Ausgaben:
        text = QStringLiteral("Ausgabe: ") + m_buch.blatt().zeile(Blattliste::AusNamen, zeile);
        gewaehlt = m_ui->AusWerte;
        break;
    case Blatt::Spalte::Einnahmen:
        text = QStringLiteral("Einnahme: ") + m_buch.blatt().zeile(Blattliste::EinNamen, zeile);
        gewaehlt = m_ui->EinWerte;
        break;
    case Blatt::Spalte::Konten:
        text = QStringLiteral("Konto: ") + m_buch.blatt().zeile(Blattliste::KontoNamen, zeile);
        gewaehlt = m_ui->KontoWerte;
        break;
    }
    // Only the selected value's row is selected, in no other list.
    WaehleNurZeile({m_ui->EinWerte, m_ui->AusWerte, m_ui->KontoWerte, m_ui->EinNamen, m_ui->AusNamen, m_ui->KontoNamen},
                   gewaehlt, zeile);
    if (m_ui->aktuell->text() != text)
        m_ui->aktuell->setText(text);
    m_ui->Eingabe->setFocus(Qt::OtherFocusReason);
}

void TForm1::listenKlick(QListWidget *liste, int ersterSlot)
{
    m_buch.blatt().waehleSlot(liste->currentRow() + ersterSlot);
    ZeigeAuswahl();
}

void TForm1::AusNamenClick() { listenKlick(m_ui->AusNamen, Blatt::ausgabeSlot(1)); }
void TForm1::AusWerteClick() { listenKlick(m_ui->AusWerte, Blatt::ausgabeSlot(1)); }
void TForm1::EinNamenClick() { listenKlick(m_ui->EinNamen, Blatt::ErsteEinnahme); }
void TForm1::EinWerteClick() { listenKlick(m_ui->EinWerte, Blatt::ErsteEinnahme); }
void TForm1::KontoNamenClick() { listenKlick(m_ui->KontoNamen, Blatt::ErstesKonto); }
void TForm1::KontoWerteClick() { listenKlick(m_ui->KontoWerte, Blatt::ErstesKonto); }

void TForm1::EingabeKeyDown(int taste)
{
    // Without a sheet there is nothing to book into; the key only types.
    if (!m_buch.blattGeladen())
        return;
    // Enter books, the keypad's Enter as well; whatever modifier keys are held.
    switch (taste) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_buch.bucheEingabe(m_ui->Eingabe->text()))
            return;
        m_ui->Eingabe->clear();
        break;
    case Qt::Key_Down:
        m_buch.blatt().ZeigerAbwaerts();
        m_ui->Eingabe->clear();
        break;
    case Qt::Key_Up:
        m_buch.blatt().ZeigerAufwaerts();
        m_ui->Eingabe->clear();
        break;
    case Qt::Key_Delete:
        m_buch.loescheWert();
        m_ui->Eingabe->clear();
        break;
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

void TForm1::UebernimmMonat()
{
    if (m_buch.waehleMonat(m_ui->JahrMonat->text()))
        m_ui->JahrMonat->selectAll();
    else
        MonatHinweis();
}

void TForm1::MonatHinweis()
{
    Meldungen::hinweis(this, QStringLiteral("Gib 6stellig Jahr und Monat an, z.B. so: 200410"));
    m_ui->JahrMonat->setFocus(Qt::OtherFocusReason);
    m_ui->JahrMonat->selectAll();
}

void TForm1::JahrMonatClick() { m_ui->JahrMonat->selectAll(); }

void TForm1::JahrMonatChange() { m_buch.monatWirdGetippt(m_ui->JahrMonat->text()); }

void TForm1::zukClick()
{
    m_buch.periode().schrittZurueck();
    MonatGewechselt();
}

void TForm1::vorClick()
{
    m_buch.periode().schrittVor();
    MonatGewechselt();
}

void TForm1::MonatGewechselt()
{
    m_buch.MonatGewechselt();
    m_ui->JahrMonat->selectAll();
}

void TForm1::AutokorrekturMouseUp()
{
    const auto sichern = qScopeGuard([this] { planeSicherung(); });
    m_buch.blatt().Berechne();
}

// --- about, folder and PDF ---------------------------------------------------

void TForm1::ueber() { Meldungen::hinweis(this, UeberText(Ordner::aktuellAlsText(), m_buch.namensdatei())); }

void TForm1::zeigeOrdner()
{
    m_ui->JahrMonat->setToolTip(QStringLiteral("Ordner der Monatsdateien: ") + Ordner::aktuellAlsText());
}

void TForm1::ordnerWechseln()
{
    // Only while no sheet is begun: a sheet's file belongs to its folder.
    if (!m_buch.monatWaehlbar())
        return;
    const QString ordner = Meldungen::waehleOrdner(this, QStringLiteral("Ordner wechseln"), Ordner::aktuellAlsText());
    if (ordner.isEmpty() || !Nebenfenster::schliesseAlleAusser(this))
        return;
    Ordner::wechsle(QFile::encodeName(ordner));
    Ordner::merkeAktuellen();
    zeigeOrdner();
    // As if the program had been started there: the month before today, its
    // buttons, and the copies of unsaved entries left in that folder.
    if (m_buch.neustart(true))
        m_ui->JahrMonat->setFocus(Qt::OtherFocusReason);
    m_startFrageOffen = true;
    startFrage();
}

void TForm1::alsPdfSpeichern()
{
    if (!m_buch.kannSpeichern())
        return;
    const QString name =
        Meldungen::speichernUnter(this, QStringLiteral("Als PDF speichern"),
                                  PdfDatei::vorschlag(m_buch.periode().Stamm), QStringLiteral("PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    // The report as Druck prints it.
    PdfDatei::schreibe(name,
                       PdfDatei::ausZeilen(erstelleBerichtszeilen(), QLatin1String(ProgrammTitel) + QStringLiteral(" ")
                                                                         + m_buch.periode().MonatText));
}

void TForm1::eMailClick() { QDesktopServices::openUrl(QUrl(QStringLiteral(BLB_WEBADRESSE))); }
