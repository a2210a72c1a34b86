// The command channel on real sockets: what goes out on the wire, how replies are checked,
// absent and silent devices, and the wording of result codes.
#include "FakeDevice.h"

#include "link/CDirCommand.h"
#include "link/CModeCommand.h"
#include "link/CUdiskLink.h"
#include "support/ResultText.h"

#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// FakeDevice binds this address on its fixed port 87, and every test that needs a device connects
// here.
const QString kDeviceIp = QStringLiteral("127.0.0.2");

} // namespace

// All tests share one FakeDevice. Each test first calls setReply, setSilent or setResetAfter,
// which also starts a new generation. A request still arriving from an earlier test is then
// dropped instead of being taken as this test's request.
class tst_CommandChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sentBytes_data();
    void sentBytes();
    void replyChecks_data();
    void replyChecks();
    void absentDevice_data();
    void absentDevice();
    void resetMidReply();
    void silentDevice();
    void peerResets();
    void resultText_data();
    void resultText();
    void passingFailures_data();
    void passingFailures();
    void numberWithReason();

private:
    // Lives for the whole run; its destructor sets the stop flag and joins the server thread.
    std::unique_ptr<FakeDevice> m_device;
};

void tst_CommandChannel::initTestCase()
{
    // Binding port 87 and the unanswered address need the test's own network namespace.
    if (!QNetworkInterface::interfaceFromName(QStringLiteral("velkor0")).isValid())
        QSKIP("run inside the test network namespace (scripts/test)");
    // The constructor waits until the server thread has tried to listen, so isListening already
    // holds its final answer here.
    m_device = std::make_unique<FakeDevice>(kDeviceIp);
    QVERIFY(m_device->isListening());
}

void tst_CommandChannel::sentBytes_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("wire");

    // The header is always 16 bytes: the tag, a comma and a length padded to fill 15 characters,
    // then a line feed. "#DIR," leaves 10 digits, "#NF," leaves 11 and "#FORMAT," leaves 7.
    QTest::newRow("DIR /abc") << "DIR"
                              << "/abc" << 0 << QByteArray("#DIR,0000000004\n/abc*");
    // The length counts UTF-8 bytes: "/" plus two three-byte characters.
    QTest::newRow("UTF-8 length") << "DIR" << QString::fromUtf8("/中文") << 0
                                  << QByteArray("#DIR,0000000007\n/\xe4\xb8\xad\xe6\x96\x87*");
    // An empty text still sends a full header with length zero, followed by the closing "*".
    QTest::newRow("empty text") << "DEL" << QString() << 0 << QByteArray("#DEL,0000000000\n*");
    QTest::newRow("two-letter tag") << "NF"
                                    << "a\n"
                                    << 0 << QByteArray("#NF,00000000002\na\n*");
    QTest::newRow("six-letter tag") << "FORMAT"
                                    << "x" << 0 << QByteArray("#FORMAT,0000001\nx*");
    // 10239 text bytes are the most accepted; one more returns -1 and puts no bytes on the wire.
    QTest::newRow("longest text") << "DIR" << QString(10239, QLatin1Char('a')) << 0
                                  << "#DIR,0000010239\n" + QByteArray(10239, 'a') + '*';
    QTest::newRow("text too long: nothing sent")
        << "DIR" << QString(10240, QLatin1Char('a')) << -1 << QByteArray();
    // "#" plus 13 letters plus "," already fills 15 characters, which leaves no room for a length
    // digit.
    QTest::newRow("tag leaves no room: nothing sent") << "ABCDEFGHIJKLM"
                                                      << "x" << -1 << QByteArray();
}

void tst_CommandChannel::sentBytes()
{
    QFETCH(QString, tag);
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QByteArray, wire);

    // A silent device never answers, so only the outgoing bytes are recorded; setSilent also
    // clears the request from the previous row.
    m_device->setSilent();
    CUdiskLink link;
    link.open(kDeviceIp, tag, CUdiskLink::kConnectTimeoutMs);
    QVERIFY(link.ensureConnected() >= 0);
    QCOMPARE(link.sendCommand(text, 2000), result);
    // When nothing was sent, this close is what makes FakeDevice record an empty request, so
    // takeRequest returns at once with an empty array.
    link.close();
    QCOMPARE(m_device->takeRequest(), wire);
}

