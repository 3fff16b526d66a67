// How well and how fast the targets learned from the folder's journals are.
// Replay: households of our own making (tests/hilfe/haushalt.h) and, where
// ../shared/haushalte lies beside the source, a1 and a2; months 2..12, each
// read beside the journals of the months before, every entry scored as
// correct, none or wrong against the household's choice. Speed: ten years of
// journals (120 files, 12,000 entries) and a statement of 1,000 entries:
// reading and assigning it (median), its peak memory in a child process, and
// the cost of 60 against 120 months; the fixed costs found in those journals
// (with and without reading them, and 60 against 120 months); the forecast of
// the next month from them. Large folders: 5,000 merchants behind one
// payment service over three months, and one journal of 49 MB of words seen
// once, each at two sizes: the fixed costs, the forecast and the whole
// import of a statement beside them (time, and peak memory in a child
// process). Figures only; nothing here fails on them.
// Run: scripts/bench.sh, or build-release/blb_bench_lernen [replay|tempo|gross]
#include "bank/festkosten.h"
#include "bank/prognose.h"
#include "haushalt.h"
#include "nachspiel.h"
#include "storage/namensdatei.h"
#include "testhilfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
volatile std::int64_t g_senke = 0;

void zeile(const QString &name, const Nachspiel::Zaehlung &z)
{
    std::printf("%-22s %5lld entries  %s\n", qPrintable(name), static_cast<long long>(z.gesamt()),
                qPrintable(z.alsText()));
}

// A household of our own making, months 2..`monate` in a scratch folder each
// beside the journals of the months before, as the program writes them.
Nachspiel::Zaehlung eigenerHaushalt(std::uint64_t saat, int monate)
{
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const Haushalt::Generator g(saat);
    Testhilfe::schreibeDatei(QStringLiteral("kassenwaage.ini"), Haushalt::namensdatei());
    Testhilfe::schreibeDatei(QStringLiteral("umsatzregeln.txt"), g.kontenregeln());
    const QStringList kategorien = Kategorienamen(QStringLiteral("kassenwaage.ini"));
    Nachspiel::Zaehlung summe;
    for (int i = 0; i < monate; ++i) {
        const Haushalt::Monat m = g.monat(i);
        const QByteArray camt = g.camt(m);
        Testhilfe::schreibeDatei(QStringLiteral("auszug.xml"), camt);
        if (i > 0) {
            const Einlesung e = Nachspiel::lies(QStringLiteral("auszug.xml"), kategorien, {m.jahr, m.monat});
            const Nachspiel::Zaehlung z = Nachspiel::bewerte(e, Nachspiel::ziele(m), kategorien);
            zeile(QStringLiteral("  eigen %1 %2").arg(saat).arg(m.stamm()), z);
            summe += z;
        }
        Testhilfe::schreibeDatei(
            Journaldateiname(m.stamm()),
            Nachspiel::journalHeute(camt, Nachspiel::ziele(m), kategorien, QStringLiteral("ablage.xml")));
    }
    for (const QString &f : summe.falsche)
        std::printf("    wrong: %s\n", qPrintable(f));
    return summe;
}

