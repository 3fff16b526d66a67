/*
 * Unpacks a ZIP archive held in memory by giving minizip a table of callbacks that read from a
 * byte array instead of a file. EntpackeZip keeps a Speicherdatei on its stack and passes its
 * address as the opaque pointer; oeffne hands it back as the stream, so the position stored there
 * is the state that reading and seeking share. Members are then walked in directory order and read
 * piece by piece, with limits checked against the bytes that really come out. Failures leave as an
 * Umsatzfehler, so a caller gets the complete list or none.
 */
#include "archiv.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <memory>
#include <unzip.h>

namespace {
// The archive's bytes as the file minizip reads: a position in the buffer.
struct Speicherdatei
{
    // Borrowed, not owned: the caller's array must outlive the open archive.
    const QByteArray *bytes = nullptr;
    quint64 position = 0;
};

// The opaque pointer itself becomes the stream, so nothing is allocated here and schliesse has
// nothing to free. Null makes minizip treat the opening as failed.
voidpf ZCALLBACK oeffne(voidpf opaque, const void * /*name*/, int modus)
{
    return (modus & ZLIB_FILEFUNC_MODE_WRITE) ? nullptr : opaque;
}

uLong ZCALLBACK lies(voidpf /*opaque*/, voidpf strom, void *puffer, uLong groesse)
{
    auto *d = static_cast<Speicherdatei *>(strom);
    const auto gesamt = quint64(d->bytes->size());
    // The first comparison keeps the unsigned subtraction from wrapping. With 100 bytes, position
    // 90 and 64 asked for, 10 are copied and the position becomes 100; the next call returns 0.
    const quint64 n = d->position >= gesamt ? 0 : std::min<quint64>(groesse, gesamt - d->position);
    if (n > 0)
        std::memcpy(puffer, d->bytes->constData() + d->position, size_t(n));
    d->position += n;
    return uLong(n);
}

uLong ZCALLBACK schreibe(voidpf, voidpf, const void *, uLong) { return 0; }

ZPOS64_T ZCALLBACK wo(voidpf /*opaque*/, voidpf strom) { return static_cast<Speicherdatei *>(strom)->position; }

long ZCALLBACK gehe(voidpf /*opaque*/, voidpf strom, ZPOS64_T abstand, int ursprung)
{
    auto *d = static_cast<Speicherdatei *>(strom);
    const auto gesamt = quint64(d->bytes->size());
    quint64 von = 0;
    switch (ursprung) {
    case ZLIB_FILEFUNC_SEEK_SET:
        von = 0;
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        von = d->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        von = gesamt;
        break;
    default:
        return -1;
    }
    // Testing abstand alone first keeps gesamt - abstand from wrapping. With 100 bytes, von 90 and
    // abstand 20, 90 > 80 refuses the seek and leaves the position as it was; landing exactly on
    // the end is allowed.
    if (abstand > gesamt || von > gesamt - abstand)
        return -1;
    d->position = von + abstand;
    return 0;
}

int ZCALLBACK schliesse(voidpf, voidpf) { return 0; }

int ZCALLBACK fehlerstand(voidpf, voidpf) { return 0; }

// Closing the archive closes the member being read as well.
struct SchliesseArchiv
{
    void operator()(void *z) const { unzClose(z); }
};

// The upper half of code page 437, in which a member's name is written when
// the archive marks it neither as UTF-8 nor holds valid UTF-8.
constexpr char16_t k_cp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr uLong k_verschluesselt = 1u << 0;
constexpr uLong k_utf8 = 1u << 11;

QString mitgliedsname(const QByteArray &roh, uLong kennung)
{
    if (kennung & k_utf8)
        return QString::fromUtf8(roh);
    // Stateless makes a sequence cut off at the end an error, instead of being held back for a
    // further call. A lone byte 0x81, for example, is not UTF-8 and falls through to k_cp437[1],
    // "ü".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8(roh);
    if (!utf8.hasError())
        return name;
    name.clear();
    for (const char c : roh)
        name.append(static_cast<unsigned char>(c) < 0x80 ? QChar(QLatin1Char(c))
                                                         : QChar(k_cp437[static_cast<unsigned char>(c) - 0x80]));
    return name;
}
} // namespace

