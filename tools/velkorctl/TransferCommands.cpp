// velkorctl get, put: batch transfers through the same search thread and transfer worker
// as the browser's transfer panel.
#include "CtlArguments.h"
#include "CtlCommand.h"
#include "CtlInterrupts.h"

#include "files/BatchJournal.h"
#include "files/CFileSearchThread.h"
#include "files/CFileSend.h"
#include "files/ItemDef.h"
#include "files/LocalFileWriter.h"
#include "files/OverwriteCheck.h"
#include "journal/TransferJournal.h"
#include "link/CDirCommand.h"
#include "link/CUdiskLink.h"
#include "link/IdleWatch.h"
#include "link/ResultCode.h"
#include "link/UploadVerifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

namespace {

int runGet(const CtlArguments &args);
int runPut(const CtlArguments &args);

constexpr CtlOption kTransferTimeoutOption{
    "timeout", "SECONDS",
    "fail a file whose data connection moves nothing for this long (default 30)"};
constexpr CtlOption kNoClobberOption{
    "n,no-clobber", nullptr, "leave files that already exist at the target alone and list them"};

const CtlCommand getCommand(
    "get", "DEVICE DEVPATH... LOCALDIR", {kTransferTimeoutOption, kNoClobberOption},
    "download device files and folders (a folder ends in /, \"/NC/JOB1/\") into LOCALDIR, "
    "folders with everything inside, replacing local files of the same name as cp does "
    "(--no-clobber keeps them and lists them as skipped); LOCALDIR - writes one device file "
    "to standard output; a data connection silent for SECONDS (default 30) stalls its file, "
    "which is tried once more (two such waits at most); exits 1 and lists the files that "
    "failed",
    runGet);
const CtlCommand putCommand(
    "put", "DEVICE LOCALPATH... DEVDIR",
    {kTransferTimeoutOption,
     kNoClobberOption,
     {"verify", "size|content|none",
      "check every file on the device afterwards: size compares its size (the default), "
      "content reads it back and compares its SHA-256, none skips the check"},
     {"no-verify", nullptr, "the same as --verify none"}},
    "upload local files and folders into the device folder DEVDIR (\"/NC/\"), folders with "
    "everything inside, replacing device files of the same name (whatever their case) as cp "
    "does (--no-clobber keeps them and lists them as skipped), then check every file on the "
    "device (--verify); the check waits up to SECONDS for a device still writing; LOCALPATH - "
    "reads standard input into the device file named instead of DEVDIR (\"/NC/O1234\"); a "
    "data connection silent for SECONDS (default 30) stalls its file, which is tried once "
    "more (two such waits at most); exits 1 and lists the files that failed",
    runPut);

// Stands for standard input or output in place of a local path.
const QString kStream = QStringLiteral("-");
constexpr qint64 kStreamChunk = 64 * 1024;

// What get and put take besides their paths.
struct TransferOptions
{
    int idleLimitMs = IdleWatch::kDataLimitMs;
    UploadVerifier::Mode verify = UploadVerifier::Mode::Size;
    // Files that exist at the target are left alone and listed.
    bool noClobber = false;
    // The local side is standard input or output, through a temporary file: the journal
    // records it as "-", and the summary of a download goes to standard error.
    bool streamed = false;
};

QString duration(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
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
          m_showProgress(ctlShowProgress())
    {
        m_worker.setIdleLimit(options.idleLimitMs);
        m_worker.setVerifyMode(options.verify);
        if (m_streamed)
            m_worker.setJournalLocalName(kStream);
    }

    // A source found unfit before any search: the batch lists it as failed with the rest.
    void addRefused(const TransferJob &job) { m_jobs.append(job); }

    int run()
    {
        CtlInterrupts interrupts;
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
        QObject::connect(&m_search, &CFileSearchThread::SendStatus, &loop,
                         [&](int status) { onSearch(status, loop); });
        QObject::connect(&m_worker, &CFileSend::sig_status, &loop, [&](unsigned long kind, void *) {
            if (kind == CFileSend::kFinished)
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

        // Stopping waits for both threads; a download in flight removes its partial file.
        m_search.stop();
        m_worker.cancel();
        m_worker.wait();
        endProgressLine();
        if (m_interrupted) {
            // Only files the device is known to hold whole count; the journal names each.
            ctlErr() << "interrupted; " << m_worker.progress().filesConfirmed.load() << " of "
                     << m_jobs.size() << " files arrived\n";
            ctlErr().flush();
            return CtlExit::Interrupted;
        }
        if (m_searchFailed) {
            ctlErr() << (m_download ? "a device folder could not be listed\n"
                                    : "the local files could not be searched\n");
            ctlErr().flush();
            return CtlExit::Failed;
        }
        if (m_checkFailed.failed()) {
            ctlErr() << "cannot tell which files exist at the target: "
                     << ResultCode::text(m_checkFailed) << " ("
                     << ResultCode::describe(m_checkFailed) << ")\n";
            ctlErr().flush();
            return CtlExit::Failed;
        }
        return summary();
    }

private:
    // One search per source, so that every path keeps what follows the last "/" of its own
    // source: a folder arrives with its own name, a file with its bare name.
    void searchNext()
    {
        const QString &source = m_sources.at(m_searched);
        m_search.setSearch(m_download, m_ip, {source}, 0);
        m_search.start();
    }

    void onSearch(int status, QEventLoop &loop)
    {
        if (status >= 0) {
            if (m_showProgress) {
                ctlErr() << "\rsearching: " << m_jobs.size() + status << " files, "
                         << ctlSize(qint64(m_total + m_search.total())) << "   ";
                ctlErr().flush();
            }
            return;
        }
        m_search.wait();
        if (status != -1) {
            m_searchFailed = true;
            loop.exit();
            return;
        }
        const int prefixLength = TransferJobs::prefixLengthOf(m_sources.at(m_searched));
        m_jobs += m_download ? m_search.downloadJobs(m_target, prefixLength)
                             : m_search.uploadJobs(m_target);
        m_total += m_search.total();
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
        m_worker.setJobs(m_jobs, m_ip, m_download ? 1 : 0);
        m_worker.setDeviceCode(ctlDeviceCode(m_ip));
        m_worker.start();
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
        const TransferProgress &progress = m_worker.progress();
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
        const TransferFailureList failures = m_worker.failures();
        const TransferProgress &progress = m_worker.progress();
        const double seconds = qMax<qint64>(1, m_clock.elapsed()) / 1000.0;
        const quint64 bytes = progress.transferred.load();
        if (!ctlQuiet() || !failures.isEmpty()) {
            // Standard output carries the file itself when a download goes there.
            QTextStream &stream = m_streamed && m_download ? ctlErr() : ctlOut();
            stream << (m_download ? "downloaded " : "uploaded ") << progress.filesDone.load()
                   << " of " << m_jobs.size() << " files, " << ctlSize(qint64(bytes)) << " in "
                   << QString::number(seconds, 'f', 1) << " s ("
                   << ctlSize(qint64(double(bytes) / seconds)) << "/s)\n";
            if (!m_skipped.isEmpty()) {
                stream << "skipped " << m_skipped.size()
                       << (m_skipped.size() == 1 ? " file that already exists:\n"
                                                 : " files that already exist:\n");
                for (const QString &path : qAsConst(m_skipped))
                    stream << "  " << ctlTerminalText(path) << '\n';
            }
            stream.flush();
        }
        if (failures.isEmpty())
            return CtlExit::Ok;
        ctlErr() << failures.size()
                 << (failures.size() == 1 ? " file failed:\n" : " files failed:\n");
        for (const TransferFailure &failure : failures) {
            const bool devicePath = m_download || m_streamed;
            ctlErr() << "  "
                     << ctlTerminalText(devicePath ? failure.job.devicePath : failure.job.localPath)
                     << ": " << ResultCode::text(failure.code) << " ("
                     << ResultCode::describe(failure.code) << ")\n";
        }
        ctlErr().flush();
        return CtlExit::Failed;
    }

    const bool m_download;
    const QString m_ip;
    const QStringList m_sources;
    const QString m_target;
    const quint64 m_knownTotal;
    const bool m_streamed;
    const bool m_noClobber;
    const bool m_showProgress;
    QStringList m_skipped; // the targets left alone, as the user knows them
    TransferJobList m_skippedJobs;
    Result m_checkFailed;
    CFileSearchThread m_search;
    CFileSend m_worker;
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
    if (mayVerify && args.isSet("no-verify"))
        options->verify = UploadVerifier::Mode::None;
    if (mayVerify && args.isSet("verify") &&
        !UploadVerifier::modeFromName(args.value("verify"), &options->verify)) {
        *status = ctlUsageError(command, QStringLiteral("--verify takes size, content or none"));
        return false;
    }
    return ctlTimeoutOption(command, args, IdleWatch::kDataLimitMs, &options->idleLimitMs, status);
}

int checkArgs(const CtlCommand &command, const QStringList &args)
{
    if (args.size() < 3)
        return ctlUsageError(command, QStringLiteral("wrong number of arguments"));
    if (!ctlIsIpv4(args.first()))
        return ctlUsageError(command, QStringLiteral("not an IPv4 address: ") + args.first());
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
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        byFolder[path.left(slash + 1)].append(path.mid(slash + 1));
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

// Copies the downloaded file to standard output; false after saying why.
bool writeToStandardOutput(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ctlErr() << "cannot read the downloaded copy: " << file.errorString() << '\n';
        return false;
    }
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kStreamChunk);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError) {
            ctlErr() << "cannot read the downloaded copy: " << file.errorString() << '\n';
            return false;
        }
        ctlWriteRaw(chunk);
    }
    return true;
}

