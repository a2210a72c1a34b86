// The batch transfer panel against the simulator: what it says and what it reports.
#include "files/CDlgPopSendFiles.h"
#include "link/CUdiskLink.h"
#include "link/ResultCode.h"
#include "platform/MessageBox.h"
#include "support/DevSim.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Device code and loopback address the simulator answers at; every test in this file uses the same
// device.
const QString kCode = QStringLiteral("P5B");
const QString kIp = QStringLiteral("127.0.0.53");

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first, so nested paths such as "/nc/job1/a.nc" can be written in one
    // call.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestPopSendFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void lookBeforeARun();
    void finishedRunsReport_data();
    void finishedRunsReport();
    void timeAndSpeedOnlyWhenKnown();
    void searchOutcomesStayUntilCancel_data();
    void searchOutcomesStayUntilCancel();
    void failedFilesAreListed();
    void stalledFileSaysItIsRetried();
    void cancelDuringTransfer();

private:
    // The same button cancels a run and, once the run ends cancelled, closes the panel: its text
    // changes to "关闭".
    QPushButton *button() { return m_panel->findChild<QPushButton *>("cancelButton"); }

    // The simulator lives for the whole test case, while the temporary folder and the panel are
    // replaced before each test.
    DevSim m_sim;
    std::unique_ptr<QTemporaryDir> m_local;
    std::unique_ptr<CDlgPopSendFiles> m_panel;
};

// One device is registered before the simulator starts; a start failure stops every test with the
// simulator's own message.
void TestPopSendFiles::initTestCase()
{
    DevSim::Device device;
    device.code = kCode;
    device.mode = 1;
    device.address = kIp;
    m_sim.addDevice(device);
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

// Faults, the device's folder, the local folder and the panel are all reset, so no test sees what
// an earlier one left behind.
void TestPopSendFiles::init()
{
    QVERIFY(m_sim.clearFaults(kCode));
    QDir(m_sim.root(kCode)).removeRecursively();
    QDir().mkpath(m_sim.root(kCode));
    m_local.reset(new QTemporaryDir);
    m_panel.reset(new CDlgPopSendFiles);
}

void TestPopSendFiles::lookBeforeARun()
{
    QCOMPARE(m_panel->size(), QSize(393, 187));
    QCOMPARE(m_panel->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(button()->text(), QStringLiteral("取消"));
    QCOMPARE(button()->geometry(), QRect(280, 125, 86, 31));
    // No clock and no speed before anything moved.
    QVERIFY(m_panel->timeText().isEmpty());
    QVERIFY(m_panel->countsText().isEmpty());
    // An empty source list is refused with -1 and the panel never shows.
    QCOMPARE(m_panel->startUpload({}, "/", kIp), -1);
    QVERIFY(m_panel->isHidden());
    // The colour tells the direction and is set even when the start is refused: one colour for
    // upload, another for download.
    QCOMPARE(m_panel->panelColor(), QColor(127, 200, 0));
    QCOMPARE(m_panel->startDownload(0, 0, {}, m_local->path(), kIp), -1);
    QCOMPARE(m_panel->panelColor(), QColor(0, 124, 200));
    QSignalSpy events(m_panel.get(), &CDlgPopSendFiles::SendEvent);
    // Dismissing emits exactly one SendEvent carrying (1, 90).
    m_panel->dismiss();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first(), QVariantList({1, 90}));
}

void TestPopSendFiles::finishedRunsReport_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<int>("kind");
    // The second ReportStatus argument tells the outcome: 2 after an upload, 1 after a download.
    QTest::newRow("upload") << false << 2;
    QTest::newRow("download") << true << 1;
}

void TestPopSendFiles::finishedRunsReport()
{
    QFETCH(bool, download);
    QFETCH(int, kind);
    QSignalSpy reports(m_panel.get(), &CDlgPopSendFiles::ReportStatus);
    if (download) {
        writeFile(m_sim.root(kCode) + "/nc/job1/a.nc", "abc");
        QCOMPARE(m_panel->startDownload(3, 0, {"/nc/job1/"}, m_local->path(), kIp), 0);
    } else {
        writeFile(m_local->path() + "/job1/a.nc", "abc");
        QCOMPARE(m_panel->startUpload({m_local->path() + "/job1"}, "/nc/", kIp), 0);
    }
    QVERIFY(m_panel->isVisible());
    // Up to 20 s for the batch, since the copy goes over real sockets to the simulator.
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 20000);
    QCOMPARE(reports.first(), QVariantList({0, kind}));
    // The summary stays a moment, then the panel goes by itself.
    QCOMPARE(m_panel->statusText(), download ? QStringLiteral("下载完成：1 成功，0 失败，0 跳过")
                                             : QStringLiteral("上传完成：1 成功，0 失败，0 跳过"));
    QCOMPARE(m_panel->summaryText(), m_panel->statusText());
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->isHidden(), 10000);
    // The chosen folder's name, job1, is kept at the target in both directions; only the part of
    // the source before it is dropped.
    const QString landed =
        download ? m_local->path() + "/job1/a.nc" : m_sim.root(kCode) + "/nc/job1/a.nc";
    // Polled, because the landed file is checked after the report rather than assumed present at
    // that moment.
    QTRY_VERIFY(QFile::exists(landed));
}

