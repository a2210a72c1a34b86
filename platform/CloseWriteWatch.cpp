#include "platform/CloseWriteWatch.h"

#include <QFile>

#include <cerrno>

#include <sys/inotify.h>
#include <unistd.h>

CloseWriteWatch::CloseWriteWatch(const QString &folder)
{
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    const uint32_t events = IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM;
    if (::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), events) < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

CloseWriteWatch::~CloseWriteWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CloseWriteWatch::update()
{
    if (m_fd < 0)
        return;
    alignas(struct inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            return; // EAGAIN: nothing more for now
        }
        // Events come in the order they happened: the last one for a name tells.
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
            at += ssize_t(sizeof(struct inotify_event) + event->len);
            if (event->len == 0 || (event->mask & IN_ISDIR))
                continue;
            const QString name = QFile::decodeName(event->name);
            if (event->mask & (IN_DELETE | IN_MOVED_FROM))
                m_writers.remove(name);
            else if (event->mask & IN_MODIFY)
                m_writers.insert(name, Writer::Writing);
            // A file renamed into the folder arrives whole, as a closed one does.
            else if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO))
                m_writers.insert(name, Writer::Closed);
        }
    }
}
