#include "files/CBrowserSession.h"

#include "files/ListingOrder.h"
#include "journal/DeviceCopies.h"
#include "link/CDelCommand.h"
#include "link/CDirCommand.h"
#include "link/CModeCommand.h"
#include "link/CNewFileCommand.h"
#include "link/CRenameCommand.h"
#include "link/CReplugCommand.h"
#include "link/CommandJournal.h"
#include "platform/ExchangeQueue.h"

#include <QElapsedTimer>

CBrowserSession::CBrowserSession(QObject *parent)
    : QObject(parent), m_queue(new ExchangeQueue(this))
{
    qRegisterMetaType<CBrowserSession::WriteResult>();
    Result::registerMetaType();
    connect(m_queue, &ExchangeQueue::busyChanged, this, &CBrowserSession::busyChanged);
}

CBrowserSession::~CBrowserSession() = default;

bool CBrowserSession::isBusy() const
{
    return m_queue->isBusy();
}

void CBrowserSession::setAddress(const QString &address)
{
    m_address = address;
    m_connected = true;
}

QString CBrowserSession::pathOf(const QStringList &pathStack)
{
    QString path = QStringLiteral("/");
    for (int i = 1; i < pathStack.size(); ++i)
        path += pathStack.at(i) + QLatin1Char('/');
    return path;
}

QStringList CBrowserSession::stackOf(const QString &devicePath)
{
    return QStringList{QStringLiteral("/")} +
           devicePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

void CBrowserSession::refresh()
{
    list(m_pathStack);
}

void CBrowserSession::goHome()
{
    list(QStringList{QStringLiteral("/")});
}

bool CBrowserSession::goUp()
{
    if (m_pathStack.size() < 2)
        return false;
    list(m_pathStack.mid(0, m_pathStack.size() - 1));
    return true;
}

void CBrowserSession::openFolder(const ItemDef &folder)
{
    // The folder's own path, not the one shown now: the two differ only if the rows are stale.
    list(stackOf(folder.devicePath()));
}

void CBrowserSession::openPath(const QString &devicePath)
{
    list(stackOf(devicePath));
}

void CBrowserSession::list(const QStringList &pathStack)
{
    const QString address = m_address;
    const QString path = pathOf(pathStack);
    const bool byName = m_sortKeys.byName();
    const bool ascending = m_sortKeys.ascending();
    m_queue->post(
        [address, path, byName, ascending] {
            Listing listing;
            DirEntryList entries;
            listing.result = CDirCommand(address, path).listDir(&entries);
            if (listing.result.isOk())
                listing.items = ListingOrder::order(entries, path, byName, ascending);
            return listing;
        },
        [this, pathStack](const Listing &listing) { onListed(pathStack, listing); });
}

void CBrowserSession::onListed(const QStringList &pathStack, const Listing &listing)
{
    if (listing.result.failed()) {
        if (listing.result == ResultCode::NoReply || listing.result == ResultCode::NotSent)
            m_connected = false;
        emit listFailed(listing.result);
        return;
    }
    m_pathStack = pathStack;
    m_items = listing.items;
    emit listed();
}

template<typename Command> void CBrowserSession::postWrite(Write write, int mode, Command command)
{
    const QString address = m_address;
    const QString code = m_deviceCode;
    m_queue->post(
        [address, code, write, mode, command] {
            WriteResult result;
            result.write = write;
            result.mode = mode;
            if (mode >= 0) {
                QElapsedTimer clock;
                clock.start();
                result.modeResult = CModeCommand(address).setUdiskMode(mode);
                CommandJournal::writeMode(code, address, mode, result.modeResult, clock.elapsed());
            }
            if (!result.modeFailed())
                result.result = command(address, code);
            return result;
        },
        [this](const WriteResult &result) {
            emit written(result);
            if (result.ok() && result.write != Write::Mode)
                refresh();
        });
}

void CBrowserSession::applyMode(int mode)
{
    postWrite(Write::Mode, mode, [](const QString &, const QString &) { return Result(); });
}

void CBrowserSession::remove(const QList<ItemDef> &items, int mode)
{
    QStringList paths;
    for (const ItemDef &item : items)
        paths.append(item.devicePath());
    postWrite(Write::Delete, mode, [paths](const QString &address, const QString &code) {
        QStringList lines;
        for (const QString &path : paths)
            lines.append(path + QLatin1Char('\n'));
        QElapsedTimer clock;
        clock.start();
        const Result deleted = CDelCommand(address, lines).deletePaths();
        // One request, one answer: every path of it shares the result and the time taken.
        for (const QString &path : paths)
            CommandJournal::write(JournalRecord::Action::Delete, code, address, path, deleted,
                                  clock.elapsed());
        return deleted;
    });
}

void CBrowserSession::rename(const ItemDef &item, const QString &newName, int mode)
{
    ItemDef renamed = item;
    renamed.name = newName;
    const QString oldPath = item.devicePath();
    const QString newPath = renamed.devicePath();
    postWrite(Write::Rename, mode, [oldPath, newPath](const QString &address, const QString &code) {
        QElapsedTimer clock;
        clock.start();
        const Result renamed = CRenameCommand(address).renamePath(oldPath, newPath);
        // Other bytes now stand under the new name than any upload put there.
        DeviceCopies().forgetEverywhere(newPath);
        CommandJournal::write(JournalRecord::Action::Rename, code, address,
                              oldPath + QStringLiteral(" -> ") + newPath, renamed, clock.elapsed());
        return renamed;
    });
}

void CBrowserSession::makeFolder(const QString &name, int mode)
{
    const QString path = currentPath() + name + QLatin1Char('/');
    postWrite(Write::NewFolder, mode, [path](const QString &address, const QString &code) {
        QElapsedTimer clock;
        clock.start();
        const Result made = CNewFileCommand(address).makeFolder(path);
        CommandJournal::write(JournalRecord::Action::NewFolder, code, address, path, made,
                              clock.elapsed());
        return made;
    });
}

void CBrowserSession::replug(bool force)
{
    const QString address = m_address;
    const QString code = m_deviceCode;
    m_queue->post(
        [address, code, force] {
            QElapsedTimer clock;
            clock.start();
            const Result replugged = CReplugCommand(address).replug(force);
            CommandJournal::write(JournalRecord::Action::Replug, code, address, QString(),
                                  replugged, clock.elapsed());
            return replugged;
        },
        [this, force](const Result &result) { emit replugged(force, result); });
}

void CBrowserSession::cancel()
{
    m_queue->cancelAll();
}
