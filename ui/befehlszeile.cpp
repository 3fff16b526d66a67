/*
 * Turns the program's arguments either into a complete run without a window or into the go-ahead
 * for one. BefehlOhneFenster leads: it takes the folder options out, answers help and version,
 * looks the rest up in the tables, changes the folder, and then runs the matching entry of
 * k_befehle or returns nothing so that a window can open. The functions behind the entries check
 * their arguments, compute, and send data to standard output and messages to standard error
 * through an Ausgabe, whose ende() comes last because it settles the exit status. Journals are
 * searched in ".", so the folder change has to come first.
 */
#include "befehlszeile.h"

#include "bank/einlesung.h"
#include "bank/festkosten.h"
#include "bank/prognose.h"
#include "bank/umsatzdatei.h"
#include "bank/umsatzliste.h"
#include "base/fehler.h"
#include "period/periode.h"
#include "report/jahresuebersicht.h"
#include "report/planvergleich.h"
#include "storage/monatsdatei.h"
#include "storage/namensdatei.h"
#include "ui/einstieg.h"
#include "ui/ordner.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <algorithm>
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
    // For empty bytes fwrite returns 0, which equals the size, so writing nothing counts as
    // success.
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), ziel) == size_t(bytes.size());
}

// What an option without a window writes: every write is checked, standard
// output is flushed at the end, and a failed write makes the exit status 1.
class Ausgabe
{
public:
    // The flag never goes back to false: |= keeps an earlier failure when a later write succeeds,
    // and unlike || it still carries out the write after a failure.
    void aus(const QByteArray &bytes) { m_ausGescheitert |= !schreibe(stdout, bytes); }
    void fehler(const QByteArray &bytes) { m_fehlerGescheitert |= !schreibe(stderr, bytes); }