bool SiehtAusWieZip(const QByteArray &bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

QString Archivname(const QString &mitglied, const QString &archiv)
{
    return QStringLiteral("%1 (im Archiv %2)").arg(mitglied, archiv);
}

QList<Archivdatei> EntpackeZip(const QByteArray &bytes, const QString &archiv)
{
    const auto fehler = [&](const QString &grund) { throw Umsatzfehler(UmsatzMeldung::inDatei(archiv, grund)); };
    const QString unlesbar = QStringLiteral("kein lesbares ZIP-Archiv");
    // An archive without members is its end record alone (no entries on this
    // disk, none in all), which minizip does not look for at the first byte.
    constexpr qsizetype endsatz = 22;
    if (bytes.size() >= endsatz && bytes.startsWith("PK\x05\x06") && bytes.mid(8, 4) == QByteArray(4, '\0'))
        return {};
    // Declared before z and so destroyed after it: closing the archive still calls back with this
    // address.
    Speicherdatei datei{&bytes, 0};
    zlib_filefunc64_def zugriff{oeffne, lies, schreibe, wo, gehe, schliesse, fehlerstand, &datei};
    std::unique_ptr<void, SchliesseArchiv> z(unzOpen2_64("", &zugriff));
    if (!z)
        fehler(unlesbar);
    QList<Archivdatei> aus;
    unz_global_info64 gesamt{};
    if (unzGetGlobalInfo64(z.get(), &gesamt) != UNZ_OK)
        fehler(unlesbar);
    if (gesamt.number_entry == 0)
        return aus;
    qint64 mitglieder = 0;
    qint64 entpackt = 0;
    int schritt = unzGoToFirstFile(z.get());
    // The loop ends normally only on the end-of-list code; another failed step reaches the check
    // below. The number counts folders too, while mitglieder does not.
    for (int nummer = 1; schritt != UNZ_END_OF_LIST_OF_FILE; ++nummer, schritt = unzGoToNextFile(z.get())) {
        if (schritt != UNZ_OK)
            fehler(unlesbar);
        unz_file_info64 info{};
        // The first call learns the length of the name, the second fills a buffer of exactly that
        // size.
        if (unzGetCurrentFileInfo64(z.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            fehler(unlesbar);
        QByteArray roh(qsizetype(info.size_filename), Qt::Uninitialized);
        if (unzGetCurrentFileInfo64(z.get(), &info, roh.data(), uLong(roh.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
            fehler(unlesbar);
        // "#3" stands for a nameless third entry, so messages can still point at it.
        const QString name = roh.isEmpty() ? QStringLiteral("#%1").arg(nummer) : mitgliedsname(roh, info.flag);
        const QString wer = Archivname(name, archiv);
        const auto mitgliedFehler = [&](const QString &grund) {
            throw Umsatzfehler(UmsatzMeldung::inDatei(wer, grund));
        };
        if (name.endsWith(u'/'))
            continue; // a folder
        if (++mitglieder > GroessteArchivMitglieder)
            mitgliedFehler(QStringLiteral("das Archiv hat mehr als 1.000 Dateien"));
        const QString nichtLesbar = QStringLiteral("nicht lesbar (beschädigt oder verschlüsselt)");
        // The flag is tested first, so an encrypted member is refused without being opened.
        if ((info.flag & k_verschluesselt) || unzOpenCurrentFile(z.get()) != UNZ_OK)
            mitgliedFehler(nichtLesbar);
        Archivdatei d{name, {}};
        char puffer[65536];
        while (true) {
            const int n = unzReadCurrentFile(z.get(), puffer, sizeof puffer);
            if (n < 0)
                mitgliedFehler(nichtLesbar);
            if (n == 0)
                break;
            // Both limits are tested before the piece is appended, so a member's content never
            // grows past its limit; entpackt runs on across members.
            entpackt += n;
            if (entpackt > GroessteArchivEntpackt)
                mitgliedFehler(QStringLiteral("das Archiv entpackt mehr als 100.000.000 Bytes"));
            if (d.bytes.size() + n > GroessteUmsatzdatei)
                mitgliedFehler(UmsatzMeldung::zuGross());
            d.bytes.append(puffer, n);
        }
        // All the bytes the directory promises, and their checksum (checked
        // when the member is closed after its last byte).
        if (unzCloseCurrentFile(z.get()) != UNZ_OK || quint64(d.bytes.size()) != info.uncompressed_size)
            mitgliedFehler(nichtLesbar);
        aus.append(std::move(d));
    }
    return aus;
}
