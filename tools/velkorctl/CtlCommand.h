#pragma once

#include "journal/JournalRecord.h"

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
struct CtlCommand
{
    using Run = int (*)(const QStringList &args);

    CtlCommand(const char *name, const char *usage, const char *summary, Run run);

    const char *name;
    const char *usage;   // arguments, e.g. "IP PATH"
    const char *summary; // one line for --help
    Run run;

    static const QList<const CtlCommand *> &all();
    static const CtlCommand *find(const QString &name);
};

QTextStream &ctlOut();
QTextStream &ctlErr();

// Prints "usage: velkorctl NAME USAGE" on standard error and returns CtlExit::Usage.
int ctlUsageError(const CtlCommand &command, const QString &why = QString());
// Prints the message of a result code and the code on standard error; returns CtlExit::Failed.
int ctlDeviceError(int code);
// The U-code of the catalogued fixed-IP device at ip, or an empty text.
QString ctlDeviceCode(const QString &ip);
// Appends one record of a single device command to the transfer journal; a journal that
// cannot be written does not change the command's outcome.
void ctlJournal(JournalRecord::Action action, const QString &ip, const QString &devicePath,
                int code, qint64 durationMs, const QString &resultText = QString());
// Whether text is a dotted IPv4 address.
bool ctlIsIpv4(const QString &text);
