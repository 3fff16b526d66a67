#include "versionen.h"

#include "fehler.h"
#include "zeilendatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace Versionen {

namespace {
// "202410.kbl.20261216-101502" or "…-101502-2": the time, then the count
// within its second.
std::pair<QString, int> ordnung(const QString &version, qsizetype praefix)
{
    const QString rest = version.mid(praefix);
    const QString zeit = rest.left(15);
    const int zaehler = rest.size() > 16 ? rest.mid(16).toInt() : 1;
    return {zeit, zaehler};
}

// The folder of the versions of a file: .versionen beside it.
QString ordnerVon(const QFileInfo &info)
{
    return info.path() == u'.' ? QLatin1String(Ordner) : QDir(info.path()).filePath(QLatin1String(Ordner));
}

QStringList versionsnamen(const QDir &ordner, const QString &datei)
{
    const QString praefix = datei + u'.';
    QStringList namen = ordner.entryList({praefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    std::sort(namen.begin(), namen.end(), [&](const QString &a, const QString &b) {
        return ordnung(a, praefix.size()) < ordnung(b, praefix.size());
    });
    return namen;
}
} // namespace

QStringList Von(const QString &name)
{
    const QFileInfo info(name);
    const QDir ordner(ordnerVon(info));
    QStringList pfade;
    for (const QString &v : versionsnamen(ordner, info.fileName()))
        pfade << ordner.filePath(v);
    return pfade;
}

void Bewahre(const QString &name, const QDateTime &jetzt)
{
    if (!Zeilendatei::istRegulaereDatei(name))
        return;
    const QFileInfo info(name);
    const QString ordnerPfad = ordnerVon(info);
    const QString stamm =
        QDir(ordnerPfad).filePath(info.fileName() + u'.' + jetzt.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString ziel = stamm;
    for (int n = 2; QFileInfo::exists(ziel); ++n)
        ziel = stamm + u'-' + QString::number(n);

    QFile alt(name);
    if (!QDir().mkpath(ordnerPfad) || !alt.open(QIODevice::ReadOnly))
        throw DateiFehler(Meldung::nichtErstellt(ziel));
    // Every failure, a full disk included, names the version's path.
    Zeilendatei::schreibeSicher(ziel, alt.readAll(), Meldung::nichtErstellt(ziel));

    const QDir ordner(ordnerPfad);
    QStringList namen = versionsnamen(ordner, info.fileName());
    while (namen.size() > Anzahl)
        QFile::remove(ordner.filePath(namen.takeFirst()));
}

void ErsetzeMitVersion(const QString &name, const QByteArray &inhalt, const QString &schreibfehler)
{
    Zeilendatei::pruefeZiel(name);
    Bewahre(name);
    Zeilendatei::schreibeSicher(name, inhalt, schreibfehler);
}

} // namespace Versionen
