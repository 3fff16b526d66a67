// Saves a month file with little memory to spare: the address space is what
// the process holds at the start and 64 MB more, so a step that needs memory
// in proportion to a large file fails. A file too large for a version is
// answered No. Used by test_dateien.
// Usage: knappkind <folder> <stem>
// Prints "gespeichert", "abgelehnt" (answered No) or the message of the error.
#include "base/fehler.h"
#include "storage/monatsdatei.h"
#include "testblatt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <exception>
#include <sys/resource.h>

namespace {
// The process's address space in bytes, or -1.
qint64 adressraum()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmSize:"))
            return zeile.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    TestBlatt t(false);
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer's shadow memory needs room of its own
    const qint64 jetzt = adressraum();
    const rlimit grenze{rlim_t(jetzt + qint64(64) * 1024 * 1024), rlim_t(jetzt + qint64(64) * 1024 * 1024)};
    if (jetzt < 0 || ::setrlimit(RLIMIT_AS, &grenze) != 0)
        return 2;
#endif
    try {
        const bool gespeichert =
            SchreibeMonatsdatei(t.blatt, QString::fromLocal8Bit(argv[2]), Kontobeschriftung::EigenerMonat,
                                [](const QString &) { return false; });
        std::puts(gespeichert ? "gespeichert" : "abgelehnt");
        return 0;
    } catch (const Ausnahme &e) {
        std::puts(qPrintable(e.meldung()));
    } catch (const std::exception &e) {
        std::puts(e.what());
    }
    return 1;
}
