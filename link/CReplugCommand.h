#pragma once

#include "link/CUdiskLink.h"

// "RST": simulates re-plugging the emulated disk.
class CReplugCommand : public CUdiskLink
{
public:
    explicit CReplugCommand(const QString &ip);

    // 0 done, Busy (the disk is in use: ask before forcing), NotSent, NoReply, or NotOk for
    // another word.
    Result replug(bool force);
};