// A batch's clock is its own and a speed is shown only once something moved: a batch of
// skipped files read "-1.00B/秒", and the next batch's search went on with the clock of the one
// before.
void TestPopSendFiles::timeAndSpeedOnlyWhenKnown()
{
    QSignalSpy reports(m_panel.get(), &CDlgPopSendFiles::ReportStatus);
    writeFile(m_local->path() + "/a.nc", "abc");
    QCOMPARE(m_panel->startUpload({m_local->path() + "/a.nc"}, "/", kIp), 0);
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 20000);
    // Minutes and seconds always; the speed part, with two decimals and an optional K, M or G,
    // appears only if bytes moved.
    const QRegularExpression figures(
        QStringLiteral("^已用时：\\d+分\\d+秒(，速度：\\d+\\.\\d\\d[KMG]?B/秒)?$"));
    QVERIFY2(figures.match(m_panel->timeText()).hasMatch(), qPrintable(m_panel->timeText()));

    // Answering No to the overwrite question makes the second batch skip its only file.
    MessageBox::setNextAnswer(QMessageBox::No); // keeps the device's a.nc
    QCOMPARE(m_panel->startUpload({m_local->path() + "/a.nc"}, "/", kIp), 0);
    // The time text is cleared as soon as a new batch starts, not carried over from the first.
    QVERIFY(m_panel->timeText().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 2, 20000);
    QCOMPARE(m_panel->statusText(), QStringLiteral("上传完成：0 成功，0 失败，1 跳过"));
    QVERIFY(m_panel->timeText().isEmpty());
}

void TestPopSendFiles::searchOutcomesStayUntilCancel_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("listingFails");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    // An upload finding nothing reports kind 2, a download kind 3, but only once the user presses
    // the button.
    QTest::newRow("upload of nothing") << false << false << "没有文件需要发送。" << 2;
    QTest::newRow("download of empty folders") << true << false << "没有文件需要下载。" << 3;
    // The folder is named with its reason among the failures; the panel stays for the user.
    QTest::newRow("device folder cannot be listed")
        << true << true << "下载完成：0 成功，1 失败，0 跳过" << 3;
}

void TestPopSendFiles::searchOutcomesStayUntilCancel()
{
    QFETCH(bool, download);
    QFETCH(bool, listingFails);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QSignalSpy reports(m_panel.get(), &CDlgPopSendFiles::ReportStatus);
    if (download) {
        QDir().mkpath(m_sim.root(kCode) + "/nc/empty/inner");
        if (listingFails)
            QVERIFY(m_sim.setFault(kCode, "DIR", "err", "5"));
        QCOMPARE(m_panel->startDownload(3, 0, {"/nc/empty/"}, m_local->path(), kIp), 0);
    } else {
        QDir().mkpath(m_local->path() + "/empty/inner");
        QCOMPARE(m_panel->startUpload({m_local->path() + "/empty"}, "/nc/", kIp), 0);
    }
    // The outcome is shown while the panel stays open; no report has been sent yet.
    QTRY_COMPARE_WITH_TIMEOUT(m_panel->statusText(), text, 20000);
    QVERIFY(m_panel->isVisible());
    if (listingFails) {
        // Each failure line is the path, a full-width colon, and the device error's text.
        QCOMPARE(m_panel->failureLines(),
                 QStringList{"/nc/empty/：" + ResultCode::text(Result::fromDevice(5))});
        button()->click();
        QVERIFY(m_panel->isHidden());
        return;
    }
    QVERIFY(reports.isEmpty());
    button()->click();
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.first(), QVariantList({0, kind}));
    QVERIFY(m_panel->isHidden());
}

