/*
 * Opens the windows beside the main window, keeps track of those it must find again, and closes
 * them in order. Statement files come in by dialog or drop, are read by the month's book and shown
 * in a preview; accepting that preview hands the entries back to the book. Rules saved meanwhile
 * are applied to the open preview. For closing, schliesseMitFrage() handles windows that may
 * refuse, and schliesseUebrige() those whose answer is not awaited. The static helpers at the end
 * serve windows from elsewhere too.
 */
#include "nebenfenster.h"

#include "bank/einlesung.h"
#include "buch/monatsbuch.h"
#include "storage/namensdatei.h"
#include "ui/drucker.h"
#include "ui/einlesefenster.h"
#include "ui/festkostenfenster.h"
#include "ui/hilfe.h"
#include "ui/jahresfenster_schnittstelle.h"
#include "ui/meldungen.h"
#include "ui/planfenster.h"
#include "ui/planhinweise.h"
#include "ui/regelfenster.h"
#include "ui/umsatzfenster.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QTableView>
#include <QUrl>
#include <utility>

namespace {
const QString k_ohneBlatt = QStringLiteral("Bitte zuerst den Monat mit Neu beginnen oder mit Öffnen laden.");
const QString k_vormonatOffen = QStringLiteral("Bitte zuerst die Kontostände vom Ende des Vormonats eingeben.");

// The local files among dropped URLs.
QStringList lokaleDateien(const QMimeData *daten)
{
    QStringList dateien;
    if (daten && daten->hasUrls())
        for (const QUrl &url : daten->urls())
            if (url.isLocalFile())
                dateien << url.toLocalFile();
    return dateien;
}

// Closes the window it watches on Esc or Ctrl+W that reached the window
// itself: a key its controls did not take goes up to it, as a dialog's Esc does.
class Schliesstasten : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true ends the key press here; returning false lets it go on to the window as
    // usual.
    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *taste = static_cast<QKeyEvent *>(e);
        const bool esc = taste->key() == Qt::Key_Escape && taste->modifiers() == Qt::NoModifier;
        if (!esc && !taste->matches(QKeySequence::Close))
            return false;
        auto *fenster = qobject_cast<QWidget *>(objekt);
        // The filter may sit on a widget embedded in another; only a window of its own is closed.
        if (!fenster || !fenster->isWindow())
            return false;
        fenster->close();
        return true;
    }
};

// Shows a window that may be hidden behind others in front.
void holeNachVorn(QWidget *fenster)
{
    // Shown first, because raising and activating act on a visible window.
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}
} // namespace

Nebenfenster::Nebenfenster(QWidget *hauptfenster, Monatsbuch &buch, Drucker &drucker, Planhinweise *planhinweise)
    : QObject(hauptfenster)
    , m_haupt(hauptfenster)
    , m_buch(buch)
    , m_drucker(drucker)
    , m_planhinweise(planhinweise)
{}

// Pointers to windows already closed and deleted are null, and deleting null does nothing.
Nebenfenster::~Nebenfenster()
{
    // The plan windows are windows of their own, not the main window's children.
    for (const QPointer<QWidget> &fenster : std::as_const(m_planfenster))
        delete fenster.data();
    delete m_festkosten.data();
}

bool Nebenfenster::kannEinlesen()
{
    if (m_buch.kannEinlesen())
        return true;
    // Two reasons can stand in the way, and the notice names the one the user has to settle first.
    Meldungen::hinweis(m_haupt, m_buch.vormonatOffen() ? k_vormonatOffen : k_ohneBlatt);
    return false;
}

void Nebenfenster::kontoauszugEinlesen()
{
    // Asked before the dialog, so that nobody chooses a file in vain.
    if (!kannEinlesen())
        return;
    const QString datei = Meldungen::oeffnen(
        m_haupt, QStringLiteral("Kontoauszug einlesen"), QString(),
        QStringLiteral("Kontoauszüge (*.xml *.XML *.zip *.ZIP *.csv *.CSV *.txt *.TXT);;Alle Dateien (*)"));
    if (!datei.isEmpty())
        zeigeVorschau({datei});
}

void Nebenfenster::liesEin(const QStringList &dateien)
{
    // Dropped files do not pass through the dialog, so the same check is repeated on this way in.
    if (kannEinlesen())
        zeigeVorschau(dateien);
}

