// The main window: its tool windows leave it usable, its tabs tell devices apart,
// closing a page or the window while a transfer runs asks first and journals the cancel,
// and every entry of its menus has an accelerator of its own.
#include "app/FileToolsService.h"
#include "app/MainWindow.h"
#include "app/PlantSettingsPage.h"
#include "catalogue/CLeftDlg.h"
#include "catalogue/CUdiskMgr.h"
#include "edit/CFileEditTools.h"
#include "files/CDlgPopSendFiles.h"
#include "files/CFileShow.h"
#include "files/FileListModel.h"
#include "journal/CDlgJournal.h"
#include "journal/TransferJournal.h"
#include "library/CDlgLibrary.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "support/DevSim.h"
#include "support/JournalRead.h"
#include "support/MenuText.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"
#include "sync/QBroDlg.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

const QString kFirst = QStringLiteral("M7A");
const QString kSecond = QStringLiteral("M7B");
const QString kFirstIp = QStringLiteral("127.0.19.21");
const QString kSecondIp = QStringLiteral("127.0.19.22");
// A CF card head: its tree entry offers the most (formatting among them).
const QString kCard = QStringLiteral("M7C");
const QString kCardIp = QStringLiteral("127.0.19.23");
const QString kCardFile = QStringLiteral("O7.NC");

// The main window with its close question answered in place.
class Window : public MainWindow
{
public:
    // Stands once the tree has read the catalogue, as a user sees it.
    Window()
    {
        if (!QTest::qWaitFor([this] { return deviceTree()->hasRead(); }, 15000))
            qWarning("the device tree did not read the catalogue");
    }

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

// The tree's row of a device, or of its shortcut.
QModelIndex treeRow(const QAbstractItemModel *model, const QString &code, bool shortcut,
                    const QModelIndex &parent = QModelIndex())
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const UdiskDevDef record = index.data(UdiskDevDef::Role).value<UdiskDevDef>();
        if (record.udiskUid == code && record.isShortcut == shortcut)
            return index;
        const QModelIndex inside = treeRow(model, code, shortcut, index);
        if (inside.isValid())
            return inside;
    }
    return QModelIndex();
}

// Walks menus as a reader meets them and notes what keeps an entry from being chosen by key:
// no accelerator, or the letter of another entry of the same menu.
struct MenuWalk
{
    QStringList faults;
    QStringList entries; // every entry met, by its words

    void walk(const QString &where, const QList<QAction *> &menu)
    {
        QMap<QString, QString> taken; // accelerator, entry
        for (const QAction *entry : menu) {
            if (entry->isSeparator() || !entry->isVisible())
                continue;
            entries.append(entryText(entry));
            const QString key = QKeySequence::mnemonic(entry->text()).toString();
            if (key.isEmpty())
                faults.append(
                    QStringLiteral("%1: “%2” has no accelerator").arg(where, entry->text()));
            else if (taken.contains(key))
                faults.append(QStringLiteral("%1: “%2” and “%3” share %4")
                                  .arg(where, taken.value(key), entry->text(), key));
            else
                taken.insert(key, entry->text());
            if (entry->menu())
                walk(where + QStringLiteral(" > ") + entryText(entry), entry->menu()->actions());
        }
    }

    // Walks the menu that open() pops up, and closes it with nothing chosen.
    void walkShown(const QString &where, const std::function<void()> &open)
    {
        bool shown = false;
        QObject scope; // when no menu came, the check ends with this call
        QTimer::singleShot(0, &scope, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                shown = true;
                walk(where, menu->actions());
                menu->close();
            }
        });
        open();
        if (!shown)
            faults.append(where + QStringLiteral(": no menu shown"));
    }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toolWindowsAreNotModal();
    void tabsAndTree();
    void openingADeviceFocusesItsFiles();
    void pageKeysWorkWindowWide_data();
    void pageKeysWorkWindowWide();
    void anEditUploadedListsItsDeviceAgain();
    void closingAsksAndJournalsTheCancel();
    void closingDuringAnEditAsks();
    void menuEntriesHaveTheirOwnAccelerators();
    void addWaitsForThePlantDatabase();
    void servesWhileThePlantDatabaseIsSilent();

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
    DevSim::Device card;
    card.code = kCard;
    card.type = QStringLiteral("A6");
    card.mode = 1;
    card.address = kCardIp;
    m_sim.addDevice(card);
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    QVERIFY(writeFile(m_sim.root(kCard) + QLatin1Char('/') + kCardFile, "%\nO7\nM30\n%\n"));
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

    // The program library: one window, not modal, raised when asked again.
    window.findChild<QAction *>(QStringLiteral("actionLibrary"))->trigger();
    QPointer<CDlgLibrary> library = window.libraryWindow();
    QVERIFY(library);
    QVERIFY(library->isVisible());
    QVERIFY(!library->isModal());
    window.findChild<QAction *>(QStringLiteral("actionLibrary"))->trigger();
    QCOMPARE(window.libraryWindow(), library.data());
    QCOMPARE(window.findChildren<CDlgLibrary *>().size(), 1);

    // Closed, they are gone.
    monitor->close();
    journal->close();
    library->close();
    QTRY_VERIFY(monitor.isNull() && journal.isNull() && library.isNull());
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

