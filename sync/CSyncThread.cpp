#include "sync/CSyncThread.h"

#include "sync/SyncLog.h"

#include "journal/TransferJournal.h"
#include "link/CDelCommand.h"
#include "link/CDirCommand.h"
#include "link/CNewFileCommand.h"
#include "link/ResultCode.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kTickMs = 20;
constexpr int kPauseAfterFileMs = 300;
constexpr int kDataConnectTimeoutMs = 3000;
constexpr int kWritableWaitMs = 1000;
constexpr qint64 kPieceBytes = 16 * 1024 * 1024;
constexpr qint64 kBlockBytes = 1024;
constexpr qint64 kMaxDeviceFileSize = 0xffffffffLL;

} // namespace

CSyncThread::CSyncThread(QObject *parent) : QThread(parent) {}

CSyncThread::~CSyncThread()
{
    requestStop();
}

void CSyncThread::setJob(const QVector<UdiskDevDef> &devices, const QString &folder)
{
    m_devices = devices;
    m_folder = folder;
    m_stop = false;
    m_token.reset();
}

void CSyncThread::setCyclePeriod(int milliseconds)
{
    m_cyclePeriodMs = qMax(kTickMs, milliseconds);
}

void CSyncThread::setSingleCycle(bool single)
{
    m_singleCycle = single;
}

void CSyncThread::requestStop()
{
    m_stop = true;
    // A command or data wait in flight returns now instead of at its time-out.
    m_token.cancel();
    quit();
    wait();
    (void)m_ended.load(std::memory_order_acquire);
}

void CSyncThread::run()
{
    m_ended.store(false, std::memory_order_relaxed);
    CancelToken::Scope scope(&m_token);
    monitor();
    m_ended.store(true, std::memory_order_release);
}

void CSyncThread::monitor()
{
    if (m_singleCycle) {
        runSingleCycle();
        return;
    }
    if (!startChecks())
        return;
    // Starts past the threshold, so that the first cycle follows the first tick.
    int counter = m_cyclePeriodMs;
    for (;;) {
        counter += kTickMs;
        msleep(kTickMs);
        if (counter < m_cyclePeriodMs) {
            if (stopRequested()) {
                endStopped();
                return;
            }
            continue;
        }
        if (!runCycle())
            return;
        counter = 0;
    }
}

CSyncThread::CycleSummary CSyncThread::runSingleCycle()
{
    m_summary = CycleSummary();
    if (startChecks())
        runCycle();
    return m_summary;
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

QString CSyncThread::failureLine(const QString &name, int result, int reason)
{
    return tr("同步：[%1]失败，原因：%2。").arg(name, ResultCode::withReason(result, reason));
}

bool CSyncThread::endStopped()
{
    m_summary.stopped = true;
    emit SendInfo(tr("用户终止了监视。"));
    return false;
}

bool CSyncThread::runCycle()
{
    m_summary = CycleSummary();
    emit SendInfo(tr("下面为本轮次的记录。"));
    if (stopRequested())
        return endStopped();

    // An empty path would name the working folder; never mirror that.
    const QDir folder(m_folder);
    if (m_folder.isEmpty() || !folder.exists()) {
        m_summary.folderMissing = true;
        emit SendInfo(tr("指定的目录无法打开，停止。"));
        return false;
    }
    scanFolder(folder);
    const int mirrored = m_localFiles.size() + m_clashes.size();
    m_summary.filesScanned = mirrored;
    emit SendInfo(tr("目录：%1下共：%2个文件。").arg(m_folder, QString::number(mirrored)));

    // A folder that is unmounted or emptied must not wipe every device.
    const bool mayDelete = mirrored > 0;
    if (!mayDelete)
        emit SendInfo(tr("目录中没有找到任何文件，本轮次不删除U盘上的文件。"));

    for (const UdiskDevDef &device : qAsConst(m_devices)) {
        if (stopRequested())
            return endStopped();
        if (!syncDevice(device, mayDelete))
            return false;
    }
    emit SendInfo(tr("上面为本轮次的记录。"));
    m_summary.completed = true;
    return true;
}

void CSyncThread::scanFolder(const QDir &folder)
{
    // Every regular file counts, with or without a dot in its name: NC programs are often
    // named without an extension.
    QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &name) { return !SyncPlan::isMirrored(name); }),
                names.end());
    m_clashes = SyncPlan::caseClashes(names);
    m_localFiles.clear();
    for (const QString &name : qAsConst(names)) {
        if (!m_clashes.contains(name))
            m_localFiles.append({name, QFileInfo(m_folder + name).size()});
    }
}

