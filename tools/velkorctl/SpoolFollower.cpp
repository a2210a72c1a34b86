/*
 * Copies a download that is still being written to standard output. Each pass reopens the folder's
 * file when its inode changes, then reads 64 KiB chunks until none is left. Bytes below the count
 * already written are only hashed into m_again. When a new file catches up with that count, its
 * hash must match m_passed or the pass returns CopiesDiffer. Only bytes beyond that count are
 * written and added to m_passed.
 */
#include "SpoolFollower.h"

#include "CtlCommand.h"

#include <QDir>

#include <sys/stat.h>

namespace {

constexpr qint64 kChunk = 64 * 1024;

} // namespace

SpoolFollower::SpoolFollower(const QString &folder) : m_folder(folder) {}

void SpoolFollower::follow()
{
    // The folder holds one file at a time: an attempt's temporary file, then the download.
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
    if (files.isEmpty())
        return;
    struct stat status = {};
    const QString path = files.first().absoluteFilePath();
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || status.st_ino == m_inode)
        return;
    m_file.close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    m_inode = status.st_ino;
    m_read = 0;
    m_again.reset();
}

SpoolFollower::State SpoolFollower::pass()
{
    follow();
    if (!m_file.isOpen())
        return State::Following;
    for (;;) {
        const QByteArray chunk = m_file.read(kChunk);
        if (chunk.isEmpty())
            return State::Following;
        const State state = take(chunk);
        if (state != State::Following)
            return state;
    }
}

SpoolFollower::State SpoolFollower::take(const QByteArray &chunk)
{
    // A file tried again repeats what was passed on already: checked, not written.
    const qint64 repeated = qBound<qint64>(0, m_written - m_read, chunk.size());
    if (repeated > 0) {
        m_again.addData(chunk.constData(), int(repeated));
        m_read += repeated;
        if (m_read == m_written && m_again.result() != m_passed.result())
            return State::CopiesDiffer;
    }
    const QByteArray fresh = chunk.mid(int(repeated));
    m_read += fresh.size();
    if (fresh.isEmpty())
        return State::Following;
    if (!ctlWriteRaw(fresh))
        return State::OutputFailed;
    m_passed.addData(fresh);
    m_written += fresh.size();
    return State::Following;
}
