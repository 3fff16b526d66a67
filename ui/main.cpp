// Budgetlotsenbuch: a household's monthly balance in one window.
#include "base/fehler.h"
#include "storage/namensdatei.h"
#include "ui/anwendung.h"
#include "ui/befehlszeile.h"
#include "ui/jahresfenster_schnittstelle.h"
#include "ui/meldungen.h"
#include "ui/unit1.h"

#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace {
// The program's icon for its windows, set once the first window is on screen:
// reading and converting the images costs the window no time before it shows.
void setzeSymbolNachDemZeigen()
{
    QTimer::singleShot(0, [] {
        QIcon symbol;
        for (const char *groesse : {"32", "64", "256"})
            symbol.addFile(QStringLiteral(":/symbol/%1.png").arg(QLatin1String(groesse)));
        QApplication::setWindowIcon(symbol);
    });
}
} // namespace

int main(int argc, char *argv[])
{
    // The CSV of a year needs no window and no display.
    if (argc >= 2 && std::strcmp(argv[1], "--csv") == 0) {
        const QCoreApplication app(argc, argv);
        return CsvAusgabe(argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    }

    Anwendung app(argc, argv);

    // Only the year overview; the program ends when it closes.
    if (QCoreApplication::arguments().contains(QStringLiteral("--jahresuebersicht"))) {
        const auto jahr = JahrDerUebersicht(QCoreApplication::arguments());
        if (!jahr)
            return 2;
        try {
            QWidget *fenster = ErstelleJahresfenster(*jahr, NamensdateiPfad());
            fenster->setAttribute(Qt::WA_DeleteOnClose);
            fenster->show();
            setzeSymbolNachDemZeigen();
        } catch (const Ausnahme &e) {
            Meldungen::fehler(nullptr, e.meldung());
            return 1;
        }
        return app.exec();
    }

    TForm1 Form1;
    Form1.show();
    setzeSymbolNachDemZeigen();
    return app.exec();
}
