/*
 * Forwards catalogue reads and writes to the store that CatalogueStore::open() chose at
 * construction, and adds the checks that keep one entry per U-code. updateDevice and addOwnEntry
 * read the whole catalogue before writing and compare U-codes without regard to case. The other
 * methods pass their arguments straight to the store and return its answer.
 */
#include "catalogue/CUdiskMgr.h"

#include "catalogue/CatalogueStore.h"
#include "catalogue/ShortcutFolders.h"

CUdiskMgr::CUdiskMgr(QObject *parent) : QObject(parent), m_store(CatalogueStore::open()) {}

CUdiskMgr::~CUdiskMgr() = default;

int CUdiskMgr::addDevice(const QString &ip, const QString &udiskUid, const QString &devType,
                         bool isStatic, bool checkOnly)
{
    // In both modes the lookup key is udiskUid. With isStatic it is compared against stored
    // addresses, so a caller checking a fixed-IP device passes the IP there; ip itself is read
    // only when writing.
    if (checkOnly)
        return deviceExists(udiskUid, isStatic) ? 1 : 0;
    CatalogueStore::NewDevice device;
    device.ip = ip;
    device.udiskUid = udiskUid;
    device.devType = devType;
    device.isStatic = isStatic;
    return m_store->add(device) ? 0 : WriteFailed;
}

bool CUdiskMgr::deviceExists(const QString &value, bool byIp)
{
    return m_store->contains(value, byIp);
}

bool CUdiskMgr::setDeviceName(const QString &uid, const QString &newName)
{
    return m_store->rename(uid, newName);
}

namespace {

bool sameCode(const UdiskDevDef &entry, const QString &udiskUid)
{
    return entry.udiskUid.compare(udiskUid, Qt::CaseInsensitive) == 0;
}

} // namespace

CUdiskMgr::Change CUdiskMgr::updateDevice(const QString &uid,
                                          const CatalogueStore::NewDevice &device)
{
    bool found = false;
    // One pass both finds the entry and looks for a rival. The entry with this uid is never
    // counted as Taken, so re-pointing an entry at its own U-code, for example after its address
    // changed, goes through. A clash returns Taken at once, even when the uid's entry is missing,
    // so Taken wins over NoEntry.
    for (const UdiskDevDef &entry : m_store->load()) {
        if (entry.uid == uid)
            found = true;
        else if (sameCode(entry, device.udiskUid))
            return Change::Taken;
    }
    if (!found)
        return Change::NoEntry;
    return m_store->update(uid, device) ? Change::Done : Change::Failed;
}

CUdiskMgr::Change CUdiskMgr::addOwnEntry(const CatalogueStore::NewDevice &device)
{
    for (const UdiskDevDef &entry : m_store->load()) {
        if (sameCode(entry, device.udiskUid))
            return Change::Taken;
    }
    return m_store->add(device) ? Change::Done : Change::Failed;
}

QString CUdiskMgr::changeText(Change change, const QString &udiskUid)
{
    switch (change) {
    case Change::Done:
        return QString();
    case Change::NoEntry:
        return tr("设备列表中已没有这台设备。");
    case Change::Taken:
        return tr("设备列表中已有 %1。").arg(udiskUid);
    case Change::Failed:
        // Failed, and any value outside the enum, fall through to the generic save-failure text.
        break;
    }
    return tr("设备列表未能保存，请重试。");
}

bool CUdiskMgr::removeDevice(const UdiskDevDef &record)
{
    // An empty regGroup is refused without calling the store, so false is returned and nothing is
    // removed.
    return !record.regGroup.isEmpty() && m_store->remove(record.regGroup);
}

bool CUdiskMgr::clearCatalogue()
{
    return m_store->clear();
}

QList<UdiskDevDef> CUdiskMgr::loadCatalogue()
{
    return m_store->load();
}

bool CUdiskMgr::saveShortcut(const UdiskDevDef &record, const QString &path, const QString &name)
{
    return m_store->saveShortcut(record, path, name);
}

QList<UdiskDevDef> CUdiskMgr::loadShortcuts(const QList<UdiskDevDef> &devices)
{
    return m_store->loadShortcuts(devices);
}

bool CUdiskMgr::renameShortcut(const QString &scFile, const QString &newName)
{
    return m_store->renameShortcut(scFile, newName);
}

bool CUdiskMgr::removeShortcut(const QString &scFile)
{
    return m_store->removeShortcut(scFile);
}

bool CUdiskMgr::clearShortcuts()
{
    return m_store->clearShortcuts();
}

bool CUdiskMgr::isReadOnly() const
{
    return m_store->isReadOnly();
}

bool CUdiskMgr::isReplaced() const
{
    return m_store->isReplaced();
}

QString CUdiskMgr::deviceFolder(const QString &regGroup)
{
    return ShortcutFolders::deviceFolder(regGroup);
}
