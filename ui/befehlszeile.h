// The program's command-line options, beside the window:
//   --ordner ORDNER            the month files' folder, with any other option
//   --menue                    a start from the desktop menu: the folder last used
//   --csv JAHR                 the year overview as CSV on standard output
//   --plan-ist JJJJMM          plan and actual of a month as CSV on standard output
//   --jahresuebersicht [JAHR]  only the year overview window
//   --umsaetze DATEI… [--monat JJJJMM]
//                              what a month would receive from the bank's files, as CSV
//   --prognose JJJJMMTT DATEI…  the forecast of the month as it stands at a day, as CSV
//   --feste-kosten             the fixed costs found in the folder's journals, as CSV
//   -h, --help, --version      the usage and the version on standard output
// An option without a window ends with exit status 0 when all went well, 1
// when a write to standard output or standard error failed (one to standard
// output is named on standard error), 2 for an argument it does not take; an
// unknown option ends with a short usage on standard error and exit status 2.
#pragma once

#include <QStringList>
#include <optional>

// Changes to the folder of --ordner (or, with --menue, to the folder for the
// desktop menu), then runs the option without a window that the arguments
// name (--csv as the first argument, --umsaetze and --monat anywhere), before
// any window or display is asked for, and returns its exit status. None when
// the window is to open: the folder is then remembered after --ordner and --menue.
[[nodiscard]] std::optional<int> BefehlOhneFenster(int argc, char *argv[]);

// Whether the start of these arguments is the first from the desktop menu:
// --menue without --ordner, no folder remembered yet and the first start's
// window never shown (Einstieg). Asked before BefehlOhneFenster, which
// remembers the folder; the window comes with the main window only.
[[nodiscard]] bool ErsterStartAusDemMenue(int argc, char *argv[]);

// The arguments without --ordner ORDNER and --menue, which are applied at start.
[[nodiscard]] QStringList OhneOrdneroptionen(const QStringList &argumente);

// The German usage of every option, as --help prints it.
[[nodiscard]] QString Gebrauchsanweisung();

// Every option of the program's own that the command line accepts, as the
// parser knows them ("--ordner", "-h", …); Qt's options not among them.
[[nodiscard]] QStringList Programmoptionen();

// The program's name and version, as --version prints it.
[[nodiscard]] QString Versionstext();

// Writes the year overview of `jahrText` as CSV to standard output; a damaged
// month file is named on standard error with its message. Exit status 0, 1
// when a write failed, or 2 with a German message when the year is not four
// digits in 1900..2199.
[[nodiscard]] int CsvAusgabe(const QString &jahrText);

// Writes plan and actual of the month `monatText` (JJJJMM) as CSV to standard
// output; a bad line of the year's plan file and a damaged month file are
// named on standard error and left out. Exit status 0, 1 when a write failed,
// or 2 with a German message when the month is not six digits JJJJMM of a
// year in 1900..2199.
[[nodiscard]] int PlanIstAusgabe(const QString &monatText);

// The year of --jahresuebersicht: the given one, or that of the month before today.
[[nodiscard]] std::optional<int> JahrDerUebersicht(const QStringList &argumente);

// --umsaetze: reads the bank's files named in `argumente` (the program's
// arguments after its name; "--umsaetze" and "--monat JJJJMM" among them)
// and writes what the month would receive as CSV to standard output, with the
// rules file of the current directory (its unreadable lines named on
// standard error). The month: the given one, else that of the latest booked
// entry. Exit status 0; 1 with a German message on standard error (nothing on
// standard output) when a file cannot be read or the output cannot be
// written; 2 for bad arguments: no file, a month that is not JJJJMM of
// 1900..2199, an unknown option.
[[nodiscard]] int UmsaetzeAusgabe(const QStringList &argumente);

// --prognose JJJJMMTT DATEI…: the forecast of month JJJJMM as it stands at
// the end of day TT, from the entries of the bank's files booked up to that
// day (assigned as --umsaetze assigns them) and the journals of the earlier
// months in the current directory, as CSV on standard output: the columns
// Posten;Bisher;Erwartet;Prognose;Von;Bis, a row per category with anything
// booked, expected or forecast, "Ausgaben", then the income's rows and
// "Einnahmen"; expenses as positive amounts that refunds reduce; Von and Bis
// the range that holds in PrognoseAbdeckung percent of months (Bis empty
// where no earlier month tells). Exit statuses as UmsaetzeAusgabe: 2 for a
// day that is not JJJJMMTT of 1900..2199, no file or another argument.
[[nodiscard]] int PrognoseAusgabe(const QStringList &argumente);

// --monat without --umsaetze: the message on standard error; exit status 2.
[[nodiscard]] int MonatOhneUmsaetze();

// --feste-kosten: the fixed costs found in every journal of the current
// directory (FestkostenImOrdner, as seen on the latest booking day) as CSV
// on standard output (FestkostenAlsCsv), the categories named by the names
// file. Exit status 0; 1 with a German message on standard error (nothing on
// standard output) when a journal cannot be read or the output cannot be
// written; 2 for any further argument.
[[nodiscard]] int FesteKostenAusgabe(const QStringList &argumente);
