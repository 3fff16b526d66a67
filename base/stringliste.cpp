/*
 * Checks indices on behalf of the virtual item() and ersetze(), which need no range check for
 * calls made here.
 */
#include "stringliste.h"

#include "fehler.h"

QString StringListe::lies(int k) const
{
    if (k < 0 || k >= anzahl())
        throw ListenIndexFehler(k);
    return item(k);
}

void StringListe::schreibe(int k, const QString &text)
{
    // With three items, k = 2 replaces the last, 3 appends, 4 throws.
    const int n = anzahl();
    if (k >= 0 && k < n)
        ersetze(k, text);
    else if (k == n)
        haengeAn(text);
    else
        throw ListenIndexFehler(k);
}

QStringList StringListe::alle() const
{
    QStringList ergebnis;
    ergebnis.reserve(anzahl());
    for (int k = 0; k < anzahl(); ++k)
        ergebnis.append(item(k));
    return ergebnis;
}
