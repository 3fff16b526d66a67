// Text in UTF-16, as Windows' editors save "Unicode" (Notepad's "Unicode" and
// "Unicode Big Endian"), told apart from 8-bit text by its bytes alone.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace Utf16 {
// The text of bytes in UTF-16: little or big endian by the byte order mark
// (which is no part of the text), or without one where the bytes look like
// UTF-16: text of a Western alphabet has a zero byte in nearly every pair,
// always on the same side (the second in little endian), and none on the
// other; text in any 8-bit encoding has no zero bytes at all. None for
// bytes of any other encoding. A unit that is no valid character is read as
// U+FFFD.
[[nodiscard]] std::optional<QString> text(QByteArrayView bytes);
} // namespace Utf16
