#include "admin/CUpdateThread.h"

#include "actions/CommandJournal.h"
#include "admin/AdminLog.h"
#include "journal/TransferJournal.h"
#include "link/FileUpload.h"
#include "link/ResultCode.h"
#include "platform/ThreadStop.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <limits>
#include <memory>

namespace {

constexpr int kConnectTimeoutMs = 2000;
constexpr int kSendTimeoutMs = 2000;
constexpr int kPortTimeoutMs = 4000;
constexpr int kStopped = -1;
// A stopped run leaves at once: a socket call it sits in returns when the stop is asked for.
constexpr unsigned long kStopMs = 3000;

// Closes the socket when the run leaves its scope, whichever way.
struct SocketGuard
{
    Sockets::Handle handle = Sockets::kInvalid;
    ~SocketGuard() { Sockets::close(handle); }
};

} // namespace

CUpdateThread::CUpdateThread(QObject *parent) : QThread(parent) {}

CUpdateThread::~CUpdateThread()
{
    ThreadStop::beforeDelete(this, stopRequest());
}

void CUpdateThread::setTarget(const QString &ip, const QString &filePath, const QByteArray &image)
{
    Q_ASSERT(!isRunning());
    m_ip = ip;
    m_filePath = filePath;
    m_image = image;
}

bool CUpdateThread::startUpdate()
{
    // A run that has reported its outcome is only returning: join it before the next.
    if (!ThreadStop::join(this, ThreadStop::kEndingMs, lcAdmin(),
                          QStringLiteral("the last update run")))
        return false;
    m_stop.store(false, std::memory_order_release);
    m_token.reset();
    start();
    return true;
}

ThreadStop::Request CUpdateThread::stopRequest()
{
    return ThreadStop::Request(lcAdmin(), QStringLiteral("a stopped update"), kStopMs)
        .setting(&m_stop)
        .cancelling(&m_token)
        .quittingLoop();
}

void CUpdateThread::requestStop()
{
    ThreadStop::ask(this, stopRequest());
}

bool CUpdateThread::stop()
{
    return ThreadStop::stop(this, stopRequest());
}

QString CUpdateThread::statusText(int status, int value)
{
    if (status < 0)
        return tr("升级过程错误：%1.重新尝试。")
            .arg(ResultCode::withReason(value, resultOf(value)));
    if (status == Progress)
        return tr("正在更新,进度：%1%").arg(value);
    if (status == Done)
        return tr("设备升级完成。重启目标设备以生效。");
    return QString();
}

QString CUpdateThread::reportText(int status, int value) const
{
    if (status == Failed && value == NotConfirmed) {
        QMutexLocker locker(&m_verdictLock);
        return m_verdict.text;
    }
    return statusText(status, value);
}

Result CUpdateThread::resultOf(int failure)
{
    switch (failure) {
    case CannotOpenFile:
        return ResultCode::LocalUnreadable;
    case EmptyFile:
        return ResultCode::LocalFile;
    case NoDataPort:
    case NotClosed:
        return ResultCode::NoReply;
    case Stalled:
        return ResultCode::Stalled;
    case NotConfirmed:
        return ResultCode::WrongDevice;
    default: // no connection, or one that broke
        return ResultCode::NotSent;
    }
}

void CUpdateThread::run()
{
    QElapsedTimer clock;
    clock.start();
    const int result = runExchange();
    journal(result, clock.elapsed());
    if (result == kStopped || stopRequested())
        return;
    if (result != 0) {
        qCWarning(lcAdmin).noquote()
            << QStringLiteral("UPDATE %1 failed after %2 ms: step %3")
                   .arg(m_ip, QString::number(clock.elapsed()), QString::number(result));
        emit ReportStatus(Failed, result);
    } else {
        emit ReportStatus(Done, kDoneValue);
    }
}

int CUpdateThread::runExchange()
{
    CancelToken::Scope scope(&m_token);
    std::unique_ptr<QIODevice> file;
    if (!m_image.isEmpty()) {
        auto checked = std::make_unique<QBuffer>();
        checked->setData(m_image);
        checked->open(QIODevice::ReadOnly);
        file = std::move(checked);
    } else if (FileUpload::openRegular(m_filePath, &file) != ResultCode::Ok) {
        // Never a FIFO: its open or read would wait for a writer for good.
        return CannotOpenFile;
    }
    const qint64 size = file->size();
    // The request carries the size in 32 bits.
    if (size <= 0 || size > std::numeric_limits<qint32>::max())
        return EmptyFile;
    quint16 dataPort = 0;
    int result = confirmDevice();
    if (result == 0)
        result = requestDataPort(size, &dataPort);
    if (result == 0)
        result = sendImage(*file, size, dataPort);
    // An image the device took whole is an update done, whenever the stop came.
    return result != 0 && stopRequested() ? kStopped : result;
}

