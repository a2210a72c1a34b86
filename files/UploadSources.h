#pragma once

#include <QStringList>

class QMimeData;

// The local files a paste or a drop hands over for an upload.
namespace UploadSources {

// Whether the data carries a list of addresses ("text/uri-list").
bool hasUriList(const QMimeData *data);

// The local paths of the data's address list, in order; addresses that are no local files
// are left out.
QStringList localFilesOf(const QMimeData *data);

} // namespace UploadSources
