// The connection strip: what it makes of search reports and results. U-code N4H and the
// 127.0.34.x addresses are this test's own.
#include "link/CDlgConnectDev.h"
#include "support/DevSim.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Given as the catalogued address of a device without a fixed address, so the strip has no address
// of its own to hold the answer against.
const QString kAutoIp = QStringLiteral("自动分配的话，ip此处不需要提供");

// A successful search result for U-code K7P at the given address; the result rows differ only in
// this address, so a fixed-address row whose catalogued address differs from it expects the
// address-changed status.
BroadCastFindDevRetDef foundAt(const QString &ip)
{
    BroadCastFindDevRetDef result;
    result.found = true;
    result.ip = ip;
    result.code = QStringLiteral("K7P");
    result.devType = QStringLiteral("A1");
    result.netMode = 1;
    return result;
}

// Found by object name; findChild returns null if the field is renamed.
QString statusOf(CDlgConnectDev &strip)
{
    return strip.findChild<QLineEdit *>(QStringLiteral("statusEdit"))->text();
}

// isHidden rather than isVisible: the strip is never shown, so isVisible would be false for the
// retry button whatever the strip did.
bool retryShown(CDlgConnectDev &strip)
{
    return !strip.findChild<QPushButton *>(QStringLiteral("retryButton"))->isHidden();
}

} // namespace

class tst_connectcheck : public QObject
{
    Q_OBJECT
private slots:
    void result_data();
    void result();
    void limitCountsReports();
    void realSearch_data();
    void realSearch();
};

void tst_connectcheck::result_data()
{
    QTest::addColumn<bool>("isStatic");
    QTest::addColumn<QString>("catalogued");
    QTest::addColumn<BroadCastFindDevRetDef>("answer");
    QTest::addColumn<QString>("status");

    // Only the error text is set; the expected status is that text behind the strip's own error
    // wording.
    BroadCastFindDevRetDef notFound;
    notFound.errorText = QStringLiteral("没有在本电脑发现网卡设备。");

    QTest::newRow("router address, any answer")
        << false << kAutoIp << foundAt(QStringLiteral("10.88.0.7")) << QString();
    QTest::newRow("fixed address, same answer")
        << true << QStringLiteral("10.88.0.7") << foundAt(QStringLiteral("10.88.0.7")) << QString();
    QTest::newRow("fixed address, other answer")
        << true << QStringLiteral("10.88.0.7") << foundAt(QStringLiteral("10.88.0.8"))
        << QStringLiteral("IP地址发生了变化，与组网时不同。");
    QTest::newRow("search failed") << false << kAutoIp << notFound
                                   << QStringLiteral("错误，原因为：没有在本电脑发现网卡设备。");
}

void tst_connectcheck::result()
{
    QFETCH(bool, isStatic);
    QFETCH(QString, catalogued);
    QFETCH(BroadCastFindDevRetDef, answer);
    QFETCH(QString, status);

    // Each row builds a fresh strip, so no state of an earlier row carries over.
    CDlgConnectDev strip;
    QSignalSpy sendRet(&strip, &CDlgConnectDev::SendRet);
    strip.startCheck(); // before setDevice: nothing happens
    QVERIFY(statusOf(strip).isEmpty());
    strip.setDevice(10000, QStringLiteral("K7P"), catalogued, isStatic);
    // The second setDevice is expected to change nothing: if it took effect, the "fixed address,
    // other answer" row would expect no status and the "router address" row would expect an
    // address-changed one.
    strip.setDevice(10000, QStringLiteral("K8P"), QStringLiteral("10.88.0.99"), !isStatic);
    strip.startCheck();
    QCOMPARE(statusOf(strip), QStringLiteral("正在查找..."));
    QVERIFY(!retryShown(strip));

    // Fed directly, as the finder would report it, so no socket is involved.
    strip.UdpDone(answer);
    QCOMPARE(statusOf(strip), status);
    const bool success = status.isEmpty();
    QCOMPARE(retryShown(strip), !success);
    QCOMPARE(sendRet.count(), success ? 1 : 0);
    // A success emits SendRet once with 0 and the answered address, and leaves the status empty.
    if (success)
        QCOMPARE(sendRet.first(), (QVariantList{0, answer.ip}));
}

