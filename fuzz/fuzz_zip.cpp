// The ZIP reader on arbitrary bytes: the members it unpacks keep its limits,
// and reading them either gives entries or raises Umsatzfehler.
#include "bank/archiv.h"
#include "bank/umsatzdatei.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray roh(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    try {
        const QList<Archivdatei> mitglieder = EntpackeZip(roh, QStringLiteral("f.zip"));
        qint64 summe = 0;
        for (const Archivdatei &d : mitglieder)
            summe += d.bytes.size();
        if (mitglieder.size() > GroessteArchivMitglieder || summe > GroessteArchivEntpackt)
            std::abort();
        (void)LeseUmsaetze(roh, QStringLiteral("f.zip"));
    } catch (const Umsatzfehler &) {
    }
    return 0;
}
