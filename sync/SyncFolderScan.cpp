#include "sync/SyncFolderScan.h"

#include <QFile>
#include <QSet>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {

struct Entry
{
    QString name;
    bool known = false; // whether stat() answered
    struct stat info = {};
};

// Every entry of the folder but its subfolders, read as the bytes the file system holds: a
// name that is not UTF-8 is listed too (with U+FFFD where its bytes are), so that its upload
// says why it cannot go instead of the file being left out unseen.
QVector<Entry> entriesOf(const QString &folder)
{
    QVector<Entry> entries;
    const QByteArray path = QFile::encodeName(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return entries;
    while (const dirent *found = ::readdir(dir)) {
        const QByteArray bytes(found->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        Entry entry;
        entry.known = ::stat((path + bytes).constData(), &entry.info) == 0;
        if (entry.known && S_ISDIR(entry.info.st_mode))
            continue;
        entry.name = QFile::decodeName(bytes);
        entries.append(entry);
    }
    ::closedir(dir);
    return entries;
}

} // namespace

SyncFolderScan SyncFolderScan::of(const QString &folder)
{
    // Every file counts, with or without a dot in its name: NC programs are often named
    // without an extension.
    QVector<Entry> entries = entriesOf(folder);
    entries.erase(
        std::remove_if(entries.begin(), entries.end(),
                       [](const Entry &entry) { return !SyncPlan::isMirrored(entry.name); }),
        entries.end());
    QStringList names;
    for (const Entry &entry : qAsConst(entries))
        names.append(entry.name);
    SyncFolderScan scan;
    scan.clashes = SyncPlan::caseClashes(names);
    const QSet<QString> clashing(scan.clashes.cbegin(), scan.clashes.cend());
    for (const Entry &entry : qAsConst(entries)) {
        if (clashing.contains(entry.name))
            continue;
        // The system's own numbers: a time in local time would cost a time-zone look-up each.
        const qint64 mtimeMs = entry.known ? qint64(entry.info.st_mtim.tv_sec) * 1000 +
                                                 entry.info.st_mtim.tv_nsec / 1000000
                                           : -1;
        scan.files.append({entry.name, entry.known ? qint64(entry.info.st_size) : 0, mtimeMs});
    }
    return scan;
}
