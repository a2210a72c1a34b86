/*
 * Sends each single command through its link class, times it with a QElapsedTimer and journals the
 * outcome under the code that m_codeOf gives for that outcome. Most commands go through
 * recorded(), which times one request and writes one record. remove() writes one record per path
 * for its single request, and setMode() leaves mode queries out of the journal. What the journal
 * write returns is ignored, so each method returns the command's own Result.
 */
#include "actions/DeviceActions.h"

#include "actions/CommandJournal.h"
#include "journal/DeviceCopies.h"
#include "link/CDelCommand.h"
#include "link/CModeCommand.h"
#include "link/CNewFileCommand.h"
#include "link/CRenameCommand.h"
#include "link/CReplugCommand.h"

#include <QElapsedTimer>

// A fixed code: the lambda ignores the outcome and gives deviceCode for every record.
DeviceActions::DeviceActions(const QString &address, const QString &deviceCode)
    : DeviceActions(address, [deviceCode](const Result &) { return deviceCode; })
{}

DeviceActions::DeviceActions(const QString &address, CodeOf codeOf)
    : m_address(address), m_codeOf(std::move(codeOf))
{}

Result DeviceActions::setMode(int mode)
{
    QElapsedTimer clock;
    clock.start();
    const Result result = CModeCommand(m_address).setUdiskMode(mode);
    // -1 only asks which mode is in force.
    if (mode >= 0)
        CommandJournal::writeMode(m_codeOf(result), m_address, mode, result, clock.elapsed());
    return result;
}

Result DeviceActions::remove(const QStringList &paths)
{
    QStringList lines;
    for (const QString &path : paths)
        lines.append(path + QLatin1Char('\n'));
    QElapsedTimer clock;
    clock.start();
    const Result deleted = CDelCommand(m_address, lines).deletePaths();
    // One request, one answer: every path of it shares the result and the time taken.
    const qint64 ms = clock.elapsed();
    // Asked once, after the answer, and shared by every record of the batch.
    const QString code = m_codeOf(deleted);
    for (const QString &path : paths)
        CommandJournal::write(JournalRecord::Action::Delete, code, m_address, path, deleted, ms);
    return deleted;
}

Result DeviceActions::rename(const QString &oldPath, const QString &newPath)
{
    // The record's path joins both names, for example "/a.nc -> /b.nc".
    return recorded(JournalRecord::Action::Rename, oldPath + QStringLiteral(" -> ") + newPath, [&] {
        const Result renamed = CRenameCommand(m_address).renamePath(oldPath, newPath);
        // Other bytes now stand under the new name than any upload put there.
        DeviceCopies().forgetEverywhere(newPath);
        return renamed;
    });
}

Result DeviceActions::makeFolder(const QString &path)
{
    return recorded(JournalRecord::Action::NewFolder, path,
                    [&] { return CNewFileCommand(m_address).makeFolder(path); });
}

Result DeviceActions::makeEmptyFile(const QString &path)
{
    return recorded(JournalRecord::Action::EmptyFile, path,
                    [&] { return CNewFileCommand(m_address).makeEmptyFile(path); });
}

Result DeviceActions::replug(bool force)
{
    // A re-plug names no path, so its record's path is empty.
    return recorded(JournalRecord::Action::Replug, QString(),
                    [&] { return CReplugCommand(m_address).replug(force); });
}

Result DeviceActions::recorded(JournalRecord::Action action, const QString &path,
                               const std::function<Result()> &send)
{
    QElapsedTimer clock;
    clock.start();
    // The clock covers only send(); the code is asked for afterwards because CodeOf may depend on
    // the outcome.
    const Result result = send();
    CommandJournal::write(action, m_codeOf(result), m_address, path, result, clock.elapsed());
    return result;
}
