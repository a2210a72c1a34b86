// The sync loop against simulated devices: what each cycle uploads, leaves alone and deletes,
// what it logs, and how it ends.
#include "support/DevSim.h"
#include "support/DeviceMarker.h"
#include "support/JournalRead.h"
#include "support/ResultText.h"
#include "support/TestFiles.h"

#include "catalogue/UdiskDevDef.h"
#include "journal/DeviceCopies.h"
#include "journal/TransferJournal.h"
#include "link/ContentHash.h"
#include "link/ResultCode.h"
#include "sync/CSyncThread.h"
#include "sync/SyncPreview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QString kOnlineA = QStringLiteral(">>在线。");
// On the test network's link, but nobody answers there: connecting takes the full time-out.
const QString kSilentIp = QStringLiteral("10.88.0.2");

// The U-code of the simulated device at 127.0.0.7N (SYA for N = 1 ...); K7P elsewhere.
QString codeAt(const QString &ip)
{
    const QString prefix = QStringLiteral("127.0.0.7");
    if (ip.size() == prefix.size() + 1 && ip.startsWith(prefix))
        return QStringLiteral("SY") + QChar('A' + ip.back().digitValue() - 1);
    return QStringLiteral("K7P");
}

// The catalogue's record of the device at ip.
UdiskDevDef device(const QString &ip, const QString &code = QString())
{
    UdiskDevDef d;
    d.name = QStringLiteral("dev");
    d.udiskUid = code.isEmpty() ? codeAt(ip) : code;
    d.isStatic = true;
    d.ip = ip;
    return d;
}

// A local file last changed an hour ago: its time tells that it did not change since.
bool age(const QString &path, int minutes = 60)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes),
                            QFileDevice::FileModificationTime);
}

bool makeSparse(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// The monitor's log lines, gathered on the test's thread: queued from a running thread,
// direct when a cycle runs on the test's thread itself.
class Log : public QObject
{
public:
    explicit Log(CSyncThread *thread)
    {
        connect(thread, &CSyncThread::SendInfo, this,
                [this](const QString &line) { m_lines << line; });
    }
    QStringList lines()
    {
        QCoreApplication::sendPostedEvents(this);
        return m_lines;
    }

private:
    QStringList m_lines;
};

// The lines about single files ("同步：[NAME]…"), without the device address that a lane
// puts before them.
QStringList fileLines(const QStringList &lines)
{
    static const QRegularExpression address(QStringLiteral("^[0-9.]+>>"));
    QStringList files;
    for (QString line : lines) {
        if (line.contains(QStringLiteral("同步：[")))
            files << line.remove(address);
    }
    return files;
}

// The lines that name the device at ip, in order, without the address a lane puts first.
QStringList deviceLines(const QStringList &lines, const QString &ip)
{
    QStringList mine;
    for (const QString &line : lines) {
        if (line.startsWith(ip + QStringLiteral(">>")))
            mine << line.mid(ip.size() + 2);
        else if (line.contains(ip))
            mine << line;
    }
    return mine;
}

QString summaryOf(const QString &ip, int uploaded, int deleted, int failed,
                  const QString &code = QString())
{
    return QStringLiteral("同步：U码 %1（%2）：上传 %3 个，删除 %4 个，失败 %5 个。")
        .arg(code.isEmpty() ? codeAt(ip) : code, ip, QString::number(uploaded),
             QString::number(deleted), QString::number(failed));
}

// Every line of a cycle's lanes names exactly one of the devices, and each device's last line
// is its summary.
void checkLaneLines(const QStringList &lines, const QStringList &ips)
{
    const int first = lines.indexOf(QRegularExpression(QStringLiteral("^目录：.*个文件。$"))) + 1;
    int end = lines.lastIndexOf(QStringLiteral("上面为本轮次的记录。"));
    if (end < first)
        end = lines.lastIndexOf(QStringLiteral("用户终止了监视。"));
    QVERIFY2(first > 0 && end > first, qPrintable(lines.join(QLatin1Char('\n'))));
    for (const QString &line : lines.mid(first, end - first)) {
        int named = 0;
        for (const QString &ip : ips)
            named += line.contains(ip) ? 1 : 0;
        QVERIFY2(named == 1, qPrintable(line));
    }
    for (const QString &ip : ips) {
        const QStringList mine = deviceLines(lines.mid(first, end - first), ip);
        QVERIFY2(!mine.isEmpty() && mine.last().startsWith(QStringLiteral("同步：U码 ")),
                 qPrintable(ip + QLatin1Char(' ') + mine.join(QLatin1Char('\n'))));
        QCOMPARE(mine.filter(QStringLiteral("同步：U码 ")).size(), 1);
    }
}

// Names of the files directly in a folder.
QStringList fileNames(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
}

// Shortens the local file once the device has handed out the data port.
class ShrinkingSync : public CSyncThread
{
protected:
    Result requestUploadPort(const QString &ip, const QString &localPath,
                             const QString &devicePath) override
    {
        const Result port = CSyncThread::requestUploadPort(ip, localPath, devicePath);
        QFile(localPath).resize(1500);
        return port;
    }
};

// A local file that opens and has a size but whose every read fails, as a file locked by
// another program or on a failing disk.
class UnreadableFile : public QIODevice
{
public:
    explicit UnreadableFile(qint64 size) : m_size(size) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_size;
};

class UnreadableSync : public CSyncThread
{
protected:
    std::unique_ptr<QIODevice> openLocalFile(const QString &localPath, int *) override
    {
        return std::make_unique<UnreadableFile>(QFileInfo(localPath).size());
    }
};

// Counts the local files it hashes.
class CountingSync : public CSyncThread
{
public:
    int hashed = 0;

protected:
    QByteArray hashLocalFile(const QString &localPath) override
    {
        ++hashed;
        return CSyncThread::hashLocalFile(localPath);
    }
};

const QString kConfigV1 = QStringLiteral("F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.V1");
const QString kConfigV2 = QStringLiteral("F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.V2");

} // namespace

class tst_SyncThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void wrongDeviceAtAddress_data();
    void wrongDeviceAtAddress();
    void endsByItself_data();
    void endsByItself();
    void cycle();
    void fatDeviceMatchesAnyCase();
    void localNamesDifferingInCase();
    void deviceOwnFilesAndHiddenFilesStay();
    void percentInNames();
    void unreachableDeviceDelaysNobody();
    void lanesBoundTheDevicesAtOnce_data();
    void lanesBoundTheDevicesAtOnce();
    void aPausingDeviceLetsTheNextOneIn();
    void failedUploadIsReportedAndNextFollows();
    void emptiedFolderDeletesNothing();
    void largeFilesCompareUnsigned();
    void localFileRefused_data();
    void localFileRefused();
    void localFileShrinksWhileSent();
    void unreadableLocalFileLeavesDeviceCopy();
    void truncatingDeviceIsCaught();
    void sameSizeEditReachesEveryDevice();
    void flippedByteIsCaught();
    void fifoIsListedAsFailed();
    void cyclesRepeatUntilStopped();
    void stopEndsEveryLane();
    void confirmedDeletionsOnly();
    void laterCyclesChangeOnlyTheMirrorsCopies();
    void deletionsHeld_data();
    void deletionsHeld();
    void halfWrittenFileWaits();
    void stalePreviewChangesNothingNew();
    void editKeepingSizeAndTimeIsCaught_data();
    void editKeepingSizeAndTimeIsCaught();
    void previewRefusesWhatTheCycleRefuses();
    void twoFoldersOnOneDevice();

private:
    QString ipA() const { return m_sim.address(QStringLiteral("SYA")); }
    QString ipB() const { return m_sim.address(QStringLiteral("SYB")); }
    QString ipC() const { return m_sim.address(QStringLiteral("SYC")); }
    QString ipD() const { return m_sim.address(QStringLiteral("SYD")); }
    QString rootA() const { return m_sim.root(QStringLiteral("SYA")); }
    QString rootB() const { return m_sim.root(QStringLiteral("SYB")); }
    QString rootC() const { return m_sim.root(QStringLiteral("SYC")); }
    QString rootD() const { return m_sim.root(QStringLiteral("SYD")); }
    qint64 requests(const char *code, const char *family)
    {
        return m_sim.counter(QLatin1String(code), QLatin1String(family));
    }
    QString folder() const { return m_local->path() + QLatin1Char('/'); }

    DevSim m_sim;
    std::unique_ptr<QTemporaryDir> m_local;
};

