#pragma once

#include <QHash>
#include <QString>

// What writers did to the files of one folder (not its subfolders), from the system's file
// events where it gives them (inotify): whether a file's writer closed it after its last
// write, or is still writing. Read without waiting, whenever the caller looks.
class CloseWriteWatch
{
public:
    enum class Writer {
        Unknown, // no event seen for the file
        Writing, // written after its last close
        Closed,  // closed after its last write
    };

    explicit CloseWriteWatch(const QString &folder);
    ~CloseWriteWatch();
    CloseWriteWatch(const CloseWriteWatch &) = delete;
    CloseWriteWatch &operator=(const CloseWriteWatch &) = delete;

    // False where the system gives no file events: every file then stays Unknown.
    bool isWatching() const { return m_fd >= 0; }
    // Takes in the events that came since the last call.
    void update();
    Writer writer(const QString &name) const { return m_writers.value(name, Writer::Unknown); }

private:
    int m_fd = -1;
    QHash<QString, Writer> m_writers; // by file name
};
