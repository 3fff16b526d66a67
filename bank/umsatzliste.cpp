/*
 * Finds the month a set of bank entries belongs to and writes the entries as CSV text.
 * UmsaetzeAlsCsv leaves the decisions to an Einlesung built from entries, rules, month, known
 * entries and learner, then asks it row by row for target and reason. Header and rows come from
 * two separate functions, so both must be given the same separator and matching extra columns.
 */
#include "umsatzliste.h"

#include "bank/einlesung.h"
#include "base/csvfeld.h"
#include "ledger/blatt.h"
#include "storage/namensdatei.h"

#include <QRegularExpression>

std::optional<JahrMonatWert> PruefeUmsatzmonat(const QString &text)
{
    static const QRegularExpression sechsZiffern(QStringLiteral("^[0-9]{6}$"));
    if (!sechsZiffern.match(text).hasMatch())
        return std::nullopt;
    return PruefeJahrMonat(text);
}

std::optional<JahrMonatWert> MonatDerUmsaetze(const QList<Umsatz> &umsaetze)
{
    QDate spaetester;
    // An invalid spaetester gives way to the first dated entry. Entries booked on 31.01. and
    // 02.02., with one pending for 05.03., yield February.
    for (const Umsatz &u : umsaetze)
        if (!u.vorgemerkt && u.buchungstag.isValid() && (!spaetester.isValid() || u.buchungstag > spaetester))
            spaetester = u.buchungstag;
    if (!spaetester.isValid())
        return std::nullopt;
    return JahrMonatWert{spaetester.year(), spaetester.month()};
}

QString Umsatzkopf(const QStringList &weitere, QChar trenner)
{
    QStringList spalten{QStringLiteral("Buchungstag"), QStringLiteral("Betrag"), QStringLiteral("Währung"),
                        QStringLiteral("Gegenseite"), QStringLiteral("Verwendungszweck")};
    spalten += weitere;
    return spalten.join(trenner) + QStringLiteral("\r\n");
}

QString Umsatzzeile(const Umsatz &u, const QStringList &weitere, QChar trenner, const Zahlenformat &f)
{
    // Same order as the five headings in Umsatzkopf; a column added to one must be added to the
    // other.
    QStringList felder{u.buchungstag.isValid() ? u.buchungstag.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                       CsvZahlfeld(ZweiStellen(u.betrag, f), trenner), CsvTextfeld(u.waehrung, trenner),
                       CsvTextfeld(u.gegenseite, trenner), CsvTextfeld(u.zweck, trenner)};
    for (const QString &w : weitere)
        felder.append(CsvTextfeld(w, trenner));
    return felder.join(trenner) + QStringLiteral("\r\n");
}

QByteArray UmsaetzeAlsCsv(const QList<Umsatz> &umsaetze, const Umsatzregeln &regeln, const QStringList &kategorien,
                          std::optional<JahrMonatWert> monat, const Zahlenformat &f, const Bekannte &bekannt,
                          const Lerner &lerner)
{
    // Keeps the separator apart from the decimal sign, so that 12,50 needs no second column.
    const QChar trenner = f.dezimal == u',' ? u';' : u',';
    QString aus = Umsatzkopf({QStringLiteral("Zuordnung"), QStringLiteral("Grund"), QStringLiteral("Ziel")}, trenner);
    // Without a month no entry is of it.
    const Einlesung e({umsaetze, {}}, regeln, monat.value_or(JahrMonatWert{0, 0}), bekannt, {}, {}, lerner);
    for (qsizetype i = 0; i < e.anzahl(); ++i) {
        const Einlesezeile &z = e.zeile(i);
        aus += Umsatzzeile(z.umsatz, {Zuordnungstext(z.ziel, kategorien), e.grundText(i), Zielspaltentext(z.ziel)},
                           trenner, f);
    }
    return "\xEF\xBB\xBF" + aus.toUtf8();
}
