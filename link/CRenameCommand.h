#pragma once

#include "link/CUdiskLink.h"

// "RN": renames one file or folder.
class CRenameCommand : public CUdiskLink
{
public:
    explicit CRenameCommand(const QString &ip);

    // 0, -1 (not sent or no reply), -4 (refused).
    int renamePath(const QString &oldPath, const QString &newPath);
};
