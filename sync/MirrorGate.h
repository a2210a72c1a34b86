#pragma once

#include "journal/DeviceCopies.h"
#include "journal/MirrorPromises.h"
#include "link/FatNames.h"
#include "sync/MirrorOwnership.h"
#include "sync/SyncPlan.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

// One device's cycle as its owned copies allow it: in the cycle the user saw coming
// everything the plan says may be replaced or deleted; after it, only what MirrorOwnership
// calls the mirror's own.
class MirrorGate
{
public:
    struct Kept
    {
        QString name; // as the device lists it
        MirrorOwnership::Verdict verdict = MirrorOwnership::Verdict::Ours;
        bool firstTime = false; // not named in the log before
    };

    using Recorded = QHash<QString, DeviceCopies::Received>;

    // root: the device's listing of "/"; recorded gives what the journal's database says the
    // device received, asked only for a file this monitor knows nothing of.
    MirrorGate(MirrorOwnership &owned, const DirEntryList &root, const QString &folder, bool seen,
               std::function<Recorded()> recorded);

    // The user sees each file by name (a preview), or confirmed what one showed: a file kept
    // because it changed after an earlier preview is offered again, as that preview did.
    void setOffering(bool offering) { m_offering = offering; }

    // The kept files whose replacement the user confirmed by name may be replaced or deleted
    // while the device lists them as confirmed. The paths of those it lists otherwise now
    // (their confirmation no longer holds), and in gone those it no longer lists.
    QStringList confirm(const QHash<QString, MirrorPromises::Confirmed> &confirmed,
                        QStringList *gone);
    // The confirmation that lets devicePath be changed, or nullptr.
    const MirrorPromises::Confirmed *confirmation(const QString &devicePath) const;

    // Whether the file at devicePath may be replaced or deleted; a path the device does not
    // hold may always be written. When not, kept says why, and the file counts as kept.
    bool mayChange(const QString &devicePath, Kept *kept);
    // A same-size file kept in an earlier cycle and listed unchanged since: no need to read
    // it back again (it counts as kept).
    bool keptBefore(const SyncPlan::Upload &same);
    // The same-size files the content check found in place are the mirror's from now on.
    void holdsUnsent(const SyncPlan &plan, const QVector<SyncPlan::Upload> &sending);

    int kept() const { return m_kept; }
    // The files kept for the first time in this cycle: promised to stay from now on.
    const QVector<Kept> &newPromises() const { return m_newPromises; }
    // The promised files the device no longer lists (deleted or renamed there), released;
    // their path keys.
    QStringList releaseGone();

private:
    MirrorOwnership::Verdict verdictOf(const DirEntry &entry);

    MirrorOwnership &m_owned;
    const FatNames::Index m_root;
    const QString m_folder;
    const bool m_seen;
    bool m_offering = false;
    std::function<Recorded()> m_readRecorded;
    Recorded m_recorded;
    bool m_recordedRead = false;
    const DirEntryList m_listing;
    QSet<QString> m_keptBefore;                            // device paths
    QHash<QString, MirrorPromises::Confirmed> m_confirmed; // by DeviceCopies::pathKey()
    QVector<Kept> m_newPromises;
    int m_kept = 0;
};
