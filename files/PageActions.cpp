/*
 * Carries out what a browser page's menu entries, tool buttons and context menu ask for, each
 * first checked against the page's state through PageHost: ready, or writable and not a read-only
 * view of another device. The selection comes from PageFileViews, dialogs and menus run through
 * the host, and changes to the device go to the CBrowserSession with the host's wanted mode.
 * Library adds run one at a time on the MachineCopyCollector, whose outcome reaches both the
 * information line and the host. A failed rename's typed name survives only if the page passes
 * each finished write to written().
 */
#include "files/PageActions.h"

#include "admin/CDlgDevProperty.h"
#include "admin/CDlgFastUpdate.h"
#include "catalogue/CDlgFav.h"
#include "catalogue/CDlgRename.h"
#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/DeviceIdentity.h"
#include "files/CDlgFileInfo.h"
#include "files/CDlgNewFolder.h"
#include "files/CDlgOrigin.h"
#include "files/CPageMenu.h"
#include "files/PageConnection.h"
#include "files/PageFileViews.h"
#include "files/PageHost.h"
#include "files/PageInfoLine.h"
#include "files/PageMessages.h"
#include "files/PageTransferPanel.h"
#include "files/UploadSources.h"
#include "library/ContentStore.h"
#include "library/MachineCopyCollector.h"
#include "library/ProgramLibrary.h"
#include "platform/MessageBox.h"
#include "platform/TerminalText.h"
#include "store/DatabaseWorker.h"
#include "ui_CFileShow.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>

// The page widget is the QObject parent, so these actions live as long as the page; the collector
// is a child of this object. The library folder starts at the program library's default until
// setLibraryFolder changes it.
PageActions::PageActions(PageHost &host, const Parts &parts)
    : QObject(host.pageWidget()), m_host(host), m_ui(parts.ui), m_session(parts.session),
      m_views(parts.views), m_infoLine(parts.infoLine), m_transferPanel(parts.transferPanel),
      m_connection(parts.connection), m_collector(new MachineCopyCollector(this)),
      m_libraryFolder(ProgramLibrary::defaultFolder())
{
    // Each finished add is reported twice: on the page's information line, coloured by its
    // success, and to the host for the rest of the window.
    connect(m_collector, &MachineCopyCollector::finished, this,
            [this](const MachineCopyCollector::Outcome &outcome) {
                m_infoLine.say(outcome.text,
                               outcome.ok ? PageInfoLine::Tone::Done : PageInfoLine::Tone::Error);
                m_host.libraryAddEnded(outcome.ok, outcome.text);
            });
    connectActions();
}

void PageActions::connectActions()
{
    Ui::CFileShow &ui = m_ui;
    // Connects an action's triggered signal to a member of this class taking no arguments.
    const auto on = [this](QAction *action, void (PageActions::*run)()) {
        connect(action, &QAction::triggered, this, run);
    };
    on(ui.actionFileDelete, &PageActions::deleteSelected);
    on(ui.actionReName, &PageActions::renameSelected);
    on(ui.actionAddFolder, &PageActions::addFolder);
    on(ui.actionFileInfo, &PageActions::showFileInfo);
    on(ui.actionOrigin, &PageActions::showOrigin);
    on(ui.actionAddToLibrary, &PageActions::addToLibrary);
    on(ui.actionEdit, &PageActions::askToEdit);
    on(ui.actionCompare, &PageActions::askToCompare);
    on(ui.actionThisDevProperty, &PageActions::openDeviceProperties);
    on(ui.actionOpendownLoadDir, &PageActions::openDownloadFolder);
    on(ui.actionShortcut, &PageActions::addShortcut);
    connect(ui.addShortcutButton, &QAbstractButton::clicked, this, &PageActions::addShortcut);
    connect(ui.deviceSettingsButton, &QAbstractButton::clicked, this,
            &PageActions::openDeviceSettings);
    connect(ui.firmwareButton, &QAbstractButton::clicked, this, &PageActions::openFirmwareDialog);

    const auto verify = [this](QAction *action, UploadVerifier::Mode mode) {
        // The mode is captured by value, so each of the three actions sets its own fixed mode on
        // the host.
        connect(action, &QAction::triggered, this, [this, mode] { m_host.setVerifyMode(mode); });
    };
    verify(ui.actionVerifyNone, UploadVerifier::Mode::None);
    verify(ui.actionVerifySize, UploadVerifier::Mode::Size);
    verify(ui.actionVerifyContent, UploadVerifier::Mode::Content);

    // Choosing the value already in force neither writes nor lists again.
    const auto sort = [this](QAction *action, CSortKeys::Key key, bool value) {
        connect(action, &QAction::triggered, this, [this, key, value] {
            // The key is stored even when the page is not ready. The listing is only refreshed
            // when readyOrExplain agrees; otherwise it shows its reason and the new order waits
            // for the next listing.
            if (m_session->sortKeys().choose(key, value) && m_host.readyOrExplain())
                m_session->refresh();
        });
    };
    // Name and date order are the two values of the one ByName key: by date is ByName set to
    // false.
    sort(ui.actionSortByName, CSortKeys::Key::ByName, true);
    sort(ui.actionSortByDate, CSortKeys::Key::ByName, false);
    // Up and down are likewise the Ascending key set to true or false.
    sort(ui.actionSortUp, CSortKeys::Key::Ascending, true);
    sort(ui.actionSortDown, CSortKeys::Key::Ascending, false);
}

