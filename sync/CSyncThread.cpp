/*
 * Mirrors a local folder onto a list of networked devices, either in repeated cycles on a timer or
 * in one cycle, on its own thread. Each cycle scans the folder, marks files still being written,
 * then starts lane threads that take devices one by one through an atomic counter. Each lane keeps
 * its own journal connections and takes a device turn before working on a device. Lanes post their
 * lines and changes to a mailbox that only the cycle's thread drains and emits, so the text comes
 * out whole. For each device the code lists its root, plans uploads and deletions, filters them
 * through a MirrorGate and the user's confirmations, sends and checks the uploads, then deletes
 * stale files unless a guard holds them. Per-device memory in m_memory lasts across cycles, and
 * deletions the user allows arrive through a mutex-guarded hash that the next cycle reads.
 */
#include "sync/CSyncThread.h"

#include "actions/UploadRecords.h"
#include "catalogue/CUdiskType.h"
#include "link/AnsweringDevice.h"
#include "platform/ThreadStop.h"

#include "sync/DeviceTurns.h"
#include "sync/LaneMailbox.h"
#include "sync/LaneThreads.h"
#include "sync/MirrorGate.h"
#include "sync/SyncFolderScan.h"
#include "sync/SyncLedger.h"
#include "sync/SyncLimits.h"
#include "sync/SyncLog.h"

#include "journal/TransferJournal.h"
#include "link/CDelCommand.h"
#include "link/CDirCommand.h"
#include "link/CNewFileCommand.h"
#include "link/ContentHash.h"
#include "link/FatNames.h"
#include "link/ReadBack.h"
#include "link/ResultCode.h"
#include "link/UploadLanding.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The sleep step of the monitor loop: a stop is noticed within one tick while idle, and
// setCyclePeriod never lets a period go below it.
constexpr int kTickMs = 20;
// Taken through the device's turn after each file sent, so the turn can serve another device while
// this one waits.
constexpr int kPauseAfterFileMs = 300;
// Threads of a cycle for each device talked to at once. A device spends most of its part in
// the pauses after its files, when its thread waits and its turn serves another device; a
// second thread a turn fills those pauses. Each thread has its own database connection, so
// no more than that.
constexpr int kLanesPerTurn = 2;

} // namespace

// Shared by every lane of one cycle and built on runCycle's stack; content and mailbox are
// runCycle's own objects and outlive the lanes.
struct CSyncThread::LaneWork
{
    // lanes is the number of threads; turns sizes DeviceTurns, and the token lets a wait for a
    // turn end on a stop.
    LaneWork(bool mayDelete, bool folderTrusted, SyncContent &content, LaneMailbox &mailbox,
             int lanes, int turns, const CancelToken &token)
        : mayDelete(mayDelete), folderTrusted(folderTrusted), content(content), mailbox(mailbox),
          lanes(lanes), turns(turns, token)
    {}

    const bool mayDelete;
    const bool folderTrusted; // still the folder the mirror began with
    SyncContent &content;
    LaneMailbox &mailbox;
    const int lanes;
    DeviceTurns turns;
    std::atomic<int> next{0};      // the next device a lane takes
    // runLanes sizes this before any lane starts, and each slot is written only by the lane whose
    // fetch_add drew that index, so no lock guards it.
    std::vector<DeviceTally> done; // by device, each written by its lane only
};

CSyncThread::CSyncThread(QObject *parent) : QThread(parent)
{
    // Registered so that HeldDeletions can travel in the queued deletionsHeld signal from this
    // thread to a receiver on another.
    qRegisterMetaType<CSyncThread::HeldDeletions>();
}

CSyncThread::~CSyncThread()
{
    // Never deleted while it runs: a caller that gave up on it deletes it once it ended.
    ThreadStop::beforeDelete(this, stopRequest(kStopMs));
}

// Called before the thread starts; it clears per-device memory to one fresh entry per device and
// resets the stop flag and token, so a thread stopped earlier can run a new job.
void CSyncThread::setJob(const QVector<UdiskDevDef> &devices, const QString &folder)
{
    m_devices = devices;
    m_folder = folder;
    m_memory.assign(size_t(devices.size()), DeviceMemory());
    m_folderGuard = SyncFolderGuard(folder);
    m_closeWrites = std::make_unique<CloseWriteWatch>(folder);
    m_stop = false;
    m_finishing = false;
    m_token.reset();
}

// Turns on gating and clears firstCycleBehind on every device, so the next cycle of each is the
// one the confirmation covers: checkShown, cycleWasSeen and confirmedDeletions all read that flag.
void CSyncThread::setConfirmedDeletions(const QHash<QString, QStringList> &confirmed)
{
    m_deletionsGated = true;
    m_confirmedDeletions = confirmed;
    for (DeviceMemory &memory : m_memory)
        memory.firstCycleBehind = false;
}

void CSyncThread::setLanes(int lanes)
{
    // A value below one becomes one lane; a value above SyncLanes::kMax is capped there.
    m_lanes = qBound(1, lanes, SyncLanes::kMax);
}

void CSyncThread::setCyclePeriod(int milliseconds)
{
    // For example 5 ms becomes 20 ms, one tick.
    m_cyclePeriodMs = qMax(kTickMs, milliseconds);
}

void CSyncThread::setSingleCycle(bool single)
{
    m_singleCycle = single;
}

// May be called from another thread: entries pile up per device uid under the lock, and m_cycleNow
// makes the idle loop start a cycle on its next tick instead of waiting out the period.
void CSyncThread::allowHeldDeletions(const HeldDeletions &held)
{
    {
        QMutexLocker locker(&m_allowedLock);
        for (const HeldDeletion &file : held)
            m_allowed[file.uid].append(file.entry);
    }
    m_cycleNow = true;
}

// Takes the device's allowed entries out of the hash, so each allowance serves one cycle, and
// keeps only names the fresh listing still shows with the same size and time; an entry allowed at
// 100 bytes that now lists 120 bytes is dropped.
QStringList CSyncThread::takeAllowed(const UdiskDevDef &device, const DirEntryList &listing)
{
    DirEntryList allowed;
    {
        QMutexLocker locker(&m_allowedLock);
        // Taken under the lock because allowHeldDeletions may append from another thread at the
        // same moment.
        allowed = m_allowed.take(device.uid);
    }
    const FatNames::Index now(listing, false);
    QStringList paths;
    for (const DirEntry &held : qAsConst(allowed)) {
        const DirEntry *entry = now.find(held.name);
        if (entry && entry->size == held.size && entry->mtime == held.mtime)
            paths.append(QLatin1Char('/') + entry->name);
    }
    return paths;
}

ThreadStop::Request CSyncThread::stopRequest(unsigned long limitMs)
{
    // The token: a command or data wait in flight returns now instead of at its time-out.
    return ThreadStop::Request(lcSync(), QStringLiteral("the sync monitor"), limitMs)
        .setting(&m_stop)
        .cancelling(&m_token)
        .quittingLoop();
}

bool CSyncThread::requestStop(unsigned long limitMs)
{
    return ThreadStop::stop(this, stopRequest(limitMs));
}

void CSyncThread::askStop()
{
    ThreadStop::ask(this, stopRequest(0));
}

void CSyncThread::run()
{
    // Installs the token for this thread, so socket waits made here can be cancelled by a stop.
    CancelToken::Scope scope(&m_token);
    monitor();
}

