/*
 * Scans the listing once: any entry of the other kind matching the name, ignoring case, refuses.
 */
#include "link/DeletionKind.h"

#include "link/ResultCode.h"

Result DeletionKind::check(const DirEntryList &listing, const QString &name, bool folder)
{
    for (const DirEntry &entry : listing) {
        // Entries of the same kind never refuse.
        if (bool(entry.isDir) != folder && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return ResultCode::KindMismatch;
    }
    return ResultCode::Ok;
}
