#pragma once

#include <QString>

// The one check of what may travel between a device and this PC as a path or a name, in
// either direction: what an upload may send, a download may fetch, refused for the same
// reason in the same words. Requests are lines of UTF-8 text, so a line feed inside a name
// would become a line of the request (an upload of "O1234\n0" would announce size 0 and
// empty the device's O1234). Every command family runs its paths through check() before it
// sends anything; a download runs the names below its folder through checkRelative().
namespace DevicePath {

// ResultCode::Ok, UnsafeDeviceName (a control character: C0, DEL, C1; or text that has no
// UTF-8 form) or DevicePathDots (a "." or ".." component). The empty path passes: whether a
// command may take one is the command's own rule.
int check(const QString &path);

// For the device names a download joins to its local folder ("SUB/O1.NC"): check(), and
// LocalNameUnsafe for a path that would not stay below the folder (absolute, or with an
// empty name inside). A name that may be uploaded may be downloaded: ":" and "\\" are
// plain characters of a name here.
int checkRelative(const QString &relative);

// check() for the path lines of a request that ends every path with "\n" (DEL).
int checkLines(const QStringList &pathLines);

// "/NC/O1234" as its folder "/NC/" and its name "O1234"; a folder path "/NC/SUB/" has the
// name "" in the folder "/NC/SUB/".
QString folderOf(const QString &path);
QString nameOf(const QString &path);

} // namespace DevicePath
