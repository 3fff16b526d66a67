#include "umsatzdatei.h"

#include "bank/archiv.h"
#include "bank/bankcsv.h"
#include "bank/camt.h"

#include <QFile>
#include <QFileInfo>

namespace {
QList<Umsatz> lies(const QByteArray &bytes, const QString &name, bool imArchiv)
{
    if (SiehtAusWieZip(bytes)) {
        if (imArchiv)
            throw Umsatzfehler(UmsatzMeldung::inDatei(name, QStringLiteral("ein Archiv im Archiv wird nicht gelesen")));
        QList<Umsatz> aus;
        for (const Archivdatei &d : EntpackeZip(bytes, name))
            aus += lies(d.bytes, Archivname(d.name, name), true);
        return aus;
    }
    if (SiehtAusWieXml(bytes))
        return LeseCamt(bytes, name);
    return LeseBankCsv(bytes, name);
}
} // namespace

QList<Umsatz> LeseUmsaetze(const QByteArray &bytes, const QString &name) { return lies(bytes, name, false); }

QList<Umsatz> LeseUmsatzdatei(const QString &pfad)
{
    QFile f(pfad);
    if (QFileInfo(pfad).isDir() || !f.open(QIODevice::ReadOnly))
        throw Umsatzfehler(Meldung::nichtGeoeffnet(pfad));
    if (f.size() > GroessteUmsatzdatei)
        throw Umsatzfehler(UmsatzMeldung::inDatei(pfad, UmsatzMeldung::zuGross()));
    // Read no further than the limit, whatever the size said (a pipe tells none).
    const QByteArray bytes = f.read(GroessteUmsatzdatei + 1);
    if (bytes.size() > GroessteUmsatzdatei)
        throw Umsatzfehler(UmsatzMeldung::inDatei(pfad, UmsatzMeldung::zuGross()));
    if (f.error() != QFileDevice::NoError)
        throw Umsatzfehler(Meldung::nichtGeoeffnet(pfad));
    return LeseUmsaetze(bytes, pfad);
}
