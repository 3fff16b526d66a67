// Speed of the amount conversions, of one recomputation of a full sheet (with
// the automatic correction active and inactive), of the year overview, and of
// reading a bank statement of 10,000 entries assigned by 1,000 rules. Run: scripts/bench.sh
#include "bank/umsatzdatei.h"
#include "bank/umsatzregeln.h"
#include "base/fehler.h"
#include "base/zeilendatei.h"
#include "ledger/blatt.h"
#include "report/jahresuebersicht.h"
#include "storage/monatsdatei.h"
#include "storage/namensdatei.h"
#include "storage/wiederherstellung.h"
#include "testblatt.h"
#include "testhilfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {
// Results are added here so that the optimiser cannot drop the measured calls. It is written as a
// plain assignment, since += on a volatile is deprecated in C++20. A forked child adds to its own
// copy, which ends with it.
volatile std::int64_t g_senke = 0;

// Runs `schritt` for about half a second and prints the time per call.
void miss(const char *name, const std::function<void(int)> &schritt)
{
    using Uhr = std::chrono::steady_clock;
    long long runden = 0;
    const auto anfang = Uhr::now();
    auto jetzt = anfang;
    // The clock is read once per 1000 calls, so its cost hardly counts. The price is an overshoot
    // of up to one batch: a step of 1 ms ends after its first 1000 calls, at one second.
    while (jetzt - anfang < std::chrono::milliseconds(500)) {
        // The index starts again at 0 in each batch, so a step sees only 0 to 999, however long
        // the run.
        for (int i = 0; i < 1000; ++i)
            schritt(i);
        runden += 1000;
        jetzt = Uhr::now();
    }
    // Uses the reading that ended the loop, so the span covers just the calls counted in runden:
    // 500 ms over 2,000,000 calls give 250 ns each, the call through std::function included.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt - anfang).count();
    std::printf("%-40s %10.1f ns/call (%lld calls)\n", name, double(ns) / double(runden), runden);
}
// Runs `lesen` in a child process of its own and prints its time and the
// memory it took at its peak beyond that of a child doing nothing.
void feindlich(const char *name, const std::function<void()> &lesen)
{
    // Forks, runs `tun` in the child and returns its milliseconds and peak memory. A process's
    // peak never goes down again, so each measurement needs a fresh process.
    const auto kind = [](const std::function<void()> &tun) {
        using Uhr = std::chrono::steady_clock;
        // After the fork the child's memory is its own; the pipe brings its time back to the
        // parent.
        int rohr[2];
        if (::pipe(rohr) != 0)
            std::abort();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Started inside the child, so the fork itself is not in the time and no idle time has
            // to be subtracted later.
            const auto anfang = Uhr::now();
            tun();
            const double ms = std::chrono::duration<double, std::milli>(Uhr::now() - anfang).count();
            if (::write(rohr[1], &ms, sizeof ms) != sizeof ms)
                std::_Exit(1);
            // Leaves without flushing stdio: the buffer inherited at the fork may still hold lines
            // of the parent, which would then be printed twice.
            std::_Exit(0);
        }
        double ms = -1;
        if (::read(rohr[0], &ms, sizeof ms) != sizeof ms)
            ms = -1;
        ::close(rohr[0]);
        ::close(rohr[1]);
        // wait4 gives the usage of this one child; getrusage for all children would report the
        // largest peak of any so far.
        int status = 0;
        struct rusage verbrauch
        {};
        ::wait4(pid, &status, 0, &verbrauch);
        return std::pair{ms, verbrauch.ru_maxrss}; // kilobytes
    };
    // The idle child shows what a fork of this process occupies anyway. Only the difference is
    // printed: 20480 KB more than idle is 20.0 MB.
    const auto leer = kind([] {});
    const auto voll = kind(lesen);
    std::printf("%-40s %10.2f ms %8.1f MB peak\n", name, voll.first, double(voll.second - leer.second) / 1024.0);
}

