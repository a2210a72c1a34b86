#pragma once

#include "journal/JournalTables.h"
#include "journal/TransferJournal.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The uploads writing to a device path, with when their data began and ended, kept in the
// journal's database, so that the check after an upload can tell a copy that another
// transfer wrote over meanwhile, from this program, another one on this PC or another PC.
// An upload that has not ended counts only while its lease runs: its idle limit from its
// last progress, renewed while it sends. A program that ended unseen (killed, power cut)
// leaves a lease that runs out, not a claim that holds the path for a day.
//
// Like TransferJournal, an object belongs to the thread that created it, and a database that
// cannot be written never fails the caller's transfer: it then knows nothing.
class UploadClaims
{
public:
    // Other uploads to the path of one of ours, as the check of ours sees them. A device
    // stores uploads in the order their data ends, so the one that ended last is the copy
    // it keeps.
    struct Others
    {
        bool later = false;      // one ended after ours, or is still sending
        bool overlapped = false; // one sent while ours ran (later ones included)
    };

    // Claims older than this are forgotten; an unfinished one without a lease (an older
    // version wrote it) counts until then.
    static constexpr qint64 kClaimHorizonMs = 24LL * 3600 * 1000;
    // Added to every lease: the clocks of the plant's PCs may differ by this much.
    static constexpr qint64 kClockSlackMs = 60000;

    // Milliseconds since the epoch; the wall clock unless a test sets another.
    using Clock = std::function<qint64()>;

    explicit UploadClaims(const QString &path = TransferJournal::defaultPath());

    void setClock(Clock clock) { m_clock = std::move(clock); }

    // An upload to devicePath of the device at address begins, under a lease that runs out
    // once it has made no progress for idleLimitMs (its data connection gives up then); the
    // claim's id, or 0 when it could not be noted (no check then sees it).
    qint64 begin(const QString &address, const QString &devicePath, int idleLimitMs);
    // The upload made progress: its lease runs on. Cheap to call on every block: the lease is
    // written once a quarter of the idle limit has passed since the last time.
    void renew(qint64 claim);
    // Its data ended, whole or not.
    void end(qint64 claim);
    Others othersOn(qint64 claim);

    // Until when an upload that progressed at nowMs can still be running.
    static qint64 leaseUntil(qint64 nowMs, int idleLimitMs);

private:
    struct Lease
    {
        int idleLimitMs = 0;
        qint64 renewedMs = 0;
    };

    qint64 now() const { return m_clock(); }
    // Whether an upload that has not ended may still be sending.
    bool stillSending(const QString &hostId, qint64 pid, const QVariant &leaseUntil) const;

    JournalTables m_tables;
    bool m_pruned = false;
    Clock m_clock;
    QHash<qint64, Lease> m_leases; // this object's claims that have not ended
};
