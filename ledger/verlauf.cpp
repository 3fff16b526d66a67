#include "verlauf.h"

#include <utility>

void Verlauf::Leere()
{
    m_zurueck.clear();
    m_vor.clear();
    m_vorDavor.clear();
}

void Verlauf::VorBuchung(const Blatt &blatt)
{
    m_zurueck.append(blatt.Nimm());
    m_vorDavor = std::exchange(m_vor, {});
}

void Verlauf::Verwirf()
{
    if (!m_zurueck.isEmpty())
        m_zurueck.removeLast();
    if (!m_vorDavor.isEmpty())
        m_vor = std::exchange(m_vorDavor, {});
}

bool Verlauf::Schritt(QList<Blatt::Aufnahme> &von, QList<Blatt::Aufnahme> &nach, Blatt &blatt)
{
    m_vorDavor.clear();
    if (von.isEmpty())
        return false;
    nach.append(blatt.Nimm());
    blatt.Setze(von.takeLast());
    return true;
}

bool Verlauf::Rueckgaengig(Blatt &blatt) { return Schritt(m_zurueck, m_vor, blatt); }

bool Verlauf::Wiederholen(Blatt &blatt) { return Schritt(m_vor, m_zurueck, blatt); }
