// Files of lines in Windows-1252, and saving that never leaves a half-written
// file in place of an earlier one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Zeilendatei {
// Splits file content into lines: a line ends at CR, LF or CR LF; a zero byte
// ends the text; a last line without an ending counts; no bytes, no lines.
[[nodiscard]] QStringList teile(const QByteArray &inhalt);

// Reads a file's lines. Raises DateiFehler "Datei %s kann nicht geöffnet
// werden" when the file is missing, is a directory or cannot be read.
[[nodiscard]] QStringList lade(const QString &name);

// Writes every line followed by CR LF, replacing a file of that name; see
// schreibeSicher for the errors.
void speichere(const QStringList &zeilen, const QString &name);

// Replaces the file `name` with `inhalt` in one step: the content goes to a new
// file beside it, which takes the name only once it is complete and flushed.
// Raises DateiFehler "Datei %s kann nicht erstellt werden" when the file cannot
// be created (a read-only file, a folder without write access), and DateiFehler
// with `schreibfehler` when writing fails (a full disk). Either way the earlier
// file stays as it was.
void schreibeSicher(const QString &name, const QByteArray &inhalt, const QString &schreibfehler);
} // namespace Zeilendatei
