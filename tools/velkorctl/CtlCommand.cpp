/*
 * Shared machinery for velkorctl commands. Each CtlCommand registers itself on construction in a
 * process-wide list that all() and find() read, and helpText lays out its usage, summary and
 * options through ctlWrap, which counts Chinese characters as two columns. The ctl* helpers write
 * usage errors and most failures to standard error as "velkorctl: NAME OPERAND: TEXT" and return
 * the CtlExit status to hand back. ctlResolveDevice resolves a device word and confirms the device
 * before use; ctlMatchDevice resolves without contacting the device. The resolved address and
 * learned U-codes live in function-local statics that fault texts and ctlDeviceCode read later.
 * Output goes through a QTextStream over an unbuffered QFile, and ctlCloseOutput flushes it and
 * reports any write failure.
 */
#include "CtlCommand.h"

#include "CtlArguments.h"

#include "catalogue/CUdiskMgr.h"
#include "files/LocalWalk.h"
#include "link/AnsweringDevice.h"
#include "link/CUdiskLink.h"
#include "link/DevicePath.h"
#include "onboarding/DeviceResolver.h"
#include "onboarding/DeviceSearch.h"
#include "platform/LocalNames.h"
#include "platform/Sockets.h"
#include "platform/TerminalText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <csignal>
#include <poll.h>
#include <unistd.h>

// The context of this file's texts in the catalogues.
struct CtlCommandTexts
{
    // The tr context is "CtlCommand", not this struct's name.
    Q_DECLARE_TR_FUNCTIONS(CtlCommand)
};

namespace {

QList<const CtlCommand *> &registry()
{
    // A function-local static is built on first call, so commands constructed during static
    // initialisation in other translation units find the list ready whatever their order.
    static QList<const CtlCommand *> commands;
    return commands;
}

// Width of the help's option column. Shorter option synopses are padded to it, and longer ones
// push the description to the next line at this indent.
constexpr int kOptionColumn = 24;
// 86400 seconds, the largest timeout ctlTimeoutArgument accepts and the limit its error text
// quotes.
constexpr double kMaxTimeoutSeconds = 24 * 3600;

// Written by ctlSetQuiet and read by ctlQuiet and ctlShowProgress.
bool g_quiet = false;

// "velkorctl: NAME OPERAND: TEXT" on standard error, every part made safe for a terminal.
void sayFailure(const QString &name, const QString &operand, const QString &text)
{
    // Empty parts are left out, so ctlCloseOutput, passing no name or operand, prints "velkorctl:
    // TEXT".
    QTextStream &err = ctlErr();
    err << "velkorctl";
    if (!name.isEmpty())
        err << ": " << ctlTerminalText(name);
    if (!operand.isEmpty())
        err << ' ' << ctlTerminalText(operand);
    err << ": " << ctlTerminalText(text) << '\n';
}

// How long the identity port is given to say a device's code.
constexpr int kIdentityWaitMs = 1000;
// Passed with kIdentityWaitMs to DeviceSearch::run in ctlDeviceCode, which allows one second in
// total.
constexpr int kIdentityIntervalMs = 100;

// The address of the device the command line named, once resolved: the words of a fault in
// its replies name it.
QString &commandDevice()
{
    // Set only in ctlResolveDevice's Address case. ctlResultText passes it to
    // ResultCode::textFrom.
    static QString address;
    return address;
}

// The U-codes of the devices this run talked to, by address.
QHash<QString, QString> &knownDeviceCodes()
{
    // Filled by ctlResolveDevice and by ctlDeviceCode. ctlDeviceCode also stores empty codes once
    // it may ask, so an address whose code could not be learned is not asked again in this run.
    static QHash<QString, QString> codes;
    return codes;
}

// Standard output without a buffer of its own: ctlOut() buffers, and a failed write leaves
// its reason here.
QFile &standardOutput()
{
    // Opened on first use on descriptor 1. Unbuffered, so each write reaches the descriptor at
    // once and its failure shows in error().
    static QFile file;
    if (!file.isOpen())
        file.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return file;
}

// Whether standard output is a pipe nobody reads any more.
bool readerGone()
{
    pollfd fd{STDOUT_FILENO, POLLOUT, 0};
    // A zero timeout makes poll return at once. For a pipe whose read end is closed, poll reports
    // POLLERR on the write end.
    return ::poll(&fd, 1, 0) == 1 && (fd.revents & POLLERR);
}

int reportUnresolved(const CtlCommand &command, const QString &device,
                     const DeviceResolver::Result &result)
{
    // Every kind other than Ambiguous is reported as an unknown device.
    const bool ambiguous = result.kind == DeviceResolver::Kind::Ambiguous;
    ctlErr() << "velkorctl: " << command.name << ' ' << ctlTerminalText(device) << ": "
             << (ambiguous ? CtlCommandTexts::tr("设备名称不唯一")
                           : CtlCommandTexts::tr("未知设备"))
             << '\n';
    // With no candidates, the hint asks for an IPv4 address or U-code instead of a name.
    if (result.candidates.isEmpty()) {
        ctlErr() << CtlCommandTexts::tr("设备列表为空；请给出 IPv4 地址或 U码") << '\n';
    } else {
        ctlErr() << (ambiguous ? CtlCommandTexts::tr("可能是：")
                               : CtlCommandTexts::tr("设备列表中的设备："))
                 << '\n';
        for (const QString &candidate : result.candidates)
            ctlErr() << "  " << ctlTerminalText(candidate) << '\n';
    }
    ctlErr().flush();
    // This is a usage status, not Failed, because the word itself could not be tied to one device.
    return CtlExit::Usage;
}

} // namespace