void PageActions::showContextMenu(const QPoint &pos)
{
    // A page that is not ready shows no menu at all, only the reason on the information line.
    if (!m_host.readyOrExplain())
        return;
    QMenu menu(m_host.pageWidget());
    const CPageMenu builder(m_ui);
    // A click on a row gets the row menu; a click on empty space gets the menu for the folder
    // itself.
    if (m_views.active()->indexAt(pos).isValid()) {
        const QList<ItemDef> items = m_views.selectedItems();
        // The single-file flag is true only when exactly one record is selected and it is not a
        // folder; the count given is of selected rows.
        builder.fillForRows(menu, m_views.selectedCount(),
                            items.size() == 1 && !items.first().isDir);
    } else {
        const CBrowserSession &session = *m_session;
        CPageMenu::SpaceState state;
        // The paste entry depends on whether the clipboard holds a URI list.
        state.clipboardHasFiles = UploadSources::hasUriList(QApplication::clipboard()->mimeData());
        state.downloadDirExists = m_transferPanel.downloadFolderExists();
        state.canGoBack = session.history().canGoBack();
        state.canGoForward = session.history().canGoForward();
        state.verify = m_host.verifyMode();
        builder.fillForSpace(menu, m_session->sortKeys(), state);
    }
    // pos is in the view's coordinates and only picks the row; the menu opens at the cursor's
    // global position.
    m_host.runMenu(menu, QCursor::pos());
}

// Changes to the device's storage

QString PageActions::deleteQuestion(const QList<ItemDef> &items) const
{
    // The user confirms what goes and from where: a second page of another device may
    // look the same.
    const QString device = DeviceIdentity::text(m_host.device(), m_host.deviceAddress());
    const QString undo = tr("删除后不可恢复。");
    // A single entry is named in full, with a different question for a folder because all of its
    // contents go with it.
    if (items.size() == 1) {
        const ItemDef &item = items.first();
        const QString name = TerminalText::shown(item.name);
        return (item.isDir ? tr("要从 %1 删除文件夹“%2”及其中的全部内容吗？").arg(device, name)
                           : tr("要从 %1 删除“%2”吗？").arg(device, name)) +
               QLatin1Char('\n') + undo;
    }
    // At most eight names are listed, and folders get a trailing slash. Example: with 11 items,
    // the first 8 names are shown, followed by a line counting the 3 others.
    constexpr int kNamesShown = 8;
    QStringList names;
    for (int i = 0; i < items.size() && i < kNamesShown; ++i)
        names.append(TerminalText::shown(items.at(i).name) +
                     (items.at(i).isDir ? QStringLiteral("/") : QString()));
    if (items.size() > kNamesShown)
        names.append(tr("……另有%1个").arg(items.size() - kNamesShown));
    // The device is filled into %1 first and the count into %2 afterwards, then the listed names
    // and the warning that deletion cannot be undone.
    return tr("要从 %1 删除这%2个文件或文件夹吗？").arg(device).arg(items.size()) +
           QLatin1Char('\n') + names.join(QLatin1Char('\n')) + QLatin1Char('\n') + undo;
}

