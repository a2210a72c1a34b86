#include "files/CFileShow.h"

#include "admin/CDlgDevProperty.h"
#include "admin/CDlgFastUpdate.h"
#include "catalogue/CDlgFav.h"
#include "catalogue/CDlgRename.h"
#include "catalogue/CUdiskMgr.h"
#include "catalogue/CUdiskType.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/DeviceIdentity.h"
#include "files/CDlgFileInfo.h"
#include "files/CDlgNewFolder.h"
#include "files/CDlgOrigin.h"
#include "files/CDlgPopSendFiles.h"
#include "files/CPageMenu.h"
#include "files/CPageTransfers.h"
#include "files/DetailsRowDelegate.h"
#include "files/FileListModel.h"
#include "files/LibraryStateColumn.h"
#include "files/PageInfoLine.h"
#include "files/PageMessages.h"
#include "files/UploadSources.h"
#include "library/ContentStore.h"
#include "library/MachineCopyCollector.h"
#include "library/ProgramLibrary.h"
#include "link/CDlgConnectDev.h"
#include "link/ResultCode.h"
#include "platform/DatabaseWorker.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/RegistrySettings.h"
#include "platform/TerminalText.h"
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
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

namespace {

const char kDefaultPathKey[] = "default_path";
const char kDefaultSavePathKey[] = "default_savepath";
// "details" when the pages show the details view; the icon view otherwise.
const char kViewKey[] = "browser_view";
const char kUploadVerifyKey[] = "upload_verify";

constexpr int kSearchLimitMs = 10000;
// A wait shorter than this is not worth a word on the information line.
constexpr int kWaitingShownAfterMs = 400;

const char kErrorColor[] = "#C00000";
const char kDoneColor[] = "#006000";

} // namespace

CFileShow::CFileShow(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CFileShow>()),
      m_session(new CBrowserSession(this)), m_writer(new CatalogueWriter(this)),
      m_model(new FileListModel(this)), m_libraryColumn(new LibraryStateColumn(m_model, this)),
      m_waitingTimer(new QTimer(this)), m_collector(new MachineCopyCollector(this)),
      m_libraryFolder(ProgramLibrary::defaultFolder())
{
    m_ui->setupUi(this);
    setupViews();
    setupActions();
    setAcceptDrops(true);
    m_waitingTimer->setSingleShot(true);
    m_waitingTimer->setInterval(kWaitingShownAfterMs);
    connect(m_waitingTimer, &QTimer::timeout, this, &CFileShow::onWaitingLong);

    // The keys of a file's tools work wherever the page has the focus, and in this page only.
    for (QAction *action : {m_ui->actionEdit, m_ui->actionCompare, m_ui->actionOrigin}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }

    m_popup = new CDlgPopSendFiles(this);
    m_popup->hide();
    m_popup->setGeometry(5, 39, 370, 160);
    m_transfers = new CPageTransfers(m_popup, m_session, this);
    connect(m_transfers, &CPageTransfers::busyChanged, this, &CFileShow::transferringChanged);
    // An earlier batch's summary no longer describes what the page is doing.
    connect(m_transfers, &CPageTransfers::busyChanged, this, [this](bool busy) {
        if (busy)
            setInfo(QString());
    });
    connect(m_popup, &CDlgPopSendFiles::ReportStatus, this, &CFileShow::ReportStatus);
    connect(m_ui->connectDev, &CDlgConnectDev::SendRet, this, &CFileShow::RecvFindIpRet);
    connect(m_ui->connectDev, &CDlgConnectDev::readdressChosen, this, &CFileShow::readdress);
    connect(m_ui->connectDev, &CDlgConnectDev::addOtherChosen, this, &CFileShow::addOther);
    connect(m_ui->connectDev, &CDlgConnectDev::browseOtherChosen, this, &CFileShow::browseOther);
    connect(m_writer, &CatalogueWriter::changed, this, &CFileShow::onCatalogueChanged);
    connect(m_collector, &MachineCopyCollector::finished, this,
            [this](const MachineCopyCollector::Outcome &outcome) {
                setInfoPlain(outcome.text, outcome.ok ? kDoneColor : kErrorColor);
                emit libraryAddFinished(outcome.ok, outcome.text);
            });

    connect(m_session, &CBrowserSession::listed, this, &CFileShow::showListing);
    connect(m_session, &CBrowserSession::listFailed, this, &CFileShow::onListFailed);
    connect(m_session, &CBrowserSession::written, this, &CFileShow::onWritten);
    connect(m_session, &CBrowserSession::replugged, this, &CFileShow::onReplugged);
    connect(m_session, &CBrowserSession::busyChanged, this, &CFileShow::onExchanging);
}

