#pragma once

#include "library/LibraryError.h"

#include <QMutex>
#include <QString>
#include <QVector>
#include <QWaitCondition>

#include <functional>

class LibraryDatabase;
class QThread;

// A few connections to the library's records shared by many threads, so that many workers
// hold few connections of the plant database: each connection lives on a thread of its own
// (a connection is used only from the thread that made it), made when work first finds every
// one busy, never more than the pool's size. run() hands work to a free one and waits for it.
//
// A pool serves one job (a status refresh): once the plant database could not be reached, the
// work given later fails at once with that error rather than each waiting for the server in
// turn; the next job's pool tries again.
//
// Destroyed only once no run() is in flight; it then waits for its own threads, idle by then.
class LibraryDatabasePool
{
public:
    LibraryDatabasePool(const QString &path, int connections);
    ~LibraryDatabasePool();
    LibraryDatabasePool(const LibraryDatabasePool &) = delete;
    LibraryDatabasePool &operator=(const LibraryDatabasePool &) = delete;

    LibraryError run(const std::function<LibraryError(LibraryDatabase &)> &work);
    // How many connections were made: the most there were at once.
    int connections() const;

private:
    struct Task;
    void serve();

    const QString m_path;
    const int m_size;
    mutable QMutex m_mutex;
    QWaitCondition m_work; // a task queued, or stopping
    QWaitCondition m_done; // a task ended
    QVector<Task *> m_queue;
    QVector<QThread *> m_threads;
    int m_idle = 0;
    bool m_stopping = false;
    LibraryError m_unreachable; // PlantUnavailable once seen
};
