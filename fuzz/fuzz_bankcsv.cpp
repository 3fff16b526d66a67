// The bank CSV reader on arbitrary bytes: it either reads entries or raises
// Umsatzfehler naming a line of the file; nothing else escapes.
#include "bank/bankcsv.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray roh(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    try {
        (void)LeseBankCsv(roh, QStringLiteral("f.csv"));
    } catch (const Umsatzfehler &e) {
        if (!e.meldung().startsWith(QStringLiteral("Datei f.csv")))
            std::abort();
    }
    return 0;
}
