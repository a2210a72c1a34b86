#pragma once

#include <QByteArray>
#include <QString>

// Local file names as the file system holds them: bytes, which need not be UTF-8. A program
// receives such a name with U+FFFD in place of the bytes it could not decode, and no device
// name could carry it faithfully; these tell it apart from a file that does not exist.
namespace LocalNames {

bool isUtf8(const QByteArray &bytes);

// Whether path, as a program received it with U+FFFD in place of bytes it could not
// decode, names an existing file or folder whose name is not UTF-8.
bool namesNonUtf8Entry(const QString &path);

} // namespace LocalNames
