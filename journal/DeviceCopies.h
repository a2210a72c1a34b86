#pragma once

#include "journal/JournalTables.h"
#include "journal/TransferJournal.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// What this PC's transfers know of the copies on the devices, kept in the journal's database
// beside the records (so that it moves with them): per device and device path, the content
// the device last received from here; the sync leaves a device file alone only while the
// local file still has that content.
//
// The uploads writing to a device path are UploadClaims'.
//
// Like TransferJournal, an object belongs to the thread that created it, and a database that
// cannot be written never fails the caller's transfer: it then knows nothing.
class DeviceCopies
{
public:
    // What a device last received for one of its paths.
    struct Received
    {
        QString devicePath;
        QString localPath;
        qint64 size = -1;
        // The local file's modification time when it was hashed; -1 when that time cannot
        // tell an unchanged file (it was hashed within the time's own granularity).
        qint64 localMtimeMs = -1;
        QByteArray sha256;
    };
    // Milliseconds since the epoch; the wall clock unless a test sets another.
    using Clock = std::function<qint64()>;

    explicit DeviceCopies(const QString &path = TransferJournal::defaultPath());

    void setClock(Clock clock) { m_clock = std::move(clock); }

    // The key a device's records are kept under: its U-code, or its address without one.
    static QString deviceKey(const QString &code, const QString &address);
    // A device path as the devices' FAT storage tells paths apart: whatever the case.
    static QString pathKey(const QString &devicePath);

    // What device last received, by pathKey().
    QHash<QString, Received> received(const QString &device);
    bool setReceived(const QString &device, const Received &received);
    // After a failed upload nobody knows what the device keeps there.
    bool forget(const QString &device, const QString &devicePath);
    // A file renamed onto devicePath: what any device received there is no longer known
    // (a device's key is not always at hand; the sync then reads the copy back once).
    bool forgetEverywhere(const QString &devicePath);

    // Copies what the devices received according to a local journal into this plant
    // journal's; what the plant database already knows of a path stays. How many paths it
    // did not know, or -1.
    qint64 copyFrom(DeviceCopies &local);

private:
    qint64 now() const { return m_clock(); }

    JournalTables m_tables;
    Clock m_clock;
};
