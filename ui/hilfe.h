// The help: the Kurzanleitung in a window of its own, read from the program's
// resources (cut out of the README at build time: no browser, no network),
// the text of "Über Budgetlotsenbuch", and what a start from a terminal says
// of a names file that is missing.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <unistd.h>

class QLabel;
class QTextBrowser;

// The Kurzanleitung as Markdown, from the resources.
[[nodiscard]] QString Kurzanleitung();

// The window that shows the Kurzanleitung; Esc and Ctrl+W close it. Above
// it, while the names file at `namensdatei` is missing or cannot be read, what
// NamensdateiHinweis says (the label "namenshinweis", hidden otherwise).
class Hilfefenster : public QWidget
{
    Q_OBJECT
public:
    explicit Hilfefenster(QString namensdatei, QWidget *eltern = nullptr);

    // Looks at the names file again: each time the help is asked for.
    void pruefeNamensdatei();

private:
    QString m_namensdatei;
    QLabel *m_namenshinweis;
    QTextBrowser *m_text;
};

// What "Über Budgetlotsenbuch" says: the version, the licence, the folder of
// the month files and the names file in use; where that is missing or cannot
// be read, what NamensdateiHinweis says.
[[nodiscard]] QString UeberText(const QString &ordner, const QString &namensdatei);

// On a start from a terminal (`istTerminal` of `kanal`, standard error, is
// true), writes what NamensdateiHinweis says of the names file at `pfad` to
// `kanal` as one line; nothing when the file can be read or the start was not
// from a terminal (the desktop menu). The program calls it once, at its start.
// Returns whether it wrote.
bool SageNamensdateiAmTerminal(const QString &pfad, int kanal = STDERR_FILENO,
                               const std::function<bool(int)> &istTerminal = ::isatty);
