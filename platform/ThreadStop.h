#pragma once

#include <QString>

#include <atomic>
#include <functional>

class CancelToken;
class QLoggingCategory;
class QObject;
class QThread;

// How every worker thread is stopped: asked (Request), waited for a bounded time, and, when
// the bound runs out, named in the log and let go, never deleted while it runs.
namespace ThreadStop {

// How long a thread that reported its own end (its last signal sent) is waited for: it is only
// leaving run().
constexpr unsigned long kEndingMs = 5000;

// How one thread is stopped: what asks it to stop, in this order (each optional): its flag
// set, its token cancelled (a socket call in flight returns), its own stop call, its event
// loop quit; then how long it is waited for and what the log calls it when that runs out.
struct Request
{
    Request() = default;
    Request(const QLoggingCategory &log, const QString &what, unsigned long limitMs)
        : log(&log), what(what), limitMs(limitMs)
    {}

    Request &setting(std::atomic<bool> *stopFlag)
    {
        flag = stopFlag;
        return *this;
    }
    Request &cancelling(CancelToken *cancelToken)
    {
        token = cancelToken;
        return *this;
    }
    Request &asking(std::function<void()> stopCall)
    {
        ask = std::move(stopCall);
        return *this;
    }
    Request &quittingLoop()
    {
        quitLoop = true;
        return *this;
    }
    // A thread left running keeps its connections (it cleans up after itself as it ends).
    Request &keepingConnections()
    {
        cut = Cut::Nobody;
        return *this;
    }
    // A thread left running is cut from this receiver only.
    Request &cuttingFrom(QObject *object)
    {
        cut = Cut::Receiver;
        receiver = object;
        return *this;
    }

    enum class Cut { Everyone, Receiver, Nobody };

    const QLoggingCategory *log = nullptr;
    QString what;
    unsigned long limitMs = 0;
    std::atomic<bool> *flag = nullptr;
    CancelToken *token = nullptr;
    std::function<void()> ask;
    bool quitLoop = false;
    Cut cut = Cut::Everyone;
    QObject *receiver = nullptr;
};

// Asks the thread to stop as the request says; waits for nothing.
void ask(QThread *thread, const Request &request);

// Asks, then waits at most the request's limit: true when the thread ended, else false with
// the warning of join(). A limit of 0 waits for nothing and warns of nothing. The thread is
// left as it is either way.
bool stop(QThread *thread, const Request &request);

// Asks, waits, and deletes the thread when it ended; else cuts its connections as the request
// says and lets it go. The caller forgets the thread either way.
void end(QThread *thread, const Request &request);

// For a thread's own destructor, which runs when its owner deletes it: stop() with the
// request's bound. A thread cannot be destroyed while it runs, so past the bound the log says
// so and the destructor waits it out; owners end running threads through end(), which never
// deletes one, so this wait finds them ended.
void beforeDelete(QThread *thread, const Request &request);

// Waits for a thread to end, at most limitMs. False, with a warning in the given log category
// naming what was waited for, when it gave up: the caller then leaves the thread to end on its
// own (never deletes it while it runs).
bool join(QThread *thread, unsigned long limitMs, const QLoggingCategory &log, const QString &what);

// end() for a thread already asked to stop: deleted now when join() sees it end, else later on
// the caller's thread, with its signals cut from every receiver and its parent gone.
void dispose(QThread *thread, unsigned long limitMs, const QLoggingCategory &log,
             const QString &what);

// Leaves a running thread to end on its own: it loses its parent and is deleted, on the
// application's thread, once it has ended (looked for every 100 ms; nothing is connected to the
// running thread). The caller first cuts the connections that must not fire any more. When the
// application ends first, its end waits for such threads a bounded time, so that none still
// posts into an event loop being torn down.
void letGo(QThread *thread);

// Waits for every thread let go and not yet ended, at most limitMs in all, and deletes those
// that ended. True when none is left running. Run by itself at the application's end.
bool joinLetGo(unsigned long limitMs);

} // namespace ThreadStop
