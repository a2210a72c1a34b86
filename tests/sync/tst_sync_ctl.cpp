// velkorctl sync: the monitor's log on standard output, its exit statuses and Ctrl-C.
#include "support/DevSim.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include "catalogue/CUdiskMgr.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// Nothing listens here: the listing fails at once.
const QString kAbsentIp = QStringLiteral("127.0.0.79");

QStringList outputLines(QProcess &process)
{
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class tst_SyncCtl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void once_data();
    void once();
    void interrupt();
    void usage_data();
    void usage();
    void dryRun();

private:
    void startCtl(QProcess &process, const QStringList &args);
    QString folder() const { return m_local->path() + QLatin1Char('/'); }

    TestSettings m_settings;
    DevSim m_sim;
    std::unique_ptr<QTemporaryDir> m_local;
};

void tst_SyncCtl::initTestCase()
{
    DevSim::Device d;
    d.code = QStringLiteral("SYC");
    d.mode = 1;
    d.address = QStringLiteral("127.0.0.75");
    d.extras << QStringLiteral("nocase"); // FAT storage, as the devices have
    m_sim.addDevice(d);
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void tst_SyncCtl::init()
{
    m_settings.clear();
    m_local = std::make_unique<QTemporaryDir>();
    QFile file(folder() + QStringLiteral("O1234"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("G0 X0\n");
}

void tst_SyncCtl::startCtl(QProcess &process, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child reads the catalogue this test wrote.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELKOR_CTL_PATH), QStringList{QStringLiteral("sync")} + args);
    QVERIFY(process.waitForStarted());
}

void tst_SyncCtl::once_data()
{
    QTest::addColumn<bool>("withAbsent");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("all reached") << false << 0;
    QTest::newRow("one unreachable") << true << 1;
}

void tst_SyncCtl::once()
{
    QFETCH(bool, withAbsent);
    QFETCH(int, exitCode);
    const QString ip = m_sim.address(QStringLiteral("SYC"));
    CUdiskMgr().addDevice(ip, QStringLiteral("SYC"), QStringLiteral("A1"), true, false);
    if (withAbsent)
        CUdiskMgr().addDevice(kAbsentIp, QStringLiteral("ABS"), QStringLiteral("A1"), true, false);
    QFile::remove(m_sim.root(QStringLiteral("SYC")) + QStringLiteral("/O1234"));

    QProcess ctl;
    startCtl(ctl, {m_local->path(), QStringLiteral("--once"), QStringLiteral("--lanes"),
                   QStringLiteral("2")});
    QVERIFY(ctl.waitForFinished(30000));
    QCOMPARE(ctl.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ctl.exitCode(), exitCode);

    QStringList lines = outputLines(ctl);
    const QString absentLine = kAbsentIp + QStringLiteral(">>错误！原因为：网络通信超时。");
    const QString absentSummary =
        QStringLiteral("同步：U码 ABS（%1）：无法读取设备上的文件，本轮次没有同步。")
            .arg(kAbsentIp);
    QCOMPARE(lines.removeAll(absentLine), withAbsent ? 1 : 0);
    QCOMPARE(lines.removeAll(absentSummary), withAbsent ? 1 : 0);
    QCOMPARE(lines,
             QStringList(
                 {QStringLiteral("监视模块正在工作。"), QStringLiteral("下面为本轮次的记录。"),
                  QStringLiteral("目录：%1下共：1个文件。").arg(folder()),
                  ip + QStringLiteral(">>在线。"), ip + QStringLiteral(">>同步：[O1234]成功。"),
                  QStringLiteral("同步：U码 SYC（%1）：上传 1 个，删除 0 个，失败 0 个。").arg(ip),
                  QStringLiteral("上面为本轮次的记录。")}));
    QVERIFY(QFile::exists(m_sim.root(QStringLiteral("SYC")) + QStringLiteral("/O1234")));
}

void tst_SyncCtl::interrupt()
{
    CUdiskMgr().addDevice(m_sim.address(QStringLiteral("SYC")), QStringLiteral("SYC"),
                          QStringLiteral("A1"), true, false);
    QProcess ctl;
    startCtl(ctl, {m_local->path()});
    QString seen;
    QTRY_VERIFY_WITH_TIMEOUT((seen += QString::fromUtf8(ctl.readAllStandardOutput()))
                                 .contains(QStringLiteral("上面为本轮次的记录。")),
                             15000);
    ::kill(pid_t(ctl.processId()), SIGINT);
    QVERIFY(ctl.waitForFinished(15000));
    QCOMPARE(ctl.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ctl.exitCode(), 130);
    seen += QString::fromUtf8(ctl.readAllStandardOutput());
    QVERIFY2(seen.endsWith(QStringLiteral("上面为本轮次的记录。\n用户终止了监视。\n")),
             qPrintable(seen));
}

void tst_SyncCtl::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no folder") << QStringList();
    for (const char *lanes : {"0", "65", "-1", "two", ""})
        QTest::addRow("--lanes %s", lanes)
            << QStringList{QStringLiteral("--lanes"), QLatin1String(lanes), QStringLiteral("dir")};
}

