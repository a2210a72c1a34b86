#pragma once

#include "link/CUdiskLink.h"

// "RST": simulates re-plugging the emulated disk.
class CReplugCommand : public CUdiskLink
{
public:
    explicit CReplugCommand(const QString &ip);

    // 0 done, 1 device busy (ask before forcing), -1 failed.
    int replug(bool force);
};
