// velkorctl library: the program library of this PC: adding files as revisions, their log
// and diffs, and approving revisions for devices.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "CtlInterrupts.h"
#include "catalogue/CUdiskMgr.h"
#include "edit/CopyComparison.h"
#include "edit/LineDiff.h"
#include "library/DeviceProgramStatus.h"
#include "library/MachineCopyCollector.h"
#include "library/MachineRequestService.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramRelease.h"
#include "link/ResultCode.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

// The context of this file's texts in the catalogues.
struct LibraryCommands
{
    // Runs the library sub-commands. runLibrary takes the first operand as the sub-command,
    // refuses the options that sub-command does not take, and dispatches to a run function. The
    // run functions work on a ProgramLibrary and its database for revisions, approvals, groups and
    // pending reviews, and reach devices through ctlResolveDevice with DeviceProgramStatus,
    // ProgramRelease, MachineCopyCollector and MachineRequestService. Words naming devices are
    // turned into catalogue U-codes by catalogueCode, groupOperand and deviceCodes before anything
    // changes. Where several devices are handled, the highest status seen is returned; release and
    // serve run their long work under an event loop that a CtlInterrupts pipe can stop.
    Q_DECLARE_TR_FUNCTIONS(LibraryCommands)
};

namespace {

// Exit statuses of library diff, as diff's: 0 same, 1 different, 2 trouble.
constexpr int kDifferent = 1;
// Also made the status of a failed write by runLibrary before diff starts, and returned for diff's
// usage errors.
constexpr int kTrouble = 2;
// library status: 1 when a device does not hold what is approved (or failed otherwise), 3
// when one cannot be reached.
constexpr int kNotCurrent = 1;
// Also handed to the command object, and compared with ctlResolveDevice's status to choose the
// "cannot connect" text.
constexpr int kUnreachable = 3;

int runLibrary(const CtlArguments &args);

// The help text is the only description of each sub-command's output columns, JSON keys and exit
// statuses; it has to change together with the run functions below.
const CtlCommand libraryCommand(
    "library",
    "add FILE... [--message TEXT] | collect DEVICE DEVPATH... [--message TEXT] | log NAME | diff "
    "NAME REV [REV] | "
    "approve NAME REV DEVICE... [--to DEVPATH] | withdraw NAME DEVICE... | status [DEVICE...] | "
    "group [GROUP [DEVICE...]] | ungroup GROUP DEVICE... | "
    "release DEVICE... [--dry-run] [--yes] [--replace-modified DEVICE:DEVPATH] | pending | "
    "review NAME REV --approve [DEVICE...] | review NAME REV --set-aside | "
    "serve [--once] [--interval SECONDS] [DEVICE...]",
    {{"m,message", "TEXT", QT_TRANSLATE_NOOP("CtlHelp", "add, collect: the revisions' comment")},
     {"to", "DEVPATH",
      QT_TRANSLATE_NOOP("CtlHelp", "approve: the device folder the program belongs in (/)")},
     {"dry-run", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "release: print the plan, send nothing")},
     {"yes", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "release: send as planned without asking")},
     {"replace-modified", "DEVICE:DEVPATH",
      QT_TRANSLATE_NOOP("CtlHelp",
                        "release: confirm by name that the copy DEVPATH changed at the machine "
                        "DEVICE may be replaced by the approved revision, while the device still "
                        "holds it as the plan shows it; may be given more than once")},
     {"approve", nullptr,
      QT_TRANSLATE_NOOP("CtlHelp", "review: approve the revision for its machine, or for the "
                                   "DEVICEs given")},
     {"set-aside", nullptr,
      QT_TRANSLATE_NOOP("CtlHelp", "review: set the revision aside, approved nowhere")},
     {"once", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "serve: visit each device once, then end")},
     {"interval", "SECONDS",
      QT_TRANSLATE_NOOP("CtlHelp", "serve: how often each device is visited (10)")},
     kCtlJsonOption},
    QT_TRANSLATE_NOOP(
        "CtlHelp",
        "the program library of this PC. add: each file becomes a revision of the program of "
        "its name (names compare without regard to case); prints NAME rN SHA256-PREFIX a "
        "line, and bytes equal to the latest revision add nothing. collect: each device file "
        "becomes a revision collected from the catalogued device, as add prints it; exits 3 "
        "when the device cannot be reached; a revision collected from a machine waits for "
        "review. pending: the revisions waiting for review, one line each: NAME, rN, DEVICE "
        "and TIME, tab-separated; --json prints {version, pending: [{name, revision, device, "
        "time, sha256, size, comment, approved_rev}]} (approved_rev: the revision approved for "
        "that device, null when none). review: approve a pending revision with --approve for "
        "its machine (or for the DEVICEs or @GROUPs given), or set it aside with --set-aside; "
        "it stays in the library either way. log: the program's "
        "revisions, newest first, then its approvals and withdrawals; --json prints {version, "
        "name, revisions, approvals, approved}. diff: a unified diff of two revisions (of REV "
        "and the latest one when only one is given); exits 0 when they are the same, 1 when "
        "they differ, 2 on trouble. approve: approve revision REV (r3 or 3) for catalogued "
        "devices, in the folder DEVPATH there; a device holds one approved revision of a "
        "program. A DEVICE of @GROUP names a group of devices: its approval covers the "
        "members it has then and later; a device's own approval wins over its group's, and of "
        "two groups' approvals the later wins. withdraw: withdraw the program's approval for "
        "the devices (or @GROUP); the history keeps both. group: with devices, adds them to "
        "the group (made when new); with a group alone, lists its members; with nothing, "
        "lists the groups. ungroup: takes the devices out of the group. status: what the devices "
        "(those with approvals, when none are given) hold of "
        "their approved programs, one line each: DEVICE, NAME, STATE (current, outdated, "
        "modified, missing, or unknown for a file the library does not know) and the revision "
        "the device holds, tab-separated; --json prints {version, devices: [{device, ucode, "
        "programs: [{name, state, approved_rev, device_rev, group}]}]} (group: the group whose "
        "approval holds, null for the device's own); @GROUP names its members; exits 0 when every "
        "program is current, 1 when one is not, 3 when a device cannot be reached. release: send "
        "the approved revisions the devices miss or hold in an earlier revision (read back and "
        "journalled), by the same approvals as status (@GROUP names its members), after showing "
        "the plan and asking on a "
        "terminal (--yes: without asking; refused when not on a terminal); a copy changed at the "
        "machine is kept unless --replace-modified names it (and then collected into the "
        "library first, waiting for review, and kept when that fails), files the library does "
        "not know are "
        "never touched, and a file that changed on the device since the plan was made is kept "
        "and named; --json prints {version, devices: [{device, ucode, plan: [{name, path, state, "
        "step, approved_rev, device_rev}], results: [{name, revision, path, result, text}]}]}; "
        "exits 0 when every program is current afterwards, 1 when one is not, 3 when a device "
        "cannot be reached. serve: answers the programs requested at the machines' controls "
        "and collects the copies changed there, for the devices with approvals (or those "
        "given), visiting each every --interval seconds until SIGTERM or Ctrl-C: a request is "
        "a file named as the setting request_program says (O9999; patterns with *, "
        "comma-separated) whose first comment names a program, (REQ O1234), (REQ PART-A.NC) or "
        "(PRG=1234) (the setting request_forms); the approved revision is sent to the "
        "approval's folder, read back, and the request replaced by the answer, (SENT O1234 R3 "
        "2026-12-14 14:05), (NOT APPROVED O1234 FOR THIS MACHINE), (UNKNOWN PROGRAM O1234) or "
        "(FAILED O1234 ...); one service serves a request however many watch the device; a copy "
        "changed at the machine that no revision holds is collected as a revision; prints "
        "DEVICE and what happened, tab-separated, a line each; exits 0 when stopped by "
        "SIGTERM or after --once, 3 when a device whose address the router hands out cannot be "
        "found at the start, or with --once when a device could not be reached"),
    runLibrary, kUnreachable);

