/*
 * Builds the window's controls at fixed pixel positions and gives them their fonts, colours,
 * accessible names and tab order. The constructor does it in one pass through small local helpers,
 * which end in a shared placement function, and keeps the widgets in members for the window's code
 * to use. The window passed in is the parent of the widgets and so deletes them. The tab order
 * comes last, because it needs its widgets to exist. The report buffer is made on its first
 * request, after construction, since it takes its tab place from a button built there.
 */
#include "unit1_ui.h"

#include "base/titel.h"
#include "ui/steuerelemente.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Ui {

namespace {
// "Courier New" of the given character height in pixels.
QFont schrift(int pixel, bool fett = false, bool unterstrichen = false)
{
    // The style hint lets Qt choose another typewriter face where this one is not installed. The
    // size is in pixels, not points, because the boxes the text must fit are measured in pixels
    // too.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setUnderline(unterstrichen);
    return f;
}

// Positions count from the window's top left corner; breite and hoehe are sizes, not end points.
// Speichere at x 128 with width 81 covers 128 to 208, which leaves 7 pixels before Drucke at 216.
void platziere(QWidget *w, const char *name, int links, int oben, int breite, int hoehe, const QString &zugang)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(links, oben, breite, hoehe);
    w->setAccessibleName(zugang);
}

// A list box of the window, with its rows of one fixed height.
QListWidget *neueListe(QWidget *fenster, const char *name, int l, int o, int b, int h, const QString &zugang)
{
    auto *w = new Listenfeld(fenster);
    platziere(w, name, l, o, b, h, zugang);
    w->setFont(schrift(11));
    // The view does not own its delegate, so the list is made its parent and deletes it. With the
    // scroll bars off, the box heights must suit the 14 pixel rows: 20 rows take 280 of 289
    // pixels, 6 take 84 of 89, and a sum's single row 14 of 20.
    w->setItemDelegate(new ZeilenHoehe(14, w));
    w->setUniformItemSizes(true);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Text too wide for the box is cut at its edge instead of losing its end to an ellipsis.
    w->setTextElideMode(Qt::ElideNone);
    setzeGrund(w, menuFarbe());
    // The list fills its own ground and the viewport paints none: at scale
    // factors like 1.25 the viewport, rounded up, would paint over the frame.
    w->setAutoFillBackground(true);
    w->viewport()->setAutoFillBackground(false);
    return w;
}
} // namespace

// Asks the application's palette on each call, while a widget coloured with the result holds that
// value until it is set again. Needs a QApplication.
QColor menuFarbe() { return QApplication::palette("QMenu").color(QPalette::Window); }

// Lists and entry fields take their ground from Base, plain widgets from Window. Setting both
// serves either kind, and a list that fills its own ground needs Window as well. The palette is
// copied, changed and set back, so its other colours stay.
void setzeGrund(QWidget *w, const QColor &farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, farbe);
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
}

// Sets both roles for the same reason: lists and entry fields write in Text, labels in WindowText.
void setzeText(QWidget *w, const QColor &farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, farbe);
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}

