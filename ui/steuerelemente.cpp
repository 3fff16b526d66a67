#include "steuerelemente.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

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

void Listenfeld::dataChanged(const QModelIndex &oben, const QModelIndex &unten, const QList<int> &rollen)
{
    // The item view's own handling repaints the changed rows, updates an open
    // editor and tells screen readers; only the list view's relayout is left out.
    QAbstractItemView::dataChanged(oben, unten, rollen); // NOLINT(bugprone-parent-virtual-call)
}

void Listenfeld::paintEvent(QPaintEvent *e)
{
    // The list view paints every row that meets the bounding rectangle of
    // what needs painting: rows 1 and 20 changed would repaint all 20.
    // Painting each part on its own paints only the rows that changed.
    if (e->region().rectCount() <= 1) {
        QListWidget::paintEvent(e);
        return;
    }
    for (const QRect &teil : e->region()) {
        QPaintEvent teilEreignis(teil);
        QListWidget::paintEvent(&teilEreignis);
    }
}

bool Listenfeld::event(QEvent *e)
{
    // Rows repainted inside the frame leave it as it is: the list's ground is
    // filled already, and the frame drawn would be clipped away entirely. At
    // other scale factors than 1 the frame's pixels may reach into the rows,
    // and it is drawn again.
    if (e->type() == QEvent::Paint && devicePixelRatio() == 1
        && contentsRect().contains(static_cast<QPaintEvent *>(e)->region().boundingRect()))
        return true;
    return QListWidget::event(e);
}
