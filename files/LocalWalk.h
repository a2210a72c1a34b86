#pragma once

#include "link/Result.h"

#include <QString>
#include <QVector>

#include <functional>

// Walks local files for an upload as the device will receive them: every file it finds, and
// every file or folder it cannot take, with the reason; nothing is left out unseen. Names are
// read as the bytes the file system holds, so a name that is not UTF-8 (which no device name
// could carry faithfully) is told apart from a file that does not exist.
//
// Refusals: FolderUnreadable (a folder that could not be read, with everything inside it),
// LocalNameNotUtf8, NotRegularFile (a FIFO, socket or device node), LocalUnreadable (a source
// or link that leads nowhere), TooDeep (deeper than kMaxDepth, or a link back into a folder
// of the walk).
class LocalWalk
{
public:
    static constexpr int kMaxDepth = 64;

    struct Item
    {
        QString path; // for a name that is not UTF-8, with U+FFFD where its bytes are
        qint64 size = 0;
        Result refusal; // Ok: a file to send
    };
    // Called for every item in walking order; false stops the walk.
    using Visit = std::function<bool(const Item &)>;

    // source: a file or a folder (walked with its subfolders; links to folders are followed
    // once). False when visit stopped the walk.
    static bool walk(const QString &source, const Visit &visit);
    // The files directly in folder (no subfolders), or the folder's own refusal.
    static Result listFiles(const QString &folder, const Visit &visit);
};
