#pragma once

#include "link/DirEntry.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

// Whether stopped uploads reached the device whole all the same. Once every byte has left
// this PC, a device may complete a file although its transfer was stopped; a listing of its
// folder tells (one per folder, however many files are asked about). The listings run even
// when the thread's stop token is cancelled: they are the last word on what the device holds.
class UploadLanding
{
public:
    explicit UploadLanding(const QString &ip) : m_ip(ip) {}

    // True when the device lists devicePath as a file of exactly size bytes and, where the
    // listing gives a time, of the time the upload announced (mtime, seconds since 1970, -1
    // unknown; within the 2 s a FAT time may be rounded by): an older copy of the same size
    // is not the file that was sent.
    bool arrived(const QString &devicePath, qint64 size, qint64 mtime);
    // The same for a local file, with its size and time.
    bool arrived(const QString &devicePath, const QString &localPath);

private:
    QString m_ip;
    QHash<QString, DirEntryList> m_listings; // by folder; failed listings are empty
};
