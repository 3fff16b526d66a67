// Earlier versions of the files the program replaces: before a month file or
// report is saved over, the old one is kept in the hidden folder .versionen/
// beside it, named by the file's name, the time of keeping and a running
// number: "202410.kbl.20261216-101502-7".
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace Versionen {
// The folder of the versions, beside the files.
inline constexpr auto Ordner = ".versionen";
// How many versions of one file are kept.
inline constexpr int Anzahl = 20;
// The largest file kept as a copy. A larger one (no month file or report is
// that large) is kept by a hard link, in constant time: the program replaces
// files by renaming, so the link keeps the old content.
inline constexpr qint64 GroessteKopie = qint64(20) * 1024 * 1024;

// Asked, with the file's name as used, when a file is too large for a copy
// and the file system makes no hard link (another file system): whether to
// save without a version. An empty one counts as No.
using OhneFassung = std::function<bool(const QString &name)>;

// Keeps the file `name` (when it exists) as a version and removes the earliest
// of that file's versions beyond Anzahl. The versions of a file are the files
// in the folder named exactly "<file>.<YYYYMMDD-HHMMSS>" or
// "<file>.<YYYYMMDD-HHMMSS>-<n>", in the order of their running number n (1
// without one), then of their time; a new version takes the next number, so it
// is never the one removed, whatever the clock says, and no name comes twice.
// A version has the permission bits and group of the file it keeps (or fewer
// rights); the folder, when made, no more rights than the folder holding it;
// a folder that is a symbolic link is followed only when it is the user's own.
// Returns false, keeping nothing, when the file needs a hard link that cannot
// be made and `ohneFassung` says No; true otherwise. Raises DateiFehler "Datei
// %s kann nicht erstellt werden", naming the version's path, when it cannot be
// kept; the file itself is not touched.
bool bewahre(const QString &name, const QDateTime &jetzt = QDateTime::currentDateTime(),
             const OhneFassung &ohneFassung = {});

// Replaces the file `name` with `inhalt` as Zeilendatei::schreibeSicher does,
// keeping the replaced file as a version first. A target that may not be
// replaced is refused before any version is kept. Returns false, writing
// nothing, when bewahre does.
[[nodiscard]] bool ersetzeMitVersion(const QString &name, const QByteArray &inhalt, const QString &schreibfehler,
                                     const OhneFassung &ohneFassung);

// Replaces two files that belong together, `erster` first: versions of both
// are kept before either is touched, and when the second cannot be written
// the first is put back as it was (or removed again where it did not exist),
// so that both stay as they were; the error is raised then. Returns false,
// writing nothing, when bewahre does for either.
struct Ersetzung
{
    QString name;
    QByteArray inhalt;
};
[[nodiscard]] bool ersetzeBeideMitVersion(const Ersetzung &erster, const Ersetzung &zweiter,
                                          const QString &schreibfehler, const OhneFassung &ohneFassung);

// The versions of a file, oldest first, as paths.
[[nodiscard]] QStringList von(const QString &name);
} // namespace Versionen
