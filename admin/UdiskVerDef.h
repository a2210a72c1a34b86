#pragma once

#include <QString>

// What a device reports about itself (the VER reply). The type code is the fifth reply line
// but comes before the remark here.
struct UdiskVerDef
{
    QString hardware;
    QString software;
    QString ucode;
    QString typeCode;
    QString remark;
};
