// velkorctl ls, rm, mv, mkdir, touch, mode, replug: one command object per call, as the
// browser uses them; each that changes the device is journalled.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "link/CDirCommand.h"
#include "link/DeletionKind.h"
#include "link/DevicePath.h"
#include "link/FatNames.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace {

int runLs(const CtlArguments &args);
int runRm(const CtlArguments &args);
int runMv(const CtlArguments &args);
int runMkdir(const CtlArguments &args);
int runTouch(const CtlArguments &args);
int runMode(const CtlArguments &args);
int runReplug(const CtlArguments &args);

const CtlCommand lsCommand(
    "ls", "DEVICE PATH",
    {{"R,recursive", nullptr,
      QT_TRANSLATE_NOOP("CtlHelp", "list the folders inside as well, each entry named by its path "
                                   "below PATH (\"SUB/O1234\")")},
     kCtlJsonOption,
     kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP("CtlHelp",
                      "list a device folder, one entry a line: d or f, size in bytes, mtime "
                      "(- for an entry without a time) and name, separated by tabs, in the "
                      "device's order; --json prints {version, entries: [{name, dir, size, "
                      "mtime}]}, mtime null for an entry without a time"),
    runLs);
const CtlCommand rmCommand(
    "rm", "DEVICE PATH...", {kCtlJsonOption, kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP("CtlHelp", "delete files and folders in one request; a PATH ending in / is a "
                                 "folder (\"/NC/OLD/\"), any other PATH a file; the root folder / "
                                 "is refused; --json prints {version, files: [{path, size, sha256, "
                                 "result, result_code}]}, every path with the request's result"),
    runRm);
const CtlCommand mvCommand(
    "mv", "DEVICE OLD NEW", {kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP("CtlHelp", "rename a file or folder (full paths); refused when NEW exists "
                                 "(whatever its case)"),
    runMv);
const CtlCommand mkdirCommand("mkdir", "DEVICE PATH", {kCtlReplyTimeoutOption},
                              QT_TRANSLATE_NOOP("CtlHelp",
                                                "create a folder (a missing trailing / is added)"),
                              runMkdir);
const CtlCommand touchCommand(
    "touch", "DEVICE PATH", {kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP("CtlHelp", "create an empty file (PATH must not end in /); refused when PATH "
                                 "exists (whatever its case), which is left as it is"),
    runTouch);
const CtlCommand modeCommand(
    "mode", "DEVICE 1|0|-1", {kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP("CtlHelp", "set the U-disk mode and print the mode now in force; exits 1 "
                                 "when the device stays in another mode"),
    runMode);
const CtlCommand replugCommand(
    "replug", "DEVICE",
    {{"force", nullptr, QT_TRANSLATE_NOOP("CtlHelp", "re-plug even while the disk is in use")},
     kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP("CtlHelp", "simulate re-plugging the emulated disk; a busy device is only "
                                 "re-plugged with --force"),
    runReplug);

// The context of this file's texts in the catalogues.
struct LinkCommands
{
    Q_DECLARE_TR_FUNCTIONS(LinkCommands)
};

// Checks the argument count and the address; returns CtlExit::Ok when both are right.
int checkArgs(const CtlCommand &command, const QStringList &args, int least, int most)
{
    if (args.size() < least || (most >= 0 && args.size() > most))
        return ctlWrongArgumentCount(command);
    if (!ctlIsIpv4(args.first()))
        return ctlNotAnAddress(command, args.first());
    return CtlExit::Ok;
}

// CtlExit::Ok, or Failed after saying what became of operand.
int finish(const CtlCommand &command, const QString &operand, const Result &result)
{
    return result == ResultCode::Ok ? CtlExit::Ok : ctlFailure(command, operand, result);
}

struct PathParts
{
    QString folder; // "/NC/"
    QString name;   // "O1234", or "SUB" for "/NC/SUB/"
};

PathParts partsOf(QString path)
{
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1); // the folder "/NC/SUB/" as the entry SUB of "/NC/"
    return {DevicePath::folderOf(path), DevicePath::nameOf(path)};
}

// "/", "//": the device's root folder, which holds everything on it.
bool isRoot(const QString &path)
{
    return !path.isEmpty() && path.count(QLatin1Char('/')) == path.size();
}

// Whether path lies inside the folder (or is the folder itself), as FAT compares names.
bool isInside(const QString &path, QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString candidate = path;
    if (!candidate.endsWith(QLatin1Char('/')))
        candidate += QLatin1Char('/');
    return candidate.startsWith(folder, Qt::CaseInsensitive);
}

// The name of the file or folder that stands at path, whatever its case (FAT storage holds
// "O1234" and "o1234" as one), or an empty name; a listing that fails comes back as it is.
// An empty file or a rename onto it would replace a program without a word.
Result entryAt(const QString &ip, const QString &path, QString *name)
{
    const PathParts parts = partsOf(path);
    DirEntryList entries;
    const Result listed = CDirCommand(ip, parts.folder).listDir(&entries);
    if (listed.failed())
        return listed;
    const DirEntry *entry = FatNames::find(entries, parts.name, false);
    if (!entry)
        entry = FatNames::find(entries, parts.name, true);
    *name = entry ? entry->name : QString();
    return ResultCode::Ok;
}

// A deletion takes whatever stands at its path: refused where the folder's listing shows an
// entry of the other kind under that name. *otherOnly: no entry of the kind asked for is there.
Result deletionKind(const QString &ip, const QString &path, bool *otherOnly)
{
    const PathParts parts = partsOf(path);
    DirEntryList entries;
    const Result listed = CDirCommand(ip, parts.folder).listDir(&entries);
    if (listed.failed())
        return listed;
    const bool folder = path.endsWith(QLatin1Char('/'));
    const Result kind = DeletionKind::check(entries, parts.name, folder);
    *otherOnly = kind.failed() && DeletionKind::check(entries, parts.name, !folder).isOk();
    return kind;
}

// A rename onto another entry replaces it: refused. Renaming an entry to another case of its
// own name is no replacement.
Result renameTarget(const QString &ip, const QString &from, const QString &to)
{
    QString existing;
    const Result listed = entryAt(ip, to, &existing);
    if (listed.failed() || existing.isEmpty())
        return listed;
    const PathParts source = partsOf(from);
    const bool itself = source.folder.compare(partsOf(to).folder, Qt::CaseInsensitive) == 0 &&
                        existing.compare(source.name, Qt::CaseInsensitive) == 0;
    return itself ? Result(ResultCode::Ok) : Result(ResultCode::NameExists);
}

// How deep ls -R follows folders: deeper than any real tree, short of a loop.
constexpr int kMaxListDepth = 32;

// Lists folder (and with recursive the folders inside) into entries, each named by its path
// below the folder first listed (prefix); false after saying why not.
bool listTree(const QString &ip, const QString &folder, const QString &prefix, bool recursive,
              int depth, DirEntryList *entries)
{
    DirEntryList listing;
    const Result result = CDirCommand(ip, folder).listDir(&listing);
    if (result != ResultCode::Ok) {
        ctlFailure(lsCommand, folder, result);
        return false;
    }
    for (DirEntry entry : qAsConst(listing)) {
        const QString name = entry.name;
        entry.name = prefix + name;
        entries->append(entry);
        if (!recursive || !entry.isDir)
            continue;
        if (depth >= kMaxListDepth) {
            ctlFailure(lsCommand, folder + name, Result(ResultCode::TooDeep));
            return false;
        }
        if (!listTree(ip, folder + name + QLatin1Char('/'), entry.name + QLatin1Char('/'), true,
                      depth + 1, entries))
            return false;
    }
    return true;
}

int runLs(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    if (const int status = checkArgs(lsCommand, args, 2, 2))
        return status;
    if (const int status = ctlCheckDevicePath(lsCommand, args.at(1)))
        return status;
    QString folder = args.at(1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    DirEntryList entries;
    if (!listTree(args.at(0), given.isSet("recursive") ? folder : args.at(1), QString(),
                  given.isSet("recursive"), 0, &entries))
        return CtlExit::Failed;
    if (given.isSet("json")) {
        QJsonArray array;
        for (const DirEntry &entry : qAsConst(entries)) {
            array.append(
                QJsonObject{{QStringLiteral("name"), entry.name},
                            {QStringLiteral("dir"), entry.isDir != 0},
                            {QStringLiteral("size"), qint64(entry.size)},
                            {QStringLiteral("mtime"),
                             entry.mtime ? QJsonValue(qint64(entry.mtime)) : QJsonValue()}});
        }
        ctlPrintJson({{QStringLiteral("entries"), array}});
        return CtlExit::Ok;
    }
    QTextStream &out = ctlOut();
    for (const DirEntry &entry : qAsConst(entries)) {
        // Escaped: a TAB or line feed in a name must not add a column or a line.
        out << (entry.isDir ? 'd' : 'f') << '\t' << entry.size << '\t'
            << (entry.mtime ? QString::number(entry.mtime) : QStringLiteral("-")) << '\t'
            << ctlTerminalText(entry.name) << '\n';
    }
    out.flush();
    return CtlExit::Ok;
}

// What rm says when the device holds only the other kind under the name: how to name it.
QString kindHint(const QString &path, const Result &mismatch, bool otherOnly)
{
    if (!otherOnly)
        return ctlResultText(mismatch);
    const QString hint = path.endsWith(QLatin1Char('/'))
                             ? LinkCommands::tr("要删除文件，请去掉路径末尾的 /。")
                             : LinkCommands::tr("要删除文件夹，请在路径末尾加 /：%1/").arg(path);
    return ctlResultText(mismatch, hint);
}

int runRm(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    if (const int status = checkArgs(rmCommand, args, 2, -1))
        return status;
    for (int i = 1; i < args.size(); ++i) {
        if (const int status = ctlCheckDevicePath(rmCommand, args.at(i)))
            return status;
        // As rm(1) keeps /: the whole storage is never one typo away.
        if (isRoot(args.at(i)))
            return ctlUsageError(
                rmCommand, args.at(i),
                LinkCommands::tr("不会删除设备的根文件夹；请给出其中要删除的条目"));
    }
    for (int i = 1; i < args.size(); ++i) {
        // A folder that cannot be listed is left to the deletion's own answer.
        bool otherOnly = false;
        const Result kind = deletionKind(args.at(0), args.at(i), &otherOnly);
        if (kind == ResultCode::KindMismatch)
            return ctlFailure(rmCommand, args.at(i), kindHint(args.at(i), kind, otherOnly));
    }
    const Result result = ctlDeviceActions(args.at(0)).remove(args.mid(1));
    QJsonArray files;
    for (int i = 1; i < args.size(); ++i) {
        files.append(ctlFileResult(args.at(i), -1, QByteArray(), result.code(),
                                   result.failed() ? ResultCode::text(result) : QString()));
    }
    if (given.isSet("json"))
        ctlPrintJson({{QStringLiteral("files"), files}});
    return finish(rmCommand, args.size() == 2 ? args.at(1) : QString(), result);
}

int runMv(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    if (const int status = checkArgs(mvCommand, args, 3, 3))
        return status;
    for (const QString &path : {args.at(1), args.at(2)}) {
        if (const int status = ctlCheckDevicePath(mvCommand, path))
            return status;
        if (isRoot(path))
            return ctlUsageError(mvCommand, LinkCommands::tr("根文件夹不能改名"));
    }
    // Renaming within one folder is no move, whatever the case of the names.
    const bool sameFolder =
        partsOf(args.at(1)).folder.compare(partsOf(args.at(2)).folder, Qt::CaseInsensitive) == 0;
    if (!sameFolder && isInside(args.at(2), args.at(1)))
        return ctlUsageError(mvCommand, LinkCommands::tr("文件夹不能移到它自己里面"));
    const Result target = renameTarget(args.at(0), args.at(1), args.at(2));
    if (target.failed())
        return finish(mvCommand, args.at(2), target);
    const Result result = ctlDeviceActions(args.at(0)).rename(args.at(1), args.at(2));
    return finish(mvCommand, args.at(1), result);
}

int runMkdir(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    if (const int status = checkArgs(mkdirCommand, args, 2, 2))
        return status;
    if (const int status = ctlCheckDevicePath(mkdirCommand, args.at(1)))
        return status;
    QString path = args.at(1);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    const Result result = ctlDeviceActions(args.at(0)).makeFolder(path);
    return finish(mkdirCommand, path, result);
}

int runTouch(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    if (const int status = checkArgs(touchCommand, args, 2, 2))
        return status;
    const QString &path = args.at(1);
    if (const int status = ctlCheckDevicePath(touchCommand, path))
        return status;
    if (path.endsWith(QLatin1Char('/')))
        return ctlNotADeviceFile(touchCommand, path);
    QString existing;
    const Result listed = entryAt(args.at(0), path, &existing);
    if (listed.failed())
        return finish(touchCommand, path, listed);
    if (!existing.isEmpty()) // an empty file would take its place
        return finish(touchCommand, path, ResultCode::NameExists);
    const Result result = ctlDeviceActions(args.at(0)).makeEmptyFile(path);
    return finish(touchCommand, path, result);
}

int runMode(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    if (const int status = checkArgs(modeCommand, args, 2, 2))
        return status;
    const QString &word = args.at(1);
    if (word != QLatin1String("1") && word != QLatin1String("0") && word != QLatin1String("-1"))
        return ctlUsageError(modeCommand, word, LinkCommands::tr("模式应是 1、0 或 -1"));
    const int mode = word.toInt();
    // -1 only asks which mode is in force: DeviceActions does not record it.
    const Result result = ctlDeviceActions(args.at(0)).setMode(mode);
    if (result.failed())
        return ctlFailure(modeCommand, word, result);
    ctlOut() << result.code() << '\n';
    ctlOut().flush();
    if (mode != -1 && result != mode) {
        return ctlFailure(modeCommand, word,
                          LinkCommands::tr("设备仍处于模式 %1").arg(result.code()));
    }
    return CtlExit::Ok;
}

int runReplug(const CtlArguments &args)
{
    if (const int status = checkArgs(replugCommand, args.operands, 1, 1))
        return status;
    const Result result = ctlDeviceActions(args.operands.at(0)).replug(args.isSet("force"));
    if (result == ResultCode::Busy) {
        return ctlFailure(replugCommand, QString(),
                          LinkCommands::tr("%1；U盘正在使用，加 --force 仍会重新插入")
                              .arg(ctlResultText(result)));
    }
    return finish(replugCommand, QString(), result);
}

} // namespace
