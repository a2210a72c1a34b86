/*
 * Thin POSIX wrappers over IPv4 TCP sockets. Sockets created here are registered with
 * CancelToken::track, and close() unregisters them. Waits poll the socket together with the
 * current CancelToken's wake descriptor, so a stop request ends a wait early. Sends and receives
 * retry on EINTR and map errno to IoError. connectTcp runs a non-blocking connect bounded by its
 * time-out, then restores blocking mode unless asked to keep it.
 */
#include "platform/Sockets.h"

#include "platform/CancelToken.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QElapsedTimer>

namespace Sockets {

namespace {

IoError classify(int error)
{
    switch (error) {
    case EAGAIN:
#if EAGAIN != EWOULDBLOCK
    case EWOULDBLOCK:
#endif
    // EINTR counts as a time-out here, although sendSome and receiveSome retry it before
    // classifying.
    case EINTR:
    case ETIMEDOUT:
        return IoError::TimedOut;
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
    case ENOTCONN:
    case EBADF:
    case ENOTSOCK:
        return IoError::Aborted;
    default:
        return IoError::Other;
    }
}

Wait waitFor(Handle socket, short events, int milliseconds)
{
    if (socket < 0)
        return Wait::Failed;
    // A worker's stop request ends the wait as a failure; the caller asks its token why.
    const CancelToken *token = CancelToken::current();
    if (token && token->isCancelled())
        return Wait::Failed;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The second entry is the token's wake descriptor; without a token, poll watches the
        // socket alone.
        pollfd fds[2] = {{socket, events, 0}, {token ? token->wakeDescriptor() : -1, POLLIN, 0}};
        // The remaining budget is recomputed each round, so EINTR retries do not stretch the
        // total: with 1000 ms and an interruption at 300 ms, the next poll waits 700 ms.
        const int left = qMax(0, milliseconds - int(timer.elapsed()));
        const int rc = ::poll(fds, token ? 2 : 1, left);
        if (rc > 0) {
            // A wake-up is checked first, so a stop request wins even when the socket is also
            // ready.
            if (fds[1].revents != 0)
                return Wait::Failed;
            // Errors and hang-ups count as ready: the next call on the socket reports them.
            return Wait::Ready;
        }
        if (rc == 0)
            return Wait::TimedOut;
        if (errno != EINTR)
            return Wait::Failed;
    }
}

bool setTimeout(Handle socket, int option, int milliseconds)
{
    if (socket < 0)
        return false;
    timeval tv{};
    // For example, 2500 ms becomes 2 s and 500000 µs.
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = (milliseconds % 1000) * 1000;
    return ::setsockopt(socket, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

} // namespace

void initialize() {}

bool parseIpv4(const QString &text, quint32 *addressNetworkOrder)
{
    in_addr address{};
    if (::inet_pton(AF_INET, text.toLatin1().constData(), &address) != 1)
        return false;
    *addressNetworkOrder = address.s_addr;
    return true;
}

bool isUsableIpv4(const QString &text)
{
    quint32 address = 0;
    if (!parseIpv4(text, &address))
        return false;
    // The first octet, in host order: this rejects 0.x.x.x and anything from 224 up.
    const quint32 first = ntohl(address) >> 24;
    return first != 0 && first < 224;
}

Handle createTcp()
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (s < 0)
        return kInvalid;
    CancelToken::track(s);
    return s;
}

void close(Handle &socket)
{
    if (socket >= 0) {
        CancelToken::untrack(socket);
        ::close(socket);
    }
    // Always left invalid, so a second close() does nothing.
    socket = kInvalid;
}

void abort(Handle &socket)
{
    if (socket >= 0) {
        // Linger on with a zero time makes close() send a reset and drop any unsent data.
        const struct linger reset = {1, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    close(socket);
}

qint64 unacknowledged(Handle socket)
{
    int queued = 0;
    // TIOCOUTQ gives the bytes still in the send queue; -1 if the socket is invalid or the call
    // fails.
    if (socket < 0 || ::ioctl(socket, TIOCOUTQ, &queued) != 0)
        return -1;
    return queued;
}

bool setNonBlocking(Handle socket, bool nonBlocking)
{
    const int flags = ::fcntl(socket, F_GETFL, 0);
    if (flags < 0)
        return false;
    const int wanted = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return ::fcntl(socket, F_SETFL, wanted) == 0;
}

bool setSendTimeout(Handle socket, int milliseconds)
{
    return setTimeout(socket, SO_SNDTIMEO, milliseconds);
}

bool setReceiveTimeout(Handle socket, int milliseconds)
{
    return setTimeout(socket, SO_RCVTIMEO, milliseconds);
}

Wait waitWritable(Handle socket, int milliseconds)
{
    return waitFor(socket, POLLOUT, milliseconds);
}
Wait waitReadable(Handle socket, int milliseconds)
{
    return waitFor(socket, POLLIN, milliseconds);
}

bool startConnect(Handle socket, const QString &ipv4, quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (!parseIpv4(ipv4, &address.sin_addr.s_addr))
        return false;
    const int rc = ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address);
    // EINPROGRESS is the normal reply of a non-blocking connect; after EINTR the connection also
    // proceeds in the background, and waitWritable then connectSucceeded decide.
    return rc == 0 || errno == EINPROGRESS || errno == EINTR;
}

bool connectSucceeded(Handle socket)
{
    int error = 0;
    socklen_t length = sizeof error;
    // Once the socket is writable, SO_ERROR holds the outcome of the connect; getpeername then
    // confirms a peer is attached.
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return false;
    if (error != 0)
        return false;
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    return ::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &peerLength) == 0;
}

Handle connectTcp(const QString &ipv4, quint16 port, int timeoutMs, bool keepNonBlocking)
{
    Handle socket = createTcp();
    if (socket < 0)
        return kInvalid;
    // Non-blocking mode must come before connect, so the connect cannot block past timeoutMs; any
    // failed step closes the socket and returns kInvalid.
    if (!setNonBlocking(socket, true) || !startConnect(socket, ipv4, port) ||
        waitWritable(socket, timeoutMs) != Wait::Ready || !connectSucceeded(socket) ||
        (!keepNonBlocking && !setNonBlocking(socket, false))) {
        close(socket);
        return kInvalid;
    }
    return socket;
}

Handle connectCommand(const QString &ipv4, quint16 port, int timeoutMs)
{
    // On failure socket is kInvalid, and setNoDelay then just returns false.
    Handle socket = connectTcp(ipv4, port, timeoutMs);
    // Without it the command still works, only a little later.
    setNoDelay(socket, true);
    return socket;
}

bool setNoDelay(Handle socket, bool on)
{
    const int value = on ? 1 : 0;
    return socket >= 0 && ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) == 0;
}