QString ctlHelpText(const char *english)
{
    // Help texts are stored as English marked with QT_TRANSLATE_NOOP under "CtlHelp" and
    // translated only here, when shown, into whatever translation is loaded.
    return QCoreApplication::translate("CtlHelp", english);
}

namespace {

// Chinese characters and punctuation, which a terminal draws two columns wide.
bool isWide(QChar c)
{
    const ushort code = c.unicode();
    // The ranges are the CJK blocks from U+2E80 to U+9FFF, the compatibility ideographs, the CJK
    // compatibility and vertical forms, and the fullwidth forms.
    return (code >= 0x2e80 && code <= 0x9fff) || (code >= 0xf900 && code <= 0xfaff) ||
           (code >= 0xfe30 && code <= 0xfe4f) || (code >= 0xff00 && code <= 0xff60);
}

int columns(const QString &text)
{
    int count = 0;
    for (const QChar c : text)
        count += isWide(c) ? 2 : 1;
    return count;
}

// Punctuation that a line must not start with, and punctuation it must not end with.
bool closesPhrase(QChar c)
{
    return QStringLiteral("，。；：、）」』！？”").contains(c);
}

bool opensPhrase(QChar c)
{
    return QStringLiteral("（「『“").contains(c);
}

// The pieces a line may break between: words, and Chinese characters with the punctuation
// that holds on to them; spaced tells whether a space came before the piece.
struct Piece
{
    QString text;
    bool spaced = false;
};

QVector<Piece> pieces(const QString &text)
{
    QVector<Piece> found;
    bool space = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            // A space only marks the next piece as spaced. Leading spaces are dropped and a run of
            // spaces counts as one.
            space = !found.isEmpty();
            continue;
        }
        const QChar last = found.isEmpty() ? QChar() : found.last().text.back();
        // Closing punctuation sticks to the piece before it, a character after opening punctuation
        // sticks to that punctuation, and runs of narrow characters form words. "设备，" gives pieces
        // "设" and "备，"; "abc def" gives "abc" and a spaced "def".
        const bool joins = !found.isEmpty() && !space &&
                           (closesPhrase(c) || opensPhrase(last) || (!isWide(c) && !isWide(last)));
        if (joins)
            found.last().text += c;
        else
            found.append({QString(c), space});
        space = false;
    }
    return found;
}

} // namespace

