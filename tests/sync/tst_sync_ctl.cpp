// velkorctl sync: the monitor's log on standard output, its exit statuses and Ctrl-C.
#include "support/DevSim.h"
#include "support/PlantServer.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include "catalogue/CUdiskMgr.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
    void plantCatalogue();
    void restartsKeepWhatWasKept_data();
    void restartsKeepWhatWasKept();
    void deletesOnlyWhenAsked();
    void keptFilesReplacedByName();
    void dryRunListsHolds_data();
    void dryRunListsHolds();
    void onceWaitsForAFreshFile();

private:
    void startCtl(QProcess &process, const QStringList &args);
    // One velkorctl sync --once with these arguments; its output lines.
    QStringList runOnce(const QStringList &args, int exitCode = 0);
    QString folder() const { return m_local->path() + QLatin1Char('/'); }

    TestSettings m_settings;
    DevSim m_sim;
    std::unique_ptr<QTemporaryDir> m_local;
    std::unique_ptr<QTemporaryDir> m_data;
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
    // Files go out as soon as they are seen: these tests write them just before a run.
    RegistrySettings::openApplicationKey()->setValue(QStringLiteral("sync_settle_seconds"), 0);
    // A journal of its own per test: what one test mirrored is no other's history.
    m_data = std::make_unique<QTemporaryDir>();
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
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_data->path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELKOR_CTL_PATH), QStringList{QStringLiteral("sync")} + args);
    QVERIFY(process.waitForStarted());
}

