// velkorctl info, ver, format, update: the property, CF format and firmware update dialogs
// from a terminal.
#include "CtlCommand.h"
#include "CtlInterrupts.h"

#include "admin/CFirmwareImage.h"
#include "admin/CFormatCommand.h"
#include "admin/CInfoCommand.h"
#include "admin/CUpdateThread.h"
#include "admin/CVerCommand.h"
#include "catalogue/CUdiskType.h"
#include "link/IdleWatch.h"
#include "link/ResultCode.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QSocketNotifier>

#include <memory>

namespace {

int runInfo(const QStringList &args);
int runVer(const QStringList &args);
int runFormat(const QStringList &args);
int runUpdate(const QStringList &args);

const CtlCommand infoCommand("info", "DEVICE [--json]",
                             "print the device's network and storage figures, one \"name: "
                             "value\" a line, or one JSON object with --json",
                             runInfo);
const CtlCommand verCommand("ver", "DEVICE [--json]",
                            "print the device's versions, U-code, type code and remark, one "
                            "\"name: value\" a line, or one JSON object with --json",
                            runVer);
const CtlCommand formatCommand("format", "DEVICE --yes",
                               "format the card of a CF card head (every file on it is lost; "
                               "refused without --yes)",
                               runFormat);
const CtlCommand updateCommand("update",
                               "DEVICE --type N [--file PATH] [--timeout SECONDS] [--force]",
                               "send the firmware image for type number N (from the "
                               "firmware folder ~/.local/share/tarmeld/VelkorBrowser/apps, or "
                               "PATH) to the device, with progress on stderr; a "
                               "device that takes no data for SECONDS (default 30) fails it; "
                               "a device reporting a type that takes another image is refused "
                               "without --force",
                               runUpdate);

QString tr(const char *text)
{
    return QCoreApplication::translate("AdminCommands", text);
}

int queryFailed(int code)
{
    ctlErr() << tr("获取错误") << " (" << code << ")\n";
    ctlErr().flush();
    return CtlExit::Failed;
}

int runInfo(const QStringList &given)
{
    QStringList args = given;
    const bool json = ctlTakeFlag(&args, "--json");
    if (args.size() != 1 || !ctlIsIpv4(args.first()))
        return ctlUsageError(infoCommand);
    UdiskInfoDef info;
    const int result = CInfoCommand(args.first()).queryInfo(&info);
    if (result != 0)
        return queryFailed(result);
    if (json) {
        ctlPrintJson(QJsonObject{{QStringLiteral("ip"), info.ip},
                                 {QStringLiteral("wifi"), info.wifi},
                                 {QStringLiteral("extra"), info.extra},
                                 {QStringLiteral("totalMb"), qint64(info.totalMb)},
                                 {QStringLiteral("usedMb"), qint64(info.usedMb)},
                                 {QStringLiteral("freeMb"), qint64(info.freeMb)},
                                 {QStringLiteral("signal"), info.signal}});
        return CtlExit::Ok;
    }
    ctlOut() << "ip: " << info.ip << "\nwifi: " << info.wifi << "\nextra: " << info.extra
             << "\ntotalMb: " << info.totalMb << "\nusedMb: " << info.usedMb
             << "\nfreeMb: " << info.freeMb << "\nsignal: " << info.signal << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

int runVer(const QStringList &given)
{
    QStringList args = given;
    const bool json = ctlTakeFlag(&args, "--json");
    if (args.size() != 1 || !ctlIsIpv4(args.first()))
        return ctlUsageError(verCommand);
    UdiskVerDef version;
    const int result = CVerCommand(args.first()).queryVersion(&version);
    if (result != 0)
        return queryFailed(result);
    if (json) {
        ctlPrintJson(QJsonObject{{QStringLiteral("hardware"), version.hardware},
                                 {QStringLiteral("software"), version.software},
                                 {QStringLiteral("ucode"), version.ucode},
                                 {QStringLiteral("typeCode"), version.typeCode},
                                 {QStringLiteral("remark"), version.remark}});
        return CtlExit::Ok;
    }
    ctlOut() << "hardware: " << version.hardware << "\nsoftware: " << version.software
             << "\nucode: " << version.ucode << "\ntypeCode: " << version.typeCode
             << "\nremark: " << version.remark << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

int runFormat(const QStringList &args)
{
    QStringList rest = args;
    const bool confirmed = rest.removeAll(QStringLiteral("--yes")) > 0;
    if (rest.size() != 1 || !ctlIsIpv4(rest.first()))
        return ctlUsageError(formatCommand);
    if (!confirmed)
        return ctlUsageError(formatCommand,
                             QStringLiteral("every file on the card would be lost; add --yes"));
    QElapsedTimer clock;
    clock.start();
    const int result = CFormatCommand(rest.first()).formatCard(CFormatCommand::defaultParameter());
    ctlJournal(JournalRecord::Action::Format, rest.first(), QStringLiteral("/"), qMin(result, 0),
               clock.elapsed());
    if (result < 0)
        return ctlDeviceError(result);
    ctlOut() << tr("格式化完成。") << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

void drawProgress(int percent)
{
    const int width = 40;
    const int filled = qBound(0, percent, 100) * width / 100;
    ctlErr() << "\r[" << QString(filled, QLatin1Char('#'))
             << QString(width - filled, QLatin1Char(' ')) << "] " << percent << '%';
    ctlErr().flush();
}

int runUpdate(const QStringList &args)
{
    QString ip;
    QString file;
    int type = -1;
    bool typeGiven = false;
    int timeoutMs = IdleWatch::kDataLimitMs;
    bool force = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--type") && i + 1 < args.size()) {
            type = args.at(++i).toInt(&typeGiven);
        } else if (arg == QLatin1String("--file") && i + 1 < args.size()) {
            file = args.at(++i);
        } else if (arg == QLatin1String("--timeout") && i + 1 < args.size()) {
            if (!ctlTimeoutArgument(args.at(++i), &timeoutMs))
                return ctlUsageError(updateCommand, QStringLiteral("bad --timeout"));
        } else if (arg == QLatin1String("--force")) {
            force = true;
        } else if (ip.isEmpty() && ctlIsIpv4(arg)) {
            ip = arg;
        } else {
            return ctlUsageError(updateCommand, QStringLiteral("unexpected argument: ") + arg);
        }
    }
    if (ip.isEmpty() || !typeGiven)
        return ctlUsageError(updateCommand);

    // The same refusals as the update dialog, in the same order.
    UdiskVerDef version;
    if (CVerCommand(ip).queryVersion(&version) != 0 || type == CUdiskType::Unknown) {
        ctlErr() << tr("未知设备。无法更新。") << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    CFirmwareImage image(file.isEmpty() ? CFirmwareImage::pathFor(type) : file);
    if (image.check() != CFirmwareImage::Ok) {
        ctlErr() << tr("没有找到升级文件。") << " (" << image.path() << ")\n";
        ctlErr().flush();
        return CtlExit::Failed;
    }
    const QString mismatch = CFirmwareImage::typeMismatch(version.typeCode, type);
    if (!mismatch.isEmpty()) {
        ctlErr() << mismatch << '\n';
        if (!force) {
            ctlErr() << "nothing sent (--force sends it anyway)\n";
            ctlErr().flush();
            return CtlExit::Failed;
        }
    }
    ctlOut() << "type: " << CUdiskType(type).name() << "\ncurrent: " << version.software
             << "\nupdate: " << image.versionText() << '\n';
    ctlOut().flush();

    CUpdateThread thread;
    thread.setTarget(ip, image.path());
    thread.setIdleTimeout(timeoutMs);
    QEventLoop loop;
    int exitStatus = CtlExit::Failed;
    bool ended = false; // the first of an outcome and an interrupt decides
    QString updateError;
    int result = ResultCode::Ok;
    QObject::connect(&thread, &CUpdateThread::ReportStatus, &loop, [&](int status, int value) {
        if (ended)
            return;
        if (status == CUpdateThread::Progress) {
            drawProgress(value);
            return;
        }
        if (status != CUpdateThread::Done && status >= 0)
            return;
        ended = true;
        ctlErr() << '\n';
        if (status == CUpdateThread::Done) {
            ctlOut() << CUpdateThread::statusText(status, value) << '\n';
            exitStatus = CtlExit::Ok;
        } else {
            result = CUpdateThread::resultOf(value);
            updateError = CUpdateThread::statusText(status, value);
            ctlErr() << updateError << '\n';
        }
        ctlOut().flush();
        ctlErr().flush();
        loop.quit();
    });
    CtlInterrupts interrupts;
    std::unique_ptr<QSocketNotifier> interruptNotifier;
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
    QElapsedTimer clock;
    clock.start();
    thread.startUpdate();
    loop.exec();
    // Returns at once, whatever the device does; no report follows.
    thread.stop();
    if (exitStatus == CtlExit::Interrupted) {
        result = ResultCode::Cancelled;
        updateError = tr("更新已停止。设备可能需要重新更新。");
        ctlErr() << "\ninterrupted: " << updateError << '\n';
        ctlErr().flush();
    }
    ctlJournal(JournalRecord::Action::FirmwareUpdate, ip, QString(), result, clock.elapsed(),
               updateError);
    return exitStatus;
}

} // namespace
