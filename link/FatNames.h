#pragma once

#include "link/DirEntry.h"

#include <QHash>

// The devices keep their files on FAT, which finds a file under any case of its name: a
// local "o1234.nc" written to a device lands on its "O1234.NC".
namespace FatNames {

// The files (or the folders) of a listing by name, each look-up in constant time, so that a
// plan over hundreds of names costs no more than its listing. The listing has to outlive it.
class Index
{
public:
    Index(const DirEntryList &listing, bool folders);

    // The entry name stands for: the one with the same name first, else one whose name
    // differs only in case; nullptr when there is none.
    const DirEntry *find(const QString &name) const;

private:
    QHash<QString, const DirEntry *> m_exact;
    QHash<QString, const DirEntry *> m_caseless; // the first entry of each case-folded name
};

// The same look-up once, without an index.
const DirEntry *find(const DirEntryList &listing, const QString &name, bool folder);

} // namespace FatNames