void tst_SyncThread::initTestCase()
{
    for (const char *code : {"SYA", "SYB", "SYC", "SYD"}) {
        DevSim::Device d;
        d.code = QLatin1String(code);
        d.mode = 1;
        d.address = QStringLiteral("127.0.0.7%1").arg(code[2] - 'A' + 1);
        // The storage of A and B is FAT; C tells names apart by case.
        if (code[2] != 'C')
            d.extras << QStringLiteral("nocase");
        m_sim.addDevice(d);
    }
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void tst_SyncThread::init()
{
    m_local = std::make_unique<QTemporaryDir>();
    // What the devices received is kept in the journal's database: a fresh one per test.
    TransferJournal::setDefaultPath(m_local->filePath(QStringLiteral(".journal.sqlite")));
    for (const QString &root : {rootA(), rootB(), rootC(), rootD()}) {
        QDir(root).removeRecursively();
        QDir().mkpath(root);
    }
    m_sim.clearFaults();
    m_sim.resetCounters();
}

void tst_SyncThread::endsByItself_data()
{
    QTest::addColumn<bool>("withDevice");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no device") << false << true
                               << QStringList{QStringLiteral("监视模块正在工作。"),
                                              QStringLiteral("没有设备，停止。")};
    QTest::newRow("no folder") << true << false
                               << QStringList{QStringLiteral("监视模块正在工作。"),
                                              QStringLiteral("下面为本轮次的记录。"),
                                              QStringLiteral("指定的目录无法打开，停止。")};
}

void tst_SyncThread::endsByItself()
{
    QFETCH(bool, withDevice);
    QFETCH(bool, folderExists);
    QFETCH(QStringList, expected);

    CSyncThread thread;
    Log log(&thread);
    QVector<UdiskDevDef> devices;
    if (withDevice)
        devices << device(ipA());
    thread.setJob(devices, folderExists ? folder() : folder() + QStringLiteral("gone/"));
    thread.start();
    QVERIFY(thread.wait(10000));
    QCOMPARE(log.lines(), expected);
    QCOMPARE(m_sim.counter(QStringLiteral("SYA"), QStringLiteral("DIR")), 0);
}

void tst_SyncThread::cycle()
{
    // Local folder: a file the device holds with the same size (other bytes, other date),
    // one it holds with another size, two programs without a dot (one of them held with the
    // same size too), an empty file and a subfolder that must stay local. Content decides:
    // both same-size files are read back once and sent, as their bytes differ.
    QVERIFY(writeFile(folder() + QStringLiteral("SAME.NC"), "abcde"));
    QVERIFY(writeFile(folder() + QStringLiteral("DIFF.NC"), "0123456789"));
    QVERIFY(writeFile(folder() + QStringLiteral("O1234"), QByteArray(3000, 'p')));
    QVERIFY(writeFile(folder() + QStringLiteral("O5555"), "same5"));
    QVERIFY(writeFile(folder() + QStringLiteral("EMPTY.NC"), QByteArray()));
    QVERIFY(writeFile(folder() + QStringLiteral("SUB/INNER.NC"), "inner"));

    QVERIFY(writeFile(rootA() + QStringLiteral("/SAME.NC"), "ABCDE"));
    {
        QFile old(rootA() + QStringLiteral("/SAME.NC"));
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)),
                                QFileDevice::FileModificationTime));
    }
    QVERIFY(writeFile(rootA() + QStringLiteral("/DIFF.NC"), "old"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/O5555"), "SAME5"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/GONE.NC"), "gone"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/O9999"), "gone"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/KEEP/K.NC"), "keep"));

    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA()), device(ipB())}, folder());
    const CSyncThread::CycleSummary summary = thread.runSingleCycle();

    QVERIFY(summary.clean());
    QCOMPARE(summary.filesScanned, 5);
    QCOMPARE(summary.devicesReached, 2);
    QCOMPARE(summary.filesUploaded, 5 + 5);

    // Device A: uploads, then the one deletion request, then its summary.
    const QStringList lines = log.lines();
    QCOMPARE(
        lines.mid(0, 3),
        QStringList({QStringLiteral("监视模块正在工作。"), QStringLiteral("下面为本轮次的记录。"),
                     QStringLiteral("目录：%1下共：5个文件。").arg(folder())}));
    QCOMPARE(lines.last(), QStringLiteral("上面为本轮次的记录。"));
    checkLaneLines(lines, {ipA(), ipB()});
    QStringList deviceA = deviceLines(lines, ipA());
    QCOMPARE(deviceA.takeFirst(), QStringLiteral("在线。"));
    QCOMPARE(deviceA.takeLast(), summaryOf(ipA(), 5, 2, 0));
    QCOMPARE(deviceA.takeLast(), QStringLiteral("同步 >> U盘文件移除完成。"));
    // Every file deleted is named, with its device.
    QCOMPARE(deviceA.takeLast(), QStringLiteral("同步：[O9999]已从%1删除。").arg(ipA()));
    QCOMPARE(deviceA.takeLast(), QStringLiteral("同步：[GONE.NC]已从%1删除。").arg(ipA()));
    deviceA.sort();
    QCOMPARE(deviceA,
             QStringList(
                 {QStringLiteral("同步：[DIFF.NC]成功。"), QStringLiteral("同步：[EMPTY.NC]成功。"),
                  QStringLiteral("同步：[O1234]成功。"), QStringLiteral("同步：[O5555]成功。"),
                  QStringLiteral("同步：[SAME.NC]成功。")}));
    // Device B held nothing: five uploads, nothing to delete.
    const QStringList deviceB = deviceLines(lines, ipB());
    QCOMPARE(deviceB.filter(QStringLiteral("成功。")).size(), 5);
    QVERIFY(deviceB.filter(QStringLiteral("移除")).isEmpty());
    QCOMPARE(deviceB.last(), summaryOf(ipB(), 5, 0, 0));

    QCOMPARE(fileNames(rootA()), QStringList({QStringLiteral("DIFF.NC"), QStringLiteral("EMPTY.NC"),
                                              QStringLiteral("O1234"), QStringLiteral("O5555"),
                                              QStringLiteral("SAME.NC")}));
    QCOMPARE(readFile(rootA() + QStringLiteral("/SAME.NC")), QByteArray("abcde"));
    QCOMPARE(readFile(rootA() + QStringLiteral("/O5555")), QByteArray("same5"));
    QCOMPARE(readFile(rootA() + QStringLiteral("/DIFF.NC")), QByteArray("0123456789"));
    QCOMPARE(readFile(rootA() + QStringLiteral("/O1234")), QByteArray(3000, 'p'));
    QCOMPARE(QFileInfo(rootA() + QStringLiteral("/EMPTY.NC")).size(), 0);
    QCOMPARE(readFile(rootA() + QStringLiteral("/KEEP/K.NC")), QByteArray("keep"));
    QVERIFY(!QFileInfo::exists(rootA() + QStringLiteral("/SUB")));
    QVERIFY(!QFileInfo::exists(rootB() + QStringLiteral("/SUB")));
    QCOMPARE(fileNames(rootB()), QStringList({QStringLiteral("DIFF.NC"), QStringLiteral("EMPTY.NC"),
                                              QStringLiteral("O1234"), QStringLiteral("O5555"),
                                              QStringLiteral("SAME.NC")}));
    // Read back: the two same-size copies of A once before, every upload with data after.
    QCOMPARE(requests("SYA", "NF"), 5);
    QCOMPARE(requests("SYA", "RF"), 2 + 5);
    QCOMPARE(requests("SYB", "RF"), 5);
    // The empty file goes without a data connection, and comes back without one.
    QCOMPARE(requests("SYA", "data_connections"), 4 + 2 + 4);
    QCOMPARE(requests("SYA", "DEL"), 1);
    const QByteArray del = m_sim.lastRequest(QStringLiteral("SYA"), QStringLiteral("DEL"));
    QVERIFY(del.contains("\n/GONE.NC\n"));
    QVERIFY(del.contains("\n/O9999\n"));
    QCOMPARE(del.count('\n'), 3);
}

