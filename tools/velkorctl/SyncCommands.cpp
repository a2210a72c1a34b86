// velkorctl sync: the sync monitor over the catalogue's fixed-IP devices.
#include "CtlArguments.h"
#include "CtlCommand.h"
#include "CtlInterrupts.h"

#include "link/FatNames.h"
#include "link/IdleWatch.h"
#include "platform/ThreadStop.h"
#include "sync/CSyncThread.h"
#include "sync/FixedIpDevices.h"
#include "sync/SyncLanes.h"
#include "sync/SyncLimits.h"
#include "sync/SyncLog.h"
#include "sync/SyncPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Posted by the monitor thread when it ends, or when a cycle held deletions; Ctrl-C posts
// CtlInterrupts::kInterrupted.
constexpr char kFinished = 2;
// runSync reads one of these bytes from the wake pipe and counts any byte other than kFinished and
// kHeld as an interrupt, so both must differ from CtlInterrupts::kInterrupted.
constexpr char kHeld = 3;
// How long a stopped monitor is waited for: a lane in a database call holds it up to the
// call's own time-out.
constexpr unsigned long kStopWaitMs = 60000;

int runSync(const CtlArguments &args);

// The option names declared here are the ones runSync reads through isSet, value and values, with
// kCtlJsonOption adding --json; QT_TRANSLATE_NOOP only marks the help texts for the CtlHelp
// context.
const CtlCommand syncCommand(
    "sync", "LOCALDIR",
    {{"once", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "work one cycle and exit")},
     {"dry-run", nullptr,
      QT_TRANSLATE_NOOP(
          "CtlHelp",
          "print what the first cycle would upload and delete; change nothing (with --json, as one "
          "document)")},
     {"timeout", "SECONDS",
      QT_TRANSLATE_NOOP(
          "CtlHelp",
          "fail an upload whose data connection moves nothing for this long (default 30)")},
     {"lanes", "N",
      QT_TRANSLATE_NOOP(
          "CtlHelp",
          "talk to up to N devices at once, 1 to 64 (default: the setting sync_lanes, else 16)")},
     {"delete", nullptr,
      QT_TRANSLATE_NOOP(
          "CtlHelp",
          "delete from the devices the mirror's copies of files the folder no longer has")},
     {"max-delete", "N",
      QT_TRANSLATE_NOOP(
          "CtlHelp",
          "fail rather than delete more than N of a device's files in one cycle (default: the "
          "setting sync_max_delete, else more than half of them or more than 20 fail)")},
     {"replace-kept", "DEVICE:PATH",
      QT_TRANSLATE_NOOP(
          "CtlHelp",
          "confirm by name that the kept file PATH in the root of DEVICE (its code or address) "
          "may be replaced, or with --delete deleted, while it stays as the device lists it now; "
          "stored for later runs; may be given more than once")},
     kCtlJsonOption},
    QT_TRANSLATE_NOOP(
        "CtlHelp", "mirror LOCALDIR onto every fixed-IP device of the catalogue every 10 s, as the "
                   "sync "
                   "monitor does, and print the monitor's log; devices are synced side by side, up "
                   "to N at "
                   "once (--lanes); an upload whose data connection is silent for "
                   "SECONDS (default 30) fails; --once works one cycle and exits 1 "
                   "when a device or a file "
                   "failed; --dry-run prints, per device, the files the first cycle "
                   "would upload, replace "
                   "and delete (and the ones it would refuse to send, and the device "
                   "files it keeps, with "
                   "why), "
                   "changes nothing, and exits 1 when a device could not be listed; "
                   "nothing is deleted "
                   "without --delete (the log names what would be); a device file the "
                   "monitor did not put "
                   "there is replaced or deleted only in the folder's first cycle on "
                   "that device ever, and "
                   "only with --delete; after it only the copies the monitor put there "
                   "and the device holds "
                   "as it left them are replaced or deleted: files saved or edited at "
                   "the machine stay, "
                   "named in the log, for later runs too; a cycle that would delete "
                   "too many of a device's "
                   "files (--max-delete), or whose folder lost its marker file "
                   ".velkor-sync or its file "
                   "system (a share no longer mounted), deletes nothing there, lists "
                   "the files on standard "
                   "error and exits 1; a file goes out once its writer closed it or "
                   "its size and time "
                   "stayed as they are for sync_settle_seconds (default 3), and --once "
                   "waits for such files first "
                   "(at most ten "
                   "settling times); --json prints one document a cycle on standard "
                   "output (the log then goes to standard error); SIGTERM ends the "
                   "monitor after the file "
                   "in hand and exits 0"),
    runSync);

