#pragma once

#include <QString>
#include <QVector>

#include <condition_variable>
#include <mutex>

// Carries what the lanes of a sync cycle have to say to the one thread that says it: each
// lane posts whole log lines and changed devices from its own thread; the cycle's thread
// takes them in the order they were posted and emits them, so that lines never interleave
// and every signal leaves from one thread.
class LaneMailbox
{
public:
    struct Message
    {
        enum class Kind { Line, DeviceChanged };
        Kind kind;
        QString text; // the line, or the device's uid
    };

    // lanes: how many lanes will end (laneEnded) before take() answers false.
    explicit LaneMailbox(int lanes) : m_running(lanes) {}

    void postLine(const QString &line);
    void postChanged(const QString &uid);
    // The lane of the calling thread posts nothing more.
    void laneEnded();

    // Waits for messages and hands over all that wait; false once every lane has ended and
    // everything was taken.
    bool take(QVector<Message> *messages);

private:
    void post(Message message);

    std::mutex m_lock;
    std::condition_variable m_posted;
    QVector<Message> m_messages;
    int m_running;
};
