/*
 * Converts between Windows-1252 bytes and UTF-16 text. Both directions rest on one table for 0x80
 * to 0x9F: decoding indexes it by byte, encoding searches it by character, so each byte survives
 * the way there and back.
 */
#include "cp1252.h"

#include <array>

namespace {
// Characters of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> k_obere = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byteVon(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // U+20AC is found at index 0 and gives 0x80, U+0178 at index 31 gives 0x9F.
    for (int i = 0; i < int(k_obere.size()); ++i) {
        if (k_obere[size_t(i)] == u)
            return 0x80 + i;
    }
    return -1;
}
} // namespace

namespace Cp1252 {

QString dekodiere(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *ziel = text.data();
    for (const char b : bytes) {
        // Where char is signed, 0x80 would be negative and miss the table without this cast.
        const auto u = static_cast<unsigned char>(b);
        *ziel++ = QChar(u >= 0x80 && u < 0xA0 ? k_obere[u - 0x80] : char16_t(u));
    }
    return text;
}

QByteArray kodiere(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int b = byteVon(c);
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

bool darstellbar(QChar c) { return byteVon(c) >= 0; }

} // namespace Cp1252
