/*
 * Tries a byte order mark first and only without one counts zero bytes to infer the order; bytes
 * that settle neither way are not decoded.
 */
#include "utf16.h"

#include <QStringDecoder>
#include <algorithm>

namespace Utf16 {

namespace {
// The byte order of bytes without a byte order mark that look like UTF-16.
std::optional<QStringDecoder::Encoding> ohneMarke(QByteArrayView bytes)
{
    // At most the first 2048 pairs are sampled; an odd last byte is not counted.
    const qsizetype paare = std::min<qsizetype>(bytes.size(), 4096) / 2;
    if (paare == 0)
        return std::nullopt;
    qsizetype vorn = 0;
    qsizetype hinten = 0;
    for (qsizetype i = 0; i < paare; ++i) {
        vorn += bytes[2 * i] == '\0';
        hinten += bytes[2 * i + 1] == '\0';
    }
    // With 100 pairs, 50 zero second bytes and at most 4 zero first bytes pass; many zeros on both
    // sides match neither order.
    if (hinten * 2 >= paare && vorn * 20 < paare)
        return QStringDecoder::Utf16LE;
    if (vorn * 2 >= paare && hinten * 20 < paare)
        return QStringDecoder::Utf16BE;
    return std::nullopt;
}

QString dekodiere(QStringDecoder::Encoding kodierung, QByteArrayView bytes)
{
    QStringDecoder d(kodierung, QStringDecoder::Flag::Stateless);
    return d(bytes);
}
} // namespace

std::optional<QString> text(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return dekodiere(QStringDecoder::Utf16LE, bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return dekodiere(QStringDecoder::Utf16BE, bytes.sliced(2));
    if (const auto e = ohneMarke(bytes))
        return dekodiere(*e, bytes);
    return std::nullopt;
}

} // namespace Utf16
