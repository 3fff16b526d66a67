/*
 * Shows one year as a table of months and sums with a chart below it, and hands the same figures
 * on for CSV, PDF and print. zeigeJahr loads m_tabelle, fills the table from it, then calls
 * verteileSpalten for the widths and zeichneDiagramm for the chart. The export methods use
 * m_tabelle as it stands, so they put out what was last loaded without reading the files again.
 * Error handling, saving and printing come from the Jahresdienste passed in, and the plugin class
 * at the end creates the window for the program.
 */
#include "jahresfenster.h"

#include "base/titel.h"
#include "report/bericht.h"
#include "ui/farbschema.h"
#include "ui/jahresfenster_schnittstelle.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {
// A value for the chart's scale. The chart only draws; no amount is computed
// from it, so an approximation is all it needs.
qreal zumZeichnen(const std::optional<Betrag> &b) { return b ? qreal(b->einheiten()) / 10000 : 0; }
} // namespace

// Builds the widgets first and calls zeigeJahr last, because that fills the label, the table and
// the chart.
Jahresfenster::Jahresfenster(int jahr, QString namensdatei, Jahresdienste dienste)
    : m_namensdatei(std::move(namensdatei))
    , m_dienste(std::move(dienste))
{
    setObjectName(QStringLiteral("Jahresuebersicht"));
    // As large as wanted, but never beyond the screen.
    QSize groesse(1100, 760);
    if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size());
    resize(groesse);
    auto *zurueck = new QPushButton(QStringLiteral("<"), this);
    zurueck->setObjectName(QStringLiteral("jahrZurueck"));
    zurueck->setAccessibleName(QStringLiteral("Jahr zurück"));
    auto *vor = new QPushButton(QStringLiteral(">"), this);
    vor->setObjectName(QStringLiteral("jahrVor"));
    vor->setAccessibleName(QStringLiteral("Jahr vor"));
    m_jahr = new QLabel(this);
    m_jahr->setObjectName(QStringLiteral("jahr"));
    auto *csv = new QPushButton(QStringLiteral("Als CSV speichern …"), this);
    csv->setObjectName(QStringLiteral("alsCsv"));
    auto *pdf = new QPushButton(QStringLiteral("Als PDF speichern …"), this);
    pdf->setObjectName(QStringLiteral("alsPdf"));
    auto *druck = new QPushButton(QStringLiteral("Drucken"), this);
    druck->setObjectName(QStringLiteral("drucken"));

    // The size is the same for every year, so zeigeJahr only replaces items and never adds rows or
    // columns.
    m_zellen = new QTableWidget(JahrZeilen, JahrSpalten, this);
    m_zellen->setObjectName(QStringLiteral("tabelle"));
    m_zellen->setAccessibleName(QStringLiteral("Jahresübersicht"));
    m_zellen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont fest(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint makes Qt look for another typewriter font, so
    // the digits still line up.
    fest.setStyleHint(QFont::TypeWriter);
    m_zellen->setFont(fest);
    // Rows as tall as their text; the columns as verteileSpalten sets them.
    m_zellen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_zellen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_zellen->horizontalHeader()->setStretchLastSection(false);
    // The viewport is watched and not the table, because its width is what the columns can really
    // use, without the row names and a scroll bar.
    m_zellen->viewport()->installEventFilter(this);

    m_diagramm = new QChartView(this);
    m_diagramm->setObjectName(QStringLiteral("diagramm"));
    m_diagramm->setAccessibleName(QStringLiteral("Einnahmen, Ausgaben und Summe der Konten je Monat"));
    m_diagramm->setRenderHint(QPainter::Antialiasing);
    m_diagramm->setMinimumHeight(240);

    auto *leiste = new QHBoxLayout;
    leiste->addWidget(zurueck);
    leiste->addWidget(m_jahr);
    leiste->addWidget(vor);
    leiste->addStretch();
    leiste->addWidget(csv);
    leiste->addWidget(pdf);
    leiste->addWidget(druck);
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(leiste);
    spalte->addWidget(m_zellen, 3);
    spalte->addWidget(m_diagramm, 2);

    // The year is read from m_tabelle at the click, so the buttons step from the year shown at
    // that moment.
    connect(zurueck, &QPushButton::clicked, this,
            [this] { m_dienste.sicher(this, [this] { zeigeJahr(m_tabelle.jahr - 1); }); });
    connect(vor, &QPushButton::clicked, this,
            [this] { m_dienste.sicher(this, [this] { zeigeJahr(m_tabelle.jahr + 1); }); });
    verbinde(csv, &Jahresfenster::speichereCsv);
    verbinde(pdf, &Jahresfenster::speicherePdf);
    verbinde(druck, &Jahresfenster::drucke);
    // Esc and Ctrl+W close the window.
    for (const QKeySequence &taste : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        auto *kuerzel = new QShortcut(taste, this);
        connect(kuerzel, &QShortcut::activated, this, &QWidget::close);
    }
    zeigeJahr(jahr);
}

