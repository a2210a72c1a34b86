#pragma once

#include "admin/UdiskInfoDef.h"
#include "admin/UdiskVerDef.h"

#include <QString>

// The INFO and VER queries as one call each, with the record and the result code together:
// the form a worker job hands back to a dialog.
namespace DeviceQueries {

struct Info
{
    int result = -1; // as CInfoCommand::queryInfo; the record only means something on 0
    UdiskInfoDef record;
};

struct Version
{
    int result = -1; // as CVerCommand::queryVersion
    UdiskVerDef record;
};

// Blocking: for worker threads.
Info info(const QString &ip);
Version version(const QString &ip);

} // namespace DeviceQueries
