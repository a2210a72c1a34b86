#include "files/CFileShow.h"

#include "admin/CDlgDevProperty.h"
#include "admin/CDlgFastUpdate.h"
#include "catalogue/CDlgFav.h"
#include "catalogue/CDlgRename.h"
#include "catalogue/CUdiskMgr.h"
#include "files/CDlgFileInfo.h"
#include "files/CDlgNewFolder.h"
#include "files/CDlgPopSendFiles.h"
#include "files/FileListRows.h"
#include "files/ItemDef.h"
#include "files/TransferJob.h"
#include "link/CDelCommand.h"
#include "link/CDirCommand.h"
#include "link/CDlgConnectDev.h"
#include "link/CModeCommand.h"
#include "link/CNewFileCommand.h"
#include "link/CRenameCommand.h"
#include "link/CReplugCommand.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/RegistrySettings.h"
#include "ui_CFileShow.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStandardItemModel>
#include <QUrl>

namespace {

const char kSortByNameKey[] = "isSortByName";
const char kSortDirKey[] = "sortDir";
const char kDefaultPathKey[] = "default_path";
const char kDefaultSavePathKey[] = "default_savepath";
const char kUriList[] = "text/uri-list";

constexpr int kSearchLimitMs = 10000;

QString menuStyle()
{
    const QString gap(20, QLatin1Char(' '));
    return QStringLiteral("QMenu{color:#E8E8E8;background:#4D4D4D;margin:2px;}") + gap +
           QStringLiteral("QMenu::item{padding:3px 20px 3px 20px;}") + gap +
           QStringLiteral("QMenu::indicator{width:13px;height:13px;}") + gap +
           QStringLiteral("QMenu::item:selected{color:#E8E8E8;border:0px solid "
                          "#575757;background:#1E90FF;}") +
           gap + QStringLiteral("QMenu::separator{height:2px;background:#757575;}");
}

QStringList localFilesOf(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasFormat(QLatin1String(kUriList)))
        return files;
    for (const QUrl &url : data->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty())
            files.append(path);
    }
    return files;
}

} // namespace

CFileShow::CFileShow(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CFileShow>()),
      m_model(new QStandardItemModel(this))
{
    m_ui->setupUi(this);
    m_ui->listView->setModel(m_model);
    // Nothing is dragged out of the view and drops land on the page itself.
    m_ui->listView->setDragEnabled(false);
    m_ui->listView->setAcceptDrops(false);
    m_ui->listView->viewport()->setAcceptDrops(false);
    m_ui->listView->installEventFilter(this);
    setAcceptDrops(true);

    connect(m_ui->actionUp, &QAction::triggered, this, &CFileShow::on_pushButton_4_clicked);
    connect(m_ui->actionUpload, &QAction::triggered, this, &CFileShow::on_pushButton_5_clicked);
    connect(m_ui->actionShortcut, &QAction::triggered, this, &CFileShow::on_pushButton_2_clicked);
    connect(m_ui->actionHome, &QAction::triggered, this, &CFileShow::on_pushButton_3_clicked);
    connect(m_ui->actionRefresh, &QAction::triggered, this, &CFileShow::on_pushButton_9_clicked);
    auto *byKey = new QActionGroup(this);
    byKey->addAction(m_ui->actionSortByName);
    byKey->addAction(m_ui->actionSortByDate);
    auto *direction = new QActionGroup(this);
    direction->addAction(m_ui->actionSortUp);
    direction->addAction(m_ui->actionSortDown);

    m_popup = new CDlgPopSendFiles(this);
    m_popup->hide();
    m_popup->setGeometry(5, 39, 370, 160);
    connect(m_popup, &CDlgPopSendFiles::ReportFailures, this, &CFileShow::RecvFailures);
    connect(m_popup, &CDlgPopSendFiles::ReportStatus, this, &CFileShow::ReportStatus);
    connect(m_ui->connectDev, &CDlgConnectDev::SendRet, this, &CFileShow::RecvFindIpRet);
}

CFileShow::~CFileShow()
{
    // The popup and the connection strip stop their threads when they go; nothing they
    // send on the way out may reach this half-destroyed page.
    m_popup->disconnect(this);
    m_ui->connectDev->disconnect(this);
    delete m_popup;
    m_popup = nullptr;
    delete m_ui->connectDev;
}

