/*
 * Builds the main window: a splitter with the device tree (CLeftDlg) on the left and a tabbed
 * QMdiArea of CFileShow device pages on the right, plus the fleet monitor, file tools and tool
 * windows they share. Pages are found or opened through findPage and openPage, from the tree's
 * signal or from the send-files flow. Each page pauses the fleet's probes of its device while it
 * transfers, and tab titles are recomputed whenever pages open, close or change transfer state.
 * Closing goes through closeEvent, which lists unfinished work, asks once, stops it and sets
 * m_closing so the per-tab close filter stops asking. The sync monitor, journal and library
 * windows are non-modal, held in QPointers that clear when they delete themselves, and are raised
 * again instead of being rebuilt while open.
 */
#include "app/MainWindow.h"

#include "app/Branding.h"
#include "app/CDlgAbout.h"
#include "app/CDlgSendTo.h"
#include "app/CDlgSettings.h"
#include "app/DeviceTreeService.h"
#include "app/FileToolsService.h"
#include "catalogue/CLeftDlg.h"
#include "catalogue/CUdiskMgr.h"
#include "catalogue/DeviceIdentity.h"
#include "catalogue/ShortcutFolders.h"
#include "files/CFileShow.h"
#include "files/SendList.h"
#include "fleet/FleetMonitor.h"
#include "journal/CDlgJournal.h"
#include "journal/TransferJournal.h"
#include "library/CDlgLibrary.h"
#include "library/LibraryMatrix.h"
#include "library/ProgramLibrary.h"
#include "onboarding/CAddUdiskFast.h"
#include "onboarding/CDlgAddToRouter.h"
#include "platform/MessageBox.h"
#include "platform/TerminalText.h"
#include "sync/QBroDlg.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::MainWindow>())
{
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/res/themain.ico")));
    setWindowTitle(Branding::windowTitle());
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar::item{border: 0px}"));
    statusBar()->addPermanentWidget(new QLabel(this));

    // The outer splitter holds the tree and an inner splitter; the inner one holds only the page
    // area, which it receives by being the QMdiArea's parent.
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setHandleWidth(6);
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: green }"));
    splitter->setWindowTitle(tr("Splitter"));

    auto *inner = new QSplitter(Qt::Horizontal);
    inner->setOpaqueResize(true);
    m_mdiArea = new QMdiArea(inner);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsClosable(true);

    m_tree = new CLeftDlg(splitter);
    m_tree->setPageArea(m_mdiArea);
    // Adding waits for the plant database as the tree's own changes do, and says so.
    connect(m_tree, &CLeftDlg::catalogueWritable, this, [this](bool writable, const QString &why) {
        // When the catalogue is not writable, the add action is disabled and its tool tip carries
        // the reason the tree gave.
        m_ui->action_U->setEnabled(writable);
        m_ui->action_U->setToolTip(writable ? tr("添加设备") : why);
    });
    // The fleet exists before DeviceTreeService, which receives it, and is started only after that
    // service is built.
    m_fleet = new FleetMonitor(this);
    // The tree's first read, under way, hands the devices to the fleet.
    new DeviceTreeService(m_tree, m_fleet, this);
    m_fleet->start();
    m_fileTools = new FileToolsService(this);
    // The status bar pointer is captured by value, so the lambda does not need the window itself.
    connect(m_fileTools, &FileToolsService::info, statusBar(),
            [bar = statusBar()](const QString &text) { bar->showMessage(text); });
    // The page shows the edited file's new size and time without F5.
    connect(m_fileTools, &FileToolsService::deviceWritten, this, [this](const QString &code) {
        // Pages are matched on udiskUid here, unlike refreshPagesOf, which matches on uid.
        for (CFileShow *page : pages()) {
            if (page->device().udiskUid == code)
                page->deviceChangedElsewhere();
        }
    });
    // Queued: the close starts once the signal's sender is done with its last upload.
    connect(m_fileTools, &FileToolsService::closeAllowed, this, &QWidget::close,
            Qt::QueuedConnection);
    splitter->addWidget(m_tree);
    splitter->addWidget(inner);
    // Only the page area stretches when the window is resized; the tree keeps its width, starting
    // at 300 beside 800 for the pages.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 800});

    connect(m_tree, &CLeftDlg::dialog_send_a_signal, this,
            &MainWindow::mainwindow_receive_a_signal);
    connect(m_tree, &CLeftDlg::catalogueShown, this, [this] {
        // std::exchange empties the member before sendFiles runs, so if sendFiles queues into
        // m_filesAwaitingTree again it never appends to the list it is reading.
        if (!m_filesAwaitingTree.isEmpty())
            sendFiles(std::exchange(m_filesAwaitingTree, {}));
    });
    // Bringing a tab to the front selects its device in the tree.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::onPageActivated);
    // The tab bar exists only in TabbedView; if it is not found, the tabs keep Qt's default
    // eliding.
    if (auto *tabs = m_mdiArea->findChild<QTabBar *>()) {
        // A long title gives way in its middle: the [U-code] at its end tells two devices of
        // one type apart, as in the tree.
        tabs->setElideMode(Qt::ElideMiddle);
        // Tabs keep their own width instead of being stretched to fill the bar.
        tabs->setExpanding(false);
    }

    auto *layout = new QVBoxLayout(m_ui->centralWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    addPageKeys();
}

