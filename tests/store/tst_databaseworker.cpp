// The jobs of one database run one at a time on one thread of their own, in the order posted;
// answers come back on the posting thread, and only to receivers that still exist. Stopping
// runs what was posted, and gives up, saying so, on a job that does not end.
#include "store/DatabaseWorker.h"
#include "support/CategoryLog.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <future>
#include <memory>

// Each slot builds its own worker, so no queue, thread or answer carries over from one test to the
// next.
class tst_DatabaseWorker : public QObject
{
    Q_OBJECT

private slots:
    void runsInOrderOnOneThread();
    void goneReceiverMissesOnlyTheAnswer();
    void stopRunsWhatWasPosted();
    void stopGivesUpOnAJobThatDoesNotEnd();
};

void tst_DatabaseWorker::runsInOrderOnOneThread()
{
    DatabaseWorker worker(QStringLiteral("test"));
    QObject receiver;
    QList<int> order;
    // Sets rather than lists: five jobs on the same thread collapse to one entry, which is what
    // the size check below counts.
    QSet<QThread *> workThreads;
    QSet<QThread *> answerThreads;
    for (int i = 0; i < 5; ++i) {
        worker.post(
            &receiver, [i] { return qMakePair(i, QThread::currentThread()); },
            [&](const QPair<int, QThread *> &done) {
                order.append(done.first);
                workThreads.insert(done.second);
                answerThreads.insert(QThread::currentThread());
            });
    }
    // All five still count right after posting, even if the worker thread has already run some,
    // because their answers wait for this thread's event loop, which QTRY_COMPARE spins next.
    QCOMPARE(worker.pending(), 5);
    QTRY_COMPARE(order.size(), 5);
    QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(workThreads.size(), 1); // one thread, so one connection
    QVERIFY(!workThreads.contains(QThread::currentThread()));
    QCOMPARE(answerThreads, QSet<QThread *>{QThread::currentThread()});
    // The count reaches zero only once every answer has been handed back on this thread.
    QCOMPARE(worker.pending(), 0);
}

void tst_DatabaseWorker::goneReceiverMissesOnlyTheAnswer()
{
    DatabaseWorker worker(QStringLiteral("test"));
    auto ran = std::make_shared<std::atomic<bool>>(false);
    bool answered = false;
    // On the heap so that it can be deleted while its job is still queued or running.
    auto *receiver = new QObject;
    worker.post(
        receiver,
        [ran] {
            ran->store(true);
            return 0;
        },
        [&answered](int) { answered = true; });
    // Deleted before this thread's event loop has run, so the answer cannot have been delivered
    // yet; the job itself must still run.
    delete receiver;
    // Created after the post, which is enough: the signal is only seen once wait() spins this
    // thread's event loop.
    QSignalSpy handed(&worker, &DatabaseWorker::answered);
    QVERIFY(handed.wait());
    QVERIFY(ran->load());
    // The worker still emits answered for the job, but the callback tied to the deleted receiver
    // is skipped.
    QVERIFY(!answered);
}

void tst_DatabaseWorker::stopRunsWhatWasPosted()
{
    auto ran = std::make_shared<std::atomic<int>>(0);
    {
        DatabaseWorker worker(QStringLiteral("test"));
        for (int i = 0; i < 3; ++i)
            worker.post([ran] { ran->fetch_add(1); });
    }
    // Leaving the block ran the destructor, which ran all three jobs before returning instead of
    // dropping them.
    QCOMPARE(ran->load(), 3);
}

void tst_DatabaseWorker::stopGivesUpOnAJobThatDoesNotEnd()
{
    // Captures what the platform category logs while it lives; the give-up warning must land here
    // exactly once.
    CategoryLog log("velkor.platform");
    auto release = std::make_shared<std::promise<void>>();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::shared_future<void> released = release->get_future().share();
    auto started = std::make_shared<std::promise<void>>();
    std::future<void> running = started->get_future();
    {
        DatabaseWorker worker(QStringLiteral("postgresql://cam@plant/velkor"));
        worker.post([released, started, ended] {
            started->set_value();
            released.wait(); // a server that never answers
            ended->store(true);
        });
        // Waits until the job is inside its wait, so the destructor meets a running job rather
        // than a queued one.
        running.wait();
    }
    // Getting here means the destructor returned while the job was still blocked.
    QVERIFY(!ended->load());
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines().first().contains(QStringLiteral("gave up waiting for the jobs of "
                                                         "postgresql://cam@plant/velkor")),
             qPrintable(log.lines().first()));
    // Releasing lets the left-behind thread finish; QTRY_VERIFY waits for that, so it ends before
    // the next test.
    release->set_value();
    QTRY_VERIFY(ended->load());
}

QTEST_GUILESS_MAIN(tst_DatabaseWorker)
#include "tst_databaseworker.moc"
