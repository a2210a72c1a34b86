#pragma once

#include "files/ItemDef.h"

#include <QString>

// The browser page's information line for a clicked row: the name in green, then
// "[文件夹]" for a folder, or the size and the last change (local time) for a file.
namespace PageInfoLine {

QString textOf(const ItemDef &item);

} // namespace PageInfoLine
