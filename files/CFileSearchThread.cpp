#include "files/CFileSearchThread.h"

#include "files/TransferJob.h"
#include "link/CDirCommand.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {
constexpr int kLocalSignalMs = 20;
constexpr int kDeviceSignalMs = 40;
} // namespace

CFileSearchThread::CFileSearchThread(QObject *parent) : QThread(parent) {}

CFileSearchThread::~CFileSearchThread()
{
    stop();
}

void CFileSearchThread::setSearch(bool download, const QString &ip, const QStringList &sources,
                                  quint64 initialTotal)
{
    Q_ASSERT(!isRunning());
    m_download = download;
    m_ip = ip;
    m_sources = sources;
    m_found.clear();
    m_prefixes.clear();
    m_total.store(initialTotal);
    m_count = 0;
    m_stop.store(false);
    m_token.reset();
}

void CFileSearchThread::stop()
{
    m_stop.store(true);
    m_token.cancel();
    quit();
    wait();
}

QStringList CFileSearchThread::foundFiles() const
{
    Q_ASSERT(!isRunning() || isFinished());
    return m_found;
}

QVector<int> CFileSearchThread::foundPrefixes() const
{
    Q_ASSERT(!isRunning() || isFinished());
    return m_prefixes;
}

void CFileSearchThread::run()
{
    CancelToken::Scope scope(&m_token);
    search();
}

void CFileSearchThread::search()
{
    m_sinceSignal.start();
    if (!m_download) {
        searchLocal();
        return;
    }
    const bool ok = searchDevice(m_sources, QString());
    if (!m_stop.load())
        emit SendStatus(ok ? -1 : -2);
}

void CFileSearchThread::found(const QString &path, int intervalMs, int prefixLength)
{
    m_found.append(path);
    m_prefixes.append(prefixLength);
    ++m_count;
    if (m_sinceSignal.elapsed() >= intervalMs) {
        m_sinceSignal.restart();
        emit SendStatus(m_count);
    }
}

void CFileSearchThread::searchLocal()
{
    for (const QString &source : qAsConst(m_sources)) {
        if (m_stop.load())
            break;
        const int prefixLength = TransferJobs::prefixLengthOf(source);
        if (prefixLength < 0)
            continue;
        const QFileInfo info(source);
        if (!info.exists())
            continue;
        if (!info.isDir()) {
            m_total.fetch_add(quint64(info.size()));
            found(source, kLocalSignalMs, prefixLength);
            continue;
        }
        QDirIterator it(source,
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext() && !m_stop.load()) {
            it.next();
            const QFileInfo entry = it.fileInfo();
            if (entry.isDir())
                continue;
            m_total.fetch_add(quint64(entry.size()));
            found(entry.filePath(), kLocalSignalMs, prefixLength);
        }
    }
    emit SendStatus(-1);
}

bool CFileSearchThread::searchDevice(const QStringList &entries, const QString &prefix)
{
    QStringList folders;
    for (const QString &entry : entries) {
        if (m_stop.load())
            return true;
        if (entry.endsWith(QLatin1Char('/')))
            folders.append(prefix + entry);
        else
            found(prefix + entry, kDeviceSignalMs);
    }
    for (const QString &folder : qAsConst(folders)) {
        if (m_stop.load())
            return true;
        DirEntryList listing;
        if (CDirCommand(m_ip, folder).listDir(&listing) != 0)
            return false;
        QStringList children;
        children.reserve(listing.size());
        for (const DirEntry &child : qAsConst(listing)) {
            if (child.isDir) {
                children.append(child.name + QLatin1Char('/'));
            } else {
                children.append(child.name);
                m_total.fetch_add(child.size);
            }
        }
        if (!searchDevice(children, folder))
            return false;
    }
    return true;
}
