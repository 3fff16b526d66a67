// ZIP archives of bank files, unpacked in memory: nothing reaches the disk.
#pragma once

#include "bank/umsatz.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct Archivdatei
{
    QString name;     // the member's name in the archive
    QByteArray bytes; // its content
};

// Whether the bytes begin like a ZIP archive.
[[nodiscard]] bool SiehtAusWieZip(const QByteArray &bytes);

// The name of a member in messages: "x.xml (im Archiv a.zip)".
[[nodiscard]] QString Archivname(const QString &mitglied, const QString &archiv);

// Unpacks every member (folders left out), in the archive's order. Counts the
// members and the unpacked bytes while unpacking, whatever the archive's
// headers claim, and raises Umsatzfehler naming the archive and the member
// beyond GroessteArchivMitglieder members, beyond GroessteArchivEntpackt bytes
// in all or GroessteUmsatzdatei in one member, and for a damaged or encrypted
// archive.
[[nodiscard]] QList<Archivdatei> EntpackeZip(const QByteArray &bytes, const QString &archiv);
