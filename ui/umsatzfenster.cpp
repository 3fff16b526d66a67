/*
 * Shows journal rows in a table that can be sorted by column and narrowed to one target, with
 * their number and sum above it. Rows pass from a read-only model through a sort and filter proxy
 * to the view. The constructor turns each row's target into its display text once, and that text
 * is the key from then on: it fills the model's target column, and filtere() matches it against
 * the text held by the filter box. Visible rows are mapped back through the proxy to add up their
 * amounts, so the model and m_zeilen must keep the same order.
 */
#include "umsatzfenster.h"

#include "ledger/blatt.h"
#include "ui/einlesefenster.h"
#include "ui/meldungen.h"
#include "ui/nebenfenster.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// These numbers are the model's column indices, and the titles in headerData() stand in the same
// order. A column added or moved needs both changed, along with k_spaltenzahl and data().
constexpr int k_spalteDatum = 0;
constexpr int k_spalteBetrag = 1;
constexpr int k_spalteGegenseite = 2;
constexpr int k_spalteZweck = 3;
constexpr int k_spalteZuordnung = 4;
constexpr int k_spalteGrund = 5;
constexpr int k_spaltenzahl = 6;
// What the columns sort by: the date and the amount by value.
constexpr int k_sortierrolle = Qt::UserRole;

// Where a row went, as Zielanzeige shows it. A row that names its target by
// the bare name alone goes to the first category of that name.
QString zielVon(const Journalzeile &z, const QStringList &kategorien)
{
    // A stored target wins over the assignment text. Text that yields no target is shown
    // unchanged, so the row still has something to display and to filter by.
    if (z.ziel)
        return Zielanzeige(z.ziel, kategorien);
    if (const std::optional<Umsatzziel> ziel = ZielAusZuordnung(z.zuordnung, kategorien))
        return Zielanzeige(ziel, kategorien);
    return z.zuordnung;
}

// The journal's rows, read only; their targets as `ziele` show them.
class Journalmodell : public QAbstractTableModel
{
public:
    Journalmodell(const QList<Journalzeile> &zeilen, const QStringList &ziele, QObject *eltern)
        : QAbstractTableModel(eltern)
        , m_zeilen(zeilen)
        , m_ziele(ziele)
    {
        // m_anzeige is filled in the order of m_zeilen, and `ziele` must come in that order too:
        // data() reads all three lists with one row number.
        m_anzeige.reserve(m_zeilen.size());
        for (const Journalzeile &z : m_zeilen)
            m_anzeige.append({Anzeigezeile(z.umsatz.gegenseite), Anzeigezeile(z.umsatz.zweck)});
    }

    int rowCount(const QModelIndex &eltern = {}) const override { return eltern.isValid() ? 0 : int(m_zeilen.size()); }
    int columnCount(const QModelIndex &eltern = {}) const override { return eltern.isValid() ? 0 : k_spaltenzahl; }

