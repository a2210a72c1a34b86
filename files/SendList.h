#pragma once

#include <QString>
#include <QStringList>

// The local files of a "send to a device" request: the message that carries them from a
// second start of the client to the running one, and the check made before anything is sent.
namespace SendList {

// The single-instance message for a list of files (absolute paths). Its own prefix keeps it
// apart from the plain activation text.
QString toMessage(const QStringList &files);
// False when message is not a send request; files filled otherwise.
bool fromMessage(const QString &message, QStringList *files);

// One line per path that cannot be sent (a folder, a missing or unreadable file), or one line
// for an empty list; empty when every path is a readable file.
QStringList problems(const QStringList &files);
// The message shown for problems() before anything is sent.
QString refusal(const QStringList &problems);

// The files grouped by the folder they are in, in first-seen order: a batch keeps what
// follows the last "/" of its first path, so one batch holds files of one folder only.
QList<QStringList> byFolder(const QStringList &files);

} // namespace SendList
