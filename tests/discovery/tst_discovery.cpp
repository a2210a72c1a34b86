// The device search against small responders on real sockets. Runs inside the test
// namespace, where velkor0 carries 10.88.0.1/24 (broadcast 10.88.0.255).
#include "discovery/FakeDevice.h"
#include "link/CBorcastFindIp.h"
#include "link/CIdentityParser.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

namespace {

const QString kHostIp = QStringLiteral("10.88.0.1");

int runIp(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("ip"), args);
}

} // namespace

class tst_discovery : public QObject
{
    Q_OBJECT
private slots:
    void parser_data();
    void parser();
    void broadcastDatagram();
    void broadcastOnePassPerTwoNetworks();
    void broadcastFindsDevice();
    void stopCutsWaitShort_data();
    void stopCutsWaitShort();
    void connectionKeepsReporting_data();
    void connectionKeepsReporting();
    void connectionAnswers_data();
    void connectionAnswers();
};

void tst_discovery::parser_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("mode");

    //                 record                                    ok     ip              code   type
    //                 mode
    QTest::newRow("plain") << QByteArray("#K7P,192.168.1.77:A1,2$") << true << "192.168.1.77"
                           << "K7P"
                           << "A1" << 2;
    QTest::newRow("noise around") << QByteArray("garbage#K7P,192.168.1.77:A1,2$trailing") << true
                                  << "192.168.1.77"
                                  << "K7P"
                                  << "A1" << 2;
    QTest::newRow("empty mode") << QByteArray("#K7P,192.168.1.77:A1,$") << true << "192.168.1.77"
                                << "K7P"
                                << "A1" << 0;
    QTest::newRow("mode not a number") << QByteArray("#K7P,1.2.3.4:A1,x$") << true << "1.2.3.4"
                                       << "K7P"
                                       << "A1" << 0;
    QTest::newRow("empty fields") << QByteArray("#K7P,:,$") << true << ""
                                  << "K7P"
                                  << "" << 0;
    QTest::newRow("15-char ip, 6-char type, 4-digit mode")
        << QByteArray("#K7P,192.168.100.200:ABCDEF,1234$") << true << "192.168.100.200"
        << "K7P"
        << "ABCDEF" << 1234;
    QTest::newRow("second # restarts") << QByteArray("#K7#K8P,10.0.0.5:A,2$") << true << "10.0.0.5"
                                       << "K8P"
                                       << "A" << 2;
    QTest::newRow("first complete record wins")
        << QByteArray("#AAA,1.1.1.1:A1,1$#BBB,2.2.2.2:A2,2$") << true << "1.1.1.1"
        << "AAA"
        << "A1" << 1;
    QTest::newRow("abandoned, then a good one")
        << QByteArray("#K7P;1.1.1.1:A1,1$#K8P,2.2.2.2:A2,2$") << true << "2.2.2.2"
        << "K8P"
        << "A2" << 2;
    QTest::newRow("16-char ip") << QByteArray("#K7P,192.168.100.2001:A1,2$") << false << ""
                                << ""
                                << "" << 0;
    QTest::newRow("7-char type") << QByteArray("#K7P,1.2.3.4:ABCDEFG,2$") << false << ""
                                 << ""
                                 << "" << 0;
    QTest::newRow("5-digit mode") << QByteArray("#K7P,1.2.3.4:A1,12345$") << false << ""
                                  << ""
                                  << "" << 0;
    QTest::newRow("no $") << QByteArray("#K7P,192.168.1.77:A1,2") << false << ""
                          << ""
                          << "" << 0;
    QTest::newRow("no comma after code") << QByteArray("#K7PX,1.2.3.4:A1,2$") << false << ""
                                         << ""
                                         << "" << 0;
    QTest::newRow("no #") << QByteArray("K7P,1.2.3.4:A1,2$") << false << ""
                          << ""
                          << "" << 0;
    QTest::newRow("nothing") << QByteArray() << false << ""
                             << ""
                             << "" << 0;
}

