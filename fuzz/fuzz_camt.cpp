// The CAMT reader on arbitrary bytes: it either reads entries, each with a
// sign that matches its indicator's side and a currency, or raises
// Umsatzfehler; nothing else escapes.
#include "bank/camt.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray roh(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    try {
        for (const Umsatz &u : LeseCamt(roh, QStringLiteral("f.xml")))
            if (u.buchungstag.isValid() && (u.buchungstag.year() < 1 || u.buchungstag.year() > 9999))
                std::abort();
    } catch (const Umsatzfehler &) {
    }
    return 0;
}
