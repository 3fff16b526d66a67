#include "befehlszeile.h"

#include "bank/umsatzdatei.h"
#include "bank/umsatzliste.h"
#include "base/fehler.h"
#include "period/periode.h"
#include "report/jahresuebersicht.h"
#include "report/planvergleich.h"
#include "storage/monatsdatei.h"
#include "storage/namensdatei.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {
// Whether all of `bytes` went into the stream's buffer or out.
bool schreibe(std::FILE *ziel, const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), ziel) == size_t(bytes.size());
}

// What an option without a window writes: every write is checked, standard
// output is flushed at the end, and a failed write makes the exit status 1.
class Ausgabe
{
public:
    void aus(const QByteArray &bytes) { m_ausGescheitert |= !schreibe(stdout, bytes); }
    void fehler(const QByteArray &bytes) { m_fehlerGescheitert |= !schreibe(stderr, bytes); }

    // Flushes standard output and names a failure of it on standard error.
    // Returns `status`, or 1 for a status of 0 when a write failed.
    [[nodiscard]] int ende(int status)
    {
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            m_ausGescheitert = true;
        if (m_ausGescheitert)
            fehler(QStringLiteral("Die Ausgabe kann nicht geschrieben werden\n").toLocal8Bit());
        return status == 0 && (m_ausGescheitert || m_fehlerGescheitert) ? 1 : status;
    }

private:
    bool m_ausGescheitert = false;
    bool m_fehlerGescheitert = false;
};

QByteArray jahrFehler(const QString &text)
{
    return QStringLiteral("Kein gültiges Jahr: '%1' (vierstellig, 1900 bis 2199)\n").arg(text).toLocal8Bit();
}

// Standard input, output and error opened on /dev/null, against their
// direction, where they were closed: a write to a closed standard output then
// fails, as it should, and no file the program opens takes its number.
void oeffneGeschlosseneStandardkanaele()
{
    for (const int kanal : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(kanal, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: the lower channels are open by now.
        const int neu = ::open("/dev/null", kanal == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (neu != -1 && neu != kanal) {
            ::dup2(neu, kanal);
            ::close(neu);
        }
    }
}

// An option without a window: its name, whether it counts only as the first
// argument or anywhere, and what it does with the arguments after the
// program's name.
struct Befehl
{
    const char *name;
    bool ueberall;
    int (*ausfuehren)(const QStringList &argumente);
};

constexpr std::array k_befehle{
    Befehl{"--csv", false, [](const QStringList &a) { return CsvAusgabe(a.value(1)); }},
    Befehl{"--umsaetze", true, &UmsaetzeAusgabe},
    Befehl{"--monat", true, [](const QStringList &) { return MonatOhneUmsaetze(); }},
    Befehl{"--plan-ist", false, [](const QStringList &a) { return PlanIstAusgabe(a.value(1)); }},
};

bool trifft(const Befehl &befehl, int argc, char *argv[])
{
    for (int i = 1; i < (befehl.ueberall ? argc : std::min(argc, 2)); ++i)
        if (std::strcmp(argv[i], befehl.name) == 0)
            return true;
    return false;
}
} // namespace

std::optional<int> BefehlOhneFenster(int argc, char *argv[])
{
    for (const Befehl &befehl : k_befehle) {
        if (!trifft(befehl, argc, argv))
            continue;
        oeffneGeschlosseneStandardkanaele();
        const QCoreApplication app(argc, argv);
        try {
            return befehl.ausfuehren(QCoreApplication::arguments().mid(1));
        } catch (const std::exception &e) {
            // An error that ends the option, a names file that cannot be read
            // for one: said in German, and the exit status says so too.
            (void)schreibe(stderr, (Meldung::von(e) + u'\n').toLocal8Bit());
            return 1;
        }
    }
    return std::nullopt;
}

int CsvAusgabe(const QString &jahrText)
{
    Ausgabe ausgabe;
    const auto jahr = PruefeJahr(jahrText);
    if (!jahr) {
        ausgabe.fehler(jahrFehler(jahrText));
        return ausgabe.ende(2);
    }
    const Jahrestabelle t = ErstelleJahrestabelle(*jahr, NamensdateiPfad());
    for (int m = 0; m < 12; ++m) {
        if (!t.fehler[size_t(m)].isEmpty())
            ausgabe.fehler(
                (Monatsdateiname(StammVon(*jahr, m + 1)) + QStringLiteral(": ") + t.fehler[size_t(m)] + u'\n')
                    .toLocal8Bit());
    }
    ausgabe.aus(JahrAlsCsv(t));
    return ausgabe.ende(0);
}

int PlanIstAusgabe(const QString &monatText)
{
    Ausgabe ausgabe;
    // Six digits to the very end: the year's four and the month's two.
    static const QRegularExpression sechsZiffern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}")));
    const bool sechs = sechsZiffern.match(monatText).hasMatch();
    const auto jahr = PruefeJahr(sechs ? monatText.left(4) : QString());
    const int monat = monatText.mid(4).toInt();
    if (!jahr || monat < 1 || monat > 12) {
        ausgabe.fehler(
            QStringLiteral("Kein gültiger Monat: '%1' (JJJJMM, 190001 bis 219912)\n").arg(monatText).toLocal8Bit());
        return ausgabe.ende(2);
    }
    const Planlesung plan = LesePlandatei(*jahr);
    for (const Planzeilenfehler &f : plan.fehler)
        ausgabe.fehler((PlanfehlerText(*jahr, f) + u'\n').toLocal8Bit());
    const Planvergleich vergleich = ErstellePlanvergleich(*jahr, monat, plan.plan, NamensdateiPfad());
    for (const QString &f : vergleich.fehler)
        ausgabe.fehler((f + u'\n').toLocal8Bit());
    ausgabe.aus(PlanvergleichAlsCsv(vergleich));
    return ausgabe.ende(0);
}