// A household beside the project, its months `von`..`bis` as its replay.py
// scores them with --art journale: the earlier months' journals holding each
// entry with the household's choice, and its konten.txt as the only rules.
Nachspiel::Zaehlung fremderHaushalt(const QString &ordner, int von, int bis)
{
    const QList<Nachspiel::Wahrheit> wahrheit = Nachspiel::leseWahrheit(ordner + QStringLiteral("/wahrheit.csv"));
    QStringList monate;
    for (const Nachspiel::Wahrheit &w : wahrheit)
        if (!monate.contains(w.monat))
            monate << w.monat;
    const QStringList kategorien = Kategorienamen(ordner + QStringLiteral("/kassenwaage.ini"));
    const QByteArray konten = Testhilfe::liesDatei(ordner + QStringLiteral("/konten.txt"));
    Nachspiel::Zaehlung summe;
    const QString name = QFileInfo(ordner).fileName();
    for (int i = von - 1; i < bis && i < monate.size(); ++i) {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        Testhilfe::schreibeDatei(QStringLiteral("umsatzregeln.txt"), konten);
        for (int k = 0; k < i; ++k) {
            QList<Nachspiel::Wahrheit> zeilen;
            for (const Nachspiel::Wahrheit &w : wahrheit)
                if (w.monat == monate[k])
                    zeilen << w;
            Testhilfe::schreibeDatei(Journaldateiname(monate[k]), Nachspiel::journalDerWahrheit(zeilen));
        }
        QStringList ziele;
        for (const Nachspiel::Wahrheit &w : wahrheit)
            if (w.monat == monate[i])
                ziele << w.ziel;
        const Einlesung e = Nachspiel::lies(ordner + u'/' + monate[i] + QStringLiteral(".camt053.xml"), kategorien,
                                            {monate[i].left(4).toInt(), monate[i].mid(4).toInt()});
        const Nachspiel::Zaehlung z = Nachspiel::bewerte(e, ziele, kategorien);
        zeile(QStringLiteral("  %1 %2").arg(name, monate[i]), z);
        summe += z;
    }
    for (const QString &f : summe.falsche)
        std::printf("    wrong: %s\n", qPrintable(f));
    return summe;
}

void replay()
{
    const QString alt = QDir::currentPath();
    Nachspiel::Zaehlung eigen;
    for (const std::uint64_t saat : {1ULL, 2ULL, 3ULL})
        eigen += eigenerHaushalt(saat, 12);
    const QString haushalte = QStringLiteral(BLB_QUELLE "/../shared/haushalte");
    Nachspiel::Zaehlung fremd;
    const bool da = QFileInfo::exists(haushalte + QStringLiteral("/a1/wahrheit.csv"));
    if (da) {
        for (const char *h : {"a1", "a2"})
            fremd += fremderHaushalt(haushalte + u'/' + QLatin1String(h), 2, 12);
    } else
        std::printf("replay of a1 and a2 skipped: %s not found\n", qPrintable(haushalte));
    QDir::setCurrent(alt);
    zeile(QStringLiteral("own households, 2-12"), eigen);
    if (da)
        zeile(QStringLiteral("a1 + a2, months 2-12"), fremd);
}

// The peak memory in MB of this program run afresh with the arguments
// `was`, `ordner` and `drittes` (left out where null): a fresh process, since
// a forked one would reuse the heap its parent freed.
double spitzeImKind(const char *was, const QString &ordner, const char *drittes)
{
    const QByteArray pfad = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray o = QFile::encodeName(ordner);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const char *args[] = {pfad.constData(), was, o.constData(), drittes, nullptr};
        ::execv(pfad.constData(), const_cast<char *const *>(args));
        std::_Exit(127);
    }
    int status = 0;
    struct rusage verbrauch
    {};
    ::wait4(pid, &status, 0, &verbrauch);
    return double(verbrauch.ru_maxrss) / 1024.0;
}

// As "speicher FOLDER [lesen]": a process that starts only, or one that
// reads the statement beside the journals of FOLDER once.
double spitze(const QString &ordner, bool lesen) { return spitzeImKind("speicher", ordner, lesen ? "lesen" : nullptr); }

double median(const std::function<void()> &schritt, int runden)
{
    using Uhr = std::chrono::steady_clock;
    std::vector<double> zeiten;
    for (int i = 0; i < runden; ++i) {
        const auto a = Uhr::now();
        schritt();
        zeiten.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - a).count());
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

