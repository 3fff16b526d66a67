#include "zeilendatei.h"

#include "cp1252.h"
#include "fehler.h"
#include "lesedatei.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zeilendatei {

namespace {
// Splits bytes into lines as they arrive, in pieces of any size. A line
// longer than MaxZeilenlaenge keeps its first MaxZeilenlaenge characters and
// ends in ZeileGekuerzt; the rest of it is passed over unread.
class Zeilenteiler
{
public:
    explicit Zeilenteiler(int hoechstens)
        : m_hoechstens(hoechstens)
    {}

    // Takes the next piece; false once the text has ended (a zero byte) or
    // enough lines are there.
    bool nimm(const char *daten, qsizetype n)
    {
        qsizetype i = 0;
        while (i < n && !fertig()) {
            if (m_nachCr) {
                m_nachCr = false;
                if (daten[i] == '\n') { // the LF of a CR LF
                    ++i;
                    continue;
                }
            }
            // The line's text up to the next CR, LF or zero byte.
            qsizetype j = i;
            while (j < n && daten[j] != '\r' && daten[j] != '\n' && daten[j] != '\0')
                ++j;
            sammle(daten + i, j - i);
            if (j == n)
                break; // the line goes on in the next piece
            if (daten[j] == '\0') {
                m_ende = true;
                return false;
            }
            schliesseZeile();
            m_nachCr = daten[j] == '\r';
            i = j + 1;
        }
        return !fertig();
    }

    // The lines; a last line without an ending counts.
    QStringList schluss()
    {
        if ((!m_zeile.isEmpty() || m_gekuerzt) && m_zeilen.size() < m_hoechstens)
            schliesseZeile();
        return std::move(m_zeilen);
    }

private:
    bool fertig() const { return m_ende || m_zeilen.size() >= m_hoechstens; }

    void sammle(const char *daten, qsizetype n)
    {
        const qsizetype platz = MaxZeilenlaenge - m_zeile.size();
        if (n > platz)
            m_gekuerzt = true;
        m_zeile.append(daten, std::min(n, platz));
    }

    void schliesseZeile()
    {
        QString zeile = Cp1252::dekodiere(m_zeile);
        if (m_gekuerzt)
            zeile += ZeileGekuerzt;
        m_zeilen.append(zeile);
        m_zeile.clear();
        m_gekuerzt = false;
    }

