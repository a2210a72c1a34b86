#pragma once

#include "link/CUdiskLink.h"

// What a device says about a file it is about to send.
struct DownloadDescriptor
{
    quint32 time1 = 0;
    quint32 time2 = 0;
    quint32 time3 = 0;
    QString path;
    quint32 size = 0;
    quint32 port = 0;
};

// "RF": asks for a data port to download a file from.
class CReadFileCommand : public CUdiskLink
{
public:
    explicit CReadFileCommand(const QString &ip);

    // Ok (descriptor filled), NotSent, NoReply, Busy, the device's number for "err",
    // UnexpectedReply for another word, too few lines or no usable size or port, or a refused
    // path (DevicePath).
    Result requestDownload(const QString &devicePath, DownloadDescriptor *descriptor);

    // A download's data connection that ended before the announced size (a receive that
    // gave no bytes for another reason than a time-out): ConnectionReset for a reset, and
    // UnexpectedReply, a reply of the wrong length, for a close.
    static Result endedEarly(Sockets::IoError error);
    // Bytes beyond the announced size: a reply of the wrong length.
    static constexpr int kTooLong = ResultCode::UnexpectedReply;
};
