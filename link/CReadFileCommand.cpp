#include "link/CReadFileCommand.h"

namespace {
constexpr int kTimeoutMs = 2000;
constexpr int kNotSent = -1;
constexpr int kNoReply = -2;
constexpr int kError = -4;
constexpr int kUnexpectedWord = -5;
constexpr int kShortReply = -6;
constexpr int kBusy = -20;
} // namespace

CReadFileCommand::CReadFileCommand(const QString &ip)
{
    open(ip, QStringLiteral("RF"), kConnectTimeoutMs);
}

int CReadFileCommand::requestDownload(const QString &devicePath, DownloadDescriptor *descriptor)
{
    QStringList lines;
    switch (exchange(devicePath + QLatin1String("\n\n\n"), kTimeoutMs, kTimeoutMs, &lines)) {
    case Exchange::NotSent:
        return kNotSent;
    case Exchange::NoReply:
        return kNoReply;
    case Exchange::Ok:
        break;
    }
    const QString &status = lines.first();
    if (status == QLatin1String("busy"))
        return kBusy;
    if (status == QLatin1String("err"))
        return kError;
    if (status != QLatin1String("ok"))
        return kUnexpectedWord;
    if (lines.size() < 6)
        return kShortReply;

    // A size or port that is not a number would make the transfer write a wrong file.
    bool sizeOk = false;
    bool portOk = false;
    const quint32 size = lines.at(1).trimmed().toUInt(&sizeOk);
    const quint32 port = lines.at(2).trimmed().toUInt(&portOk);
    if (!sizeOk || !portOk || port == 0 || port > 65535)
        return kShortReply;

    DownloadDescriptor result;
    result.size = size;
    result.port = port;
    result.time1 = lines.at(3).trimmed().toUInt();
    result.time2 = lines.at(4).trimmed().toUInt();
    result.time3 = lines.at(5).trimmed().toUInt();
    result.path = devicePath;
    *descriptor = result;
    return ResultCode::Ok;
}
