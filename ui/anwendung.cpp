#include "anwendung.h"

#include "base/fehler.h"
#include "base/titel.h"
#include "ui/meldungen.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

Anwendung::Anwendung(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QLatin1String(ProgrammTitel));
    // Docks and task bars match the window to its launcher by this name.
    setDesktopFileName(QStringLiteral(BLB_APPID));
    // Qt's own texts (Yes and No of the questions) in the system's language.
    auto *qtTexte = new QTranslator(this);
    if (qtTexte->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexte);
}

bool Anwendung::notify(QObject *empfaenger, QEvent *ereignis)
{
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const std::exception &e) {
        Meldungen::fehler(activeWindow(), Meldung::von(e));
    }
    return false;
}
