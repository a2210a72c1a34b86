#pragma once

#include "link/CUdiskLink.h"

// "DEL": deletes files and folders; each path line is a full path ending in "\n"
// (a folder's path ends with "/").
class CDelCommand : public CUdiskLink
{
public:
    CDelCommand(const QString &ip, const QStringList &pathLines);

    // 0, NotOk (another word), Busy, NoReply, NotSent or minus the device's error number.
    int deletePaths();

private:
    QStringList m_pathLines;
};
