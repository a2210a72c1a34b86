#include "link/CDelCommand.h"

namespace {
constexpr int kSendTimeoutMs = 3000;
constexpr int kReceiveTimeoutMs = 10000;
constexpr int kRefused = -4;
} // namespace

CDelCommand::CDelCommand(const QString &ip, const QStringList &pathLines) : m_pathLines(pathLines)
{
    open(ip, QStringLiteral("DEL"), kConnectTimeoutMs);
}

int CDelCommand::deletePaths()
{
    QStringList lines;
    switch (exchange(m_pathLines.join(QString()), kSendTimeoutMs, kReceiveTimeoutMs, &lines)) {
    case Exchange::NotSent:
        return ResultCode::NotSent;
    case Exchange::NoReply:
        return ResultCode::NoReply;
    case Exchange::Ok:
        break;
    }
    const QString &status = lines.first();
    if (status == QLatin1String("busy"))
        return ResultCode::Busy;
    if (status == QLatin1String("err"))
        return deviceError(lines);
    if (status == QLatin1String("ok"))
        return ResultCode::Ok;
    return kRefused;
}
