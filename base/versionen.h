// Earlier versions of the files the program replaces: before a month file or
// report is saved over, the old one is kept in the hidden folder .versionen/
// beside it, named by the file's name and the time of keeping.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Versionen {
// The folder of the versions, beside the files.
inline constexpr auto Ordner = ".versionen";
// How many versions of one file are kept.
inline constexpr int Anzahl = 20;

// Keeps the file `name` (when it exists) as a version, written as safely as
// the file itself, and removes all but the newest versions of that file.
// Raises DateiFehler "Datei %s kann nicht erstellt werden", naming the
// version's path, when it cannot be kept; the file itself is not touched.
void Bewahre(const QString &name, const QDateTime &jetzt = QDateTime::currentDateTime());

// Replaces the file `name` with `inhalt` as Zeilendatei::schreibeSicher does,
// keeping the replaced file as a version first. A target that may not be
// replaced is refused before any version is kept.
void ErsetzeMitVersion(const QString &name, const QByteArray &inhalt, const QString &schreibfehler);

// The versions of a file, oldest first, as paths.
[[nodiscard]] QStringList Von(const QString &name);
} // namespace Versionen
