#pragma once

#include "journal/DeviceCopies.h"
#include "journal/MirrorPromises.h"
#include "link/DirEntry.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>

// Which of one device's root files the sync monitor may replace or delete once the cycle
// the user saw coming (the confirmed preview, or the command that started the monitor) is
// behind it: only the copies the mirror put there from its own folder that still hold what
// it left. A program saved at the machine, or a copy edited there, stays and is named once.
//
// What this monitor sent or found in place is kept here; what earlier monitors sent, in the
// journal's database (DeviceCopies), so that a database that cannot be reached only makes
// the mirror keep more. A file once kept stays kept (a promise, MirrorPromises) until it
// leaves the device's listing, whatever its size shows later. An edit at the machine that keeps the
// size is not seen: the device's listing gives sizes and its clock cannot be trusted.
class MirrorOwnership
{
    Q_DECLARE_TR_FUNCTIONS(MirrorOwnership)

public:
    enum class Verdict {
        Ours,            // the mirror's copy, as it left it
        NotFromFolder,   // saved there some other way
        ChangedOnDevice, // the mirror's copy, changed at the machine since
        // shown in a preview, but changed before the confirmed cycle reached it: kept until
        // a preview offers it again
        ChangedSincePreview,
    };

    // Why a file is kept, in a few words ("不是从监视目录发送的文件"); empty for Ours.
    static QString reasonText(Verdict verdict);
    // The stored reason of a promise, and back.
    static Verdict ofReason(MirrorPromises::Reason reason);
    static MirrorPromises::Reason reasonOf(Verdict verdict);
    // Whether the folder's cycle on a device may replace and delete whatever the device
    // holds (the user saw each file named): the first ever of this folder there, while no
    // other mirror shares the device. The cycles and their preview judge alike.
    static bool firstCycleEver(bool mirroredBefore, const QStringList &otherMirrors)
    {
        return !mirroredBefore && otherMirrors.isEmpty();
    }

    // entry: a root file of the device's listing; folder ends in "/"; recorded: what the
    // database says the device received, by DeviceCopies::pathKey().
    Verdict of(const DirEntry &entry, const QString &folder,
               const QHash<QString, DeviceCopies::Received> &recorded) const;

    // Whether this monitor noted entry itself (of() then needs no record).
    bool knows(const DirEntry &entry) const;

    // The device holds the folder's copy at devicePath, of this size.
    void holds(const QString &devicePath, qint64 size);
    // The mirror wrote devicePath but nobody knows what it holds (an upload that failed or
    // was never checked): still the mirror's to write again.
    void wroteUnknown(const QString &devicePath) { holds(devicePath, -1); }
    void removed(const QString &devicePath);

    // The files kept in earlier cycles or processes, by DeviceCopies::pathKey().
    void loadPromises(const QHash<QString, MirrorPromises::Reason> &promised);
    // Whether entry was promised to stay, and why.
    bool promised(const DirEntry &entry, Verdict *why) const;
    // Promises a file to stay; false when it was promised before.
    bool promise(const QString &devicePath, Verdict why);
    // The promise ends: the file left the device, or the user confirmed its replacement.
    void release(const QString &devicePath);
    // The promised files the listing no longer holds, released; their keys.
    QStringList releaseGone(const QSet<QString> &listedKeys);

    // True the first time a file is kept for this reason: the log names it once.
    bool firstNotice(const QString &devicePath, Verdict verdict);
    // The mirror kept entry rather than replace it; while the listing shows it unchanged,
    // it is not read back again to compare it.
    void kept(const DirEntry &entry);
    bool keptAsBefore(const DirEntry &entry) const;

private:
    QHash<QString, qint64> m_sizes; // by DeviceCopies::pathKey(); -1: unknown
    QSet<QString> m_noticed;
    QHash<QString, QPair<quint32, quint32>> m_kept; // by pathKey: size and time listed
    QHash<QString, Verdict> m_promised;             // by pathKey
};
