// The names file reader on arbitrary bytes: every lookup gives its value, cut
// to 2047 characters, or the default; every fitted name is 11 characters.
#include "base/cp1252.h"
#include "base/inidatei.h"
#include "storage/namensdatei.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    IniDatei ini;
    ini.lies(Cp1252::dekodiere(QByteArray(reinterpret_cast<const char *>(daten), qsizetype(groesse))));
    const QString vorgabe = QString::fromLatin1(NamensVorgabe);
    for (const char *abschnitt : {"Ausgaben", "Einnahmen", "Konto", "AUSGABEN"}) {
        for (int k = 0; k <= 21; ++k) {
            const QString wert = ini.liesText(QLatin1String(abschnitt), QString::number(k), vorgabe);
            if (wert.size() > IniDatei::MaxWertlaenge || FitteName(wert).size() != NamensBreite)
                std::abort();
            if (wert.contains(u'\n') || wert.contains(u'\r'))
                std::abort();
        }
    }
    return 0;
}
