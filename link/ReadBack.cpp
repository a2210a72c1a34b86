/*
 * Reads a device file back over a data connection and hashes it without keeping its bytes. read
 * asks CReadFileCommand for a download descriptor, connects to the port it names, and hands the
 * socket to receive. receive fills the two halves of one reused buffer in turn and passes each
 * finished half to ContentHash::addLater. The stop check comes from the constructor's callback, or
 * else from the CancelToken of the thread that built the object. It is asked after the request,
 * after a failed connect, on each pass of the receive loop and after any failure, so a failure
 * that meets a stop reports as Cancelled.
 */
#include "link/ReadBack.h"

#include "link/CReadFileCommand.h"
#include "link/ContentHash.h"
#include "platform/CancelToken.h"
#include "platform/Sockets.h"

namespace {
// Caps the whole double buffer, so each half holds at most half of this.
constexpr qint64 kPieceBytes = 1048576;
} // namespace

ReadBack::ReadBack(const QString &ip, Stopped stopped) : m_ip(ip), m_stopped(std::move(stopped))
{
    if (!m_stopped) {
        // A worker's own stop: the token its thread runs under, if any.
        CancelToken *token = CancelToken::current();
        // The token is captured when the object is built, so it belongs to the constructing thread
        // even if read runs elsewhere. With no token, the object never counts as stopped.
        m_stopped = [token] { return token && token->isCancelled(); };
    }
}

ReadBack::Outcome ReadBack::read(const QString &devicePath)
{
    Outcome outcome;
    DownloadDescriptor descriptor;
    outcome.code = CReadFileCommand(m_ip).requestDownload(devicePath, &descriptor);
    // This is tested before the failure check, so a stop during the request reads as Cancelled
    // whatever the request itself returned.
    if (stopped()) {
        outcome.code = ResultCode::Cancelled;
        return outcome;
    }
    if (outcome.code.failed())
        return outcome;
    outcome.size = descriptor.size;
    // An empty file opens no data connection: the Ok code from the request stands, and the hash is
    // that of zero bytes.
    if (descriptor.size == 0) {
        outcome.sha256 = ContentHash::of(QByteArray());
        return outcome;
    }
    Sockets::Handle socket =
        Sockets::connectTcp(m_ip, quint16(descriptor.port), kDataConnectTimeoutMs, true);
    if (socket == Sockets::kInvalid) {
        outcome.code = stopped() ? ResultCode::Cancelled : ResultCode::NotSent;
        return outcome;
    }
    outcome.code = receive(socket, descriptor.size, &outcome.sha256);
    if (outcome.ok())
        Sockets::close(socket);
    else
        Sockets::abort(socket);
    if (outcome.code.failed() && stopped())
        outcome.code = ResultCode::Cancelled;
    return outcome;
}

Result ReadBack::receive(int socket, qint64 size, QByteArray *sha256)
{
    // The buffer's halves take turns: one is hashed on the hash's helper while the other
    // fills.
    const qint64 halfBytes = (qMin(size, kPieceBytes) + 1) / 2;
    m_buffer.resize(int(2 * halfBytes));
    char *half = m_buffer.data();
    qint64 filled = 0;
    ContentHash hash;
    qint64 received = 0;
    IdleWatch idle(m_idleLimitMs);
    for (;;) {
        if (stopped())
            return ResultCode::Cancelled;
        if (idle.expired())
            return ResultCode::Stalled;
        const Sockets::Wait wait =
            Sockets::waitReadable(socket, qMin(kReceiveWaitMs, m_idleLimitMs));
        if (wait == Sockets::Wait::TimedOut)
            continue;
        if (wait == Sockets::Wait::Failed)
            return ResultCode::NoReply;
        const Sockets::IoResult result =
            Sockets::receiveSome(socket, half + filled, qMin(halfBytes - filled, size - received));
        if (result.bytes <= 0) {
            if (result.error == Sockets::IoError::TimedOut)
                continue;
            return CReadFileCommand::endedEarly(result.error);
        }
        idle.progressed();
        received += result.bytes;
        filled += result.bytes;
        // A half goes to the hash when it is full or when the last byte has arrived. A final
        // partial half is passed with its true length.
        if (filled == halfBytes || received == size) {
            hash.addLater(half, filled);
            half = half == m_buffer.data() ? m_buffer.data() + halfBytes : m_buffer.data();
            filled = 0;
        }
        if (received < size)
            continue;
        // Bytes beyond the announced size mean the copy is not what the request described.
        char extra = 0;
        if (Sockets::receiveSome(socket, &extra, 1).bytes > 0)
            return CReadFileCommand::kTooLong;
        *sha256 = hash.result();
        return ResultCode::Ok;
    }
}
