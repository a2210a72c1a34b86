// The device simulator spoken to with raw sockets: the bytes here are written out by hand,
// independent of the client's link code.
#include "support/DevSim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>

#include <sys/socket.h>

// Tests the device simulator over raw TCP and UDP sockets, with every request frame built by hand
// and every reply compared byte for byte. Each test also checks the files the simulator leaves
// under a device root, and the counters and last requests it records. One DevSim fixture is
// started once with two devices: a USB device, and a CF card whose names match in any case. Before
// each test, init clears faults and counters, rebuilds both roots with a fixed PROG1.NC and SUB
// folder, and plants a link to an outside folder holding a canary file. Requests go through frame,
// then sendRaw or exchange and readToEnd, then body or lines; a fault set with setFault applies to
// that many of the following requests.
static const QString usb = QStringLiteral("K7P");
static const QString card = QStringLiteral("C6F");
static const QString usbAddress = QStringLiteral("127.0.0.21");
static const QString cardAddress = QStringLiteral("127.0.0.22");

static QByteArray frame(const QByteArray &tag, const QByteArray &text)
{
    const QByteArray head = '#' + tag + ',';
    return head + QByteArray::number(text.size()).rightJustified(15 - head.size(), '0') + '\n' +
           text + '*';
}

// Returns once the peer has closed or the timeout has run out. Each wait lasts at most 100 ms, so
// a close is seen soon after it happens. The state is checked after each readAll, and one last
// readAll is made after the loop, so bytes that arrive together with the close are kept.
static QByteArray readToEnd(QTcpSocket &socket, int timeoutMs = 5000)
{
    QByteArray data;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        data += socket.readAll();
        if (socket.state() == QAbstractSocket::UnconnectedState)
            break;
        socket.waitForReadyRead(100);
    }
    return data + socket.readAll();
}

// A failed connection yields a marker string rather than an empty array, so the comparison that
// fails shows why. Empty bytes are allowed: the caller then just connects and collects whatever
// the port sends, as for downloads and the identification port.
static QByteArray sendRaw(const QString &address, quint16 port, const QByteArray &bytes)
{
    QTcpSocket socket;
    socket.connectToHost(address, port);
    if (!socket.waitForConnected(3000))
        return "<no connection>";
    socket.write(bytes);
    socket.waitForBytesWritten(3000);
    return readToEnd(socket);
}

// Port 87 is the command port. Every framed request in these tests goes there, on a fresh
// connection that the device closes after its reply.
static QByteArray exchange(const QString &address, const QByteArray &tag, const QByteArray &text)
{
    return sendRaw(address, 87, frame(tag, text));
}

// The reply body, checked against the reply framing: "#ACK," + 10 digits + "\n" + body + "*".
static QByteArray body(const QByteArray &reply)
{
    // The overhead is 17 bytes: the 15-byte header, the line feed at index 15 and the final '*'.
    // For example, "#ACK,0000000003\nok\n*" has 20 bytes, its length field is 3 = 20 - 17, and the
    // body is "ok\n", starting at index 16.
    if (reply.size() < 17 || !reply.startsWith("#ACK,") || reply.at(15) != '\n' ||
        !reply.endsWith('*') || reply.mid(5, 10).toInt() != reply.size() - 17)
        return "<bad frame: " + reply + '>';
    return reply.mid(16, reply.size() - 17);
}

// A body ending in a line feed leaves an empty last element. "ok\n" gives two entries, and the
// download reply gives six.
static QList<QByteArray> lines(const QByteArray &reply)
{
    return body(reply).split('\n');
}

class TestDevSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void replies_data();
    void replies();
    void fileFamilies();
    void dataTransfers();
    void fatNames();
    void malformedRequests_data();
    void malformedRequests();
    void discovery();
    void firmwareUpdate();
    void faults_data();
    void faults();
    void dataFaults();
    void configFile();
    void linkProfile();
    void busyDevices();

private:
    // One simulator serves every test function, so whatever init does not reset carries over from
    // one test to the next.
    DevSim m_sim;
    // A folder outside every root, reached only through the link root/escape.
    QTemporaryDir m_outside;
};

