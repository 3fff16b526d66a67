// The real main window in a temporary working directory, with a names file of
// its own, a fixed "today" and the message layer in answering mode. Tests
// reach the window's controls by their object names, as a person finds them
// by their place.
#pragma once

#include "testhilfe.h"
#include "ui/meldungen.h"
#include "ui/steuerelemente.h"
#include "ui/unit1.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Shows a further window and waits until it has the keyboard.
inline bool ZeigeFenster(QWidget *w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    w->activateWindow(); // there is no window manager to do it
    return QTest::qWaitForWindowActive(w);
}

// The window's controls, found by object name.
struct Elemente
{
    explicit Elemente(TForm1 &f)
        : fenster(f)
    {}

    template <typename T> T *finde(const char *name) const
    {
        T *w = fenster.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    TForm1 &fenster;
    QLabel *Trend = finde<QLabel>("Trend");
    QLabel *Summe = finde<QLabel>("Summe");
    QLabel *Fehler = finde<QLabel>("Fehler");
    KlickLabel *eMail = finde<KlickLabel>("eMail");
    // The hidden report buffer: the window makes it when it first needs it,
    // so it is looked up when used.
    template <typename T> struct Spaeter
    {
        TForm1 *fenster;
        const char *name;
        T *operator->() const { return Elemente(*fenster).finde<T>(name); }
    };
    Spaeter<QPlainTextEdit> DruckAusgabe{&fenster, "DruckAusgabe"};
    QListWidget *AusNamen = finde<QListWidget>("AusNamen");
    QListWidget *AusWerte = finde<QListWidget>("AusWerte");
    QListWidget *EinNamen = finde<QListWidget>("EinNamen");
    QListWidget *EinWerte = finde<QListWidget>("EinWerte");
    QListWidget *KontoNamen = finde<QListWidget>("KontoNamen");
    QListWidget *KontoWerte = finde<QListWidget>("KontoWerte");
    QListWidget *summe_a = finde<QListWidget>("summe_a");
    QListWidget *summe_e = finde<QListWidget>("summe_e");
    QPushButton *Neu = finde<QPushButton>("Neu");
    QPushButton *Oeffne = finde<QPushButton>("Oeffne");
    QPushButton *Speichere = finde<QPushButton>("Speichere");
    QPushButton *Drucke = finde<QPushButton>("Drucke");
    QPushButton *Schluss = finde<QPushButton>("Schluss");
    QPushButton *Neustart = finde<QPushButton>("Neustart");
    QPushButton *Speichern2 = finde<QPushButton>("Speichern2");
    QPushButton *zuk = finde<QPushButton>("zuk");
    QPushButton *vor = finde<QPushButton>("vor");
    PruefBox *Autokorrektur = finde<PruefBox>("Autokorrektur");
    PruefBox *DruckInDatei = finde<PruefBox>("DruckInDatei");
    Eingabefeld *JahrMonat = finde<Eingabefeld>("JahrMonat");
    Eingabefeld *aktuell = finde<Eingabefeld>("aktuell");
    Eingabefeld *Eingabe = finde<Eingabefeld>("Eingabe");
};

// What the buttons and the month choice allow, by name: the enabled ones of
// Neu, Oeffne, Speichere, Drucke, JahrMonat, zuk and vor, and "prompt" while
// the wide Speichern of the previous month's prompt shows.
namespace Zustand {
inline const QString StartOhneDatei = QStringLiteral("Neu JahrMonat zuk vor");
inline const QString StartMitDatei = QStringLiteral("Oeffne JahrMonat zuk vor");
inline const QString MonatWirdGetippt = QStringLiteral("JahrMonat zuk vor");
inline const QString NachNeu = QStringLiteral("Neu Speichere Drucke");
inline const QString NachOeffnen = QStringLiteral("Oeffne Speichere Drucke");
inline QString mitPrompt(const QString &zustand) { return zustand + QStringLiteral(" prompt"); }
} // namespace Zustand

struct Fenstertest
{
    QTemporaryDir dir;
    QString alt = QDir::currentPath();
    std::unique_ptr<TForm1> form;
    std::unique_ptr<Elemente> ui;

