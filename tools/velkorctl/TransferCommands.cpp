// velkorctl get, put: batch transfers through the same search thread and transfer worker
// as the browser's transfer panel.
#include "CtlCommand.h"
#include "CtlInterrupts.h"

#include "files/CFileSearchThread.h"
#include "files/CFileSend.h"
#include "files/ItemDef.h"
#include "link/CDirCommand.h"
#include "link/CUdiskLink.h"
#include "link/IdleWatch.h"
#include "link/UploadVerifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QSocketNotifier>

#include <memory>
#include <unistd.h>

namespace {

int runGet(const QStringList &args);
int runPut(const QStringList &args);

const CtlCommand getCommand(
    "get", "DEVICE DEVPATH... LOCALDIR [--timeout SECONDS]",
    "download device files and folders (a folder ends in /, \"/NC/JOB1/\") into LOCALDIR, "
    "folders with everything inside; a data connection silent for SECONDS (default 30) stalls "
    "its file, which is tried once more (two such waits at most); exits 1 and lists the files "
    "that failed",
    runGet);
const CtlCommand putCommand(
    "put", "DEVICE LOCALPATH... DEVDIR [--timeout SECONDS] [--verify size|content|none]",
    "upload local files and folders into the device folder DEVDIR (\"/NC/\"), folders with "
    "everything inside, then check every file on the device: size compares its size (the "
    "default), content reads it back and compares its SHA-256, none (or --no-verify) skips "
    "the check; the check waits up to SECONDS for a device still writing; a data connection "
    "silent for SECONDS (default 30) stalls its file, which is tried once more (two such "
    "waits at most); exits 1 and lists the files that failed",
    runPut);

// What get and put take besides their paths.
struct TransferOptions
{
    int idleLimitMs = IdleWatch::kDataLimitMs;
    UploadVerifier::Mode verify = UploadVerifier::Mode::Size;
};

// The check of --verify WORD (or --no-verify); false when the word is none of them.
bool verifyArgument(const QString &word, UploadVerifier::Mode *mode)
{
    return UploadVerifier::modeFromName(word, mode);
}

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
          m_knownTotal(knownTotal), m_showProgress(::isatty(STDERR_FILENO) == 1)
    {
        m_worker.setIdleLimit(options.idleLimitMs);
        m_worker.setVerifyMode(options.verify);
    }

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
        searchNext();
        loop.exec();

