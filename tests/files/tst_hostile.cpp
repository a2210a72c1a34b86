// Names, paths and device numbers are data, never control: hostile names through every
// entry point never reach the device as a request, a device's own error numbers never pass
// for the client's outcomes, and a folder walk lists every file it could not take. U-code H1K
// and the address 127.0.81.1 are this test's own.
#include "catalogue/CUdiskMgr.h"
#include "catalogue/UdiskDevDef.h"
#include "files/CFileSearchThread.h"
#include "actions/CFileSend.h"
#include "link/ResultCode.h"
#include "support/DevSim.h"
#include "support/ProgramRun.h"
#include "support/ResultText.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"
#include "sync/CSyncThread.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCode = QStringLiteral("H1K");
const QString kIp = QStringLiteral("127.0.81.1");
const QString kHostile = QStringLiteral("O1234\n0"); // a line feed would end the NF request's path

UdiskDevDef fixedDevice()
{
    UdiskDevDef d;
    d.name = QStringLiteral("press");
    d.udiskUid = kCode;
    d.isStatic = true;
    d.ip = kIp;
    return d;
}

// Searches like the page's batch panel, then runs the transfer worker to its end.
TransferFailureList uploadBatch(const QStringList &sources, const QString &deviceFolder,
                                bool *finished)
{
    CFileSearchThread search;
    search.setSearch(false, kIp, sources, 0);
    QEventLoop loop;
    QObject::connect(&search, &CFileSearchThread::SendStatus, &loop, [&](int status) {
        if (status < 0)
            loop.quit();
    });
    search.start();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    search.wait();
    CFileSend worker;
    *finished = false;
    QObject::connect(
        &worker, &CFileSend::sig_status, &loop,
        [&](unsigned long kind, void *) {
            if (kind == CFileSend::kFinished) {
                *finished = true;
                loop.quit();
            }
        },
        Qt::QueuedConnection);
    worker.setJobs(search.uploadJobs(deviceFolder), kIp, 0);
    worker.start();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    worker.cancel();
    worker.wait();
    return worker.failures();
}

QStringList syncOnce(const QString &folder)
{
    CSyncThread thread;
    QStringList lines;
    QObject::connect(&thread, &CSyncThread::SendInfo, [&](const QString &line) { lines << line; });
    thread.setJob({fixedDevice()}, folder);
    thread.runSingleCycle();
    return lines;
}

} // namespace

class tst_Hostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void deviceNumbers_data();
    void deviceNumbers();
    void hostilePathArguments_data();
    void hostilePathArguments();
    void hostileLocalNames();
    void folderWalkListsWhatItCannotTake();
    void deviceNamesOnTheTerminal();
    void localFailuresSayWhatHappened_data();
    void localFailuresSayWhatHappened();
    void unreadableSettingsAreKept();

private:
    ProgramRun ctl(const QStringList &args, const ProgramRun::Setup &setup = {})
    {
        return ProgramRun::run(QStringLiteral(VELKOR_CTL_PATH), args, m_settings.path(), setup);
    }
    QString root() const { return m_sim.root(kCode); }
    qint64 requests() // every request of a family that names a path
    {
        qint64 sum = 0;
        for (const char *family : {"DIR", "DEL", "RN", "NF", "RF", "bad_requests"})
            sum += m_sim.counter(kCode, QLatin1String(family));
        return sum;
    }

    TestSettings m_settings;
    DevSim m_sim;
    QTemporaryDir m_local;
};

void tst_Hostile::initTestCase()
{
    m_sim.addDevice({kCode, QStringLiteral("A1"), 1, kIp, {}});
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void tst_Hostile::init()
{
    QVERIFY(m_sim.clearFaults());
    QVERIFY(m_sim.resetCounters(kCode));
    QDir(root()).removeRecursively();
    QVERIFY(QDir().mkpath(root() + QStringLiteral("/NC")));
    // rm, as QDir cannot name what a name that is not UTF-8 holds.
    QCOMPARE(QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), m_local.path()}), 0);
    QVERIFY(QDir().mkpath(m_local.path()));
}

void tst_Hostile::deviceNumbers_data()
{
    QTest::addColumn<qint64>("number");
    for (const qint64 n : {qint64(1), qint64(28), qint64(92768), qint64(2147483647)})
        QTest::newRow(QByteArray::number(n).constData()) << n;
    // The client's own outcomes live at these numbers: the device's must not pass for them.
    for (qint64 n = 1005; n <= 1017; ++n)
        QTest::newRow(QByteArray::number(n).constData()) << n;
}

