/*
 * Shows the entries read from a bank statement in a table, where the user corrects their targets,
 * takes suggestions and ticks rules to remember, and shows below it what the month would receive.
 * The model wraps the Einlesung and is the way by which the table, its delegate and the window
 * change it. After a change it emits dataChanged for the table and geaendert for the window, whose
 * zeigeSummen then brings balances, forecast, sums, messages and the Übernehmen button up to date.
 * Nothing is booked here: einlesung() and gewaehlteKontostaende() hand out the result.
 */
#include "einlesefenster.h"

#include "ledger/blatt.h"
#include "ui/meldungen.h"
#include "ui/nebenfenster.h"
#include "ui/zielliste.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The text's colour stepped halfway towards the background: quieter, yet
// readable (about 4.5:1 on white, as on a dark desktop).
QColor gedaempft(const QPalette &p)
{
    // The Active group is named so that the colour does not depend on whether the window has the
    // focus at the moment of asking.
    const QColor text = p.color(QPalette::Active, QPalette::Text);
    const QColor grund = p.color(QPalette::Active, QPalette::Base);
    // Weighs 55 parts of text against 45 of background, channel by channel: black on white gives
    // (0 * 55 + 255 * 45) / 100 = 114, white on black 140.
    const auto mitte = [](int a, int b) { return (a * 55 + b * 45) / 100; };
    return {mitte(text.red(), grund.red()), mitte(text.green(), grund.green()), mitte(text.blue(), grund.blue())};
}
const QString k_datumsformat = QStringLiteral("dd.MM.yyyy");
// The longest purpose a tooltip shows, in characters.
constexpr qsizetype k_tipplaenge = 2000;
// Used by the tooltip and by the description for screen readers, so both name the same key.
const QString k_vorschlagTaste = QStringLiteral("Strg+Eingabetaste übernimmt den Vorschlag");

// "Zweck enthält zalando": a rule to remember as the table shows it.
QString regelanzeige(const Merkregel &r)
{
    return Feldtext(r.feld) + u' ' + Vergleichstext(r.vergleich) + u' ' + r.text;
}

// "Ausgabe 7", "Einnahme 3": a category by its index among the 40.
QString kategorieArt(int index)
{
    // The category index is turned into a slot first, because only the slot tells column and row.
    // Rows count from 0, the numbers shown from 1.
    const int slot = Blatt::slotVonKategorie(index);
    const int k = Blatt::zeileVon(slot) + 1;
    return Blatt::spalteVon(slot) == Blatt::Spalte::Ausgaben ? QStringLiteral("Ausgabe %1").arg(k)
                                                             : QStringLiteral("Einnahme %1").arg(k);
}

// The target chosen from a list of the 40 categories, "Umbuchung" and
// "ignorieren"; the list opens at once, and a choice takes effect at once.
class Zuordnungsdelegat : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Each entry of the list carries the model's choice number as its item data. The headings
    // shift the positions in the list, so a position must never be taken for a choice;
    // setEditorData and setModelData go by the data alone.
    QWidget *createEditor(QWidget *eltern, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const auto *modell = qobject_cast<const Einlesemodell *>(index.model());
        auto *liste = new QComboBox(eltern);
        liste->setAccessibleName(QStringLiteral("Zuordnung"));
        const QStringList &wahl = modell->zuordnungen();
        // The index of the first income category is also the number of expense categories, so it
        // ends the first loop and starts the second.
        const int einnahmen = Blatt::kategorieVonSlot(Blatt::ErsteEinnahme);
        FuegeUeberschriftHinzu(liste, QStringLiteral("Ausgaben"));
        for (int i = 0; i < einnahmen; ++i)
            liste->addItem(wahl.at(i), i);
        FuegeUeberschriftHinzu(liste, QStringLiteral("Einnahmen"));
        for (int i = einnahmen; i < Blatt::AnzahlKategorien; ++i)
            liste->addItem(wahl.at(i), i);
        // Entries without data are passed over. This has to run before the transfers are added:
        // their choice numbers lie beyond the categories, and kategorieArt can name categories
        // only.
        for (int i = 0; i < liste->count(); ++i)
            if (const QVariant w = liste->itemData(i); w.isValid())
                liste->setItemData(i, kategorieArt(w.toInt()), Qt::ToolTipRole);
        FuegeUeberschriftHinzu(liste, QStringLiteral("Umbuchung zwischen eigenen Konten"));
        liste->addItem(wahl.at(Einlesemodell::WahlUmbuchung), Einlesemodell::WahlUmbuchung);
        // The list shows the longer text with the account's name, while the table's cell shows the
        // short one from zuordnungen(); both belong to the same choice number.
        for (int i = Einlesemodell::WahlKonto; i < wahl.size(); ++i)
            liste->addItem(modell->listentext(i), i);
        FuegeUeberschriftHinzu(liste, QStringLiteral("Sonstiges"));
        liste->addItem(wahl.at(Einlesemodell::WahlIgnorieren), Einlesemodell::WahlIgnorieren);
        BegrenzeAufBildschirm(liste);
        // The activated signal comes for a user's choice only, not when setEditorData sets the
        // current entry. The commit has to come before the close, since the value is read from the
        // editor. The cast is needed because createEditor is const and the two signals are not.
        connect(liste, &QComboBox::activated, this, [this, liste] {
            auto *selbst = const_cast<Zuordnungsdelegat *>(this);
            emit selbst->commitData(liste);
            emit selbst->closeEditor(liste);
        });
        // The popup waits for the next turn of the event loop, when the view has placed and shown
        // the editor. With the list as the timer's context, the call is dropped if the editor is
        // destroyed before that.
        QTimer::singleShot(0, liste, [liste] {
            if (liste->isVisible())
                liste->showPopup();
        });
        return liste;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *liste = static_cast<QComboBox *>(editor);
        const auto *modell = qobject_cast<const Einlesemodell *>(index.model());
        // An entry without a target has the choice -1, which no entry of the list carries:
        // findData returns -1 and the box starts with nothing selected.
        liste->setCurrentIndex(liste->findData(modell->wahl(index.row())));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *modell, const QModelIndex &index) const override
    {
        const auto *liste = static_cast<QComboBox *>(editor);
        // With nothing selected, nothing is written, so opening and leaving the list on an open
        // entry leaves it open.
        if (liste->currentIndex() >= 0)
            modell->setData(index, liste->currentData(), Qt::EditRole);
    }
};

// Triggers the action of `w` whose key `e` is: for keys that reach a widget
// without passing the shortcuts (sent to it directly).
bool loestAktionAus(QWidget *w, QKeyEvent *e)
{
    // The keypad flag is taken off because the shortcuts are registered without it; otherwise Ctrl
    // with the keypad's Enter would not match Ctrl+Enter.
    const QKeySequence taste(QKeyCombination(e->modifiers() & ~Qt::KeypadModifier, Qt::Key(e->key())));
    // The first enabled action with this key is triggered and the rest are not asked. Only the
    // widget's own actions are searched, not those of its parents or children.
    for (QAction *a : w->actions())
        if (a->isEnabled() && a->shortcuts().contains(taste)) {
            a->trigger();
            e->accept();
            return true;
        }
    return false;
}

