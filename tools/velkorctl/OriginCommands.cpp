// velkorctl origin: where a device copy came from, by its content.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "catalogue/CUdiskMgr.h"
#include "files/DeviceCopyOrigin.h"
#include "journal/JournalExport.h"
#include "library/LibraryOrigin.h"
#include "library/ProgramLibrary.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Exit statuses of origin: 0 a record matches, 1 none does, 2 usage; and, as diff, 3.
constexpr int kNoMatch = 1;
constexpr int kUnreachable = 3;

int runOrigin(const CtlArguments &args);

const CtlCommand originCommand(
    "origin", "DEVICE DEVPATH", {kCtlJsonOption, kCtlReplyTimeoutOption},
    QT_TRANSLATE_NOOP(
        "CtlHelp",
        "read the device file DEVPATH back, hash it and print the journal's uploads of the same "
        "bytes, oldest first: time, PC (host name, or id), action, local path and device (U-code, "
        "or address), separated by tabs; "
        "when the bytes are a revision of the program library, a line before them names the "
        "program and revision and its approval for the device (O1234 r3, approved for K7P by "
        "USER; approved for K7P (group LATHES) by USER when a group's approval holds); exits 0 "
        "when a "
        "record or a library revision matches, 1 when the copy matches nothing ever sent from "
        "this journal nor the library, 2 on a "
        "usage error, 3 when the device cannot be reached"),
    runOrigin, kUnreachable);

// Failures where the device gave no usable answer; runOrigin exits with kUnreachable (3) for these
// and with kNoMatch (1) for any other failed lookup, so a NoReply gives 3 while other failure
// codes give 1.
bool isUnreachable(const Result &code)
{
    return code == ResultCode::NotSent || code == ResultCode::NoReply ||
           code == ResultCode::ConnectionReset || code == ResultCode::Busy ||
           code == ResultCode::Stalled;
}

// The checks of the command line; CtlExit::Ok when it can run.
int checkOriginArgs(const QStringList &args)
{
    // Exactly two operands: the device address, then the path of the file on it.
    if (args.size() != 2)
        return ctlWrongArgumentCount(originCommand);
    if (!ctlIsIpv4(args.at(0)))
        return ctlNotAnAddress(originCommand, args.at(0));
    const QString &devicePath = args.at(1);
    if (const int status = ctlCheckDevicePath(originCommand, devicePath))
        return status;
    // A trailing / names a folder, and origin hashes a single file's bytes, so a folder path is
    // refused before the device is contacted.
    if (devicePath.endsWith(QLatin1Char('/')))
        return ctlNotADeviceFile(originCommand, devicePath);
    return CtlExit::Ok;
}

// The device the copy is on, by U-code: as the latest upload of these bytes recorded it, else
// the catalogued fixed-IP device at the address.
QString deviceCodeOf(const QString &ip, const DeviceCopyOrigin::Answer &answer)
{
    // Walked from the back, so the latest upload that names a U-code wins; records with an empty
    // code are skipped rather than ending the search.
    for (auto record = answer.uploads.crbegin(); record != answer.uploads.crend(); ++record) {
        if (!record->deviceCode.isEmpty())
            return record->deviceCode.toUpper();
    }
    // Only fixed-IP catalogue entries are trusted to sit at this address; the first one matching
    // gives the code, and with none the result is empty.
    for (const UdiskDevDef &entry : CUdiskMgr().loadCatalogue()) {
        if (entry.isStatic && entry.ip == ip)
            return entry.udiskUid.toUpper();
    }
    return QString();
}

// The device an upload went to, as its record names it: the U-code, else the address.
QString uploadDevice(const JournalRecord &record)
{
    if (!record.deviceCode.isEmpty())
        return record.deviceCode.toUpper();
    // "-" keeps the tab-separated device column from being empty when a record names neither a
    // U-code nor an address.
    return record.deviceAddress.isEmpty() ? QStringLiteral("-") : record.deviceAddress;
}

