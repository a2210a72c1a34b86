#include "catalogue/CUdiskMgr.h"

#include "catalogue/CatalogueStore.h"
#include "catalogue/ShortcutFolders.h"

CUdiskMgr::CUdiskMgr(QObject *parent) : QObject(parent), m_store(CatalogueStore::open()) {}

CUdiskMgr::~CUdiskMgr() = default;

int CUdiskMgr::addDevice(const QString &ip, const QString &udiskUid, const QString &devType,
                         bool isStatic, bool checkOnly)
{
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

bool CUdiskMgr::removeDevice(const UdiskDevDef &record)
{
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
