/*
 * Judges the mark from what the two widgets show at the moment of asking and keeps no result of
 * its own; a row must therefore hold its new text before it is coloured.
 */
#include "korrekturmarke.h"

#include "ledger/blatt.h"
#include "ui/farbschema.h"

#include <QAbstractButton>
#include <QListWidget>

namespace {
const int k_zeile = Blatt::zeileVon(Blatt::Korrekturslot);
} // namespace

Korrekturmarke::Korrekturmarke(const QListWidget *ausWerte, const QAbstractButton *autokorrektur)
    : m_ausWerte(ausWerte)
    , m_autokorrektur(autokorrektur)
{}

bool Korrekturmarke::gesetzt() const
{
    // Null while the list has no such row yet, which counts as unmarked.
    const QListWidgetItem *zeile = m_ausWerte->item(k_zeile);
    return m_autokorrektur->isChecked() && zeile && zeile->text().trimmed().startsWith(u'-');
}

void Korrekturmarke::faerbe(QListWidgetItem *zeile, int k) const
{
    if (k != k_zeile)
        return;
    if (gesetzt()) {
        zeile->setForeground(IstDunkel(m_ausWerte->palette()) ? QColor(0xff, 0x6b, 0x6b) : QColor(0xc0, 0x00, 0x00));
    } else if (!zeile->data(Qt::ForegroundRole).isNull()) {
        // An empty value gives the row back the palette's colour; a row without a colour of its
        // own is left alone.
        zeile->setData(Qt::ForegroundRole, QVariant());
    }
}

QStringList Korrekturmarke::hinweis(int slot) const
{
    if (slot != Blatt::Korrekturslot || !gesetzt())
        return {};
    return {QStringLiteral("Von der Autokorrektur gebucht: die Kontostände erklären diesen Betrag nicht.")};
}
