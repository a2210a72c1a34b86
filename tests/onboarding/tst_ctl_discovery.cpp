// velkorctl find, probe, add and devices against velkor-devsim. U-codes H6K and H7K and the
// 127.0.37.x addresses are this test's own.
#include "support/DevSim.h"
#include "support/ProgramRun.h"
#include "support/TestSettings.h"

#include <QtTest>

namespace {

const QString kDeviceIp = QStringLiteral("127.0.37.5");

} // namespace

// Runs the velkorctl program as a separate process against one simulated device, H6K, with both
// the settings store and the simulator shared by every test function.
class tst_ctl_discovery : public QObject
{
    Q_OBJECT
private slots:
    // The simulator starts once for all tests; only the code and address are set, and the expected
    // record shows the remaining defaults as type A1 and mode 2.
    void initTestCase();
    void init();
    void commands_data();
    void commands();
    void addThenList();

private:
    ProgramRun run(const QStringList &args);

    TestSettings m_settings;
    DevSim m_sim;
};

void tst_ctl_discovery::initTestCase()
{
    DevSim::Device device;
    device.code = QStringLiteral("H6K");
    device.address = kDeviceIp;
    m_sim.addDevice(device);
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

// Because the simulator is shared, faults are cleared before every row so an IDENT fault set by
// one row does not reach the next.
void tst_ctl_discovery::init()
{
    m_settings.clear();
    QVERIFY(m_sim.clearFaults());
}

// Hands the program the settings path the test clears, so the program and the test read the same
// store.
ProgramRun tst_ctl_discovery::run(const QStringList &args)
{
    return ProgramRun::run(QStringLiteral(VELKOR_CTL_PATH), args, m_settings.path());
}

void tst_ctl_discovery::commands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("identFault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // the beginning of standard error

    const QString record =
        QStringLiteral("ip: 127.0.37.5\nucode: H6K\ntype_code: A1\nnet_mode: 2\n");
    // The U-code is matched in any case, and finding by code and probing by address print the same
    // record.
    QTest::newRow("find") << QStringList{"find", "h6k"} << "" << 0 << record << "";
    QTest::newRow("probe") << QStringList{"probe", "127.0.37.5"} << "" << 0 << record << "";
    // H7K is not simulated; the short timeout keeps the failing search brief, and a failed
    // operation exits with 1.
    QTest::newRow("find, nobody answers")
        << QStringList{"find", "H7K", "--timeout", "0.3"} << "" << 1 << ""
        << "velkorctl: find H7K: 没找到设备.请检查设备信号。\n";
    QTest::newRow("probe, unparsable answer")
        << QStringList{"probe", "127.0.37.5"} << "garbage" << 1 << ""
        << "velkorctl: probe 127.0.37.5: 设备返回了不可识别的认证。\n";
    QTest::newRow("add by address, router mode")
        << QStringList{"add", "--ip", "127.0.37.5"} << "" << 1 << ""
        << "velkorctl: add 127.0.37.5: "
           "添加失败，这个设备被配置为了”U码“方式，由路由器自动分配IP地址。\n";
    QTest::newRow("add by address, silent: the reason runs on, no space after the colon")
        << QStringList{"add", "--ip", "127.0.37.5"} << "silent" << 1 << ""
        << "velkorctl: add 127.0.37.5: "
           "设备添加错误，具体原因：可以找到设备，但没有响应主机的询问。\n";
    // Malformed arguments exit with 2, unlike failed operations; a U-code containing 0 is refused
    // before any network work.
    QTest::newRow("find, not a U-code") << QStringList{"find", "H0K"} << "" << 2 << ""
                                        << "velkorctl: find H0K: 不是 U码\n";
    QTest::newRow("probe, not an address") << QStringList{"probe", "127.0.37"} << "" << 2 << ""
                                           << "velkorctl: probe 127.0.37: 未知设备\n";
}

void tst_ctl_discovery::commands()
{
    QFETCH(QStringList, args);
    QFETCH(QString, identFault);
    if (!identFault.isEmpty())
        QVERIFY(m_sim.setFault(QStringLiteral("H6K"), QStringLiteral("IDENT"), identFault));
    const ProgramRun result = run(args);
    QTEST(result.exitCode, "exitCode");
    QTEST(result.out, "out");
    QFETCH(QString, err);
    // An empty expected err means standard error must be empty; otherwise only its beginning is
    // compared.
    QVERIFY2(err.isEmpty() ? result.err.isEmpty() : result.err.startsWith(err),
             qPrintable(result.err));
}

// Three runs share one store: the first add succeeds, the second is refused as a duplicate, and
// devices lists the single entry.
void tst_ctl_discovery::addThenList()
{
    ProgramRun result = run({QStringLiteral("add"), QStringLiteral("h6k")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("完成: 添加的设备为：普通无线U盘\n设备添加成功！\n"));

    // Resetting the counters makes the SEARCH count below belong to the second add alone.
    QVERIFY(m_sim.resetCounters());
    result = run({QStringLiteral("add"), QStringLiteral("H6K")});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(
        result.err,
        QStringLiteral("velkorctl: add H6K: 设备已经存在。如果要重新添加，请先删除原来的。\n"));
    // Refused before any search went out.
    QCOMPARE(m_sim.counter(QStringLiteral("H6K"), QStringLiteral("SEARCH")), 0);

    result = run({QStringLiteral("devices")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("普通无线U盘[H6K]\t-\t普通无线U盘\n"));
}

QTEST_GUILESS_MAIN(tst_ctl_discovery)
#include "tst_ctl_discovery.moc"