// Local time to the second, for text columns.
QString timeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Unlike timeText, this carries milliseconds and an explicit offset.
QString isoTime(qint64 ms)
{
    // Local time with its offset, as the journal's JSON writes it.
    QDateTime local = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    // Fixes the local time to its current offset so the ISO text ends with it, such as "+08:00",
    // matching the journal's JSON.
    local.setOffsetFromUtc(local.offsetFromUtc());
    return local.toString(Qt::ISODateWithMs);
}

// Falls back to the host id when the host name is empty, so the "user@" part always has a host.
QString who(const QString &user, const QString &hostName, const QString &hostId)
{
    return user + QLatin1Char('@') + (hostName.isEmpty() ? hostId : hostName);
}

// Reports a library error against an operand and returns the status that ctlFailure gives.
int failure(const QString &operand, const LibraryError &error)
{
    return ctlFailure(libraryCommand, operand, error.text());
}

// The options a sub-command does not take are usage errors, not silently ignored.
int refuseOptions(const CtlArguments &args, std::initializer_list<const char *> refused)
{
    // Only the first refused option that is set is named; the rest are not checked.
    for (const char *name : refused) {
        if (args.isSet(name))
            return ctlUsageError(libraryCommand, QStringLiteral("--") + QLatin1String(name),
                                 LibraryCommands::tr("此子命令不接受该选项"));
    }
    return CtlExit::Ok;
}

// Whether a device's answer means it could not be reached.
bool unreachableResult(const Result &result)
{
    // These five results count as unreachable, which is status 3 (kUnreachable) in status, collect
    // and release; every other failure is CtlExit::Failed.
    return result == ResultCode::NotSent || result == ResultCode::NoReply ||
           result == ResultCode::ConnectionReset || result == ResultCode::Busy ||
           result == ResultCode::Stalled;
}

// Tells that a revision was printed or why nothing was added: its bytes are the latest
// revision's, or (a machine's copy) an earlier one's.
void printAdded(const QString &operand, const LibraryRevision &revision, bool added,
                bool latest = true)
{
    // The NAME rN hash line is printed whether or not bytes were added, so a script always gets
    // the revision that holds the file.
    ctlOut() << ctlTerminalText(revision.program) << ' ' << revision.label() << ' '
             << revision.shortHash() << '\n';
    if (!added && !ctlQuiet()) {
        // Standard output is flushed before the notice goes to standard error, so on a terminal
        // the notice follows its line.
        ctlOut().flush();
        ctlErr() << "velkorctl: library " << ctlTerminalText(operand) << ": "
                 << (latest ? LibraryCommands::tr("与最新版本 %1 相同，未添加")
                            : LibraryCommands::tr("与已有版本 %1 相同，未添加"))
                        .arg(revision.label())
                 << '\n';
        ctlErr().flush();
    }
}

int runAdd(const QStringList &files, const QString &comment)
{
    // At least one file is needed; each file is then handled on its own.
    if (files.isEmpty())
        return ctlWrongArgumentCount(libraryCommand);
    ProgramLibrary library;
    int status = CtlExit::Ok;
    for (const QString &file : files) {
        LibraryRevision revision;
        bool added = false;
        const LibraryError error =
            library.addFile(file, comment, LibraryRevision::Source::File, &revision, &added);
        // One file's failure is reported, and the rest are still added; the status of the last
        // failure is returned.
        if (error.failed()) {
            status = failure(file, error);
            continue;
        }
        printAdded(file, revision, added);
    }
    ctlOut().flush();
    return status;
}

// review and device are null rather than empty strings when the revision has none.
QJsonObject revisionJson(const LibraryRevision &r)
{
    return QJsonObject{
        {QStringLiteral("revision"), r.number},
        {QStringLiteral("sha256"), QString::fromLatin1(r.sha256.toHex())},
        {QStringLiteral("size"), r.size},
        {QStringLiteral("time"), isoTime(r.timeMs)},
        {QStringLiteral("host_id"), r.hostId},
        {QStringLiteral("host_name"), r.hostName},
        {QStringLiteral("user"), r.user},
        {QStringLiteral("comment"), r.comment},
        {QStringLiteral("source"), LibraryRevision::sourceKey(r.source)},
        {QStringLiteral("review"), r.review.isEmpty() ? QJsonValue() : QJsonValue(r.review)},
        {QStringLiteral("device"), r.device.isEmpty() ? QJsonValue() : QJsonValue(r.device)}};
}

QJsonObject approvalJson(const LibraryApproval &a)
{
    // Only an approval carries a revision and a folder; for a withdrawal both are written as null.
    const bool approving = a.action == LibraryApproval::Action::Approve;
    return QJsonObject{
        {QStringLiteral("device"), a.device},
        {QStringLiteral("action"), LibraryApproval::actionKey(a.action)},
        {QStringLiteral("revision"), approving ? QJsonValue(a.revision) : QJsonValue()},
        {QStringLiteral("folder"), approving ? QJsonValue(a.folder) : QJsonValue()},
        {QStringLiteral("time"), isoTime(a.timeMs)},
        {QStringLiteral("host_id"), a.hostId},
        {QStringLiteral("host_name"), a.hostName},
        {QStringLiteral("user"), a.user}};
}

int runLog(const QString &name, bool json)
{
    ProgramLibrary library;
    QVector<LibraryRevision> revisions;
    QVector<LibraryApproval> history;
    QVector<LibraryApproval> inForce;
    // All three queries run before the loop checks them, because the braced list is built first;
    // the first failure in that order is reported.
    for (const LibraryError &error :
         {library.revisions(name, &revisions), library.approvalHistory(name, &history),
          library.approvalsInForce(name, &inForce)}) {
        if (error.failed())
            return failure(name, error);
    }
    // Reversed so the newest revision comes first, as the help describes.
    std::reverse(revisions.begin(), revisions.end());
    if (json) {
        QJsonArray revisionArray;
        for (const LibraryRevision &r : revisions)
            revisionArray.append(revisionJson(r));
        QJsonArray historyArray;
        for (const LibraryApproval &a : history)
            historyArray.append(approvalJson(a));
        QJsonArray approved;
        for (const LibraryApproval &a : inForce)
            approved.append(approvalJson(a));
        // The name is the library's spelling from the first revision, not the operand as typed;
        // with no revisions, value(0) gives an empty name.
        ctlPrintJson({{QStringLiteral("name"), revisions.value(0).program},
                      {QStringLiteral("revisions"), revisionArray},
                      {QStringLiteral("approvals"), historyArray},
                      {QStringLiteral("approved"), approved}});
        return CtlExit::Ok;
    }
    // Tab-separated: what people and files wrote is escaped, so one entry stays one line.
    const QChar tab = QLatin1Char('\t');
    for (const LibraryRevision &r : revisions) {
        ctlOut() << r.label() << tab << timeText(r.timeMs) << tab << r.shortHash() << tab << r.size
                 << tab << ctlTerminalText(who(r.user, r.hostName, r.hostId)) << tab
                 << ctlTerminalText(r.sourceAndReview()) << tab << ctlTerminalText(r.comment)
                 << '\n';
    }
    // A blank line separates the revisions from the approval history, and only when there is
    // history.
    if (!history.isEmpty())
        ctlOut() << '\n';
    for (const LibraryApproval &a : history) {
        const bool approving = a.action == LibraryApproval::Action::Approve;
        ctlOut() << timeText(a.timeMs) << tab << LibraryApproval::actionText(a.action) << tab
                 << ctlTerminalText(a.device) << tab
                 << (approving ? QStringLiteral("r%1").arg(a.revision) : QStringLiteral("-")) << tab
                 << (approving ? ctlTerminalText(a.folder) : QStringLiteral("-")) << tab
                 << ctlTerminalText(who(a.user, a.hostName, a.hostId)) << '\n';
    }
    ctlOut().flush();
    return CtlExit::Ok;
}