bool CSyncThread::syncDevice(const UdiskDevDef &device, bool mayDelete)
{
    const QString &ip = device.ip;
    DirEntryList entries;
    int listed;
    {
        CDirCommand dir(ip, QStringLiteral("/"));
        listed = dir.listDir(&entries);
    }
    if (listed != 0) {
        ++m_summary.devicesUnreachable;
        const QString why = (listed == ResultCode::NotSent || listed == ResultCode::NoReply)
                                ? tr("网络通信超时。")
                                : ResultCode::text(listed);
        emit SendInfo(ip + tr(">>错误！原因为：") + why);
        return true;
    }
    ++m_summary.devicesReached;
    emit SendInfo(ip + tr(">>在线。"));

    const SyncPlan plan(m_localFiles, entries);
    if (stopRequested())
        return endStopped();

    TransferJournal journal;
    const auto journalFile = [&](JournalRecord::Action action, const QString &localName,
                                 const QString &devicePath, int result, const QString &text,
                                 qint64 ms) {
        JournalRecord record;
        record.deviceCode = device.udiskUid;
        record.deviceAddress = ip;
        record.action = action;
        record.devicePath = devicePath;
        if (action == JournalRecord::Action::SyncUpload) {
            record.localPath = m_folder + localName;
            record.size = QFileInfo(record.localPath).size();
        }
        record.resultCode = result;
        record.resultText = result ? text : QString();
        record.durationMs = ms;
        journal.append(record);
    };

    for (const QString &name : qAsConst(m_clashes)) {
        ++m_summary.filesFailed;
        const QString line = failureLine(name, kNameClash, ResultCode::NameClash);
        journalFile(JournalRecord::Action::SyncUpload, name, QLatin1Char('/') + name, kNameClash,
                    line, 0);
        emit SendInfo(line);
    }
    for (const SyncPlan::Upload &upload : plan.uploads()) {
        QElapsedTimer clock;
        clock.start();
        int reason = ResultCode::Ok;
        const int result = uploadFile(ip, m_folder + upload.localName, upload.devicePath, &reason);
        QString line;
        if (result == 0) {
            ++m_summary.filesUploaded;
            line = tr("同步：[%1]成功。").arg(upload.localName);
        } else {
            ++m_summary.filesFailed;
            line = failureLine(upload.localName, result, reason);
            qCWarning(lcSync).noquote()
                << QStringLiteral("upload of %1 to %2 %3 failed after %4 ms: %5")
                       .arg(m_folder + upload.localName, ip, upload.devicePath,
                            QString::number(clock.elapsed()),
                            ResultCode::withReason(result, reason));
        }
        journalFile(JournalRecord::Action::SyncUpload, upload.localName, upload.devicePath, result,
                    line, clock.elapsed());
        emit SendInfo(line);
        msleep(kPauseAfterFileMs);
        if (stopRequested())
            return endStopped();
    }

    if (stopRequested())
        return endStopped();
    if (mayDelete && !plan.deletions().isEmpty()) {
        QElapsedTimer clock;
        clock.start();
        QStringList lines;
        for (const QString &path : plan.deletions())
            lines.append(path + QLatin1Char('\n'));
        CDelCommand del(ip, lines);
        const int deleted = del.deletePaths();
        for (const QString &path : plan.deletions()) {
            journalFile(JournalRecord::Action::SyncDeletion, QString(), path, qMin(deleted, 0),
                        ResultCode::text(deleted), clock.elapsed());
        }
        if (deleted >= 0) {
            emit SendInfo(tr("同步 >> U盘文件移除完成。"));
        } else {
            ++m_summary.filesFailed;
            qCWarning(lcSync).noquote()
                << QStringLiteral("deleting %1 files from %2 failed after %3 ms: %4")
                       .arg(QString::number(lines.size()), ip, QString::number(clock.elapsed()),
                            QString::number(deleted));
            emit SendInfo(tr("同步错误，原因为：U盘无法删除文件"));
        }
    }
    return true;
}

