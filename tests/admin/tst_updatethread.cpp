// The firmware update exchange against the simulator's update port.
#include "FirmwareFile.h"
#include "support/DevSim.h"

#include "admin/CUpdateThread.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kCode = QStringLiteral("U4D");
const QString kAddress = QStringLiteral("127.0.62.5");
const QString kNobody = QStringLiteral("127.0.62.99");

using Report = QPair<int, int>;
using Reports = QList<Report>;
} // namespace
Q_DECLARE_METATYPE(Reports)

class TestUpdateThread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void exchange_data();
    void exchange();
    void otherDeviceGetsNothing_data();
    void otherDeviceGetsNothing();
    void stopEndsWithoutReport();
    void unfinishedTransfer_data();
    void unfinishedTransfer();
    void stopWhileDeviceIsSilent();
    void stopAfterTheLastByteLeft();
    void droppedInTheMiddleOfTheData();

private:
    // Runs one update and returns every report, in order.
    Reports runUpdate(CUpdateThread &thread);

    DevSim m_sim;
    QTemporaryDir m_dir;
};

void TestUpdateThread::initTestCase()
{
    m_sim.addDevice({kCode, "A1", 2, kAddress, {}});
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void TestUpdateThread::init()
{
    QVERIFY(m_sim.clearFaults());
}

Reports TestUpdateThread::runUpdate(CUpdateThread &thread)
{
    Reports reports;
    QObject receiver;
    connect(&thread, &CUpdateThread::ReportStatus, &receiver, [&reports](int status, int value) {
        reports.append({status, value});
    });
    thread.startUpdate();
    if (!thread.wait(30000))
        return {};
    // Queued reports reach the receiver once this thread turns its event loop.
    QCoreApplication::sendPostedEvents();
    return reports;
}

void TestUpdateThread::exchange_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("size"); // -1: no file
    QTest::addColumn<QString>("fault");
    QTest::addColumn<Reports>("reports");

    QTest::newRow("one chunk") << kAddress << 65536 << QString() << Reports{{1, 100}, {0, 5}};
    QTest::newRow("two chunks") << kAddress << 65537 << QString()
                                << Reports{{1, 99}, {1, 100}, {0, 5}};
    QTest::newRow("no file") << kAddress << -1 << QString() << Reports{{-1, 1}};
    QTest::newRow("empty file") << kAddress << 0 << QString() << Reports{{-1, 2}};
    QTest::newRow("no device") << kNobody << 65536 << QString() << Reports{{-1, 3}};
    QTest::newRow("port 0") << kAddress << 65536 << "port0" << Reports{{-1, 5}};
    QTest::newRow("no port at all") << kAddress << 65536 << "close" << Reports{{-1, 5}};
}

void TestUpdateThread::exchange()
{
    QFETCH(QString, address);
    QFETCH(int, size);
    QFETCH(QString, fault);
    QFETCH(Reports, reports);
    const QString path = m_dir.filePath(QTest::currentDataTag());
    if (size >= 0)
        QVERIFY(size < 17940 ? writeFirmware(path, size)
                             : writeFirmware(path, size, 0x19870923, 1, 321));
    if (!fault.isEmpty())
        QVERIFY(m_sim.setFault(kCode, "UPDATE", fault, QByteArray(), 1));
    QVERIFY(m_sim.resetCounters(kCode));

    CUpdateThread thread;
    thread.setTarget(address, path);
    thread.setCloseTimeout(2000);
    QCOMPARE(runUpdate(thread), reports);

    if (reports.last().first != 0)
        return;
    // magic 0x19670923, 1, size, little-endian
    QByteArray request("\x23\x09\x67\x19\x01\x00\x00\x00", 8);
    request.append(char(size & 0xff)).append(char((size >> 8) & 0xff));
    request.append(char((size >> 16) & 0xff)).append(char((size >> 24) & 0xff));
    QCOMPARE(m_sim.lastRequest(kCode, "UPDATE"), request);
    // The device keeps the image once it has all of it.
    QTRY_COMPARE(m_sim.command("firmware " + kCode), QString("ok %1 3.21").arg(size));
}

