#include "lesedatei.h"

#include "fehler.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

Lesedatei::Lesedatei(const QString &name)
{
    // O_NONBLOCK: opening a pipe for reading waits for a writer otherwise.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_fehlernummer = errno;
        m_fehlt = m_fehlernummer == ENOENT;
        return;
    }
    struct stat st
    {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    // A regular file reads the same either way; blocking again, for file
    // systems that might answer EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_fd = fd;
    m_groesse = st.st_size;
}

Lesedatei::~Lesedatei()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 Lesedatei::lies(char *daten, qint64 n)
{
    if (m_fd < 0)
        return -1;
    for (;;) {
        const ssize_t r = ::read(m_fd, daten, size_t(n));
        if (r >= 0)
            return qint64(r);
        if (errno != EINTR)
            return -1;
    }
}

namespace Lesen {

Lesung lies(const QString &name, qint64 grenze, Ueberlang ueberlang)
try {
    Lesung l;
    Lesedatei datei(name);
    if (!datei.offen()) {
        l.ausgang = datei.fehlt() ? Ausgang::Fehlt : Ausgang::NichtGeoeffnet;
        l.fehlernummer = datei.fehlernummer();
        return l;
    }
    const bool abweisen = ueberlang == Ueberlang::Abweisen;
    if (abweisen && datei.groesse() > grenze) {
        l.ausgang = Ausgang::ZuGross;
        return l;
    }
    // Up to one byte beyond the limit, whatever the size said: a file may
    // grow while it is read (or be one of the kernel's, which tell none).
    const qint64 hoechstens = abweisen ? grenze + 1 : grenze;
    l.bytes.reserve(qsizetype(std::min(datei.groesse(), hoechstens)));
    QByteArray stueck(qsizetype(64) * 1024, Qt::Uninitialized);
    while (l.bytes.size() < hoechstens) {
        const qint64 n = datei.lies(stueck.data(), std::min<qint64>(stueck.size(), hoechstens - l.bytes.size()));
        if (n < 0) {
            l.fehlernummer = errno;
            l.bytes.clear();
            l.ausgang = Ausgang::NichtGeoeffnet;
            return l;
        }
        if (n == 0)
            break;
        l.bytes.append(stueck.constData(), qsizetype(n));
    }
    if (l.bytes.size() > grenze) {
        l.bytes.clear();
        l.ausgang = Ausgang::ZuGross;
        return l;
    }
    l.ausgang = Ausgang::Gelesen;
    return l;
} catch (const std::bad_alloc &) {
    throw DateiFehler(Meldung::zuWenigSpeicher(name));
}

} // namespace Lesen
