/*
 * Shows the rules of a rule file as an editable table, tries a rule on the loaded entries and
 * saves the file. The model owns the Regeldatei and is the place where it is edited: cell edits
 * arrive through the delegate and setData, while adding, removing and moving go through methods
 * the window calls. Each completed edit ends in bearbeite, whose signals refresh the table, renew
 * the spans of unreadable lines and mark the window as changed. Saving compares the file's state
 * on disk with the one noted when the window last read or wrote it. Handlers run inside sicher,
 * and closing goes through reject, which asks before changes are dropped.
 */
#include "regelfenster.h"

#include "bank/einlesung.h"
#include "base/fehler.h"
#include "ledger/blatt.h"
#include "ui/meldungen.h"
#include "ui/nebenfenster.h"
#include "ui/zielliste.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// In the order of the model's columns: the header and the editors' accessible names index this
// list by column number.
const QStringList k_spalten{QStringLiteral("Feld"), QStringLiteral("Vergleich"), QStringLiteral("Text"),
                            QStringLiteral("Ziel")};
// testen fills these columns by their numbers 0 to 4, so a change of the order here needs the same
// change there.
const QStringList k_trefferspalten{QStringLiteral("Datum"), QStringLiteral("Betrag"), QStringLiteral("Gegenseite"),
                                   QStringLiteral("Verwendungszweck"), QStringLiteral("Entscheidet")};

// Lists for field, comparison and target; the text and a line that cannot be
// read are typed.
class Regeldelegat : public QStyledItemDelegate
{
public:
    explicit Regeldelegat(Regelmodell *modell, QObject *eltern)
        : QStyledItemDelegate(eltern)
        , m_modell(modell)
    {}

