#pragma once

#include "catalogue/CatalogueStore.h"

#include <QHash>

class QSettings;

// The catalogue in the settings store: one key per device under "devs", and each device's
// shortcuts as files in its folder (ShortcutFolders). It keeps nothing in memory; every call
// opens the store, acts and closes it. Every write is checked on the file: one the file
// refused (read-only, disk full) reports failure and leaves the catalogue as it was, for
// this process too.
class IniCatalogueStore : public CatalogueStore
{
public:
    bool contains(const QString &value, bool byIp) override;
    bool add(const NewDevice &device) override;
    bool rename(const QString &uid, const QString &newName) override;
    bool update(const QString &uid, const NewDevice &device) override;
    bool remove(const QString &regGroup) override;
    bool clear() override;
    QList<UdiskDevDef> load() override;
    // The same, with each device's type code ("A1") by its regGroup.
    QList<UdiskDevDef> load(QHash<QString, QString> *devTypes);

    bool saveShortcut(const UdiskDevDef &device, const QString &path, const QString &name) override;
    QList<UdiskDevDef> loadShortcuts(const QList<UdiskDevDef> &devices) override;
    bool renameShortcut(const QString &scFile, const QString &newName) override;
    bool removeShortcut(const QString &scFile) override;
    bool clearShortcuts() override;

private:
    // Calls visit(settings, group) inside every device key until it returns true.
    template<typename Visit> bool forEachDeviceKey(Visit visit);
    template<typename Visit> static bool forEachDeviceKey(QSettings &settings, Visit visit);
};
