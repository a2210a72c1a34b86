/*
 * Runs every exchange a device page has with the device through one ExchangeQueue. Each request
 * posts a job lambda that captures copies of the address, device code or sort keys as they are
 * when it is asked, plus an answer lambda that runs back on the session. Listings go through
 * list(), and only its answer, onListed(), changes the path stack, the items and the history.
 * Writes go through postWrite(), which runs the mode step before the command and relists after a
 * success. viewReadOnly() always cancels queued work; setAddress() cancels only when it leaves a
 * read-only view.
 */
#include "files/CBrowserSession.h"

#include "actions/DeviceActions.h"
#include "files/ListingOrder.h"
#include "link/CDirCommand.h"
#include "link/ResultCode.h"
#include "platform/ExchangeQueue.h"

CBrowserSession::CBrowserSession(QObject *parent)
    : QObject(parent), m_queue(new ExchangeQueue(this))
{
    // Registers WriteResult and Result as meta types so that written(), listFailed() and
    // replugged() can carry them across queued connections.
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
    // Nothing listed of the other device may arrive as this one's.
    if (m_readOnly)
        m_queue->cancelAll();
    // The session counts as connected as soon as it has an address; only a listing that fails with
    // silence clears this, in onListed().
    m_address = address;
    m_connected = true;
    m_readOnly = false;
}

void CBrowserSession::viewReadOnly(const QString &address)
{
    // Cancels unconditionally, unlike setAddress(): answers from the device listed before must not
    // be shown as the read-only device's.
    m_queue->cancelAll();
    m_address = address;
    m_connected = true;
    m_readOnly = true;
}

QString CBrowserSession::pathOf(const QStringList &pathStack)
{
    // Element 0 is the root and is skipped, so {"/", "a", "b"} gives "/a/b/" and a one-element
    // stack gives "/".
    QString path = QStringLiteral("/");
    for (int i = 1; i < pathStack.size(); ++i)
        path += pathStack.at(i) + QLatin1Char('/');
    return path;
}