// A revision operand: CtlExit::Ok, or a usage error when it is no revision.
int revisionNumber(const QString &operand, int *number)
{
    *number = LibraryRevision::parseNumber(operand);
    // parseNumber accepts "r3" or "3"; anything at or below zero is rejected.
    if (*number > 0)
        return CtlExit::Ok;
    return ctlUsageError(libraryCommand, operand, LibraryCommands::tr("不是版本（r3 或 3）"));
}

int runDiff(const QStringList &operands)
{
    // Two operands compare REV with the latest revision; three compare the two REVs given.
    if (operands.size() != 2 && operands.size() != 3)
        return ctlWrongArgumentCount(libraryCommand);
    const QString &name = operands.at(0);
    int numbers[2] = {0, 0};
    for (int i = 1; i < operands.size(); ++i) {
        // Any usage error here ends with kTrouble, not the usual usage status, as diff's statuses
        // require.
        if (revisionNumber(operands.at(i), &numbers[i - 1]) != CtlExit::Ok)
            return kTrouble;
    }
    ProgramLibrary library;
    LibraryRevision revisions[2];
    // Example: "diff O1234 r2" leaves numbers at {2, 0}; the list is fetched, and if its last
    // revision is r5 the comparison is r2 against r5.
    if (numbers[1] == 0) {
        // One revision: against the latest.
        QVector<LibraryRevision> all;
        if (const LibraryError error = library.revisions(name, &all); error.failed()) {
            failure(name, error);
            return kTrouble;
        }
        numbers[1] = all.constLast().number;
    }
    QByteArray texts[2];
    for (int i = 0; i < 2; ++i) {
        LibraryError error = library.revision(name, numbers[i], &revisions[i]);
        if (!error.failed())
            error = library.content(revisions[i], &texts[i]);
        if (error.failed()) {
            failure(name, error);
            return kTrouble;
        }
    }
    const QString labels[2] = {
        ctlTerminalText(revisions[0].program + QLatin1Char(' ') + revisions[0].label()),
        ctlTerminalText(revisions[1].program + QLatin1Char(' ') + revisions[1].label())};
    // The same bytes exit 0 with nothing printed. Binary content gets one line naming the first
    // differing byte; text gets a unified diff written as raw bytes.
    const CopyComparison comparison(texts[0], texts[1]);
    if (comparison.isSame())
        return CtlExit::Ok;
    if (comparison.isBinary()) {
        ctlOut() << "Binary files " << labels[0] << " and " << labels[1] << " differ at byte "
                 << comparison.firstDifference() << '\n';
    } else {
        // The programs' own bytes, in pieces.
        LineDiff(texts[0], texts[1])
            .writeUnified(labels[0], labels[1],
                          [](const QByteArray &piece) { ctlWriteRaw(piece); });
    }
    return kDifferent;
}

// The U-code of the catalogued device a word names (a name, the start of one, a U-code or a
// fixed address); CtlExit::Ok, or the status after saying why not.
int catalogueCode(const QString &word, QString *code)
{
    // ctlMatchDevice turns a name, a name's start, a U-code or an address into one word. That word
    // is then found by U-code, ignoring case, or by a fixed address, and the U-code is returned
    // upper-cased.
    QString device = word;
    if (const int status = ctlMatchDevice(libraryCommand, &device))
        return status;
    for (const UdiskDevDef &entry : CUdiskMgr().loadCatalogue()) {
        if (entry.udiskUid.compare(device, Qt::CaseInsensitive) == 0 ||
            (entry.isStatic && entry.ip == device)) {
            *code = entry.udiskUid.toUpper();
            return CtlExit::Ok;
        }
    }
    return ctlFailure(libraryCommand, word, LibraryCommands::tr("不在设备列表中"));
}

// The group an operand "@GROUP" names, else empty; CtlExit::Ok, or the status after saying why
// it cannot be one.
int groupOperand(const QString &word, QString *group)
{
    // A word without '@' gives an empty group and CtlExit::Ok, which callers take to mean "a
    // device".
    group->clear();
    if (!word.startsWith(QLatin1Char('@')))
        return CtlExit::Ok;
    QString problem;
    *group = LibraryApproval::normalGroup(word.mid(1), &problem);
    // normalGroup returns empty for a name it cannot use and explains why in problem, which goes
    // into the GroupUnusable error text.
    if (group->isEmpty())
        return ctlUsageError(
            libraryCommand, word,
            LibraryError(LibraryError::GroupUnusable, {word.mid(1), problem}).text());
    return CtlExit::Ok;
}

// What an approval names for a word: a catalogued device's U-code, or a group that has members.
int approvalTarget(ProgramLibrary &library, const QString &word, QString *target)
{
    // A group target is recorded with LibraryApproval::groupTarget, so approval code treats groups
    // and devices alike.
    QString group;
    if (const int status = groupOperand(word, &group))
        return status;
    if (group.isEmpty())
        return catalogueCode(word, target);
    QStringList members;
    // The member list is not used; only the query's error matters, and it stops the approval
    // before anything changes.
    if (const LibraryError error = library.database().groupMembers(group, &members); error.failed())
        return failure(word, error);
    *target = LibraryApproval::groupTarget(group);
    return CtlExit::Ok;
}

int runApprove(const QStringList &operands, const QString &folder)
{
    // NAME, REV and at least one DEVICE; the folder defaults to "/" and is checked as a device
    // path before the library opens.
    if (operands.size() < 3)
        return ctlWrongArgumentCount(libraryCommand);
    const QString &name = operands.at(0);
    int number = 0;
    if (const int status = revisionNumber(operands.at(1), &number))
        return status;
    const QString target = folder.isEmpty() ? QStringLiteral("/") : folder;
    if (const int status = ctlCheckDevicePath(libraryCommand, target))
        return status;
    ProgramLibrary library;
    // Everything is checked before anything is approved: the revision, then each device.
    LibraryRevision revision;
    if (const LibraryError error = library.revision(name, number, &revision); error.failed())
        return failure(name, error);
    QStringList codes;
    for (const QString &word : operands.mid(2)) {
        QString code;
        if (const int status = approvalTarget(library, word, &code))
            return status;
        // A device named twice, directly or through the same group, is approved once.
        if (!codes.contains(code))
            codes << code;
    }
    for (const QString &code : codes) {
        LibraryApproval approval;
        bool changed = false;
        // Approvals are made one target at a time; a failure returns at once, and targets already
        // approved stay approved.
        const LibraryError error = library.approve(name, number, code, target, &approval, &changed);
        if (error.failed())
            return failure(error.code() == LibraryError::FolderUnusable ? target : name, error);
        if (ctlQuiet())
            continue;
        const QString program = ctlTerminalText(approval.program);
        ctlOut() << (changed ? LibraryCommands::tr("%1 %2 已批准用于 %3（%4）")
                                   .arg(program, revision.label(), code,
                                        ctlTerminalText(approval.folder))
                             : LibraryCommands::tr("%1 %2 已是 %3 的批准版本，未作更改")
                                   .arg(program, revision.label(), code))
                 << '\n';
    }
    ctlOut().flush();
    return CtlExit::Ok;
}

