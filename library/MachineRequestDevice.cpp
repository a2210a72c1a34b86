/*
 * Runs one visit to one device: the status check, collection of copies changed at the machine, and
 * the serving of request files. visit first reports trouble once while it lasts. It then collects
 * copies that two visits in a row listed alike, and passes each new request file to serve. serve
 * reads the file, claims it in the library database, decides the answer, sends the approved
 * program through send when there is one, and writes the answer over the request through answer.
 * m_done, m_changed and m_notCollected carry listings from one visit to the next, while m_identity
 * is reset at each visit so answering asks the device at most once.
 */
#include "library/MachineRequestDevice.h"

#include "actions/CFileSend.h"
#include "journal/HostIdentity.h"
#include "library/LibraryDatabase.h"
#include "library/MachineCopyCollector.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramName.h"
#include "library/ProgramRelease.h"
#include "link/AnsweringDevice.h"
#include "link/CDirCommand.h"
#include "link/DevicePath.h"
#include "link/FatNames.h"
#include "link/ResultCode.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

using State = DeviceProgramStatus::State;
using Answer = MachineRequest::Answer;

// The code is stored upper-cased; code() returns that form.
MachineRequestDevice::MachineRequestDevice(const QString &libraryFolder, const QString &code,
                                           const QString &ip)
    : m_folder(libraryFolder), m_code(code.toUpper()), m_ip(ip)
{}

QString MachineRequestDevice::journalName(const QString &program, const QString &answer)
{
    // Not translated: every PC of a plant reads the same journal.
    return QStringLiteral("request:%1 %2").arg(program, answer);
}

bool MachineRequestDevice::visit(const MachineRequest &rules, const std::atomic<bool> &stop,
                                 const Say &say, LibraryDatabasePool &pool)
{
    // Returning true, "settled", keeps an unreachable device from being counted as waiting for a
    // second look.
    if (m_ip.isEmpty()) {
        const QString trouble = tr("没有地址，无法连接设备");
        if (trouble != m_trouble)
            say(trouble);
        m_trouble = trouble;
        return true;
    }
    DeviceProgramStatus::Report report = DeviceProgramStatus(pool).check(m_ip, m_code);
    if (!report.ok()) {
        // Told once while it lasts: a device that stays away does not fill the log.
        const QString trouble =
            report.error.failed() ? report.error.text() : ResultCode::text(report.code);
        if (trouble != m_trouble)
            say(trouble);
        m_trouble = trouble;
        return true;
    }
    // Recovery is told only when trouble was told before.
    if (!m_trouble.isEmpty())
        say(tr("设备又有应答了"));
    m_trouble.clear();
    // Reset on every visit, so answering() asks the device again, at most once, before this visit
    // reads or writes a file.
    m_identity = 0;
    QHash<QString, Listed> changed;
    // A copy seen at (120 bytes, time t) on one visit is only remembered; if the next visit lists
    // (120, t) again it is collected, and if it lists (130, t2) it is remembered anew and waits
    // again.
    for (DeviceProgramStatus::Program &program : report.programs) {
        // Bytes a revision already holds were collected (or added) before.
        if (program.state != State::Modified || program.deviceRevision != 0 ||
            program.path.isEmpty() || stop.load())
            continue;
        const QString key = ProgramName::key(program.path);
        const Listed listed{program.size, program.mtime};
        const auto seen = m_changed.constFind(key);
        if (seen != m_changed.cend() && *seen == listed && answering(say))
            collect(program, say);
        if (program.deviceRevision == 0)
            changed.insert(key, listed);
    }
    // False when any waiting copy was first listed, or listed differently, on this visit; with
    // nothing waiting it is true.
    bool settled = std::all_of(changed.keyBegin(), changed.keyEnd(), [&](const QString &key) {
        const auto seen = m_changed.constFind(key);
        return seen != m_changed.cend() && *seen == changed.value(key);
    });
    // Replaced whole, so copies that were collected or are gone from the listing are forgotten.
    m_changed = changed;
    for (const DeviceProgramStatus::Program &program : qAsConst(report.programs)) {
        if (stop.load())
            return settled;
        // Only files the status does not know as a program, and whose name matches a request
        // pattern, are candidates.
        if (program.state != State::Unknown || program.path.isEmpty() ||
            !rules.isRequestName(DevicePath::nameOf(program.path)))
            continue;
        const QString key = ProgramName::key(program.path);
        const auto done = m_done.constFind(key);
        // A file dealt with and still listed alike is not downloaded again.
        if (done != m_done.cend() && *done == Listed{program.size, program.mtime})
            continue;
        // Another device at this address: nothing is read, and the visit counts as settled.
        if (!answering(say))
            return true;
        // serve returns false only when the request waits for its program's changed copy to be
        // collected.
        if (!serve(rules, program, report, say))
            settled = false;
    }
    return settled;
}