void CSyncThread::monitor()
{
    // A single cycle first waits for files in writing to settle; a stop during that wait ends
    // without a cycle.
    if (m_singleCycle) {
        if (waitForSettledFolder())
            runSingleCycle();
        else
            endStopped();
        return;
    }
    if (!startChecks())
        return;
    // Starts past the threshold, so that the first cycle follows the first tick.
    int counter = m_cyclePeriodMs;
    for (;;) {
        counter += kTickMs;
        msleep(kTickMs);
        // A cycle starts once the counter reaches the period or m_cycleNow was set; exchange
        // clears the request so one request gives one cycle. With a 1000 ms period the first tick
        // gives 1020 and a cycle, then 50 idle ticks bring the counter back to 1000.
        if (counter < m_cyclePeriodMs && !m_cycleNow.exchange(false)) {
            if (stopRequested()) {
                endStopped();
                return;
            }
            continue;
        }
        // runCycle returns false on a stop or a missing folder, and either ends the thread.
        if (!runCycle())
            return;
        // Reset after the cycle, so the period counts from a cycle's end, not its start.
        counter = 0;
    }
}

CSyncThread::CycleSummary CSyncThread::runSingleCycle()
{
    // Cleared here so a summary never carries a previous job's numbers, even if startChecks fails
    // before runCycle runs.
    m_summary = CycleSummary();
    if (startChecks())
        runCycle();
    return m_summary;
}

bool CSyncThread::CycleSummary::clean() const
{
    const bool waiting = std::any_of(files.cbegin(), files.cend(), [](const FileResult &file) {
        return file.outcome == FileResult::Outcome::Waiting;
    });
    // A file left waiting makes the cycle unclean even though nothing failed.
    return completed && devicesUnreachable == 0 && filesFailed == 0 && !waiting;
}

// Returns false only on a stop. After ten settle periods it goes ahead anyway, for example after
// 20 s with m_settleMs at 2000, and the user is told only once.
bool CSyncThread::waitForSettledFolder()
{
    constexpr int kSettleRounds = 10;
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    for (;;) {
        scanFolder();
        if (m_waiting.isEmpty() || waited.elapsed() > qint64(m_settleMs) * kSettleRounds)
            return true;
        if (!told) {
            emit SendInfo(tr("目录：%1 个文件还在写入，等它们写完再开始。").arg(m_waiting.size()));
            told = true;
        }
        // A look at the folder every quarter second, an ear for a stop every tick.
        for (int tick = 0; tick < 250 / kTickMs; ++tick) {
            if (stopRequested())
                return false;
            msleep(kTickMs);
        }
    }
}

bool CSyncThread::startChecks()
{
    emit SendInfo(tr("监视模块正在工作。"));
    if (m_devices.isEmpty()) {
        emit SendInfo(tr("没有设备，停止。"));
        return false;
    }
    return true;
}

QString CSyncThread::failureLine(const QString &name, int result, const Result &reason)
{
    return tr("同步：[%1]失败，原因：%2。").arg(name, ResultCode::withReason(result, reason));
}

// Returns false so callers can end with its value directly.
bool CSyncThread::endStopped()
{
    m_summary.stopped = true;
    emit SendInfo(tr("用户终止了监视。"));
    return false;
}

// Also emits cycleEnded, so whatever waits on each cycle is released on a stop as well.
bool CSyncThread::endCycleStopped()
{
    endStopped();
    emit cycleEnded();
    return false;
}

bool CSyncThread::runCycle()
{
    m_summary = CycleSummary();
    emit SendInfo(tr("下面为本轮次的记录。"));
    if (stopRequested())
        return endCycleStopped();

    // An empty path would name the working folder; never mirror that.
    const QDir folder(m_folder);
    // A missing folder ends the monitor, not just this cycle, because runCycle's false ends the
    // loop.
    if (m_folder.isEmpty() || !folder.exists()) {
        m_summary.folderMissing = true;
        emit SendInfo(tr("指定的目录无法打开，停止。"));
        return false;
    }
    scanFolder();
    // Clashing names count as files, so a folder that holds only clashing names is not taken for
    // an empty one.
    const int mirrored = m_localFiles.size() + m_clashes.size();
    m_summary.filesScanned = mirrored;
    emit SendInfo(tr("目录：%1下共：%2个文件。").arg(m_folder, QString::number(mirrored)));

    // A folder that is unmounted or emptied must not wipe every device.
    const bool mayDelete = mirrored > 0;
    if (!mayDelete)
        emit SendInfo(tr("目录中没有找到任何文件，本轮次不删除U盘上的文件。"));

    // Each local file is hashed at most once a cycle, whatever the number of devices.
    SyncContent content(
        m_folder, m_localFiles, [this](const QString &path) { return hashLocalFile(path); },
        [this] { return stopRequested(); }, m_idleLimitMs);
    // Each device gets at most one turn slot, and lanes fill turns two threads each: with m_lanes
    // 2 and five devices, turns is 2 and lanes is 4 unless SyncLanes::kMax is smaller; one device
    // gives one turn and one lane.
    const int turns = qMin(m_lanes, m_devices.size());
    const int lanes = qMin(m_devices.size(), qMin(SyncLanes::kMax, turns * kLanesPerTurn));
    LaneMailbox mailbox(lanes);
    // Deleting because the folder lacks a file needs the folder the mirror began with.
    MirrorPromises promises;
    // Any verdict but Trusted leaves the folder untrusted, so the guard refuses deletions this
    // cycle, though only two of the verdicts are named to the user.
    const SyncFolderGuard::Verdict guard =
        m_folderGuard.check(m_folderGuard.mirroredBefore(promises));
    if (guard == SyncFolderGuard::Verdict::MarkerMissing)
        emit SendInfo(tr("目录：%1里没有监视标记文件%2，可能没有挂载，本轮次不删除U盘上的文件；"
                         "确认目录无误后，请在目录中建立这个文件。")
                          .arg(m_folder, QLatin1String(SyncFolderGuard::kMarkerName)));
    else if (guard == SyncFolderGuard::Verdict::OtherFileSystem)
        emit SendInfo(tr("目录：%1已不在开始监视时的文件系统上，可能没有挂载，"
                         "本轮次不删除U盘上的文件。")
                          .arg(m_folder));
    LaneWork work{
        mayDelete, guard == SyncFolderGuard::Verdict::Trusted, content, mailbox, lanes, turns,
        m_token};
    // Blocks until the lanes are done; every device line and summary has been emitted when it
    // returns.
    runLanes(work);
    // A stop during the lanes leaves completed false, and the false return ends the monitor.
    if (stopRequested())
        return endCycleStopped();
    emit SendInfo(tr("上面为本轮次的记录。"));
    m_summary.completed = true;
    emit cycleEnded();
    return true;
}

void CSyncThread::runLanes(LaneWork &work)
{
    work.done.resize(size_t(m_devices.size()));
    {
        // Only this block's thread emits: it drains the mailbox until take returns false, and each
        // lane posts laneEnded as its last act.
        const LaneThreads lanes(work.lanes, [this, &work] { lane(work); });
        // Only this thread speaks: the lanes' lines come out whole and in order.
        QVector<LaneMailbox::Message> messages;
        while (work.mailbox.take(&messages)) {
            for (const LaneMailbox::Message &message : qAsConst(messages)) {
                if (message.kind == LaneMailbox::Message::Kind::Line)
                    emit SendInfo(message.text);
                else
                    emit deviceChanged(message.text);
            }
        }
    }

    HeldDeletions held;
    // done is read only after the block above, when no lane writes it any more.
    for (int n = 0; n < m_devices.size(); ++n) {
        const DeviceTally &tally = work.done.at(size_t(n));
        if (!tally.started) {
            // A stop before any lane took the device: its summary says so all the same.
            if (stopRequested()) {
                DeviceTally untouched;
                untouched.stopped = true;
                emit SendInfo(summaryLine(m_devices.at(n), untouched));
            }
            continue;
        }
        // A stopped device counts as neither reached nor unreachable, so a stop alone never raises
        // devicesUnreachable.
        if (tally.reached)
            ++m_summary.devicesReached;
        else if (!tally.stopped)
            ++m_summary.devicesUnreachable;
        m_summary.filesUploaded += tally.uploaded;
        m_summary.filesFailed += tally.failed;
        m_summary.files += tally.files;
        m_summary.deletionsHeld += tally.held;
        for (const DirEntry &entry : tally.heldEntries)
            held.append({m_devices.at(n).uid, m_devices.at(n).ip, entry});
    }
    // Emitted once per cycle with the held files of every device, and only when there are some.
    if (!held.isEmpty())
        emit deletionsHeld(held);
}