QStringList ctlWrap(const QString &text, int width)
{
    QStringList lines;
    QString line;
    for (const Piece &piece : pieces(text)) {
        const QString gap = piece.spaced ? QStringLiteral(" ") : QString();
        // A line breaks only when it already has text, so a piece wider than width still goes on a
        // line of its own, unbroken. The gap counts as one column.
        if (!line.isEmpty() && columns(line) + gap.size() + columns(piece.text) > width) {
            lines << line;
            line.clear();
        }
        // The gap is dropped at the start of a line, so wrapped lines never begin with a space.
        line += (line.isEmpty() ? QString() : gap) + piece.text;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QStringList CtlOption::nameList() const
{
    // Names are written short first, long last, as in "q,quiet".
    return QString::fromUtf8(names).split(QLatin1Char(','));
}

QString CtlOption::synopsis() const
{
    // Uses the last name, the long one, and appends the value name when the option takes one, as
    // in "--timeout SECONDS".
    const QString name = QStringLiteral("--") + nameList().constLast();
    return valueName ? name + QLatin1Char(' ') + QString::fromUtf8(valueName) : name;
}

CtlCommand::CtlCommand(const char *name, const char *operands,
                       std::initializer_list<CtlOption> options, const char *summary, Run run,
                       int unreachable, int failed, bool catalogueDevice)
    : name(name), operands(operands), options(options), summary(summary), run(run),
      unreachable(unreachable), failed(failed), catalogueDevice(catalogueDevice)
{
    // The registry keeps this pointer, not a copy, so all() lists commands in construction order.
    registry().append(this);
}

bool CtlCommand::takesDevice() const
{
    // Catalogue commands find their entries themselves. Otherwise, operands starting with
    // "DEVICE", as in "DEVICE NEWNAME", mark a command that takes a device.
    return !catalogueDevice && qstrncmp(operands, "DEVICE", 6) == 0;
}

bool CtlCommand::takesReplyTimeout() const
{
    for (const CtlOption &option : options) {
        // By content: the same literal need not have one address in every translation unit
        // (AddressSanitizer's builds keep them apart).
        if (qstrcmp(option.description, kCtlReplyTimeoutOption.description) == 0)
            return true;
    }
    return false;
}

QString CtlCommand::usage() const
{
    QString text = QString::fromUtf8(operands);
    for (const CtlOption &option : options) {
        const QString synopsis = option.synopsis();
        // An option whose "--name" already appears in the operands text is not repeated in
        // brackets.
        if (text.contains(synopsis.section(QLatin1Char(' '), 0, 0)))
            continue;
        text += (text.isEmpty() ? QStringLiteral("[") : QStringLiteral(" [")) + synopsis +
                QLatin1Char(']');
    }
    return text;
}

QString CtlCommand::helpText() const
{
    // For rename this gives "usage: velkorctl rename DEVICE NEWNAME".
    QString text = ctlHelpText(QT_TRANSLATE_NOOP("CtlHelp", "usage: velkorctl %1 %2"))
                       .arg(QLatin1String(name), usage()) +
                   QLatin1Char('\n');
    for (const QString &line : ctlWrap(ctlHelpText(summary), kHelpWidth))
        text += line + QLatin1Char('\n');
    text += QLatin1Char('\n') + ctlHelpText(QT_TRANSLATE_NOOP("CtlHelp", "options:")) +
            QLatin1Char('\n');
    const QString indent(kOptionColumn, QLatin1Char(' '));
    for (const QVector<CtlOption> *list : {&options, &commonOptions()}) {
        for (const CtlOption &option : *list) {
            const QStringList names = option.nameList();
            QString left = QStringLiteral("  ");
            // Only options with a short alias show it, as in "  -q, --quiet". A single-name option
            // shows only its long form.
            if (names.size() > 1)
                left += QLatin1Char('-') + names.first() + QStringLiteral(", ");
            left += option.synopsis();
            // A left part shorter than 24 characters is padded to the column. A longer one ends
            // its line, and the description starts on the next line at the indent.
            text += left.size() < kOptionColumn ? left.leftJustified(kOptionColumn)
                                                : left + QLatin1Char('\n') + indent;
            const QStringList lines =
                ctlWrap(ctlHelpText(option.description), kHelpWidth - kOptionColumn);
            text += lines.join(QLatin1Char('\n') + indent) + QLatin1Char('\n');
        }
    }
    return text;
}

const QVector<CtlOption> &CtlCommand::commonOptions()
{
    // Shared by every command. parse and helpText both add these after the command's own options.
    static const QVector<CtlOption> options{
        {"q,quiet", nullptr,
         QT_TRANSLATE_NOOP("CtlHelp",
                           "no progress and no summaries on success; errors are still printed")},
        {"v,verbose", nullptr,
         QT_TRANSLATE_NOOP("CtlHelp",
                           "log failed exchanges and retries (velkor.*) to standard error")},
        {"h,help", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "show this help")}};
    return options;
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
    // This stream buffers its text. ctlWriteRaw and ctlCloseOutput flush it first so its text
    // stays ahead of anything written directly.
    static QTextStream out(&standardOutput());
    return out;
}

QTextStream &ctlErr()
{
    static QTextStream err(stderr);
    return err;
}

bool ctlWriteRaw(const QByteArray &bytes)
{
    // Flushing first keeps text already written through ctlOut ahead of the raw bytes.
    ctlOut().flush();
    return standardOutput().write(bytes) == bytes.size();
}

bool ctlCloseOutput()
{
    ctlOut().flush();
    QFile &file = standardOutput();
    // Success only if neither the file nor the stream recorded an error.
    if (file.error() == QFileDevice::NoError && ctlOut().status() == QTextStream::Ok)
        return true;
    // When the reader has gone, default SIGPIPE handling is restored and the signal raised, so the
    // process ends as a pipe writer normally would. If raise returns, the error below is still
    // printed.
    if (readerGone()) {
        ::signal(SIGPIPE, SIG_DFL);
        ::raise(SIGPIPE);
    }
    sayFailure(QString(), QString(),
               CtlCommandTexts::tr("写入出错：%1")
                   .arg(file.error() != QFileDevice::NoError ? file.errorString()
                                                             : CtlCommandTexts::tr("输出流出错")));
    ctlErr().flush();
    return false;
}

namespace {
// Zero means no override, and commands fall back to their own failed status.
int g_outputFailedStatus = 0;
} // namespace

void ctlSetOutputFailedStatus(int status)
{
    g_outputFailedStatus = status;
}

int ctlOutputFailedStatus(const CtlCommand *command)
{
    // Without an override, the command's failed status is used, or CtlExit::Failed with no
    // command.
    if (g_outputFailedStatus != 0)
        return g_outputFailedStatus;
    return command ? command->failed : CtlExit::Failed;
}

void ctlSetQuiet(bool quiet)
{
    g_quiet = quiet;
}

bool ctlQuiet()
{
    return g_quiet;
}

bool ctlShowProgress()
{
    // Progress is shown only when not quiet and standard error is a terminal, so redirected runs
    // get none.
    return !g_quiet && ::isatty(STDERR_FILENO) == 1;
}

QString ctlSize(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes);
}