void TestUpdateThread::otherDeviceGetsNothing_data()
{
    QTest::addColumn<QString>("code"); // expected at the address
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text"); // the failure's words; empty: the update is done

    QTest::newRow("the expected device") << kCode << "A1" << QString();
    QTest::newRow("expected without a type") << "u4d" << QString() << QString();
    QTest::newRow("another U-code")
        << "Q1Q"
        << "A1" << QString("位于 %1 的设备是 U4D，不是 Q1Q。").arg(kAddress);
    QTest::newRow("another type")
        << kCode << "A6"
        << QString("位于 %1 的设备 U4D 的类型是 A1，不是目录中记录的 A6。").arg(kAddress);
}

// Before the first byte the device says who it is; another one gets no request at all.
void TestUpdateThread::otherDeviceGetsNothing()
{
    QFETCH(QString, code);
    QFETCH(QString, type);
    QFETCH(QString, text);
    const QString path = m_dir.filePath("expected.bin");
    QVERIFY(writeFirmware(path, 65536, 0x19870923, 1, 321));
    QVERIFY(m_sim.resetCounters(kCode));
    CUpdateThread thread;
    thread.setTarget(kAddress, path);
    thread.setExpectedDevice({code, type});
    const Reports reports = runUpdate(thread);
    QCOMPARE(m_sim.counter(kCode, "IDENT"), qint64(1));
    if (text.isEmpty()) {
        QCOMPARE(reports.last(), Report(CUpdateThread::Done, CUpdateThread::kDoneValue));
        return;
    }
    QCOMPARE(reports, Reports{Report(CUpdateThread::Failed, CUpdateThread::NotConfirmed)});
    QCOMPARE(thread.reportText(CUpdateThread::Failed, CUpdateThread::NotConfirmed), text);
    QCOMPARE(m_sim.counter(kCode, "UPDATE"), qint64(0));
    QCOMPARE(m_sim.counter(kCode, "data_connections"), qint64(0));
}

void TestUpdateThread::stopEndsWithoutReport()
{
    // The device holds its answer long enough for the stop to land before any data goes.
    const QString path = m_dir.filePath("stop.bin");
    QVERIFY(writeFirmware(path, 4 * 65536));
    QVERIFY(m_sim.setFault(kCode, "UPDATE", "delay", "500", 1));
    QVERIFY(m_sim.resetCounters(kCode));
    CUpdateThread thread;
    thread.setTarget(kAddress, path);
    Reports reports;
    connect(&thread, &CUpdateThread::ReportStatus, this, [&reports](int status, int value) {
        reports.append({status, value});
    });
    thread.startUpdate();
    QTRY_COMPARE(m_sim.counter(kCode, "UPDATE"), 1);
    thread.stop();
    QCoreApplication::sendPostedEvents();
    QVERIFY(!thread.isRunning());
    QCOMPARE(reports, Reports());
}

// A transfer the device never takes in full, or never acknowledges with its close, is a
// failure, never "done".
void TestUpdateThread::unfinishedTransfer_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("holdAt"); // the device reads this much, then holds on
    QTest::addColumn<Report>("last");

    QTest::newRow("device holds after the last byte") << 65536 << QByteArray() << Report{-1, 9};
    // More than the socket buffers of both ends take in, so the sender has to wait.
    QTest::newRow("device stops reading")
        << 32 * 1024 * 1024 << QByteArray("65536") << Report{-1, 8};
}

void TestUpdateThread::unfinishedTransfer()
{
    QFETCH(int, size);
    QFETCH(QByteArray, holdAt);
    QFETCH(Report, last);
    const QString path = m_dir.filePath("held.bin");
    QVERIFY(writeFirmware(path, size));
    QVERIFY(m_sim.setFault(kCode, "UPDATE", "hold", holdAt, 1));
    QVERIFY(m_sim.resetCounters(kCode));
    CUpdateThread thread;
    thread.setTarget(kAddress, path);
    thread.setIdleTimeout(1000);
    thread.setCloseTimeout(1000);
    const Reports reports = runUpdate(thread);
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last(), last);
    QVERIFY(!reports.contains(Report{0, 5}));
}

