// Speed of the amount conversions and of one recomputation of a full sheet
// with the automatic correction active. Run: scripts/bench.sh
#include "ledger/blatt.h"
#include "testblatt.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {
volatile std::int64_t g_senke = 0;

// Runs `schritt` for about half a second and prints the time per call.
void miss(const char *name, const std::function<void(int)> &schritt)
{
    using Uhr = std::chrono::steady_clock;
    long long runden = 0;
    const auto anfang = Uhr::now();
    auto jetzt = anfang;
    while (jetzt - anfang < std::chrono::milliseconds(500)) {
        for (int i = 0; i < 1000; ++i)
            schritt(i);
        runden += 1000;
        jetzt = Uhr::now();
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt - anfang).count();
    std::printf("%-40s %10.1f ns/call (%lld calls)\n", name, double(ns) / double(runden), runden);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Zahlenformat de = Zahlenformat::deutsch();
    const QString texte[] = {QStringLiteral("12,5"), QStringLiteral("-1234,5678"), QStringLiteral(" 7, "),
                             QStringLiteral("1e3"), QStringLiteral("922337203685,4775")};

    miss("LeseBetrag", [&](int i) { g_senke = g_senke + LeseBetrag(texte[i % 5], de).einheiten(); });
    miss("Anzeigetext", [&](int i) {
        g_senke = g_senke + Anzeigetext(Betrag::ausEinheiten(std::int64_t(i) * 123456789LL), de).size();
    });
    miss("Dateitext",
         [&](int i) { g_senke = g_senke + Dateitext(Betrag::ausEinheiten(std::int64_t(i) * 123456789LL), de).size(); });

    SpeicherFenster fenster;
    TestUmgebung umgebung;
    Blatt blatt(fenster.listen(), umgebung);
    for (int s = 1; s <= 46; ++s)
        blatt.Werte[s] = Betrag::ausEinheiten(std::int64_t(s) * 1234567);
    for (int k = 1; k <= 6; ++k)
        blatt.KontoVormonat[k] = Betrag::ausEinheiten(std::int64_t(k) * 7654321);
    miss("Berechne (full sheet, correction on)", [&](int i) {
        blatt.Werte[1] = Betrag::ausEinheiten(std::int64_t(i % 97) * 10000); // a discrepancy each time
        blatt.Berechne();
    });
    return 0;
}
