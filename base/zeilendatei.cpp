#include "zeilendatei.h"

#include "cp1252.h"
#include "fehler.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Zeilendatei {

QStringList teile(const QByteArray &inhalt)
{
    const QByteArray text = inhalt.left(inhalt.indexOf('\0') < 0 ? inhalt.size() : inhalt.indexOf('\0'));
    QStringList zeilen;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            zeilen.append(Cp1252::dekodiere(text.mid(anfang, i - anfang)));
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            anfang = i + 1;
        }
        ++i;
    }
    if (anfang < n)
        zeilen.append(Cp1252::dekodiere(text.mid(anfang)));
    return zeilen;
}

QStringList lade(const QString &name)
{
    QFile datei(name);
    if (QFileInfo(name).isDir() || !datei.open(QIODevice::ReadOnly))
        throw DateiFehler(Meldung::nichtGeoeffnet(name));
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        throw DateiFehler(Meldung::nichtGeoeffnet(name));
    return teile(inhalt);
}

void speichere(const QStringList &zeilen, const QString &name)
{
    QByteArray inhalt;
    for (const QString &zeile : zeilen)
        inhalt += Cp1252::kodiere(zeile) + "\r\n";
    schreibeSicher(name, inhalt, Meldung::streamWriteFehler());
}

void schreibeSicher(const QString &name, const QByteArray &inhalt, const QString &schreibfehler)
{
    // A file that nobody may write is read-only and not replaced, even for a
    // user (root) whom the system would let write it.
    constexpr auto schreibrechte = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const QFileInfo bestehend(name);
    if (bestehend.isDir() || (bestehend.exists() && !(bestehend.permissions() & schreibrechte)))
        throw DateiFehler(Meldung::nichtErstellt(name));

    // Unbuffered, so that a full disk shows in write() itself: a buffered
    // QSaveFile can lose the error of its last flush and commit an empty file.
    QSaveFile datei(name);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw DateiFehler(Meldung::nichtErstellt(name));
    if (datei.write(inhalt) != inhalt.size()) {
        datei.cancelWriting();
        throw DateiFehler(schreibfehler);
    }
    if (!datei.commit())
        throw DateiFehler(schreibfehler);
}

} // namespace Zeilendatei
