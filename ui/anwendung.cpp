#include "anwendung.h"

#include "platform/fehler.h"
#include "platform/meldungen.h"

Anwendung::Anwendung(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QLatin1String(Meldungen::Titel));
}

bool Anwendung::notify(QObject *empfaenger, QEvent *ereignis)
{
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const Ausnahme &e) {
        Meldungen::fehler(activeWindow(), e.meldung());
    } catch (const std::exception &e) {
        Meldungen::fehler(activeWindow(), QString::fromLocal8Bit(e.what()));
    }
    return false;
}
