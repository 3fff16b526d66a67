/*
 * Edits one year's plan in a grid and sets it against the actual amounts of the month files on a
 * second page. An edit goes from the cell into m_plan, and the cells are then redrawn from m_plan,
 * so the table never holds the plan itself. The second page is computed from m_plan and the files
 * each time it is refreshed and thus includes changes not yet saved. Saving is held back while
 * unreadable lines of the plan file stand in the text field, and m_stand tells whether the file
 * has changed since this window read or wrote it.
 */
#include "planfenster.h"

#include "bank/journal.h"
#include "base/fehler.h"
#include "base/titel.h"
#include "base/zeilendatei.h"
#include "ledger/blatt.h"
#include "period/periode.h"
#include "report/monatswerte.h"
#include "storage/namensdatei.h"
#include "ui/drucker.h"
#include "ui/farbschema.h"
#include "ui/meldungen.h"
#include "ui/nebenfenster.h"
#include "ui/speichernunter.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The columns of the plan: "jeden Monat", then January to December.
constexpr int k_spalteJeden = 0;

// An amount as the plan's cells show it: as the main window shows it.
QString zelltext(const std::optional<Betrag> &b) { return b ? Anzeigetext(*b) : QString(); }

// The cells of the plan and of plan and actual: a cell edited shows its
// amount without grouping, to be typed over as the entry field reads it; a
// line above the first income and above the sums sets the parts apart.
class Plandelegat : public QStyledItemDelegate
{
public:
    // `trennzeilen` are the rows that get a line along their top edge, counted from 0.
    Plandelegat(QList<int> trennzeilen, QObject *eltern)
        : QStyledItemDelegate(eltern)
        , m_trennzeilen(std::move(trennzeilen))
    {}

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The base class fills the editor with the cell's text; with a dot as grouping sign,
        // 1.234,56 then becomes 1234,56.
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto *feld = qobject_cast<QLineEdit *>(editor))
            feld->setText(feld->text().remove(Zahlenformat::aktuell().tausender));
    }

    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The line is drawn after the cell, as the cell's background or selection would cover it
        // otherwise. Each cell of the row paints its own piece.
        QStyledItemDelegate::paint(maler, option, index);
        if (m_trennzeilen.contains(index.row()))
            maler->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), k_trennlinie),
                            option.palette.color(QPalette::WindowText));
    }

    // The line's thickness in pixels.
    static constexpr int k_trennlinie = 3;

private:
    QList<int> m_trennzeilen;
};

QTableWidgetItem *zelle(const QString &text)
{
    // The item belongs to nobody until setItem hands it to a table, which then deletes it when it
    // is replaced.
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The order is fixed by position: zeigeVergleich fills these columns by number, and its list of
// savings rates has one entry for each. A new column has to be added in all three places.
const QStringList k_vergleichsspalten{QStringLiteral("Plan"),
                                      QStringLiteral("Prognose"),
                                      QStringLiteral("Ist"),
                                      QStringLiteral("Abweichung"),
                                      QStringLiteral("Prozent"),
                                      QStringLiteral("Plan bis Monat"),
                                      QStringLiteral("Ist bis Monat"),
                                      QStringLiteral("Abweichung bis Monat"),
                                      QStringLiteral("Ist Vorjahresmonat")};
// The savings rate stands one row below the comparison's own rows, so the table has
// VergleichZeilen + 1 rows and loops over the comparison leave this row out.
constexpr int k_zeileSparquote = VergleichZeilen;
// The forecast's column, beside the plan; the comparison's columns after it.
constexpr int k_spalteProg = 1;
constexpr int k_ersteVergleichsspalte = 2;

// The comparison's title as printed, and the name proposed for its file.
QString vergleichstitel() { return QLatin1String(ProgrammTitel) + QStringLiteral(" Plan und Ist"); }
QString vorschlag(const Planvergleich &v, const char *endung)
{
    return QStringLiteral("plan-ist-%1.%2").arg(StammVon(v.jahr, v.monat), QLatin1String(endung));
}
} // namespace

