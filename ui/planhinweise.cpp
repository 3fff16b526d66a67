/*
 * Keeps the tooltip and the accessible description of the rows in two value lists in step with the
 * plan of one month. setzeMonat reads the plan into an array held by category, and each refresh
 * builds a row's hint from that array, the amount asked for through a callback and the further
 * parts. Refreshes start from two sides: a new month, a saved plan or a new source of parts renews
 * both lists, while a change signalled by a list's model renews the rows concerned.
 */
#include "planhinweise.h"

#include "base/fehler.h"
#include "ledger/blatt.h"
#include "report/planvergleich.h"

#include <QListWidget>

Planhinweise::Planhinweise(QListWidget *ausWerte, QListWidget *einWerte, std::function<Betrag(int)> ist,
                           std::function<QString(int)> name, QObject *eltern)
    : QObject(eltern)
    , m_aus(ausWerte)
    , m_ein(einWerte)
    , m_ist(std::move(ist))
    , m_name(std::move(name))
{
    // A row written or added: its hint follows its amount. The hint's own
    // change (tooltip, description) is no change of the row's text.
    for (const auto &[liste, erster] :
         {std::pair{m_aus, Blatt::ausgabeSlot(1)}, std::pair{m_ein, Blatt::ErsteEinnahme}}) {
        connect(liste->model(), &QAbstractItemModel::dataChanged, this,
                [this, liste = liste, erster = erster](const QModelIndex &von, const QModelIndex &bis,
                                                       const QList<int> &rollen) {
                    // An empty role list in dataChanged means that anything may have changed, so
                    // it counts as a change of the text.
                    if (rollen.isEmpty() || rollen.contains(Qt::DisplayRole))
                        erneuereZeilen(liste, erster, von.row(), bis.row());
                });
        connect(liste->model(), &QAbstractItemModel::rowsInserted, this,
                [this, liste = liste, erster = erster](const QModelIndex &, int von, int bis) {
                    erneuereZeilen(liste, erster, von, bis);
                });
    }
}

void Planhinweise::setzeMonat(int jahr, int monat)
{
    m_jahr = jahr;
    m_monat = monat;
    // Emptied before reading, so that a failed read leaves no amounts of the month shown before.
    m_plan = {};
    try {
        const Plan plan = LesePlandatei(jahr).plan;
        // Slots count from 1, while the array is held by category; hinweis must convert the slot
        // in the same way to find the amount again.
        for (int slot = 1; slot <= PlanPosten; ++slot)
            m_plan[size_t(Blatt::kategorieVonSlot(slot))] = plan.fuer(slot, monat);
    } catch (const Ausnahme &) {
        // A plan that cannot be read is no plan for the rows; the plan window says why.
    }
    erneuere();
}

void Planhinweise::ladeNeu(int jahr)
{
    // m_monat is 0 until setzeMonat has run, and a plan saved for another year does not touch the
    // rows.
    if (jahr == m_jahr && m_monat > 0)
        setzeMonat(m_jahr, m_monat);
}

void Planhinweise::setzeWeitereTeile(std::function<QStringList(int)> teile)
{
    m_weitere = std::move(teile);
    erneuere();
}

QString Planhinweise::hinweis(int slot) const
{
    // Without a planned amount the plan's part is empty and m_ist is not asked; the further parts
    // are still passed on.
    const auto &plan = m_plan.at(size_t(Blatt::kategorieVonSlot(slot)));
    return Zeilenhinweis(plan ? Planhinweis(*plan, m_ist(slot)) : QString(),
                         m_weitere ? m_weitere(slot) : QStringList());
}

void Planhinweise::erneuere()
{
    erneuereZeilen(m_aus, Blatt::ausgabeSlot(1), 0, m_aus->count() - 1);
    erneuereZeilen(m_ein, Blatt::ErsteEinnahme, 0, m_ein->count() - 1);
}

void Planhinweise::erneuereZeilen(QListWidget *liste, int erster, int von, int bis)
{
    // Row 0 stands for the slot `erster`, row 3 for `erster` + 3. The range is cut to rows that
    // exist and have a slot; an empty list is passed with `bis` -1 and gives no pass.
    for (int zeile = std::max(von, 0); zeile <= bis && zeile < liste->count() && zeile < Blatt::AnzahlAusgaben;
         ++zeile) {
        QListWidgetItem *item = liste->item(zeile);
        const QString text = hinweis(erster + zeile);
        const QString name = m_name(erster + zeile);
        const QString beschreibung = text.isEmpty() ? name : name + u'\n' + text;
        // Only what differs is set: a row is repainted only when its hint changed.
        if (item->toolTip() != text)
            item->setToolTip(text);
        if (item->data(Qt::AccessibleDescriptionRole).toString() != beschreibung)
            item->setData(Qt::AccessibleDescriptionRole, beschreibung);
    }
}
