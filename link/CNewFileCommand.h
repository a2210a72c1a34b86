#pragma once

#include "link/CUdiskLink.h"

#include <QDateTime>

// "NF": creates a folder or an empty file, or asks for a data port to upload a file to.
class CNewFileCommand : public CUdiskLink
{
public:
    explicit CNewFileCommand(const QString &ip);

    // Path must end with "/" (else LocalFile, nothing sent). 0, UnexpectedReply, Busy, NoReply,
    // NotSent, LocalFile, a refused path (DevicePath) or the device's error number.
    Result makeFolder(const QString &path);
    // Path must be non-empty and not end with "/". Same codes as makeFolder.
    Result makeEmptyFile(const QString &path);
    // The data port the device waits on for the file's bytes, or a code as above: LocalFile
    // for a missing, unreadable or folder local path, UnexpectedReply for an "ok" without a
    // port, BadDataPort for a port that is no data port (DevicePorts). An empty local file is
    // created with makeEmptyFile instead.
    Result requestUpload(const QString &localPath, const QString &devicePath);

    // A file time as a request names it and a listing shows it: seconds since 1970, kNoTime
    // when there is none.
    static constexpr quint32 kNoTime = 0xffffffffu;
    static quint32 deviceTime(const QDateTime &time);

private:
    Result create(const QString &path);
};