// Each report counts 50 ms towards the 10000 ms given to setDevice, so 10000 / 50 = 200 reports
// end the check.
void tst_connectcheck::limitCountsReports()
{
    CDlgConnectDev strip;
    QSignalSpy sendRet(&strip, &CDlgConnectDev::SendRet);
    strip.setDevice(10000, QStringLiteral("K7P"), QStringLiteral("127.0.0.1"), true);
    strip.startCheck();
    // Each report counts 50 ms, whatever time it carries.
    for (int i = 1; i < 200; ++i)
        strip.UdpSended(i * 5000);
    QCOMPARE(statusOf(strip), QStringLiteral("正在查找..."));
    QVERIFY(!retryShown(strip));
    // The 200th report: 200 × 50 = 10000 ms reaches the limit, even though it carries only 1.
    strip.UdpSended(1);
    QCOMPARE(statusOf(strip), QStringLiteral("没找到设备.请检查设备信号。"));
    QVERIFY(retryShown(strip));

    // A result that arrives after the check gave up changes nothing.
    strip.UdpDone(foundAt(QStringLiteral("127.0.0.1")));
    QCOMPARE(sendRet.count(), 0);
    QCOMPARE(statusOf(strip), QStringLiteral("没找到设备.请检查设备信号。"));

    // Retry starts over with a fresh budget.
    QTest::mouseClick(strip.findChild<QPushButton *>(QStringLiteral("retryButton")),
                      Qt::LeftButton);
    QCOMPARE(statusOf(strip), QStringLiteral("正在查找..."));
    QVERIFY(!retryShown(strip));
    // 199 reports after the retry stay one short of the 200 that would end it again.
    for (int i = 1; i < 200; ++i)
        strip.UdpSended(50);
    QVERIFY(!retryShown(strip));
}

void tst_connectcheck::realSearch_data()
{
    QTest::addColumn<bool>("isStatic");
    QTest::addColumn<QString>("answeredIp");
    QTest::addColumn<QString>("status");
    // An empty answeredIp means the simulated device answers from its own address 127.0.34.5.
    QTest::newRow("by U-code") << false << QString() << QString();
    QTest::newRow("by fixed address") << true << QString() << QString();
    QTest::newRow("by fixed address, moved") << true << QStringLiteral("127.0.34.77")
                                             << QStringLiteral("IP地址发生了变化，与组网时不同。");
}

void tst_connectcheck::realSearch()
{
    QFETCH(bool, isStatic);
    QFETCH(QString, answeredIp);
    QFETCH(QString, status);
    const QString deviceIp = QStringLiteral("127.0.34.5");
    DevSim sim;
    sim.addDevice(
        {QStringLiteral("N4H"), QStringLiteral("A1"), isStatic ? 1 : 2, deviceIp, {}, false});
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // The identity answer then names another address; only the "moved" row sets it, and only with
    // a fixed address does the strip compare it.
    if (!answeredIp.isEmpty())
        QVERIFY(sim.setFault(QStringLiteral("N4H"), QStringLiteral("IDENT"),
                             QStringLiteral("address"), answeredIp.toLatin1()));

    CDlgConnectDev strip;
    QSignalSpy sendRet(&strip, &CDlgConnectDev::SendRet);
    strip.setDevice(10000, QStringLiteral("N4H"), isStatic ? deviceIp : kAutoIp, isStatic);
    strip.startCheck();
    if (status.isEmpty()) {
        // QSignalSpy::wait gives up after its default five seconds.
        QVERIFY(sendRet.wait());
        QCOMPARE(sendRet.first(), (QVariantList{0, deviceIp}));
        QVERIFY(statusOf(strip).isEmpty());
    } else {
        // Polled, as the answer comes in over a real socket and reaches the strip through the
        // event loop.
        QTRY_COMPARE(statusOf(strip), status);
        QVERIFY(retryShown(strip));
        QCOMPARE(sendRet.count(), 0);
    }
}

QTEST_MAIN(tst_connectcheck)
#include "tst_connectcheck.moc"