int CSyncThread::requestUploadPort(const QString &ip, const QString &localPath,
                                   const QString &devicePath)
{
    CNewFileCommand command(ip);
    return command.requestUpload(localPath, devicePath);
}

std::unique_ptr<QIODevice> CSyncThread::openLocalFile(const QString &localPath)
{
    auto file = std::make_unique<QFile>(localPath);
    if (!QFileInfo(localPath).isFile() || !file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

int CSyncThread::unopenedReason(const QString &localPath)
{
    const QFileInfo info(localPath);
    if (info.isDir())
        return ResultCode::LocalFile;
    if (info.exists() && !info.isFile())
        return ResultCode::NotRegularFile;
    return ResultCode::LocalUnreadable;
}

int CSyncThread::uploadFile(const QString &ip, const QString &localPath, const QString &devicePath,
                            int *reason)
{
    const auto fail = [reason](int result, int code) {
        if (reason)
            *reason = code;
        return result;
    };
    // A file that vanished or cannot be read (locked by another program, a failing disk)
    // leaves the device's copy alone: an empty file in its place would destroy a good
    // program and read as success.
    const std::unique_ptr<QIODevice> file = openLocalFile(localPath);
    if (!file)
        return fail(-2, unopenedReason(localPath));
    const qint64 size = file->size();
    if (size == 0) {
        const int made = CNewFileCommand(ip).makeEmptyFile(devicePath);
        return made == 0 ? fail(0, ResultCode::Ok) : fail(-1, made);
    }
    char first = 0;
    if (file->read(&first, 1) != 1 || !file->seek(0))
        return fail(-3, ResultCode::LocalUnreadable);
    if (size > kMaxDeviceFileSize)
        return fail(kLocalFileTooLarge, ResultCode::TooLarge);

    const int port = requestUploadPort(ip, localPath, devicePath);
    if (stopRequested())
        return fail(1, ResultCode::Cancelled);
    if (port < 0)
        return fail(-4, port);
    if (port > 0xffff)
        return fail(-5, ResultCode::UnexpectedReply);
    Sockets::Handle socket =
        Sockets::connectTcp(ip, quint16(port), kDataConnectTimeoutMs, /*keepNonBlocking=*/true);
    if (socket == Sockets::kInvalid)
        return fail(-5, ResultCode::NotSent);

    const auto finish = [&](int result, int code) {
        Sockets::close(socket);
        return fail(result, code);
    };
    // A block that did not go out whole: the user stopped, or the connection failed.
    const auto unsent = [&](int result) {
        return stopRequested() ? finish(1, ResultCode::Cancelled)
                               : finish(result, ResultCode::NotSent);
    };
    QByteArray buffer(int(qMin(kPieceBytes, size)), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        // Never more than the size the device was told: it keeps no count of its own.
        const qint64 got = file->read(buffer.data(), qMin(qint64(buffer.size()), size - total));
        if (got <= 0)
            return finish(kLocalFileShrank, ResultCode::LocalShrank);
        const char *data = buffer.constData();
        const qint64 whole = got - got % kBlockBytes;
        for (qint64 offset = 0; offset < whole; offset += kBlockBytes) {
            if (sendBlock(socket, data + offset, kBlockBytes) != kBlockBytes)
                return unsent(-6);
            total += kBlockBytes;
            if (total == size)
                return finish(0, ResultCode::Ok);
            if (total > size)
                return finish(-7, ResultCode::LocalFile);
            if (stopRequested())
                return finish(1, ResultCode::Cancelled);
        }
        const qint64 rest = got - whole;
        if (rest > 0) {
            if (sendBlock(socket, data + whole, rest) != rest)
                return unsent(-8);
            total += rest;
            if (total == size)
                return finish(0, ResultCode::Ok);
            if (total > size)
                return finish(-9, ResultCode::LocalFile);
            if (stopRequested())
                return finish(1, ResultCode::Cancelled);
        }
    }
}

qint64 CSyncThread::sendBlock(Sockets::Handle socket, const char *data, qint64 length)
{
    return Sockets::sendBlock(socket, data, length, kWritableWaitMs,
                              [this] { return stopRequested(); });
}
