#pragma once

#include <QMap>
#include <QString>

class QIODevice;

// The XML file that keeps one saved place on a device: a flat list of named fields under the
// root element "sortcut_configs".
namespace ShortcutFile {

using Fields = QMap<QString, QString>;

// Reads the fields of a shortcut file; false when it cannot be read or is not one.
bool read(const QString &path, Fields *fields);
// Writes the fields in the order the file has always had them.
bool write(QIODevice *device, const Fields &fields);

} // namespace ShortcutFile
