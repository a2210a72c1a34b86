#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QThread;

// Runs the jobs of one database (the plant server's URI, or this PC's own files) one at a
// time, in the order they were posted, on a thread of its own, so that the thread keeps one
// connection to it. A job object lives on that thread and takes each job as a queued call;
// its answer is handed over whole and given to the receiver on the thread that posted it.
// The window posts and redraws on the answer: it never waits on the database.
//
//     DatabaseWorker::of(database)->post(this,
//         [uid, name] { return CUdiskMgr().setDeviceName(uid, name); },   // worker
//         [this](bool renamed) { showRename(renamed); });                 // this thread
//
// A job runs even when its receiver is gone by then (a change the user made is not lost);
// only its answer is dropped. Destroying the worker runs what was posted, waits at most
// kStopMs for it, and otherwise says so in the log and leaves the thread to end on its own.
class DatabaseWorker : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned long kStopMs = 3000;
    using Answer = std::function<void()>;

    // The worker of this database, made on the first call; the workers end with the
    // application. The thread that calls it first owns them all.
    static DatabaseWorker *of(const QString &database);

    explicit DatabaseWorker(const QString &name, QObject *parent = nullptr);
    ~DatabaseWorker() override;

    // work() runs on the worker's thread and must not touch the receiver; done(result) runs
    // later on this object's thread, unless the receiver is gone by then.
    template<typename Work, typename Done> void post(QObject *receiver, Work work, Done done)
    {
        using Result = decltype(work());
        enqueue(receiver, [work = std::move(work), done = std::move(done)]() mutable {
            auto result = std::make_shared<Result>(work());
            return Answer([done, result] { done(*result); });
        });
    }
    // A job whose answer nobody waits for.
    template<typename Work> void post(Work work)
    {
        enqueue(nullptr, [work = std::move(work)]() mutable {
            work();
            return Answer();
        });
    }

    // Jobs posted whose answers have not come yet.
    int pending() const { return m_receivers.size(); }

signals:
    // Every answer handed over, after its receiver's done().
    void answered();

private:
    using Job = std::function<Answer()>;

    struct Answers;

    void enqueue(QObject *receiver, Job job);
    void deliver(quint64 id);

    QString m_name;
    QThread *m_thread;
    QObject *m_jobs; // lives on m_thread
    quint64 m_lastId = 0;
    QHash<quint64, QPointer<QObject>> m_receivers; // by job, null for no receiver
    // Answers handed over by the worker's thread, taken here by job.
    std::shared_ptr<Answers> m_answers;
};
