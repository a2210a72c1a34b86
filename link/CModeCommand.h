#pragma once

#include "link/CUdiskLink.h"

// "MODE": sets the U-disk mode (1, 0 or -1).
class CModeCommand : public CUdiskLink
{
public:
    explicit CModeCommand(const QString &ip);

    // The mode now in force (1 or 0), UnexpectedMode, Busy, NoReply, NotSent or the device's
    // number. A mode other than 1, 0 or -1 is not sent (NotSent).
    Result setUdiskMode(int mode);
};
