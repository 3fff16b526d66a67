// Latency of one booking in the real window: from Enter to every text updated
// and painted, with and without the recovery copy written after the paint.
// Two windows book in turn, so that both figures come from the same run.
// Run: scripts/bench.sh (under Xvfb when there is no display)
#include "fenstertest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// One booking: Enter in the entry field, then everything the event loop has
// to do for it (painting, and the recovery copy where it is kept).
qint64 buchung(const Elemente &ui, int i)
{
    ui.Eingabe->setText(QString::number(i % 50 + 1));
    QElapsedTimer uhr;
    uhr.start();
    QTest::keyClick(ui.Eingabe, Qt::Key_Return);
    QCoreApplication::processEvents();
    return uhr.nsecsElapsed();
}

double median(std::vector<qint64> werte)
{
    std::sort(werte.begin(), werte.end());
    return double(werte[werte.size() / 2]) / 1000.0;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A window with its recovery copy and one without, in one month folder.
    Fenstertest t;
    Fenstertest::monatsdatei(QStringLiteral("200409"));
    TForm1 &mit = *t.form;
    TForm1 ohne([] { return QDate(2004, 11, 15); }, t.dir.filePath(QStringLiteral("kassenwaage.ini")), false);
    std::vector<std::pair<Elemente, std::vector<qint64>>> fenster;
    for (TForm1 *f : {&mit, &ohne}) {
        f->show();
        if (!QTest::qWaitForWindowExposed(f))
            return 1;
        fenster.emplace_back(Elemente(*f), std::vector<qint64>{});
        Fenstertest::klicke(fenster.back().first.Neu);
    }
    constexpr int runden = 1000;
    for (int i = 0; i < runden + 50; ++i) {
        for (auto &[ui, zeiten] : fenster) {
            const qint64 ns = buchung(ui, i);
            if (i >= 50) // the first bookings warm up caches and fonts
                zeiten.push_back(ns);
        }
    }
    const double a = median(fenster[0].second);
    const double b = median(fenster[1].second);
    std::printf("%-40s %10.1f us (median of %d)\n", "booking, with recovery copy", a, runden);
    std::printf("%-40s %10.1f us (median of %d)\n", "booking, without recovery copy", b, runden);
    std::printf("%-40s %10.2f\n", "ratio with / without", a / b);
    return 0;
}
