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
#include <vector>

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

// Replaces a file and a second one that belongs to it (a month file and its
// journal) as one commit, so that whenever the process is killed, and
// whatever is read afterwards, the second on disk is the one that belongs to
// the first on disk: the first, `haupt`, is the single point of truth.
//
//  1. Versions of both are kept (bewahreBeide), before either is touched.
//  2. The second's new content is written completely beside it and renamed
//     to "<beilage>.<fingerprint>.<pid>.bereit": the fingerprint is
//     fingerabdruck() of the first's new content, the pid the writer's.
//     The writer holds its lock (Zeilendatei::NeueDatei) until step 4 is
//     done or has failed: a pending second nobody holds is one left behind.
//  3. The first's new content is written completely beside it (NeueDatei),
//     then renamed over it: this rename is the commit.
//  4. The pending second is renamed over the second.
// A process killed before the commit leaves the old pair and a pending
// second whose fingerprint is not that of the first on disk; one killed
// after it, the new first and a pending second that is its own. vollende()
// settles a pending second by that alone: it takes the second's place when
// its fingerprint is the first's content on disk, and is removed otherwise.
// Since the fingerprint names content, not a moment, the rule holds however
// the first came to hold that content. Temporary files of the killed process
// are removed by Zeilendatei::raeumeAuf.
// When anything fails before the commit, both stay as they were and nothing
// new is left; the error is raised then. When the last rename fails, the
// error is raised too, and the pending second is completed at the next
// vollende(). Returns false, writing nothing, when bewahre does for either.
// A failed write of the first raises `schreibfehler`; one of the second
// names the second and the cause (Meldung::nichtGeschrieben).
struct Ersetzung
{
    QString name;
    QByteArray inhalt;
};
[[nodiscard]] bool ersetzeBeideMitVersion(const Ersetzung &haupt, const Ersetzung &beilage,
                                          const QString &schreibfehler, const OhneFassung &ohneFassung);

// Keeps versions of two files that belong together under one suffix, time
// and running number alike: "202410.kbl.20261216-101502-7" and
// "202410.umsaetze.csv.20261216-101502-7". A file that does not exist keeps
// none; its number is left out. Returns false as bewahre does.
bool bewahreBeide(const QString &haupt, const QString &beilage, const QDateTime &jetzt, const OhneFassung &ohneFassung);

// The fingerprint of a file's content, as a pending second file is named by:
// its SHA-256 in 64 lowercase hexadecimal digits.
[[nodiscard]] QString fingerabdruck(const QByteArray &inhalt);

// A pending second file (ersetzeBeideMitVersion, step 2) that its writer
// has left (Zeilendatei::verlassen: nobody holds its lock), whether the
// writer was killed or its last rename failed, and whatever process has
// the pid in its name now.
struct Ausstehend
{
    QString pfad;          // the pending file
    QString beilage;       // the file whose place it is to take
    QString fingerabdruck; // of the first file it belongs to
};
// The pending second files in the folder `ordner`.
[[nodiscard]] std::vector<Ausstehend> ausstehende(const QString &ordner);
// Settles a pending second file against the first file `haupt`: renamed over
// its second file where fingerabdruck() of `haupt`'s content (a missing file
// has none) is its own, removed otherwise. Raises DateiFehler "Datei %s kann
// nicht erstellt werden", naming the second file, where the rename fails: the
// second file that stays does not belong to the first.
void vollende(const Ausstehend &ausstehend, const QString &haupt);

// The versions of a file, oldest first, as paths.
[[nodiscard]] QStringList von(const QString &name);
} // namespace Versionen