// The dry run as one JSON document: an object per file, as the cycles' results.
void printPreviewJson(const SyncPreview &preview, const QString &folder)
{
    // files gathers one object per path of every listed device; unlisted gathers one object per
    // device whose listing failed, and such a device adds nothing to files.
    QJsonArray files;
    QJsonArray unlisted;
    for (const SyncPreview::Device &device : preview.devices) {
        if (device.listing.failed()) {
            unlisted.append(
                QJsonObject{{QStringLiteral("device"), device.device.udiskUid},
                            {QStringLiteral("ip"), device.device.ip},
                            {QStringLiteral("message"), ResultCode::text(device.listing)}});
            continue;
        }
        // Every file object carries the same keys as a cycle's results; sha256 is always null
        // because a preview hashes nothing, any negative size becomes null, and so does an empty
        // message.
        const auto add = [&](const QString &path, qint64 size, const QString &result,
                             const QString &message) {
            files.append(QJsonObject{
                {QStringLiteral("device"), device.device.udiskUid},
                {QStringLiteral("ip"), device.device.ip},
                {QStringLiteral("path"), path},
                {QStringLiteral("size"), size < 0 ? QJsonValue() : QJsonValue(size)},
                {QStringLiteral("sha256"), QJsonValue()},
                {QStringLiteral("result"), result},
                {QStringLiteral("message"), message.isEmpty() ? QJsonValue() : message}});
        };
        // The device path begins with "/", which mid(1) drops, and runSync made folder end in "/":
        // folder "/srv/nc/" and "/O1234" give "/srv/nc/O1234". A file that no longer exists
        // locally yields -1, written as a null size.
        const auto localSize = [&folder](const QString &path) {
            const QFileInfo local(folder + path.mid(1));
            return local.exists() ? local.size() : qint64(-1);
        };
        for (const QString &path : device.uploads)
            add(path, localSize(path), QStringLiteral("upload"), QString());
        for (const QString &path : device.replacements)
            add(path, localSize(path), QStringLiteral("replace"), QString());
        // Held as the cycle would hold them: named by the cycle's own word for it.
        const bool held = device.hold != SyncPreview::Hold::None;
        // Computed once per device from the hold reason, the number of deletions and
        // device.mirrored, and shared by every deletion of that device.
        const QString holdText =
            SyncPreview::holdText(device.hold, device.deletions.size(), device.mirrored);
        for (const QString &path : device.deletions) {
            // Deletion sizes come from the device's own listing in device.root, since the local
            // file is gone; a path not found there gives -1 and so a null size.
            const DirEntry *entry = FatNames::find(device.root, path.mid(1), false);
            add(path, entry ? qint64(entry->size) : -1,
                held ? QStringLiteral("delete-held") : QStringLiteral("delete"), holdText);
        }
        for (const SyncPreview::Refusal &refused : device.refused)
            add(refused.devicePath, localSize(refused.devicePath), QStringLiteral("refuse"),
                ResultCode::text(refused.code));
        // Kept files are device files, so their sizes also come from the listing, and the message
        // names the ownership verdict that keeps them.
        for (const SyncPreview::Kept &kept : device.kept) {
            const DirEntry *entry = FatNames::find(device.root, kept.devicePath.mid(1), false);
            add(kept.devicePath, entry ? qint64(entry->size) : -1, QStringLiteral("kept"),
                MirrorOwnership::reasonText(kept.verdict));
        }
    }
    ctlPrintJson(QJsonObject{{QStringLiteral("dry_run"), true},
                             {QStringLiteral("files"), files},
                             {QStringLiteral("unreachable"), unlisted}});
}

// The context of this file's texts in the catalogues.
struct SyncCommands
{
    // Gives the struct a static tr whose translation context is SyncCommands, used for all of this
    // file's user texts.
    Q_DECLARE_TR_FUNCTIONS(SyncCommands)
};

