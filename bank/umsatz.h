// One entry of a bank's file, as every reader of bank files delivers it, the
// errors of those readers, and the limits they keep.
#pragma once

#include "base/fehler.h"
#include "ledger/betrag.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

struct Umsatz
{
    QString konto;                 // IBAN (or other id) of the account the file is about
    QDate buchungstag;             // booking date; invalid where the file gives none
    QDate valuta;                  // value date; invalid where the file gives none
    Betrag betrag;                 // signed: money out is negative
    QString waehrung;              // ISO code, "EUR"
    QString gegenseite;            // the other party's name
    QString gegenIban;             // the other party's IBAN or account number
    QString zweck;                 // purpose text
    QString glaeubigerId;          // SEPA creditor id
    QString mandat;                // mandate reference
    QString buchungstext;          // the bank's transaction code or posting text
    bool vorgemerkt = false;       // pending, not yet booked
    bool storno = false;           // the bank marks it as a reversal
    QString referenz;              // the bank's reference
    QString art;                   // the kind of file: "camt.053", "csv.ing", …; empty where unknown
    bool gegenseiteErsatz = false; // `gegenseite` is the bank's further text, the file naming no party
    int auszug = 0;                // the statement of the file read it came from: 0, 1, 2, …
};
Q_DECLARE_TYPEINFO(Umsatz, Q_RELOCATABLE_TYPE);

// A closing balance a bank's file states for one of its statements.
struct Kontostand
{
    QString konto;      // the account, as the entries of the statement name it
    QDate datum;        // the day it stands at; invalid where the file tells none
    Betrag betrag;      // signed: an overdraft is negative
    int auszug = 0;     // the statement it closes, as Umsatz::auszug counts them
    QString waehrung{}; // ISO code, "EUR"; empty where the file names none
};
Q_DECLARE_TYPEINFO(Kontostand, Q_RELOCATABLE_TYPE);

// What a bank's file holds: its entries in file order and the closing
// balances it states.
struct Kontoauszug
{
    QList<Umsatz> umsaetze;
    QList<Kontostand> salden;
};

// A bank's file that cannot be read; the message names the file (and the
// line of a CSV, the member of an archive).
class Umsatzfehler : public Ausnahme
{
public:
    using Ausnahme::Ausnahme;
};

// The largest file read, in bytes.
inline constexpr qint64 GroessteUmsatzdatei = 50'000'000;
// An archive: at most this many members and bytes unpacked in all.
inline constexpr qint64 GroessteArchivMitglieder = 1'000;
inline constexpr qint64 GroessteArchivEntpackt = 100'000'000;

// Reads an amount as a bank writes it, digit by digit: blanks, an optional
// sign, digits (grouped in threes by `tausender` where it is not null), an
// optional `dezimal` with digits, blanks. Exact to the ten-thousandth: further
// decimals must be zeros. None for any other text or an amount beyond the range.
[[nodiscard]] std::optional<Betrag> LeseBankbetrag(QStringView text, QChar dezimal, QChar tausender = QChar());

// A counterpart or purpose on one line, as a cell shows it: a text with a
// line break or a tab has its blanks collapsed and trimmed, any other stays.
[[nodiscard]] QString Einzeilig(const QString &text);

// Reads a date "dd.mm.yy" (20yy), "dd.mm.yyyy" or "yyyy-mm-dd" (with or
// without a time after it); an invalid date for any other text.
[[nodiscard]] QDate LeseBankdatum(QStringView text);

namespace UmsatzMeldung {
QString inDatei(const QString &datei, const QString &grund);               // "Datei %1: %2"
QString inZeile(const QString &datei, qint64 zeile, const QString &grund); // "Datei %1, Zeile %2: %3"
QString betragUnlesbar(const QString &text);                               // "Betrag '%1' nicht lesbar"
QString datumUnlesbar(const QString &text);                                // "Datum '%1' nicht lesbar"
QString zuGross();                                                         // "größer als 50.000.000 Bytes"
} // namespace UmsatzMeldung
