#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

// Serves the requests saved at the controls of many devices, and collects the copies changed
// there (MachineRequestDevice), visiting each device every interval: up to kMaxAtOnce lanes
// (threads of their own) take the devices that are due, so a device that does not answer
// holds one lane until its exchange gives up and delays no other. Lines for the log come to
// the owner's thread; nothing here waits on a device there.
//
// stop() lets each lane end after the device in hand (a request being served is answered
// first); finished() follows once every lane ended. Destroying the object stops it and leaves
// lanes in flight to end on their own.
class MachineRequestService : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxAtOnce = 32;
    // The lanes share this many connections to the library (a plant database serves many PCs).
    static constexpr int kDatabaseConnections = 4;
    static constexpr int kDefaultIntervalMs = 10000;

    struct Device
    {
        QString code; // U-code
        QString ip;   // empty when it has no address: told, not visited
    };

    explicit MachineRequestService(const QString &libraryFolder, QObject *parent = nullptr);
    ~MachineRequestService() override;

    // once: each device visited one time (twice when a copy changed at the machine waits for a
    // second look), then finished(). Otherwise it runs, devices or none, until stop(). Only while
    // not running. The request settings are read here.
    void start(const QVector<Device> &devices, int intervalMs = kDefaultIntervalMs,
               bool once = false);
    // While running: the devices to visit from now on. Those kept keep what they remember
    // (unless their address changed); new ones are visited at once.
    void setDevices(const QVector<Device> &devices);
    void stop();
    bool isRunning() const { return m_running; }
    // The devices whose last visit could not reach them (or found another device there).
    int devicesInTrouble() const;

signals:
    void line(const QString &device, const QString &text);
    void finished();

private:
    struct Shared;
    void cut();

    QString m_folder;
    std::shared_ptr<Shared> m_shared;
    bool m_running = false;
};
