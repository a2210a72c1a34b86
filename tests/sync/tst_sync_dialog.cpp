// The sync monitor dialog: its device list, the folder it needs before starting, and every
// way of leaving it while a cycle runs.
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include "catalogue/CUdiskMgr.h"
#include "journal/DeviceCopies.h"
#include "journal/MirrorPromises.h"
#include "journal/TransferJournal.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "sync/CDlgSyncPreview.h"
#include "sync/CSyncThread.h"
#include "sync/FixedIpDevices.h"
#include "sync/QBroDlg.h"

#include "support/DevSim.h"
#include "support/DeviceMarker.h"

#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QNetworkInterface>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// On the test network's link, but nobody answers there: connecting takes the full time-out.
const QString kSilentIp = QStringLiteral("10.88.0.2");
const QString kSecondIp = QStringLiteral("10.88.0.3");

QStringList logLines(QBroDlg &dialog)
{
    return dialog.findChild<QTextEdit *>(QStringLiteral("logEdit"))
        ->toPlainText()
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QPushButton *button(QBroDlg &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// One simulated device of its own for a test, started; FAT storage unless told otherwise.
bool startDevice(DevSim &sim, const char *code, const char *address, bool nocase = true)
{
    DevSim::Device device;
    device.code = QLatin1String(code);
    device.mode = 1;
    device.address = QLatin1String(address);
    if (nocase)
        device.extras << QStringLiteral("nocase");
    sim.addDevice(device);
    if (!sim.start()) {
        qWarning().noquote() << sim.errorString();
        return false;
    }
    CUdiskMgr().addDevice(device.address, device.code, QStringLiteral("A1"), true, false);
    return true;
}

// The monitor with its preview answered in place.
class Monitor : public QBroDlg
{
public:
    int previews = 0;
    bool confirm = true;
    QStringList shown; // every line of the preview, depth first
    std::function<void()> whilePreviewing;
    std::function<void(QDialog &)> inPreview; // before the lines are read

protected:
    int runPreview(QDialog &preview) override
    {
        if (inPreview)
            inPreview(preview);
        ++previews;
        auto *tree = preview.findChild<QTreeWidget *>();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            shown.append((*it)->text(0));
        if (whilePreviewing)
            whilePreviewing();
        return confirm ? QDialog::Accepted : QDialog::Rejected;
    }
};

const char kEditedAtMachine[] = "G0 X2 F250 edited at the machine\n";

} // namespace

class tst_SyncDialog : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts with a journal that knows nothing of the devices' copies: the
    // simulated devices start afresh too.
    void init()
    {
        m_settings.clear();
        // Files go out as soon as they are seen: the tests write them just before.
        RegistrySettings::openApplicationKey()->setValue(QStringLiteral("sync_settle_seconds"), 0);
        m_journal.reset(new QTemporaryDir);
        TransferJournal::setDefaultPath(m_journal->filePath(QStringLiteral("journal.sqlite")));
    }
    void deviceList();
    void logLinesAreText();
    void startNeedsFolder();
    void leavingStopsRunningCycle_data();
    void leavingStopsRunningCycle();
    void previewComesBeforeDeleting_data();
    void previewComesBeforeDeleting();
    void restartedPreviewShowsKeptFiles();
    void heldDeletionsAsk_data();
    void heldDeletionsAsk();
    void previewCanBeCancelled();
    void stopEndsAfterTheFileInHand();

    void keptFileReplacedByName_data();
    void keptFileReplacedByName();
    void keptFileConfirmedFromPreview();
    void previewCountsFilesReadBack();

private:
    // Two runs of velkorctl sync over the folder, with a program saved at the machine (O7777)
    // and the mirror's O0002 edited there (kEditedAtMachine) between them: the second
    // promises to keep both. The window's journal is then the one they wrote, under data.
    bool keepTwoAtTheMachine(const QString &root, const QTemporaryDir &folder,
                             const QTemporaryDir &data);

    TestSettings m_settings;
    std::unique_ptr<QTemporaryDir> m_journal;
};

