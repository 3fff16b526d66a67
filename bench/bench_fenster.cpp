// Latency of one booking in the real window: from Enter until the window has
// painted every changed text and handed its pixels to the display. A recovery
// copy written after that paint is not counted. A window with its recovery
// copy and one without, side by side, book 1000 times each in one run.
// The preview of a bank statement of 10,000 entries: opened until shown, one
// target chosen, and what taking it computes; and in the real window, from
// Ctrl+I until the preview of a file of 10,000 entries is shown, and of a
// month's file beside ten years of journals; and from
// Übernehmen until the sheet shows them (its recovery copy, written after
// the paint, apart).
// The same preview of a file whose counterparts carry 26 MB of names (2,600
// characters each): opened until shown, and one repaint of its table.
// Run: scripts/bench.sh (under Xvfb when there is no display); one part
// alone: blb_bench_fenster buchung | einlesen
#include "fenstertest.h"
#include "kontoauszug.h"
#include "ui/einlesefenster.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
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

// Runs `schritt` `runden` times and prints the median in milliseconds.
void millis(const char *name, int runden, const std::function<void()> &schritt)
{
    std::vector<qint64> zeiten;
    for (int i = 0; i < runden; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        schritt();
        zeiten.push_back(uhr.nsecsElapsed());
    }
    std::printf("%-40s %10.2f ms (median of %d)\n", name, median(zeiten) / 1000.0, runden);
}

// November's statement of 10,000 entries, two thirds of them assigned by 100
// rules on the counterpart, a seventh money in, with a closing balance; with
// `namenslaenge`, each counterpart is that long.
Einlesung grosseEinlesung(qsizetype namenslaenge = 0)
{
    const QString eigen = QStringLiteral("DE02120300000000202051");
    Kontoauszug a;
    a.umsaetze.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        Umsatz u;
        u.konto = eigen;
        u.buchungstag = QDate(2026, 11, 1 + i % 28);
        u.valuta = u.buchungstag;
        const std::int64_t einheiten = std::int64_t(i % 997) * 10000 + std::int64_t(i % 100) * 100;
        u.betrag = Betrag::ausEinheiten(i % 7 == 0 ? einheiten : -einheiten);
        u.waehrung = QStringLiteral("EUR");
        u.gegenseite = QStringLiteral("Haendler Nummer %1 GmbH und Co. KG").arg(i % 150);
        if (namenslaenge > 0) {
            u.gegenseite.reserve(namenslaenge);
            for (int w = 0; u.gegenseite.size() < namenslaenge; ++w)
                u.gegenseite += QStringLiteral(" Filiale%1").arg((i + w) % 1000);
            u.gegenseite.truncate(namenslaenge);
        }
        u.gegenIban = QStringLiteral("DE%1%2").arg(10 + i % 89).arg(1000000000000000LL + i % 150);
        u.zweck = QStringLiteral("Rechnung %1 Kundennummer 4711-%2 Vielen Dank fuer Ihren Einkauf im November")
                      .arg(i % 150)
                      .arg(i);
        a.umsaetze.append(u);
    }
    a.salden.append({eigen, QDate(2026, 11, 28), Betrag::ausEinheiten(12345678), 0});
    QString regeln = QStringLiteral("IBAN;ist;%1;K2\n").arg(eigen);
    for (int k = 0; k < 100; ++k)
        regeln += QStringLiteral("Gegenseite;enthält;haendler nummer %1 gmbh;%2%3\n")
                      .arg(k)
                      .arg(k % 5 == 0 ? u'E' : u'A')
                      .arg(1 + k % 20);
    return {a, Umsatzregeln::ausText(regeln), {2026, 11}, {}};
}

