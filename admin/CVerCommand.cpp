#include "admin/CVerCommand.h"

#include "admin/QueryReply.h"

namespace {
constexpr int kTimeoutMs = 2000;
constexpr int kFieldCount = 5;
} // namespace

CVerCommand::CVerCommand(const QString &ip)
{
    open(ip, QStringLiteral("VER"), kConnectTimeoutMs);
}

int CVerCommand::queryVersion(UdiskVerDef *version)
{
    QStringList lines;
    if (exchange(QueryReply::requestText(), kTimeoutMs, kTimeoutMs, &lines) != Exchange::Ok)
        return QueryReply::Failed;
    QStringList fields;
    const int result = QueryReply::split(lines, kFieldCount, &fields);
    if (result != QueryReply::Ok)
        return result;
    version->hardware = fields.at(0);
    version->software = fields.at(1);
    version->ucode = fields.at(2);
    version->remark = fields.at(3);
    version->typeCode = fields.at(4);
    return QueryReply::Ok;
}
