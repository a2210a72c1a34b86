// velkorctl info, ver, format and update against the simulator.
#include "FirmwareFile.h"
#include "catalogue/CUdiskMgr.h"
#include "journal/TransferJournal.h"
#include "link/ContentHash.h"
#include "link/ResultCode.h"
#include "support/DevSim.h"
#include "support/JournalRead.h"
#include "support/ProgramRun.h"
#include "support/TestSettings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <csignal>
#include <sys/stat.h>

namespace {
// U-code of the one simulated device; every fault, counter and value call on the simulator in this
// file is keyed by it.
const QString kCode = QStringLiteral("C7L");
// Loopback address where the simulator serves the device, passed to the tool as its device
// argument.
const QString kAddress = QStringLiteral("127.0.64.5");
} // namespace

// Runs the command-line tool as a child process against the simulator and checks exit codes, both
// output streams and what the simulator counted. initTestCase starts the simulator and writes the
// image fixtures once. init runs before every test function and data row, so faults and counters
// never carry over.
class TestAdminCtl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void run_data();
    void run();
    void updateOtherDevice_data();
    void updateOtherDevice();
    void updateInterrupted();
    void formatInterrupted();

private:
    // Cleared before each test; its path is handed to ProgramRun::run in updateOtherDevice.
    TestSettings m_settings;
    DevSim m_sim;
    // Holds every image fixture for the whole run; the data rows build paths into it.
    QTemporaryDir m_dir;
};

void TestAdminCtl::initTestCase()
{
    // format_delay=0 makes FORMAT answer at once. The key=value entries are what the tool prints:
    // hardware, software and remark reappear in the "ver" row, while wifi, extra, capacity (as
    // total_mb) and signal are checked for the "info" row in run().
    m_sim.addDevice({kCode,
                     "A6",
                     1,
                     kAddress,
                     {"format_delay=0", "hardware=H3", "software=1.10", "remark=mill", "wifi=shop",
                      "extra=x", "signal=71", "capacity=1959"}});
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    // Valid magic and version 124, which the update row expects to be shown as "1.24".
    QVERIFY(writeFirmware(m_dir.filePath("good.bin"), 70000, 0x19870923, 1, 124));
    // Differs from good.bin only in its magic value, so the tool rejects it as not an update
    // image.
    QVERIFY(writeFirmware(m_dir.filePath("bad.bin"), 70000, 0x19670923));
    // More than the socket buffers of both ends hold.
    QVERIFY(writeFirmware(m_dir.filePath("big.bin"), 32 * 1024 * 1024));
    // A FIFO would block a plain open for reading until a writer appears; the FIFO row proves the
    // tool refuses it first.
    QVERIFY(::mkfifo(QFile::encodeName(m_dir.filePath("fifo.bin")).constData(), 0600) == 0);
    // With size 0, every put is skipped because offset + 4 exceeds 0, and writing 0 bytes still
    // equals the size, so this succeeds.
    QVERIFY(writeFirmware(m_dir.filePath("empty.bin"), 0));
    // A directory with an image-like name, for the folder refusal row.
    QVERIFY(QDir().mkpath(m_dir.filePath("folder.bin")));
}

void TestAdminCtl::init()
{
    // Order matters: faults left by a row that never consumed them would fire in the next one, and
    // the FORMAT count compared in run() must start at zero.
    m_settings.clear();
    QVERIFY(m_sim.clearFaults());
    QVERIFY(m_sim.resetCounters());
}

