// The controls of the main window, built in one place: their names,
// positions, sizes, fonts, colours, captions, hints and tab order. The window
// holds them privately; the rest of the program reaches them through it.
#pragma once

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class Eingabefeld;
class KlickLabel;
class PruefBox;
class QColor;

namespace Ui {

class Form1
{
public:
    // Client size of the window.
    static constexpr int Breite = 441;
    static constexpr int Hoehe = 568;

    // Creates every control as a child of `fenster` and sets up the window itself.
    explicit Form1(QWidget *fenster);
    Form1(const Form1 &) = delete;
    Form1 &operator=(const Form1 &) = delete;

    // The controls, in the order the window creates them.
    QLabel *Label1;
    KlickLabel *eMail;
    QLabel *Trend;
    QLabel *Summe;
    QLabel *Fehler;
    QLabel *Label2;
    QLabel *Label3;
    QListWidget *AusNamen;
    QListWidget *AusWerte;
    QListWidget *EinNamen;
    QListWidget *EinWerte;
    QListWidget *KontoNamen;
    QListWidget *KontoWerte;
    QPushButton *Oeffne;
    QPushButton *Speichere;
    QPushButton *Drucke;
    PruefBox *Autokorrektur;
    PruefBox *DruckInDatei;
    QPushButton *Schluss;
    QPushButton *Neu;
    Eingabefeld *JahrMonat;
    QPushButton *Neustart;
    Eingabefeld *aktuell;
    Eingabefeld *Eingabe;
    QPushButton *Speichern2;
    QPushButton *zuk;
    QPushButton *vor;
    QListWidget *summe_a;
    QListWidget *summe_e;

    // The hidden report buffer, made when first asked for.
    [[nodiscard]] QPlainTextEdit *druckAusgabe();

private:
    QWidget *m_fenster;
    QPlainTextEdit *m_druckAusgabe = nullptr;
};

// The system's menu colour, the ground of the lists and read-only fields.
[[nodiscard]] QColor menuFarbe();
// Sets a control's ground (base and window colour).
void setzeGrund(QWidget *w, const QColor &farbe);
// Sets a control's text colour.
void setzeText(QWidget *w, const QColor &farbe);

} // namespace Ui