void TestDevSim::initTestCase()
{
    // The second and third fields come back in VER and in discovery answers as "A1" and "2". The
    // remark option comes back as a line of the VER reply.
    m_sim.addDevice({usb,
                     QStringLiteral("A1"),
                     2,
                     usbAddress,
                     {QStringLiteral("remark=line 3"), QStringLiteral("capacity=100")}});
    // A CF card is FAT-formatted: names are found whatever their case.
    m_sim.addDevice({card,
                     QStringLiteral("A6"),
                     1,
                     cardAddress,
                     {QStringLiteral("format_delay=50"), QStringLiteral("nocase")}});
    // If the simulator cannot start, the whole test case stops here and prints the simulator's
    // error text.
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void TestDevSim::init()
{
    // Faults are cleared first, so that a fault count left over from a failed test cannot hit this
    // test's requests.
    QVERIFY(m_sim.clearFaults());
    QVERIFY(m_sim.resetCounters());
    for (const QString &code : {usb, card}) {
        // Each root is deleted and made again, so every test starts from the same empty tree.
        QDir root(m_sim.root(code));
        QVERIFY(root.removeRecursively());
        QVERIFY(QDir().mkpath(root.path()));
    }
    QVERIFY(QDir().mkpath(m_sim.root(usb) + "/SUB"));
    QFile file(m_sim.root(usb) + "/PROG1.NC");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("G00 X0\n");
    // Flushing before the time is set keeps the pending write from updating the time again. The 7
    // bytes and the time 1500000000 are the values the DIR rows expect.
    file.flush();
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(1500000000),
                             QFileDevice::FileModificationTime));
    file.close();
    // The outside folder and its 6-byte canary are made fresh each time. replies can then check
    // that no request changed them.
    QDir outside(m_outside.path());
    QVERIFY(outside.removeRecursively());
    QVERIFY(QDir().mkpath(outside.path()));
    QFile canary(outside.filePath("canary.txt"));
    QVERIFY(canary.open(QIODevice::WriteOnly));
    QCOMPARE(canary.write("canary"), qint64(6));
    canary.close();
    // The link is made last, inside the freshly built USB root. The DIR rows expect it never to be
    // listed, and every request through it to be refused.
    QVERIFY(QFile::link(outside.path(), m_sim.root(usb) + "/escape"));
}

void TestDevSim::replies_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected"); // reply body

    const QString u = usbAddress;
    // clang-format off
    QTest::newRow("DIR root, folders first, links hidden")
        << u << QByteArray("DIR") << QByteArray("/") << QByteArray("ok\nSUB/./.\nPROG1.NC/7/1500000000\n");
    QTest::newRow("DIR empty folder") << u << QByteArray("DIR") << QByteArray("/SUB/") << QByteArray("ok\n");
    QTest::newRow("DIR missing")      << u << QByteArray("DIR") << QByteArray("/NONE/") << QByteArray("err\n2\n");
    QTest::newRow("DIR of a file")    << u << QByteArray("DIR") << QByteArray("/PROG1.NC") << QByteArray("err\n20\n");
    // This path goes above the root even though it first enters SUB. It must be refused with the
    // same code as the link cases.
    QTest::newRow("DIR dot-dot")      << u << QByteArray("DIR") << QByteArray("/SUB/../../") << QByteArray("err\n13\n");
    QTest::newRow("DIR through link") << u << QByteArray("DIR") << QByteArray("/escape/") << QByteArray("err\n13\n");
    QTest::newRow("RF through link")  << u << QByteArray("RF") << QByteArray("/escape/canary.txt\n\n\n") << QByteArray("err\n13\n");
    QTest::newRow("DEL the link")     << u << QByteArray("DEL") << QByteArray("/escape/\n") << QByteArray("err\n13\n");
    QTest::newRow("DEL through link") << u << QByteArray("DEL") << QByteArray("/escape/canary.txt\n") << QByteArray("err\n13\n");
    QTest::newRow("RN out of link")   << u << QByteArray("RN") << QByteArray("/escape/canary.txt\n/C.NC\n") << QByteArray("err\n13\n");
    QTest::newRow("RN into link")     << u << QByteArray("RN") << QByteArray("/PROG1.NC\n/escape/canary.txt\n") << QByteArray("err\n13\n");
    QTest::newRow("NF through link")  << u << QByteArray("NF") << QByteArray("/escape/canary.txt\n0\n1\n1\n1\n") << QByteArray("err\n13\n");
    QTest::newRow("NF folder in link") << u << QByteArray("NF") << QByteArray("/escape/NEW/\n0\n1\n1\n1\n") << QByteArray("err\n13\n");
    QTest::newRow("NF outside")       << u << QByteArray("NF") << QByteArray("/../x\n0\n1\n1\n1\n") << QByteArray("err\n13\n");
    QTest::newRow("RN outside")       << u << QByteArray("RN") << QByteArray("/PROG1.NC\n/../P.NC\n") << QByteArray("err\n13\n");
    // These rows pin exact byte forms, including bodies with no trailing line feed. "MODE 0" and
    // "FORMAT without card" have none, while "unknown family" ends in one.
    QTest::newRow("MODE 0")           << u << QByteArray("MODE") << QByteArray("AA\n0\n\n") << QByteArray("ok\n0");
    QTest::newRow("RST")              << u << QByteArray("RST") << QByteArray("AA\n1\n\n") << QByteArray("ok\n");
    QTest::newRow("VER")              << u << QByteArray("VER") << QByteArray("dd\n\n") << QByteArray("ok\n2.0\n1.00\nK7P\nline 3\nA1\n");
    QTest::newRow("INFO")             << u << QByteArray("INFO") << QByteArray("dd\n\n") << QByteArray("ok\n127.0.0.21\nvelkor-lab\n-\n100\n1\n99\n80\n");
    QTest::newRow("FORMAT without card") << u << QByteArray("FORMAT") << QByteArray("cf:win_default_2g\n\n\n\n") << QByteArray("err\nCMDNOFOUND");
    // FORMAT is served only by the card device. The USB device answers that the command is not
    // found.
    QTest::newRow("FORMAT card")      << cardAddress << QByteArray("FORMAT") << QByteArray("cf:win_default_2g\n\n\n\n") << QByteArray("ok\n");
    QTest::newRow("unknown family")   << u << QByteArray("XYZ") << QByteArray("") << QByteArray("err\nCMDNOFOUND\n");
    // clang-format on
}

