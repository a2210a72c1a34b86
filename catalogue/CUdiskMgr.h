#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QList>
#include <QObject>

class QSettings;

// The device catalogue in the settings store: one key per device under "devs". It keeps
// nothing in memory; every call opens the store, acts and closes it. Every write is checked
// on the file: one the file refused (read-only, disk full) reports failure and leaves the
// catalogue as it was, for this process too.
class CUdiskMgr : public QObject
{
    Q_OBJECT
public:
    explicit CUdiskMgr(QObject *parent = nullptr) : QObject(parent) {}

    static constexpr int WriteFailed = -1;

    // checkOnly: 1 when a device with this U-code (or, with isStatic, this IP given in
    // udiskUid) is already catalogued, else 0. Otherwise writes a new entry and returns 0,
    // or WriteFailed when the settings file did not take it.
    int addDevice(const QString &ip, const QString &udiskUid, const QString &devType, bool isStatic,
                  bool checkOnly);
    bool deviceExists(const QString &value, bool byIp);
    // False when no entry has this uid or the file did not take the new name.
    bool setDeviceName(const QString &uid, const QString &newName);
    // Removes the entry, then its shortcut folder; false (and nothing removed) when the file
    // did not take it.
    bool removeDevice(const UdiskDevDef &record);
    bool clearCatalogue();
    QList<UdiskDevDef> loadCatalogue();

    // Writes one shortcut file into the device's folder; false when it could not.
    bool saveShortcut(const UdiskDevDef &record, const QString &path, const QString &name);

    // The shortcut records of the given devices, read from their shortcut files (unreadable
    // files are skipped). Each carries the device's fields plus isShortcut, scPath, scFile,
    // and the shortcut's own name.
    QList<UdiskDevDef> loadShortcuts(const QList<UdiskDevDef> &devices);
    // Rewrites the "name" element of one shortcut file.
    bool renameShortcut(const QString &scFile, const QString &newName);

    // The local folder that keeps a catalogued device's shortcut files (ShortcutFolders).
    static QString deviceFolder(const QString &regGroup);

private:
    // Calls visit(settings, group) inside every device key until it returns true.
    template<typename Visit> bool forEachDeviceKey(Visit visit);
    template<typename Visit> static bool forEachDeviceKey(QSettings &settings, Visit visit);
};
