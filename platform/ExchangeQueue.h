#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QThread;

// Runs device exchanges one at a time, in the order they were posted, on a thread of its
// own, and hands each result back on the owner's thread. The owner never waits for the
// network: post() returns at once, and so do cancelAll() and the destructor.
//
//     m_queue->post([ip] { return CDirCommand(ip).listDir(path, &entries); },   // worker
//                   [this](int result) { showListing(result); });              // owner
//
// Every job runs under a CancelToken of its own (see CancelToken.h), so a socket call it
// sits in ends as soon as the job is cancelled. Guarantees:
// - done callbacks run on the thread that owns the queue, in posting order;
// - after cancelAll() or destruction no done callback of an earlier job runs;
// - busyChanged(true) comes before the first callback of a burst of work, busyChanged(false)
//   after its last one (or at cancelAll()).
class ExchangeQueue : public QObject
{
    Q_OBJECT
public:
    explicit ExchangeQueue(QObject *parent = nullptr);
    ~ExchangeQueue() override;

    // work() runs on the worker thread and must not touch the owner's objects; done(result)
    // runs later on this object's thread.
    template<typename Work, typename Done> void post(Work work, Done done)
    {
        using Result = decltype(work());
        enqueue([work = std::move(work), done = std::move(done)]() mutable {
            auto result = std::make_shared<Result>(work());
            return std::function<void()>([done, result] { done(*result); });
        });
    }

    // Drops the queued jobs and stops the running one; their callbacks never run.
    void cancelAll();
    bool isBusy() const { return m_pending > 0; }

signals:
    void busyChanged(bool busy);
    // Wakes the owner (a result is queued). The connection is made once, so no call object
    // crosses threads per job.
    void resultQueued(QPrivateSignal);

private:
    struct Shared;
    using Job = std::function<std::function<void()>()>;

    void enqueue(Job job);
    static void work(const std::shared_ptr<Shared> &shared); // the worker thread's loop
    static void runNext(Shared &shared);                     // on the worker thread
    void deliverNext();
    bool isCurrent(quint64 generation) const;

    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
    int m_pending = 0;
};
