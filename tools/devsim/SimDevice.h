#pragma once

#include "DeviceConfig.h"
#include "DeviceStats.h"
#include "FaultTable.h"
#include "StorageRoot.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

// One simulated device: its command port 87, identity port 1112 and update port 1114 on its
// own address, its storage, state, faults and counters. Discovery on UDP 1111 is shared by
// all devices of the process and lives in DiscoveryResponder.
class BusyDevices;

class SimDevice : public QObject
{
    Q_OBJECT
public:
    static const quint16 commandPort = 87;
    static const quint16 identityPort = 1112;
    static const quint16 updatePort = 1114;

    SimDevice(const DeviceConfig &config, QObject *parent = nullptr);
    ~SimDevice() override;

    bool start(QString *error);

    DeviceConfig &config() { return m_config; }
    const DeviceConfig &config() const { return m_config; }
    QHostAddress address() const { return m_address; }
    StorageRoot &storage() { return m_storage; }
    FaultTable &faults() { return m_faults; }
    DeviceStats &stats() { return m_stats; }
    // Where the process counts the devices answering a command; may be nullptr.
    BusyDevices *busy() const { return m_busy; }
    void setBusy(BusyDevices *busy) { m_busy = busy; }
    // The link's delay of one answer, drawn now and added to the counter "link_delay_ms", so
    // that a benchmark can tell what the link cost a run.
    int linkDelayMs();

    int udiskMode() const { return m_udiskMode; }
    void setUdiskMode(int mode) { m_udiskMode = mode; }

    // The version VER reports: that of the last accepted firmware image, else the configured.
    QString softwareVersion() const;
    // Keeps an image that arrived complete on the update port.
    void storeFirmware(const QByteArray &image);
    qint64 firmwareSize() const { return m_firmware.size(); }

    // "#" + code + "," + address + ":" + type + "," + mode + "$"
    QByteArray identityRecord(const QString &address) const;

private:
    void onCommandConnection();
    void onIdentityConnection();
    void onUpdateConnection();

    DeviceConfig m_config;
    QHostAddress m_address;
    StorageRoot m_storage;
    FaultTable m_faults;
    DeviceStats m_stats;
    BusyDevices *m_busy = nullptr;
    int m_udiskMode = 1;
    QByteArray m_firmware;
    QString m_firmwareVersion;
    QTcpServer m_commandServer;
    QTcpServer m_identityServer;
    QTcpServer m_updateServer;
};
