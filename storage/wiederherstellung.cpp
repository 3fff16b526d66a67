/*
 * Keeps recovery copies of unsaved sheets as text files and finds those that ended windows left
 * behind. The first schreibe() calls bereite(), which makes the folder and takes a lock that is
 * held until the destructor runs. verwaiste() looks for the copies of a month, passes over this
 * window's own and those whose lock is still held, and has lies() check the rest line by line. The
 * random id m_kennung links a window's copies to its lock file, so the file names and the locks
 * together decide whose copy it is.
 */
#include "wiederherstellung.h"

#include "base/fehler.h"
#include "base/lesedatei.h"
#include "base/zeilendatei.h"
#include "storage/monatsdatei.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The bank entries the sheet has taken came with the third.
const QByteArray k_kopf = "Budgetlotsenbuch Wiederherstellung 3";
// Copies with the two older first lines are still read by lies(), while schreibe() writes only the
// newest format.
const QByteArray k_kopfZweiteFassung = "Budgetlotsenbuch Wiederherstellung 2";
// The first format: the amounts alone, the folder as UTF-8 text.
const QByteArray k_kopfErsteFassung = "Budgetlotsenbuch Wiederherstellung 1";
const QString k_endung = QStringLiteral(".wiederherstellung");
const QString k_sperrEndung = QStringLiteral(".fenster");
// Large enough for any copy of ours (a month's bank entries included); a
// larger file is no copy.
constexpr qint64 k_hoechstens = qint64(64) * 1024 * 1024;

QString hex32(const QByteArray &daten)
{
    // The first 32 hex digits are 128 bits of the hash, which gives a short name of fixed length
    // without dots or slashes.
    return QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex().left(32));
}

// The month's part of a copy's name. The folder is taken as bytes, so that
// any name the file system allows (a line break, bytes that are no UTF-8)
// names its own copies.
QString schluessel(const QByteArray &monatsordner, const QString &stamm)
{
    // Neither a path nor a file name can hold a NUL, so it keeps the two parts apart: "ab" with
    // "c" and "a" with "bc" give different keys.
    return hex32(monatsordner + '\0' + stamm.toUtf8());
}

// The name of the first format's one copy per month.
QString alterName(const QByteArray &monatsordner, const QString &stamm)
{
    return hex32((QFile::decodeName(monatsordner) + u'\n' + stamm).toUtf8()) + k_endung;
}

// The window that wrote a copy: "<key>.<id>.wiederherstellung" gives <id>.
QString kennungVon(const QString &dateiname)
{
    const QStringList teile = dateiname.split(u'.');
    // A name of the first format, "<key>.wiederherstellung", has only two parts and so gives an
    // empty id.
    return teile.size() == 3 ? teile.at(1) : QString();
}

