#pragma once

#include "actions/SizeText.h"
#include "link/DirEntry.h"

#include <QMetaType>
#include <QString>

// Item views keep the whole record of a row under this role.
constexpr int ItemDefRole = Qt::UserRole + 1;

// One entry of a device folder listing, as a file-list row carries it.
struct ItemDef
{
    qint32 isDir = 0;  // nonzero for a folder
    quint32 size = 0;  // bytes; 0 for a folder
    quint32 mtime = 0; // seconds since 1970 (UTC); 0 for a folder
    QString name;      // without any path
    QString dirPath;   // the folder that was listed, exactly as it was passed to DIR

    static ItemDef fromEntry(const DirEntry &entry, const QString &dirPath);

    // Where the entry is on the device: its own folder + name, with "/" after a folder.
    QString devicePath() const;

    // Registers the type on first use (so it can live in a QVariant) and returns its id.
    static int metaTypeId();
};

Q_DECLARE_METATYPE(ItemDef)
Q_DECLARE_TYPEINFO(ItemDef, Q_MOVABLE_TYPE);
