#include "verlauf.h"

void Verlauf::Leere()
{
    m_zurueck.clear();
    m_vor.clear();
}

void Verlauf::VorBuchung(const Blatt &blatt)
{
    m_zurueck.append(blatt.Nimm());
    m_vor.clear();
}

void Verlauf::Verwirf()
{
    if (!m_zurueck.isEmpty())
        m_zurueck.removeLast();
}

bool Verlauf::Schritt(QList<Blatt::Aufnahme> &von, QList<Blatt::Aufnahme> &nach, Blatt &blatt)
{
    if (von.isEmpty())
        return false;
    nach.append(blatt.Nimm());
    blatt.Setze(von.takeLast());
    return true;
}

bool Verlauf::Rueckgaengig(Blatt &blatt) { return Schritt(m_zurueck, m_vor, blatt); }

bool Verlauf::Wiederholen(Blatt &blatt) { return Schritt(m_vor, m_zurueck, blatt); }
