// The transfer worker and the batch search against the simulator, over real sockets.
#include "files/CFileSearchThread.h"
#include "actions/CFileSend.h"
#include "journal/TransferJournal.h"
#include "journal/UploadClaims.h"
#include "link/CUdiskLink.h"
#include "link/ContentHash.h"
#include "link/DevicePath.h"
#include "link/UploadLanding.h"
#include "support/CategoryLog.h"
#include "support/DevSim.h"
#include "support/JournalRead.h"
#include "support/ResultText.h"
#include "support/TestFiles.h"

#include <QLocalServer>

#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <sys/stat.h>

namespace {

const QString kCode = QStringLiteral("T5F");
const QString kIp = QStringLiteral("127.0.0.51");

struct RunResult
{
    bool finished = false;
    TransferFailureList failures;
    quint64 transferred = 0;
    int filesDone = 0;
    int filesConfirmed = 0; // read once the worker ended
};

// Runs the worker over jobs until it reports kFinished, or, when given, until cancelWhen()
// holds (checked on this thread every few milliseconds); then it cancels the run.
RunResult runWorker(const TransferJobList &jobs, bool download, const QString &ip = kIp,
                    const std::function<bool()> &cancelWhen = {},
                    const std::function<void(CFileSend &)> &setUp = {})
{
    CFileSend worker;
    if (setUp)
        setUp(worker);
    RunResult result;
    QEventLoop loop;
    QObject::connect(
        &worker, &CFileSend::sig_status, &loop,
        [&](unsigned long kind, void *) {
            if (kind == CFileSend::kFinished) {
                result.finished = true;
                loop.quit();
            }
        },
        Qt::QueuedConnection);
    QTimer poll;
    if (cancelWhen) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (cancelWhen())
                loop.quit();
        });
        poll.start(10);
    }
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    worker.setJobs(jobs, ip, download ? 1 : 0);
    worker.start();
    loop.exec();
    poll.stop();
    worker.cancel();
    // A kFinished already queued before the cancel still counts.
    QCoreApplication::sendPostedEvents(&loop);
    result.failures = worker.failures();
    result.transferred = worker.progress().transferred.load();
    result.filesDone = worker.progress().filesDone.load();
    worker.wait();
    result.filesConfirmed = worker.progress().filesConfirmed.load();
    return result;
}

// Expands sources as the batch panel does and builds the jobs with the prefix of the first.
TransferJobList searchJobs(bool download, const QStringList &sources, const QString &target,
                           int *status = nullptr)
{
    CFileSearchThread search;
    int last = 0;
    QEventLoop loop;
    QObject::connect(
        &search, &CFileSearchThread::SendStatus, &loop,
        [&](int s) {
            if (s < 0) {
                last = s;
                loop.quit();
            }
        },
        Qt::QueuedConnection);
    search.setSearch(download, kIp, sources, 0);
    search.start();
    loop.exec();
    search.stop();
    if (status)
        *status = last;
    return TransferJobs::build(search.foundFiles(), TransferJobs::prefixLengthOf(sources.first()),
                               target, download);
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char &c : bytes)
        c = char(generator.generate());
    return bytes;
}

// Every file below root, as relative path -> contents.
QMap<QString, QByteArray> tree(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(root.size() + 1), readFile(path));
    }
    return files;
}

} // namespace

class TestTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void treeRoundTrip();
    void retriedFailures_data();
    void retriedFailures();
    void failedDownloadKeepsLocalCopy_data();
    void failedDownloadKeepsLocalCopy();
    void filesThatCannotSucceedFailAtOnce_data();
    void filesThatCannotSucceedFailAtOnce();
    void deviceNamesStayInsideTheFolder();
    void downloadsNeverFollowLinks_data();
    void downloadsNeverFollowLinks();
    void deadDeviceEndsTheBatch();
    void cancelWhileTheDeviceIsSilent_data();
    void cancelWhileTheDeviceIsSilent();
    void cancelledUploadDoesNotLand();
    void stoppedUploadThatLandedCountsAsArrived_data();
    void stoppedUploadThatLandedCountsAsArrived();
    void jobPaths_data();
    void jobPaths();
    void namesTravelBothWays_data();
    void namesTravelBothWays();
    void velkorctlGetAndPut();
    void downloadGoesOnPastABadFolder();
    void velkorctlInterrupted();
    void stalledTransferFails_data();
    void stalledTransferFails();
    void truncatingDeviceIsCaught_data();
    void truncatingDeviceIsCaught();
    void verificationByContent_data();
    void verificationByContent();
    void otherDeviceGetsNothing();
    void slowDeviceIsWaitedFor();
    void slowUploadRenewsItsLease();
    void wrongCopyWithoutTimes_data();
    void wrongCopyWithoutTimes();
    void twoUploadsToOnePath();
    void velkorctlOrigin();
    void velkorctlNamesStallAndShortCopy();
    void onlyRegularFilesAreOpened();
    void velkorctlNoClobber_data();
    void velkorctlNoClobber();

private:
    DevSim m_sim;
    std::unique_ptr<QTemporaryDir> m_local;
    QString devRoot() const { return m_sim.root(kCode); }
};

void TestTransfer::initTestCase()
{
    DevSim::Device device;
    device.code = kCode;
    device.mode = 1;
    device.address = kIp;
    m_sim.addDevice(device);
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void TestTransfer::init()
{
    QVERIFY(m_sim.clearFaults(kCode));
    QVERIFY(m_sim.resetCounters(kCode));
    QVERIFY(m_sim.setValue(kCode, QStringLiteral("rate"), QStringLiteral("0")));
    QVERIFY(m_sim.setValue(kCode, QStringLiteral("write_rate"), QStringLiteral("0")));
    QVERIFY(m_sim.setValue(kCode, QStringLiteral("notimes"), QStringLiteral("0")));
    QDir(devRoot()).removeRecursively();
    QDir().mkpath(devRoot());
    m_local.reset(new QTemporaryDir);
    QVERIFY(m_local->isValid());
}

void TestTransfer::treeRoundTrip()
{
    // Pieces of 1 MiB, a remainder that is no multiple of 1024, nested folders, empty files.
    const QString journalPath = m_local->path() + QStringLiteral("/journal.sqlite");
    TransferJournal::setDefaultPath(journalPath);
    const QString src = m_local->path() + QStringLiteral("/job1");
    const QByteArray big = randomBytes(2 * 1048576 + 777);
    QVERIFY(writeFile(src + QStringLiteral("/big.bin"), big));
    QVERIFY(writeFile(src + QStringLiteral("/O0001.NC"), "%\nO0001\nM30\n%\n"));
    QVERIFY(writeFile(src + QStringLiteral("/sub/deeper/empty.nc"), QByteArray()));
    QVERIFY(writeFile(src + QStringLiteral("/sub/程序.nc"), "G0 X0\n"));
    QVERIFY(writeFile(src + QStringLiteral("/empty.txt"), QByteArray()));
    const int nonEmpty = 3;

    int status = 0;
    const TransferJobList up = searchJobs(false, {src}, QStringLiteral("/NC/"), &status);
    QCOMPARE(status, -1);
    QCOMPARE(up.size(), 5);
    const RunResult sent = runWorker(up, false);
    QVERIFY(sent.finished);
    QVERIFY(sent.failures.isEmpty());
    QCOMPARE(sent.filesDone, 5);
    QCOMPARE(sent.transferred, quint64(2 * 1048576 + 777 + 14 + 6));
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("data_connections")), nonEmpty);
    QTRY_COMPARE(tree(devRoot() + QStringLiteral("/NC/job1")), tree(src));

    QVERIFY(m_sim.resetCounters(kCode));
    const QString out = m_local->path() + QStringLiteral("/out");
    const TransferJobList down = searchJobs(true, {QStringLiteral("/NC/job1/")}, out, &status);
    QCOMPARE(status, -1);
    QCOMPARE(down.size(), 5);
    const RunResult got = runWorker(down, true);
    QVERIFY(got.finished);
    QVERIFY(got.failures.isEmpty());
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("data_connections")), nonEmpty);
    QCOMPARE(tree(out + QStringLiteral("/job1")), tree(src));

    // Both ways the journal holds the SHA-256 of the bytes that travelled.
    TransferJournal::setDefaultPath(QString());
    JournalRecordList records;
    QVERIFY(TransferJournal(journalPath).readByContent(ContentHash::of(big), &records));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).action, JournalRecord::Action::Upload);
    QCOMPARE(records.at(1).action, JournalRecord::Action::Download);
}

