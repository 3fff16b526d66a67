// Reading a file the program did not write itself in this run: whatever
// stands at the name (a pipe, a device, a folder, a link to /dev/zero, a file
// that keeps growing) is read in bounded time and memory, or refused.
#pragma once

#include <QByteArray>
#include <QString>

// A file opened for reading only if it is a regular file: opened without
// waiting (a pipe without a writer does not block the open), then checked on
// the open descriptor, so nothing can be swapped in between.
class Lesedatei
{
public:
    explicit Lesedatei(const QString &name);
    ~Lesedatei();
    Lesedatei(const Lesedatei &) = delete;
    Lesedatei &operator=(const Lesedatei &) = delete;

    // Whether nothing stands at the name (a dangling link included).
    [[nodiscard]] bool fehlt() const { return m_fehlt; }
    // Whether a regular file is open.
    [[nodiscard]] bool offen() const { return m_fd >= 0; }
    // Why none is: the system's error number of the failed open (EACCES
    // for a file without read permission); 0 for what is no regular file.
    [[nodiscard]] int fehlernummer() const { return m_fehlernummer; }
    // The size the file had when opened.
    [[nodiscard]] qint64 groesse() const { return m_groesse; }
    // Up to `n` bytes into `daten`: how many were read, 0 at the end, -1 on
    // an error (and when no file is open).
    [[nodiscard]] qint64 lies(char *daten, qint64 n);

private:
    int m_fd = -1;
    int m_fehlernummer = 0;
    bool m_fehlt = false;
    qint64 m_groesse = 0;
};

namespace Lesen {
// How reading a whole file ended.
enum class Ausgang {
    Gelesen,        // the bytes are there
    Fehlt,          // nothing stands at the name
    NichtGeoeffnet, // no regular file (a folder, pipe, device), or it could not be read
    ZuGross,        // more than the limit
};

// What lies() gives: how it ended, and the bytes where they were read.
struct Lesung
{
    Ausgang ausgang = Ausgang::Fehlt;
    QByteArray bytes;
    int fehlernummer = 0; // for NichtGeoeffnet: the system's error number, 0 for no regular file
};

// What lies() does with a file beyond the limit.
enum class Ueberlang {
    Abweisen,    // refuses it: ZuGross, no bytes
    Abschneiden, // gives its first `grenze` bytes
};

// The bytes of the regular file `name`, never more than `grenze` of them
// read into memory (one more, to tell a file beyond the limit). Raises
// DateiFehler Meldung::zuWenigSpeicher naming the file when memory runs out.
[[nodiscard]] Lesung lies(const QString &name, qint64 grenze, Ueberlang ueberlang = Ueberlang::Abweisen);
} // namespace Lesen
