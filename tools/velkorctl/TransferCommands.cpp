// velkorctl get, put: batch transfers through the same search thread and transfer worker
// as the browser's transfer panel.
#include "CtlArguments.h"
#include "CtlCommand.h"
#include "CtlInterrupts.h"
#include "SpoolFollower.h"

#include "files/BatchJournal.h"
#include "files/CFileSearchThread.h"
#include "actions/CFileSend.h"
#include "actions/FilesLog.h"
#include "files/ItemDef.h"
#include "actions/LocalFileWriter.h"
#include "actions/OverwriteCheck.h"
#include "journal/TransferJournal.h"
#include "link/CDirCommand.h"
#include "link/CUdiskLink.h"
#include "link/DevicePath.h"
#include "link/FatNames.h"
#include "link/IdleWatch.h"
#include "link/ResultCode.h"
#include "link/UploadVerifier.h"
#include "platform/ThreadStop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace {

int runGet(const CtlArguments &args);
int runPut(const CtlArguments &args);

constexpr CtlOption kTransferTimeoutOption{
    "timeout", "SECONDS",
    QT_TRANSLATE_NOOP(
        "CtlHelp", "fail a file whose data connection moves nothing for this long (default 30)")};
constexpr CtlOption kNoClobberOption{
    "n,no-clobber", nullptr,
    QT_TRANSLATE_NOOP("CtlHelp",
                      "leave files that already exist at the target alone and list them")};
constexpr CtlOption kTransferJsonOption{
    "json", nullptr,
    QT_TRANSLATE_NOOP(
        "CtlHelp",
        "print {version, files: [{path, local_path, size, sha256, result, result_code}]} on "
        "standard output instead of the summary; path is the device file's")};
constexpr CtlOption kParentsOption{
    "p,parents", nullptr,
    QT_TRANSLATE_NOOP("CtlHelp", "make the target's missing folders instead of failing")};

const CtlCommand getCommand(
    "get", "DEVICE DEVPATH... LOCALPATH",
    {kTransferTimeoutOption, kNoClobberOption, kParentsOption, kTransferJsonOption},
    QT_TRANSLATE_NOOP(
        "CtlHelp",
        "download device files and folders (a folder ends in /, \"/NC/JOB1/\") into the folder "
        "LOCALPATH, folders with everything inside, replacing local files of the same name as "
        "cp "
        "does (--no-clobber keeps them and lists them as skipped); one device file to a "
        "LOCALPATH "
        "that is no folder and does not end in / is saved under that name; a missing "
        "folder is an "
        "error unless --parents makes it; LOCALPATH - writes one device file to "
        "standard output "
        "as it arrives; a data connection silent for SECONDS (default 30) stalls its "
        "file, "
        "which is tried once more (two such waits at most); exits 1 and lists the files "
        "that "
        "failed"),
    runGet);
const CtlCommand putCommand(
    "put", "DEVICE LOCALPATH... DEVPATH",
    {kTransferTimeoutOption,
     kNoClobberOption,
     kParentsOption,
     kTransferJsonOption,
     {"verify", "size|content|none",
      QT_TRANSLATE_NOOP(
          "CtlHelp",
          "check every file on the device afterwards: size compares its size (the default), "
          "content reads it back and compares its SHA-256, none skips the check")},
     {"no-verify", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "the same as --verify none")}},
    QT_TRANSLATE_NOOP(
        "CtlHelp",
        "upload local files and folders into the device folder DEVPATH (\"/NC/\"), folders "
        "with "
        "everything inside, replacing device files of the same name (whatever their case) as "
        "cp "
        "does (--no-clobber keeps them and lists them as skipped), then check every file on "
        "the "
        "device (--verify); the check waits up to SECONDS for a device still writing; "
        "one local "
        "file to a DEVPATH that is no folder and does not end in / is saved under that "
        "name "
        "(\"/NC/O1234\"); a missing folder is an error unless --parents makes it; "
        "LOCALPATH - "
        "reads standard input into the device file DEVPATH; a "
        "data connection silent for SECONDS (default 30) stalls its file, which is "
        "tried once "
        "more (two such waits at most); exits 1 and lists the files that failed"),
    runPut);

