/*
 * Queues lane messages under a mutex and counts the lanes still running; take() swaps out the
 * whole queue at once, so posting order is kept.
 */
#include "sync/LaneMailbox.h"

void LaneMailbox::postLine(const QString &line)
{
    post({Message::Kind::Line, line});
}

void LaneMailbox::postChanged(const QString &uid)
{
    post({Message::Kind::DeviceChanged, uid});
}

void LaneMailbox::post(Message message)
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_messages.append(std::move(message));
    }
    m_posted.notify_one();
}

void LaneMailbox::laneEnded()
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        --m_running;
    }
    m_posted.notify_one();
}

bool LaneMailbox::take(QVector<Message> *messages)
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_posted.wait(locker, [this] { return !m_messages.isEmpty() || m_running <= 0; });
    messages->clear();
    messages->swap(m_messages);
    // After every lane has ended, a last non-empty batch still returns true; the next call finds
    // nothing and returns false.
    return !messages->isEmpty() || m_running > 0;
}