void CUpdateThread::journal(int result, qint64 durationMs) const
{
    Result outcome = result == kStopped ? Result(ResultCode::Cancelled)
                     : result == 0      ? Result()
                                        : resultOf(result);
    if (result == NotConfirmed) {
        QMutexLocker locker(&m_verdictLock);
        outcome = m_verdict.result;
    }
    JournalRecord record = CommandJournal::record(
        JournalRecord::Action::FirmwareUpdate, m_deviceCode, m_ip, QString(), outcome, durationMs,
        result > 0 ? reportText(Failed, result) : QString());
    const QFileInfo image(m_filePath);
    record.localPath = QDir::cleanPath(image.absoluteFilePath());
    record.size = image.isFile() ? image.size() : -1;
    TransferJournal::write(record);
}

int CUpdateThread::confirmDevice()
{
    // Another machine's firmware can leave a device that no longer starts.
    const AnsweringDevice::Verdict verdict = AnsweringDevice::confirm(m_ip, m_expected);
    QMutexLocker locker(&m_verdictLock);
    m_verdict = verdict;
    return verdict.isOk() ? 0 : NotConfirmed;
}

int CUpdateThread::requestDataPort(qint64 size, quint16 *port)
{
    SocketGuard request;
    request.handle = Sockets::connectCommand(m_ip, kUpdatePort, kConnectTimeoutMs);
    if (request.handle == Sockets::kInvalid)
        return CannotConnect;
    uchar bytes[12];
    qToLittleEndian<quint32>(kRequestMagic, bytes);
    qToLittleEndian<qint32>(1, bytes + 4);
    qToLittleEndian<quint32>(quint32(size), bytes + 8);
    if (!Sockets::setSendTimeout(request.handle, kSendTimeoutMs) ||
        Sockets::sendAll(request.handle, reinterpret_cast<const char *>(bytes), 12) != 12)
        return RequestNotSent;
    uchar answer[4] = {};
    if (Sockets::setReceiveTimeout(request.handle, kPortTimeoutMs) &&
        Sockets::receiveAll(request.handle, reinterpret_cast<char *>(answer), 4) == 4)
        *port = quint16(qFromLittleEndian<quint32>(answer) & 0xffff);
    return *port == 0 ? NoDataPort : 0;
}

int CUpdateThread::sendImage(QIODevice &file, qint64 size, quint16 port)
{
    if (stopRequested())
        return kStopped;
    SocketGuard data;
    // Non-blocking, so that every wait for the device is one that the idle limit bounds.
    data.handle = Sockets::connectTcp(m_ip, port, kConnectTimeoutMs, true);
    if (data.handle == Sockets::kInvalid)
        return CannotConnectData;
    // A stop wakes the waits through the token but must not end the connection gracefully
    // as the token's shut-down does: the device would complete the image from what it has.
    CancelToken::untrack(data.handle);
    const int result = sendAll(data.handle, file, size);
    // Anything short of the device's own close: a reset, so that it keeps nothing.
    if (result != 0)
        Sockets::abort(data.handle);
    return result;
}

int CUpdateThread::sendAll(Sockets::Handle socket, QIODevice &file, qint64 size)
{
    std::unique_ptr<char[]> buffer(new char[kChunkBytes]);
    qint64 sent = 0;
    while (sent < size) {
        if (stopRequested())
            return kStopped;
        // Never more than the size announced, even if the file grows meanwhile.
        const qint64 got = file.read(buffer.get(), qMin<qint64>(kChunkBytes, size - sent));
        // Unreadable or shrunk under us: the device did not get the image it was promised.
        if (got <= 0)
            return CannotOpenFile;
        const int result = sendChunk(socket, buffer.get(), got);
        if (result != 0)
            return result;
        sent += got;
        emit ReportStatus(Progress, int(sent * 100 / size));
    }
    return awaitClose(socket);
}

int CUpdateThread::sendChunk(Sockets::Handle socket, const char *data, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const Sockets::Wait wait = Sockets::waitWritable(socket, m_idleTimeoutMs);
        if (wait == Sockets::Wait::TimedOut)
            return Stalled;
        if (wait == Sockets::Wait::Failed)
            return m_token.isCancelled() ? kStopped : DataNotSent;
        const Sockets::IoResult result = Sockets::sendSome(socket, data + done, length - done);
        if (result.bytes > 0)
            done += result.bytes;
        else if (result.error != Sockets::IoError::TimedOut)
            return m_token.isCancelled() ? kStopped : DataNotSent;
    }
    return 0;
}

int CUpdateThread::awaitClose(Sockets::Handle socket)
{
    // The device closes once it holds the whole image. A reset instead means it dropped
    // bytes it had not read; silence means it never finished.
    if (!Sockets::shutdownWrite(socket))
        return DataNotSent;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int left = m_closeTimeoutMs - int(clock.elapsed());
        if (left <= 0)
            return NotClosed;
        const Sockets::Wait wait = Sockets::waitReadable(socket, left);
        if (wait == Sockets::Wait::TimedOut)
            return NotClosed;
        if (wait == Sockets::Wait::Failed)
            return m_token.isCancelled() ? kStopped : DataNotSent;
        char scrap[256];
        const Sockets::IoResult result = Sockets::receiveSome(socket, scrap, sizeof scrap);
        if (result.bytes == 0 && result.error == Sockets::IoError::None)
            return 0;
        if (result.bytes == 0 && result.error != Sockets::IoError::TimedOut)
            return m_token.isCancelled() ? kStopped : DataNotSent;
    }
}
