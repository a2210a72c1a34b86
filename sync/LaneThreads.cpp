#include "sync/LaneThreads.h"

LaneThreads::LaneThreads(int count, const std::function<void()> &work)
{
    for (int n = 0; n < count; ++n) {
        m_threads.emplace_back(QThread::create(work));
        m_threads.back()->start();
    }
}

LaneThreads::~LaneThreads()
{
    for (const std::unique_ptr<QThread> &thread : m_threads)
        thread->wait();
}
