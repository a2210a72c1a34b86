#pragma once

#include "admin/CQueryCommand.h"
#include "admin/UdiskInfoDef.h"

// "INFO": the device's network and storage figures.
class CInfoCommand : public CQueryCommand
{
public:
    explicit CInfoCommand(const QString &ip);

    // 0, NotSent, NoReply (also for too few lines) or NotOk (first line not "ok").
    // The record is filled only on 0; figures that are not decimal read as 0.
    int queryInfo(UdiskInfoDef *info);
};
