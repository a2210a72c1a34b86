#include "files/LocalWalk.h"

#include "link/ResultCode.h"
#include "platform/LocalNames.h"

#include <QFile>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Identity = QPair<quint64, quint64>; // a folder's device and inode

Identity identityOf(const struct stat &info)
{
    return {quint64(info.st_dev), quint64(info.st_ino)};
}

class Walker
{
public:
    Walker(const LocalWalk::Visit &visit, bool recurse) : m_visit(visit), m_recurse(recurse) {}

    bool visit(const QString &path, qint64 size, const Result &refusal)
    {
        return m_visit({path, size, refusal});
    }

    // The entries of the open folder fd at path; false when the walk was stopped.
    bool folder(int fd, const QString &path, int depth)
    {
        DIR *dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return visit(path, 0, ResultCode::FolderUnreadable);
        }
        bool going = true;
        errno = 0;
        while (going) {
            const dirent *entry = ::readdir(dir);
            if (!entry) {
                // A folder that breaks off part-way is reported, not taken for complete.
                if (errno != 0)
                    going = visit(path, 0, ResultCode::FolderUnreadable);
                break;
            }
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            going =
                item(::dirfd(dir), name, path + QLatin1Char('/') + QString::fromUtf8(name), depth);
            errno = 0;
        }
        ::closedir(dir);
        return going;
    }

    bool item(int parent, const QByteArray &name, const QString &path, int depth)
    {
        if (!LocalNames::isUtf8(name))
            return visit(path, 0, ResultCode::LocalNameNotUtf8);
        struct stat info = {};
        if (::fstatat(parent, name.constData(), &info, 0) != 0) {
            // A link that leads nowhere, or an entry gone since the listing.
            return visit(path, 0, ResultCode::LocalUnreadable);
        }
        if (S_ISREG(info.st_mode))
            return visit(path, info.st_size, Result());
        if (!S_ISDIR(info.st_mode))
            return visit(path, 0, ResultCode::NotRegularFile);
        if (!m_recurse)
            return true; // subfolders are not the caller's business
        if (depth >= LocalWalk::kMaxDepth || m_seen.contains(identityOf(info)))
            return visit(path, 0, ResultCode::TooDeep);
        m_seen.insert(identityOf(info));
        const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return visit(path, 0, ResultCode::FolderUnreadable);
        return folder(fd, path, depth + 1);
    }

private:
    const LocalWalk::Visit &m_visit;
    const bool m_recurse;
    QSet<Identity> m_seen;
};

// "/a/b" as the parent folder "/a" and the name "b" (the root is its own parent).
QPair<QString, QByteArray> split(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QStringLiteral("."), QFile::encodeName(path)};
    return {slash == 0 ? QStringLiteral("/") : path.left(slash),
            QFile::encodeName(path.mid(slash + 1))};
}

} // namespace

bool LocalWalk::walk(const QString &source, const Visit &visit)
{
    Walker walker(visit, true);
    QString path = source;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const auto parts = split(path);
    const int parent =
        ::open(QFile::encodeName(parts.first).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0 || parts.second.isEmpty()) {
        if (parent >= 0)
            ::close(parent);
        return visit({source, 0, ResultCode::LocalUnreadable});
    }
    // A name handed over with U+FFFD for bytes that were not UTF-8 exists all the same.
    if (LocalNames::namesNonUtf8Entry(path)) {
        ::close(parent);
        return visit({source, 0, ResultCode::LocalNameNotUtf8});
    }
    const bool going = walker.item(parent, parts.second, path, 0);
    ::close(parent);
    return going;
}

Result LocalWalk::listFiles(const QString &folder, const Visit &visit)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return ResultCode::FolderUnreadable;
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    Walker(visit, false).folder(fd, path, 0);
    return Result();
}