void TestPopSendFiles::failedFilesAreListed()
{
    writeFile(m_sim.root(kCode) + "/nc/a.nc", "abc");
    writeFile(m_sim.root(kCode) + "/nc/b.nc", "def");
    // The fault hits only one read, so a.nc fails and b.nc arrives.
    QVERIFY(m_sim.setFault(kCode, "RF", "err", "9", 1));
    // The device's own number reaches the user.
    QSignalSpy reports(m_panel.get(), &CDlgPopSendFiles::ReportStatus);
    QSignalSpy failures(m_panel.get(), &CDlgPopSendFiles::ReportFailures);
    QCOMPARE(m_panel->startDownload(3, 6, {"/nc/a.nc", "/nc/b.nc"}, m_local->path(), kIp), 0);
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 20000);
    // A batch with failures still reports kind 1, with the failures sent separately.
    QCOMPARE(reports.first(), QVariantList({0, 1}));
    QCOMPARE(failures.size(), 1);
    const QStringList lines{QStringLiteral("/nc/a.nc：") + ResultCode::text(Result::fromDevice(9))};
    // ReportFailures carries the number of failed files and their lines.
    QCOMPARE(failures.first(), QVariantList({1, lines}));
    QCOMPARE(m_panel->failureLines(), lines);
    QCOMPARE(m_panel->statusText(), QStringLiteral("下载完成：1 成功，1 失败，0 跳过"));
    auto *list = m_panel->findChild<QPlainTextEdit *>(QStringLiteral("failureList"));
    QVERIFY(list->toPlainText().startsWith(QStringLiteral("1个文件传输失败：\n")));
    // A long reason is read whole, not scrolled sideways to.
    QCOMPARE(list->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(m_panel->isVisible());
    // A single device file lands directly in the local folder, with no device folder recreated.
    QVERIFY(QFile::exists(m_local->path() + "/b.nc"));
    button()->click();
    QVERIFY(m_panel->isHidden());
    // Closing after the run sends no second report.
    QCOMPARE(reports.size(), 1);
}

void TestPopSendFiles::stalledFileSaysItIsRetried()
{
    // Every upload's data stops after 100 kB; the file is tried once more, and the panel says
    // so while it waits.
    {
        QFile big(m_local->path() + "/BIG.BIN");
        QVERIFY(big.open(QIODevice::WriteOnly));
        // A 16 MiB file, made by resizing, is too large to pass before the stall after 100000
        // bytes.
        QVERIFY(big.resize(qint64(16) << 20));
    }
    QVERIFY(m_sim.setFault(kCode, "NF", "stall", "100000"));
    QVERIFY(m_sim.resetCounters(kCode));
    // A short idle limit lets the stall be noticed within the test's timeouts.
    m_panel->setIdleLimit(1500);
    QSignalSpy reports(m_panel.get(), &CDlgPopSendFiles::ReportStatus);
    QCOMPARE(m_panel->startUpload({m_local->path() + "/BIG.BIN"}, "/", kIp), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_panel->statusText(), QStringLiteral("传输停滞，正在重试（第2次）"),
                              20000);
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 20000);
    QCOMPARE(m_panel->failures().size(), 1);
    QCOMPARE(m_panel->failures().first().code, Result(ResultCode::Stalled));
    // Two data connections, one per attempt: the file was tried twice and no more.
    QCOMPARE(m_sim.counter(kCode, "data_connections"), 2);
}

void TestPopSendFiles::cancelDuringTransfer()
{
    {
        QFile big(m_sim.root(kCode) + "/BIG.BIN");
        QVERIFY(big.open(QIODevice::WriteOnly));
        // A 1 GiB file, made by resizing, so the download is still running when cancelled.
        QVERIFY(big.resize(qint64(1) << 30));
    }
    QSignalSpy reports(m_panel.get(), &CDlgPopSendFiles::ReportStatus);
    QCOMPARE(m_panel->startDownload(0, 0, {"/BIG.BIN"}, m_local->path(), kIp), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_panel->statusText(), QStringLiteral("正在下载文件."), 20000);
    // Waits until the speed shows bytes have moved, so the cancel comes mid-transfer.
    QTRY_VERIFY(!m_panel->countsText().startsWith(QStringLiteral("[0.00B/")));
    button()->click();
    QCOMPARE(reports.size(), 1);
    // A cancel reports kind 3 at once, on the first click.
    QCOMPARE(reports.first(), QVariantList({0, 3}));
    QCOMPARE(m_panel->statusText(), QStringLiteral("下载已取消：0 成功，0 失败，0 跳过"));
    QCOMPARE(button()->text(), QStringLiteral("关闭"));
    button()->click();
    QVERIFY(m_panel->isHidden());
    QCOMPARE(reports.size(), 1);
    // No partial file is left in the local folder.
    QVERIFY(QDir(m_local->path()).entryList(QDir::Files).isEmpty());
}

// QTEST_MAIN rather than the GUI-less form, because the panel is a widget.
QTEST_MAIN(TestPopSendFiles)
#include "tst_popsendfiles.moc"
