#include "library/MachineRequestService.h"

#include "library/LibraryDatabase.h"
#include "library/LibraryDatabasePool.h"
#include "library/MachineRequest.h"
#include "library/MachineRequestDevice.h"
#include "platform/ThreadStop.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <functional>

namespace {

struct Slot
{
    std::unique_ptr<MachineRequestDevice> device;
    qint64 due = 0; // on Shared::clock
    bool busy = false;
    bool visited = false;
    int looks = 0;
    bool trouble = false;
    bool removed = false; // no longer to be visited
};

// With once: how soon a device whose changed copies wait for a second look is visited again.
constexpr qint64 kSecondLookMs = 2000;

} // namespace

struct MachineRequestService::Shared
{
    Shared(const MachineRequest &r) : rules(r) {}

    const MachineRequest rules;
    qint64 intervalMs = kDefaultIntervalMs;
    bool once = false;
    QElapsedTimer clock;
    std::atomic<bool> stop{false};
    QMutex mutex;
    QWaitCondition wake;
    // Under mutex, but each device by its lane alone; never shrinks while lanes run.
    std::vector<std::unique_ptr<Slot>> entries;
    int lanes = 0; // under mutex: lanes still running
    // Under mutex: the lanes' connections to the library, owned by the lanes alone.
    std::weak_ptr<LibraryDatabasePool> pool;
    MachineRequestService *owner = nullptr; // under mutex; null once nobody listens

    // Under mutex: the next device due for this lane; null when the lane is to end.
    Slot *take()
    {
        for (;;) {
            if (stop.load())
                return nullptr;
            const qint64 now = clock.elapsed();
            qint64 earliest = -1;
            Slot *pick = nullptr;
            for (const std::unique_ptr<Slot> &entry : entries) {
                Slot &slot = *entry;
                if (slot.busy || slot.removed || (once && slot.visited))
                    continue;
                if (slot.due <= now && (!pick || slot.due < pick->due))
                    pick = &slot;
                if (earliest < 0 || slot.due < earliest)
                    earliest = slot.due;
            }
            if (pick)
                return pick;
            if (earliest >= 0)
                wake.wait(&mutex, QDeadlineTimer(earliest - now));
            else if (once)
                return nullptr;
            else
                wake.wait(&mutex); // until devices come, or the stop
        }
    }

    // Posted under the lock: the owner cannot be gone meanwhile.
    void post(const std::function<void(MachineRequestService *)> &call)
    {
        if (MachineRequestService *to = owner)
            QMetaObject::invokeMethod(
                to, [to, call] { call(to); }, Qt::QueuedConnection);
    }
};

MachineRequestService::MachineRequestService(const QString &libraryFolder, QObject *parent)
    : QObject(parent), m_folder(libraryFolder)
{}

MachineRequestService::~MachineRequestService()
{
    cut();
}

void MachineRequestService::cut()
{
    if (!m_shared)
        return;
    m_shared->stop.store(true);
    QMutexLocker lock(&m_shared->mutex);
    m_shared->owner = nullptr;
    m_shared->wake.wakeAll();
}

int MachineRequestService::devicesInTrouble() const
{
    if (!m_shared)
        return 0;
    QMutexLocker lock(&m_shared->mutex);
    return int(std::count_if(
        m_shared->entries.cbegin(), m_shared->entries.cend(),
        [](const std::unique_ptr<Slot> &slot) { return slot->trouble && !slot->removed; }));
}

void MachineRequestService::stop()
{
    if (!m_shared)
        return;
    m_shared->stop.store(true);
    QMutexLocker lock(&m_shared->mutex);
    m_shared->wake.wakeAll();
    // Without devices no lane runs to say it ended.
    if (m_shared->lanes == 0 && m_running) {
        m_shared->post([shared = m_shared](MachineRequestService *owner) {
            if (owner->m_shared != shared || !owner->m_running)
                return;
            owner->m_running = false;
            emit owner->finished();
        });
    }
}

