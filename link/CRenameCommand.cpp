/*
 * Sends one "RN" request carrying the old and the new path, each ended by a newline, and reads
 * only the reply's status word.
 */
#include "link/CRenameCommand.h"

#include "link/DevicePath.h"

namespace {
constexpr int kTimeoutMs = 2000;
} // namespace

CRenameCommand::CRenameCommand(const QString &ip)
{
    open(ip, QStringLiteral("RN"), kConnectTimeoutMs);
}

Result CRenameCommand::renamePath(const QString &oldPath, const QString &newPath)
{
    if (const int refused = DevicePath::check(oldPath))
        return refused;
    if (const int refused = DevicePath::check(newPath))
        return refused;
    const QString text = oldPath + QLatin1Char('\n') + newPath + QLatin1Char('\n');
    QStringList lines;
    const Result result = request(text, kTimeoutMs, kTimeoutMs, &lines);
    if (result != ResultCode::Ok)
        return result;
    // request() has already turned "busy" and "err" into results, so only other words reach this
    // line as NotOk.
    return lines.first() == QLatin1String("ok") ? ResultCode::Ok : ResultCode::NotOk;
}
