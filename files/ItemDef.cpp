/*
 * Builds ItemDef records from listing entries, derives their device paths and registers the type
 * for QVariant.
 */
#include "files/ItemDef.h"

ItemDef ItemDef::fromEntry(const DirEntry &entry, const QString &dirPath)
{
    ItemDef item;
    item.isDir = entry.isDir ? 1 : 0;
    item.size = entry.isDir ? 0 : entry.size;
    item.mtime = entry.isDir ? 0 : entry.mtime;
    item.name = entry.name;
    item.dirPath = dirPath;
    return item;
}

QString ItemDef::devicePath() const
{
    // dirPath is joined as is, so it must end in "/": "/NC/" and "A.NC" give "/NC/A.NC".
    QString path = dirPath + name;
    if (isDir)
        path += QLatin1Char('/');
    return path;
}

int ItemDef::metaTypeId()
{
    static const int id = qRegisterMetaType<ItemDef>("ItemDef");
    return id;
}