// The table of entries: F2 and Enter choose the row's target wherever the
// cursor stands in it, Space ticks its rule to remember; its actions' keys.
class Einlesetabelle : public QTableView
{
public:
    using QTableView::QTableView;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const QModelIndex aktuell = currentIndex();
        // While an editor is open the keys belong to it. Keys with a modifier skip the switch, so
        // that Shift+F2 and Ctrl+Enter reach their actions further down.
        if (aktuell.isValid() && state() != EditingState && e->modifiers() == Qt::NoModifier) {
            switch (e->key()) {
            case Qt::Key_F2:
            case Qt::Key_Return:
            case Qt::Key_Enter: {
                // The cursor moves to the target's column first, so the editor opens there from
                // whichever cell of the row the key was pressed in.
                const QModelIndex ziel = aktuell.siblingAtColumn(Einlesemodell::SpalteZuordnung);
                setCurrentIndex(ziel);
                edit(ziel);
                e->accept();
                return;
            }
            case Qt::Key_Space: {
                const QModelIndex merken = aktuell.siblingAtColumn(Einlesemodell::SpalteMerken);
                // The model enables this cell only where a rule can be remembered. Elsewhere the
                // key does nothing, yet it is accepted below, so the base class does not act on it
                // either.
                if (merken.flags() & Qt::ItemIsEnabled) {
                    const bool an = merken.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                    model()->setData(merken, an ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
                }
                e->accept();
                return;
            }
            default:
                break;
            }
        }
        // Asked before the base class, which has meanings of its own for keys such as F2 and
        // Enter.
        if (state() != EditingState && loestAktionAus(this, e))
            return;
        QTableView::keyPressEvent(e);
    }
};

QTableWidgetItem *betragszelle(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
} // namespace

// Makes one line of at most `laenge` characters, the ellipsis included. With a length of 10, a
// text of 30 characters is cut to its first 21 before the blanks are collapsed; if more than 10
// remain, 9 of them and "…" are returned. `laenge` has to be at least 2, because the character
// before the cut is looked at.
QString Anzeigezeile(const QString &text, qsizetype laenge)
{
    // Blanks collapse on one line: twice the length is enough to fill it.
    const bool lang = text.size() > laenge;
    // Only a start of the text is collapsed, so a very long purpose does not cost the time for its
    // full length.
    QString zeile = Einzeilig(lang ? text.left(2 * laenge + 1) : text);
    // The start has shrunk to a line that fits, but more text may follow behind the blanks.
    // Without this second pass it would vanish with no ellipsis to show it.
    if (lang && zeile.size() <= laenge)
        zeile = Einzeilig(text); // mostly blanks
    if (zeile.size() <= laenge)
        return zeile;
    // One place is kept for the ellipsis. If the cut would fall inside a surrogate pair, the first
    // half goes too, as it is no character by itself.
    qsizetype ende = laenge - 1;
    if (zeile[ende - 1].isHighSurrogate())
        --ende;
    zeile.truncate(ende);
    return zeile + u'…';
}

// --- the model -------------------------------------------------------------------

Einlesemodell::Einlesemodell(Einlesung einlesung, const QStringList &kategorien, const QStringList &kontonamen,
                             QObject *eltern)
    : QAbstractTableModel(eltern)
    , m_einlesung(std::move(einlesung))
{
    // The position in m_zuordnungen is the choice number used throughout: the categories first,
    // then the transfer without an account, then ignoring, then one transfer per account. wahl()
    // returns such numbers, and waehle() and the delegate's list take them.
    for (int i = 0; i < Blatt::AnzahlKategorien; ++i) {
        // value() yields an empty name where the list is too short, so m_kategorien has an entry
        // for each category.
        m_kategorien << kategorien.value(i);
        m_zuordnungen << Zielanzeige(Kategorieziel(i), kategorien);
    }
    // The order of these two, and of the accounts after them, must agree with WahlUmbuchung,
    // WahlIgnorieren and WahlKonto, by which the lists are indexed.
    m_zuordnungen << Zielanzeige(Umsatzziel{Umsatzziel::Konto, 0}, m_kategorien)
                  << Zielanzeige(Umsatzziel{Umsatzziel::Ignorieren, 0}, m_kategorien);
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k) {
        const QString konto = QStringLiteral("Umbuchung auf Konto %1").arg(k);
        m_zuordnungen << QStringLiteral("Umbuchung Konto %1").arg(k);
        // In the list the account's name helps; one named "Konto 4" needs it no second time.
        const QString name = kontonamen.value(k - 1);
        // Account 4 named "konto 4" is listed as "Umbuchung auf Konto 4", one named "Sparbuch" as
        // "Umbuchung auf Konto 4 (Sparbuch)".
        const bool ohneName =
            name.isEmpty() || name.compare(QStringLiteral("Konto %1").arg(k), Qt::CaseInsensitive) == 0;
        m_listentexte << (ohneName ? konto : QStringLiteral("%1 (%2)").arg(konto, name));
    }
    // The shortened texts are made once, since a view asks data() again at every painting. Row i
    // here belongs to entry i, so the entries must keep their number and order for as long as the
    // model lives.
    m_anzeige.reserve(m_einlesung.anzahl());
    for (qsizetype i = 0; i < m_einlesung.anzahl(); ++i) {
        const Umsatz &u = m_einlesung.zeile(i).umsatz;
        m_anzeige.append({Anzeigezeile(u.gegenseite), Anzeigezeile(u.zweck)});
    }
}

int Einlesemodell::rowCount(const QModelIndex &eltern) const
{
    // A table has no rows below its cells: a valid parent has to give 0, as Qt's item models
    // demand of tables.
    return eltern.isValid() ? 0 : int(m_einlesung.anzahl());
}

int Einlesemodell::columnCount(const QModelIndex &eltern) const { return eltern.isValid() ? 0 : Spalten; }