void TestDevSim::replies()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    // After each row, the outside folder must hold only the canary, hidden entries included, with
    // its text unchanged, and PROG1.NC must still be in the root. So every refused request must
    // also leave these files untouched.
    QCOMPARE(body(exchange(address, tag, text)), expected);
    // Nothing outside the root was touched.
    QCOMPARE(
        QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"canary.txt"});
    QFile canary(QDir(m_outside.path()).filePath("canary.txt"));
    QVERIFY(canary.open(QIODevice::ReadOnly));
    QCOMPARE(canary.readAll(), QByteArray("canary"));
    QVERIFY(QFileInfo(m_sim.root(usb) + "/PROG1.NC").isFile());
}

void TestDevSim::fileFamilies()
{
    const QString root = m_sim.root(usb);
    // A path ending in '/' makes a folder. Here it makes both NC and JOB in one request.
    QCOMPARE(body(exchange(usbAddress, "NF", "/NC/JOB/\n0\n1\n1\n1\n")), QByteArray("ok\n"));
    QVERIFY(QFileInfo(root + "/NC/JOB").isDir());
    // With size 0 the file is made at once, with no data connection. The fourth line becomes the
    // time that DIR reports.
    QCOMPARE(body(exchange(usbAddress, "NF", "/NC/JOB/EMPTY.NC\n0\n1\n1400000000\n1\n")),
             QByteArray("ok\n"));
    QCOMPARE(body(exchange(usbAddress, "RN", "/NC/JOB/EMPTY.NC\n/NC/JOB/O1.NC\n")),
             QByteArray("ok\n"));
    QCOMPARE(body(exchange(usbAddress, "DIR", "/NC/JOB/")), QByteArray("ok\nO1.NC/0/1400000000\n"));
    // Renaming onto an existing folder is refused.
    QCOMPARE(body(exchange(usbAddress, "RN", "/PROG1.NC\n/SUB\n")), QByteArray("err\n17\n"));
    // DEL takes one path per line. It removes the non-empty NC folder together with its contents.
    QCOMPARE(body(exchange(usbAddress, "DEL", "/NC/\n/PROG1.NC\n")), QByteArray("ok\n"));
    QVERIFY(!QFileInfo::exists(root + "/NC"));
    QVERIFY(!QFileInfo::exists(root + "/PROG1.NC"));
    QCOMPARE(body(exchange(usbAddress, "DEL", "/PROG1.NC\n")), QByteArray("err\n2\n"));
    // The root itself cannot be deleted.
    QCOMPARE(body(exchange(usbAddress, "DEL", "/\n")), QByteArray("err\n13\n"));
    // DEL was sent three times in this test, and the counter counts failed requests as well.
    QCOMPARE(m_sim.counter(usb, "DEL"), 3);
}

void TestDevSim::dataTransfers()
{
    // Upload: "ok\n<port>", then exactly `size` raw bytes on one connection to that port.
    QByteArray payload(300000, '\0');
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    const QByteArray request =
        "/UP/DATA.BIN\n" + QByteArray::number(payload.size()) + "\n1\n1500000001\n1\n";
    // The upload reply is "ok" and the data port. lines splits it into exactly two entries because
    // the body has no trailing line feed.
    const QList<QByteArray> upload = lines(exchange(usbAddress, "NF", request));
    QCOMPARE(upload.size(), 2);
    QCOMPARE(upload.at(0), QByteArray("ok"));
    // lastRequest returns the whole framed request as the device received it.
    QCOMPARE(m_sim.lastRequest(usb, "NF"), frame("NF", request));
    {
        QTcpSocket data;
        data.connectToHost(usbAddress, quint16(upload.at(1).toUInt()));
        QVERIFY(data.waitForConnected(3000));
        data.write(payload);
        QVERIFY(data.waitForBytesWritten(3000));
        // The device writes the file after the data connection ends. QTRY_VERIFY keeps polling
        // until the file has reached its full size.
        data.disconnectFromHost();
        QTRY_VERIFY(QFileInfo(m_sim.root(usb) + "/UP/DATA.BIN").size() == payload.size());
    }
    QFile stored(m_sim.root(usb) + "/UP/DATA.BIN");
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), payload);

    // Download: "ok\nsize\nport\nt1\nt2\nt3", then exactly size bytes.
    const QList<QByteArray> download = lines(exchange(usbAddress, "RF", "/UP/DATA.BIN\n\n\n"));
    QCOMPARE(download.size(), 6);
    QCOMPARE(download.at(1), QByteArray::number(payload.size()));
    // Entry 4 is the second of the three times. It carries back the time given in the upload's
    // fourth line.
    QCOMPARE(download.at(4), QByteArray("1500000001"));
    // Connecting to the download port and sending nothing is enough: the device sends the file and
    // then closes.
    QCOMPARE(sendRaw(usbAddress, quint16(download.at(2).toUInt()), QByteArray()), payload);
    // Two data connections were counted, one for the upload and one for the download.
    QCOMPARE(m_sim.counter(usb, "data_connections"), 2);
}

