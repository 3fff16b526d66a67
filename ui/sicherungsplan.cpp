/*
 * plane() sets a flag and starts a 100 ms timer; the timer or a call queued at the window's next
 * update request, whichever comes first, runs faellig(), which clears the flag.
 */
#include "sicherungsplan.h"

#include <QEvent>
#include <QWidget>

Sicherungsplan::Sicherungsplan(QWidget *fenster, std::function<void()> sichere)
    : QObject(fenster)
    , m_sichere(std::move(sichere))
{
    m_uhr.setSingleShot(true);
    m_uhr.setInterval(100);
    connect(&m_uhr, &QTimer::timeout, this, &Sicherungsplan::faellig);
    fenster->installEventFilter(this);
}

void Sicherungsplan::plane()
{
    if (m_geplant)
        return;
    m_geplant = true;
    m_uhr.start();
}

bool Sicherungsplan::eventFilter(QObject * /*objekt*/, QEvent *e)
{
    // The window paints on this request; the copy follows once it has.
    if (e->type() == QEvent::UpdateRequest && m_geplant)
        QTimer::singleShot(0, this, &Sicherungsplan::faellig);
    return false;
}

void Sicherungsplan::faellig()
{
    if (!m_geplant)
        return;
    // Cleared before the callback runs, so a plane() called from within it schedules a new copy.
    m_geplant = false;
    m_uhr.stop();
    m_sichere();
}
