#include "fleet/DeviceProber.h"

#include "link/CBorcastFindIp.h"

#include <QTimer>

DeviceProber::DeviceProber(int periodMs, int timeoutMs, QObject *parent)
    : QObject(parent), m_timeoutMs(timeoutMs), m_period(new QTimer(this))
{
    m_period->setInterval(periodMs);
    connect(m_period, &QTimer::timeout, this, [this] {
        for (auto &entry : m_slots)
            begin(entry.first, entry.second);
    });
}

DeviceProber::~DeviceProber()
{
    for (auto &entry : m_slots)
        cancel(entry.second);
}

void DeviceProber::start()
{
    m_period->start();
    probe(QString());
}

void DeviceProber::setDevices(const QVector<UdiskDevDef> &devices)
{
    std::map<QString, Slot> kept;
    for (const UdiskDevDef &device : devices) {
        if (device.isShortcut || device.uid.isEmpty())
            continue;
        auto old = m_slots.find(device.uid);
        Slot slot;
        if (old != m_slots.end()) {
            slot = std::move(old->second);
            m_slots.erase(old);
            // A new address or mode makes what was learned about the old one meaningless.
            if (slot.device.ip != device.ip || slot.device.isStatic != device.isStatic) {
                cancel(slot);
                slot.status = DeviceStatus();
            }
        }
        slot.device = device;
        slot.status.code = device.udiskUid;
        if (device.isStatic || slot.status.address.isEmpty())
            slot.status.address = device.ip;
        kept.emplace(device.uid, std::move(slot));
    }
    for (auto &gone : m_slots)
        cancel(gone.second);
    m_slots = std::move(kept);
}

void DeviceProber::probe(const QString &uid)
{
    if (m_period->isActive())
        m_period->start();
    for (auto &entry : m_slots) {
        if (uid.isEmpty() || entry.first == uid)
            begin(entry.first, entry.second);
    }
}

void DeviceProber::setPaused(const QString &uid, bool paused)
{
    auto it = m_slots.find(uid);
    if (it == m_slots.end())
        return;
    it->second.paused = paused;
    // A probe beside a transfer would only compete with it for the device's attention.
    if (paused)
        cancel(it->second);
}

void DeviceProber::begin(const QString &uid, Slot &slot)
{
    if (slot.paused || slot.inFlight)
        return;
    if (!slot.finder)
        slot.finder = std::make_unique<CBorcastFindIp>();
    const quint64 generation = ++slot.generation;
    const bool search = !slot.device.isStatic;
    slot.finder->configure(search ? slot.device.udiskUid : slot.device.ip, kSearchIntervalMs,
                           search);
    slot.finder->disconnect(this);
    // Answers of an earlier probe that were queued before it was stopped carry an older
    // generation and are dropped.
    connect(slot.finder.get(), &CBorcastFindIp::SendedDone, this,
            [this, uid, generation](const BroadCastFindDevRetDef &result) {
                end(uid, generation, result.found, result.ip, result.errorText);
            });
    QTimer::singleShot(m_timeoutMs, this, [this, uid, generation] {
        end(uid, generation, false, QString(), tr("在%1秒内没有应答。").arg(m_timeoutMs / 1000.0));
    });
    slot.inFlight = true;
    slot.finder->startFind();
}

void DeviceProber::cancel(Slot &slot)
{
    ++slot.generation;
    slot.inFlight = false;
    if (slot.finder)
        slot.finder->stopFind();
}

void DeviceProber::end(const QString &uid, quint64 generation, bool found, const QString &address,
                       const QString &error)
{
    auto it = m_slots.find(uid);
    if (it == m_slots.end() || it->second.generation != generation || !it->second.inFlight)
        return;
    Slot &slot = it->second;
    slot.inFlight = false;
    slot.finder->stopFind();
    if (found) {
        slot.status.state = DeviceStatus::State::Online;
        slot.status.lastSeen = QDateTime::currentDateTimeUtc();
        if (!slot.device.isStatic && !address.isEmpty())
            slot.status.address = address;
    } else {
        slot.status.state = DeviceStatus::State::Offline;
        slot.status.lastError = error;
    }
    emit statusChanged(uid, slot.status);
}