void TestDevSim::fatNames()
{
    const QString root = m_sim.root(card);
    QVERIFY(QDir().mkpath(root + "/NC"));
    QFile old(root + "/O1234.NC");
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();

    // An upload under another case lands on the existing file and keeps its name.
    const QList<QByteArray> reply = lines(exchange(cardAddress, "NF", "/o1234.nc\n5\n1\n1\n1\n"));
    QCOMPARE(reply.value(0), QByteArray("ok"));
    {
        QTcpSocket data;
        data.connectToHost(cardAddress, quint16(reply.value(1).toUInt()));
        QVERIFY(data.waitForConnected(3000));
        data.write("fresh");
        QVERIFY(data.waitForBytesWritten(3000));
        data.disconnectFromHost();
    }
    // "fresh" replaced the 3-byte "old" in place, so the stored name keeps its original upper
    // case.
    QTRY_COMPARE(QFileInfo(root + "/O1234.NC").size(), 5);
    // New entries keep the case they were created with, in folders found by any case.
    QCOMPARE(body(exchange(cardAddress, "NF", "/nc/Prog2.nc\n0\n1\n1400000000\n1\n")),
             QByteArray("ok\n"));
    QCOMPARE(body(exchange(cardAddress, "DIR", "/Nc/")), QByteArray("ok\nProg2.nc/0/1400000000\n"));
    // The upload's fourth line was 1, so O1234.NC now lists with size 5 and time 1.
    QCOMPARE(body(exchange(cardAddress, "DIR", "/")), QByteArray("ok\nNC/./.\nO1234.NC/5/1\n"));
    // A rename may change the case alone; another existing name still refuses it.
    QCOMPARE(body(exchange(cardAddress, "RN", "/NC/PROG2.NC\n/nc/PROG2.NC\n")), QByteArray("ok\n"));
    QVERIFY(QFileInfo::exists(root + "/NC/PROG2.NC"));
    // The new name matches O1234.NC in a different case, so the rename is refused just as an exact
    // clash would be.
    QCOMPARE(body(exchange(cardAddress, "RN", "/nc/prog2.nc\n/o1234.nc\n")),
             QByteArray("err\n17\n"));
    QCOMPARE(body(exchange(cardAddress, "DEL", "/o1234.nc\n/nc/\n")), QByteArray("ok\n"));
    QVERIFY(QDir(root).isEmpty());
}

void TestDevSim::malformedRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    // An empty reply means the device closes the connection without answering.
    QTest::newRow("garbage") << QByteArray("hello there, device\n\n\n") << QByteArray();
    // The declared length is 1, so the byte after "/" must be '*'. Here it is 'X'.
    QTest::newRow("no star") << QByteArray("#DIR,0000000001\n/X") << QByteArray();
    QTest::newRow("length not a number") << QByteArray("#DIR,00000000x1\n/*") << QByteArray();
    // This header has 11 digits, so byte 15 is not the required line feed.
    QTest::newRow("no line feed") << QByteArray("#DIR,00000000001/*") << QByteArray();
    // 4194305 is one byte over 4 MiB. The device answers from the header alone, without waiting
    // for a body, and the 7-byte body "err\n27\n" gives the length 0000000007.
    QTest::newRow("over 4 MiB") << QByteArray("#DIR,0004194305\n")
                                << QByteArray("#ACK,0000000007\nerr\n27\n*");
    // The size is given explicitly so that the embedded NUL bytes stay in the array.
    QTest::newRow("binary") << QByteArray("#\xff\x00\x01,000000001\n\x80*", 18) << QByteArray();
}

void TestDevSim::malformedRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    // A second client mid-request is not disturbed by the broken one.
    QTcpSocket other;
    other.connectToHost(usbAddress, 87);
    QVERIFY(other.waitForConnected(3000));
    // The other client sends only the first 10 bytes, which stop inside the header. Its connection
    // stays half-way through a request while the broken one is handled.
    const QByteArray good = frame("DIR", "/SUB/");
    other.write(good.left(10));
    QVERIFY(other.waitForBytesWritten(3000));

    QCOMPARE(sendRaw(usbAddress, 87, request), reply);

    // Finishing the good frame after the broken request must still give a normal answer. So the
    // parsing state of one connection does not leak into another.
    other.write(good.mid(10));
    QCOMPARE(body(readToEnd(other)), QByteArray("ok\n"));
}