Form1::Form1(QWidget *fenster)
    : m_fenster(fenster)
{
    fenster->setObjectName(QStringLiteral("Form1"));
    fenster->setWindowTitle(QLatin1String(ProgrammTitel));
    // There is no layout to move the controls, so the window must not change size.
    fenster->setFixedSize(Breite, Hoehe);
    // Widgets that get no font of their own, such as the push buttons, inherit this one.
    fenster->setFont(schrift(13));
    fenster->setAccessibleName(QLatin1String(ProgrammTitel));

    const auto label = [&](const char *name, int l, int o, int b, int h, int pixel, const QString &text) {
        auto *w = new QLabel(text, fenster);
        platziere(w, name, l, o, b, h, text);
        w->setFont(schrift(pixel));
        // Without this QLabel would guess the format and could read a text with tags as rich text.
        w->setTextFormat(Qt::PlainText);
        return w;
    };
    const auto liste = [&](const char *name, int l, int o, int b, int h, const QString &zugang) {
        return neueListe(fenster, name, l, o, b, h, zugang);
    };
    const auto knopf = [&](const char *name, int l, int o, int b, int h, const QString &text) {
        auto *w = new QPushButton(text, fenster);
        platziere(w, name, l, o, b, h, text);
        w->setAutoDefault(false);
        return w;
    };
    const auto pruefbox = [&](const char *name, int l, int o, int b, int h, const QString &text) {
        auto *w = new PruefBox(text, fenster);
        platziere(w, name, l, o, b, h, text);
        return w;
    };
    // An entry field has no caption, so its spoken name is passed in; labels, buttons and check
    // boxes reuse their visible text.
    const auto feld = [&](const char *name, int l, int o, int b, int h, const QString &zugang) {
        auto *w = new Eingabefeld(fenster);
        platziere(w, name, l, o, b, h, zugang);
        return w;
    };

    Label1 = label("Label1", 240, 512, 128, 16, 13, QStringLiteral("Aktueller Monat:"));
    eMail = new KlickLabel(QStringLiteral(BLB_WEBTEXT), fenster);
    platziere(eMail, "eMail", 320, 536, 112, 16, QStringLiteral("Webseite: ") + QStringLiteral(BLB_WEBTEXT));
    eMail->setFont(schrift(13, false, true));
    {
        // The palette's link colour: blue on a light desktop, readable on a dark one.
        QPalette p = eMail->palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::Link));
        eMail->setPalette(p);
    }
    eMail->setCursor(Qt::PointingHandCursor);
    eMail->setFocusPolicy(Qt::StrongFocus); // reached with Tab, opened with Enter or Space
    Trend = label("Trend", 224, 336, 209, 25, 16, QStringLiteral("Trend:"));
    Summe = label("Summe", 224, 360, 209, 25, 16, QStringLiteral("Summe:"));
    Fehler = label("Fehler", 224, 408, 209, 25, 16, QStringLiteral("Fehler:"));
    Label2 = label("Label2", 8, 310, 72, 16, 13, QStringLiteral("Ausgaben:"));
    Label3 = label("Label3", 224, 310, 80, 16, 13, QStringLiteral("Einnahmen:"));
    Trend->setToolTip(QStringLiteral("Veränderung im Vergleich zum Vormonatsende."));
    Summe->setToolTip(QStringLiteral("Summe alle \"Konten\"."));
    Fehler->setToolTip(QStringLiteral("Anzeige bezieht sich auf Ausgaben, da meist Ausgaben, aber selten Einnahmen "
                                      "vergessen werden anzugeben."));
    // Trend, Summe and Fehler are heard by their captions as shown (kept up
    // to date with every recomputation).

    // The report buffer is hidden; it is made when first needed
    // (druckAusgabe()), not at start.

    AusNamen = liste("AusNamen", 8, 8, 89, 289, QStringLiteral("Ausgaben"));
    AusWerte = liste("AusWerte", 104, 8, 113, 289, QStringLiteral("Beträge der Ausgaben"));
    EinNamen = liste("EinNamen", 224, 8, 89, 289, QStringLiteral("Einnahmen"));
    EinWerte = liste("EinWerte", 320, 8, 113, 289, QStringLiteral("Beträge der Einnahmen"));
    KontoNamen = liste("KontoNamen", 8, 336, 89, 89, QStringLiteral("Konten"));
    KontoWerte = liste("KontoWerte", 104, 336, 113, 89, QStringLiteral("Stände der Konten"));

    Oeffne = knopf("Oeffne", 56, 440, 65, 25, QStringLiteral("Öffnen"));
    Speichere = knopf("Speichere", 128, 440, 81, 25, QStringLiteral("Speichern"));
    Drucke = knopf("Drucke", 216, 440, 57, 25, QStringLiteral("Druck"));
    Autokorrektur = pruefbox("Autokorrektur", 8, 512, 177, 17, QStringLiteral("Autokorrektur"));
    // Set before the window can connect a handler to the box, so none runs for it.
    Autokorrektur->setChecked(true);
    Autokorrektur->setToolTip(
        QStringLiteral("Gleicht Abweichungen (die sich aus den Vermögen von Vormonat und "
                       "aktuellem Monat ergeben) automatisch über Ausgabenfeld 20 (sonstige) aus."));
    DruckInDatei = pruefbox("DruckInDatei", 8, 536, 177, 17, QStringLiteral("Druck in Datei"));
    Schluss = knopf("Schluss", 376, 440, 57, 25, QStringLiteral("Ende"));
    Neu = knopf("Neu", 8, 440, 41, 25, QStringLiteral("Neu"));
    JahrMonat = feld("JahrMonat", 384, 512, 49, 16, QStringLiteral("Monat, sechsstellig Jahr und Monat"));
    JahrMonat->setFont(schrift(13));
    JahrMonat->setFrame(false);
    setzeGrund(JahrMonat, menuFarbe());
    Neustart = knopf("Neustart", 288, 440, 81, 25, QStringLiteral("Neustart"));
    aktuell = feld("aktuell", 8, 480, 209, 17, QStringLiteral("Gewähltes Feld"));
    aktuell->setFont(schrift(16, true));
    aktuell->setFrame(false);
    aktuell->setText(QStringLiteral("aktuell"));
    setzeGrund(aktuell, menuFarbe());
    // Made after aktuell and therefore stacked above it: aktuell covers x 8 to 216, and this field
    // starts at 216.
    Eingabe = feld("Eingabe", 216, 472, 217, 29, QStringLiteral("Betrag eingeben"));
    Eingabe->setFont(schrift(19));
    // Cleared after every booking: what lies beneath it (the window's ground at
    // its rounded corners, one column of aktuell under its left frame) never
    // changes alone, so a repaint of the field repaints nothing beneath it.
    Eingabe->setAttribute(Qt::WA_OpaquePaintEvent);
    // Covers x 8 to 368, the row from Neu at 8 to the end of Neustart (288 + 81 = 369). Made after
    // those five buttons, it lies on top of them when shown and leaves Schluss at 376 free. Moving
    // a button of the row means adjusting this width.
    Speichern2 = knopf("Speichern2", 8, 440, 361, 25, QStringLiteral("Speichern"));
    Speichern2->setAccessibleName(QStringLiteral("Vormonat speichern"));
    Speichern2->hide();
    zuk = knopf("zuk", 192, 512, 17, 17, QStringLiteral("<"));
    // Replaces the bare "<" that knopf gave as the accessible name.
    zuk->setAccessibleName(QStringLiteral("Monat zurück"));
    vor = knopf("vor", 216, 512, 17, 17, QStringLiteral(">"));
    vor->setAccessibleName(QStringLiteral("Monat vor"));
    summe_a = liste("summe_a", 104, 304, 113, 20, QStringLiteral("Summe der Ausgaben"));
    summe_e = liste("summe_e", 320, 304, 113, 20, QStringLiteral("Summe der Einnahmen"));

    // Tab order by the window's numbering; labels take no focus.
    const QList<QWidget *> reihenfolge = {AusNamen, AusWerte,  EinNamen,  EinWerte, KontoNamen,    KontoWerte,
                                          Neu,      Oeffne,    Speichere, Drucke,   Autokorrektur, DruckInDatei,
                                          Schluss,  JahrMonat, Neustart,  aktuell,  Eingabe,       Speichern2,
                                          zuk,      vor,       summe_a,   summe_e,  eMail};
    // Links neighbours from front to back, 22 calls for 23 widgets; each call puts the second
    // widget right after the first, so the order of calls matters. Without it Tab would follow the
    // order of creation.
    for (int i = 1; i < reihenfolge.size(); ++i)
        QWidget::setTabOrder(reihenfolge[i - 1], reihenfolge[i]);
}

// Later calls return the same widget, which belongs to the window.
QPlainTextEdit *Form1::druckAusgabe()
{
    if (!m_druckAusgabe) {
        m_druckAusgabe = new QPlainTextEdit(m_fenster);
        platziere(m_druckAusgabe, "DruckAusgabe", 8, 8, 537, 113, QStringLiteral("Bericht"));
        m_druckAusgabe->setFont(schrift(13));
        m_druckAusgabe->setReadOnly(true);
        // Hidden explicitly, or a buffer made before the window is shown would appear together
        // with it.
        m_druckAusgabe->hide();
        QWidget::setTabOrder(Speichern2, m_druckAusgabe); // its place in the window's numbering
    }
    return m_druckAusgabe;
}

} // namespace Ui
