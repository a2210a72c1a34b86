// The fleet prober against simulated devices: a device that stops answering is offline
// after the next probe, and online again after the first probe it answers; a round over a
// fleet keeps to its thread bound and its search budget, counted at the simulator.
#include "support/DevSim.h"

#include "fleet/DeviceProber.h"
#include "fleet/FleetMonitor.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A short period, so that the test sees several rounds; each probe ends within the time-out.
constexpr int kPeriodMs = 600;
constexpr int kTimeoutMs = 400;
constexpr int kWaitMs = 15000;
// The fleet rounds count threads and datagrams, not speed: an answering device must never be
// taken for a silent one because a sanitizer build or a busy machine slowed the round.
constexpr int kFleetTimeoutMs = 4000;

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

// Threads of this process now.
int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

// A fleet of its own for the round tests, kEach devices of every kind: U-codes "V" + a letter
// + a digit, addresses 127.0.93.x. Switched-off router-mode devices run with a silent
// search, so that the simulator still counts what reaches them; switched-off fixed-IP ones
// do not run at all (nothing listens at their address).
class Fleet
{
public:
    static constexpr int kEach = 20;
    enum Kind { RouterOn, RouterOff, FixedOn, FixedOff, Kinds };

    static QString code(int kind, int i)
    {
        return QStringLiteral("V%1%2").arg(QChar('A' + kind * 2 + i / 10)).arg(i % 10);
    }
    static QString address(int kind, int i)
    {
        return QStringLiteral("127.0.93.%1").arg(1 + kind * kEach + i);
    }
    static bool fixed(int kind) { return kind == FixedOn || kind == FixedOff; }
    static bool on(int kind) { return kind == RouterOn || kind == FixedOn; }

    bool start();
    void resetCounters() { m_sim.resetCounters(); }

    QVector<UdiskDevDef> catalogue(bool fixedOnly = false) const;
    DevSim &sim() { return m_sim; }

private:
    DevSim m_sim;
};

bool Fleet::start()
{
    for (int kind = 0; kind < Kinds; ++kind) {
        for (int i = 0; i < kEach && kind != FixedOff; ++i)
            m_sim.addDevice(
                {code(kind, i), QStringLiteral("A1"), fixed(kind) ? 1 : 2, address(kind, i), {}});
    }
    if (!m_sim.start())
        return false;
    for (int i = 0; i < kEach; ++i) {
        if (!m_sim.setFault(code(RouterOff, i), QStringLiteral("SEARCH"), QStringLiteral("silent")))
            return false;
    }
    return true;
}

QVector<UdiskDevDef> Fleet::catalogue(bool fixedOnly) const
{
    QVector<UdiskDevDef> devices;
    for (int kind = 0; kind < Kinds; ++kind) {
        for (int i = 0; i < kEach && (fixed(kind) || !fixedOnly); ++i)
            devices.append(record(QStringLiteral("{fleet-") + code(kind, i) + QLatin1Char('}'),
                                  code(kind, i), fixed(kind) ? address(kind, i) : QString(),
                                  fixed(kind)));
    }
    return devices;
}

} // namespace

class tst_Prober : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void offlineAndBack_data();
    void offlineAndBack();
    void anotherDeviceAtTheAddress();
    void pausedDeviceIsNotProbed();
    void probeNowOnDemand();
    void fleetRoundWithinBounds();
    void connectionsWaitForAFreeOne();

private:
    // The state of the next status report for uid.
    DeviceStatus::State nextState(FleetMonitor &monitor, const QString &uid);

    DevSim m_sim;
    Fleet m_fleet;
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
    QVERIFY2(m_fleet.start(), qPrintable(m_fleet.sim().errorString()));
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