    // Builds a combo box where liste() says so and otherwise leaves the editor to the base class.
    // Each choice carries the text that Regelmodell::setData parses as its item data, so what is
    // shown may differ from what is stored.
    QWidget *createEditor(QWidget *eltern, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!liste(index)) {
            QWidget *editor = QStyledItemDelegate::createEditor(eltern, option, index);
            // In an unreadable row the editor holds the whole line of the file, so the column's
            // name would mislead a screen reader.
            editor->setAccessibleName(m_modell->gueltig(index.row()) ? k_spalten.at(index.column())
                                                                     : QStringLiteral("Zeile der Regeldatei"));
            return editor;
        }
        auto *auswahl = new QComboBox(eltern);
        auswahl->setAccessibleName(k_spalten.at(index.column()));
        switch (index.column()) {
        case Regelmodell::Feld:
            for (Regelfeld f : {Regelfeld::Gegenseite, Regelfeld::Zweck, Regelfeld::Iban, Regelfeld::GlaeubigerId,
                                Regelfeld::Buchungstext, Regelfeld::Alles})
                auswahl->addItem(Feldtext(f), Feldtext(f));
            break;
        case Regelmodell::Vergleich:
            for (Regelvergleich v :
                 {Regelvergleich::Enthaelt, Regelvergleich::Ist, Regelvergleich::BeginntMit, Regelvergleich::Muster})
                auswahl->addItem(Vergleichstext(v), Vergleichstext(v));
            break;
        // The target column shows the long name from zielname but carries the short Zieltext as
        // data. setEditorData looks that short form up, and ZielAusText reads it back.
        default: {
            // In groups, each under its heading.
            Umsatzziel::Art gruppe{};
            // The value-initialized `gruppe` can equal the kind of the first target; without
            // `erste` that group would then get no heading. After that a heading is added wherever
            // the kind changes, so targets of one kind must follow each other in AlleZiele.
            bool erste = true;
            for (const Umsatzziel &z : AlleZiele()) {
                if (erste || z.art != gruppe)
                    FuegeUeberschriftHinzu(auswahl, gruppenname(z.art));
                gruppe = z.art;
                erste = false;
                auswahl->addItem(m_modell->zielname(z), Zieltext(z));
            }
            break;
        }
        }
        BegrenzeAufBildschirm(auswahl);
        // A choice from the open list is taken at once.
        QObject::connect(auswahl, &QComboBox::activated, this, [this, auswahl] {
            // createEditor is const but the signals are not, hence the casts. QComboBox emits
            // activated on a choice by the user and not on setCurrentIndex, so loading the editor
            // commits nothing.
            emit const_cast<Regeldelegat *>(this)->commitData(auswahl);
            emit const_cast<Regeldelegat *>(this)->closeEditor(auswahl);
        });
        return auswahl;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *auswahl = qobject_cast<QComboBox *>(editor); auswahl && liste(index)) {
            // findData gives -1 for a value that is not in the list; the box then starts at entry
            // 0 instead of blank.
            auswahl->setCurrentIndex(std::max(0, auswahl->findData(index.data(Qt::EditRole))));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *modell, const QModelIndex &index) const override
    {
        if (auto *auswahl = qobject_cast<QComboBox *>(editor); auswahl && liste(index)) {
            // Hands over the item data and not the visible text, because setData could not parse a
            // target's long name.
            modell->setData(index, auswahl->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, modell, index);
    }

protected:
    // In a text, the arrows up and down take it and go on editing the same
    // column in the rule above or below.
    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        // The base class installs the delegate as event filter on its editors. A combo box fails
        // this cast, so it keeps its own arrow keys for walking through the list.
        auto *zeile = qobject_cast<QLineEdit *>(objekt);
        if (zeile && e->type() == QEvent::KeyPress) {
            const auto *taste = static_cast<QKeyEvent *>(e);
            const int schritt = taste->key() == Qt::Key_Up ? -1 : taste->key() == Qt::Key_Down ? 1 : 0;
            // The view creates editors as children of its viewport, so the view itself is the
            // grandparent of the line edit.
            auto *ansicht = zeile->parentWidget()
                                ? qobject_cast<QAbstractItemView *>(zeile->parentWidget()->parentWidget())
                                : nullptr;
            // Some platforms set the keypad modifier for the arrow keys too, so it is masked out.
            // With Shift, Ctrl or Alt held, the key stays with the editor.
            if (schritt != 0 && (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && ansicht) {
                const QModelIndex hier = ansicht->currentIndex();
                // Taken before the commit, which stays valid because an edited cell adds and
                // removes no rows. Above the first row or below the last one the sibling is
                // invalid; the text is then committed and the editing ends.
                const QModelIndex dort = hier.sibling(hier.row() + schritt, hier.column());
                // The commit must come before the close, since closing gives the editor up
                // together with the typed text.
                emit commitData(zeile);
                // NoHint keeps the view from choosing a next cell by itself; the lines below do
                // that.
                emit closeEditor(zeile, QAbstractItemDelegate::NoHint);
                if (dort.isValid()) {
                    ansicht->setCurrentIndex(dort);
                    // An unreadable row can be edited in the column Feld alone. Coming from the
                    // column Text, the arrow selects such a row but opens no editor in it.
                    if (dort.flags() & Qt::ItemIsEditable)
                        ansicht->edit(dort);
                }
                // Reported as handled, so that the line edit, which is being closed, does not get
                // the key as well.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objekt, e);
    }

private:
    // Needs a readable rule, because an unreadable line has no parts to choose from and is typed
    // as a whole.
    [[nodiscard]] bool liste(const QModelIndex &index) const
    {
        return m_modell->gueltig(index.row()) && index.column() != Regelmodell::Text;
    }

    static QString gruppenname(Umsatzziel::Art art)
    {
        switch (art) {
        case Umsatzziel::Ausgabe:
            return QStringLiteral("Ausgaben");
        case Umsatzziel::Einnahme:
            return QStringLiteral("Einnahmen");
        case Umsatzziel::Konto:
            return QStringLiteral("Eigene Konten");
        case Umsatzziel::Ignorieren:
            break;
        }
        return QStringLiteral("Sonstiges");
    }

    Regelmodell *m_modell;
};

// Leaves out Qt::ItemIsEditable: the results can be selected but not changed.
QTableWidgetItem *zelle(const QString &text, Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(ausrichtung);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The plural is the dative that follows "von" in the test's result: "1 von 1 Umsatz", but "2 von 5
// Umsätzen".
QString umsaetze(int n) { return n == 1 ? QStringLiteral("1 Umsatz") : QStringLiteral("%1 Umsätzen").arg(n); }
} // namespace

// --- the model ---------------------------------------------------------------

Regelmodell::Regelmodell(Regeldatei datei, QStringList kategorien, QWidget *fenster)
    : QAbstractTableModel(fenster)
    , m_datei(std::move(datei))
    , m_kategorien(std::move(kategorien))
    , m_fenster(fenster)
{}

// True when the row exists and its line could be read as a rule. The range check lets callers pass
// the row -1 of an invalid index.
bool Regelmodell::gueltig(int zeile) const
{
    return zeile >= 0 && zeile < m_datei.regeln().size() && m_datei.regeln().at(zeile).regel.has_value();
}

// Gives the short form followed by the category's name, or the short form alone while the category
// has none. Account 3 becomes "Umbuchung auf Konto 3".
QString Regelmodell::zielname(Umsatzziel ziel) const
{
    const auto mitName = [&](int index) {
        // value() returns an empty string for an index outside the list, so a list of names that
        // is too short is treated like a missing name.
        const QString name = m_kategorien.value(index);
        return name.isEmpty() ? Zieltext(ziel) : Zieltext(ziel) + u' ' + Zielanzeige(ziel, m_kategorien);
    };
    switch (ziel.art) {
    case Umsatzziel::Ausgabe:
        return mitName(Blatt::kategorieVonSlot(Blatt::ausgabeSlot(ziel.nummer)));
    case Umsatzziel::Einnahme:
        return mitName(Blatt::kategorieVonSlot(Blatt::einnahmeSlot(ziel.nummer)));
    case Umsatzziel::Konto:
        return QStringLiteral("Umbuchung auf Konto %1").arg(ziel.nummer);
    case Umsatzziel::Ignorieren:
        break;
    }
    return Zielanzeige(ziel, m_kategorien);
}

int Regelmodell::rowCount(const QModelIndex &eltern) const
{
    // A table has no rows below a cell; the views ask with a valid parent to find that out.
    return eltern.isValid() ? 0 : int(m_datei.regeln().size());
}

int Regelmodell::columnCount(const QModelIndex &eltern) const { return eltern.isValid() ? 0 : AnzahlSpalten; }

// Unreadable lines are answered first, since everything after that block dereferences the rule.
QVariant Regelmodell::data(const QModelIndex &index, int rolle) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Regeleintrag &e = m_datei.regeln().at(index.row());
    if (!e.regel) {
        // The whole line sits in the column Feld, which zeigeSpannen stretches over the row; the
        // other columns stay empty.
        if (index.column() != Feld)
            return {};
        switch (rolle) {
        case Qt::DisplayRole:
            return QStringLiteral("%1   (%2)").arg(e.text, e.fehler);
        case Qt::EditRole:
            // The raw line without the message that the display appends. Otherwise the message
            // would be in the editor and be stored with the line.
            return e.text;
        case Qt::ToolTipRole:
            return e.fehler + QStringLiteral("\nF2 oder Doppelklick: die Zeile berichtigen");
        case Qt::DecorationRole:
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        default:
            return {};
        }
    }
    const Umsatzregel &r = *e.regel;
    // The tooltip is the same in all columns, so it is answered before other roles are turned
    // away. The entry's line counts from 0: 4 is shown as "Zeile 5".
    if (rolle == Qt::ToolTipRole)
        return QStringLiteral("Zeile %1: %2").arg(e.zeile + 1).arg(e.text);
    if (rolle != Qt::DisplayRole && rolle != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Feld:
        return Feldtext(r.feld);
    case Vergleich:
        return Vergleichstext(r.vergleich);
    case Text:
        return r.text;
    default:
        // The edit form must be one that ZielAusText reads and that the combo box holds as item
        // data; zielname is for display.
        return rolle == Qt::EditRole ? Zieltext(r.ziel) : zielname(r.ziel);
    }
}

QVariant Regelmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (richtung == Qt::Horizontal) {
        if (rolle == Qt::DisplayRole && abschnitt >= 0 && abschnitt < AnzahlSpalten)
            return k_spalten.at(abschnitt);
        return {};
    }
    if (abschnitt < 0 || abschnitt >= rowCount())
        return {};
    // The row header shows the line stored in the entry, not the row's own number. An edit can
    // therefore change the headers of other rows, which is why bearbeite announces them all.
    const qsizetype zeile = m_datei.regeln().at(abschnitt).zeile + 1;
    if (rolle == Qt::DisplayRole)
        return QString::number(zeile);
    if (rolle == Qt::ToolTipRole || rolle == Qt::AccessibleTextRole)
        return QStringLiteral("Zeile %1 der Datei").arg(zeile);
    return {};
}