int runWithdraw(const QStringList &operands)
{
    // NAME and at least one DEVICE or @GROUP.
    if (operands.size() < 2)
        return ctlWrongArgumentCount(libraryCommand);
    const QString &name = operands.at(0);
    ProgramLibrary library;
    QVector<LibraryApproval> inForce;
    if (const LibraryError error = library.approvalsInForce(name, &inForce); error.failed())
        return failure(name, error);
    QStringList codes;
    for (const QString &word : operands.mid(1)) {
        // A device taken out of the catalogue keeps its approvals until they are withdrawn.
        const auto approved = std::find_if(inForce.cbegin(), inForce.cend(), [&](const auto &a) {
            // Approvals in force are matched first, by U-code and ignoring case, so a U-code no
            // longer in the catalogue can still be withdrawn.
            return a.device.compare(word, Qt::CaseInsensitive) == 0;
        });
        QString code;
        QString group;
        if (const int status = groupOperand(word, &group))
            return status;
        // Checked in order: group, approval in force, then catalogue; only the last can fail for
        // an unknown device.
        if (!group.isEmpty())
            code = LibraryApproval::groupTarget(group);
        else if (approved != inForce.cend())
            code = approved->device;
        else if (const int status = catalogueCode(word, &code))
            return status;
        if (!codes.contains(code))
            codes << code;
    }
    int status = CtlExit::Ok;
    for (const QString &code : codes) {
        LibraryApproval approval;
        // A failing withdrawal is reported, and the rest still run; the status of the last failure
        // is returned.
        if (const LibraryError error = library.withdraw(name, code, &approval); error.failed()) {
            status = failure(code, error);
            continue;
        }
        if (!ctlQuiet())
            ctlOut() << LibraryCommands::tr("%1 已撤销对 %2 的批准")
                            .arg(ctlTerminalText(approval.program), code)
                     << '\n';
    }
    ctlOut().flush();
    return status;
}

// One device's report for status; *status raised to what it found.
QJsonObject statusOf(ProgramLibrary &library, const QString &code, bool json, int *status)
{
    // The device's catalogue name when there is one, otherwise its U-code.
    QString name = code;
    for (const UdiskDevDef &entry : CUdiskMgr().loadCatalogue()) {
        if (entry.udiskUid.compare(code, Qt::CaseInsensitive) == 0)
            name = entry.name;
    }
    QJsonObject device{{QStringLiteral("device"), name}, {QStringLiteral("ucode"), code}};
    QString ip = code;
    // ctlResolveDevice replaces the U-code in ip with an address. Its non-zero status has already
    // been reported and raises *status; the JSON entry gets a short error text instead of
    // programs.
    if (const int resolved = ctlResolveDevice(libraryCommand, &ip)) {
        // Its reason is on standard error already.
        *status = std::max(*status, resolved);
        device.insert(QStringLiteral("error"), resolved == kUnreachable
                                                   ? LibraryCommands::tr("无法连接设备")
                                                   : LibraryCommands::tr("无法确认设备"));
        return device;
    }
    const DeviceProgramStatus::Report report =
        DeviceProgramStatus(library.database()).check(ip, code);
    if (!report.ok()) {
        const Result &result = report.code;
        const bool unreachable = unreachableResult(result);
        // A failed device answer explains itself through ctlResultText; otherwise the library
        // error's text is used.
        const QString why = result.failed() ? ctlResultText(result) : report.error.text();
        ctlFailure(libraryCommand, code, why);
        *status = std::max(*status, unreachable ? kUnreachable : int(CtlExit::Failed));
        device.insert(QStringLiteral("error"), why);
        return device;
    }
    QJsonArray programs;
    const QChar tab = QLatin1Char('\t');
    for (const DeviceProgramStatus::Program &program : report.programs) {
        const QString state = DeviceProgramStatus::stateKey(program.state);
        const bool unknown = program.state == DeviceProgramStatus::State::Unknown;
        // Current and Unknown leave the status alone; outdated, modified and missing raise it to
        // 1.
        if (!unknown && program.state != DeviceProgramStatus::State::Current)
            *status = std::max(*status, kNotCurrent);
        programs.append(QJsonObject{
            {QStringLiteral("name"), program.name},
            {QStringLiteral("state"), state},
            {QStringLiteral("approved_rev"),
             unknown ? QJsonValue() : QJsonValue(program.approvedRevision)},
            {QStringLiteral("device_rev"),
             program.deviceRevision > 0 ? QJsonValue(program.deviceRevision) : QJsonValue()},
            {QStringLiteral("group"),
             program.group.isEmpty() ? QJsonValue() : QJsonValue(program.group)}});
        // The JSON entry is built for every program, but the text line only without --json, so
        // both outputs come from one pass.
        if (json)
            continue;
        ctlOut() << ctlTerminalText(code) << tab << ctlTerminalText(program.name) << tab << state;
        if (program.deviceRevision > 0)
            ctlOut() << tab << 'r' << program.deviceRevision;
        ctlOut() << '\n';
    }
    ctlOut().flush();
    device.insert(QStringLiteral("programs"), programs);
    return device;
}

int runCollect(const QStringList &operands, const QString &comment)
{
    // DEVICE and at least one DEVPATH.
    if (operands.size() < 2)
        return ctlWrongArgumentCount(libraryCommand);
    // Every path is checked before the device is looked up or contacted.
    for (const QString &path : operands.mid(1)) {
        if (const int status = ctlCheckDevicePath(libraryCommand, path))
            return status;
    }
    QString code;
    if (const int status = catalogueCode(operands.at(0), &code))
        return status;
    QString ip = code;
    if (const int status = ctlResolveDevice(libraryCommand, &ip))
        return status;
    int status = CtlExit::Ok;
    for (const QString &path : operands.mid(1)) {
        const MachineCopyCollector::Outcome outcome =
            MachineCopyCollector::collect(ProgramLibrary::defaultFolder(), ip, code, path, comment);
        // A path that fails is reported, and the next is tried; an unreachable result raises the
        // status to 3 and any other failure to CtlExit::Failed.
        if (!outcome.ok) {
            ctlFailure(libraryCommand, path, outcome.text);
            status = std::max(status, unreachableResult(outcome.code) ? kUnreachable
                                                                      : int(CtlExit::Failed));
            continue;
        }
        printAdded(path, outcome.revision, outcome.added, outcome.latest);
    }
    ctlOut().flush();
    return status;
}

// The U-codes the words of status and release name, each once, in order: a catalogued device
// by name, U-code or address, and the members of @GROUP; CtlExit::Ok, or the status after
// saying why not (a group without members is named).
int deviceCodes(ProgramLibrary &library, const QStringList &words, QStringList *codes)
{
    // Codes are appended in order without duplicates, so words naming the same device through a
    // group and directly give it once.
    for (const QString &word : words) {
        QString group;
        if (const int status = groupOperand(word, &group))
            return status;
        QStringList found;
        if (!group.isEmpty()) {
            if (const LibraryError error = library.database().groupMembers(group, &found);
                error.failed())
                return failure(word, error);
        } else {
            // An empty slot that catalogueCode fills in place, so both branches feed the same loop
            // below.
            found << QString();
            if (const int status = catalogueCode(word, &found[0]))
                return status;
        }
        for (const QString &code : found) {
            if (!codes->contains(code))
                *codes << code;
        }
    }
    return CtlExit::Ok;
}

