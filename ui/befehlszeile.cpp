#include "befehlszeile.h"

#include "bank/umsatzdatei.h"
#include "bank/umsatzliste.h"
#include "report/jahresuebersicht.h"
#include "storage/namensdatei.h"

#include <QDate>
#include <cstdio>
#include <optional>

namespace {
void schreibe(std::FILE *ziel, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), ziel);
}

QByteArray jahrFehler(const QString &text)
{
    return QStringLiteral("Kein gültiges Jahr: '%1' (vierstellig, 1900 bis 2199)\n").arg(text).toLocal8Bit();
}
} // namespace

int CsvAusgabe(const QString &jahrText)
{
    const auto jahr = PruefeJahr(jahrText);
    if (!jahr) {
        schreibe(stderr, jahrFehler(jahrText));
        return 2;
    }
    const Jahrestabelle t = ErstelleJahrestabelle(*jahr, NamensdateiPfad());
    for (int m = 0; m < 12; ++m) {
        if (!t.fehler[size_t(m)].isEmpty())
            schreibe(stderr, QStringLiteral("%1%2.kbl: %3\n")
                                 .arg(*jahr)
                                 .arg(m + 1, 2, 10, QLatin1Char('0'))
                                 .arg(t.fehler[size_t(m)])
                                 .toLocal8Bit());
    }
    schreibe(stdout, JahrAlsCsv(t));
    std::fflush(stdout);
    return 0;
}

std::optional<int> JahrDerUebersicht(const QStringList &argumente)
{
    const qsizetype i = argumente.indexOf(QStringLiteral("--jahresuebersicht"));
    if (i + 1 < argumente.size()) {
        const auto jahr = PruefeJahr(argumente.at(i + 1));
        if (!jahr)
            schreibe(stderr, jahrFehler(argumente.at(i + 1)));
        return jahr;
    }
    return QDate::currentDate().addMonths(-1).year();
}

namespace {
QByteArray umsaetzeAufruf()
{
    return QStringLiteral("Aufruf: budgetlotsenbuch --umsaetze DATEI… [--monat JJJJMM]\n").toLocal8Bit();
}
} // namespace

int UmsaetzeAusgabe(const QStringList &argumente)
{
    QStringList dateien;
    std::optional<QString> monatText;
    bool umsaetze = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString &a = argumente.at(i);
        if (a == u"--umsaetze" && !umsaetze) {
            umsaetze = true;
        } else if (a == u"--monat") {
            if (monatText || i + 1 >= argumente.size()) {
                schreibe(stderr, QStringLiteral("--monat verlangt genau einen Monat JJJJMM\n").toLocal8Bit()
                                     + umsaetzeAufruf());
                return 2;
            }
            monatText = argumente.at(++i);
        } else if (a.startsWith(u"--")) {
            schreibe(stderr,
                     QStringLiteral("Unbekannte oder doppelte Angabe: '%1'\n").arg(a).toLocal8Bit() + umsaetzeAufruf());
            return 2;
        } else {
            dateien << a;
        }
    }
    if (dateien.isEmpty()) {
        schreibe(stderr, QStringLiteral("Keine Datei angegeben\n").toLocal8Bit() + umsaetzeAufruf());
        return 2;
    }
    std::optional<JahrMonatWert> monat;
    if (monatText) {
        monat = PruefeUmsatzmonat(*monatText);
        if (!monat) {
            schreibe(stderr, QStringLiteral("Kein gültiger Monat: '%1' (JJJJMM, 190001 bis 219912)\n")
                                 .arg(*monatText)
                                 .toLocal8Bit());
            return 2;
        }
    }
    QByteArray csv;
    try {
        QList<Umsatz> alle;
        for (const QString &d : dateien)
            alle += LeseUmsatzdatei(d);
        const Umsatzregeln regeln = Umsatzregeln::ausDatei(QString::fromLatin1(UmsatzregelnName));
        for (const QString &f : regeln.fehler())
            schreibe(stderr, (f + u'\n').toLocal8Bit());
        if (!monat)
            monat = MonatDerUmsaetze(alle);
        csv = UmsaetzeAlsCsv(alle, regeln, Kategorienamen(NamensdateiPfad()), monat);
    } catch (const Ausnahme &e) {
        schreibe(stderr, (e.meldung() + u'\n').toLocal8Bit());
        return 1;
    }
    const bool geschrieben = std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout) == size_t(csv.size());
    if (!geschrieben || std::fflush(stdout) != 0) {
        schreibe(stderr, QStringLiteral("Die Ausgabe kann nicht geschrieben werden\n").toLocal8Bit());
        return 1;
    }
    return 0;
}

int MonatOhneUmsaetze()
{
    schreibe(stderr, QStringLiteral("--monat gilt nur zusammen mit --umsaetze\n").toLocal8Bit() + umsaetzeAufruf());
    return 2;
}
