#include "einstieg.h"

#include "base/titel.h"
#include "ui/ordner.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
const QString k_gezeigt = QStringLiteral("Einstieg/gezeigt");

// The window: the text, and a button that closes it. Esc pressed in the main
// window while it shows closes it too, since the keyboard stays there.
class Einstiegsfenster : public QWidget
{
public:
    explicit Einstiegsfenster(QWidget &hauptfenster)
        : QWidget(&hauptfenster, Qt::Window)
        , m_haupt(hauptfenster)
    {
        setObjectName(QStringLiteral("Einstieg"));
        setWindowTitle(QLatin1String(ProgrammTitel) + QStringLiteral(" - Erste Schritte"));
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        const QString inhalt = Einstieg::text(Ordner::aktuellAlsText());
        auto *label = new QLabel(inhalt, this);
        label->setObjectName(QStringLiteral("einstiegstext"));
        label->setTextFormat(Qt::PlainText); // a folder's name is never markup
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setAccessibleName(QStringLiteral("Erste Schritte"));
        label->setAccessibleDescription(inhalt);
        auto *schliessen = new QPushButton(QStringLiteral("Schließen"), this);
        schliessen->setObjectName(QStringLiteral("schliessen"));
        schliessen->setAutoDefault(false);
        connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
        auto *zeile = new QHBoxLayout;
        zeile->addStretch();
        zeile->addWidget(schliessen);
        auto *spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(16, 16, 16, 12);
        spalte->addWidget(label);
        spalte->addLayout(zeile);
        setFixedWidth(420);
        for (const QKeySequence &taste : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)})
            connect(new QShortcut(taste, this), &QShortcut::activated, this, &QWidget::close);
        qApp->installEventFilter(this);
    }

    // Beside the main window, on its right or else its left, its top at the
    // main window's; where neither side has room, on the roomier one, within
    // the screen: over the lists, clear of the month field and the buttons
    // below them. On Wayland the compositor places windows.
    void stelleNebenHauptfenster()
    {
        const QScreen *bildschirm = m_haupt.screen();
        if (!bildschirm || QGuiApplication::platformName() == QLatin1String("wayland"))
            return;
        adjustSize();
        const QRect frei = bildschirm->availableGeometry();
        const QRect haupt = m_haupt.frameGeometry();
        const int abstand = 12;
        const int rechts = frei.right() - haupt.right();
        const int links = haupt.left() - frei.left();
        int x = haupt.right() + abstand;
        if (rechts < width() + abstand && (links >= width() + abstand || links > rechts))
            x = haupt.left() - abstand - width();
        x = qBound(frei.left(), x, qMax(frei.left(), frei.right() - width()));
        const int y = qBound(frei.top(), haupt.top(), qMax(frei.top(), frei.bottom() - height()));
        move(x, y);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        // Esc in the main window (no question open over it) closes the hint.
        if (e->type() == QEvent::KeyPress && objekt->isWidgetType()) {
            const auto *taste = static_cast<QKeyEvent *>(e);
            if (taste->key() == Qt::Key_Escape && taste->modifiers() == Qt::NoModifier
                && static_cast<QWidget *>(objekt)->window() == &m_haupt && !QApplication::activeModalWidget()
                && !QApplication::activePopupWidget()) {
                close();
                return true;
            }
        }
        return QWidget::eventFilter(objekt, e);
    }

private:
    QWidget &m_haupt;
};
} // namespace

namespace Einstieg {

bool steht() { return !Ordner::gemerkt() && !Ordner::einstellungen().value(k_gezeigt).toBool(); }

QString text(const QString &ordner)
{
    return QStringLiteral("Willkommen beim Budgetlotsenbuch!\n\n"
                          "Ihre Monate werden im Ordner\n"
                          "%1\n"
                          "gespeichert, eine Datei je Monat (z. B. 202611.kbl). „Ordner wechseln …“ im "
                          "Kontextmenü (Rechtsklick auf den Fensterhintergrund) wählt einen anderen.\n\n"
                          "So beginnen Sie: Neu (Strg+N) beginnt den angezeigten Monat. Beim allerersten Monat "
                          "zuerst die Kontostände vom Ende des Vormonats eintippen und das breite Speichern "
                          "klicken. Dann Beträge buchen oder mit Strg+I eine Umsatzdatei der Bank einlesen "
                          "(oder sie auf das Fenster ziehen).\n\n"
                          "Hilfe: F1 zeigt die Kurzanleitung.\n\n"
                          "Esc schließt diesen Hinweis; er erscheint nur beim ersten Start.")
        .arg(ordner);
}

QWidget *zeige(QWidget &hauptfenster)
{
    auto *fenster = new Einstiegsfenster(hauptfenster);
    fenster->stelleNebenHauptfenster();
    fenster->show();
    // Shown once, however it is closed.
    Ordner::einstellungen().setValue(k_gezeigt, true);
    return fenster;
}

} // namespace Einstieg
