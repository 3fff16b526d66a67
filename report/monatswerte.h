// A month's file as plain amounts, for the reports that read whole years
// (the year overview, plan and actual): the one place where they read month
// files, and the one definition of a month with entries.
#pragma once

#include "ledger/blatt.h"

#include <QString>
#include <QStringList>
#include <optional>

// The 46 amounts of the month file of `stamm` in the current directory, as the
// file holds them; none when the file is missing, and none with the error's
// message in `fehler` when it is damaged.
[[nodiscard]] std::optional<Blatt::Slotwerte> VorhandeneMonatswerte(const QString &stamm, QString *fehler = nullptr);

// Whether a month holds entries: an amount other than zero in any of its 40
// categories. A file that holds only account balances (those typed at the
// previous month's prompt) holds none.
[[nodiscard]] bool MonatMitEintraegen(const Blatt::Slotwerte &werte);

// The amounts as the reports show and sum them: each rounded to the cent (RundeAufCent).
[[nodiscard]] Blatt::Slotwerte MonatswerteAufCent(Blatt::Slotwerte werte);

// The 46 names of the names file at `namensdatei`, fitted to 11 characters as
// the window shows them.
[[nodiscard]] QStringList LesePostennamen(const QString &namensdatei);