void CSyncThread::lane(LaneWork &work)
{
    // The monitor's stop reaches this lane's socket calls too.
    CancelToken::Scope scope(&m_token);
    {
        // This thread's own connections to the journal's database.
        DeviceCopies copies;
        UploadClaims claims;
        MirrorPromises promises;
        TransferJournal journal;
        for (;;) {
            // fetch_add gives each index to exactly one lane: with three devices and two lanes,
            // one takes 0, the other 1, whichever ends first takes 2, and the next draw of 3 ends
            // both.
            const int n = work.next.fetch_add(1);
            if (n >= m_devices.size() || stopRequested())
                break;
            // A stop before the device's turn: runLanes() gives its summary.
            DeviceTurns::Turn turn(work.turns);
            if (!turn.held())
                break;
            DeviceTally tally = syncDevice(n, work, turn, copies, claims, promises, journal);
            // started tells runLanes this slot holds a real tally; the summary line is posted
            // before the slot is written.
            tally.started = true;
            work.mailbox.postLine(summaryLine(m_devices.at(n), tally));
            work.done[size_t(n)] = tally;
        }
    }
    work.mailbox.laneEnded();
}

QString CSyncThread::summaryLine(const UdiskDevDef &device, const DeviceTally &tally)
{
    // A device without a catalogued udiskUid is named by its address alone.
    const QString name =
        device.udiskUid.isEmpty() ? device.ip : tr("U码 %1（%2）").arg(device.udiskUid, device.ip);
    // Cases in order: unreachable and not stopped, then files kept on the device when not stopped,
    // then stopped, then the plain count. A stopped tally with kept files takes the stopped line.
    if (!tally.reached && !tally.stopped)
        return tr("同步：%1：无法读取设备上的文件，本轮次没有同步。").arg(name);
    const QString uploaded = QString::number(tally.uploaded);
    const QString deleted = QString::number(tally.deleted);
    const QString failed = QString::number(tally.failed);
    if (tally.kept > 0 && !tally.stopped)
        return tr("同步：%1：上传 %2 个，删除 %3 个，失败 %4 个，保留设备上的 %5 个。")
            .arg(name, uploaded, deleted, failed, QString::number(tally.kept));
    if (tally.stopped)
        return tr("同步：%1：监视终止前上传 %2 个，删除 %3 个，失败 %4 个。")
            .arg(name, uploaded, deleted, failed);
    return tr("同步：%1：上传 %2 个，删除 %3 个，失败 %4 个。")
        .arg(name, uploaded, deleted, failed);
}

void CSyncThread::scanFolder()
{
    const SyncFolderScan scan = SyncFolderScan::of(m_folder);
    m_clashes = scan.clashes;
    m_localFiles = scan.files;
    // Runs on every scan, so the set of waiting files always matches the latest listing.
    noteUnsettled();
}

void CSyncThread::noteUnsettled()
{
    m_waiting.clear();
    if (m_closeWrites)
        m_closeWrites->update();
    // m_clock, when set, gives the time instead of the wall clock.
    const qint64 now = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
    QHash<QString, Observed> observed;
    for (const SyncPlan::LocalFile &file : qAsConst(m_localFiles)) {
        // The first time a name is scanned with a given size and time is kept; a change in either
        // restarts that time. Names no longer in the folder fall out when m_observed is replaced
        // below.
        Observed seen = m_observed.value(file.name, Observed{file.size, file.mtimeMs, now});
        if (seen.size != file.size || seen.mtimeMs != file.mtimeMs)
            seen = Observed{file.size, file.mtimeMs, now};
        observed.insert(file.name, seen);
        // Settled when its writer closed it, when its time is old enough, or when nothing
        // changed while this monitor looked.
        const bool closed =
            m_closeWrites && m_closeWrites->writer(file.name) == CloseWriteWatch::Writer::Closed;
        // Waiting needs both a recent file time and a recent change seen here. With m_settleMs
        // 2000, a file timed 500 ms ago and first seen now waits; scanned 3 s later unchanged it
        // is settled. An old file time settles a file at once, and m_settleMs 0 waits for nothing.
        if (!closed && m_settleMs > 0 && now - file.mtimeMs < m_settleMs &&
            now - seen.sinceMs < m_settleMs)
            m_waiting.insert(file.name);
    }
    m_observed = observed;
}

QByteArray CSyncThread::hashLocalFile(const QString &localPath)
{
    return ContentHash::ofFile(localPath);
}

// Turns a verifier verdict into the monitor's step number for report; any verdict not listed, such
// as a device that could not be asked, becomes -6.
int CSyncThread::checkNumber(const Result &verdict)
{
    if (verdict == ResultCode::SizeMismatch)
        return kSizeMismatch;
    if (verdict == ResultCode::ContentMismatch)
        return kContentMismatch;
    if (verdict == ResultCode::Overwritten)
        return kOverwritten;
    return -6; // the device could not be asked: as a data connection that failed
}

// One device's part of a cycle: what its steps share.
struct CSyncThread::DeviceCycle
{
    // Holds only references to the lane's and cycle's objects plus this device's own tally and
    // listings; it lives on syncDevice's stack.
    DeviceCycle(int index, const UdiskDevDef &device, DeviceMemory &memory, LaneWork &work,
                DeviceTurns::Turn &turn, SyncLedger &ledger, UploadClaims &claims)
        : index(index), device(device), memory(memory), work(work), turn(turn), ledger(ledger),
          claims(claims)
    {}

    // Every line of a lane names its device.
    void say(const QString &text) const
    {
        work.mailbox.postLine(device.ip + QStringLiteral(">>") + text);
    }
    void note(const QString &devicePath, qint64 size, const QByteArray &sha256,
              FileResult::Outcome outcome, const QString &text)
    {
        tally.files.append({device.udiskUid, device.ip, devicePath, size, sha256, outcome, text});
    }
    // Looks the name up without its leading slash and gives -1 for a file the listing lacks.
    qint64 listedSize(const QString &devicePath) const
    {
        const DirEntry *entry = nowRoot->find(devicePath.mid(1));
        return entry ? qint64(entry->size) : -1;
    }
    DeviceTally stopped()
    {
        tally.stopped = true;
        return tally;
    }

    const int index;
    const UdiskDevDef &device;
    DeviceMemory &memory;
    LaneWork &work;
    DeviceTurns::Turn &turn;
    SyncLedger &ledger;
    UploadClaims &claims; // the lane's, for the uploads it sends
    DeviceTally tally;
    DirEntryList entries; // the device's root as listed at the start
    // Set by reachDevice from the listing; later steps use it without checking, so they run only
    // after a device was reached.
    std::optional<FatNames::Index> nowRoot;
    // Set by openGate before any upload or deletion is judged.
    std::optional<MirrorGate> gate;
    bool seen = false;       // the cycle the user saw coming
    bool checkShown = false; // the cycle a confirmed preview showed
    ShownRoot shown;
    // Built in openGate even when nothing was shown, so its lookups then simply find nothing.
    std::optional<FatNames::Index> shownRoot;
    // Uploads that went through, reported once their check confirms them.
    struct Sent
    {
        // Points into the uploads vector that syncDevice keeps alive until checkSent and
        // stoppedUnchecked are done.
        const SyncPlan::Upload *upload;
        FileUpload::Outcome outcome;
        // The UploadClaims id the send ran under, passed to the verifier with the file.
        qint64 claim;
        qint64 ms;
        UploadVerifier::Before before; // what it replaced, for a check by content
    };
    QVector<Sent> sent;
};

