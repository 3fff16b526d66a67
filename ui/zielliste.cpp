/*
 * Gives a combo box an open list limited in rows and a closed list that can be moved through by
 * key. One call puts the shared style on the box, derives its row limit from the screen and
 * installs an event filter. The filter reads that limit back as its page size and skips rows whose
 * item flags rule them out. Headings are ordinary rows with those flags cleared, so the flags
 * alone link the two halves.
 */
#include "zielliste.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStandardItemModel>

namespace {
// The application's style, but with the open list below the box as long as
// its maximum of rows, instead of a list as long as all of them laid over the
// box, which on a small screen reaches beyond it and scrolls when the mouse
// nears its edge.
class Listenstil : public QProxyStyle
{
public:
    Listenstil()
        : QProxyStyle(QApplication::style()->name())
    {}

    int styleHint(StyleHint hinweis, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *antwort) const override
    {
        // With this hint at 0 Qt heeds maxVisibleItems; styles that return non-zero ignore it.
        if (hinweis == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hinweis, option, widget, antwort);
    }
};

QStyle *listenstil()
{
    // One for the program; it lives as long as the application object.
    static QPointer<QStyle> stil;
    if (!stil) {
        stil = new Listenstil;
        stil->setParent(qApp);
    }
    return stil.data();
}

bool waehlbar(const QComboBox *liste, int zeile)
{
    const QModelIndex index = liste->model()->index(zeile, liste->modelColumn(), liste->rootModelIndex());
    return (liste->model()->flags(index) & Qt::ItemIsSelectable) && (liste->model()->flags(index) & Qt::ItemIsEnabled);
}

// The closed list's movement keys: the choice moves, nothing is chosen.
class Listentasten : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override
    {
        auto *liste = qobject_cast<QComboBox *>(objekt);
        if (!liste || e->type() != QEvent::KeyPress || liste->view()->isVisible())
            return QObject::eventFilter(objekt, e);
        const auto *taste = static_cast<QKeyEvent *>(e);
        // Keypad arrows carry KeypadModifier and still count; combinations such as Alt+Down stay
        // with the box.
        if ((taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(objekt, e);
        const int seite = std::max(1, liste->maxVisibleItems() - 1);
        int schritt = 0;
        int von = liste->currentIndex();
        switch (taste->key()) {
        case Qt::Key_Up:
            schritt = -1;
            break;
        case Qt::Key_Down:
            schritt = 1;
            break;
        case Qt::Key_PageUp:
            schritt = -1;
            // The loop adds one more step: with 20 visible rows seite is 19, so from row 30 von is
            // 12 and row 11 is tried first.
            von -= seite - 1;
            break;
        case Qt::Key_PageDown:
            schritt = 1;
            von += seite - 1;
            break;
        case Qt::Key_Home:
            schritt = 1;
            von = -1;
            break;
        case Qt::Key_End:
            schritt = -1;
            von = liste->count();
            break;
        default:
            return QObject::eventFilter(objekt, e);
        }
        von = std::clamp(von, -1, liste->count());
        for (int zeile = von + schritt; zeile >= 0 && zeile < liste->count(); zeile += schritt)
            if (waehlbar(liste, zeile)) {
                // Emits currentIndexChanged but not activated, which is kept for a user's choice.
                liste->setCurrentIndex(zeile);
                break;
            }
        // Swallowed even when no row was found, so the box's own key handling never runs.
        return true;
    }
};
} // namespace

void BegrenzeAufBildschirm(QComboBox *liste)
{
    liste->setStyle(listenstil());
    int zeilen = 20;
    if (const QScreen *bildschirm = liste->screen() ? liste->screen() : QGuiApplication::primaryScreen()) {
        // An empty list has no row to measure, so the font height stands in. For 600 pixels and
        // rows of 20, 400 / 20 gives 20 rows.
        const int hoehe = std::max(1, liste->view()->sizeHintForRow(0) > 0 ? liste->view()->sizeHintForRow(0)
                                                                           : liste->fontMetrics().height() + 4);
        zeilen = std::clamp(bildschirm->availableGeometry().height() * 2 / 3 / hoehe, 6, 30);
    }
    liste->setMaxVisibleItems(zeilen);
    liste->installEventFilter(new Listentasten(liste));
}

void FuegeUeberschriftHinzu(QComboBox *liste, const QString &titel)
{
    liste->addItem(titel);
    auto *modell = qobject_cast<QStandardItemModel *>(liste->model());
    // With another kind of model the entry stays an ordinary, selectable row.
    if (!modell)
        return;
    QStandardItem *eintrag = modell->item(liste->count() - 1);
    eintrag->setFlags(Qt::NoItemFlags);
    QFont fett = liste->font();
    fett.setBold(true);
    eintrag->setFont(fett);
    eintrag->setData(titel, Qt::AccessibleTextRole);
    eintrag->setData(QStringLiteral("Überschrift"), Qt::AccessibleDescriptionRole);
}