// Runs `tun` in a child process of its own and prints its time on the clock,
// its processor time (the clock's on a busy machine counts others' work too)
// and its peak memory beyond that of a child doing nothing.
void mitProzessorzeit(const char *name, const std::function<void()> &tun)
{
    // Here the parent's clock runs from before the fork until the child has been waited for, so no
    // pipe is needed, but starting and ending the process are part of the time.
    const auto kind = [](const std::function<void()> &t) {
        using Uhr = std::chrono::steady_clock;
        const auto anfang = Uhr::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            t();
            std::_Exit(0);
        }
        int status = 0;
        struct rusage verbrauch
        {};
        ::wait4(pid, &status, 0, &verbrauch);
        const double ms = std::chrono::duration<double, std::milli>(Uhr::now() - anfang).count();
        // User and system time together, in milliseconds: 1 s and 250,000 µs become 1250 ms.
        const double cpu = double(verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) * 1000.0
                           + double(verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec) / 1000.0;
        return std::tuple{ms, cpu, verbrauch.ru_maxrss};
    };
    // Measured first and subtracted from all three figures, which removes the cost of the fork and
    // of the inherited memory.
    const auto [leerMs, leerCpu, leerKb] = kind([] {});
    const auto [ms, cpu, kb] = kind(tun);
    std::printf("%-40s %10.2f ms %8.2f ms CPU %8.1f MB peak\n", name, ms - leerMs, cpu - leerCpu,
                double(kb - leerKb) / 1024.0);
}
} // namespace

