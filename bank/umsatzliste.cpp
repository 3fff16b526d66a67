#include "umsatzliste.h"

#include "base/csvfeld.h"
#include "ledger/blatt.h"
#include "storage/namensdatei.h"

#include <QRegularExpression>

namespace {
// The amount with exactly two decimals, rounded halves away from zero, no grouping.
QString zweiStellen(Betrag b, const Zahlenformat &f)
{
    const std::int64_t e = b.einheiten();
    const bool negativ = e < 0;
    const std::uint64_t betrag = negativ ? std::uint64_t(0) - std::uint64_t(e) : std::uint64_t(e);
    const std::uint64_t cent = betrag / 100 + (betrag % 100 >= 50 ? 1 : 0);
    const QString s =
        QString::number(cent / 100) + f.dezimal + QStringLiteral("%1").arg(cent % 100, 2, 10, QLatin1Char('0'));
    return negativ && cent != 0 ? u'-' + s : s;
}

bool inEuro(const Umsatz &u) { return u.waehrung.isEmpty() || u.waehrung.compare(u"EUR", Qt::CaseInsensitive) == 0; }
} // namespace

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
    for (const Umsatz &u : umsaetze)
        if (!u.vorgemerkt && u.buchungstag.isValid() && (!spaetester.isValid() || u.buchungstag > spaetester))
            spaetester = u.buchungstag;
    if (!spaetester.isValid())
        return std::nullopt;
    return JahrMonatWert{spaetester.year(), spaetester.month()};
}

QStringList Kategorienamen(const QString &namensdatei)
{
    const Namensliste gelesen = LeseNamensdatei(namensdatei);
    QStringList namen = gelesen.ausgaben + gelesen.einnahmen;
    for (QString &n : namen)
        while (n.endsWith(u' '))
            n.chop(1);
    return namen;
}

QByteArray UmsaetzeAlsCsv(const QList<Umsatz> &umsaetze, const Umsatzregeln &regeln, const QStringList &kategorien,
                          std::optional<JahrMonatWert> monat, const Zahlenformat &f)
{
    const QChar trenner = f.dezimal == u',' ? u';' : u',';
    QString aus =
        QStringLiteral("Buchungstag%1Betrag%1Währung%1Gegenseite%1Verwendungszweck%1Zuordnung%1Grund\r\n").arg(trenner);
    for (const Umsatz &u : umsaetze) {
        const Umsatzregel *r = regeln.Ordne(u);
        QString zuordnung = QStringLiteral("nicht zugeordnet");
        if (r) {
            switch (r->ziel.art) {
            case Umsatzziel::Ausgabe:
                zuordnung = kategorien.value(r->ziel.nummer - 1);
                break;
            case Umsatzziel::Einnahme:
                zuordnung = kategorien.value(Blatt::AnzahlAusgaben + r->ziel.nummer - 1);
                break;
            case Umsatzziel::Konto:
                zuordnung = QStringLiteral("Umbuchung");
                break;
            case Umsatzziel::Ignorieren:
                zuordnung = QStringLiteral("ignorieren");
                break;
            }
        }
        QString grund;
        if (u.vorgemerkt)
            grund = QStringLiteral("vorgemerkt");
        else if (!inEuro(u))
            grund = QStringLiteral("andere Währung");
        else if (!monat || !u.buchungstag.isValid() || u.buchungstag.year() != monat->jahr
                 || u.buchungstag.month() != monat->monat)
            grund = QStringLiteral("anderer Monat");
        else if (r)
            grund = QStringLiteral("Regel %1").arg(r->zeile);
        else
            grund = QStringLiteral("nicht zugeordnet");
        const QStringList felder{u.buchungstag.isValid() ? u.buchungstag.toString(QStringLiteral("dd.MM.yyyy"))
                                                         : QString(),
                                 CsvZahlfeld(zweiStellen(u.betrag, f), trenner),
                                 CsvTextfeld(u.waehrung, trenner),
                                 CsvTextfeld(u.gegenseite, trenner),
                                 CsvTextfeld(u.zweck, trenner),
                                 CsvTextfeld(zuordnung, trenner),
                                 CsvTextfeld(grund, trenner)};
        aus += felder.join(trenner);
        aus += QStringLiteral("\r\n");
    }
    return "\xEF\xBB\xBF" + aus.toUtf8();
}