void CFileShow::setDevice(const UdiskDevDef &record)
{
    m_dev = record;
    m_popup->setDeviceCode(m_dev.udiskUid);
    m_ui->checkBox->setVisible(m_dev.devKind == 1);

    auto settings = RegistrySettings::open(m_dev.regPath);
    int byName = settings->value(QLatin1String(kSortByNameKey), -1).toInt();
    if (byName == -1) {
        byName = 0;
        settings->setValue(QLatin1String(kSortByNameKey), byName);
    }
    int sortDir = settings->value(QLatin1String(kSortDirKey), -1).toInt();
    if (sortDir == -1) {
        sortDir = 1;
        settings->setValue(QLatin1String(kSortDirKey), sortDir);
    }
    m_sortByName = byName != 0;
    m_sortAscending = sortDir != 0;

    const QString ip = m_dev.isStatic ? m_dev.ip : tr("自动分配的话，ip此处不需要提供");
    m_ui->connectDev->setDevice(kSearchLimitMs, m_dev.udiskUid, ip, m_dev.isStatic);
    m_ui->connectDev->startCheck();
}

bool CFileShow::openShortcut(const UdiskDevDef &record)
{
    if (record.uid != m_dev.uid)
        return false;
    if (record.isShortcut) {
        m_pathStack = QStringList{QStringLiteral("/")};
        m_pathStack += record.scPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        listDirectory(currentPath());
    }
    return true;
}

QString CFileShow::currentPath() const
{
    QString path = m_pathStack.first();
    for (int i = 1; i < m_pathStack.size(); ++i)
        path += m_pathStack.at(i) + QLatin1Char('/');
    return path;
}

int CFileShow::listDirectory(const QString &path)
{
    if (!m_connected) {
        m_ui->connectDev->startCheck();
        return -1;
    }
    DirEntryList entries;
    int ret;
    {
        CDirCommand dir(m_address, path);
        ret = dir.listDir(&entries);
    }
    if (ret == ResultCode::NoReply || ret == ResultCode::NotSent) {
        m_connected = false;
        m_ui->connectDev->startCheck();
        MessageBox::information(this, tr("错误"), tr("网络通信超时。"));
        // A failure, so that callers keep the place whose rows are still shown: moving on
        // would make every later path name entries of another folder.
        return -3;
    }
    if (ret < 0) {
        MessageBox::information(this, tr("错误"), ResultCode::text(ret));
        return -2;
    }
    m_model->clear();
    const QList<QStandardItem *> rows = buildListRows(entries, path, m_sortByName, m_sortAscending);
    for (QStandardItem *row : rows)
        m_model->appendRow(row);
    m_ui->connectDev->showText(path);
    return 0;
}

bool CFileShow::applyUdiskMode()
{
    if (m_dev.devKind == 3 || m_dev.devKind == 5)
        return true;
    // The box is only offered for kind 1; a state left on it must not count for others.
    const int wanted = m_dev.devKind == 1 && m_ui->checkBox->isChecked() ? 1 : 0;
    int ret;
    {
        CModeCommand mode(m_address);
        ret = mode.setUdiskMode(wanted);
    }
    if (ret < 0) {
        MessageBox::information(this, tr("错误"), ResultCode::text(ret));
        return false;
    }
    if (ret != wanted) {
        MessageBox::information(this, tr("错误"), tr("U盘模式设置失败。"));
        return false;
    }
    return true;
}

void CFileShow::simulateReplug()
{
    if (!ready())
        return;
    if (MessageBox::question(this, tr("模拟插拔？"), tr("确定要插拔U盘吗？")) != QMessageBox::Yes)
        return;
    int ret;
    {
        CReplugCommand replug(m_address);
        ret = replug.replug(false);
    }
    if (ret == 0)
        return;
    if (ret == ResultCode::Busy) {
        if (MessageBox::question(this, tr("设备忙"),
                                 tr("设备忙，要强制插拔吗？有数据丢失之虞！")) != QMessageBox::Yes)
            return;
        CReplugCommand forced(m_address);
        ret = forced.replug(true);
        if (ret == 0)
            return;
    }
    MessageBox::information(this, tr("失败"), tr("插拔可能失败，请确认。"));
}