// Reads the plan, builds both pages, connects the signals and only then fills the tables. The
// month box gets its entries before its signal is connected, so that building it does not compute
// a comparison. The first filling of the plan does send itemChanged, which m_fuellt keeps from
// being taken for typing.
Planfenster::Planfenster(int jahr, int monat, QString namensdatei, QWidget *eltern)
    : QWidget(eltern, Qt::Window)
    , m_jahr(jahr)
    , m_offenerMonat(monat)
    , m_namensdatei(std::move(namensdatei))
{
    setObjectName(QStringLiteral("Planfenster"));
    setWindowTitle(QLatin1String(ProgrammTitel) + QStringLiteral(" - Plan %1").arg(jahr));
    // As large as wanted, but never beyond the screen.
    QSize groesse(1100, 760);
    if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size());
    resize(groesse);
    // Taken before the plan is read: a write that falls between the two is then noticed on saving.
    // The other way round, the stamp would belong to the newer file and its content would be
    // overwritten without a question.
    m_stand = Zeilendatei::standVon(Plandateiname(jahr));
    const Planlesung lesung = LesePlandatei(jahr);
    m_plan = lesung.plan;
    // The names label the rows in their own order, which is the category's order and not that of
    // the slots; the rest of this code converts with kategorieVonSlot and slotVonKategorie.
    QStringList namen = LesePostennamen(m_namensdatei).mid(0, PlanPosten);
    for (QString &n : namen)
        n = OhneFuellung(std::move(n));

    auto *titel = new QLabel(QStringLiteral("Plan %1").arg(jahr), this);
    titel->setObjectName(QStringLiteral("jahr"));
    m_speichern = new QPushButton(QStringLiteral("Speichern"), this);
    m_speichern->setObjectName(QStringLiteral("speichern"));
    m_speichern->setToolTip(QStringLiteral("Speichert den Plan als %1 (Strg+S)").arg(Plandateiname(jahr)));
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(titel);
    kopf->addStretch();
    kopf->addWidget(m_speichern);

    // --- the plan ---
    auto *planSeite = new QWidget;
    auto *ausVorjahr = new QPushButton(QStringLiteral("Ist des Vorjahres"), planSeite);
    ausVorjahr->setObjectName(QStringLiteral("ausVorjahr"));
    ausVorjahr->setToolTip(QStringLiteral("Füllt den Plan mit den Beträgen der Monatsdateien von %1").arg(jahr - 1));
    auto *ausDurchschnitt = new QPushButton(QStringLiteral("Durchschnitt der letzten 12 Monate"), planSeite);
    ausDurchschnitt->setObjectName(QStringLiteral("ausDurchschnitt"));
    ausDurchschnitt->setToolTip(
        QStringLiteral("Füllt jeden Monat mit dem Durchschnitt der Monate mit Einträgen bis zum gewählten Monat"));
    auto *kopieren = new QPushButton(QStringLiteral("Monat auf die folgenden kopieren"), planSeite);
    kopieren->setObjectName(QStringLiteral("monatKopieren"));
    kopieren->setToolTip(QStringLiteral("Kopiert den Monat der gewählten Zelle auf alle folgenden Monate"));
    auto *fuellen = new QHBoxLayout;
    fuellen->addWidget(ausVorjahr);
    fuellen->addWidget(ausDurchschnitt);
    fuellen->addWidget(kopieren);
    fuellen->addStretch();

    // Column 0 is "jeden Monat" and columns 1 to 12 are the months, so a column's number is its
    // month's number.
    m_tabelle = new QTableWidget(PlanPosten, 13, planSeite);
    m_tabelle->setObjectName(QStringLiteral("plan"));
    m_tabelle->setAccessibleName(QStringLiteral("Plan %1").arg(jahr));
    m_tabelle->setAccessibleDescription(
        QStringLiteral("Ein getippter Betrag ersetzt die Zelle, Entf löscht sie; „jeden Monat“ gilt für alle zwölf"));
    QStringList spalten{QStringLiteral("jeden Monat")};
    for (int m = 1; m <= 12; ++m)
        spalten << Monatsname(m);
    m_tabelle->setHorizontalHeaderLabels(spalten);
    m_tabelle->setVerticalHeaderLabels(namen);
    m_tabelle->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                               | QAbstractItemView::EditKeyPressed);
    // Expenses above, income below the line.
    m_tabelle->setItemDelegate(new Plandelegat({Blatt::AnzahlAusgaben}, m_tabelle));
    m_tabelle->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it

    m_fehlerText = new QLabel(planSeite);
    m_fehlerText->setObjectName(QStringLiteral("fehlerText"));
    m_fehlerText->setWordWrap(true);
    m_fehlerzeilen = new QPlainTextEdit(planSeite);
    m_fehlerzeilen->setObjectName(QStringLiteral("fehlerzeilen"));
    m_fehlerzeilen->setAccessibleName(QStringLiteral("Nicht lesbare Zeilen der Plandatei"));
    m_fehlerzeilen->setMaximumHeight(90);
    m_fehlerzeilen->setTabChangesFocus(true);
    m_uebernehmen = new QPushButton(QStringLiteral("Übernehmen"), planSeite);
    m_uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    m_fehlerText->setBuddy(m_fehlerzeilen);
    auto *fehlerzeile = new QHBoxLayout;
    fehlerzeile->addWidget(m_fehlerzeilen, 1);
    fehlerzeile->addWidget(m_uebernehmen, 0, Qt::AlignTop);

    auto *planSpalte = new QVBoxLayout(planSeite);
    planSpalte->addLayout(fuellen);
    planSpalte->addWidget(m_tabelle, 1);
    planSpalte->addWidget(m_fehlerText);
    planSpalte->addLayout(fehlerzeile);

    // --- plan and actual ---
    auto *vergleichSeite = new QWidget;
    auto *monatText = new QLabel(QStringLiteral("&Monat:"), vergleichSeite);
    m_monat = new QComboBox(vergleichSeite);
    m_monat->setObjectName(QStringLiteral("monat"));
    for (int m = 1; m <= 12; ++m)
        m_monat->addItem(QStringLiteral("%1 %2").arg(Monatsname(m)).arg(jahr));
    // The box counts from 0: month 11 is index 10. A month outside 1 to 12 selects the nearest
    // end.
    m_monat->setCurrentIndex(std::clamp(monat, 1, 12) - 1);
    monatText->setBuddy(m_monat);
    auto *drucken = new QPushButton(QStringLiteral("Drucken"), vergleichSeite);
    drucken->setObjectName(QStringLiteral("drucken"));
    auto *csv = new QPushButton(QStringLiteral("Als CSV speichern …"), vergleichSeite);
    csv->setObjectName(QStringLiteral("alsCsv"));
    auto *pdf = new QPushButton(QStringLiteral("Als PDF speichern …"), vergleichSeite);
    pdf->setObjectName(QStringLiteral("alsPdf"));
    auto *vergleichKopf = new QHBoxLayout;
    vergleichKopf->addWidget(monatText);
    vergleichKopf->addWidget(m_monat);
    vergleichKopf->addStretch();
    vergleichKopf->addWidget(csv);
    vergleichKopf->addWidget(pdf);
    vergleichKopf->addWidget(drucken);

    m_vergleichstabelle = new QTableWidget(VergleichZeilen + 1, int(k_vergleichsspalten.size()), vergleichSeite);
    m_vergleichstabelle->setObjectName(QStringLiteral("vergleich"));
    m_vergleichstabelle->setAccessibleName(QStringLiteral("Plan und Ist"));
    m_vergleichstabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vergleichstabelle->setTabKeyNavigation(false);
    m_vergleichstabelle->setHorizontalHeaderLabels(k_vergleichsspalten);
    m_vergleichstabelle->setVerticalHeaderLabels(namen
                                                 + QStringList{QStringLiteral("Summe Ausgaben"),
                                                               QStringLiteral("Summe Einnahmen"),
                                                               QStringLiteral("Sparquote")});
    // Lines above the first income and above the first of the two sums, which take the last two
    // rows before the savings rate.
    m_vergleichstabelle->setItemDelegate(
        new Plandelegat({Blatt::AnzahlAusgaben, VergleichZeilen - 2}, m_vergleichstabelle));
    auto *legende = new QLabel(QStringLiteral("! Ausgabe über dem Plan, Einnahme unter dem Plan. "
                                              "„bis Monat“: die Monate mit Einträgen von Januar bis zum Monat."),
                               vergleichSeite);
    legende->setObjectName(QStringLiteral("legende"));
    legende->setWordWrap(true);
    auto *hinweis = new QLabel(vergleichSeite);
    hinweis->setObjectName(QStringLiteral("vergleichHinweis"));
    hinweis->setWordWrap(true);
    auto *vergleichSpalte = new QVBoxLayout(vergleichSeite);
    vergleichSpalte->addLayout(vergleichKopf);
    vergleichSpalte->addWidget(m_vergleichstabelle, 1);
    vergleichSpalte->addWidget(legende);
    vergleichSpalte->addWidget(hinweis);

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("seiten"));
    m_seiten->addTab(planSeite, QStringLiteral("&Plan"));
    m_seiten->addTab(vergleichSeite, QStringLiteral("Plan &und Ist"));
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addWidget(m_seiten, 1);

    // Handlers run through sicher because an exception must not leave a slot and pass through Qt's
    // event loop.
    connect(m_tabelle, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *item) { sicher([this, item] { zelleGeaendert(item); }); });
    // With Qt::WidgetShortcut the key acts only while the table itself has the focus. In an open
    // cell editor Entf still deletes a character and not the whole selection.
    auto *entf = new QShortcut(QKeySequence::Delete, m_tabelle, nullptr, nullptr, Qt::WidgetShortcut);
    connect(entf, &QShortcut::activated, this, [this] { sicher([this] { leereAuswahl(); }); });
    auto *strgS = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // Goes through the button, so that Strg+S is held back by the same condition as a click.
    connect(strgS, &QShortcut::activated, this, [this] {
        if (m_speichern->isEnabled())
            m_speichern->click();
    });
    connect(m_speichern, &QPushButton::clicked, this, [this] { sicher([this] { speichere(); }); });
    connect(ausVorjahr, &QPushButton::clicked, this, [this] { sicher([this] { fuelleAusVorjahr(); }); });
    connect(ausDurchschnitt, &QPushButton::clicked, this, [this] { sicher([this] { fuelleAusDurchschnitt(); }); });
    connect(kopieren, &QPushButton::clicked, this, [this] { sicher([this] { kopiereMonat(); }); });
    connect(m_uebernehmen, &QPushButton::clicked, this, [this] { sicher([this] { uebernimmFehlerzeilen(); }); });
    connect(m_fehlerzeilen, &QPlainTextEdit::textChanged, this, &Planfenster::pruefeSpeichern);
    connect(m_monat, &QComboBox::currentIndexChanged, this, [this] { sicher([this] { zeigeVergleich(); }); });
    // Page 1 is "Plan und Ist" by the order of the addTab calls; setzeGeaendert relies on the same
    // number.
    connect(m_seiten, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == 1)
            sicher([this] { zeigeVergleich(); });
    });
    // Each request computes the comparison once, from the plan and the month
    // files as they are now, shows it and hands that to print, PDF or CSV.
    const auto gibAus = [this](void (Planfenster::*ausgabe)(const Planvergleich &)) {
        // The returned handler copies the member pointer, as it is called long after gibAus has
        // gone out of scope.
        return [this, ausgabe] { sicher([this, ausgabe] { (this->*ausgabe)(neuerVergleich()); }); };
    };
    connect(drucken, &QPushButton::clicked, this, gibAus(&Planfenster::druckeVergleich));
    connect(csv, &QPushButton::clicked, this, gibAus(&Planfenster::speichereCsv));
    connect(pdf, &QPushButton::clicked, this, gibAus(&Planfenster::speicherePdf));

    // Lines of the file that could not be read: shown to be corrected here;
    // until then the plan is not saved over them.
    QStringList fehlerzeilen;
    QStringList meldungen;
    // The field gets only the lines' text, to be edited, while the label above it explains what is
    // wrong with each.
    for (const Planzeilenfehler &f : lesung.fehler) {
        fehlerzeilen << f.text;
        meldungen << PlanfehlerText(jahr, f);
    }
    m_fehlerText->setText(
        QStringLiteral("Diese Zeilen der Plandatei können nicht gelesen werden und gelten nicht:\n%1\nBerichtige oder "
                       "lösche sie hier und klicke „Übernehmen“; bis dahin wird der Plan nicht gespeichert.")
            .arg(meldungen.join(u'\n')));
    m_fehlerzeilen->setPlainText(fehlerzeilen.join(u'\n'));
    m_fehlerText->setVisible(!lesung.fehler.isEmpty());
    m_fehlerzeilen->setVisible(!lesung.fehler.isEmpty());
    m_uebernehmen->setVisible(!lesung.fehler.isEmpty());
    // Set before the first zeigeVergleich, which writes its hints into this label.
    m_vergleichHinweis = hinweis;
    pruefeSpeichern();
    zeigePlan();
    zeigeVergleich();
    Nebenfenster::schliesstMitTasten(this);
}

