#include "files/CFileShow.h"

#include "catalogue/DeviceIdentity.h"
#include "files/CDlgPopSendFiles.h"
#include "files/CPageTransfers.h"
#include "files/FileListModel.h"
#include "files/PageActions.h"
#include "files/PageConnection.h"
#include "files/PageFileViews.h"
#include "files/PageInfoLine.h"
#include "files/PageKeys.h"
#include "files/PageNavigation.h"
#include "files/PageSessionAnswers.h"
#include "files/PageTransferPanel.h"
#include "link/CDlgConnectDev.h"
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

const char kUploadVerifyKey[] = "upload_verify";

} // namespace

CFileShow::CFileShow(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CFileShow>()),
      m_session(new CBrowserSession(this)), m_model(new FileListModel(this))
{
    m_ui->setupUi(this);
    m_infoLine = new PageInfoLine(m_ui->labelInfo, this);
    m_views = std::make_unique<PageFileViews>(*m_ui, m_model);
    m_transferPanel = new PageTransferPanel(*this, m_session, *m_views, *m_infoLine);
    connect(m_transferPanel->batches(), &CPageTransfers::busyChanged, this,
            &CFileShow::transferringChanged);
    connect(m_transferPanel->popup(), &CDlgPopSendFiles::ReportStatus, this,
            &CFileShow::ReportStatus);
    m_connection = new PageConnection(*this, *m_infoLine, m_ui->connectDev, m_session);
    m_connection->setBatchRunning([this] { return isBusy(); });
    connect(m_ui->connectDev, &CDlgConnectDev::SendRet, this, &CFileShow::RecvFindIpRet);
    m_actions = new PageActions(
        *this, {*m_ui, m_session, *m_views, *m_infoLine, *m_transferPanel, *m_connection});
    m_navigation = std::make_unique<PageNavigation>(
        *this, PageNavigation::Parts{*m_ui, m_session, *m_views, *m_transferPanel, *m_connection});
    m_answers =
        new PageSessionAnswers(*this, {*m_ui, m_session, m_model, *m_views, *m_infoLine,
                                       *m_connection, *m_navigation, *m_actions, *m_transferPanel});
    setupViews();
    setupActions();
    setAcceptDrops(true);

    // The keys of a file's tools work wherever the page has the focus, and in this page only.
    for (QAction *action : {m_ui->actionEdit, m_ui->actionCompare, m_ui->actionOrigin}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
}

void CFileShow::setupViews()
{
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
    m_ui->lineEditPath->installEventFilter(this);
    PageNavigation *navigation = m_navigation.get();
    connect(m_ui->lineEditPath, &QLineEdit::returnPressed, this,
            [navigation] { navigation->takeTypedPath(); });

    m_views->showChosen();
}

void CFileShow::setupActions()
{
    // The shortcuts on the actions only label the menus: the keys are the page's own
    // (handleKey). Live, they would be ambiguous between the pages of one window.
    for (QAction *action : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        action->setShortcutContext(Qt::WidgetShortcut);
    PageTransferPanel *panel = m_transferPanel;
    connect(m_ui->actionUpload, &QAction::triggered, panel, &PageTransferPanel::chooseAndUpload);
    connect(m_ui->uploadButton, &QAbstractButton::clicked, panel,
            &PageTransferPanel::chooseAndUpload);
    connect(m_ui->actionPaste, &QAction::triggered, panel, &PageTransferPanel::paste);
    connect(m_ui->actionFileDownload, &QAction::triggered, panel,
            [panel] { panel->download(false); });
    connect(m_ui->actionDownopen, &QAction::triggered, panel, [panel] { panel->download(true); });
    const auto onAction = [this](QAction *action, PageKeys::Command command) {
        connect(action, &QAction::triggered, this, [this, command] { runCommand(int(command)); });
    };
    onAction(m_ui->actionUp, PageKeys::Command::Up);
    connect(m_ui->actionHome, &QAction::triggered, this, &CFileShow::on_homeButton_clicked);
    connect(m_ui->refreshButton, &QAbstractButton::clicked, this,
            [this] { runCommand(int(PageKeys::Command::Refresh)); });
    onAction(m_ui->actionRefresh, PageKeys::Command::Refresh);
    onAction(m_ui->actionBack, PageKeys::Command::Back);
    onAction(m_ui->actionForward, PageKeys::Command::Forward);
    onAction(m_ui->actionTypePath, PageKeys::Command::TypePath);
    onAction(m_ui->actionViewIcons, PageKeys::Command::Icons);
    onAction(m_ui->actionViewDetails, PageKeys::Command::Details);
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
    m_session->disconnect(m_answers);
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
    return m_session->isConnected() && !m_transferPanel->isBusy() && !m_session->isBusy();
}

bool CFileShow::readyOrExplain()
{
    if (ready())
        return true;
    const QString name = DeviceIdentity::shortName(m_dev);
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
    m_answers->deviceChangedElsewhere();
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
    m_navigation->listDirectory(path);
}

void CFileShow::keepAcrossListing(const QString &text)
{
    m_answers->keepAcrossListing(text);
}

void CFileShow::catalogueChanged()
{
    emit treeReloadRequested();
}

void CFileShow::libraryAddEnded(bool ok, const QString &text)
{
    emit libraryAddFinished(ok, text);
}

void CFileShow::toolRequested(bool compare, const QString &devicePath)
{
    if (compare)
        emit compareRequested(deviceAddress(), m_dev.udiskUid, devicePath);
    else
        emit editRequested(deviceAddress(), m_dev.udiskUid, devicePath);
}

void CFileShow::simulateReplug()
{
    if (!ready() || m_session->isReadOnly())
        return;
    if (MessageBox::question(this, tr("模拟插拔？"), tr("确定要插拔U盘吗？")) != QMessageBox::Yes)
        return;
    m_session->replug(false);
}

void CFileShow::RecvFindIpRet(int, const QString &address)
{
    m_session->setAddress(address);
    m_answers->deviceFound();
    m_navigation->deviceFound();
    m_transferPanel->startNext();
}

void CFileShow::ReportStatus(int code, int kind)
{
    m_transferPanel->batchEnded(code, kind);
    m_answers->batchEnded();
}

void CFileShow::sendFiles(const QStringList &files, const QString &deviceFolder)
{
    m_transferPanel->send(files, deviceFolder);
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

void CFileShow::on_listView_doubleClicked(const QModelIndex &index)
{
    m_navigation->enter(index);
}

void CFileShow::on_upButton_clicked()
{
    m_navigation->up();
}

void CFileShow::on_homeButton_clicked()
{
    m_navigation->home();
}

void CFileShow::on_listView_clicked(const QModelIndex &index)
{
    if (index.isValid())
        m_infoLine->describe(PageFileViews::itemOf(index));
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

void CFileShow::on_restartButton_clicked()
{
    simulateReplug();
}

void CFileShow::on_listView_customContextMenuRequested(const QPoint &pos)
{
    m_actions->showContextMenu(pos);
}

// Keys

QList<QKeySequence> CFileShow::windowKeys()
{
    return PageKeys::windowKeys();
}

bool CFileShow::runKey(const QKeySequence &key)
{
    PageKeys::Command command;
    if (!PageKeys::commandOf(key, &command))
        return false;
    runCommand(int(command));
    return true;
}

bool CFileShow::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    PageKeys::Command command;
    if (!PageKeys::commandOf(key, modifiers, &command))
        return false;
    // Refused keys are explained by the part that does them (readyOrExplain).
    runCommand(int(command));
    return true;
}

void CFileShow::runCommand(int command)
{
    using C = PageKeys::Command;
    switch (C(command)) {
    case C::Refresh:
        m_navigation->refresh();
        break;
    case C::Rename:
        m_actions->renameSelected();
        break;
    case C::Open:
        m_navigation->openCurrent();
        break;
    case C::Delete:
        m_actions->deleteSelected();
        break;
    case C::Up:
        m_navigation->up();
        break;
    case C::Back:
        m_navigation->back();
        break;
    case C::Forward:
        m_navigation->forward();
        break;
    case C::TypePath:
        m_navigation->showTypedPath();
        break;
    case C::Paste:
        m_transferPanel->paste();
        break;
    case C::Icons:
        m_views->chooseIcons();
        break;
    case C::Details:
        m_views->chooseDetails();
        break;
    }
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
        m_navigation->dropTypedPath();
        return true;
    }
    // The views would eat Backspace for their keyboard search, and Enter and F2 for editing.
    if (watched == m_ui->listView || watched == m_ui->treeView)
        return handleKey(key->key(), key->modifiers());
    return QWidget::eventFilter(watched, event);
}