Qt::ItemFlags Regelmodell::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // In an unreadable row just the column that holds its text can be edited, matching what data()
    // returns and setData accepts.
    if (gueltig(index.row()) || index.column() == Feld)
        f |= Qt::ItemIsEditable;
    return f;
}

// Parses the text for the column, puts it together with the rule's other parts and replaces the
// rule as a whole. Returns true when the value now stands, even if it was there before, and false
// when it was refused.
bool Regelmodell::setData(const QModelIndex &index, const QVariant &wert, int rolle)
{
    if (!index.isValid() || rolle != Qt::EditRole || index.row() >= rowCount())
        return false;
    // Set as the last step of each path that succeeds; an exception on the way skips it, and the
    // method returns false.
    bool gesetzt = false;
    Meldungen::sicher(m_fenster, [&] {
        const qsizetype nummer = index.row();
        // This refers into m_datei, which the edit below changes. The new values are therefore
        // held in variables of their own, and `e` is not read again once bearbeite has run.
        const Regeleintrag &e = m_datei.regeln().at(nummer);
        const QString text = wert.toString();
        if (!e.regel) {
            if (index.column() != Feld)
                return;
            // An untouched line counts as set but is not written, so opening and closing an editor
            // does not mark the window as changed.
            if (text != e.text)
                bearbeite([&] { m_datei.ersetze(nummer, text); });
            gesetzt = true;
            return;
        }
        // All four parts start from the present rule and the switch replaces one of them, because
        // Regeldatei::setze takes a complete rule.
        Regelfeld feld = e.regel->feld;
        Regelvergleich vergleich = e.regel->vergleich;
        QString regeltext = e.regel->text;
        Umsatzziel ziel = e.regel->ziel;
        switch (index.column()) {
        case Feld:
            if (const auto f = FeldAusText(text))
                feld = *f;
            else
                throw Ausnahme(QStringLiteral("Unbekanntes Feld '%1'").arg(Meldung::zitat(text)));
            break;
        case Vergleich:
            if (const auto v = VergleichAusText(text))
                vergleich = *v;
            else
                throw Ausnahme(QStringLiteral("Unbekannter Vergleich '%1'").arg(Meldung::zitat(text)));
            break;
        case Text:
            regeltext = text;
            break;
        default:
            if (const auto z = ZielAusText(text))
                ziel = *z;
            else
                throw Ausnahme(QStringLiteral("Unbekanntes Ziel '%1' (A1…A20, E1…E20, K1…K6, ignorieren)")
                                   .arg(Meldung::zitat(text)));
            break;
        }
        // As with a raw line, a value equal to the old one succeeds without an edit and without
        // the signal geaendert.
        if (feld != e.regel->feld || vergleich != e.regel->vergleich || regeltext != e.regel->text
            || !(ziel == e.regel->ziel))
            bearbeite([&] { m_datei.setze(nummer, feld, vergleich, regeltext, ziel); });
        gesetzt = true;
    });
    return gesetzt;
}

