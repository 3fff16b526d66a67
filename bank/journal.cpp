#include "journal.h"

#include <QHash>

namespace {
QString gefaltet(const QString &gegenseite) { return gegenseite.simplified().toCaseFolded(); }
} // namespace

QStringList Umsatzschluessel(const QList<Umsatz> &umsaetze)
{
    QStringList aus;
    aus.reserve(umsaetze.size());
    QHash<QString, int> anzahl; // per statement and the four parts
    for (const Umsatz &u : umsaetze) {
        QString konto = u.konto;
        konto.remove(u' ');
        const QString teile =
            QStringLiteral("%1|%2|%3|%4")
                .arg(konto.toUpper(),
                     u.buchungstag.isValid() ? u.buchungstag.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                     QString::number(u.betrag.einheiten()), gefaltet(u.gegenseite));
        const int n = ++anzahl[QString::number(u.auszug) + u'|' + teile];
        aus.append(teile + u'|' + QString::number(n));
    }
    return aus;
}

QString Journalname(const QString &stamm) { return stamm + QStringLiteral(".umsaetze.csv"); }