void tst_SyncThread::fatDeviceMatchesAnyCase()
{
    QVERIFY(writeFile(folder() + QStringLiteral("o1234.nc"), "new program"));
    QVERIFY(writeFile(folder() + QStringLiteral("P2.NC"), "same"));
    QVERIFY(writeFile(folder() + QStringLiteral("P3.NC"), "kept"));
    QVERIFY(writeFile(folder() + QStringLiteral("Fresh.nc"), "fresh"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/O1234.NC"), "old"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/p2.nc"), "SAME"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/p3.nc"), "kept"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/GONE.NC"), "gone"));

    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    const CSyncThread::CycleSummary first = thread.runSingleCycle();
    QVERIFY(first.clean());
    QCOMPARE(first.filesUploaded, 3);
    QStringList sent = fileLines(log.lines()).filter(QStringLiteral("成功。"));
    sent.sort();
    QCOMPARE(sent, QStringList({QStringLiteral("同步：[Fresh.nc]成功。"),
                                QStringLiteral("同步：[P2.NC]成功。"),
                                QStringLiteral("同步：[o1234.nc]成功。")}));
    QCOMPARE(fileLines(log.lines()).filter(QStringLiteral("删除。")),
             QStringList{QStringLiteral("同步：[GONE.NC]已从%1删除。").arg(ipA())});
    // Written over the existing names; a new file keeps its local case; the same content
    // stays as it is; only GONE.NC went.
    QCOMPARE(fileNames(rootA()),
             QStringList({QStringLiteral("Fresh.nc"), QStringLiteral("O1234.NC"),
                          QStringLiteral("p2.nc"), QStringLiteral("p3.nc")}));
    QCOMPARE(readFile(rootA() + QStringLiteral("/O1234.NC")), QByteArray("new program"));
    QCOMPARE(readFile(rootA() + QStringLiteral("/p2.nc")), QByteArray("same"));
    QCOMPARE(m_sim.lastRequest(QStringLiteral("SYA"), QStringLiteral("DEL")),
             QByteArray("#DEL,0000000009\n/GONE.NC\n*"));

    // The second cycle over unchanged files sends, reads and deletes nothing.
    QVERIFY(m_sim.resetCounters(QStringLiteral("SYA")));
    const int linesBefore = log.lines().size();
    const CSyncThread::CycleSummary second = thread.runSingleCycle();
    QVERIFY(second.clean());
    QCOMPARE(second.filesUploaded, 0);
    QVERIFY(fileLines(log.lines().mid(linesBefore)).isEmpty());
    QCOMPARE(requests("SYA", "NF"), 0);
    QCOMPARE(requests("SYA", "RF"), 0);
    QCOMPARE(requests("SYA", "DEL"), 0);
}

void tst_SyncThread::localNamesDifferingInCase()
{
    // A FAT device holds one file for both: the first in plain order is sent, the other is
    // reported every cycle, and neither is sent twice nor deleted.
    QVERIFY(writeFile(folder() + QStringLiteral("Q1.NC"), "upper"));
    QVERIFY(writeFile(folder() + QStringLiteral("q1.nc"), "lower case"));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    for (int cycle = 0; cycle < 2; ++cycle) {
        const CSyncThread::CycleSummary summary = thread.runSingleCycle();
        QVERIFY(summary.completed);
        QCOMPARE(summary.filesFailed, 1);
        QCOMPARE(summary.filesUploaded, cycle == 0 ? 1 : 0);
    }
    const QStringList lines = fileLines(log.lines());
    QCOMPARE(lines.filter(QStringLiteral("[Q1.NC]成功")).size(), 1);
    QCOMPARE(lines
                 .filter(QStringLiteral("同步：[q1.nc]失败，原因：%1。")
                             .arg(ResultCode::withReason(CSyncThread::kNameClash,
                                                         ResultCode::NameClash)))
                 .size(),
             2);
    QCOMPARE(fileNames(rootA()), QStringList{QStringLiteral("Q1.NC")});
    QCOMPARE(readFile(rootA() + QStringLiteral("/Q1.NC")), QByteArray("upper"));
    QCOMPARE(m_sim.counter(QStringLiteral("SYA"), QStringLiteral("DEL")), 0);
}

void tst_SyncThread::deviceOwnFilesAndHiddenFilesStay()
{
    // The device's configuration files and hidden files are no part of the mirror.
    QVERIFY(writeFile(rootA() + QLatin1Char('/') + kConfigV1, "device config 1"));
    QVERIFY(writeFile(rootA() + QLatin1Char('/') + kConfigV2, "device config 2"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/.hidden"), "device"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/OLD.NC"), "old"));
    // A local copy of a configuration file (other case, other size) is not sent either.
    QVERIFY(writeFile(folder() + kConfigV1.toLower(), "a local copy"));
    for (const char *name : {".O1.NC.swp", ".#O1.NC", "O1.NC~", "#O1.NC#", "~$O1.NC", ".hidden"})
        QVERIFY(writeFile(folder() + QLatin1String(name), "editor"));
    QVERIFY(writeFile(folder() + QStringLiteral("O1.NC"), "program"));

    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    // The device's one old program may go: more than half of its files.
    thread.setMaxDeletions(1);
    QVERIFY(thread.runSingleCycle().clean());

    QVERIFY(log.lines().contains(QStringLiteral("目录：%1下共：1个文件。").arg(folder())));
    QCOMPARE(fileLines(log.lines()),
             (QStringList{QStringLiteral("同步：[O1.NC]成功。"),
                          QStringLiteral("同步：[OLD.NC]已从%1删除。").arg(ipA())}));
    QCOMPARE(m_sim.counter(QStringLiteral("SYA"), QStringLiteral("NF")), 1);
    QCOMPARE(m_sim.lastRequest(QStringLiteral("SYA"), QStringLiteral("DEL")),
             QByteArray("#DEL,0000000008\n/OLD.NC\n*"));
    QCOMPARE(fileNames(rootA()), QStringList({QStringLiteral(".hidden"), kConfigV1, kConfigV2,
                                              QStringLiteral("O1.NC")}));
    QCOMPARE(readFile(rootA() + QLatin1Char('/') + kConfigV1), QByteArray("device config 1"));
    QCOMPARE(readFile(rootA() + QLatin1Char('/') + kConfigV2), QByteArray("device config 2"));
}

void tst_SyncThread::percentInNames()
{
    // Percent signs of a folder or file name stay as they are in the log.
    const QString local = folder() + QStringLiteral("100%1/");
    QVERIFY(writeFile(local + QStringLiteral("O%1%2.NC"), "program"));
    QVERIFY(m_sim.setFault(QStringLiteral("SYA"), QStringLiteral("NF"), QStringLiteral("refuse"),
                           QByteArray(), 1));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, local);
    thread.runSingleCycle();
    const QStringList lines = log.lines();
    QVERIFY(lines.contains(QStringLiteral("目录：%1下共：1个文件。").arg(local)));
    QCOMPARE(fileLines(lines),
             QStringList{QStringLiteral("同步：[O%1%2.NC]失败，原因：") +
                         ResultCode::withReason(-5, ResultCode::NotSent) + QStringLiteral("。")});
}

// Every device has a lane of its own: the good devices are served while the one that never
// answers still waits for its connection (first in the list, it would hold them all up if
// the devices took turns), and each gets its file and its summary.
void tst_SyncThread::unreachableDeviceDelaysNobody()
{
    QVERIFY(writeFile(folder() + QStringLiteral("P1.NC"), "p1"));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(kSilentIp), device(ipA()), device(ipB()), device(ipC())}, folder());
    const CSyncThread::CycleSummary summary = thread.runSingleCycle();

    QVERIFY(summary.completed);
    QVERIFY(!summary.clean());
    QCOMPARE(summary.devicesUnreachable, 1);
    QCOMPARE(summary.devicesReached, 3);
    QCOMPARE(summary.filesUploaded, 3);
    const QStringList lines = log.lines();
    checkLaneLines(lines, {kSilentIp, ipA(), ipB(), ipC()});
    QCOMPARE(
        deviceLines(lines, kSilentIp),
        (QStringList{QStringLiteral("错误！原因为：网络通信超时。"),
                     QStringLiteral("同步：U码 K7P（%1）：无法读取设备上的文件，本轮次没有同步。")
                         .arg(kSilentIp)}));
    // Reached before the silent device's time-out (2.2 s), however slow the build: how long
    // their uploads take is no part of it.
    const int silent = lines.indexOf(kSilentIp + QStringLiteral(">>错误！原因为：网络通信超时。"));
    for (const QString &ip : {ipA(), ipB(), ipC()}) {
        const int reached = lines.indexOf(ip + QStringLiteral(">>在线。"));
        QVERIFY2(reached >= 0 && reached < silent, qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(summaryOf(ip, 1, 0, 0)));
    }
    for (const QString &root : {rootA(), rootB(), rootC()})
        QCOMPARE(readFile(root + QStringLiteral("/P1.NC")), QByteArray("p1"));
}

// No more devices are asked at once than the cycle has lanes; each answers its listing late,
// so that lanes working side by side overlap at the simulator.
void tst_SyncThread::lanesBoundTheDevicesAtOnce_data()
{
    QTest::addColumn<int>("lanes");
    QTest::newRow("one lane") << 1;
    QTest::newRow("two lanes") << 2;
    QTest::newRow("a lane each") << 4;
}

