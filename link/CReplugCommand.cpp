/*
 * Sends "RST" with a force flag and maps the reply's first word to a result.
 */
#include "link/CReplugCommand.h"

namespace {
constexpr int kTimeoutMs = 2000;
} // namespace

CReplugCommand::CReplugCommand(const QString &ip)
{
    open(ip, QStringLiteral("RST"), kConnectTimeoutMs);
}

Result CReplugCommand::replug(bool force)
{
    const QString text = force ? QStringLiteral("AA\n1\n\n") : QStringLiteral("AA\n0\n\n");
    QStringList lines;
    const Exchange done = exchange(text, kTimeoutMs, kTimeoutMs, &lines);
    if (done != Exchange::Ok)
        return failureOf(done);
    // exchange() is used rather than request(), so an "err" reply becomes NotOk here, not the
    // device's number.
    if (lines.first() == QLatin1String("busy"))
        return ResultCode::Busy;
    return lines.first() == QLatin1String("ok") ? ResultCode::Ok : ResultCode::NotOk;
}
