#include "files/CFileShow.h"

#include "admin/CDlgDevProperty.h"
#include "admin/CDlgFastUpdate.h"
#include "catalogue/CDlgFav.h"
#include "catalogue/CDlgRename.h"
#include "catalogue/CUdiskMgr.h"
#include "files/CDlgFileInfo.h"
#include "files/CDlgNewFolder.h"
#include "files/CDlgOrigin.h"
#include "files/CDlgPopSendFiles.h"
#include "files/CPageMenu.h"
#include "files/CPageTransfers.h"
#include "files/FileListRows.h"
#include "files/PageInfoLine.h"
#include "files/PageMessages.h"
#include "files/UploadSources.h"
#include "link/CDlgConnectDev.h"
#include "link/ResultCode.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/RegistrySettings.h"
#include "ui_CFileShow.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QStandardItemModel>
#include <QUrl>

namespace {

const char kDefaultPathKey[] = "default_path";
const char kDefaultSavePathKey[] = "default_savepath";
const char kUploadVerifyKey[] = "upload_verify";

constexpr int kSearchLimitMs = 10000;

} // namespace

CFileShow::CFileShow(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CFileShow>()),
      m_session(new CBrowserSession(this)), m_model(new QStandardItemModel(this))
{
    m_ui->setupUi(this);
    m_ui->listView->setModel(m_model);
    // Nothing is dragged out of the view and drops land on the page itself.
    m_ui->listView->setDragEnabled(false);
    m_ui->listView->setAcceptDrops(false);
    m_ui->listView->viewport()->setAcceptDrops(false);
    m_ui->listView->installEventFilter(this);
    // A folder of thousands of entries is laid out a batch at a time, between other events.
    m_ui->listView->setLayoutMode(QListView::Batched);
    m_ui->listView->setBatchSize(500);
    setAcceptDrops(true);

    connect(m_ui->actionUp, &QAction::triggered, this, &CFileShow::on_pushButton_4_clicked);
    connect(m_ui->actionUpload, &QAction::triggered, this, &CFileShow::on_pushButton_5_clicked);
    connect(m_ui->actionShortcut, &QAction::triggered, this, &CFileShow::on_pushButton_2_clicked);
    connect(m_ui->actionHome, &QAction::triggered, this, &CFileShow::on_pushButton_3_clicked);
    connect(m_ui->actionRefresh, &QAction::triggered, this, &CFileShow::on_pushButton_9_clicked);
    // The keys of a file's tools work wherever the page has the focus, and in this page only.
    for (QAction *action : {m_ui->actionEdit, m_ui->actionCompare, m_ui->actionOrigin}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    auto *byKey = new QActionGroup(this);
    byKey->addAction(m_ui->actionSortByName);
    byKey->addAction(m_ui->actionSortByDate);
    auto *direction = new QActionGroup(this);
    direction->addAction(m_ui->actionSortUp);
    direction->addAction(m_ui->actionSortDown);

    m_popup = new CDlgPopSendFiles(this);
    m_popup->hide();
    m_popup->setGeometry(5, 39, 370, 160);
    m_transfers = new CPageTransfers(m_popup, m_session, this);
    connect(m_transfers, &CPageTransfers::busyChanged, this, &CFileShow::transferringChanged);
    connect(m_popup, &CDlgPopSendFiles::ReportStatus, this, &CFileShow::ReportStatus);
    connect(m_ui->connectDev, &CDlgConnectDev::SendRet, this, &CFileShow::RecvFindIpRet);

    connect(m_session, &CBrowserSession::listed, this, &CFileShow::showListing);
    connect(m_session, &CBrowserSession::listFailed, this, &CFileShow::onListFailed);
    connect(m_session, &CBrowserSession::written, this, &CFileShow::onWritten);
    connect(m_session, &CBrowserSession::replugged, this, &CFileShow::onReplugged);
    connect(m_session, &CBrowserSession::busyChanged, this, &CFileShow::onExchanging);
}

CFileShow::~CFileShow()
{
    // The session, the popup and the connection strip stop their workers when they go;
    // nothing they send on the way out may reach this half-destroyed page.
    m_session->disconnect(this);
    m_session->cancel();
    m_popup->disconnect(this);
    delete m_transfers;
    delete m_popup;
    m_popup = nullptr;
    m_ui->connectDev->disconnect(this);
    delete m_ui->connectDev;
}

void CFileShow::setDevice(const UdiskDevDef &record)
{
    m_dev = record;
    m_popup->setDeviceCode(m_dev.udiskUid);
    m_session->setDeviceCode(m_dev.udiskUid);
    m_ui->checkBox->setVisible(m_dev.devKind == 1);
    m_session->sortKeys().load(m_dev.regPath);

    const QString ip = m_dev.isStatic ? m_dev.ip : tr("自动分配的话，ip此处不需要提供");
    m_ui->connectDev->setDevice(kSearchLimitMs, m_dev.udiskUid, ip, m_dev.isStatic);
    m_ui->connectDev->startCheck();
    // Unknown words (a later version's) leave the default.
    UploadVerifier::modeFromName(
        RegistrySettings::openApplicationKey()->value(QLatin1String(kUploadVerifyKey)).toString(),
        &m_verifyMode);
}

void CFileShow::setVerifyMode(UploadVerifier::Mode mode)
{
    m_verifyMode = mode;
    RegistrySettings::openApplicationKey()->setValue(QLatin1String(kUploadVerifyKey),
                                                     UploadVerifier::modeName(mode));
}

bool CFileShow::openShortcut(const UdiskDevDef &record)
{
    if (record.uid != m_dev.uid)
        return false;
    if (record.isShortcut)
        listDirectory(CBrowserSession::pathOf(CBrowserSession::stackOf(record.scPath)));
    return true;
}

QString CFileShow::deviceAddress() const
{
    return m_session->address();
}

bool CFileShow::isConnected() const
{
    return m_session->isConnected();
}

bool CFileShow::isBusy() const
{
    return m_transfers->isBusy();
}

bool CFileShow::isExchanging() const
{
    return m_session->isBusy();
}

QString CFileShow::currentPath() const
{
    return m_session->currentPath();
}

bool CFileShow::ready() const
{
    return m_session->isConnected() && !m_transfers->isBusy() && !m_session->isBusy();
}

int CFileShow::wantedMode() const
{
    if (m_dev.devKind == 3 || m_dev.devKind == 5)
        return -1;
    // The box is only offered for kind 1; a state left on it must not count for others.
    return m_dev.devKind == 1 && m_ui->checkBox->isChecked() ? 1 : 0;
}

void CFileShow::listDirectory(const QString &path)
{
    if (!m_session->isConnected()) {
        m_waitingPath = path;
        m_ui->connectDev->startCheck();
        return;
    }
    m_session->openPath(path);
}

// Answers of the session

void CFileShow::showListing()
{
    m_rootIfListingFails = false;
    m_model->clear();
    // One insertion for the whole folder: the view lays it out once.
    m_model->invisibleRootItem()->appendRows(buildListRows(m_session->items()));
    m_ui->connectDev->showText(m_session->currentPath());
}

void CFileShow::onListFailed(const Result &result)
{
    if (!m_session->isConnected())
        m_ui->connectDev->startCheck();
    PageMessages::listFailed(this, result);
    if (m_rootIfListingFails && m_session->isConnected()) {
        m_rootIfListingFails = false;
        goHome();
    }
}

void CFileShow::onWritten(const CBrowserSession::WriteResult &result)
{
    PageMessages::writeFailed(this, result);
}

void CFileShow::onExchanging(bool running)
{
    if (running)
        m_ui->listView->setCursor(Qt::BusyCursor);
    else
        m_ui->listView->unsetCursor();
    if (!running)
        startNextSend();
}

void CFileShow::simulateReplug()
{
    if (!ready())
        return;
    if (MessageBox::question(this, tr("模拟插拔？"), tr("确定要插拔U盘吗？")) != QMessageBox::Yes)
        return;
    m_session->replug(false);
}

void CFileShow::onReplugged(bool forced, const Result &result)
{
    if (result == ResultCode::Ok)
        return;
    if (!forced && result == ResultCode::Busy) {
        if (MessageBox::question(this, tr("设备忙"),
                                 tr("设备忙，要强制插拔吗？有数据丢失之虞！")) == QMessageBox::Yes)
            m_session->replug(true);
        return;
    }
    PageMessages::replugFailed(this);
}

void CFileShow::RecvFindIpRet(int, const QString &address)
{
    m_session->setAddress(address);
    const QString waiting = m_waitingPath;
    m_waitingPath.clear();
    if (m_firstConnect) {
        m_firstConnect = false;
        // A page opened from a shortcut shows the shortcut's folder, not the root; the root
        // is the fallback when that folder cannot be listed.
        if (waiting.isEmpty() || waiting == QLatin1String("/")) {
            goHome();
        } else {
            m_rootIfListingFails = true;
            m_session->openPath(waiting);
        }
    } else if (!waiting.isEmpty()) {
        m_session->openPath(waiting);
    }
    startNextSend();
}

void CFileShow::ReportStatus(int code, int kind)
{
    const QStringList failed = m_transfers->finishBatch();
    if (code == 0 && m_session->isConnected()) {
        if (kind == 2)
            m_session->refresh();
        else if (kind == 1 && m_transfers->opensAfterDownload())
            openLocalFolder(m_transfers->downloadDir());
    }
    if (!failed.isEmpty())
        PageMessages::batchFailures(this, failed);
    startNextSend();
}

void CFileShow::sendFiles(const QStringList &files, const QString &deviceFolder)
{
    m_transfers->queueUpload(files, deviceFolder, UploadVerifier::Mode::Content);
    startNextSend();
}

void CFileShow::startNextSend()
{
    if (ready())
        m_transfers->startNext(wantedMode());
}

int CFileShow::runDialog(QDialog &dialog)
{
    return dialog.exec();
}

QAction *CFileShow::runMenu(QMenu &menu, const QPoint &globalPos)
{
    return menu.exec(globalPos);
}

void CFileShow::openLocalFolder(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ItemDef CFileShow::itemOf(const QModelIndex &index)
{
    return index.data(ItemDefRole).value<ItemDef>();
}

// Navigation

void CFileShow::on_listView_doubleClicked(const QModelIndex &index)
{
    if (!ready() || !index.isValid())
        return;
    const ItemDef item = itemOf(index);
    if (item.isDir)
        m_session->openFolder(item);
    else
        startDownload(m_transfers->opensAfterDownload());
}

void CFileShow::on_pushButton_4_clicked()
{
    if (ready())
        m_session->goUp();
}

void CFileShow::on_pushButton_3_clicked()
{
    if (ready())
        goHome();
}

void CFileShow::goHome()
{
    m_popup->dismiss();
    m_session->goHome();
}

void CFileShow::on_pushButton_9_clicked()
{
    if (ready())
        m_session->refresh();
}

void CFileShow::on_listView_clicked(const QModelIndex &index)
{
    if (index.isValid())
        m_ui->labelInfo->setText(PageInfoLine::textOf(itemOf(index)));
}

// Sorting

void CFileShow::chooseSort(CSortKeys::Key key, bool value)
{
    // Choosing the value already in force neither writes nor lists again.
    if (m_session->sortKeys().choose(key, value))
        on_pushButton_9_clicked();
}

void CFileShow::on_actionSortByName_triggered()
{
    chooseSort(CSortKeys::Key::ByName, true);
}

void CFileShow::on_actionSortByDate_triggered()
{
    chooseSort(CSortKeys::Key::ByName, false);
}

void CFileShow::on_actionSortUp_triggered()
{
    chooseSort(CSortKeys::Key::Ascending, true);
}

void CFileShow::on_actionSortDown_triggered()
{
    chooseSort(CSortKeys::Key::Ascending, false);
}

// Transfers

void CFileShow::on_actionFileDownload_triggered()
{
    startDownload(false);
}

void CFileShow::on_actionDownopen_triggered()
{
    startDownload(true);
}

int CFileShow::selectedCount() const
{
    return m_ui->listView->selectionModel()->selectedIndexes().size();
}

QList<ItemDef> CFileShow::selectedItems() const
{
    QList<ItemDef> items;
    const QModelIndexList selected = m_ui->listView->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        // A row without a record is no entry of the device.
        const ItemDef item = index.isValid() ? itemOf(index) : ItemDef();
        if (!item.name.isEmpty())
            items.append(item);
    }
    return items;
}

void CFileShow::startDownload(bool openAfter)
{
    if (!ready())
        return;
    const QList<ItemDef> items = selectedItems();
    if (items.isEmpty()) {
        PageMessages::badSelection(this);
        return;
    }
    auto app = RegistrySettings::openApplicationKey();
    const QString folder = FileDialog::getExistingDirectory(
        this, tr("选择目录"), app->value(QLatin1String(kDefaultPathKey)).toString());
    if (folder.isEmpty())
        return;
    app->setValue(QLatin1String(kDefaultPathKey), folder);
    if (!m_transfers->startDownload(items, folder, openAfter)) {
        qDebug() << "it is not true dir_path";
        MessageBox::information(this, tr("错误"), tr("当前目录错误，请重试。"));
    }
}

void CFileShow::on_pushButton_5_clicked()
{
    if (!ready())
        return;
    auto app = RegistrySettings::openApplicationKey();
    const QString file = FileDialog::getOpenFileName(
        this, tr("选择一个文件"), app->value(QLatin1String(kDefaultSavePathKey)).toString(),
        tr("任意文件 (*.*)"));
    if (file.isEmpty())
        return;
    app->setValue(QLatin1String(kDefaultSavePathKey), QFileInfo(file).absolutePath());
    uploadFiles({file});
}

void CFileShow::uploadFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    m_transfers->queueUpload(files, m_session->currentPath(), m_verifyMode);
    startNextSend();
}

