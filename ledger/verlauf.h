// The history of bookings behind undo and redo: the sheet as it was before
// each booking, back to when it was begun or loaded.
#pragma once

#include "ledger/blatt.h"

#include <QList>

class Verlauf
{
public:
    // Forgets everything: a sheet begun, loaded or cleared.
    void leere();
    // Called before a booking: the sheet as it stands can be returned to.
    // A new booking ends what could be redone.
    void vorBuchung(const Blatt &blatt);
    // Takes back the last booking; false when there is none.
    bool rueckgaengig(Blatt &blatt);
    // Books again what was taken back last; false when there is nothing.
    bool wiederholen(Blatt &blatt);
    // Right after vorBuchung, for a booking that did not happen: undo and
    // redo are again what they were before it.
    void verwirf();

private:
    // Returns the sheet to the last state of `von`, keeping the present one in `nach`.
    bool schritt(QList<Blatt::Aufnahme> &von, QList<Blatt::Aufnahme> &nach, Blatt &blatt);

    QList<Blatt::Aufnahme> m_zurueck;
    QList<Blatt::Aufnahme> m_vor;
    // What could be redone before the last vorBuchung, kept for verwirf
    // until the next call that changes the history.
    QList<Blatt::Aufnahme> m_vorDavor;
};
