#include "platform/ExchangeQueue.h"

#include "platform/CancelToken.h"
#include "platform/PlatformLog.h"
#include "platform/ThreadStop.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

// How long the destructor lets a cancelled job finish before leaving its thread to end on
// its own. A cancelled socket call returns in microseconds; only local work may take longer.
constexpr unsigned long kJoinMs = 500;

} // namespace

// State the worker thread may still reach after the queue is gone. Jobs and results cross
// threads through these lists under a std::mutex, so the hand-over is visible to the thread
// sanitizer. The worker waits on a condition variable rather than an event loop: nothing is
// ever posted into its thread, only the owner is woken by a queued call.
struct ExchangeQueue::Shared
{
    std::mutex mutex;
    std::condition_variable wake;   // a job was queued, or the queue is gone
    ExchangeQueue *owner = nullptr; // null once the queue is gone
    quint64 generation = 0;         // bumped by cancelAll(); older jobs are dropped
    CancelToken *running = nullptr; // the running job's token
    std::deque<std::pair<quint64, Job>> jobs;
    std::deque<std::pair<quint64, std::function<void()>>> results;
};

ExchangeQueue::ExchangeQueue(QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
    connect(this, &ExchangeQueue::resultQueued, this, &ExchangeQueue::deliverNext,
            Qt::QueuedConnection);
    std::shared_ptr<Shared> shared = m_shared;
    m_thread = QThread::create([shared] { work(shared); });
    m_thread->setObjectName(QStringLiteral("ExchangeQueue"));
    m_thread->start();
}

void ExchangeQueue::work(const std::shared_ptr<Shared> &shared)
{
    for (;;) {
        {
            std::unique_lock<std::mutex> locker(shared->mutex);
            shared->wake.wait(locker, [&] { return !shared->owner || !shared->jobs.empty(); });
            if (!shared->owner)
                return;
        }
        runNext(*shared);
    }
}

ExchangeQueue::~ExchangeQueue()
{
    const std::shared_ptr<Shared> shared = m_shared;
    const auto dropJobs = [shared] {
        {
            std::lock_guard<std::mutex> locker(shared->mutex);
            shared->owner = nullptr;
            ++shared->generation;
            shared->jobs.clear();
            shared->results.clear();
            if (shared->running)
                shared->running->cancel();
        }
        shared->wake.notify_all();
    };
    // Still inside local work past the limit: the thread ends by itself and nothing reaches
    // this object.
    ThreadStop::end(m_thread, ThreadStop::Request(
                                  lcPlatform(), QStringLiteral("an exchange queue's job"), kJoinMs)
                                  .asking(dropJobs));
}

void ExchangeQueue::cancelAll()
{
    {
        std::lock_guard<std::mutex> locker(m_shared->mutex);
        ++m_shared->generation;
        m_shared->jobs.clear();
        m_shared->results.clear();
        if (m_shared->running)
            m_shared->running->cancel();
    }
    if (m_pending > 0) {
        m_pending = 0;
        emit busyChanged(false);
    }
}

void ExchangeQueue::enqueue(Job job)
{
    {
        std::lock_guard<std::mutex> locker(m_shared->mutex);
        m_shared->jobs.emplace_back(m_shared->generation, std::move(job));
    }
    m_shared->wake.notify_one();
    if (m_pending++ == 0)
        emit busyChanged(true);
}

void ExchangeQueue::runNext(Shared &shared)
{
    quint64 generation;
    Job job;
    CancelToken token;
    {
        std::lock_guard<std::mutex> locker(shared.mutex);
        if (shared.jobs.empty() || !shared.owner)
            return;
        generation = shared.jobs.front().first;
        job = std::move(shared.jobs.front().second);
        shared.jobs.pop_front();
        shared.running = &token;
    }
    std::function<void()> done;
    {
        CancelToken::Scope scope(&token);
        done = job();
    }
    // What the job holds goes here, before its answer is handed over: the owner may share it
    // (an implicitly shared text) and must not release it alongside.
    job = nullptr;
    std::lock_guard<std::mutex> locker(shared.mutex);
    shared.running = nullptr;
    if (shared.generation != generation || !shared.owner)
        return;
    shared.results.emplace_back(generation, std::move(done));
    // Posted under the lock: the owner cannot be destroyed in between.
    emit shared.owner->resultQueued(QPrivateSignal());
}

bool ExchangeQueue::isCurrent(quint64 generation) const
{
    std::lock_guard<std::mutex> locker(m_shared->mutex);
    return generation == m_shared->generation;
}

void ExchangeQueue::deliverNext()
{
    std::function<void()> done;
    quint64 generation;
    {
        std::lock_guard<std::mutex> locker(m_shared->mutex);
        if (m_shared->results.empty())
            return; // dropped by cancelAll()
        generation = m_shared->results.front().first;
        done = std::move(m_shared->results.front().second);
        m_shared->results.pop_front();
        if (generation != m_shared->generation)
            return;
    }
    // The callback may close the owner, and with it this queue, or cancel the rest.
    QPointer<ExchangeQueue> self(this);
    done();
    if (!self || !isCurrent(generation))
        return;
    if (--m_pending == 0)
        emit busyChanged(false);
}
