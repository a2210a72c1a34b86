/*
 * Runs database work on a bounded set of worker threads, each owning one LibraryDatabase opened on
 * m_path. run() queues a Task held on its own stack under m_mutex, starts a thread when queued
 * tasks outnumber idle threads and the size allows, then sleeps on m_done until serve() marks that
 * task done. serve() takes tasks in order and runs each with the mutex released. It records a
 * PlantUnavailable error so that later run() calls return it at once.
 */
#include "library/LibraryDatabasePool.h"

#include "library/LibraryDatabase.h"

#include <QMutexLocker>
#include <QThread>

struct LibraryDatabasePool::Task
{
    const std::function<LibraryError(LibraryDatabase &)> &work;
    LibraryError error;
    bool done = false; // under m_mutex
};

LibraryDatabasePool::LibraryDatabasePool(const QString &path, int connections)
    : m_path(path), m_size(qMax(1, connections))
{}

LibraryDatabasePool::~LibraryDatabasePool()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_work.wakeAll();
    }
    for (QThread *thread : qAsConst(m_threads)) {
        thread->wait();
        delete thread;
    }
}

int LibraryDatabasePool::connections() const
{
    QMutexLocker lock(&m_mutex);
    return m_threads.size();
}

LibraryError LibraryDatabasePool::run(const std::function<LibraryError(LibraryDatabase &)> &work)
{
    Task task{work, LibraryError()};
    QMutexLocker lock(&m_mutex);
    if (m_unreachable.failed())
        return m_unreachable;
    m_queue.append(&task);
    // Example: size 3, one thread idle, two tasks queued: 2 > 1 and 1 thread < 3, so a second
    // thread starts.
    if (m_queue.size() > m_idle && m_threads.size() < m_size) {
        QThread *thread = QThread::create([this] { serve(); });
        thread->setObjectName(QStringLiteral("library-database"));
        m_threads.append(thread);
        thread->start();
    }
    m_work.wakeOne();
    while (!task.done)
        m_done.wait(&m_mutex);
    return task.error;
}

void LibraryDatabasePool::serve()
{
    LibraryDatabase database(m_path);
    QMutexLocker lock(&m_mutex);
    for (;;) {
        while (m_queue.isEmpty() && !m_stopping) {
            ++m_idle;
            m_work.wait(&m_mutex);
            --m_idle;
        }
        if (m_queue.isEmpty())
            return;
        Task *task = m_queue.takeFirst();
        lock.unlock();
        const LibraryError error = task->work(database);
        lock.relock();
        task->error = error;
        if (error.code() == LibraryError::PlantUnavailable)
            m_unreachable = error;
        task->done = true;
        m_done.wakeAll();
    }
}
