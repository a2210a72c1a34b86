/*
 * Turns a selection into a flat list of files on its own thread, either by walking local sources
 * or by listing device folders one level at a time. Each file found goes into three parallel
 * lists, its path, its prefix length and its refusal, and its size is added to an atomic running
 * total. While the search runs, SendStatus(count) reports progress, and SendStatus(-1) marks the
 * end. setSearch must be called before start, and the results and jobs may be read only once the
 * thread has ended. A stop sets m_stop, cancels m_token and quits the loop.
 */
#include "files/CFileSearchThread.h"

#include "actions/FilesLog.h"
#include "files/LocalWalk.h"
#include "link/CDirCommand.h"
#include "link/ResultCode.h"
#include "platform/ThreadStop.h"

namespace {
// The least time between two count reports: at most one every 20 ms for a local walk and one every
// 40 ms on the device, however many files turn up.
constexpr int kLocalSignalMs = 20;
constexpr int kDeviceSignalMs = 40;
// A stopped search leaves at once; a device listing in flight returns when its socket shuts.
constexpr unsigned long kStopMs = 3000;
} // namespace

CFileSearchThread::CFileSearchThread(QObject *parent) : QThread(parent) {}

CFileSearchThread::~CFileSearchThread()
{
    ThreadStop::beforeDelete(this, stopRequest());
}

void CFileSearchThread::setSearch(bool download, const QString &ip, const QStringList &sources,
                                  quint64 initialTotal)
{
    // Allowed only between runs; it clears the earlier results, and the total starts from
    // initialTotal and grows as sizes are found.
    Q_ASSERT(!isRunning());
    m_download = download;
    m_ip = ip;
    m_sources = sources;
    m_found.clear();
    m_prefixes.clear();
    m_refusals.clear();
    m_total.store(initialTotal);
    m_count = 0;
    m_stop.store(false);
    m_token.reset();
}

// The same request serves requestStop (asks and returns), stop (waits) and the destructor.
ThreadStop::Request CFileSearchThread::stopRequest()
{
    return ThreadStop::Request(lcFiles(), QStringLiteral("a stopped file search"), kStopMs)
        .setting(&m_stop)
        .cancelling(&m_token)
        .quittingLoop();
}

void CFileSearchThread::requestStop()
{
    ThreadStop::ask(this, stopRequest());
}

bool CFileSearchThread::stop()
{
    return ThreadStop::stop(this, stopRequest());
}

QStringList CFileSearchThread::foundFiles() const
{
    // The lists are written by the search thread without a lock, so they may be read only while it
    // is not running.
    Q_ASSERT(!isRunning() || isFinished());
    return m_found;
}

QVector<int> CFileSearchThread::foundPrefixes() const
{
    Q_ASSERT(!isRunning() || isFinished());
    return m_prefixes;
}

TransferJobList CFileSearchThread::uploadJobs(const QString &deviceFolder) const
{
    return jobs(deviceFolder, false, -1);
}

TransferJobList CFileSearchThread::downloadJobs(const QString &localFolder, int prefixLength) const
{
    return jobs(localFolder, true, prefixLength);
}

TransferJobList CFileSearchThread::jobs(const QString &target, bool download,
                                        int prefixLength) const
{
    Q_ASSERT(!isRunning() || isFinished());
    TransferJobList jobs;
    jobs.reserve(m_found.size());
    for (int i = 0; i < m_found.size(); ++i) {
        // Uploads keep each source's own prefix; downloads use the caller's single prefixLength,
        // and index i matches across all three lists.
        const int prefix = download ? prefixLength : m_prefixes.at(i);
        TransferJob job = TransferJobs::makeJob(m_found.at(i), prefix, target, download);
        // The search's reason first; else the one of the names (TransferJobs::makeJob).
        if (m_refusals.at(i).failed())
            job.refusal = m_refusals.at(i);
        jobs.append(job);
    }
    return jobs;
}