void TestTransfer::retriedFailures_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("arg");
    QTest::addColumn<int>("times");

    QTest::newRow("download cut short") << true << "RF"
                                        << "drop" << QByteArray("70000") << 1;
    QTest::newRow("download busy") << true << "RF"
                                   << "busy" << QByteArray() << 2;
    QTest::newRow("download #ERROR") << true << "RF"
                                     << "error" << QByteArray() << 1;
    QTest::newRow("download data port refused") << true << "RF"
                                                << "refuse" << QByteArray() << 1;
    QTest::newRow("upload cut short") << false << "NF"
                                      << "drop" << QByteArray("70000") << 1;
    QTest::newRow("upload busy") << false << "NF"
                                 << "busy" << QByteArray() << 2;
    QTest::newRow("upload connection closed") << false << "NF"
                                              << "close" << QByteArray() << 1;
    QTest::newRow("upload data port refused") << false << "NF"
                                              << "refuse" << QByteArray() << 1;
}

void TestTransfer::retriedFailures()
{
    QFETCH(bool, download);
    QFETCH(QString, family);
    QFETCH(QString, kind);
    QFETCH(QByteArray, arg);
    QFETCH(int, times);

    const QByteArray bytes = randomBytes(3 * 1048576 + 5);
    const QString local = m_local->path() + QStringLiteral("/A.NC");
    const QString device = devRoot() + QStringLiteral("/A.NC");
    QVERIFY(writeFile(download ? device : local, bytes));
    if (download)
        QVERIFY(writeFile(local, "the user's old copy"));
    QVERIFY(m_sim.setFault(kCode, family, kind, arg, times));

    const CategoryLog log("velkor.files");
    const RunResult result = runWorker({{local, QStringLiteral("/A.NC")}}, download);
    QVERIFY(result.finished);
    QVERIFY(result.failures.isEmpty());
    QCOMPARE(m_sim.counter(kCode, family), qint64(times + 1));
    // Every retry is logged with its attempt number.
    const QStringList retries = log.lines();
    QCOMPARE(retries.size(), times);
    for (int attempt = 1; attempt <= times; ++attempt) {
        const QString &line = retries.at(attempt - 1);
        QVERIFY2(line.contains(QStringLiteral(" /A.NC: attempt %1 of ").arg(attempt)) &&
                     line.contains(QStringLiteral("; trying again in ")),
                 qPrintable(line));
    }
    // The failed attempt's bytes were taken back: the file counts once.
    QCOMPARE(result.transferred, quint64(bytes.size()));
    QTRY_COMPARE(readFile(download ? local : device), bytes);
    QCOMPARE(QDir(m_local->path()).entryList(QDir::Files), QStringList{QStringLiteral("A.NC")});
}

void TestTransfer::failedDownloadKeepsLocalCopy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("arg");
    QTest::addColumn<int>("requests");
    QTest::addColumn<Result>("code");

    // "err" cannot pass by retrying; the rest may (the file was changing, the link failed).
    // A data connection that ends wrong says how: a reset is a reset, a wrong length a bad
    // reply, never a time-out.
    QTest::newRow("device error") << "err" << QByteArray("5") << 1 << deviceError(5);
    QTest::newRow("more bytes than announced")
        << "extra" << QByteArray("10") << CFileSend::kMaxAttempts
        << Result(ResultCode::UnexpectedReply);
    QTest::newRow("closed before the last byte")
        << "drop" << QByteArray("2000") << CFileSend::kMaxAttempts
        << Result(ResultCode::UnexpectedReply);
    QTest::newRow("reset mid-file") << "reset" << QByteArray("2000") << CFileSend::kMaxAttempts
                                    << Result(ResultCode::ConnectionReset);
    QTest::newRow("reset before the first byte")
        << "reset" << QByteArray("0") << CFileSend::kMaxAttempts
        << Result(ResultCode::ConnectionReset);
}

void TestTransfer::failedDownloadKeepsLocalCopy()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, arg);
    QFETCH(int, requests);
    QFETCH(Result, code);

    QVERIFY(writeFile(devRoot() + QStringLiteral("/B.NC"), randomBytes(5000)));
    QVERIFY(writeFile(devRoot() + QStringLiteral("/C.NC"), "next file"));
    const QString local = m_local->path() + QStringLiteral("/B.NC");
    QVERIFY(writeFile(local, "the user's old copy"));
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("RF"), kind, arg, requests));

    const RunResult result =
        runWorker({{local, QStringLiteral("/B.NC")},
                   {m_local->path() + QStringLiteral("/C.NC"), QStringLiteral("/C.NC")}},
                  true);
    QVERIFY(result.finished);
    QCOMPARE(result.failures.size(), 1);
    QCOMPARE(result.failures.first().job.devicePath, QStringLiteral("/B.NC"));
    QCOMPARE(result.failures.first().code, code);
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("RF")), qint64(requests + 1));
    QCOMPARE(readFile(local), QByteArray("the user's old copy"));
    QCOMPARE(readFile(m_local->path() + QStringLiteral("/C.NC")), QByteArray("next file"));
    QCOMPARE(QDir(m_local->path()).entryList(QDir::Files),
             QStringList({QStringLiteral("B.NC"), QStringLiteral("C.NC")}));
    QCOMPARE(result.filesDone, 1);
    QCOMPARE(result.transferred, quint64(9));
}

void TestTransfer::filesThatCannotSucceedFailAtOnce_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<Result>("code");
    QTest::addColumn<int>("requests");

    QTest::newRow("local file gone") << "unreadable" << Result(ResultCode::LocalUnreadable) << 0;
    QTest::newRow("device err on upload") << "err" << deviceError(28) << 1;
    QTest::newRow("local folder cannot be made")
        << "nofolder" << Result(ResultCode::LocalNotFolder) << 0;
}