int ctlUsageError(const CtlCommand &command, const QString &operand, const QString &why)
{
    // With an empty reason, only the usage line is printed.
    if (!why.isEmpty())
        sayFailure(QString::fromUtf8(command.name), operand, why);
    ctlErr() << CtlCommandTexts::tr("用法：velkorctl %1 %2")
                    .arg(QString::fromUtf8(command.name), command.usage())
             << '\n';
    ctlErr().flush();
    return CtlExit::Usage;
}

int ctlUsageError(const CtlCommand &command, const QString &why)
{
    return ctlUsageError(command, QString(), why);
}

int ctlWrongArgumentCount(const CtlCommand &command)
{
    return ctlUsageError(command, CtlCommandTexts::tr("参数个数不对"));
}

int ctlNotAnAddress(const CtlCommand &command, const QString &operand)
{
    return ctlUsageError(command, operand, CtlCommandTexts::tr("不是 IPv4 地址"));
}

int ctlNotADeviceFile(const CtlCommand &command, const QString &operand)
{
    return ctlUsageError(command, operand, CtlCommandTexts::tr("不是设备上的文件路径"));
}

int ctlUnknownCommand(const QString &name)
{
    // A word with a dash before any command is an option velkorctl does not have, not a command
    const QString reason = name.isEmpty()          ? CtlCommandTexts::tr("没有给出命令")
                           : name.startsWith(u'-') ? CtlCommandTexts::tr("未知选项")
                                                   : CtlCommandTexts::tr("未知命令");
    sayFailure(name, QString(), reason);
    ctlErr() << CtlCommandTexts::tr("用法：velkorctl %1 %2")
                    .arg(QStringLiteral("[-q|--quiet] [-v|--verbose]"),
                         QStringLiteral("COMMAND [ARGS...]"))
             << '\n'
             << CtlCommandTexts::tr("velkorctl --help 列出所有命令。") << '\n';
    ctlErr().flush();
    return CtlExit::Usage;
}