void tst_discovery::parser()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, accepted);
    BroadCastFindDevRetDef record;
    QCOMPARE(CIdentityParser::parse(data, &record), accepted);
    if (!accepted) {
        QVERIFY(record.marker.isEmpty());
        return;
    }
    QTEST(record.ip, "ip");
    QTEST(record.code, "code");
    QTEST(record.devType, "type");
    QTEST(int(record.netMode), "mode");
    QCOMPARE(record.marker, QStringLiteral("no_use_#DBG_001"));
}

void tst_discovery::broadcastDatagram()
{
    UdpDevice device;
    QVERIFY(device.bound);
    CBorcastFindIp finder;
    finder.configure(QStringLiteral("K7P"), 100, true);
    finder.startFind();
    QTRY_VERIFY(!device.received.isEmpty());
    finder.stopFind();

    const QNetworkDatagram &datagram = device.received.first();
    QCOMPARE(datagram.data(), QByteArray("#K7P,10.88.0.1:0$"));
    QCOMPARE(datagram.senderAddress(), QHostAddress(kHostIp));
    QCOMPARE(datagram.senderPort(), int(CBorcastFindIp::kLocalPort));
    QCOMPARE(datagram.destinationAddress(), QHostAddress(QStringLiteral("10.88.0.255")));
    QCOMPARE(datagram.destinationPort(), int(CBorcastFindIp::kSearchPort));
}

void tst_discovery::broadcastOnePassPerTwoNetworks()
{
    const QStringList address = {QStringLiteral("10.89.0.1/24"), QStringLiteral("broadcast"),
                                 QStringLiteral("10.89.0.255"), QStringLiteral("dev"),
                                 QStringLiteral("velkor0")};
    QCOMPARE(runIp(QStringList{QStringLiteral("addr"), QStringLiteral("add")} + address), 0);
    auto removeAddress = qScopeGuard([&] {
        runIp(QStringList{QStringLiteral("addr"), QStringLiteral("del")} + address);
    });

    UdpDevice device;
    QVERIFY(device.bound);
    CBorcastFindIp finder;
    // One pass sends on both networks and waits after each; stop as soon as it reports.
    connect(
        &finder, &CBorcastFindIp::Sended, &finder, [&] { finder.stopFind(); },
        Qt::QueuedConnection);
    QSignalSpy sended(&finder, &CBorcastFindIp::Sended);
    finder.configure(QStringLiteral("K7P"), 300, true);
    finder.startFind();
    QTRY_COMPARE(sended.count(), 1);
    QTRY_VERIFY(finder.isFinished());
    QCoreApplication::processEvents();
    QCOMPARE(sended.count(), 1);
    QCOMPARE(sended.first().first().toInt(), 300);

    QMap<QByteArray, int> perNetwork;
    for (const QNetworkDatagram &d : qAsConst(device.received))
        perNetwork[d.data() + ' ' + d.destinationAddress().toString().toLatin1()]++;
    // The next pass may have sent its first datagram before the stop arrived.
    QVERIFY(perNetwork.value("#K7P,10.88.0.1:0$ 10.88.0.255") >= 1);
    QCOMPARE(perNetwork.value("#K7P,10.89.0.1:0$ 10.89.0.255"), 1);
    QCOMPARE(perNetwork.size(), 2);
}

void tst_discovery::broadcastFindsDevice()
{
    UdpDevice device("junk#K7P,10.88.0.1:A6,2$");
    QVERIFY(device.bound);
    CBorcastFindIp finder;
    QSignalSpy done(&finder, &CBorcastFindIp::SendedDone);
    finder.configure(QStringLiteral("K7P"), 50, true);
    finder.startFind();
    QVERIFY(done.wait());
    QVERIFY(finder.wait(5000));
    const auto result = done.first().first().value<BroadCastFindDevRetDef>();
    QVERIFY(result.found);
    QCOMPARE(result.ip, kHostIp);
    QCOMPARE(result.code, QStringLiteral("K7P"));
    QCOMPARE(result.devType, QStringLiteral("A6"));
    QCOMPARE(result.netMode, 2);
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 1);

    // The same finder runs a second search.
    done.clear();
    finder.startFind();
    QVERIFY(done.wait());
    QVERIFY(done.first().first().value<BroadCastFindDevRetDef>().found);
}

