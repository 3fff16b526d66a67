// The month's journal reader on arbitrary bytes: it either reads rows or
// raises Umsatzfehler naming the file; rows read, written and read again give
// the same file.
#include "bank/journal.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray roh(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    QList<Journalzeile> zeilen;
    try {
        zeilen = LeseJournal(roh, QStringLiteral("f.csv"));
    } catch (const Umsatzfehler &e) {
        if (!e.meldung().startsWith(QStringLiteral("Datei f.csv")))
            std::abort();
        return 0;
    }
    // Amounts are written to the cent: from the second writing on, nothing changes.
    const QByteArray einmal = JournalAlsCsv(zeilen);
    try {
        if (JournalAlsCsv(LeseJournal(einmal, QStringLiteral("g.csv"))) != einmal)
            std::abort();
    } catch (const Umsatzfehler &) {
        std::abort();
    }
    return 0;
}
