#pragma once

class QLoggingCategory;
class QString;
class QThread;

// Waits for a thread to end, at most limitMs. False, with a warning in the given log category
// naming what was waited for, when it gave up: the caller then leaves the thread to end on its
// own (never deletes it while it runs).
namespace ThreadStop {

bool join(QThread *thread, unsigned long limitMs, const QLoggingCategory &log, const QString &what);

// Deletes a thread that was asked to stop, once it has ended: now when join() sees it end, else
// later on the caller's thread, with its signals cut from every receiver and its parent gone.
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
