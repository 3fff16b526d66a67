#include "hilfe.h"

#include "base/titel.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

QString Kurzanleitung()
{
    QFile datei(QStringLiteral(":/hilfe/kurzanleitung.md"));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(datei.readAll());
}

Hilfefenster::Hilfefenster(QWidget *eltern)
    : QWidget(eltern, Qt::Window)
    , m_text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("Hilfe"));
    setWindowTitle(QLatin1String(ProgrammTitel) + QStringLiteral(" - Kurzanleitung"));
    resize(720, 640);
    m_text->setObjectName(QStringLiteral("kurzanleitung"));
    m_text->setAccessibleName(QStringLiteral("Kurzanleitung"));
    m_text->setOpenLinks(false); // nothing is fetched, from the net or from files
    m_text->setMarkdown(Kurzanleitung());
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(m_text);
    for (const QKeySequence &taste : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        auto *kuerzel = new QShortcut(taste, this);
        connect(kuerzel, &QShortcut::activated, this, &QWidget::close);
    }
}

QString UeberText(const QString &ordner, const QString &namensdatei)
{
    const QFileInfo namen(namensdatei);
    const QString ziel = namen.isSymLink() ? namen.symLinkTarget() : namen.absoluteFilePath();
    return QStringLiteral("%1 %2\n\n"
                          "Monatsbilanz des Haushalts in einem Fenster.\n"
                          "Lizenz: GNU General Public License, Version 3 oder später (GPL-3.0-or-later).\n"
                          "Das Programm kommt ohne jede Gewährleistung.\n\n"
                          "Ordner der Monatsdateien: %3\n"
                          "Namensdatei: %4%5")
        .arg(QLatin1String(ProgrammTitel), QStringLiteral(BLB_VERSION), ordner, ziel,
             namen.exists() ? QString() : QStringLiteral(" (fehlt)"));
}
