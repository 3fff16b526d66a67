#include "steuerelemente.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

void PruefBox::mousePressEvent(QMouseEvent *e)
{
    QCheckBox::mousePressEvent(e);
    e->accept(); // keep the release of any button here
}

void PruefBox::mouseReleaseEvent(QMouseEvent *e)
{
    QCheckBox::mouseReleaseEvent(e);
    emit mausLosgelassen(e->button());
}

void KlickLabel::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        emit geklickt();
        return;
    }
    QLabel::keyPressEvent(e);
}

void KlickLabel::focusInEvent(QFocusEvent *e)
{
    QLabel::focusInEvent(e);
    QFont f = font();
    f.setBold(true); // where the keyboard stands
    setFont(f);
}

void KlickLabel::focusOutEvent(QFocusEvent *e)
{
    QLabel::focusOutEvent(e);
    QFont f = font();
    f.setBold(false);
    setFont(f);
}

void KlickLabel::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit geklickt();
}

bool Eingabefeld::event(QEvent *e)
{
    // Undo and redo belong to the window's bookings, not to the field's text.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto *taste = static_cast<QKeyEvent *>(e);
        const auto mods = taste->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        if ((taste->key() == Qt::Key_Z || taste->key() == Qt::Key_Y)
            && (mods == Qt::ControlModifier
                || (taste->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)))) {
            e->ignore();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void Eingabefeld::keyPressEvent(QKeyEvent *e)
{
    emit tasteGedrueckt(e->key());
    QLineEdit::keyPressEvent(e);
}

void Eingabefeld::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit geklickt();
}

void Eingabefeld::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Only a move to another control counts, not the window losing the focus
    // (to another program or to a message box).
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        emit verlassen();
}

int VirtuelleTaste(int qtTaste)
{
    switch (qtTaste) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Vk::Enter;
    case Qt::Key_Up:
        return Vk::Hoch;
    case Qt::Key_Down:
        return Vk::Runter;
    case Qt::Key_Delete:
        return Vk::Entf;
    default:
        return 0;
    }
}
