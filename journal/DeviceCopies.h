#pragma once

#include "journal/TransferJournal.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

// What this PC's transfers know of the copies on the devices, kept in the journal's database
// beside the records (so that it moves with them):
// - per device and device path, the content the device last received from here; the sync
//   leaves a device file alone only while the local file still has that content;
// - the uploads writing to a device path, with when their data began and ended, so that the
//   check after an upload can tell a copy that another transfer wrote over meanwhile, from
//   this program or another one on this PC.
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
    // Other uploads to the path of one of ours, as the check of ours sees them. A device
    // stores uploads in the order their data ends, so the one that ended last is the copy
    // it keeps.
    struct Others
    {
        bool later = false;      // one ended after ours, or is still sending
        bool overlapped = false; // one sent while ours ran (later ones included)
    };

    // Claims older than this are taken for left over by a program that ended unseen.
    static constexpr qint64 kClaimHorizonMs = 24LL * 3600 * 1000;

    explicit DeviceCopies(const QString &path = TransferJournal::defaultPath());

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

    // An upload to devicePath of the device at address begins its data; the claim's id, or
    // 0 when it could not be noted (no check then sees it).
    qint64 beginWrite(const QString &address, const QString &devicePath);
    // Its data ended, whole or not.
    void endWrite(qint64 claim);
    Others othersOn(qint64 claim);

    // Copies what the devices received according to a local journal into this plant
    // journal's; what the plant database already knows of a path stays. How many paths it
    // did not know, or -1.
    qint64 copyFrom(DeviceCopies &local);

private:
    bool ready();

    TransferJournal m_journal;
    QSqlDatabase m_db;
    bool m_ready = false;
    bool m_pruned = false;
    QString m_hostId;
};