int einlesen()
{
    Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
    Meldungen::setzeAntwortmodus(true);
    const Einlesung e = grosseEinlesung();
    const QStringList kategorien = Testhilfe::kategorienamen();
    QStringList konten;
    for (int k = 1; k <= 6; ++k)
        konten << QStringLiteral("Konto %1").arg(k);
    bool gezeigt = true;
    millis("import preview: 10,000 lines until shown", 11, [&] {
        Einlesefenster f(e, kategorien, {}, konten);
        f.show();
        gezeigt = QTest::qWaitForWindowExposed(&f) && gezeigt;
    });
    {
        Einlesefenster f(e, kategorien, {}, konten);
        f.show();
        gezeigt = QTest::qWaitForWindowExposed(&f) && gezeigt;
        Einlesemodell *m = f.modell();
        int i = 0;
        millis("import preview: one target chosen", 101, [&] {
            m->setData(m->index(i * 97 % 10000, Einlesemodell::SpalteZuordnung), i % Einlesemodell::WahlUmbuchung);
            ++i;
        });
    }
    if (!gezeigt) {
        std::fprintf(stderr, "the preview was not shown\n");
        return 1;
    }
    {
        // 10,000 names of 2,600 characters: 26 MB of text in the rows.
        const Einlesung lang = grosseEinlesung(2600);
        millis("import preview, 26 MB names: until shown", 11, [&] {
            Einlesefenster f(lang, kategorien, {}, konten);
            f.show();
            gezeigt = QTest::qWaitForWindowExposed(&f) && gezeigt;
        });
        Einlesefenster f(lang, kategorien, {}, konten);
        f.show();
        gezeigt = QTest::qWaitForWindowExposed(&f) && gezeigt;
        auto *tabelle = f.findChild<QTableView *>(QStringLiteral("umsaetze"));
        if (!tabelle)
            return 1;
        millis("import preview, 26 MB names: repaint", 21, [&] { tabelle->viewport()->repaint(); });
    }
    if (!gezeigt) {
        std::fprintf(stderr, "the preview was not shown\n");
        return 1;
    }
    std::int64_t senke = 0;
    millis("import taken: sums and journal of 10,000", 21, [&] {
        const Kategoriesummen s = e.summen();
        senke += s[0].einheiten() + e.journalzeilen(kategorien).size();
    });
    return senke == 0 ? 1 : 0;
}

// A camt.053 statement of the household's account holding `eintraege`.
QByteArray camt(const QByteArray &eintraege)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document "
           "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt><Acct><Id><IBAN>"
           + Kontoauszug2004::Iban + "</IBAN></Id></Acct>\n" + eintraege + "</Stmt></BkToCstmrStmt></Document>\n";
}

// The window's action "Kontoauszug einlesen …"; none where it has none.
QAction *einleseAktion(const QWidget &fenster)
{
    for (QAction *a : fenster.actions())
        if (a->text() == QStringLiteral("Kontoauszug einlesen …"))
            return a;
    return nullptr;
}

// The main window: October 2004 begun, a CAMT file of 10,000 entries of that
// month and 100 rules beside it.
int imFenster()
{
    Fenstertest t;
    Fenstertest::monatsdatei(QStringLiteral("200409"));
    QByteArray xml;
    for (int i = 0; i < 10000; ++i)
        xml += Kontoauszug2004::eintrag(QByteArray::number(1 + i % 997) + '.' + QByteArray::number(10 + i % 90),
                                        i % 7 == 0 ? "CRDT" : "DBIT", "2004-10-" + QByteArray::number(10 + i % 20),
                                        "Haendler Nummer " + QByteArray::number(i % 150) + " GmbH");
    Fenstertest::schreibe(QStringLiteral("gross.xml"), camt(xml));
    QByteArray regeln;
    for (int k = 0; k < 100; ++k)
        regeln += "Gegenseite;enthält;haendler nummer " + QByteArray::number(k) + " gmbh;" + (k % 5 == 0 ? "E" : "A")
                  + QByteArray::number(1 + k % 20) + '\n';
    Fenstertest::schreibe(QStringLiteral("umsatzregeln.txt"), regeln);
    if (!t.beginneMonat())
        return 1;
    QAction *einlesen = einleseAktion(*t.form);
    const auto vorschau = [&]() -> Einlesefenster * {
        if (!QTest::qWaitFor([&] { return !t.form->findChild<Einlesefenster *>(); }))
            return nullptr;
        Meldungen::setzeNaechstenPfad(QStringLiteral("gross.xml"));
        einlesen->trigger();
        auto *v = t.form->findChild<Einlesefenster *>();
        return v && QTest::qWaitForWindowExposed(v) ? v : nullptr;
    };
    bool gut = einlesen != nullptr;
    millis("window: Ctrl+I until 10,000 lines shown", 7, [&] {
        Einlesefenster *v = gut ? vorschau() : nullptr;
        gut = v != nullptr;
        if (v)
            v->reject();
    });
    std::vector<qint64> uebernehmen, kopie;
    for (int r = 0; gut && r < 7; ++r) {
        Einlesefenster *v = vorschau();
        gut = v != nullptr;
        if (!v)
            break;
        QElapsedTimer uhr;
        uhr.start();
        v->accept();
        QCoreApplication::processEvents(); // the paint
        uebernehmen.push_back(uhr.nsecsElapsed());
        gut = QTest::qWaitFor([&] { return !t.form->sicherungGeplant(); });
        kopie.push_back(uhr.nsecsElapsed());
        gut = gut && t.form->blatt().eingelesen == 10000;
        QTest::keyClick(t.ui->Eingabe, Qt::Key_Z, Qt::ControlModifier);
        gut = gut && QTest::qWaitFor([&] { return !t.form->sicherungGeplant(); });
    }
    if (!gut) {
        std::fprintf(stderr, "the window's import failed\n");
        return 1;
    }
    std::printf("%-40s %10.2f ms (median of %zu)\n", "window: Übernehmen until shown", median(uebernehmen) / 1000.0,
                uebernehmen.size());
    std::printf("%-40s %10.2f ms (median of %zu)\n", "window: ... and its recovery copy written",
                median(kopie) / 1000.0, kopie.size());
    return 0;
}

