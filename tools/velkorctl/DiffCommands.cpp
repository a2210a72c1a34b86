// velkorctl diff: compares a device copy of a file with a local file, as diff does.
#include "CtlArguments.h"
#include "CtlCommand.h"
#include "CtlInterrupts.h"

#include "edit/CopyComparison.h"
#include "edit/DeviceCopyReader.h"
#include "edit/LineDiff.h"
#include "link/CDirCommand.h"
#include "link/CUdiskLink.h"
#include "link/DevicePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <algorithm>
#include <memory>
#include <unistd.h>

namespace {

// Exit statuses of diff: 0 same, 1 different, 2 trouble; and one more of our own.
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;
constexpr int kUnreachable = 3;

int runDiff(const CtlArguments &args);

const CtlCommand diffCommand(
    "diff", "DEVICE DEVPATH LOCALFILE", {kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP(
        "CtlHelp",
        "compare the device file DEVPATH with LOCALFILE (- for standard input) and print a "
        "unified diff; exits 0 when they are the same, 1 when they differ, 2 on a usage or file "
        "error, 3 when the device cannot be reached"),
    runDiff, kUnreachable, kTrouble);

// The context of this file's texts in the catalogues.
struct DiffCommands
{
    Q_DECLARE_TR_FUNCTIONS(DiffCommands)
};

int trouble(const QString &operand, const QString &message)
{
    ctlFailure(diffCommand, operand, message);
    return kTrouble;
}

bool isUnreachable(const Result &code)
{
    return code == ResultCode::NotSent || code == ResultCode::NoReply ||
           code == ResultCode::ConnectionReset || code == ResultCode::Busy;
}

// The local side as the journal names it: absolute, or "-" for standard input.
QString journalledLocal(const QString &localPath)
{
    return localPath == QLatin1String("-")
               ? localPath
               : QDir::cleanPath(QFileInfo(localPath).absoluteFilePath());
}

int deviceFailure(const Result &code, const QString &ip, const QString &devicePath,
                  const QString &localPath, qint64 ms)
{
    DeviceCopyReader::journalCompare(ip, ctlDeviceCode(ip, !isUnreachable(code)), devicePath,
                                     journalledLocal(localPath), code, false, ms);
    ctlFailure(diffCommand, devicePath, code);
    return isUnreachable(code) ? kUnreachable : kTrouble;
}

// The local side: a file, or standard input for "-".
bool readLocal(const QString &localPath, QByteArray *contents)
{
    QFile local;
    const bool standardInput = localPath == QLatin1String("-");
    if (standardInput) {
        if (!local.open(STDIN_FILENO, QIODevice::ReadOnly))
            return false;
    } else {
        local.setFileName(localPath);
        if (QFileInfo(localPath).isDir() || !local.open(QIODevice::ReadOnly))
            return false;
    }
    *contents = local.readAll();
    return local.error() == QFileDevice::NoError;
}

int runDiff(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    if (args.size() != 3)
        return ctlWrongArgumentCount(diffCommand);
    const QString &ip = args.at(0);
    const QString &devicePath = args.at(1);
    const QString &localPath = args.at(2);
    if (!ctlIsIpv4(ip))
        return ctlNotAnAddress(diffCommand, ip);
    if (const int status = ctlCheckDevicePath(diffCommand, devicePath))
        return status;
    if (devicePath.endsWith(QLatin1Char('/')))
        return ctlNotADeviceFile(diffCommand, devicePath);

    QByteArray localCopy;
    if (!readLocal(localPath, &localCopy))
        return trouble(localPath, ResultCode::text(ResultCode::LocalUnreadable));

    // One listing first: an unreachable device or a missing file is told at once, before
    // the transfer worker spends its retries on them.
    const QString name = DevicePath::nameOf(devicePath);
    DirEntryList listing;
    QElapsedTimer clock;
    clock.start();
    const Result listed = CDirCommand(ip, DevicePath::folderOf(devicePath)).listDir(&listing);
    if (listed.failed())
        return deviceFailure(listed, ip, devicePath, localPath, clock.elapsed());
    const bool found = std::any_of(listing.cbegin(), listing.cend(), [&](const DirEntry &entry) {
        return !entry.isDir && entry.name == name;
    });
    if (!found)
        return trouble(devicePath, DiffCommands::tr("设备上没有这个文件"));

    CtlInterrupts interrupts;
    DeviceCopyReader reader;
    QEventLoop loop;
    Result readCode = ResultCode::NoReply;
    bool interrupted = false;
    std::unique_ptr<QSocketNotifier> interruptNotifier;
    if (interrupts.readEnd() >= 0) {
        interruptNotifier.reset(new QSocketNotifier(interrupts.readEnd(), QSocketNotifier::Read));
        QObject::connect(interruptNotifier.get(), &QSocketNotifier::activated, &loop, [&] {
            interrupted = true;
            loop.quit();
        });
    }
    QObject::connect(&reader, &DeviceCopyReader::finished, &loop, [&](const Result &code) {
        readCode = code;
        loop.quit();
    });
    reader.start(ip, devicePath);
    loop.exec();
    if (interrupted)
        return ctlInterrupted(diffCommand); // the reader's end removes its partial copy
    if (readCode != ResultCode::Ok)
        return deviceFailure(readCode, ip, devicePath, localPath, clock.elapsed());

    const QByteArray deviceCopy = reader.data();
    // The labels are names from a device and a file system: escaped for the terminal.
    const QString deviceLabel = ctlTerminalText(ip + QLatin1Char(':') + devicePath);
    const QString localLabel = ctlTerminalText(localPath);
    const CopyComparison comparison(deviceCopy, localCopy);
    DeviceCopyReader::journalCompare(ip, ctlDeviceCode(ip), devicePath, journalledLocal(localPath),
                                     ResultCode::Ok, comparison.isSame(), clock.elapsed());
    if (comparison.isSame())
        return CtlExit::Ok;
    if (comparison.isBinary()) {
        ctlOut() << "Binary files " << deviceLabel << " and " << localLabel << " differ at byte "
                 << comparison.firstDifference() << '\n';
    } else {
        // Bytes as they are: the files' own encoding, not the terminal's; and in pieces, as
        // the listing of two long programs is as long as both.
        LineDiff(deviceCopy, localCopy)
            .writeUnified(deviceLabel, localLabel,
                          [](const QByteArray &piece) { ctlWriteRaw(piece); });
    }
    return kDifferent;
}

} // namespace
