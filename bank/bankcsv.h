// The CSV exports of German banks' web portals, the layout recognised by its
// header line after any lines about the account: Sparkasse CSV-CAMT (V2, V8)
// and CSV-MT940, ING (with or without the balance column, "Valuta" or
// "Wertstellungsdatum"), DKB (since 2023, and the older "Betrag (EUR)"
// layout), comdirect (the Girokonto and the card section).
#pragma once

#include "bank/umsatz.h"

#include <QByteArray>

// Reads every entry of every section, in file order. Encoding: a byte order
// mark means UTF-8, otherwise valid UTF-8 is UTF-8, otherwise Windows-1252.
// Fields are separated by ";" and may be quoted ("" for a quote, line breaks
// inside). Raises Umsatzfehler naming `datei` and the file's physical line
// (the first being 1) for an unknown layout, a row with too few fields, an
// amount or a date that cannot be read, an unclosed quote.
[[nodiscard]] QList<Umsatz> LeseBankCsv(const QByteArray &bytes, const QString &datei);

// As LeseBankCsv, with the closing balances the file states. Each section
// (a header and its rows, up to a blank line) is one statement: its entries
// and balance are numbered by it (Umsatz::auszug, Kontostand::auszug) from 0
// on, and `auszuege`, where given, receives how many the file holds. A
// section has a balance where the lines before its header state one: ING's
// "Saldo" (on the end of the "Zeitraum" where that lies before the day the
// file was made, else on the section's latest booking day), DKB's
// "Kontostand vom dd.mm.yyyy" (on that day), comdirect's "Neuer Kontostand"
// (on the section's latest booking day; its "Alter Kontostand" after the
// rows is the opening one). A stated balance or day that cannot be read
// raises Umsatzfehler.
[[nodiscard]] Kontoauszug LeseBankCsvAuszug(const QByteArray &bytes, const QString &datei, int *auszuege = nullptr);
