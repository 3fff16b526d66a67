#include "zeilendatei.h"

#include "cp1252.h"
#include "fehler.h"
#include "lesedatei.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <new>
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

void schreibeSicher(const QString &name, const QByteArray &inhalt, const QString &schreibfehler,
                    const std::optional<Rechte> &rechte)
try {
    pruefeZiel(name);
    struct stat alt
    {};
    const bool ersetzt = ::stat(QFile::encodeName(name).constData(), &alt) == 0;

    // Unbuffered, so that a full disk shows in write() itself: a buffered
    // QSaveFile can lose the error of its last flush and commit an empty file.
    QSaveFile datei(name);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw DateiFehler(Meldung::nichtErstellt(name));
    // The new file keeps the old one's group, so a folder shared by a
    // household stays shared; QSaveFile itself keeps the permission bits.
    if (rechte) {
        const bool gruppe = ::fchown(datei.handle(), uid_t(-1), gid_t(rechte->gruppe)) == 0;
        ::fchmod(datei.handle(), mode_t(rechte->modus) & (gruppe ? 0777 : 0707));
    } else if (ersetzt && ::fchown(datei.handle(), uid_t(-1), alt.st_gid) == 0) {
        ::fchmod(datei.handle(), alt.st_mode & 07777);
    }
    if (datei.write(inhalt) != inhalt.size()) {
        datei.cancelWriting();
        throw DateiFehler(schreibfehler);
    }
    if (!datei.commit())
        throw DateiFehler(schreibfehler);
} catch (const std::bad_alloc &) {
    // Memory ran out on the way: said with the file's name.
    throw DateiFehler(Meldung::zuWenigSpeicher(name));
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
