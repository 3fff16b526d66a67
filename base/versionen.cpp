#include "versionen.h"

#include "fehler.h"
#include "zeilendatei.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace Versionen {

namespace {
// "20261216-101502": the time of keeping.
constexpr qsizetype k_zeitlaenge = 15;
// The running number has at most this many digits, so it fits in 64 bits.
constexpr qsizetype k_ziffern = 18;
constexpr qint64 k_hoechsteNummer = 999'999'999'999'999'999;

// A version of a file, by its place in the order of keeping.
struct Fassung
{
    QString name;
    qint64 nummer = 1;
    QString zeit;
    bool operator<(const Fassung &b) const { return std::tie(nummer, zeit, name) < std::tie(b.nummer, b.zeit, b.name); }
};

bool nurZiffern(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The folder entry `eintrag` as a version of the file `datei`: named exactly
// "<datei>.<YYYYMMDD-HHMMSS>" (number 1) or "<datei>.<YYYYMMDD-HHMMSS>-<n>",
// in the file's own case. Any other name is none.
std::optional<Fassung> alsFassung(const QString &eintrag, const QString &datei)
{
    if (eintrag.size() < datei.size() + 1 + k_zeitlaenge || !eintrag.startsWith(datei)
        || eintrag.at(datei.size()) != u'.')
        return std::nullopt;
    const QStringView rest = QStringView(eintrag).mid(datei.size() + 1);
    const QStringView zeit = rest.left(k_zeitlaenge);
    if (!nurZiffern(zeit.left(8)) || zeit.at(8) != u'-' || !nurZiffern(zeit.mid(9)))
        return std::nullopt;
    Fassung f{eintrag, 1, zeit.toString()};
    if (rest.size() == k_zeitlaenge)
        return f;
    const QStringView nummer = rest.mid(k_zeitlaenge + 1);
    if (rest.at(k_zeitlaenge) != u'-' || !nurZiffern(nummer) || nummer.size() > k_ziffern)
        return std::nullopt;
    f.nummer = nummer.toLongLong();
    return f;
}

QString versionsname(const QString &datei, const QString &zeit, qint64 nummer)
{
    const QString name = datei + u'.' + zeit;
    return nummer == 1 ? name : name + u'-' + QString::number(nummer);
}

// The versions of a file in a folder.
struct Bestand
{
    std::vector<Fassung> fassungen; // the files, oldest first
    qint64 hoechsteNummer = 0;      // of every entry with a version's name
};

Bestand bestandVon(const QString &ordner, const QString &datei)
{
    Bestand b;
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        std::optional<Fassung> f = alsFassung(it.fileName(), datei);
        if (!f)
            continue;
        b.hoechsteNummer = std::max(b.hoechsteNummer, f->nummer);
        if (!it.fileInfo().isDir())
            b.fassungen.push_back(std::move(*f));
    }
    std::sort(b.fassungen.begin(), b.fassungen.end());
    return b;
}

// The folder of the versions of a file: .versionen beside it.
QString ordnerVon(const QFileInfo &info)
{
    return info.path() == u'.' ? QLatin1String(Ordner) : QDir(info.path()).filePath(QLatin1String(Ordner));
}

// Makes sure the folder of the versions may be written into: a link to it is
// followed only when it is the user's own (as for the files themselves); a
// new folder gets no more rights than the folder `eltern` that holds it.
void bereiteOrdner(const QString &ordner, const QString &eltern, const QString &fehler)
{
    const QByteArray pfad = QFile::encodeName(ordner);
    struct stat st
    {};
    if (::lstat(pfad.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid())
            throw DateiFehler(fehler);
        return; // what is no folder fails when the version is written
    }
    struct stat oben
    {};
    if (errno != ENOENT || ::stat(QFile::encodeName(eltern).constData(), &oben) != 0
        || ::mkdir(pfad.constData(), 0700) != 0)
        throw DateiFehler(fehler);
    // The holding folder's bits, with its group; without the group's bits
    // where the user may not give the folder that group.
    const mode_t bits = oben.st_mode & (S_ISGID | 0777);
    if (::chown(pfad.constData(), uid_t(-1), oben.st_gid) == 0)
        ::chmod(pfad.constData(), bits);
    else
        ::chmod(pfad.constData(), bits & ~(S_ISGID | S_IRWXG));
}

// Keeps the file as `ziel`: a copy when it is small enough, otherwise a hard
// link. False when a hard link is needed and the file system makes none.
bool behalte(const QString &name, const QString &ziel, const QString &fehler)
{
    QFile alt(name);
    struct stat st
    {};
    if (!alt.open(QIODevice::ReadOnly) || ::fstat(alt.handle(), &st) != 0)
        throw DateiFehler(fehler);
    if (st.st_size <= GroessteKopie) {
        // Read in pieces up to one byte beyond the limit: a file that grew
        // meanwhile is linked all the same.
        QByteArray inhalt;
        inhalt.reserve(qsizetype(st.st_size));
        QByteArray stueck(qsizetype(64) * 1024, Qt::Uninitialized);
        while (inhalt.size() <= GroessteKopie) {
            const qint64 n = alt.read(stueck.data(), stueck.size());
            if (n < 0)
                throw DateiFehler(fehler);
            if (n == 0)
                break;
            inhalt.append(stueck.constData(), qsizetype(n));
        }
        if (inhalt.size() <= GroessteKopie) {
            // Every failure, a full disk included, names the version's path.
            Zeilendatei::schreibeSicher(ziel, inhalt, fehler, Zeilendatei::Rechte{st.st_mode & 0777u, st.st_gid});
            return true;
        }
    }
    // The same file under a second name: its content, permissions and group.
    if (::linkat(AT_FDCWD, QFile::encodeName(name).constData(), AT_FDCWD, QFile::encodeName(ziel).constData(),
                 AT_SYMLINK_FOLLOW)
        == 0)
        return true;
    if (errno == EXDEV || errno == EPERM || errno == EMLINK || errno == EOPNOTSUPP)
        return false;
    throw DateiFehler(fehler);
}
} // namespace

