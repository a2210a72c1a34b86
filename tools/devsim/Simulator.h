#pragma once

#include "BusyDevices.h"
#include "DeviceConfig.h"

#include <QList>
#include <QObject>

class ControlServer;
class DiscoveryResponder;
class SimDevice;

// The devices of one process with the shared discovery port and the optional control
// channel.
class Simulator : public QObject
{
    Q_OBJECT
public:
    explicit Simulator(QObject *parent = nullptr);

    // controlPort < 0: no control channel; 0: any free port (see controlPort()).
    bool start(const QList<DeviceConfig> &configs, int controlPort, QString *error);
    int controlPort() const;

signals:
    void quitRequested();

private:
    QList<SimDevice *> m_devices;
    BusyDevices m_busy;
    DiscoveryResponder *m_discovery = nullptr;
    ControlServer *m_control = nullptr;
};
