#pragma once

#include "link/CUdiskLink.h"

// "RN": renames one file or folder.
class CRenameCommand : public CUdiskLink
{
public:
    explicit CRenameCommand(const QString &ip);

    // 0, NotSent, NoReply, Busy, -error for "err", NotOk for another word.
    int renamePath(const QString &oldPath, const QString &newPath);
};
