// Latency of one booking in the real window: from Enter until the window has
// painted every changed text and handed its pixels to the display. A recovery
// copy written after that paint is not counted. A window with its recovery
// copy and one without, side by side, book 1000 times each in one run.
// Run: scripts/bench.sh (under Xvfb when there is no display)
#include "fenstertest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Watches one window: the end of each of its paints, and whether a paint
// reached the list whose rows a booking changes.
class Malen : public QObject
{
public:
    Malen(QWidget *fenster, QWidget *liste)
        : m_fenster(fenster)
        , m_liste(liste)
    {
        fenster->installEventFilter(this);
        liste->installEventFilter(this);
    }

    // Starts the clock for one booking.
    void starte()
    {
        m_listeGemalt = false;
        m_fertig = -1;
        m_uhr.start();
    }
    // Nanoseconds from starte() to the end of the paint that showed the
    // booking, or -1 while there was none.
    [[nodiscard]] qint64 fertig() const { return m_fertig; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_liste && e->type() == QEvent::Paint)
            m_listeGemalt = true;
        if (o == m_fenster && e->type() == QEvent::UpdateRequest && !m_drin) {
            // The window paints and flushes inside its own handling of the event.
            m_drin = true;
            o->event(e);
            m_drin = false;
            if (m_listeGemalt && m_fertig < 0)
                m_fertig = m_uhr.nsecsElapsed();
            return true;
        }
        return false;
    }

private:
    QWidget *m_fenster;
    QWidget *m_liste;
    QElapsedTimer m_uhr;
    bool m_listeGemalt = false;
    bool m_drin = false;
    qint64 m_fertig = -1;
};

// One booking into expense 1 (the correction changes expense 20 with it).
qint64 buchung(const Elemente &ui, Malen &malen, int i)
{
    ui.Eingabe->setText(QString::number(i % 50 + 1));
    malen.starte();
    QTest::keyClick(ui.Eingabe, Qt::Key_Return);
    QElapsedTimer warten;
    warten.start();
    while (malen.fertig() < 0 && warten.elapsed() < 5000)
        QCoreApplication::processEvents();
    // What follows the paint (the recovery copy) runs before the next booking.
    while (warten.elapsed() < 3 || warten.elapsed() < 2 * malen.fertig() / 1000000)
        QCoreApplication::processEvents();
    return malen.fertig();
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
    struct Messung
    {
        Elemente ui;
        std::unique_ptr<Malen> malen;
        std::vector<qint64> zeiten;
    };
    std::vector<Messung> fenster;
    int links = 0;
    for (TForm1 *f : {&mit, &ohne}) {
        f->show();
        if (!QTest::qWaitForWindowExposed(f))
            return 1;
        // Side by side: a window covered by the other would cost the display less.
        f->move(links, 0);
        links += f->frameGeometry().width() + 10;
        QTest::qWait(100);
        Elemente ui(*f);
        Fenstertest::klicke(ui.Neu);
        auto malen = std::make_unique<Malen>(f, ui.AusWerte->viewport());
        fenster.push_back({ui, std::move(malen), {}});
    }
    // One window after the other: the disk flush of one window's recovery
    // copies would slow the other's next paint.
    constexpr int runden = 1000;
    for (Messung &m : fenster) {
        for (int i = 0; i < runden + 50; ++i) {
            const qint64 ns = buchung(m.ui, *m.malen, i);
            if (ns < 0) {
                std::fprintf(stderr, "booking %d was not painted\n", i);
                return 1;
            }
            if (i >= 50) // the first bookings warm up caches and fonts
                m.zeiten.push_back(ns);
        }
    }
    const double a = median(fenster[0].zeiten);
    const double b = median(fenster[1].zeiten);
    std::printf("%-40s %10.1f us (median of %d)\n", "booking until painted, with recovery", a, runden);
    std::printf("%-40s %10.1f us (median of %d)\n", "booking until painted, without", b, runden);
    return 0;
}
