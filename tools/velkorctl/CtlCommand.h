#pragma once

#include "journal/JournalRecord.h"
#include "link/Result.h"

#include <QJsonValue>
#include <QStringList>
#include <QTextStream>

// Exit statuses shared by every sub-command.
namespace CtlExit {
constexpr int Ok = 0;
constexpr int Failed = 1; // the device, the network or a file failed
constexpr int Usage = 2;  // the command line was wrong
constexpr int Interrupted = 130;
} // namespace CtlExit

// One sub-command of velkorctl. A *Commands.cpp file declares its commands with a static
// CtlCommand object each; they register themselves before main() runs.
//
// A command whose usage starts with "DEVICE" takes a device as its first operand: main()
// resolves a catalogue name or U-code there to an IPv4 address before the command runs.
// The usage line is the grammar: an option written with a value ("--type N") takes the
// next argument, any other argument starting with "-" is a flag.
struct CtlCommand
{
    using Run = int (*)(const QStringList &args);

    // unreachable: the exit status when a device given by U-code cannot be found.
    CtlCommand(const char *name, const char *usage, const char *summary, Run run,
               int unreachable = CtlExit::Failed);

    const char *name;
    const char *usage;   // arguments, e.g. "DEVICE PATH"
    const char *summary; // a sentence for help, wrapped when printed
    Run run;
    int unreachable;

    // Where the device is among args, or -1 when the command takes none or it is missing.
    int deviceIndex(const QStringList &args) const;
    // "usage: velkorctl NAME USAGE" and the summary, wrapped, each ending in a line feed.
    QString helpText() const;

    static const QList<const CtlCommand *> &all();
    static const CtlCommand *find(const QString &name);
};

QTextStream &ctlOut();
QTextStream &ctlErr();

// Prints "usage: velkorctl NAME USAGE" on standard error and returns CtlExit::Usage.
int ctlUsageError(const CtlCommand &command, const QString &why = QString());
// Prints the message of a result and its number on standard error; returns CtlExit::Failed.
int ctlDeviceError(const Result &result);
// The U-code of the catalogued fixed-IP device at ip, or an empty text.
QString ctlDeviceCode(const QString &ip);
// Appends one record of a single device command to the transfer journal; a journal that
// cannot be written does not change the command's outcome.
void ctlJournal(JournalRecord::Action action, const QString &ip, const QString &devicePath,
                const Result &result, qint64 durationMs, const QString &resultText = QString());
// The idle limit of data connections from a --timeout argument in seconds (1 to 86400);
// false when it is not one.
bool ctlTimeoutArgument(const QString &seconds, int *milliseconds);
// Whether text is a dotted IPv4 address.
bool ctlIsIpv4(const QString &text);
// Replaces a catalogue name or U-code in *device by the device's address. Returns CtlExit::Ok,
// or prints why not and returns CtlExit::Usage (ambiguous or unknown, with the candidates)
// or command.unreachable (a U-code nobody answered for).
int ctlResolveDevice(const CtlCommand &command, QString *device);
// Removes every occurrence of flag from args; true when there was one.
bool ctlTakeFlag(QStringList *args, const char *flag);
// Prints value as one indented JSON document on standard output.
void ctlPrintJson(const QJsonValue &value);
