// ThreadSanitizer builds only. Qt is not built with the sanitizer, so the hand-over of a
// posted event (a futex-based mutex around the receiver's queue) is invisible to it: every
// queued signal would look like a race between the code that emitted it and the slot. This
// tells the sanitizer about that synchronisation, and nothing else: posting wakes the
// receiving thread's event loop (g_main_context_wakeup, called after the event is queued),
// which releases on that loop's context; every event delivered on a thread acquires from
// its own loop's context. Accesses that Qt's queue does not order stay reported.
#include <QtCore/qnamespace.h>

#include <dlfcn.h>

extern "C" {
void __tsan_acquire(void *address);
void __tsan_release(void *address);
}

namespace {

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

bool acquireBeforeDelivery(void **)
{
    if (void *context = currentLoopContext())
        __tsan_acquire(context);
    return false; // deliver as usual
}

const bool registered =
    QInternal::registerCallback(QInternal::EventNotifyCallback, acquireBeforeDelivery);

} // namespace

// Called by Qt's event dispatcher after an event was queued for the context's thread.
extern "C" void g_main_context_wakeup(void *context)
{
    using Wakeup = void (*)(void *);
    static const auto next = reinterpret_cast<Wakeup>(dlsym(RTLD_NEXT, "g_main_context_wakeup"));
    __tsan_release(context);
    next(context);
}