void TestTransfer::filesThatCannotSucceedFailAtOnce()
{
    QFETCH(QString, what);
    QFETCH(Result, code);
    QFETCH(int, requests);

    // The device already holds a copy that must survive.
    QVERIFY(writeFile(devRoot() + QStringLiteral("/D.NC"), "device copy"));
    TransferJob job{m_local->path() + QStringLiteral("/D.NC"), QStringLiteral("/D.NC")};
    bool download = false;
    QString family = QStringLiteral("NF");
    if (what == QLatin1String("err")) {
        QVERIFY(writeFile(job.localPath, "new"));
        QVERIFY(m_sim.setFault(kCode, family, QStringLiteral("err"), "28"));
    } else if (what == QLatin1String("nofolder")) {
        QVERIFY(writeFile(m_local->path() + QStringLiteral("/plain"), "a file, not a folder"));
        job.localPath = m_local->path() + QStringLiteral("/plain/sub/D.NC");
        download = true;
        family = QStringLiteral("RF");
    }

    const RunResult result = runWorker({job}, download);
    QVERIFY(result.finished);
    QCOMPARE(result.failures.size(), 1);
    QCOMPARE(result.failures.first().code, code);
    QCOMPARE(m_sim.counter(kCode, family), qint64(requests));
    QCOMPARE(readFile(devRoot() + QStringLiteral("/D.NC")), QByteArray("device copy"));
}

void TestTransfer::deviceNamesStayInsideTheFolder()
{
    // Names that would climb out of the chosen folder, or name a drive, on other systems: here
    // a backslash and a colon are characters of a name, so they arrive inside the folder under
    // their own names, as an upload would send them.
    for (const QString &name : {QStringLiteral("..\\..\\evil.nc"), QStringLiteral("C:evil.nc"),
                                QStringLiteral("fine.nc")})
        QVERIFY(writeFile(devRoot() + QStringLiteral("/J/") + name, "data"));
    const QString out = m_local->path() + QStringLiteral("/out");
    int status = 0;
    const TransferJobList jobs = searchJobs(true, {QStringLiteral("/J/")}, out, &status);
    QCOMPARE(status, -1);
    QCOMPARE(jobs.size(), 3);

    const RunResult result = runWorker(jobs, true);
    QVERIFY(result.finished);
    QVERIFY(result.failures.isEmpty());
    QCOMPARE(tree(m_local->path()).keys(),
             (QStringList{QStringLiteral("out/J/..\\..\\evil.nc"),
                          QStringLiteral("out/J/C:evil.nc"), QStringLiteral("out/J/fine.nc")}));
}

void TestTransfer::downloadsNeverFollowLinks_data()
{
    QTest::addColumn<QString>("link");   // the link's place below the chosen folder
    QTest::addColumn<QString>("points"); // where it points, below the outside folder
    QTest::addColumn<Result>("code");    // what the download of /J/ comes to

    // In the file's own place: the link gives way to the downloaded file.
    QTest::newRow("file") << "J/fine.nc"
                          << "precious.nc" << Result(ResultCode::Ok);
    // A folder on the way: refused, nothing written there.
    QTest::newRow("folder") << "J"
                            << "elsewhere" << Result(ResultCode::LocalSymlink);
}

// A link that was already in the download folder never has the download write where it
// points: the user's file outside the folder stays as it was.
void TestTransfer::downloadsNeverFollowLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, points);
    QFETCH(Result, code);
    QVERIFY(writeFile(devRoot() + QStringLiteral("/J/fine.nc"), "from the device"));
    const QString out = m_local->path() + QStringLiteral("/out");
    const QString outside = m_local->path() + QStringLiteral("/outside/");
    QVERIFY(QDir().mkpath(outside + QStringLiteral("elsewhere")));
    QVERIFY(writeFile(outside + QStringLiteral("precious.nc"), "the user's own file"));
    QVERIFY(writeFile(outside + QStringLiteral("elsewhere/fine.nc"), "another file of the user's"));
    QVERIFY(QDir().mkpath(out + QStringLiteral("/J")));
    if (link == QLatin1String("J"))
        QVERIFY(QDir(out + QStringLiteral("/J")).removeRecursively());
    QVERIFY(QFile::link(outside + points, out + QLatin1Char('/') + link));

    int status = 0;
    const TransferJobList jobs = searchJobs(true, {QStringLiteral("/J/")}, out, &status);
    QCOMPARE(status, -1);
    const RunResult result = runWorker(jobs, true);
    QVERIFY(result.finished);
    QCOMPARE(readFile(outside + QStringLiteral("precious.nc")), QByteArray("the user's own file"));
    QCOMPARE(readFile(outside + QStringLiteral("elsewhere/fine.nc")),
             QByteArray("another file of the user's"));
    QCOMPARE(QDir(outside + QStringLiteral("elsewhere")).entryList(QDir::Files),
             QStringList{QStringLiteral("fine.nc")});
    if (code.isOk()) {
        QVERIFY(result.failures.isEmpty());
        QVERIFY(!QFileInfo(out + QStringLiteral("/J/fine.nc")).isSymLink());
        QCOMPARE(readFile(out + QStringLiteral("/J/fine.nc")), QByteArray("from the device"));
    } else {
        QVERIFY(!result.failures.isEmpty());
        QCOMPARE(result.failures.constLast().code, code);
        QCOMPARE(m_sim.counter(kCode, QStringLiteral("RF")), qint64(0));
    }
}

void TestTransfer::deadDeviceEndsTheBatch()
{
    // Every NF is answered "busy": the first files use up their attempts, the rest of the
    // list fails without the device seeing another request.
    TransferJobList jobs;
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("/F%1.NC").arg(i);
        QVERIFY(writeFile(m_local->path() + name, "x"));
        jobs.append({m_local->path() + name, name});
    }
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("NF"), QStringLiteral("busy")));

    const RunResult result = runWorker(jobs, false);
    QVERIFY(result.finished);
    QCOMPARE(result.failures.size(), jobs.size());
    for (const TransferFailure &failure : result.failures)
        QCOMPARE(failure.code, int(ResultCode::Busy));
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")),
             qint64(CFileSend::kGiveUpAfterFiles * CFileSend::kMaxAttempts));
    QVERIFY(tree(devRoot()).isEmpty());
}

void TestTransfer::cancelWhileTheDeviceIsSilent_data()
{
    QTest::addColumn<bool>("download");
    QTest::newRow("download") << true;
    QTest::newRow("upload") << false;
}

void TestTransfer::cancelWhileTheDeviceIsSilent()
{
    // The device moves the first 100 kB, then holds the data connection open and never
    // sends or reads another byte: the cancel must not wait for it.
    QFETCH(bool, download);
    const QString local = m_local->path() + QStringLiteral("/BIG.BIN");
    const QString device = devRoot() + QStringLiteral("/BIG.BIN");
    {
        QFile file(download ? device : local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(1) << 30)); // sparse
    }
    if (download)
        QVERIFY(writeFile(local, "the user's old copy"));
    QVERIFY(m_sim.setFault(kCode, download ? QStringLiteral("RF") : QStringLiteral("NF"),
                           QStringLiteral("stall"), "100000"));

    const RunResult result =
        runWorker({{local, QStringLiteral("/BIG.BIN")}}, download, kIp,
                  [this] { return m_sim.counter(kCode, QStringLiteral("stalls")) > 0; });
    // runWorker returned, so the cancel did; the device is still silent.
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("stalls")), qint64(1));
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("data_connections")), qint64(1));
    QVERIFY(!result.finished);
    QVERIFY(result.failures.isEmpty());
    if (download) {
        QCOMPARE(readFile(local), QByteArray("the user's old copy"));
        QCOMPARE(QDir(m_local->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("BIG.BIN")});
    } else {
        QVERIFY(!QFileInfo::exists(device)); // nothing under its name
    }
}

