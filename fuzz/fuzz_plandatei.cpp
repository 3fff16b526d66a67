// The plan file on arbitrary text: reading never fails as a whole; every bad
// line is named by a line number of the text; every amount read is whole
// cents; and the plan written and read back is the same plan, without errors.
#include "report/plan.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    const Planlesung l = LesePlantext(text);
    const qsizetype zeilen = text.count(u'\n') + text.count(u'\r') + 1;
    for (const Planzeilenfehler &f : l.fehler)
        if (f.zeile < 1 || f.zeile > zeilen || f.meldung.isEmpty())
            std::abort();
    for (const auto &monate : l.plan.betrag)
        for (const auto &b : monate)
            if (b && b->einheiten() % 100 != 0)
                std::abort();
    const Planlesung zurueck = LesePlantext(QString::fromUtf8(PlanAlsText(l.plan, 2004)));
    if (!zurueck.fehler.isEmpty() || !(zurueck.plan == l.plan))
        std::abort();
    return 0;
}
