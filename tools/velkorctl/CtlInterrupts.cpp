/*
 * Turns SIGINT and SIGTERM into bytes on a socket pair, so waiting code learns of a signal without
 * working inside the handler. The constructor makes the pair and installs onInterrupt for both
 * signals, keeping the old actions, which the destructor puts back before closing both ends. The
 * handler notes whether the signal was SIGTERM and posts kInterrupted; wait() polls and reads the
 * read end, and readEnd() lends it to an event loop. The pair and the saved actions live at file
 * scope, so one object at a time.
 */
#include "CtlInterrupts.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_pair[2] = {-1, -1};
struct sigaction g_oldInt = {};
struct sigaction g_oldTerm = {};
volatile sig_atomic_t g_terminated = 0;

extern "C" void onInterrupt(int signal)
{
    g_terminated = signal == SIGTERM;
    CtlInterrupts::post(CtlInterrupts::kInterrupted);
}

} // namespace

CtlInterrupts::CtlInterrupts()
{
    // If the pair cannot be made, no handler is installed and m_open stays false, so the
    // destructor leaves the signals alone.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &g_oldInt);
    ::sigaction(SIGTERM, &action, &g_oldTerm);
    m_open = true;
}

CtlInterrupts::~CtlInterrupts()
{
    if (!m_open)
        return;
    ::sigaction(SIGINT, &g_oldInt, nullptr);
    ::sigaction(SIGTERM, &g_oldTerm, nullptr);
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

bool CtlInterrupts::terminated()
{
    return g_terminated != 0;
}

int CtlInterrupts::readEnd() const
{
    return m_open ? g_pair[0] : -1;
}

void CtlInterrupts::post(char why)
{
    // Nothing more can be done in a signal handler when the pair is full.
    [[maybe_unused]] const ssize_t rc = ::write(g_pair[1], &why, 1);
}

char CtlInterrupts::wait() const
{
    return wait(QDeadlineTimer(QDeadlineTimer::Forever));
}

char CtlInterrupts::wait(QDeadlineTimer deadline) const
{
    for (;;) {
        // poll() first: signal handlers run while it blocks, also under sanitizers.
        pollfd fd{g_pair[0], POLLIN, 0};
        const int polled =
            ::poll(&fd, 1, deadline.isForever() ? -1 : int(deadline.remainingTime()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0)
            return kTimedOut;
        char why = 0;
        const ssize_t rc = ::read(g_pair[0], &why, 1);
        if (rc == 1)
            return why;
        if (rc < 0 && errno == EINTR)
            continue;
        return 0;
    }
}
