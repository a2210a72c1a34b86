/*
 * Plans and carries out putting approved program revisions on one device. plan confirms the
 * answering device, reads DeviceProgramStatus and turns each program's state into a step; confirm
 * lets the user turn a held modified copy into a replacement by naming its path. release confirms
 * the device again, then for each writing item send gets the approved bytes locally, checks that
 * the device still matches the plan, collects a machine-changed copy the library lacks, and
 * uploads with content verification. stop sets a flag the loops and read-backs poll, and cancels
 * the transfer in flight under m_sendMutex.
 */
#include "library/ProgramRelease.h"

#include "actions/CFileSend.h"
#include "library/ContentStore.h"
#include "library/MachineCopyCollector.h"
#include "library/ProgramLibrary.h"
#include "link/AnsweringDevice.h"
#include "link/CDirCommand.h"
#include "link/ContentHash.h"
#include "link/DevicePath.h"
#include "link/FatNames.h"
#include "link/ReadBack.h"
#include "link/ResultCode.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QTemporaryDir>

using State = DeviceProgramStatus::State;

ProgramRelease::ProgramRelease(const QString &libraryFolder) : m_folder(libraryFolder) {}

ProgramRelease::~ProgramRelease() = default;

QString ProgramRelease::Item::devicePath() const
{
    // A missing program has no device path yet, so its folder and name are joined directly: folder
    // "/PROG/" and name "O1234" give "/PROG/O1234", the same joining asPlanned uses.
    return program.path.isEmpty() ? program.folder + program.name : program.path;
}

int ProgramRelease::Plan::writes() const
{
    // The number of items that write, used by release as the progress total.
    int count = 0;
    for (const Item &item : items)
        count += item.writes() ? 1 : 0;
    return count;
}

bool ProgramRelease::Plan::confirm(const QString &devicePath)
{
    for (Item &item : items) {
        // Only held or already confirmed modified copies match, compared case-insensitively by
        // path. The first match becomes ReplaceModified; false means no such item has that path.
        if ((item.step == Step::HoldModified || item.step == Step::ReplaceModified) &&
            item.program.path.compare(devicePath, Qt::CaseInsensitive) == 0) {
            item.step = Step::ReplaceModified;
            return true;
        }
    }
    return false;
}

QString ProgramRelease::journalName(const QString &program, int revision)
{
    // Not translated: every PC of a plant reads the same journal.
    return QStringLiteral("library:%1 r%2").arg(program).arg(revision);
}

QString ProgramRelease::stepText(const Item &item)
{
    const DeviceProgramStatus::Program &p = item.program;
    const QString approved = QStringLiteral("r%1").arg(p.approvedRevision);
    // Empty when the device's copy matches no revision in the library.
    const QString held =
        p.deviceRevision > 0 ? QStringLiteral("r%1").arg(p.deviceRevision) : QString();
    switch (item.step) {
    case Step::Send:
        return tr("发送 %1 %2 到 %3（缺少）").arg(p.name, approved, item.devicePath());
    case Step::Replace:
        return tr("用 %1 %2 替换 %3（设备上是 %4，版本较旧）")
            .arg(p.name, approved, item.devicePath(), held);
    case Step::ReplaceModified:
        return tr("用 %1 %2 替换 %3（机床上已修改，已确认替换）")
            .arg(p.name, approved, item.devicePath());
    case Step::HoldModified:
        // Collected already: replacing it loses nothing.
        if (p.deviceRevision > 0)
            return tr("保留 %1：机床上已修改，程序库中已有它（%2 %3）；要替换请按名称确认")
                .arg(item.devicePath(), p.name, held);
        return tr("保留 %1：机床上已修改；要替换请按名称确认").arg(item.devicePath());
    case Step::Current:
        return tr("%1 %2：已是批准版本").arg(item.devicePath(), approved);
    case Step::Unknown:
        return tr("不动 %1：不在程序库中").arg(item.devicePath());
    }
    return QString();
}

