#include "files/ListingOrder.h"

#include "link/DeviceSystemNames.h"

#include <algorithm>
#include <vector>

namespace ListingOrder {

QVector<ItemDef> order(const DirEntryList &listing, const QString &dirPath, bool sortByName,
                       bool ascending)
{
    // Sort keys are taken once, not recomputed on every comparison.
    struct File
    {
        QString lowerName;
        int index;
    };
    QVector<ItemDef> items;
    items.reserve(listing.size());
    std::vector<File> files;
    QVector<int> folders;
    for (const DirEntry &entry : listing) {
        if (DeviceSystemNames::contains(entry.name))
            continue;
        items.append(ItemDef::fromEntry(entry, dirPath));
        const int index = items.size() - 1;
        if (items.last().isDir)
            folders.append(index);
        else
            files.push_back({sortByName ? entry.name.toLower() : QString(), index});
    }
    if (sortByName) {
        std::sort(files.begin(), files.end(),
                  [](const File &a, const File &b) { return a.lowerName < b.lowerName; });
    } else {
        std::sort(files.begin(), files.end(), [&items](const File &a, const File &b) {
            return items.at(a.index).mtime < items.at(b.index).mtime;
        });
    }
    if (!ascending)
        std::reverse(files.begin(), files.end());

    QVector<ItemDef> ordered;
    ordered.reserve(items.size());
    for (const File &file : files)
        ordered.append(items.at(file.index));
    for (int index : qAsConst(folders))
        ordered.append(items.at(index));
    return ordered;
}

} // namespace ListingOrder
