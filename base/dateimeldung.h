// How a file's name enters a message.
#pragma once

#include <QString>

namespace Meldung {
// A file's or an archive member's name as every message shows it: control
// characters, line and paragraph separators and the characters that turn
// the direction of text are written as escapes ("\n", "\r", "\t", else
// "\u" and four hex digits, "\u202E"), so that a name can neither break a
// message into lines nor make it read backwards. Everything else, a
// backslash included, stays as it is: a name shown twice is shown the same.
// The messages of base/fehler.h that name a file show it so.
QString dateiname(const QString &name);

// A text read from a file, quoted in a message: cut as Meldung::zitat cuts
// it, then written as dateiname() writes a name, so that what a file holds
// can neither break a message nor reach a terminal as a control character
// (a zero byte is "\u0000").
QString zitatAusDatei(const QString &text);

// "Datei %s: größer als %d Bytes", %d grouped by ".": a file beyond what is read.
QString groesserAls(const QString &datei, qint64 bytes);
} // namespace Meldung