ProgramRelease::Plan ProgramRelease::plan(const QString &ip, const QString &code)
{
    Plan plan;
    plan.device = code;
    plan.ip = ip;
    // Starts as Ok and is overwritten by the device check or the status report below.
    plan.code = ResultCode::Ok;
    // The device that answers must be the catalogued one before its files are read.
    const AnsweringDevice::Verdict answering = AnsweringDevice::confirm(ip, {code, {}});
    // A refusal returns a plan with no items, so nothing can be written to the wrong device.
    if (!answering.isOk()) {
        plan.code = answering.result;
        plan.problem = answering.text;
        return plan;
    }
    ProgramLibrary library(m_folder);
    const DeviceProgramStatus::Report report =
        DeviceProgramStatus(library.database()).check(ip, code);
    plan.code = report.code;
    plan.error = report.error;
    if (!report.ok()) {
        // A library error's text is preferred; otherwise the report's result code is turned into
        // text.
        plan.problem = report.error.failed() ? report.error.text() : ResultCode::text(report.code);
        return plan;
    }
    for (const DeviceProgramStatus::Program &program : report.programs) {
        Item item;
        item.program = program;
        // Each state maps to one step; only HoldModified can later change, through confirm.
        switch (program.state) {
        case State::Missing:
            item.step = Step::Send;
            break;
        case State::Outdated:
            item.step = Step::Replace;
            break;
        case State::Modified:
            item.step = Step::HoldModified;
            break;
        case State::Current:
            item.step = Step::Current;
            break;
        case State::Unknown:
            item.step = Step::Unknown;
            break;
        }
        plan.items.append(item);
    }
    return plan;
}

void ProgramRelease::stop()
{
    // The flag is set before the lock is taken. send and collectFirst publish their transfer under
    // the same lock and then read the flag, so a stop either cancels the published transfer or is
    // seen before that transfer starts.
    m_stop.store(true);
    QMutexLocker lock(&m_sendMutex);
    if (m_send)
        m_send->cancel();
}

bool ProgramRelease::asPlanned(const QString &ip, const Item &item, QString *why)
{
    const DeviceProgramStatus::Program &p = item.program;
    DirEntryList listing;
    const Result listed = CDirCommand(ip, p.folder).listDir(&listing);
    // Device results 2 and 20 count as noFolder: the listing stays empty, and the checks below go
    // on as for an empty folder.
    const bool noFolder =
        listed.isDevice() && (listed.deviceNumber() == 2 || listed.deviceNumber() == 20);
    if (listed.failed() && !noFolder) {
        *why = ResultCode::text(listed);
        return false;
    }
    if (p.path.isEmpty()) {
        // A program planned as missing must still be missing; any file found under its name means
        // it appeared after the preview and is left alone.
        if (const DirEntry *now = FatNames::find(listing, p.name, false)) {
            *why = tr("%1 在预览之后出现在设备上，保留，未发送").arg(p.folder + now->name);
            return false;
        }
        return true;
    }
    const DirEntry *now = FatNames::find(listing, DevicePath::nameOf(p.path), false);
    if (!now) {
        *why = tr("%1 在预览之后已不在设备上，未发送").arg(p.path);
        return false;
    }
    // Spelling, size and modification time must all equal what the preview saw, or the file is
    // held.
    if (p.folder + now->name != p.path || now->size != p.size || now->mtime != p.mtime) {
        *why = tr("%1 在预览之后有改动，保留，未替换").arg(p.path);
        return false;
    }
    // A change within the time's own tick keeps the time: then only the bytes tell.
    if (!p.sha256.isEmpty() &&
        !DeviceProgramStatus::settled(p.mtime, QDateTime::currentMSecsSinceEpoch())) {
        // The read-back polls the stop flag, so stop can end it; send then reports Stopped rather
        // than Held.
        const ReadBack::Outcome read = ReadBack(ip, [this] { return m_stop.load(); }).read(p.path);
        if (!read.ok()) {
            *why = ResultCode::text(read.code);
            return false;
        }
        if (read.sha256 != p.sha256) {
            *why = tr("%1 在预览之后有改动，保留，未替换").arg(p.path);
            return false;
        }
    }
    return true;
}

