// Windows-1252, the code page of every text the program reads or writes on disk.
#pragma once

#include <QByteArray>
#include <QString>

namespace Cp1252 {
// Decodes bytes; the five bytes without a character (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the control characters of the same code, as Windows does.
[[nodiscard]] QString dekodiere(const QByteArray &bytes);
// Encodes text; a character the code page lacks becomes "?".
[[nodiscard]] QByteArray kodiere(const QString &text);
// True when every character of the text has a byte of its own in the code page.
[[nodiscard]] bool darstellbar(QChar c);
} // namespace Cp1252