QString ctlResultText(const Result &result, const QString &advice)
{
    const QString text = ResultCode::textFrom(result, commandDevice()) + advice;
    // The numeric description is appended in parentheses unless the text already names the number.
    return ResultCode::textNamesNumber(result)
               ? text
               : text + QStringLiteral(" (%1)").arg(ResultCode::describe(result));
}

int ctlFailure(const CtlCommand &command, const QString &operand, const QString &text)
{
    sayFailure(QString::fromUtf8(command.name), operand, text);
    ctlErr().flush();
    return CtlExit::Failed;
}

int ctlFailure(const CtlCommand &command, const QString &operand, const Result &result)
{
    return ctlFailure(command, operand, ctlResultText(result));
}

int ctlInterrupted(const CtlCommand &command)
{
    ctlFailure(command, QString(), CtlCommandTexts::tr("已中断"));
    // The message goes through ctlFailure, but its Failed status is replaced by Interrupted.
    return CtlExit::Interrupted;
}

QString ctlDeviceCode(const QString &ip, bool mayAsk)
{
    QHash<QString, QString> &codes = knownDeviceCodes();
    const auto known = codes.constFind(ip);
    // Cached answers, empty ones included, are returned without looking again.
    if (known != codes.constEnd())
        return *known;
    QString code;
    const QList<UdiskDevDef> devices = CUdiskMgr().loadCatalogue();
    for (const UdiskDevDef &device : devices) {
        // Only static entries count, and the loop does not stop, so the last matching entry wins.
        if (device.isStatic && device.ip == ip)
            code = device.udiskUid;
    }
    // Returning before the insert keeps this empty answer out of the cache, so a later call that
    // may ask can still ask.
    if (code.isEmpty() && !mayAsk)
        return code;
    if (code.isEmpty()) {
        // A device named by its address alone says its code when connected to.
        const DeviceSearch::Outcome asked =
            DeviceSearch::run(ip, kIdentityIntervalMs, false, kIdentityWaitMs);
        // A stopped or fruitless search leaves the code empty, and that empty code is cached.
        if (!asked.stopped && asked.result.found)
            code = asked.result.code;
    }
    codes.insert(ip, code);
    return code;
}

namespace {

// A device that could not be reached is not asked for its code.
bool reached(const Result &result)
{
    // NotSent and NoReply mean nothing answered. Any other result, failures included, means the
    // device was reached.
    return result != ResultCode::NotSent && result != ResultCode::NoReply;
}

} // namespace

DeviceActions ctlDeviceActions(const QString &ip)
{
    // The lambda captures ip by value and asks the device for its code only when the outcome shows
    // it was reached.
    return DeviceActions(
        ip, [ip](const Result &outcome) { return ctlDeviceCode(ip, reached(outcome)); });
}

bool ctlTimeoutArgument(const QString &seconds, int *milliseconds)
{
    bool valid = false;
    // The C locale reads "2.5" with a point whatever the user's locale, so "2,5" is rejected.
    const double value = QLocale::c().toDouble(seconds, &valid);
    if (!valid || !std::isfinite(value) || value <= 0 || value > kMaxTimeoutSeconds)
        return false;
    *milliseconds = qMax(1, int(std::lround(value * 1000)));
    return true;
}

bool ctlTimeoutOption(const CtlCommand &command, const CtlArguments &args, int defaultMs,
                      int *milliseconds, int *status)
{
    *milliseconds = defaultMs;
    // When the option is absent, or its value is accepted, milliseconds keeps the default or the
    // parsed value and status is left untouched.
    if (!args.isSet("timeout") || ctlTimeoutArgument(args.value("timeout"), milliseconds))
        return true;
    *status = ctlUsageError(command, QStringLiteral("--timeout ") + args.value("timeout"),
                            CtlCommandTexts::tr("不是时间（秒数，最多 86400）"));
    return false;
}

int ctlCheckDevicePath(const CtlCommand &command, const QString &path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return ctlUsageError(command, path, CtlCommandTexts::tr("不是设备路径（以 / 开头）"));
    // A non-zero code from DevicePath::check becomes a usage error carrying that code's text.
    if (const int refused = DevicePath::check(path))
        return ctlUsageError(command, path, ResultCode::text(refused));
    return CtlExit::Ok;
}