void MainWindow::addPageKeys()
{
    // One shortcut per key for the whole window, serving the page in front: one per page
    // would be ambiguous, and keys caught by the page alone did nothing while the focus was
    // in the device tree.
    for (const QKeySequence &key : CFileShow::windowKeys()) {
        // The shortcut is parented to the main window with the default window context, so it fires
        // wherever the focus is inside this window.
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            // With no tab open, frontPage is null and the key does nothing.
            if (CFileShow *page = frontPage())
                page->runKey(key);
        });
    }
}

MainWindow::~MainWindow()
{
    // Pages stop their workers as they go; close them while the window still stands.
    m_closing = true;
    // m_closing is already set, so eventFilter lets each sub-window close without asking again.
    m_mdiArea->closeAllSubWindows();
}

QBroDlg *MainWindow::syncMonitor() const
{
    // Null once the monitor has closed, because it deletes itself on close and the QPointer
    // clears.
    return m_syncMonitor;
}

CDlgJournal *MainWindow::journalWindow() const
{
    return m_journal;
}

CDlgLibrary *MainWindow::libraryWindow() const
{
    return m_library;
}

QList<CFileShow *> MainWindow::pages() const
{
    QList<CFileShow *> pages;
    // Sub-windows whose widget is not a CFileShow are skipped; creation order matches the order
    // the tabs were opened.
    for (QMdiSubWindow *window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *page = qobject_cast<CFileShow *>(window->widget()))
            pages.append(page);
    }
    return pages;
}

CFileShow *MainWindow::frontPage() const
{
    QMdiSubWindow *window = m_mdiArea->currentSubWindow();
    return window ? qobject_cast<CFileShow *>(window->widget()) : nullptr;
}

