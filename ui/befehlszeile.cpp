#include "befehlszeile.h"

#include "report/jahresuebersicht.h"
#include "storage/namensdatei.h"

#include <QDate>
#include <cstdio>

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
