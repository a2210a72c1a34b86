#include "CtlCommand.h"

#include "catalogue/CUdiskMgr.h"
#include "journal/TransferJournal.h"
#include "link/CUdiskLink.h"
#include "onboarding/DeviceResolver.h"
#include "platform/Sockets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QList<const CtlCommand *> &registry()
{
    static QList<const CtlCommand *> commands;
    return commands;
}

constexpr int kHelpWidth = 78;

} // namespace

CtlCommand::CtlCommand(const char *name, const char *usage, const char *summary, Run run,
                       int unreachable)
    : name(name), usage(usage), summary(summary), run(run), unreachable(unreachable)
{
    registry().append(this);
}

int CtlCommand::deviceIndex(const QStringList &args) const
{
    if (qstrncmp(usage, "DEVICE", 6) != 0)
        return -1;
    static const QRegularExpression valued(QStringLiteral("(--?[a-z-]+) [A-Z]"));
    QStringList takesValue;
    for (auto it = valued.globalMatch(QString::fromUtf8(usage)); it.hasNext();)
        takesValue << it.next().captured(1);
    for (int i = 0; i < args.size(); ++i) {
        if (takesValue.contains(args.at(i)))
            ++i;
        else if (!args.at(i).startsWith(QLatin1Char('-')))
            return i;
    }
    return -1;
}

QString CtlCommand::helpText() const
{
    QString text =
        QStringLiteral("usage: velkorctl %1 %2\n").arg(QLatin1String(name), QLatin1String(usage));
    QString line;
    const QStringList words =
        QString::fromUtf8(summary).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > kHelpWidth) {
            text += line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        text += line + QLatin1Char('\n');
    return text;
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

int ctlDeviceError(const Result &result)
{
    ctlErr() << ResultCode::text(result) << " (" << ResultCode::describe(result) << ")\n";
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
                const Result &result, qint64 durationMs, const QString &resultText)
{
    JournalRecord record;
    record.action = action;
    record.deviceCode = ctlDeviceCode(ip);
    record.deviceAddress = ip;
    record.devicePath = devicePath;
    record.resultCode = result.code();
    record.resultText =
        resultText.isEmpty() && result.failed() ? ResultCode::text(result) : resultText;
    record.durationMs = durationMs;
    TransferJournal::write(record);
}

bool ctlTimeoutArgument(const QString &seconds, int *milliseconds)
{
    bool valid = false;
    const int value = seconds.toInt(&valid);
    if (!valid || value <= 0 || value > 24 * 3600)
        return false;
    *milliseconds = value * 1000;
    return true;
}

bool ctlIsIpv4(const QString &text)
{
    quint32 address = 0;
    return Sockets::parseIpv4(text, &address);
}

int ctlResolveDevice(const CtlCommand &command, QString *device)
{
    const DeviceResolver::Result result =
        DeviceResolver::resolve(CUdiskMgr().loadCatalogue(), *device);
    switch (result.kind) {
    case DeviceResolver::Kind::Address:
        *device = result.ip;
        return CtlExit::Ok;
    case DeviceResolver::Kind::NotFound:
        ctlErr() << "velkorctl " << command.name << ": " << *device << ": " << result.errorText
                 << '\n';
        ctlErr().flush();
        return command.unreachable;
    case DeviceResolver::Kind::Ambiguous:
    case DeviceResolver::Kind::Unknown:
    case DeviceResolver::Kind::Search:
        break;
    }
    const bool ambiguous = result.kind == DeviceResolver::Kind::Ambiguous;
    ctlErr() << "velkorctl " << command.name << ": "
             << (ambiguous ? "ambiguous device: " : "unknown device: ") << *device << '\n';
    if (result.candidates.isEmpty()) {
        ctlErr() << "the catalogue is empty; give an IPv4 address or a U-code\n";
    } else {
        ctlErr() << (ambiguous ? "it could be:\n" : "catalogued devices:\n");
        for (const QString &candidate : result.candidates)
            ctlErr() << "  " << candidate << '\n';
    }
    ctlErr().flush();
    return CtlExit::Usage;
}

bool ctlTakeFlag(QStringList *args, const char *flag)
{
    return args->removeAll(QLatin1String(flag)) > 0;
}

void ctlPrintJson(const QJsonValue &value)
{
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    ctlOut() << QString::fromUtf8(document.toJson(QJsonDocument::Indented));
    ctlOut().flush();
}
