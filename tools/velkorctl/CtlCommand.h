#pragma once

#include "actions/DeviceActions.h"
#include "link/Result.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <initializer_list>

class CtlArguments;

// Exit statuses shared by every sub-command.
namespace CtlExit {
constexpr int Ok = 0;
constexpr int Failed = 1; // the device, the network or a file failed
constexpr int Usage = 2;  // the command line was wrong
constexpr int Interrupted = 130;
} // namespace CtlExit

// One option of a command: its names, comma-separated, a one-letter one first ("q,quiet"),
// the name of its value (nullptr for a flag) and a line for help. The texts of help are
// English in the code, where scripts and the manual read them, and marked for the context
// "CtlHelp" (QT_TRANSLATE_NOOP): ctlHelpText() gives them in the user's language.
struct CtlOption
{
    const char *names;
    const char *valueName;
    const char *description;

    QStringList nameList() const;
    // "--timeout SECONDS", "--json": how the usage line and help write it.
    QString synopsis() const;
};

// --json, as every command that prints JSON takes it.
inline constexpr CtlOption kCtlJsonOption{
    "json", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "print one JSON document (see velkorctl(1))")};

// --timeout, as every command that asks a device and waits for its answer takes it; main()
// applies it before the command runs.
inline constexpr CtlOption kCtlReplyTimeoutOption{
    "timeout", "SECONDS",
    QT_TRANSLATE_NOOP("CtlHelp",
                      "wait up to SECONDS for the device to connect and to answer each request")};

// One sub-command of velkorctl. A *Commands.cpp file declares its commands with a static
// CtlCommand object each; they register themselves before main() runs. The declaration is
// the grammar: the usage line, help, the parser and the device look-up all come from it.
//
// Operands whose text starts with "DEVICE" take a device as the first operand: main()
// resolves a catalogue name or U-code there to an IPv4 address before the command runs.
struct CtlCommand
{
    using Run = int (*)(const CtlArguments &args);

    // unreachable: the exit status when a device given by U-code cannot be found; failed:
    // when the output could not be written; catalogueDevice: DEVICE names a catalogue entry,
    // which the command looks up itself, and is never resolved to an address.
    CtlCommand(const char *name, const char *operands, std::initializer_list<CtlOption> options,
               const char *summary, Run run, int unreachable = CtlExit::Failed,
               int failed = CtlExit::Failed, bool catalogueDevice = false);

    const char *name;
    // e.g. "DEVICE PATH"; an option this text names ("CODE | --ip IP") is not repeated after it.
    const char *operands;
    QVector<CtlOption> options; // the command's own; commonOptions() come with every command
    const char *summary;        // a sentence for help, wrapped when printed
    Run run;
    int unreachable;
    int failed;
    bool catalogueDevice;

    bool takesDevice() const;
    // Whether it takes kCtlReplyTimeoutOption.
    bool takesReplyTimeout() const;
    // The operands and the options in brackets: "DEVICE PATH [--json]".
    QString usage() const;
    // "usage: velkorctl NAME USAGE", the summary, wrapped, and the options, each line ending in
    // a line feed.
    QString helpText() const;

    // -q, -v and -h: every command takes them.
    static const QVector<CtlOption> &commonOptions();
    static const QList<const CtlCommand *> &all();
    static const CtlCommand *find(const QString &name);
};

// A text of help (marked for "CtlHelp") in the user's language.
QString ctlHelpText(const char *english);

// Width of help texts in terminal columns, and text in lines of at most width columns: broken
// at spaces, and between Chinese characters, which take two columns each.
constexpr int kHelpWidth = 78;
QStringList ctlWrap(const QString &text, int width);

QTextStream &ctlOut();
QTextStream &ctlErr();
// Writes bytes as they are to standard output, after what ctlOut() holds; false when they
// could not all be written.
bool ctlWriteRaw(const QByteArray &bytes);
// Flushes standard output; false, after "velkorctl: write error: REASON" on standard error,
// when anything written to it since the start was lost. A reader that went away (a pipe into
// "head") is no error to report: the program then ends by SIGPIPE, as the shell expects, once
// everything it made is cleaned up.
bool ctlCloseOutput();

// The exit status when what was printed is lost, for a sub-command whose convention is not
// its command's (library diff: 2, as diff's trouble); 0 leaves the command's own.
void ctlSetOutputFailedStatus(int status);
int ctlOutputFailedStatus(const CtlCommand *command);

// -q: no progress and no summaries on success; errors are still printed.
void ctlSetQuiet(bool quiet);
bool ctlQuiet();
// Whether a progress line may be drawn: not quiet, and standard error is a terminal.
bool ctlShowProgress();
// A byte count for people ("1.50 KiB"), in the user's locale.
QString ctlSize(qint64 bytes);