void TestTransfer::cancelledUploadDoesNotLand()
{
    // A slow device: the whole file fits in this PC's socket buffers long before the device
    // has read it. Cancelled then, the device must never complete it, and nothing counts it.
    QVERIFY(m_sim.setValue(kCode, QStringLiteral("rate"), QStringLiteral("50")));
    const QString journalPath = m_local->path() + QStringLiteral("/journal.sqlite");
    TransferJournal::setDefaultPath(journalPath);
    const QString local = m_local->path() + QStringLiteral("/O5.NC");
    QVERIFY(writeFile(local, randomBytes(1048576)));
    // Cancelled once the data connection is open: by then the bytes go into the buffers.
    const RunResult result = runWorker({{local, QStringLiteral("/O5.NC")}}, false, kIp, [this] {
        return m_sim.counter(kCode, QStringLiteral("data_connections")) > 0;
    });
    TransferJournal::setDefaultPath(QString());
    QVERIFY(!result.finished);
    QCOMPARE(result.filesConfirmed, 0);
    // The device's side ends without the announced bytes: the reset reached it.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.counter(kCode, QStringLiteral("uploads_incomplete")), qint64(1),
                              60000);
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("uploads_complete")), qint64(0));
    QVERIFY(!QFileInfo::exists(devRoot() + QStringLiteral("/O5.NC")));
    JournalRecordList records;
    QVERIFY(readJournal(journalPath, &records));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().resultCode, int(ResultCode::Cancelled));
}

void TestTransfer::stoppedUploadThatLandedCountsAsArrived_data()
{
    // What the device lists at the path after a stop, against the file that was sent.
    QTest::addColumn<QByteArray>("onDevice"); // empty: nothing there
    QTest::addColumn<bool>("sameTime");
    QTest::addColumn<bool>("arrived");
    QTest::newRow("the whole file") << QByteArray("0123456789") << true << true;
    QTest::newRow("nothing") << QByteArray() << true << false;
    QTest::newRow("a part") << QByteArray("01234") << true << false;
    QTest::newRow("an older copy of the same size") << QByteArray("9876543210") << false << false;
}

void TestTransfer::stoppedUploadThatLandedCountsAsArrived()
{
    QFETCH(QByteArray, onDevice);
    QFETCH(bool, sameTime);
    QFETCH(bool, arrived);
    const QString local = m_local->path() + QStringLiteral("/O6.NC");
    QVERIFY(writeFile(local, "0123456789"));
    const QDateTime sent = QDateTime::fromSecsSinceEpoch(1700000000);
    QVERIFY(setModified(local, sent));
    const QString device = devRoot() + QStringLiteral("/NC/O6.NC");
    if (!onDevice.isEmpty()) {
        QVERIFY(writeFile(device, onDevice));
        QVERIFY(setModified(device, sameTime ? sent : sent.addDays(-3)));
    }
    QCOMPARE(UploadLanding(kIp).arrived(QStringLiteral("/NC/O6.NC"), local), arrived);
}

void TestTransfer::jobPaths_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("localPath");
    QTest::addColumn<QString>("devicePath");

    QTest::newRow("folder dropped on a device folder") << false << "C:/data/job1"
                                                       << "C:/data/job1/a.nc"
                                                       << "/nc/"
                                                       << "C:/data/job1/a.nc"
                                                       << "/nc/job1/a.nc";
    QTest::newRow("device folder into a local folder") << true << "/nc/job1/"
                                                       << "/nc/job1/sub/b.nc"
                                                       << "D:/out"
                                                       << "D:/out/job1/sub/b.nc"
                                                       << "/nc/job1/sub/b.nc";
    QTest::newRow("single device file") << true << "/nc/a.nc"
                                        << "/nc/a.nc"
                                        << "/tmp/out/"
                                        << "/tmp/out/a.nc"
                                        << "/nc/a.nc";
    QTest::newRow("download to the root folder") << true << "/a.nc"
                                                 << "/a.nc"
                                                 << "/"
                                                 << "/a.nc"
                                                 << "/a.nc";
    QTest::newRow("dot-dot name") << true << "/nc/"
                                  << "/nc/../x"
                                  << "/tmp/out"
                                  << ""
                                  << "/nc/../x";
    QTest::newRow("dot-dot source") << true << "/nc/../"
                                    << "/nc/../x"
                                    << "/tmp/out"
                                    << ""
                                    << "/nc/../x";
    // A backslash and a colon are characters of a name here, not separators or drives.
    QTest::newRow("backslashes") << true << "/nc/"
                                 << "/nc/..\\..\\x"
                                 << "/tmp/out"
                                 << "/tmp/out/nc/..\\..\\x"
                                 << "/nc/..\\..\\x";
    QTest::newRow("drive letter") << true << "/nc/"
                                  << "/nc/C:x"
                                  << "/tmp/out"
                                  << "/tmp/out/nc/C:x"
                                  << "/nc/C:x";
    QTest::newRow("empty part") << true << "/nc/"
                                << "/nc//x"
                                << "/tmp/out"
                                << ""
                                << "/nc//x";
    QTest::newRow("dot part") << true << "/nc/"
                              << "/nc/./x"
                              << "/tmp/out"
                              << ""
                              << "/nc/./x";
}

void TestTransfer::jobPaths()
{
    QFETCH(bool, download);
    QFETCH(QString, source);
    QFETCH(QString, found);
    QFETCH(QString, target);
    QFETCH(QString, localPath);
    QFETCH(QString, devicePath);

    const TransferJob job =
        TransferJobs::makeJob(found, TransferJobs::prefixLengthOf(source), target, download);
    QCOMPARE(job.localPath, localPath);
    QCOMPARE(job.devicePath, devicePath);
}

void TestTransfer::namesTravelBothWays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    QTest::newRow("colon") << "CO:LON" << int(ResultCode::Ok);
    QTest::newRow("drive-like") << "C:D" << int(ResultCode::Ok);
    QTest::newRow("backslash") << "B\\S" << int(ResultCode::Ok);
    QTest::newRow("TAB") << "A\tB" << int(ResultCode::UnsafeDeviceName);
    QTest::newRow("ESC") << "A\x1b[2J" << int(ResultCode::UnsafeDeviceName);
    QTest::newRow("CR") << "A\rB" << int(ResultCode::UnsafeDeviceName);
    QTest::newRow("dot-dot") << ".." << int(ResultCode::DevicePathDots);
}

// What an upload may send, a download may fetch: one check, the same reason both ways.
void TestTransfer::namesTravelBothWays()
{
    QFETCH(QString, name);
    QFETCH(int, result);
    QCOMPARE(DevicePath::check(QStringLiteral("/NC/") + name), result);
    const TransferJob job = TransferJobs::makeJob(
        QStringLiteral("/NC/") + name, TransferJobs::prefixLengthOf(QStringLiteral("/NC/")),
        m_local->path(), true);
    QCOMPARE(job.refusal.code(), result);
    QCOMPARE(job.localPath.isEmpty(), result != ResultCode::Ok);
}