void Nebenfenster::nimmAn(QDragEnterEvent *e)
{
    // Left unaccepted, a drag without local files, such as a web link, cannot be dropped here.
    if (!lokaleDateien(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void Nebenfenster::lassFallen(QDropEvent *e)
{
    const QStringList dateien = lokaleDateien(e->mimeData());
    if (dateien.isEmpty())
        return;
    e->acceptProposedAction();
    // Queued, so that the drop is finished before a notice or the preview opens; the program the
    // files come from may be waiting for its end. The list is copied because the event is gone by
    // then, and sicher() keeps an exception out of the event loop.
    QMetaObject::invokeMethod(
        this, [this, dateien] { Meldungen::sicher(m_haupt, [this, dateien] { liesEin(dateien); }); },
        Qt::QueuedConnection);
}

void Nebenfenster::zeigeVorschau(const QStringList &dateien)
{
    const QStringList kategorien = Kategorienamen(m_buch.namensdatei());
    Einlesung einlesung = m_buch.liesEin(dateien);
    // The month's forecast with these entries learns from the earlier
    // months' journals, read before the preview is made: what cannot be read
    // leaves no window behind.
    QList<Verlaufsmonat> verlauf =
        VerlaufImOrdner(QStringLiteral("."), {m_buch.periode().Jahr, m_buch.periode().Monat}, kategorien);
    // This list counts from 0 and the accounts from 1: the name of account 1 stands at index 0,
    // whereas `konten` below is indexed by the account number itself.
    QStringList kontonamen;
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
        kontonamen << m_buch.blatt().name(Blatt::kontoSlot(k));
    // The preview takes over the reading; what is booked later is fetched from it again by
    // einlesung(), not from the variable here.
    auto *vorschau = new Einlesefenster(std::move(einlesung), kategorien, m_buch.kategoriewerte(), kontonamen, m_haupt);
    Blatt::Kontowerte konten;
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
        konten[k] = m_buch.blatt().Werte[Blatt::kontoSlot(k)];
    vorschau->setzeBlatt(konten, m_buch.blatt().autokorrekturAktiv());
    vorschau->setzeVerlauf(m_buch.eingelesene(), std::move(verlauf));
    vorschau->setAttribute(Qt::WA_DeleteOnClose);
    vorschau->setWindowModality(Qt::WindowModal);
    // The preview still exists when accepted is emitted, so its entries and chosen balances can be
    // read. Cancelling emits no accepted, and uebernimm() is not called.
    connect(vorschau, &QDialog::accepted, this, [this, vorschau] {
        Meldungen::sicher(
            m_haupt, [this, vorschau] { m_buch.uebernimm(vorschau->einlesung(), vorschau->gewaehlteKontostaende()); });
    });
    connect(vorschau, &Einlesefenster::regelnGewuenscht, this, [this, vorschau] {
        Meldungen::sicher(m_haupt, [this, vorschau] {
            // The preview becomes the parent of the rules window, which zeigeRegeln() takes as the
            // sign to block it meanwhile.
            zeigeRegeln(vorschau, vorschau->einlesung().umsaetze(), vorschau->einlesung().merkregeln());
        });
    });
    // Remembered for the rules window, whose saving has to reach this preview.
    m_vorschau = vorschau;
    // Returns at once; the outcome arrives through the connections above, which therefore have to
    // be made first.
    vorschau->open();
}

void Nebenfenster::eingeleseneUmsaetze()
{
    const QStringList kategorien = Kategorienamen(m_buch.namensdatei());
    const int zeiger = m_buch.blatt().Zeiger();
    // The list opens filtered when the sheet's pointer stands on a category, from slot 1 to the
    // one before the first account. On an account, or with no sheet loaded, the filter is empty.
    const QString filter = m_buch.blattGeladen() && zeiger >= 1 && zeiger < Blatt::ErstesKonto
                               ? Zielanzeige(Kategorieziel(Blatt::kategorieVonSlot(zeiger)), kategorien)
                               : QString();
    auto *fenster = new Umsatzfenster(m_buch.eingelesene(), kategorien, filter, m_haupt);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    // Keeps it a separate window although it has a parent.
    fenster->setWindowFlag(Qt::Window);
    fenster->show();
}

void Nebenfenster::zuordnungsregeln()
{
    QList<Umsatz> umsaetze;
    for (const Journalzeile &z : m_buch.eingelesene())
        umsaetze << z.umsatz;
    // Without a preview there are no rules noted in advance, hence the empty list.
    zeigeRegeln(m_haupt, umsaetze, {});
}

void Nebenfenster::zeigeRegeln(QWidget *eltern, const QList<Umsatz> &umsaetze, const QList<Merkregel> &vorgemerkt)
{
    auto *fenster = new Regelfenster(QString::fromLatin1(UmsatzregelnName), umsaetze,
                                     Kategorienamen(m_buch.namensdatei()), eltern, vorgemerkt);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowFlag(Qt::Window);
    // Listed so that schliesseMitFrage() can ask it to close.
    m_regelfenster.append(fenster);
    // A preview open behind it assigns by the saved rules at once.
    connect(fenster, &Regelfenster::gespeichert, this, [this] {
        Meldungen::sicher(m_haupt, [this] {
            // The preview may be closed by the time the rules are saved; then there is nothing to
            // assign anew.
            if (m_vorschau)
                m_vorschau->wendeRegelnAn(Umsatzregeln::ausDatei(QString::fromLatin1(UmsatzregelnName)));
        });
    });
    // Over a preview the rules window blocks its parent until it closes; opened from the main
    // window it leaves that usable.
    if (eltern != m_haupt)
        fenster->setWindowModality(Qt::WindowModal);
    fenster->show();
}

void Nebenfenster::jahresuebersicht()
{
    QWidget *fenster = ErstelleJahresfenster(m_buch.periode().Jahr, m_buch.namensdatei(), m_drucker);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    // Kept for schliesseUebrige(), since the window is created without a parent here.
    m_jahresfenster.append(fenster);
    fenster->show();
}

void Nebenfenster::planOeffnen()
{
    // One window per year: a second would save over the first one's plan.
    for (const QPointer<QWidget> &offen : std::as_const(m_planfenster)) {
        // The cast gives null for a window already deleted, so entries left in the list by closed
        // windows are passed over.
        auto *fenster = qobject_cast<Planfenster *>(offen.data());
        if (fenster && fenster->jahr() == m_buch.periode().Jahr) {
            holeNachVorn(fenster);
            return;
        }
    }
    auto *fenster = new Planfenster(m_buch.periode().Jahr, m_buch.periode().Monat, m_buch.namensdatei());
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    connect(fenster, &Planfenster::gespeichert, this, [this](int jahr) { m_planhinweise->ladeNeu(jahr); });
    m_planfenster.append(fenster);
    fenster->show();
}

void Nebenfenster::festeKosten()
{
    // Null at the first call and again after the window was closed and deleted; otherwise the open
    // one is used.
    if (!m_festkosten) {
        m_festkosten = new Festkostenfenster(m_buch.namensdatei());
        m_festkosten->setAttribute(Qt::WA_DeleteOnClose);
    }
    holeNachVorn(m_festkosten);
    Festkostenfenster *fenster = m_festkosten;
    // Reads anew on every call, also for a window already open. It is shown before that, so an
    // error box has a visible window to stand over.
    Meldungen::sicher(fenster, [fenster] { fenster->liesNeu(); });
}

void Nebenfenster::hilfe()
{
    if (!m_hilfe) {
        m_hilfe = new Hilfefenster(m_buch.namensdatei());
        m_hilfe->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Checked at every call, as the window may have been open for a while.
    m_hilfe->pruefeNamensdatei();
    holeNachVorn(m_hilfe);
}

bool Nebenfenster::schliesseMitFrage()
{
    // Stops at the first window that refuses to close. Those before it stay closed, so after false
    // the caller must not go on closing. The sum of the lists is a new list, independent of
    // changes to either.
    for (const QPointer<QWidget> &fenster : m_planfenster + m_regelfenster)
        if (fenster && !fenster->close())
            return false;
    return true;
}

void Nebenfenster::schliesseUebrige()
{
    // The result of close() is ignored here, unlike in schliesseMitFrage().
    for (const QPointer<QWidget> &fenster : std::as_const(m_jahresfenster))
        if (fenster)
            fenster->close();
    if (m_hilfe)
        m_hilfe->close();
    if (m_festkosten)
        m_festkosten->close();
}

void Nebenfenster::schliesstMitTasten(QWidget *fenster)
{
    const QString name = QStringLiteral("schliesstasten");
    // A second call for the same window finds the named child and leaves it at one filter.
    if (fenster->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    // As a child of the window, the filter is deleted together with it.
    auto *tasten = new Schliesstasten(fenster);
    tasten->setObjectName(name);
    fenster->installEventFilter(tasten);
}

void Nebenfenster::passeSpaltenAn(QTableView *tabelle, const QList<int> &begrenzt, int grenze, int dehnbar)
{
    QHeaderView *kopf = tabelle->horizontalHeader();
    // Otherwise the last column would fill the remaining room instead of keeping the width
    // measured below.
    kopf->setStretchLastSection(false);
    for (int s = 0; s < kopf->count(); ++s) {
        kopf->setSectionResizeMode(s, QHeaderView::Interactive);
        // The table's own measure (protected there, public in its base).
        int breite =
            std::max(static_cast<const QAbstractItemView *>(tabelle)->sizeHintForColumn(s), kopf->sectionSizeHint(s));
        // With a limit of 200, a column needing 300 gets 200 if it is listed in `begrenzt` and 300
        // if not. A limit of 0 or less switches this off.
        if (grenze > 0 && begrenzt.contains(s))
            breite = std::min(breite, grenze);
        kopf->resizeSection(s, breite);
    }
    // Set after the loop, which makes each column Interactive; an index outside the table, such as
    // -1, means that none stretches.
    if (dehnbar >= 0 && dehnbar < kopf->count())
        kopf->setSectionResizeMode(dehnbar, QHeaderView::Stretch);
}

bool Nebenfenster::schliesseAlleAusser(const QWidget *hauptfenster)
{
    // Hidden windows are skipped; the first visible one that refuses ends the round with the
    // remaining ones still open.
    for (QWidget *fenster : QApplication::topLevelWidgets())
        if (fenster != hauptfenster && fenster->isVisible() && !fenster->close())
            return false;
    return true;
}