void tst_SyncDialog::deviceList()
{
    CUdiskMgr mgr;
    mgr.addDevice(QStringLiteral("127.0.0.8"), QStringLiteral("K7P"), QStringLiteral("A6"), true,
                  false);
    mgr.addDevice(QString(), QStringLiteral("Q2M"), QStringLiteral("A1"), false, false);

    QBroDlg dialog;
    // The devices are read on the catalogue\'s worker.
    QTRY_VERIFY(dialog.devicesRead());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("同步测试"));
    auto *list = dialog.findChild<QListWidget *>();
    QVERIFY(list);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("无线CF卡(2G版本)[127.0.0.8:K7P]"));
    QVERIFY(!list->item(0)->icon().isNull());
}

void tst_SyncDialog::startNeedsFolder()
{
    CUdiskMgr().addDevice(kSilentIp, QStringLiteral("K7P"), QStringLiteral("A1"), true, false);
    QBroDlg dialog;
    // The devices are read on the catalogue\'s worker.
    QTRY_VERIFY(dialog.devicesRead());

    // A cancelled chooser leaves no folder behind.
    FileDialog::setNextAnswer(QString());
    button(dialog, "watchFolderButton")->click();
    button(dialog, "startButton")->click();

    QVERIFY(!dialog.findChild<CSyncThread *>());
    QVERIFY(button(dialog, "startButton")->isEnabled());
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), 1);
    QVERIFY(!lines.first().contains(QStringLiteral("监视开始")));
}

void tst_SyncDialog::leavingStopsRunningCycle_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("退出") << QStringLiteral("button");
    QTest::newRow("Esc") << QStringLiteral("escape");
    QTest::newRow("close control") << QStringLiteral("close");
}

void tst_SyncDialog::leavingStopsRunningCycle()
{
    QFETCH(QString, how);
    if (!QNetworkInterface::interfaceFromName(QStringLiteral("velkor0")).isValid())
        QSKIP("run inside the test network namespace (scripts/test)");

    CUdiskMgr mgr;
    mgr.addDevice(kSilentIp, QStringLiteral("K7P"), QStringLiteral("A1"), true, false);
    mgr.addDevice(kSecondIp, QStringLiteral("Q2M"), QStringLiteral("A1"), true, false);
    QTemporaryDir folder;
    Monitor dialog;
    // The devices are read on the catalogue\'s worker.
    QTRY_VERIFY(dialog.devicesRead());
    dialog.show();

    FileDialog::setNextAnswer(folder.path());
    button(dialog, "watchFolderButton")->click();
    QCOMPARE(logLines(dialog), QStringList({folder.path() + QLatin1Char('/'),
                                            QStringLiteral("目录设置完毕，请开始监视")}));

    button(dialog, "startButton")->click();
    QVERIFY(!button(dialog, "startButton")->isEnabled());
    // The preview lists both devices first (the silent ones take their time-outs).
    QTRY_COMPARE_WITH_TIMEOUT(dialog.previews, 1, 20000);
    QPointer<CSyncThread> thread = dialog.findChild<CSyncThread *>();
    QVERIFY(thread);
    // The devices take their whole connect time-outs: the cycle is running.
    QTRY_VERIFY(logLines(dialog).contains(QStringLiteral("下面为本轮次的记录。")));

    // Leaving cuts the file in hand: it asks first, and "no" leaves everything running.
    const auto leave = [&] {
        if (how == QLatin1String("button"))
            button(dialog, "exitButton")->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    };
    MessageBox::clearShown();
    MessageBox::setNextAnswer(QMessageBox::No);
    leave();
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(thread && thread->isRunning());
    MessageBox::setNextAnswer(QMessageBox::Yes);
    leave();

    QVERIFY(thread.isNull());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    QCoreApplication::sendPostedEvents(&dialog);
    const QStringList expected = {
        folder.path() + QLatin1Char('/'),
        QStringLiteral("目录设置完毕，请开始监视"),
        QStringLiteral("正在读取各设备上的文件，计算第一轮同步的预览…"),
        QStringLiteral("预览已确认：共上传 0 个文件，删除 0 个文件。"),
        QStringLiteral("每10s扫描一次变动，监视开始..."),
        QStringLiteral("监视模块正在工作。"),
        QStringLiteral("下面为本轮次的记录。"),
        QStringLiteral("目录：%1/下共：0个文件。").arg(folder.path()),
        QStringLiteral("目录中没有找到任何文件，本轮次不删除U盘上的文件。"),
    };
    QStringList lines = logLines(dialog);
    QCOMPARE(lines.mid(0, expected.size()), expected);
    // Both devices were being asked at once, each in its lane, and each lane says what it did
    // before it ended: stopped while it waited, or told already that its device is out of
    // reach (a neighbour the preview found missing fails at once).
    QStringList lanes = lines.mid(expected.size());
    QCOMPARE(lanes.takeLast(), QStringLiteral("用户终止了监视。"));
    for (const auto &device : {qMakePair(QStringLiteral("K7P"), kSilentIp),
                               qMakePair(QStringLiteral("Q2M"), kSecondIp)}) {
        const QString name = QStringLiteral("U码 %1（%2）").arg(device.first, device.second);
        const QStringList stopped{
            QStringLiteral("同步：%1：监视终止前上传 0 个，删除 0 个，失败 0 个。").arg(name)};
        const QStringList unreachable{
            device.second + QStringLiteral(">>错误！原因为：网络通信超时。"),
            QStringLiteral("同步：%1：无法读取设备上的文件，本轮次没有同步。").arg(name)};
        const QStringList mine = lanes.filter(device.second);
        QVERIFY2(mine == stopped || mine == unreachable, qPrintable(mine.join(QLatin1Char('\n'))));
    }
    QCOMPARE(lanes.filter(kSilentIp).size() + lanes.filter(kSecondIp).size(), lanes.size());
}