void tst_SyncThread::lanesBoundTheDevicesAtOnce()
{
    QFETCH(int, lanes);
    QVERIFY(writeFile(folder() + QStringLiteral("P1.NC"), "p1"));
    for (const char *code : {"SYA", "SYB", "SYC", "SYD"})
        QVERIFY(m_sim.setFault(QLatin1String(code), QStringLiteral("DIR"), QStringLiteral("delay"),
                               "600", 1));
    QVERIFY(m_sim.resetCounters());
    CSyncThread thread;
    thread.setJob({device(ipA()), device(ipB()), device(ipC()), device(ipD())}, folder());
    thread.setLanes(lanes);
    const CSyncThread::CycleSummary summary = thread.runSingleCycle();
    QVERIFY(summary.clean());
    QCOMPARE(summary.filesUploaded, 4);
    QCOMPARE(m_sim.busyDevicesPeak(), lanes);
}

// With one device talked to at a time, the second device is reached while the first waits
// out the pause after its files, not only once the first is done.
void tst_SyncThread::aPausingDeviceLetsTheNextOneIn()
{
    for (const char *name : {"O1001", "O1002", "O1003"})
        QVERIFY(writeFile(folder() + QLatin1String(name), name));
    QVERIFY(m_sim.resetCounters());
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA()), device(ipB())}, folder());
    thread.setLanes(1);
    const CSyncThread::CycleSummary summary = thread.runSingleCycle();
    QVERIFY(summary.clean());
    QCOMPARE(summary.filesUploaded, 6);
    QCOMPARE(m_sim.busyDevicesPeak(), 1);
    const QStringList lines = log.lines();
    const int secondOnline = lines.indexOf(ipB() + QStringLiteral(">>在线。"));
    const int firstDone = lines.indexOf(summaryOf(ipA(), 3, 0, 0));
    QVERIFY2(secondOnline >= 0 && firstDone > secondOnline,
             qPrintable(lines.join(QLatin1Char('\n'))));
}

void tst_SyncThread::failedUploadIsReportedAndNextFollows()
{
    QVERIFY(writeFile(folder() + QStringLiteral("O1001"), "first"));
    QVERIFY(writeFile(folder() + QStringLiteral("O1002"), "second"));
    // The first data port has nobody listening.
    QVERIFY(m_sim.setFault(QStringLiteral("SYA"), QStringLiteral("NF"), QStringLiteral("refuse"),
                           QByteArray(), 1));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    const CSyncThread::CycleSummary summary = thread.runSingleCycle();

    QVERIFY(summary.completed);
    QCOMPARE(summary.filesFailed, 1);
    QCOMPARE(summary.filesUploaded, 1);
    const QStringList lines = log.lines();
    // The number the log has always shown, then the reason in words.
    QCOMPARE(lines
                 .filter(QStringLiteral("]失败，原因：-5（%1）。")
                             .arg(ResultCode::text(ResultCode::NotSent)))
                 .size(),
             1);
    QCOMPARE(lines.filter(QStringLiteral("成功。")).size(), 1);
    QCOMPARE(lines.last(), QStringLiteral("上面为本轮次的记录。"));
}

