#include "platform/WakeEvent.h"

#include <QElapsedTimer>

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Polls the event descriptor and, optionally, a socket for writing; repeats on EINTR
// within the same budget. Returns poll's count, 0 on time-out, -1 on failure.
int pollFor(pollfd *fds, nfds_t count, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const int left = qMax(0, milliseconds - int(timer.elapsed()));
        const int rc = ::poll(fds, count, left);
        if (rc >= 0 || errno != EINTR)
            return rc;
    }
}

} // namespace

WakeEvent::WakeEvent() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeEvent::~WakeEvent()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void WakeEvent::set()
{
    const uint64_t one = 1;
    // A full counter already means "set"; nothing more to do then.
    [[maybe_unused]] const ssize_t written = ::write(m_fd, &one, sizeof one);
}

void WakeEvent::reset()
{
    consume();
}

bool WakeEvent::consume()
{
    uint64_t value = 0;
    return ::read(m_fd, &value, sizeof value) == ssize_t(sizeof value);
}

bool WakeEvent::wait(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        pollfd fd{m_fd, POLLIN, 0};
        const int left = qMax(0, milliseconds - int(timer.elapsed()));
        const int rc = pollFor(&fd, 1, left);
        if (rc <= 0)
            return false;
        // Another waiter may have taken it first; then wait on for the rest of the time.
        if (consume())
            return true;
        if (timer.elapsed() >= milliseconds)
            return false;
    }
}

WakeEvent::SocketWait WakeEvent::waitWritable(Sockets::Handle socket, int milliseconds)
{
    if (socket < 0)
        return SocketWait::Failed;
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {socket, POLLOUT, 0}};
    const int rc = pollFor(fds, 2, milliseconds);
    if (rc < 0)
        return SocketWait::Failed;
    if (rc == 0)
        return SocketWait::TimedOut;
    if ((fds[0].revents & POLLIN) && consume())
        return SocketWait::Woken;
    if (fds[1].revents != 0)
        return SocketWait::Ready;
    return SocketWait::TimedOut;
}
