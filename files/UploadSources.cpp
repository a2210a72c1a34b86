/*
 * Turns the text/uri-list of a paste or a drop into local file paths, in order. Addresses with no
 * local file behind them are skipped, and null data gives an empty list.
 */
#include "files/UploadSources.h"

#include <QMimeData>
#include <QUrl>

namespace UploadSources {

bool hasUriList(const QMimeData *data)
{
    return data && data->hasFormat(QStringLiteral("text/uri-list"));
}

QStringList localFilesOf(const QMimeData *data)
{
    QStringList files;
    if (!hasUriList(data))
        return files;
    for (const QUrl &url : data->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty())
            files.append(path);
    }
    return files;
}

} // namespace UploadSources
