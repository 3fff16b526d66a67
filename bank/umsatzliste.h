// What a month would receive from a bank's entries: each entry with the
// rules' assignment and the reason, as the CSV of the command line.
#pragma once

#include "bank/journal.h"
#include "bank/lernen.h"
#include "bank/umsatzregeln.h"
#include "period/periode.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <optional>

// A month given as JJJJMM: six digits, a month of the program's years.
[[nodiscard]] std::optional<JahrMonatWert> PruefeUmsatzmonat(const QString &text);

// The month of the latest booked entry that has a date; none without one.
[[nodiscard]] std::optional<JahrMonatWert> MonatDerUmsaetze(const QList<Umsatz> &umsaetze);

// The listing: UTF-8 with byte order mark, CRLF, ";" between fields when the
// decimal separator is "," and "," otherwise; the columns
// Buchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Ziel,
// one row per entry in the given order: the date dd.mm.yyyy (empty without
// one), the signed amount with two decimals (halves away from zero), the
// category's name, "Umbuchung", "ignorieren" or "nicht zugeordnet", and the
// reason: "vorgemerkt", "bereits eingelesen" (`bekannt` knows it, or the
// entry came earlier in another statement), "vielleicht bereits eingelesen"
// (its key known from another kind of file with another reference), "andere Währung" (not in
// euros), "anderer Monat", "Regel 7" (the line of the rule that decided),
// "gelernt" (`lerner` proposed it), "nicht zugeordnet": as the preview of a file taken into the month shows
// them; and the target as Zielspaltentext writes it (A1…A20, E1…E20, "Umbuchung",
// "ignorieren" or empty), which tells apart what the names may not.
[[nodiscard]] QByteArray UmsaetzeAlsCsv(const QList<Umsatz> &umsaetze, const Umsatzregeln &regeln,
                                        const QStringList &kategorien, std::optional<JahrMonatWert> monat,
                                        const Zahlenformat &format = Zahlenformat::aktuell(),
                                        const Bekannte &bekannt = {}, const Lerner &lerner = {});

// The rows the listing and the month's journal share. The header: the
// columns Buchungstag, Betrag, Währung, Gegenseite, Verwendungszweck, then
// `weitere`, separated by `trenner`, with CRLF.
[[nodiscard]] QString Umsatzkopf(const QStringList &weitere, QChar trenner);
// One entry's row: the date dd.mm.yyyy (empty without one), the signed amount
// with two decimals (ZweiStellen), the currency, counterpart and purpose, then
// the texts `weitere`, every text as CsvTextfeld writes it, with CRLF.
[[nodiscard]] QString Umsatzzeile(const Umsatz &u, const QStringList &weitere, QChar trenner,
                                  const Zahlenformat &format);
