/*
 * Sends one "RF" request naming a device path and turns the device's "ok" reply into a
 * DownloadDescriptor holding size, data port, three times and the path.
 */
#include "link/CReadFileCommand.h"

#include "link/DevicePath.h"
#include "link/DevicePorts.h"

namespace {
constexpr int kTimeoutMs = 2000;
} // namespace

CReadFileCommand::CReadFileCommand(const QString &ip)
{
    open(ip, QStringLiteral("RF"), kConnectTimeoutMs);
}

Result CReadFileCommand::requestDownload(const QString &devicePath, DownloadDescriptor *descriptor)
{
    if (const int refused = DevicePath::check(devicePath))
        return refused;
    QStringList lines;
    const Result requested =
        request(devicePath + QLatin1String("\n\n\n"), kTimeoutMs, kTimeoutMs, &lines);
    if (requested != ResultCode::Ok)
        return requested;
    // request() returns Ok only after a body was split into lines, so first() exists; the six
    // lines are the status, size, port and three times.
    if (lines.first() != QLatin1String("ok") || lines.size() < 6)
        return ResultCode::UnexpectedReply;

    // A size or port that is not a number would make the transfer write a wrong file.
    bool sizeOk = false;
    bool portOk = false;
    const quint32 size = lines.at(1).trimmed().toUInt(&sizeOk);
    // The port is read wider than its field, so isDataPort judges the number as the device sent
    // it.
    const qint64 port = lines.at(2).trimmed().toLongLong(&portOk);
    if (!sizeOk || !portOk)
        return ResultCode::UnexpectedReply;
    if (!DevicePorts::isDataPort(port))
        return ResultCode::BadDataPort;

    // Filled in a local and copied at the end, so *descriptor is left untouched on every failure
    // path.
    DownloadDescriptor result;
    result.size = size;
    result.port = port;
    // The times are not checked: a line that is no number reads as 0.
    result.time1 = lines.at(3).trimmed().toUInt();
    result.time2 = lines.at(4).trimmed().toUInt();
    result.time3 = lines.at(5).trimmed().toUInt();
    result.path = devicePath;
    *descriptor = result;
    return ResultCode::Ok;
}

Result CReadFileCommand::endedEarly(Sockets::IoError error)
{
    // Only Aborted counts as a reset; every other error is taken as a close.
    return error == Sockets::IoError::Aborted ? ResultCode::ConnectionReset
                                              : ResultCode::UnexpectedReply;
}
