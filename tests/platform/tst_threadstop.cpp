// Letting go of a thread: deleted at once when it ends within the limit; past the limit it says
// so, is cut from its receivers and its parent, and deletes itself when it ends.
#include "platform/ThreadStop.h"

#include "platform/CancelToken.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {
Q_LOGGING_CATEGORY(lcTest, "velkor.test")

// A thread, not yet started, that runs until release is set: it ignores every stop request.
QThread *untilReleased(std::atomic<bool> &release)
{
    return QThread::create([&release] {
        while (!release.load())
            QThread::msleep(1);
    });
}
} // namespace

class tst_ThreadStop : public QObject
{
    Q_OBJECT

private slots:
    void endedThreadGoesAtOnce();
    void stuckThreadIsLeftToEnd();
    void letGoThreadsAreJoinedAtTheEnd();
    void requestStopsTheThread_data();
    void requestStopsTheThread();
    void requestPastItsBoundIsLetGo();
    void deletedThreadIsAskedThenJoined();
};

void tst_ThreadStop::endedThreadGoesAtOnce()
{
    QPointer<QThread> thread = QThread::create([] {});
    thread->setParent(this);
    thread->start();
    ThreadStop::dispose(thread, 60000, lcTest(), QStringLiteral("the worker"));
    QVERIFY(thread.isNull());
}

void tst_ThreadStop::stuckThreadIsLeftToEnd()
{
    std::atomic<bool> release{false};
    QPointer<QThread> thread = untilReleased(release);
    thread->setParent(this);
    bool told = false;
    connect(thread, &QThread::finished, this, [&told] { told = true; });
    thread->start();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("gave up waiting for "
                                                                         "the worker after 1 ms")));
    ThreadStop::dispose(thread, 1, lcTest(), QStringLiteral("the worker"));
    QVERIFY(!thread.isNull());
    QVERIFY(thread->parent() == nullptr);

    release = true;
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 60000);
    QVERIFY(!told);
}

// What the application's end does: a thread let go is waited for and deleted, so that it posts
// into no event loop being torn down; one still stuck is left, and said to be.
void tst_ThreadStop::letGoThreadsAreJoinedAtTheEnd()
{
    std::atomic<bool> release{false};
    QPointer<QThread> thread = untilReleased(release);
    thread->start();
    ThreadStop::letGo(thread);
    QVERIFY(!ThreadStop::joinLetGo(1));
    QVERIFY(!thread.isNull());

    release = true;
    QVERIFY(ThreadStop::joinLetGo(60000));
    QVERIFY(thread.isNull());
}

// The flag or the token of a request reaches the thread before the wait: it ends and goes.
void tst_ThreadStop::requestStopsTheThread_data()
{
    QTest::addColumn<bool>("byToken");
    QTest::newRow("flag") << false;
    QTest::newRow("token") << true;
}

void tst_ThreadStop::requestStopsTheThread()
{
    QFETCH(bool, byToken);
    std::atomic<bool> flag{false};
    CancelToken token;
    QPointer<QThread> thread = QThread::create([&] {
        if (byToken) {
            token.sleep(600000);
            return;
        }
        while (!flag.load())
            QThread::msleep(1);
    });
    thread->start();
    ThreadStop::Request request(lcTest(), QStringLiteral("the worker"), 60000);
    if (byToken)
        request.cancelling(&token);
    else
        request.setting(&flag);
    ThreadStop::end(thread, request);
    QVERIFY(thread.isNull());
}

// Past the bound the log says what was given up on, the thread is cut from the receiver
// named and goes once it has ended.
void tst_ThreadStop::requestPastItsBoundIsLetGo()
{
    std::atomic<bool> flag{false};
    std::atomic<bool> release{false};
    QPointer<QThread> thread = untilReleased(release);
    thread->setParent(this);
    bool told = false;
    connect(thread, &QThread::finished, this, [&told] { told = true; });
    thread->start();

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("gave up waiting for the stuck worker "
                                                           "after 1 ms; it ends on its own")));
    ThreadStop::end(thread, ThreadStop::Request(lcTest(), QStringLiteral("the stuck worker"), 1)
                                .setting(&flag)
                                .cuttingFrom(this));
    QVERIFY(flag.load());
    QVERIFY(!thread.isNull());
    QVERIFY(thread->parent() == nullptr);

    release = true;
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 60000);
    QVERIFY(!told);
}

// A thread's own destructor asks it to stop, then joins it, so that it may go.
void tst_ThreadStop::deletedThreadIsAskedThenJoined()
{
    std::atomic<bool> release{false};
    QThread *thread = untilReleased(release);
    thread->start();
    ThreadStop::beforeDelete(
        thread,
        ThreadStop::Request(lcTest(), QStringLiteral("the worker"), 60000).setting(&release));
    QVERIFY(thread->isFinished());
    delete thread;
}

QTEST_GUILESS_MAIN(tst_ThreadStop)
#include "tst_threadstop.moc"
