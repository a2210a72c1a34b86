#include "catalogue/ShortcutFolders.h"

#include "catalogue/ShortcutFile.h"
#include "platform/RegistrySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace {

const char kAdoptedKey[] = "shortcuts_adopted";

// The shortcut files of this client under a "devs" folder, as paths relative to it
// ("{key}/shortcuts/{id}.sc"): device folders named like a catalogue key, files that read as
// shortcuts. Anything else there belongs to someone else.
QStringList legacyShortcutFiles(const QDir &legacy)
{
    QStringList files;
    const QStringList folders = legacy.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        if (QUuid::fromString(folder).isNull())
            continue;
        const QString shortcuts = folder + QStringLiteral("/shortcuts");
        const QStringList names =
            QDir(legacy.filePath(shortcuts)).entryList({QStringLiteral("*.sc")}, QDir::Files);
        for (const QString &name : names) {
            ShortcutFile::Fields fields;
            const QString relative = shortcuts + QLatin1Char('/') + name;
            if (ShortcutFile::read(legacy.filePath(relative), &fields))
                files.append(relative);
        }
    }
    return files;
}

} // namespace

namespace ShortcutFolders {

QString root()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/devs/");
}

QString deviceFolder(const QString &regGroup)
{
    return root() + regGroup;
}

bool clearAll()
{
    const QDir devs(root());
    if (!devs.exists())
        return true;
    bool cleared = true;
    const QStringList folders = devs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders)
        cleared &= QDir(devs.filePath(folder) + QStringLiteral("/shortcuts")).removeRecursively();
    return cleared;
}

int adoptLegacyFolder(const QString &workingFolder)
{
    auto settings = RegistrySettings::openApplicationKey();
    if (settings->value(QLatin1String(kAdoptedKey), 0).toInt() != 0)
        return 0;
    const QDir legacy(workingFolder + QStringLiteral("/devs"));
    const QDir target(root());
    if (!legacy.exists() || QFileInfo(legacy.path()).canonicalFilePath() ==
                                QFileInfo(target.path()).canonicalFilePath())
        return 0;
    const QStringList files = legacyShortcutFiles(legacy);
    if (files.isEmpty())
        return 0;
    // Copies, never moves: the old folder may still serve an earlier version of the client.
    // A copy that failed is tried again at the next start; the ones made are kept then.
    int copied = 0;
    bool complete = true;
    for (const QString &file : files) {
        const QString to = target.filePath(file);
        if (QFileInfo::exists(to))
            continue;
        if (QDir().mkpath(QFileInfo(to).path()) && QFile::copy(legacy.filePath(file), to))
            ++copied;
        else
            complete = false;
    }
    if (complete)
        settings->setValue(QLatin1String(kAdoptedKey), 1);
    return copied;
}

} // namespace ShortcutFolders
