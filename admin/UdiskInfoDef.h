#pragma once

#include <QString>

// What a device reports about its network and storage (the INFO reply).
struct UdiskInfoDef
{
    QString ip;
    QString wifi;
    QString extra; // kept, never shown
    quint32 totalMb = 0;
    quint32 usedMb = 0;
    quint32 freeMb = 0;
    qint32 signal = 0; // 0 to 100
};