// Through the batch worker, velkorctl and the sync monitor: the device's number stays the
// device's, is worded as such, and every worker ends with its report.
void tst_Hostile::deviceNumbers()
{
    QFETCH(qint64, number);
    const Result device = Result::fromDevice(number);
    const QString text = ResultCode::text(device);
    QVERIFY(text.contains(QStringLiteral("设备报告错误 %1").arg(number)));
    const QString local = m_local.path() + QStringLiteral("/P.NC");
    QVERIFY(writeFile(local, "G0 X0\n"));
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("NF"), QStringLiteral("err"),
                           QByteArray::number(number)));

    bool finished = false;
    const TransferFailureList failures = uploadBatch({local}, QStringLiteral("/NC/"), &finished);
    QVERIFY(finished);
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.first().code, device);
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), 1); // an "err" is not tried again

    const ProgramRun put = ctl({QStringLiteral("put"), kIp, local, QStringLiteral("/NC/")});
    QCOMPARE(put.exitCode, 1); // -1 would be a run that never ended
    // Named once, in the message: no "(device N)" after it.
    QVERIFY2(put.err.contains(QStringLiteral("velkorctl: put %1: %2\n").arg(local, text)),
             qPrintable(put.err));

    QVERIFY(m_sim.setFault(kCode, QStringLiteral("DIR"), QStringLiteral("err"),
                           QByteArray::number(number)));
    const QStringList lines = syncOnce(m_local.path() + QLatin1Char('/'));
    QVERIFY2(lines.contains(kIp + QStringLiteral(">>错误！原因为：") + text),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

void tst_Hostile::hostilePathArguments_data()
{
    QTest::addColumn<QStringList>("args"); // after the device
    const QString dir = QStringLiteral("LOCALDIR");
    QTest::newRow("mv over another file") << QStringList{"mv", "/A\n/B", "/C"};
    QTest::newRow("touch") << QStringList{"touch", "/A\nB"};
    QTest::newRow("get") << QStringList{"get", "/A\nB", dir};
    QTest::newRow("rm") << QStringList{"rm", "/A\nB"};
    QTest::newRow("ls") << QStringList{"ls", "/NC/\x1b]0;x\x07/"};
    QTest::newRow("mkdir dot dot") << QStringList{"mkdir", "/NC/../X"};
    QTest::newRow("relative") << QStringList{"touch", "NC/A"};
    QTest::newRow("empty") << QStringList{"rm", ""};
}

// A path that may not travel is a usage error: exit 2 before any request.
void tst_Hostile::hostilePathArguments()
{
    QFETCH(QStringList, args);
    args.replaceInStrings(QStringLiteral("LOCALDIR"), m_local.path());
    args.insert(1, kIp);
    const ProgramRun result = ctl(args);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(!result.err.contains(QLatin1Char('\x1b'))); // the name is shown escaped
    QCOMPARE(requests(), 0);
}

// A local file whose name holds a line feed, through velkorctl, the page's batch and the
// sync monitor: listed as failed with its reason, the device's O1234 untouched, no request.
void tst_Hostile::hostileLocalNames()
{
    QVERIFY(writeFile(root() + QStringLiteral("/NC/O1234"), "the machine's program"));
    QVERIFY(writeFile(m_local.path() + QLatin1Char('/') + kHostile, "G0 X1\n"));
    QVERIFY(writeFile(m_local.path() + QStringLiteral("/GOOD.NC"), "G0 X2\n"));
    QString refused = ResultCode::text(ResultCode::UnsafeDeviceName);
    refused.chop(1); // the sync log puts the reason in brackets, without its full stop

    const ProgramRun put =
        ctl({QStringLiteral("put"), kIp, m_local.path() + QLatin1Char('/') + kHostile,
             QStringLiteral("/NC/")});
    QCOMPARE(put.exitCode, 1);
    QVERIFY2(put.err.contains(refused), qPrintable(put.err));
    QVERIFY2(put.err.contains(QStringLiteral("O1234\\x0a0")), qPrintable(put.err));
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), 0);

    bool finished = false;
    const TransferFailureList failures =
        uploadBatch({m_local.path()}, QStringLiteral("/NC/"), &finished);
    QVERIFY(finished);
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.first().code, Result(ResultCode::UnsafeDeviceName));
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), 1); // GOOD.NC only

    // The sync monitor says so in every cycle, for this name and for one that is not UTF-8.
    {
        const QByteArray badName = QFile::encodeName(m_local.path()) + "/BAD\xff.NC";
        const int fd = ::open(badName.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    QString notUtf8 = ResultCode::text(ResultCode::LocalNameNotUtf8);
    notUtf8.chop(notUtf8.endsWith(QChar(0x3002)) ? 1 : 0);
    for (int cycle = 0; cycle < 2; ++cycle) {
        const QStringList lines = syncOnce(m_local.path() + QLatin1Char('/'));
        for (const QString &reason : {refused, notUtf8})
            QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                                 [&](const QString &line) { return line.contains(reason); }),
                     qPrintable(lines.join(QLatin1Char('\n'))));
    }
    QCOMPARE(readFile(root() + QStringLiteral("/NC/O1234")), QByteArray("the machine's program"));
}