QVariant Einlesemodell::data(const QModelIndex &index, int rolle) const
{
    // An index from outside the entries gets an invalid value, which views treat as nothing to
    // show.
    if (!index.isValid() || index.row() >= m_einlesung.anzahl())
        return {};
    const int i = index.row();
    const Einlesezeile &z = m_einlesung.zeile(i);
    const Umsatz &u = z.umsatz;
    switch (rolle) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case SpalteDatum:
            return u.buchungstag.toString(k_datumsformat);
        case SpalteBetrag:
            // An amount without a currency is shown like one in euros, as the bare number; any
            // other currency is written behind it, so "12,00 USD" is not taken for euros.
            if (!u.waehrung.isEmpty() && u.waehrung.compare(u"EUR", Qt::CaseInsensitive) != 0)
                return Anzeigetext(u.betrag) + u' ' + u.waehrung;
            return Anzeigetext(u.betrag);
        case SpalteGegenseite:
            return m_anzeige.at(i).first;
        case SpalteZweck:
            return m_anzeige.at(i).second;
        case SpalteZuordnung: {
            // Three states share this cell: a target that is set, a guess that is only offered,
            // and neither. The guess is asked for only when there is no target, and its prefix
            // keeps it apart from a choice made.
            const int w = wahl(i);
            if (w >= 0)
                return m_zuordnungen.at(w);
            if (const auto v = m_einlesung.vermutung(i))
                return QStringLiteral("Vorschlag: ") + Zielanzeige(v, m_kategorien);
            return Zielanzeige(std::nullopt, m_kategorien);
        }
        case SpalteGrund:
            return m_einlesung.grundText(i);
        case SpalteMerken:
            // A rule may exist as an offer before it is ticked. The cell shows it only once
            // ticked; the tooltip and the description show the offer as well.
            return z.regelMerken && z.merkregel ? regelanzeige(*z.merkregel) : QString();
        default:
            return {};
        }
    case Qt::EditRole:
        // Gives the choice number rather than the text, in the form that setData takes back.
        if (index.column() == SpalteZuordnung)
            return wahl(i);
        // Only the text searched for can be edited, not the field or the comparison that the cell
        // shows in front of it: "zalando", not "Zweck enthält zalando".
        if (index.column() == SpalteMerken)
            return z.merkregel ? z.merkregel->text : QString();
        return data(index, Qt::DisplayRole);
    case Qt::CheckStateRole:
        if (index.column() == SpalteMerken)
            return z.regelMerken ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == SpalteBetrag)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        // What books nothing steps back, so that what is booked stands out;
        // what no rule assigned asks for a choice and stays in full colour,
        // but for the guess offered, which is no choice yet.
        if (m_gedaempft.isValid() && !m_einlesung.bucht(i) && m_einlesung.grund(i) != Umsatzgrund::NichtZugeordnet)
            return m_gedaempft;
        if (m_gedaempft.isValid() && index.column() == SpalteZuordnung && m_einlesung.vermutung(i))
            return m_gedaempft;
        return {};
    case Qt::FontRole:
        // Italics mark a guess by shape as well as by colour, so it stays recognisable where no
        // dimmed colour is set.
        if (index.column() == SpalteZuordnung && m_einlesung.vermutung(i)) {
            QFont schrift;
            schrift.setItalic(true);
            return schrift;
        }
        return {};
    case Qt::ToolTipRole: {
        // Why learning proposes what it does; the rule to remember; else
        // the purpose in full, as far as a tip can show it.
        if (index.column() == SpalteGrund || index.column() == SpalteZuordnung) {
            // begruendung and offenhinweis return an empty text when they have nothing to say. The
            // key for taking a suggestion is named only after a reason. If all parts are empty,
            // these two columns fall through to the purpose at the end, like the date and the
            // amount.
            QStringList teile{begruendung(i)};
            if (!teile.last().isEmpty() && m_einlesung.vermutung(i))
                teile << k_vorschlagTaste;
            teile << offenhinweis(i);
            teile.removeAll(QString());
            if (!teile.isEmpty())
                return teile.join(u'\n');
        }
        // Shown for a rule not yet ticked too, so the user can read what the tick would remember.
        if (index.column() == SpalteMerken && z.merkregel)
            return QStringLiteral("Regel für umsatzregeln.txt: %1\nLeertaste: merken; Umschalt+F2: ihren Text ändern")
                .arg(Regelzeile(z.merkregel->feld, z.merkregel->vergleich, z.merkregel->text, z.merkregel->ziel));
        // An empty text becomes an invalid value, so no empty tip pops up.
        if (index.column() == SpalteGegenseite)
            return u.gegenseite.isEmpty() ? QVariant() : QVariant(u.gegenseite.left(k_tipplaenge));
        return u.zweck.isEmpty() ? QVariant() : QVariant(u.zweck.left(k_tipplaenge));
    }
    case Qt::AccessibleDescriptionRole: {
        QStringList teile;
        if (index.column() == SpalteGrund || index.column() == SpalteZuordnung)
            teile << begruendung(i);
        if (index.column() == SpalteZuordnung && m_einlesung.vermutung(i))
            teile << k_vorschlagTaste;
        if (index.column() == SpalteGrund || index.column() == SpalteZuordnung)
            teile << offenhinweis(i);
        if (index.column() == SpalteMerken && z.merkregel)
            teile << QStringLiteral("Regel: ") + regelanzeige(*z.merkregel);
        // The dimmed colour in words.
        if (!m_einlesung.bucht(i))
            teile << QStringLiteral("bucht in keine Kategorie");
        // Empty parts are dropped before joining, or the description would contain stray
        // semicolons.
        teile.removeAll(QString());
        return teile.isEmpty() ? QVariant() : QVariant(teile.join(QStringLiteral("; ")));
    }
    default:
        return {};
    }
}

QVariant Einlesemodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (richtung == Qt::Vertical) {
        if (rolle == Qt::DisplayRole)
            return abschnitt + 1;
        return {};
    }
    // The titles stand in the order of the column constants; a new column needs its title at the
    // same place here.
    static const QStringList titel{QStringLiteral("Datum"),       QStringLiteral("Betrag"),
                                   QStringLiteral("Gegenseite"),  QStringLiteral("Verwendungszweck"),
                                   QStringLiteral("Zuordnung"),   QStringLiteral("Grund"),
                                   QStringLiteral("Regel merken")};
    if (rolle == Qt::DisplayRole)
        return titel.value(abschnitt);
    if (rolle == Qt::ToolTipRole) {
        if (abschnitt == SpalteZuordnung)
            return QStringLiteral("F2 oder Eingabetaste: Kategorie, Umbuchung oder ignorieren wählen");
        if (abschnitt == SpalteMerken)
            return QStringLiteral("Leertaste: eine Regel mit der gewählten Zuordnung anlegen (angeboten, wo das Lernen "
                                  "sie nicht schon träfe); Umschalt+F2: ihren Text ändern");
    }
    if (rolle == Qt::TextAlignmentRole && abschnitt == SpalteBetrag)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags Einlesemodell::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    switch (index.column()) {
    case SpalteZuordnung:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    case SpalteMerken: {
        // Ticking and editing have separate conditions: the cell is enabled where a rule can be
        // remembered, but editable only once it is ticked. The Space key tests the first flag,
        // Shift+F2 the second.
        const Einlesezeile &z = m_einlesung.zeile(index.row());
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
               | (m_einlesung.kannRegelMerken(index.row()) ? Qt::ItemIsEnabled : Qt::NoItemFlags)
               | (z.regelMerken && z.merkregel ? Qt::ItemIsEditable : Qt::NoItemFlags);
    }
    default:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
}

bool Einlesemodell::setData(const QModelIndex &index, const QVariant &wert, int rolle)
{
    if (!index.isValid() || index.row() >= m_einlesung.anzahl())
        return false;
    const int i = index.row();
    if (index.column() == SpalteZuordnung && rolle == Qt::EditRole) {
        // Takes a choice number or the text of a choice. "Umbuchung Konto 2" is looked up and
        // gives WahlKonto + 1; a text that is not found gives -1 and is refused below. Where two
        // categories have the same name, the text means the first, while a number is unambiguous.
        const int w = wert.typeId() == QMetaType::QString ? int(m_zuordnungen.indexOf(wert.toString()))
                                                          : (wert.canConvert<int>() ? wert.toInt() : -1);
        if (w < 0 || w >= m_zuordnungen.size())
            return false;
        waehle(i, w);
        return true;
    }
    if (index.column() == SpalteMerken && rolle == Qt::CheckStateRole) {
        // Checked here as well as in flags(), because setData can be called without regard to the
        // flags.
        if (!m_einlesung.kannRegelMerken(i))
            return false;
        // A rule ticked assigns the other entries at once.
        m_einlesung.setzeRegelMerken(i, wert.toInt() == Qt::Checked);
        alleGeaendert();
        return true;
    }
    if (index.column() == SpalteMerken && rolle == Qt::EditRole) {
        // The text can be changed only for a ticked rule, and the Einlesung may turn the new text
        // down. The cell then keeps the old one and no signal is sent.
        if (!m_einlesung.zeile(i).regelMerken || !m_einlesung.setzeMerkregeltext(i, wert.toString()))
            return false;
        alleGeaendert();
        return true;
    }
    return false;
}

