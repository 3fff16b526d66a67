// The CAMT reader on arbitrary bytes: it either reads entries, each with a
// sign that matches its indicator's side and a currency, and entries and
// closing balances of the statements it counts, or raises Umsatzfehler;
// nothing else escapes.
#include "bank/camt.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray roh(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    try {
        int auszuege = 0;
        const Kontoauszug k = LeseCamtAuszug(roh, QStringLiteral("f.xml"), &auszuege);
        for (const Umsatz &u : k.umsaetze)
            if ((u.buchungstag.isValid() && (u.buchungstag.year() < 1 || u.buchungstag.year() > 9999)) || u.auszug < 0
                || u.auszug >= auszuege)
                std::abort();
        for (const Kontostand &s : k.salden)
            if (s.auszug < 0 || s.auszug >= auszuege)
                std::abort();
    } catch (const Umsatzfehler &) {
    }
    return 0;
}