// Passes this window on, so that messages from a handler belong to it.
void Planfenster::sicher(const std::function<void()> &handler) { Meldungen::sicher(this, handler); }

void Planfenster::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // The mark's colour follows the palette, light or dark.
    if (e->type() == QEvent::PaletteChange && m_vergleichHinweis)
        sicher([this] { zeigeVergleich(); });
}

void Planfenster::closeEvent(QCloseEvent *e)
{
    // Ignoring the event keeps the window open; callers that close it learn from close() returning
    // false that the user declined. Without changes it closes without a question.
    if (m_geaendert
        && Meldungen::frage(this, QString::fromUtf8(VerwerfenFrage), Meldungen::Antwort::Nein)
               == Meldungen::Antwort::Nein) {
        e->ignore();
        return;
    }
    e->accept();
}

// --- the plan -----------------------------------------------------------------

void Planfenster::zeigePlan()
{
    // Redraws the whole table from m_plan and gives each cell an item, which leereAuswahl needs,
    // as selectedItems lists only cells that have one.
    for (int slot = 1; slot <= PlanPosten; ++slot)
        zeigeZeile(slot);
    // Every column as wide as its amounts; what the window cannot show scrolls.
    Nebenfenster::passeSpaltenAn(m_tabelle);
}

void Planfenster::zeigeZeile(int slot)
{
    // Setting a text sends itemChanged just as typing does. While m_fuellt is true zelleGeaendert
    // ignores it; otherwise each redraw would be taken for an edit and redraw the row again. The
    // earlier value is put back at the end, so a call from within another filling does not end
    // that one's protection.
    const bool vorher = std::exchange(m_fuellt, true);
    const int zeile = Blatt::kategorieVonSlot(slot);
    const auto setze = [&](int spalte, const std::optional<Betrag> &b) {
        QTableWidgetItem *item = m_tabelle->item(zeile, spalte);
        // Items are made once and then reused, so a redraw keeps the selection and the current
        // cell.
        if (!item) {
            item = zelle(QString());
            m_tabelle->setItem(zeile, spalte, item);
        }
        item->setText(zelltext(b));
    };
    // "jeden Monat" is not stored: m_plan derives it from the twelve months, so it has to be
    // redrawn whenever one of them changes.
    setze(k_spalteJeden, m_plan.jedenMonat(slot));
    for (int m = 1; m <= 12; ++m)
        setze(m, m_plan.fuer(slot, m));
    m_fuellt = vorher;
}

