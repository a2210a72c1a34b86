// velkorctl find, probe, add, devices: finding devices and the add-device dialog from a
// terminal.
#include "CtlCommand.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CUdiskType.h"
#include "fleet/FleetMonitor.h"
#include "link/CBorcastFindIp.h"
#include "onboarding/CAddDeviceCheck.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace {

int runFind(const QStringList &args);
int runProbe(const QStringList &args);
int runAdd(const QStringList &args);
int runDevices(const QStringList &args);

const CtlCommand findCommand("find", "CODE [--timeout MS]",
                             "find a device by U-code (UDP broadcast) and print its identity "
                             "record, one \"name: value\" a line",
                             runFind);
const CtlCommand probeCommand("probe", "IP [--timeout MS]",
                              "connect to a device's identity port and print its identity "
                              "record, one \"name: value\" a line",
                              runProbe);
const CtlCommand addCommand("add", "CODE | --ip IP",
                            "find a device and add it to the catalogue, with the same checks "
                            "as the add-device dialog",
                            runAdd);
const CtlCommand devicesCommand("devices", "[--probe]",
                                "list the catalogue: display label, address and type, "
                                "tab-separated, one device a line; --probe asks every device "
                                "first and adds its state (online, offline) as a fourth column",
                                runDevices);

constexpr int kDefaultTimeoutMs = 5000;
constexpr int kProbeIntervalMs = 50;
constexpr int kFindIntervalMs = 50;

QString notFoundText()
{
    return QCoreApplication::translate("CDlgConnectDev", "没找到设备.请检查设备信号。");
}

// Runs one search to its end. It is stopped early when the wall-clock budget (if any) is
// spent or when givesUp says so for a progress report; *stopped tells which happened.
BroadCastFindDevRetDef search(const QString &target, int intervalMs, bool broadcastMode,
                              int timeoutMs, const std::function<bool(int)> &givesUp, bool *stopped)
{
    CBorcastFindIp finder;
    QEventLoop loop;
    BroadCastFindDevRetDef result;
    bool finished = false;
    QObject::connect(&finder, &CBorcastFindIp::SendedDone, &loop,
                     [&](const BroadCastFindDevRetDef &record) {
                         result = record;
                         finished = true;
                         loop.quit();
                     });
    QObject::connect(&finder, &CBorcastFindIp::Sended, &loop, [&](int elapsed) {
        if (givesUp && givesUp(elapsed))
            loop.quit();
    });
    QTimer budget;
    budget.setSingleShot(true);
    QObject::connect(&budget, &QTimer::timeout, &loop, &QEventLoop::quit);
    finder.configure(target, intervalMs, broadcastMode);
    finder.startFind();
    if (timeoutMs > 0)
        budget.start(timeoutMs);
    loop.exec();
    finder.stopFind();
    *stopped = !finished;
    return result;
}

// Splits "TARGET [--timeout MS]"; false on anything else.
bool parseTargetAndTimeout(const QStringList &args, QString *target, int *timeoutMs)
{
    *timeoutMs = kDefaultTimeoutMs;
    QStringList rest = args;
    const int option = rest.indexOf(QStringLiteral("--timeout"));
    if (option >= 0) {
        if (option + 1 >= rest.size())
            return false;
        bool ok = false;
        *timeoutMs = rest.at(option + 1).toInt(&ok);
        if (!ok || *timeoutMs <= 0)
            return false;
        rest.erase(rest.begin() + option, rest.begin() + option + 2);
    }
    if (rest.size() != 1)
        return false;
    *target = rest.first();
    return true;
}

