#include "library/MachineCopyCollector.h"

#include "actions/CFileSend.h"
#include "actions/FilesLog.h"
#include "library/DeviceProgramStatus.h"
#include "library/LibraryDatabase.h"
#include "library/ProgramLibrary.h"
#include "link/CDirCommand.h"
#include "link/DevicePath.h"
#include "link/FatNames.h"
#include "link/ResultCode.h"
#include "platform/ThreadStop.h"
#include "store/DatabaseWorker.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

namespace {
// How long destroying a collector waits for its cancelled download.
constexpr unsigned long kStopMs = 3000;
} // namespace

MachineCopyCollector::MachineCopyCollector(QObject *parent)
    : QObject(parent), m_worker(new CFileSend(this))
{
    qRegisterMetaType<MachineCopyCollector::Outcome>();
    // A copy for the library, not a download the user keeps: not journalled as one.
    m_worker->setJournalled(false);
    connect(m_worker, &CFileSend::sig_status, this, [this](unsigned long kind, void *) {
        if (kind == CFileSend::kFinished)
            downloaded();
    });
}

MachineCopyCollector::~MachineCopyCollector()
{
    // A listing in flight cannot be stopped: it ends on its own and its answer is dropped.
    if (m_listing) {
        ThreadStop::end(
            m_listing,
            ThreadStop::Request(lcFiles(), QStringLiteral("a listing"), 0).cuttingFrom(this));
    }
    CFileSend *worker = m_worker;
    ThreadStop::end(
        worker, ThreadStop::Request(
                    lcFiles(), QStringLiteral("a cancelled collection for the library"), kStopMs)
                    .asking([worker] { worker->cancel(); }));
}

QString MachineCopyCollector::commentFor(const QString &deviceCode)
{
    return tr("从 %1 收集").arg(deviceCode);
}

QString MachineCopyCollector::outcomeText(const QString &fileName, const LibraryRevision &revision,
                                          bool added, bool latest)
{
    const QString what = revision.program + QLatin1Char(' ') + revision.label();
    if (added)
        return tr("已添加 %1").arg(what);
    return latest ? tr("%1 与最新版本 %2 相同，未添加").arg(fileName, what)
                  : tr("%1 与已有版本 %2 相同，未添加").arg(fileName, what);
}

void MachineCopyCollector::start(const QString &libraryFolder, const QString &ip,
                                 const QString &deviceCode, const QString &devicePath,
                                 const QString &comment)
{
    if (m_running)
        return;
    m_running = true;
    m_folder = libraryFolder;
    m_deviceCode = deviceCode.toUpper();
    m_devicePath = devicePath;
    m_ip = ip;
    m_comment = comment.isEmpty() ? commentFor(m_deviceCode) : comment;
    m_dir = std::make_shared<QTemporaryDir>();
    if (!m_dir->isValid()) {
        fail(ResultCode::LocalFile, ResultCode::text(ResultCode::LocalFile));
        return;
    }
    // A path written as a folder's ("/NC/") is looked up as that folder, and said to be one.
    QString path = devicePath;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path == QLatin1String("/")) {
        fail(ResultCode::Ok, tr("是文件夹，不是文件"));
        return;
    }
    const QString folder = DevicePath::folderOf(path);
    const QString name = DevicePath::nameOf(path);
    auto answer = std::make_shared<std::pair<Result, DirEntry>>();
    answer->first = ResultCode::Ok;
    // A name the listing does not hold stays empty: a missing file.
    m_listing = QThread::create([ip, folder, name, answer] {
        DirEntryList listing;
        answer->first =
            CDirCommand(ip, folder.isEmpty() ? QStringLiteral("/") : folder).listDir(&listing);
        const DirEntry *file = FatNames::find(listing, name, false);
        if (!file)
            file = FatNames::find(listing, name, true);
        if (file)
            answer->second = *file;
    });
    QThread *listing = m_listing;
    connect(listing, &QThread::finished, this, [this, listing, answer] {
        // Ended, so the join returns at once; deleted here rather than by deleteLater, which
        // could run while its finished signal is still being sent.
        m_listing = nullptr;
        ThreadStop::end(listing,
                        ThreadStop::Request(lcFiles(), QStringLiteral("a listing that ended"),
                                            ThreadStop::kEndingMs));
        listed(answer->first, answer->second);
    });
    listing->start();
}

