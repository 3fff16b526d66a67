// The lists of targets that the preview's and the rules window's cells open:
// long lists (40 categories, the accounts, "ignorieren") that stay within the
// screen and scroll inside themselves, whose group headings cannot be chosen,
// and whose arrow keys change the choice without ending the cell's edit.
#pragma once

#include <QString>

class QComboBox;

// Keeps the open list of `liste` within the screen: as many rows as fit in
// two thirds of its height, scrolling inside the list rather than under the
// mouse; the arrow keys, Bild auf/ab, Pos1 and Ende move the choice in the
// closed list (skipping headings) without choosing it, so that a cell's
// editor stays open until Enter, Tab or a click in the open list.
void BegrenzeAufBildschirm(QComboBox *liste);

// A heading over the entries added after it ("Ausgaben"): set apart in bold,
// never chosen.
void FuegeUeberschriftHinzu(QComboBox *liste, const QString &titel);
