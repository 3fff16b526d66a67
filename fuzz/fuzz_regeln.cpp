// The rules file on arbitrary text: reading never fails as a whole; every
// line left out is named by its line; every rule read, written again as a
// line, is read back as the same rule; the document keeps its text as it
// stands; and matching an entry against the rules returns one of them.
#include "bank/regeldatei.h"

#include <cstdlib>

namespace {
bool gleich(const Umsatzregel &a, const Umsatzregel &b)
{
    return a.feld == b.feld && a.vergleich == b.vergleich && a.text == b.text && a.ziel == b.ziel;
}
} // namespace

// A pattern rule's expression compiled by PCRE2's JIT costs a millisecond,
// which would leave the run at a few hundred inputs a second: the rules'
// own code is what is searched here, and the interpreter runs the same
// expressions.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    const Umsatzregeln regeln = Umsatzregeln::ausText(text);
    for (const QString &f : regeln.fehler())
        if (!f.startsWith(QStringLiteral("Regel in Zeile ")))
            std::abort();
    for (const Umsatzregel &r : regeln.regeln()) {
        if (r.zeile < 1)
            std::abort();
        if (r.text.contains(u'\n') || r.text.contains(u'\r'))
            continue;
        const auto zurueck = Umsatzregeln::leseZeile(Regelzeile(r.feld, r.vergleich, r.text, r.ziel), 1);
        if (!zurueck.regel || !gleich(*zurueck.regel, r))
            std::abort();
    }

    const Regeldatei dokument = Regeldatei::ausText(text);
    const Umsatzregeln ausDokument = dokument.alsUmsatzregeln();
    if (ausDokument.regeln().size() != regeln.regeln().size())
        std::abort();
    if (Regeldatei::ausText(dokument.alsText()).alsText() != dokument.alsText())
        std::abort();

    Umsatz u;
    u.konto = QStringLiteral("DE02120300000000202051");
    u.gegenseite = text.left(64);
    u.zweck = text.right(64);
    u.gegenIban = QStringLiteral("DE02100500000054540402");
    u.buchungstext = QStringLiteral("Lastschrift");
    if (const Umsatzregel *r = regeln.ordne(u)) {
        bool dabei = false;
        for (const Umsatzregel &s : regeln.regeln())
            dabei = dabei || &s == r;
        if (!dabei)
            std::abort();
    }
    return 0;
}