// A click on a device in the tree opens its page with the keyboard in its files, so that the
// arrows, Enter and F2 act on them at once.
void TestMainWindow::openingADeviceFocusesItsFiles()
{
    Window window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *tree = window.deviceTree()->findChild<QTreeView *>(QStringLiteral("treeView"));
    tree->expandAll();
    const QModelIndex row = treeRow(tree->model(), kFirst, false);
    QVERIFY(row.isValid());
    tree->scrollTo(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
    QVERIFY(window.pageArea()->activeSubWindow());
    auto *page = qobject_cast<CFileShow *>(window.pageArea()->activeSubWindow()->widget());
    QVERIFY(page);
    QCOMPARE(page->device().udiskUid, kFirst);
    QTRY_COMPARE(QApplication::focusWidget(), page->activeView());
}

void TestMainWindow::pageKeysWorkWindowWide_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Ctrl+2: details") << int(Qt::Key_2) << int(Qt::ControlModifier) << "details";
    QTest::newRow("Ctrl+L: typed path") << int(Qt::Key_L) << int(Qt::ControlModifier) << "path";
    QTest::newRow("F5: listed again") << int(Qt::Key_F5) << 0 << "listed";
}

// The page's keys reach the page in front while the focus is elsewhere in the window (the
// device tree just clicked), not only after a click in its files.
void TestMainWindow::pageKeysWorkWindowWide()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    Window window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CFileShow *page = openPage(window, kFirst);
    QVERIFY(page);
    page->setShowsDetails(false);
    auto *tree = window.deviceTree()->findChild<QTreeView *>(QStringLiteral("treeView"));
    tree->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), tree);
    QSignalSpy listed(page->session(), &CBrowserSession::listed);
    QTest::keyClick(tree, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (effect == QLatin1String("details"))
        QVERIFY(page->showsDetails());
    else if (effect == QLatin1String("path"))
        QVERIFY(page->findChild<QLineEdit *>(QStringLiteral("lineEditPath"))->isVisible());
    else
        QVERIFY(listed.wait(15000));
}

// The page of a device whose file an edit just uploaded lists its folder again: the new size
// shows without F5. Pages of other devices are left alone.
void TestMainWindow::anEditUploadedListsItsDeviceAgain()
{
    Window window;
    window.show();
    CFileShow *first = openPage(window, kFirst);
    CFileShow *second = openPage(window, kSecond);
    QVERIFY(first && second);
    QSignalSpy firstListed(first->session(), &CBrowserSession::listed);
    emit window.fileTools()->tools()->deviceWritten(kFirst);
    // The listing is asked for at once, or not at all.
    QVERIFY(first->isExchanging());
    QVERIFY(!second->isExchanging());
    QVERIFY(firstListed.wait(15000));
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
            readJournal(&records);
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

// Every entry the window shows in a menu can be chosen by key, disabled ones included: the
// menu bar's menus, a page's menus over a file and over empty space (with what a download and
// files on the clipboard add), the tree's over a device and over a shortcut, and the menus of
// the tool buttons. An entry added without an accelerator, or on a taken letter, fails.
void TestMainWindow::addWaitsForThePlantDatabase()
{
    // A plant database whose socket is not there: the tree serves a read-only last copy.
    qputenv("VELKOR_DATABASE",
            QStringLiteral("postgresql:///velkor?host=%1/gone").arg(m_local.path()).toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("VELKOR_DATABASE"); });
    Window window;
    window.show();
    auto *add = window.findChild<QAction *>(QStringLiteral("action_U"));
    QVERIFY(add);
    QTRY_VERIFY_WITH_TIMEOUT(!add->isEnabled(), 20000);
    QCOMPARE(add->toolTip(), QStringLiteral("工厂数据库不可用时，设备列表只读。"));
}

