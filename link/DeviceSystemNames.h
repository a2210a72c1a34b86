#pragma once

#include <QString>

// Names a device keeps in its storage for itself: the storage's own folders and the two
// configuration files in the root of a wireless USB disk. The browser shows no row for
// them and the sync neither uploads nor deletes them.
namespace DeviceSystemNames {

// The browser compares exactly; the sync ignores case, because a FAT device finds the file
// under any case of its name.
bool contains(const QString &name, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

} // namespace DeviceSystemNames
