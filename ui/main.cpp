// Budgetlotsenbuch: a household's monthly balance in one window.
#include "base/fehler.h"
#include "storage/namensdatei.h"
#include "ui/anwendung.h"
#include "ui/befehlszeile.h"
#include "ui/drucker.h"
#include "ui/einstieg.h"
#include "ui/hilfe.h"
#include "ui/jahresfenster_schnittstelle.h"
#include "ui/meldungen.h"
#include "ui/unit1.h"

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>

namespace {
// The program's icon, read from the resources whenever a window asks for a
// size of it and kept nowhere: the window system keeps its own copy, and the
// decoded images (a quarter of a megabyte at 256 pixels) would otherwise stay
// in memory for the program's life.
class Symbolquelle : public QIconEngine
{
public:
    [[nodiscard]] QIconEngine *clone() const override { return new Symbolquelle; }

    [[nodiscard]] QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> groessen;
        for (const int seite : k_seiten)
            groessen.append(QSize(seite, seite));
        return groessen;
    }

    [[nodiscard]] QPixmap pixmap(const QSize &groesse, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        // The smallest image at least as large, scaled down where needed.
        int seite = k_seiten.back();
        for (const int s : k_seiten) {
            if (s >= groesse.width() && s >= groesse.height()) {
                seite = s;
                break;
            }
        }
        const QImage bild(QStringLiteral(":/symbol/%1.png").arg(seite)); // a QImage: no pixmap cache
        if (bild.size() == groesse || groesse.isEmpty())
            return QPixmap::fromImage(bild);
        return QPixmap::fromImage(bild.scaled(groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    void paint(QPainter *maler, const QRect &rechteck, QIcon::Mode mode, QIcon::State state) override
    {
        maler->drawPixmap(rechteck, pixmap(rechteck.size(), mode, state));
    }

private:
    static constexpr std::array k_seiten{32, 64, 256};
};

// The icon for the program's windows, set once the first window is on
// screen: reading and converting the images costs the window no time before
// it shows.
void setzeSymbolNachDemZeigen()
{
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(QIcon(new Symbolquelle)); });
}
} // namespace

int main(int argc, char *argv[])
{
    // Decided before the folder is remembered below.
    const bool ersterStart = ErsterStartAusDemMenue(argc, argv);
    // The folder of the months, and the options that need no window and no
    // display, such as the CSV of a year.
    if (const auto status = BefehlOhneFenster(argc, argv))
        return *status;

    Anwendung app(argc, argv);
    // Started from a terminal without its names file: said there once.
    SageNamensdateiAmTerminal(NamensdateiPfad());

    // Only the year overview; the program ends when it closes.
    const QStringList argumente = OhneOrdneroptionen(QCoreApplication::arguments());
    if (argumente.contains(QStringLiteral("--jahresuebersicht"))) {
        const auto jahr = JahrDerUebersicht(argumente);
        if (!jahr)
            return 2;
        Drucker drucker; // the program's printer, for the overview's printing
        try {
            QWidget *fenster = ErstelleJahresfenster(*jahr, NamensdateiPfad(), drucker);
            fenster->setAttribute(Qt::WA_DeleteOnClose);
            fenster->show();
            setzeSymbolNachDemZeigen();
        } catch (const Ausnahme &e) {
            Meldungen::fehler(nullptr, e.meldung());
            return 1;
        }
        return QApplication::exec();
    }

    TForm1 Form1;
    Form1.show();
    // The first start from the desktop menu: where the months are kept and
    // how to begin, beside the window; the month field keeps the keyboard.
    if (ersterStart)
        Einstieg::zeige(Form1);
    setzeSymbolNachDemZeigen();
    return app.exec();
}
