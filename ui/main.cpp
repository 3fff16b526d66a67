// Budgetlotsenbuch: a household's monthly balance in one window.
#include "ui/anwendung.h"
#include "ui/unit1.h"

int main(int argc, char *argv[])
{
    Anwendung app(argc, argv);
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