void MachineRequestService::start(const QVector<Device> &devices, int intervalMs, bool once)
{
    if (m_running)
        return;
    cut();
    m_shared = std::make_shared<Shared>(MachineRequest::fromSettings());
    m_shared->intervalMs = std::max(intervalMs, 1);
    m_shared->once = once;
    m_shared->clock.start();
    m_shared->owner = this;
    if (devices.isEmpty() && once) {
        emit finished();
        return;
    }
    m_running = true;
    setDevices(devices);
}

void MachineRequestService::setDevices(const QVector<Device> &devices)
{
    if (!m_running || !m_shared || m_shared->stop.load())
        return;
    Shared &state = *m_shared;
    QMutexLocker lock(&state.mutex);
    QHash<QString, Slot *> known;
    for (const std::unique_ptr<Slot> &slot : state.entries) {
        slot->removed = true;
        known.insert(slot->device->code(), slot.get());
    }
    int active = 0;
    for (const Device &device : devices) {
        Slot *slot = known.value(device.code.toUpper());
        if (slot && slot->removed && (slot->busy || slot->device->ip() == device.ip)) {
            // A device in hand keeps its address until its next update.
            slot->removed = false;
        } else if (slot && slot->removed) {
            slot->device = std::make_unique<MachineRequestDevice>(m_folder, device.code, device.ip);
            slot->removed = false;
        } else if (!slot) {
            state.entries.push_back(std::make_unique<Slot>());
            state.entries.back()->device =
                std::make_unique<MachineRequestDevice>(m_folder, device.code, device.ip);
            state.entries.back()->due = state.clock.elapsed();
            known.insert(device.code.toUpper(), state.entries.back().get());
        } else {
            continue; // named twice
        }
        ++active;
    }
    state.wake.wakeAll();
    // Lanes are added as devices come, up to the bound; they end only when the service does.
    const int wanted = std::min(active, int(kMaxAtOnce));
    while (state.lanes < wanted) {
        ++state.lanes;
        std::shared_ptr<LibraryDatabasePool> pool = state.pool.lock();
        if (!pool) {
            pool = std::make_shared<LibraryDatabasePool>(LibraryDatabase::of(m_folder),
                                                         kDatabaseConnections);
            state.pool = pool;
        }
        QThread *thread = QThread::create([shared = m_shared, held = std::move(pool)]() mutable {
            // Released when the lane ends, on its own thread: the last lane closes the
            // connections, never the owner's thread.
            const std::shared_ptr<LibraryDatabasePool> pool = std::move(held);
            QMutexLocker lock(&shared->mutex);
            while (Slot *slot = shared->take()) {
                slot->busy = true;
                const qint64 began = shared->clock.elapsed();
                MachineRequestDevice *device = slot->device.get();
                lock.unlock();
                const bool settled = device->visit(
                    shared->rules, shared->stop,
                    [&](const QString &text) {
                        QMutexLocker said(&shared->mutex);
                        shared->post([code = device->code(), text](MachineRequestService *owner) {
                            emit owner->line(code, text);
                        });
                    },
                    *pool);
                lock.relock();
                slot->busy = false;
                slot->trouble = device->inTrouble();
                slot->due = began + shared->intervalMs;
                slot->visited = true;
                if (shared->once && !settled && ++slot->looks < 2) {
                    slot->visited = false;
                    slot->due = shared->clock.elapsed() + kSecondLookMs;
                }
                shared->wake.wakeAll();
            }
            if (--shared->lanes == 0) {
                shared->post([shared](MachineRequestService *owner) {
                    if (owner->m_shared != shared || !owner->m_running)
                        return;
                    owner->m_running = false;
                    emit owner->finished();
                });
            }
        });
        thread->setObjectName(QStringLiteral("library-requests"));
        thread->start();
        // Deleted once it ended, on the application's thread; nothing waits for it.
        ThreadStop::letGo(thread);
    }
}
