// The application object: the last place where an error that escaped a
// handler is caught and shown in the error box, so that none passes through
// Qt's event loop.
#pragma once

#include <QApplication>

class Anwendung : public QApplication
{
public:
    Anwendung(int &argc, char **argv);
    // Settings that must be made before the application object exists.
    // On X11 the window's changed pixels go to the display with the request
    // itself rather than through shared memory: a booking repaints a few rows,
    // and shared memory would wait for the display's answer before each paint.
    // A QT_XCB_NO_MITSHM set by the user is left as it is.
    static void Vorbereiten();
    bool notify(QObject *empfaenger, QEvent *ereignis) override;
};