void CFileShow::RecvFindIpRet(int, const QString &address)
{
    m_address = address;
    m_connected = true;
    if (m_firstConnect) {
        m_firstConnect = false;
        // A page opened from a shortcut shows the shortcut's folder, not the root; the root
        // is the fallback when that folder cannot be listed.
        if (m_pathStack.size() <= 1 || listDirectory(currentPath()) != 0)
            on_pushButton_3_clicked();
    }
    startNextSend();
}

void CFileShow::ReportStatus(int code, int kind)
{
    m_busy = false;
    const QStringList failed = m_failedLines;
    m_failedLines.clear();
    if (code == 0 && m_connected) {
        if (kind == 2)
            listDirectory(currentPath());
        else if (kind == 1 && m_openAfterDownload)
            openLocalFolder(m_downloadDir);
    }
    if (!failed.isEmpty())
        showBatchFailures(failed);
    startNextSend();
}

void CFileShow::sendFiles(const QStringList &files, const QString &deviceFolder)
{
    if (files.isEmpty())
        return;
    m_sendQueue.append({files, deviceFolder});
    startNextSend();
}

void CFileShow::startNextSend()
{
    if (!ready() || m_sendQueue.isEmpty())
        return;
    const auto batch = m_sendQueue.takeFirst();
    const int prefix = TransferJobs::prefixLengthOf(batch.first.first());
    if (prefix < 0 || !applyUdiskMode()) {
        m_sendQueue.clear(); // the failure is shown; the rest would meet the same
        return;
    }
    m_busy = true;
    m_popup->startUpload(batch.first, prefix, batch.second, m_address);
}

void CFileShow::RecvFailures(int, const QStringList &lines)
{
    m_failedLines = lines;
}

void CFileShow::showBatchFailures(const QStringList &lines)
{
    // A box as tall as a failed batch of thousands of files would not fit any screen.
    constexpr int kShownLines = 20;
    QStringList shown = lines.mid(0, kShownLines);
    if (lines.size() > kShownLines)
        shown.append(tr("……另有%1个文件").arg(lines.size() - kShownLines));
    MessageBox::information(this, tr("错误"),
                            tr("%1个文件传输失败：").arg(lines.size()) + QLatin1Char('\n') +
                                shown.join(QLatin1Char('\n')));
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

QString CFileShow::devicePathOf(const ItemDef &item) const
{
    QString path = currentPath() + item.name;
    if (item.isDir)
        path += QLatin1Char('/');
    return path;
}

// Navigation

void CFileShow::on_listView_doubleClicked(const QModelIndex &index)
{
    if (!ready() || !index.isValid())
        return;
    const ItemDef item = itemOf(index);
    if (item.isDir) {
        if (listDirectory(currentPath() + item.name + QLatin1Char('/')) == 0)
            m_pathStack.append(item.name);
        return;
    }
    startDownload();
}

void CFileShow::on_pushButton_4_clicked()
{
    if (!ready() || m_pathStack.size() < 2)
        return;
    const QString last = m_pathStack.takeLast();
    if (listDirectory(currentPath()) != 0)
        m_pathStack.append(last);
}

void CFileShow::on_pushButton_3_clicked()
{
    if (!ready())
        return;
    m_popup->dismiss();
    m_pathStack = QStringList{QStringLiteral("/")};
    listDirectory(currentPath());
}

void CFileShow::on_pushButton_9_clicked()
{
    if (!ready())
        return;
    listDirectory(currentPath());
}

void CFileShow::on_listView_clicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const ItemDef item = itemOf(index);
    QString text = tr("<font style='font-size:14px' color=#009F00>%1</font>").arg(item.name);
    if (item.isDir) {
        text += tr("<font style='font-size:14px' color=#38f800>[文件夹]</font>");
    } else {
        text += tr("<font style='font-size:14px' color=#0000FF>[%2]</font>")
                    .arg(formatSize(qint64(item.size)));
        const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(item.mtime)).toLocalTime();
        text += tr("<font style='font-size:14px' color=#0000FF>[最后修改：%1</font>]")
                    .arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }
    m_ui->labelInfo->setText(text);
}

// Sorting

void CFileShow::chooseSort(bool CFileShow::*field, const char *key, bool value)
{
    // Choosing the value already in force neither writes nor lists again.
    if (this->*field == value)
        return;
    this->*field = value;
    auto settings = RegistrySettings::open(m_dev.regPath);
    settings->setValue(QLatin1String(key), value ? 1 : 0);
    settings->sync();
    on_pushButton_9_clicked();
}

