#pragma once

#include "catalogue/UdiskDevDef.h"
#include "journal/DeviceCopies.h"
#include "journal/JournalRecord.h"
#include "journal/MirrorPromises.h"
#include "journal/TransferJournal.h"
#include "journal/UploadClaims.h"
#include "link/FileUpload.h"
#include "link/UploadVerifier.h"
#include "platform/CancelToken.h"
#include "platform/CloseWriteWatch.h"
#include "platform/Sockets.h"
#include "platform/ThreadStop.h"
#include "sync/DeviceTurns.h"
#include "sync/MirrorGate.h"
#include "sync/MirrorOwnership.h"
#include "sync/ShownRoot.h"
#include "sync/SyncContent.h"
#include "sync/SyncFolderGuard.h"
#include "sync/SyncLanes.h"
#include "sync/SyncLimits.h"
#include "sync/SyncPlan.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class LaneMailbox;
class QDir;
class QIODevice;

// Mirrors one local folder onto the root folder of every device of its list: every cycle
// it uploads each local file that a device lacks, holds with another size, or holds with
// other content, then deletes the device's root files that the folder no longer has
// (SyncPlan: names match without regard to case, as on the devices' FAT storage). Device
// folders, local subfolders, the device's own files and hidden files on either side are
// never touched.
//
// Content decides, not dates and not sizes alone (SyncContent): for every device the
// journal's database keeps what it last received of each file (DeviceCopies); a file of the
// device's size is sent when the local content differs from that, and on first contact the
// device copy is read back once and compared. Unchanged files thus cost no read-back and no
// upload after the first cycle. Uploads are checked by content unless setVerifyMode() says
// otherwise. Every file uploaded or deleted is named in the log, and deviceChanged() tells
// which devices a cycle changed. A preview confirmed by the user (SyncPreview,
// setConfirmedDeletions) bounds what the first cycle deletes. After a device's first cycle
// the monitor replaces or deletes only the copies it put there itself and that are still as
// it left them (MirrorOwnership): what was saved or edited at the machine meanwhile stays,
// named once in the log and counted in each summary.
//
// Devices are synced in parallel: each gets a lane of its own, and up to setLanes() devices
// are talked to at once (SyncLanes), so a cycle takes as long as its slowest device, and one
// that does not answer holds up nobody else. A lane works through its device's files one
// after another, with a pause after each; during the pause the device's turn serves another
// lane's device.
//
// Reports only through SendInfo, one log line per emission, all from the thread that runs
// the cycle: "监视模块正在工作。" first; each cycle starts with "下面为本轮次的记录。" and,
// unless it ends the monitor, finishes with "上面为本轮次的记录。". In between, the lanes'
// lines come whole, in the order they happened; each names its device's address, and each
// device's last line is its summary ("同步：U码 …：上传 N 个，删除 M 个，失败 K 个。"). The
// monitor ends after exactly one of "没有设备，停止。", "指定的目录无法打开，停止。" or
// "用户终止了监视。" (or after its one cycle in single-cycle mode); no lane outlives it.
class CSyncThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kDefaultCyclePeriodMs = 10000;

    // Results of an upload (resultNumber) beyond those the monitor has always had (0 uploaded, 1
    // stopped, -1 to -9): the local file ended before its size was sent, or is too large for the
    // device's 32-bit size field.
    static constexpr int kLocalFileShrank = -10;
    static constexpr int kLocalFileTooLarge = -11;
    // A file not sent at all: another local file has the same name but for its case, and
    // the device would keep only one of them.
    static constexpr int kNameClash = -12;
    // Sent whole, but the device's listing shows another size (a device that keeps only part
    // of what it was sent); the next cycle sends the file again.
    static constexpr int kSizeMismatch = -13;
    // Sent whole and of the right size, but read back with other bytes; the next cycle sends
    // the file again.
    static constexpr int kContentMismatch = -14;
    // Another transfer wrote the device's file while this one was checked.
    static constexpr int kOverwritten = -15;

    // What a cycle did with one file on one device.
    struct FileResult
    {
        enum class Outcome { Uploaded, Failed, Deleted, NotDeleted, Kept, DeleteHeld, Waiting };
        QString deviceCode;
        QString ip;
        QString devicePath;
        qint64 size = -1;  // what was sent, or the device's copy; -1 unknown
        QByteArray sha256; // of what was sent; empty otherwise
        Outcome outcome = Outcome::Failed;
        QString text; // the log line that told it
    };

    // A deletion a guard held (the folder's marker or file system, the count): the device's
    // catalogue uid and its file as listed then.
    struct HeldDeletion
    {
        QString uid;
        QString ip;
        DirEntry entry;
    };
    using HeldDeletions = QVector<HeldDeletion>;

    // A kept file whose replacement (or deletion) the user confirmed by name: the device's
    // catalogue uid, the path, and the file as the user was shown it (its content's hash
    // where that was read). Without a shown state, the device's listing at this monitor's
    // first contact stands for it: the user named the file just now.
    struct ConfirmedReplacement
    {
        QString uid;
        QString devicePath;
        bool shownKnown = false;
        DirEntry shown;
        QByteArray sha256;
    };

    struct CycleSummary
    {
        bool completed = false;     // the cycle reached "上面为本轮次的记录。"
        bool folderMissing = false; // "指定的目录无法打开，停止。"
        bool stopped = false;       // "用户终止了监视。"
        int filesScanned = 0;       // the files mirrored (hidden ones are not)
        int devicesReached = 0;
        int devicesUnreachable = 0; // listings that failed
        int filesUploaded = 0;
        int filesFailed = 0;       // failed uploads and failed deletions
        int deletionsHeld = 0;     // held by the folder's or the count's guard
        QVector<FileResult> files; // by device in list order

        // Everything went out: nothing failed, nothing is left waiting to be written whole.
        bool clean() const;
    };

    explicit CSyncThread(QObject *parent = nullptr);
    // Stops a running monitor first. A subclass must stop it in its own destructor.
    ~CSyncThread() override;

    // Copies the devices and the folder (ending in "/") in; call before start().
    void setJob(const QVector<UdiskDevDef> &devices, const QString &folder);
    void setCyclePeriod(int milliseconds);
    // run() then works one cycle at once instead of cycling until stopped.
    void setSingleCycle(bool single);
    // How long an upload's data connection may move nothing before it fails (-6).
    void setIdleLimit(int milliseconds) { m_idleLimitMs = milliseconds; }
    // How each device's uploads are checked (by content unless set); off is None.
    void setVerifyMode(UploadVerifier::Mode mode) { m_verifyMode = mode; }
    // How many devices a cycle talks to at once (1 to SyncLanes::kMax).
    void setLanes(int lanes);
    // Deletions the user confirmed in a preview, by device uid. Once set, a device without
    // an entry loses nothing for as long as the monitor runs, and a device's first cycle
    // deletes only what was confirmed for it (a file that appeared meanwhile stays). Call
    // after setJob() and before start().
    void setConfirmedDeletions(const QHash<QString, QStringList> &confirmed);
    // The devices' roots as the confirmed preview showed them, by device uid: the first
    // cycle replaces or deletes a file only while the device still holds it as shown (and
    // writes a name the preview showed free only while it still is): its name, size and
    // time, and right before acting its content where the preview read it. Whatever
    // changed since stays, is named in the log, and is offered again by the next preview.
    void setShownListings(const QHash<QString, ShownRoot> &shown) { m_shown = shown; }
    // Kept files the user confirmed for replacing by name: each is stored in the journal's
    // database at the monitor's first contact with its device, for this and later processes,
    // unless the device's file changed since it was shown. Call before start().
    void setConfirmedReplacements(const QVector<ConfirmedReplacement> &confirmed)
    {
        m_replacements = confirmed;
    }

    // Whether cycles delete what the plan says the folder no longer has (as far as the
    // mirror owns it), or only name it. Listing only, no cycle replaces a file the mirror
    // does not own, not even the first one. Call before start().
    enum class Deletions { Apply, ListOnly };
    void setDeletions(Deletions deletions) { m_deletions = deletions; }
    // A cycle that would delete more of a device's mirrored files than this holds all its
    // deletions there and names them; below 0: more than half of them, or more than
    // kDefaultMaxDeletions. A preview the user confirmed by name is not held.
    static constexpr int kDefaultMaxDeletions = SyncLimits::kDefaultMaxDeletions;
    void setMaxDeletions(int files) { m_maxDeletions = files; }
    // A local file goes out once its size and time stayed as they are this long (0: at
    // once); until then it is named as waiting and its device copy stays as it is.
    void setSettleTime(int milliseconds) { m_settleMs = qMax(0, milliseconds); }
    // The clock that times the settling, ms since 1970 (a seam for tests).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // The user saw the held deletions listed and allows them: the next cycle, which starts
    // at once, deletes each one that the device still lists as it was held, whatever the
    // guards say then. Thread-safe.
    void allowHeldDeletions(const HeldDeletions &held);

    // Asks the monitor to end once the file in hand is done (its upload is not cut); returns
    // at once: finished() tells when it has ended. Thread-safe.
    void requestStopAfterFile() { m_finishing = true; }

    // Sets the stop flag, wakes a command or data wait in flight (its socket is shut down)
    // and waits for the thread, which then ends at once, unless a lane sits in a database
    // call: false, said in the log, when it has not ended within limitMs. The caller then
    // leaves it to end on its own.
    bool requestStop(unsigned long limitMs);
    // The same without the wait. Thread-safe.
    void askStop();
    static constexpr unsigned long kStopMs = 3000;

    // The start-up checks and one cycle, on the calling thread.
    CycleSummary runSingleCycle();
    // The last cycle's summary; read it after the thread has finished, or on cycleEnded().
    CycleSummary lastCycle() const { return m_summary; }

    // Sends one local file to a device path: its worded cause (outcome.code) beside the step
    // it ended in; alive hears of its progress (FileUpload::onAlive). A file that cannot be
    // opened (also a FIFO, socket or device node) or read leaves the device's copy as it was.
    FileUpload::Outcome sendFile(const QString &ip, const QString &localPath,
                                 const QString &devicePath,
                                 FileUpload::Alive alive = FileUpload::Alive());
    // The monitor's own number for an upload's outcome: 0 uploaded (or empty file created),
    // 1 stopped, negative on failure (-1 ... -11, see the constants above; -2 a file that
    // cannot be opened, -3 one that cannot be read).
    static int resultNumber(const FileUpload::Outcome &outcome);