// The order matters: mirror state is read before the gate opens because the gate uses the owned
// files loaded there, and uploads are admitted before refuseClashes and sending. Deletions come
// only after every upload was checked.
CSyncThread::DeviceTally CSyncThread::syncDevice(int index, LaneWork &work, DeviceTurns::Turn &turn,
                                                 DeviceCopies &copies, UploadClaims &claims,
                                                 MirrorPromises &promises, TransferJournal &journal)
{
    const UdiskDevDef &device = m_devices.at(index);
    DeviceMemory &memory = m_memory[size_t(index)];
    SyncLedger ledger(device.udiskUid, device.ip, m_folder, journal, copies, promises,
                      memory.owned);
    DeviceCycle cycle(index, device, memory, work, turn, ledger, claims);
    if (!reachDevice(cycle))
        return cycle.tally;
    const SyncPlan plan(m_localFiles, cycle.entries);
    // Reads the journal only on this device's first cycle of the job.
    readMirrorState(index, ledger.deviceKey(), promises, work.mailbox);
    openGate(cycle);
    const QVector<SyncPlan::Upload> wanted = work.content.uploads(
        plan, device.ip, ledger.deviceKey(), copies, true,
        [&cycle](const SyncPlan::Upload &same) { return cycle.gate->keptBefore(same); });
    if (stopRequested())
        return cycle.stopped();
    // Lets the gate know which planned uploads the content check dropped, which it holds as
    // unsent.
    cycle.gate->holdsUnsent(plan, wanted);
    cycle.gate->setOffering(cycle.checkShown);
    const QVector<SyncPlan::Upload> uploads = admitUploads(cycle, wanted);
    // Records the promises the gate made while admitting uploads before anything is sent.
    ledger.keptByGate(cycle.gate->newPromises());
    refuseClashes(cycle);
    // A stop while sending or checking settles what went out through stoppedUnchecked instead of
    // reporting it normally.
    if (!sendUploads(cycle, uploads) || !checkSent(cycle))
        return stoppedUnchecked(cycle);
    if (stopRequested())
        return cycle.stopped();
    if (!deleteStale(cycle, plan))
        return cycle.stopped();
    cycle.tally.kept += cycle.gate->kept();
    // Set only when the device's cycle ends without a stop, so an interrupted first cycle still
    // counts as the confirmed one next time.
    memory.firstCycleBehind = true;
    return cycle.tally;
}

bool CSyncThread::reachDevice(DeviceCycle &cycle)
{
    const UdiskDevDef &device = cycle.device;
    const QString &ip = device.ip;
    // Another device at the catalogued address gets nothing and loses nothing.
    const AnsweringDevice::Verdict answering =
        AnsweringDevice::confirm(ip, {device.udiskUid, CUdiskType(device.devKind).code()});
    const Result listed = answering.isOk()
                              ? CDirCommand(ip, QStringLiteral("/")).listDir(&cycle.entries)
                              : answering.result;
    // A stop outranks a listing error: the device is marked stopped, not unreachable, and no error
    // line is posted.
    if (stopRequested()) {
        cycle.stopped();
        return false;
    }
    if (listed.failed()) {
        // Silence is named a timeout; a wrong device gets the identity check's own text; any other
        // error gets its code's text.
        const QString why = ResultCode::isSilence(listed)       ? tr("网络通信超时。")
                            : listed == ResultCode::WrongDevice ? answering.text
                                                                : ResultCode::text(listed);
        cycle.work.mailbox.postLine(ip + tr(">>错误！原因为：") + why);
        return false;
    }
    cycle.tally.reached = true;
    cycle.work.mailbox.postLine(ip + tr(">>在线。"));
    cycle.nowRoot.emplace(cycle.entries, false);
    return true;
}

void CSyncThread::openGate(DeviceCycle &cycle)
{
    SyncLedger &ledger = cycle.ledger;
    // After the cycle the user saw coming, only the mirror's own copies are replaced or
    // deleted; the rest stays, named once.
    cycle.seen = cycleWasSeen(cycle.index);
    const QString deviceKey = ledger.deviceKey();
    DeviceCopies &copies = ledger.copies();
    cycle.gate.emplace(cycle.memory.owned, cycle.entries, m_folder, cycle.seen,
                       [&copies, deviceKey] { return copies.received(deviceKey); });
    // Deleted or renamed at the machine: what was promised there is free again.
    for (const QString &key : cycle.gate->releaseGone())
        ledger.gone(key);
    takeConfirmations(cycle.index, cycle.entries, deviceKey, *cycle.gate, ledger.promises(),
                      cycle.work.mailbox);
    // What the confirmed preview showed of this device, if this is the cycle it confirmed.
    const auto shownIt = m_shown.constFind(cycle.device.uid);
    // True only when deletions are gated, this is the device's first finished cycle since the
    // confirmation, and the preview showed this device.
    cycle.checkShown =
        m_deletionsGated && !cycle.memory.firstCycleBehind && shownIt != m_shown.cend();
    if (cycle.checkShown)
        cycle.shown = *shownIt;
    cycle.shownRoot.emplace(cycle.shown.entries, false);
}

// Records a file kept for good; the reason depends on whether this was the seen first cycle and on
// whether the preview listed the file, and nothing is recorded if the device no longer lists it.
void CSyncThread::keepChanged(DeviceCycle &cycle, const QString &devicePath)
{
    // Kept for good: in the folder's first cycle ever the next preview offers it again as
    // that one did; after it, it is judged like any file changed at the machine.
    const DirEntry *now = cycle.nowRoot->find(devicePath.mid(1));
    if (!now)
        return;
    const MirrorOwnership::Verdict why = cycle.seen ? MirrorOwnership::Verdict::ChangedSincePreview
                                         : cycle.shownRoot->find(devicePath.mid(1))
                                             ? MirrorOwnership::Verdict::ChangedOnDevice
                                             : MirrorOwnership::Verdict::NotFromFolder;
    cycle.ledger.kept(QLatin1Char('/') + now->name, why);
}

// A file listed on only one side counts as changed, one listed on neither does not, and one on
// both changes when its size or time differs.
bool CSyncThread::changedSinceShown(const DeviceCycle &cycle, const QString &devicePath)
{
    const DirEntry *before = cycle.shownRoot->find(devicePath.mid(1));
    const DirEntry *now = cycle.nowRoot->find(devicePath.mid(1));
    if (!before || !now)
        return before != now;
    return before->size != now->size || before->mtime != now->mtime;
}

// Keeps a file that changed since the preview: the line is posted, the ledger records the keep,
// any confirmation for the path is dropped so it must be confirmed again, and the tally counts one
// more kept file.
void CSyncThread::keepStale(DeviceCycle &cycle, const QString &devicePath, bool replacing)
{
    const QString line =
        keptLine(devicePath.mid(1), MirrorOwnership::Verdict::ChangedSincePreview, replacing);
    cycle.say(line);
    keepChanged(cycle, devicePath);
    if (cycle.gate->confirmation(devicePath))
        cycle.ledger.confirmationDropped(devicePath);
    ++cycle.tally.kept;
    cycle.note(devicePath, cycle.listedSize(devicePath), QByteArray(), FileResult::Outcome::Kept,
               line);
}

