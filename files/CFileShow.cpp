/*
 * Holds the page for one device's files. It browses the device's folders through a CBrowserSession
 * and hands the views, actions, transfers, connection and info line to helper objects it builds
 * itself. The session's answers come back to slots here, which refill the model, the info line and
 * the history buttons. User commands first pass readyOrExplain, which refuses and says why while
 * the device is missing, a batch is running or the session awaits a reply. Keys are dispatched
 * from one table by the page instead of live shortcuts, and event filters route keys from the
 * views and the path box to it. After an exchange, a batch or a reconnection, the page asks the
 * transfer panel to start the next queued send.
 */
#include "files/CFileShow.h"

#include "catalogue/DeviceIdentity.h"
#include "files/CDlgPopSendFiles.h"
#include "files/FileListModel.h"
#include "files/PageActions.h"
#include "files/PageConnection.h"
#include "files/PageFileViews.h"
#include "files/PageInfoLine.h"
#include "files/PageMessages.h"
#include "files/PageTransferPanel.h"
#include "link/ResultCode.h"
#include "platform/MessageBox.h"
#include "platform/RegistrySettings.h"
#include "ui_CFileShow.h"

#include <QActionGroup>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

namespace {

// Registry value under the application key that holds the name of the upload verification mode.
const char kUploadVerifyKey[] = "upload_verify";

} // namespace

CFileShow::CFileShow(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CFileShow>()),
      m_session(new CBrowserSession(this)), m_model(new FileListModel(this))
{
    m_ui->setupUi(this);
    m_infoLine = new PageInfoLine(m_ui->labelInfo, this);
    // The transfer panel must exist before setupActions, which connects its actions to it.
    // m_actions and m_connection are built afterwards.
    m_transferPanel = new PageTransferPanel(*this, m_session);
    setupViews();
    setupActions();
    m_actions = new PageActions(*this);
    setAcceptDrops(true);

    // The keys of a file's tools work wherever the page has the focus, and in this page only.
    for (QAction *action : {m_ui->actionEdit, m_ui->actionCompare, m_ui->actionOrigin}) {
        // setupActions has already limited every direct child action to WidgetShortcut. These
        // three are given a wider context afterwards, so their keys stay live in the page and its
        // children.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }

    m_connection = new PageConnection(*this, m_ui->connectDev, m_session);

    connect(m_session, &CBrowserSession::listed, this, &CFileShow::showListing);
    connect(m_session, &CBrowserSession::listFailed, this, &CFileShow::onListFailed);
    connect(m_session, &CBrowserSession::written, this, &CFileShow::onWritten);
    connect(m_session, &CBrowserSession::replugged, this, &CFileShow::onReplugged);
    connect(m_session, &CBrowserSession::busyChanged, this, &CFileShow::onExchanging);
}

void CFileShow::setupViews()
{
    m_views = std::make_unique<PageFileViews>(*m_ui, m_model);
    // The line describes the row the keys or the mouse moved to (a row given the focus's
    // cursor without being chosen stays undescribed).
    connect(m_views->selection(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // m_describeCurrent is false while showListing restores a row, so the restore does
                // not replace the summary on the line.
                if (m_describeCurrent && m_views->selection()->isSelected(current))
                    m_infoLine->describe(PageFileViews::itemOf(current));
            });

    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_ui->listView),
                                    static_cast<QAbstractItemView *>(m_ui->treeView)}) {
        // Nothing is dragged out of the views and drops land on the page itself.
        view->setDragEnabled(false);
        view->setAcceptDrops(false);
        view->viewport()->setAcceptDrops(false);
        // The filter passes key presses to handleKey before the view can use them.
        view->installEventFilter(this);
    }
    connect(m_ui->treeView, &QTreeView::doubleClicked, this, &CFileShow::on_listView_doubleClicked);
    connect(m_ui->treeView, &QTreeView::clicked, this, &CFileShow::on_listView_clicked);
    connect(m_ui->treeView, &QTreeView::customContextMenuRequested, this,
            &CFileShow::on_listView_customContextMenuRequested);
    // The filter lets Escape close the path box.
    m_ui->lineEditPath->installEventFilter(this);
    connect(m_ui->lineEditPath, &QLineEdit::returnPressed, this, &CFileShow::takeTypedPath);

    m_views->showChosen();
}

