#pragma once

#include <QString>

// A program's name as it stands on a device: a file name, "O1234" or "PART-A.NC".
//
// Names compare without regard to case: the devices keep their files on a FAT file system,
// where "o1234" and "O1234" are one file, and users expect the library to agree. The library
// keeps the spelling a program was first added with and files later spellings under it.
namespace ProgramName {

// The form names are compared in (Unicode case folding).
QString key(const QString &name);

// Whether name may be a device file's name: not empty, no "/", none of what DevicePath
// refuses (control characters, "." and ".."). Empty when it may; else the reason in the
// user's words.
QString problem(const QString &name);

} // namespace ProgramName
