// Comparing device copies with local files against the simulator: velkorctl diff's exit
// statuses and listing, and the reader that brings a device copy into memory.
#include "edit/CopyComparison.h"
#include "edit/DeviceCopyReader.h"
#include "journal/TransferJournal.h"
#include "link/CUdiskLink.h"
#include "support/DevSim.h"
#include "support/JournalRead.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Device code the simulator files this device under; m_sim.root(kCode) is the folder that holds
// its copies.
const QString kCode = QStringLiteral("D18");
const QString kIp = QStringLiteral("127.0.18.5");
// Used only by the unreachable row, which expects status 3 and a journal record marked failed.
const QString kNobody = QStringLiteral("127.0.18.99"); // no device listens there

} // namespace

// One simulated device serves every data row of ctlDiff, and the journal count is carried from row
// to row.
class TstCompare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ctlDiff_data();
    void ctlDiff();
    void readerFailure();

private:
    DevSim m_sim;
    QTemporaryDir m_local;
    QTemporaryDir m_data; // velkorctl's data folder, with its journal
    // Journal records seen after the previous row. Each row adds zero or one record, so the count
    // is carried forward and never reset.
    int m_records = 0;
};

// Registers the device and starts the simulator. Then seeds /NC with a text program and a
// five-byte binary file, which the data rows compare against.
void TstCompare::initTestCase()
{
    DevSim::Device device;
    device.code = kCode;
    device.address = kIp;
    m_sim.addDevice(device);
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    QVERIFY(m_local.isValid());
    QVERIFY(QDir().mkpath(m_sim.root(kCode) + QStringLiteral("/NC")));
    QVERIFY(writeFile(m_sim.root(kCode) + QStringLiteral("/NC/O1000.NC"),
                      "%\nO1000\nG0 X0\nF300\nM30\n%\n"));
    // The length is given because the literal holds a NUL at index 2. Without it the array would
    // stop at two bytes.
    QVERIFY(writeFile(m_sim.root(kCode) + QStringLiteral("/NC/PART.BIN"),
                      QByteArray("\x01\x02\0\x03\x04", 5)));
}

// The rows cover the exit statuses the tool is expected to give: 0 same, 1 different, 2 for a path
// that can't be compared, and 3 for an unreachable device.
void TstCompare::ctlDiff_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("devicePath");
    QTest::addColumn<QByteArray>("local"); // empty: LOCALFILE names a folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // a part of standard error

    const QString program = QStringLiteral("/NC/O1000.NC");
    const QByteArray text = "%\nO1000\nG0 X0\nF300\nM30\n%\n";
    QTest::newRow("same") << kIp << program << text << 0 << QByteArray() << QByteArray();
    // A unified diff whose header names the device copy as ip:path and the local copy as LOCAL.
    // ctlDiff replaces LOCAL with the real path. One hunk covers all six lines, and only the F
    // line changes.
    QTest::newRow("different")
        << kIp << program << QByteArray("%\nO1000\nG0 X0\nF250\nM30\n%\n") << 1
        << QByteArray("--- 127.0.18.5:/NC/O1000.NC\n+++ LOCAL\n@@ -1,6 +1,6 @@\n %\n O1000\n"
                      " G0 X0\n-F300\n+F250\n M30\n %\n")
        << QByteArray();
    // The two five-byte arrays differ only in their last byte, index 4. The expected "at byte 4"
    // therefore counts from zero.
    QTest::newRow("binary") << kIp << QStringLiteral("/NC/PART.BIN")
                            << QByteArray("\x01\x02\0\x03\x05", 5) << 1
                            << QByteArray("Binary files 127.0.18.5:/NC/PART.BIN and LOCAL differ "
                                          "at byte 4\n")
                            << QByteArray();
    QTest::newRow("unreachable") << kNobody << program << text << 3 << QByteArray()
                                 << ResultCode::text(ResultCode::NotSent).toUtf8();
    QTest::newRow("no device file")
        << kIp << QStringLiteral("/NC/NONE.NC") << text << 2 << QByteArray()
        << QStringLiteral("velkorctl: diff /NC/NONE.NC: 设备上没有这个文件").toUtf8();
    // An empty local makes ctlDiff pass the temporary folder itself as LOCALFILE.
    QTest::newRow("local folder") << kIp << program << QByteArray() << 2 << QByteArray()
                                  << ResultCode::text(ResultCode::LocalUnreadable).toUtf8();
    // A device path ending in a slash names a folder. The tool answers with status 2 and its usage
    // text.
    QTest::newRow("device folder") << kIp << QStringLiteral("/NC/") << text << 2 << QByteArray()
                                   << QStringLiteral("用法：").toUtf8();
}