void tst_SyncCtl::usage()
{
    QFETCH(QStringList, args);
    CUdiskMgr().addDevice(m_sim.address(QStringLiteral("SYC")), QStringLiteral("SYC"),
                          QStringLiteral("A1"), true, false);
    QVERIFY(m_sim.resetCounters());
    QProcess ctl;
    startCtl(ctl, args);
    QVERIFY(ctl.waitForFinished(10000));
    QCOMPARE(ctl.exitCode(), 2);
    QCOMPARE(ctl.readAllStandardOutput(), QByteArray());
    QCOMPARE(m_sim.counter(QStringLiteral("SYC"), QStringLiteral("DIR")), 0);
}

// --dry-run prints the first cycle's plan per device, as the cycle decides it (by content
// where the sizes agree), escaped for the terminal, and changes nothing.
void tst_SyncCtl::dryRun()
{
    const QString ip = m_sim.address(QStringLiteral("SYC"));
    const QString root = m_sim.root(QStringLiteral("SYC"));
    CUdiskMgr().addDevice(ip, QStringLiteral("SYC"), QStringLiteral("A1"), true, false);
    CUdiskMgr().addDevice(kAbsentIp, QStringLiteral("ABS"), QStringLiteral("A1"), true, false);
    QFile::remove(root + QStringLiteral("/O1234"));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // A name that would show as another on a terminal (a right-to-left override).
    const QString hostile = QStringLiteral("/OLD") + QChar(0x202e) + QStringLiteral("CN.EXE");
    QVERIFY(write(root + hostile, QByteArray()));
    // The same size on both sides: an edit that kept it, and a copy that is the same.
    QVERIFY(write(folder() + QStringLiteral("EDIT.NC"), "F250"));
    QVERIFY(write(root + QStringLiteral("/EDIT.NC"), "F100"));
    QVERIFY(write(folder() + QStringLiteral("SAME.NC"), "F300"));
    QVERIFY(write(root + QStringLiteral("/SAME.NC"), "F300"));
    // A name the cycle refuses to send: listed apart, with why, never as an upload.
    QVERIFY(write(folder() + QStringLiteral("BAD\nNAME"), "G0"));
    m_sim.resetCounters(QStringLiteral("SYC"));

    QProcess ctl;
    startCtl(ctl, {m_local->path(), QStringLiteral("--dry-run")});
    QVERIFY(ctl.waitForFinished(30000));
    QCOMPARE(ctl.exitCode(), 1); // one device could not be listed
    QStringList lines = outputLines(ctl);
    const int absent = lines.indexOf(
        QRegularExpression(QStringLiteral("ABS %1: cannot list the device: .*").arg(kAbsentIp)));
    QVERIFY2(absent >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    lines.removeAt(absent);
    // EDIT.NC goes over the device's own copy: that is a replacement, listed as one.
    QCOMPARE(
        lines,
        (QStringList{
            QStringLiteral("dry run: nothing is sent or deleted"),
            QStringLiteral("SYC %1: 1 to upload, 1 to replace, 1 to delete, 1 refused").arg(ip),
            QStringLiteral("  upload /O1234"), QStringLiteral("  replace /EDIT.NC"),
            QStringLiteral("  delete /OLD\\u202eCN.EXE"),
            QStringLiteral(
                "  refuse /BAD\\x0aNAME: 名称含有换行等控制字符，不能在设备与电脑之间传输。 (-1019)")}));
    QVERIFY(QFile::exists(root + hostile));
    QVERIFY(!QFile::exists(root + QStringLiteral("/O1234")));
    QCOMPARE(readFile(root + QStringLiteral("/EDIT.NC")), QByteArray("F100"));
    QCOMPARE(m_sim.counter(QStringLiteral("SYC"), QStringLiteral("NF")), 0);
    QCOMPARE(m_sim.counter(QStringLiteral("SYC"), QStringLiteral("DEL")), 0);
    // Each same-size copy was read back to compare, as a first cycle reads it.
    QCOMPARE(m_sim.counter(QStringLiteral("SYC"), QStringLiteral("RF")), 2);
    for (const QString &name : {hostile, QStringLiteral("/EDIT.NC"), QStringLiteral("/SAME.NC")})
        QFile::remove(root + name);
}

QTEST_GUILESS_MAIN(tst_SyncCtl)
#include "tst_sync_ctl.moc"
