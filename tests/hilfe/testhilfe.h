// Helpers every test speaks with: files read and written whole, the message
// of an error an action raises, month files and names files built by layout.
#pragma once

#include "base/cp1252.h"
#include "base/fehler.h"
#include "storage/monatsdatei.h"

#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace Testhilfe {

// The environment of the program started for an option without a window:
// German number format, and no display, so that an option that opened a
// window would fail.
inline QProcessEnvironment umgebungOhneFenster()
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    umgebung.remove(QStringLiteral("DISPLAY"));
    umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return umgebung;
}

// Writes a file whole; false when it cannot be written.
inline bool schreibeDatei(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

// A file's bytes, or nothing when it cannot be read.
inline QByteArray liesDatei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The message of the error an action raises, or an empty text.
template <typename F> QString meldungVon(F &&f)
{
    try {
        f();
    } catch (const Ausnahme &e) {
        return e.meldung();
    }
    return {};
}

// The message of the error an action raises while no file may grow beyond
// `bytes` (RLIMIT_FSIZE, with SIGXFSZ ignored): a write beyond them fails as
// on a full disk, with EFBIG, whoever runs the test. An empty text for none.
template <typename F> QString meldungBeiDateigrenze(rlim_t bytes, F &&f)
{
    rlimit vorher{};
    if (::getrlimit(RLIMIT_FSIZE, &vorher) != 0)
        return QStringLiteral("getrlimit failed");
    rlimit eng = vorher;
    eng.rlim_cur = bytes;
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &eng) != 0) {
        std::signal(SIGXFSZ, signal);
        return QStringLiteral("setrlimit failed");
    }
    QString meldung = meldungVon(std::forward<F>(f));
    ::setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, signal);
    return meldung;
}

// The 54 lines of a month file whose slot s holds the text `wert(s)`, with the
// labels of the program's own months ("Konto1" .. "Konto6").
inline QStringList monatsdateiZeilen(const std::function<QString(int)> &wert)
{
    QStringList z;
    for (int i = 0; i < MonatsdateiZeilen; ++i)
        z << QString();
    z[0] = QStringLiteral("Ausgaben");
    z[MonatsdateiZeile(Blatt::ErsteEinnahme) - 1] = QStringLiteral("Einnahmen");
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
        z[KontoBeschriftungsZeile(k)] = QStringLiteral("Konto%1").arg(k);
    for (int s = 1; s <= Blatt::LetzterSlot; ++s)
        z[MonatsdateiZeile(s)] = wert(s);
    return z;
}

// The bytes of a file of the given lines in Windows-1252, each followed by `ende`.
inline QByteArray alsDatei(const QStringList &zeilen, const char *ende = "\r\n")
{
    QByteArray b;
    for (const QString &z : zeilen)
        b += Cp1252::kodiere(z) + ende;
    return b;
}

// The 40 category names of namensdatei(): "Ausgabe 1" … "Ausgabe 20",
// "Einnahme 1" … "Einnahme 20".
inline QStringList kategorienamen()
{
    QStringList k;
    for (int i = 1; i <= Blatt::AnzahlAusgaben; ++i)
        k << QStringLiteral("Ausgabe %1").arg(i);
    for (int i = 1; i <= Blatt::AnzahlEinnahmen; ++i)
        k << QStringLiteral("Einnahme %1").arg(i);
    return k;
}

// A names file in Windows-1252: expense k "Ausgabe k", income k "Einnahme k",
// and six accounts, the last with an umlaut.
inline QByteArray namensdatei()
{
    QByteArray ini = "[Ausgaben]\r\n";
    for (int k = 1; k <= Blatt::AnzahlAusgaben; ++k)
        ini += QByteArray::number(k) + "=Ausgabe " + QByteArray::number(k) + "\r\n";
    ini += "[Einnahmen]\r\n";
    for (int k = 1; k <= Blatt::AnzahlEinnahmen; ++k)
        ini += QByteArray::number(k) + "=Einnahme " + QByteArray::number(k) + "\r\n";
    ini += "[Konto]\r\n1=Girokonto\r\n2=Bargeld\r\n3=Spar\r\n4=Depot\r\n5=Karte\r\n6=K\xF6rbchen\r\n";
    return ini;
}

// A month file whose slot s holds s,5, followed by zero bytes up to `groesse`
// bytes (a sparse file: no disk space for the zeros). False when it cannot be made.
inline bool grosseMonatsdatei(const QString &pfad, qint64 groesse)
{
    return schreibeDatei(pfad, alsDatei(monatsdateiZeilen([](int s) { return QStringLiteral("%1,5").arg(s); })))
           && QFile::resize(pfad, groesse);
}

// A temporary folder on a file system other than that of `neben`, which no
// hard link from there reaches (in /dev/shm); not gueltig() where there is none.
class FremdesDateisystem
{
public:
    explicit FremdesDateisystem(const QString &neben)
        : m_dir(QStringLiteral("/dev/shm/blb-XXXXXX"))
    {
        struct stat hier
        {};
        struct stat dort
        {};
        m_gueltig = m_dir.isValid() && ::stat(QFile::encodeName(neben).constData(), &hier) == 0
                    && ::stat(QFile::encodeName(m_dir.path()).constData(), &dort) == 0 && hier.st_dev != dort.st_dev;
    }
    [[nodiscard]] bool gueltig() const { return m_gueltig; }
    [[nodiscard]] QString pfad() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_gueltig = false;
};

} // namespace Testhilfe