// Checks a device path given on the command line: CtlExit::Ok, or a usage error (after its
// message) for an empty or relative path or one that may not travel to a device (a control
// character, "." or ".."): such a path never reaches the device.
int ctlCheckDevicePath(const CtlCommand &command, const QString &path);

// Prints "velkorctl: NAME OPERAND: WHY" (without " OPERAND" when it is empty; nothing when
// why is empty) and the usage line, "usage: velkorctl NAME USAGE" in the user's language, on
// standard error and returns CtlExit::Usage.
int ctlUsageError(const CtlCommand &command, const QString &operand, const QString &why);
int ctlUsageError(const CtlCommand &command, const QString &why = QString());
// The usage errors many commands share: the number of operands, and an operand that must be
// an IPv4 address (after name resolution) or a device file.
int ctlWrongArgumentCount(const CtlCommand &command);
int ctlNotAnAddress(const CtlCommand &command, const QString &operand);
int ctlNotADeviceFile(const CtlCommand &command, const QString &operand);
// An unknown command (or none): a short usage error, not the whole help.
int ctlUnknownCommand(const QString &name);
// The words of a result for a terminal: its message, and its code in brackets ("(-1005)",
// "(device 70)") unless the message says the number already; advice goes between the two.
QString ctlResultText(const Result &result, const QString &advice = QString());
// Prints "velkorctl: COMMAND OPERAND: TEXT" on standard error (without " OPERAND" when it is
// empty) and returns CtlExit::Failed: every failure of a command is said this way.
int ctlFailure(const CtlCommand &command, const QString &operand, const QString &text);
int ctlFailure(const CtlCommand &command, const QString &operand, const Result &result);
// Says that a signal stopped the command and returns CtlExit::Interrupted.
int ctlInterrupted(const CtlCommand &command);
// The U-code of the device at ip, for the journal: the one the command line named (a U-code
// or a catalogue name), else the catalogued fixed-IP device's, else the one the device
// itself reports on its identity port (asked once, briefly, unless mayAsk is false); empty
// when none is known.
QString ctlDeviceCode(const QString &ip, bool mayAsk = true);
// The single commands to the device at ip, each recorded in the transfer journal under
// ctlDeviceCode(); a journal that cannot be written does not change the command's outcome.
DeviceActions ctlDeviceActions(const QString &ip);
// The idle limit from a --timeout argument in seconds, decimals allowed (up to 86400);
// false when it is not one.
bool ctlTimeoutArgument(const QString &seconds, int *milliseconds);
// The --timeout of args in milliseconds, defaultMs when it is not given; false (after the
// usage message, *status set) when it is not a time.
bool ctlTimeoutOption(const CtlCommand &command, const CtlArguments &args, int defaultMs,
                      int *milliseconds, int *status);
// Whether an argument, as this program received it, names an existing file whose name is
// not valid UTF-8 (the argument then holds U+FFFD where those bytes are).
bool ctlNamesNonUtf8File(const QString &argument);
// A text from a device or a file name, made safe for a terminal: control characters and
// the bidirectional overrides are written out as escapes (TerminalText::escape).
QString ctlTerminalText(const QString &text);

// Whether text is a dotted IPv4 address a single device can have.
bool ctlIsIpv4(const QString &text);
// Replaces a catalogue name or U-code in *device by the device's address. Returns CtlExit::Ok,
// or prints why not and returns CtlExit::Usage (ambiguous or unknown, with the candidates)
// or command.unreachable (a U-code nobody answered for). A device named by its U-code or
// catalogue name must say that code (and its catalogued type) where it answers: another
// device there is CtlExit::Failed, before anything is read or written.
int ctlResolveDevice(const CtlCommand &command, QString *device);
// The same from the catalogue alone, for words that only select: an address, a catalogue
// name (its address, or its U-code when the router hands out the address) or a U-code stay
// as a U-code or address; never touches the network.
int ctlMatchDevice(const CtlCommand &command, QString *device);

// Version of the JSON documents; raised only when a key changes meaning or goes away.
constexpr int kCtlJsonVersion = 1;
// Prints fields as one indented JSON object on standard output, with "version" added.
void ctlPrintJson(QJsonObject fields);
// What a command did with one file, for the "files" of put, get and rm --json: path, size
// (null when unknown), sha256 (of the bytes that travelled, hex; null when none did), result
// ("ok", "skipped" or "failed"), result_code (as the journal keeps it), and error, the message
// of a failure.
QJsonObject ctlFileResult(const QString &path, qint64 size, const QByteArray &sha256,
                          int resultCode, const QString &error = QString());
