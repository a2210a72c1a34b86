#pragma once

#include "admin/CQueryCommand.h"
#include "admin/UdiskVerDef.h"

// "VER": the device's versions, U-code, remark and type code.
class CVerCommand : public CQueryCommand
{
public:
    explicit CVerCommand(const QString &ip);

    // 0, -1 (not sent or no valid reply), -3 (too few lines) or -4 (first line not "ok").
    // The record is filled only on 0.
    int queryVersion(UdiskVerDef *version);
};