void TestTransfer::velkorctlGetAndPut()
{
    const QString src = m_local->path() + QStringLiteral("/job2");
    QVERIFY(writeFile(src + QStringLiteral("/a.nc"), randomBytes(1500000)));
    QVERIFY(writeFile(src + QStringLiteral("/sub/b.nc"), "b"));
    QVERIFY(writeFile(src + QStringLiteral("/sub/empty.nc"), QByteArray()));
    QVERIFY(QDir().mkpath(devRoot() + QStringLiteral("/NC"))); // put makes no target folder

    QProcess ctl;
    ctl.start(QStringLiteral(VELKOR_CTL_PATH),
              {QStringLiteral("put"), kIp, src, QStringLiteral("/NC")});
    QVERIFY(ctl.waitForFinished(60000));
    QCOMPARE(ctl.exitCode(), 0);
    QVERIFY(QString::fromUtf8(ctl.readAllStandardOutput())
                .startsWith(QStringLiteral("已上传 3/3 个文件")));
    QTRY_COMPARE(tree(devRoot() + QStringLiteral("/NC/job2")), tree(src));

    // One file the device refuses: the others arrive, the refused one is named, status 1.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("RF"), QStringLiteral("err"), "5", 1));
    const QString out = m_local->path() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(out));
    ctl.start(QStringLiteral(VELKOR_CTL_PATH),
              {QStringLiteral("get"), kIp, QStringLiteral("/NC/job2/sub/b.nc"),
               QStringLiteral("/NC/job2/"), out});
    QVERIFY(ctl.waitForFinished(60000));
    QCOMPARE(ctl.exitCode(), 1);
    const QByteArray errors = ctl.readAllStandardError();
    QVERIFY2(errors.contains("/NC/job2/sub/b.nc: "), errors.constData());
    QCOMPARE(tree(out + QStringLiteral("/job2")).keys(), tree(src).keys());
    QCOMPARE(tree(out + QStringLiteral("/job2")), tree(src));
    QVERIFY(!QFile::exists(out + QStringLiteral("/b.nc")));
}

// A folder that cannot be listed, or a name that may not travel, is named with its reason;
// the rest of the download arrives, and the exit status says something failed.
void TestTransfer::downloadGoesOnPastABadFolder()
{
    QVERIFY(writeFile(devRoot() + QStringLiteral("/A/CO:LON"), "colon"));
    QVERIFY(writeFile(devRoot() + QStringLiteral("/A/SUB/O1.NC"), "O1"));
    QVERIFY(writeFile(devRoot() + QStringLiteral("/A/TAB\tNAME"), "tab"));
    QVERIFY(writeFile(devRoot() + QStringLiteral("/A/ESC\x1bNAME"), "esc"));
    QVERIFY(writeFile(devRoot() + QStringLiteral("/A/CR\rNAME"), "cr"));
    const QString out = m_local->path() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(out));
    QProcess ctl;
    ctl.start(QStringLiteral(VELKOR_CTL_PATH),
              {QStringLiteral("get"), kIp, QStringLiteral("/NOPE/"), QStringLiteral("/A/"), out});
    QVERIFY(ctl.waitForFinished(60000));
    const QString errors = QString::fromUtf8(ctl.readAllStandardError());
    QCOMPARE(ctl.exitCode(), 1);
    QCOMPARE(readFile(out + QStringLiteral("/A/CO:LON")), QByteArray("colon"));
    QCOMPARE(readFile(out + QStringLiteral("/A/SUB/O1.NC")), QByteArray("O1"));
    QVERIFY2(errors.contains(QStringLiteral("/NOPE/: ") + ResultCode::text(Result::fromDevice(2))),
             qPrintable(errors));
    const QString controls = ResultCode::text(ResultCode::UnsafeDeviceName);
    for (const QString &name : {QStringLiteral("TAB\\x09NAME"), QStringLiteral("ESC\\x1bNAME"),
                                QStringLiteral("CR\\x0dNAME")})
        QVERIFY2(errors.contains(QStringLiteral("/A/") + name + QStringLiteral(": ") + controls),
                 qPrintable(errors));
    QVERIFY2(!errors.contains(ResultCode::text(ResultCode::LocalNameUnsafe)), qPrintable(errors));
}

void TestTransfer::velkorctlInterrupted()
{
    {
        QFile big(devRoot() + QStringLiteral("/BIG.BIN"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(qint64(1) << 30));
    }
    const QString out = m_local->path() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(out));
    QProcess ctl;
    // Interrupt once the bytes are flowing.
    QVERIFY(m_sim.resetCounters(kCode));
    ctl.start(QStringLiteral(VELKOR_CTL_PATH),
              {QStringLiteral("get"), kIp, QStringLiteral("/BIG.BIN"), out});
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.counter(kCode, QStringLiteral("data_connections")) > 0, 20000);
    ::kill(pid_t(ctl.processId()), SIGINT);
    QVERIFY(ctl.waitForFinished(10000));
    QCOMPARE(ctl.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ctl.exitCode(), 130);
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestTransfer::stalledTransferFails_data()
{
    QTest::addColumn<bool>("download");
    QTest::newRow("download") << true;
    QTest::newRow("upload") << false;
}

void TestTransfer::stalledTransferFails()
{
    // The device moves 100 kB, then holds every data connection open in silence: the attempt
    // ends after the idle limit, the file is tried once more (no more: each stall costs an
    // idle limit), and fails as stalled.
    QFETCH(bool, download);
    const QString local = m_local->path() + QStringLiteral("/BIG.BIN");
    const QString device = devRoot() + QStringLiteral("/BIG.BIN");
    {
        QFile file(download ? device : local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(64) << 20)); // sparse; more than the socket buffers hold
    }
    if (download)
        QVERIFY(writeFile(local, "the user's old copy"));
    else
        QVERIFY(writeFile(device, "the device's copy"));
    QVERIFY(m_sim.setFault(kCode, download ? QStringLiteral("RF") : QStringLiteral("NF"),
                           QStringLiteral("stall"), "100000"));

    const RunResult result = runWorker({{local, QStringLiteral("/BIG.BIN")}}, download, kIp, {},
                                       [](CFileSend &worker) { worker.setIdleLimit(300); });
    QVERIFY(result.finished);
    QCOMPARE(result.failures.size(), 1);
    QCOMPARE(result.failures.first().code, int(ResultCode::Stalled));
    // Each attempt had its own data connection (under load one may end before the device
    // even reached its silence, which is a stall all the same for the client).
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("data_connections")), qint64(2));
    QCOMPARE(result.transferred, quint64(0));
    if (download) {
        // No partial file: the old copy stays, nothing beside it.
        QCOMPARE(readFile(local), QByteArray("the user's old copy"));
        QCOMPARE(QDir(m_local->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("BIG.BIN")});
    } else {
        // The device's copy stays as it was.
        QCOMPARE(readFile(device), QByteArray("the device's copy"));
    }
}

void TestTransfer::truncatingDeviceIsCaught_data()
{
    QTest::addColumn<int>("times"); // uploads the device cuts short; -1 every one
    QTest::addColumn<int>("uploads");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("verified");

    QTest::newRow("once, then whole") << 1 << 2 << 0 << "matched";
    // A copy that stayed short for the idle limit is sent once more, no more.
    QTest::newRow("every time") << -1 << 2 << int(ResultCode::SizeMismatch) << "mismatched";
}

