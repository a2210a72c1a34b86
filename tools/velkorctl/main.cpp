// velkorctl: the client's device operations from a terminal or a script.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "catalogue/UdiskDevDef.h"
#include "link/CUdiskLink.h"
#include "platform/RegistrySettings.h"
#include "platform/Sockets.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <csignal>

namespace {

int printHelp(QTextStream &stream)
{
    stream
        << ctlHelpText(QT_TRANSLATE_NOOP(
               "CtlHelp", "usage: velkorctl [-q|--quiet] [-v|--verbose] COMMAND [ARGS...]\n"
                          "       velkorctl help COMMAND | --help | --version"))
        << "\n\n"
        << ctlHelpText(QT_TRANSLATE_NOOP(
               "CtlHelp",
               "Talks to wireless USB disks on the local network. DEVICE is an IPv4 address, a\n"
               "catalogue name (or the start of one) or a U-code. Add --help to a command, or\n"
               "see velkorctl(1), for its options. Every command also takes:\n"
               "-q, --quiet: no progress and no summaries on success; errors are still printed.\n"
               "-v, --verbose: log failed exchanges and retries (categories velkor.*) to\n"
               "standard error; QT_LOGGING_RULES is honoured as well."))
        << "\n\n"
        << ctlHelpText(QT_TRANSLATE_NOOP("CtlHelp", "commands:")) << '\n';
    QList<const CtlCommand *> commands = CtlCommand::all();
    std::sort(commands.begin(), commands.end(), [](const CtlCommand *a, const CtlCommand *b) {
        return qstrcmp(a->name, b->name) < 0;
    });
    for (const CtlCommand *command : commands) {
        stream << "  " << QString::fromUtf8(command->name).leftJustified(8) << ' '
               << command->usage() << '\n';
        const QString indent(6, QLatin1Char(' '));
        for (const QString &line : ctlWrap(ctlHelpText(command->summary), kHelpWidth - 6))
            stream << indent << line << '\n';
    }
    stream << '\n'
           << ctlHelpText(QT_TRANSLATE_NOOP(
                  "CtlHelp", "exit status: 0 success, 1 device, network or file failure, 2 "
                             "usage error,\n130 interrupted."))
           << '\n';
    stream.flush();
    return 0;
}

void setVerbose()
{
    // QT_LOGGING_RULES still has the last word.
    QLoggingCategory::setFilterRules(QStringLiteral("velkor.*=true"));
}

// Parses the command's arguments, resolves its device and runs it; *command is the one
// named, or null.
int runCommandLine(QStringList args, const CtlCommand **command)
{
    // The options every command takes may come before the command as well.
    for (; !args.isEmpty(); args.removeFirst()) {
        const QString &first = args.first();
        if (first == QLatin1String("-v") || first == QLatin1String("--verbose"))
            setVerbose();
        else if (first == QLatin1String("-q") || first == QLatin1String("--quiet"))
            ctlSetQuiet(true);
        else
            break;
    }
    if (args.isEmpty())
        return ctlUnknownCommand(QString());
    QString name = args.takeFirst();
    if (name == QLatin1String("--version")) {
        ctlOut() << "velkorctl " << VELKOR_VERSION << '\n';
        return CtlExit::Ok;
    }
    const bool helpAsked = name == QLatin1String("help");
    if (helpAsked && args.size() == 1)
        name = args.takeFirst();
    else if (helpAsked || name == QLatin1String("--help") || name == QLatin1String("-h"))
        return args.isEmpty() ? printHelp(ctlOut())
                              : ctlUnknownCommand(args.join(QLatin1Char(' ')));
    *command = CtlCommand::find(name);
    if (!*command)
        return ctlUnknownCommand(name);
    CtlArguments parsed;
    const bool valid = parsed.parse(**command, args);
    if (helpAsked || (valid && parsed.isSet("help"))) {
        ctlOut() << (*command)->helpText();
        return CtlExit::Ok;
    }
    if (!valid)
        return ctlUsageError(**command, parsed.errorOperand(), parsed.errorText());
    if (parsed.isSet("quiet"))
        ctlSetQuiet(true);
    if (parsed.isSet("verbose"))
        setVerbose();
    if ((*command)->takesReplyTimeout()) {
        int limitMs = 0;
        int status = CtlExit::Ok;
        if (!ctlTimeoutOption(**command, parsed, 0, &limitMs, &status))
            return status;
        CUdiskLink::setReplyLimit(limitMs);
    }
    if ((*command)->takesDevice() && !parsed.operands.isEmpty()) {
        if (const int status = ctlResolveDevice(**command, &parsed.operands.first()))
            return status;
    }
    return (*command)->run(parsed);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A reader that goes away is a failed write, so that temporary folders are still removed;
    // ctlCloseOutput() ends the program by SIGPIPE afterwards.
    std::signal(SIGPIPE, SIG_IGN);
    // Results, messages, usage errors and help in the locale's language.
    Translations::install(Translations::Language::FollowSystem);
    Sockets::initialize();
    RegistrySettings::applyIdentity();
    UdiskDevDef::registerMetaType();
    // Every command may read the catalogue: a settings file that cannot be read is said
    // first, and kept aside before anything writes to it.
    const RegistrySettings::FileProblem &settingsProblem =
        RegistrySettings::applicationFileProblem();
    if (!settingsProblem.isNull()) {
        for (const QString &line : RegistrySettings::problemText(settingsProblem).split('\n'))
            ctlErr() << "velkorctl: " << ctlTerminalText(line) << '\n';
        ctlErr().flush();
    }

    const CtlCommand *command = nullptr;
    const int status = runCommandLine(app.arguments().mid(1), &command);
    if (ctlCloseOutput() || status == CtlExit::Interrupted)
        return status;
    // Whatever the command found, what it printed is lost.
    return ctlOutputFailedStatus(command);
}
