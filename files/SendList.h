#pragma once

#include <QString>
#include <QStringList>

// The local files and folders of a "send to a device" request: the message that carries
// them from a second start of the client to the running one, and the check made before
// anything is sent. A folder goes with everything in it, as a dropped folder does.
namespace SendList {

// The single-instance message for a list of files (absolute paths). Its own prefix keeps it
// apart from the plain activation text.
QString toMessage(const QStringList &files);
// False when message is not a send request; files filled otherwise.
bool fromMessage(const QString &message, QStringList *files);

// One line per path that cannot be sent (missing, or a file or folder that cannot be read),
// or one line for an empty list; empty when every path can be read.
QStringList problems(const QStringList &files);
// The message shown for problems() before anything is sent.
QString refusal(const QStringList &problems);

// The paths grouped by the folder they are in, in first-seen order: a batch keeps what
// follows the last "/" of each path, so one batch holds the files and folders of one folder.
QList<QStringList> byFolder(const QStringList &files);

} // namespace SendList
