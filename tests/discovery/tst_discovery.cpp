// The device search on real sockets, against velkor-devsim where a device must answer.
// Runs inside the test namespace, where velkor0 carries 10.88.0.1/24 (broadcast
// 10.88.0.255). U-codes and 127.0.33.x addresses are this test's own, so that it can run
// beside other tests that search too.
#include "link/CBorcastFindIp.h"
#include "link/CIdentityParser.h"
#include "support/DevSim.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSet>
#include <QUdpSocket>
#include <QtTest>

namespace {

// The address velkor0 carries; each search datagram names it, as the expected payload of the
// port-6 test shows.
const QString kHostIp = QStringLiteral("10.88.0.1");
// Where the simulated device D3W answers from.
const QString kDeviceIp = QStringLiteral("127.0.33.5");
// An address in this test's range where nothing listens, so a connection to it is refused at once.
const QString kNobody = QStringLiteral("127.0.33.99");

// Hears every search datagram on UDP port 1111, beside any simulator doing the same.
class SearchListener : public QObject
{
public:
    SearchListener()
    {
        // Shared binding lets this socket sit on UDP port 1111 beside the simulator and other
        // listeners, so each one receives the broadcasts.
        bound = m_socket.bind(QHostAddress::AnyIPv4, CBorcastFindIp::kSearchPort,
                              QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
            // One readyRead can stand for several datagrams, so all pending ones are drained.
            while (m_socket.hasPendingDatagrams())
                received.append(m_socket.receiveDatagram());
        });
    }

    // The datagrams that searched for one U-code.
    QList<QNetworkDatagram> searchesFor(const QString &code) const
    {
        QList<QNetworkDatagram> found;
        for (const QNetworkDatagram &d : received) {
            if (d.data().startsWith('#' + code.toLatin1() + ','))
                found.append(d);
        }
        return found;
    }

    bool bound = false;
    QList<QNetworkDatagram> received;

private:
    QUdpSocket m_socket;
};

bool runIp(const QString &verb, const QString &address, const QString &broadcast)
{
    // Runs "ip addr add|del <address> broadcast <broadcast> dev velkor0"; true only when ip exits
    // with 0.
    return QProcess::execute(QStringLiteral("ip"),
                             {QStringLiteral("addr"), verb, address, QStringLiteral("broadcast"),
                              broadcast, QStringLiteral("dev"), QStringLiteral("velkor0")}) == 0;
}

// A finder's reports, received on the test's thread (a QSignalSpy would record them on the
// finder's own thread while the test reads them).
class Reports : public QObject
{
public:
    explicit Reports(CBorcastFindIp &finder)
    {
        // With this object as context, the connection is queued whenever the finder emits from
        // another thread, so the lists are only appended on the test's thread.
        connect(&finder, &CBorcastFindIp::Sended, this,
                [this](int elapsed) { sended.append(elapsed); });
        connect(&finder, &CBorcastFindIp::SendedDone, this,
                [this](const BroadCastFindDevRetDef &result) { done.append(result); });
    }

    QList<int> sended;
    QList<BroadCastFindDevRetDef> done;
};

} // namespace

class tst_discovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parser_data();
    void parser();
    void datagramFromPortSix();
    void onePassCoversEveryNetwork();
    void broadcast_data();
    void broadcast();
    void connection_data();
    void connection();
    void unansweredConnectionKeepsReporting_data();
    void unansweredConnectionKeepsReporting();
    void stopCutsWaitShort_data();
    void stopCutsWaitShort();
    void lateAnswerWithoutPortSix();
    void twoDevicesWithOneCode();

private:
    // One simulator for the whole run, holding device D3W; each test that sets faults clears the
    // earlier ones first.
    DevSim m_sim;
};