void MachineCopyCollector::fail(const Result &code, const QString &text)
{
    m_running = false;
    m_dir.reset();
    Outcome outcome;
    outcome.code = code;
    outcome.text = text;
    emit finished(outcome);
}

void MachineCopyCollector::listed(const Result &code, const DirEntry &file)
{
    // The device's 2 and 20: no such file or folder.
    const bool noFolder =
        code.isDevice() && (code.deviceNumber() == 2 || code.deviceNumber() == 20);
    if (code.failed() && !noFolder) {
        fail(code, ResultCode::text(code));
        return;
    }
    if (noFolder || file.name.isEmpty()) {
        fail(ResultCode::Ok, tr("设备上没有这个文件"));
        return;
    }
    if (file.isDir) {
        fail(ResultCode::Ok, tr("是文件夹，不是文件"));
        return;
    }
    m_listed = file;
    // The file as the device lists it, whatever case the caller wrote.
    m_devicePath = DevicePath::folderOf(m_devicePath) + file.name;
    m_worker->setJobs({TransferJob{m_dir->filePath(QStringLiteral("copy")), m_devicePath}}, m_ip,
                      1);
    m_worker->setDeviceCode(m_deviceCode);
    m_worker->start();
}

void MachineCopyCollector::downloaded()
{
    // It emits kFinished as its last act.
    ThreadStop::join(m_worker, ThreadStop::kEndingMs, lcFiles(),
                     QStringLiteral("a collection for the library"));
    const TransferFailureList failures = m_worker->failures();
    if (!failures.isEmpty()) {
        const Result code = failures.constFirst().code;
        fail(code, ResultCode::text(code));
        return;
    }
    const QString name = m_listed.name;
    const QString comment = m_comment;
    // The temporary folder goes with the job: it is removed once the library has the bytes.
    DatabaseWorker::of(LibraryDatabase::of(m_folder))
        ->post(
            this,
            [folder = m_folder, dir = m_dir, name, comment, device = m_deviceCode,
             path = m_devicePath, listed = m_listed] {
                Outcome outcome;
                ProgramLibrary library(folder);
                LibraryError error =
                    library.addMachineCopy(dir->filePath(QStringLiteral("copy")), name, device,
                                           comment, &outcome.revision, &outcome.added);
                if (!error.failed() && !outcome.added) {
                    QVector<LibraryRevision> all;
                    error = library.revisions(name, &all);
                    outcome.latest =
                        all.isEmpty() || all.constLast().number == outcome.revision.number;
                }
                // Listed before the download with a settled time: a change since gives the
                // file another time, so this record is never found for other bytes. Only a
                // read back is lost when it cannot be written.
                const qint64 now = QDateTime::currentMSecsSinceEpoch();
                if (!error.failed() && DeviceProgramStatus::settled(listed.mtime, now))
                    library.database().rememberCopy(device, path, listed.size, listed.mtime,
                                                    outcome.revision.sha256, now);
                outcome.ok = !error.failed();
                outcome.text =
                    outcome.ok ? outcomeText(name, outcome.revision, outcome.added, outcome.latest)
                               : error.text();
                return outcome;
            },
            [this](const Outcome &outcome) {
                m_running = false;
                emit finished(outcome);
            });
    m_dir.reset();
}

MachineCopyCollector::Outcome MachineCopyCollector::collect(const QString &libraryFolder,
                                                            const QString &ip,
                                                            const QString &deviceCode,
                                                            const QString &devicePath,
                                                            const QString &comment)
{
    MachineCopyCollector collector;
    QEventLoop loop;
    Outcome outcome;
    QObject::connect(&collector, &MachineCopyCollector::finished, &loop, [&](const Outcome &done) {
        outcome = done;
        loop.quit();
    });
    collector.start(libraryFolder, ip, deviceCode, devicePath, comment);
    if (collector.isRunning())
        loop.exec();
    return outcome;
}
