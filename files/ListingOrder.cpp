/*
 * Turns a raw listing into ordered ItemDefs. Each entry that survives the filter becomes an item
 * once. Folders and files are then sorted as separate lists of indices into those items and
 * gathered with folders first. Sorting by date applies to files only.
 */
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
        // Left empty when sorting by date, since names are then never compared.
        QString lowerName;
        int index;
    };
    QVector<ItemDef> items;
    items.reserve(listing.size());
    std::vector<File> files;
    std::vector<File> folders;
    for (const DirEntry &entry : listing) {
        if (DeviceSystemNames::contains(entry.name))
            continue;
        items.append(ItemDef::fromEntry(entry, dirPath));
        const int index = items.size() - 1;
        (items.last().isDir ? folders : files)
            .push_back({sortByName ? entry.name.toLower() : QString(), index});
    }
    const auto byName = [](const File &a, const File &b) { return a.lowerName < b.lowerName; };
    if (sortByName) {
        // stable_sort keeps listing order among names that match once lowercased, such as "A.NC"
        // and "a.nc".
        std::stable_sort(files.begin(), files.end(), byName);
        std::stable_sort(folders.begin(), folders.end(), byName);
    } else {
        // Files with the same mtime keep their listing order.
        std::stable_sort(files.begin(), files.end(), [&items](const File &a, const File &b) {
            return items.at(a.index).mtime < items.at(b.index).mtime;
        });
    }
    if (!ascending) {
        // Reversing after a stable sort also reverses ties, so in descending order equal keys come
        // out in reverse listing order.
        std::reverse(files.begin(), files.end());
        // Folders carry no date: by date they keep the device's order.
        if (sortByName)
            std::reverse(folders.begin(), folders.end());
    }

    QVector<ItemDef> ordered;
    ordered.reserve(items.size());
    // Folders come before files in either direction.
    for (const std::vector<File> *group : {&folders, &files}) {
        for (const File &entry : *group)
            ordered.append(items.at(entry.index));
    }
    return ordered;
}

} // namespace ListingOrder
