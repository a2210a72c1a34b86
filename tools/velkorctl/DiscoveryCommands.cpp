// velkorctl find, probe, add, devices: finding devices and the add-device dialog from a
// terminal.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CUdiskType.h"
#include "fleet/FleetMonitor.h"
#include "link/CBorcastFindIp.h"
#include "link/ResultCode.h"
#include "onboarding/CAddDeviceCheck.h"
#include "onboarding/DeviceSearch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

namespace {

// Finds devices on the network and adds them to the catalogue from a terminal, through four
// command objects that each tie options and help text to a run function. find and probe share
// parseTargetAndTimeout and printRecord. The operand is checked first (a U-code for find, an IPv4
// address for probe), then DeviceSearch::run searches until the time-out, and the outcome is
// printed as name/value lines or one JSON object. add applies CAddDeviceCheck's checks before and
// after its own search. devices loads the catalogue and, with --probe, runs an event loop until a
// FleetMonitor has reported on each device.
int runFind(const CtlArguments &args);
int runProbe(const CtlArguments &args);
int runAdd(const CtlArguments &args);
int runDevices(const CtlArguments &args);

// Shared by find and probe; parseTargetAndTimeout reads it, falling back to kDefaultTimeoutMs when
// it is not given.
constexpr CtlOption kSearchTimeoutOption{
    "timeout", "SECONDS",
    QT_TRANSLATE_NOOP("CtlHelp", "give up after this long (default 5; decimals allowed)")};

// The command objects live at namespace scope and take the run functions declared above. Their
// help texts are only marked with QT_TRANSLATE_NOOP under the CtlHelp context, not translated
// here.
const CtlCommand findCommand(
    "find", "CODE", {kSearchTimeoutOption, kCtlJsonOption},
    QT_TRANSLATE_NOOP("CtlHelp",
                      "find a device by U-code (UDP broadcast) and print its identity "
                      "record, one \"name: value\" a line, or one JSON object with --json"),
    runFind);
const CtlCommand probeCommand(
    "probe", "DEVICE", {kSearchTimeoutOption, kCtlJsonOption},
    QT_TRANSLATE_NOOP("CtlHelp", "connect to a device's identity port and print its identity "
                                 "record, one \"name: value\" a line, or one JSON object with "
                                 "--json"),
    runProbe);
// Takes either one U-code operand or --ip with no operand; runAdd enforces which, since the option
// table cannot.
const CtlCommand addCommand(
    "add", "CODE | --ip IP",
    {{"ip", "IP", QT_TRANSLATE_NOOP("CtlHelp", "add the fixed-IP device at this address")}},
    QT_TRANSLATE_NOOP("CtlHelp", "find a device and add it to the catalogue, with the same checks "
                                 "as the add-device dialog"),
    runAdd);
const CtlCommand devicesCommand(
    "devices", "",
    {{"probe", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "ask every device first and add its state")},
     kCtlJsonOption},
    QT_TRANSLATE_NOOP(
        "CtlHelp",
        "list the catalogue: display label, address and type, tab-separated, one device a line; "
        "--probe asks every device first and adds its state (online, offline, or other-device when "
        "another device "
        "answers at its address) as a fourth column; "
        "--json prints {version, devices: [{name, ucode, fixed_ip, ip, type, type_name, state}]}"),
    runDevices);

// The find and probe default, and also each FleetMonitor probe's time-out in devices, whose wait
// is bounded at this plus 2000 ms.
constexpr int kDefaultTimeoutMs = 5000;
// The search interval handed to DeviceSearch::run by probe; find passes kFindIntervalMs in the
// same place.
constexpr int kProbeIntervalMs = 50;
constexpr int kFindIntervalMs = 50;
// find and probe took milliseconds before --timeout meant seconds everywhere: a whole number
// from here up is still read that way, since nobody waits minutes for an answer nearby.
constexpr int kLegacyMillisecondsFrom = 100;

// The context of this file's texts in the catalogues.
struct DiscoveryCommands
{
    // Gives DiscoveryCommands::tr for this file's own messages; notFoundText uses the dialog's
    // context instead, so it shares that dialog's translation.
    Q_DECLARE_TR_FUNCTIONS(DiscoveryCommands)
};

