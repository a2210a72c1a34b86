// Every device action reaches the journal, from every entry point, under the device's U-code
// however the device was named, with absolute local paths: velkorctl's commands, the page's
// writes, the format dialog, the firmware update, a cancelled batch and the sync monitor.
// U-codes R24 (router-mode, catalogued), F24 (fixed address, catalogued, a card head) and U24
// (router-mode, not catalogued) and the 127.0.24.x addresses are this test's own.
#include "support/DevSim.h"
#include "support/JournalRead.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include "admin/CUpdateThread.h"
#include "admin/CdlgFormat.h"
#include "catalogue/CUdiskMgr.h"
#include "files/CBrowserSession.h"
#include "actions/CFileSend.h"
#include "journal/TransferJournal.h"
#include "link/CUdiskLink.h"
#include "link/ResultCode.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kRouted = QStringLiteral("R24");
const QString kFixed = QStringLiteral("F24");
const QString kUnlisted = QStringLiteral("U24");
const QString kFixedName = QStringLiteral("mill-24");

} // namespace

class tst_JournalActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void velkorctl_data();
    void velkorctl();
    void pageWrites();
    void formatDialog_data();
    void formatDialog();
    void firmwareUpdate_data();
    void firmwareUpdate();
    void cancelledBatch();
    void syncFromARelativeFolder();

private:
    // The records written since init().
    JournalRecordList newRecords() const;
    ProgramRun ctl(const QStringList &args);

    TestSettings m_settings;
    DevSim m_sim;
    QTemporaryDir m_data;
    QTemporaryDir m_work;
    qint64 m_lastId = 0;
};

void tst_JournalActions::initTestCase()
{
    m_sim.addDevice({kRouted, QStringLiteral("A1"), 2, QStringLiteral("127.0.24.41"), {}});
    m_sim.addDevice({kFixed,
                     QStringLiteral("A6"),
                     1,
                     QStringLiteral("127.0.24.42"),
                     {QStringLiteral("format_delay=50")}});
    m_sim.addDevice({kUnlisted, QStringLiteral("A1"), 2, QStringLiteral("127.0.24.43"), {}});
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    CUdiskMgr catalogue;
    QCOMPARE(catalogue.addDevice(QString(), kRouted, QStringLiteral("A1"), false, false), 0);
    QCOMPARE(catalogue.addDevice(m_sim.address(kFixed), kFixed, QStringLiteral("A6"), true, false),
             0);
    for (const UdiskDevDef &device : catalogue.loadCatalogue()) {
        if (device.udiskUid == kFixed)
            QVERIFY(catalogue.setDeviceName(device.uid, kFixedName));
    }
    // velkorctl keeps its journal under XDG_DATA_HOME; this process reads the same file.
    TransferJournal::setDefaultPath(
        m_data.filePath(QStringLiteral("tarmeld/VelkorBrowser/journal.sqlite")));
    MessageBox::setAutoAnswer(true);
}

void tst_JournalActions::init()
{
    JournalRecordList records;
    readJournal(&records);
    m_lastId = records.isEmpty() ? 0 : records.constLast().id;
    for (const QString &code : {kRouted, kFixed, kUnlisted}) {
        QVERIFY(m_sim.clearFaults(code));
        QVERIFY(writeFile(m_sim.root(code) + QStringLiteral("/O24.NC"), "%\nO24\nM30\n%\n"));
    }
}

JournalRecordList tst_JournalActions::newRecords() const
{
    JournalRecordList records;
    readJournal(&records);
    JournalRecordList fresh;
    for (const JournalRecord &record : qAsConst(records)) {
        if (record.id > m_lastId)
            fresh.append(record);
    }
    return fresh;
}

ProgramRun tst_JournalActions::ctl(const QStringList &args)
{
    ProgramRun::Setup setup;
    setup.environment = QStringList{QStringLiteral("XDG_DATA_HOME=") + m_data.path()};
    // Relative local paths are taken from here; the journal names them absolutely.
    setup.workingDirectory = m_work.path();
    return ProgramRun::run(QStringLiteral(VELKOR_CTL_PATH), args, m_settings.path(), setup);
}

