#include "sync/CSyncThread.h"

#include "sync/SyncLog.h"

#include "journal/TransferJournal.h"
#include "link/CDelCommand.h"
#include "link/CDirCommand.h"
#include "link/CNewFileCommand.h"
#include "link/ContentHash.h"
#include "link/ReadBack.h"
#include "link/ResultCode.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace {

constexpr int kTickMs = 20;
constexpr int kPauseAfterFileMs = 300;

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
}

void CSyncThread::run()
{
    CancelToken::Scope scope(&m_token);
    monitor();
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

QString CSyncThread::failureLine(const QString &name, int result, const Result &reason)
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

    DeviceCopies copies; // one connection for the cycle, on the cycle's thread
    for (const UdiskDevDef &device : qAsConst(m_devices)) {
        if (stopRequested())
            return endStopped();
        if (!syncDevice(device, mayDelete, copies))
            return false;
    }
    emit SendInfo(tr("上面为本轮次的记录。"));
    m_summary.completed = true;
    return true;
}

void CSyncThread::scanFolder(const QDir &folder)
{
    // Every regular file counts, with or without a dot in its name: NC programs are often
    // named without an extension. FIFOs, sockets and device nodes are listed too: their
    // upload is refused with its reason rather than left out unseen.
    QStringList names = folder.entryList(
        QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &name) { return !SyncPlan::isMirrored(name); }),
                names.end());
    m_clashes = SyncPlan::caseClashes(names);
    m_localFiles.clear();
    m_localIndex.clear();
    m_localDigests.clear();
    for (const QString &name : qAsConst(names)) {
        if (m_clashes.contains(name))
            continue;
        // The system's own numbers: a time in local time would cost a time-zone look-up each.
        struct stat info = {};
        const bool known = ::stat(QFile::encodeName(m_folder + name).constData(), &info) == 0;
        const qint64 mtimeMs =
            known ? qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000 : -1;
        m_localIndex.insert(name, m_localFiles.size());
        m_localFiles.append({name, known ? qint64(info.st_size) : 0, mtimeMs});
    }
}

const SyncPlan::LocalFile *CSyncThread::localFile(const QString &name) const
{
    const auto it = m_localIndex.constFind(name);
    return it == m_localIndex.cend() ? nullptr : &m_localFiles.at(*it);
}

QByteArray CSyncThread::hashLocalFile(const QString &localPath)
{
    return ContentHash::ofFile(localPath);
}

QByteArray CSyncThread::localDigest(const SyncPlan::LocalFile &local)
{
    auto it = m_localDigests.find(local.name);
    if (it == m_localDigests.end())
        it = m_localDigests.insert(local.name, hashLocalFile(m_folder + local.name));
    return *it;
}

DeviceCopies::Received CSyncThread::receivedOf(const SyncPlan::LocalFile &local,
                                               const QString &devicePath,
                                               const QByteArray &sha256) const
{
    DeviceCopies::Received received;
    received.devicePath = devicePath;
    received.localPath = m_folder + local.name;
    received.size = local.size;
    // A time within the clock's tick of now could stay the same through another change.
    const bool settled = QDateTime::currentMSecsSinceEpoch() - local.mtimeMs > kRacyMs;
    received.localMtimeMs = settled ? local.mtimeMs : -1;
    received.sha256 = sha256;
    return received;
}

bool CSyncThread::differsOnDevice(const QString &ip, const QString &device,
                                  const SyncPlan::Upload &file,
                                  QHash<QString, DeviceCopies::Received> *received,
                                  DeviceCopies &copies)
{
    const SyncPlan::LocalFile *local = localFile(file.localName);
    if (!local)
        return true;
    const QString key = DeviceCopies::pathKey(file.devicePath);
    const auto known = received->constFind(key);
    if (known != received->cend() && known->localPath == m_folder + local->name &&
        known->size == local->size && known->localMtimeMs >= 0 &&
        known->localMtimeMs == local->mtimeMs)
        return false; // untouched since it was hashed: still what the device received
    const QByteArray digest = localDigest(*local);
    if (digest.isEmpty())
        return true; // the upload says why it cannot be read
    if (known == received->cend()) {
        // First contact: what the device holds is unknown until it is read back once.
        ReadBack reader(ip, [this] { return stopRequested(); });
        reader.setIdleLimit(m_idleLimitMs);
        const ReadBack::Outcome copy = reader.read(file.devicePath);
        if (!copy.ok() || copy.sha256 != digest) {
            if (!copy.ok() && !stopRequested())
                qCInfo(lcSync).noquote()
                    << QStringLiteral("reading %1 %2 back failed: %3")
                           .arg(ip, file.devicePath, ResultCode::describe(copy.code));
            return true;
        }
    } else if (known->sha256 != digest) {
        return true;
    }
    const DeviceCopies::Received same = receivedOf(*local, file.devicePath, digest);
    copies.setReceived(device, same);
    received->insert(key, same);
    return false;
}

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

