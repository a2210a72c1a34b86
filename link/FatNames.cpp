#include "link/FatNames.h"

namespace FatNames {

const DirEntry *find(const DirEntryList &listing, const QString &name, bool folder)
{
    const DirEntry *caseless = nullptr;
    for (const DirEntry &entry : listing) {
        if (bool(entry.isDir) != folder)
            continue;
        if (entry.name == name)
            return &entry;
        if (!caseless && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            caseless = &entry;
    }
    return caseless;
}

} // namespace FatNames
