#include "platform/EventLoopThread.h"

namespace {

// Set when the thread ends, after everything Qt does on it once run() has returned.
struct ExitNotice
{
    std::promise<void> *exited = nullptr;
    ~ExitNotice()
    {
        if (exited)
            exited->set_value();
    }
};

} // namespace

EventLoopThread::~EventLoopThread()
{
    quit();
    wait();
    if (m_exit.valid())
        m_exit.wait();
}

void EventLoopThread::startLoop()
{
    m_exit = m_exited.get_future();
    std::promise<void> ready;
    // started() comes on the new thread once its event dispatcher exists.
    const QMetaObject::Connection connection = connect(
        this, &QThread::started, this, [&ready] { ready.set_value(); }, Qt::DirectConnection);
    start();
    ready.get_future().wait();
    disconnect(connection);
}

void EventLoopThread::run()
{
    thread_local ExitNotice notice;
    notice.exited = &m_exited;
    exec();
}