// Runs an edit and then announces it. If the edit throws, no signal goes out and the window is not
// marked as changed. The methods that change the number or order of rows pass an empty edit, since
// they have already replaced m_datei between their begin and end calls.
void Regelmodell::bearbeite(const std::function<void()> &bearbeitung)
{
    bearbeitung();
    // Announces all rows and not just the edited one, as line numbers appear in headers and
    // tooltips. With no rows the last index would be row -1, so nothing is sent.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, AnzahlSpalten - 1));
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
    emit geaendert();
}

// Inserts the line after the row `nachZeile`, or at the end when that is negative, and returns the
// row it landed in.
int Regelmodell::fuegeHinzu(const QString &zeile, int nachZeile)
{
    // Edited on a copy first: an edit that is refused leaves the views as they are.
    Regeldatei neu = m_datei;
    // The row is known only after the insertion, yet beginInsertRows needs it before the model
    // changes. The copy solves this: it is edited first and becomes the model's data between the
    // begin and end calls.
    const int an = int(neu.fuegeHinzu(zeile, nachZeile < 0 ? Regeldatei::AmEnde : nachZeile));
    beginInsertRows({}, an, an);
    m_datei = std::move(neu);
    endInsertRows();
    bearbeite([] {});
    return an;
}

// Expects an existing row. As in fuegeHinzu the copy is edited first, so an exception comes before
// the views have been told anything.
void Regelmodell::entferne(int zeile)
{
    Regeldatei neu = m_datei;
    neu.entferne(zeile);
    beginRemoveRows({}, zeile, zeile);
    m_datei = std::move(neu);
    endRemoveRows();
    bearbeite([] {});
}

// Moves a rule by one place, -1 up and 1 down, and returns its row afterwards. When the row stays
// the same, no signal is sent and the window is not marked as changed.
int Regelmodell::verschiebe(int zeile, int richtung)
{
    Regeldatei neu = m_datei;
    const int ziel = int(neu.verschiebe(zeile, richtung));
    if (ziel == zeile)
        return zeile;
    // The later of the two rows moves before the earlier one.
    const int oben = std::min(zeile, ziel);
    // Both directions become the same move. Row 2 going down to 3 and row 3 going up to 2 both
    // give `oben` 2, and row 3 moves before row 2. Qt refuses a move to the place directly behind
    // the source, which a plain "2 to 3" would be. This holds just for neighbouring rows.
    beginMoveRows({}, oben + 1, oben + 1, {}, oben);
    m_datei = std::move(neu);
    endMoveRows();
    bearbeite([] {});
    return ziel;
}

// --- the window --------------------------------------------------------------