void tst_JournalActions::velkorctl_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("action"); // its journal name
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("devicePath");
    QTest::addColumn<QString>("localPath"); // below the working folder

    // The router-mode device by its U-code, its address handed out by the router.
    QTest::newRow("mkdir") << QStringList{"mkdir", kRouted, "/NEW"} << "new-folder" << kRouted
                           << "/NEW/"
                           << "";
    QTest::newRow("touch") << QStringList{"touch", kRouted, "/E.NC"} << "empty-file" << kRouted
                           << "/E.NC"
                           << "";
    QTest::newRow("mv") << QStringList{"mv", kRouted, "/O24.NC", "/P24.NC"} << "rename" << kRouted
                        << "/O24.NC -> /P24.NC"
                        << "";
    QTest::newRow("rm") << QStringList{"rm", kRouted, "/O24.NC"} << "delete" << kRouted << "/O24.NC"
                        << "";
    QTest::newRow("mode") << QStringList{"mode", kRouted, "1"} << "mode" << kRouted << ""
                          << "";
    QTest::newRow("replug") << QStringList{"replug", kRouted} << "replug" << kRouted << ""
                            << "";
    QTest::newRow("put") << QStringList{"put", kRouted, "local/A24.NC", "/"} << "upload" << kRouted
                         << "/A24.NC"
                         << "local/A24.NC";
    QTest::newRow("get") << QStringList{"get", kRouted, "/O24.NC", "got/", "--parents"}
                         << "download" << kRouted << "/O24.NC"
                         << "got/O24.NC";
    QTest::newRow("diff") << QStringList{"diff", kRouted, "/O24.NC", "local/A24.NC"} << "compare"
                          << kRouted << "/O24.NC"
                          << "local/A24.NC";
    // The fixed-address device by its catalogue name, and a device the catalogue does not
    // know by its address alone: it says its own code.
    QTest::newRow("format by name")
        << QStringList{"format", kFixedName, "--yes"} << "format" << kFixed << "/"
        << "";
    QTest::newRow("mkdir by address")
        << QStringList{"mkdir", "127.0.24.43", "/NEW"} << "new-folder" << kUnlisted << "/NEW/"
        << "";
}

void tst_JournalActions::velkorctl()
{
    QFETCH(QStringList, args);
    QFETCH(QString, action);
    QFETCH(QString, code);
    QFETCH(QString, devicePath);
    QFETCH(QString, localPath);
    QVERIFY(writeFile(m_work.filePath(QStringLiteral("local/A24.NC")), "%\nO24\nM3\n%\n"));

    const ProgramRun run = ctl(args);
    QVERIFY2(run.exitCode == 0 || (action == QLatin1String("compare") && run.exitCode == 1),
             qPrintable(run.err));
    const JournalRecordList records = newRecords();
    // A format noted as begun before the device is asked is one record with its outcome.
    const bool format = action == QLatin1String("format");
    QCOMPARE(records.size(), 1);
    const JournalRecord &record = records.constLast();
    QCOMPARE(JournalRecord::actionName(record.action), action);
    QCOMPARE(record.deviceCode, code);
    QCOMPARE(record.devicePath, devicePath);
    QCOMPARE(record.localPath,
             localPath.isEmpty() ? QString() : QDir(m_work.path()).absoluteFilePath(localPath));
    QCOMPARE(record.resultCode, 0);

    // journal --device finds it by the U-code.
    const ProgramRun listed = ctl({QStringLiteral("journal"), QStringLiteral("--device"), code});
    QCOMPARE(listed.exitCode, 0);
    QVERIFY2(listed.out.contains(action), qPrintable(listed.out));
    // The format's record tells how it ended, not that it began.
    QVERIFY2(!format || (!listed.out.contains(QLatin1String("begun")) &&
                         !listed.out.contains(QLatin1String("FAILED"))),
             qPrintable(listed.out));
}

