// Widgets that report the events the window handles the way the program
// expects them: a check box's mouse-button release after it has toggled, a
// label's click, a field's key before the field handles it, and the month
// field's focus leaving to another control of the window.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>

// A check box that reports every mouse-button release over it (and the
// release of a left button pressed on it), after a left click has toggled it.
class PruefBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

signals:
    void mausLosgelassen(Qt::MouseButton knopf);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// A label that reports a left click, and Enter or Space while it has the focus.
class KlickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void geklickt();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// An edit field that reports each key before handling it (the key is not
// consumed), its click, and the focus moving to another control.
class Eingabefeld : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void tasteGedrueckt(int taste); // the Qt::Key pressed
    void geklickt();
    void verlassen();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

// Rows of a fixed height in a list box. The size is known without laying out
// the row's text; each row is as wide as the list shows it anyway.
class ZeilenHoehe : public QStyledItemDelegate
{
public:
    ZeilenHoehe(int hoehe, QObject *eltern)
        : QStyledItemDelegate(eltern)
        , m_hoehe(hoehe)
    {}
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem & /*option*/, const QModelIndex & /*index*/) const override
    {
        return {0, m_hoehe};
    }

private:
    int m_hoehe;
};

// A list box of rows of one fixed size (ZeilenHoehe): a row whose text
// changes repaints only itself. The list view would lay out and repaint every
// row, in case the changed row's size had changed, which it cannot here.
class Listenfeld : public QListWidget
{
    Q_OBJECT
public:
    using QListWidget::QListWidget;

protected:
    bool event(QEvent *e) override;
    void dataChanged(const QModelIndex &oben, const QModelIndex &unten, const QList<int> &rollen) override;
    void paintEvent(QPaintEvent *e) override;
};