// Stands for standard input or output in place of a local path.
const QString kStream = QStringLiteral("-");
constexpr qint64 kStreamChunk = 64 * 1024;

// The context of this file's texts in the catalogues.
struct TransferCommands
{
    Q_DECLARE_TR_FUNCTIONS(TransferCommands)
};

QString oneFileToStandardOutputText()
{
    return TransferCommands::tr("标准输出只能接收一个设备文件");
}

// What get and put take besides their paths.
struct TransferOptions
{
    int idleLimitMs = IdleWatch::kDataLimitMs;
    UploadVerifier::Mode verify = UploadVerifier::Mode::Size;
    // Files that exist at the target are left alone and listed.
    bool noClobber = false;
    // A JSON document of what became of each file takes the summary's place.
    bool json = false;
    // The local side is standard input or output, through a temporary file: the journal
    // records it as "-", and the summary of a download goes to standard error.
    bool streamed = false;
};

QString duration(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// How long a stopped batch waits for each of its threads.
constexpr unsigned long kStopMs = 3000;

// Deletes a thread that is not running; one still running ends on its own, reporting to no
// one.
void release(QThread *thread)
{
    ThreadStop::end(thread, ThreadStop::Request(lcFiles(), QStringLiteral("a batch thread"), 0));
}

// One batch from the command line: search, then transfer, with a progress line on a
// terminal and a summary at the end.
class Batch
{
public:
    Batch(bool download, const QString &ip, const QStringList &sources, const QString &target,
          quint64 knownTotal, const TransferOptions &options)
        : m_download(download), m_ip(ip), m_sources(sources), m_target(target),
          m_knownTotal(knownTotal), m_streamed(options.streamed), m_noClobber(options.noClobber),
          m_json(options.json), m_showProgress(ctlShowProgress())
    {
        m_worker->setIdleLimit(options.idleLimitMs);
        m_worker->setVerifyMode(options.verify);
        if (m_streamed)
            m_worker->setJournalLocalName(kStream);
    }

    // A source found unfit before any search: the batch lists it as failed with the rest.
    void addRefused(const TransferJob &job) { m_jobs.append(job); }
    ~Batch()
    {
        release(m_search);
        release(m_worker);
    }
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    // The one file of the batch goes to path instead of into the target folder.
    void renameTo(const QString &path) { m_renamed = path; }
    // Passes the download to standard output while it arrives.
    void follow(SpoolFollower *follower) { m_follower = follower; }

    // interrupts: the caller's, when it has work of its own to stop before or after.
    int run(CtlInterrupts *shared = nullptr)
    {
        std::optional<CtlInterrupts> own;
        CtlInterrupts &interrupts = shared ? *shared : own.emplace();
        QEventLoop loop;
        std::unique_ptr<QSocketNotifier> interruptNotifier;
        if (interrupts.readEnd() >= 0) {
            interruptNotifier.reset(
                new QSocketNotifier(interrupts.readEnd(), QSocketNotifier::Read));
            QObject::connect(interruptNotifier.get(), &QSocketNotifier::activated, &loop, [&] {
                m_interrupted = true;
                loop.exit();
            });
        }
        QObject::connect(m_search, &CFileSearchThread::SendStatus, &loop,
                         [&](int status) { onSearch(status, loop); });
        QObject::connect(m_worker, &CFileSend::sig_status, &loop, [&](unsigned long kind, void *) {
            if (m_follower && m_followed == SpoolFollower::State::Following)
                m_followed = m_follower->pass();
            if (kind == CFileSend::kFinished || m_followed != SpoolFollower::State::Following)
                loop.exit();
            else
                drawProgress();
        });

        m_clock.start();
        m_total = m_knownTotal;
        if (m_sources.isEmpty())
            startTransfer(loop);
        else
            searchNext();
        loop.exec();

        // Stopping waits a bounded time for both threads; a download in flight removes its
        // partial file.
        CFileSearchThread *search = m_search;
        CFileSend *worker = m_worker;
        const auto searchStop =
            ThreadStop::Request(lcFiles(), QStringLiteral("a stopped file search"), kStopMs)
                .asking([search] { search->requestStop(); });
        const auto transferStop =
            ThreadStop::Request(lcFiles(), QStringLiteral("a cancelled transfer"), kStopMs)
                .asking([worker] { worker->cancel(); });
        ThreadStop::ask(worker, transferStop); // both stop at once, then each is waited for
        ThreadStop::stop(search, searchStop);
        ThreadStop::stop(worker, transferStop);
        endProgressLine();
        if (m_interrupted) {
            // Only files the device is known to hold whole count; the journal names each.
            ctlFailure(command(), QString(),
                       TransferCommands::tr("已中断：%1 个文件中有 %2 个已到达")
                           .arg(m_jobs.size())
                           .arg(m_worker->progress().filesConfirmed.load()));
            return CtlExit::Interrupted;
        }
        if (m_followed == SpoolFollower::State::OutputFailed)
            return CtlExit::Failed; // said once standard output is closed
        if (m_followed == SpoolFollower::State::CopiesDiffer) {
            return ctlFailure(command(), m_sources.value(0),
                              TransferCommands::tr("设备上的文件在读取期间被改动"));
        }
        if (m_searchFailed) {
            return ctlFailure(command(), QString(),
                              m_download ? TransferCommands::tr("无法列出设备上的文件夹")
                                         : TransferCommands::tr("无法搜索本地文件"));
        }
        if (m_checkFailed.failed()) {
            return ctlFailure(command(), QString(),
                              TransferCommands::tr("无法确定目标位置已有哪些文件：%1")
                                  .arg(ctlResultText(m_checkFailed)));
        }
        return summary();
    }

private:
    const CtlCommand &command() const { return m_download ? getCommand : putCommand; }

    void printResults() const
    {
        QJsonArray files;
        const auto add = [&](const JournalRecord &record) {
            QJsonObject file = ctlFileResult(record.devicePath, record.size, record.sha256,
                                             record.resultCode, record.resultText);
            file.insert(QStringLiteral("local_path"), m_streamed ? kStream : record.localPath);
            files.append(file);
        };
        for (const TransferJob &job : m_skippedJobs) {
            JournalRecord record;
            record.devicePath = job.devicePath;
            record.localPath = job.localPath;
            record.resultCode = ResultCode::Skipped; // nothing travelled: no size, no hash
            add(record);
        }
        for (const JournalRecord &record : m_worker->records())
            add(record);
        ctlPrintJson({{QStringLiteral("files"), files}});
    }

    // One search per source, so that every path keeps what follows the last "/" of its own
    // source: a folder arrives with its own name, a file with its bare name.
    void searchNext()
    {
        const QString &source = m_sources.at(m_searched);
        m_search->setSearch(m_download, m_ip, {source}, 0);
        m_search->start();
    }

    void onSearch(int status, QEventLoop &loop)
    {
        if (status >= 0) {
            if (m_showProgress) {
                ctlErr() << '\r'
                         << TransferCommands::tr("正在搜索：%1 个文件，%2")
                                .arg(m_jobs.size() + status)
                                .arg(ctlSize(qint64(m_total + m_search->total())))
                         << "   ";
                ctlErr().flush();
            }
            return;
        }
        // It has sent its last signal and is ending.
        ThreadStop::join(m_search, ThreadStop::kEndingMs, lcFiles(),
                         QStringLiteral("a file search that ended"));
        if (status != -1) {
            m_searchFailed = true;
            loop.exit();
            return;
        }
        const int prefixLength = TransferJobs::prefixLengthOf(m_sources.at(m_searched));
        m_jobs += m_download ? m_search->downloadJobs(m_target, prefixLength)
                             : m_search->uploadJobs(m_target);
        if (!m_renamed.isEmpty() && m_jobs.size() == 1) {
            // Only a name that passed the folder's own checks is replaced.
            QString &path = m_download ? m_jobs.first().localPath : m_jobs.first().devicePath;
            if (!path.isEmpty())
                path = m_renamed;
        }
        m_total += m_search->total();
        if (++m_searched < m_sources.size()) {
            searchNext();
            return;
        }
        if (m_noClobber && !m_jobs.isEmpty() && !leaveExistingFiles()) {
            loop.exit();
            return;
        }
        startTransfer(loop);
    }

    void startTransfer(QEventLoop &loop)
    {
        if (m_jobs.isEmpty()) {
            loop.exit();
            return;
        }
        m_clock.restart();
        m_worker->setJobs(m_jobs, m_ip, m_download ? 1 : 0);
        m_worker->setDeviceCode(ctlDeviceCode(m_ip));
        m_worker->start();
    }

    // --no-clobber: takes the files that exist at the target out of the batch and journals
    // them as skipped; false when it cannot be told what exists.
    bool leaveExistingFiles()
    {
        const OverwriteCheck::Outcome outcome = OverwriteCheck::find(m_jobs, m_download, m_ip);
        if (outcome.result.failed()) {
            m_checkFailed = outcome.result;
            return false;
        }
        QSet<int> existing;
        for (const OverwriteCheck::Conflict &conflict : outcome.conflicts) {
            existing.insert(conflict.job);
            m_skipped.append(conflict.target.path);
            m_skippedJobs.append(m_jobs.at(conflict.job));
        }
        TransferJournal journal;
        BatchJournal::record(journal, m_skippedJobs, m_download, m_ip, ctlDeviceCode(m_ip),
                             ResultCode::Skipped);
        m_jobs = OverwriteCheck::without(m_jobs, existing);
        return true;
    }

    void drawProgress()
    {
        if (!m_showProgress)
            return;
        const TransferProgress &progress = m_worker->progress();
        const quint64 done = progress.transferred.load();
        const quint64 total = qMax<quint64>(m_total, done);
        const qint64 ms = qMax<qint64>(1, m_clock.elapsed());
        const double speed = double(done) * 1000.0 / double(ms);
        const int permille = total ? int(done * 1000 / total) : 0;
        constexpr int kWidth = 24;
        const int filled = permille * kWidth / 1000;
        QString bar =
            QString(filled, QLatin1Char('#')) + QString(kWidth - filled, QLatin1Char('-'));
        QString eta = QStringLiteral("--:--");
        if (speed > 0 && total >= done)
            eta = duration(qint64(double(total - done) / speed));
        ctlErr() << '\r' << QString::number(permille / 10).rightJustified(3) << "% [" << bar << "] "
                 << ctlSize(qint64(done)) << '/' << ctlSize(qint64(total)) << "  "
                 << qMin(progress.filesDone.load() + 1, m_jobs.size()) << '/' << m_jobs.size()
                 << " files  " << ctlSize(qint64(speed)) << "/s  ETA " << eta << "   ";
        ctlErr().flush();
    }

    void endProgressLine()
    {
        if (m_showProgress) {
            ctlErr() << "\r\033[K";
            ctlErr().flush();
        }
    }

    int summary()
    {
        const TransferFailureList failures = m_worker->failures();
        const TransferProgress &progress = m_worker->progress();
        const double seconds = qMax<qint64>(1, m_clock.elapsed()) / 1000.0;
        const quint64 bytes = progress.transferred.load();
        if (m_json)
            printResults();
        if (!ctlQuiet() || !failures.isEmpty()) {
            // Standard output carries the file itself when a download goes there, or the
            // JSON document.
            QTextStream &stream = (m_streamed && m_download) || m_json ? ctlErr() : ctlOut();
            const QString done =
                m_download ? TransferCommands::tr("已下载 %1/%2 个文件，%3，用时 %4 秒（%5/秒）")
                           : TransferCommands::tr("已上传 %1/%2 个文件，%3，用时 %4 秒（%5/秒）");
            stream << done.arg(progress.filesDone.load())
                          .arg(m_jobs.size())
                          .arg(ctlSize(qint64(bytes)))
                          .arg(QLocale().toString(seconds, 'f', 1))
                          .arg(ctlSize(qint64(double(bytes) / seconds)))
                   << '\n';
            if (!m_skipped.isEmpty()) {
                stream << (m_skipped.size() == 1 ? TransferCommands::tr("跳过 1 个已存在的文件：")
                                                 : TransferCommands::tr("跳过 %1 个已存在的文件：")
                                                       .arg(m_skipped.size()))
                       << '\n';
                for (const QString &path : qAsConst(m_skipped))
                    stream << "  " << ctlTerminalText(path) << '\n';
            }
            stream.flush();
        }
        for (const TransferFailure &failure : failures) {
            const bool devicePath = m_download || m_streamed;
            ctlFailure(command(), devicePath ? failure.job.devicePath : failure.job.localPath,
                       failure.code);
        }
        return failures.isEmpty() ? CtlExit::Ok : CtlExit::Failed;
    }

    const bool m_download;
    const QString m_ip;
    const QStringList m_sources;
    const QString m_target;
    const quint64 m_knownTotal;
    const bool m_streamed;
    const bool m_noClobber;
    const bool m_json;
    const bool m_showProgress;
    QString m_renamed;
    SpoolFollower *m_follower = nullptr;
    SpoolFollower::State m_followed = SpoolFollower::State::Following;
    QStringList m_skipped; // the targets left alone, as the user knows them
    TransferJobList m_skippedJobs;
    Result m_checkFailed;
    // Held so that threads that did not end in time can be let go.
    CFileSearchThread *m_search = new CFileSearchThread;
    CFileSend *m_worker = new CFileSend;
    TransferJobList m_jobs;
    QElapsedTimer m_clock;
    bool m_interrupted = false;
    bool m_searchFailed = false;
    int m_searched = 0;
    quint64 m_total = 0;
};

// The options of get and put; false (after the usage message, *status set) when one is wrong.
bool takeOptions(const CtlCommand &command, const CtlArguments &args, bool mayVerify,
                 TransferOptions *options, int *status)
{
    options->noClobber = args.isSet("no-clobber");
    options->json = args.isSet("json");
    if (mayVerify && args.isSet("no-verify"))
        options->verify = UploadVerifier::Mode::None;
    if (mayVerify && args.isSet("verify") &&
        !UploadVerifier::modeFromName(args.value("verify"), &options->verify)) {
        *status = ctlUsageError(command, QStringLiteral("--verify ") + args.value("verify"),
                                TransferCommands::tr("应是 size、content 或 none"));
        return false;
    }
    return ctlTimeoutOption(command, args, IdleWatch::kDataLimitMs, &options->idleLimitMs, status);
}

int checkArgs(const CtlCommand &command, const QStringList &args)
{
    if (args.size() < 3)
        return ctlWrongArgumentCount(command);
    if (!ctlIsIpv4(args.first()))
        return ctlNotAnAddress(command, args.first());
    return CtlExit::Ok;
}

// The sizes of the selected device files, read from their folders' listings (one DIR per
// folder), so that the progress has its total from the start.
quint64 selectedFileSizes(const QString &ip, const QStringList &paths)
{
    QHash<QString, QStringList> byFolder;
    for (const QString &path : paths) {
        if (path.endsWith(QLatin1Char('/')))
            continue;
        byFolder[DevicePath::folderOf(path)].append(DevicePath::nameOf(path));
    }
    quint64 total = 0;
    for (auto it = byFolder.cbegin(); it != byFolder.cend(); ++it) {
        DirEntryList listing;
        if (CDirCommand(ip, it.key()).listDir(&listing) != 0)
            continue;
        for (const DirEntry &entry : qAsConst(listing)) {
            if (!entry.isDir && it.value().contains(entry.name))
                total += entry.size;
        }
    }
    return total;
}

// Spools standard input into path, since an upload announces its size first; Ok, Failed
// after saying why, or Interrupted when a signal came first.
int readStandardInput(const QString &path, const CtlInterrupts &interrupts)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return ctlFailure(putCommand, QStringLiteral("-"), out.errorString());
    QByteArray chunk(int(kStreamChunk), Qt::Uninitialized);
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {interrupts.readEnd(), POLLIN, 0}};
        if (::poll(fds, interrupts.readEnd() >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            return ctlFailure(putCommand, QStringLiteral("-"),
                              QString::fromLocal8Bit(strerror(errno)));
        }
        if (fds[1].revents != 0) {
            return ctlInterrupted(putCommand);
        }
        const ssize_t length = ::read(STDIN_FILENO, chunk.data(), size_t(chunk.size()));
        if (length < 0 && errno == EINTR)
            continue;
        if (length < 0)
            return ctlFailure(putCommand, QStringLiteral("-"),
                              QString::fromLocal8Bit(strerror(errno)));
        if (length == 0)
            break;
        if (out.write(chunk.constData(), length) != length)
            return ctlFailure(putCommand, path, out.errorString());
    }
    return out.flush() ? CtlExit::Ok : ctlFailure(putCommand, path, out.errorString());
}

