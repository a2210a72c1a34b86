#include "link/CRenameCommand.h"

namespace {
constexpr int kTimeoutMs = 2000;
} // namespace

CRenameCommand::CRenameCommand(const QString &ip)
{
    open(ip, QStringLiteral("RN"), kConnectTimeoutMs);
}

int CRenameCommand::renamePath(const QString &oldPath, const QString &newPath)
{
    const QString text = oldPath + QLatin1Char('\n') + newPath + QLatin1Char('\n');
    QStringList lines;
    const int result = request(text, kTimeoutMs, kTimeoutMs, &lines);
    if (result != ResultCode::Ok)
        return result;
    return lines.first() == QLatin1String("ok") ? ResultCode::Ok : ResultCode::NotOk;
}
