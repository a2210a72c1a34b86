/*
 * Builds and starts the devices of one process, then the discovery responder shared by all of them
 * and, when asked, the control server. start stops at the first error with *error set. Whatever
 * was created so far stays as children of the simulator.
 */
#include "Simulator.h"

#include "ControlServer.h"
#include "DiscoveryResponder.h"
#include "SamplePopulator.h"
#include "SimDevice.h"

Simulator::Simulator(QObject *parent) : QObject(parent) {}

bool Simulator::start(const QList<DeviceConfig> &configs, int controlPort, QString *error)
{
    for (const DeviceConfig &config : configs) {
        // The code is compared only against devices already created, exactly and case-sensitively.
        for (const SimDevice *other : qAsConst(m_devices)) {
            if (other->config().code == config.code) {
                *error = QStringLiteral("U-code %1 is given twice").arg(config.code);
                return false;
            }
        }
        // Sample files are written before the device exists, so a failed populate creates no
        // device for that config.
        if (config.populate && !SamplePopulator::populate(config.root, error))
            return false;
        auto *device = new SimDevice(config, this);
        device->setBusy(&m_busy);
        m_devices.append(device);
        if (!device->start(error))
            return false;
    }
    m_discovery = new DiscoveryResponder(m_devices, this);
    if (!m_discovery->start(error))
        return false;
    if (controlPort >= 0) {
        m_control = new ControlServer(m_devices, &m_busy, this);
        // Queued, so quitting happens after the control server's current handler returns.
        connect(m_control, &ControlServer::quitRequested, this, &Simulator::quitRequested,
                Qt::QueuedConnection);
        if (!m_control->start(quint16(controlPort), error))
            return false;
    }
    return true;
}

int Simulator::controlPort() const
{
    return m_control ? m_control->port() : -1;
}
