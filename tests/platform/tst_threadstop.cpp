// Letting go of a thread: deleted at once when it ends within the limit; past the limit it says
// so, is cut from its receivers and its parent, and deletes itself when it ends.
#include "platform/ThreadStop.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {
Q_LOGGING_CATEGORY(lcTest, "velkor.test")
}

class tst_ThreadStop : public QObject
{
    Q_OBJECT

private slots:
    void endedThreadGoesAtOnce();
    void stuckThreadIsLeftToEnd();
    void letGoThreadsAreJoinedAtTheEnd();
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
    QPointer<QThread> thread = QThread::create([&release] {
        while (!release.load())
            QThread::msleep(1);
    });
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
    QPointer<QThread> thread = QThread::create([&release] {
        while (!release.load())
            QThread::msleep(1);
    });
    thread->start();
    ThreadStop::letGo(thread);
    QVERIFY(!ThreadStop::joinLetGo(1));
    QVERIFY(!thread.isNull());

    release = true;
    QVERIFY(ThreadStop::joinLetGo(60000));
    QVERIFY(thread.isNull());
}

QTEST_GUILESS_MAIN(tst_ThreadStop)
#include "tst_threadstop.moc"