std::optional<int> JahrDerUebersicht(const QStringList &argumente)
{
    const qsizetype i = argumente.indexOf(QStringLiteral("--jahresuebersicht"));
    if (i + 1 < argumente.size()) {
        const auto jahr = PruefeJahr(argumente.at(i + 1));
        if (!jahr)
            (void)schreibe(stderr, jahrFehler(argumente.at(i + 1)));
        return jahr;
    }
    return QDate::currentDate().addMonths(-1).year();
}

namespace {
QByteArray umsaetzeAufruf()
{
    return QStringLiteral("Aufruf: budgetlotsenbuch --umsaetze DATEI… [--monat JJJJMM]\n").toLocal8Bit();
}
} // namespace

int UmsaetzeAusgabe(const QStringList &argumente)
{
    Ausgabe ausgabe;
    QStringList dateien;
    std::optional<QString> monatText;
    bool umsaetze = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString &a = argumente.at(i);
        if (a == u"--umsaetze" && !umsaetze) {
            umsaetze = true;
        } else if (a == u"--monat") {
            if (monatText || i + 1 >= argumente.size()) {
                ausgabe.fehler(QStringLiteral("--monat verlangt genau einen Monat JJJJMM\n").toLocal8Bit()
                               + umsaetzeAufruf());
                return ausgabe.ende(2);
            }
            monatText = argumente.at(++i);
        } else if (a.startsWith(u"--")) {
            ausgabe.fehler(QStringLiteral("Unbekannte oder doppelte Angabe: '%1'\n").arg(a).toLocal8Bit()
                           + umsaetzeAufruf());
            return ausgabe.ende(2);
        } else {
            dateien << a;
        }
    }
    if (dateien.isEmpty()) {
        ausgabe.fehler(QStringLiteral("Keine Datei angegeben\n").toLocal8Bit() + umsaetzeAufruf());
        return ausgabe.ende(2);
    }
    std::optional<JahrMonatWert> monat;
    if (monatText) {
        monat = PruefeUmsatzmonat(*monatText);
        if (!monat) {
            ausgabe.fehler(QStringLiteral("Kein gültiger Monat: '%1' (JJJJMM, 190001 bis 219912)\n")
                               .arg(*monatText)
                               .toLocal8Bit());
            return ausgabe.ende(2);
        }
    }
    QByteArray csv;
    try {
        QList<Umsatz> alle;
        for (const QString &d : dateien)
            alle += LeseUmsatzdatei(d);
        const Umsatzregeln regeln = Umsatzregeln::ausDatei(QString::fromLatin1(UmsatzregelnName));
        for (const QString &f : regeln.fehler())
            ausgabe.fehler((f + u'\n').toLocal8Bit());
        if (!monat)
            monat = MonatDerUmsaetze(alle);
        csv = UmsaetzeAlsCsv(alle, regeln, Kategorienamen(NamensdateiPfad()), monat);
    } catch (const Ausnahme &e) {
        // Nothing on standard output: a listing of some files only would mislead.
        ausgabe.fehler((e.meldung() + u'\n').toLocal8Bit());
        return ausgabe.ende(1);
    }
    ausgabe.aus(csv);
    return ausgabe.ende(0);
}

int MonatOhneUmsaetze()
{
    Ausgabe ausgabe;
    ausgabe.fehler(QStringLiteral("--monat gilt nur zusammen mit --umsaetze\n").toLocal8Bit() + umsaetzeAufruf());
    return ausgabe.ende(2);
}