    // Today in November 2004, so the window starts with Oktober 2004 (200410).
    explicit Fenstertest(QDate heute = QDate(2004, 11, 15))
    {
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
        Meldungen::setzeAntwortmodus(true);
        QDir::setCurrent(dir.path());
        // Recovery copies of this window only, in a state folder of its own.
        qputenv("XDG_STATE_HOME", QFile::encodeName(zustandsordner()));
        Testhilfe::schreibeDatei(dir.filePath(QStringLiteral("kassenwaage.ini")), Testhilfe::namensdatei());
        form = std::make_unique<TForm1>([heute] { return heute; }, dir.filePath(QStringLiteral("kassenwaage.ini")));
        ui = std::make_unique<Elemente>(*form);
    }

    ~Fenstertest()
    {
        ui.reset();
        form.reset();
        QDir::setCurrent(alt);
        Meldungen::setzeAntwortmodus(false);
    }

    // A new window in the same folder, as after the program was started again.
    void neuesFenster(QDate heute = QDate(2004, 11, 15))
    {
        ui.reset();
        form = std::make_unique<TForm1>([heute] { return heute; }, dir.filePath(QStringLiteral("kassenwaage.ini")));
        ui = std::make_unique<Elemente>(*form);
    }

    // The state folder that stands for $XDG_STATE_HOME.
    [[nodiscard]] QString zustandsordner() const { return dir.filePath(QStringLiteral("zustand")); }

    // Shows the window and waits until it has the keyboard.
    bool zeige()
    {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        form->activateWindow(); // there is no window manager to do it
        // Active, and the start's questions asked.
        return QTest::qWaitForWindowActive(form.get())
               && QTest::qWaitFor([this] { return form->startAbgeschlossen(); });
    }

    // Oktober 2004 begun with Neu on top of a September file: the window
    // shown, the sheet ready for bookings.
    bool beginneMonat()
    {
        monatsdatei(QStringLiteral("200409"));
        if (!zeige())
            return false;
        klicke(ui->Neu);
        return ui->AusNamen->count() == Blatt::AnzahlAusgaben;
    }

    static void schreibe(const QString &pfad, const QByteArray &inhalt) { Testhilfe::schreibeDatei(pfad, inhalt); }
    static QByteArray lies(const QString &pfad) { return Testhilfe::liesDatei(pfad); }

    // A month file whose slot n holds n euros (times `faktor`).
    static void monatsdatei(const QString &stamm, int faktor = 1)
    {
        schreibe(Monatsdateiname(stamm), Testhilfe::alsDatei(Testhilfe::monatsdateiZeilen(
                                             [faktor](int s) { return QString::number(s * faktor); })));
    }

    // Types text as a person would, umlauts included.
    static void tippe(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static void klicke(QWidget *w, Qt::MouseButton knopf = Qt::LeftButton)
    {
        QTest::mouseClick(w, knopf, Qt::NoModifier, w->rect().center());
    }

    // Clicks row `zeile` of a list.
    static void klickeZeile(QListWidget *liste, int zeile)
    {
        const QRect r = liste->visualItemRect(liste->item(zeile));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

    // Types an amount into the entry field and books it with Enter.
    void buche(const QString &text)
    {
        tippe(ui->Eingabe, text);
        QTest::keyClick(ui->Eingabe, Qt::Key_Return);
    }

    // The texts of the boxes shown since the last call.
    static QStringList gezeigt()
    {
        QStringList texte;
        for (const auto &e : Meldungen::nimmGezeigte())
            texte << e.text;
        return texte;
    }

    // The state of the buttons and the month choice, in the words of Zustand.
    [[nodiscard]] QString zustand() const
    {
        QStringList an;
        for (QWidget *w : std::initializer_list<QWidget *>{ui->Neu, ui->Oeffne, ui->Speichere, ui->Drucke,
                                                           ui->JahrMonat, ui->zuk, ui->vor})
            if (w->isEnabled())
                an << w->objectName();
        if (ui->Speichern2->isVisible())
            an << QStringLiteral("prompt");
        return an.join(u' ');
    }
};