// A line of the log is text: a name in it is never read as markup, and a line feed or an
// override inside it is shown, so that one line stays one line.
void tst_SyncDialog::logLinesAreText()
{
    QBroDlg dialog;
    // The devices are read on the catalogue\'s worker.
    QTRY_VERIFY(dialog.devicesRead());
    const QStringList before = logLines(dialog);
    dialog.RecvInfo(QStringLiteral("同步：[<b>O1</b>\nO2\u202eCN\u2029已从设备删除O3。]成功。"));
    QCOMPARE(logLines(dialog),
             before + QStringList{QStringLiteral(
                          "同步：[<b>O1</b>\\x0aO2\\u202eCN\\u2029已从设备删除O3。]成功。")});
    // The log keeps its last lines only.
    for (int n = 0; n <= QBroDlg::kLogLines; ++n)
        dialog.RecvInfo(QStringLiteral("line %1").arg(n));
    const QStringList kept = logLines(dialog);
    QCOMPARE(kept.size(), QBroDlg::kLogLines);
    QCOMPARE(kept.last(), QStringLiteral("line %1").arg(QBroDlg::kLogLines));
}

void tst_SyncDialog::previewComesBeforeDeleting_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// Starting shows what the first cycle would upload and delete on each device, by name;
// nothing is deleted while the preview is open, nor at all when it is cancelled.
void tst_SyncDialog::previewComesBeforeDeleting()
{
    QFETCH(bool, confirm);
    DevSim sim;
    DevSim::Device device;
    device.code = QStringLiteral("SPV");
    device.mode = 1;
    device.address = QStringLiteral("127.0.19.31");
    sim.addDevice(device);
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QString root = sim.root(QStringLiteral("SPV"));
    QVERIFY(writeFile(root + QStringLiteral("/OLD.NC"), "old"));
    QVERIFY(writeFile(root + QStringLiteral("/SAME.NC"), "same"));
    // A device name that a right-to-left override would show as "OLDEXE.NC".
    const QString hostile = QStringLiteral("/OLD") + QChar(0x202e) + QStringLiteral("CN.EXE");
    QVERIFY(writeFile(root + hostile, "x"));
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("NEW.NC")), "new"));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("SAME.NC")), "SAME"));
    // A local name the cycle refuses to send.
    QVERIFY(writeFile(folder.filePath(QStringLiteral("BAD\nNAME")), "bad"));
    CUdiskMgr().addDevice(device.address, device.code, QStringLiteral("A1"), true, false);

    Monitor dialog;
    // The devices are read on the catalogue\'s worker.
    QTRY_VERIFY(dialog.devicesRead());
    dialog.confirm = confirm;
    QSignalSpy changed(&dialog, &QBroDlg::deviceChanged);
    bool deletedWhilePreviewing = true;
    dialog.whilePreviewing = [&] {
        deletedWhilePreviewing = !QFile::exists(root + QStringLiteral("/OLD.NC")) ||
                                 sim.counter(device.code, QStringLiteral("DEL")) != 0;
    };
    FileDialog::setNextAnswer(folder.path());
    button(dialog, "watchFolderButton")->click();
    button(dialog, "startButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(dialog.previews, 1, 15000);
    QVERIFY(!deletedWhilePreviewing);
    QCOMPARE(dialog.shown.size(), 10);
    QVERIFY2(dialog.shown.first().contains(QStringLiteral("U码 SPV")),
             qPrintable(dialog.shown.first()));
    // SAME.NC keeps its size but not its content: the first cycle sends it, so the preview
    // says so. Names show as what they are, and the refused one with why.
    QStringList deletions = dialog.shown.mid(6, 2);
    deletions.sort();
    QCOMPARE(deletions,
             (QStringList{QStringLiteral("OLD.NC"), QStringLiteral("OLD\\u202eCN.EXE")}));
    dialog.shown.erase(dialog.shown.begin() + 6, dialog.shown.begin() + 8);
    // SAME.NC goes over the device's own copy: a replacement, shown as one.
    QCOMPARE(
        dialog.shown.mid(1),
        (QStringList{
            QStringLiteral("上传 1 个文件"), QStringLiteral("NEW.NC"),
            QStringLiteral("替换设备上的 1 个文件"), QStringLiteral("SAME.NC"),
            QStringLiteral("删除 2 个文件"), QStringLiteral("无法上传 1 个文件"),
            QStringLiteral("BAD\\x0aNAME：名称含有换行等控制字符，不能在设备与电脑之间传输。")}));

    if (!confirm) {
        QVERIFY(!dialog.findChild<CSyncThread *>());
        QVERIFY(!dialog.isMonitoring());
        QVERIFY(button(dialog, "startButton")->isEnabled());
        QCOMPARE(logLines(dialog).last(),
                 QStringLiteral("没有确认预览，监视没有开始，设备上的文件没有改动。"));
        QVERIFY(deviceMarkerCounted(sim, device.code));
        QVERIFY(QFile::exists(root + QStringLiteral("/OLD.NC")));
        QCOMPARE(sim.counter(device.code, QStringLiteral("NF")), 0);
        return;
    }
    QVERIFY(dialog.isMonitoring());
    const QString deleted = QStringLiteral("同步：[OLD.NC]已从%1删除。").arg(device.address);
    QTRY_VERIFY_WITH_TIMEOUT(logLines(dialog).contains(deleted), 15000);
    QVERIFY(!QFile::exists(root + QStringLiteral("/OLD.NC")));
    QVERIFY(logLines(dialog).contains(device.address + QStringLiteral(">>同步：[SAME.NC]成功。")));
    // The device's part of the cycle closes with its summary.
    QTRY_VERIFY(logLines(dialog).contains(
        QStringLiteral("同步：U码 SPV（%1）：上传 2 个，删除 2 个，失败 1 个。")
            .arg(device.address)));
    QVERIFY(!QFile::exists(root + hostile));
    QTRY_VERIFY(!changed.isEmpty());
    MessageBox::setNextAnswer(QMessageBox::Yes);
    dialog.reject();
}

