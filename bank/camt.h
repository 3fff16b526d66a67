// The ISO 20022 CAMT reader: account statements (camt.053), account reports
// (camt.052) and debit/credit notifications (camt.054) of the versions
// .001.01 to .001.08, recognised by the document's namespace and read by the
// local names of their elements.
#pragma once

#include "bank/umsatz.h"

#include <QByteArray>

// Reads every entry of every statement (report, notification) of the XML
// documents in `bytes`, one or several written one after another, in their
// order. A batch entry gives one line per transaction when the transactions'
// amounts add up to the entry's, otherwise one line. Raises Umsatzfehler
// naming `datei` for a document that is no CAMT, broken XML, a DTD, an
// encoding it does not know, an amount, sign or date it cannot read, or a
// file without any statement.
[[nodiscard]] QList<Umsatz> LeseCamt(const QByteArray &bytes, const QString &datei);

// As LeseCamt, with the closing balances (type CLBD) the statements state.
// Each statement, report or notification is one: the entries and balances
// are numbered by theirs (Umsatz::auszug, Kontostand::auszug) from 0 on, and
// `auszuege`, where given, receives how many the file holds. A closing
// balance whose amount, sign or date cannot be read raises Umsatzfehler.
[[nodiscard]] Kontoauszug LeseCamtAuszug(const QByteArray &bytes, const QString &datei, int *auszuege = nullptr);

// Whether the bytes begin like an XML document: after a byte order mark
// (UTF-8 or UTF-16) and blanks, a "<".
[[nodiscard]] bool SiehtAusWieXml(const QByteArray &bytes);