// Spools standard input into path, since an upload announces its size first; false after
// saying why.
bool readStandardInput(const QString &path)
{
    QFile in;
    QFile out(path);
    if (!in.open(STDIN_FILENO, QIODevice::ReadOnly)) {
        ctlErr() << "cannot read standard input: " << in.errorString() << '\n';
        return false;
    }
    if (!out.open(QIODevice::WriteOnly)) {
        ctlErr() << "cannot keep standard input in " << path << ": " << out.errorString() << '\n';
        return false;
    }
    for (;;) {
        const QByteArray chunk = in.read(kStreamChunk);
        if (chunk.isEmpty()) {
            if (in.error() == QFileDevice::NoError)
                break;
            ctlErr() << "cannot read standard input: " << in.errorString() << '\n';
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            ctlErr() << "cannot keep standard input in " << path << ": " << out.errorString()
                     << '\n';
            return false;
        }
    }
    return out.flush();
}

// get DEVICE DEVFILE -: through a temporary folder, so the download keeps its retries.
int getToStandardOutput(const QString &ip, const QString &devicePath, TransferOptions options)
{
    if (devicePath.endsWith(QLatin1Char('/')))
        return ctlUsageError(getCommand, QStringLiteral("standard output takes one device file"));
    QTemporaryDir spool;
    if (!spool.isValid()) {
        ctlErr() << "cannot create a temporary folder: " << spool.errorString() << '\n';
        return CtlExit::Failed;
    }
    options.streamed = true;
    const int status =
        Batch(true, ip, {devicePath}, spool.path(), selectedFileSizes(ip, {devicePath}), options)
            .run();
    if (status != CtlExit::Ok)
        return status;
    const QString name = devicePath.mid(devicePath.lastIndexOf(QLatin1Char('/')) + 1);
    return writeToStandardOutput(spool.filePath(name)) ? CtlExit::Ok : CtlExit::Failed;
}

