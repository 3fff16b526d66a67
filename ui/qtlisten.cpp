#include "qtlisten.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

// Changes made by the program raise no click of the list.
int ListBoxListe::anzahl() const { return m_liste->count(); }

void ListBoxListe::haengeAn(const QString &text)
{
    const QSignalBlocker still(m_liste);
    m_liste->addItem(text);
    sprich();
    geschrieben(m_liste->count() - 1);
}

void ListBoxListe::leere()
{
    const QSignalBlocker still(m_liste);
    m_liste->clear();
    sprich();
}

QString ListBoxListe::item(int k) const { return m_liste->item(k)->text(); }

void ListBoxListe::ersetze(int k, const QString &text)
{
    const QSignalBlocker still(m_liste);
    m_liste->item(k)->setText(text);
    sprich();
    geschrieben(k);
}

void ListBoxListe::geschrieben(int k)
{
    if (m_werte && m_name && k < m_werte->count()) {
        QListWidgetItem *zeile = m_werte->item(k);
        // A row marked with a sentence of its own keeps it.
        if (const std::optional<QString> name = m_name(k); name && zeile->data(Qt::ToolTipRole).isNull())
            zeile->setData(Qt::AccessibleDescriptionRole, *name);
    }
    if (m_nachSchreiben)
        m_nachSchreiben(m_liste->item(k), k);
}

void ListBoxListe::sprich()
{
    // A one-row total is heard with its amount, not only by its name.
    if (!m_zugang.isEmpty())
        m_liste->setAccessibleName(m_zugang + QStringLiteral(": ")
                                   + (m_liste->count() > 0 ? m_liste->item(0)->text().simplified() : QString()));
}

QString LabelText::text() const { return m_label->text(); }
void LabelText::setzeText(const QString &text)
{
    m_label->setText(text);
    // A screen reader hears the caption as shown: "Trend: -150,50".
    m_label->setAccessibleName(text.simplified());
}

void WaehleNurZeile(std::initializer_list<QListWidget *> listen, QListWidget *gewaehlt, int zeile)
{
    for (QListWidget *liste : listen) {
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
}
