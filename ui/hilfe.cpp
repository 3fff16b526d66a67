/*
 * Provides the help window, the text about the program and the one-line notice for a start from a
 * terminal. The three share NamensdateiHinweis, whose empty result means that there is nothing to
 * report about the names file. The window asks for it when it is built and again on each call of
 * pruefeNamensdatei, so the notice follows the file's present state.
 */
#include "hilfe.h"

#include "base/titel.h"
#include "base/zeilendatei.h"
#include "storage/namensdatei.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <utility>

QString Kurzanleitung()
{
    QFile datei(QStringLiteral(":/hilfe/kurzanleitung.md"));
    // If the resource cannot be opened the text is empty, and the window shows an empty page.
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(datei.readAll());
}

Hilfefenster::Hilfefenster(QString namensdatei, QWidget *eltern)
    : QWidget(eltern, Qt::Window)
    , m_namensdatei(std::move(namensdatei))
    , m_namenshinweis(new QLabel(this))
    , m_text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("Hilfe"));
    setWindowTitle(QLatin1String(ProgrammTitel) + QStringLiteral(" - Kurzanleitung"));
    resize(720, 640);
    m_namenshinweis->setObjectName(QStringLiteral("namenshinweis"));
    m_namenshinweis->setTextFormat(Qt::PlainText);
    m_namenshinweis->setWordWrap(true);
    m_namenshinweis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_namenshinweis->setMargin(8);
    m_namenshinweis->setAccessibleName(QStringLiteral("Namensdatei"));
    m_text->setObjectName(QStringLiteral("kurzanleitung"));
    m_text->setAccessibleName(QStringLiteral("Kurzanleitung"));
    m_text->setOpenLinks(false); // nothing is fetched, from the net or from files
    m_text->setMarkdown(Kurzanleitung());
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(m_namenshinweis);
    spalte->addWidget(m_text);
    pruefeNamensdatei();
    for (const QKeySequence &taste : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        auto *kuerzel = new QShortcut(taste, this);
        connect(kuerzel, &QShortcut::activated, this, &QWidget::close);
    }
}

void Hilfefenster::pruefeNamensdatei()
{
    const QString hinweis = NamensdateiHinweis(m_namensdatei);
    m_namenshinweis->setText(hinweis);
    m_namenshinweis->setAccessibleDescription(hinweis);
    // Hidden when empty, since the label's margin would otherwise leave a blank strip above the
    // text.
    m_namenshinweis->setHidden(hinweis.isEmpty());
}

QString UeberText(const QString &ordner, const QString &namensdatei)
{
    const QFileInfo namen(namensdatei);
    // For a symbolic link the file it points to is named, otherwise the absolute path, so a
    // relative path is still clear to the reader.
    const QString ziel = namen.isSymLink() ? namen.symLinkTarget() : namen.absoluteFilePath();
    const QString hinweis = NamensdateiHinweis(namensdatei);
    // One arg call fills the five places in a single pass, so a "%4" inside a folder's name stays
    // as it is and is not replaced.
    return QStringLiteral("%1 %2\n\n"
                          "Monatsbilanz des Haushalts in einem Fenster.\n"
                          "Lizenz: GNU General Public License, Version 3 oder später (GPL-3.0-or-later).\n"
                          "Das Programm kommt ohne jede Gewährleistung.\n\n"
                          "Ordner der Monatsdateien: %3\n"
                          "Namensdatei: %4%5")
        .arg(QLatin1String(ProgrammTitel), QStringLiteral(BLB_VERSION), ordner, ziel,
             hinweis.isEmpty() ? QString() : QStringLiteral("\n\n") + hinweis);
}

bool SageNamensdateiAmTerminal(const QString &pfad, int kanal, const std::function<bool(int)> &istTerminal)
{
    // Asked first, so that a start without a terminal does not look at the names file at all.
    if (!istTerminal(kanal))
        return false;
    const QString hinweis = NamensdateiHinweis(pfad);
    if (hinweis.isEmpty())
        return false;
    // Line breaks inside the notice become spaces to keep it on one line, and the text is put into
    // the locale's encoding, which the terminal expects.
    const QByteArray zeile =
        (QStringLiteral("budgetlotsenbuch: ") + QString(hinweis).replace(u'\n', u' ') + u'\n').toLocal8Bit();
    return Zeilendatei::schreibeAlles(kanal, zeile);
}