// An address handed to another device: the catalogued one is neither online nor offline, and
// the status names the device that answers.
void tst_Prober::anotherDeviceAtTheAddress()
{
    QVERIFY(m_sim.clearFaults());
    const QString uid = QStringLiteral("{uid-F1X}");
    FleetMonitor monitor(nullptr, kPeriodMs, kTimeoutMs);
    monitor.setDevices(
        {record(uid, QStringLiteral("F1X"), m_sim.address(QStringLiteral("PFX")), true)});
    monitor.start();
    QCOMPARE(nextState(monitor, uid), DeviceStatus::State::Other);
    const DeviceStatus status = monitor.status(uid);
    QVERIFY2(status.lastError.contains(QStringLiteral("PFX")), qPrintable(status.lastError));
    QVERIFY(!status.lastSeen.isValid());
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

// Two rounds over 80 devices, half of them switched off: every device reported in its true
// state, the process's threads never more than 32 above what it had before, and no
// router-mode device, answering or not, sent more than two search datagrams a round.
void tst_Prober::fleetRoundWithinBounds()
{
    m_fleet.resetCounters();
    const QVector<UdiskDevDef> devices = m_fleet.catalogue();
    const int idleThreads = threadCount();
    int peakThreads = idleThreads;
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this,
            [&peakThreads] { peakThreads = qMax(peakThreads, threadCount()); });
    sampler.start(2);

    FleetMonitor monitor(nullptr, 3600 * 1000, kFleetTimeoutMs);
    monitor.setDevices(devices);
    for (int round = 1; round <= 2; ++round) {
        QSet<QString> reported;
        QSignalSpy spy(&monitor, &FleetMonitor::statusChanged);
        monitor.probeNow();
        while (reported.size() < devices.size() && spy.wait(kWaitMs)) {
            for (const QList<QVariant> &report : qAsConst(spy))
                reported.insert(report.at(0).toString());
            spy.clear();
        }
        QCOMPARE(reported.size(), devices.size());

        for (int kind = 0; kind < Fleet::Kinds; ++kind) {
            for (int i = 0; i < Fleet::kEach; ++i) {
                const QString code = Fleet::code(kind, i);
                const DeviceStatus status = monitor.status(QStringLiteral("{fleet-%1}").arg(code));
                QVERIFY2(status.state == (Fleet::on(kind) ? DeviceStatus::State::Online
                                                          : DeviceStatus::State::Offline),
                         qPrintable(QStringLiteral("%1 in round %2: state %3")
                                        .arg(code)
                                        .arg(round)
                                        .arg(int(status.state))));
                if (Fleet::fixed(kind))
                    continue;
                const qint64 datagrams =
                    m_fleet.sim().counter(code, QStringLiteral("search_datagrams"));
                QVERIFY2(datagrams >= round && datagrams <= round * DeviceProber::kSearchesPerProbe,
                         qPrintable(QStringLiteral("%1: %2 datagrams in %3 rounds")
                                        .arg(code)
                                        .arg(datagrams)
                                        .arg(round)));
            }
        }
    }
    sampler.stop();
    QVERIFY2(peakThreads - idleThreads <= 32,
             qPrintable(QStringLiteral("%1 threads more").arg(peakThreads - idleThreads)));
}

// With fewer connections allowed than fixed-IP devices, those beyond wait for a free one and
// still get their full time: every device is reported, in its true state.
void tst_Prober::connectionsWaitForAFreeOne()
{
    const QVector<UdiskDevDef> devices = m_fleet.catalogue(true);
    DeviceProber prober(3600 * 1000, kTimeoutMs);
    prober.setMaxOpenChecks(4);
    QHash<QString, DeviceStatus> reported;
    int reports = 0;
    connect(&prober, &DeviceProber::statusChanged, this,
            [&](const QString &uid, const DeviceStatus &status) {
                ++reports;
                reported.insert(uid, status);
            });
    prober.setDevices(devices);
    prober.probe(QString());
    QTRY_COMPARE_WITH_TIMEOUT(reported.size(), devices.size(), kWaitMs * 2);
    QCOMPARE(reports, devices.size());
    for (const int kind : {Fleet::FixedOn, Fleet::FixedOff}) {
        for (int i = 0; i < Fleet::kEach; ++i) {
            const DeviceStatus status =
                reported.value(QStringLiteral("{fleet-%1}").arg(Fleet::code(kind, i)));
            QCOMPARE(status.state,
                     Fleet::on(kind) ? DeviceStatus::State::Online : DeviceStatus::State::Offline);
        }
    }
}

QTEST_GUILESS_MAIN(tst_Prober)
#include "tst_prober.moc"
