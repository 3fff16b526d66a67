/*
 * Shows the fixed costs of the month folder as a tree: categories as groups, their contracts below
 * them, a sum row last. liesNeu fills m_kategorien and m_festkosten, and zeige rebuilds tree and
 * hint from these two members, so they must be set before it runs. Printing, PDF and CSV work from
 * the same members and not from the tree, so sorting or collapsing rows on screen does not change
 * what they put out. The buttons' handlers run through sicher, so an error they raise is shown and
 * does not escape into Qt's event loop.
 */
#include "festkostenfenster.h"

#include "base/titel.h"
#include "ledger/betrag.h"
#include "storage/namensdatei.h"
#include "ui/drucker.h"
#include "ui/meldungen.h"
#include "ui/nebenfenster.h"
#include "ui/speichernunter.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

namespace {
// The tree's columns.
constexpr int k_gegenseite = 0;
constexpr int k_rhythmus = 1;
constexpr int k_betrag = 2;
constexpr int k_imMonat = 3;
constexpr int k_imJahr = 4;
constexpr int k_zuletzt = 5;
constexpr int k_naechste = 6;
constexpr int k_aenderung = 7;
// The order must match the column numbers above, which index this list (k_betrag is 2, "Betrag").
// Its length also sets the tree's column count.
const QStringList k_spalten{QStringLiteral("Gegenseite"), QStringLiteral("Rhythmus"), QStringLiteral("Betrag"),
                            QStringLiteral("im Monat"),   QStringLiteral("im Jahr"),  QStringLiteral("Zuletzt"),
                            QStringLiteral("Nächste"),    QStringLiteral("Änderung")};
const QString k_bedienung =
    QStringLiteral("Je Kategorie die Summe im Monat und im Jahr, darunter ihre Verträge. Pfeiltasten bewegen, "
                   "Pfeil links und rechts klappen eine Kategorie zu und auf.");
// What a row holds to be sorted by: an amount's units or a day, where it has one.
constexpr int k_sortierwert = Qt::UserRole;
// A group's place among the groups, which sorting keeps.
constexpr int k_platz = Qt::UserRole + 1;

QString tagestext(QDate d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// A row that sorts by its amounts and days as numbers; the groups and the
// sum keep their places, whichever column and direction.
class Zeile : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Top-level rows compare by their place, contracts by the value of the sorted column, and by
    // text where neither row has a value.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const QTreeWidget *baum = treeWidget();
        if (!parent() && baum) {
            // For a descending sort Qt asks the same question with the two rows swapped, so the
            // answer is turned round here. Of places 0 and 1, the row with place 1 then counts as
            // the smaller, which keeps place 0 on top.
            const bool ab = baum->header()->sortIndicatorOrder() == Qt::DescendingOrder;
            const int a = data(0, k_platz).toInt();
            const int b = other.data(0, k_platz).toInt();
            return ab ? b < a : a < b;
        }
        const int s = baum ? baum->sortColumn() : 0;
        const QVariant a = data(s, k_sortierwert);
        const QVariant b = other.data(s, k_sortierwert);
        if (a.isValid() && b.isValid()) {
            // Days need their own comparison; amounts and rhythms are whole numbers and share the
            // one below.
            if (a.typeId() == QMetaType::QDate)
                return a.toDate() < b.toDate();
            return a.toLongLong() < b.toLongLong();
        }
        // A row without a value counts as smaller than one with a value, which keeps the order
        // consistent in a column that mixes both.
        if (a.isValid() != b.isValid())
            return b.isValid();
        // Gegenseite and Änderung carry no sort value, so they are ordered by their text, by the
        // rules of the user's locale.
        return text(s).localeAwareCompare(other.text(s)) < 0;
    }
};

// An amount in column `s`, right-aligned, as the main window shows it.
void setzeBetrag(QTreeWidgetItem *z, int s, Betrag b)
{
    z->setText(s, Anzeigetext(b));
    // The whole units are kept beside the text, because texts would sort 10 before 9.
    z->setData(s, k_sortierwert, QVariant::fromValue<qlonglong>(b.einheiten()));
    z->setTextAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
}

// The row's cells as a screen reader reads them: each with its column's name.
void beschreibe(QTreeWidgetItem *z)
{
    QStringList teile;
    // Starts at 1, as column 0 is the row's own name. Empty cells are skipped, so a group is read
    // with its two sums alone.
    for (int s = 1; s < k_spalten.size(); ++s)
        if (!z->text(s).isEmpty())
            teile << k_spalten.at(s) + u' ' + z->text(s);
    z->setData(0, Qt::AccessibleDescriptionRole, teile.join(QStringLiteral(", ")));
}
} // namespace

