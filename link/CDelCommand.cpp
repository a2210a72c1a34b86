/*
 * Deletes device files and folders with one DEL request: the path lines are checked locally, sent
 * as one body, and the first reply line picks Ok or NotOk.
 */
#include "link/CDelCommand.h"

#include "link/DevicePath.h"

namespace {
constexpr int kSendTimeoutMs = 3000;
constexpr int kReceiveTimeoutMs = 10000;
} // namespace

CDelCommand::CDelCommand(const QString &ip, const QStringList &pathLines) : m_pathLines(pathLines)
{
    open(ip, QStringLiteral("DEL"), kConnectTimeoutMs);
}

Result CDelCommand::deletePaths()
{
    if (const int refused = DevicePath::checkLines(m_pathLines))
        return refused;
    QStringList lines;
    // Joined with no separator, so each line must bring its own line end.
    const Result result =
        request(m_pathLines.join(QString()), kSendTimeoutMs, kReceiveTimeoutMs, &lines);
    if (result != ResultCode::Ok)
        return result;
    if (lines.first() == QLatin1String("ok"))
        return ResultCode::Ok;
    return ResultCode::NotOk;
}