int runStatus(const QStringList &words, bool json)
{
    ProgramLibrary library;
    QStringList codes;
    if (words.isEmpty()) {
        // With no words, the devices with approvals are listed; deviceCodes then adds nothing.
        if (const LibraryError error = library.database().devicesWithApprovals(&codes);
            error.failed())
            return failure(QString(), error);
    }
    if (const int status = deviceCodes(library, words, &codes))
        return status;
    int status = CtlExit::Ok;
    QJsonArray devices;
    for (const QString &code : codes)
        devices.append(statusOf(library, code, json, &status));
    // Text lines are written per device as statusOf goes; JSON is printed once, after every
    // device.
    if (json)
        ctlPrintJson({{QStringLiteral("devices"), devices}});
    return status;
}

QString stepKey(ProgramRelease::Step step)
{
    // Maps each Step to its JSON key; an empty string is returned only for a value outside the
    // enumeration.
    switch (step) {
    case ProgramRelease::Step::Send:
        return QStringLiteral("send");
    case ProgramRelease::Step::Replace:
        return QStringLiteral("replace");
    case ProgramRelease::Step::ReplaceModified:
        return QStringLiteral("replace-modified");
    case ProgramRelease::Step::HoldModified:
        return QStringLiteral("hold-modified");
    case ProgramRelease::Step::Current:
        return QStringLiteral("current");
    case ProgramRelease::Step::Unknown:
        return QStringLiteral("unknown");
    }
    return QString();
}

QString doneKey(ProgramRelease::Done done)
{
    // Maps each Done to its JSON key, as stepKey does for steps.
    switch (done) {
    case ProgramRelease::Done::Sent:
        return QStringLiteral("sent");
    case ProgramRelease::Done::Held:
        return QStringLiteral("held");
    case ProgramRelease::Done::Failed:
        return QStringLiteral("failed");
    case ProgramRelease::Done::Stopped:
        return QStringLiteral("stopped");
    }
    return QString();
}

// One device's plan, as --dry-run and the question show it.
QJsonArray printPlan(const ProgramRelease::Plan &plan, bool json)
{
    // The JSON items are always built; text lines are printed only without --json. A held modified
    // copy also gets a line naming the exact --replace-modified operand.
    QJsonArray items;
    for (const ProgramRelease::Item &item : plan.items) {
        const DeviceProgramStatus::Program &p = item.program;
        const bool unknown = item.step == ProgramRelease::Step::Unknown;
        items.append(
            QJsonObject{{QStringLiteral("name"), p.name},
                        {QStringLiteral("path"), item.devicePath()},
                        {QStringLiteral("state"), DeviceProgramStatus::stateKey(p.state)},
                        {QStringLiteral("step"), stepKey(item.step)},
                        {QStringLiteral("approved_rev"),
                         unknown ? QJsonValue() : QJsonValue(p.approvedRevision)},
                        {QStringLiteral("device_rev"),
                         p.deviceRevision > 0 ? QJsonValue(p.deviceRevision) : QJsonValue()}});
        if (json)
            continue;
        ctlOut() << ctlTerminalText(plan.device) << ": "
                 << ctlTerminalText(ProgramRelease::stepText(item)) << '\n';
        if (item.step == ProgramRelease::Step::HoldModified)
            ctlOut() << ctlTerminalText(plan.device) << ": "
                     << LibraryCommands::tr("  要替换它请加上 --replace-modified %1:%2")
                            .arg(ctlTerminalText(plan.device), ctlTerminalText(item.devicePath()))
                     << '\n';
    }
    ctlOut().flush();
    return items;
}

// Asks on the terminal whether to send; false when the answer is no.
bool askToSend(int writes)
{
    // The question goes to standard error, so standard output stays the plan alone.
    ctlErr() << LibraryCommands::tr("要按上面的计划发送 %1 个文件吗？[y/N] ").arg(writes);
    ctlErr().flush();
    char line[64] = {};
    // End of input counts as no; at most 63 characters of the answer are read.
    if (!std::fgets(line, sizeof line, stdin))
        return false;
    // Trimmed and lower-cased: "Y", " yes " and the translated yes are accepted, and everything
    // else is no.
    const QString answer = QString::fromLocal8Bit(line).trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes") ||
           answer == LibraryCommands::tr("是");
}

// Runs the release on a thread of its own; Ctrl-C stops it after the file in hand (whose
// connection is reset, so that the device never completes it).
QVector<ProgramRelease::Outcome> releaseStoppably(ProgramRelease &release,
                                                  const ProgramRelease::Plan &plan)
{
    // The release runs on a worker thread while this thread's event loop watches the interrupt
    // pipe. stop() may therefore be called while a file is being sent.
    QVector<ProgramRelease::Outcome> outcomes;
    CtlInterrupts interrupts;
    QEventLoop loop;
    std::unique_ptr<QSocketNotifier> notifier;
    if (interrupts.isOpen()) {
        notifier = std::make_unique<QSocketNotifier>(interrupts.readEnd(), QSocketNotifier::Read);
        // The notifier is disabled on its first activation, so repeated Ctrl-C calls stop() once.
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop, [&] {
            notifier->setEnabled(false);
            release.stop();
        });
    }
    const bool progress = ctlShowProgress();
    std::unique_ptr<QThread> worker(QThread::create([&] {
        outcomes = release.release(plan, [&](int done, int total, const QString &what) {
            // Progress goes straight to stderr from the worker, counted from 1. Example: done 0 of
            // total 3 prints "1/3 …" for the file about to be sent.
            if (progress && !what.isEmpty())
                std::fprintf(stderr, "%s\n",
                             qPrintable(LibraryCommands::tr("%1/%2 正在发送 %3")
                                            .arg(done + 1)
                                            .arg(total)
                                            .arg(ctlTerminalText(what))));
        });
    }));
    // Queued, so the quit reaches the loop on this thread, not the worker's.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    worker->start();
    // When the worker is already done the loop is skipped. wait() then joins the thread in every
    // case, so outcomes is complete before it is returned.
    if (!worker->isFinished())
        loop.exec();
    worker->wait();
    return outcomes;
}

