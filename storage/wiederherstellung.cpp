#include "wiederherstellung.h"

#include "base/zeilendatei.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {
const QByteArray k_kopf = "Budgetlotsenbuch Wiederherstellung 1";
// Large enough for any copy of ours; a larger file is no copy.
constexpr qint64 k_hoechstens = qint64(64) * 1024;
} // namespace

QString Wiederherstellung::StandardOrdner()
{
    QString basis = qEnvironmentVariable("XDG_STATE_HOME");
    if (basis.isEmpty() || QDir::isRelativePath(basis))
        basis = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(basis).filePath(QStringLiteral("budgetlotsenbuch"));
}

Wiederherstellung::Wiederherstellung(QString ordner)
    : m_ordner(ordner.isEmpty() ? StandardOrdner() : std::move(ordner))
{}

QString Wiederherstellung::Datei(const QString &monatsordner, const QString &stamm) const
{
    const QByteArray schluessel =
        QCryptographicHash::hash((monatsordner + u'\n' + stamm).toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir(m_ordner).filePath(QString::fromLatin1(schluessel) + QStringLiteral(".wiederherstellung"));
}

void Wiederherstellung::Schreibe(const QString &monatsordner, const QString &stamm,
                                 const Nummerierte<1, Blatt::LetzterSlot> &werte, const QDateTime &zeit) const
{
    QByteArray text = k_kopf + '\n';
    text += "ordner=" + monatsordner.toUtf8() + '\n';
    text += "monat=" + stamm.toUtf8() + '\n';
    text += "zeit=" + zeit.toString(Qt::ISODateWithMs).toUtf8() + '\n';
    for (int s = 1; s <= Blatt::LetzterSlot; ++s)
        text += QByteArray::number(s) + '=' + QByteArray::number(werte[s].einheiten()) + '\n';
    try {
        if (QDir().mkpath(m_ordner))
            Zeilendatei::schreibeSicher(Datei(monatsordner, stamm), text, {});
    } catch (const std::exception &) {
        // The entries are still in the window; the next booking tries again.
    }
}

std::optional<Wiederherstellung::Kopie> Wiederherstellung::Lies(const QString &monatsordner, const QString &stamm) const
{
    const QString name = Datei(monatsordner, stamm);
    QFile datei(name);
    if (!Zeilendatei::istRegulaereDatei(name) || !datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> zeilen = datei.read(k_hoechstens + 1).split('\n');
    if (datei.size() > k_hoechstens || zeilen.size() != 4 + Blatt::LetzterSlot + 1 || zeilen.at(0) != k_kopf
        || zeilen.at(1) != "ordner=" + monatsordner.toUtf8() || zeilen.at(2) != "monat=" + stamm.toUtf8()
        || !zeilen.at(3).startsWith("zeit=") || !zeilen.last().isEmpty())
        return std::nullopt;
    Kopie kopie;
    kopie.zeit = QDateTime::fromString(QString::fromLatin1(zeilen.at(3).mid(5)), Qt::ISODateWithMs);
    if (!kopie.zeit.isValid())
        return std::nullopt;
    for (int s = 1; s <= Blatt::LetzterSlot; ++s) {
        const QByteArray &zeile = zeilen.at(3 + s);
        const QByteArray praefix = QByteArray::number(s) + '=';
        bool ok = false;
        const qint64 einheiten = zeile.mid(praefix.size()).toLongLong(&ok);
        if (!zeile.startsWith(praefix) || !ok)
            return std::nullopt;
        kopie.werte[s] = Betrag::ausEinheiten(einheiten);
    }
    return kopie;
}

void Wiederherstellung::Entferne(const QString &monatsordner, const QString &stamm) const
{
    QFile::remove(Datei(monatsordner, stamm));
}
