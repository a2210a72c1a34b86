/*
 * Maps device paths onto a folder on disk and carries out list, remove, rename, folder and
 * empty-file operations there, returning 0 or a DeviceError code. Each operation first passes its
 * path through resolve. resolve keeps the path under the root by refusing ".." and symbolic links
 * and, when case-insensitive, matches each part to an existing entry regardless of case. create
 * must succeed first, because it replaces the root with the canonical path that isRoot compares
 * against.
 */
#include "StorageRoot.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

static const QLatin1String tempPrefix(".devsim-part-");

StorageRoot::StorageRoot(const QString &root) : m_root(QDir::cleanPath(root)) {}

bool StorageRoot::create()
{
    if (!QDir().mkpath(m_root))
        return false;
    // canonicalFilePath resolves links in the root itself, so resolve builds on the same form that
    // isRoot compares with.
    m_root = QFileInfo(m_root).canonicalFilePath();
    return !m_root.isEmpty();
}

int StorageRoot::resolve(const QString &devicePath, QString *absolute) const
{
    // Refuses NUL and the Unicode replacement character U+FFFD.
    if (devicePath.contains(QChar(0)) || devicePath.contains(QChar(0xFFFD)))
        return DeviceError::Invalid;
    QString current = m_root;
    // Empty parts are skipped, so "a//b/" resolves like "a/b" and an empty path resolves to the
    // root.
    const QStringList parts = devicePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        // ".." is refused outright rather than folded, even in "a/../b".
        if (part == QLatin1String(".."))
            return DeviceError::Denied;
        if (part.size() > 255)
            return DeviceError::Invalid;
        current += QLatin1Char('/') + (m_caseInsensitive ? matchingEntry(current, part) : part);
        // Every prefix is checked, so a link anywhere in the chain is denied. A part that does not
        // exist is not a link, which lets paths to new entries resolve.
        if (QFileInfo(current).isSymLink())
            return DeviceError::Denied;
    }
    *absolute = current;
    return 0;
}

QString StorageRoot::matchingEntry(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!isTemporaryName(entry) && entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    // With no match the name keeps the caller's case, so a new entry is created as spelled.
    return name;
}

bool StorageRoot::isRoot(const QString &absolute) const
{
    return absolute == m_root;
}

static quint32 clampU32(qint64 value)
{
    // Negative values become 0 and anything above 4294967295 becomes that maximum.
    return quint32(qBound<qint64>(0, value, 0xFFFFFFFFLL));
}

int StorageRoot::list(const QString &devicePath, QByteArray *lines) const
{
    QString folder;
    if (const int err = resolve(devicePath, &folder))
        return err;
    const QFileInfo info(folder);
    if (!info.exists())
        return DeviceError::NotFound;
    if (!info.isDir())
        return DeviceError::NotFolder;
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // A name containing a newline would split its line, so it is left out, together with links
        // and temporary files.
        if (entry.isSymLink() || isTemporaryName(name) || name.contains(QLatin1Char('\n')))
            continue;
        if (entry.isDir()) {
            // Folders are listed as "name/./.", files as "name/size/seconds". Folders come first,
            // each group sorted by name.
            lines->append(name.toUtf8() + "/./.\n");
        } else {
            lines->append(name.toUtf8() + '/' + QByteArray::number(clampU32(entry.size())) + '/' +
                          QByteArray::number(clampU32(entry.lastModified().toSecsSinceEpoch())) +
                          '\n');
        }
    }
    return 0;
}

int StorageRoot::remove(const QString &devicePath)
{
    QString target;
    if (const int err = resolve(devicePath, &target))
        return err;
    if (isRoot(target))
        return DeviceError::Denied;
    const QFileInfo info(target);
    if (!info.exists())
        return DeviceError::NotFound;
    // A trailing slash asks for a folder: "NC/" removes NC with its contents, while "NC" gives
    // IsFolder.
    const bool wantsFolder = devicePath.endsWith(QLatin1Char('/'));
    if (info.isDir()) {
        // removeRecursively deletes links as links and never follows them.
        if (!wantsFolder)
            return DeviceError::IsFolder;
        return QDir(target).removeRecursively() ? 0 : DeviceError::Io;
    }
    if (wantsFolder)
        return DeviceError::NotFolder;
    return QFile::remove(target) ? 0 : DeviceError::Io;
}

int StorageRoot::rename(const QString &from, const QString &to)
{
    QString source;
    QString target;
    if (const int err = resolve(from, &source))
        return err;
    if (const int err = resolve(to, &target))
        return err;
    if (isRoot(source) || isRoot(target))
        return DeviceError::Denied;
    if (!QFileInfo::exists(source))
        return DeviceError::NotFound;
    // Both paths resolve to the same entry when only case differs, e.g. "prog1.nc" to "PROG1.NC".
    // The new name is then taken from the last part of to as typed.
    if (target == source && m_caseInsensitive) {
        // FAT: the same entry under another case of its name.
        const QString renamed = QFileInfo(source).absolutePath() + QLatin1Char('/') +
                                to.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
        return renamed == source || QDir().rename(source, renamed) ? 0 : DeviceError::Io;
    }
    if (QFileInfo::exists(target))
        return DeviceError::Exists;
    // Appending "/" to both paths keeps "NC" to "NC2" allowed while "NC" to "NC/JOB1" is refused.
    if ((target + QLatin1Char('/')).startsWith(source + QLatin1Char('/')))
        return DeviceError::Invalid; // a folder into itself
    // Unlike makeEmptyFile, rename creates no missing parent folders.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return DeviceError::NotFound;
    return QDir().rename(source, target) ? 0 : DeviceError::Io;
}

int StorageRoot::makeFolder(const QString &devicePath)
{
    QString target;
    if (const int err = resolve(devicePath, &target))
        return err;
    const QFileInfo info(target);
    // An existing folder counts as success, so repeating the call is harmless.
    if (info.exists())
        return info.isDir() ? 0 : DeviceError::Exists;
    return QDir().mkpath(target) ? 0 : DeviceError::Io;
}

int StorageRoot::makeEmptyFile(const QString &devicePath, qint64 mtime)
{
    QString target;
    if (const int err = resolve(devicePath, &target))
        return err;
    if (isRoot(target))
        return DeviceError::Invalid;
    if (QFileInfo(target).isDir())
        return DeviceError::IsFolder;
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return DeviceError::NotFolder;
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return DeviceError::Io;
    // An mtime of 0 or less keeps the time of the write.
    if (mtime > 0)
        file.setFileTime(QDateTime::fromSecsSinceEpoch(mtime), QFileDevice::FileModificationTime);
    return 0;
}

qint64 StorageRoot::usedBytes() const
{
    qint64 total = 0;
    // Linked files are skipped, but temporary files are counted.
    QDirIterator it(m_root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

bool StorageRoot::clear()
{
    QDir dir(m_root);
    bool ok = true;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A link to a folder is removed as a link, not followed.
        if (entry.isDir() && !entry.isSymLink())
            ok = QDir(entry.filePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(entry.filePath()) && ok;
    }
    return ok;
}

bool StorageRoot::isTemporaryName(const QString &name)
{
    return name.startsWith(tempPrefix);
}

QString StorageRoot::temporaryPathFor(const QString &absolute)
{
    const QFileInfo info(absolute);
    // The random UUID makes the name unique in the target's folder, which places it on the same
    // filesystem as the target.
    return info.absolutePath() + QLatin1Char('/') + tempPrefix +
           QUuid::createUuid().toString(QUuid::Id128);
}