void TestAdminCtl::run_data()
{
    // One row drives one tool run; empty out or err columns mean "not checked".
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("family"); // a fault for this run, or empty
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // the whole standard output, when given
    QTest::addColumn<QString>("err"); // a text the error output contains
    QTest::addColumn<int>("formats"); // FORMAT requests the device received

    const QString good = m_dir.filePath("good.bin");
    // The whole standard output is compared exactly; the fields follow the device settings made in
    // initTestCase.
    QTest::newRow("ver") << QStringList{"ver", kAddress} << QString() << QString() << 0
                         << "hardware: H3\nsoftware: 1.10\nucode: C7L\ntype_code: A6\nremark: "
                            "mill\n"
                         << QString() << 0;
    // Empty out here because run() checks only the first and last lines of info, keyed on this
    // data tag.
    QTest::newRow("info") << QStringList{"info", kAddress} << QString() << QString() << 0
                          << QString() << QString() << 0;
    // The "upper" fault on INFO makes the reply unacceptable to the tool, which exits 1 and names
    // result -4.
    QTest::newRow("info upper OK") << QStringList{"info", kAddress} << "INFO"
                                   << "upper" << 1 << QString() << "获取错误 (-4)" << 0;
    // Exit 2 is a usage error; no FORMAT request reaches the device, so the count stays 0.
    QTest::newRow("format without --yes") << QStringList{"format", kAddress} << QString()
                                          << QString() << 2 << QString() << "--yes" << 0;
    // Exactly one FORMAT request is counted for a confirmed format.
    QTest::newRow("format") << QStringList{"format", kAddress, "--yes"} << QString() << QString()
                            << 0 << "格式化完成。\n"
                            << QString() << 1;
    // The expected SHA-256 is computed from the same file, so the row does not depend on a fixed
    // digest.
    QTest::newRow("update")
        << QStringList{"update", kAddress, "--type", "5", "--file", good} << QString() << QString()
        << 0
        << "type: 无线CF卡(2G版本)\ncurrent: 1.10\nupdate: 1.24\n大小：70000 字节  "
           "SHA-256：" +
               ContentHash::toText(ContentHash::ofFile(good)) +
               "\n设备升级完成。重启目标设备以生效。\n"
        << QString() << 0;
    // The port0 fault fails one update; the message keeps step number 5 before its worded reason.
    QTest::newRow("update port 0")
        << QStringList{"update", kAddress, "--type", "5", "--file", good} << "UPDATE"
        << "port0" << 1 << QString()
        << "升级过程错误：5（通信：接收返回数据超时，可能网速太慢。稍后重试）.重新尝试。" << 0;
    QTest::newRow("update bad image")
        << QStringList{"update", kAddress, "--type", "5", "--file", m_dir.filePath("bad.bin")}
        << QString() << QString() << 1 << QString() << "所选文件不是有效的升级文件。" << 0;
    // Refused before anything is sent, each in its own words; a FIFO does not hang.
    QTest::newRow("update FIFO image")
        << QStringList{"update", kAddress, "--type", "5", "--file", m_dir.filePath("fifo.bin")}
        << QString() << QString() << 1 << QString() << "升级文件不是普通文件" << 0;
    QTest::newRow("update 0-byte image")
        << QStringList{"update", kAddress, "--type", "5", "--file", m_dir.filePath("empty.bin")}
        << QString() << QString() << 1 << QString() << "升级文件是空的（0 字节）。" << 0;
    QTest::newRow("update folder image")
        << QStringList{"update", kAddress, "--type", "5", "--file", m_dir.filePath("folder.bin")}
        << QString() << QString() << 1 << QString() << "升级文件是一个文件夹，不是文件。" << 0;
    // Type 7 takes a different image than the one given; without --force nothing is sent. With
    // --force the tool exits 0 but still warns on standard error.
    QTest::newRow("update type taking another image")
        << QStringList{"update", kAddress, "--type", "7", "--file", good} << QString() << QString()
        << 1 << QString() << "未发送（加 --force" << 0;
    QTest::newRow("update type taking another image, forced")
        << QStringList{"update", kAddress, "--type", "7", "--file", good, "--force"} << QString()
        << QString() << 0 << QString() << "与添加时的类型" << 0;
    // The kind "hold 65536" splits into fault kind "hold" with argument "65536". With the 32 MiB
    // image the transfer stops progressing, and "--timeout 1" makes the tool give up with step 8.
    QTest::newRow("update device stops reading")
        << QStringList{"update",    kAddress, "--type", "5", "--file", m_dir.filePath("big.bin"),
                       "--timeout", "1"}
        << "UPDATE"
        << "hold 65536" << 1 << QString()
        << "升级过程错误：8（通信：传输停滞，数据连接长时间没有进展。稍后重试）" << 0;
    // A zero timeout is refused as a usage error, exit 2, before any file is needed.
    QTest::newRow("update bad timeout")
        << QStringList{"update", kAddress, "--type", "5", "--timeout", "0"} << QString()
        << QString() << 2 << QString() << "--timeout" << 0;
    // Type 255 is refused as an unknown device even without --file.
    QTest::newRow("update type 255")
        << QStringList{"update", kAddress, "--type", "255"} << QString() << QString() << 1
        << QString() << "未知设备。无法更新。" << 0;
}

