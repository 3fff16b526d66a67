#include "versionen.h"

#include "fehler.h"
#include "zeilendatei.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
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

namespace {
// The running number the next version of `name` takes.
qint64 naechsteNummer(const QString &name)
{
    const QFileInfo info(name);
    return bestandVon(ordnerVon(info), info.fileName()).hoechsteNummer + 1;
}

// Keeps the file `name` as its version of running number `nummer`.
bool bewahreAls(const QString &name, const QDateTime &jetzt, const OhneFassung &ohneFassung, qint64 nummer)
{
    if (!Zeilendatei::istRegulaereDatei(name))
        return true;
    const QFileInfo info(name);
    const QString ordner = ordnerVon(info);
    const QString datei = info.fileName();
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

// A test's stop at a named step of ersetzeBeideMitVersion: the process ends
// there as a killed one does, when BLB_HALT_BEI names the step. Only builds
// with tests have these stops (BLB_HALTEPUNKTE); a release build has none.
#ifdef BLB_HALTEPUNKTE
void halteBei(const char *schritt)
{
    const char *halt = std::getenv("BLB_HALT_BEI");
    if (halt && std::strcmp(halt, schritt) == 0)
        ::raise(SIGKILL);
}
#else
void halteBei(const char * /*schritt*/) {}
#endif

// "<beilage>.<fingerprint>.<pid>.bereit"
const QRegularExpression &ausstehendesMuster()
{
    static const QRegularExpression muster(QStringLiteral("^(.+)\\.([0-9a-f]{64})\\.([0-9]{1,10})\\.bereit$"));
    return muster;
}

// The fingerprint of a file's content; empty where it is no regular file or cannot be read.
QString fingerabdruckVon(const QString &name)
{
    QFile datei(name);
    if (!Zeilendatei::istRegulaereDatei(name) || !datei.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&datei))
        return {};
    return QString::fromLatin1(h.result().toHex());
}
} // namespace

bool bewahre(const QString &name, const QDateTime &jetzt, const OhneFassung &ohneFassung)
{
    if (!Zeilendatei::istRegulaereDatei(name))
        return true;
    return bewahreAls(name, jetzt, ohneFassung, naechsteNummer(name));
}

bool bewahreBeide(const QString &haupt, const QString &beilage, const QDateTime &jetzt, const OhneFassung &ohneFassung)
{
    const qint64 nummer = std::max(naechsteNummer(haupt), naechsteNummer(beilage));
    return bewahreAls(beilage, jetzt, ohneFassung, nummer) && bewahreAls(haupt, jetzt, ohneFassung, nummer);
}

QString fingerabdruck(const QByteArray &inhalt)
{
    return QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex());
}

std::vector<Ausstehend> ausstehende(const QString &ordner)
{
    std::vector<Ausstehend> aus;
    const QDir dir(ordner);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QRegularExpressionMatch m = ausstehendesMuster().match(name);
        if (!m.hasMatch())
            continue;
        if (!Zeilendatei::verlassen(dir.filePath(name), m.captured(3).toLongLong()))
            continue; // its writer is still at it
        aus.push_back({dir.filePath(name), dir.filePath(m.captured(1)), m.captured(2)});
    }
    return aus;
}

void vollende(const Ausstehend &ausstehend, const QString &haupt)
{
    const QByteArray pfad = QFile::encodeName(ausstehend.pfad);
    if (fingerabdruckVon(haupt) != ausstehend.fingerabdruck) {
        ::unlink(pfad.constData()); // the first never took the content it belongs to
        return;
    }
    if (::rename(pfad.constData(), QFile::encodeName(ausstehend.beilage).constData()) != 0)
        throw DateiFehler(Meldung::nichtErstellt(ausstehend.beilage));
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

bool ersetzeBeideMitVersion(const Ersetzung &haupt, const Ersetzung &beilage, const QString &schreibfehler,
                            const OhneFassung &ohneFassung)
{
    Zeilendatei::pruefeZiel(haupt.name);
    Zeilendatei::pruefeZiel(beilage.name);
    if (!bewahreBeide(haupt.name, beilage.name, QDateTime::currentDateTime(), ohneFassung))
        return false;
    halteBei("versionen");

    // The second names itself and the cause where it fails; `schreibfehler` is the first's.
    Zeilendatei::NeueDatei neueBeilage(beilage.name, beilage.inhalt, QString());
    const QString ausstehend = neueBeilage.ziel() + u'.' + fingerabdruck(haupt.inhalt) + u'.'
                               + QString::number(::getpid()) + QStringLiteral(".bereit");
    neueBeilage.benenneUm(ausstehend);
    auto wegDamit = qScopeGuard([&] { ::unlink(QFile::encodeName(ausstehend).constData()); });
    halteBei("beilage");

    Zeilendatei::NeueDatei neuesHaupt(haupt.name, haupt.inhalt, schreibfehler);
    halteBei("temporaer");
    neuesHaupt.ersetze(); // the commit
    wegDamit.dismiss();
    halteBei("haupt");

    if (::rename(QFile::encodeName(ausstehend).constData(), QFile::encodeName(neueBeilage.ziel()).constData()) != 0)
        throw DateiFehler(Meldung::nichtGeschrieben(beilage.name, errno));
    halteBei("fertig");
    return true;
}

} // namespace Versionen