void TestTransfer::truncatingDeviceIsCaught()
{
    // The device takes every byte, answers as usual, but keeps only the first 10.
    QFETCH(int, times);
    QFETCH(int, uploads);
    QFETCH(int, code);
    QFETCH(QString, verified);
    TransferJournal::setDefaultPath(m_local->path() + QStringLiteral("/journal.sqlite"));
    const QByteArray program = randomBytes(5000);
    QVERIFY(writeFile(m_local->path() + QStringLiteral("/O1.NC"), program));
    QVERIFY(writeFile(m_local->path() + QStringLiteral("/O2.NC"), "whole"));
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("NF"), QStringLiteral("keep"), "10", times));

    const RunResult result =
        runWorker({{m_local->path() + QStringLiteral("/O1.NC"), QStringLiteral("/NC/O1.NC")},
                   {m_local->path() + QStringLiteral("/O2.NC"), QStringLiteral("/NC/O2.NC")}},
                  false, kIp, {}, [](CFileSend &worker) { worker.setIdleLimit(300); });
    TransferJournal::setDefaultPath(QString());
    QVERIFY(result.finished);
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), qint64(uploads + 1));
    // The short copy was looked up again while it might still grow.
    QVERIFY(m_sim.counter(kCode, QStringLiteral("DIR")) > uploads);
    QCOMPARE(readFile(devRoot() + QStringLiteral("/NC/O2.NC")), QByteArray("whole"));
    if (code == 0) {
        QVERIFY(result.failures.isEmpty());
        QCOMPARE(readFile(devRoot() + QStringLiteral("/NC/O1.NC")), program);
        QCOMPARE(result.filesDone, 2);
        QCOMPARE(result.transferred, quint64(5000 + 5)); // the short copy is not counted
    } else {
        QCOMPARE(result.failures.size(), 1);
        QCOMPARE(result.failures.first().job.devicePath, QStringLiteral("/NC/O1.NC"));
        QCOMPARE(result.failures.first().code, code);
        QCOMPARE(result.filesDone, 1);
    }

    JournalRecordList records;
    QVERIFY(readJournal(m_local->path() + QStringLiteral("/journal.sqlite"), &records));
    QCOMPARE(records.size(), 2);
    for (const JournalRecord &record : qAsConst(records)) {
        const bool first = record.devicePath == QLatin1String("/NC/O1.NC");
        QCOMPARE(JournalRecord::verifiedName(record.verified),
                 first ? verified : QStringLiteral("matched"));
        QCOMPARE(record.resultCode, first ? code : 0);
    }
}

void TestTransfer::verificationByContent_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("flip"); // the device stores byte 1234 inverted
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("verified");
    QTest::addColumn<int>("uploads");

    // Every byte count is right: sizes cannot tell.
    QTest::newRow("size, a byte flipped") << "size" << true << 0 << "matched" << 1;
    QTest::newRow("content, a byte flipped")
        << "content" << true << int(ResultCode::ContentMismatch) << "content-mismatched" << 2;
    QTest::newRow("content, whole") << "content" << false << 0 << "content-matched" << 1;
}

void TestTransfer::verificationByContent()
{
    QFETCH(QString, mode);
    QFETCH(bool, flip);
    QFETCH(int, code);
    QFETCH(QString, verified);
    QFETCH(int, uploads);
    const QString journalPath = m_local->path() + QStringLiteral("/journal.sqlite");
    TransferJournal::setDefaultPath(journalPath);
    const QByteArray program = randomBytes(5000);
    QVERIFY(writeFile(m_local->path() + QStringLiteral("/O1.NC"), program));
    if (flip)
        QVERIFY(m_sim.setFault(kCode, QStringLiteral("NF"), QStringLiteral("flip"), "1234"));

    UploadVerifier::Mode verify = UploadVerifier::Mode::None;
    QVERIFY(UploadVerifier::modeFromName(mode, &verify));
    const RunResult result =
        runWorker({{m_local->path() + QStringLiteral("/O1.NC"), QStringLiteral("/NC/O1.NC")}},
                  false, kIp, {}, [verify](CFileSend &worker) {
                      worker.setVerifyMode(verify);
                      // Longer than the run is given: a copy that shows the upload's size and
                      // time but other bytes is wrong at once, not once its entry stayed.
                      worker.setIdleLimit(24 * 3600 * 1000);
                  });
    TransferJournal::setDefaultPath(QString());
    QVERIFY(result.finished);
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), qint64(uploads));
    QCOMPARE(result.failures.size(), code == 0 ? 0 : 1);
    if (code != 0)
        QCOMPARE(result.failures.first().code, code);
    QCOMPARE(readFile(devRoot() + QStringLiteral("/NC/O1.NC")) == program, !flip);

    // The journal holds what travelled and what the check found.
    JournalRecordList records;
    QVERIFY(readJournal(journalPath, &records));
    QCOMPARE(records.size(), 1);
    QCOMPARE(JournalRecord::verifiedName(records.first().verified), verified);
    QCOMPARE(records.first().sha256, ContentHash::of(program));
    QCOMPARE(records.first().resultCode, code);
}

void TestTransfer::slowDeviceIsWaitedFor()
{
    // The device takes the upload at once and writes it at 200 kB/s afterwards, the file
    // growing meanwhile: the check waits for it, longer than the idle limit all told, and
    // never sends the file again while it arrives.
    QVERIFY(m_sim.setValue(kCode, QStringLiteral("write_rate"), QStringLiteral("200")));
    const QByteArray program = randomBytes(500000);
    QVERIFY(writeFile(m_local->path() + QStringLiteral("/O9.NC"), program));
    const RunResult result =
        runWorker({{m_local->path() + QStringLiteral("/O9.NC"), QStringLiteral("/NC/O9.NC")}},
                  false, kIp, {}, [](CFileSend &worker) {
                      worker.setVerifyMode(UploadVerifier::Mode::Content);
                      worker.setIdleLimit(1000);
                  });
    QVERIFY(result.finished);
    QVERIFY(result.failures.isEmpty());
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), qint64(1));
    QCOMPARE(readFile(devRoot() + QStringLiteral("/NC/O9.NC")), program);
}

void TestTransfer::slowUploadRenewsItsLease()
{
    // 300 kB at 200 kB/s with an idle limit of 1 s: the lease it began with would have run
    // out for another PC's check, had the sending not renewed it.
    TransferJournal::setDefaultPath(m_local->path() + QStringLiteral("/journal.sqlite"));
    QVERIFY(m_sim.setValue(kCode, QStringLiteral("rate"), QStringLiteral("200")));
    QVERIFY(writeFile(m_local->path() + QStringLiteral("/O8.NC"), randomBytes(300000)));
    const RunResult result =
        runWorker({{m_local->path() + QStringLiteral("/O8.NC"), QStringLiteral("/NC/O8.NC")}},
                  false, kIp, {}, [](CFileSend &worker) { worker.setIdleLimit(1000); });
    QVERIFY(result.finished);
    QVERIFY(result.failures.isEmpty());
    TransferJournal journal;
    QSqlQuery query(journal.database());
    QVERIFY(query.exec(QStringLiteral(
        "SELECT started, ended, lease_until FROM device_writes ORDER BY id DESC LIMIT 1")));
    QVERIFY(query.next());
    const qint64 started = query.value(0).toLongLong();
    const qint64 ended = query.value(1).toLongLong();
    const qint64 lease = query.value(2).toLongLong();
    TransferJournal::setDefaultPath(QString());
    QVERIFY2(lease > UploadClaims::leaseUntil(started, 1000), "never renewed");
    QVERIFY(lease <= UploadClaims::leaseUntil(ended, 1000));
}

void TestTransfer::wrongCopyWithoutTimes_data()
{
    QTest::addColumn<int>("oldSize"); // of the copy the upload replaces; -1: none
    QTest::addColumn<bool>("flip");   // the first upload is stored with byte 1234 inverted
    QTest::addColumn<int>("writeRate");
    QTest::addColumn<int>("uploads");

    QTest::newRow("nothing replaced") << -1 << true << 0 << 2;
    QTest::newRow("a copy of another size replaced") << 100 << true << 0 << 2;
    QTest::newRow("a copy of the same size replaced") << 5000 << true << 0 << 2;
    // The old copy is still listed while the device stores the new one: waited for.
    QTest::newRow("slow writer over a copy of the same size") << 5000 << false << 50 << 1;
}

