#include "fleet/DeviceProber.h"

#include "catalogue/CUdiskType.h"
#include "link/AnsweringDevice.h"
#include "link/CodeSearch.h"
#include "link/IdentityCheck.h"

#include <QTimer>

DeviceProber::DeviceProber(int periodMs, int timeoutMs, QObject *parent)
    : QObject(parent), m_timeoutMs(timeoutMs), m_period(new QTimer(this)),
      m_admit(new QTimer(this)), m_search(new CodeSearch(this))
{
    m_period->setInterval(periodMs);
    connect(m_period, &QTimer::timeout, this, [this] {
        for (auto &entry : m_slots)
            begin(entry.first, entry.second);
    });
    // Waiting connections start on the next turn of the loop, never in the middle of a
    // change to m_slots.
    m_admit->setSingleShot(true);
    m_admit->setInterval(0);
    connect(m_admit, &QTimer::timeout, this, &DeviceProber::admitWaiting);
    connect(m_search, &CodeSearch::answered, this, &DeviceProber::searchAnswered);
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
    QStringList added;
    for (const UdiskDevDef &device : devices) {
        if (device.isShortcut || device.uid.isEmpty())
            continue;
        auto old = m_slots.find(device.uid);
        Slot slot;
        if (old == m_slots.end()) {
            added.append(device.uid);
        } else {
            slot = std::move(old->second);
            m_slots.erase(old);
            // A new address, mode or U-code makes what was learned about the old one
            // meaningless (and a search under way looks for the old code).
            if (slot.device.ip != device.ip || slot.device.isStatic != device.isStatic ||
                CodeSearch::key(slot.device.udiskUid) != CodeSearch::key(device.udiskUid)) {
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
    // Once probing runs, a device new to the list (the catalogue's answer came after the
    // start, or the device was just added) is probed now rather than a period later.
    if (m_period->isActive()) {
        for (const QString &uid : qAsConst(added))
            begin(uid, m_slots.at(uid));
    }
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
    ++slot.generation;
    slot.inFlight = true;
    if (!slot.device.isStatic) {
        startSearch(uid, slot);
    } else if (m_openChecks < m_maxOpenChecks) {
        startCheck(uid, slot);
    } else {
        slot.waiting = true;
        m_waiting.push_back(uid);
    }
}

void DeviceProber::startCheck(const QString &uid, Slot &slot)
{
    slot.check = new IdentityCheck(slot.device.ip, kConnectSliceMs, this);
    ++m_openChecks;
    const quint64 generation = slot.generation;
    const QString address = slot.device.ip;
    const AnsweringDevice::Expected expected{slot.device.udiskUid,
                                             CUdiskType(slot.device.devKind).code()};
    connect(slot.check, &IdentityCheck::finished, this,
            [this, uid, generation, address, expected](const BroadCastFindDevRetDef &result) {
                // Another device at the address is no sign of this one.
                const AnsweringDevice::Verdict verdict =
                    AnsweringDevice::judge(address, result, expected);
                const DeviceStatus::State state = !result.found    ? DeviceStatus::State::Offline
                                                  : verdict.isOk() ? DeviceStatus::State::Online
                                                                   : DeviceStatus::State::Other;
                end(uid, generation, state, result.ip,
                    result.found ? verdict.text : result.errorText);
            });
    armTimeout(uid, generation);
    slot.check->start();
}

void DeviceProber::startSearch(const QString &uid, Slot &slot)
{
    slot.searching = true;
    m_search->search(slot.device.udiskUid);
    const quint64 generation = slot.generation;
    armTimeout(uid, generation);
    // The second and last datagram of this probe, should the first or its answer be lost.
    QTimer::singleShot(m_timeoutMs / kSearchesPerProbe, this, [this, uid, generation] {
        auto it = m_slots.find(uid);
        if (it != m_slots.end() && it->second.generation == generation && it->second.searching)
            m_search->repeat(it->second.device.udiskUid);
    });
}

void DeviceProber::armTimeout(const QString &uid, quint64 generation)
{
    QTimer::singleShot(m_timeoutMs, this, [this, uid, generation] {
        end(uid, generation, DeviceStatus::State::Offline, QString(),
            tr("在%1秒内没有应答。").arg(m_timeoutMs / 1000.0));
    });
}

void DeviceProber::admitWaiting()
{
    while (m_openChecks < m_maxOpenChecks && !m_waiting.empty()) {
        const QString uid = m_waiting.front();
        m_waiting.pop_front();
        auto it = m_slots.find(uid);
        // An entry whose probe was stopped meanwhile is left behind here.
        if (it == m_slots.end() || !it->second.waiting)
            continue;
        it->second.waiting = false;
        startCheck(uid, it->second);
    }
}

void DeviceProber::searchAnswered(const QString &code, const BroadCastFindDevRetDef &record)
{
    // One answer serves every catalogued device with that U-code.
    for (auto &entry : m_slots) {
        Slot &slot = entry.second;
        if (slot.searching && CodeSearch::key(slot.device.udiskUid) == code)
            end(entry.first, slot.generation,
                record.found ? DeviceStatus::State::Online : DeviceStatus::State::Offline,
                record.ip, record.errorText);
    }
}

void DeviceProber::release(Slot &slot)
{
    if (slot.check) {
        slot.check->disconnect(this);
        slot.check->cancel();
        // Perhaps inside its own signal: deleted once that is over.
        slot.check->deleteLater();
        slot.check = nullptr;
        --m_openChecks;
        if (!m_waiting.empty())
            m_admit->start();
    }
    if (slot.searching) {
        slot.searching = false;
        m_search->stop(slot.device.udiskUid);
    }
    slot.waiting = false;
    slot.inFlight = false;
}

void DeviceProber::cancel(Slot &slot)
{
    ++slot.generation;
    release(slot);
}

void DeviceProber::end(const QString &uid, quint64 generation, DeviceStatus::State state,
                       const QString &address, const QString &error)
{
    auto it = m_slots.find(uid);
    if (it == m_slots.end() || it->second.generation != generation || !it->second.inFlight)
        return;
    Slot &slot = it->second;
    release(slot);
    slot.status.state = state;
    if (state == DeviceStatus::State::Online) {
        slot.status.lastSeen = QDateTime::currentDateTimeUtc();
        if (!slot.device.isStatic && !address.isEmpty())
            slot.status.address = address;
    } else {
        slot.status.lastError = error;
    }
    emit statusChanged(uid, slot.status);
}
