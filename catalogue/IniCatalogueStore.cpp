/*
 * Keeps the catalogue as one settings group per device under the catalogue key, and each device's
 * shortcuts as .sc files in a local folder per device. Every settings write goes through
 * committed(), which syncs to the file and, on failure, undoes the change in the shared in-memory
 * copy. forEachDeviceKey walks the device groups for the readers and for rename and update. Those
 * two change values inside the walk and commit after it, so their undo lambdas run at the root and
 * write group-prefixed keys.
 */
#include "catalogue/IniCatalogueStore.h"

#include "catalogue/CUdiskType.h"
#include "catalogue/ShortcutFile.h"
#include "catalogue/ShortcutFolders.h"
#include "platform/RegistrySettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QUuid>

#include <functional>

namespace {

const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// Stored as ip for devices without a fixed address, so every entry has the ip key that load()
// requires.
const char kPlaceholderIp[] = "ZNQ.0TR.0MB.KVR";
// Written as ver with each new entry; load() only needs the key to be present and keeps whatever
// number it holds.
constexpr int kRecordVersion = 12;

// Writes what the settings object holds to its file and tells whether the file took it. A
// failed write is also taken back from the object: the process keeps one in-memory copy per
// settings file, so the next reader would otherwise see the change that never reached the
// disk.
bool committed(QSettings &settings, const std::function<void()> &undo)
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    undo();
    return false;
}

// Removes a group with everything under it; the values are put back if the file refuses.
bool removeGroup(QSettings &settings, const QString &group)
{
    // Values are captured before remove(), with keys relative to the group; the undo adds the
    // group prefix back.
    QList<QPair<QString, QVariant>> values;
    settings.beginGroup(group);
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        values.append({key, settings.value(key)});
    settings.endGroup();
    settings.remove(group);
    return committed(settings, [&] {
        for (const auto &value : qAsConst(values))
            settings.setValue(group + QLatin1Char('/') + value.first, value.second);
    });
}

qint32 parseAddTime(const QString &text)
{
    const QDateTime time = QDateTime::fromString(text, QLatin1String(kTimeFormat));
    // An unparseable time gives -1 rather than failing the entry, so load() still lists a device
    // whose addtime is malformed.
    if (!time.isValid())
        return -1;
    return qint32(time.toSecsSinceEpoch());
}

} // namespace

template<typename Visit> bool IniCatalogueStore::forEachDeviceKey(QSettings &settings, Visit visit)
{
    const QStringList groups = settings.childGroups();
    for (const QString &group : groups) {
        settings.beginGroup(group);
        // endGroup() runs before stopping, so the caller's settings object is back at the
        // catalogue root whatever the visitor returned.
        const bool stop = visit(settings, group);
        settings.endGroup();
        // The return value tells whether a visitor stopped the walk; rename and update use it as
        // "found".
        if (stop)
            return true;
    }
    return false;
}

template<typename Visit> bool IniCatalogueStore::forEachDeviceKey(Visit visit)
{
    auto settings = RegistrySettings::open(RegistrySettings::catalogueKeyPath());
    return forEachDeviceKey(*settings, visit);
}

bool IniCatalogueStore::add(const NewDevice &device)
{
    // The group is named by one fresh UUID and the record's uid by a second one, so an entry's
    // regGroup and uid differ.
    const QString key =
        RegistrySettings::catalogueKeyPath() + QLatin1Char('\\') + QUuid::createUuid().toString();
    auto settings = RegistrySettings::open(key);
    settings->setValue(QStringLiteral("ver"), kRecordVersion);
    settings->setValue(QStringLiteral("udisk_uid"), device.udiskUid);
    settings->setValue(QStringLiteral("static"), device.isStatic ? 1 : 0);
    settings->setValue(QStringLiteral("ip"),
                       device.isStatic ? device.ip : QString::fromLatin1(kPlaceholderIp));
    settings->setValue(QStringLiteral("dev_type"), device.devType);
    // A new entry is named after its type: dev_type "A1" gives "普通无线U盘", and an unknown code gives
    // the unknown-device name.
    settings->setValue(QStringLiteral("name"), CUdiskType(device.devType).name());
    settings->setValue(QStringLiteral("uid"), QUuid::createUuid().toString());
    settings->setValue(QStringLiteral("addtime"),
                       QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)));
    QSettings &written = *settings;
    // The settings object is opened at the new group, so removing the empty key on failure drops
    // every value just set.
    return committed(written, [&written] { written.remove(QString()); });
}

