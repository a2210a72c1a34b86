// velkorctl find, probe, add, devices: finding devices and the add-device dialog from a
// terminal.
#include "CtlCommand.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CUdiskType.h"
#include "fleet/FleetMonitor.h"
#include "link/CBorcastFindIp.h"
#include "onboarding/CAddDeviceCheck.h"
#include "onboarding/DeviceSearch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

namespace {

int runFind(const QStringList &args);
int runProbe(const QStringList &args);
int runAdd(const QStringList &args);
int runDevices(const QStringList &args);

const CtlCommand findCommand("find", "CODE [--timeout MS] [--json]",
                             "find a device by U-code (UDP broadcast) and print its identity "
                             "record, one \"name: value\" a line, or one JSON object with --json",
                             runFind);
const CtlCommand probeCommand("probe", "DEVICE [--timeout MS] [--json]",
                              "connect to a device's identity port and print its identity "
                              "record, one \"name: value\" a line, or one JSON object with "
                              "--json",
                              runProbe);
const CtlCommand addCommand("add", "CODE | --ip IP",
                            "find a device and add it to the catalogue, with the same checks "
                            "as the add-device dialog",
                            runAdd);
const CtlCommand devicesCommand("devices", "[--probe] [--json]",
                                "list the catalogue: display label, address and type, "
                                "tab-separated, one device a line; --probe asks every device "
                                "first and adds its state (online, offline) as a fourth column; "
                                "--json prints an array of {name, ucode, fixedIp, ip, type, "
                                "typeName, state}",
                                runDevices);

constexpr int kDefaultTimeoutMs = 5000;
constexpr int kProbeIntervalMs = 50;
constexpr int kFindIntervalMs = 50;

QString notFoundText()
{
    return QCoreApplication::translate("CDlgConnectDev", "没找到设备.请检查设备信号。");
}

// Splits "TARGET [--timeout MS] [--json]"; false on anything else.
bool parseTargetAndTimeout(const QStringList &args, QString *target, int *timeoutMs, bool *json)
{
    *timeoutMs = kDefaultTimeoutMs;
    QStringList rest = args;
    *json = ctlTakeFlag(&rest, "--json");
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

int printRecord(const DeviceSearch::Outcome &outcome, bool json)
{
    const BroadCastFindDevRetDef &result = outcome.result;
    if (outcome.stopped) {
        ctlErr() << notFoundText() << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    if (!result.found) {
        ctlErr() << result.errorText << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    if (json) {
        ctlPrintJson(QJsonObject{{QStringLiteral("ip"), result.ip},
                                 {QStringLiteral("ucode"), result.code},
                                 {QStringLiteral("typeCode"), result.devType},
                                 {QStringLiteral("netMode"), result.netMode}});
        return CtlExit::Ok;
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
    bool json = false;
    if (!parseTargetAndTimeout(args, &code, &timeoutMs, &json))
        return ctlUsageError(findCommand);
    if (!CAddDeviceCheck::isValidUdiskUid(code))
        return ctlUsageError(findCommand, QStringLiteral("not a U-code: ") + code);
    return printRecord(DeviceSearch::run(code.toUpper(), kFindIntervalMs, true, timeoutMs), json);
}

int runProbe(const QStringList &args)
{
    QString ip;
    int timeoutMs = 0;
    bool json = false;
    if (!parseTargetAndTimeout(args, &ip, &timeoutMs, &json))
        return ctlUsageError(probeCommand);
    if (!ctlIsIpv4(ip))
        return ctlUsageError(probeCommand, QStringLiteral("not an IPv4 address: ") + ip);
    return printRecord(DeviceSearch::run(ip, kProbeIntervalMs, false, timeoutMs), json);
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
    const DeviceSearch::Outcome outcome = DeviceSearch::run(target, CAddDeviceCheck::kIntervalMs,
                                                            !byIp, 0, &CAddDeviceCheck::givesUp);
    if (outcome.stopped) {
        ctlErr() << CAddDeviceCheck::giveUpText() << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    return report(CAddDeviceCheck::evaluate(outcome.result, byIp));
}

int runDevices(const QStringList &given)
{
    QStringList args = given;
    const bool json = ctlTakeFlag(&args, "--json");
    const bool probe = ctlTakeFlag(&args, "--probe");
    if (!args.isEmpty())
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
    if (json) {
        QJsonArray array;
        for (const UdiskDevDef &device : devices) {
            QJsonObject object{
                {QStringLiteral("name"), device.name},
                {QStringLiteral("ucode"), device.udiskUid},
                {QStringLiteral("fixedIp"), device.isStatic},
                {QStringLiteral("ip"), device.isStatic ? QJsonValue(device.ip) : QJsonValue()},
                {QStringLiteral("type"), device.devKind},
                {QStringLiteral("typeName"), CUdiskType(device.devKind).name()}};
            object.insert(QStringLiteral("state"),
                          probe
                              ? QJsonValue(DeviceStatus::stateName(fleet.status(device.uid).state))
                              : QJsonValue());
            array.append(object);
        }
        ctlPrintJson(array);
        return CtlExit::Ok;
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