// Used by find and add whenever the operand fails CAddDeviceCheck::isValidUdiskUid.
QString notAUcodeText()
{
    return DiscoveryCommands::tr("不是 U码");
}

// Translated in the CDlgConnectDev context so the terminal shows the same not-found text as the
// dialog; printRecord uses it when the search was stopped.
QString notFoundText()
{
    return QCoreApplication::translate("CDlgConnectDev", "没找到设备.请检查设备信号。");
}

// The one operand and the time-out of find and probe; false (after the usage message,
// *status set) on anything else.
bool parseTargetAndTimeout(const CtlCommand &command, const CtlArguments &args, QString *target,
                           int *timeoutMs, int *status)
{
    // Exactly one operand: zero or two both end with the wrong-argument-count status in *status.
    if (args.operands.size() != 1) {
        *status = ctlWrongArgumentCount(command);
        return false;
    }
    *target = args.operands.first();
    // Example: "--timeout 3000" parses as the whole number 3000, which is at least 100, so it is
    // taken as 3000 ms with a warning. "--timeout 2" and "--timeout 2.5" fall through to
    // ctlTimeoutOption with the 5000 ms default.
    const QString given = args.value("timeout");
    bool whole = false;
    const int legacy = given.toInt(&whole);
    if (whole && legacy >= kLegacyMillisecondsFrom) {
        *timeoutMs = legacy;
        // Only a warning on standard error; the command still runs, and the text quotes the
        // seconds equivalent, legacy / 1000.0 (2500 becomes 2.5).
        ctlErr() << "velkorctl: " << command.name << ": "
                 << DiscoveryCommands::tr(
                        "--timeout %1 按毫秒读取；--timeout 现在以秒为单位（--timeout %2）")
                        .arg(given, QString::number(legacy / 1000.0))
                 << '\n';
        ctlErr().flush();
        // *status is left as the caller set it, which is CtlExit::Ok in both callers.
        return true;
    }
    return ctlTimeoutOption(command, args, kDefaultTimeoutMs, timeoutMs, status);
}