// A plant server that takes connections and never answers: while the window's reads wait on
// it, the window serves (a timer fires, a menu opens, the settings open and say they are
// reading); once the server goes away, the tree says it shows its last copy.
void TestMainWindow::servesWhileThePlantDatabaseIsSilent()
{
    QTcpServer mute;
    QVERIFY(mute.listen(QHostAddress::LocalHost));
    // libpq would wait for it ten minutes; the test cuts the connections instead.
    qputenv("VELKOR_DATABASE",
            QStringLiteral("postgresql://velkor@127.0.0.1:%1/velkor?connect_timeout=600&"
                           "sslmode=disable&gssencmode=disable")
                .arg(mute.serverPort())
                .toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("VELKOR_DATABASE"); });
    MainWindow window;
    window.show();
    QTRY_VERIFY(mute.hasPendingConnections()); // the tree's read is under way
    CLeftDlg *tree = window.deviceTree();
    QVERIFY(tree->isBusy());

    QTimer timer;
    QSignalSpy fired(&timer, &QTimer::timeout);
    timer.start(0);
    QVERIFY(fired.wait());
    QMenu *menu = window.menuBar()->actions().constFirst()->menu();
    QVERIFY(menu);
    menu->popup(window.mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(menu->isVisible());
    menu->hide();

    // The settings dialog runs its own loop: it is looked at from there, and the server goes
    // away while it is open.
    bool looked = false;
    QTimer::singleShot(0, &window, [&] {
        const auto close = qScopeGuard([] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        auto *page = dialog->findChild<PlantSettingsPage *>();
        QVERIFY(page);
        auto *now = page->findChild<QLabel *>(QStringLiteral("labelPlantNow"));
        QCOMPARE(now->text(), QStringLiteral("正在读取数据库的状态…"));
        QVERIFY(tree->isBusy());
        QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("pushCheck"))->isEnabled());
        mute.close(); // later connections are refused
        while (mute.hasPendingConnections())
            mute.nextPendingConnection()->abort();
        QTRY_VERIFY_WITH_TIMEOUT(now->text().contains(QStringLiteral("服务器没有应答")), 20000);
        looked = true;
    });
    window.findChild<QAction *>(QStringLiteral("actionSettings"))->trigger();
    QVERIFY(looked);

    auto *notice = tree->findChild<QLabel *>(QStringLiteral("plantNotice"));
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isHidden() && !tree->isBusy(), 20000);
    QCOMPARE(notice->text(),
             QStringLiteral("无法连接工厂数据库：这里显示上次读取的设备列表，暂时只读。"
                            "连接恢复后自动更新。"));
}

void TestMainWindow::menuEntriesHaveTheirOwnAccelerators()
{
    CUdiskMgr catalogue;
    QCOMPARE(catalogue.addDevice(kCardIp, kCard, QStringLiteral("A6"), true, false), 0);
    QVERIFY(
        catalogue.saveShortcut(deviceWithCode(kCard), QStringLiteral("/"), QStringLiteral("card")));
    Window window;
    window.show();
    MenuWalk menus;
    menus.walk(QStringLiteral("menu bar"), window.menuBar()->actions());
    // The tool bar's buttons and their tips show the same actions without the accelerator.
    for (const QAction *action : window.findChild<QToolBar *>()->actions()) {
        if (action->isSeparator())
            continue;
        QCOMPARE(action->iconText(), entryText(action));
        QCOMPARE(action->toolTip(), entryText(action));
    }

    CFileShow *page = openPage(window, kCard);
    QVERIFY(page);
    QAbstractItemView *view = page->activeView();
    const QModelIndex file = page->model()->index(page->model()->rowOf(kCardFile), 0);
    QVERIFY(file.isValid());
    view->selectionModel()->select(file, QItemSelectionModel::ClearAndSelect);
    QTemporaryDir downloads;
    FileDialog::setNextAnswer(downloads.path());
    page->findChild<QAction *>(QStringLiteral("actionFileDownload"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(downloads.filePath(kCardFile)) &&
                                 !page->hasRunningWork() && !page->isExchanging(),
                             15000);
    auto *clip = new QMimeData;
    clip->setUrls({QUrl::fromLocalFile(downloads.filePath(kCardFile))});
    QApplication::clipboard()->setMimeData(clip);
    const auto pageMenuAt = [page](const QPoint &at) {
        return [page, at] {
            QMetaObject::invokeMethod(page, "on_listView_customContextMenuRequested",
                                      Q_ARG(QPoint, at));
        };
    };
    const QPoint space(view->viewport()->width() - 5, view->viewport()->height() - 5);
    QVERIFY(!view->indexAt(space).isValid());
    menus.walkShown(QStringLiteral("page, file"), pageMenuAt(view->visualRect(file).center()));
    menus.walkShown(QStringLiteral("page, empty space"), pageMenuAt(space));
    menus.walk(QStringLiteral("page, view button"),
               page->findChild<QToolButton *>(QStringLiteral("toolButtonView"))->menu()->actions());

    CLeftDlg *tree = window.deviceTree();
    tree->setProbeOffered(true);
    auto *treeView = tree->findChild<QTreeView *>();
    treeView->expandAll();
    for (const bool shortcut : {false, true}) {
        const QModelIndex row = treeRow(treeView->model(), kCard, shortcut);
        QVERIFY(row.isValid());
        treeView->scrollTo(row);
        const QPoint at = treeView->visualRect(row).center();
        menus.walkShown(
            shortcut ? QStringLiteral("tree, shortcut") : QStringLiteral("tree, device"),
            [tree, at] {
                QMetaObject::invokeMethod(tree, "on_treeView_customContextMenuRequested",
                                          Q_ARG(QPoint, at));
            });
    }
    menus.walk(QStringLiteral("tree, display button"),
               tree->findChild<QToolButton *>(QStringLiteral("displayButton"))->menu()->actions());

    QVERIFY2(menus.faults.isEmpty(), qPrintable(menus.faults.join(QLatin1Char('\n'))));
    // The walk met the entries that only some menus show.
    for (const char *entry : {"粘贴到此处", "打开下载目录", "来源…", "格式化CF卡", "关闭",
                              "刷新在线状态", "删除快捷方式", "读回校验内容"})
        QVERIFY2(menus.entries.contains(QString::fromUtf8(entry)), entry);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
