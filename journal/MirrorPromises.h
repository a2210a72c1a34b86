#pragma once

#include "journal/JournalTables.h"
#include "journal/TransferJournal.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlQuery;

// What a sync mirror told its user, kept in the journal's database so that every later
// process holds to it (a restart, the next velkorctl sync --once, a run after a crash):
// - which folder of which PC mirrors onto which device, and since when: a mirror's first
//   cycle on a device is the first ever for that folder of that PC, not of a process;
// - which of the device's files the mirror promised to keep (saved or edited at the
//   machine): they stay until they leave the device's listing (deleted or renamed there) or
//   the user confirms their replacement by name.
//
// Like DeviceCopies, an object belongs to the thread that created it, and a database that
// cannot be reached never fails the caller: the mirror then takes its first cycle for
// behind it and keeps more.
class MirrorPromises
{
public:
    // Why a file is kept; the numbers are stored. ChangedSincePreview: a preview showed it
    // for replacing or deleting, and it changed before that happened; the next preview offers
    // it again.
    enum class Reason { NotFromFolder = 1, ChangedOnDevice = 2, ChangedSincePreview = 3 };

    // A kept file whose replacement (or deletion) the user confirmed by name, as the device
    // listed it when the user saw it; sha256 where its content was read then.
    struct Confirmed
    {
        QString devicePath;
        qint64 size = -1;
        qint64 mtime = -1;
        QByteArray sha256;
    };

    explicit MirrorPromises(const QString &path = TransferJournal::defaultPath());

    // Whether this PC's folder had a cycle on the device before; true when that cannot be
    // read.
    bool mirroredBefore(const QString &device, const QString &folder);
    // Whether this PC's folder had a cycle on any device before; true when that cannot be read.
    bool folderMirroredBefore(const QString &folder);
    // A cycle of the folder on the device begins.
    bool cycleBegins(const QString &device, const QString &folder);
    // The other folders (of this PC or another, "host:folder") that mirror onto the device.
    QStringList otherMirrors(const QString &device, const QString &folder);

    // The promises of this folder for the device, reason by DeviceCopies::pathKey().
    QHash<QString, Reason> kept(const QString &device, const QString &folder);
    bool keep(const QString &device, const QString &folder, const QString &devicePath,
              Reason reason);
    // The promise ends, and any confirmation of its replacement with it.
    bool release(const QString &device, const QString &folder, const QString &devicePath);

    // The user confirmed by name that the file may be replaced (or deleted) while the device
    // still holds it as confirmed; an earlier confirmation of the path gives way.
    bool confirm(const QString &device, const QString &folder, const Confirmed &confirmed);
    // The confirmations of this folder for the device, by DeviceCopies::pathKey().
    QHash<QString, Confirmed> confirmed(const QString &device, const QString &folder);
    // A confirmation that no longer holds (the file changed since) is gone; the file stays kept.
    bool dropConfirmation(const QString &device, const QString &folder, const QString &devicePath);

    // Copies a local journal's mirror state into this plant journal's; what the plant
    // database already holds stays. How many rows it did not have, or -1.
    qint64 copyFrom(MirrorPromises &local);

private:
    // Binds one mirror's key: the device, this PC and the folder.
    void bindMirror(QSqlQuery &query, const QString &device, const QString &folder);

    JournalTables m_tables;
};
