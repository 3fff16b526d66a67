// Saves a month file and a report over and over, switching between two
// contents, until it is killed. Used by test_abbruch.
// Usage: speicherkind <folder>
#include "ledger/blatt.h"
#include "report/bericht.h"
#include "storage/monatsdatei.h"
#include "testblatt.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// The two versions of the month and its report; test_abbruch uses the same.
inline void fuelleVersion(TestBlatt &t, int version)
{
    for (int s = 1; s <= 46; ++s)
        t.blatt.Werte[s] = Betrag::ausEinheiten((version + 1) * (s * 123456 + 7));
}

inline QStringList berichtVersion(int version)
{
    QStringList zeilen;
    for (int i = 0; i < 44; ++i)
        zeilen << QStringLiteral("Zeile %1 der Fassung %2 äöü %3").arg(i).arg(version).arg(QString(200, u'x'));
    return zeilen;
}

#ifndef SPEICHERKIND_NUR_VERSIONEN
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    TestBlatt t(false);
    std::puts("bereit");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        fuelleVersion(t, i % 2);
        SchreibeMonatsdatei(t.blatt, QStringLiteral("200410"), Kontobeschriftung::EigenerMonat);
        SpeichereBericht(berichtVersion(i % 2), QStringLiteral("200410.rtf"));
    }
}
#endif