void CFileShow::setupActions()
{
    // The shortcuts on the actions only label the menus: the keys are the page's own
    // (handleKey). Live, they would be ambiguous between the pages of one window.
    for (QAction *action : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        action->setShortcutContext(Qt::WidgetShortcut);
    connect(m_ui->actionUp, &QAction::triggered, this, &CFileShow::on_upButton_clicked);
    PageTransferPanel *panel = m_transferPanel;
    connect(m_ui->actionUpload, &QAction::triggered, panel, &PageTransferPanel::chooseAndUpload);
    connect(m_ui->uploadButton, &QAbstractButton::clicked, panel,
            &PageTransferPanel::chooseAndUpload);
    connect(m_ui->actionPaste, &QAction::triggered, panel, &PageTransferPanel::paste);
    // The two download actions differ only in the flag passed to download. A double-click passes
    // opensAfterDownload() instead.
    connect(m_ui->actionFileDownload, &QAction::triggered, panel,
            [panel] { panel->download(false); });
    connect(m_ui->actionDownopen, &QAction::triggered, panel, [panel] { panel->download(true); });
    connect(m_ui->actionHome, &QAction::triggered, this, &CFileShow::on_homeButton_clicked);
    connect(m_ui->refreshButton, &QAbstractButton::clicked, this, &CFileShow::refresh);
    connect(m_ui->actionRefresh, &QAction::triggered, this, &CFileShow::refresh);
    connect(m_ui->actionBack, &QAction::triggered, this, &CFileShow::goBack);
    connect(m_ui->actionForward, &QAction::triggered, this, &CFileShow::goForward);
    connect(m_ui->actionTypePath, &QAction::triggered, this, &CFileShow::showTypedPath);
    connect(m_ui->actionViewIcons, &QAction::triggered, this, &CFileShow::showIcons);
    connect(m_ui->actionViewDetails, &QAction::triggered, this, &CFileShow::showDetails);
    // QActionGroup is exclusive by default, so exactly one sort key, one direction and one view
    // stays checked in each group.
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
    // disconnect comes before cancel, so nothing the session sends while stopping reaches this
    // page.
    m_session->cancel();
    delete m_transferPanel;
    m_transferPanel = nullptr;
    delete m_connection;
    m_connection = nullptr;
}

void CFileShow::setDevice(const UdiskDevDef &record)
{
    m_dev = record;
    m_transferPanel->setDevice(m_dev);
    m_session->setDeviceCode(m_dev.udiskUid);
    // Only kind 1 is offered the box; wantedMode applies the same rule.
    m_ui->whileMachiningBox->setVisible(m_dev.devKind == 1);
    m_session->sortKeys().load(m_dev.regPath);

    m_connection->start(m_dev);
    // Unknown words (a later version's) leave the default.
    UploadVerifier::modeFromName(
        RegistrySettings::openApplicationKey()->value(QLatin1String(kUploadVerifyKey)).toString(),
        &m_verifyMode);
}

void CFileShow::setLibraryFolder(const QString &folder)
{
    m_actions->setLibraryFolder(folder);
}

void CFileShow::setVerifyMode(UploadVerifier::Mode mode)
{
    // Saved by name; setDevice reads the name back through modeFromName.
    m_verifyMode = mode;
    RegistrySettings::openApplicationKey()->setValue(QLatin1String(kUploadVerifyKey),
                                                     UploadVerifier::modeName(mode));
}

void CFileShow::setDeviceName(const QString &name)
{
    m_dev.name = name;
    m_transferPanel->setDevice(m_dev);
}

bool CFileShow::openShortcut(const UdiskDevDef &record)
{
    // Any record of this device returns true, but only a shortcut opens a folder. The folder's
    // path is rebuilt from the record's scPath.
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
    // Empty unless the session is read-only, that is, showing another device's files.
    return m_session->isReadOnly() ? m_connection->otherDeviceCode() : QString();
}

CDlgPopSendFiles *CFileShow::popup() const
{
    return m_transferPanel->popup();
}

bool CFileShow::isBusy() const
{
    return m_transferPanel->isBusy();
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
    // The page can act only when all three hold: connected, no batch in the transfer panel, and no
    // session exchange under way.
    return m_session->isConnected() && !m_transferPanel->isBusy() && !m_session->isBusy();
}

bool CFileShow::readyOrExplain()
{
    if (ready())
        return true;
    const QString name = DeviceIdentity::shortName(m_dev);
    // The transfer is reported first, then a pending reply, then a missing device. Only the last
    // is marked with sayDeviceMissing, which RecvFindIpRet checks to replace it once the address
    // is found.
    if (m_transferPanel->isBusy())
        m_infoLine->say(tr("正在传输文件，请等传输结束（或在传输面板上取消）后再操作。"),
                        PageInfoLine::Tone::Error);
    else if (m_session->isBusy())
        m_infoLine->say(tr("正在等待设备[%1]回应，请稍候…").arg(name));
    else {
        // Replaced once the device is found.
        m_infoLine->sayDeviceMissing(tr("设备[%1]尚未连接，找到设备后才能操作。").arg(name));
    }
    return false;
}

bool CFileShow::writableOrExplain()
{
    if (!readyOrExplain())
        return false;
    // A read-only session shows another device's files and refuses every change.
    if (!m_session->isReadOnly())
        return true;
    m_infoLine->say(tr("这些是 %1 的文件，只供查看：不能写入、删除、传输或编辑。")
                        .arg(m_connection->otherDeviceCode()),
                    PageInfoLine::Tone::Error);
    return false;
}

QString CFileShow::infoText() const
{
    return m_infoLine->plainText();
}

QAbstractItemView *CFileShow::activeView() const
{
    return m_views->active();
}

void CFileShow::focusFiles()
{
    activeView()->setFocus(Qt::OtherFocusReason);
}

bool CFileShow::showsDetails() const
{
    return m_views->showsDetails();
}

void CFileShow::setShowsDetails(bool details)
{
    m_views->setShowsDetails(details);
}

void CFileShow::showIcons()
{
    m_views->chooseIcons();
}

void CFileShow::showDetails()
{
    m_views->chooseDetails();
}

bool CFileShow::hasRunningWork() const
{
    return m_transferPanel->hasWork();
}

void CFileShow::stopWork()
{
    m_transferPanel->stop();
}

void CFileShow::deviceChangedElsewhere()
{
    // While busy, a refresh is deferred through m_stale, but only when connected. onExchanging and
    // ReportStatus run it once the page is ready. A disconnected page lists again when it
    // reconnects.
    if (!ready()) {
        m_stale = m_session->isConnected();
        return;
    }
    // A quiet listing reports a failure on the info line instead of in a box.
    m_quietListing = true;
    m_session->refresh();
}

int CFileShow::wantedMode() const
{
    // Kinds 3 and 5 give -1. Otherwise the result is 1 only for kind 1 with the box checked, and 0
    // in every other case.
    if (m_dev.devKind == 3 || m_dev.devKind == 5)
        return -1;
    // The box is only offered for kind 1; a state left on it must not count for others.
    return m_dev.devKind == 1 && m_ui->whileMachiningBox->isChecked() ? 1 : 0;
}

void CFileShow::listDirectory(const QString &path)
{
    if (!m_session->isConnected()) {
        // The path waits in m_waitingPath until RecvFindIpRet opens it after the device is found.
        m_waitingPath = path;
        m_connection->checkAgain();
        return;
    }
    m_session->openPath(path);
}

// Answers of the session

void CFileShow::showListing()
{
    // A listing arrived, so neither the root fallback nor the quiet mode applies any longer.
    m_rootIfListingFails = false;
    m_quietListing = false;
    // A folder listed again (F5, a change elsewhere, an edit uploaded) keeps its current row.
    const bool again = m_shownPath == m_session->currentPath();
    m_shownPath = m_session->currentPath();
    const QString kept = again ? PageFileViews::itemOf(m_views->currentRow()).name : QString();
    // One reset for the whole folder: the view lays it out once.
    m_model->setItems(m_session->items());
    m_views->lookUpLibrary(m_actions->libraryFolder(),
                           m_session->isReadOnly() ? m_connection->otherDeviceCode()
                                                   : m_dev.udiskUid,
                           m_session->items());
    m_connection->showFolder(m_session->currentPath());
    m_ui->actionBack->setEnabled(m_session->history().canGoBack());
    m_ui->actionForward->setEnabled(m_session->history().canGoForward());
    // The line described something of the folder before; only a batch's summary stays.
    m_infoLine->say(m_pendingInfo, PageInfoLine::Tone::Done);
    const int row = kept.isEmpty() ? -1 : m_model->rowOf(kept);
    if (row >= 0) {
        // While a batch summary is shown, restoring the row must not overwrite it with a
        // description.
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
    // Any failed listing may mean the device was lost, so the connection strip checks again.
    m_connection->checkIfLost();
    if (ResultCode::isSilence(result)) {
        showSilent();
    } else if (quiet) {
        m_infoLine->say(ResultCode::text(result), PageInfoLine::Tone::Error);
    } else {
        PageMessages::listFailed(this, result);
    }
    // Used only after a first connection tried a shortcut's folder. The root is opened at most
    // once, and only while still connected.
    if (m_rootIfListingFails && m_session->isConnected()) {
        m_rootIfListingFails = false;
        goHome();
    }
}

void CFileShow::showSilent()
{
    // On this device's own page, whichever tab is in front: no box over another tab.
    m_infoLine->sayDeviceMissing(
        tr("设备[%1]没有响应…正在重新查找设备。请检查设备的电源和网络；找到后按F5刷新。")
            .arg(DeviceIdentity::shortName(m_dev)));
}

void CFileShow::onWritten(const CBrowserSession::WriteResult &result)
{
    // A failed mode change is judged before the write's own result.
    const Result &failure = result.modeFailed() ? result.modeResult : result.result;
    if (ResultCode::isSilence(failure)) {
        m_connection->checkIfLost();
        showSilent();
        return;
    }
    m_actions->written(result);
    PageMessages::writeFailed(this, result);
}

void CFileShow::onExchanging(bool running)
{
    if (running) {
        setCursor(Qt::BusyCursor);
        m_infoLine->exchangeStarted(
            tr("正在等待设备[%1]回应，请稍候…").arg(DeviceIdentity::shortName(m_dev)));
        return;
    }
    unsetCursor();
    m_infoLine->exchangeEnded();
    // A deferred refresh takes precedence, and this call then returns without starting the next
    // send.
    if (m_stale && ready()) {
        m_stale = false;
        deviceChangedElsewhere();
        return;
    }
    startNextSend();
}

void CFileShow::simulateReplug()
{
    // Not offered for another device's files or while the page is not ready.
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
    // A busy device on an unforced replug is offered a forced one. A failure of the forced replug
    // shows the general message.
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
    // The int is not used; only the address is taken.
    m_session->setAddress(address);
    if (m_infoLine->saysDeviceMissing())
        m_infoLine->say(tr("已重新找到设备[%1]。按F5刷新。").arg(DeviceIdentity::shortName(m_dev)));
    // The waiting path is taken and cleared before use, so it is opened only once.
    const QString waiting = m_waitingPath;
    m_waitingPath.clear();
    // On the first connection the root is shown when no folder was waiting. Otherwise the waiting
    // folder is opened, with the root as a fallback if listing it fails.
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
    m_transferPanel->batchEnded(code, kind);
    // A change noticed during the batch is listed now that the batch has ended.
    if (m_stale && ready()) {
        m_stale = false;
        deviceChangedElsewhere();
    }
    startNextSend();
}

void CFileShow::sendFiles(const QStringList &files, const QString &deviceFolder)
{
    m_transferPanel->send(files, deviceFolder);
}

// Called after each exchange, batch and reconnection, so queued sends go out as soon as the page
// is free.
void CFileShow::startNextSend()
{
    m_transferPanel->startNext();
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

// Navigation

void CFileShow::on_listView_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid() || !readyOrExplain())
        return;
    // A folder opens; a file is downloaded, and the opensAfterDownload setting is passed on.
    const ItemDef item = PageFileViews::itemOf(index);
    if (item.isDir)
        m_session->openFolder(item);
    else
        m_transferPanel->download(m_transferPanel->opensAfterDownload());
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
    // Enter acts like a double-click on the current row.
    const QModelIndex index = m_views->currentRow();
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
    // The box is hidden and the focus returned even when the path is then refused.
    QString path = m_ui->lineEditPath->text().trimmed();
    m_ui->lineEditPath->hide();
    activeView()->setFocus();
    if (path.isEmpty() || !readyOrExplain())
        return;
    // Typed the way Windows writes paths, or without the leading "/".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For example, "prog\sub" becomes "/prog/sub".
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
    // The transfer panel is dismissed before the root is listed.
    m_transferPanel->dismiss();
    m_session->goHome();
}

void CFileShow::refresh()
{
    if (readyOrExplain())
        m_session->refresh();
}

void CFileShow::on_listView_clicked(const QModelIndex &index)
{
    if (index.isValid())
        m_infoLine->describe(PageFileViews::itemOf(index));
}

void CFileShow::paste()
{
    m_transferPanel->paste();
}

void CFileShow::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_transferPanel->acceptsDrag(event->mimeData()))
        event->acceptProposedAction();
}