    QVariant data(const QModelIndex &index, int rolle) const override
    {
        if (!index.isValid() || index.row() >= m_zeilen.size())
            return {};
        const Journalzeile &z = m_zeilen.at(index.row());
        const Umsatz &u = z.umsatz;
        // Dates and amounts are sorted by value because their text would order wrongly: as text,
        // 01.02.2024 comes before 02.01.2024 although it is a month later. The other columns give
        // the same text for both roles.
        if (rolle == Qt::DisplayRole || rolle == k_sortierrolle) {
            switch (index.column()) {
            case k_spalteDatum:
                return rolle == k_sortierrolle ? QVariant(u.buchungstag)
                                               : QVariant(u.buchungstag.toString(QStringLiteral("dd.MM.yyyy")));
            case k_spalteBetrag:
                return rolle == k_sortierrolle ? QVariant(qlonglong(u.betrag.einheiten()))
                                               : QVariant(Anzeigetext(u.betrag));
            case k_spalteGegenseite:
                return m_anzeige.at(index.row()).first;
            case k_spalteZweck:
                return m_anzeige.at(index.row()).second;
            case k_spalteZuordnung:
                return m_ziele.at(index.row());
            case k_spalteGrund:
                return z.grund;
            default:
                return {};
            }
        }
        if (rolle == Qt::TextAlignmentRole && index.column() == k_spalteBetrag)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // An empty counterpart returns here without a tooltip; otherwise this column would fall
        // through to the next test and show the purpose instead.
        if (rolle == Qt::ToolTipRole && index.column() == k_spalteGegenseite)
            return u.gegenseite.isEmpty() ? QVariant() : QVariant(u.gegenseite);
        // Reached by all columns but the counterpart's, so the purpose also pops up over the date
        // or the amount. The limit leaves room for the shortening mark after a text of full
        // length; left() returns shorter texts whole.
        if (rolle == Qt::ToolTipRole && !u.zweck.isEmpty())
            return u.zweck.left(JournalTextlaenge + JournalGekuerzt.size());
        return {};
    }

    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override
    {
        static const QStringList titel{QStringLiteral("Datum"),      QStringLiteral("Betrag"),
                                       QStringLiteral("Gegenseite"), QStringLiteral("Verwendungszweck"),
                                       QStringLiteral("Zuordnung"),  QStringLiteral("Grund")};
        if (richtung != Qt::Horizontal)
            return {};
        // value() gives an empty string for a section outside the list, where at() would fail.
        if (rolle == Qt::DisplayRole)
            return titel.value(abschnitt);
        if (rolle == Qt::TextAlignmentRole && abschnitt == k_spalteBetrag)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

private:
    // A copy of the window's rows, shared with them: the window's list is
    // gone before its children when it closes.
    const QList<Journalzeile> m_zeilen;
    const QStringList m_ziele;
    // Per row, its counterpart and purpose as shown (Anzeigezeile), formed once.
    QList<std::pair<QString, QString>> m_anzeige;
};
} // namespace

Umsatzfenster::Umsatzfenster(QList<Journalzeile> zeilen, const QStringList &kategorien, const QString &filter,
                             QWidget *eltern)
    : QDialog(eltern)
    , m_zeilen(std::move(zeilen))
{
    setObjectName(QStringLiteral("Umsatzfenster"));
    setWindowTitle(QStringLiteral("Eingelesene Umsätze"));

    auto *zeigeText = new QLabel(QStringLiteral("&Zeige:"), this);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("filter"));
    // The empty data string stands for no filter; filter() returns it and filtere() tests for it.
    // This entry must stay first, since setzeFilter() picks index 0 for an empty filter.
    m_filter->addItem(QStringLiteral("Alle Umsätze"), QString());
    QStringList wahl;
    for (int i = 0; i < Blatt::AnzahlKategorien; ++i)
        wahl << Zielanzeige(Kategorieziel(i), kategorien);
    wahl << Zielanzeige(Umsatzziel{Umsatzziel::Konto, 0}, kategorien)
         << Zielanzeige(Umsatzziel{Umsatzziel::Ignorieren, 0}, kategorien) << Zielanzeige(std::nullopt, kategorien);
    // The text is stored as the item's data as well as its label, because findData() and
    // currentData() work on the data.
    for (const QString &ziel : std::as_const(wahl))
        m_filter->addItem(ziel, ziel);
    zeigeText->setBuddy(m_filter);
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("anzahl"));
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(zeigeText);
    kopf->addWidget(m_filter);
    kopf->addSpacing(12);
    kopf->addWidget(m_anzahl, 1);

    QStringList ziele;
    ziele.reserve(m_zeilen.size());
    for (const Journalzeile &z : std::as_const(m_zeilen))
        ziele << zielVon(z, kategorien);
    auto *modell = new Journalmodell(m_zeilen, ziele, this);
    m_sicht = new QSortFilterProxyModel(this);
    m_sicht->setSourceModel(modell);
    m_sicht->setFilterKeyColumn(k_spalteZuordnung);
    m_sicht->setSortRole(k_sortierrolle);
    m_tabelle = new QTableView(this);
    m_tabelle->setObjectName(QStringLiteral("umsaetze"));
    m_tabelle->setAccessibleName(QStringLiteral("Eingelesene Umsätze"));
    m_tabelle->setModel(m_sicht);
    m_tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the next control instead of moving from cell to cell.
    m_tabelle->setTabKeyNavigation(false);
    m_tabelle->setWordWrap(false);
    m_tabelle->verticalHeader()->hide();
    m_tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabelle->verticalHeader()->setDefaultSectionSize(m_tabelle->fontMetrics().height() + 6);
    {
        // Widths from the header and the font, never from the rows' texts.
        QHeaderView *k = m_tabelle->horizontalHeader();
        const QFontMetrics fm = m_tabelle->fontMetrics();
        const int rand = 24;
        k->setStretchLastSection(false);
        k->resizeSection(k_spalteDatum, fm.horizontalAdvance(QStringLiteral("00.00.0000")) + rand);
        k->resizeSection(k_spalteBetrag, fm.horizontalAdvance(QStringLiteral("-00.000,00")) + rand);
        k->resizeSection(k_spalteGegenseite, fm.averageCharWidth() * 24 + rand);
        k->resizeSection(k_spalteZuordnung, fm.averageCharWidth() * 20 + rand);
        k->resizeSection(k_spalteGrund, fm.horizontalAdvance(QStringLiteral("bereits eingelesen")) + rand);
        k->setSectionResizeMode(k_spalteZweck, QHeaderView::Stretch);
        // In the journal's order until a column's header is clicked.
        k->setSortIndicator(-1, Qt::AscendingOrder);
    }
    // Turning sorting on sorts at once by the header's current indicator, so the indicator has to
    // be set to -1 before this.
    m_tabelle->setSortingEnabled(true);

    auto *knoepfe = new QDialogButtonBox(this);
    auto *schliessen = knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    schliessen->setObjectName(QStringLiteral("schliessen"));
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addWidget(m_tabelle, 1);
    spalte->addWidget(knoepfe);

    QSize groesse(1000, 600);
    // Each side is limited on its own: with 800 x 900 available, the window becomes 800 x 600.
    if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size());
    resize(groesse);

    // The filter is set before the signal is connected, so the first choice does not filter twice.
    // The direct call to filtere() below is needed in any case: for an empty filter the box
    // already stands at index 0 and would emit nothing.
    setzeFilter(filter);
    connect(m_filter, &QComboBox::currentIndexChanged, this,
            [this] { Meldungen::sicher(this, [this] { filtere(); }); });
    Meldungen::sicher(this, [this] { filtere(); });
    Nebenfenster::schliesstMitTasten(this);
    // Columns as wide as their texts; a long counterpart or purpose shows
    // its start, the tooltip all of it.
    Nebenfenster::passeSpaltenAn(m_tabelle, {k_spalteGegenseite, k_spalteZweck},
                                 m_tabelle->fontMetrics().averageCharWidth() * 30, k_spalteZweck);
    m_tabelle->setFocus();
}

