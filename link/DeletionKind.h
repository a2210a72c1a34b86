#pragma once

#include "link/DirEntry.h"
#include "link/Result.h"

#include <QString>

// A device deletes whatever stands at a path. A listing that shows a file and a folder under
// one name (as FAT compares names) leaves it open which of them a deletion takes: a file's
// deletion could remove the folder with everything in it. Deletions are checked against the
// listing they were planned from.
namespace DeletionKind {

// Ok when the entry called name in a folder's listing can only be the kind meant (or nothing
// stands there, which the device answers itself); KindMismatch when an entry of the other
// kind has that name.
Result check(const DirEntryList &listing, const QString &name, bool folder);

} // namespace DeletionKind