void tst_discovery::initTestCase()
{
    // U-code D3W, type A6, third field 2, at kDeviceIp; the successful search and connection rows
    // expect type A6 and net mode 2.
    m_sim.addDevice({QStringLiteral("D3W"), QStringLiteral("A6"), 2, kDeviceIp, {}, false});
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void tst_discovery::parser_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("mode");

    // An accepted row gives the fields the parser must fill in.
    const auto accept = [](const char *tag, const char *data, const char *ip, const char *code,
                           const char *type, int mode) {
        QTest::newRow(tag) << QByteArray(data) << true << QString::fromLatin1(ip)
                           << QString::fromLatin1(code) << QString::fromLatin1(type) << mode;
    };
    const auto reject = [](const char *tag, const char *data) {
        // A rejected row leaves the fields empty; parser() checks only that the marker stays
        // empty.
        QTest::newRow(tag) << QByteArray(data) << false << QString() << QString() << QString() << 0;
    };
    // clang-format off
    //     row                       bytes received                             ip              code   type     mode
    accept("plain",                  "#K7P,192.168.1.77:A1,2$",                 "192.168.1.77", "K7P", "A1",     2);
    // Bytes before the '#' and after the '$' are skipped.
    accept("noise around",           "garbage#K7P,192.168.1.77:A1,2$trailing",  "192.168.1.77", "K7P", "A1",     2);
    // An empty or non-numeric mode still gives an accepted record, with mode 0.
    accept("empty mode",             "#K7P,192.168.1.77:A1,$",                  "192.168.1.77", "K7P", "A1",     0);
    accept("mode not a number",      "#K7P,1.2.3.4:A1,x$",                      "1.2.3.4",      "K7P", "A1",     0);
    accept("empty fields",           "#K7P,:,$",                                "",             "K7P", "",       0);
    // 15-character address, 6-character type and 4-digit mode; the three rejections below each go
    // one over one of these.
    accept("every field at its limit", "#K7P,192.168.100.200:ABCDEF,1234$",     "192.168.100.200", "K7P", "ABCDEF", 1234);
    // A second '#' starts the record again, so the code read is K8P.
    accept("second # restarts",      "#K7#K8P,10.0.0.5:A,2$",                   "10.0.0.5",     "K8P", "A",      2);
    // Parsing ends at the first complete record.
    accept("first record wins",      "#AAA,1.1.1.1:A1,1$#BBB,2.2.2.2:A2,2$",    "1.1.1.1",      "AAA", "A1",     1);
    // The ';' where the comma belongs drops the first record, and the parser goes on to the
    // second.
    accept("abandoned, then good",   "#K7P;1.1.1.1:A1,1$#K8P,2.2.2.2:A2,2$",    "2.2.2.2",      "K8P", "A2",     2);
    reject("16-character address",   "#K7P,192.168.100.2001:A1,2$");
    reject("7-character type",       "#K7P,1.2.3.4:ABCDEFG,2$");
    reject("5-digit mode",           "#K7P,1.2.3.4:A1,12345$");
    reject("no $",                   "#K7P,192.168.1.77:A1,2");
    // A fourth character where the comma after the code belongs is enough to reject the datagram.
    reject("no comma after code",    "#K7PX,1.2.3.4:A1,2$");
    reject("no #",                   "K7P,1.2.3.4:A1,2$");
    reject("nothing",                "");
    // clang-format on
}

void tst_discovery::parser()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, accepted);
    BroadCastFindDevRetDef record;
    QCOMPARE(CIdentityParser::parse(data, &record), accepted);
    if (!accepted) {
        // A rejected datagram must leave the record's marker untouched.
        QVERIFY(record.marker.isEmpty());
        return;
    }
    QTEST(record.ip, "ip");
    QTEST(record.code, "code");
    QTEST(record.devType, "type");
    QTEST(int(record.netMode), "mode");
    // Each accepted record carries this fixed marker.
    QCOMPARE(record.marker, QStringLiteral("no_use_#DBG_001"));
}

void tst_discovery::datagramFromPortSix()
{
    SearchListener listener;
    QVERIFY(listener.bound);
    CBorcastFindIp finder;
    // U-code D4W, 50 ms slices, broadcast search.
    finder.configure(QStringLiteral("D4W"), 50, true);
    finder.startFind();
    // The first search for D4W sent from kLocalPort, or an invalid datagram while there is none.
    const auto fromPortSix = [&] {
        for (const QNetworkDatagram &d : listener.searchesFor(QStringLiteral("D4W"))) {
            if (d.senderPort() == CBorcastFindIp::kLocalPort)
                return d;
        }
        return QNetworkDatagram();
    };
    // A search binds port 6 when it starts; a search of another test may hold it for a
    // while, so start again until one got it.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 if (fromPortSix().isValid())
                                     return true;
                                 finder.startFind();
                                 return false;
                             }()),
                             15000);
    // Stopped before the datagram is examined, so no further pass adds to the list.
    finder.stopFind();

    const QNetworkDatagram datagram = fromPortSix();
    // The search names the host's address on velkor0, followed by ":0", and goes to that network's
    // broadcast address.
    QCOMPARE(datagram.data(), QByteArray("#D4W,10.88.0.1:0$"));
    QCOMPARE(datagram.senderAddress(), QHostAddress(kHostIp));
    QCOMPARE(datagram.destinationAddress(), QHostAddress(QStringLiteral("10.88.0.255")));
    QCOMPARE(datagram.destinationPort(), int(CBorcastFindIp::kSearchPort));
}