// A device that stamps what it stores with its own time: a copy read back with other bytes
// than sent is wrong at once unless it may still be the one replaced. The idle limit is
// longer than the run is given, so a wait for the entry to change would fail the test.
void TestTransfer::wrongCopyWithoutTimes()
{
    QFETCH(int, oldSize);
    QFETCH(bool, flip);
    QFETCH(int, writeRate);
    QFETCH(int, uploads);
    QVERIFY(m_sim.setValue(kCode, QStringLiteral("notimes"), QStringLiteral("1")));
    QVERIFY(m_sim.setValue(kCode, QStringLiteral("write_rate"), QString::number(writeRate)));
    const QString old = devRoot() + QStringLiteral("/NC/O1.NC");
    if (oldSize >= 0) {
        QVERIFY(writeFile(old, randomBytes(oldSize)));
        QFile stamped(old);
        QVERIFY(stamped.open(QIODevice::ReadWrite));
        QVERIFY(stamped.setFileTime(QDateTime::currentDateTime().addDays(-3),
                                    QFileDevice::FileModificationTime));
    } else {
        QVERIFY(QDir().mkpath(devRoot() + QStringLiteral("/NC")));
    }
    if (flip)
        QVERIFY(m_sim.setFault(kCode, QStringLiteral("NF"), QStringLiteral("flip"), "1234", 1));
    const QByteArray program = randomBytes(5000);
    QVERIFY(writeFile(m_local->path() + QStringLiteral("/O1.NC"), program));
    // A day old: the time the upload names is never the one the device stamps.
    QFile local(m_local->path() + QStringLiteral("/O1.NC"));
    QVERIFY(local.open(QIODevice::ReadWrite));
    QVERIFY(local.setFileTime(QDateTime::currentDateTime().addDays(-1),
                              QFileDevice::FileModificationTime));
    local.close();
    const RunResult result =
        runWorker({{m_local->path() + QStringLiteral("/O1.NC"), QStringLiteral("/NC/O1.NC")}},
                  false, kIp, {}, [](CFileSend &worker) {
                      worker.setVerifyMode(UploadVerifier::Mode::Content);
                      worker.setIdleLimit(24 * 3600 * 1000);
                  });
    QVERIFY(result.finished);
    QVERIFY(result.failures.isEmpty());
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), qint64(uploads));
    QCOMPARE(readFile(old), program);
}

void TestTransfer::twoUploadsToOnePath()
{
    // Two programs write /NC/O1.NC at once; the device stores what arrives last. The first,
    // whose copy the second writes over, must not report success, whatever it reads back.
    QVERIFY(m_sim.setValue(kCode, QStringLiteral("rate"), QStringLiteral("200")));
    const QByteArray first = randomBytes(300000);
    const QByteArray second = randomBytes(600000);
    QVERIFY(writeFile(m_local->path() + QStringLiteral("/a/O1.NC"), first));
    QVERIFY(writeFile(m_local->path() + QStringLiteral("/b/O1.NC"), second));
    QVERIFY(QDir().mkpath(devRoot() + QStringLiteral("/NC")));
    QProcess one;
    QProcess two;
    one.start(QStringLiteral(VELKOR_CTL_PATH),
              {QStringLiteral("put"), kIp, m_local->path() + QStringLiteral("/a/O1.NC"),
               QStringLiteral("/NC/"), QStringLiteral("--timeout"), QStringLiteral("5")});
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.counter(kCode, QStringLiteral("data_connections")) > 0, 20000);
    two.start(QStringLiteral(VELKOR_CTL_PATH),
              {QStringLiteral("put"), kIp, m_local->path() + QStringLiteral("/b/O1.NC"),
               QStringLiteral("/NC/"), QStringLiteral("--verify"), QStringLiteral("content")});
    QVERIFY(one.waitForFinished(60000));
    QVERIFY(two.waitForFinished(60000));
    const QByteArray errors = one.readAllStandardError();
    QCOMPARE(one.exitCode(), 1);
    QVERIFY2(errors.contains(ResultCode::text(ResultCode::Overwritten).toUtf8()),
             errors.constData());
    QVERIFY2(two.exitCode() == 0, two.readAllStandardError().constData());
    QCOMPARE(readFile(devRoot() + QStringLiteral("/NC/O1.NC")), second);
    // A copy written over is no passing fault: neither sent it again.
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), qint64(2));
}

void TestTransfer::velkorctlOrigin()
{
    const QString local = m_local->path() + QStringLiteral("/O7.NC");
    const QByteArray program = randomBytes(3000);
    QVERIFY(writeFile(local, program));
    QVERIFY(QDir().mkpath(devRoot() + QStringLiteral("/NC")));
    const auto run = [](const QStringList &args, QByteArray *out = nullptr) {
        QProcess ctl;
        ctl.start(QStringLiteral(VELKOR_CTL_PATH), args);
        if (!ctl.waitForFinished(60000))
            return -1;
        if (out)
            *out = ctl.readAllStandardOutput();
        return ctl.exitCode();
    };
    QCOMPARE(run({QStringLiteral("put"), kIp, local, QStringLiteral("/NC/")}), 0);

    // The device copy's bytes are those the upload sent: its record names the local file.
    QByteArray out;
    QCOMPARE(run({QStringLiteral("origin"), kIp, QStringLiteral("/NC/O7.NC")}, &out), 0);
    // ... and names this PC by its host name, the device last.
    QVERIFY2(out.contains('\t' + QSysInfo::machineHostName().toUtf8() + "\tupload\t" +
                          local.toUtf8() + '\t'),
             out.constData());
    QCOMPARE(
        run({QStringLiteral("origin"), kIp, QStringLiteral("/NC/O7.NC"), QStringLiteral("--json")},
            &out),
        0);
    QVERIFY2(out.contains(ContentHash::of(program).toHex()), out.constData());

    // Changed on the device by anyone else: nothing sent from here has these bytes.
    QVERIFY(writeFile(devRoot() + QStringLiteral("/NC/O7.NC"), program.left(2999) + 'x'));
    QCOMPARE(run({QStringLiteral("origin"), kIp, QStringLiteral("/NC/O7.NC")}), 1);
    // Nobody listens there.
    QCOMPARE(
        run({QStringLiteral("origin"), QStringLiteral("127.0.0.99"), QStringLiteral("/NC/O7.NC")}),
        3);
    QCOMPARE(run({QStringLiteral("origin"), kIp, QStringLiteral("NC/O7.NC")}), 2);
}

