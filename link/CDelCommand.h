#pragma once

#include "link/CUdiskLink.h"

// "DEL": deletes files and folders; each path line is a full path ending in "\n"
// (a folder's path ends with "/").
class CDelCommand : public CUdiskLink
{
public:
    CDelCommand(const QString &ip, const QStringList &pathLines);

    // Ok, NotOk (another word), Busy, NoReply, NotSent, a refused path (DevicePath) or the
    // device's error number.
    Result deletePaths();

private:
    QStringList m_pathLines;
};