void tst_discovery::onePassCoversEveryNetwork()
{
    const QString second = QStringLiteral("10.89.0.1/24");
    const QString secondBroadcast = QStringLiteral("10.89.0.255");
    // A second address on velkor0 gives the search a second network to cover in one pass.
    QVERIFY(runIp(QStringLiteral("add"), second, secondBroadcast));
    // The guard deletes the address on every way out, including a failed QVERIFY below.
    auto removeAddress =
        qScopeGuard([&] { runIp(QStringLiteral("del"), second, secondBroadcast); });

    SearchListener listener;
    QVERIFY(listener.bound);
    CBorcastFindIp finder;
    // Stop as soon as the first pass reports.
    connect(
        &finder, &CBorcastFindIp::Sended, &finder, [&] { finder.stopFind(); },
        Qt::QueuedConnection);
    Reports reports(finder);
    finder.configure(QStringLiteral("D5W"), 300, true);
    finder.startFind();
    // Waits for the finder to end having made exactly one report.
    QTRY_VERIFY(finder.isFinished() && reports.sended.size() == 1);
    // Delivers any report still queued, so the next count is final.
    QCoreApplication::processEvents();
    QCOMPARE(reports.sended.size(), 1);
    // The report carries the elapsed time, here one 300 ms slice.
    QCOMPARE(reports.sended.first(), 300);

    // Counted per payload and destination, so two keys mean each network got its own datagram
    // naming its own host address.
    QMap<QByteArray, int> perNetwork;
    for (const QNetworkDatagram &d : listener.searchesFor(QStringLiteral("D5W")))
        perNetwork[d.data() + ' ' + d.destinationAddress().toString().toLatin1()]++;
    QCOMPARE(perNetwork.size(), 2);
    // The next pass may have sent its first datagram before the stop arrived.
    QVERIFY(perNetwork.value("#D5W,10.88.0.1:0$ 10.88.0.255") >= 1);
    // The second network was reached only in the first pass, so it got exactly one.
    QCOMPARE(perNetwork.value("#D5W,10.89.0.1:0$ 10.89.0.255"), 1);
}

void tst_discovery::broadcast_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("arg");
    // When true, the test binds port 6 itself before the search starts.
    QTest::addColumn<bool>("portSixTaken");
    QTest::addColumn<QString>("ip"); // empty: no answer is accepted

    QTest::newRow("answers") << "" << QByteArray() << false << kDeviceIp;
    QTest::newRow("port 6 taken: answer to the port used")
        << "" << QByteArray() << true << kDeviceIp;
    QTest::newRow("other address")
        << "address" << QByteArray("127.0.33.77") << false << "127.0.33.77";
    // A record that names an address other than the sender's is not taken.
    QTest::newRow("record naming another address, ignored")
        << "forged" << QByteArray("127.0.33.77") << false << QString();
    QTest::newRow("silent") << "silent" << QByteArray() << false << QString();
    QTest::newRow("unparsable, ignored") << "garbage" << QByteArray() << false << QString();
    // A well-formed record for another U-code is not taken.
    QTest::newRow("another code, ignored")
        << "raw" << QByteArray("#D9W,127.0.33.5:A6,2$") << false << QString();
    // Last: from here on the device answers every datagram late, earlier ones included.
    QTest::newRow("slow answer, read in a later pass")
        << "delay" << QByteArray("250") << false << kDeviceIp;
}