// With no known hash it returns true without reading. A hash from the preview wins over one from a
// confirmation, and a failed read counts as changed.
bool CSyncThread::contentAsShown(const DeviceCycle &cycle, const QString &devicePath)
{
    // Right before a replacement or deletion: the device still holds the content the
    // preview read there (an edit that kept the size and the time shows only so).
    const auto shownRead = cycle.shown.sha256.constFind(DeviceCopies::pathKey(devicePath));
    const MirrorPromises::Confirmed *confirmed = cycle.gate->confirmation(devicePath);
    const QByteArray read = shownRead != cycle.shown.sha256.cend() ? *shownRead
                            : confirmed                            ? confirmed->sha256
                                                                   : QByteArray();
    if (read.isEmpty())
        return true;
    ReadBack reader(cycle.device.ip, [this] { return stopRequested(); });
    reader.setIdleLimit(m_idleLimitMs);
    const ReadBack::Outcome now = reader.read(devicePath);
    return now.ok() && now.sha256 == read;
}

// A cycle that checks the preview keeps anything changed since it first; otherwise the gate
// decides. A kept file's line is posted only the first time, but each cycle notes it in the
// results.
bool CSyncThread::mayChange(DeviceCycle &cycle, const QString &devicePath, bool replacing)
{
    if (cycle.checkShown && changedSinceShown(cycle, devicePath)) {
        keepStale(cycle, devicePath, replacing);
        return false;
    }
    MirrorGate::Kept kept;
    if (cycle.gate->mayChange(devicePath, &kept))
        return true;
    const QString line = keptLine(kept.name, kept.verdict, replacing);
    if (kept.firstTime)
        cycle.say(line);
    cycle.note(devicePath, cycle.listedSize(devicePath), QByteArray(), FileResult::Outcome::Kept,
               line);
    return false;
}

QVector<SyncPlan::Upload> CSyncThread::admitUploads(DeviceCycle &cycle,
                                                    const QVector<SyncPlan::Upload> &wanted)
{
    QVector<SyncPlan::Upload> uploads;
    for (const SyncPlan::Upload &upload : wanted) {
        // Half a file never goes over the device's whole one.
        if (m_waiting.contains(upload.localName)) {
            const QString line = tr("同步：[%1]还在写入，等它写完再发送。").arg(upload.localName);
            cycle.say(line);
            cycle.note(upload.devicePath, -1, QByteArray(), FileResult::Outcome::Waiting, line);
            continue;
        }
        if (mayChange(cycle, upload.devicePath, true))
            uploads.append(upload);
    }
    return uploads;
}

// Every clash counts as one failure on every device reached, because the same names are refused
// per device.
void CSyncThread::refuseClashes(DeviceCycle &cycle)
{
    for (const QString &name : qAsConst(m_clashes)) {
        ++cycle.tally.failed;
        const QString line = failureLine(name, kNameClash, ResultCode::NameClash);
        cycle.ledger.refused(name, QLatin1Char('/') + name, kNameClash, line);
        cycle.say(line);
        cycle.note(QLatin1Char('/') + name, QFileInfo(m_folder + name).size(), QByteArray(),
                   FileResult::Outcome::Failed, line);
    }
}

// Result 0 is a success and goes to the ledger as uploaded; any other number is a failure, logged
// with the full local path and time taken.
void CSyncThread::report(DeviceCycle &cycle, const SyncPlan::Upload &upload, int result,
                         const Result &reason, qint64 ms, JournalRecord::Verified verified,
                         const QByteArray &sha256, const DeviceCopies::Received *received,
                         qint64 size)
{
    QString line;
    if (result == 0) {
        ++cycle.tally.uploaded;
        line = tr("同步：[%1]成功。").arg(upload.localName);
        cycle.ledger.uploaded(upload, received, size, ms, verified, sha256);
    } else {
        ++cycle.tally.failed;
        line = failureLine(upload.localName, result, reason);
        qCWarning(lcSync).noquote()
            << QStringLiteral("upload of %1 to %2 %3 failed after %4 ms: %5")
                   .arg(m_folder + upload.localName, cycle.device.ip, upload.devicePath,
                        QString::number(ms), ResultCode::withReason(result, reason));
        // The journal keeps the worded cause; the monitor's own step number is in the line.
        cycle.ledger.failed(upload, reason, line, ms, verified, sha256);
    }
    cycle.say(line);
    cycle.note(upload.devicePath, QFileInfo(m_folder + upload.localName).size(), sha256,
               result == 0 ? FileResult::Outcome::Uploaded : FileResult::Outcome::Failed, line);
}

// Returns false when the content no longer knows the local file; the caller then cancels the
// upload instead.
bool CSyncThread::arrived(DeviceCycle &cycle, const SyncPlan::Upload &upload,
                          const FileUpload::Outcome &outcome, qint64 ms)
{
    // A stopped file the device completed all the same arrived: it is reported as such.
    const SyncPlan::LocalFile *local = cycle.work.content.localFile(upload.localName);
    if (!local)
        return false;
    const DeviceCopies::Received received =
        cycle.work.content.receivedOf(*local, upload.devicePath, outcome.sha256);
    report(cycle, upload, 0, ResultCode::Ok, ms, JournalRecord::Verified::Matched, outcome.sha256,
           &received, outcome.size);
    return true;
}

CSyncThread::DeviceTally CSyncThread::stoppedUnchecked(DeviceCycle &cycle)
{
    // Sent but never checked when the monitor stops: those the device lists whole arrived;
    // the others are cancelled, and the next monitor reads the copy back rather than trust
    // an older record.
    UploadLanding landing(cycle.device.ip);
    // Whether each file arrived is judged by what the device lists against the local file.
    for (const DeviceCycle::Sent &file : qAsConst(cycle.sent)) {
        if (landing.arrived(file.upload->devicePath, m_folder + file.upload->localName) &&
            arrived(cycle, *file.upload, file.outcome, file.ms))
            continue;
        cycle.ledger.cancelled(*file.upload, file.ms, file.outcome.sha256);
    }
    return cycle.stopped();
}

// Returning false skips checkSent and leads to stoppedUnchecked; the break on a stop noticed after
// the pause still returns true, so what went out is checked.
bool CSyncThread::sendUploads(DeviceCycle &cycle, const QVector<SyncPlan::Upload> &uploads)
{
    for (const SyncPlan::Upload &upload : uploads) {
        // A replacement whose target no longer holds the content the preview read is kept instead
        // of sent, unless the read was cut short by a stop.
        if (upload.replaces && !contentAsShown(cycle, upload.devicePath)) {
            if (stopRequested())
                return false;
            keepStale(cycle, upload.devicePath, true);
            continue;
        }
        if (!sendUpload(cycle, upload))
            return false;
        // The pause is this device's own; a stop ends it at once. A stop between files
        // sends nothing more but checks what went out.
        if (!cycle.turn.pause(kPauseAfterFileMs) || m_stop.load())
            return false;
        if (stopRequested())
            break;
    }
    return true;
}

bool CSyncThread::sendUpload(DeviceCycle &cycle, const SyncPlan::Upload &upload)
{
    QElapsedTimer clock;
    clock.start();
    cycle.ledger.sending(upload);
    // Captured before sending so the check can tell the new copy from the one it replaced.
    const UploadVerifier::Before before = replacedCopy(cycle.device.ip, upload.devicePath);
    qint64 claim = 0;
    const FileUpload::Outcome outcome = sendClaimed(cycle, upload, &claim);
    if (resultNumber(outcome) == 0) {
        // Held until checkSent; only then is the upload reported as done.
        cycle.sent.append({&upload, outcome, claim, clock.elapsed(), before});
        return true;
    }
    return reportUnsent(cycle, upload, outcome, clock.elapsed());
}

