#pragma once

#include "link/DirEntry.h"

// The devices keep their files on FAT, which finds a file under any case of its name: a
// local "o1234.nc" written to a device lands on its "O1234.NC".
namespace FatNames {

// The entry of a listing that name stands for, files or folders only: the one with the same
// name first, else one whose name differs only in case; nullptr when there is none.
const DirEntry *find(const DirEntryList &listing, const QString &name, bool folder);

} // namespace FatNames