// The order matters from the temporary folder on: later measurements read files that earlier
// blocks wrote there, by names relative to the current folder. Returns 1 when a month file cannot
// be created.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Zahlenformat de = Zahlenformat::deutsch();
    const QString texte[] = {QStringLiteral("12,5"), QStringLiteral("-1234,5678"), QStringLiteral(" 7, "),
                             QStringLiteral("1e3"), QStringLiteral("922337203685,4775")};

    // The five texts take turns, 200 calls each per batch, so the figure is a mean over all of
    // them.
    miss("LeseBetrag", [&](int i) { g_senke = g_senke + LeseBetrag(texte[i % 5], de).einheiten(); });
    // The product needs 64 bits: from i = 18 on (2,222,222,202) it would no longer fit an int.
    miss("Anzeigetext", [&](int i) {
        g_senke = g_senke + Anzeigetext(Betrag::ausEinheiten(std::int64_t(i) * 123456789LL), de).size();
    });
    // Same amounts as for Anzeigetext, so the two figures can be compared.
    miss("Dateitext",
         [&](int i) { g_senke = g_senke + Dateitext(Betrag::ausEinheiten(std::int64_t(i) * 123456789LL), de).size(); });

    // Declared before the sheet built from it, so it also outlives the sheet.
    TestUmgebung umgebung;
    Blatt blatt(umgebung);
    // The entries are filled from index 1 on, each with an amount of its own other than zero.
    for (int s = 1; s <= 46; ++s)
        blatt.Werte[s] = Betrag::ausEinheiten(std::int64_t(s) * 1234567);
    for (int k = 1; k <= 6; ++k)
        blatt.KontoVormonat[k] = Betrag::ausEinheiten(std::int64_t(k) * 7654321);
    miss("Berechne (full sheet, correction on)", [&](int i) {
        // Two calls in a row never set the same amount: i = 96 gives 960000 and i = 97 gives 0; a
        // batch ends on 290000 and the next begins with 0.
        blatt.Werte[1] = Betrag::ausEinheiten(std::int64_t(i % 97) * 10000); // a discrepancy each time
        blatt.Berechne();
    });
    miss("Berechne (correction on, no change)", [&](int) { blatt.Berechne(); });
    // Has to stand between the measurements: the two above run with the correction on, the one
    // below with it off.
    umgebung.autokorrektur = false;
    miss("Berechne (correction off, no change)", [&](int) { blatt.Berechne(); });

    // The year overview: reading and summing 12 month files, and 120.
    QTemporaryDir dir;
    // Kept for the way back at the end, before the temporary folder is removed.
    const QString alt = QDir::currentPath();
    // The file names below are relative; the forked children inherit this folder too.
    QDir::setCurrent(dir.path());
    for (int jahr = 2010; jahr < 2020; ++jahr)
        for (int m = 1; m <= 12; ++m) {
            // The month is padded to two digits: year 2015 and month 3 give "201503.kbl".
            QFile f(QStringLiteral("%1%2.kbl").arg(jahr).arg(m, 2, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write(Testhilfe::alsDatei(Testhilfe::monatsdateiZeilen(
                [m](int s) { return QStringLiteral("%1,%2").arg(s * m).arg(s % 100, 2, 10, QLatin1Char('0')); })));
        }
    // Times 21 single runs and prints the median, so one slow run, such as a first one with a cold
    // file cache, does not shift the figure.
    const auto millis = [](const char *name, const std::function<void()> &schritt) {
        using Uhr = std::chrono::steady_clock;
        std::vector<double> zeiten;
        for (int i = 0; i < 21; ++i) {
            const auto a = Uhr::now();
            schritt();
            zeiten.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - a).count());
        }
        // Only in sorted order is index 10 the middle, with ten times on either side.
        std::sort(zeiten.begin(), zeiten.end());
        std::printf("%-40s %10.2f ms (median of 21)\n", name, zeiten[10]);
    };
    millis("year overview: one year (12 files)",
           [] { g_senke = g_senke + ErstelleJahrestabelle(2015, QStringLiteral("fehlt.ini")).jahr; });
    millis("year overview: ten years (120 files)", [] {
        for (int jahr = 2010; jahr < 2020; ++jahr)
            g_senke = g_senke + ErstelleJahrestabelle(jahr, QStringLiteral("fehlt.ini")).jahr;
    });

    // Hostile files of 20 MB: one endless amount line, twenty million short
    // lines, a names file of a million keys, a recovery copy.
    constexpr qsizetype gross = qsizetype(20) * 1000 * 1000;
    {
        QStringList z = Testhilfe::monatsdateiZeilen([](int) { return QStringLiteral("1"); });
        // Keeps the first line, puts 20 million digits in place of the second and continues with
        // the third. That is far beyond the 65536 characters Zeilendatei reads of a line.
        QByteArray inhalt =
            Testhilfe::alsDatei(z.mid(0, 1)) + QByteArray(gross, '7') + "\r\n" + Testhilfe::alsDatei(z.mid(2));
        Testhilfe::schreibeDatei(QStringLiteral("209901.kbl"), inhalt);
        // Three bytes a line: the loop ends at 6,666,667 lines, 20,000,001 bytes.
        QByteArray zeilen;
        zeilen.reserve(gross);
        while (zeilen.size() < gross)
            zeilen += "7\r\n";
        Testhilfe::schreibeDatei(QStringLiteral("209902.kbl"), zeilen);
        QByteArray namen = "[Ausgaben]\r\n";
        namen.reserve(gross);
        // The keys are all different and count up from 100; an entry takes 14 bytes at first and
        // 22 from key 1000000 on, which makes a little over a million.
        for (int i = 100; namen.size() < gross; ++i)
            namen += QByteArray::number(i) + "=Name " + QByteArray::number(i) + "\r\n";
        Testhilfe::schreibeDatei(QStringLiteral("viele.ini"), namen);
        QDir().mkpath(QStringLiteral("kopien"));
        const Wiederherstellung kopien(QDir::current().filePath(QStringLiteral("kopien")));
        // The copy is stored for this folder and month 209903, the same pair the measurement below
        // asks verwaiste for.
        Testhilfe::schreibeDatei(kopien.kopiedatei(QFile::encodeName(QDir::currentPath()), QStringLiteral("209903")),
                                 QByteArray(gross, 'x'));
    }
    // The sheet is built inside the child, so its memory counts. An Ausnahme is an expected
    // outcome for these files and is caught here, or it would end the child before it reports its
    // time.
    const auto monat = [](const char *stamm) {
        TestUmgebung u;
        Blatt b(u);
        try {
            LeseMonatsdatei(b, QLatin1String(stamm));
        } catch (const Ausnahme &e) {
            // Composing the message belongs to the measurement: a text that grew with the input
            // would show in time and memory.
            g_senke = g_senke + Meldung::fuerFehlerbox(e.meldung()).size();
        }
    };
    feindlich("month file: one 20 MB amount line", [&] { monat("209901"); });
    feindlich("month file: 20 MB of short lines", [&] { monat("209902"); });
    feindlich("names file: 20 MB, a million keys", [] {
        TestUmgebung u;
        Blatt b(u);
        LeseNamen(b, QStringLiteral("viele.ini"));
    });
    feindlich("recovery copy of 20 MB", [] {
        const Wiederherstellung kopien(QDir::current().filePath(QStringLiteral("kopien")));
        g_senke = g_senke + kopien.verwaiste(QFile::encodeName(QDir::currentPath()), QStringLiteral("209903")).size();
    });
    // Runs before 209904.kbl is created, so of the year 2099 only months 01 and 02 lie in the
    // folder.
    feindlich("year overview with both month files",
              [] { g_senke = g_senke + ErstelleJahrestabelle(2099, QStringLiteral("viele.ini")).jahr; });
    // A month file of 8 GB: its 54 lines and then zeros, sparse on disk.
    // Öffnen: the file's state for the change detection, then its lines;
    // Speichern: the state again, the version (a hard link), the new file.
    {
        // The block closes the file before the children open it by name.
        QFile f(QStringLiteral("209904.kbl"));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(Testhilfe::alsDatei(Testhilfe::monatsdateiZeilen([](int s) { return QString::number(s); })));
        // Growing the file writes no data; the added part reads as zeros. The factor qint64(8)
        // comes first, as the product does not fit an int.
        if (!f.resize(qint64(8) * 1024 * 1024 * 1024))
            return 1;
    }
    // standVon hashes at most the first 1 MiB, whatever the size; a step whose cost grew with the
    // 8 GB would stand out here.
    feindlich("Oeffnen of an 8 GB month file", [] {
        g_senke = g_senke + Zeilendatei::standVon(QStringLiteral("209904.kbl")).groesse;
        TestUmgebung u;
        Blatt b(u);
        LeseMonatsdatei(b, QStringLiteral("209904"));
        g_senke = g_senke + b.Werte[46].einheiten();
    });
    // Comes after the reading measurement, since it puts a new file in the big one's place.
    feindlich("Speichern over an 8 GB month file", [] {
        g_senke = g_senke + Zeilendatei::standVon(QStringLiteral("209904.kbl")).groesse;
        TestUmgebung u;
        Blatt b(u);
        g_senke = g_senke + SchreibeMonatsdatei(b, QStringLiteral("209904"), Kontobeschriftung::EigenerMonat);
    });

    // A camt.053 statement of 10,000 entries (about 10 MB) read and assigned
    // by 1,000 rules: 700 on the counterpart, 100 on the purpose's beginning,
    // 100 on the IBAN, 80 on all fields, 20 patterns. A third of the entries
    // meet no rule and are compared with all of them.
    {
        QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document "
                       "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"><BkToCstmrStmt><Stmt><Acct><Id>"
                       "<IBAN>DE14740618130000033626</IBAN></Id><Ownr><Nm>Jana Muster</Nm></Ownr></Acct>\n";
        for (int i = 0; i < 10000; ++i) {
            const QByteArray n = QByteArray::number(i % 1500);
            // The digits after DE follow i, the account number i % 1500: entry 800 has DE98 and
            // entry 2300 has DE85, both before 1000000000000800. So the same counterpart appears
            // with different IBANs.
            const QByteArray iban =
                "DE" + QByteArray::number(10 + i % 89) + QByteArray::number(1000000000000000LL + i % 1500);
            // The ranges keep every field well formed: cents run from 10 to 99 and days from 10 to
            // 28, always two digits. Entry 1000 has the amount 3.20. Every third entry, starting
            // with the first, is a credit.
            x +=
                "<Ntry><Amt Ccy=\"EUR\">" + QByteArray::number(i % 997) + "." + QByteArray::number(10 + i % 90)
                + "</Amt><CdtDbtInd>" + (i % 3 ? "DBIT" : "CRDT")
                + "</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts><BookgDt><Dt>2026-11-" + QByteArray::number(10 + i % 19)
                + "</Dt></BookgDt><ValDt><Dt>2026-11-" + QByteArray::number(10 + i % 19)
                + "</Dt></ValDt><AcctSvcrRef>REF" + QByteArray::number(i)
                + "</AcctSvcrRef><BkTxCd><Domn><Cd>PMNT</Cd><Fmly><Cd>ICDT</Cd><SubFmlyCd>ESCT</SubFmlyCd></Fmly></"
                  "Domn>"
                  "<Prtry><Cd>NTRF+116</Cd><Issr>DK</Issr></Prtry></BkTxCd><NtryDtls><TxDtls><Refs><EndToEndId>E2E-"
                + QByteArray::number(i) + "</EndToEndId><MndtId>MANDAT-" + n
                + "</MndtId></Refs><Amt "
                  "Ccy=\"EUR\">1.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><RltdPties><Dbtr><Pty><Nm>Jana "
                  "Muster</Nm></Pty></Dbtr><DbtrAcct><Id><IBAN>DE14740618130000033626</IBAN></Id></DbtrAcct><Cdtr><Pty>"
                  "<Nm>Haendler Nummer "
                + n + " GmbH und Co. KG</Nm><PstlAdr><Ctry>DE</Ctry><AdrLine>Hauptstrasse " + n
                + "</AdrLine><AdrLine>12345 Musterstadt</AdrLine></PstlAdr><Id><PrvtId><Othr><Id>DE98ZZZ0" + n
                + "</Id><SchmeNm><Prtry>SEPA</Prtry></SchmeNm></Othr></PrvtId></Id></Pty></Cdtr><CdtrAcct><Id><IBAN>"
                + iban + "</IBAN></Id></CdtrAcct></RltdPties><RmtInf><Ustrd>Rechnung " + n + " Kundennummer 4711-"
                + QByteArray::number(i)
                + " Vielen Dank fuer Ihren Einkauf im November</Ustrd>"
                  "</RmtInf></TxDtls></NtryDtls><AddtlNtryInf>SEPA-UEBERWEISUNG</AddtlNtryInf></Ntry>\n";
        }
        x += "</Stmt></BkToCstmrStmt></Document>\n";
        Testhilfe::schreibeDatei(QStringLiteral("auszug.xml"), x);
        std::printf("%-40s %10.1f MB\n", "camt.053 of 10,000 entries", double(x.size()) / 1e6);
        // The line starting with # must not count as a rule, as einlesen expects exactly 1,000.
        QByteArray r = "# 1000 Regeln\n";
        for (int k = 0; k < 1000; ++k) {
            // The targets go round A1 to A20: rule 25 gets A6.
            const QByteArray ziel = "A" + QByteArray::number(1 + k % 20);
            const QByteArray n = QByteArray::number(k);
            // The text after the number closes it: without " gmbh", rule 10 would also fit
            // counterparts 100 to 109. The "x" behind the mandate number occurs in no entry, so
            // those rules are compared in vain.
            if (k < 700)
                r += "Gegenseite;enthält;haendler nummer " + n + " gmbh;" + ziel + "\n";
            else if (k < 800)
                r += "Zweck;beginnt mit;Rechnung " + n + " ;" + ziel + "\n";
            else if (k < 900)
                r += "IBAN;ist;DE" + QByteArray::number(10 + k % 89) + " " + QByteArray::number(1000000000000000LL + k)
                     + ";K" + QByteArray::number(1 + k % 6) + "\n";
            else if (k < 980)
                r += "Alles;enthält;mandat-" + n + "x;ignorieren\n";
            else
                r += "Gegenseite;Muster;^haendler nummer " + n + "\\b;" + ziel + "\n";
        }
        Testhilfe::schreibeDatei(QString::fromLatin1(UmsatzregelnName), r);
    }
    const auto einlesen = [] {
        const QList<Umsatz> u = LeseUmsatzdatei(QStringLiteral("auszug.xml"));
        const Umsatzregeln regeln = Umsatzregeln::ausDatei(QString::fromLatin1(UmsatzregelnName));
        // Both counts must be exact, or the process aborts: an entry or rule lost in reading would
        // make the measured work smaller.
        if (u.size() != 10000 || regeln.regeln().size() != 1000)
            std::abort();
        int zugeordnet = 0;
        // ordne gives a null pointer for an entry without a rule, so each assigned entry adds 1.
        for (const Umsatz &e : u)
            zugeordnet += regeln.ordne(e) != nullptr;
        g_senke = g_senke + zugeordnet;
    };
    // The same file through Qt's XML reader alone, token by token: the floor
    // under the CAMT reader.
    mitProzessorzeit("camt.053: Qt's XML reader alone", [] {
        QFile f(QStringLiteral("auszug.xml"));
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        QXmlStreamReader r(f.readAll());
        while (!r.atEnd())
            g_senke = g_senke + r.readNext();
    });
    // What this takes beyond the bare XML reader is the work of building the entries; what the
    // next one takes beyond this is reading the rules and assigning.
    mitProzessorzeit("camt.053: 10,000 entries, no rules",
                     [] { g_senke = g_senke + LeseUmsatzdatei(QStringLiteral("auszug.xml")).size(); });
    mitProzessorzeit("camt.053: 10,000 entries, 1,000 rules", einlesen);
    // Leaves the temporary folder before its object, destroyed on return, removes it.
    QDir::setCurrent(alt);
    return 0;
}
