/*
 * Runs the INFO query and copies its seven reply fields, in order, into the record: address, wifi,
 * extra, then total, used and free megabytes, and signal.
 */
#include "admin/CInfoCommand.h"

CInfoCommand::CInfoCommand(const QString &ip) : CQueryCommand(ip, QStringLiteral("INFO")) {}

int CInfoCommand::queryInfo(UdiskInfoDef *info)
{
    QStringList fields;
    const int result = queryFields(7, &fields);
    if (result != ResultCode::Ok)
        return result;
    info->ip = fields.at(0);
    info->wifi = fields.at(1);
    info->extra = fields.at(2);
    info->totalMb = fields.at(3).toUInt();
    info->usedMb = fields.at(4).toUInt();
    info->freeMb = fields.at(5).toUInt();
    info->signal = fields.at(6).toInt();
    return ResultCode::Ok;
}