UploadVerifier::Before CSyncThread::replacedCopy(const QString &ip, const QString &devicePath) const
{
    // A copy read back must be told from the one it replaces, times kept or not.
    return m_verifyMode == UploadVerifier::Mode::Content ? UploadVerifier::look(ip, devicePath)
                                                         : UploadVerifier::Before();
}

// The claim is renewed on every sign of progress from the send and ended once the send returns,
// whatever its outcome.
FileUpload::Outcome CSyncThread::sendClaimed(DeviceCycle &cycle, const SyncPlan::Upload &upload,
                                             qint64 *claim)
{
    const QString &ip = cycle.device.ip;
    UploadClaims &claims = cycle.claims;
    const qint64 id = claims.begin(ip, upload.devicePath, m_idleLimitMs);
    *claim = id;
    const FileUpload::Outcome outcome = sendFile(ip, m_folder + upload.localName, upload.devicePath,
                                                 [&claims, id] { claims.renew(id); });
    claims.end(id);
    return outcome;
}

bool CSyncThread::reportUnsent(DeviceCycle &cycle, const SyncPlan::Upload &upload,
                               const FileUpload::Outcome &outcome, qint64 ms)
{
    const int result = resultNumber(outcome);
    // A file that arrived despite a stop is reported as sent, and false ends the sending.
    if (outcome.arrived && stopRequested() && arrived(cycle, upload, outcome, ms))
        return false;
    // Result 1 is a cancelled send; during a stop it is recorded as cancelled, not failed.
    if (result == 1 && stopRequested()) {
        cycle.ledger.cancelled(upload, ms);
        return false;
    }
    // Any other failure is reported and sending goes on with the next file.
    report(cycle, upload, result, outcome.code, ms, JournalRecord::Verified::NotChecked,
           QByteArray());
    return true;
}

bool CSyncThread::checkSent(DeviceCycle &cycle)
{
    UploadVerifier verifier(cycle.device.ip, m_verifyMode);
    verifier.setIdleLimit(m_idleLimitMs);
    DeviceTurns::Turn &turn = cycle.turn;
    verifier.setPause([&turn](int milliseconds) { return turn.pause(milliseconds); });
    verifier.setOthers(UploadRecords::othersIn(cycle.claims));
    for (const DeviceCycle::Sent &file : qAsConst(cycle.sent))
        verifier.add(file.upload->devicePath, file.outcome.size, file.outcome.sha256, file.claim,
                     file.outcome.sentMtime, file.before);
    // Verdicts come back in the order files were added, which is the order of cycle.sent.
    const QVector<UploadVerifier::Verdict> verdicts = verifier.check();
    // sent is still filled at this point, so stoppedUnchecked settles the files the check read.
    if (m_stop.load())
        return false;
    // Copied and cleared so the files reported below are never settled a second time.
    const QVector<DeviceCycle::Sent> sent = cycle.sent;
    cycle.sent.clear();
    for (int n = 0; n < sent.size(); ++n) {
        const DeviceCycle::Sent &file = sent.at(n);
        const Result &verdict = verdicts.at(n).code;
        const SyncPlan::LocalFile *local = cycle.work.content.localFile(file.upload->localName);
        // Without its local file, what the device holds is not known: the next cycle looks.
        DeviceCopies::Received received;
        if (local)
            received =
                cycle.work.content.receivedOf(*local, file.upload->devicePath, file.outcome.sha256);
        report(cycle, *file.upload, verdict == ResultCode::Ok ? 0 : checkNumber(verdict), verdict,
               file.ms, UploadRecords::verifiedOf(m_verifyMode, verdict), file.outcome.sha256,
               local ? &received : nullptr, file.outcome.size);
    }
    return true;
}

// In list-only mode every deletion is named once and kept without being offered for allowance; a
// guard refusal keeps them all and offers them to the user.
QStringList CSyncThread::heldDeletions(DeviceCycle &cycle, const QStringList &deletions)
{
    if (m_deletions == Deletions::ListOnly) {
        nameUndeletedOnce(cycle, deletions);
        holdDeletions(cycle, deletions, QString(), false);
        return QStringList();
    }
    const QString refusal = guardRefusal(cycle, deletions);
    if (refusal.isEmpty())
        return deletions;
    cycle.say(refusal);
    holdDeletions(cycle, deletions, refusal, true);
    return QStringList();
}

void CSyncThread::nameUndeletedOnce(DeviceCycle &cycle, const QStringList &deletions)
{
    // Named once each; they stay, as the files the mirror keeps do.
    for (const QString &path : deletions) {
        const QString key = DeviceCopies::pathKey(path);
        if (!cycle.memory.namedUndeleted.contains(key)) {
            cycle.memory.namedUndeleted.insert(key);
            cycle.say(undeletedLine(path));
        }
    }
}

// An untrusted folder refuses any deletion. The count limit is skipped on the cycle that checks a
// confirmed preview, since the user saw that list.
QString CSyncThread::guardRefusal(const DeviceCycle &cycle, const QStringList &deletions) const
{
    QStringList names;
    for (const QString &path : deletions)
        names.append(path.mid(1));
    if (!deletions.isEmpty() && !cycle.work.folderTrusted)
        return tr("同步：监视目录可能没有挂载，没有删除：%1").arg(names.join(QStringLiteral("，")));
    const int mirrored = SyncPlan::mirroredCount(cycle.entries);
    if (!cycle.checkShown && tooManyDeletions(deletions.size(), mirrored))
        return tr("同步：本轮次要删除设备上 %1 个文件（共 %2 个同步的文件），"
                  "超过了限定，都没有删除：%3")
            .arg(QString::number(deletions.size()), QString::number(mirrored),
                 names.join(QStringLiteral("，")));
    return QString();
}

// All deletions count as kept; only those held by a guard count as held, and only names the device
// still lists go into the entries offered for allowance.
void CSyncThread::holdDeletions(DeviceCycle &cycle, const QStringList &deletions,
                                const QString &line, bool byGuard)
{
    for (const QString &path : deletions)
        cycle.note(path, cycle.listedSize(path), QByteArray(), FileResult::Outcome::DeleteHeld,
                   line.isEmpty() ? undeletedLine(path) : line);
    cycle.tally.kept += deletions.size();
    if (!byGuard)
        return;
    cycle.tally.held += deletions.size();
    for (const QString &path : deletions) {
        if (const DirEntry *entry = cycle.nowRoot->find(path.mid(1)))
            cycle.tally.heldEntries.append(*entry);
    }
}

bool CSyncThread::deleteStale(DeviceCycle &cycle, const SyncPlan &plan)
{
    // Runs mayChange on each planned deletion, which may add promises; the ledger records them
    // right after.
    QStringList deletions = confirmedStale(cycle, plan);
    cycle.ledger.keptByGate(cycle.gate->newPromises());
    const QStringList allowed = takeAllowedOut(cycle, deletions);
    // Allowed files are taken out before the guards and added back after, so a guard never holds
    // them again.
    deletions = heldDeletions(cycle, deletions) + allowed;
    // Every remaining deletion, allowed ones included, is checked against the preview's content
    // right before it goes.
    if (!dropChangedSinceShown(cycle, deletions))
        return false;
    // Uploads alone also count as a change that the device's listeners hear about.
    const bool changed = cycle.tally.uploaded > 0 || !deletions.isEmpty();
    if (!deletions.isEmpty())
        removeFromDevice(cycle, deletions);
    if (changed)
        cycle.work.mailbox.postChanged(cycle.device.uid);
    return true;
}

