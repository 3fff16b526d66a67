// The history of bookings behind undo and redo: the sheet as it was before
// each booking, back to when it was begun or loaded.
#pragma once

#include "ledger/blatt.h"

#include <QList>

class Verlauf
{
public:
    // Forgets everything: a sheet begun, loaded or cleared.
    void Leere();
    // Called before a booking: the sheet as it stands can be returned to.
    // A new booking ends what could be redone.
    void VorBuchung(const Blatt &blatt);
    // Takes back the last booking; false when there is none.
    bool Rueckgaengig(Blatt &blatt);
    // Books again what was taken back last; false when there is nothing.
    bool Wiederholen(Blatt &blatt);
    // Right after VorBuchung, for a booking that did not happen: undo and
    // redo are again what they were before it.
    void Verwirf();

private:
    // Returns the sheet to the last state of `von`, keeping the present one in `nach`.
    bool Schritt(QList<Blatt::Aufnahme> &von, QList<Blatt::Aufnahme> &nach, Blatt &blatt);

    QList<Blatt::Aufnahme> m_zurueck;
    QList<Blatt::Aufnahme> m_vor;
    // What could be redone before the last VorBuchung, kept for Verwirf
    // until the next call that changes the history.
    QList<Blatt::Aufnahme> m_vorDavor;
};