    // Flushes standard output and names a failure of it on standard error.
    // Returns `status`, or 1 for a status of 0 when a write failed.
    [[nodiscard]] int ende(int status)
    {
        // Buffered bytes may fail only when they are flushed, on a full disk for example, so the
        // flush has to come before the flag is read. ferror also reports an error left by an
        // earlier write.
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            m_ausGescheitert = true;
        // Goes through fehler() so that a failure of standard error is noted too before the status
        // is worked out.
        if (m_ausGescheitert)
            fehler(QStringLiteral("Die Ausgabe kann nicht geschrieben werden\n").toLocal8Bit());
        // Only a status of 0 turns into 1; a 2 for wrong arguments stays 2 even when a write
        // failed.
        return status == 0 && (m_ausGescheitert || m_fehlerGescheitert) ? 1 : status;
    }

private:
    // Kept apart because only a failure of standard output is put into words; for the exit status
    // either one is enough.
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
        // F_GETFD only asks for the descriptor's flags and changes nothing. EBADF means the number
        // is closed; after any other result the channel stays as it is.
        if (::fcntl(kanal, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: the lower channels are open by now.
        const int neu = ::open("/dev/null", kanal == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        // open() hands out the lowest free number, so normally this is `kanal` itself and nothing
        // is left to do. The copy covers the case where a lower channel could not be opened: with
        // 0 still free, the file meant for 1 lands on 0 and has to be moved.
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
    // True finds the option at any position, false only as the first argument.
    bool ueberall;
    // Receives the arguments without the folder options but with the option's own name still among
    // them, and returns the exit status.
    int (*ausfuehren)(const QStringList &argumente);
};

// The first matching entry wins, so the order matters: `--umsaetze a.csv --monat 202403` matches
// both --umsaetze and --monat, and with --monat in front MonatOhneUmsaetze would refuse a valid
// call. a.value(1) is the argument after the option, or an empty string when none follows; the
// called function then judges it.
constexpr std::array k_befehle{
    Befehl{"--csv", false, [](const QStringList &a) { return CsvAusgabe(a.value(1)); }},
    Befehl{"--prognose", false, &PrognoseAusgabe},
    Befehl{"--umsaetze", true, &UmsaetzeAusgabe},
    Befehl{"--monat", true, [](const QStringList &) { return MonatOhneUmsaetze(); }},
    Befehl{"--plan-ist", false, [](const QStringList &a) { return PlanIstAusgabe(a.value(1)); }},
    Befehl{"--feste-kosten", false, &FesteKostenAusgabe},
};

// The options the folder is chosen by, taken out before any other is read.
constexpr auto k_ordner = "--ordner";
constexpr auto k_menue = "--menue";
// The options that print the usage or the version and end.
constexpr std::array k_hilfeoptionen{"-h", "--help"};
constexpr auto k_version = "--version";

// Whether the arguments (after the program's name) name the option.
bool trifft(const Befehl &befehl, const QStringList &argumente)
{
    if (befehl.ueberall)
        return argumente.contains(QLatin1String(befehl.name));
    // The test for an empty list comes first because first() needs at least one element.
    return !argumente.isEmpty() && argumente.first() == QLatin1String(befehl.name);
}

// The options that open a window, and whether a value may follow them.
struct Fensteroption
{
    const char *name;
    // The value is optional even when this is true: BefehlOhneFenster skips the next argument only
    // if it does not start with a dash.
    bool mitWert;
};

// These names carry their dashes; those in k_qtOptionen do not, because qtOption() strips them
// before it searches.
constexpr std::array k_fensteroptionen{
    Fensteroption{"--jahresuebersicht", true},
};

// Qt's own options, which the application object takes from the arguments,
// with one dash or two; the session manager restarts the program with -session.
constexpr std::array k_qtOptionen{
    Fensteroption{"platform", true},
    Fensteroption{"platformpluginpath", true},
    Fensteroption{"platformtheme", true},
    Fensteroption{"plugin", true},
    Fensteroption{"qwindowgeometry", true},
    Fensteroption{"qwindowicon", true},
    Fensteroption{"qwindowtitle", true},
    Fensteroption{"session", true},
    Fensteroption{"style", true},
    Fensteroption{"stylesheet", true},
    Fensteroption{"display", true},
    Fensteroption{"geometry", true},
    Fensteroption{"name", true},
    Fensteroption{"title", true},
    Fensteroption{"reverse", false},
    Fensteroption{"widgetcount", false},
    Fensteroption{"nograb", false},
    Fensteroption{"dograb", false},
    Fensteroption{"sync", false},
};

// One line of the usage: the option with its arguments, and what it does.
struct Hilfezeile
{
    const char *aufruf;
    // Line breaks split the text in Gebrauchsanweisung(), which indents each part, so the text
    // carries no indentation of its own.
    const char *text;
};

// This table is only printed. Options are recognised through k_befehle, k_fensteroptionen and the
// constants above, so a new option needs an entry there as well as here.
constexpr std::array k_hilfe{
    Hilfezeile{"--ordner ORDNER", "im ORDNER starten (wird angelegt, wenn er fehlt) und ihn für Starts\n"
                                  "aus dem Menü merken; gilt zusammen mit jeder anderen Option"},
    Hilfezeile{"--menue", "Start aus dem Menü der Arbeitsfläche: im zuletzt benutzten Ordner,\n"
                          "anfangs ~/Budgetlotsenbuch (ohne: im aktuellen Ordner)"},
    Hilfezeile{"--jahresuebersicht [JAHR]", "nur die Jahresübersicht von JAHR zeigen (ohne JAHR: das Jahr\n"
                                            "des Vormonats)"},
    Hilfezeile{"--csv JAHR", "die Jahresübersicht als CSV auf die Standardausgabe schreiben"},
    Hilfezeile{"--umsaetze DATEI… [--monat JJJJMM]",
               "als CSV zeigen, was der Monat (ohne --monat: der Monat des jüngsten\n"
               "gebuchten Umsatzes) aus den Umsatzdateien der Bank erhielte, nach den\n"
               "Regeln in umsatzregeln.txt, ohne Fenster; die Spalten Buchungstag,\n"
               "Betrag, Währung, Gegenseite, Verwendungszweck, Zuordnung (der Name),\n"
               "Grund, Ziel (A1…A20, E1…E20, Umbuchung, ignorieren oder leer)"},
    Hilfezeile{"--prognose JJJJMMTT DATEI…", "als CSV die Prognose des Monats JJJJMM am Ende des Tages TT zeigen:\n"
                                             "aus den bis dahin gebuchten Umsätzen der Umsatzdateien, den noch\n"
                                             "erwarteten festen Zahlungen und den Journalen der früheren Monate;\n"
                                             "die Spalten Posten, Bisher, Erwartet, Prognose, Von, Bis (die Spanne\n"
                                             "trifft in 80 % der Monate)"},
    Hilfezeile{"--plan-ist JJJJMM", "Plan und Ist des Monats (aus JJJJ.plan) als CSV auf die\n"
                                    "Standardausgabe schreiben"},
    Hilfezeile{"--feste-kosten", "die festen Kosten (Verträge, Abos, Versicherungen, Miete, Gehalt,\n"
                                 "Daueraufträge) aus den Journalen des Ordners als CSV auf die\n"
                                 "Standardausgabe schreiben: Gegenseite, Zuordnung, Rhythmus, Betrag,\n"
                                 "Jahresbetrag, Zuletzt, Nächste, Änderung"},
    Hilfezeile{"-h, --help", "diese Übersicht zeigen und beenden"},
    Hilfezeile{"--version", "die Version zeigen und beenden"},
};

// The closing line break is part of the text: the short notice and the full usage both continue on
// a new line right after it.
const QString k_aufruf = QStringLiteral("Aufruf: budgetlotsenbuch [OPTION]…\n");

QByteArray kurzeAnweisung(const QString &fehler)
{
    return (QStringLiteral("budgetlotsenbuch: ") + fehler + u'\n' + k_aufruf
            + QStringLiteral("„budgetlotsenbuch --help“ zeigt alle Optionen.\n"))
        .toLocal8Bit();
}

// The option's entry, when `argument` names one of `tabelle`.
template <typename Tabelle> auto finde(const Tabelle &tabelle, const QString &argument)
{
    // Compares whole names, without abbreviations. The result points into the table itself, so it
    // stays valid as long as the table does, which for the constants here is the whole run.
    const auto *gefunden =
        std::find_if(tabelle.begin(), tabelle.end(), [&](const auto &o) { return argument == QLatin1String(o.name); });
    return gefunden == tabelle.end() ? nullptr : gefunden;
}

const Fensteroption *qtOption(const QString &argument)
{
    // One of two leading dashes is dropped, then one dash is required and cut off: `--style` and
    // `-style` both become `style`, while `style` without a dash is no option and `---style` ends
    // as `-style`, which the table does not hold.
    QString name = argument;
    if (name.startsWith(QLatin1String("--")))
        name.remove(0, 1);
    if (!name.startsWith(u'-'))
        return nullptr;
    return finde(k_qtOptionen, name.mid(1));
}

// The arguments (after the program's name) with --ordner ORDNER and --menue
// taken out; the folder's bytes as given, none when --ordner is missing.
struct Ordnerwahl
{
    QStringList rest;
    // An optional rather than an empty array, so that `--ordner ""` can be told from a call
    // without --ordner.
    std::optional<QByteArray> ordner;
    bool menue = false;
    // Set only when --ordner is the last argument and nothing follows it.
    bool ordnerFehlt = false;
};

Ordnerwahl trenneOrdner(int argc, char *argv[])
{
    Ordnerwahl w;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String(k_ordner)) {
            // The next argument is the folder whatever it looks like: `--ordner --menue` names a
            // folder called "--menue". If the option is repeated, the last folder counts. The
            // bytes bypass QString because a name that is not valid in the locale's encoding would
            // not survive the conversion.
            if (i + 1 < argc)
                w.ordner = QByteArray(argv[++i]);
            else
                w.ordnerFehlt = true;
        } else if (argument == QLatin1String(k_menue)) {
            w.menue = true;
        } else {
            w.rest << argument;
        }
    }
    return w;
}
} // namespace

