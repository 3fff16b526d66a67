// When the recovery copy of the window's unsaved entries is written: once the
// window has handled the paint that shows a booking, so that typing never
// waits for the disk, or after a moment when the window is not painted (a
// minimised one). What the copy holds is the window's business.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

class Sicherungsplan : public QObject
{
public:
    // `sichere` writes the copy; `fenster` is the window whose paints count.
    Sicherungsplan(QWidget *fenster, std::function<void()> sichere);

    // A copy is due: written after the window's next paint, or by the clock.
    void plane();
    // Whether a copy is due and not yet written.
    [[nodiscard]] bool geplant() const { return m_geplant; }

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    // Writes the copy that is due, if it still is.
    void faellig();

    std::function<void()> m_sichere;
    QTimer m_uhr;
    bool m_geplant = false;
};