int Einlesemodell::wahl(int zeile) const
{
    // The inverse of waehle: -1 for an entry without a target, else the position in m_zuordnungen.
    const std::optional<Umsatzziel> &ziel = m_einlesung.zeile(zeile).ziel;
    if (!ziel)
        return -1;
    switch (ziel->art) {
    case Umsatzziel::Ausgabe:
        return Blatt::kategorieVonSlot(Blatt::ausgabeSlot(ziel->nummer));
    case Umsatzziel::Einnahme:
        return Blatt::kategorieVonSlot(Blatt::einnahmeSlot(ziel->nummer));
    case Umsatzziel::Konto:
        // Account 3 gives WahlKonto + 2. A transfer with account number 0, or one beyond the known
        // accounts, is shown as the plain transfer, since no entry of the list stands for it.
        return ziel->nummer >= 1 && ziel->nummer <= Blatt::AnzahlKonten ? WahlKonto + ziel->nummer - 1 : WahlUmbuchung;
    case Umsatzziel::Ignorieren:
        break;
    }
    return WahlIgnorieren;
}

void Einlesemodell::waehle(int zeile, int wahl)
{
    const std::optional<Umsatzziel> alt = m_einlesung.zeile(zeile).ziel;
    // The tests below go from the categories to the single choices, and what is left at the end
    // means ignoring. Choosing the plain transfer for an entry that already is a transfer keeps
    // its account: one to account 3 stays one to account 3 and is not reset to 0.
    Umsatzziel neu;
    if (wahl < Blatt::AnzahlKategorien)
        neu = Kategorieziel(wahl);
    else if (wahl == WahlUmbuchung)
        neu = alt && alt->art == Umsatzziel::Konto ? *alt : Umsatzziel{Umsatzziel::Konto, 0};
    else if (wahl >= WahlKonto)
        neu = {Umsatzziel::Konto, wahl - WahlKonto + 1};
    else
        neu = {Umsatzziel::Ignorieren, 0};
    // The target it has already is no choice: the rule that gave it stays its
    // reason; but for an entry perhaps read before, choosing is taking it.
    if (alt == neu && m_einlesung.grund(zeile) != Umsatzgrund::Vielleicht)
        return;
    // Reached with a new target, or with the same one for an entry marked Vielleicht; there the
    // call itself is the confirmation.
    m_einlesung.setzeZiel(zeile, neu);
    alleGeaendert();
}

bool Einlesemodell::nimmVorschlag(int zeile)
{
    // The row is -1 when the table has no current cell, so the action may be called without a
    // cursor.
    if (zeile < 0 || zeile >= rowCount())
        return false;
    const std::optional<Umsatzziel> v = m_einlesung.vermutung(zeile);
    if (!v)
        return false;
    // The suggestion is set by the same call as a target chosen from the list.
    m_einlesung.setzeZiel(zeile, v);
    alleGeaendert();
    return true;
}

int Einlesemodell::naechsteOffene(int von, int richtung) const
{
    const int n = rowCount();
    if (n == 0)
        return -1;
    // Without a valid starting row the search begins just outside the table: going forward from -1
    // looks at row 0 first, going back from n at row n - 1.
    if (von < 0 || von >= n)
        von = richtung > 0 ? -1 : n;
    const int schritt = richtung > 0 ? 1 : -1;
    // Running k up to n visits each row once and comes to the starting row last, so a single open
    // entry is found even when the cursor stands on it.
    for (int k = 1; k <= n; ++k) {
        // Wraps round at both ends. With 5 rows, forward from 4 gives 5 % 5 = 0; back from 0 gives
        // -1 % 5 = -1, then (-1 + 5) % 5 = 4. The added n is needed because the remainder of a
        // negative number is negative in C++.
        const int r = ((von + schritt * k) % n + n) % n;
        if (m_einlesung.grund(r) == Umsatzgrund::NichtZugeordnet)
            return r;
    }
    return -1;
}

std::pair<int, int> Einlesemodell::zugeordnetUndOffen() const
{
    std::pair<int, int> zahl{0, 0};
    for (qsizetype i = 0; i < m_einlesung.anzahl(); ++i) {
        const Umsatzgrund g = m_einlesung.grund(i);
        // A true comparison adds 1. Entries with other reasons, such as Vielleicht, count in
        // neither number, so the two need not add up to all entries.
        zahl.first += g == Umsatzgrund::Regel || g == Umsatzgrund::VonHand || g == Umsatzgrund::Gelernt;
        zahl.second += g == Umsatzgrund::NichtZugeordnet;
    }
    return zahl;
}

QString Einlesemodell::begruendung(int zeile) const
{
    const Umsatzgrund g = m_einlesung.grund(zeile);
    // Learning has a say only where it gave the target or offers a guess; for the rest the text
    // stays empty and the callers drop it.
    if (g != Umsatzgrund::Gelernt && !m_einlesung.vermutung(zeile))
        return {};
    return Lernbegruendung(m_einlesung.zeile(zeile).lernen, m_kategorien);
}

QString Einlesemodell::offenhinweis(int zeile) const
{
    if (m_einlesung.grund(zeile) != Umsatzgrund::NichtZugeordnet)
        return {};
    // Depends on m_autokorrektur, which is why setzeAutokorrektur has to refresh the tips and
    // descriptions.
    if (!m_autokorrektur)
        return QStringLiteral("nicht zugeordnet: ohne Autokorrektur bleibt der Betrag als Fehler stehen, sobald die "
                              "Kontostände eingetragen sind");
    const QString sonstige = Zielanzeige(Umsatzziel{Umsatzziel::Ausgabe, Blatt::Korrekturslot}, m_kategorien);
    return QStringLiteral("nicht zugeordnet: Autokorrektur bucht den Betrag in '%1', sobald die Kontostände "
                          "eingetragen sind")
        .arg(sonstige);
}

void Einlesemodell::setzeAutokorrektur(bool an)
{
    if (an == m_autokorrektur)
        return;
    m_autokorrektur = an;
    // Only the hints change, no target and no sum, so geaendert is not emitted. Without rows there
    // is no valid index to name, hence the test.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, Spalten - 1),
                         {Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

void Einlesemodell::wendeAn(const Umsatzregeln &regeln)
{
    m_einlesung.wendeAn(regeln);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, Spalten - 1));
    // Sent even without any rows: the rules' unreadable lines may have changed, and the window
    // shows them in zeigeSummen.
    emit geaendert();
}

void Einlesemodell::setzeGedaempft(const QColor &farbe)
{
    if (farbe == m_gedaempft)
        return;
    m_gedaempft = farbe;
    // Colours alone change, so the views are told of that one role and the window's sums are not
    // computed again.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, Spalten - 1), {Qt::ForegroundRole});
}