QStringList tst_SyncCtl::runOnce(const QStringList &args, int exitCode)
{
    QProcess ctl;
    startCtl(ctl, QStringList{m_local->path(), QStringLiteral("--once")} + args);
    const bool finished = ctl.waitForFinished(30000);
    const QStringList lines = outputLines(ctl);
    const QString output =
        lines.join(QLatin1Char('\n')) + QString::fromUtf8(ctl.readAllStandardError());
    if (!finished || ctl.exitCode() != exitCode)
        qWarning().noquote() << output;
    return finished && ctl.exitCode() == exitCode ? lines : QStringList{QStringLiteral("failed")};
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
    for (const char *kept : {"SYC", ":O1", "SYC:", "SYC:/NC/O1", "NOPE:O1"})
        QTest::addRow("--replace-kept %s", kept) << QStringList{
            QStringLiteral("--replace-kept"), QLatin1String(kept), QStringLiteral("dir")};
    QTest::newRow("--replace-kept with --dry-run")
        << QStringList{QStringLiteral("--replace-kept"), QStringLiteral("SYC:O1"),
                       QStringLiteral("--dry-run"), QStringLiteral("dir")};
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
    startCtl(ctl, {m_local->path(), QStringLiteral("--dry-run"), QStringLiteral("--delete")});
    QVERIFY(ctl.waitForFinished(30000));
    QCOMPARE(ctl.exitCode(), 1); // one device could not be listed
    QStringList lines = outputLines(ctl);
    const int absent = lines.indexOf(
        QRegularExpression(QStringLiteral("ABS %1: 无法列出设备上的文件：.*").arg(kAbsentIp)));
    QVERIFY2(absent >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    lines.removeAt(absent);
    // EDIT.NC goes over the device's own copy: that is a replacement, listed as one.
    QCOMPARE(lines,
             (QStringList{
                 QStringLiteral("试运行：不发送也不删除任何文件"),
                 QStringLiteral("SYC %1: 1 个待上传，1 个待替换，1 个待删除，1 个拒绝发送").arg(ip),
                 QStringLiteral("  上传 /O1234"), QStringLiteral("  替换 /EDIT.NC"),
                 QStringLiteral("  删除 /OLD\\u202eCN.EXE"),
                 QStringLiteral(
                     "  拒绝 /BAD\\x0aNAME：名称含有换行等控制字符，不能在设备与电脑之间传输。 "
                     "(-1019)")}));
    QVERIFY(QFile::exists(root + hostile));
    QVERIFY(!QFile::exists(root + QStringLiteral("/O1234")));
    QCOMPARE(readFile(root + QStringLiteral("/EDIT.NC")), QByteArray("F100"));
    QCOMPARE(m_sim.counter(QStringLiteral("SYC"), QStringLiteral("NF")), 0);
    QCOMPARE(m_sim.counter(QStringLiteral("SYC"), QStringLiteral("DEL")), 0);
    // Each same-size copy was read back to compare, as a first cycle reads it.
    QCOMPARE(m_sim.counter(QStringLiteral("SYC"), QStringLiteral("RF")), 2);

    // Without --delete the cycle takes over nothing of the device: the same plan, as one
    // JSON document, keeps what the folder did not send.
    QProcess json;
    startCtl(json, {m_local->path(), QStringLiteral("--dry-run"), QStringLiteral("--json")});
    QVERIFY(json.waitForFinished(30000));
    QCOMPARE(json.exitCode(), 1);
    const QJsonObject document = QJsonDocument::fromJson(json.readAllStandardOutput()).object();
    QCOMPARE(document.value(QStringLiteral("version")).toInt(), 1);
    QCOMPARE(document.value(QStringLiteral("unreachable")).toArray().size(), 1);
    QMap<QString, QString> results;
    for (const QJsonValue &file : document.value(QStringLiteral("files")).toArray())
        results.insert(file[QStringLiteral("path")].toString(),
                       file[QStringLiteral("result")].toString());
    QCOMPARE(results,
             (QMap<QString, QString>{{QStringLiteral("/O1234"), QStringLiteral("upload")},
                                     {QStringLiteral("/EDIT.NC"), QStringLiteral("kept")},
                                     {hostile, QStringLiteral("kept")},
                                     {QStringLiteral("/BAD\nNAME"), QStringLiteral("refuse")}}));
    for (const QString &name : {hostile, QStringLiteral("/EDIT.NC"), QStringLiteral("/SAME.NC")})
        QFile::remove(root + name);
}

// What one run kept at the machine, every later process keeps: a program saved there and a
// copy edited there stay whether the next run is another --once, follows a monitor stopped
// by SIGTERM, or follows one killed in mid-cycle.
void tst_SyncCtl::restartsKeepWhatWasKept_data()
{
    QTest::addColumn<QString>("between");
    QTest::newRow("--once twice") << QString();
    QTest::newRow("after SIGTERM") << QStringLiteral("term");
    QTest::newRow("after kill -9 mid-cycle") << QStringLiteral("kill");
}

void tst_SyncCtl::restartsKeepWhatWasKept()
{
    QFETCH(QString, between);
    const QString ip = m_sim.address(QStringLiteral("SYC"));
    const QString root = m_sim.root(QStringLiteral("SYC"));
    CUdiskMgr().addDevice(ip, QStringLiteral("SYC"), QStringLiteral("A1"), true, false);
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QFile::remove(root + QLatin1Char('/') + name);
    QVERIFY(writeFile(folder() + QStringLiteral("O0002"), "G0 X2\n"));
    QVERIFY(runOnce({QStringLiteral("--delete")})
                .contains(ip + QStringLiteral(">>同步：[O0002]成功。")));

    // At the machine: a program saved there, and the mirror's copy edited there.
    const QByteArray edited("G0 X2 F250 edited at the machine\n");
    QVERIFY(writeFile(root + QStringLiteral("/O7777"), "saved at the machine"));
    QVERIFY(writeFile(root + QStringLiteral("/O0002"), edited));
    const QString savedLine =
        ip + QStringLiteral(">>同步：[O7777]不是从监视目录发送的文件，保留，没有删除。");
    const QString editedLine =
        ip + QStringLiteral(">>同步：[O0002]发送后在设备上改过，保留设备上的文件，没有替换；"
                            "要换成本电脑上的文件，请先在设备上删除它，或按名称确认替换它。");

    if (between == QLatin1String("term")) {
        QProcess ctl;
        startCtl(ctl, {m_local->path(), QStringLiteral("--delete")});
        QString seen;
        QTRY_VERIFY_WITH_TIMEOUT((seen += QString::fromUtf8(ctl.readAllStandardOutput()))
                                     .contains(QStringLiteral("上面为本轮次的记录。")),
                                 15000);
        ::kill(pid_t(ctl.processId()), SIGTERM);
        QVERIFY(ctl.waitForFinished(15000));
        QCOMPARE(ctl.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ctl.exitCode(), 0);
        QVERIFY2(seen.contains(savedLine) && seen.contains(editedLine), qPrintable(seen));
    } else if (between == QLatin1String("kill")) {
        // A new file whose upload hangs at its fourth byte: the process dies in mid-cycle.
        QVERIFY(writeFile(folder() + QStringLiteral("O0003"), "G0 X3 a program\n"));
        QVERIFY(m_sim.setFault(QStringLiteral("SYC"), QStringLiteral("NF"), QStringLiteral("stall"),
                               QByteArray("4")));
        QVERIFY(m_sim.resetCounters(QStringLiteral("SYC")));
        QProcess ctl;
        startCtl(ctl, {m_local->path(), QStringLiteral("--delete")});
        QTRY_VERIFY_WITH_TIMEOUT(
            m_sim.counter(QStringLiteral("SYC"), QStringLiteral("data_connections")) >= 1, 15000);
        ::kill(pid_t(ctl.processId()), SIGKILL);
        QVERIFY(ctl.waitForFinished(15000));
        QVERIFY(m_sim.clearFaults(QStringLiteral("SYC")));
    }

    const QStringList last = runOnce({QStringLiteral("--delete")});
    QVERIFY2(last.contains(savedLine) && last.contains(editedLine),
             qPrintable(last.join(QLatin1Char('\n'))));
    // The earlier run was this PC's own mirror of this folder, never "another" one.
    QVERIFY2(!last.join(QLatin1Char('\n')).contains(QStringLiteral("另一个监视目录")),
             qPrintable(last.join(QLatin1Char('\n'))));
    QCOMPARE(readFile(root + QStringLiteral("/O7777")), QByteArray("saved at the machine"));
    QCOMPARE(readFile(root + QStringLiteral("/O0002")), edited);
    // What the killed process left half-written is the mirror's own: sent whole now.
    if (between == QLatin1String("kill"))
        QCOMPARE(readFile(root + QStringLiteral("/O0003")), QByteArray("G0 X3 a program\n"));

    // The dry run of a later process judges as the cycle does: both files are shown kept.
    QProcess dry;
    startCtl(dry, {m_local->path(), QStringLiteral("--dry-run"), QStringLiteral("--delete")});
    QVERIFY(dry.waitForFinished(30000));
    QCOMPARE(dry.exitCode(), 0);
    const QStringList plan = outputLines(dry);
    QVERIFY2(plan.contains(QStringLiteral("  保留 /O7777：不是从监视目录发送的文件")) &&
                 plan.contains(QStringLiteral("  保留 /O0002：发送后在设备上改过")) &&
                 plan.filter(QStringLiteral("删除 /")).isEmpty() &&
                 plan.filter(QStringLiteral("替换 /")).isEmpty(),
             qPrintable(plan.join(QLatin1Char('\n'))));
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QFile::remove(root + QLatin1Char('/') + name);
}

// A kept file goes once the user names it, in this run or a later one, and only while the
// device holds it as it did when named.
void tst_SyncCtl::keptFilesReplacedByName()
{
    const QString ip = m_sim.address(QStringLiteral("SYC"));
    const QString root = m_sim.root(QStringLiteral("SYC"));
    CUdiskMgr().addDevice(ip, QStringLiteral("SYC"), QStringLiteral("A1"), true, false);
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QFile::remove(root + QLatin1Char('/') + name);
    QVERIFY(writeFile(folder() + QStringLiteral("O0002"), "G0 X2\n"));
    QVERIFY(!runOnce({QStringLiteral("--delete")}).contains(QStringLiteral("failed")));
    QVERIFY(writeFile(root + QStringLiteral("/O7777"), "saved at the machine"));
    QVERIFY(writeFile(root + QStringLiteral("/O0002"), "G0 X2 F250 edited at the machine\n"));
    QVERIFY(!runOnce({QStringLiteral("--delete")}).contains(QStringLiteral("failed")));
    const auto named = [](const char *name) {
        return QStringList{QStringLiteral("--replace-kept"), QStringLiteral("syc:") + name};
    };

    // Named without --delete: stored, and the file stays for now. The folder has no O7777:
    // what is confirmed is its deletion, and said so.
    QStringList lines = runOnce(named("O7777"));
    QVERIFY2(lines.contains(ip + QStringLiteral(">>同步：[O7777]已确认删除（20 字节）。")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(QFile::exists(root + QStringLiteral("/O7777")));
    // Saved again at the machine before the run that deletes: the confirmation is void.
    QVERIFY(writeFile(root + QStringLiteral("/O7777"), "saved at the machine, twice"));
    lines = runOnce({QStringLiteral("--delete")});
    QVERIFY2(lines.contains(ip + QStringLiteral(">>同步：[O7777]在确认删除之后又有改动，保留；"
                                                "要删除请再确认一次。")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(readFile(root + QStringLiteral("/O7777")), QByteArray("saved at the machine, twice"));

    // Named again, with the edited copy, in a run that deletes: both go.
    lines = runOnce(QStringList{QStringLiteral("--delete")} + named("O7777") + named("/o0002"));
    QVERIFY2(!QFile::exists(root + QStringLiteral("/O7777")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(readFile(root + QStringLiteral("/O0002")), QByteArray("G0 X2\n"));
    // Nothing is kept any more: the next run has nothing to say of either.
    lines = runOnce({QStringLiteral("--delete")});
    QVERIFY2(lines.filter(QStringLiteral("保留")).isEmpty(),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

void tst_SyncCtl::dryRunListsHolds_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("markerGone"); // the folder's marker file, as on an unmounted share
    QTest::addColumn<QString>("why");
    QTest::newRow("over --max-delete")
        << QStringList{QStringLiteral("--max-delete"), QStringLiteral("0")} << false
        << QStringLiteral("要删除 1 个文件（共 3 个同步的文件），超过了限定");
    QTest::newRow("over half of the files")
        << QStringList() << false
        << QStringLiteral("要删除 2 个文件（共 3 个同步的文件），超过了限定");
    QTest::newRow("marker gone") << QStringList() << true
                                 << QStringLiteral(
                                        "监视目录里没有监视标记文件.velkor-sync，可能没有挂载");
}

// The dry run lists the deletions the cycle's guards would hold, by the cycle's own rules,
// and the cycle then holds just those.
void tst_SyncCtl::dryRunListsHolds()
{
    QFETCH(QStringList, args);
    QFETCH(bool, markerGone);
    QFETCH(QString, why);
    const QString ip = m_sim.address(QStringLiteral("SYC"));
    const QString root = m_sim.root(QStringLiteral("SYC"));
    CUdiskMgr().addDevice(ip, QStringLiteral("SYC"), QStringLiteral("A1"), true, false);
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QFile::remove(root + QLatin1Char('/') + name);
    QVERIFY(writeFile(folder() + QStringLiteral("O0002"), "G0 X2\n"));
    QVERIFY(writeFile(folder() + QStringLiteral("O0003"), "G0 X3\n"));
    QVERIFY(!runOnce({QStringLiteral("--delete")}).contains(QStringLiteral("failed")));
    QStringList gone{QStringLiteral("O0002")};
    if (why.contains(QStringLiteral("2 个")))
        gone.append(QStringLiteral("O0003"));
    for (const QString &name : qAsConst(gone))
        QVERIFY(QFile::remove(folder() + name));
    if (markerGone)
        QVERIFY(QFile::remove(folder() + QStringLiteral(".velkor-sync")));

    QProcess dry;
    startCtl(dry,
             QStringList{m_local->path(), QStringLiteral("--dry-run"), QStringLiteral("--delete")} +
                 args);
    QVERIFY(dry.waitForFinished(30000));
    const QStringList plan = outputLines(dry);
    for (const QString &name : qAsConst(gone))
        QVERIFY2(plan.contains(QStringLiteral("  暂不删除 /%1：%2").arg(name, why)),
                 qPrintable(plan.join(QLatin1Char('\n'))));
    QVERIFY2(plan.filter(QStringLiteral("  删除 /")).isEmpty(),
             qPrintable(plan.join(QLatin1Char('\n'))));

    QProcess ctl;
    startCtl(ctl,
             QStringList{m_local->path(), QStringLiteral("--once"), QStringLiteral("--delete")} +
                 args);
    QVERIFY(ctl.waitForFinished(30000));
    QCOMPARE(ctl.exitCode(), 1);
    const QString held = QString::fromUtf8(ctl.readAllStandardError());
    for (const QString &name : qAsConst(gone)) {
        QVERIFY2(held.contains(ip + QStringLiteral(" /") + name), qPrintable(held));
        QVERIFY(QFile::exists(root + QLatin1Char('/') + name));
    }
}

// Without --delete nothing leaves the device: the mirror's copy of a file removed from the
// folder is named, and goes only in a run with --delete.
void tst_SyncCtl::plantCatalogue()
{
    // This PC's settings file still lists a device from before the plant database.
    CUdiskMgr().addDevice(kAbsentIp, QStringLiteral("ABS"), QStringLiteral("A1"), true, false);
    PlantServer server;
    QString why;
    const QString uri = server.database(&why);
    QVERIFY2(!uri.isEmpty(), qPrintable(why));
    qputenv("VELKOR_DATABASE", uri.toUtf8()); // for the child too
    const QString ip = m_sim.address(QStringLiteral("SYC"));
    const int added =
        CUdiskMgr().addDevice(ip, QStringLiteral("SYC"), QStringLiteral("A1"), true, false);
    const QString root = m_sim.root(QStringLiteral("SYC"));
    QFile::remove(root + QStringLiteral("/O1234"));
    const QStringList lines = runOnce({}, 0);
    qunsetenv("VELKOR_DATABASE");
    QCOMPARE(added, 0);
    // The plant's device got the file; the old local one was never asked.
    QCOMPARE(readFile(root + QStringLiteral("/O1234")), QByteArray("G0 X0\n"));
    QVERIFY2(!lines.join(QLatin1Char('\n')).contains(kAbsentIp), qPrintable(lines.join('\n')));
}

void tst_SyncCtl::deletesOnlyWhenAsked()
{
    const QString ip = m_sim.address(QStringLiteral("SYC"));
    const QString root = m_sim.root(QStringLiteral("SYC"));
    CUdiskMgr().addDevice(ip, QStringLiteral("SYC"), QStringLiteral("A1"), true, false);
    QVERIFY(writeFile(folder() + QStringLiteral("GONE.NC"), "G0 X5\n"));
    QVERIFY(writeFile(root + QStringLiteral("/OTHER.NC"), "not from the folder"));
    QVERIFY(!runOnce({}).isEmpty());
    QVERIFY(QFile::exists(root + QStringLiteral("/GONE.NC")));
    QVERIFY(QFile::remove(folder() + QStringLiteral("GONE.NC")));

    const QStringList held = runOnce({});
    QVERIFY2(held.contains(
                 ip + QStringLiteral(
                          ">>同步：[GONE.NC]监视目录中已没有这个文件；这次监视不删除文件，保留。")),
             qPrintable(held.join(QLatin1Char('\n'))));
    QVERIFY(QFile::exists(root + QStringLiteral("/GONE.NC")));

    QProcess ctl;
    startCtl(ctl, {m_local->path(), QStringLiteral("--once"), QStringLiteral("--delete"),
                   QStringLiteral("--json")});
    QVERIFY(ctl.waitForFinished(30000));
    QCOMPARE(ctl.exitCode(), 0);
    const QJsonDocument document = QJsonDocument::fromJson(ctl.readAllStandardOutput());
    QCOMPARE(document.object().value(QStringLiteral("version")).toInt(), 1);
    QMap<QString, QString> results;
    for (const QJsonValue &file : document.object().value(QStringLiteral("files")).toArray())
        results.insert(file[QStringLiteral("path")].toString(),
                       file[QStringLiteral("result")].toString());
    // The first run saw OTHER.NC without --delete: it stays for good.
    QCOMPARE(results,
             (QMap<QString, QString>{{QStringLiteral("/GONE.NC"), QStringLiteral("deleted")},
                                     {QStringLiteral("/OTHER.NC"), QStringLiteral("kept")}}));
    QVERIFY(!QFile::exists(root + QStringLiteral("/GONE.NC")));
    QVERIFY(QFile::exists(root + QStringLiteral("/OTHER.NC")));
    QVERIFY(QFile::remove(root + QStringLiteral("/OTHER.NC")));
}

QTEST_GUILESS_MAIN(tst_SyncCtl)
// A script runs sync --once right after its post-processor wrote the program: the run waits
// for the file to settle and sends it, rather than end with it unsent.
void tst_SyncCtl::onceWaitsForAFreshFile()
{
    RegistrySettings::openApplicationKey()->setValue(QStringLiteral("sync_settle_seconds"), 1);
    const QString ip = m_sim.address(QStringLiteral("SYC"));
    const QString root = m_sim.root(QStringLiteral("SYC"));
    CUdiskMgr().addDevice(ip, QStringLiteral("SYC"), QStringLiteral("A1"), true, false);
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QFile::remove(root + QLatin1Char('/') + name);
    QVERIFY(writeFile(folder() + QStringLiteral("O0005"), "G0 X5\n"));
    const QStringList lines = runOnce({});
    QVERIFY2(lines.contains(ip + QStringLiteral(">>同步：[O0005]成功。")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(readFile(root + QStringLiteral("/O0005")), QByteArray("G0 X5\n"));
}

#include "tst_sync_ctl.moc"
