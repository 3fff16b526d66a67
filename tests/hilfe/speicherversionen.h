// The two versions of a month and its report that speicherkind saves in turn
// and test_abbruch expects to find.
#pragma once

#include "testblatt.h"

#include <QStringList>

inline void fuelleVersion(TestBlatt &t, int version)
{
    for (int s = 1; s <= 46; ++s)
        t.blatt.Werte[s] = Betrag::ausEinheiten(qint64(version + 1) * (s * 123456 + 7));
}

inline QStringList berichtVersion(int version)
{
    QStringList zeilen;
    for (int i = 0; i < 44; ++i)
        zeilen << QStringLiteral("Zeile %1 der Fassung %2 äöü %3").arg(i).arg(version).arg(QString(200, u'x'));
    return zeilen;
}
