#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <sys/types.h>

// Passes a download to standard output while it arrives: follows the one file a transfer
// writes in a folder of its own and writes each new byte once. A file tried again starts
// over in a new file; its first bytes are compared with those already passed on instead of
// being written twice, so the output is never a mix of two different copies.
class SpoolFollower
{
public:
    enum class State { Following, OutputFailed, CopiesDiffer };

    explicit SpoolFollower(const QString &folder);

    // Writes what arrived since the last call; anything but Following ends the following.
    State pass();
    qint64 written() const { return m_written; }

private:
    // Opens the file the transfer writes now when it is another one than the one open.
    void follow();
    State take(const QByteArray &chunk);

    const QString m_folder;
    QFile m_file;
    ino_t m_inode = 0;
    qint64 m_written = 0; // bytes passed to standard output
    qint64 m_read = 0;    // bytes read of the file open now
    QCryptographicHash m_passed{QCryptographicHash::Sha256};
    QCryptographicHash m_again{QCryptographicHash::Sha256}; // a new attempt's first bytes
};