// A temporary folder for a stream, removed whichever way the command ends; false after
// saying why it could not be made.
bool makeSpool(const CtlCommand &command, QTemporaryDir *spool)
{
    if (spool->isValid())
        return true;
    ctlFailure(command, QString(), spool->errorString());
    return false;
}

// get DEVICE DEVFILE -: through a temporary folder, so the download keeps its retries, and
// on to standard output as the bytes arrive.
int getToStandardOutput(const QString &ip, const QString &devicePath, TransferOptions options)
{
    if (devicePath.endsWith(QLatin1Char('/')))
        return ctlUsageError(getCommand, oneFileToStandardOutputText());
    CtlInterrupts interrupts;
    QTemporaryDir spool;
    if (!makeSpool(getCommand, &spool))
        return CtlExit::Failed;
    options.streamed = true;
    SpoolFollower follower(spool.path());
    Batch batch(true, ip, {devicePath}, spool.path(), selectedFileSizes(ip, {devicePath}), options);
    batch.follow(&follower);
    return batch.run(&interrupts);
}

// put DEVICE - DEVFILE: standard input spooled to a file of the device file's name.
int putFromStandardInput(const QString &ip, const QString &devicePath, TransferOptions options)
{
    const QString name = DevicePath::nameOf(devicePath);
    if (name.isEmpty() || !TransferJobs::isSafeRelativePath(name)) {
        return ctlUsageError(putCommand, devicePath,
                             TransferCommands::tr("标准输入只能写到设备上的文件，不能写到文件夹"));
    }
    CtlInterrupts interrupts;
    QTemporaryDir spool;
    if (!makeSpool(putCommand, &spool))
        return CtlExit::Failed;
    const QString local = spool.filePath(name);
    if (const int status = readStandardInput(local, interrupts))
        return status;
    options.streamed = true;
    return Batch(false, ip, {local}, DevicePath::folderOf(devicePath), 0, options).run(&interrupts);
}