// "1 to upload, 1 to delete": what the first cycle does on one device.
QString deviceCounts(const SyncPreview::Device &device)
{
    // The upload count and the deletion count are always shown, even at zero; replacements,
    // refusals and kept files appear only when there are any. For 2 uploads, no replacements and 1
    // deletion with no hold, the result is the upload part and the deletion part joined by the
    // translated separator.
    QStringList counts{SyncCommands::tr("%1 个待上传").arg(device.uploads.size())};
    if (!device.replacements.isEmpty())
        counts.append(SyncCommands::tr("%1 个待替换").arg(device.replacements.size()));
    if (device.hold == SyncPreview::Hold::None)
        counts.append(SyncCommands::tr("%1 个待删除").arg(device.deletions.size()));
    else
        counts.append(SyncCommands::tr("%1 个暂不删除").arg(device.deletions.size()));
    if (!device.refused.isEmpty())
        counts.append(SyncCommands::tr("%1 个拒绝发送").arg(device.refused.size()));
    if (!device.kept.isEmpty())
        counts.append(SyncCommands::tr("%1 个保留").arg(device.kept.size()));
    return counts.join(SyncCommands::tr("，"));
}

// The plan of the first cycle, device by device; changes nothing.
int printPreview(const QString &folder, int idleLimitMs, int lanes, bool deleting, int maxDeletions,
                 bool json)
{
    // These are the same limits runSync gives the live monitor, so the preview plans the first
    // cycle under the same idle limit, lane count, deletion mode and deletion cap.
    SyncPreview::Options options;
    options.idleLimitMs = idleLimitMs;
    options.lanes = lanes;
    options.deleting = deleting;
    options.maxDeletions = maxDeletions;
    const SyncPreview preview = SyncPreview::compute(loadFixedIpDevices(), folder, options);
    // A missing folder fails before anything is printed, in either output form.
    if (preview.folderMissing)
        return ctlFailure(syncCommand, folder, SyncCommands::tr("无法打开文件夹"));
    if (json) {
        printPreviewJson(preview, folder);
        // With --json the exit status follows the text form's rule: Failed when any device could
        // not be listed, Ok otherwise, whatever files the plan holds.
        const bool allListed =
            std::none_of(preview.devices.cbegin(), preview.devices.cend(),
                         [](const SyncPreview::Device &device) { return device.listing.failed(); });
        return allListed ? CtlExit::Ok : CtlExit::Failed;
    }
    QTextStream &out = ctlOut();
    out << SyncCommands::tr("试运行：不发送也不删除任何文件") << '\n';
    // Without --delete the deletions are still listed below, and this line tells the reader they
    // would not be carried out.
    if (!deleting)
        out << SyncCommands::tr("未加 --delete，本轮不删除列为删除的文件") << '\n';
    if (preview.deletionsHeldBack)
        out << SyncCommands::tr("文件夹中没有文件：第一轮不删除任何文件") << '\n';
    bool allListed = true;
    for (const SyncPreview::Device &device : preview.devices) {
        out << ctlTerminalText(device.device.udiskUid) << ' ' << ctlTerminalText(device.device.ip)
            << ": ";
        // A device that could not be listed marks the run failed, but the loop goes on, so every
        // other device is still shown.
        if (device.listing.failed()) {
            allListed = false;
            out << SyncCommands::tr("无法列出设备上的文件：%1").arg(ctlResultText(device.listing))
                << '\n';
            continue;
        }
        if (!device.shows()) {
            out << SyncCommands::tr("已是最新") << '\n';
            continue;
        }
        out << deviceCounts(device) << '\n';
        for (const QString &path : device.uploads)
            out << "  " << SyncCommands::tr("上传 %1").arg(ctlTerminalText(path)) << '\n';
        for (const QString &path : device.replacements)
            out << "  " << SyncCommands::tr("替换 %1").arg(ctlTerminalText(path)) << '\n';
        if (device.hold == SyncPreview::Hold::None) {
            for (const QString &path : device.deletions)
                out << "  " << SyncCommands::tr("删除 %1").arg(ctlTerminalText(path)) << '\n';
        } else {
            // The cycle would hold them all and fail with this list.
            const QString why =
                SyncPreview::holdText(device.hold, device.deletions.size(), device.mirrored);
            for (const QString &path : device.deletions)
                out << "  " << SyncCommands::tr("暂不删除 %1：%2").arg(ctlTerminalText(path), why)
                    << '\n';
        }
        for (const QString &other : device.otherMirrors)
            out << "  " << SyncCommands::tr("也由 %1 镜像").arg(ctlTerminalText(other)) << '\n';
        // What the cycle will not send, and why: it reports them failed on every cycle.
        for (const SyncPreview::Refusal &refused : device.refused) {
            out << "  "
                << SyncCommands::tr("拒绝 %1：%2")
                       .arg(ctlTerminalText(refused.devicePath), ctlResultText(refused.code))
                << '\n';
        }
        // What the cycle keeps where the plan alone would replace or delete it.
        for (const SyncPreview::Kept &kept : device.kept) {
            out << "  "
                << SyncCommands::tr("保留 %1：%2")
                       .arg(ctlTerminalText(kept.devicePath),
                            MirrorOwnership::reasonText(kept.verdict))
                << '\n';
        }
    }
    out.flush();
    return allListed ? CtlExit::Ok : CtlExit::Failed;
}