// Connects a button to a member function through the sicher service, as the two year buttons above
// do by hand.
void Jahresfenster::verbinde(QPushButton *knopf, void (Jahresfenster::*handler)())
{
    connect(knopf, &QPushButton::clicked, this,
            [this, handler] { m_dienste.sicher(this, [this, handler] { (this->*handler)(); }); });
}

void Jahresfenster::zeigeJahr(int jahr)
{
    // Outside the allowed years nothing changes, so at either end of the range the arrow buttons
    // have no effect.
    if (jahr < ErstesJahr || jahr > LetztesJahr)
        return;
    // Loaded before any widget is touched. If this raises, the table, the title and m_tabelle
    // still show the previous year together.
    m_tabelle = ErstelleJahrestabelle(jahr, m_namensdatei);
    const QString titel = QStringLiteral("Jahresübersicht %1").arg(jahr);
    setWindowTitle(QLatin1String(ProgrammTitel) + QStringLiteral(" - ") + titel);
    m_jahr->setText(titel);

    // This also creates the header items that verticalHeaderItem returns below, so it has to come
    // before the bold font is set.
    m_zellen->setVerticalHeaderLabels(m_tabelle.zeilen);
    // The sum rows set apart: bold, name and cells.
    const auto istSumme = [](int z) {
        return z == ZeileSummeAusgaben || z == ZeileSummeEinnahmen || z == ZeileSummeKonten;
    };
    QFont fett = m_zellen->font();
    fett.setBold(true);
    for (int z = 0; z < JahrZeilen; ++z)
        if (istSumme(z))
            m_zellen->verticalHeaderItem(z)->setFont(fett);
    for (int s = 0; s < JahrSpalten; ++s) {
        // The table owns the items it is given and deletes those they replace, so changing the
        // year leaves none behind.
        auto *kopf = new QTableWidgetItem(m_tabelle.spalten.at(s));
        // Columns 0 to 11 are the months; only these are looked up in fehler, the sum columns
        // after them are not.
        if (s < 12 && !m_tabelle.fehler[size_t(s)].isEmpty()) {
            // A damaged month: marked, its error in the tooltip, its column empty.
            kopf->setText(m_tabelle.spalten.at(s) + QStringLiteral(" (beschädigt)"));
            kopf->setToolTip(m_tabelle.fehler[size_t(s)]);
        }
        m_zellen->setHorizontalHeaderItem(s, kopf);
    }
    for (int z = 0; z < JahrZeilen; ++z) {
        for (int s = 0; s < JahrSpalten; ++s) {
            const auto &wert = m_tabelle.werte[size_t(z)][size_t(s)];
            // A missing value leaves the cell blank, which keeps it apart from an amount of zero.
            auto *zelle = new QTableWidgetItem(wert ? Anzeigetext(*wert) : QString());
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (istSumme(z))
                zelle->setFont(fett);
            if (s < 12 && !m_tabelle.fehler[size_t(s)].isEmpty())
                zelle->setToolTip(m_tabelle.fehler[size_t(s)]);
            m_zellen->setItem(z, s, zelle);
        }
    }
    // Rows as tall as their text (set once the items are in: the header
    // otherwise takes its style's taller rows).
    const QFontMetrics metrik(m_zellen->font());
    const int hoehe = metrik.height() + 4;
    m_zellen->verticalHeader()->setMinimumSectionSize(hoehe);
    m_zellen->verticalHeader()->setDefaultSectionSize(hoehe);
    // A month column is never narrower than its widest text.
    int breite = 0;
    for (int s = 0; s < 12; ++s) {
        breite = std::max(breite, metrik.horizontalAdvance(m_zellen->horizontalHeaderItem(s)->text()));
        for (int z = 0; z < JahrZeilen; ++z)
            breite = std::max(breite, metrik.horizontalAdvance(m_zellen->item(z, s)->text()));
    }
    // The widest month text plus 12 pixels for the cell's edges. verteileSpalten starts from this
    // minimum, so it must be set before the call below.
    m_zellen->horizontalHeader()->setMinimumSectionSize(breite + 12);
    verteileSpalten();
    zeichneDiagramm();
}

