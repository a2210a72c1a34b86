#pragma once

#include "admin/UdiskVerDef.h"
#include "link/CUdiskLink.h"

// "VER": the device's versions, U-code, remark and type code.
class CVerCommand : public CUdiskLink
{
public:
    explicit CVerCommand(const QString &ip);

    // 0, -1 (not sent or no valid reply), -3 (too few lines) or -4 (first line not "ok").
    // The record is filled only on 0.
    int queryVersion(UdiskVerDef *version);
};