void Einlesemodell::alleGeaendert()
{
    // The whole table is reported rather than one row, since a choice or a ticked rule can change
    // the targets and guesses of other entries.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, Spalten - 1));
    emit geaendert();
}

// --- the window ------------------------------------------------------------------

Einlesefenster::Einlesefenster(Einlesung einlesung, QStringList kategorien, Kategoriesummen bisher,
                               const QStringList &kontonamen, QWidget *eltern)
    : QDialog(eltern)
    , m_kategorien(std::move(kategorien))
    , m_bisher(bisher)
{
    setObjectName(QStringLiteral("Einlesefenster"));
    setWindowTitle(QStringLiteral("Kontoauszug einlesen"));
    m_kontonamen = kontonamen;
    m_modell = new Einlesemodell(std::move(einlesung), m_kategorien, kontonamen, this);
    // The model has no palette of its own, so the window hands it the colour, here and again in
    // changeEvent.
    m_modell->setzeGedaempft(gedaempft(palette()));

    m_ueberblick = new QLabel(this);
    m_ueberblick->setObjectName(QStringLiteral("ueberblick"));
    m_ueberblick->setWordWrap(true);
    m_ueberblick->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Why nothing is booked, where nothing is.
    m_nichtsZuBuchen = new QLabel(this);
    m_nichtsZuBuchen->setObjectName(QStringLiteral("nichtsZuBuchen"));
    m_nichtsZuBuchen->setWordWrap(true);
    m_nichtsZuBuchen->setTextFormat(Qt::PlainText);
    {
        QFont fett = m_nichtsZuBuchen->font();
        fett.setBold(true);
        m_nichtsZuBuchen->setFont(fett);
    }
    // Hidden until zeigeSummen finds something to say; the labels for rules, foreign journals and
    // forecast start the same way.
    m_nichtsZuBuchen->hide();
    // The rules' lines that could not be read, in the window rather than in a
    // box at every import.
    m_regelfehler = new QLabel(this);
    m_regelfehler->setObjectName(QStringLiteral("regelfehler"));
    m_regelfehler->setWordWrap(true);
    // The label quotes lines of the rules file, and a "<" in one of them must not be read as
    // markup.
    m_regelfehler->setTextFormat(Qt::PlainText);
    m_regelfehler->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_regelfehler->setAccessibleName(QStringLiteral("Ungültige Regeln"));
    m_regelfehler->hide();
    // The folder's journals that seem another household's.
    m_fremdeJournale = new QLabel(this);
    m_fremdeJournale->setObjectName(QStringLiteral("fremdeJournale"));
    m_fremdeJournale->setWordWrap(true);
    m_fremdeJournale->setTextFormat(Qt::PlainText);
    m_fremdeJournale->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_fremdeJournale->hide();

    // --- the entries: no widget per row, every row as high as a line of text ---
    m_tabelle = new Einlesetabelle(this);
    m_tabelle->setObjectName(QStringLiteral("umsaetze"));
    m_tabelle->setModel(m_modell);
    // The view does not take ownership of a delegate, so the table is given as its parent and
    // deletes it.
    m_tabelle->setItemDelegateForColumn(Einlesemodell::SpalteZuordnung, new Zuordnungsdelegat(m_tabelle));
    m_tabelle->setAccessibleName(QStringLiteral("Umsätze des Kontoauszugs"));
    m_tabelle->setAccessibleDescription(
        QStringLiteral("F2 oder Eingabetaste wählt die Zuordnung der Zeile, Strg+Eingabetaste übernimmt ihren "
                       "Vorschlag, die Leertaste merkt eine Regel, Umschalt+F2 ändert deren Text; F8 und "
                       "Umschalt+F8 springen zur nächsten und vorigen offenen Zeile; grau: bucht in keine Kategorie"));
    m_tabelle->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabelle->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it
    m_tabelle->setWordWrap(false);
    m_tabelle->setTextElideMode(Qt::ElideRight);
    m_tabelle->verticalHeader()->hide();
    m_tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed height spares the view from measuring the rows' contents, which counts with long
    // statements.
    m_tabelle->verticalHeader()->setDefaultSectionSize(m_tabelle->fontMetrics().height() + 6);
    {
        // Widths from the header and the font, never from the rows' texts.
        QHeaderView *kopf = m_tabelle->horizontalHeader();
        const QFontMetrics zeilen = m_tabelle->fontMetrics();
        const QFontMetrics titel = kopf->fontMetrics();
        const int rand = 2 * m_tabelle->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tabelle) + 16;
        // The wider of the column's title and a sample text decides, plus the margin, so neither
        // the title nor a usual value is cut off.
        const auto breite = [&](int spalte, const QString &muster) {
            const QString t = m_modell->headerData(spalte, Qt::Horizontal).toString();
            return std::max(titel.horizontalAdvance(t) + 12, zeilen.horizontalAdvance(muster)) + rand;
        };
        int zuordnung = 0;
        // Measures the names of all choices, not just those in use now. The column's width below
        // is capped at 30 average characters, so one very long category name cannot push the other
        // columns out of view.
        for (const QString &n : m_modell->zuordnungen())
            zuordnung = std::max(zuordnung, zeilen.horizontalAdvance(n));
        kopf->setSectionResizeMode(QHeaderView::Interactive);
        kopf->setHighlightSections(false);
        kopf->setStretchLastSection(false);
        kopf->resizeSection(Einlesemodell::SpalteDatum,
                            breite(Einlesemodell::SpalteDatum, QStringLiteral("00.00.0000")));
        kopf->resizeSection(Einlesemodell::SpalteBetrag,
                            breite(Einlesemodell::SpalteBetrag, QStringLiteral("-00.000,00")));
        kopf->resizeSection(Einlesemodell::SpalteGegenseite,
                            breite(Einlesemodell::SpalteGegenseite, QString(20, u'n')));
        kopf->resizeSection(Einlesemodell::SpalteZuordnung,
                            std::min(zuordnung + rand + 24, zeilen.averageCharWidth() * 30));
        kopf->resizeSection(Einlesemodell::SpalteGrund,
                            breite(Einlesemodell::SpalteGrund, QStringLiteral("vielleicht bereits eingelesen")));
        // Room for a short rule remembered ("Gegenseite ist Buchladen"); its tip has all of it.
        kopf->resizeSection(Einlesemodell::SpalteMerken,
                            breite(Einlesemodell::SpalteMerken, QStringLiteral("Gegenseite ist nnnn")) + 16);
        kopf->setMinimumSectionSize(zeilen.averageCharWidth() * 4);
        // Then as wide as the rows' texts: a long counterpart or purpose
        // shows its start, its tooltip all of it; a target chosen later still fits.
        const int zuordnungsbreite = kopf->sectionSize(Einlesemodell::SpalteZuordnung);
        Nebenfenster::passeSpaltenAn(m_tabelle, {Einlesemodell::SpalteGegenseite, Einlesemodell::SpalteZweck},
                                     zeilen.averageCharWidth() * 30, Einlesemodell::SpalteZweck);
        // Fitting to the present texts may have narrowed the column. It gets back at least the
        // earlier width, which was measured from all the names that can still be chosen.
        kopf->resizeSection(Einlesemodell::SpalteZuordnung,
                            std::max(kopf->sectionSize(Einlesemodell::SpalteZuordnung), zuordnungsbreite));
    }

    // --- what the categories receive ---
    auto *summenText = new QLabel(QStringLiteral("&Summen je Kategorie"), this);
    // Starts with four columns; setzeVerlauf adds the fifth for the forecast.
    m_summen = new QTableWidget(0, 4, this);
    m_summen->setObjectName(QStringLiteral("summen"));
    m_summen->setAccessibleName(QStringLiteral("Summen je Kategorie"));
    m_summen->setAccessibleDescription(
        QStringLiteral("Was jede Kategorie jetzt hat, was das Einlesen hinzufügt und was sie danach hat"));
    // The label's mnemonic moves the focus to the table, as a table cannot carry a mnemonic
    // itself.
    summenText->setBuddy(m_summen);
    m_summen->setHorizontalHeaderLabels(
        {QStringLiteral("Kategorie"), QStringLiteral("bisher"), QStringLiteral("Einlesen"), QStringLiteral("danach")});
    m_summen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summen->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_summen->setTabKeyNavigation(false);
    m_summen->verticalHeader()->hide();
    m_summen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_summen->verticalHeader()->setDefaultSectionSize(m_summen->fontMetrics().height() + 6);
    m_summen->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int s = 1; s < 4; ++s)
        m_summen->horizontalHeaderItem(s)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As tall as its rows (zeigeSummen), up to its share of the window.
    m_summen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // --- the open entries, one after the other ---
    auto *vorschlag = new QAction(QStringLiteral("Vorschlag übernehmen"), m_tabelle);
    vorschlag->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // Bound to the table alone, so the key does not fire while an editor inside the table or
    // another widget has the focus.
    vorschlag->setShortcutContext(Qt::WidgetShortcut);
    auto *naechste = new QAction(QStringLiteral("Nächste offene Zeile"), this);
    naechste->setShortcut(QKeySequence(Qt::Key_F8));
    // Works wherever the focus stands in the window, in the sums or on a button too.
    naechste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto *vorige = new QAction(QStringLiteral("Vorige offene Zeile"), this);
    vorige->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    vorige->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto *regeltext = new QAction(QStringLiteral("Text der Regel ändern"), m_tabelle);
    regeltext->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
    regeltext->setShortcutContext(Qt::WidgetShortcut);
    addAction(naechste);
    addAction(vorige);
    // The two jumps belong to the window and to the table. The window needs them for its
    // shortcuts, the table for its context menu and for loestAktionAus, which looks only at the
    // actions of the widget it is given.
    m_tabelle->addActions({vorschlag, naechste, vorige, regeltext});
    m_tabelle->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(vorschlag, &QAction::triggered, this,
            [this] { Meldungen::sicher(this, [this] { m_modell->nimmVorschlag(m_tabelle->currentIndex().row()); }); });
    connect(naechste, &QAction::triggered, this, [this] { springeZuOffener(1); });
    connect(vorige, &QAction::triggered, this, [this] { springeZuOffener(-1); });
    connect(regeltext, &QAction::triggered, this, [this] {
        const QModelIndex merken = m_tabelle->currentIndex().siblingAtColumn(Einlesemodell::SpalteMerken);
        // Editable means that a rule is ticked for this row; otherwise the key does nothing and
        // the cursor stays.
        if (merken.isValid() && (merken.flags() & Qt::ItemIsEditable)) {
            m_tabelle->setCurrentIndex(merken);
            m_tabelle->edit(merken);
        }
    });
    m_naechsteOffene = new QPushButton(QStringLiteral("&Nächste offene Zeile"), this);
    m_naechsteOffene->setObjectName(QStringLiteral("naechsteOffene"));
    // In a dialog, an auto-default button becomes the default while it has the focus, and would
    // take that role from Übernehmen.
    m_naechsteOffene->setAutoDefault(false);
    m_naechsteOffene->setToolTip(QStringLiteral("F8; Umschalt+F8: die vorige"));
    m_naechsteOffene->setAccessibleDescription(
        QStringLiteral("Setzt den Cursor auf die nächste Zeile ohne Zuordnung (F8, Umschalt+F8 die vorige)"));
    connect(m_naechsteOffene, &QPushButton::clicked, this, [this] { springeZuOffener(1); });

    // --- the balances offered ---
    auto *spalte = new QVBoxLayout(this);
    auto *kopfzeile = new QHBoxLayout;
    kopfzeile->addWidget(m_ueberblick, 1);
    kopfzeile->addWidget(m_naechsteOffene);
    spalte->addLayout(kopfzeile);
    spalte->addWidget(m_nichtsZuBuchen);
    spalte->addWidget(m_regelfehler);
    spalte->addWidget(m_fremdeJournale);
    spalte->addWidget(m_tabelle, 1);
    spalte->addWidget(summenText);
    // Table and sums share the free height equally, but zeigeSummen limits the sums to the height
    // of their rows, and what they do not use goes to the entries.
    spalte->addWidget(m_summen, 1);
    m_prognosetext = new QLabel(this);
    m_prognosetext->setObjectName(QStringLiteral("prognose"));
    m_prognosetext->setWordWrap(true);
    m_prognosetext->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_prognosetext->hide();
    spalte->addWidget(m_prognosetext);
    // The balances have a layout of their own, so that boxes made later still appear here, above
    // the buttons.
    m_kontoSpalte = new QVBoxLayout;
    spalte->addLayout(m_kontoSpalte);
    // Needs m_kontoSpalte, so it cannot run earlier.
    zeigeKontostaende();

    // --- the buttons ---
    auto *knoepfe = new QDialogButtonBox(this);
    m_uebernehmen = knoepfe->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::AcceptRole);
    m_uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    m_uebernehmen->setDefault(true);
    m_uebernehmen->setAccessibleDescription(
        QStringLiteral("Bucht die zugeordneten Umsätze in den Monat und setzt die gewählten Kontostände; "
                       "nur möglich, wo das Einlesen etwas ändert"));
    auto *abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    abbrechen->setAccessibleDescription(QStringLiteral("Schließt das Fenster, ohne etwas zu buchen"));
    auto *regeln = knoepfe->addButton(QStringLiteral("Zuordnungsregeln …"), QDialogButtonBox::ActionRole);
    regeln->setObjectName(QStringLiteral("regeln"));
    regeln->setAccessibleDescription(QStringLiteral("Öffnet die Regeln, die Umsätze ihren Kategorien zuordnen"));
    spalte->addWidget(knoepfe);

    // Both only close the dialog with their result; the caller tells from it whether to book.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The window does not edit rules itself. It only signals the wish, and changed rules come back
    // through wendeRegelnAn.
    connect(regeln, &QPushButton::clicked, this, &Einlesefenster::regelnGewuenscht);
    connect(m_modell, &Einlesemodell::geaendert, this, [this] { Meldungen::sicher(this, [this] { zeigeSummen(); }); });

    // As large as wanted, never beyond the screen.
    QSize groesse(1000, 700);
    if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size());
    resize(groesse);

    Nebenfenster::schliesstMitTasten(this);

    // The keyboard starts in the table, on the first entry's target.
    m_tabelle->setFocus();
    // A statement without entries has no cell to stand on, and the table then has the focus
    // without a cursor.
    if (m_modell->rowCount() > 0)
        m_tabelle->setCurrentIndex(m_modell->index(0, Einlesemodell::SpalteZuordnung));
    // Comes last because zeigeSummen uses nearly all the widgets made above, the Übernehmen button
    // among them.
    Meldungen::sicher(this, [this] { zeigeSummen(); });
}