void TestDevSim::discovery()
{
    QUdpSocket udp;
    QVERIFY(udp.bind(QHostAddress(QStringLiteral("10.88.0.1")), 0));
    // Sends a search datagram to port 1111 and waits up to 1 s for a single answer. No answer
    // gives an empty array.
    const auto search = [&udp](const QByteArray &code) {
        udp.writeDatagram("#" + code + ",10.88.0.1:0$", QHostAddress(QStringLiteral("10.88.0.255")),
                          1111);
        QByteArray answer;
        if (udp.waitForReadyRead(1000))
            answer = udp.receiveDatagram().data();
        return answer;
    };
    // An answer carries the code, the device address, and the two values set in addDevice, ending
    // in '$'.
    QCOMPARE(search("K7P"), QByteArray("#K7P,127.0.0.21:A1,2$"));
    QCOMPARE(search("C6F"), QByteArray("#C6F,127.0.0.22:A6,1$"));
    QCOMPARE(search("ZZZ"), QByteArray());
    // Three searches were sent, but the USB counter counts only the one naming its code.
    QCOMPARE(m_sim.counter(usb, "search_datagrams"), 1);
    QCOMPARE(m_sim.lastRequest(usb, "SEARCH"), QByteArray("#K7P,10.88.0.1:0$"));

    // The "address" fault replaces the advertised address in one answer.
    QVERIFY(m_sim.setFault(usb, "SEARCH", "address", "10.88.0.99", 1));
    QCOMPARE(search("K7P"), QByteArray("#K7P,10.88.0.99:A1,2$"));
    QVERIFY(m_sim.setFault(usb, "SEARCH", "silent", {}, 1));
    // The "silent" fault drops one search. The next search, after the fault is used up, is
    // answered normally.
    QCOMPARE(search("K7P"), QByteArray());
    QCOMPARE(search("K7P"), QByteArray("#K7P,127.0.0.21:A1,2$"));

    // Port 1112 answers with the same identity text as soon as a client connects, without waiting
    // for a request.
    QCOMPARE(sendRaw(cardAddress, 1112, QByteArray()), QByteArray("#C6F,127.0.0.22:A6,1$"));
    QVERIFY(m_sim.setFault(card, "IDENT", "garbage", {}, 1));
    // The "garbage" fault makes the reply lack the terminating '$'.
    QVERIFY(!sendRaw(cardAddress, 1112, QByteArray()).contains('$'));
}

// Builds a 12-byte little-endian header: the magic word, the value 1, then the image size.
static QByteArray updateRequest(quint32 magic, quint32 size)
{
    QByteArray request(12, '\0');
    uchar *p = reinterpret_cast<uchar *>(request.data());
    qToLittleEndian<quint32>(magic, p);
    qToLittleEndian<quint32>(1, p + 4);
    qToLittleEndian<quint32>(size, p + 8);
    return request;
}

void TestDevSim::firmwareUpdate()
{
    const QString path = QDir::temp().filePath(QStringLiteral("devsim-test-fw.bin"));
    QVERIFY(DevSim::makeFirmware(path, QStringLiteral("1.23"), 20000));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray image = file.readAll();
    QCOMPARE(image.size(), 20000);
    // The image starts with the little-endian bytes of 0x19870923. The update request below uses
    // 0x19670923 instead, and 0x19870923 is the value refused further on.
    QCOMPARE(image.left(4), QByteArray("\x23\x09\x87\x19"));
    QCOMPARE(qFromLittleEndian<qint32>(image.constData() + 8), 1);
    // makeFirmware writes version "1.23" as 123 at offset 16. VER shows it as "1.23" once the
    // image is installed.
    QCOMPARE(qFromLittleEndian<qint32>(image.constData() + 16), 123);
    file.remove();

    const QByteArray request = updateRequest(0x19670923, quint32(image.size()));
    const QByteArray portBytes = sendRaw(usbAddress, 1114, request);
    // The reply is a 4-byte little-endian port number. 0 means a refusal.
    QCOMPARE(portBytes.size(), 4);
    const quint32 port = qFromLittleEndian<quint32>(portBytes.constData());
    QVERIFY(port > 0);
    QCOMPARE(m_sim.lastRequest(usb, "UPDATE"), request);
    {
        QTcpSocket data;
        data.connectToHost(usbAddress, quint16(port));
        QVERIFY(data.waitForConnected(3000));
        data.write(image);
        QVERIFY(data.waitForBytesWritten(3000));
        // The device closes the data connection once it holds the whole image.
        QVERIFY(data.state() == QAbstractSocket::UnconnectedState ||
                data.waitForDisconnected(5000));
    }
    // The image is installed asynchronously, so the counter is polled.
    QTRY_COMPARE(m_sim.counter(usb, "firmware_images"), 1);
    // Entry 2 of the VER body is the version line, which read "1.00" before the update.
    QCOMPARE(lines(exchange(usbAddress, "VER", "dd\n\n")).value(2), QByteArray("1.23"));

    // "hold": the whole image goes in, and then nothing: no close, nothing kept.
    QVERIFY(m_sim.setFault(usb, "UPDATE", "hold", {}, 1));
    const QByteArray heldPort = sendRaw(usbAddress, 1114, request);
    QCOMPARE(heldPort.size(), 4);
    {
        QTcpSocket data;
        data.connectToHost(usbAddress, quint16(qFromLittleEndian<quint32>(heldPort.constData())));
        QVERIFY(data.waitForConnected(3000));
        data.write(image);
        QVERIFY(data.waitForBytesWritten(3000));
        // With "hold", the device neither closes the data connection nor installs the image, as
        // the unchanged counter below shows.
        QVERIFY(!data.waitForDisconnected(1000));
        QCOMPARE(data.state(), QAbstractSocket::ConnectedState);
    }
    QCOMPARE(m_sim.counter(usb, "firmware_images"), 1);

    // Refusals answer port 0.
    QCOMPARE(sendRaw(usbAddress, 1114, updateRequest(0x19870923, 100)), QByteArray(4, '\0'));
    QVERIFY(m_sim.setFault(usb, "UPDATE", "port0", {}, 1));
    QCOMPARE(sendRaw(usbAddress, 1114, request), QByteArray(4, '\0'));
}

