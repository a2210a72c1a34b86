/*
 * Tells whether the watched folder is still the same one on the same file system. check() records
 * the st_dev of its first successful stat and compares later ones against it, and it writes the
 * marker into a folder never mirrored before. peek() answers the same question without recording
 * anything or writing.
 */
#include "sync/SyncFolderGuard.h"

#include "journal/MirrorPromises.h"

#include <QFile>

#include <sys/stat.h>

constexpr char SyncFolderGuard::kMarkerName[];

SyncFolderGuard::SyncFolderGuard(const QString &folder) : m_folder(folder) {}

bool SyncFolderGuard::hasMarker() const
{
    return QFile::exists(m_folder + QLatin1String(kMarkerName));
}

bool SyncFolderGuard::mirroredBefore(MirrorPromises &promises) const
{
    return hasMarker() || promises.folderMirroredBefore(m_folder);
}

SyncFolderGuard::Verdict SyncFolderGuard::peek(bool mirroredBefore) const
{
    struct stat info = {};
    // A folder that cannot be stat'ed is reported just like one that moved to another file system.
    if (::stat(QFile::encodeName(m_folder).constData(), &info) != 0)
        return Verdict::OtherFileSystem;
    if (m_deviceKnown && info.st_dev != m_device)
        return Verdict::OtherFileSystem;
    // Before any check() the device is unknown, so only the marker and mirroredBefore decide.
    return hasMarker() || !mirroredBefore ? Verdict::Trusted : Verdict::MarkerMissing;
}

SyncFolderGuard::Verdict SyncFolderGuard::check(bool mirroredBefore)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(m_folder).constData(), &info) != 0)
        return Verdict::OtherFileSystem;
    // The first successful stat fixes the device; a failed one leaves it unknown for the next
    // call.
    if (!m_deviceKnown) {
        m_deviceKnown = true;
        m_device = info.st_dev;
    } else if (info.st_dev != m_device) {
        return Verdict::OtherFileSystem;
    }
    if (hasMarker())
        return Verdict::Trusted;
    if (mirroredBefore)
        return Verdict::MarkerMissing;
    QFile marker(m_folder + QLatin1String(kMarkerName));
    // A folder that cannot take the marker is trusted all the same this once: the next
    // cycle finds it missing and holds.
    if (marker.open(QIODevice::WriteOnly))
        marker.write("This folder is mirrored onto wireless USB disks by Velkor Nav.\n"
                     "Without this file the mirror deletes nothing on the devices.\n");
    return Verdict::Trusted;
}
