// The month's journal: every bank entry taken into a month, kept beside its
// month file as YYYYMM.umsaetze.csv, and the keys that tell an entry read
// twice.
#pragma once

#include "bank/umsatz.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

// One key per entry, in order: the account, the booking date, the amount, the
// counterpart (blanks collapsed, case folded) and the entry's number among
// the entries of its statement that agree in those four, joined by "|".
[[nodiscard]] QStringList Umsatzschluessel(const QList<Umsatz> &umsaetze);

struct Journalzeile
{
    Umsatz umsatz;
    QString zuordnung;
    QString grund;
    QString schluessel;
};

[[nodiscard]] QByteArray JournalAlsCsv(const QList<Journalzeile> &zeilen);
[[nodiscard]] QList<Journalzeile> LeseJournal(const QByteArray &bytes, const QString &name);
[[nodiscard]] QString Journalname(const QString &stamm);
[[nodiscard]] QSet<QString> SchluesselImOrdner(const QString &ordner, const QString &ausser = {});