bool CSyncThread::syncDevice(const UdiskDevDef &device, bool mayDelete, DeviceCopies &copies)
{
    const QString &ip = device.ip;
    DirEntryList entries;
    const Result listed = CDirCommand(ip, QStringLiteral("/")).listDir(&entries);
    if (listed.failed()) {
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

    const QString deviceKey = DeviceCopies::deviceKey(device.udiskUid, ip);
    QHash<QString, DeviceCopies::Received> received = copies.received(deviceKey);
    QVector<SyncPlan::Upload> uploads = plan.uploads();
    for (const SyncPlan::Upload &same : plan.sameSize()) {
        if (stopRequested())
            return endStopped();
        if (differsOnDevice(ip, deviceKey, same, &received, copies))
            uploads.append(same);
    }

    TransferJournal journal;
    const auto journalFile =
        [&](JournalRecord::Action action, const QString &localName, const QString &devicePath,
            const Result &result, const QString &text, qint64 ms,
            JournalRecord::Verified verified = JournalRecord::Verified::NotChecked,
            const QByteArray &sha256 = QByteArray()) {
            JournalRecord record;
            record.deviceCode = device.udiskUid;
            record.deviceAddress = ip;
            record.action = action;
            record.devicePath = devicePath;
            if (action == JournalRecord::Action::SyncUpload) {
                record.localPath = m_folder + localName;
                record.size = QFileInfo(record.localPath).size();
            }
            record.resultCode = result.code();
            record.resultText = result.failed() ? text : QString();
            record.durationMs = ms;
            record.verified = verified;
            record.sha256 = sha256;
            journal.append(record);
        };

    for (const QString &name : qAsConst(m_clashes)) {
        ++m_summary.filesFailed;
        const QString line = failureLine(name, kNameClash, ResultCode::NameClash);
        journalFile(JournalRecord::Action::SyncUpload, name, QLatin1Char('/') + name, kNameClash,
                    line, 0);
        emit SendInfo(line);
    }
    const auto report = [&](const SyncPlan::Upload &upload, int result, const Result &reason,
                            qint64 ms, JournalRecord::Verified verified, const QByteArray &sha256) {
        QString line;
        if (result == 0) {
            ++m_summary.filesUploaded;
            line = tr("同步：[%1]成功。").arg(upload.localName);
        } else {
            ++m_summary.filesFailed;
            line = failureLine(upload.localName, result, reason);
            qCWarning(lcSync).noquote()
                << QStringLiteral("upload of %1 to %2 %3 failed after %4 ms: %5")
                       .arg(m_folder + upload.localName, ip, upload.devicePath, QString::number(ms),
                            ResultCode::withReason(result, reason));
        }
        // The journal keeps the worded cause; the monitor's own step number is in the line.
        journalFile(JournalRecord::Action::SyncUpload, upload.localName, upload.devicePath,
                    result == 0 ? Result() : reason, line, ms, verified, sha256);
        emit SendInfo(line);
    };

    // Uploads that went through are reported once their check confirms them.
    struct Sent
    {
        const SyncPlan::Upload *upload;
        FileUpload::Outcome outcome;
        qint64 claim;
        qint64 ms;
    };
    QVector<Sent> sent;
    // Files sent but never checked when the monitor stops: nobody knows whether the device
    // holds them whole. They are cancelled, and the next cycle looks again.
    const auto endUnchecked = [&] {
        for (const Sent &file : qAsConst(sent)) {
            copies.forget(deviceKey, file.upload->devicePath);
            journalFile(JournalRecord::Action::SyncUpload, file.upload->localName,
                        file.upload->devicePath, ResultCode::Cancelled,
                        ResultCode::text(ResultCode::Cancelled), file.ms,
                        JournalRecord::Verified::NotChecked, file.outcome.sha256);
        }
        return endStopped();
    };
    for (const SyncPlan::Upload &upload : qAsConst(uploads)) {
        QElapsedTimer clock;
        clock.start();
        const qint64 claim = copies.beginWrite(ip, upload.devicePath);
        const FileUpload::Outcome outcome =
            sendFile(ip, m_folder + upload.localName, upload.devicePath);
        copies.endWrite(claim);
        const int result = resultNumber(outcome);
        if (result == 0) {
            sent.append({&upload, outcome, claim, clock.elapsed()});
        } else {
            copies.forget(deviceKey, upload.devicePath);
            if (result != 1 || !stopRequested())
                report(upload, result, outcome.code, clock.elapsed(),
                       JournalRecord::Verified::NotChecked, QByteArray());
            else
                journalFile(JournalRecord::Action::SyncUpload, upload.localName, upload.devicePath,
                            ResultCode::Cancelled, ResultCode::text(ResultCode::Cancelled),
                            clock.elapsed());
        }
        msleep(kPauseAfterFileMs);
        if (stopRequested())
            return endUnchecked();
    }
    UploadVerifier verifier(ip, m_verifyMode);
    verifier.setIdleLimit(m_idleLimitMs);
    verifier.setPause([this](int milliseconds) { return m_token.sleep(milliseconds); });
    verifier.setCopies(&copies);
    for (const Sent &file : qAsConst(sent))
        verifier.add(file.upload->devicePath, file.outcome.size, file.outcome.sha256, file.claim);
    const QVector<UploadVerifier::Verdict> verdicts = verifier.check();
    if (stopRequested())
        return endUnchecked();
    for (int n = 0; n < sent.size(); ++n) {
        const Sent &file = sent.at(n);
        const UploadVerifier::Verdict &verdict = verdicts.at(n);
        const SyncPlan::LocalFile *local = localFile(file.upload->localName);
        if (verdict.code == ResultCode::Ok && local) {
            copies.setReceived(deviceKey,
                               receivedOf(*local, file.upload->devicePath, file.outcome.sha256));
        } else {
            // The next cycle looks again.
            copies.forget(deviceKey, file.upload->devicePath);
        }
        report(*file.upload, verdict.code == ResultCode::Ok ? 0 : checkNumber(verdict.code),
               verdict.code, file.ms, verdict.verified, file.outcome.sha256);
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
        const Result deleted = del.deletePaths();
        for (const QString &path : plan.deletions()) {
            journalFile(JournalRecord::Action::SyncDeletion, QString(), path, deleted,
                        ResultCode::text(deleted), clock.elapsed());
        }
        if (deleted.isOk()) {
            emit SendInfo(tr("同步 >> U盘文件移除完成。"));
        } else {
            ++m_summary.filesFailed;
            qCWarning(lcSync).noquote()
                << QStringLiteral("deleting %1 files from %2 failed after %3 ms: %4")
                       .arg(QString::number(lines.size()), ip, QString::number(clock.elapsed()),
                            ResultCode::describe(deleted));
            emit SendInfo(tr("同步错误，原因为：U盘无法删除文件"));
        }
    }
    return true;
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
                                          const QString &devicePath)
{
    FileUpload upload(ip, [this] { return stopRequested(); });
    upload.setIdleLimit(m_idleLimitMs);
    upload.setPortRequest(
        [this](const QString &address, const QString &local, const QString &device) {
            return requestUploadPort(address, local, device);
        });
    upload.setOpener([this](const QString &path, std::unique_ptr<QIODevice> *file) {
        int failure = ResultCode::LocalUnreadable;
        *file = openLocalFile(path, &failure);
        return *file ? ResultCode::Ok : failure;
    });
    std::unique_ptr<char[]> buffer(new char[FileUpload::kPieceBytes]);
    return upload.send(localPath, devicePath, buffer.get());
}

int CSyncThread::uploadFile(const QString &ip, const QString &localPath, const QString &devicePath,
                            Result *reason)
{
    const FileUpload::Outcome outcome = sendFile(ip, localPath, devicePath);
    if (reason)
        *reason = outcome.code;
    return resultNumber(outcome);
}
