#include "actions/DeviceActions.h"

#include "actions/CommandJournal.h"
#include "journal/DeviceCopies.h"
#include "link/CDelCommand.h"
#include "link/CModeCommand.h"
#include "link/CNewFileCommand.h"
#include "link/CRenameCommand.h"
#include "link/CReplugCommand.h"

#include <QElapsedTimer>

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
    const QString code = m_codeOf(deleted);
    for (const QString &path : paths)
        CommandJournal::write(JournalRecord::Action::Delete, code, m_address, path, deleted, ms);
    return deleted;
}

Result DeviceActions::rename(const QString &oldPath, const QString &newPath)
{
    QElapsedTimer clock;
    clock.start();
    const Result renamed = CRenameCommand(m_address).renamePath(oldPath, newPath);
    // Other bytes now stand under the new name than any upload put there.
    DeviceCopies().forgetEverywhere(newPath);
    CommandJournal::write(JournalRecord::Action::Rename, m_codeOf(renamed), m_address,
                          oldPath + QStringLiteral(" -> ") + newPath, renamed, clock.elapsed());
    return renamed;
}

Result DeviceActions::makeFolder(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    const Result made = CNewFileCommand(m_address).makeFolder(path);
    CommandJournal::write(JournalRecord::Action::NewFolder, m_codeOf(made), m_address, path, made,
                          clock.elapsed());
    return made;
}

Result DeviceActions::makeEmptyFile(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    const Result made = CNewFileCommand(m_address).makeEmptyFile(path);
    CommandJournal::write(JournalRecord::Action::EmptyFile, m_codeOf(made), m_address, path, made,
                          clock.elapsed());
    return made;
}

Result DeviceActions::replug(bool force)
{
    QElapsedTimer clock;
    clock.start();
    const Result replugged = CReplugCommand(m_address).replug(force);
    CommandJournal::write(JournalRecord::Action::Replug, m_codeOf(replugged), m_address, QString(),
                          replugged, clock.elapsed());
    return replugged;
}
