// The application object: the last place where an error that escaped a
// handler is caught and shown in the error box, so that none passes through
// Qt's event loop.
#pragma once

#include <QApplication>

class Anwendung : public QApplication
{
public:
    Anwendung(int &argc, char **argv);
    bool notify(QObject *empfaenger, QEvent *ereignis) override;
};
