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

bool Verlauf::Rueckgaengig(Blatt &blatt)
{
    if (m_zurueck.isEmpty())
        return false;
    m_vor.append(blatt.Nimm());
    blatt.Setze(m_zurueck.takeLast());
    return true;
}

bool Verlauf::Wiederholen(Blatt &blatt)
{
    if (m_vor.isEmpty())
        return false;
    m_zurueck.append(blatt.Nimm());
    blatt.Setze(m_vor.takeLast());
    return true;
}
