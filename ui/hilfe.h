// The help: the Kurzanleitung in a window of its own, read from the program's
// resources (cut out of the README at build time: no browser, no network),
// and the text of "Über Budgetlotsenbuch".
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

// The Kurzanleitung as Markdown, from the resources.
[[nodiscard]] QString Kurzanleitung();

// The window that shows the Kurzanleitung; Esc and Ctrl+W close it.
class Hilfefenster : public QWidget
{
    Q_OBJECT
public:
    explicit Hilfefenster(QWidget *eltern = nullptr);

private:
    QTextBrowser *m_text;
};

// What "Über Budgetlotsenbuch" says: the version, the licence, the folder of
// the month files and the names file in use.
[[nodiscard]] QString UeberText(const QString &ordner, const QString &namensdatei);
