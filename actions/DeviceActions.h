#pragma once

#include "journal/JournalRecord.h"
#include "link/Result.h"

#include <QString>
#include <QStringList>

#include <functional>

// The single commands a user gives a device (a mode, a deletion, a rename, a new folder or
// empty file, a re-plug): each is sent, then its outcome is recorded in the journal and what
// it changed in the device-copy state. Blocking: call it on a worker thread.
class DeviceActions
{
public:
    // The device's U-code for the records, given the command's outcome (a device that was not
    // reached may not be asked for it).
    using CodeOf = std::function<QString(const Result &outcome)>;

    DeviceActions(const QString &address, const QString &deviceCode);
    DeviceActions(const QString &address, CodeOf codeOf);

    // MODE: the mode in force, as CModeCommand answers. A query (-1) is not recorded.
    Result setMode(int mode);
    // One request for all paths (a folder's path ends with "/"); each path is recorded.
    Result remove(const QStringList &paths);
    Result rename(const QString &oldPath, const QString &newPath);
    Result makeFolder(const QString &path);
    Result makeEmptyFile(const QString &path);
    Result replug(bool force);

private:
    // Sends the one request and journals its answer under action and path.
    Result recorded(JournalRecord::Action action, const QString &path,
                    const std::function<Result()> &send);

    QString m_address;
    CodeOf m_codeOf;
};