void MachineRequestDevice::collect(DeviceProgramStatus::Program &program, const Say &say)
{
    const QString key = ProgramName::key(program.path);
    const Listed listed{program.size, program.mtime};
    const auto failed = m_notCollected.constFind(key);
    // A failed collection is not retried until the listing changes.
    if (failed != m_notCollected.cend() && *failed == listed)
        return;
    const MachineCopyCollector::Outcome outcome =
        MachineCopyCollector::collect(m_folder, m_ip, m_code, program.path);
    if (!outcome.ok) {
        m_notCollected.insert(key, listed);
        say(tr("未能从机床收回 %1：%2").arg(program.path, outcome.text));
        return;
    }
    m_notCollected.remove(key);
    // Written into the report's entry, so serve's waiting check and send's Modified case see the
    // copy as collected.
    program.deviceRevision = outcome.revision.number;
    say(tr("从机床收回 %1：%2").arg(program.path, outcome.text));
}

bool MachineRequestDevice::answering(const Say &say)
{
    if (m_identity == 0) {
        const AnsweringDevice::Verdict verdict = AnsweringDevice::confirm(m_ip, {m_code, {}});
        // Cached for the rest of the visit, whether the answer was yes or no.
        m_identity = verdict.isOk() ? 1 : -1;
        // Told once while it lasts, as a device that does not answer.
        if (!verdict.isOk() && verdict.text != m_otherDevice)
            say(verdict.text);
        m_otherDevice = verdict.isOk() ? QString() : verdict.text;
    }
    return m_identity > 0;
}

bool MachineRequestDevice::listNow(const QString &devicePath, DirEntry *entry)
{
    DirEntryList listing;
    const QString folder = DevicePath::folderOf(devicePath);
    // A path with no folder is listed from the root.
    if (CDirCommand(m_ip, folder.isEmpty() ? QStringLiteral("/") : folder)
            .listDir(&listing)
            .failed())
        return false;
    const DirEntry *found = FatNames::find(listing, DevicePath::nameOf(devicePath), false);
    if (!found)
        return false;
    *entry = *found;
    return true;
}

bool MachineRequestDevice::read(const QString &devicePath, QByteArray *bytes, QString *why)
{
    // The temporary folder and the downloaded file are removed when dir goes out of scope.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *why = ResultCode::text(ResultCode::LocalFile);
        return false;
    }
    const QString local = dir.filePath(QStringLiteral("request"));
    CFileSend download;
    // The request is journalled with its answer, not as a download of its own.
    download.setJournalled(false);
    download.setJobs({TransferJob(local, devicePath)}, m_ip, 1);
    download.setDeviceCode(m_code);
    download.start();
    download.wait();
    const TransferFailureList failures = download.failures();
    if (!failures.isEmpty()) {
        *why = ResultCode::text(failures.constFirst().code);
        return false;
    }
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = ResultCode::text(ResultCode::LocalFile);
        return false;
    }
    *bytes = file.read(MachineRequest::kMaxSize + 1);
    return true;
}

QString MachineRequestDevice::failureReason(const ProgramRelease::Outcome &outcome)
{
    // A few words the control can show; the log has the whole reason.
    if (outcome.done == ProgramRelease::Done::Held)
        return QStringLiteral("FILE CHANGED ON DISK");
    if (outcome.done == ProgramRelease::Done::Stopped)
        return QStringLiteral("SERVICE STOPPED");
    const Result &code = outcome.code;
    if (code.isDevice())
        return code.deviceNumber() == 28 ? QStringLiteral("DISK FULL")
                                         : QStringLiteral("DISK ERROR %1").arg(code.deviceNumber());
    if (code == ResultCode::NoReply || code == ResultCode::NotSent ||
        code == ResultCode::ConnectionReset || code == ResultCode::Stalled)
        return QStringLiteral("CONNECTION LOST");
    if (code == ResultCode::LocalUnreadable)
        return QStringLiteral("LIBRARY COPY DAMAGED");
    return QStringLiteral("TRANSFER ERROR %1").arg(code.code());
}