void TestAdminCtl::run()
{
    QFETCH(QStringList, args);
    QFETCH(QString, family);
    QFETCH(QString, kind);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, formats);
    // kind is split on a space: the first word is the fault kind and the optional second is its
    // argument. value(1) yields an empty argument when there is none, as in "upper".
    if (!family.isEmpty()) {
        const QStringList fault = kind.split(QLatin1Char(' '));
        QVERIFY(m_sim.setFault(kCode, family, fault.first(), fault.value(1).toLatin1(), 1));
    }
    QProcess ctl;
    // The macro supplies the path of the tool binary under test.
    ctl.start(QStringLiteral(VELKOR_CTL_PATH), args);
    // The 30 s cap turns a hang, for example on the FIFO, into a failure rather than a stuck test.
    QVERIFY(ctl.waitForFinished(30000));
    const QString stdOut = QString::fromUtf8(ctl.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(ctl.readAllStandardError());
    // Standard error is the failure message, so a wrong exit code shows the tool's own words.
    QVERIFY2(ctl.exitCode() == exitCode, qPrintable(stdErr));
    // The info output has variable lines between its fixed head and tail, so only those two are
    // checked.
    if (QByteArray(QTest::currentDataTag()) == "info") {
        QVERIFY2(stdOut.startsWith("ip: " + kAddress + "\nwifi: shop\nextra: x\ntotal_mb: 1959\n"),
                 qPrintable(stdOut));
        QVERIFY(stdOut.endsWith("\nsignal: 71\n"));
    } else if (!out.isEmpty()) {
        QCOMPARE(stdOut, out);
    }
    QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
    // Progress is drawn on a terminal only; here standard error is a pipe.
    QVERIFY2(!stdErr.contains(QLatin1Char('\r')), qPrintable(stdErr));
    // The simulator's FORMAT counter proves whether a format request was actually sent: 1 for the
    // "format" row, 0 elsewhere.
    QCOMPARE(m_sim.counter(kCode, "FORMAT"), qint64(formats));
}

void TestAdminCtl::updateOtherDevice_data()
{
    QTest::addColumn<QString>("device"); // as given on the command line
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("err");

    // The refusal names the address, the U-code that answered (C7L) and the one the catalogue
    // holds (Q1Q).
    const QString other = QStringLiteral("位于 %1 的设备是 C7L，不是 Q1Q。").arg(kAddress);
    QTest::newRow("by address") << kAddress << QStringList() << other;
    QTest::newRow("by address, forced") << kAddress << QStringList{"--force"} << other;
    // "Mill" is resolved through the name set with setDeviceName below.
    QTest::newRow("by name") << "Mill" << QStringList() << other;
}

// Another device answers where the catalogue has Q1Q: the same words as every other command,
// exit 1, and no byte of the image sent.
void TestAdminCtl::updateOtherDevice()
{
    QFETCH(QString, device);
    QFETCH(QStringList, options);
    QFETCH(QString, err);
    // A catalogue entry is made for Q1Q at the simulator's address, where the device answers as
    // C7L.
    CUdiskMgr manager;
    QCOMPARE(manager.addDevice(kAddress, QStringLiteral("Q1Q"), QStringLiteral("A6"), true, false),
             0);
    // The first catalogue entry is named; settings are cleared in init, so that entry should be
    // the one just added.
    QVERIFY(manager.setDeviceName(manager.loadCatalogue().first().uid, QStringLiteral("Mill")));
    // The settings path is passed so that the child reads the same settings as this test.
    const ProgramRun result = ProgramRun::run(
        QStringLiteral(VELKOR_CTL_PATH),
        QStringList{"update", device, "--type", "5", "--file", m_dir.filePath("good.bin")} +
            options,
        m_settings.path());
    QVERIFY2(result.exitCode == 1, qPrintable(result.err));
    QVERIFY2(result.err.contains(err), qPrintable(result.err));
    QVERIFY(!result.out.contains("设备升级完成"));
    // Both counters stay 0: no UPDATE request was made and the simulator stored no image.
    QCOMPARE(m_sim.counter(kCode, "UPDATE"), qint64(0));
    QCOMPARE(m_sim.counter(kCode, "firmware_images"), qint64(0));
}