QString Gebrauchsanweisung()
{
    QString text = k_aufruf
                   + QStringLiteral("Führt die Monatsbilanz eines Haushalts: ohne Option das Fenster des Vormonats.\n"
                                    "Die Monatsdateien liegen im aktuellen Ordner.\n\nOptionen:\n");
    for (const Hilfezeile &zeile : k_hilfe) {
        const QStringList teile = QString::fromUtf8(zeile.text).split(u'\n');
        text += QStringLiteral("  ") + QString::fromUtf8(zeile.aufruf) + u'\n';
        for (const QString &teil : teile)
            text += QStringLiteral("      ") + teil + u'\n';
    }
    text +=
        QStringLiteral("\nExit-Status: 0 bei Erfolg, 1 wenn ein Schreiben scheiterte, 2 bei einer unbekannten\n"
                       "Option oder einem ungültigen Argument. Mehr in budgetlotsenbuch(1) und mit F1 im Fenster.\n");
    return text;
}

QStringList Programmoptionen()
{
    // Collected from the same tables and constants that the parsing uses, so a new table entry
    // shows up here by itself. Qt's own options are not listed.
    QStringList optionen{QLatin1String(k_ordner), QLatin1String(k_menue)};
    for (const Fensteroption &o : k_fensteroptionen)
        optionen << QLatin1String(o.name);
    for (const Befehl &b : k_befehle)
        optionen << QLatin1String(b.name);
    for (const char *o : k_hilfeoptionen)
        optionen << QLatin1String(o);
    optionen << QLatin1String(k_version);
    return optionen;
}

