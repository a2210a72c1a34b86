#pragma once

#include "catalogue/UdiskDevDef.h"
#include "fleet/DeviceStatus.h"
#include "platform/EventLoopThread.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVector>

class DeviceProber;
class QTimer;

// The fleet's online state for the windows and velkorctl: runs a DeviceProber on a thread
// of its own and keeps the last status of every device for the owner's thread, which never
// waits for a probe. statusChanged(uid) follows each change of status(uid) at once;
// statusesChanged(uids) gathers the changes of up to kBatchMs into one signal, for views
// that redraw a row a device (a round over a large fleet reports hundreds of them).
class FleetMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultPeriodMs = 30000;
    static constexpr int kDefaultTimeoutMs = 5000;
    static constexpr int kBatchMs = 100;
    static constexpr unsigned long kStopMs = 3000;

    explicit FleetMonitor(QObject *parent = nullptr, int periodMs = kDefaultPeriodMs,
                          int timeoutMs = kDefaultTimeoutMs);
    // Stops the probes in flight (each ends within a few hundred milliseconds) and the thread,
    // waiting at most kStopMs for it.
    ~FleetMonitor() override;

    void setDevices(const QVector<UdiskDevDef> &devices);
    // Starts the periodic probes, with a first round at once.
    void start();
    // One device now, or all of them for an empty uid.
    void probeNow(const QString &uid = QString());
    // Pauses nest: two pages of one device that both transfer pause it twice, and it is
    // probed again once both resumed.
    void setPaused(const QString &uid, bool paused);
    bool isPaused(const QString &uid) const;

    // Unknown (with the catalogued address and U-code) until a probe of the device ended.
    DeviceStatus status(const QString &uid) const;

signals:
    void statusChanged(const QString &uid);
    // Each uid once, in the order of their first change since the last batch.
    void statusesChanged(const QStringList &uids);
    void pausedChanged(const QString &uid, bool paused);
    // To the prober on its thread; connected once, so no call object crosses threads per call.
    void devicesForProber(const QVector<UdiskDevDef> &devices, QPrivateSignal);
    void startProber(QPrivateSignal);
    void probeForProber(const QString &uid, QPrivateSignal);
    void pausedForProber(const QString &uid, bool paused, QPrivateSignal);

private:
    void store(const QString &uid, const DeviceStatus &status);
    void flushBatch();

    // Let go, not waited for, when its last probe does not end in time.
    EventLoopThread *m_thread;
    DeviceProber *m_prober;
    QHash<QString, DeviceStatus> m_status;
    QHash<QString, int> m_pauses;
    QTimer *m_batch;
    QStringList m_changed;
    QSet<QString> m_changedSet;
};