Regelfenster::Regelfenster(QString pfad, QList<Umsatz> umsaetze, QStringList kategorien, QWidget *eltern,
                           QList<Merkregel> vorgemerkt)
    : QDialog(eltern)
    , m_pfad(std::move(pfad))
    , m_umsaetze(std::move(umsaetze))
    , m_vorgemerkt(std::move(vorgemerkt))
{
    setObjectName(QStringLiteral("Regelfenster"));
    setWindowTitle(QStringLiteral("Zuordnungsregeln"));
    setModal(false);
    QSize groesse(960, 680);
    if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size());
    resize(groesse);
    // Noted before the file is read. If another program writes in between, the noted state is the
    // older one and speichern asks; the other way round, that change would pass unnoticed.
    m_stand = Zeilendatei::standVon(m_pfad);
    m_modell = new Regelmodell(Regeldatei::ausDatei(m_pfad), std::move(kategorien), this);
    // The one place that marks the window as changed. It covers edits in cells as well as added,
    // removed and moved rules.
    connect(m_modell, &Regelmodell::geaendert, this, [this] { setzeGeaendert(true); });

    auto *erklaerung = new QLabel(
        QStringLiteral("Jede Regel ordnet die Umsätze zu, die zu ihr passen; die erste passende Regel entscheidet. "
                       "Datei: %1")
            .arg(m_pfad),
        this);
    erklaerung->setObjectName(QStringLiteral("erklaerung"));
    erklaerung->setWordWrap(true);
    erklaerung->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The rules ticked in the preview: not in the file until it is taken.
    QLabel *vorgemerktText = nullptr;
    // Stays null when no rules are pending; the layout below checks for that.
    QListWidget *vorgemerktListe = nullptr;
    if (!m_vorgemerkt.isEmpty()) {
        vorgemerktText = new QLabel(
            QStringLiteral("Noch nicht gespeichert: %1 mit „Regel merken“ in der Vorschau gewählt. „Übernehmen“ in "
                           "der Vorschau setzt sie vor alle anderen Regeln; bis dahin ordnen sie dort schon zu.")
                .arg(m_vorgemerkt.size() == 1 ? QStringLiteral("eine Regel")
                                              : QStringLiteral("%1 Regeln").arg(m_vorgemerkt.size())),
            this);
        vorgemerktText->setObjectName(QStringLiteral("vorgemerktText"));
        vorgemerktText->setWordWrap(true);
        vorgemerktListe = new QListWidget(this);
        vorgemerktListe->setObjectName(QStringLiteral("vorgemerkt"));
        vorgemerktListe->setAccessibleName(QStringLiteral("Noch nicht gespeicherte Regeln"));
        QFont schraeg = vorgemerktListe->font();
        schraeg.setItalic(true);
        for (const Merkregel &r : std::as_const(m_vorgemerkt)) {
            auto *eintrag = new QListWidgetItem(
                QStringLiteral("%1 %2 %3  →  %4   (nicht gespeichert)")
                    .arg(Feldtext(r.feld), Vergleichstext(r.vergleich), r.text, m_modell->zielname(r.ziel)),
                vorgemerktListe);
            eintrag->setFont(schraeg);
            eintrag->setToolTip(QStringLiteral("Wird beim Übernehmen der Vorschau gespeichert als: %1")
                                    .arg(Regelzeile(r.feld, r.vergleich, r.text, r.ziel)));
        }
        // High enough for up to four rows plus the frame; with six pending rules the list scrolls.
        vorgemerktListe->setMaximumHeight(vorgemerktListe->sizeHintForRow(0)
                                              * int(std::min<qsizetype>(4, m_vorgemerkt.size()))
                                          + 2 * vorgemerktListe->frameWidth() + 2);
        vorgemerktText->setBuddy(vorgemerktListe);
    }

    m_tabelle = new QTableView(this);
    m_tabelle->setObjectName(QStringLiteral("regeln"));
    m_tabelle->setModel(m_modell);
    // setItemDelegate does not take ownership, so the table is also made the delegate's parent and
    // deletes it.
    m_tabelle->setItemDelegate(new Regeldelegat(m_modell, m_tabelle));
    m_tabelle->setAccessibleName(QStringLiteral("Zuordnungsregeln"));
    m_tabelle->setAccessibleDescription(
        QStringLiteral("Die Regeln in der Reihenfolge der Datei. F2 bearbeitet die Zelle, Einfg fügt eine Regel "
                       "hinzu, Entf entfernt die Regel, Alt+Pfeil hoch und Alt+Pfeil runter verschieben sie."));
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit at once. Keys with a meaning of their own must be
    // caught before the table sees them, which the event filter installed below does.
    m_tabelle->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    m_tabelle->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it
    m_tabelle->setWordWrap(false);
    m_tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_tabelle->horizontalHeader()->setStretchLastSection(true);
    m_tabelle->setColumnWidth(Regelmodell::Feld, 130);
    m_tabelle->setColumnWidth(Regelmodell::Vergleich, 110);
    m_tabelle->setColumnWidth(Regelmodell::Text, 360);
    m_tabelle->verticalHeader()->setToolTip(QStringLiteral("Die Zeile der Regel in der Datei"));
    m_tabelle->installEventFilter(this);
    // Which rows are spanned depends on their position and on whether their line can be read, and
    // any of these changes can alter that. rowsMoved and dataChanged have other signatures and
    // need connections of their own.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_modell, signal, this, [this] { zeigeSpannen(); });
    connect(m_modell, &QAbstractItemModel::rowsMoved, this, [this] { zeigeSpannen(); });
    connect(m_modell, &QAbstractItemModel::dataChanged, this, [this] { zeigeSpannen(); });

    const auto knopf = [this](const QString &text, const char *name, const QString &hinweis) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in the
        // table could then trigger one of them.
        k->setAutoDefault(false);
        k->setToolTip(hinweis);
        k->setAccessibleName(text);
        k->setAccessibleDescription(hinweis);
        return k;
    };
    auto *hinzufuegenKnopf = knopf(QStringLiteral("Hinzufügen"), "hinzufuegen",
                                   QStringLiteral("Fügt nach der gewählten Regel eine neue ein (Einfg)"));
    auto *entfernenKnopf =
        knopf(QStringLiteral("Entfernen"), "entfernen", QStringLiteral("Entfernt die gewählte Regel (Entf)"));
    auto *hochKnopf = knopf(QStringLiteral("Nach oben"), "nachOben",
                            QStringLiteral("Setzt die Regel vor die Regel davor (Alt+Pfeil hoch)"));
    auto *runterKnopf = knopf(QStringLiteral("Nach unten"), "nachUnten",
                              QStringLiteral("Setzt die Regel hinter die Regel danach (Alt+Pfeil runter)"));
    auto *testenKnopf = knopf(QStringLiteral("Testen"), "testen",
                              QStringLiteral("Zeigt, auf welche der geladenen Umsätze die gewählte Regel passt"));
    auto *speichernKnopf = knopf(QStringLiteral("Speichern"), "speichern",
                                 QStringLiteral("Speichert die Regeln in %1 (Strg+S)").arg(m_pfad));
    auto *schliessenKnopf =
        knopf(QStringLiteral("Schließen"), "schliessen", QStringLiteral("Schließt das Fenster (Esc)"));
    connect(hinzufuegenKnopf, &QPushButton::clicked, this, [this] { sicher([this] { hinzufuegen(); }); });
    connect(entfernenKnopf, &QPushButton::clicked, this, [this] { sicher([this] { entfernen(); }); });
    connect(hochKnopf, &QPushButton::clicked, this, [this] { sicher([this] { verschieben(-1); }); });
    connect(runterKnopf, &QPushButton::clicked, this, [this] { sicher([this] { verschieben(1); }); });
    connect(testenKnopf, &QPushButton::clicked, this, [this] { sicher([this] { testen(); }); });
    connect(speichernKnopf, &QPushButton::clicked, this, [this] { sicher([this] { speichern(); }); });
    // QDialog turns a close of the visible window into reject, so this button, Esc and the title
    // bar meet the same question about unsaved changes.
    connect(schliessenKnopf, &QPushButton::clicked, this, &QDialog::close);
    auto *strgS = new QShortcut(QKeySequence::Save, this);
    connect(strgS, &QShortcut::activated, this, [this] { sicher([this] { speichern(); }); });

    auto *knoepfe = new QHBoxLayout;
    for (QPushButton *k : {hinzufuegenKnopf, entfernenKnopf, hochKnopf, runterKnopf, testenKnopf})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    knoepfe->addWidget(speichernKnopf);
    knoepfe->addWidget(schliessenKnopf);

    // --- the test's result ---
    m_testergebnis = new QLabel(QStringLiteral("Wähle eine Regel und klicke „Testen“: dann steht hier, auf welche "
                                               "Umsätze sie passt."),
                                this);
    m_testergebnis->setObjectName(QStringLiteral("testergebnis"));
    m_testergebnis->setWordWrap(true);
    m_treffer = new QTableWidget(0, int(k_trefferspalten.size()), this);
    m_treffer->setObjectName(QStringLiteral("treffer"));
    m_treffer->setAccessibleName(QStringLiteral("Passende Umsätze"));
    m_treffer->setHorizontalHeaderLabels(k_trefferspalten);
    m_treffer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treffer->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_treffer->setTabKeyNavigation(false);
    m_treffer->setWordWrap(false);
    m_treffer->verticalHeader()->hide();
    m_treffer->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_treffer->horizontalHeader()->setStretchLastSection(true);
    m_treffer->setColumnWidth(0, 90);
    m_treffer->setColumnWidth(1, 100);
    m_treffer->setColumnWidth(2, 220);
    m_treffer->setColumnWidth(3, 330);
    m_testergebnis->setBuddy(m_treffer);
    auto *unten = new QWidget(this);
    auto *untenSpalte = new QVBoxLayout(unten);
    untenSpalte->setContentsMargins(0, 0, 0, 0);
    untenSpalte->addWidget(m_testergebnis);
    untenSpalte->addWidget(m_treffer, 1);

    auto *teiler = new QSplitter(Qt::Vertical, this);
    teiler->setChildrenCollapsible(false);
    teiler->addWidget(m_tabelle);
    teiler->addWidget(unten);
    // Extra height is shared three to two between the rules and the matches.
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);

    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(erklaerung);
    if (vorgemerktListe) {
        spalte->addWidget(vorgemerktText);
        spalte->addWidget(vorgemerktListe);
    }
    spalte->addWidget(teiler, 1);
    spalte->addLayout(knoepfe);

    // Tab leaves the rules for the buttons in the order they are shown and reaches the matches
    // last, although those stand above the buttons.
    setTabOrder(m_tabelle, hinzufuegenKnopf);
    setTabOrder(hinzufuegenKnopf, entfernenKnopf);
    setTabOrder(entfernenKnopf, hochKnopf);
    setTabOrder(hochKnopf, runterKnopf);
    setTabOrder(runterKnopf, testenKnopf);
    setTabOrder(testenKnopf, speichernKnopf);
    setTabOrder(speichernKnopf, schliessenKnopf);
    setTabOrder(schliessenKnopf, m_treffer);

    // The model was filled before its signals were connected, so the first spans have to be set by
    // hand.
    zeigeSpannen();
    // A file without rules has no row 0 to select.
    if (m_modell->rowCount() > 0)
        waehle(0, Regelmodell::Feld);
    m_tabelle->setFocus();
    Nebenfenster::schliesstMitTasten(this);
    Nebenfenster::passeSpaltenAn(m_tabelle, {Regelmodell::Text}, m_tabelle->fontMetrics().averageCharWidth() * 40,
                                 Regelmodell::Ziel);
}

