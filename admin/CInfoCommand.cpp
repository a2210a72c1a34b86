#include "admin/CInfoCommand.h"

#include "admin/QueryReply.h"

namespace {
constexpr int kTimeoutMs = 2000;
constexpr int kFieldCount = 7;
} // namespace

CInfoCommand::CInfoCommand(const QString &ip)
{
    open(ip, QStringLiteral("INFO"), kConnectTimeoutMs);
}

int CInfoCommand::queryInfo(UdiskInfoDef *info)
{
    QStringList lines;
    if (exchange(QueryReply::requestText(), kTimeoutMs, kTimeoutMs, &lines) != Exchange::Ok)
        return QueryReply::Failed;
    QStringList fields;
    const int result = QueryReply::split(lines, kFieldCount, &fields);
    if (result != QueryReply::Ok)
        return result;
    info->ip = fields.at(0);
    info->wifi = fields.at(1);
    info->extra = fields.at(2);
    info->totalMb = fields.at(3).toUInt();
    info->usedMb = fields.at(4).toUInt();
    info->freeMb = fields.at(5).toUInt();
    info->signal = fields.at(6).toInt();
    return QueryReply::Ok;
}
