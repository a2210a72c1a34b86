/*
 * Opens a link under the query's tag, sends the fixed request, and checks the reply line by line,
 * with the same time-out for sending and receiving.
 */
#include "admin/CQueryCommand.h"

namespace {
constexpr int kTimeoutMs = 2000;
} // namespace

CQueryCommand::CQueryCommand(const QString &ip, const QString &tag)
{
    open(ip, tag, kConnectTimeoutMs);
}

int CQueryCommand::queryFields(int fieldCount, QStringList *fields)
{
    QStringList lines;
    const Exchange done = exchange(QStringLiteral("dd\n\n"), kTimeoutMs, kTimeoutMs, &lines);
    if (done != Exchange::Ok)
        return failureOf(done);
    // The empty piece after the last line feed is dropped: "ok\na\n" counts as two lines, not
    // three.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < fieldCount + 1)
        return ResultCode::NoReply;
    if (lines.first() != QLatin1String("ok"))
        return ResultCode::NotOk;
    lines.removeFirst();
    *fields = lines;
    return ResultCode::Ok;
}