void tst_SyncThread::emptiedFolderDeletesNothing()
{
    QVERIFY(writeFile(rootA() + QStringLiteral("/O1234"), "program"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/P2.NC"), "program"));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    QVERIFY(thread.runSingleCycle().clean());

    QCOMPARE(
        log.lines(),
        QStringList({QStringLiteral("监视模块正在工作。"), QStringLiteral("下面为本轮次的记录。"),
                     QStringLiteral("目录：%1下共：0个文件。").arg(folder()),
                     QStringLiteral("目录中没有找到任何文件，本轮次不删除U盘上的文件。"),
                     ipA() + kOnlineA, summaryOf(ipA(), 0, 0, 0),
                     QStringLiteral("上面为本轮次的记录。")}));
    QCOMPARE(fileNames(rootA()), QStringList({QStringLiteral("O1234"), QStringLiteral("P2.NC")}));
    QCOMPARE(m_sim.counter(QStringLiteral("SYA"), QStringLiteral("DEL")), 0);
}

void tst_SyncThread::largeFilesCompareUnsigned()
{
    // 3 GiB on both sides: the size does not fit a signed 32-bit number. The device is known
    // to have received this very file, unchanged since: nothing is hashed, read or sent.
    const qint64 size = 3LL * 1024 * 1024 * 1024;
    QVERIFY(makeSparse(folder() + QStringLiteral("BIG.BIN"), size));
    QVERIFY(makeSparse(rootA() + QStringLiteral("/BIG.BIN"), size));
    DeviceCopies::Received received;
    received.devicePath = QStringLiteral("/BIG.BIN");
    received.localPath = folder() + QStringLiteral("BIG.BIN");
    received.size = size;
    received.localMtimeMs = QFileInfo(received.localPath).lastModified().toMSecsSinceEpoch();
    received.sha256 = QByteArray(32, 'x');
    QVERIFY(DeviceCopies().setReceived(codeAt(ipA()), received));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    const CSyncThread::CycleSummary summary = thread.runSingleCycle();
    QVERIFY(summary.clean());
    QCOMPARE(summary.filesUploaded, 0);
    QVERIFY(fileLines(log.lines()).isEmpty());
    QCOMPARE(m_sim.counter(QStringLiteral("SYA"), QStringLiteral("NF")), 0);
    QCOMPARE(m_sim.counter(QStringLiteral("SYA"), QStringLiteral("RF")), 0);
}

void tst_SyncThread::localFileRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("reason");
    // A file that vanished or cannot be read must not empty the device's copy; a pipe is
    // never opened (its reader would wait for a writer for good).
    QTest::newRow("vanished") << QStringLiteral("GONE.NC") << -2 << ResultCode::LocalUnreadable;
    QTest::newRow("folder") << QStringLiteral("SUB") << -2 << ResultCode::LocalFile;
    QTest::newRow("pipe") << QStringLiteral("PIPE") << -2 << ResultCode::NotRegularFile;
    // The device's size field has 32 bits: such a file would arrive cut short.
    QTest::newRow("4 GiB and more") << QStringLiteral("HUGE.BIN")
                                    << int(CSyncThread::kLocalFileTooLarge) << ResultCode::TooLarge;
}

void tst_SyncThread::localFileRefused()
{
    QFETCH(QString, name);
    QFETCH(int, result);
    QFETCH(int, reason);
    QVERIFY(QDir().mkpath(folder() + QStringLiteral("SUB")));
    QVERIFY(makeSparse(folder() + QStringLiteral("HUGE.BIN"), 0x100000000LL + 10));
    QCOMPARE(::mkfifo(QFile::encodeName(folder() + QStringLiteral("PIPE")).constData(), 0600), 0);
    QVERIFY(writeFile(rootA() + QLatin1Char('/') + name, "device copy"));

    CSyncThread thread;
    const FileUpload::Outcome sent =
        thread.sendFile(ipA(), folder() + name, QLatin1Char('/') + name);
    QCOMPARE(CSyncThread::resultNumber(sent), result);
    QCOMPARE(sent.code, Result(reason));
    QCOMPARE(readFile(rootA() + QLatin1Char('/') + name), QByteArray("device copy"));
    QCOMPARE(m_sim.counter(QStringLiteral("SYA"), QStringLiteral("NF")), 0);
}

void tst_SyncThread::localFileShrinksWhileSent()
{
    const QString path = folder() + QStringLiteral("O2000");
    // More than the first piece, which is read before the device is asked for a port.
    QVERIFY(writeFile(path, QByteArray(3 * 1024 * 1024, 'x')));
    ShrinkingSync thread;
    QCOMPARE(CSyncThread::resultNumber(thread.sendFile(ipA(), path, QStringLiteral("/O2000"))),
             CSyncThread::kLocalFileShrank);
    // The data connection was made and ended without a whole file on the device.
    QTRY_COMPARE(m_sim.counter(QStringLiteral("SYA"), QStringLiteral("data_connections")), 1);
    QVERIFY(!QFileInfo::exists(rootA() + QStringLiteral("/O2000")));
}

void tst_SyncThread::unreadableLocalFileLeavesDeviceCopy()
{
    QVERIFY(writeFile(folder() + QStringLiteral("O3000"), "local program"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/O3000"), "device copy"));
    UnreadableSync thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    const CSyncThread::CycleSummary summary = thread.runSingleCycle();
    QCOMPARE(summary.filesUploaded, 0);
    QCOMPARE(summary.filesFailed, 1);
    QCOMPARE(fileLines(log.lines()),
             QStringList{QStringLiteral("同步：[O3000]失败，原因：") +
                         ResultCode::withReason(-3, ResultCode::LocalUnreadable) +
                         QStringLiteral("。")});
    QCOMPARE(readFile(rootA() + QStringLiteral("/O3000")), QByteArray("device copy"));
    QCOMPARE(m_sim.counter(QStringLiteral("SYA"), QStringLiteral("NF")), 0);
}

void tst_SyncThread::truncatingDeviceIsCaught()
{
    // The device takes the whole upload, answers as usual and keeps 4 bytes: the cycle's
    // listing catches it, and the next cycle sends the file again.
    QVERIFY(writeFile(folder() + QStringLiteral("O4000"), "%\nO4000\nM30\n%\n"));
    QVERIFY(writeFile(folder() + QStringLiteral("O4001"), "ok")); // short enough to stay whole
    QVERIFY(
        m_sim.setFault(QStringLiteral("SYA"), QStringLiteral("NF"), QStringLiteral("keep"), "4"));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    thread.setIdleLimit(300); // how long the check waits for the copy to grow
    CSyncThread::CycleSummary summary = thread.runSingleCycle();
    QCOMPARE(summary.filesUploaded, 1);
    QCOMPARE(summary.filesFailed, 1);
    const QStringList lines = fileLines(log.lines());
    QCOMPARE(
        lines.filter(QStringLiteral("同步：[O4000]失败，原因：%1").arg(CSyncThread::kSizeMismatch))
            .size(),
        1);
    QVERIFY(lines.contains(QStringLiteral("同步：[O4001]成功。")));

    QVERIFY(m_sim.clearFaults(QStringLiteral("SYA")));
    summary = thread.runSingleCycle();
    QVERIFY(summary.clean());
    QCOMPARE(summary.filesUploaded, 1);
    QCOMPARE(readFile(rootA() + QStringLiteral("/O4000")), QByteArray("%\nO4000\nM30\n%\n"));
}

void tst_SyncThread::sameSizeEditReachesEveryDevice()
{
    // F100 becomes F250: the size stays. A FAT device holds the program under another case
    // and with other bytes of the same size; a device that tells cases apart lacks it.
    const QString program = folder() + QStringLiteral("O2000");
    QVERIFY(writeFile(program, "%\nO2000\nG01 X1.5 F100\nM30\n%\n"));
    QVERIFY(writeFile(folder() + QStringLiteral("O2001"), "%\nO2001\nM30\n%\n"));
    QVERIFY(age(program) && age(folder() + QStringLiteral("O2001")));
    QVERIFY(writeFile(rootA() + QStringLiteral("/o2000"), "%\nO2000\nG01 X2.5 F100\nM30\n%\n"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/O2001"), "%\nO2001\nM30\n%\n"));
    CountingSync thread;
    Log log(&thread);
    thread.setJob({device(ipA(), QStringLiteral("SYA")), device(ipC(), QStringLiteral("SYC"))},
                  folder());

    // First contact: A's two copies are read back once; the one with other bytes is sent.
    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(requests("SYA", "NF"), 1);
    QCOMPARE(requests("SYA", "RF"), 2 + 1);
    QCOMPARE(requests("SYC", "NF"), 2);
    QCOMPARE(readFile(rootA() + QStringLiteral("/o2000")), readFile(program));
    QCOMPARE(readFile(rootC() + QStringLiteral("/O2000")), readFile(program));
    QCOMPARE(thread.hashed, 2); // each local file once, whatever the number of devices

    // Unchanged: no read-back, no upload, no hash.
    const auto steadyCycle = [&] {
        QVERIFY(m_sim.resetCounters());
        thread.hashed = 0;
        QVERIFY(thread.runSingleCycle().clean());
        for (const char *code : {"SYA", "SYC"}) {
            QCOMPARE(requests(code, "DIR"), 1);
            QCOMPARE(requests(code, "RF"), 0);
            QCOMPARE(requests(code, "NF"), 0);
        }
        QCOMPARE(thread.hashed, 0);
    };
    steadyCycle();

    // The edit reaches both devices in the next cycle.
    QVERIFY(writeFile(program, "%\nO2000\nG01 X1.5 F250\nM30\n%\n"));
    QVERIFY(age(program, 30));
    QVERIFY(m_sim.resetCounters());
    QVERIFY(thread.runSingleCycle().clean());
    for (const char *code : {"SYA", "SYC"}) {
        QCOMPARE(requests(code, "NF"), 1);
        QCOMPARE(requests(code, "RF"), 1); // the upload's own check
    }
    QCOMPARE(readFile(rootA() + QStringLiteral("/o2000")), readFile(program));
    QCOMPARE(readFile(rootC() + QStringLiteral("/O2000")), readFile(program));
    QCOMPARE(log.lines().filter(QStringLiteral("同步：[O2000]成功。")).size(), 2 + 2);
    steadyCycle();
}

void tst_SyncThread::flippedByteIsCaught()
{
    // The device keeps every byte count but not every byte: the read-back after the upload
    // catches it, and the next cycle sends the file again.
    QVERIFY(writeFile(folder() + QStringLiteral("O6000"), "%\nO6000\nG00 X0 Y0\nM30\n%\n"));
    QVERIFY(m_sim.setFault(QStringLiteral("SYA"), QStringLiteral("NF"), QStringLiteral("flip"), "8",
                           1));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    thread.setIdleLimit(300);
    CSyncThread::CycleSummary summary = thread.runSingleCycle();
    QCOMPARE(summary.filesFailed, 1);
    QCOMPARE(log.lines()
                 .filter(QStringLiteral("同步：[O6000]失败，原因：%1")
                             .arg(ResultCode::withReason(CSyncThread::kContentMismatch,
                                                         ResultCode::ContentMismatch)))
                 .size(),
             1);
    summary = thread.runSingleCycle();
    QVERIFY(summary.clean());
    QCOMPARE(summary.filesUploaded, 1);
    QCOMPARE(readFile(rootA() + QStringLiteral("/O6000")),
             QByteArray("%\nO6000\nG00 X0 Y0\nM30\n%\n"));
}

void tst_SyncThread::fifoIsListedAsFailed()
{
    // Opening a FIFO would block the monitor until some writer came: it is refused unopened.
    QVERIFY(writeFile(folder() + QStringLiteral("O5000"), "five"));
    QCOMPARE(::mkfifo(QFile::encodeName(folder() + QStringLiteral("PIPE")).constData(), 0600), 0);
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    const CSyncThread::CycleSummary summary = thread.runSingleCycle();
    QCOMPARE(summary.filesUploaded, 1);
    QCOMPARE(summary.filesFailed, 1);
    QCOMPARE(log.lines().filter(QStringLiteral("同步：[PIPE]失败，原因：-2")).size(), 1);
    QCOMPARE(
        thread.sendFile(ipA(), folder() + QStringLiteral("PIPE"), QStringLiteral("/PIPE")).code,
        int(ResultCode::NotRegularFile));
    QVERIFY(!QFileInfo::exists(rootA() + QStringLiteral("/PIPE")));
    QCOMPARE(readFile(rootA() + QStringLiteral("/O5000")), QByteArray("five"));
}

void tst_SyncThread::cyclesRepeatUntilStopped()
{
    QVERIFY(writeFile(folder() + QStringLiteral("O1000"), "one"));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA())}, folder());
    thread.setCyclePeriod(200);
    thread.start();
    QTRY_COMPARE_WITH_TIMEOUT(log.lines().count(QStringLiteral("上面为本轮次的记录。")), 2, 10000);
    thread.requestStop(ULONG_MAX);
    QVERIFY(thread.isFinished());

    const QStringList lines = log.lines();
    QCOMPARE(lines.last(), QStringLiteral("用户终止了监视。"));
    // The second cycle finds the device up to date.
    QCOMPARE(fileLines(lines), QStringList{QStringLiteral("同步：[O1000]成功。")});
    QCOMPARE(lines.count(ipA() + kOnlineA), lines.count(QStringLiteral("下面为本轮次的记录。")));
}

// Closing the monitor while every lane waits on its device (A for its listing, B and C in an
// upload's data): the stop returns before the devices have answered, every lane with it, and
// nothing goes on afterwards. The uploads that were cut are in the journal as cancelled.
void tst_SyncThread::stopEndsEveryLane()
{
    {
        QFile big(folder() + QStringLiteral("BIG.BIN"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(qint64(16) << 20));
    }
    QVERIFY(m_sim.setFault(QStringLiteral("SYA"), QStringLiteral("DIR"), QStringLiteral("delay"),
                           "5000"));
    for (const char *code : {"SYB", "SYC"})
        QVERIFY(m_sim.setFault(QLatin1String(code), QStringLiteral("NF"), QStringLiteral("stall"),
                               "100000"));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA(), QStringLiteral("SYA")), device(ipB(), QStringLiteral("SYB")),
                   device(ipC(), QStringLiteral("SYC"))},
                  folder());
    thread.start();
    QTRY_COMPARE(requests("SYA", "DIR"), qint64(1));
    QTRY_COMPARE(requests("SYB", "stalls"), qint64(1));
    QTRY_COMPARE(requests("SYC", "stalls"), qint64(1));
    const qint64 replies = requests("SYA", "replies");
    thread.requestStop(ULONG_MAX);
    QVERIFY(thread.isFinished());
    QCOMPARE(requests("SYA", "replies"), replies);
    const QStringList lines = log.lines();
    QCOMPARE(lines.last(), QStringLiteral("用户终止了监视。"));
    QCOMPARE(lines.count(QStringLiteral("用户终止了监视。")), 1);
    checkLaneLines(lines, {ipA(), ipB(), ipC()});
    for (const QString &root : {rootA(), rootB(), rootC()})
        QVERIFY(!QFile::exists(root + QStringLiteral("/BIG.BIN")));

    JournalRecordList records;
    QVERIFY(readJournal(&records));
    QStringList cancelled;
    for (const JournalRecord &record : qAsConst(records)) {
        if (record.resultCode == ResultCode::Cancelled)
            cancelled << record.deviceCode + record.devicePath;
    }
    cancelled.sort();
    QCOMPARE(cancelled,
             (QStringList{QStringLiteral("SYB/BIG.BIN"), QStringLiteral("SYC/BIG.BIN")}));

    // Nothing of the stopped monitor reaches a device any more.
    QVERIFY(m_sim.resetCounters());
    for (const char *code : {"SYA", "SYB", "SYC"}) {
        QVERIFY(deviceMarkerCounted(m_sim, QLatin1String(code)));
        QCOMPARE(requests(code, "DIR"), qint64(0));
        QCOMPARE(requests(code, "NF"), qint64(0));
    }
}

