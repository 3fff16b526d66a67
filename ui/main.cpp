// Budgetlotsenbuch: a household's monthly balance in one window.
#include "ui/anwendung.h"
#include "ui/unit1.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    Anwendung app(argc, argv);
    QIcon symbol;
    for (const char *groesse : {"32", "64", "256"})
        symbol.addFile(QStringLiteral(":/symbol/%1.png").arg(QLatin1String(groesse)));
    QApplication::setWindowIcon(symbol);
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