void Planfenster::zelleGeaendert(QTableWidgetItem *item)
{
    // Takes an edited cell into the plan. Its text is read as an amount and set for one month or
    // for all twelve, then the row is redrawn in the usual format. Typing 50 in column 3 sets
    // March alone; in column 0 it sets January to December.
    if (m_fuellt)
        return;
    const int slot = Blatt::slotVonKategorie(item->row());
    const int spalte = item->column();
    const QString text = item->text().trimmed();
    // Stays empty when the cell was cleared, which deletes the amount; that differs from a typed
    // 0, which is an amount.
    std::optional<Betrag> betrag;
    if (!text.isEmpty()) {
        // Read as the main window's entry field reads an amount.
        try {
            betrag = KuerzeAufCent(LeseBetrag(text));
        } catch (const Ausnahme &) {
            // The plan still has the old amount, so redrawing the row takes the invalid text away
            // before the message appears.
            zeigeZeile(slot);
            Meldungen::hinweis(this, QStringLiteral("Keine gültige Eingabe!"));
            return;
        }
    }
    if (spalte == k_spalteJeden) {
        for (int m = 1; m <= 12; ++m)
            m_plan.setze(slot, m, betrag);
    } else {
        m_plan.setze(slot, spalte, betrag);
    }
    setzeGeaendert(true);
    // The whole row, as a changed month can also change its "jeden Monat" cell.
    zeigeZeile(slot);
}