bool MainWindow::confirmStop(const QStringList &work)
{
    const QString text =
        tr("下面的工作还没有完成：\n%1\n\n关闭会停止它们；没有传完的文件在传输记录中记为“已取消”。")
            .arg(work.join(QLatin1Char('\n')));
    // Cancel is passed as the button for both trailing parameters; only the explicit Yes button
    // counts as permission to stop.
    return MessageBox::ask(
               this, tr("确认"), text,
               {{QMessageBox::Yes, tr("停止并关闭")}, {QMessageBox::Cancel, tr("取消")}},
               QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Yes;
}

namespace {

QString pageWork(const CFileShow *page)
{
    // One line of the list confirmStop shows, naming the device by its short name.
    return MainWindow::tr("“%1”正在传输文件").arg(DeviceIdentity::shortName(page->device()));
}

} // namespace

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Three kinds of work are collected: pages with running transfers, an active sync monitor, and
    // edited files still uploading; one dialog lists them all.
    QStringList work;
    QList<CFileShow *> busy;
    for (CFileShow *page : pages()) {
        if (page->hasRunningWork()) {
            work.append(pageWork(page));
            busy.append(page);
        }
    }
    if (m_syncMonitor && m_syncMonitor->isMonitoring())
        work.append(tr("同步监视正在运行"));
    const QStringList edits = m_fileTools->transfersRunning();
    for (const QString &path : edits)
        work.append(tr("编辑的文件 %1 正在传输（修改会保留，下次启动时可以再上传）").arg(path));
    // With nothing running, no question is asked; refusing keeps the window and all its work as it
    // was.
    if (!work.isEmpty() && !confirmStop(work)) {
        event->ignore();
        return;
    }
    // Only the pages found busy are stopped, and only after the user agreed.
    for (CFileShow *page : qAsConst(busy))
        page->stopWork();
    if (!edits.isEmpty())
        m_fileTools->closeWithoutWaiting();
    // Edits with changes not on their device yet keep the window open until they are.
    if (!m_fileTools->prepareClose()) {
        // When prepareClose refuses, the closeAllowed signal, connected queued to close in the
        // constructor, starts the close again later.
        event->ignore();
        return;
    }
    // Set before the base handler so the sub-window closes that follow pass through eventFilter
    // without a second question.
    m_closing = true;
    QMainWindow::closeEvent(event);
}

// Installed on each page's sub-window by openPage: closing one busy tab asks first, and declining
// keeps the tab open.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && !m_closing) {
        auto *window = qobject_cast<QMdiSubWindow *>(watched);
        auto *page = window ? qobject_cast<CFileShow *>(window->widget()) : nullptr;
        if (page && page->hasRunningWork()) {
            if (!confirmStop({pageWork(page)})) {
                event->ignore();
                // Returning true with the event ignored keeps QMdiSubWindow from handling the
                // close.
                return true;
            }
            page->stopWork();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::updatePageTitles()
{
    // Two passes: the first counts the open pages per device name, the second titles each page
    // from those counts.
    const auto windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    QHash<QString, int> names;
    for (QMdiSubWindow *window : windows) {
        if (auto *page = qobject_cast<CFileShow *>(window->widget()))
            ++names[page->device().name];
    }
    auto *tabs = m_mdiArea->findChild<QTabBar *>();
    for (int i = 0; i < windows.size(); ++i) {
        auto *page = qobject_cast<CFileShow *>(windows.at(i)->widget());
        if (!page)
            continue;
        const UdiskDevDef &device = page->device();
        QString title = device.name;
        // Two devices of one type are both named after the type until renamed.
        if (names.value(device.name) > 1)
            title += QStringLiteral("[%1]").arg(device.udiskUid);
        windows.at(i)->setWindowTitle(TerminalText::shown(title));
        const QString identity = DeviceIdentity::text(device, page->deviceAddress());
        windows.at(i)->setToolTip(identity);
        // The tabs follow the windows' creation order.
        if (tabs && i < tabs->count())
            tabs->setTabToolTip(i, identity);
    }
}

void MainWindow::onPageActivated(QMdiSubWindow *window)
{
    // The window is null when no sub-window is active, for instance after the last tab closed; the
    // tree selection is then left alone.
    auto *page = window ? qobject_cast<CFileShow *>(window->widget()) : nullptr;
    if (page)
        m_tree->selectDevice(page->device().uid);
}

void MainWindow::refreshPagesOf(const QString &uid)
{
    // Matched on uid; reached from the sync monitor's deviceChanged signal.
    for (CFileShow *page : pages()) {
        if (page->device().uid == uid)
            page->deviceChangedElsewhere();
    }
}

bool MainWindow::raiseOpen(QWidget *window)
{
    // A closed tool window's QPointer is null here, so the caller builds a new one.
    if (!window)
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void MainWindow::reloadDeviceTree()
{
    m_tree->reloadTree();
}

QMdiSubWindow *MainWindow::findPage(const UdiskDevDef &record) const
{
    const auto windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : windows) {
        // Returns the first window whose widget is a DevicePage and whose openShortcut(record)
        // returns true, or null when none does.
        auto *page = dynamic_cast<DevicePage *>(window->widget());
        if (page && page->openShortcut(record))
            return window;
    }
    return nullptr;
}

QMdiSubWindow *MainWindow::openPage(const UdiskDevDef &record)
{
    // The page is given its device before any connection, so the title and findPage see the record
    // from the start.
    auto *page = new CFileShow(this);
    page->setDevice(record);
    if (record.isShortcut)
        page->openShortcut(record);
    connect(page, &CFileShow::treeReloadRequested, this, &MainWindow::reloadDeviceTree);
    m_fileTools->servePage(page);
    pauseProbesWhileTransferring(page, record.uid);
    QMdiSubWindow *window = m_mdiArea->addSubWindow(page);
    // Closing a tab deletes its sub-window and page, which is what fires the destroyed connection
    // below.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(TerminalText::shown(record.name));
    // Lets eventFilter ask before a tab with running work is closed.
    window->installEventFilter(this);
    window->resize(500, 500);
    window->show();
    // The titles of the others may change with this one (a second device of one name).
    connect(window, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &MainWindow::updatePageTitles); });
    // Titles and tool tips are recomputed each time a page's transfer state changes.
    connect(page, &CFileShow::transferringChanged, this, &MainWindow::updatePageTitles);
    updatePageTitles();
    return window;
}

