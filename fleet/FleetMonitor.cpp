/*
 * Keeps the fleet's last known statuses on the owner's thread while a DeviceProber does the
 * probing on its own event-loop thread. Calls from the owner's side reach the prober only through
 * private signals connected once here, so Qt queues them across the thread boundary. The prober's
 * statusChanged comes back queued to store, which updates the table, signals the change at once
 * and adds the uid to a batch. setDevices rebuilds the table before the prober hears of the new
 * list, so reports about dropped devices are ignored.
 */
#include "fleet/FleetMonitor.h"

#include "fleet/DeviceProber.h"
#include "link/LinkLog.h"
#include "platform/ThreadStop.h"

#include <QTimer>

FleetMonitor::FleetMonitor(QObject *parent, int periodMs, int timeoutMs)
    : QObject(parent), m_thread(new EventLoopThread),
      m_prober(new DeviceProber(periodMs, timeoutMs)), m_batch(new QTimer(this))
{
    m_batch->setSingleShot(true);
    m_batch->setInterval(kBatchMs);
    connect(m_batch, &QTimer::timeout, this, &FleetMonitor::flushBatch);
    DeviceStatus::registerMetaType();
    UdiskDevDef::registerMetaType();
    qRegisterMetaType<QVector<UdiskDevDef>>();
    m_thread->setObjectName(QStringLiteral("fleet prober"));
    // The prober was created without a parent because an object with a parent cannot change
    // threads. Once moved, it is deleted through the thread's finished signal instead of by this
    // object.
    m_prober->moveToThread(m_thread);
    // The prober goes on its own thread, after its last event there, stopping its searches.
    connect(m_thread, &QThread::finished, m_prober, &QObject::deleteLater);
    connect(m_prober, &DeviceProber::statusChanged, this, &FleetMonitor::store);
    connect(this, &FleetMonitor::devicesForProber, m_prober, &DeviceProber::setDevices);
    connect(this, &FleetMonitor::startProber, m_prober, &DeviceProber::start);
    connect(this, &FleetMonitor::probeForProber, m_prober, &DeviceProber::probe);
    connect(this, &FleetMonitor::pausedForProber, m_prober, &DeviceProber::setPaused);
    m_thread->startLoop();
}

FleetMonitor::~FleetMonitor()
{
    // Left running, it keeps its connections: it still deletes the prober as it ends.
    ThreadStop::end(m_thread,
                    ThreadStop::Request(lcDiscovery(), QStringLiteral("the fleet prober"), kStopMs)
                        .quittingLoop()
                        .keepingConnections());
}

void FleetMonitor::setDevices(const QVector<UdiskDevDef> &devices)
{
    QHash<QString, DeviceStatus> status;
    for (const UdiskDevDef &device : devices) {
        if (device.isShortcut || device.uid.isEmpty())
            continue;
        DeviceStatus known = m_status.value(device.uid);
        // A kept status survives only while its U-code matches and, for a fixed-IP device, its
        // address too. Otherwise it starts again as Unknown with the catalogued code and address.
        if (known.code != device.udiskUid || (device.isStatic && known.address != device.ip)) {
            known = DeviceStatus();
            known.code = device.udiskUid;
            known.address = device.ip;
        }
        status.insert(device.uid, known);
    }
    m_status = status;
    // The whole list goes over, shortcuts included; the prober leaves out shortcuts and empty uids
    // by the same test.
    emit devicesForProber(devices, QPrivateSignal());
}

void FleetMonitor::start()
{
    emit startProber(QPrivateSignal());
}

void FleetMonitor::probeNow(const QString &uid)
{
    emit probeForProber(uid, QPrivateSignal());
}

void FleetMonitor::setPaused(const QString &uid, bool paused)
{
    const int before = m_pauses.value(uid);
    // Counted per uid: pausing twice and resuming once leaves 1, still paused. A resume with
    // nothing paused stays at 0 and removes the entry.
    const int after = paused ? before + 1 : qMax(0, before - 1);
    if (after > 0)
        m_pauses.insert(uid, after);
    else
        m_pauses.remove(uid);
    // Only a crossing between paused and not paused is signalled; for example, going from 1 to 2
    // emits nothing.
    if ((before > 0) == (after > 0))
        return;
    emit pausedChanged(uid, after > 0);
    emit pausedForProber(uid, after > 0, QPrivateSignal());
}

bool FleetMonitor::isPaused(const QString &uid) const
{
    return m_pauses.contains(uid);
}

DeviceStatus FleetMonitor::status(const QString &uid) const
{
    return m_status.value(uid);
}

void FleetMonitor::store(const QString &uid, const DeviceStatus &status)
{
    // A report about a device that left the catalogue since the probe began is dropped.
    if (!m_status.contains(uid))
        return;
    m_status.insert(uid, status);
    // m_changedSet finds duplicates quickly, while m_changed keeps the order of first change.
    if (!m_changedSet.contains(uid)) {
        m_changedSet.insert(uid);
        m_changed.append(uid);
    }
    // The timer is not restarted while it runs, so a batch goes out kBatchMs after its first
    // change, however many changes follow.
    if (!m_batch->isActive())
        m_batch->start();
    emit statusChanged(uid);
}

void FleetMonitor::flushBatch()
{
    if (m_changed.isEmpty())
        return;
    // The batch is copied and cleared before the emit, so changes stored after it start a fresh
    // batch.
    const QStringList changed = m_changed;
    m_changed.clear();
    m_changedSet.clear();
    emit statusesChanged(changed);
}
