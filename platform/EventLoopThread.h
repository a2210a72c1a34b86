#pragma once

#include <QThread>

#include <future>

// A thread that runs an event loop for objects moved onto it. startLoop() returns once the
// loop can take events, so whatever is posted to the thread afterwards wakes a loop that
// exists; a post made before that would be picked up only when the loop first looks.
// Destroying it stops the loop and joins the thread: whatever Qt did on the thread at its
// end (deferred deletes, the loop's own clean-up) is done by then.
class EventLoopThread : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;
    ~EventLoopThread() override;

    // Starts the thread and waits until its event loop is set up. Once per object.
    void startLoop();

protected:
    void run() override;

private:
    std::promise<void> m_exited;
    std::future<void> m_exit;
};
