#pragma once

#include "link/CUdiskLink.h"
#include "support/DevSim.h"

#include <QString>
#include <QtTest>

// Proves a negative on a simulated device: once the code under test is done with the device,
// the test sends a VER request of its own and waits until the simulator has counted it. A
// request sent before it is counted by then, so a counter still at zero means none was sent.
inline bool deviceMarkerCounted(DevSim &sim, const QString &code)
{
    const QString family = QStringLiteral("VER");
    const qint64 before = sim.counter(code, family);
    if (before < 0)
        return false;
    CUdiskLink link;
    link.open(sim.address(code), family, CUdiskLink::kConnectTimeoutMs);
    if (link.ensureConnected() < 0 || link.sendCommand(QStringLiteral("dd\n\n"), 2000) != 0)
        return false;
    QString body;
    link.receiveReply(&body, 10000);
    link.close();
    return QTest::qWaitFor([&] { return sim.counter(code, family) > before; }, 10000);
}
