#include "admin/CFormatCommand.h"

namespace {
constexpr int kSendTimeoutMs = 3000;
constexpr int kReceiveTimeoutMs = 10000;
constexpr int kUnknownStatus = -4;
} // namespace

CFormatCommand::CFormatCommand(const QString &ip)
{
    open(ip, QStringLiteral("FORMAT"), kConnectTimeoutMs);
}

int CFormatCommand::formatCard(const QString &parameter)
{
    QStringList lines;
    switch (exchange(parameter + QLatin1String("\n\n\n\n"), kSendTimeoutMs, kReceiveTimeoutMs,
                     &lines)) {
    case Exchange::NotSent:
        return ResultCode::NotSent;
    case Exchange::NoReply:
        return ResultCode::NoReply;
    case Exchange::Ok:
        break;
    }
    const QString &status = lines.first();
    if (status == QLatin1String("ok"))
        return ResultCode::Ok;
    if (status == QLatin1String("busy"))
        return ResultCode::Busy;
    if (status == QLatin1String("err")) {
        if (lines.size() > 1 && lines.at(1) == QLatin1String("CMDNOFOUND"))
            return ResultCode::UnknownCommand;
        // A missing or unreadable number must not come out as 0, which reads as success.
        return deviceError(lines);
    }
    return kUnknownStatus;
}