// A window opened after another process mirrored the folder makes no first cycle: its
// preview shows what that process kept at the machine as kept, and confirming it deletes
// and replaces only the mirror's own copies.
void tst_SyncDialog::restartedPreviewShowsKeptFiles()
{
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    DevSim sim;
    QVERIFY(startDevice(sim, "SPK", "127.0.19.32"));
    const QString address = QStringLiteral("127.0.19.32");
    const QString root = sim.root(QStringLiteral("SPK"));
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("O0002")), "G0 X2\n"));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("GONE.NC")), "G0 X9\n"));
    QTemporaryDir data;
    QVERIFY(keepTwoAtTheMachine(root, folder, data));
    const QByteArray edited(kEditedAtMachine);
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("GONE.NC"))));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("NEW.NC")), "G0 X3\n"));

    Monitor dialog;
    // The devices are read on the catalogue\'s worker.
    QTRY_VERIFY(dialog.devicesRead());
    FileDialog::setNextAnswer(folder.path());
    button(dialog, "watchFolderButton")->click();
    button(dialog, "startButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(dialog.previews, 1, 15000);
    const QStringList expected{QStringLiteral("上传 1 个文件"),
                               QStringLiteral("NEW.NC"),
                               QStringLiteral("删除 1 个文件"),
                               QStringLiteral("GONE.NC"),
                               QStringLiteral("保留设备上的 2 个文件"),
                               QStringLiteral("O0002：发送后在设备上改过"),
                               QStringLiteral("O7777：不是从监视目录发送的文件")};
    QVERIFY2(dialog.shown.mid(1) == expected, qPrintable(dialog.shown.join(QLatin1Char('\n'))));

    const QString summary =
        QStringLiteral("同步：U码 SPK（%1）：上传 1 个，删除 1 个，失败 0 个，保留设备上的 2 个。")
            .arg(address);
    QTest::qWaitFor([&] { return logLines(dialog).contains(summary); }, 15000);
    QVERIFY2(logLines(dialog).contains(summary), qPrintable(logLines(dialog).join('\n')));
    QVERIFY(!QFile::exists(root + QStringLiteral("/GONE.NC")));
    QCOMPARE(readFile(root + QStringLiteral("/O7777")), QByteArray("saved at the machine"));
    QCOMPARE(readFile(root + QStringLiteral("/O0002")), edited);
    QCOMPARE(readFile(root + QStringLiteral("/NEW.NC")), QByteArray("G0 X3\n"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    dialog.reject();
}

bool tst_SyncDialog::keepTwoAtTheMachine(const QString &root, const QTemporaryDir &folder,
                                         const QTemporaryDir &data)
{
    const auto velkorctl = [&] {
        QProcess ctl;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        ctl.setProcessEnvironment(env);
        ctl.start(QStringLiteral(VELKOR_CTL_PATH),
                  {QStringLiteral("sync"), folder.path(), QStringLiteral("--once"),
                   QStringLiteral("--delete")});
        return ctl.waitForFinished(30000) && ctl.exitCode() == 0;
    };
    if (!velkorctl() || !writeFile(root + QStringLiteral("/O7777"), "saved at the machine") ||
        !writeFile(root + QStringLiteral("/O0002"), kEditedAtMachine) || !velkorctl())
        return false;
    QDirIterator journals(data.path(), {QStringLiteral("journal.sqlite")}, QDir::Files,
                          QDirIterator::Subdirectories);
    if (!journals.hasNext())
        return false;
    TransferJournal::setDefaultPath(journals.next());
    return true;
}

// The preview's kept files, picked one by one: each is confirmed by name, with the state
// the preview showed, or left kept when the answer is no.
void tst_SyncDialog::keptFileConfirmedFromPreview()
{
    SyncPreview preview;
    SyncPreview::Device device;
    device.device.uid = QStringLiteral("uid-1");
    device.device.udiskUid = QStringLiteral("SPK");
    device.device.ip = QStringLiteral("127.0.19.33");
    device.root = {{QStringLiteral("O0002"), 40, 1000, 0}, {QStringLiteral("O7777"), 20, 2000, 0}};
    device.readSha256.insert(DeviceCopies::pathKey(QStringLiteral("/O0002")), "sha-of-o0002");
    device.kept = {{QStringLiteral("/O0002"), MirrorOwnership::Verdict::ChangedOnDevice, true},
                   {QStringLiteral("/O7777"), MirrorOwnership::Verdict::NotFromFolder, false}};
    preview.devices.append(device);
    CDlgSyncPreview dialog(preview);
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("changesTree"));
    QPushButton *replace = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonReplaceKept"));
    QVERIFY(tree && replace);
    QVERIFY(!replace->isEnabled());
    const auto row = [tree](const QString &text) {
        return tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    // A group's title is no file: nothing to confirm there.
    row(QStringLiteral("保留设备上的 2 个文件"))->setSelected(true);
    QVERIFY(!replace->isEnabled());

    MessageBox::clearShown();
    QTreeWidgetItem *edited = row(QStringLiteral("O0002：发送后在设备上改过"));
    QVERIFY(edited);
    tree->setCurrentItem(edited);
    QVERIFY(replace->isEnabled());
    MessageBox::setNextAnswer(QMessageBox::No);
    replace->click();
    QVERIFY(dialog.confirmedReplacements().isEmpty());
    QVERIFY(MessageBox::shown().value(0).text.contains(QStringLiteral("O0002")));
    QVERIFY(MessageBox::shown().value(0).text.contains(QStringLiteral("SPK")));

    MessageBox::setNextAnswer(QMessageBox::Yes);
    replace->click();
    tree->setCurrentItem(row(QStringLiteral("O7777：不是从监视目录发送的文件")));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    replace->click();
    QVERIFY(row(QStringLiteral("O0002：确认替换")));
    QVERIFY(row(QStringLiteral("O7777：确认删除")));
    const QVector<CSyncThread::ConfirmedReplacement> confirmed = dialog.confirmedReplacements();
    QCOMPARE(confirmed.size(), 2);
    QCOMPARE(confirmed.at(0).uid, QStringLiteral("uid-1"));
    QCOMPARE(confirmed.at(0).devicePath, QStringLiteral("/O0002"));
    QVERIFY(confirmed.at(0).shownKnown);
    QCOMPARE(confirmed.at(0).shown.size, quint32(40));
    QCOMPARE(confirmed.at(0).sha256, QByteArray("sha-of-o0002"));
    QCOMPARE(confirmed.at(1).shown.mtime, quint32(2000));
    QVERIFY(confirmed.at(1).sha256.isEmpty());
    // Only the one the folder lacks is a deletion.
    QCOMPARE(dialog.confirmedDeletions().value(QStringLiteral("uid-1")),
             QStringList{QStringLiteral("/O7777")});
    QVERIFY(dialog.summaryText().contains(QStringLiteral("另确认替换或删除 2 个保留的文件。")));
}

void tst_SyncDialog::keptFileReplacedByName_data()
{
    QTest::addColumn<bool>("editedMeanwhile"); // at the machine, while the preview is open
    QTest::newRow("as shown") << false;
    QTest::newRow("edited again before starting") << true;
}

// The window's confirmation reaches the cycle, which replaces the file only while the
// device holds it as the preview showed it, and stores it for later processes.
void tst_SyncDialog::keptFileReplacedByName()
{
    QFETCH(bool, editedMeanwhile);
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    DevSim sim;
    QVERIFY(startDevice(sim, "SPR", "127.0.19.34"));
    const QString root = sim.root(QStringLiteral("SPR"));
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("O0002")), "G0 X2\n"));
    QTemporaryDir data;
    QVERIFY(keepTwoAtTheMachine(root, folder, data));

    Monitor dialog;
    QTRY_VERIFY(dialog.devicesRead());
    const QByteArray again("G0 X2 F300 edited once more\n");
    dialog.inPreview = [&](QDialog &preview) {
        auto *tree = preview.findChild<QTreeWidget *>(QStringLiteral("changesTree"));
        tree->setCurrentItem(tree->findItems(QStringLiteral("O0002：发送后在设备上改过"),
                                             Qt::MatchExactly | Qt::MatchRecursive)
                                 .value(0));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        preview.findChild<QPushButton *>(QStringLiteral("pushButtonReplaceKept"))->click();
        if (editedMeanwhile)
            QVERIFY(writeFile(root + QStringLiteral("/O0002"), again));
    };
    FileDialog::setNextAnswer(folder.path());
    button(dialog, "watchFolderButton")->click();
    button(dialog, "startButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(dialog.previews, 1, 15000);
    QVERIFY2(dialog.shown.contains(QStringLiteral("O0002：确认替换")),
             qPrintable(dialog.shown.join(QLatin1Char('\n'))));
    const QString ended = QStringLiteral("上面为本轮次的记录。");
    QVERIFY2(QTest::qWaitFor([&] { return logLines(dialog).contains(ended); }, 15000),
             qPrintable(logLines(dialog).join('\n')));
    QCOMPARE(readFile(root + QStringLiteral("/O0002")),
             editedMeanwhile ? again : QByteArray("G0 X2\n"));
    QCOMPARE(readFile(root + QStringLiteral("/O7777")), QByteArray("saved at the machine"));
    const QString told =
        editedMeanwhile
            ? QStringLiteral("127.0.19.34>>同步：[O0002]在确认替换之后又有改动，保留；要替换请再"
                             "确认一次。")
            : QStringLiteral("127.0.19.34>>同步：[O0002]已确认可以替换（%1 字节）。")
                  .arg(qstrlen(kEditedAtMachine));
    QVERIFY2(logLines(dialog).contains(told), qPrintable(logLines(dialog).join('\n')));
    // Nothing of it lasts: replaced, the promise is gone; changed, so is the confirmation.
    QCOMPARE(MirrorPromises()
                 .confirmed(
                     DeviceCopies::deviceKey(QStringLiteral("SPR"), QStringLiteral("127.0.19.34")),
                     folder.path() + QLatin1Char('/'))
                 .size(),
             0);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    dialog.reject();
}

