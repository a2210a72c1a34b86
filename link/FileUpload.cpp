#include "link/FileUpload.h"

#include "link/CNewFileCommand.h"
#include "link/UploadLanding.h"
#include "platform/CancelToken.h"
#include "platform/LocalNames.h"
#include "platform/Sockets.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why a local file could not be opened: a missing permission or an over-long name in its
// own words, anything else (a file gone, an I/O error) as unreadable.
int unreadable(int error)
{
    if (error == EACCES || error == EPERM || error == ENAMETOOLONG)
        return ResultCode::fromErrno(error);
    return ResultCode::LocalUnreadable;
}

} // namespace

FileUpload::FileUpload(const QString &ip, Stopped stopped) : m_ip(ip), m_stopped(std::move(stopped))
{
    m_portRequest = [](const QString &address, const QString &localPath,
                       const QString &devicePath) {
        return CNewFileCommand(address).requestUpload(localPath, devicePath);
    };
    m_opener = &FileUpload::openRegular;
}

int FileUpload::openRegular(const QString &path, std::unique_ptr<QIODevice> *file)
{
    if (path.isEmpty())
        return ResultCode::LocalFile;
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0) {
        const int error = errno;
        // A name that is not UTF-8 exists under other bytes than the ones asked for.
        if (error == ENOENT && LocalNames::namesNonUtf8Entry(path))
            return ResultCode::LocalNameNotUtf8;
        return unreadable(error);
    }
    if (S_ISDIR(info.st_mode))
        return ResultCode::LocalFile;
    if (!S_ISREG(info.st_mode))
        return ResultCode::NotRegularFile;
    // O_NONBLOCK: should the name have been swapped for a FIFO since the check, open() must
    // still return at once rather than wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return unreadable(errno);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ResultCode::NotRegularFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto opened = std::make_unique<QFile>();
    if (!opened->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ResultCode::LocalUnreadable;
    }
    *file = std::move(opened);
    return ResultCode::Ok;
}

FileUpload::Outcome FileUpload::send(const QString &localPath, const QString &devicePath,
                                     char *buffer)
{
    Outcome outcome;
    std::unique_ptr<QIODevice> file;
    outcome.code = m_opener(localPath, &file);
    if (!outcome.ok())
        return outcome;
    const qint64 size = file->size();
    outcome.size = size;
    if (size > kMaxFileBytes) {
        outcome.code = ResultCode::TooLarge;
        return outcome;
    }
    ContentHash hash;
    if (size == 0) {
        outcome.step = Step::EmptyFile;
        outcome.code = CNewFileCommand(m_ip).makeEmptyFile(devicePath);
        if (outcome.ok())
            outcome.sha256 = hash.result();
        return outcome;
    }
    // A file that cannot be read must never replace the device's copy with nothing: read
    // before asking the device for anything.
    outcome.step = Step::FirstRead;
    const qint64 firstPiece = file->read(buffer, qMin(kPieceBytes, size));
    if (firstPiece <= 0) {
        outcome.code = ResultCode::LocalUnreadable;
        return outcome;
    }
    // Hashed while it is sent; the buffer stays as it is until the next read.
    hash.addLater(buffer, firstPiece);

    outcome.step = Step::Request;
    const Result port = m_portRequest(m_ip, localPath, devicePath);
    if (m_stopped()) {
        outcome.code = ResultCode::Cancelled;
        return outcome;
    }
    if (port.failed()) {
        outcome.code = port;
        return outcome;
    }
    outcome.sentMtime = CNewFileCommand::deviceTime(QFileInfo(localPath).lastModified());
    const Outcome sent = sendData(*file, size, firstPiece, port.code(), buffer, hash);
    outcome.step = sent.step;
    outcome.sha256 = sent.sha256;
    // A stop may have cut the connection short: that is no failure of the device.
    outcome.code = !sent.ok() && m_stopped() ? Result(ResultCode::Cancelled) : sent.code;
    if (outcome.code == ResultCode::Cancelled && sent.arrived)
        outcome.arrived = UploadLanding(m_ip).arrived(devicePath, localPath);
    return outcome;
}