void Planfenster::leereAuswahl()
{
    bool geleert = false;
    // Only m_plan changes inside the loop; the table is redrawn once after it. A selected "jeden
    // Monat" cell clears the post's twelve months, even where these are not selected themselves.
    for (QTableWidgetItem *item : m_tabelle->selectedItems()) {
        const int slot = Blatt::slotVonKategorie(item->row());
        if (item->column() == k_spalteJeden) {
            for (int m = 1; m <= 12; ++m)
                m_plan.setze(slot, m, std::nullopt);
        } else {
            m_plan.setze(slot, item->column(), std::nullopt);
        }
        geleert = true;
    }
    // Without a selected cell the plan must not count as changed, or closing the window would ask
    // for nothing.
    if (!geleert)
        return;
    setzeGeaendert(true);
    zeigePlan();
}

void Planfenster::uebernimm(const Plan &gefuellt)
{
    // Posts that `gefuellt` does not plan keep their present amounts. For the others the whole
    // entry is replaced and not merged month by month, so a month that is empty in `gefuellt`
    // becomes empty here too. The entries are indexed by category, hence the conversion from the
    // slot.
    for (int slot = 1; slot <= PlanPosten; ++slot)
        if (gefuellt.geplant(slot))
            m_plan.betrag[size_t(Blatt::kategorieVonSlot(slot))] =
                gefuellt.betrag[size_t(Blatt::kategorieVonSlot(slot))];
    setzeGeaendert(true);
    zeigePlan();
}

void Planfenster::fuelleAusVorjahr()
{
    const Plan vorjahr = PlanAusVorjahr(m_jahr);
    // An empty plan would change no amount yet still mark the window as changed, so it ends with a
    // message.
    if (vorjahr == Plan()) {
        Meldungen::hinweis(this, QStringLiteral("Die Monatsdateien von %1 enthalten keine Beträge.").arg(m_jahr - 1));
        return;
    }
    uebernimm(vorjahr);
}

void Planfenster::fuelleAusDurchschnitt()
{
    // The month comes from the box on the other page, not from the selected cell of the plan; its
    // index counts from 0, so index 10 means November.
    const int monat = m_monat->currentIndex() + 1;
    const auto schnitt = PlanAusDurchschnitt(m_jahr, monat);
    // No value means that there was no month to average; the plan stays as it is.
    if (!schnitt) {
        Meldungen::hinweis(this, QStringLiteral("In den 12 Monaten bis %1 %2 gibt es keinen Monat mit Einträgen.")
                                     .arg(Monatsname(monat))
                                     .arg(m_jahr));
        return;
    }
    uebernimm(*schnitt);
}

