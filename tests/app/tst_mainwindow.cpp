// The main window: its tool windows leave it usable, its tabs tell devices apart, and
// closing a page or the window while a transfer runs asks first and journals the cancel.
#include "app/FileToolsService.h"
#include "app/MainWindow.h"
#include "catalogue/CLeftDlg.h"
#include "catalogue/CUdiskMgr.h"
#include "edit/CFileEditTools.h"
#include "files/CDlgPopSendFiles.h"
#include "files/CFileShow.h"
#include "files/FileListModel.h"
#include "journal/CDlgJournal.h"
#include "journal/TransferJournal.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "support/DevSim.h"
#include "support/TestSettings.h"
#include "sync/QBroDlg.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

const QString kFirst = QStringLiteral("M7A");
const QString kSecond = QStringLiteral("M7B");
const QString kFirstIp = QStringLiteral("127.0.19.21");
const QString kSecondIp = QStringLiteral("127.0.19.22");

// The main window with its close question answered in place.
class Window : public MainWindow
{
public:
    QList<QStringList> asked;
    bool stop = false;

protected:
    bool confirmStop(const QStringList &work) override
    {
        asked.append(work);
        return stop;
    }
};

UdiskDevDef deviceWithCode(const QString &code)
{
    for (const UdiskDevDef &device : CUdiskMgr().loadCatalogue()) {
        if (device.udiskUid == code)
            return device;
    }
    return UdiskDevDef();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toolWindowsAreNotModal();
    void tabsAndTree();
    void closingAsksAndJournalsTheCancel();
    void closingDuringAnEditAsks();

private:
    CFileShow *openPage(Window &window, const QString &code);

    TestSettings m_settings;
    DevSim m_sim;
    QTemporaryDir m_local;
};