void PageActions::deleteSelected()
{
    // Nothing happens when no row is selected; when the page is not writable, writableOrExplain
    // shows the reason.
    if (!m_host.writableOrExplain() || m_views.selectedCount() == 0)
        return;
    const QList<ItemDef> items = m_views.selectedItems();
    // Rows can be selected and still yield no record, because selectedItems drops rows without a
    // name.
    if (items.isEmpty()) {
        PageMessages::badSelection(m_host.pageWidget());
        return;
    }
    // No is both the default button and the escape answer, so only an explicit click on delete
    // goes on.
    if (MessageBox::ask(m_host.pageWidget(), tr("操作需要被确认"), deleteQuestion(items),
                        {{QMessageBox::Yes, tr("删除")}, {QMessageBox::No, tr("取消")}},
                        QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The session performs the removal; wantedMode is -1 when the device kind needs no mode first.
    m_session->remove(items, m_host.wantedMode());
}

void PageActions::renameSelected()
{
    // A rename needs exactly one selected row.
    if (!m_host.writableOrExplain() || m_views.selectedCount() != 1)
        return;
    const QList<ItemDef> items = m_views.selectedItems();
    if (items.isEmpty())
        return;
    const ItemDef item = items.first();
    CDlgRename dialog(m_host.pageWidget());
    dialog.setWindowTitle(tr("重命名"));
    // A folder's whole name is preselected; for a file only the base name is.
    dialog.setName(item.name,
                   item.isDir ? CDlgRename::Selection::Whole : CDlgRename::Selection::BaseName);
    // A name the device refused comes back to be corrected, not typed again.
    if (m_renameTry.first == item.devicePath())
        dialog.setRetry(m_renameTry.second);
    // Cleared before the dialog runs, so a cancelled retry does not come back a second time.
    m_renameTry = {};
    if (m_host.runDialog(dialog) != QDialog::Accepted)
        return;
    const QString newName = dialog.name();
    // An empty or unchanged name sends nothing and keeps no retry.
    if (newName.isEmpty() || newName == item.name)
        return;
    // Stored before the request goes out. Example: renaming a.txt to b:txt is refused; written()
    // then keeps the pair, and the next rename of a.txt opens with b:txt to correct.
    m_renameTry = {item.devicePath(), newName};
    m_session->rename(item, newName, m_host.wantedMode());
}

void PageActions::written(const CBrowserSession::WriteResult &result)
{
    // Any other kind of write, or a rename that succeeded, drops the kept name; only a failed
    // rename keeps it.
    if (result.write != CBrowserSession::Write::Rename || result.ok())
        m_renameTry = {};
}

void PageActions::addFolder()
{
    if (!m_host.writableOrExplain())
        return;
    CDlgNewFolder dialog(m_host.pageWidget());
    // A cancelled dialog or an empty name creates nothing.
    if (m_host.runDialog(dialog) != QDialog::Accepted || dialog.folderName().isEmpty())
        return;
    m_session->makeFolder(dialog.folderName(), m_host.wantedMode());
}

// One file's tools

void PageActions::showFileInfo()
{
    // Uses the current row rather than the selection, so a single entry is shown even when several
    // rows are selected.
    const QModelIndex index = m_views.currentRow();
    if (!index.isValid()) {
        PageMessages::badSelection(m_host.pageWidget());
        return;
    }
    // Size is passed as qint64; the final flag is true for files and false for folders.
    const ItemDef item = PageFileViews::itemOf(index);
    CDlgFileInfo dialog(m_host.pageWidget());
    dialog.setEntry(item.name, item.dirPath, qint64(item.size), !item.isDir);
    m_host.runDialog(dialog);
}

bool PageActions::oneSelectedFile(ItemDef *file) const
{
    const QList<ItemDef> items = m_views.selectedItems();
    // Refuses without explaining, using ready() rather than readyOrExplain. A read-only view of
    // another device is refused too, and *file is left untouched on refusal.
    if (!m_host.ready() || m_session->isReadOnly() || items.size() != 1 || items.first().isDir)
        return false;
    *file = items.first();
    return true;
}

void PageActions::showOrigin()
{
    ItemDef file;
    if (!oneSelectedFile(&file))
        return;
    // The dialog's own worker reads the copy back; the page stays usable meanwhile.
    CDlgOrigin dialog(m_host.deviceAddress(), file.devicePath(), m_host.pageWidget());
    m_host.runDialog(dialog);
}

void PageActions::addToLibrary()
{
    // Only reads the device: allowed on another device's files viewed read-only as well.
    if (!m_host.readyOrExplain())
        return;
    const QList<ItemDef> items = m_views.selectedItems();
    // Any selection other than exactly one row is refused with the bad-selection message.
    if (items.size() != 1) {
        PageMessages::badSelection(m_host.pageWidget());
        return;
    }
    const ItemDef item = items.first();
    PageInfoLine &info = m_infoLine;
    if (item.isDir) {
        info.say(tr("%1 是文件夹：只有文件能添加到程序库。").arg(item.name),
                 PageInfoLine::Tone::Error);
        return;
    }
    // Refused before a byte moves: the library would refuse it once read.
    if (qint64(item.size) > ContentStore::kMaxBytes) {
        info.say(LibraryError(LibraryError::FileTooLarge, {item.devicePath()}).text(),
                 PageInfoLine::Tone::Error);
        return;
    }
    // Only one add runs at a time; a second request is turned away rather than queued.
    if (m_collector->isRunning()) {
        info.say(tr("上一个文件还在添加到程序库，请稍候。"));
        return;
    }
    info.say(tr("正在读取 %1，添加到程序库…").arg(item.name));
    // In a read-only view the file is filed under the other device's code, not the page's own.
    const QString code =
        m_session->isReadOnly() ? m_connection.otherDeviceCode() : m_host.device().udiskUid;
    m_collector->start(m_libraryFolder, m_host.deviceAddress(), code, item.devicePath());
}

void PageActions::askToEdit()
{
    ItemDef file;
    if (oneSelectedFile(&file))
        m_host.toolRequested(false, file.devicePath());
}

void PageActions::askToCompare()
{
    ItemDef file;
    if (oneSelectedFile(&file))
        m_host.toolRequested(true, file.devicePath());
}

// The shortcut and the device's dialogs

void PageActions::addShortcut()
{
    const CBrowserSession &session = *m_session;
    // writableOrExplain is called here only for its explanation; its result is not needed because
    // the answer is already no.
    if (!session.isConnected() || session.isReadOnly()) {
        m_host.writableOrExplain();
        return;
    }
    CDlgFav dialog(m_host.pageWidget());
    dialog.m_name = tr("新建快捷方式");
    dialog.m_path = session.currentPath();
    // Called with true before the dialog runs, and with false after it is accepted, before m_path
    // and m_name are read.
    dialog.transferData(true);
    if (m_host.runDialog(dialog) != QDialog::Accepted)
        return;
    dialog.transferData(false);
    PageHost *host = &m_host;
    DatabaseWorker::of(CatalogueStore::database())
        ->post(
            host->pageWidget(),
            [device = m_host.device(), path = dialog.m_path, name = dialog.m_name] {
                return CUdiskMgr().saveShortcut(device, path, name);
            },
            [host](bool) { host->catalogueChanged(); });
}

void PageActions::openPropertyDialog()
{
    CDlgDevProperty dialog(m_host.pageWidget());
    // The dialog gets the device record and the address before it loads from that address.
    dialog.setDevice(m_host.device(), m_host.deviceAddress());
    dialog.loadDevice(m_host.deviceAddress());
    m_host.runDialog(dialog);
}

void PageActions::openDeviceSettings()
{
    // Device settings require a writable page.
    if (m_host.writableOrExplain())
        openPropertyDialog();
}

void PageActions::openDeviceProperties()
{
    // Only a read-only view asks writableOrExplain; on the page's own device the properties open
    // without any readiness check.
    if (m_session->isReadOnly() && !m_host.writableOrExplain())
        return;
    openPropertyDialog();
}

void PageActions::openFirmwareDialog()
{
    if (!m_host.writableOrExplain())
        return;
    CDlgFastUpdate dialog(m_host.pageWidget());
    // The firmware dialog is given the same identity text as the delete question, the device's
    // U-code, its address and its kind.
    dialog.setDeviceIdentity(DeviceIdentity::text(m_host.device(), m_host.deviceAddress()));
    dialog.setDeviceCode(m_host.device().udiskUid);
    dialog.prepare(m_host.deviceAddress(), m_host.device().devKind);
    m_host.runDialog(dialog);
}

void PageActions::openDownloadFolder()
{
    // When the download folder does not exist, nothing opens and no message is shown.
    if (m_transferPanel.downloadFolderExists())
        m_host.openLocalFolder(m_transferPanel.downloadFolder());
}