void tst_CommandChannel::replyChecks_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("body");

    // reply bytes as the device sends them, then it closes      result  body
    QTest::newRow("ack") << QByteArray("#ACK,0000000002\nok*") << 0 << "ok";
    QTest::newRow("empty body") << QByteArray("#ACK,0000000000\n*") << 0 << "";
    QTest::newRow("UTF-8 body") << ack("ok\n\xe4\xb8\xad.NC/1/2") << 0
                                << QString::fromUtf8("ok\n中.NC/1/2");
    // An #ERROR reply gives -5 but still hands over its body.
    QTest::newRow("error reply") << QByteArray("#ERROR,00000003\nerr*") << -5 << "err";
    // Tags are found anywhere in the header, not only at its start.
    QTest::newRow("tag not at start") << QByteArray(" #ACK,000000002\nok*") << 0 << "ok";
    // 4194304 bytes (4 MiB) is the largest accepted body; the "over 4 MiB" row below is refused
    // from its header alone.
    QTest::newRow("largest body") << ack(QByteArray(4194304, 'a')) << 0
                                  << QString(4194304, QLatin1Char('a'));

    // -2: the device closed before a 16-byte header had arrived.
    QTest::newRow("nothing") << QByteArray() << -2 << "";
    QTest::newRow("short header") << QByteArray("#ACK,00") << -2 << "";

    // -3: a full header that is not a known tag, one comma and unsigned digits ending at its 16th
    // byte.
    QTest::newRow("no line feed") << QByteArray("#ACK,00000000002ok*") << -3 << "";
    QTest::newRow("neither ACK nor ERROR") << QByteArray("#ACX,0000000002\nok*") << -3 << "";
    QTest::newRow("lower case") << QByteArray("#ack,0000000002\nok*") << -3 << "";
    QTest::newRow("two commas") << QByteArray("#ACK,000,000002\nok*") << -3 << "";
    QTest::newRow("minus sign") << QByteArray("#ACK,-000000002\nok*") << -3 << "";
    QTest::newRow("over 4 MiB") << QByteArray("#ACK,0004194305\n") + QByteArray(64, 'a') << -3
                                << "";
    QTest::newRow("not a number") << QByteArray("#ACK,00000000x2\nok*") << -3 << "";
    // The line feed comes at byte 5 instead of byte 15, so the header is rejected even though 16
    // bytes arrived.
    QTest::newRow("no digits") << QByteArray("#ACK,\nabcdefghij*") << -3 << "";
    // The zero byte is appended as a char because a string literal containing it would end early.
    QTest::newRow("zero byte in header")
        << QByteArray("#ACK,000") + '\0' + "000002\nok*" << -3 << "";

    // -4: the header is valid but the body is short, lacks the final "*", or contains a zero byte.
    QTest::newRow("short body") << QByteArray("#ACK,0000000005\nok*") << -4 << "";
    QTest::newRow("no star") << QByteArray("#ACK,0000000002\nokX") << -4 << "";
    // The explicit size 19 keeps the bytes after the embedded zero, which a literal alone would
    // cut off.
    QTest::newRow("zero byte in body") << QByteArray("#ACK,0000000002\no\0*", 19) << -4 << "";
    QTest::newRow("short error body") << QByteArray("#ERROR,00000009\nerr*") << -4 << "";
}

void tst_CommandChannel::replyChecks()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    QFETCH(QString, body);

    m_device->setReply(reply);
    CUdiskLink link;
    link.open(kDeviceIp, QStringLiteral("DIR"), CUdiskLink::kConnectTimeoutMs);
    QVERIFY(link.ensureConnected() >= 0);
    // FakeDevice answers only once the whole framed request has arrived, so the send must succeed
    // first. When a check fails, the body comes back empty.
    QCOMPARE(link.sendCommand(QStringLiteral("/"), 2000), 0);
    QString received;
    QCOMPARE(link.receiveReply(&received, 5000), result);
    QCOMPARE(received, body);
}