void CFileShow::on_actionPaste_triggered()
{
    if (ready())
        uploadFiles(UploadSources::localFilesOf(QApplication::clipboard()->mimeData()));
}

void CFileShow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!ready())
        return;
    const QMimeData *data = event->mimeData();
    if (data->hasUrls() && data->urls().isEmpty())
        return;
    event->acceptProposedAction();
}

void CFileShow::dropEvent(QDropEvent *event)
{
    if (!ready())
        return;
    const QStringList files = UploadSources::localFilesOf(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    uploadFiles(files);
}

// Changes to the device's storage

void CFileShow::on_actionFileDelete_triggered()
{
    if (!ready())
        return;
    const int count = selectedCount();
    if (count == 0)
        return;
    if (MessageBox::question(
            this, tr("操作需要被确认"),
            tr("总共：%1个文件或文件夹。\n文件删除不可恢复，要确认删除吗？").arg(count)) !=
        QMessageBox::Yes)
        return;
    const QList<ItemDef> items = selectedItems();
    if (items.isEmpty()) {
        PageMessages::badSelection(this);
        return;
    }
    m_session->remove(items, wantedMode());
}

void CFileShow::on_actionReName_triggered()
{
    if (!ready())
        return;
    const QModelIndexList selected = m_ui->listView->selectionModel()->selectedIndexes();
    if (selected.size() != 1)
        return;
    const ItemDef item = itemOf(selected.first());
    if (item.name.isEmpty())
        return;
    CDlgRename dialog(this);
    dialog.setWindowTitle(tr("重命名"));
    dialog.setName(item.name);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const QString newName = dialog.name();
    if (newName.isEmpty() || newName == item.name)
        return;
    m_session->rename(item, newName, wantedMode());
}

void CFileShow::on_actionAddFolder_triggered()
{
    if (!ready())
        return;
    CDlgNewFolder dialog(this);
    if (runDialog(dialog) != QDialog::Accepted || dialog.folderName().isEmpty())
        return;
    m_session->makeFolder(dialog.folderName(), wantedMode());
}

void CFileShow::on_actionFileInfo_triggered()
{
    const QModelIndex index = m_ui->listView->currentIndex();
    if (!index.isValid()) {
        PageMessages::badSelection(this);
        return;
    }
    const ItemDef item = itemOf(index);
    CDlgFileInfo dialog(this);
    dialog.setEntry(item.name, item.dirPath, qint64(item.size), !item.isDir);
    runDialog(dialog);
}

bool CFileShow::oneSelectedFile(ItemDef *file) const
{
    const QList<ItemDef> items = selectedItems();
    if (!ready() || items.size() != 1 || items.first().isDir)
        return false;
    *file = items.first();
    return true;
}

void CFileShow::on_actionOrigin_triggered()
{
    ItemDef file;
    if (!oneSelectedFile(&file))
        return;
    // The dialog's own worker reads the copy back; the page stays usable meanwhile.
    CDlgOrigin dialog(m_session->address(), file.devicePath(), this);
    runDialog(dialog);
}

void CFileShow::on_actionEdit_triggered()
{
    ItemDef file;
    if (oneSelectedFile(&file))
        emit editRequested(m_session->address(), m_dev.udiskUid, file.devicePath());
}

void CFileShow::on_actionCompare_triggered()
{
    ItemDef file;
    if (oneSelectedFile(&file))
        emit compareRequested(m_session->address(), m_dev.udiskUid, file.devicePath());
}

void CFileShow::on_actionVerifyNone_triggered()
{
    setVerifyMode(UploadVerifier::Mode::None);
}

void CFileShow::on_actionVerifySize_triggered()
{
    setVerifyMode(UploadVerifier::Mode::Size);
}

void CFileShow::on_actionVerifyContent_triggered()
{
    setVerifyMode(UploadVerifier::Mode::Content);
}

// Shortcut and device dialogs

void CFileShow::on_pushButton_2_clicked()
{
    if (!m_session->isConnected())
        return;
    CDlgFav dialog(this);
    dialog.m_name = tr("新建快捷方式");
    dialog.m_path = m_session->currentPath();
    dialog.transferData(true);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    dialog.transferData(false);
    CUdiskMgr().saveShortcut(m_dev, dialog.m_path, dialog.m_name);
    emit treeReloadRequested();
}

void CFileShow::openPropertyDialog()
{
    CDlgDevProperty dialog(this);
    dialog.loadDevice(m_session->address());
    runDialog(dialog);
}

void CFileShow::on_pushButton_6_clicked()
{
    if (!ready())
        return;
    openPropertyDialog();
}

void CFileShow::on_actionThisDevProperty_triggered()
{
    openPropertyDialog();
}

void CFileShow::on_pushButton_7_clicked()
{
    if (!ready())
        return;
    CDlgFastUpdate dialog(this);
    dialog.setDeviceCode(m_dev.udiskUid);
    dialog.prepare(m_session->address(), m_dev.devKind);
    runDialog(dialog);
}

void CFileShow::on_pushButton_8_clicked()
{
    simulateReplug();
}

void CFileShow::on_actionOpendownLoadDir_triggered()
{
    if (m_transfers->downloadDirExists())
        openLocalFolder(m_transfers->downloadDir());
}

// Context menu and keys

void CFileShow::on_listView_customContextMenuRequested(const QPoint &pos)
{
    if (!ready())
        return;
    QMenu menu(this);
    const CPageMenu builder(*m_ui);
    if (m_ui->listView->indexAt(pos).isValid()) {
        const QList<ItemDef> items = selectedItems();
        builder.fillForRows(menu, selectedCount(), items.size() == 1 && !items.first().isDir);
    } else {
        CPageMenu::SpaceState state;
        state.clipboardHasFiles = UploadSources::hasUriList(QApplication::clipboard()->mimeData());
        state.downloadDirExists = m_transfers->downloadDirExists();
        state.verify = m_verifyMode;
        builder.fillForSpace(menu, m_session->sortKeys(), state);
    }
    runMenu(menu, QCursor::pos());
}

bool CFileShow::handleKey(QKeyEvent *event)
{
    if (!ready())
        return false;
    if (event->matches(QKeySequence::Paste)) {
        on_actionPaste_triggered();
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (event->key() == Qt::Key_Delete) {
        on_actionFileDelete_triggered();
        return true;
    }
    if (event->key() == Qt::Key_Backspace) {
        on_pushButton_4_clicked();
        return true;
    }
    return false;
}

void CFileShow::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

bool CFileShow::eventFilter(QObject *watched, QEvent *event)
{
    // The view would eat Backspace for its keyboard search.
    if (watched == m_ui->listView && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}
