/*
 * Creates device folders and empty files, and asks the device to accept an upload, as NF requests.
 * Each request carries a path, a size and three times in seconds since the epoch. requestUpload
 * returns the device's data port for the transfer, or a ResultCode. Paths are checked locally
 * first, and a refused path is returned without anything being sent.
 */
#include "link/CNewFileCommand.h"

#include "link/DevicePath.h"
#include "link/DevicePorts.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

constexpr int kSendTimeoutMs = 2000;
constexpr int kCreateReceiveTimeoutMs = 10000;
constexpr int kUploadReceiveTimeoutMs = 8000;

QString now()
{
    return QString::number(QDateTime::currentSecsSinceEpoch());
}

QString fileTime(const QDateTime &time)
{
    return QString::number(CNewFileCommand::deviceTime(time));
}

} // namespace

quint32 CNewFileCommand::deviceTime(const QDateTime &time)
{
    const qint64 seconds = time.isValid() ? time.toSecsSinceEpoch() : -1;
    // An invalid time, one before the epoch or one past kNoTime all come out as kNoTime.
    if (seconds < 0 || seconds > qint64(kNoTime))
        return kNoTime;
    return quint32(seconds);
}

CNewFileCommand::CNewFileCommand(const QString &ip)
{
    open(ip, QStringLiteral("NF"), kConnectTimeoutMs);
}

Result CNewFileCommand::makeFolder(const QString &path)
{
    // A folder path must end with "/", and a file path must not. A mismatch returns LocalFile
    // before anything is sent.
    if (!path.endsWith(QLatin1Char('/')))
        return ResultCode::LocalFile;
    return create(path);
}

Result CNewFileCommand::makeEmptyFile(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return ResultCode::LocalFile;
    return create(path);
}

Result CNewFileCommand::create(const QString &path)
{
    if (const int refused = DevicePath::check(path))
        return refused;
    // Each time is read anew, as the device expects.
    const QString text = path + QLatin1String("\n0\n") + now() + QLatin1Char('\n') + now() +
                         QLatin1Char('\n') + now() + QLatin1Char('\n');
    QStringList lines;
    const Result result = request(text, kSendTimeoutMs, kCreateReceiveTimeoutMs, &lines);
    if (result != ResultCode::Ok)
        return result;
    if (lines.first() == QLatin1String("ok"))
        return ResultCode::Ok;
    return ResultCode::UnexpectedReply;
}

Result CNewFileCommand::requestUpload(const QString &localPath, const QString &devicePath)
{
    if (const int refused = DevicePath::check(devicePath))
        return refused;
    const QFileInfo info(localPath);
    // An unreadable file would leave an empty file on the device that is never filled.
    if (localPath.isEmpty() || !info.exists() || info.isDir() || !info.isReadable())
        return ResultCode::LocalFile;
    if (info.size() == 0)
        return makeEmptyFile(devicePath);

    const QString text = devicePath + QLatin1Char('\n') +
                         QString::number(quint32(quint64(info.size()) & 0xffffffffu)) +
                         QLatin1Char('\n') + fileTime(info.lastRead()) + QLatin1Char('\n') +
                         fileTime(info.lastModified()) + QLatin1Char('\n') +
                         fileTime(info.birthTime()) + QLatin1Char('\n');
    QStringList lines;
    const Result result = request(text, kSendTimeoutMs, kUploadReceiveTimeoutMs, &lines);
    if (result != ResultCode::Ok)
        return result;
    if (lines.first() != QLatin1String("ok") || lines.size() < 2)
        return ResultCode::UnexpectedReply;
    // Without a usable port the upload could not go anywhere: never report it as success.
    bool ok = false;
    // The text is trimmed and read as 64 bits, so isDataPort sees the number the device sent
    // before it is narrowed to int.
    const qint64 port = lines.at(1).trimmed().toLongLong(&ok);
    if (!ok)
        return ResultCode::UnexpectedReply;
    if (!DevicePorts::isDataPort(port))
        return ResultCode::BadDataPort;
    // A port that passed the check becomes the result, which sets it apart from the ResultCode
    // values.
    return int(port);
}
