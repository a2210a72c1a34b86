// Exchanges run in order off the owner's thread; cancelling or destroying the queue returns
// at once, wakes the job inside its socket call and drops every late result.
#include "platform/ExchangeQueue.h"
#include "platform/Sockets.h"

#include <QPointer>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

constexpr int kSilentMs = 600000;

} // namespace

class tst_ExchangeQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runsInOrderOffTheOwnerThread();
    void cancelWakesTheRunningJob_data();
    void cancelWakesTheRunningJob();

private:
    QTcpServer m_silent; // accepts in the kernel's backlog and never answers
};

void tst_ExchangeQueue::initTestCase()
{
    QVERIFY(m_silent.listen(QHostAddress::LocalHost));
}

void tst_ExchangeQueue::runsInOrderOffTheOwnerThread()
{
    ExchangeQueue queue;
    QList<bool> busy;
    connect(&queue, &ExchangeQueue::busyChanged, this, [&](bool b) { busy.append(b); });
    QThread *owner = QThread::currentThread();
    QList<int> order;
    std::atomic<bool> allOffOwner{true};
    for (int i = 0; i < 5; ++i) {
        queue.post(
            [owner, i, &allOffOwner] {
                if (QThread::currentThread() == owner)
                    allOffOwner = false;
                return i * 10;
            },
            [&order, owner](int result) {
                QCOMPARE(QThread::currentThread(), owner);
                order.append(result);
            });
    }
    QVERIFY(queue.isBusy());
    QVERIFY(QTest::qWaitFor([&] { return order.size() == 5; }, 10000));
    QCOMPARE(order, QList<int>({0, 10, 20, 30, 40}));
    QVERIFY(allOffOwner.load());
    QVERIFY(!queue.isBusy());
    QCOMPARE(busy, QList<bool>({true, false}));
}

void tst_ExchangeQueue::cancelWakesTheRunningJob_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("cancelAll") << false;
    QTest::newRow("destroyed") << true;
}

void tst_ExchangeQueue::cancelWakesTheRunningJob()
{
    QFETCH(bool, destroy);
    auto queue = std::make_unique<ExchangeQueue>();
    const quint16 port = m_silent.serverPort();
    auto entered = std::make_shared<std::atomic<bool>>(false);
    auto left = std::make_shared<std::atomic<bool>>(false);
    bool delivered = false;
    queue->post(
        [port, entered, left] {
            Sockets::Handle socket =
                Sockets::connectTcp(QStringLiteral("127.0.0.1"), port, 5000, true);
            *entered = true;
            const Sockets::Wait wait = Sockets::waitReadable(socket, kSilentMs);
            Sockets::close(socket);
            *left = true;
            return int(wait);
        },
        [&delivered](int) { delivered = true; });
    queue->post([] { return 0; }, [&delivered](int) { delivered = true; });

    QVERIFY(QTest::qWaitFor([&] { return entered->load(); }, 10000));
    // The owner's event loop keeps running while the job sits in its wait.
    bool ticked = false;
    QTimer::singleShot(0, this, [&] { ticked = true; });
    QVERIFY(QTest::qWaitFor([&] { return ticked; }, 10000));

    if (destroy) {
        queue.reset();
    } else {
        queue->cancelAll();
        QVERIFY(!queue->isBusy());
    }
    QVERIFY(QTest::qWaitFor([&] { return left->load(); }, 60000));
    // A marker behind the stopped job: a callback of that job would come before the marker's.
    // A queue that is gone was joined first, so whatever it woke the owner with is posted
    // ahead of a marker posted now.
    bool marked = false;
    if (queue)
        queue->post([] { return 0; }, [&marked](int) { marked = true; });
    else
        QTimer::singleShot(0, this, [&marked] { marked = true; });
    QVERIFY(QTest::qWaitFor([&] { return marked; }, 10000));
    QVERIFY(!delivered);
}

QTEST_GUILESS_MAIN(tst_ExchangeQueue)
#include "tst_exchangequeue.moc"
