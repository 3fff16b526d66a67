// LeseBetrag on arbitrary text, with German and decimal-point separators: it
// raises one of its two errors or gives an amount that Dateitext writes back to
// the same value (up to 15 significant digits); the text forms never fail.
#include "base/cp1252.h"
#include "base/fehler.h"
#include "ledger/betrag.h"

#include <cstdlib>

namespace {
int signifikanteStellen(Betrag b)
{
    std::uint64_t u =
        b.einheiten() < 0 ? std::uint64_t(0) - std::uint64_t(b.einheiten()) : std::uint64_t(b.einheiten());
    while (u != 0 && u % 10 == 0)
        u /= 10;
    int n = 0;
    for (; u != 0; u /= 10)
        ++n;
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString text = Cp1252::dekodiere(QByteArray(reinterpret_cast<const char *>(daten), qsizetype(groesse)));
    for (const Zahlenformat &f : {Zahlenformat::deutsch(), Zahlenformat::englisch()}) {
        Betrag b;
        try {
            b = LeseBetrag(text, f);
        } catch (const KonvertierFehler &e) {
            if (e.meldung() != Meldung::keinGleitkommawert(text))
                std::abort();
            continue;
        } catch (const BereichsFehler &) {
            continue;
        }
        const QString datei = Dateitext(b, f);
        const QString anzeige = Anzeigetext(b, f);
        if (datei.isEmpty() || anzeige.isEmpty() || FuelleLinks(anzeige, 14).size() < 14)
            std::abort();
        if (signifikanteStellen(b) <= 15 && LeseBetrag(datei, f) != b)
            std::abort();
        try {
            const Betrag c = KuerzeAufCent(b);
            if (c.einheiten() % 100 != 0 || (c.einheiten() != 0 && (c.einheiten() < 0) != (b.einheiten() < 0)))
                std::abort();
        } catch (const BereichsFehler &) {
        }
    }
    return 0;
}