// Whether the window `kennung` still runs: its lock file is there and locked.
bool laeuft(const QDir &ordner, const QString &kennung)
{
    // O_NOFOLLOW refuses a link in place of the lock file, and O_NONBLOCK keeps the call from
    // hanging should the name belong to a pipe.
    const int fd = ::open(QFile::encodeName(ordner.filePath(kennung + k_sperrEndung)).constData(),
                          O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    // The owner holds an exclusive lock, so this attempt fails with EWOULDBLOCK as long as it
    // runs. The attempt is a shared one, so two windows asking at once do not take each other for
    // the owner. If it succeeds, close() gives the lock back.
    const bool gesperrt = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return gesperrt;
}

// Makes a folder and those above it that are missing, each readable by its owner only.
bool machePfad(const QString &pfad)
{
    const QByteArray p = QFile::encodeName(QDir::cleanPath(QDir(pfad).absolutePath()));
    // Makes each prefix that ends before a slash or at the end of the path: "/a/b" gives "/a",
    // then "/a/b". Starting at 1 leaves out the root.
    for (qsizetype i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p.at(i) != '/')
            continue;
        // A folder that is already there is fine and keeps its permissions.
        if (::mkdir(p.left(i).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st
    {};
    // EEXIST is also reported for a plain file of that name, so the end of the path must be
    // checked to be a folder.
    return ::stat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A whole number of ten-thousandths as the copy writes it, and only one that
// a month file can hold and read back.
std::optional<Betrag> liesEinheiten(const QByteArray &text)
{
    const qsizetype ziffernAb = text.startsWith('-') ? 1 : 0;
    // The largest qint64 has 19 digits, so longer text cannot be a valid amount; a lone minus sign
    // or empty text is refused as well.
    if (text.size() == ziffernAb || text.size() > ziffernAb + 19)
        return std::nullopt;
    // toLongLong() would also take a plus sign or blanks around the number, which schreibe() does
    // not write.
    for (qsizetype i = ziffernAb; i < text.size(); ++i)
        if (text.at(i) < '0' || text.at(i) > '9')
            return std::nullopt;
    bool ok = false;
    const qint64 einheiten = text.toLongLong(&ok);
    // Nineteen digits can still overflow, as 9999999999999999999 does.
    if (!ok)
        return std::nullopt;
    const Betrag b = Betrag::ausEinheiten(einheiten);
    if (!ImMonatsdateiBereich(b))
        return std::nullopt;
    return b;
}

// The value of the line "name=value"; nothing when the line is not that.
QByteArray feld(const QByteArray &zeile, const QByteArray &name)
{
    // A line of another name and a line with an empty value both give an empty result; a caller
    // that must tell them apart has to check the name itself.
    return zeile.startsWith(name + '=') ? zeile.mid(name.size() + 1) : QByteArray();
}
} // namespace

QByteArray Wiederherstellung::arbeitsordner()
{
    QByteArray pfad(4096, Qt::Uninitialized);
    while (::getcwd(pfad.data(), size_t(pfad.size())) == nullptr) {
        // ERANGE means that the buffer is too small and is doubled below. Any other error, such as
        // a folder that has been deleted, ends the loop with Qt's idea of the path.
        if (errno != ERANGE)
            return QFile::encodeName(QFileInfo(QDir::currentPath()).canonicalFilePath());
        pfad.resize(pfad.size() * 2);
    }
    // The buffer is longer than the path, so it is cut at the terminating NUL; otherwise the
    // leftover bytes would enter the key.
    pfad.truncate(qsizetype(std::strlen(pfad.constData())));
    return pfad;
}

QString Wiederherstellung::standardOrdner()
{
    QString basis = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path counts as not set, since the copies would otherwise move with the working
    // directory.
    if (basis.isEmpty() || QDir::isRelativePath(basis))
        basis = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(basis).filePath(QStringLiteral("budgetlotsenbuch"));
}

Wiederherstellung::Wiederherstellung(QString ordner)
    : m_ordner(ordner.isEmpty() ? standardOrdner() : std::move(ordner))
    , m_kennung(QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0'))
{}

Wiederherstellung::~Wiederherstellung()
{
    // A window that has not written a copy has no lock file to remove.
    if (m_sperre < 0)
        return;
    // Copies left now belong to a window that has ended: the next window
    // that begins their month offers them.
    ::unlink(QFile::encodeName(QDir(m_ordner).filePath(m_kennung + k_sperrEndung)).constData());
    ::close(m_sperre);
}

QString Wiederherstellung::kopiedatei(const QByteArray &monatsordner, const QString &stamm) const
{
    return QDir(m_ordner).filePath(schluessel(monatsordner, stamm) + u'.' + m_kennung + k_endung);
}

void Wiederherstellung::bereite()
{
    // Called before each copy, but the work is done only once, as the lock stays held.
    if (m_sperre >= 0)
        return;
    const QString sperre = QDir(m_ordner).filePath(m_kennung + k_sperrEndung);
    if (!machePfad(m_ordner))
        throw DateiFehler(Meldung::nichtErstellt(m_ordner));
    const int fd = ::open(QFile::encodeName(sperre).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw DateiFehler(Meldung::nichtErstellt(sperre));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw DateiFehler(Meldung::nichtErstellt(sperre));
    }
    // Set only when the lock is held, so after a failure the next copy tries again from the start.
    // The descriptor must stay open, because closing it gives up the lock.
    m_sperre = fd;
}

void Wiederherstellung::schreibe(const QByteArray &monatsordner, const QString &stamm, const Kopie &kopie,
                                 const QDateTime &zeit)
{
    // The lock has to be there before the copy; a copy without one would look to other windows as
    // if its owner had ended.
    bereite();
    QByteArray text = k_kopf + '\n';
    // Percent encoding turns a line break in the path into "%0A", so the path stays on one line.
    // lies() goes by position, so the order of the lines written here is part of the format.
    text += "ordner=" + monatsordner.toPercentEncoding() + '\n';
    text += "monat=" + stamm.toUtf8() + '\n';
    text += "zeit=" + zeit.toString(Qt::ISODateWithMs).toUtf8() + '\n';
    // Values that a copy of the first format lacks are written with defaults, so that the new file
    // has all lines of the current format.
    text += "autokorrektur=" + QByteArray(kopie.autokorrektur.value_or(true) ? "1" : "0") + '\n';
    text += "zeiger=" + QByteArray::number(kopie.zeiger.value_or(1)) + '\n';
    // Amounts are written as whole units: 12.50 in slot 3 becomes "3=125000".
    for (int s = 1; s <= Blatt::LetzterSlot; ++s)
        text += QByteArray::number(s) + '=' + QByteArray::number(kopie.werte[s].einheiten()) + '\n';
    const Blatt::Kontowerte vormonat = kopie.kontoVormonat.value_or(Blatt::Kontowerte{});
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
        text += "vormonat" + QByteArray::number(k) + '=' + QByteArray::number(vormonat[k].einheiten()) + '\n';
    // Base64 keeps the entries on one line whatever bytes they hold; without entries the line ends
    // after the equals sign.
    text += "eingelesen=" + kopie.eingelesen.toBase64() + '\n';

    const QString datei = kopiedatei(monatsordner, stamm);
    // Readable by its owner only.
    Zeilendatei::schreibeSicher(datei, text, QString(), Zeilendatei::Rechte{0600, ::getegid()});
}

void Wiederherstellung::entferne(const QByteArray &monatsordner, const QString &stamm) const
{
    QFile::remove(kopiedatei(monatsordner, stamm));
}

std::optional<Wiederherstellung::Kopie> Wiederherstellung::lies(const QString &name, const QByteArray &monatsordner,
                                                                const QString &stamm)
{
    const Lesen::Lesung l = Lesen::lies(name, k_hoechstens);
    // The last line written ends with a line break, so a file without one at its end was cut
    // short.
    if (l.ausgang != Lesen::Ausgang::Gelesen || !l.bytes.endsWith('\n'))
        return std::nullopt;
    const QByteArray &inhalt = l.bytes;
    QList<QByteArray> zeilen = inhalt.split('\n');
    // The final line break makes split() add an empty last piece, which is no line of the copy.
    zeilen.removeLast();
    const bool ersteFassung = !zeilen.isEmpty() && zeilen.first() == k_kopfErsteFassung;
    const bool dritteFassung = !zeilen.isEmpty() && zeilen.first() == k_kopf;
    // With 46 slots and 6 accounts this is 50 lines for the first format, 58 for the second and 59
    // for the third.
    const qsizetype erwartet =
        ersteFassung ? 4 + Blatt::LetzterSlot : 6 + Blatt::LetzterSlot + Blatt::AnzahlKonten + (dritteFassung ? 1 : 0);
    // The count is checked first, so first() is not reached with an empty list.
    if (zeilen.size() != erwartet || (!ersteFassung && !dritteFassung && zeilen.first() != k_kopfZweiteFassung))
        return std::nullopt;
    // The folder is compared in the form its format wrote: plain UTF-8 text in the first,
    // percent-encoded bytes in the later ones.
    const QByteArray ordner =
        ersteFassung ? QFile::decodeName(monatsordner).toUtf8() : monatsordner.toPercentEncoding();
    if (feld(zeilen.at(1), "ordner") != ordner || feld(zeilen.at(2), "monat") != stamm.toUtf8())
        return std::nullopt;

    Kopie kopie;
    kopie.datei = name;
    kopie.zeit = QDateTime::fromString(QString::fromLatin1(feld(zeilen.at(3), "zeit")), Qt::ISODateWithMs);
    if (!kopie.zeit.isValid())
        return std::nullopt;
    int zeile = 4;
    if (!ersteFassung) {
        const auto autokorrektur = feld(zeilen.at(zeile++), "autokorrektur");
        if (autokorrektur != "0" && autokorrektur != "1")
            return std::nullopt;
        kopie.autokorrektur = autokorrektur == "1";
        bool ok = false;
        const int zeiger = feld(zeilen.at(zeile++), "zeiger").toInt(&ok);
        if (!ok || zeiger < 1 || zeiger > Blatt::LetzterSlot)
            return std::nullopt;
        kopie.zeiger = zeiger;
    }
    for (int s = 1; s <= Blatt::LetzterSlot; ++s) {
        // feld() checks the slot number too, so a line out of place gives empty text, which
        // liesEinheiten() refuses. One bad amount rejects the whole copy.
        const auto wert = liesEinheiten(feld(zeilen.at(zeile++), QByteArray::number(s)));
        if (!wert)
            return std::nullopt;
        kopie.werte[s] = *wert;
    }
    if (!ersteFassung) {
        Blatt::Kontowerte vormonat;
        for (int k = 1; k <= Blatt::AnzahlKonten; ++k) {
            const auto wert = liesEinheiten(feld(zeilen.at(zeile++), "vormonat" + QByteArray::number(k)));
            if (!wert)
                return std::nullopt;
            vormonat[k] = *wert;
        }
        kopie.kontoVormonat = vormonat;
    }
    if (dritteFassung) {
        // Checked separately because feld() would return empty text for a wrong line, which
        // decodes without error as no entries.
        if (!zeilen.at(zeile).startsWith("eingelesen="))
            return std::nullopt;
        // By default, decoding skips characters that are not Base64; here they must make the copy
        // count as damaged.
        const auto eingelesen = QByteArray::fromBase64Encoding(feld(zeilen.at(zeile++), "eingelesen"),
                                                               QByteArray::AbortOnBase64DecodingErrors);
        if (!eingelesen)
            return std::nullopt;
        kopie.eingelesen = *eingelesen;
    }
    return kopie;
}

std::vector<Wiederherstellung::Kopie> Wiederherstellung::verwaiste(const QByteArray &monatsordner,
                                                                   const QString &stamm) const
{
    const QDir ordner(m_ordner);
    const QString alt = alterName(monatsordner, stamm);
    QStringList namen = ordner.entryList({schluessel(monatsordner, stamm) + QStringLiteral(".*") + k_endung},
                                         QDir::Files | QDir::Hidden | QDir::System);
    // The pattern above needs an id and the newer key, so the first format's copy is looked up by
    // its own name.
    if (ordner.exists(alt))
        namen << alt;
    std::vector<Kopie> kopien;
    for (const QString &name : std::as_const(namen)) {
        const QString kennung = kennungVon(name);
        // A copy without an id has no lock file to ask about, so it is read in any case.
        if (kennung == m_kennung || (!kennung.isEmpty() && laeuft(ordner, kennung)))
            continue;
        if (auto kopie = lies(ordner.filePath(name), monatsordner, stamm))
            kopien.push_back(std::move(*kopie));
    }
    // Copies with the same time are ordered by file name, so that the order does not change from
    // call to call.
    std::sort(kopien.begin(), kopien.end(),
              [](const Kopie &a, const Kopie &b) { return a.zeit != b.zeit ? a.zeit > b.zeit : a.datei < b.datei; });
    return kopien;
}

void Wiederherstellung::verwirf(const Kopie &kopie) const
{
    // The copy has to go first, or the search below would still find it and keep the lock file.
    QFile::remove(kopie.datei);
    // The lock file of an ended window goes with its last copy.
    const QString kennung = kennungVon(QFileInfo(kopie.datei).fileName());
    const QDir ordner(m_ordner);
    // The lock file stays while the ended window has copies for other months. Copies of the first
    // format have no id and so no lock file to remove.
    if (!kennung.isEmpty() && kennung != m_kennung
        && ordner.entryList({QStringLiteral("*.") + kennung + k_endung}, QDir::Files | QDir::Hidden).isEmpty()
        && !laeuft(ordner, kennung))
        QFile::remove(ordner.filePath(kennung + k_sperrEndung));
}