void tst_SyncDialog::heldDeletionsAsk_data()
{
    QTest::addColumn<bool>("answerDelete");
    QTest::newRow("default") << false;
    QTest::newRow("删除") << true;
}

// A folder that lost its marker (a share no longer mounted) holds the deletions and asks,
// listing them; the default keeps them, and "删除" lets them go in the next cycle at once.
void tst_SyncDialog::heldDeletionsAsk()
{
    QFETCH(bool, answerDelete);
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    DevSim sim;
    QVERIFY(startDevice(sim, "SPH", "127.0.19.33"));
    const QString address = QStringLiteral("127.0.19.33");
    const QString root = sim.root(QStringLiteral("SPH"));
    QTemporaryDir folder;
    for (const char *name : {"P1.NC", "P2.NC", "P3.NC"})
        QVERIFY(writeFile(folder.filePath(QLatin1String(name)), "G0 X1\n"));
    {
        CSyncThread earlier;
        earlier.setJob(loadFixedIpDevices(), folder.path() + QLatin1Char('/'));
        QVERIFY(earlier.runSingleCycle().clean());
    }
    QVERIFY(QFile::exists(root + QStringLiteral("/P1.NC")));
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral(".velkor-sync"))));
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("P1.NC"))));

    MessageBox::clearShown();
    if (answerDelete)
        MessageBox::setNextAnswer(QMessageBox::Yes);
    else
        MessageBox::setAutoAnswer(true);
    Monitor dialog;
    // The devices are read on the catalogue\'s worker.
    QTRY_VERIFY(dialog.devicesRead());
    FileDialog::setNextAnswer(folder.path());
    button(dialog, "watchFolderButton")->click();
    button(dialog, "startButton")->click();
    const QString deleted = QStringLiteral("同步：[P1.NC]已从%1删除。").arg(address);
    const QString kept = QStringLiteral("没有确认删除，设备上的这些文件保留。");
    QTRY_VERIFY_WITH_TIMEOUT(logLines(dialog).contains(answerDelete ? deleted : kept), 15000);
    MessageBox::setAutoAnswer(false);
    // The preview foretold the hold, by the cycle's rule.
    QVERIFY2(
        dialog.shown.contains(QStringLiteral("暂不删除 1 个文件：监视目录里没有监视标记文件"
                                             ".velkor-sync，可能没有挂载；监视开始后会再问您")),
        qPrintable(dialog.shown.join(QLatin1Char('\n'))));
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY2(MessageBox::shown().first().text.contains(address + QStringLiteral("：P1.NC")),
             qPrintable(MessageBox::shown().first().text));
    QCOMPARE(QFile::exists(root + QStringLiteral("/P1.NC")), !answerDelete);
    QVERIFY(QFile::exists(root + QStringLiteral("/P2.NC")));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    dialog.reject();
}

