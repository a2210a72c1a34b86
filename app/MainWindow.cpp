#include "app/MainWindow.h"

#include "app/Branding.h"
#include "app/CDlgAbout.h"
#include "app/CDlgSendTo.h"
#include "app/CDlgSettings.h"
#include "app/DeviceTreeService.h"
#include "catalogue/CLeftDlg.h"
#include "catalogue/CUdiskMgr.h"
#include "files/CFileShow.h"
#include "files/SendList.h"
#include "fleet/FleetMonitor.h"
#include "journal/CDlgJournal.h"
#include "journal/TransferJournal.h"
#include "onboarding/CAddUdiskFast.h"
#include "onboarding/CDlgAddToRouter.h"
#include "platform/MessageBox.h"
#include "sync/QBroDlg.h"
#include "ui_MainWindow.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::MainWindow>())
{
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/res/themain.ico")));
    setWindowTitle(Branding::windowTitle());
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar::item{border: 0px}"));
    statusBar()->addPermanentWidget(new QLabel(this));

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
    m_fleet = new FleetMonitor(this);
    new DeviceTreeService(m_tree, m_fleet, this);
    m_tree->reloadTree(); // hands the devices to the fleet
    m_fleet->start();
    splitter->addWidget(m_tree);
    splitter->addWidget(inner);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 800});

    connect(m_tree, &CLeftDlg::dialog_send_a_signal, this,
            &MainWindow::mainwindow_receive_a_signal);

    auto *layout = new QVBoxLayout(m_ui->centralWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

MainWindow::~MainWindow()
{
    // Pages stop their workers as they go; close them while the window still stands.
    m_mdiArea->closeAllSubWindows();
}

void MainWindow::reloadDeviceTree()
{
    m_tree->reloadTree();
}

QMdiSubWindow *MainWindow::findPage(const UdiskDevDef &record) const
{
    const auto windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : windows) {
        auto *page = dynamic_cast<DevicePage *>(window->widget());
        if (page && page->openShortcut(record))
            return window;
    }
    return nullptr;
}

QMdiSubWindow *MainWindow::openPage(const UdiskDevDef &record)
{
    auto *page = new CFileShow(this);
    page->setDevice(record);
    if (record.isShortcut)
        page->openShortcut(record);
    connect(page, &CFileShow::treeReloadRequested, this, &MainWindow::reloadDeviceTree);
    pauseProbesWhileTransferring(page, record.uid);
    QMdiSubWindow *window = m_mdiArea->addSubWindow(page);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(record.name);
    window->resize(500, 500);
    window->show();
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
    connect(page, &QObject::destroyed, m_fleet, [fleet = m_fleet, uid, transferring] {
        if (*transferring)
            fleet->setPaused(uid, false);
    });
}

void MainWindow::sendFiles(const QStringList &files)
{
    const QStringList problems = SendList::problems(files);
    if (!problems.isEmpty()) {
        MessageBox::information(this, tr("发送到设备"), SendList::refusal(problems));
        return;
    }
    if (m_sendChooser) {
        m_sendChooser->addFiles(files);
        m_sendChooser->raise();
        m_sendChooser->activateWindow();
        return;
    }
    CDlgSendTo dialog(CUdiskMgr().loadCatalogue(), files, this);
    dialog.setFleetMonitor(m_fleet);
    m_sendChooser = &dialog;
    const int answer = runDialog(dialog);
    m_sendChooser = nullptr;
    if (answer != QDialog::Accepted)
        return;
    const UdiskDevDef device = dialog.device();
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
    if (SendList::fromMessage(message, &files))
        sendFiles(files);
}

int MainWindow::runDialog(QDialog &dialog)
{
    return dialog.exec();
}

void MainWindow::mainwindow_receive_a_signal(UdiskDevDef record, bool isReset)
{
    QMdiSubWindow *window = findPage(record);
    if (isReset) {
        if (window) {
            m_mdiArea->setActiveSubWindow(window);
            window->setWindowTitle(record.name);
        }
        return;
    }
    if (window)
        m_mdiArea->setActiveSubWindow(window);
    else
        openPage(record);
}

void MainWindow::RecvRefreshDevList(int)
{
    reloadDeviceTree();
}

void MainWindow::on_action_U_triggered()
{
    CAddUdiskFast dialog(this);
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
    QBroDlg dialog(this);
    dialog.setFleetMonitor(m_fleet);
    dialog.exec();
}

void MainWindow::on_actionJournal_triggered()
{
    CDlgJournal dialog(TransferJournal::defaultPath(), this);
    dialog.exec();
}

void MainWindow::on_action_8_triggered()
{
    if (MessageBox::information(this, tr("确认"), tr("确定要删除 *所有* 设备与快捷方式吗？"),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes) != QMessageBox::Yes)
        return;
    if (!CUdiskMgr().clearCatalogue())
        MessageBox::information(this, tr("错误"), tr("删除失败，请重试。"));
    reloadDeviceTree();
}

void MainWindow::on_action_9_triggered()
{
    if (MessageBox::information(this, tr("确认"), tr("确定要清空所有快捷方式吗？"),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes) != QMessageBox::Yes)
        return;
    if (!CUdiskMgr().clearShortcuts())
        MessageBox::information(this, tr("错误"), tr("删除失败，请重试。"));
    reloadDeviceTree();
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