void Planfenster::kopiereMonat()
{
    const int monat = m_tabelle->currentColumn();
    // Rejects -1 (no current cell), 0 ("jeden Monat") and 12, as no month follows December.
    if (monat < 1 || monat >= 12) {
        Meldungen::hinweis(this, QStringLiteral("Wähle zuerst eine Zelle eines Monats von Januar bis November."));
        return;
    }
    // Copies for every post and not just for the row of the selected cell. With March selected,
    // months 4 to 12 take March's value; where March is empty, they are emptied.
    for (int slot = 1; slot <= PlanPosten; ++slot)
        for (int m = monat + 1; m <= 12; ++m)
            m_plan.setze(slot, m, m_plan.fuer(slot, monat));
    setzeGeaendert(true);
    zeigePlan();
}

void Planfenster::uebernimmFehlerzeilen()
{
    // Reads the field as if it were a plan file. Readable lines go into m_plan, each replacing the
    // whole entry of its post, and only the lines that still fail stay in the field. Clicking
    // again therefore does not apply a line twice.
    const Planlesung l = LesePlantext(m_fehlerzeilen->toPlainText());
    for (int slot = 1; slot <= PlanPosten; ++slot)
        if (l.plan.geplant(slot))
            m_plan.betrag[size_t(Blatt::kategorieVonSlot(slot))] = l.plan.betrag[size_t(Blatt::kategorieVonSlot(slot))];
    // Lines that were merely deleted add nothing to the plan, so they do not mark it as changed.
    if (!(l.plan == Plan()))
        setzeGeaendert(true);
    zeigePlan();
    QStringList zeilen;
    QStringList meldungen;
    for (const Planzeilenfehler &f : l.fehler) {
        zeilen << f.text;
        // The number comes from reading the field's text, so it counts the lines shown there.
        meldungen << QStringLiteral("Zeile %1: %2").arg(f.zeile).arg(f.meldung);
    }
    // Setting the text sends textChanged, which runs pruefeSpeichern: once no line is left, the
    // button is enabled again.
    m_fehlerzeilen->setPlainText(zeilen.join(u'\n'));
    if (l.fehler.isEmpty()) {
        m_fehlerText->hide();
        m_fehlerzeilen->hide();
        m_uebernehmen->hide();
    } else {
        m_fehlerText->setText(QStringLiteral("Diese Zeilen können noch nicht gelesen werden:\n%1\nBerichtige oder "
                                             "lösche sie und klicke „Übernehmen“; bis dahin wird der Plan nicht "
                                             "gespeichert.")
                                  .arg(meldungen.join(u'\n')));
    }
}

// Blanks and empty lines do not hold back saving. Emptying the field by hand is enough;
// "Übernehmen" need not be clicked.
void Planfenster::pruefeSpeichern() { m_speichern->setEnabled(m_fehlerzeilen->toPlainText().trimmed().isEmpty()); }

void Planfenster::setzeGeaendert(bool geaendert)
{
    // Each change to m_plan ends here, so the title, the question on closing and a visible
    // comparison stay in step with it. A comparison that is not visible is left alone, as the
    // change of page computes it anew.
    m_geaendert = geaendert;
    const QString titel = QLatin1String(ProgrammTitel) + QStringLiteral(" - Plan %1").arg(m_jahr);
    setWindowTitle(geaendert ? titel + QStringLiteral(" (geändert)") : titel);
    if (m_seiten && m_seiten->currentIndex() == 1)
        zeigeVergleich();
}

void Planfenster::speichere()
{
    // Tested again here, so that saving does not depend on the button's state alone.
    if (!m_fehlerzeilen->toPlainText().trimmed().isEmpty())
        return;
    // A file too large for a version (none that the program writes) is asked about, as month files are.
    const auto ohneFassung = Meldungen::frageOhneFassung(this);
    // Another window or program may have written the plan since this window read it.
    const QString name = Plandateiname(m_jahr);
    // Compares the file as it is now with the stamp from the last reading or saving. Nein leaves
    // the file and the unsaved changes as they are.
    if (Zeilendatei::standVon(name) != m_stand
        && Meldungen::frage(this, QStringLiteral("Die Datei wurde inzwischen außerhalb dieses Fensters geändert! "
                                                 "Trotzdem speichern?"))
               == Meldungen::Antwort::Nein)
        return;
    // When nothing was saved, the window stays marked as changed and no signal is sent.
    if (!SpeicherePlan(m_plan, m_jahr, ohneFassung))
        return;
    // The save itself changed the file; without a new stamp the next save would ask about this
    // window's own writing.
    m_stand = Zeilendatei::standVon(name);
    setzeGeaendert(false);
    emit gespeichert(m_jahr);
}

// --- plan and actual ----------------------------------------------------------

