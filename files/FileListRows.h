#pragma once

#include "files/ItemDef.h"
#include "link/DirEntry.h"

#include <QIcon>
#include <QList>
#include <QString>

class QStandardItem;

// The rows of one folder listing, ready to append to the browser's model: hidden system
// names dropped, folders first, then files (ListingOrder).
// Each row carries its name, an 80 x 64 size hint, its icon and its ItemDef (ItemDefRole).
// The caller owns the items. GUI thread only (icons).
QList<QStandardItem *> buildListRows(const DirEntryList &listing, const QString &dirPath,
                                     bool sortByName, bool ascending);
// Rows for items already in their order (ListingOrder::order).
QList<QStandardItem *> buildListRows(const QVector<ItemDef> &items);

// The icon for a file name, chosen by its extension alone (nothing is read from disk);
// ":/icon/file" when the name is empty or no icon is known. Cached per extension.
QIcon fileIconForName(const QString &name);
// The platform's generic folder icon.
QIcon folderIcon();