bool noDelay(Handle socket)
{
    int value = 0;
    socklen_t length = sizeof value;
    return socket >= 0 && ::getsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &value, &length) == 0 &&
           value != 0;
}

bool shutdownWrite(Handle socket)
{
    return socket >= 0 && ::shutdown(socket, SHUT_WR) == 0;
}

IoResult sendSome(Handle socket, const char *data, qint64 length)
{
    ssize_t rc;
    // A signal arriving mid-call is no time-out: without the retry a loop would stop short.
    do {
        // MSG_NOSIGNAL turns a broken connection into EPIPE instead of raising SIGPIPE.
        rc = ::send(socket, data, size_t(length), MSG_NOSIGNAL);
    } while (rc < 0 && errno == EINTR);
    if (rc >= 0)
        return {qint64(rc), IoError::None};
    return {0, classify(errno)};
}

IoResult receiveSome(Handle socket, char *buffer, qint64 length)
{
    ssize_t rc;
    do {
        rc = ::recv(socket, buffer, size_t(length), 0);
    } while (rc < 0 && errno == EINTR);
    if (rc >= 0)
        return {qint64(rc), IoError::None};
    return {0, classify(errno)};
}

qint64 sendAll(Handle socket, const char *data, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const IoResult r = sendSome(socket, data + done, length - done);
        // Stops at the first error or zero-byte send; a return below length tells the caller it
        // fell short.
        if (r.bytes <= 0)
            break;
        done += r.bytes;
    }
    return done;
}

qint64 receiveAll(Handle socket, char *buffer, qint64 length, int readTimeoutMs,
                  const QDeadlineTimer &deadline, IoError *error)
{
    qint64 done = 0;
    IoError why = IoError::None;
    while (done < length) {
        // remainingTime() is -1 for a deadline that never expires and 0 once it has passed.
        const qint64 left = deadline.remainingTime();
        if (left == 0) {
            why = IoError::TimedOut;
            break;
        }
        // Each read waits the smaller of readTimeoutMs and the time left: with 5000 ms and 1200 ms
        // left it waits 1200 ms. qMax(1, …) matters because a zero SO_RCVTIMEO would block without
        // limit.
        const int wait = left < 0 ? readTimeoutMs : int(qMin<qint64>(readTimeoutMs, left));
        if (!setReceiveTimeout(socket, qMax(1, wait))) {
            why = IoError::Other;
            break;
        }
        const IoResult r = receiveSome(socket, buffer + done, length - done);
        // Zero bytes means the peer closed the connection; the error is then None, and the count
        // below length shows it.
        if (r.bytes <= 0) {
            why = r.error;
            break;
        }
        done += r.bytes;
    }
    if (error)
        *error = why;
    return done;
}

// This overload has no deadline and relies on whatever receive time-out the socket already has.
qint64 receiveAll(Handle socket, char *buffer, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const IoResult r = receiveSome(socket, buffer + done, length - done);
        if (r.bytes <= 0)
            break;
        done += r.bytes;
    }
    return done;
}

} // namespace Sockets