void printAnswer(const QString &devicePath, const DeviceCopyOrigin::Answer &answer,
                 const LibraryOrigin::Answer &library, bool json)
{
    // In JSON, absent values become null: device when empty, approved_rev and approved_by unless
    // approvedRevision > 0, and group only when an approval holds and the group is non-empty.
    if (json) {
        QJsonArray revisions;
        for (const LibraryOrigin::Match &match : library.matches)
            revisions.append(QJsonObject{
                {QStringLiteral("name"), match.program},
                {QStringLiteral("revision"), match.revision},
                {QStringLiteral("device"), match.device.isEmpty() ? QJsonValue() : match.device},
                {QStringLiteral("approved_rev"),
                 match.approvedRevision > 0 ? QJsonValue(match.approvedRevision) : QJsonValue()},
                {QStringLiteral("approved_by"),
                 match.approvedRevision > 0 ? QJsonValue(match.approvedBy) : QJsonValue()},
                {QStringLiteral("group"), match.approvedRevision > 0 && !match.group.isEmpty()
                                              ? QJsonValue(match.group)
                                              : QJsonValue()},
                {QStringLiteral("text"), match.text()}});
        QJsonArray uploads;
        for (const JournalRecord &record : answer.uploads)
            uploads.append(JournalExport::toJson(record));
        ctlPrintJson(
            QJsonObject{{QStringLiteral("device_path"), devicePath},
                        {QStringLiteral("size"), answer.size},
                        {QStringLiteral("sha256"), QString::fromLatin1(answer.sha256.toHex())},
                        {QStringLiteral("uploads"), uploads},
                        {QStringLiteral("library"), revisions}});
        return;
    }
    // Text output puts library revision lines before the upload lines, matching the order the help
    // text promises.
    for (const LibraryOrigin::Match &match : library.matches)
        ctlOut() << ctlTerminalText(match.text()) << '\n';
    for (const JournalRecord &record : answer.uploads) {
        // Record times are shown in the local time zone, to the second, as the first tab-separated
        // column.
        ctlOut() << record.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                 << '\t' << ctlTerminalText(record.pcName()) << '\t'
                 << JournalRecord::actionName(record.action) << '\t'
                 << ctlTerminalText(record.localPath) << '\t'
                 << ctlTerminalText(uploadDevice(record)) << '\n';
    }
    ctlOut().flush();
}

int runOrigin(const CtlArguments &given)
{
    const QStringList &args = given.operands;
    const bool json = given.isSet("json");
    if (const int status = checkOriginArgs(args))
        return status;
    const QString &devicePath = args.at(1);
    // The lookup reads the file back from the device and hashes it; its answer carries size,
    // SHA-256, the matching uploads and whether the journal could be read.
    const DeviceCopyOrigin::Answer answer = DeviceCopyOrigin::lookUp(args.at(0), devicePath);
    if (answer.code.failed()) {
        ctlFailure(originCommand, devicePath, answer.code);
        return isUnreachable(answer.code) ? kUnreachable : kNoMatch;
    }
    // Without a readable journal, "nothing matches" could not be told apart from "nothing was
    // readable", so this fails instead of returning kNoMatch.
    if (!answer.journalRead)
        return ctlFailure(originCommand, QString(),
                          QCoreApplication::translate("CDlgOrigin", "无法读取传输日志。"));
    // The device code, possibly empty, tells the library lookup which device's approvals to report
    // for a matching revision.
    const LibraryOrigin::Answer library = LibraryOrigin::find(
        ProgramLibrary::defaultFolder(), answer.sha256, deviceCodeOf(args.at(0), answer));
    // A library error is reported but does not stop the command: journal uploads are still printed
    // and can still give exit 0.
    if (library.error.failed())
        ctlFailure(originCommand, QString(), library.error.text());
    printAnswer(devicePath, answer, library, json);
    // A match in either source, journal or library, is enough for exit 0.
    if (!answer.uploads.isEmpty() || !library.matches.isEmpty())
        return CtlExit::Ok;
    // The no-match explanation goes to stderr only in text mode; JSON output already shows it as
    // empty uploads and library arrays.
    if (!json) {
        ctlErr() << QCoreApplication::translate(
                        "CDlgOrigin",
                        "设备上的 %1（SHA-256 %2）与本电脑日志中的任何发送记录都不一致。")
                        .arg(ctlTerminalText(devicePath),
                             QString::fromLatin1(answer.sha256.toHex()))
                 << '\n';
        ctlErr().flush();
    }
    return kNoMatch;
}

} // namespace
