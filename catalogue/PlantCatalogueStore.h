#pragma once

#include "catalogue/CatalogueStore.h"

#include <QJsonArray>
#include <QVariantMap>
#include <QSet>
#include <QSqlDatabase>

class IniCatalogueStore;

// The catalogue and its shortcuts in the plant database, shared by every PC of the plant.
// Two PCs that add the same device (same U-code, or same fixed address) make one entry.
//
// Each load keeps a copy of what it read in this PC's data folder, with the server's
// identity. While the server cannot be reached, loads serve that copy and the catalogue is
// read-only (isReadOnly()): the machines stay reachable, and nothing changed here is lost on
// the way to the server. A server of another identity (re-created empty, or replaced) is
// never taken for a plant without devices: the copy is served too (isReplaced()) until
// restore() puts it back there.
class PlantCatalogueStore : public CatalogueStore
{
public:
    explicit PlantCatalogueStore(const QString &uri);

    bool contains(const QString &value, bool byIp) override;
    bool add(const NewDevice &device) override;
    bool rename(const QString &uid, const QString &newName) override;
    bool update(const QString &uid, const NewDevice &device) override;
    bool remove(const QString &regGroup) override;
    bool clear() override;
    QList<UdiskDevDef> load() override;

    bool saveShortcut(const UdiskDevDef &device, const QString &path, const QString &name) override;
    QList<UdiskDevDef> loadShortcuts(const QList<UdiskDevDef> &devices) override;
    bool renameShortcut(const QString &scFile, const QString &newName) override;
    bool removeShortcut(const QString &scFile) override;
    bool clearShortcuts() override;

    // Copies the devices and shortcuts of this PC's settings file and shortcut files in. A
    // device the plant database has already (by its identity) stays as it is there, and
    // its shortcuts join it; a shortcut of the same device, path and name is there once.
    // Running it again adds nothing. False when the server did not take something.
    bool adopt(IniCatalogueStore &local, int *devicesAdded, int *shortcutsAdded);

    // Copies the last copy's devices and shortcuts into the server that replaced the one it
    // was read from, then takes that server as this catalogue's. False with errorString().
    bool restore(int *devicesAdded, int *shortcutsAdded);

    bool isReadOnly() const override { return m_readOnly; }
    bool isReplaced() const override { return m_replaced; }
    // Why the server was not used, password-free; empty when it was.
    QString errorString() const { return m_error; }

    // The file that keeps the last copy read.
    static QString copyPath();
    // A device's identity: two entries with the same one are the same device. Its U-code,
    // or for a fixed-IP device its address and U-code.
    static QString identity(bool isStatic, const QString &udiskUid, const QString &ip);
    // The scFile of a shortcut kept here, and back.
    static QString shortcutKey(const QString &id);
    static QString shortcutId(const QString &scFile);

private:
    // Runs one statement with its values by placeholder name (":column"); false (the reason
    // kept) when the server did not take it.
    bool run(const QString &sql, const QVariantMap &values, int *rowsAffected = nullptr);
    // Reads the devices and shortcuts from the server, or from the last copy read.
    void read();
    bool readServer(QJsonArray *devices, QJsonArray *shortcuts, QString *identity);
    void keepCopy() const;
    bool readCopy();
    // Whether the copy was read from another server than the one that answered now.
    bool copyIsOfAnotherServer(const QString &identity, bool serverEmpty);

    QString m_uri;
    QString m_error;
    bool m_readOnly = false;
    bool m_replaced = false;
    bool m_copying = false; // adopt() and restore() write whatever the server
    bool m_read = false;
    QString m_identity;
    QSet<QString> m_replacedHere; // the identities the server's catalogue was restored from
    QJsonArray m_devices;
    QJsonArray m_shortcuts;
};
