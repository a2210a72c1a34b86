#include "sync/LaneThreads.h"

#include "platform/ThreadStop.h"
#include "sync/SyncLog.h"

namespace {
// The lanes end with their work, whose every device exchange ends within its time-outs; past
// this the log says which wait ran long.
constexpr unsigned long kLaneEndMs = 30000;
} // namespace

LaneThreads::LaneThreads(int count, const std::function<void()> &work)
{
    for (int n = 0; n < count; ++n) {
        m_threads.emplace_back(QThread::create(work));
        m_threads.back()->start();
    }
}

LaneThreads::~LaneThreads()
{
    // The work runs on the owner's stack: a lane is never let go.
    for (const std::unique_ptr<QThread> &thread : m_threads)
        ThreadStop::beforeDelete(
            thread.get(), ThreadStop::Request(lcSync(), QStringLiteral("a sync lane"), kLaneEndMs));
}
