#pragma once

#include "link/CUdiskLink.h"
#include "link/DirEntry.h"

// "DIR": lists one device folder.
class CDirCommand : public CUdiskLink
{
public:
    CDirCommand(const QString &ip, const QString &folderPath);

    // Ok, Busy, NoReply, NotSent, a refused path (DevicePath) or the device's error number.
    Result listDir(DirEntryList *entries);

    // Parses the lines of a reply body after its status line (exposed for tests and fuzzing).
    static DirEntryList parseEntries(const QStringList &lines, int firstLine = 1);

private:
    QString m_folderPath;
};