QString MachineRequestDevice::send(const QString &program,
                                   const DeviceProgramStatus::Report &report, QString *text)
{
    const auto found =
        std::find_if(report.programs.cbegin(), report.programs.cend(),
                     [&](const DeviceProgramStatus::Program &p) {
                         // Unknown entries are skipped, so the request file itself, or any other
                         // unknown file, is never taken as the program.
                         return p.state != State::Unknown &&
                                ProgramName::key(p.name) == ProgramName::key(program);
                     });
    if (found == report.programs.cend()) {
        // Approved since the status was read: the next visit sends it.
        *text = tr("批准在处理期间有变化，请在机床上重新请求");
        return MachineRequest::answerLine(Answer::Failed, program, 0, 0,
                                          QStringLiteral("TRY AGAIN"));
    }
    ProgramRelease::Item item;
    item.program = *found;
    // No Unknown entry can reach this switch because of the find above, so item.step is always set
    // by one of the other cases.
    switch (found->state) {
    case State::Missing:
        item.step = ProgramRelease::Step::Send;
        break;
    case State::Outdated:
    case State::Current:
        // Asked for again: the operator gets a fresh copy of the approved bytes.
        item.step = ProgramRelease::Step::Replace;
        break;
    case State::Modified:
        // Replaced only once its changes are in the library.
        if (found->deviceRevision == 0) {
            *text = tr("%1 在机床上已修改且未能收回，未替换").arg(found->path);
            return MachineRequest::answerLine(Answer::Failed, found->name, 0, 0,
                                              QStringLiteral("CHANGED AT MACHINE"));
        }
        item.step = ProgramRelease::Step::ReplaceModified;
        break;
    case State::Unknown:
        break;
    }
    ProgramRelease::Plan plan;
    plan.device = m_code;
    plan.ip = m_ip;
    plan.code = ResultCode::Ok;
    plan.items = {item};
    ProgramRelease release(m_folder);
    // A single-item plan is released; an empty result falls back to a default Outcome and gives a
    // FAILED answer.
    const QVector<ProgramRelease::Outcome> outcomes = release.release(plan);
    const ProgramRelease::Outcome outcome =
        outcomes.isEmpty() ? ProgramRelease::Outcome() : outcomes.constFirst();
    *text = outcome.text;
    if (outcome.done == ProgramRelease::Done::Sent)
        return MachineRequest::answerLine(Answer::Sent, found->name, found->approvedRevision,
                                          QDateTime::currentMSecsSinceEpoch());
    return MachineRequest::answerLine(Answer::Failed, found->name, 0, 0, failureReason(outcome));
}

bool MachineRequestDevice::answer(const DeviceProgramStatus::Program &request,
                                  const QString &program, const QString &line, QString *why)
{
    // The request must still be there as it was listed: a file saved anew meanwhile is
    // another request, never overwritten by this answer.
    DirEntry now;
    // A file of the same name but a different size or time is a new request, so it is left
    // untouched.
    if (!listNow(request.path, &now) || now.size != request.size || now.mtime != request.mtime) {
        *why = tr("请求在处理期间已改动，未回复");
        return false;
    }
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("answer"));
    QFile file(local);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(MachineRequest::answerFile(line)) < 0 || !file.flush()) {
        *why = ResultCode::text(ResultCode::LocalFile);
        return false;
    }
    file.close();
    CFileSend upload;
    upload.setJobs({TransferJob(local, request.path)}, m_ip, 0);
    upload.setDeviceCode(m_code);
    // The upload is verified by content, and journalled under "request:" with the program and the
    // answer line.
    upload.setVerifyMode(UploadVerifier::Mode::Content);
    upload.setJournalLocalName(journalName(program, line));
    upload.start();
    upload.wait();
    const TransferFailureList failures = upload.failures();
    const JournalRecordList records = upload.records();
    // Success needs no failure and a last journal record with result 0; with no reported failure
    // otherwise, the reason given is Cancelled.
    if (!failures.isEmpty() || records.isEmpty() || records.constLast().resultCode != 0) {
        *why = ResultCode::text(failures.isEmpty() ? Result(ResultCode::Cancelled)
                                                   : failures.constFirst().code);
        return false;
    }
    return true;
}