    int m_hoechstens;
    QStringList m_zeilen;
    QByteArray m_zeile;
    bool m_gekuerzt = false;
    bool m_nachCr = false;
    bool m_ende = false;
};

bool istLink(const QString &name, struct stat &st)
{
    return ::lstat(QFile::encodeName(name).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
} // namespace

QStringList teile(const QByteArray &inhalt, int hoechstens)
{
    Zeilenteiler teiler(hoechstens);
    teiler.nimm(inhalt.constData(), inhalt.size());
    return teiler.schluss();
}

bool istRegulaereDatei(const QString &name)
{
    struct stat st
    {};
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QStringList lade(const QString &name, int hoechstens)
try {
    Lesedatei datei(name);
    if (!datei.offen())
        throw DateiFehler(Meldung::nichtGeoeffnet(name));
    Zeilenteiler teiler(hoechstens);
    QByteArray stueck(qsizetype(64) * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = datei.lies(stueck.data(), stueck.size());
        if (n < 0)
            throw DateiFehler(Meldung::nichtGeoeffnet(name));
        if (n == 0 || !teiler.nimm(stueck.constData(), n))
            break;
    }
    return teiler.schluss();
} catch (const std::bad_alloc &) {
    // Memory ran out on the way: said with the file's name.
    throw DateiFehler(Meldung::zuWenigSpeicher(name));
}

void pruefeZiel(const QString &name)
{
    struct stat link
    {};
    if (istLink(name, link) && link.st_uid != ::geteuid())
        throw DateiFehler(Meldung::nichtErstellt(name));
    struct stat st
    {};
    if (::stat(QFile::encodeName(name).constData(), &st) != 0)
        return; // nothing there yet (or a dangling link of the user's own)
    // A file that nobody may write is read-only and not replaced, even for a
    // user (root) whom the system would let write it.
    if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw DateiFehler(Meldung::nichtErstellt(name));
}

QByteArray alsBytes(const QStringList &zeilen)
{
    QByteArray inhalt;
    for (const QString &zeile : zeilen)
        inhalt += Cp1252::kodiere(zeile) + "\r\n";
    return inhalt;
}

namespace {
// The end of a chain of the user's own links, as the file to replace; the
// name itself where it is none (or the chain has no end).
QString endeDerLinks(const QString &name)
{
    QFileInfo info(name);
    if (!info.isSymLink())
        return name;
    for (int tiefe = 0; tiefe < 128 && info.isSymLink(); ++tiefe)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? name : info.filePath();
}

} // namespace

QString linkziel(const QString &name)
{
    struct stat link
    {};
    if (!istLink(name, link) || link.st_uid != ::geteuid())
        return {};
    const QString ende = endeDerLinks(name);
    return ende == name ? QString() : ende;
}

namespace {
// "<file>.<pid>-<n>.neu": the pid, or -1 for any other name.
qint64 pidEinerNeuen(const QString &name)
{
    static const QRegularExpression muster(QStringLiteral("^.+\\.([0-9]{1,10})-[0-9]{1,10}\\.neu$"));
    const QRegularExpressionMatch m = muster.match(name);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

std::atomic<quint64> laufendeNummer{0};

// How long a file nobody holds counts as just created, in seconds, where its pid runs.
constexpr time_t k_frischSekunden = 10;

} // namespace

bool schreibeAlles(int fd, const QByteArray &inhalt)
{
    for (qsizetype geschrieben = 0; geschrieben < inhalt.size();) {
        const ssize_t n = ::write(fd, inhalt.constData() + geschrieben, size_t(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        geschrieben += n;
    }
    return true;
}

NeueDatei::NeueDatei(const QString &name, const QByteArray &inhalt, const QString &schreibfehler,
                     const std::optional<Rechte> &rechte)
    : m_name(name)
    , m_schreibfehler(schreibfehler)
{
    pruefeZiel(name);
    m_ziel = endeDerLinks(name);
    struct stat alt
    {};
    const bool ersetzt = ::stat(QFile::encodeName(m_ziel).constData(), &alt) == 0;
    m_temp =
        m_ziel + u'.' + QString::number(::getpid()) + u'-' + QString::number(++laufendeNummer) + QStringLiteral(".neu");
    // Open to nobody else until it has the rights it is to have.
    const int fd = ::open(QFile::encodeName(m_temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          ersetzt || rechte ? 0600 : 0666);
    if (fd < 0)
        throw DateiFehler(Meldung::nichtErstellt(name));
    // Held while this object lives, so a tidier knows the file is still
    // being written whatever becomes of the pid in its name. Where the file
    // system has no locks, the tidier goes by the pid.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    m_fd = fd;
    m_offen = true;
    auto weg = qScopeGuard([&] {
        if (m_offen)
            ::unlink(QFile::encodeName(m_temp).constData());
        gibFrei();
    });
    // The new file keeps the old one's group, so a folder shared by a
    // household stays shared, and its permission bits.
    if (rechte) {
        const bool gruppe = ::fchown(fd, uid_t(-1), gid_t(rechte->gruppe)) == 0;
        ::fchmod(fd, mode_t(rechte->modus) & (gruppe ? 0777 : 0707));
    } else if (ersetzt) {
        const bool gruppe = ::fchown(fd, uid_t(-1), alt.st_gid) == 0;
        ::fchmod(fd, alt.st_mode & (gruppe ? 07777 : 0777));
    }
    // Written and flushed to the disk before it may take the name: a full
    // disk shows here, never as an empty file in place of the old one.
    if (!schreibeAlles(fd, inhalt) || ::fsync(fd) != 0)
        throw DateiFehler(meldungMit(errno));
    weg.dismiss();
}

NeueDatei::~NeueDatei()
{
    if (m_offen)
        ::unlink(QFile::encodeName(m_temp).constData());
    gibFrei();
}

void NeueDatei::gibFrei()
{
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with it
    m_fd = -1;
}

void NeueDatei::ersetze()
{
    benenneUm(m_ziel);
    gibFrei();
}

void NeueDatei::benenneUm(const QString &pfad)
{
    if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(pfad).constData()) != 0)
        throw DateiFehler(meldungMit(errno));
    m_offen = false;
}

QString NeueDatei::meldungMit(int fehlernummer) const
{
    return m_schreibfehler.isEmpty() ? Meldung::nichtGeschrieben(m_name, fehlernummer) : m_schreibfehler;
}

void schreibeSicher(const QString &name, const QByteArray &inhalt, const QString &schreibfehler,
                    const std::optional<Rechte> &rechte)
try {
    NeueDatei(name, inhalt, schreibfehler, rechte).ersetze();
} catch (const std::bad_alloc &) {
    // Memory ran out on the way: said with the file's name.
    throw DateiFehler(Meldung::zuWenigSpeicher(name));
}

bool laeuft(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

bool verlassen(const QString &pfad, qint64 pid)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return !laeuft(pid); // cannot be looked into: by its pid
    int gesperrt = 0;
    while ((gesperrt = ::flock(fd, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {
    }
    const int fehler = gesperrt == 0 ? 0 : errno;
    struct stat st
    {};
    const bool alt = ::fstat(fd, &st) == 0 && ::time(nullptr) - st.st_mtime > k_frischSekunden;
    ::close(fd);
    if (gesperrt != 0)
        return fehler != EWOULDBLOCK && !laeuft(pid); // held; or a file system without locks
    // Nobody holds it. Only a writer between creating the file and locking
    // it, a moment, would not yet: a file of a running pid changed just now
    // is given that moment.
    return alt || !laeuft(pid);
}

void raeumeAuf(const QString &ordner, const QString &nurVon)
{
    const QDir dir(ordner);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!nurVon.isEmpty() && !name.startsWith(nurVon + u'.'))
            continue;
        const qint64 pid = pidEinerNeuen(name);
        if (pid >= 0 && verlassen(dir.filePath(name), pid))
            QFile::remove(dir.filePath(name));
    }
}

Stand standVon(const QString &name)
{
    Stand s;
    struct stat st
    {};
    if (::stat(QFile::encodeName(name).constData(), &st) != 0)
        return s;
    s.vorhanden = true;
    s.geraet = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.groesse = st.st_size;
    s.geaendertNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.statusNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    Lesedatei datei(name);
    if (S_ISREG(st.st_mode) && datei.offen()) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        QByteArray stueck(qsizetype(64) * 1024, Qt::Uninitialized);
        for (qint64 gelesen = 0; gelesen < StandBytes;) {
            const qint64 n = datei.lies(stueck.data(), std::min<qint64>(stueck.size(), StandBytes - gelesen));
            if (n <= 0)
                break;
            h.addData(QByteArrayView(stueck.constData(), n));
            gelesen += n;
        }
        s.hash = h.result();
    }
    return s;
}

} // namespace Zeilendatei