// A device that does not answer holds the preview up: the bar counts the devices read, and
// "停止" cancels it at once; nothing is shown and no monitor starts.
void tst_SyncDialog::previewCanBeCancelled()
{
    if (!QNetworkInterface::interfaceFromName(QStringLiteral("velkor0")).isValid())
        QSKIP("run inside the test network namespace (scripts/test)");
    CUdiskMgr().addDevice(kSilentIp, QStringLiteral("K7P"), QStringLiteral("A1"), true, false);
    QTemporaryDir folder;
    Monitor dialog;
    // The devices are read on the catalogue\'s worker.
    QTRY_VERIFY(dialog.devicesRead());
    dialog.show();
    FileDialog::setNextAnswer(folder.path());
    button(dialog, "watchFolderButton")->click();
    QVERIFY(!button(dialog, "pushButtonStop")->isEnabled());
    button(dialog, "startButton")->click();
    auto *progress = dialog.findChild<QProgressBar *>(QStringLiteral("progressPreview"));
    QVERIFY(progress && progress->isVisible());
    QCOMPARE(progress->maximum(), 1);
    QCOMPARE(progress->value(), 0);
    QVERIFY(button(dialog, "pushButtonStop")->isEnabled());

    button(dialog, "pushButtonStop")->click();
    QVERIFY(!progress->isVisible());
    QVERIFY(!dialog.isMonitoring());
    QVERIFY(button(dialog, "startButton")->isEnabled());
    QVERIFY(!button(dialog, "pushButtonStop")->isEnabled());
    QCOMPARE(logLines(dialog).last(),
             QStringLiteral("预览已取消，监视没有开始，设备上的文件没有改动。"));
    QCOMPARE(dialog.previews, 0);
    QVERIFY(!dialog.findChild<CSyncThread *>());
}