bool MachineRequestDevice::serve(const MachineRequest &rules,
                                 const DeviceProgramStatus::Program &request,
                                 const DeviceProgramStatus::Report &report, const Say &say)
{
    const QString key = ProgramName::key(request.path);
    const Listed listed{request.size, request.mtime};
    // An oversized file is remembered without being read, so it is never downloaded.
    if (request.size > MachineRequest::kMaxSize) {
        m_done.insert(key, listed);
        return true;
    }
    QByteArray bytes;
    QString why;
    // Nothing is remembered on a read failure, so the next visit tries again.
    if (!read(request.path, &bytes, &why)) {
        say(tr("无法读取机床请求 %1：%2").arg(request.path, why));
        return true;
    }
    const QString program = rules.programAsked(bytes);
    // With the default forms an earlier answer such as "(SENT ...)" names no program, so it
    // settles here.
    if (program.isEmpty()) {
        // An answer given before, or a program that asks for nothing.
        m_done.insert(key, listed);
        return true;
    }
    // Its copy changed at the machine is collected first, once it stands still: the request
    // waits for a later visit meanwhile.
    const bool waiting =
        std::any_of(report.programs.cbegin(), report.programs.cend(),
                    [&](const DeviceProgramStatus::Program &p) {
                        // A copy whose collection already failed does not hold the request back;
                        // send then answers it FAILED as changed at the machine.
                        return p.state == State::Modified && p.deviceRevision == 0 &&
                               ProgramName::key(p.name) == ProgramName::key(program) &&
                               !m_notCollected.contains(ProgramName::key(p.path));
                    });
    if (waiting)
        return false;
    ProgramLibrary library(m_folder);
    LibraryDatabase &database = library.database();
    LibraryDatabase::MachineRequest claim;
    claim.device = m_code;
    claim.devicePath = request.path;
    // The claim carries the request's content hash, listing time, program and this PC, so that
    // only one service among those watching wins it.
    claim.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    claim.mtime = request.mtime;
    claim.program = program;
    claim.timeMs = QDateTime::currentMSecsSinceEpoch();
    claim.hostId = HostIdentity::thisPc();
    claim.hostName = QSysInfo::machineHostName();
    bool claimed = false;
    QString takenBy;
    // A database error leaves the file unremembered, so it is claimed again on a later visit.
    if (const LibraryError error = database.claimRequest(claim, &claimed, &takenBy);
        error.failed()) {
        say(tr("机床请求 %1（%2）：%3").arg(program, request.path, error.text()));
        return true;
    }
    // Remembered once the claim went through, whether this service won it or another did.
    m_done.insert(key, listed);
    if (!claimed) {
        say(tr("机床请求 %1（%2）：已由 %3 上的服务处理").arg(program, request.path, takenBy));
        return true;
    }
    QVector<LibraryDatabase::Approved> approved;
    LibraryError error = database.approvedFor(m_code, &approved);
    bool known = false;
    // isProgram is asked only when approvedFor succeeded; either error gives a LIBRARY ERROR
    // answer.
    if (!error.failed())
        error = database.isProgram(program, &known);
    QString line;
    QString text;
    const bool isApproved =
        std::any_of(approved.cbegin(), approved.cend(), [&](const LibraryDatabase::Approved &a) {
            return ProgramName::key(a.program) == ProgramName::key(program);
        });
    if (error.failed()) {
        text = error.text();
        line = MachineRequest::answerLine(Answer::Failed, program, 0, 0,
                                          QStringLiteral("LIBRARY ERROR"));
    } else if (isApproved) {
        line = send(program, report, &text);
    } else if (known) {
        text = tr("未批准用于这台设备");
        line = MachineRequest::answerLine(Answer::NotApproved, program);
    } else {
        text = tr("未知程序");
        line = MachineRequest::answerLine(Answer::Unknown, program);
    }
    // If the answer cannot be written, the claim stays taken and m_done keeps the request's
    // listing, so it is not served again while it stays the same.
    if (!answer(request, program, line, &why)) {
        say(tr("机床请求 %1（%2）：%3；未能回复：%4").arg(program, request.path, text, why));
        return true;
    }
    // Its answer is known by its listing: not read again.
    DirEntry now;
    // The answer's own listing is remembered so the next visit skips it; if listing fails, the
    // answer is read once and settles as naming no program.
    if (listNow(request.path, &now))
        m_done.insert(key, Listed{now.size, now.mtime});
    database.answerRequest(claim, line);
    say(tr("机床请求 %1（%2）：%3；已回复 %4").arg(program, request.path, text, line));
    return true;
}