const Einlesung &Einlesefenster::einlesung() const { return m_modell->einlesung(); }

QList<Kontoangebot> Einlesefenster::gewaehlteKontostaende() const
{
    QList<Kontoangebot> gewaehlt;
    // Reads the ticks themselves, so the answer is up to date at any moment; the balances come in
    // the order in which they are offered.
    for (const auto &[angebot, box] : m_kontostaende)
        if (box->isChecked())
            gewaehlt.append(angebot);
    return gewaehlt;
}

void Einlesefenster::wendeRegelnAn(const Umsatzregeln &regeln) { m_modell->wendeAn(regeln); }

void Einlesefenster::setzeBlatt(const Blatt::Kontowerte &konten, bool autokorrektur)
{
    m_konten = konten;
    m_modell->setzeAutokorrektur(autokorrektur);
    // Called directly, since setzeAutokorrektur does not emit geaendert, and the new balances
    // decide whether Übernehmen has anything to change.
    zeigeSummen();
}

void Einlesefenster::springeZuOffener(int richtung)
{
    // A table without a cursor gives row -1, from which the search starts at the end that suits
    // the direction. When nothing is open, cursor and focus stay where they are.
    const int zeile = m_modell->naechsteOffene(m_tabelle->currentIndex().row(), richtung);
    if (zeile < 0)
        return;
    const QModelIndex ziel = m_modell->index(zeile, Einlesemodell::SpalteZuordnung);
    m_tabelle->setCurrentIndex(ziel);
    m_tabelle->scrollTo(ziel);
    m_tabelle->setFocus();
}

