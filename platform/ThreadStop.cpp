#include "platform/ThreadStop.h"

#include "platform/CancelToken.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace {

// How long the application's end waits for threads it let go: they were asked to stop, so they
// end in moments unless stuck in the system, and then the process ends without them.
constexpr unsigned long kExitJoinMs = 5000;
// How often the threads let go are looked at. They are found ended by polling, not by their
// finished signal: connecting to a thread while it runs, or deleting it from a slot its own
// finished signal queued, races with that signal's emission.
constexpr int kReapMs = 100;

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

// Deletes the threads let go that have ended, on the application's thread.
void reap()
{
    QList<QPointer<QThread>> ended;
    bool left = false;
    {
        std::lock_guard<std::mutex> locker(letGoThreads().mutex);
        QList<QPointer<QThread>> &threads = letGoThreads().threads;
        for (auto it = threads.begin(); it != threads.end();) {
            if (!*it || (*it)->isFinished()) {
                ended.append(*it);
                it = threads.erase(it);
            } else {
                ++it;
            }
        }
        left = !threads.isEmpty();
    }
    for (const QPointer<QThread> &thread : ended) {
        if (!thread)
            continue;
        thread->wait(); // ended: returns at once, and orders its last writes before the delete
        delete thread.data();
    }
    static QPointer<QTimer> timer;
    if (!left || !QCoreApplication::instance()) {
        if (timer)
            timer->stop();
        return;
    }
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(kReapMs);
        QObject::connect(timer, &QTimer::timeout, reap);
    }
    if (!timer->isActive())
        timer->start();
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

void ask(QThread *thread, const Request &request)
{
    if (request.flag)
        request.flag->store(true, std::memory_order_release);
    if (request.token)
        request.token->cancel();
    if (request.ask)
        request.ask();
    if (request.quitLoop)
        thread->quit();
}

bool stop(QThread *thread, const Request &request)
{
    Q_ASSERT(request.log);
    ask(thread, request);
    // No limit: not waited for, so nothing ran out.
    if (request.limitMs == 0)
        return thread->isFinished() || !thread->isRunning();
    return join(thread, request.limitMs, *request.log, request.what);
}

void end(QThread *thread, const Request &request)
{
    if (stop(thread, request)) {
        delete thread;
        return;
    }
    switch (request.cut) {
    case Request::Cut::Everyone:
        thread->disconnect();
        break;
    case Request::Cut::Receiver:
        thread->disconnect(request.receiver);
        break;
    case Request::Cut::Nobody:
        break;
    }
    letGo(thread);
}

void beforeDelete(QThread *thread, const Request &request)
{
    if (thread->isFinished() || !thread->isRunning() || stop(thread, request))
        return;
    const QLoggingCategory &log = *request.log;
    qCCritical(log).noquote()
        << QStringLiteral("%1 is destroyed while it runs; waiting for it to end").arg(request.what);
    thread->wait();
}

void dispose(QThread *thread, unsigned long limitMs, const QLoggingCategory &log,
             const QString &what)
{
    end(thread, Request(log, what, limitMs));
}

void letGo(QThread *thread)
{
    thread->setParent(nullptr);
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
    reap();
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