void tempo()
{
    const QString alt = QDir::currentPath();
    QTemporaryDir zehn, fuenf;
    const Haushalt::Generator g(7);
    const QStringList kategorien = [] {
        QTemporaryDir d;
        Testhilfe::schreibeDatei(d.filePath(QStringLiteral("k.ini")), Haushalt::namensdatei());
        return Kategorienamen(d.filePath(QStringLiteral("k.ini")));
    }();
    qsizetype eintraege = 0;
    for (int i = 0; i < 120; ++i) {
        const Haushalt::Monat m = g.monat(i, 100);
        eintraege += m.buchungen.size();
        const QByteArray j = Nachspiel::journalHeute(g.camt(m), Nachspiel::ziele(m), kategorien,
                                                     zehn.filePath(QStringLiteral("ablage.xml")));
        Testhilfe::schreibeDatei(zehn.filePath(Journaldateiname(m.stamm())), j);
        if (i >= 60)
            Testhilfe::schreibeDatei(fuenf.filePath(Journaldateiname(m.stamm())), j);
    }
    const Haushalt::Monat neu = g.monat(120, 1000);
    for (QTemporaryDir *d : {&zehn, &fuenf}) {
        Testhilfe::schreibeDatei(d->filePath(QStringLiteral("umsatzregeln.txt")), g.kontenregeln());
        Testhilfe::schreibeDatei(d->filePath(QStringLiteral("auszug.xml")), g.camt(neu));
    }
    std::printf("journals: 120 files, %lld entries; statement of %lld entries\n", static_cast<long long>(eintraege),
                static_cast<long long>(neu.buchungen.size()));
    qsizetype gelernt = 0;
    const auto lesen = [&] {
        const Einlesung e = Nachspiel::lies(QStringLiteral("auszug.xml"), kategorien, {neu.jahr, neu.monat});
        gelernt = 0;
        for (const Einlesezeile &z : e.zeilen())
            gelernt += z.gelernt;
        g_senke = g_senke + gelernt;
    };
    // The statement alone, no journals: what learning adds is the difference.
    QTemporaryDir ohne;
    Testhilfe::schreibeDatei(ohne.filePath(QStringLiteral("auszug.xml")), g.camt(neu));
    QDir::setCurrent(ohne.path());
    const double nichts = median(lesen, 15);
    QDir::setCurrent(fuenf.path());
    const double m60 = median(lesen, 15);
    QDir::setCurrent(zehn.path());
    const double m120 = median(lesen, 15);
    std::printf("%-52s %8.2f ms (median of 15)\n", "1,000 entries read and assigned, no journals", nichts);
    std::printf("%-52s %8.2f ms (median of 15)\n", "... beside 60 months of journals", m60);
    std::printf("%-52s %8.2f ms (median of 15), %lld learned\n", "... beside 120 months (12,000 entries)", m120,
                static_cast<long long>(gelernt));
    // Its parts beside 120 months: the journals read, and what is learned
    // from their rows and proposed for the 1,000 entries.
    QList<Journalzeile> zeilen;
    const double gelesen = median(
        [&] {
            zeilen.clear();
            FuerJournaleImOrdner(QStringLiteral("."), {}, kategorien,
                                 [&](const QList<Journalzeile> &j) { zeilen += j; });
        },
        15);
    const QList<Umsatz> umsaetze = LeseKontoauszuege({QStringLiteral("auszug.xml")}).umsaetze;
    const double gelernt120 = median(
        [&] {
            Lerner l;
            for (const Journalzeile &z : std::as_const(zeilen))
                l.lerne(z);
            for (const Umsatz &u : umsaetze)
                g_senke = g_senke + l.schlageVor(u).ziel.has_value();
        },
        15);
    std::printf("%-52s %8.2f ms (median of 15)\n", "... of it: the 120 journals read", gelesen);
    std::printf("%-52s %8.2f ms (median of 15)\n", "... of it: learned from them, 1,000 proposed", gelernt120);
    // The forecast of the next month at day 10 from the 120 months' rows
    // (contracts found in them, then the forecast with its backtest), and
    // from the latest 60 of them.
    QList<Verlaufsmonat> verlauf;
    for (const Journalzeile &z : std::as_const(zeilen)) {
        const JahrMonatWert m{z.umsatz.buchungstag.year(), z.umsatz.buchungstag.month()};
        if (verlauf.isEmpty() || !(verlauf.constLast().monat == m))
            verlauf << Verlaufsmonat{m, {}};
        verlauf.last().zeilen << z;
    }
    const JahrMonatWert naechster{neu.jahr, neu.monat};
    const QDate tag10(neu.jahr, neu.monat, 10);
    QList<Journalzeile> bisher;
    for (const Umsatz &u : umsaetze)
        if (u.buchungstag <= tag10)
            bisher << Journalzeile{u, {}, {}, {}, std::nullopt};
    const auto prognose = [&](const QList<Verlaufsmonat> &v) {
        return [&, v] {
            const Festzahlungen fest = FestzahlungenAmTag(naechster, tag10, bisher, v);
            g_senke = g_senke + ErstellePrognose(naechster, tag10, bisher, v, fest).ausgaben.prognose.einheiten();
        };
    };
    const double p120 = median(prognose(verlauf), 15);
    const double p60 = median(prognose(verlauf.mid(verlauf.size() - 60)), 15);
    std::printf("%-52s %8.2f ms (median of 15), %lld months\n", "forecast at day 10 from 120 months (in memory)", p120,
                static_cast<long long>(verlauf.size()));
    std::printf("%-52s %8.2f\n", "ratio forecast / reading the 120 journals", p120 / gelesen);
    std::printf("%-52s %8.2f\n", "ratio forecast 120 / 60 months (linear: <= 2)", p120 / p60);
    // The fixed costs of the 120 journals: from their rows, and with
    // reading them; against the rows of the later 60 months.
    const QList<Journalzeile> haelfte = zeilen.mid(zeilen.size() / 2);
    qsizetype vertraege = 0;
    const double fest120 = median([&] { vertraege = ErmittleFestkosten(zeilen).vertraege.size(); }, 15);
    const double fest60 = median([&] { g_senke = g_senke + ErmittleFestkosten(haelfte).vertraege.size(); }, 15);
    const double festGelesen =
        median([&] { g_senke = g_senke + FestkostenImOrdner(QStringLiteral("."), kategorien).vertraege.size(); }, 15);
    std::printf("%-52s %8.2f ms (median of 15), %lld contracts\n", "fixed costs of the 120 months' rows", fest120,
                static_cast<long long>(vertraege));
    std::printf("%-52s %8.2f ms (median of 15; budget 50)\n", "... with the 120 journals read", festGelesen);
    std::printf("%-52s %8.2f\n", "ratio fixed costs 120 / 60 months (linear: <= 2)", fest120 / fest60);
    // The forecast as the plan window makes it beside ten years of
    // journals: the journals read, the contracts found in them, the forecast.
    const double prognoseGelesen = median(
        [&] {
            const QList<Verlaufsmonat> v = VerlaufImOrdner(QStringLiteral("."), naechster, kategorien);
            const Festzahlungen fest = FestzahlungenAmTag(naechster, tag10, bisher, v);
            g_senke = g_senke + ErstellePrognose(naechster, tag10, bisher, v, fest).ausgaben.prognose.einheiten();
        },
        15);
    std::printf("%-52s %8.2f ms (median of 15; budget 50)\n", "forecast with the 120 journals read", prognoseGelesen);
    std::printf("%-52s %8.2f\n", "ratio 120 / 60 months (linear: <= 2)", m120 / m60);
    std::printf("%-52s %8.2f\n", "ratio of what journals add, 120 / 60", (m120 - nichts) / (m60 - nichts));
    const double start = spitze(ohne.path(), false);
    std::printf("%-52s %8.1f MB peak\n", "memory: a process that starts only", start);
    std::printf("%-52s %8.1f MB more\n", "memory: 1,000 entries, no journals", spitze(ohne.path(), true) - start);
    std::printf("%-52s %8.1f MB more\n", "memory: 1,000 entries beside 120 months", spitze(zehn.path(), true) - start);
    QDir::setCurrent(alt);
}
// A word of letters only, different for every number.
QString wortVon(std::uint64_t n)
{
    QString w;
    do {
        w += QChar(u'a' + int(n % 26));
        n /= 26;
    } while (n > 0);
    return w + QStringLiteral("x");
}

