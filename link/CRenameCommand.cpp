#include "link/CRenameCommand.h"

namespace {
constexpr int kTimeoutMs = 2000;
constexpr int kFailed = -1;
constexpr int kRefused = -4;
} // namespace

CRenameCommand::CRenameCommand(const QString &ip)
{
    open(ip, QStringLiteral("RN"), kConnectTimeoutMs);
}

int CRenameCommand::renamePath(const QString &oldPath, const QString &newPath)
{
    const QString text = oldPath + QLatin1Char('\n') + newPath + QLatin1Char('\n');
    QStringList lines;
    if (exchange(text, kTimeoutMs, kTimeoutMs, &lines) != Exchange::Ok)
        return kFailed;
    return lines.first() == QLatin1String("ok") ? ResultCode::Ok : kRefused;
}
