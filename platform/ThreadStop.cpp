#include "platform/ThreadStop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>

#include <mutex>

namespace {

// How long the application's end waits for threads it let go: they were asked to stop, so they
// end in moments unless stuck in the system, and then the process ends without them.
constexpr unsigned long kExitJoinMs = 5000;

struct LetGo
{
    std::mutex mutex;
    QList<QPointer<QThread>> threads;
    bool armed = false; // the join is among the application's post routines
};

LetGo &letGoThreads()
{
    static LetGo all;
    return all;
}

void joinAtExit()
{
    {
        std::lock_guard<std::mutex> locker(letGoThreads().mutex);
        letGoThreads().armed = false;
    }
    ThreadStop::joinLetGo(kExitJoinMs);
}

} // namespace

namespace ThreadStop {

bool join(QThread *thread, unsigned long limitMs, const QLoggingCategory &log, const QString &what)
{
    if (thread->wait(limitMs))
        return true;
    qCWarning(log).noquote() << QStringLiteral("gave up waiting for %1 after %2 ms; it ends on "
                                               "its own")
                                    .arg(what)
                                    .arg(limitMs);
    return false;
}

void dispose(QThread *thread, unsigned long limitMs, const QLoggingCategory &log,
             const QString &what)
{
    if (join(thread, limitMs, log, what)) {
        delete thread;
        return;
    }
    thread->disconnect();
    letGo(thread);
}

void letGo(QThread *thread)
{
    thread->setParent(nullptr);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // It may have ended before the connection was made.
    if (thread->isFinished())
        thread->deleteLater();
    bool arm = false;
    {
        std::lock_guard<std::mutex> locker(letGoThreads().mutex);
        letGoThreads().threads.removeAll(nullptr);
        letGoThreads().threads.append(thread);
        arm = !letGoThreads().armed;
        letGoThreads().armed = true;
    }
    // Re-armed when a thread is let go during the application's end: post routines added then
    // still run.
    if (arm)
        qAddPostRoutine(joinAtExit);
}

bool joinLetGo(unsigned long limitMs)
{
    QList<QPointer<QThread>> threads;
    {
        std::lock_guard<std::mutex> locker(letGoThreads().mutex);
        threads.swap(letGoThreads().threads);
    }
    const QDeadlineTimer deadline(limitMs);
    QList<QPointer<QThread>> running;
    for (const QPointer<QThread> &thread : threads) {
        if (!thread)
            continue;
        if (thread->wait(deadline))
            delete thread.data();
        else
            running.append(thread);
    }
    std::lock_guard<std::mutex> locker(letGoThreads().mutex);
    letGoThreads().threads.append(running);
    return running.isEmpty();
}

} // namespace ThreadStop
