#pragma once

#include <QString>
#include <QVector>

// One entry of a device folder listing, as the DIR reply gives it.
struct DirEntry
{
    QString name;
    quint32 size = 0;
    quint32 mtime = 0;
    quint32 isDir = 0;
};

using DirEntryList = QVector<DirEntry>;
