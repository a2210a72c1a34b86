#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QtGlobal>

// A thin layer over BSD sockets, standing in for the Windows socket calls the protocol
// code is written against. Handles are plain ints (-1: none). Sends never raise SIGPIPE;
// a peer that resets or closes the connection shows as IoError::Aborted, never as a
// condition worth retrying.
namespace Sockets {

using Handle = int;
constexpr Handle kInvalid = -1;

enum class Wait { Ready, TimedOut, Failed };
enum class IoError { None, TimedOut, Aborted, Other };

struct IoResult
{
    qint64 bytes = 0; // > 0 bytes moved; 0 with IoError::None on receive: orderly close
    IoError error = IoError::None;
};

// Once per process, before any socket is made (the socket library start-up).
void initialize();

// Dotted IPv4 text to an address in network byte order; false when it is not one.
bool parseIpv4(const QString &text, quint32 *addressNetworkOrder);
// Whether text is an IPv4 address a single device can have: not 0.0.0.0/8 ("this network"),
// not multicast (224/4) and not reserved or broadcast (240/4, 255.255.255.255 included).
bool isUsableIpv4(const QString &text);

Handle createTcp();
void close(Handle &socket);
// Closes with a reset: data not yet sent is dropped and the peer learns at once that the
// connection is dead (for a stalled transfer, whose close would otherwise wait behind data
// the peer never reads).
void abort(Handle &socket);
bool setNonBlocking(Handle socket, bool nonBlocking);
bool setSendTimeout(Handle socket, int milliseconds);
bool setReceiveTimeout(Handle socket, int milliseconds);

// Waits until the socket can be written or read; repeats on EINTR within the same budget.
Wait waitWritable(Handle socket, int milliseconds);
Wait waitReadable(Handle socket, int milliseconds);

// Starts a non-blocking connect. Returns true when it completed or is in progress.
bool startConnect(Handle socket, const QString &ipv4, quint16 port);
// After waitWritable returned Ready: whether the connect succeeded.
bool connectSucceeded(Handle socket);

// Creates a socket and connects it within the time-out. The returned socket is left
// non-blocking when keepNonBlocking is set, otherwise blocking. kInvalid on any failure
// (a refused connection fails as soon as the refusal arrives).
Handle connectTcp(const QString &ipv4, quint16 port, int timeoutMs, bool keepNonBlocking = false);

// connectTcp for a command connection (one small request, then the answer): with TCP_NODELAY,
// so the request leaves at once instead of after a delayed acknowledgement. Data connections
// use connectTcp, which leaves it off: there the stack packs the 1,024-byte sends into full
// segments, where TCP_NODELAY would send each block as a segment of its own.
Handle connectCommand(const QString &ipv4, quint16 port, int timeoutMs);

// TCP_NODELAY on a TCP socket: set it, and read it back (false on any failure).
bool setNoDelay(Handle socket, bool on);
bool noDelay(Handle socket);

// Bytes handed to the socket that the peer has not acknowledged yet; -1 when unknown.
qint64 unacknowledged(Handle socket);

// Ends the sending direction (the peer reads an orderly end) while the socket still reads.
bool shutdownWrite(Handle socket);

// One send()/recv() call, classified.
IoResult sendSome(Handle socket, const char *data, qint64 length);
IoResult receiveSome(Handle socket, char *buffer, qint64 length);

// Sends length bytes on a non-blocking socket, asking stopped() before each send. A send that
// would block waits up to waitMs for writability first (and asks again); while the socket has
// room nothing waits, so a fast peer costs one call a block. Returns the bytes sent (fewer on
// a dead or failing connection), or -1 when stopped() said so. A slow peer is waited for,
// never given up on: the caller's stop decides.
template<typename Stopped>
qint64 sendBlock(Handle socket, const char *data, qint64 length, int waitMs, Stopped stopped);

// Loops of send()/recv() until everything moved or a call moved nothing; returns the count.
qint64 sendAll(Handle socket, const char *data, qint64 length);
qint64 receiveAll(Handle socket, char *buffer, qint64 length);
// receiveAll on a blocking socket that also ends at the deadline: a peer that trickles a byte
// at a time, each within the per-read time-out, is not waited for without end. error, when
// given, tells why it ended short (Aborted: the peer reset the connection).
qint64 receiveAll(Handle socket, char *buffer, qint64 length, int readTimeoutMs,
                  const QDeadlineTimer &deadline, IoError *error = nullptr);

template<typename Stopped>
qint64 sendBlock(Handle socket, const char *data, qint64 length, int waitMs, Stopped stopped)
{
    qint64 total = 0;
    while (total < length) {
        if (stopped())
            return -1;
        const IoResult result = sendSome(socket, data + total, length - total);
        if (result.bytes > 0) {
            total += result.bytes;
            continue;
        }
        if (result.error != IoError::TimedOut)
            return total;
        // Full: a stop request or a dead connection ends the wait as a failure.
        if (waitWritable(socket, waitMs) == Wait::Failed)
            return total;
    }
    return total;
}

} // namespace Sockets