QStringList CSyncThread::confirmedStale(DeviceCycle &cycle, const SyncPlan &plan)
{
    // An empty folder deletes nothing from any device.
    if (!cycle.work.mayDelete)
        return QStringList();
    // What the mirror keeps is named as kept first; of the rest, only what was confirmed.
    QStringList mayGo;
    for (const QString &path : plan.deletions()) {
        if (mayChange(cycle, path, false))
            mayGo.append(path);
    }
    return confirmedDeletions(cycle.index, mayGo, cycle.work.mailbox);
}

// Only in Apply mode. An allowance counts only where it matches a path planned for deletion now,
// ignoring case; any other taken entries are discarded with the take.
QStringList CSyncThread::takeAllowedOut(DeviceCycle &cycle, QStringList &deletions)
{
    // What the user allowed after an earlier cycle held it goes past the guards.
    QStringList allowed;
    if (m_deletions != Deletions::Apply)
        return allowed;
    const QStringList mayGo = takeAllowed(cycle.device, cycle.entries);
    for (auto it = deletions.begin(); it != deletions.end();) {
        if (mayGo.contains(*it, Qt::CaseInsensitive)) {
            allowed.append(*it);
            it = deletions.erase(it);
        } else {
            ++it;
        }
    }
    return allowed;
}

bool CSyncThread::dropChangedSinceShown(DeviceCycle &cycle, QStringList &deletions)
{
    for (auto it = deletions.begin(); it != deletions.end();) {
        if (contentAsShown(cycle, *it)) {
            ++it;
            continue;
        }
        if (stopRequested())
            return false;
        keepStale(cycle, *it, false);
        it = deletions.erase(it);
    }
    return true;
}

void CSyncThread::removeFromDevice(DeviceCycle &cycle, const QStringList &deletions)
{
    SyncLedger &ledger = cycle.ledger;
    // A device that refused the list may still have removed part of it: counted as changed.
    deleteFiles(cycle.device, deletions, cycle.entries, cycle.work.mailbox, &cycle.tally,
                [&ledger](const QString &path, const Result &result, qint64 ms) {
                    ledger.deletion(path, result, ms);
                });
}

// Stores the user's confirmed replacements in the journal once per device per job, then lets the
// gate match confirmed promises against the listing. The gate returns the paths that changed since
// confirmation and fills gone with the missing ones; both lose their confirmation.
void CSyncThread::takeConfirmations(int index, const DirEntryList &entries,
                                    const QString &deviceKey, MirrorGate &gate,
                                    MirrorPromises &promises, LaneMailbox &mailbox)
{
    const UdiskDevDef &device = m_devices.at(index);
    const auto say = [&](const QString &text) {
        mailbox.postLine(device.ip + QStringLiteral(">>") + text);
    };
    // The folder without a file of that name: what is confirmed is its deletion, and said so.
    const auto replacing = [this](const QString &name) {
        return std::any_of(m_localFiles.cbegin(), m_localFiles.cend(),
                           [&name](const SyncPlan::LocalFile &file) {
                               return file.name.compare(name, Qt::CaseInsensitive) == 0;
                           });
    };
    const auto changedLine = [&replacing](const QString &name) {
        return replacing(name)
                   ? tr("同步：[%1]在确认替换之后又有改动，保留；要替换请再确认一次。").arg(name)
                   : tr("同步：[%1]在确认删除之后又有改动，保留；要删除请再确认一次。").arg(name);
    };
    DeviceMemory &memory = m_memory[size_t(index)];
    if (!memory.confirmationsStored) {
        memory.confirmationsStored = true;
        // Run once per device per job, so a restart of the loop does not store a confirmation
        // twice.
        const FatNames::Index root(entries, false);
        for (const ConfirmedReplacement &given : qAsConst(m_replacements)) {
            if (given.uid != device.uid)
                continue;
            const DirEntry *now = root.find(given.devicePath.mid(1));
            if (!now || now->isDir) {
                say(tr("同步：[%1]不在设备上，没有要确认替换的文件。")
                        .arg(given.devicePath.mid(1)));
                continue;
            }
            // A confirmation given with a known listing is refused if the device's file has since
            // changed size or time.
            if (given.shownKnown &&
                (now->size != given.shown.size || now->mtime != given.shown.mtime)) {
                say(changedLine(now->name));
                continue;
            }
            MirrorPromises::Confirmed confirmed;
            confirmed.devicePath = QLatin1Char('/') + now->name;
            confirmed.size = now->size;
            confirmed.mtime = now->mtime;
            confirmed.sha256 = given.sha256;
            // When the journal will not take the confirmation, the file stays and the user is
            // told.
            if (promises.confirm(deviceKey, m_folder, confirmed))
                say((replacing(now->name) ? tr("同步：[%1]已确认可以替换（%2 字节）。")
                                          : tr("同步：[%1]已确认删除（%2 字节）。"))
                        .arg(now->name)
                        .arg(now->size));
            else
                say(tr("同步：[%1]的确认无法记入日志数据库，保留。").arg(now->name));
        }
    }
    QStringList gone;
    for (const QString &path : gate.confirm(promises.confirmed(deviceKey, m_folder), &gone)) {
        say(changedLine(path.mid(1)));
        promises.dropConfirmation(deviceKey, m_folder, path);
    }
    for (const QString &path : qAsConst(gone))
        promises.dropConfirmation(deviceKey, m_folder, path);
}

bool CSyncThread::tooManyDeletions(int count, int mirrored) const
{
    return SyncLimits::tooManyDeletions(count, mirrored, m_maxDeletions);
}

QString CSyncThread::undeletedLine(const QString &path)
{
    return tr("同步：[%1]监视目录中已没有这个文件；这次监视不删除文件，保留。").arg(path.mid(1));
}

bool CSyncThread::cycleWasSeen(int index) const
{
    const DeviceMemory &memory = m_memory.at(size_t(index));
    // A device with a finished cycle behind it is never in its seen cycle.
    if (memory.firstCycleBehind)
        return false;
    // Only the folder's first cycle on the device ever, and never over another mirror's
    // files; after a preview, only where the user confirmed what it named. A restart makes
    // no first cycle: the preview then shows what the mirror keeps as kept.
    if (!MirrorOwnership::firstCycleEver(memory.mirroredBefore, memory.otherMirrors))
        return false;
    // With gating on, the first cycle counts as seen only for a device whose deletions were
    // confirmed; without gating, only in Apply mode.
    if (m_deletionsGated)
        return m_confirmedDeletions.contains(m_devices.at(index).uid);
    return m_deletions == Deletions::Apply;
}

void CSyncThread::readMirrorState(int index, const QString &deviceKey, MirrorPromises &promises,
                                  LaneMailbox &mailbox)
{
    DeviceMemory &memory = m_memory[size_t(index)];
    // Runs once per device per job: later cycles use the state held in memory instead of the
    // journal.
    if (memory.stateRead)
        return;
    memory.stateRead = true;
    memory.mirroredBefore = promises.mirroredBefore(deviceKey, m_folder);
    memory.otherMirrors = promises.otherMirrors(deviceKey, m_folder);
    memory.owned.loadPromises(promises.kept(deviceKey, m_folder));
    // Marks the cycle's start for this folder and device in the journal.
    promises.cycleBegins(deviceKey, m_folder);
    const QString &ip = m_devices.at(index).ip;
    for (const QString &other : qAsConst(memory.otherMirrors))
        mailbox.postLine(
            ip + QStringLiteral(">>") +
            tr("同步：这台设备也由另一个监视目录同步：%1；只替换和删除本目录发送的文件。")
                .arg(other));
}

