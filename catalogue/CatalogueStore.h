#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

// Where the catalogue and its shortcuts are kept: this PC's settings file and shortcut files,
// or the plant database that every PC of the plant shares. CUdiskMgr speaks to one of
// these; open() chooses by the setting (PlantDatabase).
class CatalogueStore
{
public:
    struct NewDevice
    {
        QString ip; // fixed-IP devices only
        QString udiskUid;
        QString devType;
        bool isStatic = false;
    };

    virtual ~CatalogueStore() = default;

    // The store the setting chooses.
    static std::unique_ptr<CatalogueStore> open();
    // The database that store is in: the plant database's URI, or empty for this PC's files
    // (the key of its worker, DatabaseWorker::of()).
    static QString database();

    // Whether a device with this U-code (byIp: this address) is catalogued.
    virtual bool contains(const QString &value, bool byIp) = 0;
    // Adds an entry; false when the store did not take it. A device that another PC of the
    // plant added meanwhile counts as added.
    virtual bool add(const NewDevice &device) = 0;
    virtual bool rename(const QString &uid, const QString &newName) = 0;
    // Points the entry with this uid at another address or device; its name, key and
    // shortcuts stay. False when no entry has this uid or the store did not take it.
    virtual bool update(const QString &uid, const NewDevice &device) = 0;
    // Removes the device's entry and its shortcuts.
    virtual bool remove(const QString &regGroup) = 0;
    virtual bool clear() = 0;
    virtual QList<UdiskDevDef> load() = 0;

    virtual bool saveShortcut(const UdiskDevDef &device, const QString &path,
                              const QString &name) = 0;
    virtual QList<UdiskDevDef> loadShortcuts(const QList<UdiskDevDef> &devices) = 0;
    virtual bool renameShortcut(const QString &scFile, const QString &newName) = 0;
    virtual bool removeShortcut(const QString &scFile) = 0;
    virtual bool clearShortcuts() = 0;

    // Whether the last load() served the last copy read, the plant database being out of
    // reach: nothing can be changed then.
    virtual bool isReadOnly() const { return false; }
    // Whether the plant database answered with another identity than the one the last copy
    // was read from (new, or replaced): the last copy is served, read-only.
    virtual bool isReplaced() const { return false; }
};

Q_DECLARE_METATYPE(CatalogueStore::NewDevice)