bool ctlNamesNonUtf8File(const QString &argument)
{
    return LocalNames::namesNonUtf8Entry(QFileInfo(argument).absoluteFilePath());
}

QString ctlTerminalText(const QString &text)
{
    return TerminalText::escape(text);
}

bool ctlIsIpv4(const QString &text)
{
    return Sockets::isUsableIpv4(text);
}

namespace {

// Before anything is read or written: the device answering is the one the word named.
int ctlConfirmDevice(const CtlCommand &command, const QString &ip,
                     const AnsweringDevice::Expected &expected)
{
    const AnsweringDevice::Verdict verdict = AnsweringDevice::confirm(ip, expected);
    if (verdict.isOk())
        return CtlExit::Ok;
    ctlFailure(command, QString(), verdict.text);
    // A wrong device is a failure. Any other refusal returns the command's unreachable status.
    return verdict.result == ResultCode::WrongDevice ? int(CtlExit::Failed) : command.unreachable;
}

} // namespace

int ctlResolveDevice(const CtlCommand &command, QString *device)
{
    const DeviceResolver::Result result =
        DeviceResolver::resolve(CUdiskMgr().loadCatalogue(), *device);
    switch (result.kind) {
    // The word now stands for an address. It becomes the command device, and the answering device
    // is confirmed before the command proceeds.
    case DeviceResolver::Kind::Address:
        *device = result.ip;
        commandDevice() = result.ip;
        // Named by its U-code or catalogue name: the journal records that code, whatever
        // address the router handed out.
        if (!result.udiskUid.isEmpty())
            knownDeviceCodes().insert(result.ip, result.udiskUid);
        return ctlConfirmDevice(command, result.ip, {result.udiskUid, result.typeCode});
    // An unreachable device gives the command's unreachable status, not Usage.
    case DeviceResolver::Kind::NotFound:
        ctlFailure(command, *device, result.errorText);
        return command.unreachable;
    case DeviceResolver::Kind::BadAddress:
        return ctlUsageError(command, *device, result.errorText);
    case DeviceResolver::Kind::Ambiguous:
    case DeviceResolver::Kind::Unknown:
    case DeviceResolver::Kind::Search:
        break;
    }
    // Ambiguous, unknown and search results fall through to the candidate listing.
    return reportUnresolved(command, *device, result);
}

int ctlMatchDevice(const CtlCommand &command, QString *device)
{
    const DeviceResolver::Result result =
        DeviceResolver::match(CUdiskMgr().loadCatalogue(), *device);
    switch (result.kind) {
    case DeviceResolver::Kind::Address:
        *device = result.ip;
        return CtlExit::Ok;
    // match contacts no device, so a search result hands back the U-code instead of an address.
    case DeviceResolver::Kind::Search:
        *device = result.udiskUid;
        return CtlExit::Ok;
    case DeviceResolver::Kind::BadAddress:
        return ctlUsageError(command, *device, result.errorText);
    case DeviceResolver::Kind::Ambiguous:
    case DeviceResolver::Kind::Unknown:
    case DeviceResolver::Kind::NotFound:
        break;
    }
    return reportUnresolved(command, *device, result);
}

QJsonObject ctlFileResult(const QString &path, qint64 size, const QByteArray &sha256,
                          int resultCode, const QString &error)
{
    QString result = QStringLiteral("ok");
    // Skipped is checked first. Any other code that Result reports as failed gives "failed", and
    // the rest give "ok".
    if (resultCode == ResultCode::Skipped)
        result = QStringLiteral("skipped");
    else if (Result(resultCode).failed())
        result = QStringLiteral("failed");
    QJsonObject file{
        {QStringLiteral("path"), path},
        {QStringLiteral("size"), size >= 0 ? QJsonValue(size) : QJsonValue()},
        {QStringLiteral("sha256"),
         sha256.isEmpty() ? QJsonValue() : QJsonValue(QString::fromLatin1(sha256.toHex()))},
        {QStringLiteral("result"), result},
        {QStringLiteral("result_code"), resultCode}};
    if (!error.isEmpty())
        file.insert(QStringLiteral("error"), error);
    return file;
}

void ctlPrintJson(QJsonObject fields)
{
    // Every printed object gets a version field, replacing any the caller set.
    fields.insert(QStringLiteral("version"), kCtlJsonVersion);
    ctlOut() << QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Indented));
    ctlOut().flush();
}