// The main window: October 2004 begun, a month's CAMT file of 100 entries
// beside ten years of journals (120 months of 100 entries each, every entry
// with its target, the same 150 counterparts as the file), and without them:
// Ctrl+I until the preview is shown, its entries assigned by what the
// journals teach.
// A counterpart's name of letters only: names that differ in a number alone
// are one name to what is learned.
QByteArray haendler(int k)
{
    return "Haendler " + QByteArray(1, char('A' + k % 26)) + char('a' + k / 26 % 26) + char('a' + k / 676 % 26)
           + " GmbH";
}

int mitJournalen()
{
    Fenstertest t;
    Fenstertest::monatsdatei(QStringLiteral("200409"));
    QByteArray xml;
    for (int i = 0; i < 100; ++i)
        xml += Kontoauszug2004::eintrag(QByteArray::number(1 + i % 97) + ".50", "DBIT",
                                        "2004-10-" + QByteArray::number(10 + i % 20), haendler(i * 7 % 150));
    Fenstertest::schreibe(QStringLiteral("monat.xml"), camt(xml));
    if (!t.beginneMonat())
        return 1;
    QAction *einlesen = einleseAktion(*t.form);
    bool gut = einlesen != nullptr;
    int gelernt = 0;
    const auto vorschau = [&] {
        Meldungen::setzeNaechstenPfad(QStringLiteral("monat.xml"));
        einlesen->trigger();
        auto *v = t.form->findChild<Einlesefenster *>();
        gut = gut && v && QTest::qWaitForWindowExposed(v);
        if (v) {
            gelernt = 0;
            for (qsizetype i = 0; i < v->einlesung().anzahl(); ++i)
                gelernt += v->einlesung().grund(i) == Umsatzgrund::Gelernt;
            v->reject();
            gut = gut && QTest::qWaitFor([&] { return !t.form->findChild<Einlesefenster *>(); });
        }
    };
    if (gut)
        millis("window: Ctrl+I, 100 entries, no journals", 11, vorschau);
    for (int m = 0; m < 120; ++m) {
        QList<Journalzeile> zeilen;
        const QDate tag(1994 + (m + 9) / 12, 1 + (m + 9) % 12, 1);
        for (int i = 0; i < 100; ++i) {
            Journalzeile z;
            z.umsatz.buchungstag = tag.addDays(i % 28);
            z.umsatz.betrag = Betrag::ausEinheiten(-std::int64_t(10000 + (m * 100 + i) % 9000) * 100);
            z.umsatz.waehrung = QStringLiteral("EUR");
            z.umsatz.gegenseite = QString::fromLatin1(haendler((m * 100 + i) % 150));
            z.umsatz.zweck = QStringLiteral("Zweck ") + z.umsatz.gegenseite;
            z.umsatz.konto = QString::fromLatin1(Kontoauszug2004::Iban);
            z.ziel = Umsatzziel{Umsatzziel::Ausgabe, 1 + (m * 100 + i) % 150 % 20};
            z.grund = QStringLiteral("von Hand");
            z.schluessel = Umsatzschluessel({z.umsatz}).constFirst();
            zeilen.append(z);
        }
        Fenstertest::schreibe(Journaldateiname(tag.toString(QStringLiteral("yyyyMM"))), JournalAlsCsv(zeilen));
    }
    if (gut)
        millis("window: ... beside 120 months of journals", 11, vorschau);
    if (!gut || gelernt != 100) {
        std::fprintf(stderr, "the preview beside the journals failed (%d of 100 learned)\n", gelernt);
        return 1;
    }
    return 0;
}

int buchungen()
{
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
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString nur = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (nur.isEmpty() || nur == QLatin1String("buchung"))
        if (const int fehler = buchungen())
            return fehler;
    if (nur.isEmpty() || nur == QLatin1String("einlesen"))
        if (const int fehler = einlesen())
            return fehler;
    if (nur.isEmpty() || nur == QLatin1String("einlesen"))
        if (const int fehler = imFenster())
            return fehler;
    if (nur.isEmpty() || nur == QLatin1String("einlesen") || nur == QLatin1String("lernen"))
        if (const int fehler = mitJournalen())
            return fehler;
    return 0;
}