void Regelfenster::sicher(const std::function<void()> &handler) { Meldungen::sicher(this, handler); }

// Unchanged windows close without a question. With changes, only Yes closes, and No is
// preselected, so a hasty Enter keeps the edits.
void Regelfenster::reject()
{
    bool schliessen = true;
    sicher([&] {
        schliessen = !m_geaendert
                     || Meldungen::frage(this, QString::fromUtf8(VerwerfenFrage), Meldungen::Antwort::Nein)
                            == Meldungen::Antwort::Ja;
    });
    if (schliessen)
        QDialog::reject();
}

// Takes the keys for removing, inserting and moving rules before the table handles them; all
// others go on to the base class.
bool Regelfenster::eventFilter(QObject *objekt, QEvent *e)
{
    // The table's own keys: while a cell is edited, its editor has them.
    if (objekt != m_tabelle || e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objekt, e);
    const auto *taste = static_cast<QKeyEvent *>(e);
    // Without the mask, the keypad's Del and Ins, and arrows that report the keypad modifier,
    // would not match the comparisons below.
    const Qt::KeyboardModifiers mod = taste->modifiers() & ~Qt::KeypadModifier;
    std::function<void()> handler;
    if (mod == Qt::NoModifier && taste->key() == Qt::Key_Delete)
        handler = [this] { entfernen(); };
    else if (mod == Qt::NoModifier && taste->key() == Qt::Key_Insert)
        handler = [this] { hinzufuegen(); };
    else if (mod == Qt::AltModifier && taste->key() == Qt::Key_Up)
        handler = [this] { verschieben(-1); };
    else if (mod == Qt::AltModifier && taste->key() == Qt::Key_Down)
        handler = [this] { verschieben(1); };
    // An empty function means that no key matched, and the table gets the event as usual.
    if (!handler)
        return QDialog::eventFilter(objekt, e);
    sicher(handler);
    // Handled here, so that the table does not also move the current cell or open an editor for
    // the same key.
    return true;
}