bool IniCatalogueStore::contains(const QString &value, bool byIp)
{
    // The match is exact and case-sensitive, unlike the U-code comparison that CUdiskMgr makes
    // before changing an entry.
    const QString key = byIp ? QStringLiteral("ip") : QStringLiteral("udisk_uid");
    return forEachDeviceKey([&](QSettings &settings, const QString &) {
        return settings.value(key).toString() == value;
    });
}

bool IniCatalogueStore::rename(const QString &uid, const QString &newName)
{
    auto settings = RegistrySettings::open(RegistrySettings::catalogueKeyPath());
    QString group;
    QString oldName;
    // The new name is set inside the walk at group level; the commit happens after endGroup(), at
    // the root.
    const bool found = forEachDeviceKey(*settings, [&](QSettings &device, const QString &name) {
        if (device.value(QStringLiteral("uid")).toString() != uid)
            return false;
        group = name;
        oldName = device.value(QStringLiteral("name")).toString();
        device.setValue(QStringLiteral("name"), newName);
        return true;
    });
    if (!found)
        return false;
    QSettings &written = *settings;
    return committed(written, [&] { written.setValue(group + QStringLiteral("/name"), oldName); });
}

bool IniCatalogueStore::update(const QString &uid, const NewDevice &device)
{
    auto settings = RegistrySettings::open(RegistrySettings::catalogueKeyPath());
    const QList<QPair<QString, QVariant>> values{
        {QStringLiteral("udisk_uid"), device.udiskUid},
        {QStringLiteral("static"), device.isStatic ? 1 : 0},
        {QStringLiteral("ip"), device.isStatic ? device.ip : QString::fromLatin1(kPlaceholderIp)},
        {QStringLiteral("dev_type"), device.devType}};
    QString group;
    QList<QPair<QString, QVariant>> before;
    // The old values of the four keys are saved before each is overwritten. name, uid and the
    // group itself are left untouched, so the entry keeps its name and its shortcut folder.
    const bool found = forEachDeviceKey(*settings, [&](QSettings &entry, const QString &name) {
        if (entry.value(QStringLiteral("uid")).toString() != uid)
            return false;
        group = name;
        for (const auto &value : values) {
            before.append({value.first, entry.value(value.first)});
            entry.setValue(value.first, value.second);
        }
        return true;
    });
    if (!found)
        return false;
    QSettings &written = *settings;
    return committed(written, [&] {
        for (const auto &value : qAsConst(before))
            written.setValue(group + QLatin1Char('/') + value.first, value.second);
    });
}

bool IniCatalogueStore::remove(const QString &regGroup)
{
    auto settings = RegistrySettings::open(RegistrySettings::catalogueKeyPath());
    // If the settings file refuses, nothing on disk is deleted. Once the entry is gone, the
    // folders are removed with their results ignored, so true is returned even if files remain.
    if (!removeGroup(*settings, regGroup))
        return false;
    // The confirmation promises that the device's shortcuts go with it.
    const QString folder = ShortcutFolders::deviceFolder(regGroup);
    QDir(folder + QStringLiteral("/shortcuts")).removeRecursively();
    // rmdir removes the device folder only when nothing else is left in it.
    QDir().rmdir(folder);
    return true;
}

bool IniCatalogueStore::clear()
{
    auto settings = RegistrySettings::open(RegistrySettings::applicationKeyPath());
    // Clears by removing the devs group under the application key, with the same restore if the
    // write is refused.
    return removeGroup(*settings, QStringLiteral("devs"));
}

QList<UdiskDevDef> IniCatalogueStore::load()
{
    return load(nullptr);
}

