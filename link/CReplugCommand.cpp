#include "link/CReplugCommand.h"

namespace {
constexpr int kTimeoutMs = 2000;
constexpr int kDone = 0;
constexpr int kBusy = 1;
constexpr int kFailed = -1;
} // namespace

CReplugCommand::CReplugCommand(const QString &ip)
{
    open(ip, QStringLiteral("RST"), kConnectTimeoutMs);
}

int CReplugCommand::replug(bool force)
{
    const QString text = force ? QStringLiteral("AA\n1\n\n") : QStringLiteral("AA\n0\n\n");
    QStringList lines;
    if (exchange(text, kTimeoutMs, kTimeoutMs, &lines) != Exchange::Ok)
        return kFailed;
    if (lines.first() == QLatin1String("busy"))
        return kBusy;
    if (lines.first() == QLatin1String("ok"))
        return kDone;
    return kFailed;
}