// One entry of a CAMT statement: amount in cents (negative: money out), day, name, purpose.
QByteArray camtEintrag(qint64 cent, QDate tag, const QString &name, const QString &zweck)
{
    const QByteArray d = tag.toString(Qt::ISODate).toLatin1();
    const bool aus = cent < 0;
    const QByteArray rolle = aus ? "Cdtr" : "Dbtr";
    return "<Ntry><Amt Ccy=\"EUR\">"
           + QStringLiteral("%1.%2")
                 .arg((aus ? -cent : cent) / 100)
                 .arg((aus ? -cent : cent) % 100, 2, 10, QChar(u'0'))
                 .toLatin1()
           + "</Amt><CdtDbtInd>" + (aus ? "DBIT" : "CRDT") + "</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>" + d
           + "</Dt></BookgDt><ValDt><Dt>" + d + "</Dt></ValDt><NtryDtls><TxDtls><RltdPties><" + rolle + "><Nm>"
           + name.toHtmlEscaped().toUtf8() + "</Nm></" + rolle + "></RltdPties><RmtInf><Ustrd>"
           + zweck.toHtmlEscaped().toUtf8() + "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n";
}

QByteArray camtAuszug(const QByteArray &eintraege)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt>"
           "<Id>1</Id><Acct><Id><IBAN>DE02120300000000202051</IBAN></Id></Acct>\n"
           + eintraege + "</Stmt></BkToCstmrStmt></Document>\n";
}

