#include "actions/LocalFileWriter.h"

#include "actions/FilesLog.h"

#include "link/ResultCode.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A link where a folder or file should be is reported as one (ELOOP), whatever the call
// made of it.
int linkAware(int error, int folder, const QByteArray &name)
{
    struct stat info = {};
    if (folder >= 0 && ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(info.st_mode))
        return ELOOP;
    return error;
}

// The folder of a path below root, each step opened without following a link. Returns the
// folder's descriptor, or -1 with errno set (ELOOP for a link on the way).
int openFolders(const QString &root, const QStringList &folders, bool create)
{
    // The chosen folder itself is taken as the user named it, links included.
    const QString base = root.isEmpty() ? QStringLiteral("/") : root;
    if (create)
        QDir().mkpath(base);
    int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QString &folder : folders) {
        if (fd < 0)
            return -1;
        const QByteArray name = QFile::encodeName(folder);
        int next = -1;
        if (!create || ::mkdirat(fd, name.constData(), 0777) == 0 || errno == EEXIST)
            next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = next < 0 ? linkAware(errno, fd, name) : 0;
        ::close(fd);
        errno = error;
        fd = next;
    }
    return fd;
}

} // namespace

LocalFileWriter::~LocalFileWriter()
{
    cancel();
}

Result LocalFileWriter::fail(int error, const char *what)
{
    m_systemError = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                 QString::fromLocal8Bit(std::strerror(error)));
    cancel();
    return ResultCode::fromErrno(error);
}

Result LocalFileWriter::makeFolders(const QString &root, const QString &relative)
{
    QStringList folders = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const int fd = openFolders(root, folders, true);
    if (fd < 0) {
        const int error = errno;
        qCWarning(lcFiles).noquote()
            << QStringLiteral("cannot create %1 below %2: %3")
                   .arg(relative, root, QString::fromLocal8Bit(std::strerror(error)));
        return ResultCode::fromErrno(error);
    }
    ::close(fd);
    return ResultCode::Ok;
}

Result LocalFileWriter::open(const QString &root, const QString &relative)
{
    cancel();
    QString base = root;
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (base.isEmpty()) {
        // A file given by its full path alone: only its own name is guarded.
        const int slash = relative.lastIndexOf(QLatin1Char('/'));
        base = relative.left(qMax(1, slash));
        parts = QStringList{relative.mid(slash + 1)};
    }
    if (parts.isEmpty())
        return ResultCode::LocalNameUnsafe;
    const QString fileName = parts.takeLast();
    m_folder = openFolders(base, parts, true);
    if (m_folder < 0)
        return fail(errno, "folder");
    m_name = QFile::encodeName(fileName);
    struct stat existing = {};
    const bool exists =
        ::fstatat(m_folder, m_name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(EISDIR, "target");
    // Hidden beside the target, under a name nobody else uses.
    for (int attempt = 0; attempt < 16 && m_file < 0; ++attempt) {
        m_temporaryName = "." + m_name.left(64) + "." +
                          QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".part";
        m_file = ::openat(m_folder, m_temporaryName.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_file < 0 && errno != EEXIST)
            break;
    }
    if (m_file < 0) {
        m_temporaryName.clear();
        return fail(errno, "create");
    }
    // A replaced file keeps its permissions.
    if (exists && S_ISREG(existing.st_mode))
        ::fchmod(m_file, existing.st_mode & 07777);
    return ResultCode::Ok;
}

Result LocalFileWriter::write(const char *data, qint64 length)
{
    while (length > 0) {
        const ssize_t written = ::write(m_file, data, size_t(length));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno, "write");
        }
        data += written;
        length -= written;
    }
    return ResultCode::Ok;
}

Result LocalFileWriter::commit()
{
    if (m_file < 0)
        return ResultCode::LocalFailed;
    // The copy is on the disk before it takes the old one's place.
    if (::fsync(m_file) != 0)
        return fail(errno, "sync");
    if (::close(m_file) != 0) {
        m_file = -1;
        return fail(errno, "close");
    }
    m_file = -1;
    // rename() replaces the directory entry itself, a link included: never its target.
    if (::renameat(m_folder, m_temporaryName.constData(), m_folder, m_name.constData()) != 0)
        return fail(linkAware(errno, m_folder, m_name), "rename");
    m_temporaryName.clear();
    closeFd(m_folder);
    return ResultCode::Ok;
}

void LocalFileWriter::cancel()
{
    closeFd(m_file);
    if (m_folder >= 0 && !m_temporaryName.isEmpty())
        ::unlinkat(m_folder, m_temporaryName.constData(), 0);
    m_temporaryName.clear();
    closeFd(m_folder);
}
