#pragma once

#include "admin/CQueryCommand.h"
#include "admin/UdiskVerDef.h"

// "VER": the device's versions, U-code, remark and type code.
class CVerCommand : public CQueryCommand
{
public:
    explicit CVerCommand(const QString &ip);

    // 0, NotSent, NoReply (also for too few lines) or NotOk (first line not "ok").
    // The record is filled only on 0.
    int queryVersion(UdiskVerDef *version);
};