void tst_CommandChannel::absentDevice_data()
{
    QTest::addColumn<QString>("ip");
    // Nothing listens: refused at once.
    QTest::newRow("refused") << "127.0.0.9";
    // No host answers on the namespace's own link: the connect time-out runs out.
    QTest::newRow("no answer") << "10.88.0.77";
    // Even an unusable address must end as NotSent, with nothing to wait on.
    QTest::newRow("not an address") << "10.88.0";
}

void tst_CommandChannel::absentDevice()
{
    QFETCH(QString, ip);
    CModeCommand command(ip);
    // The constructor already tries to connect. After a failure the socket stays invalid, and
    // receiveReply on it returns -1 without waiting.
    QCOMPARE(command.socket(), Sockets::kInvalid);
    QCOMPARE(command.receiveReply(nullptr, 100), -1);
    const Result result = command.setUdiskMode(1);
    QCOMPARE(result, Result(ResultCode::NotSent));
    // The same text the resultText table gives for -1007.
    QCOMPARE(ResultCode::text(result),
             QString::fromUtf8("通信：网络数据无法到达目标设备。稍后重试"));
}

// A device that resets the connection mid-reply is said to have done so, not to be slow.
void tst_CommandChannel::resetMidReply()
{
    // The header promises 20 body bytes, but only 9 ("ok\nO1.NC/") are sent. FakeDevice then sets
    // a zero linger and aborts the socket, so the client sees a reset, not a close.
    m_device->setResetAfter(QByteArray("#ACK,0000000020\nok\nO1.NC/"));
    CDirCommand command(kDeviceIp, QStringLiteral("/"));
    DirEntryList entries;
    const Result result = command.listDir(&entries);
    QCOMPARE(result, Result(ResultCode::ConnectionReset));
    // The two texts must differ, so a user can tell a reset apart from a slow device.
    QVERIFY(ResultCode::text(result) != ResultCode::text(ResultCode::NoReply));
}

void tst_CommandChannel::silentDevice()
{
    m_device->setSilent();
    {
        CUdiskLink link;
        link.open(kDeviceIp, QStringLiteral("DIR"), CUdiskLink::kConnectTimeoutMs);
        QVERIFY(link.ensureConnected() >= 0);
        QCOMPARE(link.sendCommand(QStringLiteral("/"), 2000), 0);
        QString body;
        QCOMPARE(link.receiveReply(&body, 300), -2);
    }
    CModeCommand command(kDeviceIp);
    // The command maps the same silence to NoReply.
    QCOMPARE(command.setUdiskMode(0), ResultCode::NoReply);
}

// A peer that went away answers further data with a reset: sends then fail as an abort and
// end a send loop, and no SIGPIPE ends the process.
void tst_CommandChannel::peerResets()
{
    QTcpServer server;
    // Port 0 lets the system choose a free port; its number is read back from serverPort.
    QVERIFY(server.listen(QHostAddress(QStringLiteral("127.0.0.5")), 0));
    Sockets::Handle socket =
        Sockets::connectTcp(QStringLiteral("127.0.0.5"), server.serverPort(), 2000);
    QVERIFY(socket != Sockets::kInvalid);
    QVERIFY(server.waitForNewConnection(2000));
    // Aborting the accepted side leaves the client with a peer that is gone, so it first becomes
    // readable.
    server.nextPendingConnection()->abort();
    QCOMPARE(Sockets::waitReadable(socket, 2000), Sockets::Wait::Ready);

    Sockets::IoResult sent;
    // The first one-byte send can still be buffered and succeed. Only after the peer's reset
    // arrives does a send fail as Aborted. The loop allows up to 200 tries 10 ms apart.
    for (int i = 0; i < 200 && sent.error != Sockets::IoError::Aborted; ++i) {
        sent = Sockets::sendSome(socket, "x", 1);
        QThread::msleep(10);
    }
    QCOMPARE(int(sent.error), int(Sockets::IoError::Aborted));
    const QByteArray data(1 << 20, 'x');
    // Once the peer has reset, sendAll of 1 MiB reports 0 bytes sent instead of blocking or
    // raising a signal.
    QCOMPARE(Sockets::sendAll(socket, data.constData(), data.size()), qint64(0));
    Sockets::close(socket);
}