QString Versionstext() { return QStringLiteral("Budgetlotsenbuch %1\n").arg(QStringLiteral(BLB_VERSION)); }

QStringList OhneOrdneroptionen(const QStringList &argumente)
{
    QStringList rest;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        // The extra step skips the folder's name; when --ordner comes last, it merely ends the
        // loop. `--ordner x --menue --csv 2024` leaves `--csv 2024`.
        if (argumente.at(i) == QLatin1String(k_ordner))
            ++i;
        else if (argumente.at(i) != QLatin1String(k_menue))
            rest << argumente.at(i);
    }
    return rest;
}

bool ErsterStartAusDemMenue(int argc, char *argv[])
{
    const Ordnerwahl wahl = trenneOrdner(argc, argv);
    // An --ordner rules the case out even when its value is missing. Einstieg::steht() is asked
    // last, and only if the arguments allow a first start.
    return wahl.menue && !wahl.ordner && !wahl.ordnerFehlt && Einstieg::steht();
}

// Returns the exit status when the run is over, or nothing when the caller is to go on to the
// window. The order of the steps is part of the behaviour: help, a missing folder name and unknown
// arguments for the window end the run before the folder changes, and the folder changes before an
// option reads in it.
std::optional<int> BefehlOhneFenster(int argc, char *argv[])
{
    const Ordnerwahl wahl = trenneOrdner(argc, argv);
    const QStringList &rest = wahl.rest;

    // The usage and the version first: they change no folder.
    if (std::any_of(k_hilfeoptionen.begin(), k_hilfeoptionen.end(),
                    [&rest](const char *o) { return rest.contains(QLatin1String(o)); })) {
        oeffneGeschlosseneStandardkanaele();
        Ausgabe ausgabe;
        ausgabe.aus(Gebrauchsanweisung().toLocal8Bit());
        return ausgabe.ende(0);
    }
    // Help wins when both are given. Both count at any position, even behind another option such
    // as --csv.
    if (rest.contains(QLatin1String(k_version))) {
        oeffneGeschlosseneStandardkanaele();
        Ausgabe ausgabe;
        ausgabe.aus(Versionstext().toLocal8Bit());
        return ausgabe.ende(0);
    }
    // Checked after help and version, so `--help --ordner` still prints the usage.
    if (wahl.ordnerFehlt) {
        (void)schreibe(stderr, kurzeAnweisung(QStringLiteral("„--ordner“ braucht einen Ordner")));
        return 2;
    }

    // An option without a window reads its own arguments; the window's
    // options are checked here, before any folder is made or entered.
    const auto *befehl =
        std::find_if(k_befehle.begin(), k_befehle.end(), [&](const Befehl &b) { return trifft(b, rest); });
    // The end of the table means that no option without a window was named; the same test below
    // decides between opening a window and running the option.
    if (befehl == k_befehle.end()) {
        for (qsizetype i = 0; i < rest.size(); ++i) {
            const QString &a = rest.at(i);
            const Fensteroption *option = finde(k_fensteroptionen, a);
            if (!option)
                option = qtOption(a);
            // A lone "-" is reported as an unexpected argument, not as an option.
            if (!option) {
                (void)schreibe(stderr, kurzeAnweisung(a.startsWith(u'-') && a.size() > 1
                                                          ? QStringLiteral("unbekannte Option „%1“").arg(a)
                                                          : QStringLiteral("unerwartetes Argument „%1“").arg(a)));
                return 2;
            }
            // For `--jahresuebersicht 2024` this steps over 2024, which would otherwise be refused
            // as an unexpected argument. Whether it is a valid year is not checked here but in
            // JahrDerUebersicht.
            if (option->mitWert && i + 1 < rest.size() && !rest.at(i + 1).startsWith(u'-'))
                ++i;
        }
    }

    // The folder, before any option reads or writes a month.
    try {
        // A folder named with --ordner goes before the menu's folder when both options are given.
        if (wahl.ordner)
            Ordner::wechsle(*wahl.ordner);
        else if (wahl.menue)
            Ordner::wechsle(Ordner::fuerMenue());
    } catch (const Ausnahme &e) {
        (void)schreibe(stderr, (QStringLiteral("budgetlotsenbuch: ") + e.meldung() + u'\n').toLocal8Bit());
        // A folder the user named counts as an invalid argument (2); a failure with the menu's
        // folder is not the user's input (1).
        return wahl.ordner ? 2 : 1;
    }

    if (befehl == k_befehle.end()) {
        // A window opens in this folder: it is the one the menu finds next time.
        if (wahl.ordner || wahl.menue)
            Ordner::merkeAktuellen();
        // No QCoreApplication has been made on this path, so the caller can create the window's
        // application object; Qt allows only one at a time.
        return std::nullopt;
    }
    oeffneGeschlosseneStandardkanaele();
    // Lives until the option has finished. A QCoreApplication needs no display, so these options
    // also work without a graphical session.
    const QCoreApplication app(argc, argv);
    try {
        return befehl->ausfuehren(rest);
    } catch (const std::exception &e) {
        // An error that ends the option, a names file that cannot be read
        // for one: said in German, and the exit status says so too.
        (void)schreibe(stderr, (Meldung::von(e) + u'\n').toLocal8Bit());
        return 1;
    }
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
    // A month with an error is named on standard error, but the CSV is still written and the
    // status stays 0. The index runs from 0 while file names count from 1: m = 2 belongs to March.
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
    // Without exactly six digits an empty text is checked instead, so that "2024123" is not cut
    // down to a valid 2024. "202403" gives the year 2024 and the month 3.
    const auto jahr = PruefeJahr(sechs ? monatText.left(4) : QString());
    // toInt() returns 0 for a text that is no number, which the range test below refuses.
    const int monat = monatText.mid(4).toInt();
    if (!jahr || monat < 1 || monat > 12) {
        ausgabe.fehler(
            QStringLiteral("Kein gültiger Monat: '%1' (JJJJMM, 190001 bis 219912)\n").arg(monatText).toLocal8Bit());
        return ausgabe.ende(2);
    }
    const Planlesung plan = LesePlandatei(*jahr);
    // Faulty plan lines are reported and do not stop the comparison, which goes on with the plan
    // that was read.
    for (const Planzeilenfehler &f : plan.fehler)
        ausgabe.fehler((PlanfehlerText(*jahr, f) + u'\n').toLocal8Bit());
    const Planvergleich vergleich = ErstellePlanvergleich(*jahr, monat, plan.plan, NamensdateiPfad());
    for (const QString &f : vergleich.fehler)
        ausgabe.fehler((f + u'\n').toLocal8Bit());
    ausgabe.aus(PlanvergleichAlsCsv(vergleich));
    return ausgabe.ende(0);
}

