#pragma once

#include "link/CUdiskLink.h"

// "NF": creates a folder or an empty file, or asks for a data port to upload a file to.
class CNewFileCommand : public CUdiskLink
{
public:
    static constexpr int kUnexpectedReply = -92768;

    explicit CNewFileCommand(const QString &ip);

    // Path must end with "/". 0, -92768, Busy, NoReply, NotSent, LocalFile or -error.
    int makeFolder(const QString &path);
    // Path must not end with "/". Same codes as makeFolder.
    int makeEmptyFile(const QString &path);
    // The data port (>= 0) the device waits on for the file's bytes, or a code as above.
    // An empty local file is created with makeEmptyFile instead.
    int requestUpload(const QString &localPath, const QString &devicePath);

private:
    int create(const QString &path);
};