QString Umsatzfenster::filter() const { return m_filter->currentData().toString(); }

void Umsatzfenster::setzeFilter(const QString &filter)
{
    int i = filter.isEmpty() ? 0 : m_filter->findData(filter);
    // A target not offered is offered all the same.
    if (i < 0) {
        // The new entry goes to the end and stays there, so a later call with the same text finds
        // it. With 40 categories the fixed entries take indices 0 to 43, and the first addition
        // gets 44.
        m_filter->addItem(filter, filter);
        i = m_filter->count() - 1;
    }
    // Once the constructor has connected the signal, this also refreshes rows and sum, but only if
    // the index really changes.
    m_filter->setCurrentIndex(i);
}

void Umsatzfenster::filtere()
{
    const QString name = filter();
    // Escaping takes brackets and dots in a name literally, and anchoring demands the whole text:
    // "Auto" must not also show "Autobahn". An empty expression lets every row through.
    m_sicht->setFilterRegularExpression(
        name.isEmpty() ? QRegularExpression()
                       : QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(name))));
    ExakteSumme summe;
    // Row r counts in the view's sorted and filtered order, while m_zeilen is in journal order. If
    // only journal rows 0, 3 and 7 pass, unsorted, then r = 1 maps to row 3.
    for (int r = 0; r < m_sicht->rowCount(); ++r)
        summe.plus(m_zeilen.at(m_sicht->mapToSource(m_sicht->index(r, 0)).row()).umsatz.betrag);
    m_anzahl->setText(
        QStringLiteral("%1 Umsätze, Summe %2").arg(m_sicht->rowCount()).arg(Anzeigetext(summe.ergebnis())));
    m_tabelle->setAccessibleDescription(m_anzahl->text());
}