signals:
    void SendInfo(const QString &line);
    // A cycle uploaded files to the device with this uid, or deleted some of its files.
    void deviceChanged(const QString &uid);
    // A cycle ended (completed or stopped); lastCycle() holds its summary until the next
    // one begins. Emitted from the thread that runs the cycle.
    void cycleEnded();
    // A cycle's guards held these deletions (never in list-only mode). Emitted from the
    // thread that runs the cycle, after cycleEnded().
    void deletionsHeld(const CSyncThread::HeldDeletions &held);

protected:
    void run() override;
    void monitor();

    // Asks the device for the data port of an upload (a seam for tests that change the
    // local file while it is in flight).
    virtual Result requestUploadPort(const QString &ip, const QString &localPath,
                                     const QString &devicePath);
    // Opens a local regular file for reading, or gives nullptr and the failure (a seam for
    // tests of files that open but cannot be read).
    virtual std::unique_ptr<QIODevice> openLocalFile(const QString &localPath, int *failure);
    // The SHA-256 of a local file's content, empty when it cannot be read (a seam for tests
    // that count how often files are hashed).
    virtual QByteArray hashLocalFile(const QString &localPath);

private:
    ThreadStop::Request stopRequest(unsigned long limitMs);
    bool stopRequested() const { return m_stop.load() || m_finishing.load(); }
    bool startChecks();
    // false when the monitor has to end.
    bool runCycle();
    void scanFolder();
    // A single run has no later cycle: it waits, at most a few settling times, for files
    // still being written. False when stopped meanwhile.
    bool waitForSettledFolder();
    // What one device's lane did in a cycle.
    struct DeviceTally
    {
        bool started = false;
        bool reached = false;
        bool stopped = false;
        int uploaded = 0;
        int deleted = 0;
        int failed = 0;
        int kept = 0; // files the mirror would have replaced or deleted but did not own
        int held = 0; // deletions held by a guard
        QVector<FileResult> files;
        DirEntryList heldEntries; // what the guards held
    };
    // The deletions the user allowed for the device whose files are listed: the paths of
    // those still listed as they were held, taken out of the allowance.
    QStringList takeAllowed(const UdiskDevDef &device, const DirEntryList &listing);
    // Everything a lane needs, the same for every lane of a cycle; read-only but for content
    // (safe from several threads), the turns and the mailbox.
    struct LaneWork;
    // The devices of a cycle over its lanes, m_lanes of them talked to at once; back on the
    // calling thread once every lane has ended, their lines emitted.
    void runLanes(LaneWork &work);
    void lane(LaneWork &work);
    DeviceTally syncDevice(int index, LaneWork &work, DeviceTurns::Turn &turn, DeviceCopies &copies,
                           UploadClaims &claims, MirrorPromises &promises,
                           TransferJournal &journal);
    // What a device's lane keeps between cycles; each written by its own lane only.
    struct DeviceMemory
    {
        bool firstCycleBehind = false;
        // What the journal's database said when this monitor first reached the device: the
        // folder had cycles there before, or another folder mirrors onto it.
        bool stateRead = false;
        bool mirroredBefore = false;
        QStringList otherMirrors;
        MirrorOwnership owned;
        QSet<QString> namedUndeleted; // path keys named as not deleted (ListOnly)
        bool confirmationsStored = false;
    };
    // One device's part of a cycle, in steps; each step records what it did through the
    // device's SyncLedger.
    struct DeviceCycle;
    // Lists the device's root, once the device answering is the catalogued one.
    bool reachDevice(DeviceCycle &cycle);
    // The files the mirror keeps for the machine, the confirmations and the preview shown.
    void openGate(DeviceCycle &cycle);
    void keepChanged(DeviceCycle &cycle, const QString &devicePath);
    static bool changedSinceShown(const DeviceCycle &cycle, const QString &devicePath);
    // A file changed since the preview showed it: kept, and named so.
    void keepStale(DeviceCycle &cycle, const QString &devicePath, bool replacing);
    bool contentAsShown(const DeviceCycle &cycle, const QString &devicePath);
    // Whether the mirror may replace or delete the file (else it is kept, and named so).
    bool mayChange(DeviceCycle &cycle, const QString &devicePath, bool replacing);
    QVector<SyncPlan::Upload> admitUploads(DeviceCycle &cycle,
                                           const QVector<SyncPlan::Upload> &wanted);
    void refuseClashes(DeviceCycle &cycle);
    // An upload's outcome, in the log, the journal and the device's state: received is what
    // the device holds after a success, nullptr when that is not known.
    void report(DeviceCycle &cycle, const SyncPlan::Upload &upload, int result,
                const Result &reason, qint64 ms, JournalRecord::Verified verified,
                const QByteArray &sha256, const DeviceCopies::Received *received = nullptr,
                qint64 size = -1);
    bool arrived(DeviceCycle &cycle, const SyncPlan::Upload &upload,
                 const FileUpload::Outcome &outcome, qint64 ms);
    DeviceTally stoppedUnchecked(DeviceCycle &cycle);
    // Sends the uploads one after another; false when a stop leaves them unchecked.
    bool sendUploads(DeviceCycle &cycle, const QVector<SyncPlan::Upload> &uploads);
    // Sends one file; false when a stop ended the batch at it.
    bool sendUpload(DeviceCycle &cycle, const SyncPlan::Upload &upload);
    // What the upload replaces, for a check by content (empty unless checked so).
    UploadVerifier::Before replacedCopy(const QString &ip, const QString &devicePath) const;
    // Sends the file under a write claim (claim: its id, for the check).
    FileUpload::Outcome sendClaimed(DeviceCycle &cycle, const SyncPlan::Upload &upload,
                                    qint64 *claim);
    // An upload that did not go through: reported; false when a stop ended the batch at it.
    bool reportUnsent(DeviceCycle &cycle, const SyncPlan::Upload &upload,
                      const FileUpload::Outcome &outcome, qint64 ms);
    // Checks what went out and reports it; false when a stop came first.
    bool checkSent(DeviceCycle &cycle);
    // The deletions the guards let go (the rest named as held).
    QStringList heldDeletions(DeviceCycle &cycle, const QStringList &deletions);
    void nameUndeletedOnce(DeviceCycle &cycle, const QStringList &deletions);
    // Why a guard holds every deletion of the cycle (the folder may be unmounted, too many at
    // once); empty when none does.
    QString guardRefusal(const DeviceCycle &cycle, const QStringList &deletions) const;
    // Kept on the device and named so; byGuard: held for the user to allow.
    void holdDeletions(DeviceCycle &cycle, const QStringList &deletions, const QString &line,
                       bool byGuard);
    // false when stopped.
    bool deleteStale(DeviceCycle &cycle, const SyncPlan &plan);
    // The deletions of the plan the mirror may make and the user confirmed.
    QStringList confirmedStale(DeviceCycle &cycle, const SyncPlan &plan);
    // Moves out of deletions those the user allowed after an earlier cycle held them.
    QStringList takeAllowedOut(DeviceCycle &cycle, QStringList &deletions);
    // Keeps the files changed since the preview showed them; false when stopped.
    bool dropChangedSinceShown(DeviceCycle &cycle, QStringList &deletions);
    void removeFromDevice(DeviceCycle &cycle, const QStringList &deletions);
    // Stores what the user confirmed for the device at this first contact (entries: its
    // listing now), and reads every confirmation that still holds into the gate.
    void takeConfirmations(int index, const DirEntryList &entries, const QString &deviceKey,
                           MirrorGate &gate, MirrorPromises &promises, LaneMailbox &mailbox);
    // Reads the device's mirror state from the database at this monitor's first contact and
    // notes that a cycle begins, before anything is changed (a crash mid-cycle then leaves
    // the next process a later cycle, not a first one).
    void readMirrorState(int index, const QString &deviceKey, MirrorPromises &promises,
                         LaneMailbox &mailbox);
    // Whether this cycle of the device is the one the user saw coming, which may replace and
    // delete what the device held before (the confirmed preview bounds its deletions).
    bool cycleWasSeen(int index) const;
    // The plan's deletions for the device as far as the confirmed preview allows them.
    QStringList confirmedDeletions(int index, const QStringList &planned,
                                   LaneMailbox &mailbox) const;
    // Whether deleting count of a device's mirrored files is more than the guard lets go.
    bool tooManyDeletions(int count, int mirrored) const;
    // A deletion this monitor does not make (it only lists them).
    static QString undeletedLine(const QString &path);
    // "同步：[name]…，保留…": why the mirror keeps a file it does not own.
    static QString keptLine(const QString &name, MirrorOwnership::Verdict verdict, bool replacing);
    // Deletes the paths and logs every one of them; false when the device refused.
    bool deleteFiles(const UdiskDevDef &device, const QStringList &paths,
                     const DirEntryList &listing, LaneMailbox &mailbox, DeviceTally *tally,
                     const std::function<void(const QString &, const Result &, qint64)> &journal);
    // The line that closes a device's part of the cycle.
    static QString summaryLine(const UdiskDevDef &device, const DeviceTally &tally);
    bool endStopped();
    // A cycle ends on a stop: says so, then cycleEnded().
    bool endCycleStopped();
    // "同步：[name]失败，原因：result（reason in words）。"
    static QString failureLine(const QString &name, int result, const Result &reason);
    // The monitor's number for a failed check.
    static int checkNumber(const Result &verdict);

    QVector<UdiskDevDef> m_devices;
    QString m_folder;
    QVector<SyncPlan::LocalFile> m_localFiles; // the last scan, case clashes left out
    QStringList m_clashes;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finishing{false}; // stop between files
    CancelToken m_token;                  // wakes the running cycle's socket calls
    int m_cyclePeriodMs = kDefaultCyclePeriodMs;
    bool m_singleCycle = false;
    int m_idleLimitMs = IdleWatch::kDataLimitMs;
    int m_lanes = SyncLanes::kDefault;
    UploadVerifier::Mode m_verifyMode = UploadVerifier::Mode::Content;
    CycleSummary m_summary;
    bool m_deletionsGated = false;
    Deletions m_deletions = Deletions::Apply;
    int m_maxDeletions = -1;
    int m_settleMs = 0;
    std::function<qint64()> m_clock;
    // Each local file's size and time as first seen, and when: by name.
    struct Observed
    {
        qint64 size = 0;
        qint64 mtimeMs = 0;
        qint64 sinceMs = 0;
    };
    QHash<QString, Observed> m_observed;
    QSet<QString> m_waiting;                        // names still being written, by the last scan
    std::unique_ptr<CloseWriteWatch> m_closeWrites; // of the folder, where the system tells
    // Which scanned files are still being written.
    void noteUnsettled();
    SyncFolderGuard m_folderGuard{QString()};
    QHash<QString, QStringList> m_confirmedDeletions;
    QHash<QString, ShownRoot> m_shown;
    QVector<ConfirmedReplacement> m_replacements;
    QMutex m_allowedLock;
    QHash<QString, DirEntryList> m_allowed; // by device uid, under m_allowedLock
    std::atomic<bool> m_cycleNow{false};
    std::vector<DeviceMemory> m_memory; // by device
};

Q_DECLARE_METATYPE(CSyncThread::HeldDeletions)
