#pragma once

#include "link/DirEntry.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// A device's root as a preview showed it to the user: each file's name, size and time, and
// the SHA-256 of the copies whose content it read. A confirmed cycle replaces or deletes a
// file only while the device still holds it so.
struct ShownRoot
{
    DirEntryList entries;
    QHash<QString, QByteArray> sha256; // by DeviceCopies::pathKey()
};