int runRelease(const CtlArguments &args)
{
    // Operand 0 is "release"; the rest name the devices.
    const QStringList words = args.operands.mid(1);
    if (words.isEmpty())
        return ctlWrongArgumentCount(libraryCommand);
    const bool json = args.isSet("json");
    const bool dryRun = args.isSet("dry-run");
    if (dryRun && args.isSet("yes"))
        return ctlUsageError(libraryCommand, QStringLiteral("--yes"),
                             LibraryCommands::tr("试运行不发送，不能同时使用"));
    QStringList codes;
    {
        // The library is used here only to expand groups into U-codes.
        ProgramLibrary library;
        if (const int status = deviceCodes(library, words, &codes))
            return status;
    }
    // The copies changed at a machine that may be replaced, by device.
    QHash<QString, QStringList> confirmed;
    // Example: "K7P:/O1234" splits at colon 3 into device K7P and path /O1234. A missing colon, an
    // empty device, or a path not starting with '/' or ending in '/' is refused.
    for (const QString &given : args.values("replace-modified")) {
        const QString operand = QStringLiteral("--replace-modified ") + given;
        const int colon = given.indexOf(QLatin1Char(':'));
        const QString path = colon < 0 ? QString() : given.mid(colon + 1);
        if (colon <= 0 || !path.startsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('/')))
            return ctlUsageError(libraryCommand, operand,
                                 LibraryCommands::tr("应是 设备:设备路径，例如 K7P:/O1234"));
        if (const int status = ctlCheckDevicePath(libraryCommand, path))
            return status;
        QString code;
        if (const int status = catalogueCode(given.left(colon), &code))
            return status;
        // A confirmation must name a device that is being released; otherwise it would silently do
        // nothing.
        if (!codes.contains(code))
            return ctlUsageError(libraryCommand, operand,
                                 LibraryCommands::tr("这台设备不在要发布的设备中"));
        confirmed[code].append(path);
    }
    // Asking happens only for a real send without --yes; a JSON caller has nothing to read the
    // plan from, so that case is refused.
    const bool asking = !dryRun && !args.isSet("yes");
    // The question needs the plan in words beside it.
    if (asking && json)
        return ctlUsageError(
            libraryCommand, QStringLiteral("--json"),
            LibraryCommands::tr("加 --json 时不能询问：请加上 --yes 或 --dry-run"));
    // The question is written to standard error and answered on standard input, so both must be
    // terminals.
    if (asking && (::isatty(STDIN_FILENO) != 1 || ::isatty(STDERR_FILENO) != 1)) {
        // One line: the whole usage would bury the advice.
        ctlFailure(libraryCommand, QStringLiteral("release"),
                   LibraryCommands::tr("不在终端上，无法询问；确认计划后请加上 --yes "
                                       "（先用 --dry-run 查看计划）"));
        // Only the one failure line is printed, with the usage status returned.
        return CtlExit::Usage;
    }

    ProgramRelease release(ProgramLibrary::defaultFolder());
    int status = CtlExit::Ok;
    QVector<ProgramRelease::Plan> plans;
    QHash<QString, QString> names;
    for (const UdiskDevDef &entry : CUdiskMgr().loadCatalogue())
        names.insert(entry.udiskUid.toUpper(), entry.name);
    QJsonArray devices;
    // Every device gets a JSON entry, with an error or a plan; only devices with a plan go on to
    // plans.
    for (const QString &code : qAsConst(codes)) {
        QJsonObject device{{QStringLiteral("device"), names.value(code, code)},
                           {QStringLiteral("ucode"), code}};
        QString ip = code;
        if (const int resolved = ctlResolveDevice(libraryCommand, &ip)) {
            status = std::max(status, resolved);
            device.insert(QStringLiteral("error"), resolved == kUnreachable
                                                       ? LibraryCommands::tr("无法连接设备")
                                                       : LibraryCommands::tr("无法确认设备"));
            devices.append(device);
            continue;
        }
        // Each device is planned before anything is sent; a failed plan is recorded, and the next
        // device is planned.
        ProgramRelease::Plan plan = release.plan(ip, code);
        if (!plan.ok()) {
            ctlFailure(libraryCommand, code, plan.problem);
            status = std::max(status,
                              unreachableResult(plan.code) ? kUnreachable : int(CtlExit::Failed));
            device.insert(QStringLiteral("error"), plan.problem);
            devices.append(device);
            continue;
        }
        // Each confirmed path must be a modified copy in this device's plan. Otherwise the whole
        // command ends here, before any file is sent.
        for (const QString &path : confirmed.value(code)) {
            if (!plan.confirm(path))
                return ctlFailure(libraryCommand, code + QLatin1Char(':') + path,
                                  LibraryCommands::tr("设备上没有这个在机床上修改过的程序"));
        }
        device.insert(QStringLiteral("plan"), printPlan(plan, json));
        devices.append(device);
        plans.append(plan);
    }
    int writes = 0;
    for (const ProgramRelease::Plan &plan : qAsConst(plans))
        writes += plan.writes();
    // A plan holding a modified copy leaves its device not current even after a successful send,
    // so the status becomes 1.
    const auto notCurrent = [](const ProgramRelease::Plan &plan) {
        return std::any_of(plan.items.cbegin(), plan.items.cend(), [](const auto &item) {
            return item.step == ProgramRelease::Step::HoldModified;
        });
    };
    // Nothing is sent on a dry run or when nothing needs writing. Example: a dry run with two
    // planned writes exits 1, as the devices are not yet current.
    if (dryRun || writes == 0) {
        for (const ProgramRelease::Plan &plan : qAsConst(plans)) {
            if (notCurrent(plan) || (dryRun && plan.writes() > 0))
                status = std::max(status, kNotCurrent);
        }
        if (writes == 0 && !plans.isEmpty() && !dryRun && !json && !ctlQuiet())
            ctlErr() << "velkorctl: library release: " << LibraryCommands::tr("没有要发送的文件")
                     << '\n';
        if (json)
            ctlPrintJson({{QStringLiteral("devices"), devices}});
        return status;
    }
    // One question covers every device's writes together.
    if (asking && !askToSend(writes)) {
        ctlErr() << "velkorctl: library release: " << LibraryCommands::tr("未发送任何文件") << '\n';
        ctlErr().flush();
        return CtlExit::Failed;
    }
    int n = 0;
    for (const ProgramRelease::Plan &plan : qAsConst(plans)) {
        // devices also holds entries for devices without a plan. Plans keep the order of codes, so
        // n only moves forward to this plan's entry.
        while (devices.at(n).toObject().value(QStringLiteral("ucode")).toString() != plan.device)
            ++n;
        if (notCurrent(plan))
            status = std::max(status, kNotCurrent);
        QJsonArray results;
        // Each device is released in turn; its results are merged into that device's JSON entry.
        for (const ProgramRelease::Outcome &outcome : releaseStoppably(release, plan)) {
            results.append(QJsonObject{{QStringLiteral("name"), outcome.program},
                                       {QStringLiteral("revision"), outcome.revision},
                                       {QStringLiteral("path"), outcome.devicePath},
                                       {QStringLiteral("result"), doneKey(outcome.done)},
                                       {QStringLiteral("text"), outcome.text}});
            // A sent file is reported on standard output; held, failed and stopped files are
            // reported as failures, and raise the status.
            if (outcome.done == ProgramRelease::Done::Sent) {
                if (!json && !ctlQuiet())
                    ctlOut() << ctlTerminalText(plan.device) << ": "
                             << ctlTerminalText(outcome.text) << '\n';
                continue;
            }
            if (!json)
                ctlFailure(libraryCommand, plan.device + QLatin1Char(':') + outcome.devicePath,
                           outcome.text);
            status = std::max(status, unreachableResult(outcome.code) ? kUnreachable
                                                                      : int(CtlExit::Failed));
        }
        ctlOut().flush();
        QJsonObject device = devices.at(n).toObject();
        device.insert(QStringLiteral("results"), results);
        devices.replace(n, device);
        // Checked after each device, so a Ctrl-C leaves the later devices untouched and ends with
        // the interrupted status.
        if (release.stopped())
            return ctlInterrupted(libraryCommand);
    }
    if (json)
        ctlPrintJson({{QStringLiteral("devices"), devices}});
    return status;
}

