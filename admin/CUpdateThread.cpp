#include "admin/CUpdateThread.h"

#include "platform/Sockets.h"

#include <QFile>
#include <QtEndian>

#include <limits>
#include <memory>

namespace {

constexpr int kConnectTimeoutMs = 2000;
constexpr int kSendTimeoutMs = 2000;
constexpr int kPortTimeoutMs = 4000;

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
    stop();
}

void CUpdateThread::setTarget(const QString &ip, const QString &filePath)
{
    Q_ASSERT(!isRunning());
    m_ip = ip;
    m_filePath = filePath;
}

void CUpdateThread::startUpdate()
{
    if (isRunning())
        return;
    m_stop.store(false, std::memory_order_release);
    start();
}

void CUpdateThread::stop()
{
    m_stop.store(true, std::memory_order_release);
    quit();
    wait();
}

QString CUpdateThread::statusText(int status, int value)
{
    if (status < 0)
        return tr("升级过程错误：%1.重新尝试。").arg(value);
    if (status == Progress)
        return tr("正在更新,进度：%1%").arg(value);
    if (status == Done)
        return tr("设备升级完成。重启目标设备以生效。");
    return QString();
}

void CUpdateThread::run()
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        emit ReportStatus(Failed, CannotOpenFile);
        return;
    }
    const qint64 size = file.size();
    // The request carries the size in 32 bits.
    if (size <= 0 || size > std::numeric_limits<qint32>::max()) {
        emit ReportStatus(Failed, EmptyFile);
        return;
    }

    quint16 dataPort = 0;
    {
        SocketGuard request;
        request.handle = Sockets::connectCommand(m_ip, kUpdatePort, kConnectTimeoutMs);
        if (request.handle == Sockets::kInvalid) {
            emit ReportStatus(Failed, CannotConnect);
            return;
        }
        uchar bytes[12];
        qToLittleEndian<quint32>(kRequestMagic, bytes);
        qToLittleEndian<qint32>(1, bytes + 4);
        qToLittleEndian<quint32>(quint32(size), bytes + 8);
        if (!Sockets::setSendTimeout(request.handle, kSendTimeoutMs) ||
            Sockets::sendAll(request.handle, reinterpret_cast<const char *>(bytes), 12) != 12) {
            emit ReportStatus(Failed, RequestNotSent);
            return;
        }
        uchar port[4] = {};
        if (Sockets::setReceiveTimeout(request.handle, kPortTimeoutMs) &&
            Sockets::receiveAll(request.handle, reinterpret_cast<char *>(port), 4) == 4)
            dataPort = quint16(qFromLittleEndian<quint32>(port) & 0xffff);
    }
    if (dataPort == 0) {
        emit ReportStatus(Failed, NoDataPort);
        return;
    }
    if (stopRequested())
        return;

    SocketGuard data;
    data.handle = Sockets::connectTcp(m_ip, dataPort, kConnectTimeoutMs);
    if (data.handle == Sockets::kInvalid) {
        emit ReportStatus(Failed, CannotConnectData);
        return;
    }
    if (!Sockets::setSendTimeout(data.handle, kSendTimeoutMs)) {
        emit ReportStatus(Failed, DataNotSent);
        return;
    }

    std::unique_ptr<char[]> buffer(new char[kChunkBytes]);
    qint64 sent = 0;
    for (;;) {
        if (stopRequested())
            return;
        // Never more than the size announced, even if the file grows meanwhile.
        const qint64 wanted = qMin<qint64>(kChunkBytes, size - sent);
        const qint64 got = wanted > 0 ? file.read(buffer.get(), wanted) : 0;
        if (got < 0 || (got == 0 && sent < size)) {
            // Unreadable or shrunk under us: the device did not get the image it was promised.
            emit ReportStatus(Failed, CannotOpenFile);
            return;
        }
        if (got == 0) {
            Sockets::close(data.handle);
            emit ReportStatus(Done, kDoneValue);
            return;
        }
        if (Sockets::sendAll(data.handle, buffer.get(), got) != got) {
            emit ReportStatus(Failed, DataNotSent);
            return;
        }
        sent += got;
        emit ReportStatus(Progress, int(sent * 100 / size));
    }
}