QByteArray journalMitSchluesseln(QList<Journalzeile> zeilen)
{
    QList<Umsatz> u;
    for (const Journalzeile &z : std::as_const(zeilen))
        u << z.umsatz;
    const QStringList s = Umsatzschluessel(u);
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        zeilen[i].schluessel = s.at(i);
    return JournalAlsCsv(zeilen);
}

const QString k_paypal = QStringLiteral("PayPal Europe S.a.r.l. et Cie S.C.A");

// `haendler` merchants behind one payment service, each paid once a month
// from January to March 2026 (journals) and in April (the statement).
void bezahldienst(const QString &ordner, int haendler)
{
    QByteArray april;
    for (int monat = 1; monat <= 4; ++monat) {
        QList<Journalzeile> zeilen;
        for (int k = 0; k < haendler; ++k) {
            const QString name = QStringLiteral("Haendler %1 GmbH").arg(wortVon(std::uint64_t(k)));
            const QDate tag(2026, monat, 1 + k % 28);
            const QString zweck = QStringLiteral("10%1 PP.%2.PP . %3, Ihr Einkauf bei %3")
                                      .arg(qint64(monat) * 100000 + k)
                                      .arg(k % 9000)
                                      .arg(name);
            const qint64 cent = -(500 + k % 3000);
            if (monat < 4)
                zeilen << Nachspiel::vonHand(tag, cent, k_paypal, zweck, {Umsatzziel::Ausgabe, 5});
            else
                april += camtEintrag(cent, tag, k_paypal, zweck);
        }
        if (monat < 4)
            Testhilfe::schreibeDatei(ordner + QStringLiteral("/20260%1.umsaetze.csv").arg(monat),
                                     journalMitSchluesseln(zeilen));
    }
    Testhilfe::schreibeDatei(ordner + QStringLiteral("/auszug.xml"), camtAuszug(april));
}