// Where a transfer goes: into folder, or, for one file, to folder + name.
struct Target
{
    QString folder; // ends in "/" on the device
    QString name;   // empty: the files keep their own names
};

// A missing target folder says the same on the PC and on the device.
QString missingFolderText()
{
    return TransferCommands::tr("文件夹不存在（--parents 可以创建它）");
}

int putFolderFailure(const QString &folder, const Result &listed)
{
    // The device's number 2: no such file or folder.
    if (listed.isDevice() && listed.deviceNumber() == 2)
        return ctlFailure(putCommand, folder, missingFolderText());
    return ctlFailure(putCommand, folder, listed);
}

// The local target of get: LOCALPATH is a folder when it ends in "/" or is one, or when more
// than one file or a folder is fetched; else the name of the one file. A missing folder is
// made with --parents only. CtlExit::Ok, or Failed after saying why.
int localTarget(const QString &operand, const QStringList &sources, bool parents, Target *target)
{
    const QFileInfo info(operand);
    const bool intoFolder = operand.endsWith(QLatin1Char('/')) || info.isDir() ||
                            sources.size() != 1 || sources.first().endsWith(QLatin1Char('/'));
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    target->folder = intoFolder ? path : QFileInfo(path).absolutePath();
    target->name = intoFolder ? QString() : info.fileName();
    const QFileInfo folder(target->folder);
    if (folder.isDir())
        return CtlExit::Ok;
    if (folder.exists())
        return ctlFailure(getCommand, target->folder, Result(ResultCode::LocalNotFolder));
    if (!parents)
        return ctlFailure(getCommand, target->folder, missingFolderText());
    // The same folders, made the same way, as the downloads themselves make below it.
    const Result made = LocalFileWriter::makeFolders(QStringLiteral("/"), target->folder);
    return made.failed() ? ctlFailure(getCommand, target->folder, made) : CtlExit::Ok;
}

