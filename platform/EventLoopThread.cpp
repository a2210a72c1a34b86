#include "platform/EventLoopThread.h"

#include <future>

void EventLoopThread::startLoop()
{
    std::promise<void> ready;
    // started() comes on the new thread once its event dispatcher exists.
    const QMetaObject::Connection connection = connect(
        this, &QThread::started, this, [&ready] { ready.set_value(); }, Qt::DirectConnection);
    start();
    ready.get_future().wait();
    disconnect(connection);
}