void MainWindow::pauseProbesWhileTransferring(CFileShow *page, const QString &uid)
{
    // A probe's connection would compete with the batch for the device's few sockets.
    auto transferring = std::make_shared<bool>(false);
    connect(page, &CFileShow::transferringChanged, m_fleet,
            [fleet = m_fleet, uid, transferring](bool now) {
                if (*transferring == now)
                    return;
                *transferring = now;
                fleet->setPaused(uid, now);
            });
    // A page deleted in mid-transfer would otherwise leave its device paused for good, so the
    // pause is lifted here.
    connect(page, &QObject::destroyed, m_fleet, [fleet = m_fleet, uid, transferring] {
        if (*transferring)
            fleet->setPaused(uid, false);
    });
}

void MainWindow::sendFiles(const QStringList &files)
{
    const QStringList problems = SendList::problems(files);
    // If any file fails SendList's checks, nothing is sent and the user sees the reasons.
    if (!problems.isEmpty()) {
        MessageBox::information(this, tr("发送到设备"), SendList::refusal(problems));
        return;
    }
    if (m_sendChooser) {
        // A request that arrives while the chooser's dialog is running, such as an instance
        // message, joins that chooser instead of opening a second one.
        m_sendChooser->addFiles(files);
        m_sendChooser->raise();
        m_sendChooser->activateWindow();
        return;
    }
    // The chooser lists what the tree read; a start with files waits for its first read.
    if (!m_tree->hasRead()) {
        // Queued files are sent from the catalogueShown handler in the constructor.
        m_filesAwaitingTree += files;
        return;
    }
    CDlgSendTo dialog(m_tree->devices(), files, this);
    dialog.setFleetMonitor(m_fleet);
    // Points at a stack object, valid only while runDialog runs; it is cleared again before the
    // dialog leaves scope.
    m_sendChooser = &dialog;
    const int answer = runDialog(dialog);
    m_sendChooser = nullptr;
    if (answer != QDialog::Accepted)
        return;
    const UdiskDevDef device = dialog.device();
    // An open page for the device is reused; otherwise a new tab is opened.
    QMdiSubWindow *window = findPage(device);
    if (window)
        m_mdiArea->setActiveSubWindow(window);
    else
        window = openPage(device);
    auto *page = qobject_cast<CFileShow *>(window->widget());
    for (const QStringList &batch : SendList::byFolder(dialog.files()))
        page->sendFiles(batch, dialog.folder());
}

void MainWindow::handleInstanceMessage(const QString &message)
{
    QStringList files;
    // fromMessage returns false for anything that is not a send request; such messages are ignored
    // here.
    if (SendList::fromMessage(message, &files))
        sendFiles(files);
}

int MainWindow::runDialog(QDialog &dialog)
{
    // Virtual, so a subclass can answer the chooser without a modal loop; by default it runs
    // modally.
    return dialog.exec();
}

