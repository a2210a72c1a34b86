#pragma once

#include "library/LibraryError.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;
class QIODevice;

// The revisions' bytes: one read-only file each under FOLDER/objects/, named by the bytes'
// SHA-256 ("objects/3f/3f2a…"), so that identical bytes are stored once whatever program
// and revision they belong to. A file appears whole or not at all: it is written to a
// temporary file beside it, synced, read back and checked against its hash, and only then
// renamed into place. Everything streams in pieces; nothing holds a whole program in memory.
//
// Files are never changed or removed once in place: several processes may add the same
// bytes at once, and the last rename leaves the same bytes. A file whose revision never
// made it into the database stays as an unreferenced file.
class ContentStore
{
public:
    // The largest program the library takes.
    static constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;

    explicit ContentStore(const QString &folder);

    // Stores a local file's bytes (a regular file; FIFOs and devices are refused) and gives
    // their SHA-256 and size. Bytes already there cost one reading of the file.
    LibraryError addFile(const QString &path, QByteArray *sha256, qint64 *size);
    // Stores what a device yields up to its end; label names it in errors.
    LibraryError addDevice(QIODevice &source, const QString &label, QByteArray *sha256,
                           qint64 *size);

    bool contains(const QByteArray &sha256) const;
    QString pathOf(const QByteArray &sha256) const;
    // The stored bytes, open for reading; null when they are not there.
    std::unique_ptr<QFile> open(const QByteArray &sha256) const;
    // Whether the stored bytes still have their hash (read through, in pieces).
    bool verify(const QByteArray &sha256) const;

private:
    QString objectsFolder() const;

    QString m_folder;
};
