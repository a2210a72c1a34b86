#include "store/DatabaseWorker.h"

#include "platform/PlatformLog.h"
#include "platform/ThreadStop.h"
#include "store/PlantDatabase.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace {

// The object that takes the jobs on the worker's thread, and says when each is done.
class DatabaseJobs : public QObject
{
    Q_OBJECT
signals:
    void done(quint64 id);
};

QHash<QString, DatabaseWorker *> &workers()
{
    static QHash<QString, DatabaseWorker *> all;
    return all;
}

void stopWorkers()
{
    const QList<DatabaseWorker *> all = workers().values();
    workers().clear();
    qDeleteAll(all);
}

} // namespace

// Where the worker's thread leaves each answer for this thread to take: the worker keeps no
// share of it, so what the answer holds (a text the receiver shares, say) is released here.
struct DatabaseWorker::Answers
{
    QMutex mutex;
    QHash<quint64, Answer> byJob;
};

DatabaseWorker *DatabaseWorker::of(const QString &database)
{
    DatabaseWorker *&worker = workers()[database];
    if (!worker) {
        if (workers().size() == 1)
            qAddPostRoutine(stopWorkers);
        worker = new DatabaseWorker(
            PlantDatabase::isUri(database) ? PlantDatabase::redacted(database) : database);
    }
    return worker;
}

DatabaseWorker::DatabaseWorker(const QString &name, QObject *parent)
    : QObject(parent), m_name(name.isEmpty() ? QStringLiteral("this PC's files") : name),
      m_thread(new QThread), m_jobs(new DatabaseJobs), m_answers(std::make_shared<Answers>())
{
    m_thread->setObjectName(QStringLiteral("DatabaseWorker"));
    m_jobs->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_jobs, &QObject::deleteLater);
    connect(static_cast<DatabaseJobs *>(m_jobs), &DatabaseJobs::done, this,
            &DatabaseWorker::deliver, Qt::QueuedConnection);
    m_thread->start();
}

DatabaseWorker::~DatabaseWorker()
{
    disconnect(m_jobs, nullptr, this, nullptr);
    // Behind what was posted: a change the user made still reaches the database.
    QObject *jobs = m_jobs;
    // Left running, it keeps its connections: it deletes its job object as it ends.
    ThreadStop::end(
        m_thread,
        ThreadStop::Request(lcPlatform(), QStringLiteral("the jobs of %1").arg(m_name), kStopMs)
            .asking([jobs] {
                QMetaObject::invokeMethod(
                    jobs, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
            })
            .keepingConnections());
}

void DatabaseWorker::enqueue(QObject *receiver, Job job)
{
    Q_ASSERT(QThread::currentThread() == thread());
    const quint64 id = ++m_lastId;
    m_receivers.insert(id, receiver);
    auto *jobs = static_cast<DatabaseJobs *>(m_jobs);
    QMetaObject::invokeMethod(
        jobs,
        [jobs, id, job = std::move(job), answers = m_answers]() mutable {
            Answer answer = job();
            // What the job holds goes here, and the answer is handed over whole, before the
            // receiver hears of it: it may share what they hold (an implicitly shared text)
            // and must not release it alongside.
            job = nullptr;
            {
                QMutexLocker lock(&answers->mutex);
                // Swapped, not copied: nothing of it stays on this thread.
                answers->byJob[id].swap(answer);
            }
            emit jobs->done(id);
        },
        Qt::QueuedConnection);
}

void DatabaseWorker::deliver(quint64 id)
{
    Answer answer;
    {
        QMutexLocker lock(&m_answers->mutex);
        answer = m_answers->byJob.take(id);
    }
    const QPointer<QObject> receiver = m_receivers.take(id);
    if (receiver && answer)
        answer();
    emit answered();
}

#include "DatabaseWorker.moc"