ProgramRelease::Outcome ProgramRelease::send(const Plan &plan, const Item &item)
{
    const DeviceProgramStatus::Program &p = item.program;
    // Starts as Failed with code Ok; each return below fills in the done value, code and text that
    // apply.
    Outcome outcome{plan.device,  p.name,         p.approvedRevision, item.devicePath(),
                    Done::Failed, ResultCode::Ok, QString()};
    // The approved bytes as stored, checked against their hash before any leaves.
    LibraryRevision approved;
    approved.program = p.name;
    approved.number = p.approvedRevision;
    approved.sha256 = p.approvedSha256;
    QString stored;
    // The approved bytes are made available and checked locally before the device is touched, so a
    // damaged library copy never leaves this PC.
    if (const LibraryError local = ProgramLibrary(m_folder).localFile(approved, &stored);
        local.failed()) {
        outcome.code = ResultCode::LocalUnreadable;
        outcome.text = local.text();
        return outcome;
    }
    QString why;
    if (!asPlanned(plan.ip, item, &why)) {
        outcome.done = m_stop.load() ? Done::Stopped : Done::Held;
        outcome.text = why;
        return outcome;
    }
    // A copy changed at the machine is never lost: the library has its bytes before it goes.
    if (item.step == Step::ReplaceModified && p.deviceRevision == 0) {
        const Done collected = collectFirst(plan, item, &outcome.collected, &why);
        if (collected != Done::Sent) {
            outcome.done = collected;
            // A stop carries the Cancelled code; held or failed collections keep code Ok and
            // explain themselves in the text.
            outcome.code =
                collected == Done::Stopped ? Result(ResultCode::Cancelled) : outcome.code;
            outcome.text = why;
            return outcome;
        }
    }
    CFileSend send;
    send.setJobs({TransferJob(stored, outcome.devicePath)}, plan.ip, 0);
    send.setDeviceCode(plan.device);
    send.setVerifyMode(UploadVerifier::Mode::Content);
    send.setJournalLocalName(journalName(p.name, p.approvedRevision));
    {
        QMutexLocker lock(&m_sendMutex);
        m_send = &send;
    }
    // A stop that came before the upload was published is seen here; one after, by it.
    if (!m_stop.load()) {
        send.start();
        send.wait();
    }
    {
        QMutexLocker lock(&m_sendMutex);
        m_send = nullptr;
    }
    const TransferFailureList failures = send.failures();
    const JournalRecordList records = send.records();
    // Counted as sent only when the transfer recorded a journal entry, the last entry's result is
    // 0, and there were no failures.
    const bool sent =
        !records.isEmpty() && records.constLast().resultCode == 0 && failures.isEmpty();
    if (sent) {
        outcome.done = Done::Sent;
        outcome.text = tr("已发送 %1 r%2 到 %3，已读回核对")
                           .arg(p.name)
                           .arg(p.approvedRevision)
                           .arg(outcome.devicePath);
        if (outcome.collected > 0)
            outcome.text =
                tr("机床上的副本已收回为 %1 r%2（待审核）；").arg(p.name).arg(outcome.collected) +
                outcome.text;
        return outcome;
    }
    if (send.isCancelled() || m_stop.load()) {
        outcome.done = Done::Stopped;
        outcome.code = ResultCode::Cancelled;
        outcome.text = tr("%1 未发送：已停止").arg(outcome.devicePath);
        return outcome;
    }
    // Not sent, not stopped and with no failure listed is reported as Cancelled.
    outcome.code = failures.isEmpty() ? Result(ResultCode::Cancelled) : failures.constFirst().code;
    outcome.text = tr("%1 未能发送：%2").arg(outcome.devicePath, ResultCode::text(outcome.code));
    return outcome;
}