// The device target of put: DEVPATH is a folder when it ends in "/" or the device holds a
// folder of that name, or when more than one file or a folder is sent; else the name of the
// one file. Without --parents the folder has to exist. CtlExit::Ok, or Failed after saying why.
int deviceTarget(const QString &ip, const QString &operand, bool oneFile, bool parents,
                 Target *target)
{
    const QString parent = DevicePath::folderOf(operand);
    const QString name = DevicePath::nameOf(operand);
    target->folder = operand.endsWith(QLatin1Char('/')) ? operand : operand + QLatin1Char('/');
    if (!oneFile || name.isEmpty()) {
        if (parents)
            return CtlExit::Ok;
        DirEntryList listing;
        const Result listed = CDirCommand(ip, target->folder).listDir(&listing);
        return listed.failed() ? putFolderFailure(target->folder, listed) : CtlExit::Ok;
    }
    DirEntryList listing;
    const Result listed = CDirCommand(ip, parent).listDir(&listing);
    if (listed.failed() && !parents)
        return putFolderFailure(parent, listed);
    if (listed.failed() || !FatNames::find(listing, name, true)) {
        target->folder = parent;
        target->name = name;
    }
    return CtlExit::Ok;
}

int runGet(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    TransferOptions options;
    int status = CtlExit::Ok;
    if (!takeOptions(getCommand, given, false, &options, &status))
        return status;
    if (const int rc = checkArgs(getCommand, args))
        return rc;
    const QString ip = args.first();
    const QStringList sources = args.mid(1, args.size() - 2);
    for (const QString &source : sources) {
        if (const int status = ctlCheckDevicePath(getCommand, source))
            return status;
    }
    if (args.last() == kStream) {
        if (sources.size() != 1)
            return ctlUsageError(getCommand, oneFileToStandardOutputText());
        if (options.json)
            return ctlUsageError(getCommand,
                                 TransferCommands::tr("标准输出用来传送文件，不能同时用 --json"));
        return getToStandardOutput(ip, sources.first(), options);
    }
    Target target;
    if (const int status = localTarget(args.last(), sources, given.isSet("parents"), &target))
        return status;
    Batch batch(true, ip, sources, target.folder, selectedFileSizes(ip, sources), options);
    if (!target.name.isEmpty())
        batch.renameTo(target.folder + QLatin1Char('/') + target.name);
    return batch.run();
}