void TestMainWindow::initTestCase()
{
    for (const auto &[code, ip] : {std::pair{kFirst, kFirstIp}, std::pair{kSecond, kSecondIp}}) {
        DevSim::Device device;
        device.code = code;
        device.mode = 1;
        device.address = ip;
        // Slow enough that a transfer is still running when the test closes its page.
        device.extras = QStringList{QStringLiteral("rate=200")};
        m_sim.addDevice(device);
    }
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    QFile big(m_sim.root(kFirst) + QStringLiteral("/BIG.BIN"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(8 * 1024 * 1024));
    big.close();
    CUdiskMgr catalogue;
    // Two devices of one type: both carry the type's name until renamed.
    QCOMPARE(catalogue.addDevice(kFirstIp, kFirst, QStringLiteral("A1"), true, false), 0);
    QCOMPARE(catalogue.addDevice(kSecondIp, kSecond, QStringLiteral("A1"), true, false), 0);
    TransferJournal::setDefaultPath(m_local.path() + QStringLiteral("/journal.sqlite"));
    MessageBox::setAutoAnswer(true);
}

CFileShow *TestMainWindow::openPage(Window &window, const QString &code)
{
    window.mainwindow_receive_a_signal(deviceWithCode(code), false);
    auto *page = qobject_cast<CFileShow *>(window.pageArea()->activeSubWindow()->widget());
    if (page &&
        !QTest::qWaitFor([page] { return page->isConnected() && !page->isExchanging(); }, 15000))
        return nullptr;
    return page;
}

void TestMainWindow::toolWindowsAreNotModal()
{
    Window window;
    window.show();
    window.findChild<QAction *>(QStringLiteral("action_5"))->trigger();
    QPointer<QBroDlg> monitor = window.syncMonitor();
    QVERIFY(monitor);
    QVERIFY(monitor->isVisible());
    QVERIFY(!monitor->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    // A second trigger brings the same window to the front.
    window.findChild<QAction *>(QStringLiteral("action_5"))->trigger();
    QCOMPARE(window.syncMonitor(), monitor.data());
    QCOMPARE(window.findChildren<QBroDlg *>().size(), 1);

    window.findChild<QAction *>(QStringLiteral("actionJournal"))->trigger();
    QPointer<CDlgJournal> journal = window.journalWindow();
    QVERIFY(journal);
    QVERIFY(journal->isVisible());
    QVERIFY(!journal->isModal());
    QVERIFY(!QApplication::activeModalWidget());

    // Closed, they are gone.
    monitor->close();
    journal->close();
    QTRY_VERIFY(monitor.isNull() && journal.isNull());
    QVERIFY(!window.syncMonitor());
}

void TestMainWindow::tabsAndTree()
{
    Window window;
    window.show();
    CFileShow *first = openPage(window, kFirst);
    QVERIFY(first);
    const QString name = first->device().name;
    QCOMPARE(window.pageArea()->activeSubWindow()->windowTitle(), name);
    CFileShow *second = openPage(window, kSecond);
    QVERIFY(second);
    // Two pages of one name are told apart by their U-codes.
    const QList<QMdiSubWindow *> windows = window.pageArea()->subWindowList();
    QCOMPARE(windows.at(0)->windowTitle(), name + QStringLiteral("[%1]").arg(kFirst));
    QCOMPARE(windows.at(1)->windowTitle(), name + QStringLiteral("[%1]").arg(kSecond));
    auto *tabs = window.pageArea()->findChild<QTabBar *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->tabToolTip(0),
             QStringLiteral("%1（U码 %2，地址 %3）").arg(name, kFirst, kFirstIp));

    // The tree's selection follows the page in front.
    auto *tree = window.deviceTree()->findChild<QTreeView *>();
    const auto selectedCode = [tree] {
        return tree->currentIndex().data(UdiskDevDef::Role).value<UdiskDevDef>().udiskUid;
    };
    QCOMPARE(selectedCode(), kSecond);
    window.pageArea()->setActiveSubWindow(windows.at(0));
    QCOMPARE(selectedCode(), kFirst);

    // Closing one restores the other's plain name.
    windows.at(1)->close();
    QTRY_COMPARE(windows.at(0)->windowTitle(), name);
}

void TestMainWindow::closingAsksAndJournalsTheCancel()
{
    Window window;
    window.show();
    CFileShow *page = openPage(window, kFirst);
    QVERIFY(page);
    QMdiSubWindow *tab = window.pageArea()->activeSubWindow();
    QVERIFY(!page->hasRunningWork());

    const int row = page->model()->rowOf(QStringLiteral("BIG.BIN"));
    QVERIFY(row >= 0);
    page->activeView()->selectionModel()->select(page->model()->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect);
    FileDialog::setNextAnswer(m_local.path());
    page->findChild<QAction *>(QStringLiteral("actionFileDownload"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!page->popup()->countsText().isEmpty(), 15000);
    QVERIFY(page->hasRunningWork());

    // "取消" keeps the page and its transfer, from the tab and from the window alike.
    QVERIFY(!tab->close());
    QCOMPARE(window.asked.size(), 1);
    const QString work = QStringLiteral("“%1”正在传输文件").arg(page->device().name);
    QCOMPARE(window.asked.first(), QStringList{work});
    QVERIFY(!window.close());
    QCOMPARE(window.asked.size(), 2);
    QCOMPARE(window.asked.last(), QStringList{work});
    QVERIFY(window.isVisible());
    QVERIFY(page->isBusy());

    // "停止并关闭": the page goes, the transfer stops and the journal says so.
    window.stop = true;
    QPointer<QMdiSubWindow> closing(tab);
    QVERIFY(tab->close());
    QTRY_VERIFY(closing.isNull());
    QVERIFY(!QFile::exists(m_local.path() + QStringLiteral("/BIG.BIN")));
    JournalRecord cancelled;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&cancelled] {
            JournalRecordList records;
            TransferJournal journal;
            journal.readAll(&records);
            for (const JournalRecord &record : qAsConst(records)) {
                if (record.devicePath == QLatin1String("/BIG.BIN"))
                    cancelled = record;
            }
            return !cancelled.devicePath.isEmpty();
        }(),
        10000);
    QCOMPARE(cancelled.action, JournalRecord::Action::Download);
    QCOMPARE(cancelled.resultCode, ResultCode::Cancelled);
    QVERIFY2(cancelled.resultText.contains(QStringLiteral("已取消")),
             qPrintable(cancelled.resultText));

    // Nothing left running: the window closes without a question.
    QVERIFY(window.close());
    QCOMPARE(window.asked.size(), 3);
}

// An edit whose transfer runs is work like any other: closing asks, "取消" keeps the window,
// and "停止并关闭" closes at once instead of waiting for the device.
void TestMainWindow::closingDuringAnEditAsks()
{
    Window window;
    window.show();
    window.fileTools()->tools()->edit(kFirstIp, kFirst, QStringLiteral("/BIG.BIN"));
    QCOMPARE(window.fileTools()->transfersRunning(), QStringList{QStringLiteral("/BIG.BIN")});

    QVERIFY(!window.close());
    QCOMPARE(window.asked.size(), 1);
    QCOMPARE(window.asked.first(),
             QStringList{QStringLiteral(
                 "编辑的文件 /BIG.BIN 正在传输（修改会保留，下次启动时可以再上传）")});
    QVERIFY(window.isVisible());

    window.stop = true;
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
