// Traps for a file reader: what must be refused at once, never waited on or
// read without end.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>
#include <sys/stat.h>

namespace Testhilfe {
// At `name`: a pipe without a writer ("fifo"), a link to /dev/zero ("null")
// or a folder (anything else).
inline void stelleFalle(const QString &art, const QString &name)
{
    if (art == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    else if (art == u"null")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), name));
    else
        QVERIFY(QDir().mkdir(name));
}
} // namespace Testhilfe