FileUpload::Outcome FileUpload::sendData(QIODevice &file, qint64 size, qint64 firstPiece, int port,
                                         char *buffer, ContentHash &hash)
{
    Outcome outcome;
    outcome.size = size;
    outcome.step = Step::Connect;
    Sockets::Handle socket =
        Sockets::connectTcp(m_ip, quint16(port), kDataConnectTimeoutMs, /*keepNonBlocking=*/true);
    if (socket == Sockets::kInvalid) {
        outcome.code = ResultCode::NotSent;
        return outcome;
    }
    // A stop ends this connection with a reset (abort below) and wakes its waits through the
    // stop token: the token's shut-down would first end it gracefully, and the device would
    // complete the file from the bytes it already has.
    CancelToken::untrack(socket);
    outcome.step = Step::Data;
    IdleWatch idle(m_idleLimitMs);
    progressed(idle);
    const auto giveUp = [&] { return m_stopped() || idle.expired(); };

    qint64 sent = 0;
    qint64 piece = firstPiece;
    for (;;) {
        for (qint64 offset = 0; offset < piece; offset += kBlockBytes) {
            const qint64 length = qMin(kBlockBytes, piece - offset);
            const qint64 done =
                Sockets::sendBlock(socket, buffer + offset, length, kSendWaitMs, giveUp);
            if (done != length) {
                if (done < 0)
                    outcome.code = m_stopped() ? ResultCode::Cancelled : ResultCode::Stalled;
                else
                    outcome.code = ResultCode::NotSent; // the connection was cut
                // The device must not take the bytes so far for a whole file.
                Sockets::abort(socket);
                return outcome;
            }
            progressed(idle);
            if (m_sent)
                m_sent(length);
        }
        sent += piece;
        if (sent == size)
            break;
        if (m_stopped()) {
            Sockets::abort(socket);
            outcome.code = ResultCode::Cancelled;
            return outcome;
        }
        // Never more than the size the device was told: it keeps no count of its own.
        hash.wait();
        piece = file.read(buffer, qMin(kPieceBytes, size - sent));
        if (piece <= 0) {
            Sockets::abort(socket);
            outcome.code = ResultCode::LocalShrank;
            return outcome;
        }
        hash.addLater(buffer, piece);
    }
    outcome.sha256 = hash.result();
    outcome.code = awaitDelivery(socket, idle);
    if (outcome.ok()) {
        Sockets::close(socket);
        return outcome;
    }
    // Bytes not yet taken are dropped with the reset; those taken may have been enough.
    Sockets::abort(socket);
    // Here: every byte left this PC before the stop, so the device may hold the file whole.
    outcome.arrived = outcome.code == ResultCode::Cancelled;
    return outcome;
}

void FileUpload::progressed(IdleWatch &idle) const
{
    idle.progressed();
    if (m_alive)
        m_alive();
}

Result FileUpload::awaitDelivery(int socket, IdleWatch &idle) const
{
    int pauseMs = 1;
    qint64 left = Sockets::unacknowledged(socket);
    // Unknown (-1): no way to tell, as with a plain close.
    while (left > 0) {
        if (m_stopped())
            return ResultCode::Cancelled;
        if (idle.expired())
            return ResultCode::Stalled;
        // Readable: the device closed or reset the connection (or sent what it should not).
        const Sockets::Wait wait = Sockets::waitReadable(socket, pauseMs);
        if (wait == Sockets::Wait::Failed)
            return m_stopped() ? ResultCode::Cancelled : ResultCode::NotSent;
        if (wait == Sockets::Wait::Ready) {
            char byte = 0;
            const Sockets::IoResult read = Sockets::receiveSome(socket, &byte, 1);
            if (read.bytes == 0 && read.error == Sockets::IoError::None)
                return Sockets::unacknowledged(socket) == 0 ? Result(ResultCode::Ok)
                                                            : Result(ResultCode::NotSent);
            if (read.bytes == 0 && read.error != Sockets::IoError::TimedOut)
                return ResultCode::NotSent; // reset
        }
        const qint64 now = Sockets::unacknowledged(socket);
        if (now < left)
            progressed(idle);
        left = now;
        pauseMs = qMin(kDeliveryPollMs, pauseMs * 2);
    }
    return ResultCode::Ok;
}
