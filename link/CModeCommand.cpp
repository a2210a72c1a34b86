#include "link/CModeCommand.h"

namespace {
constexpr int kTimeoutMs = 2000;
} // namespace

CModeCommand::CModeCommand(const QString &ip)
{
    open(ip, QStringLiteral("MODE"), kConnectTimeoutMs);
}

Result CModeCommand::setUdiskMode(int mode)
{
    // The device knows these three modes only; anything else is not sent.
    if (mode != 1 && mode != 0 && mode != -1)
        return ResultCode::NotSent;
    const QString text = QLatin1String("AA\n") + QString::number(mode) + QLatin1String("\n\n");
    QStringList lines;
    const Result result = request(text, kTimeoutMs, kTimeoutMs, &lines);
    if (result != ResultCode::Ok)
        return result;
    // Any word but "ok" carries the device's number, as "err" does.
    if (lines.first() != QLatin1String("ok"))
        return deviceError(lines);
    if (lines.size() < 2)
        return ResultCode::UnexpectedMode;
    if (lines.at(1) == QLatin1String("1"))
        return 1;
    if (lines.at(1) == QLatin1String("0"))
        return 0;
    return ResultCode::UnexpectedMode;
}
