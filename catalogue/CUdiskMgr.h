#pragma once

#include "catalogue/CatalogueStore.h"
#include "catalogue/UdiskDevDef.h"

#include <QList>
#include <QObject>

#include <memory>

// The device catalogue and its shortcuts, in the store the setting chooses (CatalogueStore):
// this PC's settings file, or the plant database. Every write is checked: one the store
// refused reports failure and leaves the catalogue as it was.
class CUdiskMgr : public QObject
{
    Q_OBJECT
public:
    explicit CUdiskMgr(QObject *parent = nullptr);
    ~CUdiskMgr() override;

    static constexpr int WriteFailed = -1;

    // What a change of an entry came to.
    enum class Change { Done, NoEntry, Taken, Failed };

    // checkOnly: 1 when a device with this U-code (or, with isStatic, this IP given in
    // udiskUid) is already catalogued, else 0. Otherwise writes a new entry and returns 0,
    // or WriteFailed when the store did not take it.
    int addDevice(const QString &ip, const QString &udiskUid, const QString &devType, bool isStatic,
                  bool checkOnly);
    bool deviceExists(const QString &value, bool byIp);
    // False when no entry has this uid or the store did not take the new name.
    bool setDeviceName(const QString &uid, const QString &newName);
    // Points the entry with this uid at device (another address, or the device that answers
    // there); its name and shortcuts stay. Taken, and nothing written, when another entry has
    // that U-code: one device, one entry.
    Change updateDevice(const QString &uid, const CatalogueStore::NewDevice &device);
    // Adds device as an entry of its own, unless an entry has its U-code (Taken).
    Change addOwnEntry(const CatalogueStore::NewDevice &device);
    // The user's words for a change that was not done.
    static QString changeText(Change change, const QString &udiskUid);
    // Removes the entry with its shortcuts; false (and nothing removed) when the store did
    // not take it.
    bool removeDevice(const UdiskDevDef &record);
    bool clearCatalogue();
    QList<UdiskDevDef> loadCatalogue();

    // Saves one shortcut of the device; false when it could not.
    bool saveShortcut(const UdiskDevDef &record, const QString &path, const QString &name);

    // The shortcut records of the given devices (unreadable ones are skipped). Each carries
    // the device's fields plus isShortcut, scPath, scFile (the shortcut's own key), and the
    // shortcut's own name.
    QList<UdiskDevDef> loadShortcuts(const QList<UdiskDevDef> &devices);
    // Renames, or removes, the shortcut with this scFile.
    bool renameShortcut(const QString &scFile, const QString &newName);
    bool removeShortcut(const QString &scFile);
    // Removes every shortcut of every device.
    bool clearShortcuts();

    // Whether the last loadCatalogue() served the last copy read, the plant database being
    // out of reach: the catalogue is read-only until it answers again.
    bool isReadOnly() const;
    // Whether that copy is served because the plant database is new or was replaced
    // (velkorctl db restore puts the copy back there).
    bool isReplaced() const;

    // The local folder that keeps a catalogued device's shortcut files (ShortcutFolders).
    static QString deviceFolder(const QString &regGroup);

private:
    std::unique_ptr<CatalogueStore> m_store;
};

Q_DECLARE_METATYPE(CUdiskMgr::Change)