int runGroup(const QStringList &operands)
{
    ProgramLibrary library;
    // No operands lists the groups, one lists the members of a group, and more add devices to it.
    if (operands.isEmpty()) {
        QStringList names;
        if (const LibraryError error = library.database().groups(&names); error.failed())
            return failure(QString(), error);
        for (const QString &name : names)
            ctlOut() << ctlTerminalText(name) << '\n';
        ctlOut().flush();
        return CtlExit::Ok;
    }
    QString group;
    // The '@' is added so that groupOperand's name check applies to a bare group name.
    if (const int status = groupOperand(QLatin1Char('@') + operands.at(0), &group))
        return status;
    if (operands.size() == 1) {
        QStringList members;
        if (const LibraryError error = library.database().groupMembers(group, &members);
            error.failed())
            return failure(operands.at(0), error);
        for (const QString &code : members)
            ctlOut() << ctlTerminalText(code) << '\n';
        ctlOut().flush();
        return CtlExit::Ok;
    }
    QStringList codes;
    for (const QString &word : operands.mid(1)) {
        QString code;
        if (const int status = catalogueCode(word, &code))
            return status;
        if (!codes.contains(code))
            codes << code;
    }
    int added = 0;
    // The added count comes from the database, so devices already in the group are not counted.
    if (const LibraryError error = library.database().addToGroup(group, codes, &added);
        error.failed())
        return failure(group, error);
    if (!ctlQuiet())
        ctlOut() << LibraryCommands::tr("设备组 %1：%2 台设备加入")
                        .arg(ctlTerminalText(group))
                        .arg(added)
                 << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

int runUngroup(const QStringList &operands)
{
    // GROUP and at least one DEVICE.
    if (operands.size() < 2)
        return ctlWrongArgumentCount(libraryCommand);
    QString group;
    if (const int status = groupOperand(QLatin1Char('@') + operands.at(0), &group))
        return status;
    ProgramLibrary library;
    QStringList members;
    if (const LibraryError error = library.database().groupMembers(group, &members); error.failed())
        return failure(operands.at(0), error);
    QStringList codes;
    for (const QString &word : operands.mid(1)) {
        // A device taken out of the catalogue can still be taken out of its groups.
        const auto member = std::find_if(members.cbegin(), members.cend(), [&](const QString &m) {
            // Members are matched first, by U-code and ignoring case, so a device no longer in the
            // catalogue can still be taken out.
            return m.compare(word, Qt::CaseInsensitive) == 0;
        });
        QString code;
        if (member != members.cend())
            code = *member;
        else if (const int status = catalogueCode(word, &code))
            return status;
        // A catalogued device that is not a member is an error rather than a silent no-op.
        if (!members.contains(code))
            return ctlFailure(libraryCommand, word,
                              LibraryCommands::tr("不在设备组 %1 中").arg(ctlTerminalText(group)));
        if (!codes.contains(code))
            codes << code;
    }
    int removed = 0;
    if (const LibraryError error = library.database().removeFromGroup(group, codes, &removed);
        error.failed())
        return failure(group, error);
    if (!ctlQuiet())
        ctlOut() << LibraryCommands::tr("设备组 %1：%2 台设备移出")
                        .arg(ctlTerminalText(group))
                        .arg(removed)
                 << '\n';
    ctlOut().flush();
    return CtlExit::Ok;
}

int runPending(const QStringList &operands, bool json)
{
    if (!operands.isEmpty())
        return ctlWrongArgumentCount(libraryCommand);
    ProgramLibrary library;
    QVector<LibraryRevision> pending;
    if (const LibraryError error = library.pending(&pending); error.failed())
        return failure(QStringLiteral("pending"), error);
    // What each machine is approved to hold, asked once a machine.
    QHash<QString, QVector<LibraryDatabase::Approved>> approved;
    QJsonArray entries;
    const QChar tab = QLatin1Char('\t');
    for (const LibraryRevision &r : qAsConst(pending)) {
        if (json) {
            // Approvals are fetched once per device, and only for JSON output, the only place they
            // appear.
            if (!approved.contains(r.device)) {
                if (const LibraryError error =
                        library.database().approvedFor(r.device, &approved[r.device]);
                    error.failed())
                    return failure(r.device, error);
            }
            QJsonValue approvedRevision;
            // The approved revision for this program on that device, or null when none matches.
            for (const LibraryDatabase::Approved &entry : approved.value(r.device)) {
                if (entry.program == r.program)
                    approvedRevision = entry.revision;
            }
            QJsonObject entry = revisionJson(r);
            entry.insert(QStringLiteral("name"), r.program);
            entry.insert(QStringLiteral("approved_rev"), approvedRevision);
            entries.append(entry);
            continue;
        }
        ctlOut() << ctlTerminalText(r.program) << tab << r.label() << tab
                 << ctlTerminalText(r.device) << tab << timeText(r.timeMs) << '\n';
    }
    if (json)
        ctlPrintJson({{QStringLiteral("pending"), entries}});
    ctlOut().flush();
    return CtlExit::Ok;
}

int runReview(const CtlArguments &args)
{
    const QStringList operands = args.operands.mid(1);
    const bool approving = args.isSet("approve");
    const bool settingAside = args.isSet("set-aside");
    // Exactly one of the two options is needed: giving both or neither is refused.
    if (approving == settingAside)
        return ctlUsageError(libraryCommand, QStringLiteral("review"),
                             LibraryCommands::tr("请给出 --approve 或 --set-aside 之一"));
    // --set-aside takes exactly NAME and REV. With --approve the DEVICE words are optional; with
    // none, approvePending gets an empty list of targets.
    if (operands.size() < 2 || (settingAside && operands.size() != 2))
        return ctlWrongArgumentCount(libraryCommand);
    const QString &name = operands.at(0);
    int number = 0;
    if (const int status = revisionNumber(operands.at(1), &number))
        return status;
    ProgramLibrary library;
    if (settingAside) {
        LibraryRevision revision;
        if (const LibraryError error = library.setAside(name, number, &revision); error.failed())
            return failure(name, error);
        if (!ctlQuiet())
            ctlOut() << LibraryCommands::tr("%1 %2 已搁置，仍在程序库中")
                            .arg(ctlTerminalText(revision.program), revision.label())
                     << '\n';
        ctlOut().flush();
        return CtlExit::Ok;
    }
    // Every device is checked before anything is approved.
    QStringList targets;
    // Each word is checked as an approval target before approvePending changes anything.
    for (const QString &word : operands.mid(2)) {
        QString target;
        if (const int status = approvalTarget(library, word, &target))
            return status;
        if (!targets.contains(target))
            targets << target;
    }
    QVector<LibraryApproval> approvals;
    QVector<bool> changed;
    if (const LibraryError error =
            library.approvePending(name, number, targets, &approvals, &changed);
        error.failed())
        return failure(name, error);
    // Quiet mode ends the loop before the first line.
    for (int i = 0; i < approvals.size() && !ctlQuiet(); ++i) {
        const LibraryApproval &a = approvals.at(i);
        const QString program = ctlTerminalText(a.program);
        const QString label = QStringLiteral("r%1").arg(a.revision);
        ctlOut() << (changed.at(i) ? LibraryCommands::tr("%1 %2 已批准用于 %3（%4）")
                                         .arg(program, label, a.device, ctlTerminalText(a.folder))
                                   : LibraryCommands::tr("%1 %2 已是 %3 的批准版本，未作更改")
                                         .arg(program, label, a.device))
                 << '\n';
    }
    ctlOut().flush();
    return CtlExit::Ok;
}

// How many intervals a service watching every device with approvals reads them again after.
constexpr int kFollowApprovalsIntervals = 6;

// The service's devices: a fixed address stays the device's even while it is off (each visit
// asks who answers there); one the router hands out keeps the address found before, or is
// looked for now, once (one not found is told here, and by the service once).
QVector<MachineRequestService::Device>
serveDevices(const QStringList &codes, const QVector<MachineRequestService::Device> &before,
             int *status)
{
    // Only fixed addresses that are not empty count as fixed; every other device is found or
    // looked up.
    QHash<QString, QString> fixed;
    for (const UdiskDevDef &entry : CUdiskMgr().loadCatalogue()) {
        if (entry.isStatic && !entry.ip.isEmpty())
            fixed.insert(entry.udiskUid.toUpper(), entry.ip);
    }
    QHash<QString, QString> found;
    for (const MachineRequestService::Device &device : before)
        found.insert(device.code.toUpper(), device.ip);
    QVector<MachineRequestService::Device> devices;
    // Example: a fixed device uses its catalogue address; one from before keeps its earlier
    // address; any other is resolved now. A failed resolution leaves an empty address and raises
    // *status.
    for (const QString &code : codes) {
        QString ip = fixed.value(code.toUpper());
        if (ip.isEmpty() && found.contains(code.toUpper())) {
            ip = found.value(code.toUpper());
        } else if (ip.isEmpty()) {
            ip = code;
            if (const int resolved = ctlResolveDevice(libraryCommand, &ip)) {
                *status = std::max(*status, resolved);
                ip.clear();
            }
        }
        devices.append({code, ip});
    }
    return devices;
}

int runServe(const QStringList &words, bool once, bool intervalSet, const QString &interval)
{
    // Without --interval this is the service's default, in whole seconds; with it, 1 to 86400
    // seconds are accepted.
    int seconds = MachineRequestService::kDefaultIntervalMs / 1000;
    if (intervalSet) {
        bool number = false;
        seconds = interval.trimmed().toInt(&number);
        if (!number || seconds < 1 || seconds > 86400)
            return ctlUsageError(libraryCommand, QStringLiteral("--interval"),
                                 LibraryCommands::tr("应是 1 到 86400 之间的秒数"));
    }
    ProgramLibrary library;
    QStringList codes;
    if (words.isEmpty()) {
        if (const LibraryError error = library.database().devicesWithApprovals(&codes);
            error.failed())
            return failure(QString(), error);
    }
    if (const int status = deviceCodes(library, words, &codes))
        return status;
    // Watching every device with approvals for good: approvals given later are watched too.
    const bool following = words.isEmpty() && !once;
    // With no devices the command ends at once, unless it follows approvals, in which case devices
    // approved later are picked up by the follow timer.
    if (codes.isEmpty()) {
        ctlErr() << "velkorctl: library serve: " << LibraryCommands::tr("没有设备有批准的程序")
                 << '\n';
        ctlErr().flush();
        if (!following)
            return CtlExit::Ok;
    }
    int status = CtlExit::Ok;
    // The first resolution's status is kept, so a router-assigned device that cannot be found
    // makes the final status 3.
    QVector<MachineRequestService::Device> devices = serveDevices(codes, {}, &status);
    MachineRequestService service(ProgramLibrary::defaultFolder());
    // Each line is printed and flushed as the service emits it, so a log that follows the output
    // sees it at once.
    QObject::connect(
        &service, &MachineRequestService::line, [](const QString &device, const QString &text) {
            ctlOut() << ctlTerminalText(device) << '\t' << ctlTerminalText(text) << '\n';
            ctlOut().flush();
        });
    QEventLoop loop;
    QObject::connect(&service, &MachineRequestService::finished, &loop, &QEventLoop::quit);
    bool interrupted = false;
    CtlInterrupts interrupts;
    std::unique_ptr<QSocketNotifier> notifier;
    if (interrupts.isOpen()) {
        notifier = std::make_unique<QSocketNotifier>(interrupts.readEnd(), QSocketNotifier::Read);
        // The first interrupt disables the notifier and asks the service to stop; the loop ends on
        // finished.
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop, [&] {
            notifier->setEnabled(false);
            interrupted = true;
            // Each device in hand is finished first: a request being served gets its answer.
            service.stop();
        });
    }
    QTimer follow;
    if (following) {
        // Example: the default 10 s interval gives 10 × 1000 × 6 = 60000 ms, so approvals are
        // re-read once a minute.
        follow.setInterval(seconds * 1000 * kFollowApprovalsIntervals);
        // Addresses already found are passed back in, so re-reading approvals looks up only new
        // devices; resolution failures here do not change the exit status.
        QObject::connect(&follow, &QTimer::timeout, [&] {
            QStringList now;
            if (ProgramLibrary().database().devicesWithApprovals(&now).failed())
                return; // the next time, then
            int ignored = CtlExit::Ok;
            devices = serveDevices(now, devices, &ignored);
            service.setDevices(devices);
        });
        follow.start();
    }
    service.start(devices, seconds * 1000, once);
    // Checked because a quit emitted before exec() starts does not end a later exec().
    if (service.isRunning())
        loop.exec();
    // A service stopped on purpose (systemd, kill) ends as asked.
    if (interrupted)
        return CtlInterrupts::terminated() ? CtlExit::Ok : CtlExit::Interrupted;
    // Only --once reports devices it could not serve, as status 3.
    if (once && service.devicesInTrouble() > 0)
        status = std::max(status, kUnreachable);
    return status;
}