void Planfenster::zeigeVergleich()
{
    // Computes the comparison for the month in the box and builds the cells anew. m_plan is passed
    // as it stands in the window, saved or not. The forecast fills its own column afterwards and
    // adds to the hints below the table.
    const int monat = m_monat->currentIndex() + 1;
    m_vergleich = ErstellePlanvergleich(m_jahr, monat, m_plan, m_namensdatei);
    // Against the plan: a colour that stands out on light and dark palettes,
    // bold, a "!" after the amount and words for screen readers.
    const QColor warnfarbe = IstDunkel(palette()) ? QColor(0xff, 0x8c, 0x8c) : QColor(0xb0, 0x00, 0x00);
    const auto betrag = [](const std::optional<Betrag> &b) { return b ? Anzeigetext(*b) : QString(); };
    const auto setze = [this](int zeile, int spalte, QTableWidgetItem *item) {
        m_vergleichstabelle->setItem(zeile, spalte, item);
    };
    const auto abweichung = [&](const std::optional<Betrag> &b, bool auffaellig, bool ausgabe) {
        if (!b || !auffaellig) {
            // Aligned with the marked amounts; heard without the blanks.
            auto *item = zelle(betrag(b) + (b ? QStringLiteral("  ") : QString()));
            item->setData(Qt::AccessibleTextRole, betrag(b));
            return item;
        }
        const QString wort = ausgabe ? QStringLiteral("über dem Plan") : QStringLiteral("unter dem Plan");
        auto *item = zelle(Anzeigetext(*b) + QStringLiteral(" !"));
        item->setForeground(warnfarbe);
        QFont fett = m_vergleichstabelle->font();
        fett.setBold(true);
        item->setFont(fett);
        item->setToolTip(wort);
        item->setData(Qt::AccessibleTextRole, Anzeigetext(*b) + QStringLiteral(", ") + wort);
        return item;
    };
    constexpr int v = k_ersteVergleichsspalte;
    for (int i = 0; i < VergleichZeilen; ++i) {
        const Vergleichszeile &z = m_vergleich.zeilen[size_t(i)];
        // Column 0 is the plan and column 1 is left to zeigePrognose; from v = 2 on come the
        // actual amounts, so v + 6 = 8 is the last of the nine columns.
        setze(i, 0, zelle(betrag(z.plan)));
        setze(i, v, zelle(betrag(z.ist)));
        setze(i, v + 1, abweichung(z.abweichung, z.auffaellig, z.ausgabe));
        setze(i, v + 2, zelle(ProzentText(z.prozent)));
        setze(i, v + 3, zelle(betrag(z.planBis)));
        setze(i, v + 4, zelle(betrag(z.istBis)));
        setze(i, v + 5, abweichung(z.abweichungBis, z.auffaelligBis, z.ausgabe));
        setze(i, v + 6, zelle(betrag(z.istVorjahr)));
    }
    const Sparquote &q = m_vergleich.sparquote;
    // The outer optional tells whether the column has a savings rate at all, the inner one whether
    // it could be computed. Columns with {} stay blank, while an empty inner value goes to
    // SparquoteText, which chooses the wording.
    const std::array<std::optional<std::optional<std::int64_t>>, 9> quoten{q.plan,    {},       q.ist, {},          {},
                                                                           q.planBis, q.istBis, {},    q.istVorjahr};
    for (int s = 0; s < 9; ++s)
        setze(k_zeileSparquote, s, zelle(quoten[size_t(s)] ? SparquoteText(*quoten[size_t(s)]) : QString()));

    QStringList hinweise;
    zeigePrognose(monat, hinweise);
    if (!m_vergleich.monatGelesen)
        hinweise << QStringLiteral("Für %1 %2 gibt es keine lesbare Monatsdatei.").arg(Monatsname(monat)).arg(m_jahr);
    for (const QString &f : std::as_const(m_vergleich.fehler))
        hinweise << QStringLiteral("Beschädigt, nicht gezählt: ") + f;
    if (m_vergleichHinweis)
        m_vergleichHinweis->setText(hinweise.join(u'\n'));
    Nebenfenster::passeSpaltenAn(m_vergleichstabelle);
}