// Maps each outcome to the word the JSON results use; "kept" and "delete-held" are also the words
// printPreviewJson writes for the same cases.
QString outcomeWord(CSyncThread::FileResult::Outcome outcome)
{
    using Outcome = CSyncThread::FileResult::Outcome;
    switch (outcome) {
    case Outcome::Uploaded:
        return QStringLiteral("uploaded");
    case Outcome::Failed:
        return QStringLiteral("failed");
    case Outcome::Deleted:
        return QStringLiteral("deleted");
    case Outcome::NotDeleted:
        return QStringLiteral("not-deleted");
    case Outcome::Kept:
        return QStringLiteral("kept");
    case Outcome::DeleteHeld:
        return QStringLiteral("delete-held");
    case Outcome::Waiting:
        return QStringLiteral("waiting");
    }
    return QString();
}

// One cycle's files as one line of JSON.
void printCycleJson(const CSyncThread::CycleSummary &cycle)
{
    // Each file becomes an object with the preview's keys; size is null when negative, and sha256
    // is the hash in lowercase hex, or null when there is none. Unlike the preview, message is
    // always the text, empty or not.
    QJsonArray files;
    for (const CSyncThread::FileResult &file : cycle.files) {
        files.append(QJsonObject{
            {QStringLiteral("device"), file.deviceCode},
            {QStringLiteral("ip"), file.ip},
            {QStringLiteral("path"), file.devicePath},
            {QStringLiteral("size"), file.size < 0 ? QJsonValue() : QJsonValue(file.size)},
            {QStringLiteral("sha256"), file.sha256.isEmpty()
                                           ? QJsonValue()
                                           : QJsonValue(QString::fromLatin1(file.sha256.toHex()))},
            {QStringLiteral("result"), outcomeWord(file.outcome)},
            {QStringLiteral("message"), file.text}});
    }
    const QJsonObject document{{QStringLiteral("version"), kCtlJsonVersion},
                               {QStringLiteral("completed"), cycle.completed},
                               {QStringLiteral("devices_reached"), cycle.devicesReached},
                               {QStringLiteral("devices_unreachable"), cycle.devicesUnreachable},
                               {QStringLiteral("files"), files}};
    // Compact, so a cycle is exactly one line, and flushed at once so a reader of standard output
    // sees each cycle as it ends.
    ctlOut() << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact)) << '\n';
    ctlOut().flush();
}

