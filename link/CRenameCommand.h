#pragma once

#include "link/CUdiskLink.h"

// "RN": renames one file or folder.
class CRenameCommand : public CUdiskLink
{
public:
    explicit CRenameCommand(const QString &ip);

    // Ok, NotSent, NoReply, Busy, the device's number for "err", NotOk for another word, or a
    // refused path (DevicePath).
    Result renamePath(const QString &oldPath, const QString &newPath);
};
