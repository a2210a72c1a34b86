// The fleet prober against simulated devices: a device that stops answering is offline
// after the next probe, and online again after the first probe it answers.
#include "support/DevSim.h"

#include "fleet/FleetMonitor.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A short period, so that the test sees several rounds; each probe ends within the time-out.
constexpr int kPeriodMs = 600;
constexpr int kTimeoutMs = 400;
constexpr int kWaitMs = 15000;

UdiskDevDef record(const QString &uid, const QString &code, const QString &ip, bool fixed)
{
    UdiskDevDef device;
    device.uid = uid;
    device.udiskUid = code;
    device.ip = ip;
    device.isStatic = fixed;
    device.name = code;
    return device;
}

} // namespace

class tst_Prober : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void offlineAndBack_data();
    void offlineAndBack();
    void pausedDeviceIsNotProbed();
    void probeNowOnDemand();

private:
    // The state of the next status report for uid.
    DeviceStatus::State nextState(FleetMonitor &monitor, const QString &uid);

    DevSim m_sim;
};

void tst_Prober::initTestCase()
{
    DevSim::Device fixed;
    fixed.code = QStringLiteral("PFX");
    fixed.mode = 1;
    fixed.address = QStringLiteral("127.0.0.91");
    m_sim.addDevice(fixed);
    DevSim::Device routed;
    routed.code = QStringLiteral("PRT");
    routed.mode = 2;
    routed.address = QStringLiteral("127.0.0.92");
    m_sim.addDevice(routed);
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

DeviceStatus::State tst_Prober::nextState(FleetMonitor &monitor, const QString &uid)
{
    QSignalSpy spy(&monitor, &FleetMonitor::statusChanged);
    for (;;) {
        if (!spy.wait(kWaitMs))
            return DeviceStatus::State::Unknown;
        for (const QList<QVariant> &report : qAsConst(spy)) {
            if (report.at(0).toString() == uid)
                return monitor.status(uid).state;
        }
        spy.clear();
    }
}

void tst_Prober::offlineAndBack_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("family"); // what the probe asks

    QTest::newRow("fixed IP: identity port") << "PFX" << true << "IDENT";
    QTest::newRow("router mode: search by U-code") << "PRT" << false << "SEARCH";
}

void tst_Prober::offlineAndBack()
{
    QFETCH(QString, code);
    QFETCH(bool, fixed);
    QFETCH(QString, family);
    const QString uid = QStringLiteral("{uid-") + code + QLatin1Char('}');
    // A router-mode device is catalogued without a usable address; the search finds it.
    const QString catalogued = fixed ? m_sim.address(code) : QString();
    QVERIFY(m_sim.clearFaults());

    FleetMonitor monitor(nullptr, kPeriodMs, kTimeoutMs);
    monitor.setDevices({record(uid, code, catalogued, fixed)});
    QCOMPARE(monitor.status(uid).state, DeviceStatus::State::Unknown);
    monitor.start();
    QCOMPARE(nextState(monitor, uid), DeviceStatus::State::Online);
    const DeviceStatus online = monitor.status(uid);
    QCOMPARE(online.address, m_sim.address(code));
    QCOMPARE(online.code, code);
    QVERIFY(online.lastSeen.isValid());
    QVERIFY(online.toolTip().contains(m_sim.address(code)));

    // The device stops answering: the very next probe (within one period) says so.
    QVERIFY(m_sim.setFault(code, family, QStringLiteral("silent")));
    DeviceStatus::State state = nextState(monitor, uid);
    // A probe that was already under way when the fault arrived may still have got through.
    if (state == DeviceStatus::State::Online)
        state = nextState(monitor, uid);
    QCOMPARE(state, DeviceStatus::State::Offline);
    const DeviceStatus offline = monitor.status(uid);
    QVERIFY(!offline.lastError.isEmpty());
    QCOMPARE(offline.lastSeen, online.lastSeen);
    QVERIFY(offline.toolTip().contains(offline.lastError));

    QVERIFY(m_sim.clearFaults(code));
    state = nextState(monitor, uid);
    if (state == DeviceStatus::State::Offline)
        state = nextState(monitor, uid);
    QCOMPARE(state, DeviceStatus::State::Online);
    QVERIFY(monitor.status(uid).lastSeen > online.lastSeen);
}

void tst_Prober::pausedDeviceIsNotProbed()
{
    const QString uid = QStringLiteral("{uid-PFX}");
    QVERIFY(m_sim.clearFaults());
    FleetMonitor monitor(nullptr, kPeriodMs, kTimeoutMs);
    monitor.setDevices(
        {record(uid, QStringLiteral("PFX"), m_sim.address(QStringLiteral("PFX")), true)});
    monitor.setPaused(uid, true);
    QVERIFY(m_sim.resetCounters(QStringLiteral("PFX")));
    monitor.start();
    QSignalSpy spy(&monitor, &FleetMonitor::statusChanged);
    // Three periods without a probe: no connection reached the identity port.
    QVERIFY(!spy.wait(3 * kPeriodMs));
    QCOMPARE(m_sim.counter(QStringLiteral("PFX"), QStringLiteral("IDENT")), qint64(0));
    monitor.setPaused(uid, false);
    QCOMPARE(nextState(monitor, uid), DeviceStatus::State::Online);
}

void tst_Prober::probeNowOnDemand()
{
    const QString uid = QStringLiteral("{uid-PFX}");
    QVERIFY(m_sim.clearFaults());
    // A period far beyond the test: only the request probes.
    FleetMonitor monitor(nullptr, 3600 * 1000, kTimeoutMs);
    monitor.setDevices(
        {record(uid, QStringLiteral("PFX"), m_sim.address(QStringLiteral("PFX")), true)});
    monitor.probeNow(uid);
    QCOMPARE(nextState(monitor, uid), DeviceStatus::State::Online);
}

QTEST_GUILESS_MAIN(tst_Prober)
#include "tst_prober.moc"
