#include "archiv.h"

#include <memory>
#include <zip.h>

namespace {
struct SchliesseArchiv
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct SchliesseDatei
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};
} // namespace

bool SiehtAusWieZip(const QByteArray &bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

QString Archivname(const QString &mitglied, const QString &archiv)
{
    return QStringLiteral("%1 (im Archiv %2)").arg(mitglied, archiv);
}

QList<Archivdatei> EntpackeZip(const QByteArray &bytes, const QString &archiv)
{
    const auto fehler = [&](const QString &grund) { throw Umsatzfehler(UmsatzMeldung::inDatei(archiv, grund)); };
    zip_error_t fehlercode;
    zip_error_init(&fehlercode);
    zip_source_t *quelle = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &fehlercode);
    if (!quelle) {
        zip_error_fini(&fehlercode);
        fehler(QStringLiteral("kein lesbares ZIP-Archiv"));
    }
    std::unique_ptr<zip_t, SchliesseArchiv> z(zip_open_from_source(quelle, ZIP_RDONLY | ZIP_CHECKCONS, &fehlercode));
    zip_error_fini(&fehlercode);
    if (!z) {
        zip_source_free(quelle);
        fehler(QStringLiteral("kein lesbares ZIP-Archiv"));
    }
    const zip_int64_t anzahl = zip_get_num_entries(z.get(), 0);
    QList<Archivdatei> aus;
    qint64 mitglieder = 0;
    qint64 entpackt = 0;
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const char *roh = zip_get_name(z.get(), zip_uint64_t(i), 0);
        const QString name = roh ? QString::fromUtf8(roh) : QStringLiteral("#%1").arg(i + 1);
        const QString wer = Archivname(name, archiv);
        const auto mitgliedFehler = [&](const QString &grund) {
            throw Umsatzfehler(UmsatzMeldung::inDatei(wer, grund));
        };
        if (name.endsWith(u'/'))
            continue; // a folder
        if (++mitglieder > GroessteArchivMitglieder)
            mitgliedFehler(QStringLiteral("das Archiv hat mehr als 1.000 Dateien"));
        std::unique_ptr<zip_file_t, SchliesseDatei> f(zip_fopen_index(z.get(), zip_uint64_t(i), 0));
        if (!f)
            mitgliedFehler(QStringLiteral("nicht lesbar (beschädigt oder verschlüsselt)"));
        Archivdatei d{name, {}};
        char puffer[65536];
        while (true) {
            const zip_int64_t n = zip_fread(f.get(), puffer, sizeof puffer);
            if (n < 0)
                mitgliedFehler(QStringLiteral("nicht lesbar (beschädigt oder verschlüsselt)"));
            if (n == 0)
                break;
            entpackt += n;
            if (entpackt > GroessteArchivEntpackt)
                mitgliedFehler(QStringLiteral("das Archiv entpackt mehr als 100.000.000 Bytes"));
            if (d.bytes.size() + n > GroessteUmsatzdatei)
                mitgliedFehler(UmsatzMeldung::zuGross());
            d.bytes.append(puffer, qsizetype(n));
        }
        aus.append(std::move(d));
    }
    return aus;
}