// Returns the row of the chosen rule or -1. `hinweisen` decides whether the user is told to choose
// one first; adding works without a choice and passes false.
int Regelfenster::gewaehlteZeile(bool hinweisen)
{
    const QModelIndex aktuell = m_tabelle->currentIndex();
    // The current cell alone is not enough: it can stay where it is after its row has been
    // deselected, and an action would then hit a rule that is not highlighted.
    if (aktuell.isValid() && m_tabelle->selectionModel()->isRowSelected(aktuell.row(), {}))
        return aktuell.row();
    if (hinweisen)
        Meldungen::hinweis(this, QStringLiteral("Wähle zuerst eine Regel."));
    return -1;
}

// Making a cell current also selects its row, as the table selects by rows, so gewaehlteZeile
// finds it afterwards.
void Regelfenster::waehle(int zeile, int spalte)
{
    const QModelIndex index = m_modell->index(zeile, spalte);
    m_tabelle->setCurrentIndex(index);
    m_tabelle->scrollTo(index);
}

// Without a selected rule `nach` is -1 and the new one goes to the end. It starts as "counterparty
// contains", with empty text and the first expense as its target; speichern asks about it if the
// text is still empty.
void Regelfenster::hinzufuegen()
{
    const int nach = gewaehlteZeile(false);
    const int neu = m_modell->fuegeHinzu(
        Regelzeile(Regelfeld::Gegenseite, Regelvergleich::Enthaelt, QString(), Umsatzziel{Umsatzziel::Ausgabe, 1}),
        nach);
    // The text is what a new rule needs first: typing starts there.
    waehle(neu, Regelmodell::Text);
    m_tabelle->setFocus();
}

void Regelfenster::entfernen()
{
    const int zeile = gewaehlteZeile(true);
    if (zeile < 0)
        return;
    m_modell->entferne(zeile);
    // The rule that moves up into the gap is selected, so Del can be pressed repeatedly. After
    // removing row 4 of five rows, four are left and min(4, 3) selects row 3.
    if (m_modell->rowCount() > 0)
        waehle(std::min(zeile, m_modell->rowCount() - 1), m_tabelle->currentIndex().column());
}

void Regelfenster::verschieben(int richtung)
{
    const int zeile = gewaehlteZeile(true);
    if (zeile < 0)
        return;
    const int spalte = std::max(0, m_tabelle->currentIndex().column());
    // The selection follows the rule to its new row, so pressing the key again moves the same rule
    // on. At either end the row stays as it is and is selected again.
    waehle(m_modell->verschiebe(zeile, richtung), spalte);
}