// Returns nothing for an invalid year, after saying so on standard error; the caller only has to
// end the run.
std::optional<int> JahrDerUebersicht(const QStringList &argumente)
{
    const qsizetype i = argumente.indexOf(QStringLiteral("--jahresuebersicht"));
    if (i + 1 < argumente.size()) {
        const auto jahr = PruefeJahr(argumente.at(i + 1));
        if (!jahr)
            (void)schreibe(stderr, jahrFehler(argumente.at(i + 1)));
        return jahr;
    }
    // Goes by the month before the current one: in January 2025 that is December 2024, so the year
    // is 2024.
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
    // Lets exactly one --umsaetze through; a second one falls to the branch for unknown or
    // repeated options.
    bool umsaetze = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString &a = argumente.at(i);
        if (a == u"--umsaetze" && !umsaetze) {
            umsaetze = true;
        } else if (a == u"--monat") {
            // Refuses a second --monat as well as one without a value. What follows is taken as it
            // stands and checked only after the loop.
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
            // Files may stand before or after the options, and a name with a single leading dash
            // counts as a file too.
            dateien << a;
        }
    }
    if (dateien.isEmpty()) {
        ausgabe.fehler(QStringLiteral("Keine Datei angegeben\n").toLocal8Bit() + umsaetzeAufruf());
        return ausgabe.ende(2);
    }
    // Stays empty without --monat until the files have been read, since the month then comes from
    // their entries.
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
    // Filled inside the try block and written after it, so an error on the way leaves standard
    // output empty.
    QByteArray csv;
    try {
        // Entries taken into any month of this folder before count as read.
        const QStringList kategorien = Kategorienamen(NamensdateiPfad());
        const Einlesebeginn beginn = BeginneEinlesung(dateien, kategorien);
        // Errors in the rules are only reported; the listing goes on with the rules as read.
        for (const QString &f : beginn.regeln.fehler())
            ausgabe.fehler((f + u'\n').toLocal8Bit());
        if (!monat)
            monat = MonatDerUmsaetze(beginn.auszug.umsaetze);
        csv = UmsaetzeAlsCsv(beginn.auszug.umsaetze, beginn.regeln, kategorien, monat, Zahlenformat::aktuell(),
                             beginn.bekannt, beginn.lerner);
    } catch (const Ausnahme &e) {
        // Nothing on standard output: a listing of some files only would mislead.
        ausgabe.fehler((e.meldung() + u'\n').toLocal8Bit());
        // The arguments were in order and the work failed, hence 1 and not 2.
        return ausgabe.ende(1);
    }
    ausgabe.aus(csv);
    return ausgabe.ende(0);
}