void MainWindow::mainwindow_receive_a_signal(UdiskDevDef record, bool isReset)
{
    QMdiSubWindow *window = findPage(record);
    // A reset with no open page for the record changes nothing.
    if (isReset) {
        if (window) {
            m_mdiArea->setActiveSubWindow(window);
            window->setWindowTitle(TerminalText::shown(record.name));
            if (auto *page = qobject_cast<CFileShow *>(window->widget()))
                page->setDeviceName(record.name);
            // Recomputed because the new name may now clash with, or stop clashing with, another
            // page's name.
            updatePageTitles();
        }
        return;
    }
    if (window)
        m_mdiArea->setActiveSubWindow(window);
    else
        window = openPage(record);
    // The keys go to the files opened, not to the tree that was clicked.
    if (auto *page = qobject_cast<CFileShow *>(window->widget()))
        page->focusFiles();
}

void MainWindow::RecvRefreshDevList(int)
{
    // The int argument is ignored; any refresh request rebuilds the whole tree.
    reloadDeviceTree();
}

void MainWindow::on_action_U_triggered()
{
    CAddUdiskFast dialog(this);
    // The tree reloads each time the dialog reports a change while it is still open.
    connect(&dialog, &CAddUdiskFast::RefreshDevList, this, &MainWindow::RecvRefreshDevList);
    dialog.exec();
    dialog.disconnect();
}

void MainWindow::on_action_6_triggered()
{
    CDlgAddToRouter dialog(this);
    dialog.exec();
}

void MainWindow::on_action_5_triggered()
{
    // Not modal: the monitor runs for days while the devices are browsed.
    if (raiseOpen(m_syncMonitor))
        return;
    m_syncMonitor = new QBroDlg(this);
    // Deleting on close clears m_syncMonitor, so the next trigger builds a fresh monitor.
    m_syncMonitor->setAttribute(Qt::WA_DeleteOnClose);
    m_syncMonitor->setFleetMonitor(m_fleet);
    // A device changed by the monitor refreshes every open page of that device.
    connect(m_syncMonitor, &QBroDlg::deviceChanged, this, &MainWindow::refreshPagesOf);
    m_syncMonitor->show();
}

void MainWindow::on_actionJournal_triggered()
{
    if (raiseOpen(m_journal)) {
        // An open journal is reloaded so it also shows transfers logged since it was opened.
        m_journal->reload();
        return;
    }
    m_journal = new CDlgJournal(TransferJournal::defaultPath(), this);
    m_journal->setAttribute(Qt::WA_DeleteOnClose);
    m_journal->setModal(false);
    m_journal->show();
}

void MainWindow::on_actionLibrary_triggered()
{
    if (raiseOpen(m_library))
        return;
    m_library = new CDlgLibrary(ProgramLibrary::defaultFolder(), this);
    // Devices from the router are reached at the address the fleet probe found.
    if (auto *matrix = m_library->findChild<LibraryMatrix *>())
        matrix->setFleet(m_fleet);
    m_library->setAttribute(Qt::WA_DeleteOnClose);
    m_library->show();
}

void MainWindow::on_action_8_triggered()
{
    // Yes is the default button; any other answer leaves the catalogue untouched.
    if (MessageBox::information(this, tr("确认"), tr("确定要删除 *所有* 设备与快捷方式吗？"),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // The change goes through the tree, which shows the given failure text if the catalogue does
    // not accept it.
    m_tree->changeCatalogue([](CUdiskMgr &catalogue) { return catalogue.clearCatalogue(); },
                            tr("删除失败，请重试。"));
}

void MainWindow::on_action_9_triggered()
{
    if (MessageBox::information(this, tr("确认"), tr("确定要清空所有快捷方式吗？"),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // Same path as clearing everything, but only the shortcuts are removed.
    m_tree->changeCatalogue([](CUdiskMgr &catalogue) { return catalogue.clearShortcuts(); },
                            tr("删除失败，请重试。"));
}

void MainWindow::on_actionSettings_triggered()
{
    CDlgSettings dialog(this);
    dialog.exec();
}

void MainWindow::on_action_2_triggered()
{
    CDlgAbout dialog(this);
    dialog.exec();
}