Festkostenfenster::Festkostenfenster(QString namensdatei, QWidget *eltern)
    : QWidget(eltern, Qt::Window)
    , m_namensdatei(std::move(namensdatei))
{
    setObjectName(QStringLiteral("Festkostenfenster"));
    setWindowTitle(QLatin1String(ProgrammTitel) + QStringLiteral(" - Feste Kosten"));
    // As large as wanted, but never beyond the screen.
    QSize groesse(1000, 680);
    if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size());
    resize(groesse);

    m_baum = new QTreeWidget(this);
    m_baum->setObjectName(QStringLiteral("festkosten"));
    m_baum->setColumnCount(int(k_spalten.size()));
    m_baum->setHeaderLabels(k_spalten);
    m_baum->setAccessibleName(QStringLiteral("Feste Kosten nach Kategorie"));
    // Unsorted until a column's head is clicked: the groups' own order, the
    // largest first.
    m_baum->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's indicator, so the -1 above has to be set
    // first.
    m_baum->setSortingEnabled(true);
    m_baum->header()->setSortIndicatorShown(true);
    // Lets the view measure one row for the whole tree; it holds as long as no row gets a taller
    // font or several lines.
    m_baum->setUniformRowHeights(true);
    m_baum->setAlternatingRowColors(true);

    m_hinweis = new QLabel(this);
    m_hinweis->setObjectName(QStringLiteral("hinweis"));
    m_hinweis->setWordWrap(true);

    auto *csv = new QPushButton(QStringLiteral("Als CSV speichern …"), this);
    csv->setObjectName(QStringLiteral("alsCsv"));
    csv->setAccessibleDescription(QStringLiteral("Speichert die Liste als CSV-Datei, etwa für eine Tabelle"));
    auto *pdf = new QPushButton(QStringLiteral("Als PDF speichern …"), this);
    pdf->setObjectName(QStringLiteral("alsPdf"));
    pdf->setAccessibleDescription(QStringLiteral("Speichert die Liste als PDF-Datei, wie sie gedruckt wird"));
    auto *drucken = new QPushButton(QStringLiteral("Drucken"), this);
    drucken->setObjectName(QStringLiteral("drucken"));
    drucken->setAccessibleDescription(QStringLiteral("Druckt die Liste im Querformat"));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(csv);
    knoepfe->addWidget(pdf);
    knoepfe->addWidget(drucken);

    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(m_baum, 1);
    spalte->addWidget(m_hinweis);
    spalte->addLayout(knoepfe);

    connect(csv, &QPushButton::clicked, this, [this] { sicher([this] { speichereCsv(); }); });
    connect(pdf, &QPushButton::clicked, this, [this] { sicher([this] { speicherePdf(); }); });
    connect(drucken, &QPushButton::clicked, this, [this] { sicher([this] { drucke(); }); });
    m_baum->setFocus(Qt::OtherFocusReason);
    // Nothing has been read yet; this sets the hint and the accessible description for the empty
    // list.
    zeige();
    Nebenfenster::schliesstMitTasten(this);
}

void Festkostenfenster::sicher(const std::function<void()> &handler) { Meldungen::sicher(this, handler); }

// Empties the window before reading, so that an exception from either read leaves an empty list
// and not the old figures. The names are read first because FestkostenImOrdner needs them.
void Festkostenfenster::liesNeu()
{
    m_festkosten = Festkosten{};
    zeige();
    m_kategorien = Kategorienamen(m_namensdatei);
    m_festkosten = FestkostenImOrdner(QStringLiteral("."), m_kategorien);
    zeige();
}

