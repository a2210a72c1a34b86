#pragma once

#include "catalogue/UdiskDevDef.h"
#include "fleet/DeviceStatus.h"

#include <QObject>
#include <QVector>

#include <deque>
#include <map>

class CodeSearch;
class IdentityCheck;
class QTimer;
struct BroadCastFindDevRetDef;

// Asks every catalogued device now and then whether it is there: a fixed-IP device by a
// connection to its identity port, a router-mode device by a search for its U-code. All of it
// runs on the prober's own thread, whatever the fleet's size: the connections are
// non-blocking (at most kMaxOpenChecks open at once by default, the others wait for a free one),
// and every search goes out from one shared socket. A router-mode device costs at most
// kSearchesPerProbe datagrams a probe, answered or not: one at the start and, while it has
// not answered, one more halfway through the time-out (a broadcast on a radio link may be
// lost). Each probe ends within the time-out, counted from when its connection could open; a
// device has at most one probe in flight, and none while it is paused (its page is
// transferring).
//
// Lives on a thread with an event loop (FleetMonitor gives it one); its slots are called
// through queued invocations. statusChanged follows every probe that ended, in the order
// the probes ended; a probe stopped by a pause or by setDevices reports nothing.
class DeviceProber : public QObject
{
    Q_OBJECT
public:
    // A refused identity connection is tried again after this (the device may be starting).
    static constexpr int kConnectSliceMs = 250;
    static constexpr int kMaxOpenChecks = 128;
    static constexpr int kSearchesPerProbe = 2;

    DeviceProber(int periodMs, int timeoutMs, QObject *parent = nullptr);
    ~DeviceProber() override;

    // Before the first probe.
    void setMaxOpenChecks(int count) { m_maxOpenChecks = qMax(1, count); }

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
        IdentityCheck *check = nullptr; // a fixed-IP device's connection, while it is open
        quint64 generation = 0;
        bool inFlight = false;
        bool waiting = false;   // for a free connection
        bool searching = false; // its U-code, in m_search
        bool paused = false;
    };

    void begin(const QString &uid, Slot &slot);
    void startCheck(const QString &uid, Slot &slot);
    void startSearch(const QString &uid, Slot &slot);
    void armTimeout(const QString &uid, quint64 generation);
    void admitWaiting();
    void searchAnswered(const QString &code, const BroadCastFindDevRetDef &record);
    // Ends what a probe holds: its connection, its search, its place in the queue.
    void release(Slot &slot);
    void cancel(Slot &slot);
    void end(const QString &uid, quint64 generation, DeviceStatus::State state,
             const QString &address, const QString &error);

    const int m_timeoutMs;
    QTimer *m_period;
    QTimer *m_admit;
    CodeSearch *m_search;
    std::map<QString, Slot> m_slots;
    std::deque<QString> m_waiting; // uids whose connection waits for a free one, in order
    int m_openChecks = 0;
    int m_maxOpenChecks = kMaxOpenChecks;
};
