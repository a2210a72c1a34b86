// ThreadSanitizer builds only. Qt is not built with the sanitizer, so the locks it takes
// inside are invisible to it, and two hand-overs the project relies on would look like
// races: a queued event (a lock around the receiver's queue) and the end of a QThread
// (QThread::wait() reads a flag under QThread's own lock). This tells the sanitizer about
// that synchronisation, and about nothing else.
#include <QtCore/qcoreevent.h>
#include <QtCore/qnamespace.h>

#include <cstring>
#include <dlfcn.h>
#include <pthread.h>

class QObject;

extern "C" {
void __tsan_acquire(void *address);
void __tsan_release(void *address);
}

// QtCore's hook for signal spies (exported, declared in its private headers).
struct QSignalSpyCallbackSet
{
    using BeginCallback = void (*)(QObject *caller, int index, void **argv);
    using EndCallback = void (*)(QObject *caller, int index);
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet *callbacks);

// Queued events. Posting wakes the receiving thread's event loop (g_main_context_wakeup,
// after the event is queued), which releases on that loop's context; every event delivered
// on a thread acquires from its own loop's context. A wake-up comes only after the event is
// in the queue, and a busy receiver may take it before that: so an emitted signal also
// releases, before Qt queues its call, on one object that every queued call (QEvent::MetaCall)
// acquires from when delivered.
namespace {

char queuedCalls;

using ContextFunction = void *(*)();

void *currentLoopContext()
{
    static const auto threadDefault =
        reinterpret_cast<ContextFunction>(dlsym(RTLD_DEFAULT, "g_main_context_get_thread_default"));
    static const auto processDefault =
        reinterpret_cast<ContextFunction>(dlsym(RTLD_DEFAULT, "g_main_context_default"));
    void *context = threadDefault ? threadDefault() : nullptr;
    if (!context && processDefault)
        context = processDefault();
    return context;
}

bool acquireBeforeDelivery(void **data)
{
    if (void *context = currentLoopContext())
        __tsan_acquire(context);
    const auto *event = static_cast<const QEvent *>(data[1]);
    if (event && event->type() == QEvent::MetaCall)
        __tsan_acquire(&queuedCalls);
    return false; // deliver as usual
}

void releaseBeforeSignal(QObject *, int, void **)
{
    __tsan_release(&queuedCalls);
}

QSignalSpyCallbackSet signalCallbacks = {releaseBeforeSignal, nullptr, nullptr, nullptr};

struct Registration
{
    Registration()
    {
        QInternal::registerCallback(QInternal::EventNotifyCallback, acquireBeforeDelivery);
        qt_register_signal_spy_callbacks(&signalCallbacks);
    }
} registration;

} // namespace

// Called by Qt's event dispatcher after an event was queued for the context's thread.
extern "C" void g_main_context_wakeup(void *context)
{
    using Wakeup = void (*)(void *);
    static const auto next = reinterpret_cast<Wakeup>(dlsym(RTLD_NEXT, "g_main_context_wakeup"));
    __tsan_release(context);
    next(context);
}

// The end of a QThread. QThread::wait() returns without touching the thread's QWaitCondition when
// the thread has already finished (a flag read under QThread's own lock); the thread's last act is
// a wakeAll() on that condition (lock, broadcast, unlock of the condition's own mutex). So Qt's
// broadcasts release on the condition and Qt's destruction of a condition or of a mutex
// acquires from it: whatever the finished thread did is ordered before its QThread goes away.
// Calls from anywhere but Qt pass unchanged.
namespace {

// QtCore, and QtTest's watchdog thread, which ends the same way.
bool calledFromQt(const void *returnAddress)
{
    Dl_info info;
    return dladdr(returnAddress, &info) && info.dli_fname &&
           (std::strstr(info.dli_fname, "libQt5Core.so") != nullptr ||
            std::strstr(info.dli_fname, "libQt5Test.so") != nullptr);
}

template<typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int pthread_cond_broadcast(pthread_cond_t *condition)
{
    static const auto real = next<int (*)(pthread_cond_t *)>("pthread_cond_broadcast");
    const int result = real(condition);
    if (calledFromQt(__builtin_return_address(0)))
        __tsan_release(condition);
    return result;
}

extern "C" int pthread_cond_destroy(pthread_cond_t *condition)
{
    static const auto real = next<int (*)(pthread_cond_t *)>("pthread_cond_destroy");
    if (calledFromQt(__builtin_return_address(0)))
        __tsan_acquire(condition);
    return real(condition);
}

extern "C" int pthread_mutex_destroy(pthread_mutex_t *mutex)
{
    static const auto real = next<int (*)(pthread_mutex_t *)>("pthread_mutex_destroy");
    if (calledFromQt(__builtin_return_address(0)))
        __tsan_acquire(mutex);
    return real(mutex);
}