void Einlesefenster::keyPressEvent(QKeyEvent *e)
{
    // The window's own actions come first, then the dialog's usual keys such as Escape.
    if (!loestAktionAus(this, e))
        QDialog::keyPressEvent(e);
}

void Einlesefenster::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // Follows a change between light and dark colours while the window is open. The model is
    // tested because events can arrive while the constructor is still at work.
    if (e->type() == QEvent::PaletteChange && m_modell)
        m_modell->setzeGedaempft(gedaempft(palette()));
}

void Einlesefenster::zeigeKontostaende()
{
    const QList<Kontoangebot> &angebote = m_modell->einlesung().kontostaende();
    const auto gleich = [](const Kontoangebot &a, const Kontoangebot &b) {
        return a.konto == b.konto && a.datum == b.datum && a.betrag == b.betrag;
    };
    // The boxes are rebuilt only when the offers differ. A tick calls zeigeSummen and so this
    // method; without the early return, the box would be deleted in the middle of its own signal,
    // and the keyboard focus would be lost at every change of a target.
    bool unveraendert = angebote.size() == m_kontostaende.size();
    for (qsizetype i = 0; unveraendert && i < angebote.size(); ++i)
        unveraendert = gleich(angebote.at(i), m_kontostaende.at(i).first);
    if (unveraendert)
        return;
    QList<std::pair<Kontoangebot, QCheckBox *>> vorher;
    // The old boxes live on in `vorher` until their ticks have been carried over, while the member
    // is filled afresh.
    vorher.swap(m_kontostaende);
    for (const Kontoangebot &a : angebote) {
        // Account numbers count from 1, the names from 0; a missing name leaves the brackets
        // empty. Name, amount and date go in with one call, so a "%4" within an account's name is
        // not replaced by the date.
        auto *box = new QCheckBox(
            QStringLiteral("Konto %1 (%2) auf %3 setzen (Stand %4)")
                .arg(a.konto)
                .arg(m_kontonamen.value(a.konto - 1), Anzeigetext(a.betrag), a.datum.toString(k_datumsformat)),
            this);
        box->setObjectName(QStringLiteral("konto%1").arg(a.konto));
        // A balance older than one taken before is offered, not proposed;
        // one offered before keeps its tick.
        bool an = a.vorgeschlagen;
        // "Before" means the same account, date and amount. If one of them differs, it is a new
        // offer and starts from its own proposal.
        for (const auto &[alt, altBox] : std::as_const(vorher))
            if (gleich(alt, a))
                an = altBox->isChecked();
        // Set before the signal is connected. Otherwise a proposed balance would call zeigeSummen
        // from within itself, and during construction before the Übernehmen button exists.
        box->setChecked(an);
        box->setAccessibleDescription(
            QStringLiteral("Setzt beim Übernehmen den Stand des Kontos auf den Schlussstand des Auszugs"));
        connect(box, &QCheckBox::toggled, this, [this] { Meldungen::sicher(this, [this] { zeigeSummen(); }); });
        m_kontoSpalte->addWidget(box);
        m_kontostaende.append({a, box});
    }
    // Deleting a box also takes it out of the layout and the window.
    for (const auto &[alt, altBox] : std::as_const(vorher))
        delete altBox;
}

