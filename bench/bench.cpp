// Speed of the amount conversions, of one recomputation of a full sheet (with
// the automatic correction active and inactive) and of the year overview. Run: scripts/bench.sh
#include "ledger/blatt.h"
#include "report/jahresuebersicht.h"
#include "testblatt.h"
#include "testhilfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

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
    miss("Berechne (correction on, no change)", [&](int) { blatt.Berechne(); });
    umgebung.autokorrektur = false;
    miss("Berechne (correction off, no change)", [&](int) { blatt.Berechne(); });

    // The year overview: reading and summing 12 month files, and 120.
    QTemporaryDir dir;
    const QString alt = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (int jahr = 2010; jahr < 2020; ++jahr)
        for (int m = 1; m <= 12; ++m) {
            QFile f(QStringLiteral("%1%2.kbl").arg(jahr).arg(m, 2, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write(Testhilfe::alsDatei(Testhilfe::monatsdateiZeilen(
                [m](int s) { return QStringLiteral("%1,%2").arg(s * m).arg(s % 100, 2, 10, QLatin1Char('0')); })));
        }
    const auto millis = [](const char *name, const std::function<void()> &schritt) {
        using Uhr = std::chrono::steady_clock;
        std::vector<double> zeiten;
        for (int i = 0; i < 21; ++i) {
            const auto a = Uhr::now();
            schritt();
            zeiten.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - a).count());
        }
        std::sort(zeiten.begin(), zeiten.end());
        std::printf("%-40s %10.2f ms (median of 21)\n", name, zeiten[10]);
    };
    millis("year overview: one year (12 files)",
           [] { g_senke = g_senke + ErstelleJahrestabelle(2015, QStringLiteral("fehlt.ini")).jahr; });
    millis("year overview: ten years (120 files)", [] {
        for (int jahr = 2010; jahr < 2020; ++jahr)
            g_senke = g_senke + ErstelleJahrestabelle(jahr, QStringLiteral("fehlt.ini")).jahr;
    });
    QDir::setCurrent(alt);
    return 0;
}