// After a preview: the first cycle deletes only what was confirmed for a device (a file that
// appeared meanwhile stays until the next cycle), a device without confirmation loses
// nothing, and a cycle that changed a device says so.
void tst_SyncThread::confirmedDeletionsOnly()
{
    QVERIFY(writeFile(folder() + QStringLiteral("KEEP.NC"), "keep"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/SHOWN.NC"), "shown"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/LATE.NC"), "arrived after the preview"));
    QVERIFY(writeFile(rootB() + QStringLiteral("/KEEP.NC"), "keep"));
    QVERIFY(writeFile(rootB() + QStringLiteral("/OTHER.NC"), "never previewed"));

    UdiskDevDef a = device(ipA());
    a.uid = QStringLiteral("{a}");
    UdiskDevDef b = device(ipB());
    b.uid = QStringLiteral("{b}");
    CSyncThread thread;
    Log log(&thread);
    QSignalSpy changed(&thread, &CSyncThread::deviceChanged);
    thread.setJob({a, b}, folder());
    // The preview showed SHOWN.NC for A (confirmed case-insensitively); B could not be read.
    thread.setConfirmedDeletions({{a.uid, {QStringLiteral("/shown.nc")}}});

    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(fileNames(rootA()),
             (QStringList{QStringLiteral("KEEP.NC"), QStringLiteral("LATE.NC")}));
    QCOMPARE(fileNames(rootB()),
             (QStringList{QStringLiteral("KEEP.NC"), QStringLiteral("OTHER.NC")}));
    const QStringList lines = log.lines();
    QVERIFY(lines.contains(QStringLiteral("同步：[SHOWN.NC]已从%1删除。").arg(ipA())));
    QVERIFY(lines.contains(
        ipA() + QStringLiteral(">>同步：[LATE.NC]不在确认过的删除列表中，本轮次保留。")));
    // B's own first cycle was not confirmed: what the folder did not send there is kept.
    QVERIFY(lines.contains(
        ipB() + QStringLiteral(">>同步：[OTHER.NC]不是从监视目录发送的文件，保留，没有删除。")));
    // A uploaded KEEP.NC and lost a file; B already had KEEP.NC and kept everything.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toString(), a.uid);

    // LATE.NC was never the mirror's: it stays on the next cycle too; B still loses nothing.
    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(fileNames(rootA()),
             (QStringList{QStringLiteral("KEEP.NC"), QStringLiteral("LATE.NC")}));
    QCOMPARE(fileNames(rootB()),
             (QStringList{QStringLiteral("KEEP.NC"), QStringLiteral("OTHER.NC")}));
    QVERIFY(log.lines().contains(
        ipA() + QStringLiteral(">>同步：[LATE.NC]不是从监视目录发送的文件，保留，没有删除。")));
}

void tst_SyncThread::laterCyclesChangeOnlyTheMirrorsCopies()
{
    const auto local = [this](const char *name) { return folder() + QLatin1String(name); };
    const auto onC = [this](const char *name) {
        return rootC() + QLatin1Char('/') + QLatin1String(name);
    };
    for (const char *name : {"MINE.NC", "EDITED.NC", "GONE.NC", "PCEDIT.NC"}) {
        QVERIFY(writeFile(local(name), QByteArray("G0 X1 ") + name));
        QVERIFY(age(local(name)));
    }
    UdiskDevDef c = device(ipC(), QStringLiteral("SYC"));
    c.uid = QStringLiteral("{c}");
    CountingSync thread;
    Log log(&thread);
    thread.setJob({c}, folder());
    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(fileNames(rootC()).size(), 4);

    // Meanwhile, on the PC and at the machine:
    QVERIFY(QFile::remove(local("GONE.NC")));
    QVERIFY(writeFile(local("PCEDIT.NC"), "G0 X9 PCEDIT.NC")); // same size: content decides
    QVERIFY(age(local("PCEDIT.NC"), 30));
    QVERIFY(writeFile(onC("EDITED.NC"), "G0 X1 EDITED.NC at the machine"));
    QVERIFY(writeFile(onC("SAVED.NC"), "saved at the machine"));
    QVERIFY(writeFile(local("NEW.NC"), "new on the PC"));
    QVERIFY(writeFile(onC("NEW.NC"), "the operator's NEW.NC"));
    QVERIFY(writeFile(local("SAME.NC"), "wxyz"));
    QVERIFY(writeFile(onC("SAME.NC"), "abcd"));
    QVERIFY(age(local("NEW.NC")) && age(local("SAME.NC")));

    const int before = log.lines().size();
    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(fileNames(rootC()),
             (QStringList{QStringLiteral("EDITED.NC"), QStringLiteral("MINE.NC"),
                          QStringLiteral("NEW.NC"), QStringLiteral("PCEDIT.NC"),
                          QStringLiteral("SAME.NC"), QStringLiteral("SAVED.NC")}));
    QCOMPARE(readFile(onC("PCEDIT.NC")), QByteArray("G0 X9 PCEDIT.NC"));
    QCOMPARE(readFile(onC("EDITED.NC")), QByteArray("G0 X1 EDITED.NC at the machine"));
    QCOMPARE(readFile(onC("NEW.NC")), QByteArray("the operator's NEW.NC"));
    QCOMPARE(readFile(onC("SAME.NC")), QByteArray("abcd"));
    const QStringList second = deviceLines(log.lines().mid(before), ipC());
    // In the folder's scan order, which is not sorted.
    QStringList named = fileLines(second);
    named.sort();
    QStringList expected{
        QStringLiteral("同步：[EDITED.NC]发送后在设备上改过，保留设备上的文件，没有替换；"
                       "要换成本电脑上的文件，请先在设备上删除它，或按名称确认替换它。"),
        QStringLiteral("同步：[NEW.NC]设备上已有这个名字的文件，不是从监视目录发送的，"
                       "保留，没有替换；要换成本电脑上的文件，请先在设备上删除它或给它改名，或按名"
                       "称确认替换它。"),
        QStringLiteral("同步：[SAME.NC]设备上已有这个名字的文件，不是从监视目录发送的，"
                       "保留，没有替换；要换成本电脑上的文件，请先在设备上删除它或给它改名，或按名"
                       "称确认替换它。"),
        QStringLiteral("同步：[PCEDIT.NC]成功。"),
        QStringLiteral("同步：[SAVED.NC]不是从监视目录发送的文件，保留，没有删除。"),
        QStringLiteral("同步：[GONE.NC]已从%1删除。").arg(ipC())};
    expected.sort();
    QCOMPARE(named, expected);
    const auto summary = [this](int uploaded, int deleted) {
        return QStringLiteral(
                   "同步：U码 SYC（%1）：上传 %2 个，删除 %3 个，失败 0 个，保留设备上的 4 个。")
            .arg(ipC())
            .arg(uploaded)
            .arg(deleted);
    };
    QCOMPARE(second.last(), summary(1, 1));

    // Named once; what stays is neither read back nor sent again while it is unchanged.
    QVERIFY(m_sim.resetCounters());
    const int third = log.lines().size();
    QVERIFY(thread.runSingleCycle().clean());
    const QStringList again = deviceLines(log.lines().mid(third), ipC());
    QCOMPARE(fileLines(again), QStringList());
    QCOMPARE(again.last(), summary(0, 0));
    QCOMPARE(requests("SYC", "RF"), 0);
    QCOMPARE(requests("SYC", "NF"), 0);
    QCOMPARE(requests("SYC", "DEL"), 0);

    // Once the operator's copy is gone, the PC's goes there.
    QVERIFY(QFile::remove(onC("EDITED.NC")));
    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(readFile(onC("EDITED.NC")), readFile(local("EDITED.NC")));

    // A monitor started later without a preview of this device changes only the copies the
    // database says came from this folder.
    QVERIFY(writeFile(local("MINE.NC"), "G0 X1 MINE.NC, longer now"));
    CSyncThread later;
    Log laterLog(&later);
    later.setJob({c}, folder());
    later.setConfirmedDeletions({});
    QVERIFY(later.runSingleCycle().clean());
    QCOMPARE(readFile(onC("MINE.NC")), QByteArray("G0 X1 MINE.NC, longer now"));
    QCOMPARE(readFile(onC("NEW.NC")), QByteArray("the operator's NEW.NC"));
    QVERIFY(QFile::exists(onC("SAVED.NC")));
}