void Festkostenfenster::zeige()
{
    // Sorting is off while the tree is filled, or rows would be moved as soon as their cells are
    // set.
    m_baum->setSortingEnabled(false);
    m_baum->clear();
    const QList<Festkostengruppe> gruppen = FestkostenNachKategorie(m_festkosten, m_kategorien);
    int platz = 0;
    for (const Festkostengruppe &g : gruppen) {
        auto *gruppe = new Zeile(m_baum);
        // Numbers the groups in the order FestkostenNachKategorie returns them. With three groups
        // they get 0, 1 and 2, and the sum row below gets 3, which keeps it last.
        gruppe->setData(0, k_platz, platz++);
        gruppe->setText(k_gegenseite, g.name);
        setzeBetrag(gruppe, k_imMonat, g.imMonat);
        setzeBetrag(gruppe, k_imJahr, g.imJahr);
        QFont fett = gruppe->font(0);
        fett.setBold(true);
        for (int s = 0; s < k_spalten.size(); ++s)
            gruppe->setFont(s, fett);
        beschreibe(gruppe);
        for (const qsizetype i : g.vertraege) {
            // The groups hold indexes into m_festkosten.vertraege, so they are valid only for the
            // m_festkosten they were built from.
            const Vertrag &v = m_festkosten.vertraege.at(i);
            auto *z = new Zeile(gruppe);
            z->setText(k_gegenseite, v.gegenseite);
            z->setToolTip(k_gegenseite, v.gegenseite);
            z->setText(k_rhythmus, Rhythmustext(v.rhythmus));
            // Sorted by the number from MonateJe, not by the alphabet of the rhythm's name.
            z->setData(k_rhythmus, k_sortierwert, MonateJe(v.rhythmus));
            setzeBetrag(z, k_betrag, v.betrag);
            setzeBetrag(z, k_imMonat, Monatsanteil(v.jahresbetrag));
            setzeBetrag(z, k_imJahr, v.jahresbetrag);
            z->setText(k_zuletzt, tagestext(v.zuletzt));
            z->setData(k_zuletzt, k_sortierwert, v.zuletzt);
            z->setText(k_naechste, Naechstetext(v));
            z->setData(k_naechste, k_sortierwert, v.naechste);
            z->setText(k_aenderung, Aenderungstext(v, &Anzeigetext));
            beschreibe(z);
        }
    }
    if (!gruppen.isEmpty()) {
        auto *summe = new Zeile(m_baum);
        summe->setData(0, k_platz, platz);
        summe->setText(k_gegenseite, QStringLiteral("Summe feste Kosten"));
        // Taken from the data and not added up from the group rows. The month's figure comes from
        // the year's total, so rounding in single rows cannot pile up in it: 1200 a year gives 100
        // a month.
        const Betrag jahr = m_festkosten.jahreskosten();
        setzeBetrag(summe, k_imMonat, Monatsanteil(jahr));
        setzeBetrag(summe, k_imJahr, jahr);
        QFont fett = summe->font(0);
        fett.setBold(true);
        for (int s = 0; s < k_spalten.size(); ++s)
            summe->setFont(s, fett);
        beschreibe(summe);
    }
    m_baum->expandAll();
    // Sorts the new rows by the column and direction the user last chose, which the header keeps
    // while the tree is cleared.
    m_baum->setSortingEnabled(true);
    // Comes after expandAll, since the tree measures only rows that are expanded into view, and
    // the contracts often hold the longest texts.
    for (int s = 0; s < k_spalten.size(); ++s)
        m_baum->resizeColumnToContents(s);
    // clear dropped the current row. Without a new one the arrow keys and a screen reader would
    // have no row to start from.
    if (m_baum->topLevelItemCount() > 0 && !m_baum->currentItem())
        m_baum->setCurrentItem(m_baum->topLevelItem(0));

    QString hinweis;
    // An invalid stichtag is tested first, because the two other texts print that day.
    if (!m_festkosten.stichtag.isValid())
        hinweis = QStringLiteral("Im Ordner gibt es noch keine eingelesenen Umsätze. Lies die Datei deiner Bank mit "
                                 "Strg+I ein und speichere den Monat; nach drei Monaten zeigen sich hier die "
                                 "regelmäßigen Zahlungen.");
    else if (gruppen.isEmpty())
        hinweis = QStringLiteral("In den eingelesenen Umsätzen bis %1 gibt es noch keine regelmäßigen Zahlungen: "
                                 "eine monatliche zeigt sich nach drei Zahlungen.")
                      .arg(tagestext(m_festkosten.stichtag));
    else
        hinweis = QStringLiteral("Stand: %1. Im Monat: der Jahresbetrag durch 12. Beendete oder überfällige "
                                 "Verträge, Einnahmen und Umbuchungen auf eigene Konten stehen in der Liste, zählen "
                                 "aber nicht zur Summe der festen Kosten.")
                      .arg(tagestext(m_festkosten.stichtag));
    m_hinweis->setText(hinweis);
    m_baum->setAccessibleDescription(hinweis + u'\n' + k_bedienung);
}

void Festkostenfenster::drucke()
{
    Drucker drucker;
    drucker.setzeQuerformat();
    drucker.drucke(FestkostenAlsZeilen(m_festkosten, m_kategorien), windowTitle());
}

void Festkostenfenster::speicherePdf()
{
    SpeichereAlsPdf(this, FestkostenAlsZeilen(m_festkosten, m_kategorien), windowTitle(),
                    QStringLiteral("feste-kosten.pdf"));
}

void Festkostenfenster::speichereCsv()
{
    SpeichereAlsCsv(this, FestkostenAlsCsv(m_festkosten, m_kategorien), QStringLiteral("feste-kosten.csv"));
}