        // Stopping waits for both threads; a download in flight removes its partial file.
        m_search.stop();
        m_worker.cancel();
        m_worker.wait();
        endProgressLine();
        if (m_interrupted) {
            ctlErr() << "interrupted\n";
            ctlErr().flush();
            return CtlExit::Interrupted;
        }
        if (m_searchFailed) {
            ctlErr() << (m_download ? "a device folder could not be listed\n"
                                    : "the local files could not be searched\n");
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
                         << formatSize(qint64(m_total + m_search.total())) << "   ";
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
        for (const QString &path : m_search.foundFiles())
            m_jobs.append(TransferJobs::makeJob(path, prefixLength, m_target, m_download));
        m_total += m_search.total();
        if (++m_searched < m_sources.size()) {
            searchNext();
            return;
        }
        if (m_jobs.isEmpty()) {
            loop.exit();
            return;
        }
        m_clock.restart();
        m_worker.setJobs(m_jobs, m_ip, m_download ? 1 : 0);
        m_worker.setDeviceCode(ctlDeviceCode(m_ip));
        m_worker.start();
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
                 << formatSize(qint64(done)) << '/' << formatSize(qint64(total)) << "  "
                 << qMin(progress.filesDone.load() + 1, m_jobs.size()) << '/' << m_jobs.size()
                 << " files  " << formatSize(qint64(speed)) << "/s  ETA " << eta << "   ";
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
        ctlOut() << (m_download ? "downloaded " : "uploaded ") << progress.filesDone.load()
                 << " of " << m_jobs.size() << " files, " << formatSize(qint64(bytes)) << " in "
                 << QString::number(seconds, 'f', 1) << " s ("
                 << formatSize(qint64(double(bytes) / seconds)) << "/s)\n";
        ctlOut().flush();
        if (failures.isEmpty())
            return CtlExit::Ok;
        ctlErr() << failures.size()
                 << (failures.size() == 1 ? " file failed:\n" : " files failed:\n");
        for (const TransferFailure &failure : failures) {
            ctlErr() << "  " << (m_download ? failure.job.devicePath : failure.job.localPath)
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
    const bool m_showProgress;
    CFileSearchThread m_search;
    CFileSend m_worker;
    TransferJobList m_jobs;
    QElapsedTimer m_clock;
    bool m_interrupted = false;
    bool m_searchFailed = false;
    int m_searched = 0;
    quint64 m_total = 0;
};

// Takes the options out of args; false (after the usage message) when one is wrong.
bool takeOptions(const CtlCommand &command, QStringList *args, bool mayVerify,
                 TransferOptions *options, int *status)
{
    for (int i = 0; i < args->size();) {
        const QString arg = args->at(i);
        if (arg == QLatin1String("--timeout")) {
            if (i + 1 >= args->size() ||
                !ctlTimeoutArgument(args->at(i + 1), &options->idleLimitMs)) {
                *status = ctlUsageError(command, QStringLiteral("bad --timeout"));
                return false;
            }
            args->erase(args->begin() + i, args->begin() + i + 2);
        } else if (mayVerify && arg == QLatin1String("--no-verify")) {
            options->verify = UploadVerifier::Mode::None;
            args->removeAt(i);
        } else if (mayVerify && arg == QLatin1String("--verify")) {
            if (i + 1 >= args->size() || !verifyArgument(args->at(i + 1), &options->verify)) {
                *status = ctlUsageError(command, QStringLiteral("--verify takes size, content "
                                                                "or none"));
                return false;
            }
            args->erase(args->begin() + i, args->begin() + i + 2);
        } else {
            ++i;
        }
    }
    return true;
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

int runGet(const QStringList &givenArgs)
{
    QStringList args = givenArgs;
    TransferOptions options;
    int status = CtlExit::Ok;
    if (!takeOptions(getCommand, &args, false, &options, &status))
        return status;
    if (const int rc = checkArgs(getCommand, args))
        return rc;
    const QString ip = args.first();
    const QStringList sources = args.mid(1, args.size() - 2);
    for (const QString &source : sources) {
        if (!source.startsWith(QLatin1Char('/')))
            return ctlUsageError(getCommand, QStringLiteral("not a device path: ") + source);
    }
    const QString localDir = QFileInfo(args.last()).absoluteFilePath();
    if (!QDir().mkpath(localDir)) {
        ctlErr() << "cannot create " << localDir << '\n';
        return CtlExit::Failed;
    }
    return Batch(true, ip, sources, localDir, selectedFileSizes(ip, sources), options).run();
}

int runPut(const QStringList &givenArgs)
{
    QStringList args = givenArgs;
    TransferOptions options;
    int status = CtlExit::Ok;
    if (!takeOptions(putCommand, &args, true, &options, &status))
        return status;
    if (const int rc = checkArgs(putCommand, args))
        return rc;
    const QString ip = args.first();
    QString deviceDir = args.last();
    if (!deviceDir.startsWith(QLatin1Char('/')))
        return ctlUsageError(putCommand, QStringLiteral("not a device folder: ") + deviceDir);
    if (!deviceDir.endsWith(QLatin1Char('/')))
        deviceDir += QLatin1Char('/');
    QStringList sources;
    for (const QString &arg : args.mid(1, args.size() - 2)) {
        const QFileInfo info(arg);
        if (!info.exists()) {
            ctlErr() << "no such file or folder: " << arg << '\n';
            ctlErr().flush();
            return CtlExit::Failed;
        }
        sources.append(QDir::cleanPath(info.absoluteFilePath()));
    }
    return Batch(false, ip, sources, deviceDir, 0, options).run();
}

} // namespace
