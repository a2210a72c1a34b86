#include "catalogue/ShortcutFolders.h"

#include "platform/RegistrySettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const char kAdoptedKey[] = "shortcuts_adopted";

// rename() where it can, else a copy that is removed only once it is whole (another disk).
bool moveFolder(const QString &from, const QString &to)
{
    if (QDir().rename(from, to))
        return true;
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        const bool copied =
            it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(path, target);
        if (!copied) {
            QDir(to).removeRecursively();
            return false;
        }
    }
    return QDir(from).removeRecursively();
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

void adoptLegacyFolder(const QString &workingFolder)
{
    auto settings = RegistrySettings::openApplicationKey();
    if (settings->value(QLatin1String(kAdoptedKey), 0).toInt() != 0)
        return;
    settings->setValue(QLatin1String(kAdoptedKey), 1);
    const QDir legacy(workingFolder + QStringLiteral("/devs"));
    const QString target = QDir::cleanPath(root());
    if (!legacy.exists() ||
        QFileInfo(legacy.path()).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return;
    if (!QDir(target).exists()) {
        QDir().mkpath(QFileInfo(target).path());
        moveFolder(legacy.path(), target);
        return;
    }
    const QStringList folders = legacy.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        if (!QFileInfo::exists(target + QLatin1Char('/') + folder))
            moveFolder(legacy.filePath(folder), target + QLatin1Char('/') + folder);
    }
    legacy.rmdir(legacy.path()); // only when nothing stayed behind
}

} // namespace ShortcutFolders