QString CSyncThread::keptLine(const QString &name, MirrorOwnership::Verdict verdict, bool replacing)
{
    // The lines differ for a change after the preview, a change on the device after sending, and a
    // file this folder never sent, each split by replacement or deletion.
    if (verdict == MirrorOwnership::Verdict::ChangedSincePreview)
        return replacing ? tr("同步：[%1]预览之后在设备上有了变动，保留，没有替换；"
                              "下一次预览会再列出它。")
                               .arg(name)
                         : tr("同步：[%1]预览之后在设备上有了变动，保留，没有删除；"
                              "下一次预览会再列出它。")
                               .arg(name);
    if (verdict == MirrorOwnership::Verdict::ChangedOnDevice)
        return replacing ? tr("同步：[%1]发送后在设备上改过，保留设备上的文件，没有替换；"
                              "要换成本电脑上的文件，请先在设备上删除它，或按名称确认替换它。")
                               .arg(name)
                         : tr("同步：[%1]发送后在设备上改过，保留，没有删除。").arg(name);
    return replacing
               ? tr("同步：[%1]设备上已有这个名字的文件，不是从监视目录发送的，保留，没有替换；"
                    "要换成本电脑上的文件，请先在设备上删除它或给它改名，或按名称确认替换它。")
                     .arg(name)
               : tr("同步：[%1]不是从监视目录发送的文件，保留，没有删除。").arg(name);
}

QStringList CSyncThread::confirmedDeletions(int index, const QStringList &planned,
                                            LaneMailbox &mailbox) const
{
    const UdiskDevDef &device = m_devices.at(index);
    // Without gating every planned deletion goes.
    if (!m_deletionsGated)
        return planned;
    const auto confirmed = m_confirmedDeletions.constFind(device.uid);
    // A device missing from the confirmed map loses nothing; the user is told only if something
    // would have gone.
    if (confirmed == m_confirmedDeletions.constEnd()) {
        if (!planned.isEmpty())
            mailbox.postLine(
                tr("%1 >> 开始监视前没有确认这台设备的删除，本次监视不删除它上面的文件。")
                    .arg(device.ip));
        return {};
    }
    // The confirmed list covers only the first cycle; after it, planned deletions go without it.
    if (m_memory.at(size_t(index)).firstCycleBehind)
        return planned;
    QStringList allowed;
    for (const QString &path : planned) {
        // Paths match the confirmed list ignoring case.
        if (confirmed->contains(path, Qt::CaseInsensitive))
            allowed.append(path);
        else
            mailbox.postLine(device.ip + QStringLiteral(">>") +
                             tr("同步：[%1]不在确认过的删除列表中，本轮次保留。").arg(path.mid(1)));
    }
    return allowed;
}

// Sends every path in one command, one per line, so one result covers them all; the journal
// records that result for each path. A failure adds one failure to the tally, not one per path.
bool CSyncThread::deleteFiles(
    const UdiskDevDef &device, const QStringList &paths, const DirEntryList &listing,
    LaneMailbox &mailbox, DeviceTally *tally,
    const std::function<void(const QString &, const Result &, qint64)> &journal)
{
    const QString &ip = device.ip;
    QElapsedTimer clock;
    clock.start();
    QStringList lines;
    for (const QString &path : paths)
        lines.append(path + QLatin1Char('\n'));
    CDelCommand del(ip, lines);
    const Result deleted = del.deletePaths();
    for (const QString &path : paths)
        journal(path, deleted, clock.elapsed());
    const FatNames::Index index(listing, false);
    const auto noteResult = [&](const QString &path, FileResult::Outcome outcome,
                                const QString &line) {
        const DirEntry *entry = index.find(path.mid(1));
        tally->files.append({device.udiskUid, ip, path, entry ? qint64(entry->size) : -1,
                             QByteArray(), outcome, line});
    };
    if (deleted.isOk()) {
        tally->deleted += paths.size();
        // Every file by name: a deletion nobody can trace is how a program goes missing.
        for (const QString &path : paths) {
            const QString line = tr("同步：[%1]已从%2删除。").arg(path.mid(1), ip);
            mailbox.postLine(line);
            noteResult(path, FileResult::Outcome::Deleted, line);
        }
        mailbox.postLine(ip + QStringLiteral(">>") + tr("同步 >> U盘文件移除完成。"));
        return true;
    }
    ++tally->failed;
    qCWarning(lcSync).noquote() << QStringLiteral(
                                       "deleting %1 files from %2 failed after %3 ms: %4")
                                       .arg(QString::number(lines.size()), ip,
                                            QString::number(clock.elapsed()),
                                            ResultCode::describe(deleted));
    mailbox.postLine(ip + QStringLiteral(">>") + tr("同步错误，原因为：U盘无法删除文件"));
    for (const QString &path : paths) {
        const QString line =
            tr("同步：[%1]没有从%2删除：%3").arg(path.mid(1), ip, ResultCode::text(deleted));
        mailbox.postLine(line);
        noteResult(path, FileResult::Outcome::NotDeleted, line);
    }
    return false;
}

Result CSyncThread::requestUploadPort(const QString &ip, const QString &localPath,
                                      const QString &devicePath)
{
    CNewFileCommand command(ip);
    return command.requestUpload(localPath, devicePath);
}

std::unique_ptr<QIODevice> CSyncThread::openLocalFile(const QString &localPath, int *failure)
{
    std::unique_ptr<QIODevice> file;
    *failure = FileUpload::openRegular(localPath, &file);
    return file;
}

// Cancelled gives 1 and the named local problems their own numbers; other failures take a negative
// number by the step that failed, so a failed connect gives -5 and a failure while sending data
// gives -6.
int CSyncThread::resultNumber(const FileUpload::Outcome &outcome)
{
    if (outcome.code == ResultCode::Ok)
        return 0;
    if (outcome.code == ResultCode::Cancelled)
        return 1;
    if (outcome.code == ResultCode::TooLarge)
        return kLocalFileTooLarge;
    if (outcome.code == ResultCode::LocalShrank)
        return kLocalFileShrank;
    switch (outcome.step) {
    case FileUpload::Step::Open:
        return -2;
    case FileUpload::Step::EmptyFile:
        return -1;
    case FileUpload::Step::FirstRead:
        return -3;
    case FileUpload::Step::Request:
        return -4;
    case FileUpload::Step::Connect:
        return -5;
    case FileUpload::Step::Data:
        break;
    }
    return -6; // the data connection was cut or stalled
}

FileUpload::Outcome CSyncThread::sendFile(const QString &ip, const QString &localPath,
                                          const QString &devicePath, FileUpload::Alive alive)
{
    // A stop between files lets the file in hand go out whole.
    FileUpload upload(ip, [this] { return m_stop.load(); });
    upload.setIdleLimit(m_idleLimitMs);
    upload.onAlive(std::move(alive));
    upload.setPortRequest(
        [this](const QString &address, const QString &local, const QString &device) {
            return requestUploadPort(address, local, device);
        });
    upload.setOpener([this](const QString &path, std::unique_ptr<QIODevice> *file) {
        // If the opener reports nothing, a missing file counts as unreadable.
        int failure = ResultCode::LocalUnreadable;
        *file = openLocalFile(path, &failure);
        return *file ? ResultCode::Ok : failure;
    });
    // A fresh buffer of one piece is used for each file and freed when the send returns.
    std::unique_ptr<char[]> buffer(new char[FileUpload::kPieceBytes]);
    return upload.send(localPath, devicePath, buffer.get());
}
