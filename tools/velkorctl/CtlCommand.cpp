#include "CtlCommand.h"

#include "catalogue/CUdiskMgr.h"
#include "journal/TransferJournal.h"
#include "link/CUdiskLink.h"
#include "platform/Sockets.h"

namespace {

QList<const CtlCommand *> &registry()
{
    static QList<const CtlCommand *> commands;
    return commands;
}

} // namespace

CtlCommand::CtlCommand(const char *name, const char *usage, const char *summary, Run run)
    : name(name), usage(usage), summary(summary), run(run)
{
    registry().append(this);
}

const QList<const CtlCommand *> &CtlCommand::all()
{
    return registry();
}

const CtlCommand *CtlCommand::find(const QString &name)
{
    for (const CtlCommand *command : registry()) {
        if (name == QLatin1String(command->name))
            return command;
    }
    return nullptr;
}

QTextStream &ctlOut()
{
    static QTextStream out(stdout);
    return out;
}

QTextStream &ctlErr()
{
    static QTextStream err(stderr);
    return err;
}

int ctlUsageError(const CtlCommand &command, const QString &why)
{
    if (!why.isEmpty())
        ctlErr() << "velkorctl " << command.name << ": " << why << '\n';
    ctlErr() << "usage: velkorctl " << command.name << ' ' << command.usage << '\n';
    ctlErr().flush();
    return CtlExit::Usage;
}

int ctlDeviceError(int code)
{
    ctlErr() << ResultCode::text(code) << " (" << code << ")\n";
    ctlErr().flush();
    return CtlExit::Failed;
}

QString ctlDeviceCode(const QString &ip)
{
    const QList<UdiskDevDef> devices = CUdiskMgr().loadCatalogue();
    for (const UdiskDevDef &device : devices) {
        if (device.isStatic && device.ip == ip)
            return device.udiskUid;
    }
    return QString();
}

void ctlJournal(JournalRecord::Action action, const QString &ip, const QString &devicePath,
                int code, qint64 durationMs, const QString &resultText)
{
    JournalRecord record;
    record.action = action;
    record.deviceCode = ctlDeviceCode(ip);
    record.deviceAddress = ip;
    record.devicePath = devicePath;
    record.resultCode = code;
    record.resultText = resultText.isEmpty() && code != 0 ? ResultCode::text(code) : resultText;
    record.durationMs = durationMs;
    TransferJournal::write(record);
}

bool ctlIsIpv4(const QString &text)
{
    quint32 address = 0;
    return Sockets::parseIpv4(text, &address);
}