// As a user without root (a user namespace of its own maps this process's user to nobody):
// an unreadable subfolder, a name that is not UTF-8 and a FIFO are each listed with their
// reason and exit status 1; only the good file is sent.
void tst_Hostile::folderWalkListsWhatItCannotTake()
{
    const QString folder = m_local.path() + QStringLiteral("/job");
    QVERIFY(writeFile(folder + QStringLiteral("/GOOD.NC"), "G0\n"));
    QVERIFY(writeFile(folder + QStringLiteral("/locked/HIDDEN.NC"), "G1\n"));
    QVERIFY(QFile(folder + QStringLiteral("/locked")).setPermissions(QFileDevice::Permissions()));
    QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/PIPE")).constData(), 0600), 0);
    const QByteArray badName = QFile::encodeName(folder) + "/BAD\xff.NC";
    {
        const int fd = ::open(badName.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    const ProgramRun put =
        ProgramRun::run(QStringLiteral("unshare"),
                        {QStringLiteral("--user"), QStringLiteral("--map-user=65534"),
                         QStringLiteral("--map-group=65534"), QStringLiteral(VELKOR_CTL_PATH),
                         QStringLiteral("put"), kIp, folder, QStringLiteral("/NC/")},
                        m_settings.path());
    QFile(folder + QStringLiteral("/locked"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(put.exitCode, 1);
    QVERIFY2(put.out.contains(QStringLiteral("已上传 1/4 个文件")), qPrintable(put.out));
    for (const int code :
         {ResultCode::FolderUnreadable, ResultCode::LocalNameNotUtf8, ResultCode::NotRegularFile})
        QVERIFY2(put.err.contains(ResultCode::text(code)), qPrintable(put.err));
    QCOMPARE(QDir(root() + QStringLiteral("/NC/job")).entryList(QDir::Files),
             QStringList{QStringLiteral("GOOD.NC")});

    // Named on the command line, the same file is refused for its name, not "no such file".
    const ProgramRun named = ProgramRun::run(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" put \"$1\" \"$2/$(printf 'BAD\\377.NC')\" /NC/"),
         QStringLiteral(VELKOR_CTL_PATH), kIp, folder},
        m_settings.path());
    QCOMPARE(named.exitCode, 1);
    QVERIFY2(named.err.contains(ResultCode::text(ResultCode::LocalNameNotUtf8)),
             qPrintable(named.err));
    QVERIFY(!named.err.contains(QStringLiteral("no such file")));
}

// Names a device lists reach the terminal escaped: one entry stays one line of four columns,
// and nothing in a name can retitle the terminal or write its clipboard. JSON keeps them.
void tst_Hostile::deviceNamesOnTheTerminal()
{
    // A paragraph separator and a zero-width space pass for a new line and for nothing.
    const QStringList names = {
        QStringLiteral("A\tB.NC"),          QStringLiteral("\x1b]52;c;eA==\x07.NC"),
        QStringLiteral("O1\u202eCN.NC"),    QStringLiteral("\u0085NEL.NC"),
        QStringLiteral("P\u2029已删除.NC"), QStringLiteral("ZW\u200b.NC")};
    for (const QString &name : names)
        QVERIFY(writeFile(root() + QStringLiteral("/NC/") + name, "x"));
    const ProgramRun ls = ctl({QStringLiteral("ls"), kIp, QStringLiteral("/NC/")});
    QCOMPARE(ls.exitCode, 0);
    const QStringList lines = ls.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), names.size());
    for (const QString &line : lines) {
        QCOMPARE(line.count(QLatin1Char('\t')), 3);
        for (const QChar c : line) {
            const QChar::Category category = c.category();
            QVERIFY2(c == QLatin1Char('\t') ||
                         (category != QChar::Other_Control && category != QChar::Other_Format &&
                          category != QChar::Separator_Line &&
                          category != QChar::Separator_Paragraph),
                     qPrintable(line));
        }
    }
    QVERIFY(ls.out.contains(QStringLiteral("A\\x09B.NC")));
    QVERIFY(ls.out.contains(QStringLiteral("O1\\u202eCN.NC")));
    QVERIFY(ls.out.contains(QStringLiteral("P\\u2029已删除.NC")));
    QVERIFY(ls.out.contains(QStringLiteral("ZW\\u200b.NC")));
    const ProgramRun json =
        ctl({QStringLiteral("ls"), kIp, QStringLiteral("/NC/"), QStringLiteral("--json")});
    QVERIFY(json.out.contains(QStringLiteral("A\\tB.NC"))); // JSON's own escaping
}