// Options are refused in stages: review's own options first, then release and serve, then the
// options only those two take, then per sub-command. Moving a check changes which options each
// sub-command accepts.
int runLibrary(const CtlArguments &args)
{
    const QString action = args.operands.value(0);
    if (action == QLatin1String("review")) {
        if (const int status = refuseOptions(
                args, {"message", "to", "json", "dry-run", "yes", "replace-modified"}))
            return status;
        return runReview(args);
    }
    if (const int status = refuseOptions(args, {"approve", "set-aside"}))
        return status;
    if (action == QLatin1String("pending")) {
        if (const int status =
                refuseOptions(args, {"message", "to", "dry-run", "yes", "replace-modified"}))
            return status;
        return runPending(args.operands.mid(1), args.isSet("json"));
    }
    if (action == QLatin1String("release")) {
        if (const int status = refuseOptions(args, {"message", "to", "once", "interval"}))
            return status;
        return runRelease(args);
    }
    if (action == QLatin1String("serve")) {
        if (const int status = refuseOptions(
                args, {"message", "to", "json", "dry-run", "yes", "replace-modified"}))
            return status;
        return runServe(args.operands.mid(1), args.isSet("once"), args.isSet("interval"),
                        args.value("interval"));
    }
    if (const int status = refuseOptions(args, {"once", "interval"}))
        return status;
    if (const int status = refuseOptions(args, {"dry-run", "yes", "replace-modified"}))
        return status;
    const QStringList rest = args.operands.mid(1);
    if (action == QLatin1String("add")) {
        if (const int status = refuseOptions(args, {"to", "json"}))
            return status;
        return runAdd(rest, args.value("message"));
    }
    if (action == QLatin1String("collect")) {
        if (const int status = refuseOptions(args, {"to", "json"}))
            return status;
        return runCollect(rest, args.value("message"));
    }
    if (action == QLatin1String("log")) {
        if (const int status = refuseOptions(args, {"message", "to"}))
            return status;
        if (rest.size() != 1)
            return ctlWrongArgumentCount(libraryCommand);
        return runLog(rest.at(0), args.isSet("json"));
    }
    if (action == QLatin1String("diff")) {
        // Set before any option check, so even a refused option here returns diff's trouble status
        // 2 instead of the usual usage status.
        ctlSetOutputFailedStatus(kTrouble);
        if (refuseOptions(args, {"message", "to", "json"}) != CtlExit::Ok)
            return kTrouble;
        return runDiff(rest);
    }
    if (action == QLatin1String("approve")) {
        if (const int status = refuseOptions(args, {"message", "json"}))
            return status;
        return runApprove(rest, args.value("to"));
    }
    if (action == QLatin1String("withdraw")) {
        if (const int status = refuseOptions(args, {"message", "to", "json"}))
            return status;
        return runWithdraw(rest);
    }
    if (action == QLatin1String("status")) {
        if (const int status = refuseOptions(args, {"message", "to"}))
            return status;
        return runStatus(rest, args.isSet("json"));
    }
    if (action == QLatin1String("group") || action == QLatin1String("ungroup")) {
        if (const int status = refuseOptions(args, {"message", "to", "json"}))
            return status;
        return action == QLatin1String("group") ? runGroup(rest) : runUngroup(rest);
    }
    // A missing sub-command gets the usage text alone; an unknown one is named.
    if (action.isEmpty())
        return ctlUsageError(libraryCommand);
    return ctlUsageError(libraryCommand, action, LibraryCommands::tr("不是 library 的子命令"));
}

} // namespace