QVector<ProgramRelease::Outcome> ProgramRelease::release(const Plan &plan, const Progress &progress)
{
    QVector<Outcome> outcomes;
    // The device is confirmed again only when something will be written, since a plan with no
    // writes touches nothing.
    const int total = plan.writes();
    int done = 0;
    bool wrongDevice = false;
    QString refusal;
    Result refused = ResultCode::Ok;
    if (total > 0) {
        // The device answering now must still be the catalogued one.
        const AnsweringDevice::Verdict answering =
            AnsweringDevice::confirm(plan.ip, {plan.device, {}});
        if (!answering.isOk()) {
            wrongDevice = true;
            refused = answering.result;
            refusal = answering.text;
        }
    }
    // Non-writing items produce no outcome. Progress is reported before each written item and once
    // at the end with an empty path: with three writes, (0,3,a), (1,3,b), (2,3,c) and then
    // (3,3,"").
    for (const Item &item : plan.items) {
        if (!item.writes())
            continue;
        if (progress)
            progress(done, total, item.devicePath());
        Outcome outcome;
        // A device that no longer answers as the catalogued one fails every writing item with the
        // same result and reason.
        if (wrongDevice) {
            outcome = {plan.device,
                       item.program.name,
                       item.program.approvedRevision,
                       item.devicePath(),
                       Done::Failed,
                       refused,
                       refusal};
        } else if (m_stop.load()) {
            outcome = {plan.device,
                       item.program.name,
                       item.program.approvedRevision,
                       item.devicePath(),
                       Done::Stopped,
                       ResultCode::Cancelled,
                       tr("%1 未发送：已停止").arg(item.devicePath())};
        } else {
            outcome = send(plan, item);
        }
        outcomes.append(outcome);
        ++done;
    }
    if (progress)
        progress(done, total, QString());
    return outcomes;
}

ProgramRelease::Done ProgramRelease::collectFirst(const Plan &plan, const Item &item, int *number,
                                                  QString *why)
{
    const DeviceProgramStatus::Program &p = item.program;
    // Every failure reason is prefixed with the path and reported as Failed, so send does not
    // replace the copy.
    const auto notCollected = [&](const QString &reason) {
        *why = tr("%1 未能收回到程序库，未替换：%2").arg(p.path, reason);
        return Done::Failed;
    };
    // The temporary folder and the downloaded copy are removed on return, after addMachineCopy has
    // stored the bytes.
    QTemporaryDir dir;
    if (!dir.isValid())
        return notCollected(ResultCode::text(ResultCode::LocalFile));
    const QString local = dir.filePath(QStringLiteral("copy"));
    CFileSend download;
    download.setJobs({TransferJob(local, p.path)}, plan.ip, 1);
    download.setDeviceCode(plan.device);
    // A copy for the library, not a download the user keeps.
    download.setJournalled(false);
    {
        QMutexLocker lock(&m_sendMutex);
        m_send = &download;
    }
    if (!m_stop.load()) {
        download.start();
        download.wait();
    }
    {
        QMutexLocker lock(&m_sendMutex);
        m_send = nullptr;
    }
    const TransferFailureList failures = download.failures();
    // A stop is checked before the failures, so a cancelled download is reported as Stopped rather
    // than as a failure.
    if (m_stop.load() || download.isCancelled()) {
        *why = tr("%1 未发送：已停止").arg(item.devicePath());
        return Done::Stopped;
    }
    if (!failures.isEmpty())
        return notCollected(ResultCode::text(failures.constFirst().code));
    // What was read must be what the plan saw: the copy the user agreed to replace.
    const QByteArray sha256 = ContentHash::ofFile(local);
    if (sha256.isEmpty())
        return notCollected(ResultCode::text(ResultCode::LocalUnreadable));
    // A copy changed since the preview is held, not collected: the user agreed to replace the
    // bytes the plan saw. When the plan recorded no hash, this check is skipped.
    if (!p.sha256.isEmpty() && sha256 != p.sha256) {
        *why = tr("%1 在预览之后有改动，保留，未替换").arg(p.path);
        return Done::Held;
    }
    LibraryRevision revision;
    bool added = false;
    const LibraryError error = ProgramLibrary(m_folder).addMachineCopy(
        local, p.name, plan.device, MachineCopyCollector::commentFor(plan.device), &revision,
        &added);
    if (error.failed())
        return notCollected(error.text());
    *number = revision.number;
    return Done::Sent;
}
