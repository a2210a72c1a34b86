/*
 * Writes and reads content-addressed object files. hashThrough streams any device through the hash
 * in 1 MiB pieces under a byte limit. addDevice copies a stream into a temporary file in the
 * objects folder, syncs it, reads it back and renames it to its hash's path. addFile hashes a
 * local file first, so bytes already stored are never copied again. Every path comes from pathOf,
 * so the only state shared between calls is the folder layout on disk.
 */
#include "library/ContentStore.h"

#include "link/ContentHash.h"
#include "link/FileUpload.h"
#include "link/ResultCode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Bytes read or written at a time.
constexpr qint64 kPieceBytes = qint64(1) << 20;

// Hashes what device yields to its end; false on a read error or past limit bytes.
bool hashThrough(QIODevice &device, QByteArray *sha256, qint64 *size, qint64 limit)
{
    ContentHash hash;
    QByteArray piece(int(kPieceBytes), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = device.read(piece.data(), kPieceBytes);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += got;
        // The limit is checked before hashing, so exactly limit bytes pass; a file of kMaxBytes
        // plus one byte fails on the read that carries that last byte.
        if (total > limit)
            return false;
        hash.add(piece.constData(), got);
    }
    *sha256 = hash.result();
    *size = total;
    return true;
}

bool syncFolder(const QString &folder)
{
    // Opening the folder itself and syncing it makes its entries reach the disk, a rename into it
    // among them. O_DIRECTORY refuses anything that is not a folder.
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

ContentStore::ContentStore(const QString &folder) : m_folder(folder) {}

QString ContentStore::objectsFolder() const
{
    return m_folder + QStringLiteral("/objects");
}

QString ContentStore::pathOf(const QByteArray &sha256) const
{
    const QString hex = QString::fromLatin1(sha256.toHex());
    // The first two hex digits name a subfolder, which spreads the objects over at most 256
    // folders: a hash whose hex starts with 3f lies under objects/3f/, named by its full hex.
    return objectsFolder() + QLatin1Char('/') + hex.left(2) + QLatin1Char('/') + hex;
}

bool ContentStore::contains(const QByteArray &sha256) const
{
    // A hash of the wrong length is refused before any path is built, so a short or empty key
    // never names a file.
    return sha256.size() == ContentHash::kBytes && QFileInfo(pathOf(sha256)).isFile();
}

std::unique_ptr<QFile> ContentStore::open(const QByteArray &sha256) const
{
    if (sha256.size() != ContentHash::kBytes)
        return nullptr;
    auto file = std::make_unique<QFile>(pathOf(sha256));
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

bool ContentStore::verify(const QByteArray &sha256) const
{
    const std::unique_ptr<QFile> file = open(sha256);
    QByteArray found;
    qint64 size = 0;
    // The whole file is read again under the same limit, so a file that grew past kMaxBytes fails
    // just as changed bytes do.
    return file && hashThrough(*file, &found, &size, kMaxBytes) && found == sha256;
}

LibraryError ContentStore::addFile(const QString &path, QByteArray *sha256, qint64 *size)
{
    std::unique_ptr<QIODevice> file;
    if (const int refused = FileUpload::openRegular(path, &file))
        return LibraryError(LibraryError::FileUnreadable, {path, ResultCode::text(refused)});
    // The size the file reports is checked first, so a file that is too large is refused without
    // being read.
    if (file->size() > kMaxBytes)
        return LibraryError(LibraryError::FileTooLarge, {path});
    // Bytes the library holds already (a file added again) are only read, never copied.
    QByteArray first;
    qint64 firstSize = 0;
    // This first pass only hashes. On failure the size is asked again, so a file that grew past
    // the limit while being read is reported as too large rather than unreadable.
    if (!hashThrough(*file, &first, &firstSize, kMaxBytes))
        return file->size() > kMaxBytes || firstSize > kMaxBytes
                   ? LibraryError(LibraryError::FileTooLarge, {path})
                   : LibraryError(LibraryError::FileUnreadable, {path, file->errorString()});
    // An object with this name and the same size counts as already stored: the file cost one
    // reading and nothing is written.
    if (contains(first) && QFileInfo(pathOf(first)).size() == firstSize) {
        *sha256 = first;
        *size = firstSize;
        return LibraryError();
    }
    // Rewinds for the second reading, which copies; a file that cannot seek is refused rather than
    // copied from its middle.
    if (!file->seek(0))
        return LibraryError(LibraryError::FileUnreadable, {path, file->errorString()});
    // The copy's own hash names the stored object. If it differs from the first reading, that
    // object stays unreferenced and the caller gets FileChanged.
    const LibraryError copied = addDevice(*file, path, sha256, size);
    if (copied.failed())
        return copied;
    // Written between the two readings: the copy may be of neither version.
    if (*sha256 != first)
        return LibraryError(LibraryError::FileChanged, {path});
    return LibraryError();
}

LibraryError ContentStore::addDevice(QIODevice &source, const QString &label, QByteArray *sha256,
                                     qint64 *size)
{
    const QString objects = objectsFolder();
    const auto unwritable = [&](const QString &why) {
        return LibraryError(LibraryError::StoreUnwritable, {objects, why});
    };
    if (!QDir().mkpath(objects))
        return unwritable(QStringLiteral("mkdir"));
    // The temporary file sits in the objects folder, so the rename stays on one file system. It
    // removes itself on every early return below.
    QTemporaryFile temporary(objects + QStringLiteral("/incoming-XXXXXX"));
    if (!temporary.open())
        return unwritable(temporary.errorString());

    ContentHash hash;
    QByteArray piece(int(kPieceBytes), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = source.read(piece.data(), kPieceBytes);
        if (got < 0)
            return LibraryError(LibraryError::FileUnreadable, {label, source.errorString()});
        if (got == 0)
            break;
        total += got;
        // The same limit as hashThrough, checked before the piece is hashed or written.
        if (total > kMaxBytes)
            return LibraryError(LibraryError::FileTooLarge, {label});
        hash.add(piece.constData(), got);
        if (temporary.write(piece.constData(), got) != got)
            return unwritable(temporary.errorString());
    }
    const QByteArray written = hash.result();
    // Flushed and synced before the read back, so the check reads what was handed to the file
    // system rather than Qt's buffer.
    if (!temporary.flush() || ::fsync(temporary.handle()) != 0)
        return unwritable(temporary.errorString());

    // What lies on the disk is what was read: a file system that lost bytes shows it here.
    QFile readBack(temporary.fileName());
    QByteArray found;
    qint64 foundSize = 0;
    if (!readBack.open(QIODevice::ReadOnly) ||
        !hashThrough(readBack, &found, &foundSize, kMaxBytes) || found != written ||
        foundSize != total)
        return unwritable(QStringLiteral("read back differs"));
    readBack.close();

    *sha256 = written;
    *size = total;
    const QString target = pathOf(written);
    // Another writer has already placed these bytes, so nothing is renamed.
    if (QFileInfo(target).isFile() && QFileInfo(target).size() == total)
        return LibraryError(); // the temporary file goes with its object
    const QString folder = QFileInfo(target).path();
    if (!QDir().mkpath(folder))
        return unwritable(QStringLiteral("mkdir"));
    // Made read-only before the rename, so the object is never writable under its final name.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther);
    // Closed so that no handle is open on the file while it is renamed.
    temporary.close();
    // rename() replaces atomically: a reader sees the old file or the new one, never a part.
    if (::rename(QFile::encodeName(temporary.fileName()).constData(),
                 QFile::encodeName(target).constData()) != 0)
        return unwritable(QString::fromLocal8Bit(std::strerror(errno)));
    // After the rename the temporary name no longer exists; turning autoRemove off keeps the
    // destructor from acting on it.
    temporary.setAutoRemove(false);
    // The name, and the folder's own name when it is new, outlast a power cut before the
    // database names the revision.
    if (!syncFolder(folder) || !syncFolder(objects))
        return unwritable(QStringLiteral("fsync"));
    return LibraryError();
}