// Runs the chosen rule alone over the loaded entries and lists those it matches. For each match it
// then works out which rule really decides, since the first matching one wins. The rules are taken
// from the table, so unsaved edits are tested too.
void Regelfenster::testen()
{
    const int zeile = gewaehlteZeile(true);
    if (zeile < 0)
        return;
    // Emptied before the early returns, so that matches of an earlier test do not stand below a
    // message about another rule.
    m_treffer->setRowCount(0);
    const Regeleintrag &e = datei().regeln().at(zeile);
    if (!e.regel) {
        m_testergebnis->setText(QStringLiteral("Die Regel passt auf keinen Umsatz, sie ist ungültig: ") + e.fehler);
        return;
    }
    if (m_umsaetze.isEmpty()) {
        m_testergebnis->setText(QStringLiteral("Es sind keine Umsätze zum Testen geladen."));
        return;
    }
    // The rule alone, and the rules before it that may decide first: those
    // ticked in the preview before all.
    const Umsatzregeln allein = Umsatzregeln::ausText(e.text);
    // Parsed afresh from the present state of the table. Its rules are other objects than those in
    // the entries, so they are compared by line number below and not by address.
    const Umsatzregeln alle = datei().alsUmsatzregeln();
    QString vorgemerktText;
    for (const Merkregel &r : std::as_const(m_vorgemerkt))
        vorgemerktText += Regelzeile(r.feld, r.vergleich, r.text, r.ziel) + u'\n';
    const Umsatzregeln vorgemerkt = Umsatzregeln::ausText(vorgemerktText);
    int passend = 0;
    int frueher = 0;
    for (const Umsatz &u : std::as_const(m_umsaetze)) {
        if (!allein.ordne(u))
            continue;
        // Pending rules stand before the whole file, so a match here settles the entry and the
        // file's rules are not asked.
        const bool neu = vorgemerkt.ordne(u) != nullptr;
        const Umsatzregel *entscheidet = neu ? nullptr : alle.ordne(u);
        // The match belongs to this rule if no pending rule takes it and the file's first matching
        // rule has the same line number. If the file's rules yield none, it is also put down to
        // this rule.
        const bool selbst = !neu && (!entscheidet || entscheidet->zeile == e.regel->zeile);
        if (!selbst)
            ++frueher;
        // The count so far is also the next free row: the first match goes to row 0 and leaves
        // `passend` at 1.
        const int r = passend++;
        m_treffer->insertRow(r);
        m_treffer->setItem(
            r, 0, zelle(u.buchungstag.isValid() ? u.buchungstag.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
        m_treffer->setItem(r, 1, zelle(Anzeigetext(u.betrag), Qt::AlignRight | Qt::AlignVCenter));
        m_treffer->setItem(r, 2, zelle(u.gegenseite));
        m_treffer->item(r, 2)->setToolTip(u.gegenseite);
        m_treffer->setItem(r, 3, zelle(u.zweck));
        m_treffer->item(r, 3)->setToolTip(u.zweck);
        // The last case may dereference `entscheidet`: when neither `selbst` nor `neu` holds, it
        // cannot be null. A rule's own `zeile` is shown as it is, while the `zeile` of a
        // Regeleintrag gets 1 added for display.
        m_treffer->setItem(r, 4,
                           zelle(selbst ? QStringLiteral("diese Regel")
                                 : neu  ? QStringLiteral("eine noch nicht gespeicherte Regel")
                                        : QStringLiteral("Regel %1").arg(entscheidet->zeile)));
    }
    // Three matches among ten entries, one of them decided earlier, read "3 von 10 Umsätzen
    // passen; einen davon ordnet schon eine frühere Regel zu."
    QString text =
        QStringLiteral("%1 von %2 %3")
            .arg(passend)
            .arg(umsaetze(int(m_umsaetze.size())), passend == 1 ? QStringLiteral("passt") : QStringLiteral("passen"));
    if (frueher == 1)
        text += QStringLiteral("; einen davon ordnet schon eine frühere Regel zu");
    else if (frueher > 1)
        text += QStringLiteral("; %1 davon ordnen schon frühere Regeln zu").arg(frueher);
    m_testergebnis->setText(text + u'.');
    Nebenfenster::passeSpaltenAn(m_treffer, {2, 3}, m_treffer->fontMetrics().averageCharWidth() * 30, 3);
}

// Puts its questions before anything is written. A No to one of them returns with the file
// untouched and the window still marked as changed.
void Regelfenster::speichern()
{
    // Another window or program may have written the file since this window read it.
    if (Zeilendatei::standVon(m_pfad) != m_stand
        && Meldungen::frage(this, QStringLiteral("Die Datei wurde inzwischen außerhalb dieses Fensters geändert! "
                                                 "Trotzdem speichern?"))
               == Meldungen::Antwort::Nein)
        return;
    // A rule whose text is empty matches every entry that reaches it: new
    // rules start so, and are easily saved before their text is typed.
    for (const Regeleintrag &e : datei().regeln()) {
        // Vergleich Ist is left out, because an empty text does not match every entry there. The
        // question comes once for each such rule, with No preselected.
        if (e.regel && e.regel->text.isEmpty() && e.regel->vergleich != Regelvergleich::Ist
            && Meldungen::frage(this,
                                QStringLiteral("Die Regel in Zeile %1 hat keinen Text und passt auf jeden Umsatz. "
                                               "Trotzdem speichern?")
                                    .arg(e.zeile + 1),
                                Meldungen::Antwort::Nein)
                   == Meldungen::Antwort::Nein)
            return;
    }
    // When the save is not carried out, the noted state and the changed mark stay as they were, so
    // closing still asks.
    if (!datei().speichere(m_pfad, Meldungen::frageOhneFassung(this)))
        return;
    // The window's own write has changed the file's state. Without noting it anew, the next save
    // would take that write for someone else's.
    m_stand = Zeilendatei::standVon(m_pfad);
    setzeGeaendert(false);
    // Sent last, when the file is written and the window counts as unchanged, so receivers can
    // read the new rules.
    emit gespeichert();
}

// Keeps the flag that reject asks for and the window title together; setting m_geaendert directly
// would leave the title behind.
void Regelfenster::setzeGeaendert(bool geaendert)
{
    m_geaendert = geaendert;
    setWindowTitle(geaendert ? QStringLiteral("Zuordnungsregeln (geändert)") : QStringLiteral("Zuordnungsregeln"));
}

// Lets the text of an unreadable line run across the whole row, as data() supplies it in the first
// column alone.
void Regelfenster::zeigeSpannen()
{
    // All spans go first, or a line that has since been corrected would keep its span and hide its
    // other three columns.
    m_tabelle->clearSpans();
    for (int z = 0; z < m_modell->rowCount(); ++z)
        if (!m_modell->gueltig(z))
            m_tabelle->setSpan(z, 0, 1, Regelmodell::AnzahlSpalten);
}
