// velkorctl: the client's device operations from a terminal or a script.
#include "CtlCommand.h"

#include "catalogue/UdiskDevDef.h"
#include "platform/RegistrySettings.h"
#include "platform/Sockets.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>

namespace {

int printHelp(QTextStream &stream)
{
    stream << "usage: velkorctl [-v|--verbose] COMMAND [ARGS...]\n"
              "       velkorctl help COMMAND | --help | --version\n\n"
              "Talks to wireless USB disks on the local network. DEVICE is an IPv4 address, a\n"
              "catalogue name (or the start of one) or a U-code. Add --help to a command, or\n"
              "see velkorctl(1), for its options.\n"
              "-v, --verbose: log failed exchanges and retries (categories velkor.*) to\n"
              "standard error; QT_LOGGING_RULES is honoured as well.\n\ncommands:\n";
    QList<const CtlCommand *> commands = CtlCommand::all();
    std::sort(commands.begin(), commands.end(), [](const CtlCommand *a, const CtlCommand *b) {
        return qstrcmp(a->name, b->name) < 0;
    });
    for (const CtlCommand *command : commands) {
        stream << "  " << QString::fromUtf8(command->name).leftJustified(8) << ' ' << command->usage
               << "\n      " << command->summary << '\n';
    }
    stream << "\nexit status: 0 success, 1 device, network or file failure, 2 usage error,\n"
              "130 interrupted.\n";
    stream.flush();
    return 0;
}

int unknownCommand(const QString &name)
{
    ctlErr() << "velkorctl: unknown command '" << name << "'\n";
    printHelp(ctlErr());
    return CtlExit::Usage;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Results and messages in the locale's language; the usage texts below stay English.
    Translations::install(Translations::Language::FollowSystem);
    Sockets::initialize();
    RegistrySettings::applyIdentity();
    UdiskDevDef::registerMetaType();

    QStringList args = app.arguments().mid(1);
    // Only before the command: after it, "-v" may be a file name.
    while (!args.isEmpty() &&
           (args.first() == QLatin1String("-v") || args.first() == QLatin1String("--verbose"))) {
        args.removeFirst();
        // QT_LOGGING_RULES still has the last word.
        QLoggingCategory::setFilterRules(QStringLiteral("velkor.*=true"));
    }
    if (args.isEmpty()) {
        printHelp(ctlErr());
        return CtlExit::Usage;
    }
    QString name = args.takeFirst();
    if (name == QLatin1String("--version")) {
        ctlOut() << "velkorctl " << VELKOR_VERSION << '\n';
        ctlOut().flush();
        return CtlExit::Ok;
    }
    const bool helpAsked = name == QLatin1String("help");
    if (helpAsked && args.size() == 1)
        name = args.takeFirst();
    else if (helpAsked || name == QLatin1String("--help") || name == QLatin1String("-h"))
        return args.isEmpty() ? printHelp(ctlOut()) : unknownCommand(args.join(QLatin1Char(' ')));
    const CtlCommand *command = CtlCommand::find(name);
    if (!command)
        return unknownCommand(name);
    if (helpAsked || args.contains(QLatin1String("--help"))) {
        ctlOut() << command->helpText();
        ctlOut().flush();
        return CtlExit::Ok;
    }
    const int device = command->deviceIndex(args);
    if (device >= 0) {
        if (const int status = ctlResolveDevice(*command, &args[device]))
            return status;
    }
    return command->run(args);
}
