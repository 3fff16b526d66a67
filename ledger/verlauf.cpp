/*
 * Undo and redo are one move over two stacks of sheet snapshots: the present state goes onto one,
 * the newest of the other is restored.
 */
#include "verlauf.h"

#include <utility>

void Verlauf::leere()
{
    m_zurueck.clear();
    m_vor.clear();
    m_vorDavor.clear();
}

void Verlauf::vorBuchung(const Blatt &blatt)
{
    m_zurueck.append(blatt.nimm());
    m_vorDavor = std::exchange(m_vor, {});
}

void Verlauf::verwirf()
{
    if (!m_zurueck.isEmpty())
        m_zurueck.removeLast();
    if (!m_vorDavor.isEmpty())
        m_vor = std::exchange(m_vorDavor, {});
}

bool Verlauf::schritt(QList<Blatt::Aufnahme> &von, QList<Blatt::Aufnahme> &nach, Blatt &blatt)
{
    // Dropped even when the step fails, so a later verwirf cannot bring back an outdated redo
    // list.
    m_vorDavor.clear();
    if (von.isEmpty())
        return false;
    nach.append(blatt.nimm());
    blatt.setze(von.takeLast());
    return true;
}

bool Verlauf::rueckgaengig(Blatt &blatt) { return schritt(m_zurueck, m_vor, blatt); }

bool Verlauf::wiederholen(Blatt &blatt) { return schritt(m_vor, m_zurueck, blatt); }
