// Saves a month file and a report over and over, switching between two
// contents, until it is killed. Used by test_abbruch.
// Usage: speicherkind <folder>
#include "ledger/blatt.h"
#include "report/bericht.h"
#include "speicherversionen.h"
#include "storage/monatsdatei.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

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