bool Jahresfenster::eventFilter(QObject *objekt, QEvent *e)
{
    // Resizing the window or a scroll bar coming or going changes the viewport's width, so the
    // columns are shared out again. The event is still passed on to the table.
    if (objekt == m_zellen->viewport() && e->type() == QEvent::Resize)
        verteileSpalten();
    return QWidget::eventFilter(objekt, e);
}

void Jahresfenster::verteileSpalten()
{
    QHeaderView *kopf = m_zellen->horizontalHeader();
    // The table's own measure of a column (bold sums included); protected
    // there, public in its base.
    const auto inhalt = [&](int s) {
        return std::max(static_cast<const QAbstractItemView *>(m_zellen)->sizeHintForColumn(s),
                        kopf->sectionSizeHint(s));
    };
    // One width for the twelve months, wide enough for the fullest of them.
    int monat = kopf->minimumSectionSize();
    for (int s = 0; s < 12; ++s)
        monat = std::max(monat, inhalt(s));
    // The columns after the months take just what their content needs; the months get the
    // remainder.
    int rest = m_zellen->viewport()->width();
    for (int s = 12; s < JahrSpalten; ++s) {
        kopf->resizeSection(s, inhalt(s));
        rest -= inhalt(s);
    }
    // The months share what is left, one pixel more for the first of them
    // where it does not divide; never narrower than their texts.
    const int je = std::max(monat, rest / 12);
    // With 1000 pixels left and a needed width of 70, je is 83 and uebrig is 4, so the first four
    // months get 84 and the others 83. With 600 left, je stays at 70 and uebrig at 0; the columns
    // are then wider than the view and the table scrolls sideways.
    const int uebrig = std::max(0, rest - 12 * je);
    for (int s = 0; s < 12; ++s)
        kopf->resizeSection(s, je + (s < uebrig ? 1 : 0));
}