void tst_SyncThread::wrongDeviceAtAddress_data()
{
    QTest::addColumn<QString>("code"); // catalogued at A's address
    QTest::addColumn<QByteArray>("recordAddress");
    QTest::addColumn<QString>("reason");

    QTest::newRow("another U-code")
        << "F1X" << QByteArray() << "位于 127.0.0.71 的设备是 SYA，不是 F1X。";
    QTest::newRow("record naming another address")
        << "SYA" << QByteArray("127.0.0.72")
        << "位于 127.0.0.71 的设备报告的地址是 127.0.0.72，无法确认它是哪一台设备。";
}

// Another device at the catalogued address: the lane says who answers, uploads nothing and
// deletes nothing.
void tst_SyncThread::wrongDeviceAtAddress()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, recordAddress);
    QFETCH(QString, reason);
    if (!recordAddress.isEmpty())
        QVERIFY(m_sim.setFault(QStringLiteral("SYA"), QStringLiteral("IDENT"),
                               QStringLiteral("forged"), recordAddress));
    QVERIFY(writeFile(folder() + QStringLiteral("MILL1.NC"), "mill"));
    QVERIFY(writeFile(rootA() + QStringLiteral("/LATHE1.NC"), "lathe"));

    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipA(), code)}, folder());
    const CSyncThread::CycleSummary summary = thread.runSingleCycle();
    QVERIFY(!summary.clean());
    QVERIFY2(log.lines().contains(ipA() + QStringLiteral(">>错误！原因为：") + reason),
             qPrintable(log.lines().join(QLatin1Char('\n'))));
    QCOMPARE(fileNames(rootA()), QStringList{QStringLiteral("LATHE1.NC")});
    for (const char *family : {"DIR", "NF", "DEL"})
        QCOMPARE(requests("SYA", family), 0);
}

// A folder that is no longer the one mirrored (its marker gone, as under a share that came
// unmounted), or a cycle that would delete too many of a device's files, deletes nothing
// there and names what it held, in this monitor and the next.
void tst_SyncThread::deletionsHeld_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("maxDeletions");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("line");
    QTest::newRow("marker gone") << QStringLiteral("marker") << -1 << 1
                                 << QStringLiteral("同步：监视目录可能没有挂载，没有删除：P1.NC");
    QTest::newRow("more than half")
        << QString() << -1 << 3
        << QStringLiteral("同步：本轮次要删除设备上 3 个文件（共 5 个同步的文件），超过了限定，"
                          "都没有删除：P1.NC，P2.NC，P3.NC");
    QTest::newRow("more than the limit")
        << QString() << 1 << 2
        << QStringLiteral("同步：本轮次要删除设备上 2 个文件（共 5 个同步的文件），超过了限定，"
                          "都没有删除：P1.NC，P2.NC");
}

void tst_SyncThread::deletionsHeld()
{
    QFETCH(QString, cause);
    QFETCH(int, maxDeletions);
    QFETCH(int, removed);
    QFETCH(QString, line);
    for (int n = 1; n <= 5; ++n)
        QVERIFY(writeFile(folder() + QStringLiteral("P%1.NC").arg(n), "G0 X1"));
    const UdiskDevDef c = device(ipC(), QStringLiteral("SYC"));
    const auto monitor = [&](CSyncThread &thread) {
        thread.setJob({c}, folder());
        thread.setMaxDeletions(maxDeletions);
    };
    CSyncThread first;
    monitor(first);
    QVERIFY(first.runSingleCycle().clean());
    QCOMPARE(fileNames(rootC()).size(), 5);
    QVERIFY(QFile::exists(folder() + QStringLiteral(".velkor-sync")));

    if (cause == QLatin1String("marker"))
        QVERIFY(QFile::remove(folder() + QStringLiteral(".velkor-sync")));
    for (int n = 1; n <= removed; ++n)
        QVERIFY(QFile::remove(folder() + QStringLiteral("P%1.NC").arg(n)));
    Log log(&first);
    CSyncThread::CycleSummary held = first.runSingleCycle();
    QCOMPARE(held.deletionsHeld, removed);
    QCOMPARE(fileNames(rootC()).size(), 5);
    QVERIFY2(deviceLines(log.lines(), ipC()).contains(line), qPrintable(log.lines().join('\n')));

    CSyncThread next;
    monitor(next);
    held = next.runSingleCycle();
    QCOMPARE(held.deletionsHeld, removed);
    QCOMPARE(fileNames(rootC()).size(), 5);
}

// A file still being written waits, and the device keeps its whole copy until the file has
// stayed as it is for the settling time (told by the monitor's clock, set here), or at once
// when its writer closes it.
void tst_SyncThread::halfWrittenFileWaits()
{
    const QString local = folder() + QStringLiteral("O0001");
    const QString onC = rootC() + QStringLiteral("/O0001");
    QVERIFY(writeFile(local, "G0 X1\nG0 X2\nM30\n"));
    QVERIFY(age(local));
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({device(ipC(), QStringLiteral("SYC"))}, folder());
    thread.setSettleTime(3000);
    thread.setClock([&now] { return now; });
    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(readFile(onC), QByteArray("G0 X1\nG0 X2\nM30\n"));

    const QString waiting = QStringLiteral("同步：[O0001]还在写入，等它写完再发送。");
    const auto lastModified = [&local] {
        return QFileInfo(local).lastModified().toMSecsSinceEpoch();
    };
    // The writer's first lines, then more, each just now, the file held open.
    QFile writer(local);
    QVERIFY(writer.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QByteArray &bytes : {QByteArray("G0 X5\n"), QByteArray("G0 X6\nG0 X7\n")}) {
        QVERIFY(writer.write(bytes) == bytes.size() && writer.flush());
        now = lastModified() + 1;
        const int before = log.lines().size();
        // Not everything went out: the cycle is not clean.
        QVERIFY(!thread.runSingleCycle().clean());
        QVERIFY(deviceLines(log.lines().mid(before), ipC()).contains(waiting));
        QCOMPARE(readFile(onC), QByteArray("G0 X1\nG0 X2\nM30\n"));
    }
    // Nothing changed for the settling time: it goes, open or not.
    now += 3000;
    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(readFile(onC), QByteArray("G0 X5\nG0 X6\nG0 X7\n"));

    // The writer's last line, and it closes the file: no settling time to wait.
    QVERIFY(writer.write("M30\n") == 4 && writer.flush());
    writer.close();
    now = lastModified() + 1;
    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(readFile(onC), QByteArray("G0 X5\nG0 X6\nG0 X7\nM30\n"));
}

