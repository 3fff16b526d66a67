/*
 * Treats the process's current directory as the folder in use and handles its path as raw bytes,
 * so a name that is no valid text can be stored and entered again. wechsle enters a folder and
 * merkeAktuellen stores whichever one is current, so they are called in that order. fuerMenue and
 * gemerkt read the same settings key back.
 */
#include "ordner.h"

#include "base/dateimeldung.h"
#include "base/fehler.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString k_schluessel = QStringLiteral("Ordner/zuletzt");

// Makes the folder `pfad` and those above it, by their bytes; false when one
// cannot be made.
bool legeAn(const QByteArray &pfad)
{
    // Starting at 1 skips the empty part before a leading slash: /a/b makes /a, then /a/b.
    for (qsizetype i = 1; i <= pfad.size(); ++i) {
        if (i < pfad.size() && pfad.at(i) != '/')
            continue;
        const QByteArray teil = pfad.left(i);
        // EEXIST also covers a plain file of that name; the chdir that follows in wechsle then
        // fails.
        if (::mkdir(teil.constData(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}
} // namespace

namespace Ordner {

QByteArray aktuell()
{
    QByteArray puffer(PATH_MAX, '\0');
    // ERANGE means the path is longer than the buffer, so the buffer doubles; other failures yield
    // ".".
    while (::getcwd(puffer.data(), size_t(puffer.size())) == nullptr) {
        if (errno != ERANGE)
            return {"."};
        puffer.resize(puffer.size() * 2);
    }
    return {puffer.constData()};
}

QString aktuellAlsText() { return QFile::decodeName(aktuell()); }

void wechsle(const QByteArray &pfad)
{
    const QString name = QFile::decodeName(pfad);
    if (pfad.isEmpty())
        throw Ausnahme(QStringLiteral("Kein Ordner angegeben"));
    if (::chdir(pfad.constData()) == 0)
        return;
    if (errno == ENOENT && legeAn(pfad) && ::chdir(pfad.constData()) == 0)
        return;
    throw Ausnahme(QStringLiteral("Der Ordner %1 kann nicht benutzt werden").arg(Meldung::dateiname(name)));
}

QSettings einstellungen()
{
    return {QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("budgetlotsenbuch"),
            QStringLiteral("budgetlotsenbuch")};
}

bool gemerkt() { return !einstellungen().value(k_schluessel).toByteArray().isEmpty(); }

QByteArray fuerMenue()
{
    QByteArray gemerkt = einstellungen().value(k_schluessel).toByteArray();
    if (!gemerkt.isEmpty())
        return gemerkt;
    return QFile::encodeName(QDir::home().filePath(QStringLiteral("Budgetlotsenbuch")));
}

void merkeAktuellen()
{
    QSettings s = einstellungen();
    s.setValue(k_schluessel, aktuell());
}

} // namespace Ordner