void CFileShow::dropEvent(QDropEvent *event)
{
    if (m_transferPanel->drop(event->mimeData()))
        event->acceptProposedAction();
}

// Changes to the device's storage

void CFileShow::on_restartButton_clicked()
{
    simulateReplug();
}

// Context menu and keys

void CFileShow::renameSelected()
{
    m_actions->renameSelected();
}

void CFileShow::deleteSelected()
{
    m_actions->deleteSelected();
}

void CFileShow::on_listView_customContextMenuRequested(const QPoint &pos)
{
    m_actions->showContextMenu(pos);
}

const QVector<CFileShow::KeyBinding> &CFileShow::keyTable()
{
    // Built once. windowWide marks the keys offered to the window through windowKeys; the others
    // work only inside the page.
    static const QVector<KeyBinding> table{
        {Qt::Key_F5, Qt::NoModifier, &CFileShow::refresh, true},
        {Qt::Key_F2, Qt::NoModifier, &CFileShow::renameSelected, false},
        {Qt::Key_Return, Qt::NoModifier, &CFileShow::openCurrent, false},
        {Qt::Key_Enter, Qt::NoModifier, &CFileShow::openCurrent, false},
        {Qt::Key_Delete, Qt::NoModifier, &CFileShow::deleteSelected, false},
        {Qt::Key_Backspace, Qt::NoModifier, &CFileShow::on_upButton_clicked, false},
        {Qt::Key_Up, Qt::AltModifier, &CFileShow::on_upButton_clicked, true},
        {Qt::Key_Left, Qt::AltModifier, &CFileShow::goBack, true},
        {Qt::Key_Right, Qt::AltModifier, &CFileShow::goForward, true},
        {Qt::Key_L, Qt::ControlModifier, &CFileShow::showTypedPath, true},
        {Qt::Key_V, Qt::ControlModifier, &CFileShow::paste, false},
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
    // Only the first key of a sequence counts. For example, Alt+Left splits into Qt::Key_Left and
    // Qt::AltModifier.
    const int combined = key[0];
    return handleKey(combined & ~int(Qt::KeyboardModifierMask),
                     Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask)));
}

bool CFileShow::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's Enter and digits count as the others.
    modifiers &= ~Qt::KeypadModifier;
    for (const KeyBinding &binding : keyTable()) {
        // The modifiers must match exactly, so Ctrl+Shift+L does not run Ctrl+L. The first match
        // wins.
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
        // Only Escape is taken from the path box; Return reaches it and triggers returnPressed.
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
