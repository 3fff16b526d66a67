// Files of lines in Windows-1252, and saving that never leaves a half-written
// file in place of an earlier one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

namespace Zeilendatei {
// No limit on the number of lines.
inline constexpr int AlleZeilen = std::numeric_limits<int>::max();

// Longest line read, in characters. A longer line, which no file of the
// program holds, is read as its first MaxZeilenlaenge characters followed by
// ZeileGekuerzt ("…"): what it holds beyond is not read, and it is no amount.
inline constexpr qsizetype MaxZeilenlaenge = 65536;
inline constexpr char16_t ZeileGekuerzt = u'\u2026';

// Splits file content into lines: a line ends at CR, LF or CR LF; a zero byte
// ends the text; a last line without an ending counts; no bytes, no lines.
// At most `hoechstens` lines are returned, each cut to MaxZeilenlaenge.
[[nodiscard]] QStringList teile(const QByteArray &inhalt, int hoechstens = AlleZeilen);

// Reads the first `hoechstens` lines of a file, split as by teile(); the rest
// of the file is not read. Raises DateiFehler "Datei %s kann nicht geöffnet
// werden" when the file is missing, is no regular file or cannot be read.
[[nodiscard]] QStringList lade(const QString &name, int hoechstens = AlleZeilen);

// Whether a regular file of that name exists (a link to one counts).
[[nodiscard]] bool istRegulaereDatei(const QString &name);

// Raises DateiFehler "Datei %s kann nicht erstellt werden" when saving to
// `name` may not replace what stands there: a directory, FIFO, device or
// other non-regular file, a symbolic link owned by another user (a link
// planted in a shared folder), or a file nobody may write. A missing file, a
// regular one, or a link of the user's own (dangling or not) passes.
void pruefeZiel(const QString &name);

// Where a file written through the link `name` ends up: the end of the
// chain of links, when `name` is a link of the user's own (as saving
// follows it); empty for anything else.
[[nodiscard]] QString linkziel(const QString &name);

// The bytes of a file of these lines: each in Windows-1252, followed by CR LF.
[[nodiscard]] QByteArray alsBytes(const QStringList &zeilen);

// The permission bits and group a new file is to take.
struct Rechte
{
    unsigned modus = 0;  // permission bits
    unsigned gruppe = 0; // group id
};

// Replaces the file `name` with `inhalt` in one step: the content goes to a new
// file beside it (NeueDatei), which takes the name only once it is complete
// and flushed. A link of the user's own is followed: its target is replaced.
// The replaced file's permissions and group are kept (the group where the
// user may set it). Raises pruefeZiel's error, DateiFehler "Datei %s kann
// nicht erstellt werden" when the file cannot be created (a folder without
// write access), and DateiFehler with `schreibfehler` when writing fails (a
// full disk); an empty `schreibfehler` stands for Meldung::nichtGeschrieben,
// naming the file as given and the cause ("Datei 202601.umsaetze.csv kann
// nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät").
// Either way the earlier file stays as it was.
// With `rechte`, the new file takes those permission bits and that group
// instead; where the group cannot be set, the group's bits are dropped, so
// the file is never open to more people than `rechte` allows.
void schreibeSicher(const QString &name, const QByteArray &inhalt, const QString &schreibfehler,
                    const std::optional<Rechte> &rechte = std::nullopt);

// A file's new content, written completely and flushed beside it under a
// name of its own, "<file>.<pid>-<n>.neu" (the writing process's id and a
// running number), until it takes the file's name (ersetze) or another one
// (benenneUm). What is neither is removed when the object ends; a process
// killed meanwhile leaves it behind, for raeumeAuf. The object holds an
// exclusive flock on the file from its creation until it ends or has
// replaced ziel(), under whatever name it has by then: so a file left
// behind is told from one being written by the lock, not by the pid in its
// name, which another process may have since. The constructor raises
// schreibeSicher's errors, the earlier file untouched.
class NeueDatei
{
public:
    NeueDatei(const QString &name, const QByteArray &inhalt, const QString &schreibfehler,
              const std::optional<Rechte> &rechte = std::nullopt);
    ~NeueDatei();
    NeueDatei(const NeueDatei &) = delete;
    NeueDatei &operator=(const NeueDatei &) = delete;

    // The file replaced: `name`, or the end of the user's own link it is.
    [[nodiscard]] const QString &ziel() const { return m_ziel; }
    // Renames the new file over ziel() and lets go of its lock; raises
    // `schreibfehler` where that fails.
    void ersetze();
    // Renames the new file to `pfad` (in the same folder), replacing what is
    // there; the lock stays held until the object ends.
    void benenneUm(const QString &pfad);

private:
    // The error of a failed write or rename with the system's error number.
    [[nodiscard]] QString meldungMit(int fehlernummer) const;
    void gibFrei();

    QString m_name;
    QString m_ziel;
    QString m_temp;
    QString m_schreibfehler;
    int m_fd = -1;
    bool m_offen = false;
};

// Whether the file `pfad` that the process `pid` wrote (NeueDatei, under
// its own name or a later one) has been left by its writer: nobody holds its
// lock. Only a file that nobody holds, changed within the last seconds, of a
// pid that runs, is given the moment between its creation and its lock.
// Where the file cannot be opened or the file system has no locks, the pid
// alone tells: left when no such process runs.
[[nodiscard]] bool verlassen(const QString &pfad, qint64 pid);

// Removes the files "<file>.<pid>-<n>.neu" in the folder `ordner` that
// their writers left (verlassen); those being written, this process's
// included, stay. With `nurVon`, only those of the file of that name. What
// cannot be removed stays as well.
void raeumeAuf(const QString &ordner, const QString &nurVon = {});

// Whether the process `pid` still runs (or may: one of another user counts).
[[nodiscard]] bool laeuft(qint64 pid);

// What a file looked like when it was last read or written: whether it
// existed, which file it was (device and inode), its size, its modification
// and change times to the nanosecond, and a hash of its first StandBytes
// bytes. All of it is read in bounded time, however large the file: a writer
// that replaces the file, or writes into it, changes the inode or the change
// time even where it keeps size, content start and modification time.
inline constexpr qint64 StandBytes = qint64(1024) * 1024;
struct Stand
{
    bool vorhanden = false;
    quint64 geraet = 0;
    quint64 inode = 0;
    qint64 groesse = 0;
    qint64 geaendertNs = 0;
    qint64 statusNs = 0;
    QByteArray hash;
    bool operator==(const Stand &) const = default;
};
// The current state of a file.
[[nodiscard]] Stand standVon(const QString &name);
// Writes all of `inhalt` to the open descriptor `fd`, again after an
// interrupted or partial write; false where a write fails.
bool schreibeAlles(int fd, const QByteArray &inhalt);

} // namespace Zeilendatei