void CFileShow::on_actionSortByName_triggered()
{
    chooseSort(&CFileShow::m_sortByName, kSortByNameKey, true);
}

void CFileShow::on_actionSortByDate_triggered()
{
    chooseSort(&CFileShow::m_sortByName, kSortByNameKey, false);
}

void CFileShow::on_actionSortUp_triggered()
{
    chooseSort(&CFileShow::m_sortAscending, kSortDirKey, true);
}

void CFileShow::on_actionSortDown_triggered()
{
    chooseSort(&CFileShow::m_sortAscending, kSortDirKey, false);
}

// Transfers

void CFileShow::on_actionFileDownload_triggered()
{
    m_openAfterDownload = false;
    startDownload();
}

void CFileShow::on_actionDownopen_triggered()
{
    m_openAfterDownload = true;
    startDownload();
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

void CFileShow::startDownload()
{
    if (!ready())
        return;
    QStringList paths;
    qint64 total = 0;
    for (const ItemDef &item : selectedItems()) {
        paths.append(devicePathOf(item));
        total += qint64(item.size);
    }
    if (paths.isEmpty()) {
        MessageBox::information(this, tr("错误"), tr("文件选择错误，请重试。"));
        return;
    }
    auto app = RegistrySettings::openApplicationKey();
    const QString folder = FileDialog::getExistingDirectory(
        this, tr("选择目录"), app->value(QLatin1String(kDefaultPathKey)).toString());
    if (folder.isEmpty())
        return;
    app->setValue(QLatin1String(kDefaultPathKey), folder);
    const QString here = currentPath();
    const int prefix = here.lastIndexOf(QLatin1Char('/'));
    if (prefix < 0) {
        qDebug() << "it is not true dir_path";
        MessageBox::information(this, tr("错误"), tr("当前目录错误，请重试。"));
        return;
    }
    m_downloadDir = folder;
    m_busy = true;
    m_popup->startDownload(prefix, quint64(total), paths, folder, m_address);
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
    m_pendingFiles = QStringList{file};
    uploadPending();
}

void CFileShow::uploadPending()
{
    if (m_pendingFiles.isEmpty())
        return;
    // A dropped folder may come with a trailing "/"; it still keeps its own name on the device.
    const int prefix = TransferJobs::prefixLengthOf(m_pendingFiles.first());
    if (prefix < 0 || !applyUdiskMode())
        return;
    m_busy = true;
    m_popup->startUpload(m_pendingFiles, prefix, currentPath(), m_address);
}

void CFileShow::on_actionPaste_triggered()
{
    if (!ready())
        return;
    m_pendingFiles = localFilesOf(QApplication::clipboard()->mimeData());
    uploadPending();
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
    m_pendingFiles = localFilesOf(event->mimeData());
    if (m_pendingFiles.isEmpty())
        return;
    event->acceptProposedAction();
    uploadPending();
}

// Changes to the device's storage

void CFileShow::on_actionFileDelete_triggered()
{
    if (!ready())
        return;
    const QModelIndexList selected = m_ui->listView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    if (MessageBox::question(this, tr("操作需要被确认"),
                             tr("总共：%1个文件或文件夹。\n文件删除不可恢复，要确认删除吗？")
                                 .arg(selected.size())) != QMessageBox::Yes)
        return;
    QStringList lines;
    for (const ItemDef &item : selectedItems())
        lines.append(devicePathOf(item) + QLatin1Char('\n'));
    if (lines.isEmpty()) {
        MessageBox::information(this, tr("错误"), tr("文件选择错误，请重试。"));
        return;
    }
    if (!applyUdiskMode())
        return;
    int ret;
    {
        CDelCommand del(m_address, lines);
        ret = del.deletePaths();
    }
    if (ret < 0) {
        MessageBox::information(this, tr("错误"), ResultCode::text(ret));
        return;
    }
    listDirectory(currentPath());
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
    const QString oldPath = devicePathOf(item);
    CDlgRename dialog(this);
    dialog.setWindowTitle(tr("重命名"));
    dialog.setName(item.name);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    ItemDef renamed = item;
    renamed.name = dialog.name();
    const QString newPath = devicePathOf(renamed);
    if (renamed.name.isEmpty() || newPath == oldPath)
        return;
    if (!applyUdiskMode())
        return;
    int ret;
    {
        CRenameCommand rename(m_address);
        ret = rename.renamePath(oldPath, newPath);
    }
    if (ret != 0) {
        MessageBox::information(this, tr("失败"), tr("重新命名失败，请重试。"));
        return;
    }
    listDirectory(currentPath());
}

void CFileShow::on_actionAddFolder_triggered()
{
    if (!ready())
        return;
    CDlgNewFolder dialog(this);
    if (runDialog(dialog) != QDialog::Accepted || dialog.folderName().isEmpty())
        return;
    const QString path = currentPath() + dialog.folderName() + QLatin1Char('/');
    if (!applyUdiskMode())
        return;
    int ret;
    {
        CNewFileCommand folder(m_address);
        ret = folder.makeFolder(path);
    }
    if (ret < 0) {
        MessageBox::information(this, tr("错误"), ResultCode::text(ret));
        return;
    }
    listDirectory(currentPath());
}

void CFileShow::on_actionFileInfo_triggered()
{
    const QModelIndex index = m_ui->listView->currentIndex();
    if (!index.isValid()) {
        MessageBox::information(this, tr("错误"), tr("文件选择错误，请重试。"));
        return;
    }
    const ItemDef item = itemOf(index);
    CDlgFileInfo dialog(this);
    dialog.setEntry(item.name, currentPath(), qint64(item.size), !item.isDir);
    runDialog(dialog);
}

// Shortcut and device dialogs

void CFileShow::on_pushButton_2_clicked()
{
    if (!m_connected)
        return;
    CDlgFav dialog(this);
    dialog.m_name = tr("新建快捷方式");
    dialog.m_path = currentPath();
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
    dialog.loadDevice(m_address);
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
    dialog.prepare(m_address, m_dev.devKind);
    runDialog(dialog);
}

void CFileShow::on_pushButton_8_clicked()
{
    simulateReplug();
}

void CFileShow::on_actionOpendownLoadDir_triggered()
{
    if (!m_downloadDir.isEmpty() && QFileInfo(m_downloadDir).isDir())
        openLocalFolder(m_downloadDir);
}

// Context menu and keys

void CFileShow::on_listView_customContextMenuRequested(const QPoint &pos)
{
    if (!ready())
        return;
    QMenu menu(this);
    menu.setStyleSheet(menuStyle());
    const int selectedCount = m_ui->listView->selectionModel()->selectedIndexes().size();
    if (m_ui->listView->indexAt(pos).isValid()) {
        if (selectedCount == 1)
            menu.addAction(m_ui->actionReName);
        menu.addAction(m_ui->actionFileDelete);
        menu.addSeparator();
        menu.addAction(m_ui->actionFileDownload);
        menu.addAction(m_ui->actionDownopen);
        if (selectedCount == 1)
            menu.addAction(m_ui->actionFileInfo);
    } else {
        menu.addAction(m_ui->actionUp);
        menu.addSeparator();
        menu.addAction(m_ui->actionUpload);
        menu.addAction(m_ui->actionAddFolder);
        menu.addSeparator();
        menu.addAction(m_ui->actionShortcut);
        menu.addAction(m_ui->actionHome);
        menu.addSeparator();
        const QMimeData *clip = QApplication::clipboard()->mimeData();
        if (clip && clip->hasFormat(QLatin1String(kUriList)))
            menu.addAction(m_ui->actionPaste);
        menu.addSeparator();
        menu.addAction(m_ui->actionRefresh);
        QMenu *sort = menu.addMenu(tr("排序"));
        sort->setStyleSheet(menuStyle());
        m_ui->actionSortByName->setChecked(m_sortByName);
        m_ui->actionSortByDate->setChecked(!m_sortByName);
        m_ui->actionSortUp->setChecked(m_sortAscending);
        m_ui->actionSortDown->setChecked(!m_sortAscending);
        sort->addAction(m_ui->actionSortByName);
        sort->addAction(m_ui->actionSortByDate);
        sort->addSeparator();
        sort->addAction(m_ui->actionSortUp);
        sort->addAction(m_ui->actionSortDown);
        if (!m_downloadDir.isEmpty() && QFileInfo(m_downloadDir).isDir()) {
            menu.addSeparator();
            menu.addAction(m_ui->actionOpendownLoadDir);
        }
        menu.addSeparator();
        menu.addAction(m_ui->actionThisDevProperty);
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
