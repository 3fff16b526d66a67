// The bank CSV reader on arbitrary bytes: it either reads entries and
// closing balances of the sections it counts, or raises Umsatzfehler naming a
// line of the file; nothing else escapes.
#include "bank/bankcsv.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray roh(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    try {
        int auszuege = 0;
        const Kontoauszug k = LeseBankCsvAuszug(roh, QStringLiteral("f.csv"), &auszuege);
        for (const Umsatz &u : k.umsaetze)
            if (u.auszug < 0 || u.auszug >= auszuege)
                std::abort();
        for (const Kontostand &s : k.salden)
            if (s.auszug < 0 || s.auszug >= auszuege)
                std::abort();
    } catch (const Umsatzfehler &e) {
        if (!e.meldung().startsWith(QStringLiteral("Datei f.csv")))
            std::abort();
    }
    return 0;
}