void Einlesefenster::zeigeSummen()
{
    // The boxes must be up to date before the end of this method, where the ticked balances decide
    // about Übernehmen. The forecast must be ready before the rows are filled, as they show it in
    // the fifth column.
    zeigeKontostaende();
    erstellePrognose();
    const Einlesung &e = m_modell->einlesung();
    const Kategoriesummen einlesen = e.summen();
    const QStringList &namen = m_modell->zuordnungen();
    int zeile = 0;
    // Goes through the slots of expenses and income and stops before the accounts; k is the
    // category's index, which the sums and the names share.
    for (int slot = Blatt::ausgabeSlot(1); slot < Blatt::ErstesKonto; ++slot) {
        const auto k = size_t(Blatt::kategorieVonSlot(slot));
        // Only categories that receive something get a row, so the table stays short.
        if (einlesen[k] == Betrag())
            continue;
        // Rows from the last time are used again, and setItem deletes the item it replaces. If
        // there were 5 rows and 3 are filled now, setRowCount(3) after the loop removes the other
        // two.
        if (zeile >= m_summen->rowCount())
            m_summen->insertRow(zeile);
        m_summen->setItem(zeile, 0, new QTableWidgetItem(namen.at(qsizetype(k))));
        m_summen->setItem(zeile, 1, betragszelle(Anzeigetext(m_bisher[k])));
        m_summen->setItem(zeile, 2, betragszelle(Anzeigetext(einlesen[k])));
        m_summen->setItem(zeile, 3, betragszelle(Anzeigetext(m_bisher[k] + einlesen[k])));
        // Without a forecast the cell is still set, to an empty text, so that no earlier value
        // stays in a row used again.
        if (m_mitPrognose) {
            QTableWidgetItem *item = betragszelle(QString());
            if (m_prognose) {
                // Expenses and income have separate arrays in the forecast: the first income
                // category has k equal to AnzahlAusgaben and reads einnahme[0].
                const bool ausgabe = k < size_t(Blatt::AnzahlAusgaben);
                const Prognosewert &w =
                    ausgabe ? m_prognose->ausgabe[k] : m_prognose->einnahme[k - Blatt::AnzahlAusgaben];
                item->setText(Prognosetext(w));
                item->setToolTip(Prognoseerklaerung(w));
                item->setData(Qt::AccessibleDescriptionRole, Prognoseerklaerung(w));
            }
            m_summen->setItem(zeile, 4, item);
        }
        ++zeile;
    }
    m_summen->setRowCount(zeile);
    Nebenfenster::passeSpaltenAn(m_summen, {}, 0, 0);
    // With a header of 24 pixels, 3 rows of 22 and a frame of 1, the limit is 24 + 66 + 2 = 92. An
    // empty table keeps the height of one row.
    m_summen->setMaximumHeight(m_summen->horizontalHeader()->sizeHint().height()
                               + std::max(zeile, 1) * m_summen->verticalHeader()->defaultSectionSize()
                               + 2 * m_summen->frameWidth());

    const Einlesezahlen zahlen = ZaehleEinlesung(e);
    const auto [zugeordnet, offen] = m_modell->zugeordnetUndOffen();
    m_ueberblick->setText(
        QStringLiteral("%1 zugeordnet, %2 offen – %3").arg(zugeordnet).arg(offen).arg(Zahlentext(zahlen)));
    // With no open entry the search would find nothing, so the button is switched off.
    m_naechsteOffene->setEnabled(offen > 0);
    const QString nichts = NichtsZuBuchen(zahlen);
    m_nichtsZuBuchen->setText(nichts);
    m_nichtsZuBuchen->setVisible(!nichts.isEmpty());

    const QString fremde = FremdeJournaleText(e.fremdeJournale());
    m_fremdeJournale->setText(fremde);
    m_fremdeJournale->setVisible(!fremde.isEmpty());

    const QStringList &fehler = e.regelfehler();
    if (fehler.isEmpty()) {
        m_regelfehler->hide();
    } else {
        // A few lines in view, all of them in the tip.
        constexpr qsizetype gezeigt = 4;
        QStringList zeilen{fehler.size() == 1
                               ? QStringLiteral("Eine Zeile der Regeln ordnet nichts zu:")
                               : QStringLiteral("%1 Zeilen der Regeln ordnen nichts zu:").arg(fehler.size())};
        zeilen << fehler.mid(0, gezeigt);
        // With 6 faulty lines the label shows the heading, four lines and "… und 2 weitere"; with
        // 4 it shows them all and no such line.
        if (fehler.size() > gezeigt)
            zeilen << QStringLiteral("… und %1 weitere (Zuordnungsregeln …)").arg(fehler.size() - gezeigt);
        m_regelfehler->setText(zeilen.join(u'\n'));
        m_regelfehler->setToolTip(fehler.join(u'\n'));
        m_regelfehler->setAccessibleDescription(fehler.join(QStringLiteral("; ")));
        m_regelfehler->show();
    }

    // Asked anew after each change, since a new target or a tick at a balance can make the
    // difference between changing the month and not.
    m_uebernehmen->setEnabled(AendertDenMonat(e, gewaehlteKontostaende(), m_konten));
}

void Einlesefenster::setzeVerlauf(QList<Journalzeile> gebucht, QList<Verlaufsmonat> frueher)
{
    m_gebucht = std::move(gebucht);
    m_frueher = std::move(frueher);
    m_mitPrognose = true;
    // The payments kept here were worked out from the earlier history, so they have to be found
    // again with the new one.
    m_fest.reset();
    // The fifth column must exist before zeigeSummen fills it; m_mitPrognose, set above, is what
    // makes it do so.
    m_summen->setColumnCount(5);
    auto *kopf = new QTableWidgetItem(QStringLiteral("Prognose"));
    kopf->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_summen->setHorizontalHeaderItem(4, kopf);
    m_summen->setAccessibleDescription(QStringLiteral("Was jede Kategorie jetzt hat, was das Einlesen hinzufügt, was "
                                                      "sie danach hat und die Prognose des Monats"));
    zeigeSummen();
}

void Einlesefenster::erstellePrognose()
{
    // An old forecast must not outlast the entries it came from, whichever way the method is left.
    m_prognose.reset();
    // Until setzeVerlauf has given a history there is no forecast, and its label stays hidden.
    if (!m_mitPrognose)
        return;
    const Einlesung &e = m_modell->einlesung();
    // Works on a copy: appending to m_gebucht itself would add the statement's entries once more
    // at every change.
    QList<Journalzeile> zeilen = m_gebucht;
    zeilen << e.journalzeilen(m_kategorien);
    // Without such a day m_prognose stays empty, and zeigePrognose says so in words.
    if (const std::optional<QDate> heute = HeuteDerPrognose(e.monat(), zeilen)) {
        // The payments still expected depend on the entries come, not on their targets.
        if (!m_fest)
            m_fest = FestzahlungenAmTag(e.monat(), *heute, zeilen, m_frueher);
        // Made anew each time, because the targets chosen change the categories' figures, while
        // m_fest is kept over such changes.
        m_prognose = ErstellePrognose(e.monat(), *heute, zeilen, m_frueher, *m_fest,
                                      StaendeAmTag(e.salden(), e.umsaetze(), *heute));
    }
    zeigePrognose();
}

void Einlesefenster::zeigePrognose()
{
    // The sums' fifth column is empty in this case, and the label gives the reason.
    if (!m_prognose) {
        m_prognosetext->setText(QStringLiteral("Prognose des Monats: keiner der Umsätze ist an einem Tag des Monats "
                                               "gebucht."));
        m_prognosetext->setVisible(m_mitPrognose);
        return;
    }
    const Monatsprognose &p = *m_prognose;
    QStringList teile{QStringLiteral("Ausgaben %1").arg(Prognosetext(p.ausgaben)),
                      QStringLiteral("Einnahmen %1").arg(Prognosetext(p.einnahmen))};
    for (const Kontoprognose &k : p.konten)
        teile << QStringLiteral("Konto %1 am Monatsende %2").arg(k.konto, Prognosetext(k.wert));
    QString text = QStringLiteral("Prognose des Monats mit diesen Umsätzen, Stand %1: %2.")
                       .arg(p.heute.toString(QStringLiteral("dd.MM.yyyy")), teile.join(QStringLiteral("; ")));
    text += QStringLiteral(" Aus %1 und den noch fälligen festen Kosten; ").arg(FruehereMonate(p.verlaufsmonate));
    // The expenses' figure alone decides the wording. Only with a calibrated one does the text
    // name a percentage; otherwise it calls the ranges rough.
    text += p.ausgaben.kalibriert
                ? QStringLiteral("die Spannen in Klammern halten in %1 % der Monate.").arg(PrognoseAbdeckung)
                : QStringLiteral("die Spannen sind grob: zu wenige frühere Monate, um sie zu prüfen.");
    m_prognosetext->setText(text);
    m_prognosetext->setAccessibleName(QStringLiteral("Prognose des Monats"));
    m_prognosetext->setAccessibleDescription(QStringLiteral("Ausgaben: %1. Einnahmen: %2.")
                                                 .arg(Prognoseerklaerung(p.ausgaben), Prognoseerklaerung(p.einnahmen)));
    m_prognosetext->show();
}