// One journal of January 2026 of about `bytes` bytes, every word of its
// purposes seen once, from 100 shops; a statement of April of 100 entries.
void wortjournal(const QString &ordner, qint64 bytes)
{
    QList<Journalzeile> zeilen;
    std::uint64_t wort = 1000000;
    qint64 groesse = 0;
    while (groesse < bytes) {
        QString zweck;
        while (zweck.size() < 990)
            zweck += wortVon(wort++) + u' ';
        const int i = int(zeilen.size());
        zeilen << Nachspiel::vonHand(QDate(2026, 1, 1 + i % 28), -(100 + i % 9000),
                                     QStringLiteral("Laden %1").arg(wortVon(std::uint64_t(i % 100))), zweck.trimmed(),
                                     {Umsatzziel::Ausgabe, 1 + i % 20});
        groesse += zweck.size() + 160;
    }
    Testhilfe::schreibeDatei(ordner + QStringLiteral("/202601.umsaetze.csv"), journalMitSchluesseln(zeilen));
    QByteArray april;
    for (int i = 0; i < 100; ++i)
        april += camtEintrag(-(100 + i), QDate(2026, 4, 1 + i % 9),
                             QStringLiteral("Laden %1").arg(wortVon(std::uint64_t(i))),
                             QStringLiteral("Einkauf %1").arg(wortVon(wort++)));
    Testhilfe::schreibeDatei(ordner + QStringLiteral("/auszug.xml"), camtAuszug(april));
}

// What a folder of the large kind is asked: "feste-kosten" as --feste-kosten
// lists them, "prognose" as --prognose makes it for the 10th of April 2026
// (the statement read to that day), "einlesen" as Ctrl+I begins: the
// statement taken beside the journals (rules, keys, learning) and the
// preview's forecast.
void frageOrdner(const QString &ordner, const QString &was, const QStringList &kategorien)
{
    QDir::setCurrent(ordner);
    const JahrMonatWert april{2026, 4};
    if (was == QLatin1String("feste-kosten")) {
        g_senke = g_senke + FestkostenAlsCsv(FestkostenImOrdner(QStringLiteral("."), kategorien), kategorien).size();
        return;
    }
    Einlesebeginn b = BeginneEinlesung({QStringLiteral("auszug.xml")}, kategorien, QStringLiteral("202604"));
    QDate heute(2026, 4, 10);
    if (was == QLatin1String("prognose"))
        b.auszug.umsaetze.removeIf([&](const Umsatz &u) { return u.buchungstag > heute; });
    const Einlesung e(b.auszug, b.regeln, april, b.bekannt, {}, {}, std::move(b.lerner));
    const QList<Journalzeile> bisher = e.journalzeilen(kategorien);
    if (was == QLatin1String("einlesen"))
        heute = HeuteDerPrognose(april, bisher).value_or(heute);
    const QList<Verlaufsmonat> frueher = VerlaufImOrdner(QStringLiteral("."), april, kategorien);
    const Festzahlungen fest = FestzahlungenAmTag(april, heute, bisher, frueher);
    g_senke = g_senke + ErstellePrognose(april, heute, bisher, frueher, fest).ausgaben.prognose.einheiten();
}

QStringList benchKategorien()
{
    QTemporaryDir d;
    Testhilfe::schreibeDatei(d.filePath(QStringLiteral("k.ini")), Haushalt::namensdatei());
    return Kategorienamen(d.filePath(QStringLiteral("k.ini")));
}

// As "frage FOLDER WHAT".
double spitzeDerFrage(const QString &ordner, const char *was) { return spitzeImKind("frage", ordner, was); }