// A slow device's preview moves file by file: each copy read back to compare is a step.
void tst_SyncDialog::previewCountsFilesReadBack()
{
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    DevSim sim;
    QVERIFY(startDevice(sim, "SPC", "127.0.19.35"));
    QVERIFY(sim.setValue(QStringLiteral("SPC"), QStringLiteral("rate"), QStringLiteral("1")));
    const QString root = sim.root(QStringLiteral("SPC"));
    QTemporaryDir folder;
    // Of the local size, unknown to the journal: each is read back once.
    for (const char *name : {"P1.NC", "P2.NC", "P3.NC"}) {
        const QByteArray bytes(1024, name[1]);
        QVERIFY(writeFile(folder.filePath(QLatin1String(name)), bytes));
        QVERIFY(writeFile(root + QLatin1Char('/') + QLatin1String(name), bytes));
    }
    Monitor dialog;
    QTRY_VERIFY(dialog.devicesRead());
    dialog.show();
    FileDialog::setNextAnswer(folder.path());
    button(dialog, "watchFolderButton")->click();
    button(dialog, "startButton")->click();
    auto *progress = dialog.findChild<QProgressBar *>(QStringLiteral("progressPreview"));
    QVERIFY(progress);
    // The listing and three files; the bar moves past the listing before the preview ends.
    QTRY_COMPARE_WITH_TIMEOUT(progress->maximum(), 4, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 2 || dialog.previews > 0, 15000);
    QCOMPARE(dialog.previews, 0);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.previews, 1, 30000);
    QVERIFY(!progress->isVisible());
    MessageBox::setNextAnswer(QMessageBox::Yes);
    dialog.reject();
}