void TestTransfer::velkorctlNamesStallAndShortCopy()
{
    QVERIFY(writeFile(devRoot() + QStringLiteral("/NC/A.NC"), randomBytes(400000)));
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("RF"), QStringLiteral("stall"), "1000"));
    const QString out = m_local->path() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(out));
    QProcess ctl;
    ctl.start(QStringLiteral(VELKOR_CTL_PATH),
              {QStringLiteral("get"), kIp, QStringLiteral("/NC/A.NC"), out,
               QStringLiteral("--timeout"), QStringLiteral("1")});
    QVERIFY(ctl.waitForFinished(60000));
    QCOMPARE(ctl.exitCode(), 1);
    QByteArray errors = ctl.readAllStandardError();
    QVERIFY2(errors.contains(ResultCode::text(ResultCode::Stalled).toUtf8()), errors.constData());
    QVERIFY(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A device that keeps a short copy: put names it, unless told not to look.
    QVERIFY(m_sim.clearFaults(kCode));
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("NF"), QStringLiteral("keep"), "3"));
    QVERIFY(writeFile(m_local->path() + QStringLiteral("/B.NC"), "G01 X10\n"));
    ctl.start(QStringLiteral(VELKOR_CTL_PATH),
              {QStringLiteral("put"), kIp, m_local->path() + QStringLiteral("/B.NC"),
               QStringLiteral("/NC/"), QStringLiteral("--timeout"), QStringLiteral("1")});
    QVERIFY(ctl.waitForFinished(60000));
    QCOMPARE(ctl.exitCode(), 1);
    errors = ctl.readAllStandardError();
    QVERIFY2(errors.contains(ResultCode::text(ResultCode::SizeMismatch).toUtf8()),
             errors.constData());
    ctl.start(QStringLiteral(VELKOR_CTL_PATH),
              {QStringLiteral("put"), kIp, m_local->path() + QStringLiteral("/B.NC"),
               QStringLiteral("/NC/"), QStringLiteral("--no-verify")});
    QVERIFY(ctl.waitForFinished(60000));
    QCOMPARE(ctl.exitCode(), 0);
    QTRY_COMPARE(readFile(devRoot() + QStringLiteral("/NC/B.NC")), QByteArray("G01"));
    for (const char *word : {"sizes", ""}) {
        ctl.start(QStringLiteral(VELKOR_CTL_PATH),
                  {QStringLiteral("put"), kIp, m_local->path() + QStringLiteral("/B.NC"),
                   QStringLiteral("/NC/"), QStringLiteral("--verify"), QLatin1String(word)});
        QVERIFY(ctl.waitForFinished(60000));
        QCOMPARE(ctl.exitCode(), 2);
    }

    ctl.start(QStringLiteral(VELKOR_CTL_PATH),
              {QStringLiteral("put"), kIp, m_local->path() + QStringLiteral("/B.NC"),
               QStringLiteral("/NC/"), QStringLiteral("--timeout"), QStringLiteral("0")});
    QVERIFY(ctl.waitForFinished(60000));
    QCOMPARE(ctl.exitCode(), 2);
}

void TestTransfer::onlyRegularFilesAreOpened()
{
    // A FIFO would block whoever opens it until a writer comes; a socket or device node
    // cannot be read at all. They are listed as failed; the regular file arrives.
    const QString folder = m_local->path() + QStringLiteral("/job");
    QVERIFY(writeFile(folder + QStringLiteral("/a.nc"), "G0\n"));
    QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe")).constData(), 0600), 0);
    QLocalServer socket;
    QVERIFY(socket.listen(folder + QStringLiteral("/socket")));

    int status = 0;
    const TransferJobList jobs = searchJobs(false, {folder}, QStringLiteral("/NC/"), &status);
    QCOMPARE(status, -1);
    QCOMPARE(jobs.size(), 3);
    const RunResult result = runWorker(jobs, false);
    QVERIFY(result.finished);
    QStringList refused;
    for (const TransferFailure &failure : result.failures) {
        QCOMPARE(failure.code, int(ResultCode::NotRegularFile));
        refused.append(QFileInfo(failure.job.localPath).fileName());
    }
    refused.sort();
    QCOMPARE(refused, QStringList({QStringLiteral("pipe"), QStringLiteral("socket")}));
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), qint64(1));
    QTRY_COMPARE(tree(devRoot() + QStringLiteral("/NC/job")).keys(),
                 QStringList{QStringLiteral("a.nc")});
}

void TestTransfer::velkorctlNoClobber_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("noClobber");
    QTest::newRow("put replaces, as cp does") << false << false;
    QTest::newRow("put --no-clobber") << false << true;
    QTest::newRow("get replaces, as cp does") << true << false;
    QTest::newRow("get --no-clobber") << true << true;
}

// Files that exist at the target: replaced by default; with --no-clobber left alone and
// listed, and the status stays 0.
void TestTransfer::velkorctlNoClobber()
{
    QFETCH(bool, download);
    QFETCH(bool, noClobber);
    const QString local = m_local->path() + QStringLiteral("/nc");
    QVERIFY(writeFile(local + QStringLiteral("/a.nc"), "local a"));
    if (!download)
        QVERIFY(writeFile(local + QStringLiteral("/b.nc"), "local b"));
    QVERIFY(writeFile(devRoot() + QStringLiteral("/NC/a.nc"), "device a"));
    if (download)
        QVERIFY(writeFile(devRoot() + QStringLiteral("/NC/b.nc"), "device b"));

    QStringList args{download ? QStringLiteral("get") : QStringLiteral("put"), kIp};
    if (download)
        args << QStringLiteral("/NC/a.nc") << QStringLiteral("/NC/b.nc") << local;
    else
        args << local + QStringLiteral("/a.nc") << local + QStringLiteral("/b.nc")
             << QStringLiteral("/NC/");
    if (noClobber)
        args << QStringLiteral("--no-clobber");
    QProcess ctl;
    ctl.start(QStringLiteral(VELKOR_CTL_PATH), args);
    QVERIFY(ctl.waitForFinished(60000));
    const QString out = QString::fromUtf8(ctl.readAllStandardOutput());
    QCOMPARE(ctl.exitCode(), 0);

    const QString target =
        download ? local + QStringLiteral("/a.nc") : devRoot() + QStringLiteral("/NC/a.nc");
    const QByteArray kept = download ? "local a" : "device a";
    const QByteArray incoming = download ? "device a" : "local a";
    QCOMPARE(readFile(target), noClobber ? kept : incoming);
    QCOMPARE(readFile(download ? local + QStringLiteral("/b.nc")
                               : devRoot() + QStringLiteral("/NC/b.nc")),
             QByteArray(download ? "device b" : "local b"));
    const QString verb = download ? QStringLiteral("已下载 ") : QStringLiteral("已上传 ");
    QVERIFY2(out.startsWith(
                 verb + (noClobber ? QStringLiteral("1/1 个文件") : QStringLiteral("2/2 个文件"))),
             qPrintable(out));
    const QString listed = QStringLiteral("跳过 1 个已存在的文件：\n  %1\n")
                               .arg(download ? target : QStringLiteral("/NC/a.nc"));
    QCOMPARE(out.contains(listed), noClobber);
}

// A batch for another device than the one answering at the address: every file fails as
// WrongDevice before anything moves.
void TestTransfer::otherDeviceGetsNothing()
{
    QVERIFY(writeFile(m_local->path() + QStringLiteral("/W1.NC"), "G0 X1\n"));
    QVERIFY(m_sim.resetCounters(kCode));
    const RunResult result =
        runWorker({{m_local->path() + QStringLiteral("/W1.NC"), QStringLiteral("/W1.NC")}}, false,
                  kIp, {}, [](CFileSend &worker) { worker.setDeviceCode(QStringLiteral("F1X")); });
    QVERIFY(result.finished);
    QCOMPARE(result.failures.size(), 1);
    QCOMPARE(result.failures.first().code, Result(ResultCode::WrongDevice));
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), qint64(0));
    QVERIFY(!QFile::exists(devRoot() + QStringLiteral("/W1.NC")));
}

QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"