QList<UdiskDevDef> IniCatalogueStore::load(QHash<QString, QString> *devTypes)
{
    QList<UdiskDevDef> records;
    const QString keyPath = RegistrySettings::catalogueKeyPath();
    forEachDeviceKey([&](QSettings &settings, const QString &group) {
        // Sentinel for missing string values: an entry lacking any required key is skipped
        // silently. name has no sentinel and may load empty.
        const QString missing = QStringLiteral("-1");
        const int isStatic = settings.value(QStringLiteral("static"), -1).toInt();
        const QString addTime = settings.value(QStringLiteral("addtime"), missing).toString();
        const int ver = settings.value(QStringLiteral("ver"), -1).toInt();
        const QString udiskUid = settings.value(QStringLiteral("udisk_uid"), missing).toString();
        const QString ip = settings.value(QStringLiteral("ip"), missing).toString();
        const QString name = settings.value(QStringLiteral("name")).toString();
        const QString uid = settings.value(QStringLiteral("uid"), missing).toString();
        const QString devType = settings.value(QStringLiteral("dev_type"), missing).toString();
        if (isStatic == -1 || ver == -1 || addTime == missing || udiskUid == missing ||
            ip == missing || uid == missing || devType == missing)
            return false;

        UdiskDevDef record;
        record.isStatic = isStatic != 0;
        record.addTime = parseAddTime(addTime);
        record.ver = ver;
        record.udiskUid = udiskUid;
        record.ip = ip;
        record.name = name;
        record.uid = uid;
        record.regGroup = group;
        record.regPath = keyPath + QLatin1Char('\\') + group;
        // An unknown dev_type still loads, with devKind Unknown (255).
        record.devKind = CUdiskType(devType).type();
        record.devDir = ShortcutFolders::deviceFolder(group);
        records.append(record);
        // devTypes, when given, receives the raw dev_type string of each listed group.
        if (devTypes)
            devTypes->insert(group, devType);
        return false;
    });
    return records;
}

bool IniCatalogueStore::saveShortcut(const UdiskDevDef &record, const QString &path,
                                     const QString &name)
{
    // A record with no device folder is refused before anything is created.
    if (record.devDir.isEmpty())
        return false;
    // A device's folder is made with its first shortcut: nothing else creates it.
    if (!QDir().mkpath(record.devDir + QStringLiteral("/shortcuts")))
        return false;
    // Each shortcut is its own file named by a fresh UUID, so saving the same path twice gives two
    // shortcuts.
    QFile file(record.devDir + QStringLiteral("/shortcuts/") + QUuid::createUuid().toString() +
               QStringLiteral(".sc"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const ShortcutFile::Fields fields{
        {QStringLiteral("ver"), QStringLiteral("1.0")},
        {QStringLiteral("static"), QString::number(record.isStatic ? 1 : 0)},
        {QStringLiteral("udisk_uid"), record.udiskUid},
        {QStringLiteral("ip"), record.ip},
        {QStringLiteral("path"), path},
        {QStringLiteral("name"), name},
        {QStringLiteral("uid"), record.uid}};
    const bool written = ShortcutFile::write(&file, fields);
    file.close();
    // close() flushes the file, so a write error that only shows at that point still turns the
    // result false.
    return written && file.error() == QFile::NoError;
}

QList<UdiskDevDef> IniCatalogueStore::loadShortcuts(const QList<UdiskDevDef> &devices)
{
    QList<UdiskDevDef> shortcuts;
    for (const UdiskDevDef &device : devices) {
        const QDir folder(device.devDir + QStringLiteral("/shortcuts"));
        // Sorted by file name, that is by UUID string, so the order is stable between loads but is
        // not the order of saving.
        const QStringList files =
            folder.entryList({QStringLiteral("*.sc")}, QDir::Files, QDir::Name);
        for (const QString &fileName : files) {
            ShortcutFile::Fields fields;
            const QString path = folder.filePath(fileName);
            if (!ShortcutFile::read(path, &fields))
                continue;
            // The shortcut starts as a copy of its device, so it keeps uid, regGroup and devDir;
            // only its name is replaced by the shortcut's own.
            UdiskDevDef shortcut = device;
            shortcut.isShortcut = true;
            shortcut.scPath = fields.value(QStringLiteral("path"));
            shortcut.scFile = path;
            shortcut.name = fields.value(QStringLiteral("name"));
            shortcuts.append(shortcut);
        }
    }
    return shortcuts;
}

bool IniCatalogueStore::renameShortcut(const QString &scFile, const QString &newName)
{
    ShortcutFile::Fields fields;
    // An unreadable file fails the rename; the other fields are written back as they were read.
    if (!ShortcutFile::read(scFile, &fields))
        return false;
    fields.insert(QStringLiteral("name"), newName);
    // Written beside and renamed over, so a failed write never loses the shortcut.
    QSaveFile file(scFile);
    if (!file.open(QIODevice::WriteOnly) || !ShortcutFile::write(&file, fields))
        return false;
    return file.commit();
}

bool IniCatalogueStore::removeShortcut(const QString &scFile)
{
    // Returns false when the file could not be removed, including when it is already gone.
    return QFile::remove(scFile);
}

bool IniCatalogueStore::clearShortcuts()
{
    return ShortcutFolders::clearAll();
}