int runPut(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    TransferOptions options;
    int status = CtlExit::Ok;
    if (!takeOptions(putCommand, given, true, &options, &status))
        return status;
    if (const int rc = checkArgs(putCommand, args))
        return rc;
    const QString ip = args.first();
    const QString devicePath = args.last();
    if (const int status = ctlCheckDevicePath(putCommand, devicePath))
        return status;
    const QStringList locals = args.mid(1, args.size() - 2);
    const bool parents = given.isSet("parents");
    if (locals.contains(kStream)) {
        if (locals.size() != 1)
            return ctlUsageError(putCommand,
                                 TransferCommands::tr("标准输入只能单独写到一个设备文件"));
        Target target;
        if (const int status = deviceTarget(ip, devicePath, true, parents, &target))
            return status;
        return putFromStandardInput(ip, devicePath, options);
    }
    QStringList sources;
    TransferJobList refused;
    for (const QString &arg : locals) {
        const QFileInfo info(arg);
        const QString path = QDir::cleanPath(info.absoluteFilePath());
        if (info.exists()) {
            sources.append(path);
        } else if (ctlNamesNonUtf8File(arg)) {
            // It exists, under a name no device name could carry faithfully.
            refused.append({path, QString(), QString()});
            refused.last().refusal = ResultCode::LocalNameNotUtf8;
        } else {
            return ctlFailure(putCommand, arg, TransferCommands::tr("文件或文件夹不存在"));
        }
    }
    const bool oneFile = locals.size() == 1 && QFileInfo(locals.first()).isFile();
    Target target;
    if (const int status = deviceTarget(ip, devicePath, oneFile, parents, &target))
        return status;
    Batch batch(false, ip, sources, target.folder, 0, options);
    if (!target.name.isEmpty())
        batch.renameTo(target.folder + target.name);
    for (TransferJob job : qAsConst(refused)) {
        job.devicePath = target.folder + QFileInfo(job.localPath).fileName();
        batch.addRefused(job);
    }
    return batch.run();
}

} // namespace