// put DEVICE - DEVFILE: standard input spooled to a file of the device file's name.
int putFromStandardInput(const QString &ip, const QString &devicePath, TransferOptions options)
{
    const int slash = devicePath.lastIndexOf(QLatin1Char('/'));
    const QString name = devicePath.mid(slash + 1);
    if (name.isEmpty() || !TransferJobs::isSafeRelativePath(name)) {
        return ctlUsageError(
            putCommand,
            QStringLiteral("standard input goes to a device file, not a folder: ") + devicePath);
    }
    QTemporaryDir spool;
    if (!spool.isValid()) {
        ctlErr() << "cannot create a temporary folder: " << spool.errorString() << '\n';
        return CtlExit::Failed;
    }
    const QString local = spool.filePath(name);
    if (!readStandardInput(local))
        return CtlExit::Failed;
    options.streamed = true;
    return Batch(false, ip, {local}, devicePath.left(slash + 1), 0, options).run();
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
            return ctlUsageError(getCommand,
                                 QStringLiteral("standard output takes one device file"));
        return getToStandardOutput(ip, sources.first(), options);
    }
    const QString localDir = QFileInfo(args.last()).absoluteFilePath();
    // The same folders, made the same way, as the downloads themselves make below it.
    const Result made = LocalFileWriter::makeFolders(QStringLiteral("/"), localDir);
    if (made.failed()) {
        ctlErr() << "cannot create " << ctlTerminalText(localDir) << ": " << ResultCode::text(made)
                 << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    return Batch(true, ip, sources, localDir, selectedFileSizes(ip, sources), options).run();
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
    QString deviceDir = args.last();
    if (const int status = ctlCheckDevicePath(putCommand, deviceDir))
        return status;
    const QStringList locals = args.mid(1, args.size() - 2);
    if (locals.contains(kStream)) {
        if (locals.size() != 1)
            return ctlUsageError(putCommand,
                                 QStringLiteral("standard input goes alone to one device file"));
        return putFromStandardInput(ip, deviceDir, options);
    }
    if (!deviceDir.endsWith(QLatin1Char('/')))
        deviceDir += QLatin1Char('/');
    QStringList sources;
    TransferJobList refused;
    for (const QString &arg : locals) {
        const QFileInfo info(arg);
        const QString path = QDir::cleanPath(info.absoluteFilePath());
        if (info.exists()) {
            sources.append(path);
        } else if (ctlNamesNonUtf8File(arg)) {
            // It exists, under a name no device name could carry faithfully.
            refused.append({path, deviceDir + info.fileName(), QString()});
            refused.last().refusal = ResultCode::LocalNameNotUtf8;
        } else {
            ctlErr() << "no such file or folder: " << ctlTerminalText(arg) << '\n';
            ctlErr().flush();
            return CtlExit::Failed;
        }
    }
    Batch batch(false, ip, sources, deviceDir, 0, options);
    for (const TransferJob &job : qAsConst(refused))
        batch.addRefused(job);
    return batch.run();
}

} // namespace
