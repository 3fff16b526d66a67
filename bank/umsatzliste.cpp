#include "umsatzliste.h"

#include "base/csvfeld.h"
#include "ledger/blatt.h"
#include "storage/namensdatei.h"

#include <QRegularExpression>

namespace {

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

QString Umsatzkopf(const QStringList &weitere, QChar trenner)
{
    QStringList spalten{QStringLiteral("Buchungstag"), QStringLiteral("Betrag"), QStringLiteral("Währung"),
                        QStringLiteral("Gegenseite"), QStringLiteral("Verwendungszweck")};
    spalten += weitere;
    return spalten.join(trenner) + QStringLiteral("\r\n");
}

QString Umsatzzeile(const Umsatz &u, const QStringList &weitere, QChar trenner, const Zahlenformat &f)
{
    QStringList felder{u.buchungstag.isValid() ? u.buchungstag.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                       CsvZahlfeld(ZweiStellen(u.betrag, f), trenner), CsvTextfeld(u.waehrung, trenner),
                       CsvTextfeld(u.gegenseite, trenner), CsvTextfeld(u.zweck, trenner)};
    for (const QString &w : weitere)
        felder.append(CsvTextfeld(w, trenner));
    return felder.join(trenner) + QStringLiteral("\r\n");
}

QByteArray UmsaetzeAlsCsv(const QList<Umsatz> &umsaetze, const Umsatzregeln &regeln, const QStringList &kategorien,
                          std::optional<JahrMonatWert> monat, const Zahlenformat &f)
{
    const QChar trenner = f.dezimal == u',' ? u';' : u',';
    QString aus = Umsatzkopf({QStringLiteral("Zuordnung"), QStringLiteral("Grund")}, trenner);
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
        aus += Umsatzzeile(u, {zuordnung, grund}, trenner, f);
    }
    return "\xEF\xBB\xBF" + aus.toUtf8();
}
