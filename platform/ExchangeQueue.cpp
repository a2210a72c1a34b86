#include "platform/ExchangeQueue.h"

#include "platform/CancelToken.h"

#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QThread>

namespace {

// How long the destructor lets a cancelled job finish before leaving its thread to end on
// its own. A cancelled socket call returns in microseconds; only local work may take longer.
constexpr unsigned long kJoinMs = 500;

} // namespace

// State the worker thread may still reach after the queue is gone.
struct ExchangeQueue::Shared
{
    QMutex mutex;
    ExchangeQueue *owner = nullptr; // null once the queue is gone
    quint64 generation = 0;         // bumped by cancelAll(); older jobs are dropped
    CancelToken *running = nullptr; // the running job's token
};

ExchangeQueue::ExchangeQueue(QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>()), m_thread(new QThread),
      m_worker(new QObject)
{
    m_shared->owner = this;
    m_thread->setObjectName(QStringLiteral("ExchangeQueue"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

ExchangeQueue::~ExchangeQueue()
{
    {
        QMutexLocker locker(&m_shared->mutex);
        m_shared->owner = nullptr;
        ++m_shared->generation;
        if (m_shared->running)
            m_shared->running->cancel();
    }
    m_thread->quit();
    if (m_thread->wait(kJoinMs)) {
        delete m_thread;
        return;
    }
    // Still inside local work: the thread ends by itself and nothing reaches this object.
    QThread *thread = m_thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
}

void ExchangeQueue::cancelAll()
{
    {
        QMutexLocker locker(&m_shared->mutex);
        ++m_shared->generation;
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
    quint64 generation;
    {
        QMutexLocker locker(&m_shared->mutex);
        generation = m_shared->generation;
    }
    if (m_pending++ == 0)
        emit busyChanged(true);
    std::shared_ptr<Shared> shared = m_shared;
    QMetaObject::invokeMethod(
        m_worker,
        [shared, generation, job = std::move(job)]() mutable {
            CancelToken token;
            {
                QMutexLocker locker(&shared->mutex);
                if (shared->generation != generation || !shared->owner)
                    return;
                shared->running = &token;
            }
            std::function<void()> done;
            {
                CancelToken::Scope scope(&token);
                done = job();
            }
            QMutexLocker locker(&shared->mutex);
            shared->running = nullptr;
            if (shared->generation != generation || !shared->owner)
                return;
            // Posted under the lock: the owner cannot be destroyed in between.
            ExchangeQueue *owner = shared->owner;
            QMetaObject::invokeMethod(
                owner, [owner, generation, done] { owner->deliver(generation, done); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

bool ExchangeQueue::isCurrent(quint64 generation) const
{
    QMutexLocker locker(&m_shared->mutex);
    return generation == m_shared->generation;
}

void ExchangeQueue::deliver(quint64 generation, const std::function<void()> &done)
{
    if (!isCurrent(generation))
        return;
    // The callback may close the owner, and with it this queue, or cancel the rest.
    QPointer<ExchangeQueue> self(this);
    done();
    if (!self || !isCurrent(generation))
        return;
    if (--m_pending == 0)
        emit busyChanged(false);
}