void tst_Hostile::localFailuresSayWhatHappened_data()
{
    QTest::addColumn<QString>("setUp");  // shell lines run before velkorctl, in $D's mount space
    QTest::addColumn<QString>("target"); // the folder downloaded into
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("systemWords"); // what -v adds of the system's own error

    QTest::newRow("disk full") << "mount -t tmpfs -o size=8k tmpfs \"$D\""
                               << "$D" << false << int(ResultCode::LocalDiskFull)
                               << "No space left on device";
    QTest::newRow("read-only") << "mount -t tmpfs -o ro tmpfs \"$D\""
                               << "$D" << false << int(ResultCode::LocalReadOnly)
                               << "Read-only file system";
    QTest::newRow("permission") << "chmod 555 \"$D\""
                                << "$D" << true << int(ResultCode::LocalPermission)
                                << "Permission denied";
    QTest::newRow("folder in the way")
        << "mkdir \"$D/BIG.NC\""
        << "$D" << false << int(ResultCode::LocalFolderInTheWay) << "Is a directory";
    QTest::newRow("name too long")
        << "" << QStringLiteral("$D/%1").arg(QString(300, QLatin1Char('n'))) << false
        << int(ResultCode::LocalNameTooLong) << "File name too long";
}

// Each local failure has its own words, the "locked by another program" text none of them;
// -v adds the system's own. Nothing partial is left.
void tst_Hostile::localFailuresSayWhatHappened()
{
    QFETCH(QString, setUp);
    QFETCH(QString, target);
    QFETCH(bool, asNobody);
    QFETCH(int, code);
    QFETCH(QString, systemWords);
    QVERIFY(writeFile(root() + QStringLiteral("/NC/BIG.NC"), QByteArray(64 * 1024, 'G')));
    const QString folder = m_local.path() + QStringLiteral("/into");
    QVERIFY(QDir().mkpath(folder));
    const QString user =
        asNobody ? QStringLiteral("unshare --user --map-user=65534 --map-group=65534 ") : QString();
    // A mount namespace of its own: the small or read-only disk is this run's alone.
    const QString script = QStringLiteral("set -e; %1; %2\"$0\" -v get \"$1\" /NC/BIG.NC \"%3\"")
                               .arg(setUp.isEmpty() ? QStringLiteral(":") : setUp, user, target);
    ProgramRun::Setup setup;
    setup.environment << QStringLiteral("D=") + folder;
    const ProgramRun get =
        ProgramRun::run(QStringLiteral("unshare"),
                        {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                         QStringLiteral(VELKOR_CTL_PATH), kIp},
                        m_settings.path(), setup);
    QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ExeOwner);
    QCOMPARE(get.exitCode, 1);
    QVERIFY2(get.err.contains(ResultCode::text(code)), qPrintable(get.err));
    QVERIFY2(get.err.contains(systemWords), qPrintable(get.err));
    QVERIFY(!get.err.contains(ResultCode::text(ResultCode::LocalFile)));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A settings file that cannot be read is reported, copied aside before anything writes to
// it, and the copy keeps its bytes.
void tst_Hostile::unreadableSettingsAreKept()
{
    const QString file = RegistrySettings::openApplicationKey()->fileName();
    const QByteArray garbage("[devs\\{8f3}\nudisk_uid=K7P\n\0\x01\xfe binary", 37);
    QVERIFY(writeFile(file, garbage));
    const ProgramRun devices = ctl({QStringLiteral("devices")});
    QVERIFY2(devices.err.contains(file), qPrintable(devices.err));
    const QStringList copies =
        QDir(QFileInfo(file).path())
            .entryList({QFileInfo(file).fileName() + QStringLiteral(".broken-*")});
    QCOMPARE(copies.size(), 1);
    const QString copy = QFileInfo(file).path() + QLatin1Char('/') + copies.first();
    // velkorctl add writes the catalogue; the copy stays as the user's file was.
    const ProgramRun add = ctl({QStringLiteral("add"), QStringLiteral("--ip"), kIp});
    QVERIFY2(add.exitCode == 0, qPrintable(add.err));
    QCOMPARE(readFile(copy), garbage);

    const RegistrySettings::FileProblem malformed = [&] {
        writeFile(file, "[devs\nx=1\n");
        return RegistrySettings::checkFile(file);
    }();
    QVERIFY(!malformed.isNull());
    QVERIFY(!malformed.copy.isEmpty());
    QFile::remove(file);
    for (const QString &name :
         QDir(QFileInfo(file).path()).entryList({QStringLiteral("*.broken-*")}))
        QFile::remove(QFileInfo(file).path() + QLatin1Char('/') + name);
}

QTEST_GUILESS_MAIN(tst_Hostile)
#include "tst_hostile.moc"