// Ctrl-C stops an update that waits on a silent device, says what that means, and exits 130.
void TestAdminCtl::updateInterrupted()
{
    // A hold fault with argument 0 makes the device take no data, so the update waits
    // indefinitely.
    QVERIFY(m_sim.setFault(kCode, "UPDATE", "hold", "0", 1));
    // Counters are reset after the fault is set, so data_connections counts only this run.
    QVERIFY(m_sim.resetCounters(kCode));
    QProcess ctl;
    ctl.start(QStringLiteral(VELKOR_CTL_PATH),
              {"update", kAddress, "--type", "5", "--file", m_dir.filePath("good.bin")});
    // SIGINT is sent only once a data connection exists, so it lands mid-transfer rather than
    // before the update starts.
    QTRY_VERIFY(m_sim.counter(kCode, "data_connections") > 0);
    ::kill(pid_t(ctl.processId()), SIGINT);
    QVERIFY(ctl.waitForFinished(30000));
    // A normal exit with code 130 means the tool caught the signal and ended itself instead of
    // being killed by it.
    QCOMPARE(ctl.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ctl.exitCode(), 130);
    const QString stdErr = QString::fromUtf8(ctl.readAllStandardError());
    QVERIFY2(stdErr.contains("velkorctl: update: 已中断：更新已停止。设备可能需要重新更新。\n"),
             qPrintable(stdErr));
    QVERIFY(!QString::fromUtf8(ctl.readAllStandardOutput()).contains("设备升级完成"));
}

void TestAdminCtl::formatInterrupted()
{
    // Ctrl-C while the card head formats: velkorctl waits for its answer and journals it.
    QVERIFY(m_sim.setFault(kCode, "FORMAT", "delay", "1500", 1));
    QVERIFY(m_sim.resetCounters(kCode));
    QProcess ctl;
    ctl.start(QStringLiteral(VELKOR_CTL_PATH), {"format", kAddress, "--yes"});
    // Waits until the device has the FORMAT request, so SIGINT arrives during the 1500 ms delay.
    QTRY_COMPARE(m_sim.counter(kCode, "FORMAT"), qint64(1));
    ::kill(pid_t(ctl.processId()), SIGINT);
    QVERIFY(ctl.waitForFinished(30000));
    QCOMPARE(ctl.exitStatus(), QProcess::NormalExit);
    // Exit 0 and the completion text: the interrupt does not abandon a format already in progress.
    QCOMPARE(ctl.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(ctl.readAllStandardOutput()), QString("格式化完成。\n"));
    const QString stdErr = QString::fromUtf8(ctl.readAllStandardError());
    QVERIFY2(stdErr.contains("卡头正在格式化"), qPrintable(stdErr));

    JournalRecordList records;
    // The journal is read from the data folder under XDG_DATA_HOME in the test environment.
    QVERIFY(readJournal(qEnvironmentVariable("XDG_DATA_HOME") +
                            QStringLiteral("/tarmeld/VelkorBrowser/journal.sqlite"),
                        &records));
    // One record: begun, then done in its place.
    QVERIFY(!records.isEmpty());
    // No record is still marked Begun, so the begun entry was completed rather than left behind.
    QVERIFY(std::none_of(records.cbegin(), records.cend(), [](const JournalRecord &record) {
        return record.resultCode == ResultCode::Begun;
    }));
    QCOMPARE(records.last().action, JournalRecord::Action::Format);
    QCOMPARE(records.last().resultCode, 0);
}

// No widgets are used, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestAdminCtl)
#include "tst_adminctl.moc"