void tst_CommandChannel::resultText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // Codes without their own text show a negative number: 12 and 74 appear as -12 and -74, and
    // -74 stays -74.
    const QString other = QString::fromUtf8("发生了其它错误，错误代码为：%1");
    QTest::newRow("0") << 0 << QString::fromUtf8("执行成功。");
    QTest::newRow("-70") << -70 << QString::fromUtf8("CF卡头：卡头未插入主机。");
    // Positive device numbers read like their negative counterparts: 70 shows the text of -70.
    QTest::newRow("70") << 70 << QString::fromUtf8("CF卡头：卡头未插入主机。");
    QTest::newRow("-79") << -79 << QString::fromUtf8("CF卡头：空闲。");
    QTest::newRow("74 has no text") << 74 << other.arg(-74);
    QTest::newRow("-74 has no text") << -74 << other.arg(-74);
    QTest::newRow("12") << 12 << other.arg(-12);
    QTest::newRow("-1005") << -1005 << QString::fromUtf8("通信：设备正在忙。稍后重试。");
    QTest::newRow("-1006") << -1006
                           << QString::fromUtf8("通信：接收返回数据超时，可能网速太慢。稍后重试。");
    QTest::newRow("-1007") << -1007
                           << QString::fromUtf8("通信：网络数据无法到达目标设备。稍后重试");
    QTest::newRow("-1008") << -1008
                           << QString::fromUtf8(
                                  "文件：本地文件错误，可能它正被其它程序独占读写。请检查。");
    QTest::newRow("-1009") << -1009 << QString::fromUtf8("命令：未知命令，尚未实现。");
    QTest::newRow("-92768 an unreadable reply")
        << -92768 << QString::fromUtf8("通信：设备的回答无法识别（格式或内容不对）。");
    QTest::newRow("-4 NotOk keeps the plain text") << -4 << other.arg(-4);
    QTest::newRow("stalled") << ResultCode::Stalled
                             << QString::fromUtf8(
                                    "通信：传输停滞，数据连接长时间没有进展。稍后重试。");
    QTest::newRow("size mismatch")
        << ResultCode::SizeMismatch << QString::fromUtf8("设备上的文件大小与本地不符。");
    // The lowest int is shown as it is, widened to qint64, since negating it cannot be done in
    // int.
    QTest::newRow("lowest int") << std::numeric_limits<int>::min()
                                << other.arg(qint64(std::numeric_limits<int>::min()));
}

void tst_CommandChannel::resultText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(ResultCode::text(code), text);
}

void tst_CommandChannel::passingFailures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passing");

    // isPassing holds for the link-level codes listed here and not for success, a device's own
    // error number, local file problems or cancellation.
    QTest::newRow("ok") << ResultCode::Ok << false;
    QTest::newRow("busy") << ResultCode::Busy << true;
    QTest::newRow("no reply") << ResultCode::NoReply << true;
    QTest::newRow("not sent") << ResultCode::NotSent << true;
    QTest::newRow("stalled") << ResultCode::Stalled << true;
    QTest::newRow("size mismatch") << ResultCode::SizeMismatch << true;
    QTest::newRow("unexpected reply") << ResultCode::UnexpectedReply << true;
    QTest::newRow("device error") << -70 << false;
    QTest::newRow("local file") << ResultCode::LocalFile << false;
    QTest::newRow("not a regular file") << ResultCode::NotRegularFile << false;
    QTest::newRow("cancelled") << ResultCode::Cancelled << false;
}

void tst_CommandChannel::passingFailures()
{
    QFETCH(int, code);
    QFETCH(bool, passing);
    QCOMPARE(ResultCode::isPassing(code), passing);
}

void tst_CommandChannel::numberWithReason()
{
    // The number stays as it was shown; the reason follows without its own full stop.
    QCOMPARE(ResultCode::withReason(-5, ResultCode::NotSent),
             QString::fromUtf8("-5（通信：网络数据无法到达目标设备。稍后重试）"));
    // The number is shown as given (7), not replaced by Busy's number. Busy's text loses only its
    // final full stop; the full stop inside it stays.
    QCOMPARE(ResultCode::withReason(7, ResultCode::Busy),
             QString::fromUtf8("7（通信：设备正在忙。稍后重试）"));
}

// Builds main around a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(tst_CommandChannel)
#include "tst_command_channel.moc"
