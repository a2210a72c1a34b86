#pragma once

#include "files/ItemDef.h"
#include "link/DirEntry.h"

#include <QVector>

// The entries of one folder listing in the order the browser shows them: hidden system
// names dropped, folders first (by name when sorting by name, else in listing order), then
// files (sorted by name or date).
// Pure data, so that a worker can do it for a large folder.
namespace ListingOrder {

QVector<ItemDef> order(const DirEntryList &listing, const QString &dirPath, bool sortByName,
                       bool ascending);

} // namespace ListingOrder
