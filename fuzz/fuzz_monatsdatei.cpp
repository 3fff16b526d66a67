// The month file readers on arbitrary bytes: the lines never hold a line end
// or a zero byte, and reading either succeeds or raises one of the readers'
// errors (conversion, range, list index).
#include "base/cp1252.h"
#include "base/fehler.h"
#include "base/zeilendatei.h"
#include "ledger/blatt.h"
#include "storage/monatsdatei.h"

#include <cstdlib>
#include <functional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray roh(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    const QStringList zeilen = Zeilendatei::teile(roh);
    if (zeilen.size() > roh.count('\r') + roh.count('\n') + 1)
        std::abort();
    for (const QString &z : zeilen)
        if (z.contains(u'\r') || z.contains(u'\n') || z.contains(QChar(0)))
            std::abort();

    Blatt::Slotwerte werte;
    Blatt::Kontowerte konten;
    for (const auto &lies : {std::function<void()>([&] { LiesMonatswerte(zeilen, werte); }),
                             std::function<void()>([&] { LiesKontowerte(zeilen, konten); })}) {
        try {
            lies();
        } catch (const KonvertierFehler &) {
        } catch (const BereichsFehler &) {
        } catch (const ListenIndexFehler &) {
        }
    }
    return 0;
}