void tst_discovery::broadcast()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, arg);
    QFETCH(bool, portSixTaken);
    QFETCH(QString, ip);
    // Faults are cleared per row; the delay of the last row stays set until the next test clears
    // it.
    QVERIFY(m_sim.clearFaults());
    if (!fault.isEmpty())
        QVERIFY(m_sim.setFault(QStringLiteral("D3W"), QStringLiteral("SEARCH"), fault, arg));
    QUdpSocket portSix;
    if (portSixTaken)
        QTRY_VERIFY(portSix.state() == QAbstractSocket::BoundState ||
                    portSix.bind(QHostAddress::AnyIPv4, CBorcastFindIp::kLocalPort,
                                 QUdpSocket::DontShareAddress));

    CBorcastFindIp finder;
    Reports reports(finder);
    finder.configure(QStringLiteral("D3W"), 100, true);
    finder.startFind();
    if (ip.isEmpty()) {
        // Passes go on while nothing usable comes back.
        QTRY_VERIFY(reports.sended.size() >= 6);
        finder.stopFind();
        QCoreApplication::processEvents();
        QCOMPARE(reports.done.size(), 0);
        QVERIFY(m_sim.counter(QStringLiteral("D3W"), QStringLiteral("SEARCH")) >= 6);
        return;
    }
    QTRY_VERIFY(!reports.done.isEmpty());
    const BroadCastFindDevRetDef result = reports.done.first();
    QVERIFY(result.found);
    QCOMPARE(result.ip, ip);
    QCOMPARE(result.code, QStringLiteral("D3W"));
    QCOMPARE(result.devType, QStringLiteral("A6"));
    QCOMPARE(result.netMode, 2);
    // The finder ends by itself after a result.
    QVERIFY(finder.wait(5000));
    QCoreApplication::processEvents();
    // Exactly one result, even though later passes may also draw answers.
    QCOMPARE(reports.done.size(), 1);
}

void tst_discovery::connection_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("arg");
    // Each row expects exactly one of these two columns to be non-empty.
    QTest::addColumn<QString>("ip");        // the address answered, when found
    QTest::addColumn<QString>("errorText"); // the reason, when not

    QTest::newRow("answers") << kDeviceIp << "" << QByteArray() << kDeviceIp << QString();
    QTest::newRow("other address")
        << kDeviceIp << "address" << QByteArray("127.0.33.77") << "127.0.33.77" << QString();
    QTest::newRow("answer within 200 ms")
        << kDeviceIp << "delay" << QByteArray("50") << kDeviceIp << QString();
    QTest::newRow("answer too late") << kDeviceIp << "delay" << QByteArray("1000") << QString()
                                     << QStringLiteral("可以找到设备，但没有响应主机的询问。");
    QTest::newRow("silent") << kDeviceIp << "silent" << QByteArray() << QString()
                            << QStringLiteral("可以找到设备，但没有响应主机的询问。");
    QTest::newRow("unparsable") << kDeviceIp << "garbage" << QByteArray() << QString()
                                << QStringLiteral("设备返回了不可识别的认证。");
    // An address with three parts cannot be connected to.
    QTest::newRow("not an address") << QStringLiteral("127.0.33") << "" << QByteArray() << QString()
                                    << QStringLiteral("建立通信失败（2）。");
}

void tst_discovery::connection()
{
    QFETCH(QString, target);
    QFETCH(QString, fault);
    QFETCH(QByteArray, arg);
    QFETCH(QString, ip);
    QFETCH(QString, errorText);
    QVERIFY(m_sim.clearFaults());
    if (!fault.isEmpty())
        QVERIFY(m_sim.setFault(QStringLiteral("D3W"), QStringLiteral("IDENT"), fault, arg));

    CBorcastFindIp finder;
    Reports reports(finder);
    // Broadcast off: the finder connects to the given address, with 50 ms slices.
    finder.configure(target, 50, false);
    finder.startFind();
    QTRY_VERIFY(!reports.done.isEmpty());
    const BroadCastFindDevRetDef result = reports.done.first();
    // An empty expected ip means the result must report failure.
    QCOMPARE(result.found, !ip.isEmpty());
    if (result.found) {
        QCOMPARE(result.ip, ip);
        QCOMPARE(result.code, QStringLiteral("D3W"));
        QCOMPARE(result.devType, QStringLiteral("A6"));
        QCOMPARE(result.netMode, 2);
    } else {
        QCOMPARE(result.errorText, errorText);
    }
}

void tst_discovery::unansweredConnectionKeepsReporting_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("refused at once") << kNobody;
    QTest::newRow("no host there") << QStringLiteral("10.88.0.2");
}

void tst_discovery::unansweredConnectionKeepsReporting()
{
    QFETCH(QString, target);
    CBorcastFindIp finder;
    Reports reports(finder);
    finder.configure(target, 50, false);
    finder.startFind();
    // Up to 20 s, as a connection that is not refused may take long to fail.
    QTRY_VERIFY_WITH_TIMEOUT(reports.sended.size() >= 8, 20000);
    finder.stopFind();
    QCoreApplication::processEvents();
    QCOMPARE(reports.done.size(), 0);
    for (int i = 0; i < reports.sended.size(); ++i)
        QCOMPARE(reports.sended.at(i), 50 * (i + 1));
}