// A stop reaches a transfer stuck on a silent device at once; with limits far beyond the
// test's own time-out, a stop that waited for them could not pass.
void TestUpdateThread::stopWhileDeviceIsSilent()
{
    const QString path = m_dir.filePath("silent.bin");
    QVERIFY(writeFirmware(path, 32 * 1024 * 1024));
    QVERIFY(m_sim.setFault(kCode, "UPDATE", "hold", "65536", 1));
    QVERIFY(m_sim.resetCounters(kCode));
    CUpdateThread thread;
    thread.setTarget(kAddress, path);
    thread.setIdleTimeout(3600 * 1000);
    Reports reports;
    connect(&thread, &CUpdateThread::ReportStatus, this, [&reports](int status, int value) {
        reports.append({status, value});
    });
    thread.startUpdate();
    // Progress stops once the socket buffers are full; then the sender sits in its wait.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.counter(kCode, "firmware_stalled"), qint64(1), 30000);
    QCoreApplication::sendPostedEvents();
    QVERIFY(!reports.isEmpty());
    const int seen = reports.size();
    thread.stop();
    QVERIFY(!thread.isRunning());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(reports.size(), seen);
    QVERIFY(reports.last().first == CUpdateThread::Progress);
}

// A device that takes the image slowly: the stop comes once every byte has left the thread
// but not yet reached the device. The device must not complete the image from them.
void TestUpdateThread::stopAfterTheLastByteLeft()
{
    const QString path = m_dir.filePath("slow.bin");
    QVERIFY(writeFirmware(path, 4 * 1024 * 1024));
    QVERIFY(m_sim.setFault(kCode, "UPDATE", "slow", "4096", 1));
    QVERIFY(m_sim.resetCounters(kCode));
    CUpdateThread thread;
    thread.setTarget(kAddress, path);
    Reports reports;
    connect(&thread, &CUpdateThread::ReportStatus, this, [&reports](int status, int value) {
        reports.append({status, value});
    });
    thread.startUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(reports.contains(Report(CUpdateThread::Progress, 100)), 30000);
    thread.stop();
    QTRY_COMPARE(m_sim.counter(kCode, "firmware_incomplete"), qint64(1));
    QCOMPARE(m_sim.counter(kCode, "firmware_images"), qint64(0));
    QVERIFY(!reports.contains(Report(CUpdateThread::Done, CUpdateThread::kDoneValue)));
}

// The device cuts the data connection after 1 MB of an image larger than every socket
// buffer between the two ends: a failure, reported after the progress up to the cut.
void TestUpdateThread::droppedInTheMiddleOfTheData()
{
    const QString path = m_dir.filePath("dropped.bin");
    QVERIFY(writeFirmware(path, 32 * 1024 * 1024));
    QVERIFY(m_sim.setFault(kCode, "UPDATE", "drop", "1000000", 1));
    QVERIFY(m_sim.resetCounters(kCode));
    CUpdateThread thread;
    thread.setTarget(kAddress, path);
    const Reports reports = runUpdate(thread);
    QVERIFY(reports.size() >= 2);
    QCOMPARE(reports.last(), Report(CUpdateThread::Failed, CUpdateThread::DataNotSent));
    for (int i = 0; i + 1 < reports.size(); ++i)
        QCOMPARE(reports.at(i).first, int(CUpdateThread::Progress));
    QCOMPARE(m_sim.counter(kCode, "data_connections"), qint64(1));
    QCOMPARE(m_sim.counter(kCode, "firmware_images"), qint64(0));
}

QTEST_GUILESS_MAIN(TestUpdateThread)
#include "tst_updatethread.moc"