QStringList CBrowserSession::stackOf(const QString &devicePath)
{
    // Empty components are dropped, so "/a//b" gives {"/", "a", "b"}, and pathOf() turns that back
    // into "/a/b/".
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
    // A stack of one element is the root.
    if (m_pathStack.size() < 2)
        return false;
    // Lists the parent; m_pathStack itself shrinks only when that listing succeeds.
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

bool CBrowserSession::goBack()
{
    if (!m_history.canGoBack())
        return false;
    // The history moves only in onListed(), so a failed listing leaves both the history and the
    // folder shown as they were.
    list(stackOf(m_history.backTarget()), Move::Back);
    return true;
}

bool CBrowserSession::goForward()
{
    if (!m_history.canGoForward())
        return false;
    list(stackOf(m_history.forwardTarget()), Move::Forward);
    return true;
}

const ItemDef *CBrowserSession::entryNamed(const QString &name, const ItemDef *except) const
{
    for (const ItemDef &item : m_items) {
        // The except entry is compared by address, so it is skipped only if it points into
        // m_items; otherwise the first case-insensitive match is returned.
        if (&item != except && item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

void CBrowserSession::list(const QStringList &pathStack)
{
    list(pathStack, Move::Go);
}

void CBrowserSession::list(const QStringList &pathStack, Move move)
{
    // These are copied on the session's thread, so the worker lambda reads no member, and the sort
    // keys are fixed at the moment of the request.
    const QString address = m_address;
    const QString path = pathOf(pathStack);
    const bool byName = m_sortKeys.byName();
    const bool ascending = m_sortKeys.ascending();
    m_queue->post(
        [address, path, byName, ascending] {
            Listing listing;
            DirEntryList entries;
            listing.result = CDirCommand(address, path).listDir(&entries);
            // Items are ordered only on success; a failed listing carries an empty item list.
            if (listing.result.isOk())
                listing.items = ListingOrder::order(entries, path, byName, ascending);
            return listing;
        },
        [this, pathStack, move](const Listing &listing) { onListed(pathStack, move, listing); });
}

void CBrowserSession::onListed(const QStringList &pathStack, Move move, const Listing &listing)
{
    if (listing.result.failed()) {
        // A listing failure leaves the stack and items alone; only a silence also marks the
        // session disconnected.
        if (ResultCode::isSilence(listing.result))
            m_connected = false;
        emit listFailed(listing.result);
        return;
    }
    // Taken before m_pathStack changes, so the history records the folder being left.
    const QString from = currentPath();
    const QString to = pathOf(pathStack);
    if (move == Move::Back)
        m_history.wentBack(from);
    else if (move == Move::Forward)
        m_history.wentForward(from);
    else
        m_history.moved(from, to);
    // Assigned together and just before listed(), as the header promises.
    m_pathStack = pathStack;
    m_items = listing.items;
    emit listed();
}

template<typename Command> void CBrowserSession::postWrite(Write write, int mode, Command command)
{
    // refuseWrite() emits written() at once, so nothing is queued for a read-only view.
    if (m_readOnly)
        return refuseWrite(write, mode, ResultCode::WrongDevice);
    const QString address = m_address;
    const QString code = m_deviceCode;
    m_queue->post(
        [address, code, write, mode, command] {
            WriteResult result;
            result.write = write;
            result.mode = mode;
            DeviceActions actions(address, code);
            // With mode 2, the command runs only if MODE answered Result(2); a negative mode skips
            // the step.
            if (mode >= 0)
                result.modeResult = actions.setMode(mode);
            if (!result.modeFailed())
                result.result = command(actions);
            return result;
        },
        [this](const WriteResult &result) {
            emit written(result);
            // refresh() lists m_pathStack as it is when the answer arrives. A mode-only write does
            // not relist.
            if (result.ok() && result.write != Write::Mode)
                refresh();
        });
}

void CBrowserSession::refuseWrite(Write write, int mode, const Result &result)
{
    WriteResult refused;
    refused.write = write;
    refused.mode = mode;
    // Makes modeResult equal Result(mode), so modeFailed() is false and the refusal shows only in
    // result: mode 2 gives Result(2), while mode -1 gives Result(0), which modeFailed() ignores.
    refused.modeResult = Result(qMax(mode, 0));
    refused.result = result;
    emit written(refused);
}

void CBrowserSession::applyMode(int mode)
{
    // The command returns a default Result, so only the mode step talks to the device.
    postWrite(Write::Mode, mode, [](DeviceActions &) { return Result(); });
}

void CBrowserSession::remove(const QList<ItemDef> &items, int mode)
{
    QStringList paths;
    for (const ItemDef &item : items)
        paths.append(item.devicePath());
    // All paths go to the device in a single remove() call.
    postWrite(Write::Delete, mode,
              [paths](DeviceActions &actions) { return actions.remove(paths); });
}

void CBrowserSession::rename(const ItemDef &item, const QString &newName, int mode)
{
    // On FAT storage a new name that differs only in case is the same entry.
    const ItemDef *same = entryNamed(item.name);
    if (entryNamed(newName, same))
        return refuseWrite(Write::Rename, mode, ResultCode::NameExists);
    ItemDef renamed = item;
    renamed.name = newName;
    const QString oldPath = item.devicePath();
    const QString newPath = renamed.devicePath();
    postWrite(Write::Rename, mode, [oldPath, newPath](DeviceActions &actions) {
        return actions.rename(oldPath, newPath);
    });
}

void CBrowserSession::makeFolder(const QString &name, int mode)
{
    if (entryNamed(name))
        return refuseWrite(Write::NewFolder, mode, ResultCode::NameExists);
    // In "/a/", the name "new" gives "/a/new/".
    const QString path = currentPath() + name + QLatin1Char('/');
    postWrite(Write::NewFolder, mode,
              [path](DeviceActions &actions) { return actions.makeFolder(path); });
}

void CBrowserSession::replug(bool force)
{
    if (m_readOnly) {
        // Answered at once with WrongDevice; nothing is sent.
        emit replugged(force, ResultCode::WrongDevice);
        return;
    }
    const QString address = m_address;
    const QString code = m_deviceCode;
    // Unlike the writes, a re-plug has no mode step and is not followed by a listing.
    m_queue->post([address, code, force] { return DeviceActions(address, code).replug(force); },
                  [this, force](const Result &result) { emit replugged(force, result); });
}

void CBrowserSession::cancel()
{
    m_queue->cancelAll();
}