void tst_discovery::stopCutsWaitShort_data()
{
    QTest::addColumn<bool>("broadcast");
    QTest::addColumn<QString>("target");
    QTest::newRow("broadcast") << true << QStringLiteral("K7P");
    QTest::newRow("connection, nobody answers") << false << QStringLiteral("10.88.0.2");
}

void tst_discovery::stopCutsWaitShort()
{
    QFETCH(bool, broadcast);
    QFETCH(QString, target);
    // The search waits in slices far longer than the test may take: only the wake ends it.
    const int slice = 600000;
    CBorcastFindIp finder;
    QSignalSpy sended(&finder, &CBorcastFindIp::Sended);
    QSignalSpy done(&finder, &CBorcastFindIp::SendedDone);
    finder.configure(target, slice, broadcast);
    finder.startFind();
    QTest::qWait(100);
    QElapsedTimer timer;
    timer.start();
    finder.stopFind();
    QVERIFY(timer.elapsed() < slice / 2);
    QVERIFY(finder.isFinished());
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 0);
    QCOMPARE(sended.count(), 0);
}

void tst_discovery::connectionKeepsReporting_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("refused at once") << QStringLiteral("127.0.0.1");
    QTest::newRow("no host there") << QStringLiteral("10.88.0.2");
}

void tst_discovery::connectionKeepsReporting()
{
    QFETCH(QString, target);
    CBorcastFindIp finder;
    QSignalSpy sended(&finder, &CBorcastFindIp::Sended);
    QSignalSpy done(&finder, &CBorcastFindIp::SendedDone);
    finder.configure(target, 50, false);
    finder.startFind();
    QTRY_VERIFY_WITH_TIMEOUT(sended.count() >= 8, 20000);
    finder.stopFind();
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 0);
    for (int i = 0; i < sended.count(); ++i)
        QCOMPARE(sended.at(i).first().toInt(), 50 * (i + 1));
}

void tst_discovery::connectionAnswers_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("identity") << kHostIp << QByteArray("#K7P,10.88.0.9:A1,1$") << true << QString();
    QTest::newRow("silent") << kHostIp << QByteArray() << false
                            << QStringLiteral("可以找到设备，但没有响应主机的询问。");
    QTest::newRow("unparsable") << kHostIp << QByteArray("#K7P,10.88.0.9:A1,1") << false
                                << QStringLiteral("设备返回了不可识别的认证。");
    QTest::newRow("not an address") << QStringLiteral("10.88.0") << QByteArray() << false
                                    << QStringLiteral("建立通信失败（2）。");
}

void tst_discovery::connectionAnswers()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, reply);
    QFETCH(bool, found);
    QFETCH(QString, errorText);
    TcpDevice device(reply);
    QVERIFY(device.bound);
    CBorcastFindIp finder;
    QSignalSpy done(&finder, &CBorcastFindIp::SendedDone);
    finder.configure(target, 50, false);
    finder.startFind();
    QVERIFY(done.wait());
    const auto result = done.first().first().value<BroadCastFindDevRetDef>();
    QCOMPARE(result.found, found);
    if (found) {
        QCOMPARE(result.ip, QStringLiteral("10.88.0.9"));
        QCOMPARE(result.code, QStringLiteral("K7P"));
        QCOMPARE(result.devType, QStringLiteral("A1"));
        QCOMPARE(result.netMode, 1);
    } else {
        QCOMPARE(result.errorText, errorText);
    }
}

QTEST_GUILESS_MAIN(tst_discovery)
#include "tst_discovery.moc"