void CFileShow::setupViews()
{
    // Both views show one model and share one selection, so switching keeps it.
    m_ui->listView->setModel(m_model);
    m_ui->listView->setModelColumn(FileListModel::NameColumn);
    QItemSelectionModel *own = m_ui->treeView->selectionModel();
    m_ui->treeView->setModel(m_model);
    delete own;
    own = m_ui->treeView->selectionModel();
    m_ui->treeView->setSelectionModel(m_ui->listView->selectionModel());
    delete own;
    // The line describes the row the keys or the mouse moved to (a row given the focus's
    // cursor without being chosen stays undescribed).
    connect(m_ui->listView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (m_describeCurrent && m_ui->listView->selectionModel()->isSelected(current))
                    describe(current);
            });
    m_ui->treeView->setItemDelegate(new DetailsRowDelegate(m_ui->treeView));
    QHeaderView *header = m_ui->treeView->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(FileListModel::NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(FileListModel::SizeColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FileListModel::TimeColumn, QHeaderView::ResizeToContents);
    // No column is sorted until the user clicks one: the listing keeps the page's order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    m_ui->treeView->setSortingEnabled(true);

    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_ui->listView),
                                    static_cast<QAbstractItemView *>(m_ui->treeView)}) {
        // Nothing is dragged out of the views and drops land on the page itself.
        view->setDragEnabled(false);
        view->setAcceptDrops(false);
        view->viewport()->setAcceptDrops(false);
        view->installEventFilter(this);
    }
    connect(m_ui->treeView, &QTreeView::doubleClicked, this, &CFileShow::on_listView_doubleClicked);
    connect(m_ui->treeView, &QTreeView::clicked, this, &CFileShow::on_listView_clicked);
    connect(m_ui->treeView, &QTreeView::customContextMenuRequested, this,
            &CFileShow::on_listView_customContextMenuRequested);
    // A folder of thousands of entries is laid out a batch at a time, between other events.
    m_ui->listView->setLayoutMode(QListView::Batched);
    m_ui->listView->setBatchSize(500);
    m_ui->lineEditPath->installEventFilter(this);
    connect(m_ui->lineEditPath, &QLineEdit::returnPressed, this, &CFileShow::takeTypedPath);

    const QString view =
        RegistrySettings::openApplicationKey()->value(QLatin1String(kViewKey)).toString();
    setShowsDetails(view == QLatin1String("details"));
}

