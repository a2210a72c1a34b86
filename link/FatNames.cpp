/*
 * Finds the entry a name stands for among one kind of a listing: an exact match first, else the
 * first entry equal after case folding.
 */
#include "link/FatNames.h"

namespace FatNames {

Index::Index(const DirEntryList &listing, bool folders)
{
    for (const DirEntry &entry : listing) {
        if (bool(entry.isDir) != folders)
            continue;
        // The first entry of a name wins, so later duplicates do not take its place in either
        // hash.
        if (!m_exact.contains(entry.name))
            m_exact.insert(entry.name, &entry);
        const QString folded = entry.name.toCaseFolded();
        if (!m_caseless.contains(folded))
            m_caseless.insert(folded, &entry);
    }
}

const DirEntry *Index::find(const QString &name) const
{
    if (const DirEntry *same = m_exact.value(name))
        return same;
    return m_caseless.value(name.toCaseFolded());
}

const DirEntry *find(const DirEntryList &listing, const QString &name, bool folder)
{
    const QString folded = name.toCaseFolded();
    const DirEntry *caseless = nullptr;
    for (const DirEntry &entry : listing) {
        if (bool(entry.isDir) != folder)
            continue;
        if (entry.name == name)
            return &entry;
        // Only the first caseless match is kept, but the loop runs on in case an exact one
        // follows.
        if (!caseless && entry.name.toCaseFolded() == folded)
            caseless = &entry;
    }
    return caseless;
}

} // namespace FatNames
