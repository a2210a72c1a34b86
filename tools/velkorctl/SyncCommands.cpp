// velkorctl sync: the sync monitor over the catalogue's fixed-IP devices.
#include "CtlArguments.h"
#include "CtlCommand.h"
#include "CtlInterrupts.h"

#include "link/IdleWatch.h"
#include "sync/CSyncThread.h"
#include "sync/FixedIpDevices.h"
#include "sync/SyncLanes.h"
#include "sync/SyncPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Posted by the monitor thread when it ends; Ctrl-C posts CtlInterrupts::kInterrupted.
constexpr char kFinished = 2;

int runSync(const CtlArguments &args);

const CtlCommand syncCommand(
    "sync", "LOCALDIR",
    {{"once", nullptr, "work one cycle and exit"},
     {"dry-run", nullptr, "print what the first cycle would upload and delete; change nothing"},
     {"timeout", "SECONDS",
      "fail an upload whose data connection moves nothing for this long (default 30)"},
     {"lanes", "N",
      "talk to up to N devices at once, 1 to 64 (default: the setting sync_lanes, else 16)"}},
    "mirror LOCALDIR onto every fixed-IP device of the catalogue every 10 s, as the sync "
    "monitor does, and print the monitor's log; devices are synced side by side, up to N at "
    "once (--lanes); an upload whose data connection is silent for "
    "SECONDS (default 30) fails; --once works one cycle and exits 1 when a device or a file "
    "failed; --dry-run prints, per device, the files the first cycle would upload, replace "
    "and delete (and the ones it would refuse to send, with why), "
    "changes nothing, and exits 1 when a device could not be listed; after a device's first "
    "cycle only the copies the monitor put there and the device holds as it left them are "
    "replaced or deleted: files saved or edited at the machine stay, named once in the log",
    runSync);

// The context of this file's texts in the catalogues.
struct SyncCommands
{
    Q_DECLARE_TR_FUNCTIONS(SyncCommands)
};

// The plan of the first cycle, device by device; changes nothing.
int printPreview(const QString &folder, int idleLimitMs, int lanes)
{
    const SyncPreview preview =
        SyncPreview::compute(loadFixedIpDevices(), folder, idleLimitMs, lanes);
    if (preview.folderMissing)
        return ctlFailure(syncCommand, folder, SyncCommands::tr("无法打开文件夹"));
    QTextStream &out = ctlOut();
    out << "dry run: nothing is sent or deleted\n";
    if (preview.deletionsHeldBack)
        out << "the folder holds no files: the first cycle deletes nothing\n";
    bool allListed = true;
    for (const SyncPreview::Device &device : preview.devices) {
        out << ctlTerminalText(device.device.udiskUid) << ' ' << ctlTerminalText(device.device.ip);
        if (device.listing.failed()) {
            allListed = false;
            out << ": cannot list the device: " << ctlResultText(device.listing) << '\n';
            continue;
        }
        if (!device.changes() && device.refused.isEmpty()) {
            out << ": up to date\n";
            continue;
        }
        out << ": " << device.uploads.size() << " to upload, ";
        if (!device.replacements.isEmpty())
            out << device.replacements.size() << " to replace, ";
        out << device.deletions.size() << " to delete";
        if (!device.refused.isEmpty())
            out << ", " << device.refused.size() << " refused";
        out << '\n';
        for (const QString &path : device.uploads)
            out << "  upload " << ctlTerminalText(path) << '\n';
        for (const QString &path : device.replacements)
            out << "  replace " << ctlTerminalText(path) << '\n';
        for (const QString &path : device.deletions)
            out << "  delete " << ctlTerminalText(path) << '\n';
        // What the cycle will not send, and why: it reports them failed on every cycle.
        for (const SyncPreview::Refusal &refused : device.refused) {
            out << "  refuse " << ctlTerminalText(refused.devicePath) << ": "
                << ctlResultText(refused.code) << '\n';
        }
    }
    out.flush();
    return allListed ? CtlExit::Ok : CtlExit::Failed;
}

int runSync(const CtlArguments &args)
{
    const bool once = args.isSet("once");
    int idleLimitMs = 0;
    int status = CtlExit::Ok;
    if (!ctlTimeoutOption(syncCommand, args, IdleWatch::kDataLimitMs, &idleLimitMs, &status))
        return status;
    int lanes = SyncLanes::kDefault;
    if (args.isSet("lanes")) {
        if (!SyncLanes::parse(args.value("lanes"), &lanes))
            return ctlUsageError(
                syncCommand, QStringLiteral("bad --lanes: ") + args.value("lanes") +
                                 QStringLiteral(" (a number from 1 to %1)").arg(SyncLanes::kMax));
    } else {
        lanes = SyncLanes::setting();
    }
    if (args.operands.isEmpty())
        return ctlUsageError(syncCommand, QStringLiteral("no folder given"));
    if (args.operands.size() > 1)
        return ctlUsageError(syncCommand, QStringLiteral("one folder only"));
    QString folder = args.operands.first();
    // Absolute: the journal names the local side of every upload by it.
    folder = QDir::fromNativeSeparators(QFileInfo(folder).absoluteFilePath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (args.isSet("dry-run"))
        return printPreview(folder, idleLimitMs, lanes);

    CtlInterrupts wake;
    if (!wake.isOpen())
        return ctlFailure(syncCommand, QString(), SyncCommands::tr("无法接收中断信号"));
    CSyncThread monitor;
    monitor.setJob(loadFixedIpDevices(), folder);
    monitor.setSingleCycle(once);
    monitor.setIdleLimit(idleLimitMs);
    monitor.setLanes(lanes);
    // The monitor's thread prints its own lines and says when it ends; this thread only
    // waits for that or for Ctrl-C, so no event loop hands anything between the two.
    QObject::connect(&monitor, &CSyncThread::SendInfo, [](const QString &line) {
        ctlOut() << ctlTerminalText(line) << '\n';
        ctlOut().flush();
    });
    QObject::connect(&monitor, &QThread::finished, [] { CtlInterrupts::post(kFinished); });

    monitor.start();
    const bool interrupted = wake.wait() != kFinished;
    if (interrupted)
        monitor.requestStop();
    monitor.wait();

    if (interrupted)
        return CtlExit::Interrupted;
    if (once && monitor.lastCycle().clean())
        return CtlExit::Ok;
    return CtlExit::Failed;
}

} // namespace