QStringList von(const QString &name)
{
    const QFileInfo info(name);
    const QDir ordner(ordnerVon(info));
    QStringList pfade;
    for (const Fassung &f : bestandVon(ordner.path(), info.fileName()).fassungen)
        pfade << ordner.filePath(f.name);
    return pfade;
}

bool bewahre(const QString &name, const QDateTime &jetzt, const OhneFassung &ohneFassung)
{
    if (!Zeilendatei::istRegulaereDatei(name))
        return true;
    const QFileInfo info(name);
    const QString ordner = ordnerVon(info);
    const QString datei = info.fileName();
    const qint64 nummer = bestandVon(ordner, datei).hoechsteNummer + 1;
    const QString neu = versionsname(datei, jetzt.toString(QStringLiteral("yyyyMMdd-HHmmss")), nummer);
    const QString ziel = QDir(ordner).filePath(neu);
    const QString fehler = Meldung::nichtErstellt(ziel);
    if (nummer > k_hoechsteNummer)
        throw DateiFehler(fehler);
    bereiteOrdner(ordner, info.path(), fehler);
    if (!behalte(name, ziel, fehler))
        return ohneFassung && ohneFassung(name);

    // The earliest go; the one just kept, the newest, stays.
    std::vector<Fassung> alle = bestandVon(ordner, datei).fassungen;
    std::erase_if(alle, [&](const Fassung &f) { return f.name == neu; });
    const QDir d(ordner);
    for (std::size_t i = 0; i + (Anzahl - 1) < alle.size(); ++i)
        QFile::remove(d.filePath(alle[i].name));
    return true;
}

bool ersetzeMitVersion(const QString &name, const QByteArray &inhalt, const QString &schreibfehler,
                       const OhneFassung &ohneFassung)
{
    Zeilendatei::pruefeZiel(name);
    if (!bewahre(name, QDateTime::currentDateTime(), ohneFassung))
        return false;
    Zeilendatei::schreibeSicher(name, inhalt, schreibfehler);
    return true;
}

bool ersetzeBeideMitVersion(const Ersetzung &erster, const Ersetzung &zweiter, const QString &schreibfehler,
                            const OhneFassung &ohneFassung)
{
    Zeilendatei::pruefeZiel(erster.name);
    Zeilendatei::pruefeZiel(zweiter.name);
    const QDateTime jetzt = QDateTime::currentDateTime();
    if (!bewahre(zweiter.name, jetzt, ohneFassung) || !bewahre(erster.name, jetzt, ohneFassung))
        return false;
    // The first file as it is now, held by a second name (a link costs no
    // space on a full disk), or its bytes where no link can be made.
    const QByteArray name = QFile::encodeName(erster.name);
    const QByteArray halter = name + ".zurueck";
    ::unlink(halter.constData());
    const bool vorhanden = QFileInfo::exists(erster.name);
    const bool verlinkt = vorhanden && ::link(name.constData(), halter.constData()) == 0;
    QByteArray alt;
    if (vorhanden && !verlinkt) {
        QFile f(erster.name);
        if (!f.open(QIODevice::ReadOnly))
            throw DateiFehler(Meldung::nichtErstellt(erster.name));
        alt = f.readAll();
    }
    const auto aufraeumen = qScopeGuard([&] {
        if (verlinkt)
            ::unlink(halter.constData());
    });
    Zeilendatei::schreibeSicher(erster.name, erster.inhalt, schreibfehler);
    try {
        Zeilendatei::schreibeSicher(zweiter.name, zweiter.inhalt, schreibfehler);
    } catch (...) {
        if (verlinkt)
            ::rename(halter.constData(), name.constData());
        else if (vorhanden)
            Zeilendatei::schreibeSicher(erster.name, alt, schreibfehler);
        else
            QFile::remove(erster.name);
        throw;
    }
    return true;
}

} // namespace Versionen
