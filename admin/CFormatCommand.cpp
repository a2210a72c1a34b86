/*
 * Opens a FORMAT link to the device, sends the parameter, and turns the reply lines into a result,
 * keeping a device that lacks the command apart from one that refused it.
 */
#include "admin/CFormatCommand.h"

namespace {
constexpr int kSendTimeoutMs = 3000;
constexpr int kReceiveTimeoutMs = 10000;
} // namespace

CFormatCommand::CFormatCommand(const QString &ip)
{
    open(ip, QStringLiteral("FORMAT"), kConnectTimeoutMs);
}

Result CFormatCommand::formatCard(const QString &parameter)
{
    QStringList lines;
    const Result result =
        request(parameter + QLatin1String("\n\n\n\n"), kSendTimeoutMs, kReceiveTimeoutMs, &lines);
    // A NoReply whose first two lines are "err" and "CMDNOFOUND" means the device does not know
    // FORMAT at all.
    if (result == ResultCode::NoReply && lines.size() > 1 && lines.at(0) == QLatin1String("err") &&
        lines.at(1) == QLatin1String("CMDNOFOUND"))
        return ResultCode::UnknownCommand;
    if (result != ResultCode::Ok)
        return result;
    return lines.first() == QLatin1String("ok") ? ResultCode::Ok : ResultCode::NotOk;
}