// The processor time of this process so far, user and system, in ms.
double prozessorzeit()
{
    struct rusage r
    {};
    ::getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0
           + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

void gross(int runden)
{
    const QString alt = QDir::currentPath();
    const QStringList kategorien = benchKategorien();
    QTemporaryDir leer;
    const double start = spitze(leer.path(), false);
    struct Fall
    {
        const char *name;
        std::function<void(const QString &)> erzeuge;
    };
    const Fall faelle[] = {
        {"payment service, 2,500 merchants x 3 months", [](const QString &o) { bezahldienst(o, 2500); }},
        {"payment service, 5,000 merchants x 3 months", [](const QString &o) { bezahldienst(o, 5000); }},
        {"one journal of 24.5 MB of words seen once", [](const QString &o) { wortjournal(o, 24'500'000); }},
        {"one journal of 49 MB of words seen once", [](const QString &o) { wortjournal(o, 49'000'000); }},
    };
    std::array<std::array<double, 3>, 4> zeit{};
    std::array<std::array<double, 3>, 4> prozessor{};
    for (size_t f = 0; f < std::size(faelle); ++f) {
        QTemporaryDir ordner;
        faelle[f].erzeuge(ordner.path());
        std::printf("%s (%lld bytes of journals)\n", faelle[f].name, static_cast<long long>([&] {
                        qint64 n = 0;
                        for (const QFileInfo &i : QDir(ordner.path()).entryInfoList({QStringLiteral("*.umsaetze.csv")}))
                            n += i.size();
                        return n;
                    }()));
        const char *fragen[] = {"feste-kosten", "prognose", "einlesen"};
        for (size_t k = 0; k < 3; ++k) {
            // The processor's time as well: on a machine shared the clock
            // on the wall tells the others' work too.
            std::vector<double> cpu;
            zeit[f][k] = median(
                [&] {
                    const double a = prozessorzeit();
                    frageOrdner(ordner.path(), QLatin1String(fragen[k]), kategorien);
                    cpu.push_back(prozessorzeit() - a);
                },
                runden);
            QDir::setCurrent(alt);
            std::sort(cpu.begin(), cpu.end());
            prozessor[f][k] = cpu[cpu.size() / 2];
            std::printf("  %-14s %9.1f ms (median of %d; processor %7.1f ms), %7.1f MB more at peak\n", fragen[k],
                        zeit[f][k], runden, cpu[cpu.size() / 2], spitzeDerFrage(ordner.path(), fragen[k]) - start);
        }
    }
    for (size_t k = 0; k < 3; ++k)
        std::printf("ratio %-14s 5,000 / 2,500 merchants %5.2f (processor %5.2f), 49 / 24.5 MB %5.2f (processor "
                    "%5.2f); linear: about 2\n",
                    std::array{"feste-kosten", "prognose", "einlesen"}[k], zeit[1][k] / zeit[0][k],
                    prozessor[1][k] / prozessor[0][k], zeit[3][k] / zeit[2][k], prozessor[3][k] / prozessor[2][k]);
    QDir::setCurrent(alt);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString nur = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (nur == QLatin1String("speicher") && argc > 2) {
        QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
        if (argc > 3) {
            const Haushalt::Generator g(7);
            const Haushalt::Monat neu = g.monat(120, 1000);
            QTemporaryDir d;
            Testhilfe::schreibeDatei(d.filePath(QStringLiteral("k.ini")), Haushalt::namensdatei());
            const Einlesung e =
                Nachspiel::lies(QStringLiteral("auszug.xml"), Kategorienamen(d.filePath(QStringLiteral("k.ini"))),
                                {neu.jahr, neu.monat});
            g_senke = g_senke + e.anzahl();
        }
        return 0;
    }
    if (nur == QLatin1String("erzeuge") && argc > 4) {
        // A large folder kept for a look of one's own: "erzeuge bezahldienst
        // MERCHANTS FOLDER" or "erzeuge woerter BYTES FOLDER".
        const QString ordner = QString::fromLocal8Bit(argv[4]);
        if (QLatin1String(argv[2]) == QLatin1String("bezahldienst"))
            bezahldienst(ordner, QString::fromLocal8Bit(argv[3]).toInt());
        else
            wortjournal(ordner, QString::fromLocal8Bit(argv[3]).toLongLong());
        return 0;
    }
    if (nur == QLatin1String("frage") && argc > 3) {
        frageOrdner(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), benchKategorien());
        return 0;
    }
    if (nur.isEmpty() || nur == QLatin1String("replay"))
        replay();
    if (nur.isEmpty() || nur == QLatin1String("tempo"))
        tempo();
    if (nur.isEmpty() || nur == QLatin1String("gross"))
        gross(argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3);
    return 0;
}