void CFileShow::setupActions()
{
    // The shortcuts on the actions only label the menus: the keys are the page's own
    // (handleKey). Live, they would be ambiguous between the pages of one window.
    for (QAction *action : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        action->setShortcutContext(Qt::WidgetShortcut);
    connect(m_ui->actionUp, &QAction::triggered, this, &CFileShow::on_upButton_clicked);
    connect(m_ui->actionUpload, &QAction::triggered, this, &CFileShow::on_uploadButton_clicked);
    connect(m_ui->actionShortcut, &QAction::triggered, this,
            &CFileShow::on_addShortcutButton_clicked);
    connect(m_ui->actionHome, &QAction::triggered, this, &CFileShow::on_homeButton_clicked);
    connect(m_ui->actionRefresh, &QAction::triggered, this, &CFileShow::on_refreshButton_clicked);
    connect(m_ui->actionBack, &QAction::triggered, this, &CFileShow::goBack);
    connect(m_ui->actionForward, &QAction::triggered, this, &CFileShow::goForward);
    connect(m_ui->actionTypePath, &QAction::triggered, this, &CFileShow::showTypedPath);
    connect(m_ui->actionViewIcons, &QAction::triggered, this, &CFileShow::showIcons);
    connect(m_ui->actionViewDetails, &QAction::triggered, this, &CFileShow::showDetails);
    auto *byKey = new QActionGroup(this);
    byKey->addAction(m_ui->actionSortByName);
    byKey->addAction(m_ui->actionSortByDate);
    auto *direction = new QActionGroup(this);
    direction->addAction(m_ui->actionSortUp);
    direction->addAction(m_ui->actionSortDown);
    auto *views = new QActionGroup(this);
    views->addAction(m_ui->actionViewIcons);
    views->addAction(m_ui->actionViewDetails);
    auto *viewMenu = new QMenu(this);
    viewMenu->addAction(m_ui->actionViewIcons);
    viewMenu->addAction(m_ui->actionViewDetails);
    m_ui->toolButtonView->setMenu(viewMenu);
}

CFileShow::~CFileShow()
{
    // The session, the popup and the connection strip stop their workers when they go;
    // nothing they send on the way out may reach this half-destroyed page.
    m_session->disconnect(this);
    m_session->cancel();
    m_writer->disconnect(this);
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
    m_popup->setDeviceIdentity(DeviceIdentity::text(m_dev));
    m_session->setDeviceCode(m_dev.udiskUid);
    m_ui->whileMachiningBox->setVisible(m_dev.devKind == 1);
    m_session->sortKeys().load(m_dev.regPath);

    const QString ip = m_dev.isStatic ? m_dev.ip : tr("自动分配的话，ip此处不需要提供");
    m_ui->connectDev->setDevice(kSearchLimitMs, m_dev.udiskUid, ip, m_dev.isStatic);
    m_ui->connectDev->setExpectedType(CUdiskType(m_dev.devKind).code());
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

void CFileShow::setDeviceName(const QString &name)
{
    m_dev.name = name;
    m_popup->setDeviceIdentity(DeviceIdentity::text(m_dev));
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

QString CFileShow::viewedOtherDevice() const
{
    return m_session->isReadOnly() ? m_otherCode : QString();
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

bool CFileShow::readyOrExplain()
{
    if (ready())
        return true;
    const QString name = DeviceIdentity::shortName(m_dev);
    if (m_transfers->isBusy())
        setInfoPlain(tr("正在传输文件，请等传输结束（或在传输面板上取消）后再操作。"), kErrorColor);
    else if (m_session->isBusy())
        setInfoPlain(tr("正在等待设备[%1]回应，请稍候…").arg(name));
    else {
        setInfoPlain(tr("设备[%1]尚未连接，找到设备后才能操作。").arg(name), kErrorColor);
        m_info = Info::Silent; // replaced once the device is found
    }
    return false;
}

bool CFileShow::writableOrExplain()
{
    if (!readyOrExplain())
        return false;
    if (!m_session->isReadOnly())
        return true;
    setInfoPlain(tr("这些是 %1 的文件，只供查看：不能写入、删除、传输或编辑。").arg(m_otherCode),
                 kErrorColor);
    return false;
}

void CFileShow::readdress(const BroadCastFindDevRetDef &found)
{
    if (MessageBox::question(this, tr("更新设备列表"),
                             tr("将设备列表中 %1 的地址从 %2 改为 %3？")
                                 .arg(DeviceIdentity::shortName(m_dev), m_dev.ip, found.ip)) !=
        QMessageBox::Yes)
        return;
    m_writer->update(m_dev.uid, {found.ip, m_dev.udiskUid, found.devType, true});
}

void CFileShow::addOther(const BroadCastFindDevRetDef &other)
{
    if (MessageBox::question(this, tr("更新设备列表"),
                             tr("将位于 %1 的设备 %2 作为一台新设备加入设备列表？")
                                 .arg(other.ip, TerminalText::shown(other.code))) !=
        QMessageBox::Yes)
        return;
    m_writer->addOwnEntry({other.ip, other.code, other.devType, m_dev.isStatic});
}

void CFileShow::browseOther(const BroadCastFindDevRetDef &other)
{
    if (m_transfers->isBusy())
        return;
    m_otherCode = other.code;
    m_session->viewReadOnly(other.ip);
    m_session->goHome();
}

void CFileShow::onCatalogueChanged(CUdiskMgr::Change change,
                                   const CatalogueStore::NewDevice &device)
{
    if (change != CUdiskMgr::Change::Done) {
        setInfoPlain(CUdiskMgr::changeText(change, device.udiskUid), kErrorColor);
        return;
    }
    emit treeReloadRequested();
    if (device.udiskUid.compare(m_dev.udiskUid, Qt::CaseInsensitive) != 0) {
        setInfoPlain(tr("已将 %1 加入设备列表。").arg(device.udiskUid), kDoneColor);
        return;
    }
    m_dev.ip = device.ip;
    // Kept across the listing that follows the check.
    m_pendingInfo =
        tr("设备列表已更新：%1 的地址现在是 %2。").arg(DeviceIdentity::shortName(m_dev), device.ip);
    setInfoPlain(m_pendingInfo, kDoneColor);
    m_ui->connectDev->setAddress(device.ip);
    m_ui->connectDev->startCheck();
}

void CFileShow::setInfo(const QString &html)
{
    m_info = Info::Plain;
    m_ui->labelInfo->setText(html);
}

void CFileShow::setInfoPlain(const QString &text, const char *color)
{
    const QString escaped = TerminalText::shownLines(text).toHtmlEscaped();
    setInfo(color ? QStringLiteral("<font style='font-size:14px' color=%1>%2</font>")
                        .arg(QLatin1String(color), escaped)
                  : QStringLiteral("<font style='font-size:14px'>%1</font>").arg(escaped));
}

QString CFileShow::infoText() const
{
    QTextDocument document;
    document.setHtml(m_ui->labelInfo->text());
    return document.toPlainText();
}

QAbstractItemView *CFileShow::activeView() const
{
    if (showsDetails())
        return m_ui->treeView;
    return m_ui->listView;
}

void CFileShow::focusFiles()
{
    activeView()->setFocus(Qt::OtherFocusReason);
}

bool CFileShow::showsDetails() const
{
    return !m_ui->treeView->isHidden();
}

void CFileShow::setShowsDetails(bool details)
{
    const bool hadFocus = activeView()->hasFocus();
    m_ui->treeView->setVisible(details);
    m_ui->listView->setVisible(!details);
    (details ? m_ui->actionViewDetails : m_ui->actionViewIcons)->setChecked(true);
    if (details) {
        // The icon view selects names only; the details view shows whole rows.
        QItemSelectionModel *selection = m_ui->listView->selectionModel();
        for (const QModelIndex &index : selection->selectedIndexes())
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    if (hadFocus)
        activeView()->setFocus();
}

void CFileShow::showIcons()
{
    setShowsDetails(false);
    RegistrySettings::openApplicationKey()->setValue(QLatin1String(kViewKey),
                                                     QStringLiteral("icons"));
}

void CFileShow::showDetails()
{
    setShowsDetails(true);
    RegistrySettings::openApplicationKey()->setValue(QLatin1String(kViewKey),
                                                     QStringLiteral("details"));
}

bool CFileShow::hasRunningWork() const
{
    return m_transfers->isBusy() || m_transfers->hasWaiting();
}

void CFileShow::stopWork()
{
    m_transfers->dropWaiting();
    m_popup->cancel();
}

void CFileShow::deviceChangedElsewhere()
{
    if (!ready()) {
        m_stale = m_session->isConnected();
        return;
    }
    m_quietListing = true;
    m_session->refresh();
}

int CFileShow::wantedMode() const
{
    if (m_dev.devKind == 3 || m_dev.devKind == 5)
        return -1;
    // The box is only offered for kind 1; a state left on it must not count for others.
    return m_dev.devKind == 1 && m_ui->whileMachiningBox->isChecked() ? 1 : 0;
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
    m_quietListing = false;
    // A folder listed again (F5, a change elsewhere, an edit uploaded) keeps its current row.
    const bool again = m_shownPath == m_session->currentPath();
    m_shownPath = m_session->currentPath();
    const QString kept = again ? itemOf(currentRow()).name : QString();
    // One reset for the whole folder: the view lays it out once.
    m_model->setItems(m_session->items());
    m_libraryColumn->lookUp(m_libraryFolder, m_session->isReadOnly() ? m_otherCode : m_dev.udiskUid,
                            m_session->items());
    m_ui->connectDev->showText(
        m_session->isReadOnly()
            ? tr("只读查看 %1：%2").arg(TerminalText::shown(m_otherCode), m_session->currentPath())
            : m_session->currentPath());
    m_ui->actionBack->setEnabled(m_session->history().canGoBack());
    m_ui->actionForward->setEnabled(m_session->history().canGoForward());
    // The line described something of the folder before; only a batch's summary stays.
    setInfoPlain(m_pendingInfo, kDoneColor);
    const int row = kept.isEmpty() ? -1 : m_model->rowOf(kept);
    if (row >= 0) {
        m_describeCurrent = m_pendingInfo.isEmpty();
        activeView()->setCurrentIndex(m_model->index(row, FileListModel::NameColumn));
        m_describeCurrent = true;
    }
    m_pendingInfo.clear();
}

void CFileShow::onListFailed(const Result &result)
{
    const bool quiet = m_quietListing;
    m_quietListing = false;
    if (!m_session->isConnected())
        m_ui->connectDev->startCheck();
    if (ResultCode::isSilence(result)) {
        showSilent();
    } else if (quiet) {
        setInfoPlain(ResultCode::text(result), kErrorColor);
    } else {
        PageMessages::listFailed(this, result);
    }
    if (m_rootIfListingFails && m_session->isConnected()) {
        m_rootIfListingFails = false;
        goHome();
    }
}

void CFileShow::showSilent()
{
    // On this device's own page, whichever tab is in front: no box over another tab.
    setInfoPlain(tr("设备[%1]没有响应…正在重新查找设备。请检查设备的电源和网络；找到后按F5刷新。")
                     .arg(DeviceIdentity::shortName(m_dev)),
                 kErrorColor);
    m_info = Info::Silent;
}

void CFileShow::onWritten(const CBrowserSession::WriteResult &result)
{
    const Result &failure = result.modeFailed() ? result.modeResult : result.result;
    if (ResultCode::isSilence(failure)) {
        if (!m_session->isConnected())
            m_ui->connectDev->startCheck();
        showSilent();
        return;
    }
    if (result.write != CBrowserSession::Write::Rename || result.ok())
        m_renameTry = {};
    PageMessages::writeFailed(this, result);
}

void CFileShow::onExchanging(bool running)
{
    if (running) {
        setCursor(Qt::BusyCursor);
        m_waitingTimer->start();
        return;
    }
    unsetCursor();
    m_waitingTimer->stop();
    if (m_info == Info::Waiting)
        setInfo(QString());
    if (m_stale && ready()) {
        m_stale = false;
        deviceChangedElsewhere();
        return;
    }
    startNextSend();
}

void CFileShow::onWaitingLong()
{
    if (!m_session->isBusy() || m_info == Info::Silent)
        return;
    setInfoPlain(tr("正在等待设备[%1]回应，请稍候…").arg(DeviceIdentity::shortName(m_dev)));
    m_info = Info::Waiting;
}

void CFileShow::simulateReplug()
{
    if (!ready() || m_session->isReadOnly())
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
    if (m_info == Info::Silent)
        setInfoPlain(tr("已重新找到设备[%1]。按F5刷新。").arg(DeviceIdentity::shortName(m_dev)));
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
    // The panel keeps the list of files that failed; the line keeps the summary, also
    // across the listing that follows an upload.
    m_transfers->finishBatch();
    const QString summary = m_popup->summaryText();
    setInfoPlain(summary, m_popup->failures().isEmpty() ? kDoneColor : kErrorColor);
    if (code == 0 && m_session->isConnected()) {
        if (kind == 2) {
            m_pendingInfo = summary;
            // The folder the files went to, also when it is not the one shown (send-to).
            const QString folder = m_transfers->lastUploadFolder();
            if (folder.isEmpty())
                m_session->refresh();
            else
                m_session->openPath(folder);
        } else if (kind == 1 && m_transfers->opensAfterDownload()) {
            openLocalFolder(m_transfers->downloadDir());
        }
    }
    if (m_stale && ready()) {
        m_stale = false;
        deviceChangedElsewhere();
    }
    startNextSend();
}

void CFileShow::sendFiles(const QStringList &files, const QString &deviceFolder)
{
    m_transfers->queueUpload(files, deviceFolder, UploadVerifier::Mode::Content);
    startNextSend();
}

void CFileShow::startNextSend()
{
    if (ready() && !m_session->isReadOnly())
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
    if (!index.isValid() || !readyOrExplain())
        return;
    const ItemDef item = itemOf(index);
    if (item.isDir)
        m_session->openFolder(item);
    else
        startDownload(m_transfers->opensAfterDownload());
}

void CFileShow::on_upButton_clicked()
{
    if (readyOrExplain())
        m_session->goUp();
}

void CFileShow::goBack()
{
    if (readyOrExplain())
        m_session->goBack();
}

void CFileShow::goForward()
{
    if (readyOrExplain())
        m_session->goForward();
}

void CFileShow::openCurrent()
{
    const QModelIndex index = currentRow();
    if (index.isValid())
        on_listView_doubleClicked(index);
}

void CFileShow::showTypedPath()
{
    if (!readyOrExplain())
        return;
    m_ui->lineEditPath->setText(m_session->currentPath());
    m_ui->lineEditPath->show();
    m_ui->lineEditPath->selectAll();
    m_ui->lineEditPath->setFocus();
}

void CFileShow::takeTypedPath()
{
    QString path = m_ui->lineEditPath->text().trimmed();
    m_ui->lineEditPath->hide();
    activeView()->setFocus();
    if (path.isEmpty() || !readyOrExplain())
        return;
    // Typed the way Windows writes paths, or without the leading "/".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    m_session->openPath(path);
}

void CFileShow::on_homeButton_clicked()
{
    if (readyOrExplain())
        goHome();
}

void CFileShow::goHome()
{
    m_popup->dismiss();
    m_session->goHome();
}

void CFileShow::on_refreshButton_clicked()
{
    if (readyOrExplain())
        m_session->refresh();
}

void CFileShow::on_listView_clicked(const QModelIndex &index)
{
    describe(index);
}

void CFileShow::describe(const QModelIndex &index)
{
    if (index.isValid())
        setInfo(PageInfoLine::textOf(itemOf(index)));
}

// Sorting

void CFileShow::chooseSort(CSortKeys::Key key, bool value)
{
    // Choosing the value already in force neither writes nor lists again.
    if (m_session->sortKeys().choose(key, value))
        on_refreshButton_clicked();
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

namespace {

// One index per selected row: the details view selects every column of a row.
QModelIndexList selectedRows(const QItemSelectionModel *selection)
{
    QModelIndexList rows;
    for (const QModelIndex &index : selection->selectedIndexes()) {
        if (index.column() == FileListModel::NameColumn)
            rows.append(index);
    }
    return rows;
}

} // namespace

int CFileShow::selectedCount() const
{
    return selectedRows(m_ui->listView->selectionModel()).size();
}

QModelIndex CFileShow::currentRow() const
{
    const QModelIndex current = m_ui->listView->selectionModel()->currentIndex();
    return current.isValid() ? current.siblingAtColumn(FileListModel::NameColumn) : current;
}

QList<ItemDef> CFileShow::selectedItems() const
{
    QList<ItemDef> items;
    const QModelIndexList selected = selectedRows(m_ui->listView->selectionModel());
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
    if (!writableOrExplain())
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
        MessageBox::information(this, tr("错误"), tr("当前目录错误，请重试。"));
    }
}

void CFileShow::on_uploadButton_clicked()
{
    if (!writableOrExplain())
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
    if (writableOrExplain())
        uploadFiles(UploadSources::localFilesOf(QApplication::clipboard()->mimeData()));
}

void CFileShow::dragEnterEvent(QDragEnterEvent *event)
{
    // Refused with the reason on the information line, not only with the cursor.
    if (!writableOrExplain())
        return;
    const QMimeData *data = event->mimeData();
    if (data->hasUrls() && data->urls().isEmpty())
        return;
    event->acceptProposedAction();
}

void CFileShow::dropEvent(QDropEvent *event)
{
    if (!writableOrExplain())
        return;
    const QStringList files = UploadSources::localFilesOf(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    uploadFiles(files);
}

// Changes to the device's storage

QString CFileShow::deleteQuestion(const QList<ItemDef> &items) const
{
    // The user confirms what goes and from where: a second page of another device may
    // look the same.
    const QString device = DeviceIdentity::text(m_dev, deviceAddress());
    const QString undo = tr("删除后不可恢复。");
    if (items.size() == 1) {
        const ItemDef &item = items.first();
        const QString name = TerminalText::shown(item.name);
        return (item.isDir ? tr("要从 %1 删除文件夹“%2”及其中的全部内容吗？").arg(device, name)
                           : tr("要从 %1 删除“%2”吗？").arg(device, name)) +
               QLatin1Char('\n') + undo;
    }
    constexpr int kNamesShown = 8;
    QStringList names;
    for (int i = 0; i < items.size() && i < kNamesShown; ++i)
        names.append(TerminalText::shown(items.at(i).name) +
                     (items.at(i).isDir ? QStringLiteral("/") : QString()));
    if (items.size() > kNamesShown)
        names.append(tr("……另有%1个").arg(items.size() - kNamesShown));
    return tr("要从 %1 删除这%2个文件或文件夹吗？").arg(device).arg(items.size()) +
           QLatin1Char('\n') + names.join(QLatin1Char('\n')) + QLatin1Char('\n') + undo;
}

void CFileShow::on_actionFileDelete_triggered()
{
    if (!writableOrExplain())
        return;
    const int count = selectedCount();
    if (count == 0)
        return;
    const QList<ItemDef> items = selectedItems();
    if (items.isEmpty()) {
        PageMessages::badSelection(this);
        return;
    }
    if (MessageBox::ask(this, tr("操作需要被确认"), deleteQuestion(items),
                        {{QMessageBox::Yes, tr("删除")}, {QMessageBox::No, tr("取消")}},
                        QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    m_session->remove(items, wantedMode());
}

void CFileShow::on_actionReName_triggered()
{
    if (!writableOrExplain())
        return;
    const QModelIndexList selected = selectedRows(m_ui->listView->selectionModel());
    if (selected.size() != 1)
        return;
    const ItemDef item = itemOf(selected.first());
    if (item.name.isEmpty())
        return;
    CDlgRename dialog(this);
    dialog.setWindowTitle(tr("重命名"));
    dialog.setName(item.name,
                   item.isDir ? CDlgRename::Selection::Whole : CDlgRename::Selection::BaseName);
    // A name the device refused comes back to be corrected, not typed again.
    if (m_renameTry.first == item.devicePath())
        dialog.setRetry(m_renameTry.second);
    m_renameTry = {};
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const QString newName = dialog.name();
    if (newName.isEmpty() || newName == item.name)
        return;
    m_renameTry = {item.devicePath(), newName};
    m_session->rename(item, newName, wantedMode());
}

void CFileShow::on_actionAddFolder_triggered()
{
    if (!writableOrExplain())
        return;
    CDlgNewFolder dialog(this);
    if (runDialog(dialog) != QDialog::Accepted || dialog.folderName().isEmpty())
        return;
    m_session->makeFolder(dialog.folderName(), wantedMode());
}

void CFileShow::on_actionFileInfo_triggered()
{
    const QModelIndex index = currentRow();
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
    if (!ready() || m_session->isReadOnly() || items.size() != 1 || items.first().isDir)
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

void CFileShow::on_actionAddToLibrary_triggered()
{
    // Only reads the device: allowed on another device's files viewed read-only as well.
    if (!readyOrExplain())
        return;
    const QList<ItemDef> items = selectedItems();
    if (items.size() != 1) {
        PageMessages::badSelection(this);
        return;
    }
    const ItemDef item = items.first();
    if (item.isDir) {
        setInfoPlain(tr("%1 是文件夹：只有文件能添加到程序库。").arg(item.name), kErrorColor);
        return;
    }
    // Refused before a byte moves: the library would refuse it once read.
    if (qint64(item.size) > ContentStore::kMaxBytes) {
        setInfoPlain(LibraryError(LibraryError::FileTooLarge, {item.devicePath()}).text(),
                     kErrorColor);
        return;
    }
    if (m_collector->isRunning()) {
        setInfoPlain(tr("上一个文件还在添加到程序库，请稍候。"));
        return;
    }
    setInfoPlain(tr("正在读取 %1，添加到程序库…").arg(item.name));
    const QString code = m_session->isReadOnly() ? m_otherCode : m_dev.udiskUid;
    m_collector->start(m_libraryFolder, m_session->address(), code, item.devicePath());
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

void CFileShow::on_addShortcutButton_clicked()
{
    if (!m_session->isConnected() || m_session->isReadOnly()) {
        writableOrExplain();
        return;
    }
    CDlgFav dialog(this);
    dialog.m_name = tr("新建快捷方式");
    dialog.m_path = m_session->currentPath();
    dialog.transferData(true);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    dialog.transferData(false);
    DatabaseWorker::of(CatalogueStore::database())
        ->post(
            this,
            [device = m_dev, path = dialog.m_path, name = dialog.m_name] {
                return CUdiskMgr().saveShortcut(device, path, name);
            },
            [this](bool) { emit treeReloadRequested(); });
}

void CFileShow::openPropertyDialog()
{
    CDlgDevProperty dialog(this);
    dialog.setDevice(m_dev, m_session->address());
    dialog.loadDevice(m_session->address());
    runDialog(dialog);
}

void CFileShow::on_deviceSettingsButton_clicked()
{
    if (!writableOrExplain())
        return;
    openPropertyDialog();
}

void CFileShow::on_actionThisDevProperty_triggered()
{
    if (m_session->isReadOnly() && !writableOrExplain())
        return;
    openPropertyDialog();
}

void CFileShow::on_firmwareButton_clicked()
{
    if (!writableOrExplain())
        return;
    CDlgFastUpdate dialog(this);
    dialog.setDeviceIdentity(DeviceIdentity::text(m_dev, m_session->address()));
    dialog.setDeviceCode(m_dev.udiskUid);
    dialog.prepare(m_session->address(), m_dev.devKind);
    runDialog(dialog);
}

void CFileShow::on_restartButton_clicked()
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
    if (!readyOrExplain())
        return;
    QMenu menu(this);
    const CPageMenu builder(*m_ui);
    if (activeView()->indexAt(pos).isValid()) {
        const QList<ItemDef> items = selectedItems();
        builder.fillForRows(menu, selectedCount(), items.size() == 1 && !items.first().isDir);
    } else {
        CPageMenu::SpaceState state;
        state.clipboardHasFiles = UploadSources::hasUriList(QApplication::clipboard()->mimeData());
        state.downloadDirExists = m_transfers->downloadDirExists();
        state.canGoBack = m_session->history().canGoBack();
        state.canGoForward = m_session->history().canGoForward();
        state.verify = m_verifyMode;
        builder.fillForSpace(menu, m_session->sortKeys(), state);
    }
    runMenu(menu, QCursor::pos());
}

const QVector<CFileShow::KeyBinding> &CFileShow::keyTable()
{
    static const QVector<KeyBinding> table{
        {Qt::Key_F5, Qt::NoModifier, &CFileShow::on_refreshButton_clicked, true},
        {Qt::Key_F2, Qt::NoModifier, &CFileShow::on_actionReName_triggered, false},
        {Qt::Key_Return, Qt::NoModifier, &CFileShow::openCurrent, false},
        {Qt::Key_Enter, Qt::NoModifier, &CFileShow::openCurrent, false},
        {Qt::Key_Delete, Qt::NoModifier, &CFileShow::on_actionFileDelete_triggered, false},
        {Qt::Key_Backspace, Qt::NoModifier, &CFileShow::on_upButton_clicked, false},
        {Qt::Key_Up, Qt::AltModifier, &CFileShow::on_upButton_clicked, true},
        {Qt::Key_Left, Qt::AltModifier, &CFileShow::goBack, true},
        {Qt::Key_Right, Qt::AltModifier, &CFileShow::goForward, true},
        {Qt::Key_L, Qt::ControlModifier, &CFileShow::showTypedPath, true},
        {Qt::Key_V, Qt::ControlModifier, &CFileShow::on_actionPaste_triggered, false},
        {Qt::Key_1, Qt::ControlModifier, &CFileShow::showIcons, true},
        {Qt::Key_2, Qt::ControlModifier, &CFileShow::showDetails, true},
    };
    return table;
}

QList<QKeySequence> CFileShow::windowKeys()
{
    QList<QKeySequence> keys;
    for (const KeyBinding &binding : keyTable()) {
        if (binding.windowWide)
            keys.append(QKeySequence(int(binding.modifiers) | binding.key));
    }
    return keys;
}

bool CFileShow::runKey(const QKeySequence &key)
{
    if (key.isEmpty())
        return false;
    const int combined = key[0];
    return handleKey(combined & ~int(Qt::KeyboardModifierMask),
                     Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask)));
}

bool CFileShow::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's Enter and digits count as the others.
    modifiers &= ~Qt::KeypadModifier;
    for (const KeyBinding &binding : keyTable()) {
        if (binding.key != key || binding.modifiers != modifiers)
            continue;
        // Refused keys are explained by the action itself (readyOrExplain).
        (this->*binding.run)();
        return true;
    }
    return false;
}

void CFileShow::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

bool CFileShow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_ui->lineEditPath) {
        if (key->key() != Qt::Key_Escape)
            return false;
        m_ui->lineEditPath->hide();
        activeView()->setFocus();
        return true;
    }
    // The views would eat Backspace for their keyboard search, and Enter and F2 for editing.
    if (watched == m_ui->listView || watched == m_ui->treeView)
        return handleKey(key->key(), key->modifiers());
    return QWidget::eventFilter(watched, event);
}
