/*
 * Tracks a token per thread, plus one process-wide map from socket to token, both guarded by a
 * single mutex. A worker installs its token with Scope, and track() and untrack() record its
 * sockets as they open and close. cancel() sets the flag, signals the eventfd that waits poll, and
 * shuts down every tracked socket. reset() drains that eventfd and clears the flag, but must only
 * run while no worker uses the token.
 */
#include "platform/CancelToken.h"

#include <QElapsedTimer>
#include <QHash>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Scope saves the previous value and restores it, so scopes nest.
thread_local CancelToken *t_current = nullptr;

// One lock over every token's socket list and the map from socket to token, so that close()
// and cancel() on different threads never act on the same descriptor at once.
std::mutex &registryLock()
{
    static std::mutex lock;
    return lock;
}

QHash<Sockets::Handle, CancelToken *> &owners()
{
    static QHash<Sockets::Handle, CancelToken *> map;
    return map;
}

} // namespace

CancelToken::CancelToken() : m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CancelToken::~CancelToken()
{
    {
        std::lock_guard<std::mutex> locker(registryLock());
        for (const Sockets::Handle socket : qAsConst(m_sockets))
            owners().remove(socket);
        m_sockets.clear();
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void CancelToken::cancel()
{
    std::lock_guard<std::mutex> locker(registryLock());
    // The exchange makes a repeated cancel a no-op, so the eventfd is written at most once between
    // resets.
    if (m_cancelled.exchange(true, std::memory_order_acq_rel))
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    for (const Sockets::Handle socket : qAsConst(m_sockets))
        ::shutdown(socket, SHUT_RDWR);
}

void CancelToken::reset()
{
    std::lock_guard<std::mutex> locker(registryLock());
    uint64_t value = 0;
    // Draining the counter to zero stops poll from reporting it readable. The descriptor is
    // non-blocking, so reading an unsignalled token simply fails.
    [[maybe_unused]] const ssize_t read = ::read(m_wakeFd, &value, sizeof value);
    m_cancelled.store(false, std::memory_order_release);
}

bool CancelToken::sleep(int milliseconds) const
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (isCancelled())
            return false;
        // The time left is recomputed on each pass, so an interrupted poll waits only for the
        // rest: in a 100 ms sleep woken at 30 ms, poll waits 70.
        const int left = milliseconds - int(timer.elapsed());
        if (left <= 0)
            return true;
        pollfd fd{m_wakeFd, POLLIN, 0};
        // A wake through the eventfd loops back to the flag check. Any other poll error ends the
        // wait early.
        if (::poll(&fd, 1, left) < 0 && errno != EINTR)
            return !isCancelled();
    }
}

CancelToken::Scope::Scope(CancelToken *token) : m_previous(t_current)
{
    t_current = token;
}

CancelToken::Scope::~Scope()
{
    t_current = m_previous;
}

CancelToken *CancelToken::current()
{
    return t_current;
}

void CancelToken::track(Sockets::Handle socket)
{
    CancelToken *token = t_current;
    if (!token || socket < 0)
        return;
    std::lock_guard<std::mutex> locker(registryLock());
    owners().insert(socket, token);
    token->m_sockets.append(socket);
    // A stop that came first still reaches this socket.
    if (token->isCancelled())
        ::shutdown(socket, SHUT_RDWR);
}

void CancelToken::untrack(Sockets::Handle socket)
{
    if (socket < 0)
        return;
    std::lock_guard<std::mutex> locker(registryLock());
    // take() drops the mapping. It finds nothing if the socket was made without a token, or if its
    // token was already destroyed.
    CancelToken *token = owners().take(socket);
    if (token)
        token->m_sockets.removeOne(socket);
}