// Builds a new chart from m_tabelle each time and swaps it in for the old one at the end.
void Jahresfenster::zeichneDiagramm()
{
    auto *einnahmen = new QBarSet(QStringLiteral("Einnahmen"));
    auto *ausgaben = new QBarSet(QStringLiteral("Ausgaben"));
    auto *konten = new QLineSeries;
    konten->setName(QStringLiteral("Summe Konten"));
    QStringList monate;
    // Starting at 0 and 1 keeps the zero line within the scale, whether the amounts are positive
    // or negative.
    qreal unten = 0;
    qreal oben = 1;
    // Widens the range to take in a value and hands the value back, so it can wrap what is being
    // added.
    const auto merke = [&](qreal v) {
        unten = std::min(unten, v);
        oben = std::max(oben, v);
        return v;
    };
    for (int m = 0; m < 12; ++m) {
        // The axis drops a category it already has, so the first three letters must differ from
        // month to month.
        monate << m_tabelle.spalten.at(m).left(3);
        *einnahmen << merke(zumZeichnen(m_tabelle.werte[ZeileSummeEinnahmen][size_t(m)]));
        *ausgaben << merke(zumZeichnen(m_tabelle.werte[ZeileSummeAusgaben][size_t(m)]));
        // A bar set needs an entry for each month, so a missing sum is drawn as 0 there. The line
        // leaves such a month out and joins its neighbours, because a 0 would look like an empty
        // account.
        if (const auto &k = m_tabelle.werte[ZeileSummeKonten][size_t(m)])
            konten->append(m, merke(zumZeichnen(k)));
    }
    auto *balken = new QBarSeries;
    balken->append(einnahmen);
    balken->append(ausgaben);

    auto *diagramm = new QChart;
    // Set before the balance line's pen below, since applying a theme overwrites the colours of
    // the series.
    diagramm->setTheme(IstDunkel(palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    diagramm->addSeries(balken);
    diagramm->addSeries(konten);
    auto *x = new QBarCategoryAxis;
    x->append(monate);
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    // Bars and line on one scale; a year without amounts shows 0 to 100.
    if (oben - unten < 100)
        oben = unten + 100;
    // If the amounts run from -30 to 40, the span of 70 is under 100, so the range becomes -30 to
    // 70. applyNiceNumbers then rounds it to even tick values and needs the range set first.
    y->setRange(unten, oben);
    y->applyNiceNumbers();
    diagramm->addAxis(x, Qt::AlignBottom);
    diagramm->addAxis(y, Qt::AlignLeft);
    // Attaching works only once the series and the axes belong to the chart, so it follows the add
    // calls above.
    for (QAbstractSeries *reihe : {static_cast<QAbstractSeries *>(balken), static_cast<QAbstractSeries *>(konten)}) {
        reihe->attachAxis(x);
        reihe->attachAxis(y);
    }
    diagramm->legend()->setAlignment(Qt::AlignBottom);
    // The balance line apart from the bars' colours, on light and dark themes.
    konten->setPen(QPen(IstDunkel(palette()) ? QColor(0xff, 0xa0, 0x40) : QColor(0xc0, 0x40, 0x10), 2));
    // setChart gives the old chart back to the caller, so it is deleted here, after the view has
    // let go of it.
    QChart *alt = m_diagramm->chart();
    m_diagramm->setChart(diagramm);
    delete alt;
}

void Jahresfenster::speichereCsv()
{
    m_dienste.alsCsv(this, JahrAlsCsv(m_tabelle), QStringLiteral("%1.csv").arg(m_tabelle.jahr));
}

void Jahresfenster::speicherePdf()
{
    // The lines as printed, on an A4 landscape page.
    m_dienste.alsPdf(this, JahrAlsZeilen(m_tabelle),
                     QLatin1String(ProgrammTitel) + QStringLiteral(" Jahresübersicht %1").arg(m_tabelle.jahr),
                     QStringLiteral("%1.pdf").arg(m_tabelle.jahr));
}

// The Jahresdienste passed in must hold a drucker by the time this runs, as it is dereferenced
// without a test.
void Jahresfenster::drucke()
{
    // The table as fixed-pitch lines on one landscape page of the default
    // printer, through the program's printer as the report prints.
    Druckziel &drucker = *m_dienste.drucker;
    drucker.setzeQuerformat();
    drucker.druckeAufEinerSeite(JahrAlsZeilen(m_tabelle),
                                QLatin1String(ProgrammTitel) + QStringLiteral(" Jahresübersicht"));
}

// --- the plugin ---------------------------------------------------------------

class Jahresplugin : public QObject, public JahresfensterFabrik
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID JahresfensterFabrik_iid)
    Q_INTERFACES(JahresfensterFabrik)
public:
    // The window gets no parent, so its lifetime is up to the caller. The year's files are read
    // within this call, since the constructor shows the year.
    QWidget *erstelle(int jahr, const QString &namensdatei, const Jahresdienste &dienste) override
    {
        return new Jahresfenster(jahr, namensdatei, dienste);
    }
};

#include "jahresfenster.moc"