void CFileSearchThread::run()
{
    CancelToken::Scope scope(&m_token);
    search();
}

void CFileSearchThread::search()
{
    m_sinceSignal.start();
    if (!m_download) {
        searchLocal();
        return;
    }
    m_deviceGone = Result();
    searchDevice(m_sources, QString(), 0);
    // Only a device search that was not stopped reports its end; the local walk reports -1 even
    // after a stop.
    if (!m_stop.load())
        emit SendStatus(-1);
}

bool CFileSearchThread::isNameRefusal(const Result &listed)
{
    return listed == ResultCode::UnsafeDeviceName || listed == ResultCode::DevicePathDots ||
           listed == ResultCode::DevicePathTooLong;
}

void CFileSearchThread::found(const QString &path, int intervalMs, int prefixLength,
                              const Result &refusal)
{
    m_found.append(path);
    m_prefixes.append(prefixLength);
    m_refusals.append(refusal);
    ++m_count;
    // The count goes out only when the interval has passed since the last report, so the final
    // count may be left to the -1 that follows.
    if (m_sinceSignal.elapsed() >= intervalMs) {
        m_sinceSignal.restart();
        emit SendStatus(m_count);
    }
}

void CFileSearchThread::searchLocal()
{
    for (const QString &source : qAsConst(m_sources)) {
        if (m_stop.load())
            break;
        const int prefixLength = TransferJobs::prefixLengthOf(source);
        LocalWalk::walk(source, [&](const LocalWalk::Item &item) {
            m_total.fetch_add(quint64(item.size));
            found(item.path, kLocalSignalMs, prefixLength, item.refusal);
            // Returning false ends the walk within the current source.
            return !m_stop.load();
        });
    }
    emit SendStatus(-1);
}

bool CFileSearchThread::searchDevice(const QStringList &entries, const QString &prefix, int depth)
{
    QStringList folders;
    for (const QString &entry : entries) {
        if (m_stop.load())
            return true;
        // A trailing "/" marks a folder: a level's files are recorded first, and its folders are
        // descended afterwards.
        if (entry.endsWith(QLatin1Char('/')))
            folders.append(prefix + entry);
        else
            found(prefix + entry, kDeviceSignalMs);
    }
    for (const QString &folder : qAsConst(folders)) {
        if (m_stop.load())
            return true;
        // A folder at the depth limit is not listed and is recorded as a failed entry with TooDeep
        // and prefix -1.
        if (depth >= kMaxDepth) {
            found(folder, kDeviceSignalMs, -1, ResultCode::TooDeep);
            continue;
        }
        // Once the connection is taken as lost, every folder left is recorded with that same
        // reason and is not tried.
        if (m_deviceGone.failed()) {
            found(folder, kDeviceSignalMs, -1, m_deviceGone);
            continue;
        }
        DirEntryList listing;
        const Result listed = CDirCommand(m_ip, folder).listDir(&listing);
        if (m_stop.load())
            return true;
        // A folder that cannot be listed (its name may not travel, the device refuses it, the
        // connection broke) is listed as failed with its reason, and the rest goes on.
        if (listed.failed()) {
            // Only failures that are not the device's own refusal, a name refusal or Busy mark the
            // connection as lost; those three fail just this folder.
            if (!listed.isDevice() && !isNameRefusal(listed) && listed != ResultCode::Busy)
                m_deviceGone = listed;
            found(folder, kDeviceSignalMs, -1, listed);
            continue;
        }
        QStringList children;
        children.reserve(listing.size());
        for (const DirEntry &child : qAsConst(listing)) {
            if (child.isDir) {
                children.append(child.name + QLatin1Char('/'));
            } else {
                children.append(child.name);
                // Only files add to the total; folders add nothing.
                m_total.fetch_add(child.size);
            }
        }
        if (!searchDevice(children, folder, depth + 1))
            return false;
    }
    return true;
}
