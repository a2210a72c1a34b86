// velkorctl info, ver, format, update: the property, CF format and firmware update dialogs
// from a terminal.
#include "CtlArguments.h"
#include "CtlCommand.h"
#include "CtlInterrupts.h"

#include "admin/AdminLog.h"
#include "admin/CFirmwareImage.h"
#include "admin/CInfoCommand.h"
#include "admin/CUpdateThread.h"
#include "admin/CVerCommand.h"
#include "admin/CardFormat.h"
#include "catalogue/CUdiskMgr.h"
#include "catalogue/CUdiskType.h"
#include "link/IdleWatch.h"
#include "link/ResultCode.h"
#include "platform/ThreadStop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QThread>

#include <memory>

namespace {

// Declared ahead because the command objects below refer to these functions.
int runInfo(const CtlArguments &args);
int runVer(const CtlArguments &args);
int runFormat(const CtlArguments &args);
int runUpdate(const CtlArguments &args);

// Each object holds one subcommand's name, operand synopsis, options, translatable help text and
// the function that runs it.
const CtlCommand infoCommand(
    "info", "DEVICE", {kCtlJsonOption, kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP("CtlHelp", "print the device's network and storage figures, one \"name: "
                                 "value\" a line, or one JSON object with --json"),
    runInfo);
const CtlCommand verCommand(
    "ver", "DEVICE", {kCtlJsonOption, kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP("CtlHelp", "print the device's versions, U-code, type code and remark, one "
                                 "\"name: value\" a line, or one JSON object with --json"),
    runVer);
// --yes takes no value, as its null value name shows.
const CtlCommand formatCommand(
    "format", "DEVICE --yes",
    {{"yes", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "confirm that every file on the card is lost")},
     kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP("CtlHelp", "format the card of a CF card head (every file on it is lost; "
                                 "refused without --yes)"),
    runFormat);
const CtlCommand updateCommand(
    "update", "DEVICE --type N",
    {{"type", "N",
      QT_TRANSLATE_NOOP("CtlHelp", "the device type number whose firmware image is sent")},
     {"file", "PATH",
      QT_TRANSLATE_NOOP("CtlHelp", "send this image instead of the one in the firmware folder")},
     {"timeout", "SECONDS",
      QT_TRANSLATE_NOOP("CtlHelp",
                        "fail when the device takes no data for this long (default 30)")},
     {"force", nullptr,
      QT_TRANSLATE_NOOP("CtlHelp",
                        "send even when the device reports a type that takes another image")}},
    QT_TRANSLATE_NOOP(
        "CtlHelp",
        "send the firmware image for type number N (from the firmware folder "
        "~/.local/share/tarmeld/VelkorBrowser/apps, or PATH) to the device, with progress on a "
        "terminal; a device that takes no data for SECONDS (default 30) fails it; a device "
        "reporting a type that takes another image is refused without --force"),
    runUpdate);

// The context of this file's texts in the catalogues.
struct AdminCommands
{
    Q_DECLARE_TR_FUNCTIONS(AdminCommands)
};

// Shared by info and ver: reports the failed query with the device's error code in parentheses and
// exits Failed.
int queryFailed(const CtlCommand &command, int code)
{
    ctlFailure(command, QString(),
               AdminCommands::tr("获取错误") + QStringLiteral(" (%1)").arg(code));
    return CtlExit::Failed;
}

int runInfo(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    const bool json = given.isSet("json");
    // Exactly one operand, and it must be an IPv4 address; anything else gets the usage error.
    if (args.size() != 1 || !ctlIsIpv4(args.first()))
        return ctlWrongArgumentCount(infoCommand);
    UdiskInfoDef info;
    const int result = CInfoCommand(args.first()).queryInfo(&info);
    if (result != 0)
        return queryFailed(infoCommand, result);
    if (json) {
        // The sizes are cast to qint64 so that each becomes a JSON number.
        ctlPrintJson(QJsonObject{{QStringLiteral("ip"), info.ip},
                                 {QStringLiteral("wifi"), info.wifi},
                                 {QStringLiteral("extra"), info.extra},
                                 {QStringLiteral("total_mb"), qint64(info.totalMb)},
                                 {QStringLiteral("used_mb"), qint64(info.usedMb)},
                                 {QStringLiteral("free_mb"), qint64(info.freeMb)},
                                 {QStringLiteral("signal"), info.signal}});
        return CtlExit::Ok;
    }
    // Device texts are escaped: one field stays one line, and no name steers the terminal.
    ctlOut() << "ip: " << ctlTerminalText(info.ip) << "\nwifi: " << ctlTerminalText(info.wifi)
             << "\nextra: " << ctlTerminalText(info.extra) << "\ntotal_mb: " << info.totalMb
             << "\nused_mb: " << info.usedMb << "\nfree_mb: " << info.freeMb
             << "\nsignal: " << info.signal << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

int runVer(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    const bool json = given.isSet("json");
    if (args.size() != 1 || !ctlIsIpv4(args.first()))
        return ctlWrongArgumentCount(verCommand);
    UdiskVerDef version;
    const int result = CVerCommand(args.first()).queryVersion(&version);
    if (result != 0)
        return queryFailed(verCommand, result);
    if (json) {
        ctlPrintJson(QJsonObject{{QStringLiteral("hardware"), version.hardware},
                                 {QStringLiteral("software"), version.software},
                                 {QStringLiteral("ucode"), version.ucode},
                                 {QStringLiteral("type_code"), version.typeCode},
                                 {QStringLiteral("remark"), version.remark}});
        return CtlExit::Ok;
    }
    // Every device text is escaped, as in info.
    ctlOut() << "hardware: " << ctlTerminalText(version.hardware)
             << "\nsoftware: " << ctlTerminalText(version.software)
             << "\nucode: " << ctlTerminalText(version.ucode)
             << "\ntype_code: " << ctlTerminalText(version.typeCode)
             << "\nremark: " << ctlTerminalText(version.remark) << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

// Formats on a thread of its own, so that Ctrl-C and SIGTERM are heard: they do not end the
// wait, since the card head formats whoever waits and its answer belongs in the journal. The
// reply time-out bounds the run; the wait is bounded beyond it, and a run that outlasts that
// leaves the outcome unknown (its record says it began and never ended).
Result formatCard(const QString &ip)
{
    // The value the worker posts when it is done. Any wait result other than kInterrupted, this
    // post or the deadline, ends the loop below.
    constexpr char kFormatted = 2;
    const QString code = ctlDeviceCode(ip, true);
    CtlInterrupts wake;
    // Shared so that the result outlives this function when the worker is still running after the
    // join gives up.
    auto result = std::make_shared<Result>();
    QThread *worker = QThread::create([ip, code, result] {
        *result = CardFormat(ip, code).run();
        CtlInterrupts::post(kFormatted);
    });
    worker->start();
    const QDeadlineTimer deadline(CardFormat::kLongestRunMs);
    bool told = false;
    // An interrupt only prints the note once and keeps waiting; the loop ends on the worker's
    // post, the deadline, or a closed wake channel.
    while (wake.isOpen() && wake.wait(deadline) == CtlInterrupts::kInterrupted) {
        if (told)
            continue;
        told = true;
        ctlErr() << "velkorctl: format: "
                 << AdminCommands::tr("卡头正在格式化：等它回答后再结束，以便记录结果。") << '\n';
        ctlErr().flush();
    }
    // The join waits for what remains of the deadline, never less than zero, plus one second.
    const bool ended = ThreadStop::join(worker, qMax<qint64>(deadline.remainingTime(), 0) + 1000,
                                        lcAdmin(), QStringLiteral("the card head's format"));
    ThreadStop::end(worker,
                    ThreadStop::Request(lcAdmin(), QStringLiteral("the card head's format"), 0));
    // A worker that did not end in time leaves its result unread, and NoReply is returned.
    return ended ? *result : Result(ResultCode::NoReply);
}

int runFormat(const CtlArguments &args)
{
    const QStringList &rest = args.operands;
    const bool confirmed = args.isSet("yes");
    if (rest.size() != 1 || !ctlIsIpv4(rest.first()))
        return ctlWrongArgumentCount(formatCommand);
    // Without --yes nothing is sent to the device.
    if (!confirmed)
        return ctlUsageError(formatCommand,
                             AdminCommands::tr("卡上的所有文件都会丢失；确定要格式化请加上 --yes"));
    const Result result = formatCard(rest.first());
    // Without an answer the card may be wiped all the same: the user is told so.
    if (CardFormat::outcomeOf(result) == CardFormat::Outcome::Unknown)
        return ctlFailure(formatCommand, QString(), Result(ResultCode::OutcomeUnknown));
    // Other failures carry the result's own text.
    if (result.failed())
        return ctlFailure(formatCommand, QString(), result);
    if (!ctlQuiet())
        ctlOut() << AdminCommands::tr("格式化完成。") << '\n';
    return CtlExit::Ok;
}

// The catalogued device at the address: the one the word named, or the fixed-IP device
// catalogued there. An address no entry has leaves nothing to compare; anyType (--force)
// leaves the type to the user.
AnsweringDevice::Expected cataloguedDevice(const QString &ip, bool anyType)
{
    // typeCode stays empty when the address names no code, with --force, or when no catalogue
    // entry matches.
    AnsweringDevice::Expected expected{ctlDeviceCode(ip, false), {}};
    if (expected.udiskUid.isEmpty() || anyType)
        return expected;
    // The catalogue is loaded only when there is a code to compare.
    const QList<UdiskDevDef> devices = CUdiskMgr().loadCatalogue();
    for (const UdiskDevDef &device : devices) {
        // Codes compare without regard to case; when several entries match, the last one's type is
        // kept.
        if (device.udiskUid.compare(expected.udiskUid, Qt::CaseInsensitive) == 0)
            expected.typeCode = CUdiskType(device.devKind).code();
    }
    return expected;
}

void drawProgress(int percent)
{
    if (!ctlShowProgress())
        return;
    const int width = 40;
    // Example: 37% of 40 columns → 37 * 40 / 100 = 14 filled. The percent printed is the raw
    // value, not the clamped one.
    const int filled = qBound(0, percent, 100) * width / 100;
    // The carriage return brings the cursor back to the start of the line, so each drawing
    // overwrites the last.
    ctlErr() << "\r[" << QString(filled, QLatin1Char('#'))
             << QString(width - filled, QLatin1Char(' ')) << "] " << percent << '%';
    ctlErr().flush();
}

void endProgress()
{
    // Ends the progress line only when one was drawn.
    if (!ctlShowProgress())
        return;
    ctlErr() << '\n';
    ctlErr().flush();
}

int runUpdate(const CtlArguments &args)
{
    if (args.operands.size() != 1 || !ctlIsIpv4(args.operands.first()))
        return ctlWrongArgumentCount(updateCommand);
    const QString ip = args.operands.first();
    bool typeGiven = false;
    // The ok flag also tells presence: a missing --type and a non-numeric one are both "not
    // given".
    const int type = args.value("type").toInt(&typeGiven);
    if (!typeGiven)
        return ctlUsageError(updateCommand, AdminCommands::tr("需要 --type N"));
    const QString file = args.value("file");
    const bool force = args.isSet("force");
    int timeoutMs = 0;
    int status = CtlExit::Ok;
    // The default is IdleWatch::kDataLimitMs; on a bad value the helper sets the status that is
    // returned.
    if (!ctlTimeoutOption(updateCommand, args, IdleWatch::kDataLimitMs, &timeoutMs, &status))
        return status;

    // The same refusals as the update dialog, in the same order.
    UdiskVerDef version;
    // A device that does not answer its version query, or type Unknown, is refused before any
    // image is read.
    if (CVerCommand(ip).queryVersion(&version) != 0 || type == CUdiskType::Unknown) {
        return ctlFailure(updateCommand, QString(), AdminCommands::tr("未知设备。无法更新。"));
    }
    // --file replaces the image the type number would choose.
    CFirmwareImage image(file.isEmpty() ? CFirmwareImage::pathFor(type) : file);
    const int checked = image.check();
    if (checked != CFirmwareImage::Ok)
        return ctlFailure(updateCommand, image.path(), CFirmwareImage::refusalText(checked));
    // A mismatch is always printed; --force only lets the send go on.
    const QString mismatch = CFirmwareImage::typeMismatch(version.typeCode, type);
    if (!mismatch.isEmpty()) {
        ctlErr() << ctlTerminalText(mismatch) << '\n';
        if (!force) {
            return ctlFailure(updateCommand, image.path(),
                              AdminCommands::tr("未发送（加 --force 仍会发送）"));
        }
    }
    if (!ctlQuiet()) {
        ctlOut() << "type: " << CUdiskType(type).name()
                 << "\ncurrent: " << ctlTerminalText(version.software)
                 << "\nupdate: " << image.versionText() << '\n'
                 << image.summaryText() << '\n';
        ctlOut().flush();
    }
    // The size warning is printed but does not stop the update.
    if (!image.sizeWarning().isEmpty()) {
        ctlErr() << image.sizeWarning() << '\n';
        ctlErr().flush();
    }

    CUpdateThread thread;
    thread.setTarget(ip, image.path(), image.bytes());
    // With --force the expected type stays empty, so the thread has no type to compare.
    thread.setExpectedDevice(cataloguedDevice(ip, force));
    thread.setDeviceCode(ctlDeviceCode(ip)); // the thread journals the update
    thread.setIdleTimeout(timeoutMs);
    QEventLoop loop;
    int exitStatus = CtlExit::Failed;
    bool ended = false; // the first of an outcome and an interrupt decides
    QObject::connect(&thread, &CUpdateThread::ReportStatus, &loop, [&](int status, int value) {
        if (ended)
            return;
        if (status == CUpdateThread::Progress) {
            drawProgress(value);
            return;
        }
        // Statuses of zero or above other than Done are ignored; negative ones are failures and
        // end the wait.
        if (status != CUpdateThread::Done && status >= 0)
            return;
        ended = true;
        endProgress();
        if (status == CUpdateThread::Done) {
            if (!ctlQuiet())
                ctlOut() << thread.reportText(status, value) << '\n';
            exitStatus = CtlExit::Ok;
        } else {
            ctlErr() << ctlTerminalText(thread.reportText(status, value)) << '\n';
        }
        // Both streams are flushed because either may have been written.
        ctlOut().flush();
        ctlErr().flush();
        loop.quit();
    });
    CtlInterrupts interrupts;
    std::unique_ptr<QSocketNotifier> interruptNotifier;
    // A negative read end means no interrupt channel; then only an outcome ends the loop.
    if (interrupts.readEnd() >= 0) {
        interruptNotifier.reset(new QSocketNotifier(interrupts.readEnd(), QSocketNotifier::Read));
        QObject::connect(interruptNotifier.get(), &QSocketNotifier::activated, &loop, [&] {
            if (ended)
                return;
            ended = true;
            exitStatus = CtlExit::Interrupted;
            loop.quit();
        });
    }
    drawProgress(0);
    thread.startUpdate();
    loop.exec();
    // Returns at once, whatever the device does; no report follows.
    thread.stop();
    // An interrupt closes the progress line and prints the stop notice through ctlFailure, whose
    // status is dropped, so the exit stays Interrupted.
    if (exitStatus == CtlExit::Interrupted) {
        endProgress();
        ctlFailure(updateCommand, QString(),
                   AdminCommands::tr("已中断：%1")
                       .arg(AdminCommands::tr("更新已停止。设备可能需要重新更新。")));
    }
    return exitStatus;
}

} // namespace