// Reached through k_befehle when --monat is given and no earlier entry matches; a call with
// --umsaetze goes to UmsaetzeAusgabe instead.
int MonatOhneUmsaetze()
{
    Ausgabe ausgabe;
    ausgabe.fehler(QStringLiteral("--monat gilt nur zusammen mit --umsaetze\n").toLocal8Bit() + umsaetzeAufruf());
    return ausgabe.ende(2);
}

namespace {
QByteArray prognoseAufruf()
{
    return QStringLiteral("Aufruf: budgetlotsenbuch --prognose JJJJMMTT DATEI…\n").toLocal8Bit();
}
} // namespace

int PrognoseAusgabe(const QStringList &argumente)
{
    Ausgabe ausgabe;
    // Drops the option's own name, which is known to come first because its entry in k_befehle
    // counts only there.
    const QStringList rest = argumente.mid(1);
    static const QRegularExpression achtZiffern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{8}")));
    if (rest.isEmpty() || !achtZiffern.match(rest.first()).hasMatch()) {
        ausgabe.fehler(QStringLiteral("Kein gültiger Tag: '%1' (JJJJMMTT, 19000101 bis 21991231)\n")
                           .arg(rest.value(0))
                           .toLocal8Bit()
                       + prognoseAufruf());
        return ausgabe.ende(2);
    }
    const std::optional<JahrMonatWert> monat = PruefeUmsatzmonat(rest.first().left(6));
    // "20240315" splits into the month 202403 and the day 15. An invalid month and a day the
    // calendar lacks, such as 20240230, both give an invalid date, so one test covers them, and
    // after it `monat` is known to hold a value.
    const QDate heute = monat ? QDate(monat->jahr, monat->monat, rest.first().mid(6).toInt()) : QDate();
    if (!heute.isValid()) {
        ausgabe.fehler(QStringLiteral("Kein gültiger Tag: '%1' (JJJJMMTT, 19000101 bis 21991231)\n")
                           .arg(rest.first())
                           .toLocal8Bit()
                       + prognoseAufruf());
        return ausgabe.ende(2);
    }
    const QStringList dateien = rest.mid(1);
    for (const QString &d : dateien) {
        if (d.startsWith(u"--")) {
            ausgabe.fehler(QStringLiteral("Unbekannte oder doppelte Angabe: '%1'\n").arg(d).toLocal8Bit()
                           + prognoseAufruf());
            return ausgabe.ende(2);
        }
    }
    if (dateien.isEmpty()) {
        ausgabe.fehler(QStringLiteral("Keine Datei angegeben\n").toLocal8Bit() + prognoseAufruf());
        return ausgabe.ende(2);
    }
    QByteArray csv;
    try {
        const QStringList kategorien = Kategorienamen(NamensdateiPfad());
        const QString stamm = StammVon(monat->jahr, monat->monat);
        Einlesebeginn beginn = BeginneEinlesung(dateien, kategorien, stamm);
        for (const QString &f : beginn.regeln.fehler())
            ausgabe.fehler((f + u'\n').toLocal8Bit());

        // The statement as it stood at the end of the day: the entries booked
        // up to it, each account's balance moved back to it.
        const QList<Kontostand> staende = StaendeAmTag(beginn.auszug.salden, beginn.auszug.umsaetze, heute);
        // A copy is cut down, so the statement in `beginn` keeps its later entries.
        Kontoauszug bisDahin = beginn.auszug;
        // The test for a valid date is needed on its own: an invalid QDate compares as earlier
        // than any valid one, so entries without a booking day would otherwise stay in.
        bisDahin.umsaetze.removeIf([&](const Umsatz &u) { return !u.buchungstag.isValid() || u.buchungstag > heute; });
        const Einlesung einlesung(bisDahin, beginn.regeln, *monat, beginn.bekannt, {}, {}, beginn.lerner);
        QList<Journalzeile> bisher;
        // Only entries that would be noted in the journal count as this month's payments so far;
        // they take the form of journal lines, the same form the fixed payments and the forecast
        // are worked out from.
        for (qsizetype i = 0; i < einlesung.anzahl(); ++i)
            if (einlesung.wirdVermerkt(i))
                bisher << Journalzeile{
                    einlesung.zeile(i).umsatz, {}, {}, einlesung.zeile(i).schluessel, einlesung.zeile(i).ziel};

        const QList<Verlaufsmonat> frueher = VerlaufImOrdner(QStringLiteral("."), *monat, kategorien);
        // Has to precede the forecast, which takes the fixed payments as input together with the
        // entries so far, the earlier months and the balances.
        const Festzahlungen fest = FestzahlungenAmTag(*monat, heute, bisher, frueher);
        const Monatsprognose p = ErstellePrognose(*monat, heute, bisher, frueher, fest, staende);
        csv = PrognoseAlsCsv(p, kategorien, Zahlenformat::aktuell());
    } catch (const Ausnahme &e) {
        ausgabe.fehler((e.meldung() + u'\n').toLocal8Bit());
        return ausgabe.ende(1);
    }
    ausgabe.aus(csv);
    return ausgabe.ende(0);
}

int FesteKostenAusgabe(const QStringList &argumente)
{
    Ausgabe ausgabe;
    // One argument means the option's name alone. With `--feste-kosten x` the message names x, the
    // first one too many.
    if (argumente.size() != 1) {
        ausgabe.fehler(QStringLiteral("Unbekannte oder doppelte Angabe: '%1'\n").arg(argumente.value(1)).toLocal8Bit()
                       + QStringLiteral("Aufruf: budgetlotsenbuch --feste-kosten\n").toLocal8Bit());
        return ausgabe.ende(2);
    }
    QByteArray csv;
    try {
        const QStringList kategorien = Kategorienamen(NamensdateiPfad());
        // "." is the current folder, which --ordner or --menue may have changed before this runs.
        csv = FestkostenAlsCsv(FestkostenImOrdner(QStringLiteral("."), kategorien), kategorien);
    } catch (const Ausnahme &e) {
        // Nothing on standard output: the fixed costs of some journals only would mislead.
        ausgabe.fehler((e.meldung() + u'\n').toLocal8Bit());
        return ausgabe.ende(1);
    }
    ausgabe.aus(csv);
    return ausgabe.ende(0);
}