// Runs the tool as a child process and checks its exit status, standard output, standard error and
// the journal record it leaves.
void TstCompare::ctlDiff()
{
    QFETCH(QString, ip);
    QFETCH(QString, devicePath);
    QFETCH(QByteArray, local);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    QString localPath = m_local.path();
    // With an empty local, localPath stays the folder path.
    if (!local.isEmpty()) {
        localPath = m_local.filePath(QStringLiteral("local.nc"));
        QVERIFY(writeFile(localPath, local));
    }
    QProcess ctl;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Pointing XDG_DATA_HOME at m_data makes the tool write its journal inside the temporary
    // folder, where readJournal below looks for it.
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
    ctl.setProcessEnvironment(env);
    ctl.start(QStringLiteral(VELKOR_CTL_PATH), {QStringLiteral("diff"), ip, devicePath, localPath});
    QVERIFY(ctl.waitForFinished(60000));
    // Standard error is read once, before the checks, so that every later failure message can show
    // it. A second read would return nothing.
    const QByteArray errors = ctl.readAllStandardError();
    QCOMPARE(ctl.exitStatus(), QProcess::NormalExit);
    QVERIFY2(ctl.exitCode() == status, errors.constData());
    // QByteArray(out) is a copy, so replace() leaves the fetched row data as it was.
    QCOMPARE(ctl.readAllStandardOutput(), QByteArray(out).replace("LOCAL", localPath.toUtf8()));
    // err is a substring to find. The rows with an empty err always pass, because an empty array
    // is contained in any array.
    QVERIFY2(errors.contains(err), errors.constData());

    // Every comparison that reached for the device copy leaves one "compare" record.
    JournalRecordList records;
    readJournal(m_data.filePath(QStringLiteral("tarmeld/VelkorBrowser/journal.sqlite")), &records);
    // Statuses 0, 1 and 3 reached for the device copy. The status 2 rows are expected to add no
    // record.
    const bool recorded = status <= 1 || status == 3;
    QCOMPARE(records.size(), m_records + (recorded ? 1 : 0));
    m_records = records.size();
    if (recorded) {
        const JournalRecord &record = records.constLast();
        QCOMPARE(record.action, JournalRecord::Action::Compare);
        QCOMPARE(record.devicePath, devicePath);
        QCOMPARE(record.localPath, localPath);
        // Only the unreachable row's record is failed.
        QCOMPARE(record.failed(), status == 3);
        // A successful comparison records the outcome text for "same" when the status is 0, and
        // for "different" otherwise.
        if (status <= 1)
            QCOMPARE(record.resultText, CopyComparison::outcomeText(status == 0));
    }
}

// Asks for a file the simulator does not hold.
void TstCompare::readerFailure()
{
    // A device refusal reaches the reader as the code the transfer worker gave up with.
    DeviceCopyReader reader;
    QSignalSpy finished(&reader, &DeviceCopyReader::finished);
    reader.start(kIp, QStringLiteral("/NC/NONE.NC"));
    QVERIFY(finished.wait(30000));
    // The first argument of the first finished emission is a Result, and it must be a failure.
    QVERIFY(finished.constFirst().constFirst().value<Result>().failed());
    // On failure the reader holds no bytes.
    QVERIFY(reader.data().isEmpty());
}

// No widgets are used, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TstCompare)
#include "tst_compare.moc"