void tst_JournalActions::pageWrites()
{
    // What the page asks of its session, with the U-disk mode step of a DNC disk first.
    CBrowserSession session;
    session.setAddress(m_sim.address(kRouted));
    session.setDeviceCode(kRouted);
    QSignalSpy written(&session, &CBrowserSession::written);
    QSignalSpy replugged(&session, &CBrowserSession::replugged);
    ItemDef program;
    program.name = QStringLiteral("O24.NC");
    program.dirPath = QStringLiteral("/");
    session.makeFolder(QStringLiteral("JOB"), 1);
    session.rename(program, QStringLiteral("Q24.NC"), -1);
    program.name = QStringLiteral("Q24.NC");
    session.remove({program}, -1);
    session.replug(false);
    QTRY_COMPARE_WITH_TIMEOUT(written.size(), 3, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(replugged.size(), 1, 20000);

    QStringList rows;
    for (const JournalRecord &record : newRecords()) {
        QCOMPARE(record.deviceCode, kRouted);
        QCOMPARE(record.deviceAddress, m_sim.address(kRouted));
        rows.append(JournalRecord::actionName(record.action) + QLatin1Char(' ') +
                    record.devicePath + QLatin1Char(' ') + QString::number(record.resultCode) +
                    QLatin1Char(' ') + record.resultText);
    }
    QCOMPARE(rows,
             (QStringList{"mode  0 U盘模式 1", "new-folder /JOB/ 0 ",
                          "rename /O24.NC -> /Q24.NC 0 ", "delete /Q24.NC 0 ", "replug  0 "}));
}

void tst_JournalActions::formatDialog_data()
{
    QTest::addColumn<QString>("fault"); // of FORMAT, with its argument
    QTest::addColumn<bool>("closed");   // the dialog closes while the device formats
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("wiped");

    QTest::newRow("waited for") << QString() << false << 0 << true;
    QTest::newRow("closed during the wait") << "delay 1500" << true << 0 << true;
    // The request went out and no answer came: the card may be wiped or not.
    QTest::newRow("closed, no answer") << "silent" << true << ResultCode::OutcomeUnknown << false;
}

void tst_JournalActions::formatDialog()
{
    QFETCH(QString, fault);
    QFETCH(bool, closed);
    QFETCH(int, outcome);
    QFETCH(bool, wiped);
    if (!fault.isEmpty()) {
        const QStringList words = fault.split(QLatin1Char(' '));
        QVERIFY(m_sim.setFault(kFixed, QStringLiteral("FORMAT"), words.first(),
                               words.value(1).toLatin1(), 1));
    }
    QVERIFY(m_sim.resetCounters());
    // The silent device is given up on sooner than the reply time-out of a real card.
    CUdiskLink::setReplyLimit(fault == QLatin1String("silent") ? 1500 : 0);

    // The tree's "格式化CF卡" finds the card head by its catalogued address first.
    auto *dialog = new CdlgFormat;
    dialog->setDevice(true, m_sim.address(kFixed));
    dialog->setDeviceCode(kFixed);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    dialog->findChild<QPushButton *>(QStringLiteral("formatButton"))->click();
    if (closed) {
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.counter(kFixed, QStringLiteral("FORMAT")), qint64(1),
                                  20000);
        delete dialog;
        dialog = nullptr;
    } else {
        auto *status = dialog->findChild<QLabel *>(QStringLiteral("labelStatus"));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("格式化完成。"), 20000);
    }
    // The worker notes the outcome whether or not the dialog still waits for it, in the
    // record of the format's beginning.
    QTRY_VERIFY_WITH_TIMEOUT(newRecords().size() == 1 &&
                                 newRecords().constFirst().resultCode != ResultCode::Begun,
                             20000);
    CUdiskLink::setReplyLimit(0);
    delete dialog;
    const JournalRecordList records = newRecords();
    QStringList rows;
    for (const JournalRecord &record : records) {
        QCOMPARE(record.action, JournalRecord::Action::Format);
        QCOMPARE(record.deviceCode, kFixed);
        rows.append(QString::number(record.resultCode));
    }
    QCOMPARE(rows, QStringList{QString::number(outcome)});
    QCOMPARE(!QFile::exists(m_sim.root(kFixed) + QStringLiteral("/O24.NC")), wiped);
}

void tst_JournalActions::firmwareUpdate_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<int>("resultCode");
    QTest::newRow("done") << false << 0;
    QTest::newRow("stopped") << true << ResultCode::Cancelled;
}

