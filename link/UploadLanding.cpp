/*
 * Decides whether an upload that was stopped still landed on the device whole. It lists the file's
 * device folder once per folder, caches the listing in m_listings, and compares the entry's kind,
 * size and time with what was sent. The local-file overload reads the file's size and modification
 * time and then defers to the first.
 */
#include "link/UploadLanding.h"

#include "link/CDirCommand.h"
#include "link/DevicePath.h"
#include "link/UploadVerifier.h"
#include "platform/CancelToken.h"

#include <QDateTime>
#include <QFileInfo>

bool UploadLanding::arrived(const QString &devicePath, qint64 size, qint64 mtime)
{
    const QString folder = DevicePath::folderOf(devicePath);
    if (!m_listings.contains(folder)) {
        // A scope with no token keeps the thread's cancelled token from cutting the listing short.
        CancelToken::Scope unstoppable(nullptr);
        DirEntryList entries;
        // A failed listing is cached as empty, so every file in that folder reads as not arrived
        // and the folder is not asked again.
        if (CDirCommand(m_ip, folder).listDir(&entries).failed())
            entries.clear();
        m_listings.insert(folder, entries);
    }
    const DirEntry *entry =
        UploadVerifier::findEntry(m_listings.value(folder), DevicePath::nameOf(devicePath));
    if (!entry || entry->isDir != 0 || qint64(entry->size) != size)
        return false;
    // A zero listing time or an unknown upload time skips the time test. For example, a listed
    // 1000 against a sent 1002 passes, but 1003 does not.
    return entry->mtime == 0 || mtime < 0 || qAbs(qint64(entry->mtime) - mtime) <= 2;
}

bool UploadLanding::arrived(const QString &devicePath, const QString &localPath)
{
    const QFileInfo local(localPath);
    const QDateTime modified = local.lastModified();
    // A missing local path or a non-file returns false without listing anything.
    return local.isFile() &&
           arrived(devicePath, local.size(), modified.isValid() ? modified.toSecsSinceEpoch() : -1);
}
