/*
 * Finds the plugin of the year overview, asks its factory for a window and passes that factory the
 * program's error net, printer and saving functions.
 */
#include "jahresfenster_schnittstelle.h"

#include "base/fehler.h"
#include "ui/meldungen.h"
#include "ui/speichernunter.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

QWidget *ErstelleJahresfenster(int jahr, const QString &namensdatei, Druckziel &drucker)
{
    // Beside the program; a build tree's tests name it in the environment.
    QString pfad = qEnvironmentVariable("BUDGETLOTSENBUCH_JAHR_PLUGIN");
    if (pfad.isEmpty())
        pfad = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("budgetlotsenbuch_jahr.so"));
    // The loader's destructor does not unload the plugin, so the code of the returned window stays
    // in memory after this function ends.
    QPluginLoader lader(pfad);
    auto *fabrik = qobject_cast<JahresfensterFabrik *>(lader.instance());
    if (!fabrik)
        throw Ausnahme(QStringLiteral("Die Jahresübersicht kann nicht geladen werden: %1").arg(lader.errorString()));
    return fabrik->erstelle(jahr, namensdatei,
                            Jahresdienste{&Meldungen::sicher, &drucker, &SpeichereAlsPdf, &SpeichereAlsCsv});
}
