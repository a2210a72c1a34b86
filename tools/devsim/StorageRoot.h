#pragma once

#include <QByteArray>
#include <QString>

// Error numbers the simulated devices answer with "err\n<number>".
namespace DeviceError {
enum : int {
    NotFound = 2,
    Io = 5,
    Denied = 13, // the path leaves the storage root or crosses a link
    Exists = 17,
    NotFolder = 20,
    IsFolder = 21,
    Invalid = 22,
    TooLarge = 27,
    NoSpace = 28,
};
}

// The storage of one device: a host folder that every device path is resolved inside.
// No request path may leave it: ".." is refused, and so is any path that crosses a symbolic
// link, so a link planted inside cannot lead out either.
//
// With FAT names (setCaseInsensitive) a path component finds an existing entry whatever its
// case, and a new entry keeps the case it was created with, as on a FAT-formatted card.
class StorageRoot
{
public:
    explicit StorageRoot(const QString &root);

    void setCaseInsensitive(bool on) { m_caseInsensitive = on; }
    bool caseInsensitive() const { return m_caseInsensitive; }

    bool create();
    QString path() const { return m_root; }

    // Resolves a device path ("/NC/PROG1.NC"); returns 0 or a DeviceError number.
    int resolve(const QString &devicePath, QString *absolute) const;
    bool isRoot(const QString &absolute) const;

    // "name/size/mtime\n" per file and "name/./.\n" per folder, folders first.
    int list(const QString &devicePath, QByteArray *lines) const;
    int remove(const QString &devicePath);
    int rename(const QString &from, const QString &to);
    int makeFolder(const QString &devicePath);
    int makeEmptyFile(const QString &devicePath, qint64 mtime);

    qint64 usedBytes() const;
    bool clear();

    // Uploads land in a hidden temporary file beside their target until complete.
    static bool isTemporaryName(const QString &name);
    static QString temporaryPathFor(const QString &absolute);

private:
    // The entry of folder whose name equals name without regard to case; name when none does.
    static QString matchingEntry(const QString &folder, const QString &name);

    QString m_root;
    bool m_caseInsensitive = false;
};