// While the preview's dialog is open, the operator saves O0001 at the machine (the preview
// showed the name free) and edits OLD.NC (the preview would delete it): the confirmed cycle
// writes and deletes only what the device still holds as shown; the rest stays, is named,
// and the next preview offers it again.
void tst_SyncThread::stalePreviewChangesNothingNew()
{
    QVERIFY(writeFile(folder() + QStringLiteral("O0001"), "G0 X1 from the PC"));
    QVERIFY(writeFile(folder() + QStringLiteral("O0002"), "G0 X2 from the PC"));
    QVERIFY(writeFile(rootC() + QStringLiteral("/OLD.NC"), "old"));
    QVERIFY(writeFile(rootC() + QStringLiteral("/GONE.NC"), "gone"));
    UdiskDevDef c = device(ipC(), QStringLiteral("SYC"));
    c.uid = QStringLiteral("{c}");
    const SyncPreview preview = SyncPreview::compute({c}, folder());
    QStringList shownUploads = preview.devices.value(0).uploads;
    shownUploads.sort();
    QCOMPARE(shownUploads, (QStringList{QStringLiteral("/O0001"), QStringLiteral("/O0002")}));

    QVERIFY(writeFile(rootC() + QStringLiteral("/O0001"), "saved at the machine"));
    QVERIFY(writeFile(rootC() + QStringLiteral("/OLD.NC"), "edited at the machine"));
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({c}, folder());
    thread.setConfirmedDeletions(preview.confirmedDeletions());
    thread.setShownListings(preview.shownListings());
    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(readFile(rootC() + QStringLiteral("/O0001")), QByteArray("saved at the machine"));
    QCOMPARE(readFile(rootC() + QStringLiteral("/OLD.NC")), QByteArray("edited at the machine"));
    QCOMPARE(readFile(rootC() + QStringLiteral("/O0002")), QByteArray("G0 X2 from the PC"));
    QVERIFY(!QFile::exists(rootC() + QStringLiteral("/GONE.NC")));
    const QStringList lines = fileLines(log.lines());
    QVERIFY2(lines.contains(QStringLiteral("同步：[O0001]预览之后在设备上有了变动，保留，没有替换；"
                                           "下一次预览会再列出它。")) &&
                 lines.contains(QStringLiteral("同步：[OLD.NC]预览之后在设备上有了变动，保留，"
                                               "没有删除；下一次预览会再列出它。")),
             qPrintable(lines.join(QLatin1Char('\n'))));

    const SyncPreview next = SyncPreview::compute({c}, folder());
    QCOMPARE(next.devices.value(0).replacements, QStringList{QStringLiteral("/O0001")});
    QCOMPARE(next.devices.value(0).deletions, QStringList{QStringLiteral("/OLD.NC")});

    // Confirmed, that preview's cycle replaces and deletes what the stale one kept.
    CSyncThread confirmed;
    confirmed.setJob({c}, folder());
    confirmed.setConfirmedDeletions(next.confirmedDeletions());
    confirmed.setShownListings(next.shownListings());
    QVERIFY(confirmed.runSingleCycle().clean());
    QCOMPARE(readFile(rootC() + QStringLiteral("/O0001")), QByteArray("G0 X1 from the PC"));
    QVERIFY(!QFile::exists(rootC() + QStringLiteral("/OLD.NC")));
}

void tst_SyncThread::editKeepingSizeAndTimeIsCaught_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("edited at the machine") << true;
    QTest::newRow("as shown") << false;
}

// An edit at the machine that keeps the size and the time shows only in the content: where
// the preview read the device copy, the confirmed cycle reads it again right before it
// replaces it, and keeps what changed.
void tst_SyncThread::editKeepingSizeAndTimeIsCaught()
{
    QFETCH(bool, edited);
    const QString local = folder() + QStringLiteral("SAME.NC");
    const QString onC = rootC() + QStringLiteral("/SAME.NC");
    QVERIFY(writeFile(local, "G0 X1 PC"));
    QVERIFY(age(local));
    QVERIFY(writeFile(onC, "G0 X1 AA"));
    const QDateTime time = QFileInfo(onC).lastModified();
    UdiskDevDef c = device(ipC(), QStringLiteral("SYC"));
    c.uid = QStringLiteral("{c}");
    const SyncPreview preview = SyncPreview::compute({c}, folder());
    QCOMPARE(preview.devices.value(0).replacements, QStringList{QStringLiteral("/SAME.NC")});

    if (edited) {
        QVERIFY(writeFile(onC, "G0 X1 BB"));
        QFile file(onC);
        QVERIFY(file.open(QIODevice::ReadWrite) &&
                file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    CSyncThread thread;
    Log log(&thread);
    thread.setJob({c}, folder());
    thread.setConfirmedDeletions(preview.confirmedDeletions());
    thread.setShownListings(preview.shownListings());
    QVERIFY(thread.runSingleCycle().clean());
    QCOMPARE(readFile(onC), edited ? QByteArray("G0 X1 BB") : QByteArray("G0 X1 PC"));
    QCOMPARE(
        fileLines(log.lines())
            .contains(QStringLiteral("同步：[SAME.NC]预览之后在设备上有了变动，保留，没有替换；"
                                     "下一次预览会再列出它。")),
        edited);
}

// What the preview lists as refused is what the cycle then refuses, and nothing else: one
// table of refusals for both.
void tst_SyncThread::previewRefusesWhatTheCycleRefuses()
{
    QVERIFY(writeFile(folder() + QStringLiteral("A.NC"), "upper"));
    QVERIFY(writeFile(folder() + QStringLiteral("a.nc"), "lower"));
    QCOMPARE(::mkfifo(QFile::encodeName(folder() + QStringLiteral("PIPE")).constData(), 0600), 0);
    QVERIFY(writeFile(folder() + QStringLiteral("BAD\x01NAME"), "bad"));
    QVERIFY(makeSparse(folder() + QStringLiteral("HUGE.BIN"), 0x100000000LL + 10));
    UdiskDevDef a = device(ipA());
    a.uid = QStringLiteral("{a}");
    // A.NC goes; a.nc would land on the same FAT file.
    const QMap<QString, int> expected{
        {QStringLiteral("/PIPE"), ResultCode::NotRegularFile},
        {QStringLiteral("/a.nc"), ResultCode::NameClash},
        {QStringLiteral("/BAD\x01NAME"), ResultCode::UnsafeDeviceName},
        {QStringLiteral("/HUGE.BIN"), ResultCode::TooLarge}};

    const SyncPreview preview = SyncPreview::compute({a}, folder());
    QMap<QString, int> refused;
    for (const SyncPreview::Refusal &refusal : preview.devices.value(0).refused)
        refused.insert(refusal.devicePath, refusal.code.code());
    QCOMPARE(refused, expected);
    QCOMPARE(preview.devices.value(0).uploads, QStringList{QStringLiteral("/A.NC")});

    CSyncThread thread;
    thread.setJob({a}, folder());
    const CSyncThread::CycleSummary cycle = thread.runSingleCycle();
    QStringList failed;
    for (const CSyncThread::FileResult &file : cycle.files) {
        if (file.outcome == CSyncThread::FileResult::Outcome::Failed)
            failed << file.devicePath;
    }
    failed.sort();
    QStringList refusedPaths = expected.keys();
    refusedPaths.sort();
    QCOMPARE(failed, refusedPaths);
    QCOMPARE(cycle.filesUploaded, 1);
}

// Two folders mirrored onto one device: each is named to the other, and neither deletes
// the other's files, in its preview's confirmed cycle or later.
void tst_SyncThread::twoFoldersOnOneDevice()
{
    QTemporaryDir second;
    const QString other = second.path() + QLatin1Char('/');
    QVERIFY(writeFile(folder() + QStringLiteral("X1.NC"), "from the first folder"));
    QVERIFY(writeFile(other + QStringLiteral("Y1.NC"), "from the second folder"));
    UdiskDevDef c = device(ipC(), QStringLiteral("SYC"));
    c.uid = QStringLiteral("{c}");
    CSyncThread first;
    Log firstLog(&first);
    first.setJob({c}, folder());
    QVERIFY(first.runSingleCycle().clean());

    const SyncPreview preview = SyncPreview::compute({c}, other);
    QCOMPARE(preview.devices.value(0).otherMirrors, QStringList{folder()});
    CSyncThread mirror;
    Log log(&mirror);
    mirror.setJob({c}, other);
    mirror.setConfirmedDeletions(preview.confirmedDeletions());
    mirror.setShownListings(preview.shownListings());
    QVERIFY(mirror.runSingleCycle().clean());
    QVERIFY2(deviceLines(log.lines(), ipC())
                 .contains(QStringLiteral("同步：这台设备也由另一个监视目录同步：%1；"
                                          "只替换和删除本目录发送的文件。")
                               .arg(folder())),
             qPrintable(log.lines().join(QLatin1Char('\n'))));

    QVERIFY(first.runSingleCycle().clean());
    QCOMPARE(fileNames(rootC()), (QStringList{QStringLiteral("X1.NC"), QStringLiteral("Y1.NC")}));
    QVERIFY(firstLog.lines().contains(
        ipC() + QStringLiteral(">>同步：[Y1.NC]不是从监视目录发送的文件，保留，没有删除。")));
}

QTEST_GUILESS_MAIN(tst_SyncThread)
#include "tst_sync_thread.moc"