void TestDevSim::faults_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("arg");
    // The expected reply is the whole byte stream, header included, not just the body.
    QTest::addColumn<QByteArray>("reply"); // the whole faulty reply

    const QByteArray dir = "/SUB/";
    const QByteArray dd = "dd\n\n";
    // clang-format off
    QTest::newRow("busy")     << QByteArray("DIR") << dir << "busy" << QByteArray() << QByteArray("#ACK,0000000004\nbusy*");
    QTest::newRow("err")      << QByteArray("DIR") << dir << "err" << QByteArray("70") << QByteArray("#ACK,0000000006\nerr\n70*");
    // The "#ERROR," prefix is 7 bytes, so an 8-digit length again gives a 15-byte header.
    QTest::newRow("#ERROR,")  << QByteArray("DEL") << dir << "error" << QByteArray() << QByteArray("#ERROR,00000003\nerr*");
    QTest::newRow("body")     << QByteArray("MODE") << QByteArray("AA\n1\n\n") << "body" << QByteArray("nak\n7") << QByteArray("#ACK,0000000005\nnak\n7*");
    QTest::newRow("close")    << QByteArray("DIR") << dir << "close" << QByteArray() << QByteArray();
    // The header has 11 digits and no line feed before the body.
    QTest::newRow("header")   << QByteArray("DIR") << dir << "badheader" << QByteArray() << QByteArray("#ACK,00000000002ok*");
    // The length 33 counts the full listing: "ok\n" (3), "SUB/./.\n" (8) and
    // "PROG1.NC/7/1500000000\n" (22). The bytes stop part-way, and no '*' is sent.
    QTest::newRow("truncate") << QByteArray("DIR") << QByteArray("/") << "truncate" << QByteArray() << QByteArray("#ACK,0000000033\nok\nSUB/./.\nPROG1");
    // With "raw", the argument replaces the entire reply.
    QTest::newRow("raw")      << QByteArray("RN") << dir << "raw" << QByteArray("#ACK,9") << QByteArray("#ACK,9");
    QTest::newRow("upper")    << QByteArray("INFO") << dd << "upper" << QByteArray() << QByteArray("#ACK,0000000039\nOK\n127.0.0.21\nvelkor-lab\n-\n100\n1\n99\n80\n*");
    // "short" drops the last lines and gives the length of what is left, 32.
    QTest::newRow("short")    << QByteArray("INFO") << dd << "short" << QByteArray() << QByteArray("#ACK,0000000032\nok\n127.0.0.21\nvelkor-lab\n-\n100\n1*");
    // "delay" holds the reply for 200 ms, then sends it unchanged.
    QTest::newRow("delay")    << QByteArray("MODE") << QByteArray("AA\n-1\n\n") << "delay" << QByteArray("200") << QByteArray("#ACK,0000000004\nok\n1*");
    // clang-format on
}

void TestDevSim::faults()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, text);
    QFETCH(QString, kind);
    QFETCH(QByteArray, arg);
    QFETCH(QByteArray, reply);
    // The first two requests fail, the third is served normally.
    QVERIFY(m_sim.setFault(usb, QString::fromLatin1(tag), kind, arg, 2));
    QCOMPARE(exchange(usbAddress, tag, text), reply);
    QCOMPARE(exchange(usbAddress, tag, text), reply);
    QVERIFY(exchange(usbAddress, tag, text).startsWith("#ACK,"));
    // All three requests are counted, faulty or not.
    QCOMPARE(m_sim.counter(usb, QString::fromLatin1(tag)), 3);
}

