#pragma once

#include "link/DirEntry.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What one sync cycle does on one device, as far as names and sizes tell: which local files
// it sends, under which device name, which ones only their content can decide about (the
// device holds a file of the same size: an NC edit often keeps the size), and which root
// files of the device it removes.
//
// Devices store their files on FAT: a local "o1234.nc" and a device "O1234.NC" are the same
// file. A local name therefore matches a root file whatever its case (the same case first),
// is sent over the existing name, and protects that file from deletion. Names the sync does
// not mirror (isMirrored) are neither sent nor deleted, on either side.
class SyncPlan
{
public:
    struct LocalFile
    {
        QString name;
        qint64 size = 0;
        qint64 mtimeMs = -1; // when it was last modified, ms since 1970
    };
    struct Upload
    {
        QString localName;
        QString devicePath;    // "/" + the device's own name for the file, or the local name
        bool replaces = false; // the device holds a file under that name
    };

    // False for the device's own files, for hidden files (dot files, editor locks and swap
    // files) and for backup copies ("~"), whichever side holds them.
    static bool isMirrored(const QString &name);
    // How many of a device folder's files the mirror deals with.
    static int mirroredCount(const DirEntryList &entries);

    // Local names that a FAT device would hold as one file with another local name: all
    // but the first of each such group, the first being the least in plain string order.
    static QStringList caseClashes(const QStringList &localNames);

    // localFiles: the mirrored, clash-free local files in scan order; root: the device's
    // listing of "/".
    SyncPlan(const QVector<LocalFile> &localFiles, const DirEntryList &root);

    // Files the device lacks or holds with another size, in scan order.
    const QVector<Upload> &uploads() const { return m_uploads; }
    // Files the device holds with the same size, in scan order: sent only when the local
    // content is not what the device holds.
    const QVector<Upload> &sameSize() const { return m_sameSize; }
    // "/" + name of every root file that no local file matches, in listing order; not one
    // that a folder of the root shares its name with (DeletionKind).
    const QStringList &deletions() const { return m_deletions; }

private:
    QVector<Upload> m_uploads;
    QVector<Upload> m_sameSize;
    QStringList m_deletions;
};
