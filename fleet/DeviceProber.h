#pragma once

#include "catalogue/UdiskDevDef.h"
#include "fleet/DeviceStatus.h"

#include <QObject>
#include <QVector>

#include <map>
#include <memory>

class CBorcastFindIp;
class QTimer;
struct BroadCastFindDevRetDef;

// Asks every catalogued device now and then whether it is there: a fixed-IP device by a
// connection to its identity port, a router-mode device by a search for its U-code. Each
// probe runs on a search thread of its own and ends within the time-out; a device has at
// most one probe in flight, and none while it is paused (its page is transferring).
//
// Lives on a thread with an event loop (FleetMonitor gives it one); its slots are called
// through queued invocations. statusChanged follows every probe that ended, in the order
// the probes ended; a probe stopped by a pause or by setDevices reports nothing.
class DeviceProber : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSearchIntervalMs = 250;

    DeviceProber(int periodMs, int timeoutMs, QObject *parent = nullptr);
    ~DeviceProber() override;

public slots:
    // Devices by catalogue uid; shortcuts are left out. Keeps what is known of devices that
    // stay, forgets the others.
    void setDevices(const QVector<UdiskDevDef> &devices);
    // Probes one device now, or every device for an empty uid; the period starts afresh.
    void probe(const QString &uid);
    void setPaused(const QString &uid, bool paused);
    void start();

signals:
    void statusChanged(const QString &uid, const DeviceStatus &status);

private:
    struct Slot
    {
        UdiskDevDef device;
        DeviceStatus status;
        std::unique_ptr<CBorcastFindIp> finder;
        quint64 generation = 0;
        bool inFlight = false;
        bool paused = false;
    };

    void begin(const QString &uid, Slot &slot);
    void cancel(Slot &slot);
    void end(const QString &uid, quint64 generation, bool found, const QString &address,
             const QString &error);

    const int m_timeoutMs;
    QTimer *m_period;
    std::map<QString, Slot> m_slots;
};
