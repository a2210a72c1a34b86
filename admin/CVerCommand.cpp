/*
 * Runs the VER query and copies its five reply fields, in order, into the record: hardware and
 * software versions, U-code, remark and type code.
 */
#include "admin/CVerCommand.h"

CVerCommand::CVerCommand(const QString &ip) : CQueryCommand(ip, QStringLiteral("VER")) {}

int CVerCommand::queryVersion(UdiskVerDef *version)
{
    QStringList fields;
    const int result = queryFields(5, &fields);
    if (result != ResultCode::Ok)
        return result;
    version->hardware = fields.at(0);
    version->software = fields.at(1);
    version->ucode = fields.at(2);
    version->remark = fields.at(3);
    version->typeCode = fields.at(4);
    return ResultCode::Ok;
}
