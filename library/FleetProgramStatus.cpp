#include "library/FleetProgramStatus.h"

#include "library/LibraryDatabase.h"
#include "library/LibraryDatabasePool.h"
#include "platform/ThreadStop.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <atomic>

struct FleetProgramStatus::Shared
{
    QString database;
    QVector<Device> devices;
    QMutex mutex;
    int next = 0;                        // under mutex
    FleetProgramStatus *owner = nullptr; // under mutex; null once nobody waits for answers
    int connections = 0;                 // under mutex
};

FleetProgramStatus::FleetProgramStatus(QObject *parent) : QObject(parent) {}

FleetProgramStatus::~FleetProgramStatus()
{
    cut();
}

void FleetProgramStatus::cut()
{
    if (!m_shared)
        return;
    QMutexLocker lock(&m_shared->mutex);
    // The threads take no further device and post nothing more here.
    m_shared->owner = nullptr;
    m_shared->next = m_shared->devices.size();
}

void FleetProgramStatus::start(const QString &libraryFolder, const QVector<Device> &devices)
{
    cut();
    m_shared = std::make_shared<Shared>();
    m_shared->database = LibraryDatabase::of(libraryFolder);
    m_shared->devices = devices;
    m_shared->owner = this;
    m_pending = devices.size();
    if (devices.isEmpty()) {
        emit finished();
        return;
    }
    const int threads = std::min(int(devices.size()), kMaxAtOnce);
    // Held by the threads alone, each until its work ends: the last one closes the
    // connections, never the owner's thread.
    auto pool = std::make_shared<LibraryDatabasePool>(m_shared->database, kDatabaseConnections);
    for (int i = 0; i < threads; ++i) {
        QThread *thread = QThread::create(
            [shared = m_shared, held = i + 1 < threads ? pool : std::move(pool)]() mutable {
                const std::shared_ptr<LibraryDatabasePool> pool = std::move(held);
                DeviceProgramStatus status(*pool);
                for (;;) {
                    Device device;
                    {
                        QMutexLocker lock(&shared->mutex);
                        if (shared->next >= shared->devices.size())
                            return;
                        device = shared->devices.at(shared->next++);
                    }
                    const DeviceProgramStatus::Report report = status.check(device.ip, device.code);
                    QMutexLocker lock(&shared->mutex);
                    shared->connections = pool->connections();
                    if (FleetProgramStatus *owner = shared->owner) {
                        // Posted under the lock: the owner cannot be gone meanwhile, and a post
                        // still queued when it goes is dropped with it.
                        QMetaObject::invokeMethod(
                            owner,
                            [owner, shared, code = device.code, report] {
                                owner->answer(shared, code, report);
                            },
                            Qt::QueuedConnection);
                    }
                }
            });
        thread->setObjectName(QStringLiteral("library-status"));
        thread->start();
        // Deleted once it ended, on the application's thread; nothing waits for it.
        ThreadStop::letGo(thread);
    }
}

int FleetProgramStatus::databaseConnections() const
{
    if (!m_shared)
        return 0;
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->connections;
}

void FleetProgramStatus::answer(const std::shared_ptr<Shared> &from, const QString &code,
                                const DeviceProgramStatus::Report &report)
{
    if (from != m_shared)
        return;
    --m_pending;
    emit deviceChecked(code, report);
    if (m_pending == 0)
        emit finished();
}