// Checks run in order: a stopped search reports the dialog's not-found text, and a finished search
// that found nothing reports the search's own errorText. Only a found result is printed.
int printRecord(const CtlCommand &command, const QString &target,
                const DeviceSearch::Outcome &outcome, bool json)
{
    const BroadCastFindDevRetDef &result = outcome.result;
    if (outcome.stopped)
        return ctlFailure(command, target, notFoundText());
    if (!result.found)
        return ctlFailure(command, target, result.errorText);
    if (json) {
        ctlPrintJson(QJsonObject{{QStringLiteral("ip"), result.ip},
                                 {QStringLiteral("ucode"), result.code},
                                 {QStringLiteral("type_code"), result.devType},
                                 {QStringLiteral("net_mode"), result.netMode}});
        return CtlExit::Ok;
    }
    // The address, U-code and type from the answer go through ctlTerminalText so that one record
    // stays readable; netMode is written as it is.
    ctlOut() << "ip: " << ctlTerminalText(result.ip) << "\nucode: " << ctlTerminalText(result.code)
             << "\ntype_code: " << ctlTerminalText(result.devType)
             << "\nnet_mode: " << result.netMode << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

// Validates the code as typed, then searches with it upper-cased. The third argument to
// DeviceSearch::run is true here and false for probe, matching runAdd's !byIp for a U-code search.
int runFind(const CtlArguments &args)
{
    QString code;
    int timeoutMs = 0;
    int status = CtlExit::Ok;
    if (!parseTargetAndTimeout(findCommand, args, &code, &timeoutMs, &status))
        return status;
    if (!CAddDeviceCheck::isValidUdiskUid(code))
        return ctlUsageError(findCommand, code, notAUcodeText());
    return printRecord(findCommand, code,
                       DeviceSearch::run(code.toUpper(), kFindIntervalMs, true, timeoutMs),
                       args.isSet("json"));
}

int runProbe(const CtlArguments &args)
{
    QString ip;
    int timeoutMs = 0;
    int status = CtlExit::Ok;
    if (!parseTargetAndTimeout(probeCommand, args, &ip, &timeoutMs, &status))
        return status;
    // Only a literal IPv4 address is accepted; nothing here resolves names.
    if (!ctlIsIpv4(ip))
        return ctlNotAnAddress(probeCommand, ip);
    return printRecord(probeCommand, ip, DeviceSearch::run(ip, kProbeIntervalMs, false, timeoutMs),
                       args.isSet("json"));
}

// Turns a CAddDeviceCheck verdict into the exit status. A verdict other than Added becomes one
// failure line; Added prints the verdict's title and text unless output is quiet.
int report(const CAddDeviceCheck::Verdict &verdict, const QString &target)
{
    if (verdict.outcome != CAddDeviceCheck::Outcome::Added) {
        // One line, as every other failure: the dialog's paragraphs run on.
        // A space between English lines; none after a full-width mark ("原因："), as Chinese
        // is written.
        QString text;
        // Example: the lines "Device busy.", "原因：" and "timeout" join as "Device busy.
        // 原因：timeout". A space follows the '.', but none follows the full-width colon U+FF1A.
        for (const QString &given : verdict.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString line = given.trimmed();
            if (line.isEmpty())
                continue;
            // Gives 0 for an empty text; the !text.isEmpty() test below decides that case anyway.
            const ushort last = text.isEmpty() ? 0 : text.back().unicode();
            // The CJK Symbols and Punctuation block (U+3000–U+303F) and the Halfwidth and
            // Fullwidth Forms block (U+FF00–U+FFEF).
            const bool fullWidth =
                (last >= 0x3000 && last <= 0x303f) || (last >= 0xff00 && last <= 0xffef);
            if (!text.isEmpty() && !fullWidth)
                text += QLatin1Char(' ');
            text += line;
        }
        return ctlFailure(addCommand, target, text);
    }
    // Quiet mode hides only success; failures above are always reported.
    if (ctlQuiet())
        return CtlExit::Ok;
    // The verdict's own lines stay lines; what a device put into them is escaped.
    QStringList lines = verdict.text.split(QLatin1Char('\n'));
    // Unlike the failure path, empty lines are kept here, so the verdict's layout survives.
    for (QString &line : lines)
        line = ctlTerminalText(line);
    ctlOut() << verdict.title << ": " << lines.join(QLatin1Char('\n')) << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

// Exactly one operand for a U-code and none with --ip. A U-code is upper-cased before it is
// validated, so the refusal check and the search both see the upper-case form.
int runAdd(const CtlArguments &args)
{
    const bool byIp = args.isSet("ip");
    if (args.operands.size() != (byIp ? 0 : 1))
        return ctlWrongArgumentCount(addCommand);
    const QString target = byIp ? args.value("ip") : args.operands.first().toUpper();
    if (byIp && !CAddDeviceCheck::isValidIp(target))
        return ctlUsageError(addCommand, target, ResultCode::text(ResultCode::BadAddress));
    if (!byIp && !CAddDeviceCheck::isValidUdiskUid(target))
        return ctlUsageError(addCommand, target, notAUcodeText());
    if (!byIp) {
        // A U-code the catalogue already knows is refused before any network search; --ip targets
        // reach the search without this check.
        if (const auto refusal = CAddDeviceCheck::refuseKnownUdiskUid(target))
            return report(*refusal, target);
    }
    // Unlike find and probe, the time-out is 0, and CAddDeviceCheck's interval and givesUp test
    // are passed; for a U-code, the third argument is true, as in find.
    const DeviceSearch::Outcome outcome = DeviceSearch::run(target, CAddDeviceCheck::kIntervalMs,
                                                            !byIp, 0, &CAddDeviceCheck::givesUp);
    // A stopped search never reaches evaluate; the give-up text is reported instead.
    if (outcome.stopped)
        return ctlFailure(addCommand, target, CAddDeviceCheck::giveUpText());
    return report(CAddDeviceCheck::evaluate(outcome.result, byIp), target);
}

// A catalogue served from this PC's last copy says so, on standard error.
void tellLastCopy(const CUdiskMgr &catalogue)
{
    // Silent for a catalogue read from the database; the two messages distinguish a replaced
    // database from one that could not be reached.
    if (!catalogue.isReadOnly())
        return;
    ctlErr() << "velkorctl: devices: "
             << (catalogue.isReplaced()
                     ? DiscoveryCommands::tr(
                           "工厂数据库是新的或已被替换；列出的是本电脑上次读取的设备列表"
                           "副本（velkorctl db restore 把它恢复到工厂数据库）")
                     : DiscoveryCommands::tr(
                           "无法连接工厂数据库；列出的是本电脑上次读取的设备列表副本"))
             << '\n';
    ctlErr().flush();
}

int runDevices(const CtlArguments &args)
{
    const bool json = args.isSet("json");
    const bool probe = args.isSet("probe");
    if (!args.operands.isEmpty())
        return ctlWrongArgumentCount(devicesCommand);
    // The catalogue is loaded before tellLastCopy so that isReadOnly and isReplaced reflect this
    // load.
    CUdiskMgr catalogue;
    const QList<UdiskDevDef> devices = catalogue.loadCatalogue();
    tellLastCopy(catalogue);
    // Built even without --probe; its status() is read only when probe is set.
    FleetMonitor fleet(nullptr, FleetMonitor::kDefaultPeriodMs, kDefaultTimeoutMs);
    // An empty catalogue skips the loop: no statusChanged would ever come, and only the safety
    // timer would end it.
    if (probe && !devices.isEmpty()) {
        // Every probe ends within its time-out, so the loop ends when the last one reports.
        QEventLoop loop;
        // Counts down once per statusChanged, and the loop quits at zero. The signal is connected
        // before setDevices and probeNow so that no early report is missed.
        int pending = devices.size();
        QObject::connect(&fleet, &FleetMonitor::statusChanged, &loop, [&] {
            if (--pending == 0)
                loop.quit();
        });
        // A bound on the wait, 5000 + 2000 = 7000 ms, for when fewer reports arrive than there are
        // devices.
        QTimer::singleShot(kDefaultTimeoutMs + 2000, &loop, &QEventLoop::quit);
        fleet.setDevices(QVector<UdiskDevDef>(devices.cbegin(), devices.cend()));
        fleet.probeNow();
        loop.exec();
    }
    if (json) {
        QJsonArray array;
        for (const UdiskDevDef &device : devices) {
            // ip is written only for fixed-IP devices and is null otherwise, as the text output
            // prints "-".
            QJsonObject object{
                {QStringLiteral("name"), device.name},
                {QStringLiteral("ucode"), device.udiskUid},
                {QStringLiteral("fixed_ip"), device.isStatic},
                {QStringLiteral("ip"), device.isStatic ? QJsonValue(device.ip) : QJsonValue()},
                {QStringLiteral("type"), device.devKind},
                {QStringLiteral("type_name"), CUdiskType(device.devKind).name()}};
            // Without --probe, state is null rather than missing, so every object has the same
            // keys.
            object.insert(QStringLiteral("state"),
                          probe
                              ? QJsonValue(DeviceStatus::stateName(fleet.status(device.uid).state))
                              : QJsonValue());
            array.append(object);
        }
        // The version key in the help is left to ctlPrintJson, as JsonRecords in the journal
        // command shows.
        ctlPrintJson({{QStringLiteral("devices"), array}});
        return CtlExit::Ok;
    }
    for (const UdiskDevDef &device : devices) {
        // Tab-separated, with the label and the address escaped so that one device stays one line;
        // the type name comes from CUdiskType.
        ctlOut() << ctlTerminalText(device.displayLabel(false)) << '\t'
                 << (device.isStatic ? ctlTerminalText(device.ip) : QStringLiteral("-")) << '\t'
                 << CUdiskType(device.devKind).name();
        if (probe)
            ctlOut() << '\t' << DeviceStatus::stateName(fleet.status(device.uid).state);
        ctlOut() << '\n';
    }
    ctlOut().flush();
    return CtlExit::Ok;
}

} // namespace