void tst_JournalActions::firmwareUpdate()
{
    QFETCH(bool, stopped);
    QFETCH(int, resultCode);
    const QString image = m_work.filePath(QStringLiteral("image.bin"));
    QVERIFY(DevSim::makeFirmware(image, QStringLiteral("1.24")));
    if (stopped) // the device takes the image and never closes
        QVERIFY(m_sim.setFault(kFixed, QStringLiteral("UPDATE"), QStringLiteral("hold")));
    CUpdateThread thread;
    thread.setTarget(m_sim.address(kFixed), image);
    thread.setDeviceCode(kFixed);
    // Received on this thread, as a window would: a spy would be written from the worker.
    QList<int> reports;
    connect(
        &thread, &CUpdateThread::ReportStatus, this,
        [&reports](int status, int) { reports.append(status); }, Qt::QueuedConnection);
    thread.startUpdate();
    if (stopped) {
        QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty(), 20000); // the image is on its way
        thread.stop();
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty() && reports.constLast() == CUpdateThread::Done,
                                 20000);
        thread.wait();
    }
    const JournalRecordList records = newRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.constFirst().action, JournalRecord::Action::FirmwareUpdate);
    QCOMPARE(records.constFirst().deviceCode, kFixed);
    QCOMPARE(records.constFirst().resultCode, resultCode);
    QCOMPARE(records.constFirst().localPath, image);
    QCOMPARE(records.constFirst().size, QFileInfo(image).size());
}

void tst_JournalActions::cancelledBatch()
{
    // The first file's data connection stalls: the user stops the batch meanwhile.
    QStringList names;
    TransferJobList jobs;
    for (const char *name : {"C1.NC", "C2.NC", "C3.NC"}) {
        const QString local = m_work.filePath(QLatin1String(name));
        QVERIFY(writeFile(local, QByteArray(4096, 'G')));
        jobs.append(TransferJob{local, QLatin1Char('/') + QLatin1String(name)});
    }
    QVERIFY(m_sim.setFault(kRouted, QStringLiteral("NF"), QStringLiteral("stall"), "100"));
    CFileSend worker;
    worker.setDeviceCode(kRouted);
    worker.setJobs(jobs, m_sim.address(kRouted), 0);
    QSignalSpy status(&worker, &CFileSend::sig_status);
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.counter(kRouted, QStringLiteral("data_connections")) > 0, 20000);
    worker.cancel();
    QVERIFY(worker.wait(20000));

    QStringList rows;
    for (const JournalRecord &record : newRecords()) {
        QCOMPARE(record.deviceCode, kRouted);
        rows.append(record.devicePath + QLatin1Char(' ') + QString::number(record.resultCode) +
                    QLatin1Char(' ') + record.resultText);
    }
    const QString cancelled = QString::number(ResultCode::Cancelled) + QStringLiteral(" ") +
                              ResultCode::text(ResultCode::Cancelled);
    QCOMPARE(rows,
             (QStringList{"/C1.NC " + cancelled, "/C2.NC " + cancelled, "/C3.NC " + cancelled}));
    for (const QVariantList &report : qAsConst(status))
        QVERIFY(report.constFirst().toULongLong() != CFileSend::kFinished);
}

void tst_JournalActions::syncFromARelativeFolder()
{
    QVERIFY(writeFile(m_work.filePath(QStringLiteral("mirror/S24.NC")), "%\nO24\nS800\n%\n"));
    // Written a while ago: settled, so the cycle sends it at once.
    QFile written(m_work.filePath(QStringLiteral("mirror/S24.NC")));
    QVERIFY(written.open(QIODevice::ReadWrite) &&
            written.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                QFileDevice::FileModificationTime));
    written.close();
    const ProgramRun run =
        ctl({QStringLiteral("sync"), QStringLiteral("--once"), QStringLiteral("mirror")});
    QVERIFY2(run.exitCode == 0 || run.exitCode == 1, qPrintable(run.err));
    bool found = false;
    for (const JournalRecord &record : newRecords()) {
        if (record.action != JournalRecord::Action::SyncUpload ||
            record.devicePath != QLatin1String("/S24.NC"))
            continue;
        found = true;
        QCOMPARE(record.deviceCode, kFixed);
        QCOMPARE(record.localPath, m_work.filePath(QStringLiteral("mirror/S24.NC")));
        QCOMPARE(record.resultCode, 0);
    }
    QVERIFY2(found, qPrintable(run.out));
}

QTEST_MAIN(tst_JournalActions)
#include "tst_journal_actions.moc"