// Checks the options and the single folder operand in order, each failing with a usage error. It
// then either prints the dry run, or starts the monitor thread and waits on the interrupt pipe
// until the thread ends, holds deletions or a signal arrives. The byte that woke it decides how
// the thread is stopped and which exit status is returned.
int runSync(const CtlArguments &args)
{
    const bool once = args.isSet("once");
    int idleLimitMs = 0;
    int status = CtlExit::Ok;
    if (!ctlTimeoutOption(syncCommand, args, IdleWatch::kDataLimitMs, &idleLimitMs, &status))
        return status;
    // An explicit --lanes must parse within the range SyncLanes accepts, else the run stops with a
    // usage error naming kMax; without it the stored setting applies.
    int lanes = SyncLanes::kDefault;
    if (args.isSet("lanes")) {
        if (!SyncLanes::parse(args.value("lanes"), &lanes))
            return ctlUsageError(syncCommand, QStringLiteral("--lanes ") + args.value("lanes"),
                                 SyncCommands::tr("应是 1 到 %1 之间的数").arg(SyncLanes::kMax));
    } else {
        lanes = SyncLanes::setting();
    }
    // The stored setting is the default, replaced only by a --max-delete value that parses against
    // kMaxDeleteLimit.
    int maxDeletions = SyncLimits::maxDeletionsSetting();
    if (args.isSet("max-delete") &&
        !SyncLimits::parse(args.value("max-delete"), SyncLimits::kMaxDeleteLimit, &maxDeletions))
        return ctlUsageError(syncCommand,
                             QStringLiteral("--max-delete ") + args.value("max-delete"),
                             SyncCommands::tr("应是 0 或更大的整数"));
    if (args.operands.isEmpty())
        return ctlUsageError(syncCommand, SyncCommands::tr("没有给出文件夹"));
    if (args.operands.size() > 1)
        return ctlUsageError(syncCommand, SyncCommands::tr("只能给出一个文件夹"));
    QString folder = args.operands.first();
    // Absolute: the journal names the local side of every upload by it.
    folder = QDir::fromNativeSeparators(QFileInfo(folder).absoluteFilePath());
    // The trailing "/" lets folder plus a device path without its leading "/" name the local file,
    // which printPreviewJson's sizes rely on.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Each --replace-kept value becomes one confirmation for the monitor, in the order given; a
    // value given twice is appended twice.
    QVector<CSyncThread::ConfirmedReplacement> replacements;
    if (args.isSet("replace-kept")) {
        const QVector<UdiskDevDef> devices = loadFixedIpDevices();
        for (const QString &given : args.values("replace-kept")) {
            const QString operand = QStringLiteral("--replace-kept ") + given;
            // A dry run records no confirmations, so the two options together are rejected; this
            // is checked only when --replace-kept was given.
            if (args.isSet("dry-run"))
                return ctlUsageError(syncCommand, operand,
                                     SyncCommands::tr("试运行不记下确认，不能同时使用"));
            // Everything before the first colon names the device and everything after it is the
            // path, with a missing "/" prepended: "DEV7:O1234" gives device "DEV7" and path
            // "/O1234".
            const int colon = given.indexOf(QLatin1Char(':'));
            QString path = colon < 0 ? QString() : given.mid(colon + 1);
            if (!path.startsWith(QLatin1Char('/')))
                path.prepend(QLatin1Char('/'));
            // Rejected: no colon or an empty device part, a path that is only "/", and any path
            // with a second "/". So "DEV7:NC/O1" fails, since only files in the device root can be
            // confirmed.
            if (colon <= 0 || path.size() < 2 || path.indexOf(QLatin1Char('/'), 1) >= 0)
                return ctlUsageError(syncCommand, operand,
                                     SyncCommands::tr("应是 设备:文件名，文件在设备的根目录中"));
            const QString device = given.left(colon);
            // The device part matches a catalogue entry by exact address or by code ignoring case;
            // the first match wins.
            const auto found =
                std::find_if(devices.cbegin(), devices.cend(), [&device](const UdiskDevDef &known) {
                    return known.ip == device ||
                           known.udiskUid.compare(device, Qt::CaseInsensitive) == 0;
                });
            if (found == devices.cend())
                return ctlUsageError(syncCommand, operand,
                                     SyncCommands::tr("同步的设备中没有这台设备"));
            CSyncThread::ConfirmedReplacement replacement;
            // The confirmation stores the entry's uid, not the text typed, so the address and the
            // code of one device give the same confirmation.
            replacement.uid = found->uid;
            replacement.devicePath = path;
            replacements.append(replacement);
        }
    }
    // A dry run returns here, before the interrupt pipe is opened or any thread is started.
    if (args.isSet("dry-run"))
        return printPreview(folder, idleLimitMs, lanes, args.isSet("delete"), maxDeletions,
                            args.isSet("json"));

    // The pipe must be open before the thread starts, since its bytes and Ctrl-C are the only ways
    // this thread hears from the monitor.
    CtlInterrupts wake;
    if (!wake.isOpen())
        return ctlFailure(syncCommand, QString(), SyncCommands::tr("无法接收中断信号"));
    const bool json = args.isSet("json");
    // Let go, not deleted, when it does not end in time.
    CSyncThread *const thread = new CSyncThread;
    CSyncThread &monitor = *thread;
    monitor.setJob(loadFixedIpDevices(), folder);
    monitor.setSingleCycle(once);
    monitor.setIdleLimit(idleLimitMs);
    monitor.setLanes(lanes);
    monitor.setDeletions(args.isSet("delete") ? CSyncThread::Deletions::Apply
                                              : CSyncThread::Deletions::ListOnly);
    monitor.setMaxDeletions(maxDeletions);
    monitor.setConfirmedReplacements(replacements);
    monitor.setSettleTime(SyncLimits::settleSecondsSetting() * 1000);
    // The monitor's thread prints its own lines and says when it ends; this thread only
    // waits for that or for Ctrl-C, so no event loop hands anything between the two.
    QObject::connect(thread, &CSyncThread::SendInfo, [json](const QString &line) {
        // With --json the log moves to standard error, leaving standard output to the cycle
        // documents alone.
        QTextStream &log = json ? ctlErr() : ctlOut();
        log << ctlTerminalText(line) << '\n';
        log.flush();
    });
    // Called on the monitor's thread, which wrote the summary.
    QObject::connect(thread, &CSyncThread::cycleEnded, [thread, json] {
        // The summary is copied first, so the JSON line and the held list below come from the same
        // cycle.
        const CSyncThread::CycleSummary cycle = thread->lastCycle();
        if (json)
            printCycleJson(cycle);
        // A cycle without held deletions ends here. With them, the list goes to standard error
        // after any JSON line, and kHeld then wakes runSync to stop the monitor and fail.
        if (cycle.deletionsHeld == 0)
            return;
        QTextStream &err = ctlErr();
        err << "velkorctl sync: deletions held, nothing deleted:\n";
        for (const CSyncThread::FileResult &file : cycle.files) {
            if (file.outcome == CSyncThread::FileResult::Outcome::DeleteHeld)
                err << "  " << ctlTerminalText(file.ip) << ' ' << ctlTerminalText(file.devicePath)
                    << '\n';
        }
        err.flush();
        CtlInterrupts::post(kHeld);
    });
    QObject::connect(thread, &QThread::finished, [] { CtlInterrupts::post(kFinished); });

    monitor.start();
    // Blocks until one byte arrives; interrupted is true for any byte that is neither of the
    // monitor's own two.
    const char woken = wake.wait();
    const bool interrupted = woken != kFinished && woken != kHeld;
    // Ended once it said so; else asked to stop, which it does at once unless a lane sits in a
    // database call.
    const unsigned long limitMs = woken == kFinished ? ThreadStop::kEndingMs : kStopWaitMs;
    // The request carries the chosen limit into ThreadStop::stop: 60000 ms after kHeld or a
    // signal, ThreadStop::kEndingMs after kFinished.
    ThreadStop::Request stop(lcSync(), QStringLiteral("the sync monitor"), limitMs);
    // Only a thread that did not post kFinished is asked to stop; one that ended is just waited
    // for.
    if (woken != kFinished)
        stop.asking([thread] { thread->askStop(); });
    // When the thread does not end within the limit, the message gives the limit in seconds (60000
    // ms gives 60). The thread is then handed to ThreadStop::end with no wait instead of being
    // deleted, and the run fails.
    if (!ThreadStop::stop(thread, stop)) {
        ctlFailure(
            syncCommand, folder,
            SyncCommands::tr("监视模块在 %1 秒内没有结束，随程序一起结束").arg(limitMs / 1000));
        ThreadStop::end(thread,
                        ThreadStop::Request(lcSync(), QStringLiteral("the sync monitor"), 0));
        return CtlExit::Failed;
    }
    const CSyncThread::CycleSummary last = monitor.lastCycle();
    delete thread;
    if (woken == kHeld)
        return CtlExit::Failed;

    if (last.folderMissing)
        ctlFailure(syncCommand, folder, SyncCommands::tr("无法打开文件夹"));
    // A service stopped on purpose (systemd, kill) ends as asked.
    if (interrupted)
        return CtlInterrupts::terminated() ? CtlExit::Ok : CtlExit::Interrupted;
    // Without a signal, only a single cycle that finished clean exits Ok; a continuous monitor
    // that ends by itself, or a single cycle with failures, exits Failed.
    if (once && last.clean())
        return CtlExit::Ok;
    return CtlExit::Failed;
}

} // namespace