void TestDevSim::dataFaults()
{
    // Runs an RF request, then reads the data port until it closes. If the port refuses the
    // connection, a marker is returned instead.
    const auto download = [] {
        const QList<QByteArray> reply = lines(exchange(usbAddress, "RF", "/PROG1.NC\n\n\n"));
        QTcpSocket data;
        data.connectToHost(usbAddress, quint16(reply.value(2).toUInt()));
        if (!data.waitForConnected(3000))
            return QByteArray("<refused>");
        return readToEnd(data);
    };
    QVERIFY(m_sim.setFault(usb, "RF", "drop", "3", 1));
    // "drop 3" sends 3 bytes of the 7-byte file and closes.
    QCOMPARE(download(), QByteArray("G00"));
    QVERIFY(m_sim.setFault(usb, "RF", "extra", "2", 1));
    // "extra 2" sends the whole file followed by two more bytes.
    QCOMPARE(download(), QByteArray("G00 X0\nXX"));
    QVERIFY(m_sim.setFault(usb, "RF", "refuse", {}, 1));
    QCOMPARE(download(), QByteArray("<refused>"));
    // "port N": the reply names a port of the caller's choosing, served by nobody here.
    QVERIFY(m_sim.setFault(usb, "RF", "port", "4321", 1));
    // This exchange uses up the "port" fault. The download() that follows gets the real port and
    // the whole file.
    QCOMPARE(lines(exchange(usbAddress, "RF", "/PROG1.NC\n\n\n")).value(2), QByteArray("4321"));
    QCOMPARE(download(), QByteArray("G00 X0\n"));

    // "stall N": N bytes, then an open connection and silence.
    QVERIFY(m_sim.setFault(usb, "RF", "stall", "3", 1));
    {
        const QList<QByteArray> stalled = lines(exchange(usbAddress, "RF", "/PROG1.NC\n\n\n"));
        QTcpSocket data;
        data.connectToHost(usbAddress, quint16(stalled.value(2).toUInt()));
        QVERIFY(data.waitForConnected(3000));
        // The stall counter is polled so that the read below starts only once the device has
        // stopped sending.
        QTRY_COMPARE(m_sim.counter(usb, "stalls"), 1);
        // Only the 3 bytes arrive within 500 ms, and the connection stays open.
        QCOMPARE(readToEnd(data, 500), QByteArray("G00"));
        QCOMPARE(data.state(), QAbstractSocket::ConnectedState);
    }

    // A stalled upload that the client resets leaves no temporary file, even when the
    // device's buffers are full and it reads nothing more.
    QVERIFY(m_sim.setFault(usb, "NF", "stall", "3", 1));
    const QString parts = m_sim.root(usb) + "/SUB";
    const auto partFiles = [&] {
        // Upload data is written to a hidden ".devsim-part-*" file in the target folder while the
        // transfer is in progress.
        return QDir(parts).entryList({".devsim-part-*"}, QDir::Files | QDir::Hidden).size();
    };
    {
        // 8 << 20 is 8388608 bytes. That is far more than the device reads before its stall, so
        // its buffers fill.
        const QByteArray size = QByteArray::number(8 << 20);
        const QList<QByteArray> reply =
            lines(exchange(usbAddress, "NF", "/SUB/BIG.NC\n" + size + "\n1\n1\n1\n"));
        QTcpSocket up;
        up.connectToHost(usbAddress, quint16(reply.value(1).toUInt()));
        QVERIFY(up.waitForConnected(3000));
        up.write(QByteArray(size.toInt(), 'x'));
        QTRY_COMPARE(m_sim.counter(usb, "stalls"), 2);
        QCOMPARE(partFiles(), 1);
        // Give the device's socket time to fill its read buffer.
        QTest::qWait(300);
        // A linger time of zero makes the close send a TCP reset instead of an orderly close. The
        // device sees the connection fail rather than end.
        const linger reset{1, 0};
        ::setsockopt(int(up.socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        up.abort();
    }
    // The part file is removed asynchronously after the reset, so it is polled.
    QTRY_COMPARE(partFiles(), 0);

    // An upload cut short leaves nothing under the target name.
    QVERIFY(m_sim.setFault(usb, "NF", "drop", "4", 1));
    const QList<QByteArray> reply = lines(exchange(usbAddress, "NF", "/CUT.NC\n10\n1\n1\n1\n"));
    QCOMPARE(reply.value(0), QByteArray("ok"));
    QTcpSocket data;
    data.connectToHost(usbAddress, quint16(reply.value(1).toUInt()));
    QVERIFY(data.waitForConnected(3000));
    data.write("0123456789");
    // readToEnd only waits here for the device to close. The DIR listing that follows must match
    // the tree from init, with no CUT.NC.
    readToEnd(data);
    QCOMPARE(body(exchange(usbAddress, "DIR", "/")),
             QByteArray("ok\nSUB/./.\nPROG1.NC/7/1500000000\n"));
}

void TestDevSim::configFile()
{
    QTemporaryDir dir;
    QFile ini(dir.filePath("fleet.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The section name becomes the device code. With populate=true, the root is filled with a
    // PROG1.NC of 630 bytes.
    ini.write("[Q9Z]\ntype=A3\nmode=1\naddr=127.0.0.23\nroot=" + dir.filePath("q9z").toUtf8() +
              "\nremark=\"\xe8\xbd\xa6\xe5\xba\x8a, 1\"\nsoftware=3.10\npopulate=true\n");
    ini.close();

    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // VELKOR_DEVSIM_PATH must be defined at build time as the simulator executable. Its error
    // output is passed through to the test log.
    sim.start(QStringLiteral(VELKOR_DEVSIM_PATH), {"--config", ini.fileName()});
    QVERIFY(sim.waitForReadyRead(10000));
    // The simulator prints "ready" once it is serving, so requests are sent only after that line.
    QCOMPARE(sim.readLine(), QByteArray("ready\n"));
    QCOMPARE(body(exchange("127.0.0.23", "VER", "dd\n\n")),
             QByteArray("ok\n2.0\n3.10\nQ9Z\n\xe8\xbd\xa6\xe5\xba\x8a, 1\nA3\n"));
    // The expected time is read from the file on disk, because populate gives it the time at which
    // it was made.
    QVERIFY(
        lines(exchange("127.0.0.23", "DIR", "/"))
            .contains(
                "PROG1.NC/630/" +
                QByteArray::number(
                    QFileInfo(dir.filePath("q9z/PROG1.NC")).lastModified().toSecsSinceEpoch())));
    sim.terminate(); // SIGTERM ends it cleanly
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
}

// Devices answering a command at once, counted from the request taken to the answer
// written: two late answers of two devices overlap, one device's requests one after the
// other do not.
void TestDevSim::busyDevices()
{
    QCOMPARE(m_sim.busyDevicesPeak(), 0);
    for (const QString &code : {usb, card})
        QVERIFY(m_sim.setFault(code, "DIR", "delay", "300"));
    QTcpSocket first, second;
    first.connectToHost(usbAddress, 87);
    second.connectToHost(cardAddress, 87);
    QVERIFY(first.waitForConnected(3000) && second.waitForConnected(3000));
    // Both requests are sent before either reply is read, so the two delayed answers overlap.
    first.write(frame("DIR", "/"));
    second.write(frame("DIR", "/"));
    QVERIFY(first.waitForBytesWritten(3000) && second.waitForBytesWritten(3000));
    QVERIFY(body(readToEnd(first)).startsWith("ok"));
    QVERIFY(body(readToEnd(second)).startsWith("ok"));
    QCOMPARE(m_sim.busyDevicesPeak(), 2);

    // resetCounters also sets the peak back to 0, so the sequential exchanges below are measured
    // alone.
    QVERIFY(m_sim.resetCounters());
    QCOMPARE(m_sim.busyDevicesPeak(), 0);
    for (int n = 0; n < 2; ++n)
        QVERIFY(body(exchange(usbAddress, "DIR", "/")).startsWith("ok"));
    QCOMPARE(m_sim.busyDevicesPeak(), 1);
}

void TestDevSim::linkProfile()
{
    // The guard puts the USB device back on a plain link even if a check below returns early.
    // Otherwise the later tests sharing m_sim would run over a paced link.
    auto loopback = qScopeGuard([this] { m_sim.setValue(usb, "link", "none"); });
    QVERIFY(!m_sim.setValue(usb, "link", "moon"));
    // A reset value of 1001 is refused while 1000 is accepted further on.
    QVERIFY(!m_sim.setValue(usb, "reset", "1001"));

    // Paced, an upload closed by its sender long before the device has read it all still
    // arrives whole, and a download still brings every byte.
    QVERIFY(m_sim.setValue(usb, "link", "wifi"));
    QVERIFY(m_sim.setValue(usb, "rate", "500"));
    // Only the USB device's counters are reset, so link_delay_ms below holds this test's answer
    // alone.
    QVERIFY(m_sim.resetCounters(usb));
    QByteArray payload(400000, '\0');
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 13);
    const QList<QByteArray> upload =
        lines(exchange(usbAddress, "NF", "/PACED.BIN\n400000\n1\n1500000001\n1\n"));
    QCOMPARE(upload.value(0), QByteArray("ok"));
    // The answer's delay as drawn, for the benchmarks' floors: 10 ms and up to 10 more.
    const qint64 delayMs = m_sim.counter(usb, "link_delay_ms");
    QVERIFY2(delayMs >= 10 && delayMs <= 20, qPrintable(QString::number(delayMs)));
    {
        QTcpSocket data;
        data.connectToHost(usbAddress, quint16(upload.value(1).toUInt()));
        QVERIFY(data.waitForConnected(3000));
        data.write(payload);
        // The client's buffer is fully written before disconnecting. The device must then keep
        // reading after the sender has closed.
        QTRY_VERIFY(data.bytesToWrite() == 0);
        data.disconnectFromHost();
        // Pacing slows the device's reading, so the poll gets a 10 s limit.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_sim.root(usb) + "/PACED.BIN").size() == payload.size(),
                                 10000);
    }
    QFile stored(m_sim.root(usb) + "/PACED.BIN");
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), payload);
    const QList<QByteArray> download = lines(exchange(usbAddress, "RF", "/PACED.BIN\n\n\n"));
    QCOMPARE(download.value(1), QByteArray::number(payload.size()));
    QCOMPARE(sendRaw(usbAddress, quint16(download.value(2).toUInt()), QByteArray()), payload);

    // A link that always resets: the command connection ends without an answer.
    QVERIFY(m_sim.setValue(usb, "reset", "1000"));
    // With reset at 1000, the command connection ends with no bytes at all.
    QCOMPARE(exchange(usbAddress, "DIR", "/"), QByteArray());
    QCOMPARE(m_sim.counter(usb, "link_resets"), 1);
    QVERIFY(m_sim.setValue(usb, "link", "none"));
    // With the link back to none, the same request is answered normally.
    QVERIFY(body(exchange(usbAddress, "DIR", "/")).startsWith("ok\n"));
}

// Builds a main with no GUI. The event loop it runs is what the QTRY macros and qWait process
// while they wait.
QTEST_GUILESS_MAIN(TestDevSim)
#include "tst_devsim.moc"