// "停止" while a file goes out to a slow device: that file arrives whole, the next one is
// not begun, and the monitor ends by itself without the window waiting for it.
void tst_SyncDialog::stopEndsAfterTheFileInHand()
{
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    DevSim sim;
    QVERIFY(startDevice(sim, "SPS", "127.0.19.34", false));
    const QString address = QStringLiteral("127.0.19.34");
    QVERIFY(sim.setValue(QStringLiteral("SPS"), QStringLiteral("rate"), QStringLiteral("50")));
    const QString root = sim.root(QStringLiteral("SPS"));
    QTemporaryDir folder;
    QByteArray bytes(64 * 1024, '\0');
    for (int n = 0; n < bytes.size(); ++n)
        bytes[n] = char('A' + n % 23);
    for (const char *name : {"BIG1.NC", "BIG2.NC"})
        QVERIFY(writeFile(folder.filePath(QLatin1String(name)), bytes));

    Monitor dialog;
    // The devices are read on the catalogue\'s worker.
    QTRY_VERIFY(dialog.devicesRead());
    FileDialog::setNextAnswer(folder.path());
    button(dialog, "watchFolderButton")->click();
    button(dialog, "startButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        sim.counter(QStringLiteral("SPS"), QStringLiteral("data_connections")) > 0, 15000);
    QPointer<CSyncThread> thread = dialog.findChild<CSyncThread *>();
    QVERIFY(thread);
    button(dialog, "pushButtonStop")->click();
    QVERIFY(!button(dialog, "pushButtonStop")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 30000);
    QVERIFY(button(dialog, "startButton")->isEnabled());
    const QStringList lines = logLines(dialog);
    QVERIFY2(lines.contains(QStringLiteral("同步：U码 SPS（%1）：监视终止前上传 1 个，删除 0 个，"
                                           "失败 0 个。")
                                .arg(address)) &&
                 lines.last() == QStringLiteral("用户终止了监视。"),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(sim.counter(QStringLiteral("SPS"), QStringLiteral("uploads_complete")), qint64(1));
    QCOMPARE(sim.counter(QStringLiteral("SPS"), QStringLiteral("uploads_incomplete")), qint64(0));
    QCOMPARE(sim.counter(QStringLiteral("SPS"), QStringLiteral("NF")), qint64(1));
    const QStringList onDevice = QDir(root).entryList(QDir::Files);
    QCOMPARE(onDevice.size(), 1);
    QCOMPARE(readFile(root + QLatin1Char('/') + onDevice.first()), bytes);
}

QTEST_MAIN(tst_SyncDialog)
#include "tst_sync_dialog.moc"