int printRecord(const BroadCastFindDevRetDef &result, bool stopped)
{
    if (stopped) {
        ctlErr() << notFoundText() << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    if (!result.found) {
        ctlErr() << result.errorText << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    ctlOut() << "ip: " << result.ip << "\nucode: " << result.code
             << "\ntypeCode: " << result.devType << "\nnetMode: " << result.netMode << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

int runFind(const QStringList &args)
{
    QString code;
    int timeoutMs = 0;
    if (!parseTargetAndTimeout(args, &code, &timeoutMs))
        return ctlUsageError(findCommand);
    if (!CAddDeviceCheck::isValidUdiskUid(code))
        return ctlUsageError(findCommand, QStringLiteral("not a U-code: ") + code);
    bool stopped = false;
    const BroadCastFindDevRetDef result =
        search(code.toUpper(), kFindIntervalMs, true, timeoutMs, nullptr, &stopped);
    return printRecord(result, stopped);
}

int runProbe(const QStringList &args)
{
    QString ip;
    int timeoutMs = 0;
    if (!parseTargetAndTimeout(args, &ip, &timeoutMs))
        return ctlUsageError(probeCommand);
    if (!ctlIsIpv4(ip))
        return ctlUsageError(probeCommand, QStringLiteral("not an IPv4 address: ") + ip);
    bool stopped = false;
    const BroadCastFindDevRetDef result =
        search(ip, kProbeIntervalMs, false, timeoutMs, nullptr, &stopped);
    return printRecord(result, stopped);
}

int report(const CAddDeviceCheck::Verdict &verdict)
{
    const bool added = verdict.outcome == CAddDeviceCheck::Outcome::Added;
    QTextStream &stream = added ? ctlOut() : ctlErr();
    stream << verdict.title << ": " << verdict.text << '\n';
    stream.flush();
    return added ? CtlExit::Ok : CtlExit::Failed;
}

int runAdd(const QStringList &args)
{
    const bool byIp = args.size() == 2 && args.first() == QLatin1String("--ip");
    if (!byIp && args.size() != 1)
        return ctlUsageError(addCommand);
    const QString target = byIp ? args.at(1) : args.first().toUpper();
    if (byIp && !CAddDeviceCheck::isValidIp(target))
        return ctlUsageError(addCommand, QStringLiteral("not an IPv4 address: ") + target);
    if (!byIp && !CAddDeviceCheck::isValidUdiskUid(target))
        return ctlUsageError(addCommand, QStringLiteral("not a U-code: ") + target);
    if (!byIp) {
        if (const auto refusal = CAddDeviceCheck::refuseKnownUdiskUid(target))
            return report(*refusal);
    }
    bool stopped = false;
    const BroadCastFindDevRetDef result =
        search(target, CAddDeviceCheck::kIntervalMs, !byIp, 0, &CAddDeviceCheck::givesUp, &stopped);
    if (stopped) {
        ctlErr() << CAddDeviceCheck::giveUpText() << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    return report(CAddDeviceCheck::evaluate(result, byIp));
}

int runDevices(const QStringList &args)
{
    const bool probe = args == QStringList{QStringLiteral("--probe")};
    if (!args.isEmpty() && !probe)
        return ctlUsageError(devicesCommand);
    const QList<UdiskDevDef> devices = CUdiskMgr().loadCatalogue();
    FleetMonitor fleet(nullptr, FleetMonitor::kDefaultPeriodMs, kDefaultTimeoutMs);
    if (probe && !devices.isEmpty()) {
        // Every probe ends within its time-out, so the loop ends when the last one reports.
        QEventLoop loop;
        int pending = devices.size();
        QObject::connect(&fleet, &FleetMonitor::statusChanged, &loop, [&] {
            if (--pending == 0)
                loop.quit();
        });
        QTimer::singleShot(kDefaultTimeoutMs + 2000, &loop, &QEventLoop::quit);
        fleet.setDevices(QVector<UdiskDevDef>(devices.cbegin(), devices.cend()));
        fleet.probeNow();
        loop.exec();
    }
    for (const UdiskDevDef &device : devices) {
        ctlOut() << device.displayLabel(false) << '\t'
                 << (device.isStatic ? device.ip : QStringLiteral("-")) << '\t'
                 << CUdiskType(device.devKind).name();
        if (probe)
            ctlOut() << '\t' << DeviceStatus::stateName(fleet.status(device.uid).state);
        ctlOut() << '\n';
    }
    ctlOut().flush();
    return CtlExit::Ok;
}

} // namespace