void tst_discovery::stopCutsWaitShort_data()
{
    QTest::addColumn<bool>("broadcast");
    QTest::addColumn<QString>("target");
    QTest::newRow("broadcast") << true << QStringLiteral("D6W");
    QTest::newRow("connection") << false << QStringLiteral("10.88.0.2");
}

void tst_discovery::stopCutsWaitShort()
{
    QFETCH(bool, broadcast);
    QFETCH(QString, target);
    // Slices far longer than the test may take: only the wake can end them.
    const int slice = 600000;
    CBorcastFindIp finder;
    Reports reports(finder);
    finder.configure(target, slice, broadcast);
    finder.startFind();
    // Leaves time for the search to start and enter its first wait.
    QTest::qWait(100);
    QElapsedTimer timer;
    timer.start();
    finder.stopFind();
    QVERIFY(timer.elapsed() < slice / 2);
    QVERIFY(finder.isFinished());
    QCoreApplication::processEvents();
    QCOMPARE(reports.done.size(), 0);
    // No slice ran out before the stop, so the finder reported nothing.
    QCOMPARE(reports.sended.size(), 0);
}

// As a user without the right to bind port 6 runs it: velkorctl find with that capability
// dropped, against a device in power save that answers each datagram only after three of
// the search's wait slices have passed.
void tst_discovery::lateAnswerWithoutPortSix()
{
    const QString code = QStringLiteral("D3W");
    QVERIFY(m_sim.clearFaults());
    // velkorctl waits 50 ms a slice.
    QVERIFY(m_sim.setFault(code, QStringLiteral("SEARCH"), QStringLiteral("delay"), "170"));
    // Clears the delay on every way out, so later tests do not inherit it.
    auto clear = qScopeGuard([&] { m_sim.clearFaults(); });
    SearchListener listener;
    QVERIFY(listener.bound);

    QProcess find;
    // Dropping net_bind_service from the inheritable and bounding sets leaves velkorctl unable to
    // bind a port below 1024, such as port 6.
    find.start(QStringLiteral("setpriv"),
               {QStringLiteral("--inh-caps=-net_bind_service"),
                QStringLiteral("--bounding-set=-net_bind_service"), QStringLiteral(VELKOR_CTL_PATH),
                QStringLiteral("find"), code, QStringLiteral("--timeout"), QStringLiteral("10")});
    QVERIFY(find.waitForFinished(20000));
    const QByteArray out = find.readAllStandardOutput();
    QVERIFY2(find.exitStatus() == QProcess::NormalExit && find.exitCode() == 0,
             find.readAllStandardError().constData());
    // velkorctl printed the device's address, so the late answer was taken.
    QVERIFY2(out.contains(kDeviceIp.toLatin1()), out.constData());

    // Every pass went out from the same port, and that port is not 6.
    QTRY_VERIFY(listener.searchesFor(code).size() >= 2);
    const QList<QNetworkDatagram> searches = listener.searchesFor(code);
    QSet<int> ports;
    for (const QNetworkDatagram &d : searches)
        ports.insert(d.senderPort());
    QCOMPARE(ports.size(), 1);
    QVERIFY(!ports.contains(CBorcastFindIp::kLocalPort));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, enough for sockets and processes.
QTEST_GUILESS_MAIN(tst_discovery)
#include "tst_discovery.moc"

// A second device with the same U-code, answering a moment later: neither is taken, and the
// reason names both addresses.
void tst_discovery::twoDevicesWithOneCode()
{
    const QString twinIp = QStringLiteral("127.0.33.6");
    // A second simulator with the same U-code and type, at another address.
    DevSim twin;
    twin.addDevice({QStringLiteral("D3W"), QStringLiteral("A6"), 2, twinIp, {}, false});
    QVERIFY2(twin.start(), qPrintable(twin.errorString()));
    QVERIFY(m_sim.clearFaults());
    // Only the twin is delayed, and the main simulator's faults are cleared, so D3W answers first
    // and the twin 30 ms after it.
    QVERIFY(twin.setFault(QStringLiteral("D3W"), QStringLiteral("SEARCH"), QStringLiteral("delay"),
                          "30"));

    CBorcastFindIp finder;
    Reports reports(finder);
    finder.configure(QStringLiteral("D3W"), 100, true);
    finder.startFind();
    QTRY_VERIFY(!reports.done.isEmpty());
    const BroadCastFindDevRetDef result = reports.done.first();
    // With two answers for one code, the search reports failure instead of choosing one.
    QVERIFY(!result.found);
    QVERIFY2(result.errorText.contains(kDeviceIp) && result.errorText.contains(twinIp),
             qPrintable(result.errorText));
}