void Planfenster::zeigePrognose(int monat, QStringList &hinweise)
{
    // Emptied first, because the function can end early in several places and would otherwise
    // leave the forecast of the month chosen before.
    for (int i = 0; i < VergleichZeilen; ++i)
        m_vergleichstabelle->setItem(i, k_spalteProg, zelle(QString()));
    m_prognose.reset();
    // Only the month that was open when this window was made has a forecast; for others the column
    // stays blank without a hint.
    if (monat != m_offenerMonat)
        return;
    const JahrMonatWert jm{m_jahr, monat};
    // A failure here becomes a hint below the table, so the comparison itself can still be shown.
    // m_prognose is assigned last and thus stays empty when one of the steps before it raises an
    // error.
    try {
        const QStringList kategorien = Kategorienamen(m_namensdatei);
        const QList<Journalzeile> bisher = LeseMonatsjournal(StammVon(m_jahr, monat), kategorien);
        const std::optional<QDate> heute = HeuteDerPrognose(jm, bisher);
        // Without a day to forecast from, the hint says what has to be read in first.
        if (!heute) {
            hinweise << QStringLiteral("Prognose: Für %1 %2 sind noch keine Umsätze der Bank eingelesen (Strg+I im "
                                       "Hauptfenster); aus ihnen und den früheren Monaten entsteht die Prognose.")
                            .arg(Monatsname(monat))
                            .arg(m_jahr);
            return;
        }
        // "." is the current directory, where the program keeps its month files.
        const QList<Verlaufsmonat> frueher = VerlaufImOrdner(QStringLiteral("."), jm, kategorien);
        m_prognose = ErstellePrognose(jm, *heute, bisher, frueher, FestzahlungenAmTag(jm, *heute, bisher, frueher));
    } catch (const Ausnahme &e) {
        hinweise << QStringLiteral("Keine Prognose: ") + e.meldung();
        return;
    }
    const Monatsprognose &p = *m_prognose;
    const auto zeige = [this](int zeile, const Prognosewert &w) {
        auto *item = zelle(Prognosetext(w));
        const QString worte = Prognoseerklaerung(w);
        // The tooltip's words are also set as the accessible description, so that they reach users
        // of a screen reader.
        item->setToolTip(worte);
        item->setData(Qt::AccessibleTextRole, Prognosetext(w));
        item->setData(Qt::AccessibleDescriptionRole, worte);
        m_vergleichstabelle->setItem(zeile, k_spalteProg, item);
    };
    // Slots count from 1, hence k + 1. Categories without anything to forecast keep the blank cell
    // set at the start.
    for (int k = 0; k < Blatt::AnzahlAusgaben; ++k) {
        if (p.ausgabe[size_t(k)].etwas())
            zeige(Blatt::kategorieVonSlot(Blatt::ausgabeSlot(k + 1)), p.ausgabe[size_t(k)]);
        if (p.einnahme[size_t(k)].etwas())
            zeige(Blatt::kategorieVonSlot(Blatt::einnahmeSlot(k + 1)), p.einnahme[size_t(k)]);
    }
    // The last two comparison rows are the sums, first expenses, then income.
    zeige(VergleichZeilen - 2, p.ausgaben);
    zeige(VergleichZeilen - 1, p.einnahmen);
    QString satz = QStringLiteral("Prognose für %1 %2 am %3: aus den eingelesenen Umsätzen bis zu diesem Tag, den "
                                  "noch fälligen festen Kosten und %4. ")
                       .arg(Monatsname(monat))
                       .arg(m_jahr)
                       .arg(p.heute.toString(QStringLiteral("dd.MM.yyyy")))
                       .arg(FruehereMonate(p.verlaufsmonate));
    // The sentence gives a percentage for the range only where it is calibrated, and calls it
    // rough otherwise.
    satz += p.ausgaben.kalibriert
                ? QStringLiteral("Die Spanne in Klammern hält in %1 % der Monate.").arg(PrognoseAbdeckung)
                : QStringLiteral("Die Spanne in Klammern ist grob: zu wenige frühere Monate, um sie zu prüfen.");
    // Expenses without a category have no row in the table, so their forecast is named in the
    // sentence when it is not zero.
    const Betrag offen = p.ausgabe[PrognoseOhneKategorie].prognose;
    if (offen != Betrag())
        satz += QStringLiteral(" Nicht zugeordnet und in keiner Zeile: %1 der Ausgaben.").arg(Anzeigetext(offen));
    hinweise.prepend(satz);
}

const Planvergleich &Planfenster::neuerVergleich()
{
    // Refreshes the page too, so what is printed or saved is what the window shows. The reference
    // is to m_vergleich itself, whose content the next zeigeVergleich replaces.
    zeigeVergleich();
    return m_vergleich;
}

void Planfenster::druckeVergleich(const Planvergleich &v)
{
    Drucker drucker;
    drucker.setzeQuerformat();
    // The lines are made from `v` before printing starts, so a refresh of the comparison meanwhile
    // does not change them.
    drucker.drucke(PlanvergleichAlsZeilen(v), vergleichstitel());
}

void Planfenster::speicherePdf(const Planvergleich &v)
{
    // Uses the same lines as the printout; they and the proposed name are ready before the call
    // begins.
    SpeichereAlsPdf(this, PlanvergleichAlsZeilen(v), vergleichstitel(), vorschlag(v, "pdf"));
}

void Planfenster::speichereCsv(const Planvergleich &v)
{
    // The CSV has its own conversion from the same comparison and does not read the table's cells,
    // whose texts carry marks such as "!".
    SpeichereAlsCsv(this, PlanvergleichAlsCsv(v), vorschlag(v, "csv"));
}
