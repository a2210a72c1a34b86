/*
 * Shows the device catalogue as a tree with a device group and a shortcut group, and turns
 * context-menu actions into catalogue changes or signals. Reads and changes run as DatabaseWorker
 * jobs, each with its own CUdiskMgr, and each successful change is followed by a fresh read. Each
 * read's answer goes through showCatalogue, which rebuilds the tree only when a fingerprint of
 * what it shows differs from the last build. Sort order and UID hiding persist in QSettings and
 * redraw from the last read without reading again. When a plant database is configured, a timer
 * and application activation trigger background reads, and a read-only answer disables the actions
 * that would write the catalogue.
 */
#include "catalogue/CLeftDlg.h"

#include "platform/TerminalText.h"

#include "catalogue/CDlgRename.h"
#include "catalogue/CUdiskMgr.h"
#include "catalogue/CUdiskType.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/DeviceIdentity.h"
#include "catalogue/DevicePage.h"
#include "platform/MessageBox.h"
#include "store/DatabaseWorker.h"
#include "store/PlantDatabase.h"
#include "ui_CLeftDlg.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>

namespace {

const char kTreeStyle[] =
    "QTreeView {font:75 16px;border: 1px solid rgb(50, 50, 50);background-color: rgb(57, 58, "
    "60);}QTreeView::item { height: 30px;color: white;border: none;background-color: "
    "transparent;}QTreeView::item:hover, QTreeView::branch:hover { background-color: rgba(255, "
    "255, 255, 40);}QTreeView::item:selected, QTreeView::branch:selected {background-color: "
    "rgb(0, 160, 230);}QTreeView::branch { background-color: "
    "transparent;}QTreeView::branch:open:has-children {image: "
    "url(:/ico/d);}QTreeView::branch:closed:has-children {image: url(:/ico/r);}QTreeView "
    "{show-decoration-selected: 1;}";

// Used by both the display button's menu and the context menu.
const char kMenuStyle[] =
    "QMenu{color:#E8E8E8;background:#4D4D4D;margin:2px;font: 75 12pt;}                    "
    "QMenu::item{padding:3px 20px 3px 20px;}                    "
    "QMenu::indicator{width:13px;height:13px;}                    "
    "QMenu::item:selected{color:#E8E8E8;border:0px solid #575757;background:#1E90FF;}          "
    "          QMenu::separator{height:1px;background:#757575;}";

// How often the tree looks for what other PCs changed in the plant database.
constexpr int kPlantRefreshMs = 15000;

// What of a device or shortcut the tree shows.
QString shownFields(const UdiskDevDef &record)
{
    // One entry of the fingerprint that showCatalogue compares. The 0x1f separator keeps the
    // fields apart, so "ab"+"c" and "a"+"bc" give different entries. A field not listed here
    // changes the tree only through the order it causes.
    return QStringList{record.uid,
                       record.name,
                       record.udiskUid,
                       record.ip,
                       record.scPath,
                       record.scFile,
                       QString::number(record.devKind)}
        .join(QLatin1Char('\x1f'));
}

QStandardItem *deviceItem(const UdiskDevDef &record, const QString &label)
{
    // The whole record rides on the item under UdiskDevDef::Role; currentRecord, clicks,
    // selectDevice and the rebuild's reselection all read it back from there.
    auto *item =
        new QStandardItem(QIcon(udiskTypeIconPath(record.devKind)), TerminalText::shown(label));
    item->setData(QVariant::fromValue(record), UdiskDevDef::Role);
    item->setEditable(false);
    return item;
}

} // namespace

CLeftDlg::CLeftDlg(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::CLeftDlg>())
{
    m_ui->setupUi(this);
    // The model is owned by this widget and cleared, not replaced, on every rebuild.
    m_model = new QStandardItemModel(this);
    m_ui->treeView->setModel(m_model);
    m_ui->treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_ui->treeView->setHeaderHidden(true);
    // A long name (type names run longer in English) gives way in its middle: the U-code
    // at the end is what tells two devices of one type apart.
    m_ui->treeView->setTextElideMode(Qt::ElideMiddle);
    m_ui->treeView->setStyleSheet(QLatin1String(kTreeStyle));
    // The menu is built before the settings are loaded, because syncMenuChecks checks the actions
    // that the menu's groups make exclusive. reloadTree only posts the first read, so the tree
    // stays empty until the worker answers.
    buildDisplayMenu();
    loadDisplaySettings();
    syncMenuChecks();
    reloadTree();
    m_ui->refreshButton->hide();
    // Polling happens only with a plant database configured: every 15 s, and each time the
    // application becomes active again. Both routes go through refreshInBackground, so neither
    // stacks reads on the other.
    if (!PlantDatabase::configuredUri().isEmpty()) {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &CLeftDlg::refreshInBackground);
        timer->start(kPlantRefreshMs);
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        refreshInBackground();
                });
    }
}

CLeftDlg::~CLeftDlg() = default;

void CLeftDlg::setDeviceDecoration(const QString &uid, const QIcon &icon, const QString &toolTip)
{
    // Only device rows are in m_deviceRows, so a shortcut uid or an unknown one does nothing. A
    // rebuild makes new items with the type icon and no tooltip, so a decoration does not outlive
    // a rebuild.
    QStandardItem *item = m_deviceRows.value(uid);
    if (!item)
        return;
    item->setIcon(icon);
    item->setToolTip(toolTip);
}

void CLeftDlg::buildDisplayMenu()
{
    auto *menu = new QMenu(this);
    menu->setStyleSheet(QLatin1String(kMenuStyle));
    // Each group makes its two actions exclusive: checking one unchecks the other. Hide-UID is
    // left outside any group as a plain toggle.
    auto *direction = new QActionGroup(this);
    direction->addAction(m_ui->actionSortUp);
    direction->addAction(m_ui->actionSortDown);
    auto *mode = new QActionGroup(this);
    mode->addAction(m_ui->actionSortByName);
    mode->addAction(m_ui->actionSortByDate);
    menu->addAction(m_ui->actionSortUp);
    menu->addAction(m_ui->actionSortDown);
    menu->addSeparator();
    menu->addAction(m_ui->actionSortByName);
    menu->addAction(m_ui->actionSortByDate);
    menu->addSeparator();
    menu->addAction(m_ui->actionHideUID);
    m_ui->displayButton->setText(tr("设备显示"));
    // InstantPopup opens the menu on press instead of needing the arrow.
    m_ui->displayButton->setPopupMode(QToolButton::InstantPopup);
    m_ui->displayButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_ui->displayButton->setMenu(menu);
}

void CLeftDlg::loadDisplaySettings()
{
    QSettings settings;
    // Every value defaults to 0: ascending, by name, UID shown.
    m_display.sortDir = settings.value(QStringLiteral("dev_sort_dir"), 0).toInt();
    m_display.sortMode = settings.value(QStringLiteral("dev_sort_mode"), 0).toInt();
    m_display.hideUid = settings.value(QStringLiteral("dev_hide_uid"), 0).toInt();
}

void CLeftDlg::storeDisplaySettings()
{
    QSettings settings;
    // These keys must match the ones loadDisplaySettings reads.
    settings.setValue(QStringLiteral("dev_sort_dir"), m_display.sortDir);
    settings.setValue(QStringLiteral("dev_sort_mode"), m_display.sortMode);
    settings.setValue(QStringLiteral("dev_hide_uid"), m_display.hideUid);
}

void CLeftDlg::syncMenuChecks()
{
    (m_display.sortDir != 0 ? m_ui->actionSortDown : m_ui->actionSortUp)->setChecked(true);
    (m_display.sortMode != 0 ? m_ui->actionSortByDate : m_ui->actionSortByName)->setChecked(true);
    m_ui->actionHideUID->setChecked(m_display.hideUid != 0);
}

void CLeftDlg::setDisplayValue(int DisplaySettings::*field, int value)
{
    // Setting the same value writes nothing and redraws nothing.
    if (m_display.*field == value)
        return;
    m_display.*field = value;
    storeDisplaySettings();
    // Nothing to read: the last read is drawn again in the new order (the first read's
    // answer draws the tree in it anyway).
    m_builtFrom.clear();
    // Before the first answer there is nothing to redraw; that answer is drawn with the new
    // settings anyway.
    if (m_hasRead)
        showCatalogue(m_lastRead);
}

QList<UdiskDevDef> CLeftDlg::sortedDevices(QList<UdiskDevDef> devices) const
{
    // Mode 1 sorts by addTime compared as quint32; any other mode sorts by name,
    // case-insensitively. std::sort is not stable, so equal keys keep no defined order.
    if (m_display.sortMode == 1) {
        std::sort(devices.begin(), devices.end(), [](const UdiskDevDef &a, const UdiskDevDef &b) {
            return quint32(a.addTime) < quint32(b.addTime);
        });
    } else {
        std::sort(devices.begin(), devices.end(), [](const UdiskDevDef &a, const UdiskDevDef &b) {
            return a.name.toLower() < b.name.toLower();
        });
    }
    // Descending is the ascending result reversed, e.g. names a, b, c are shown as c, b, a.
    if (m_display.sortDir == 1)
        std::reverse(devices.begin(), devices.end());
    return devices;
}

DatabaseWorker *CLeftDlg::worker()
{
    return DatabaseWorker::of(CatalogueStore::database());
}

template<typename Work, typename Done> void CLeftDlg::post(Work work, Done done)
{
    // m_jobs counts jobs that have been posted but not yet answered; it is decremented before done
    // runs.
    ++m_jobs;
    worker()->post(this, std::move(work), [this, done = std::move(done)](const auto &result) {
        --m_jobs;
        done(result);
    });
}

void CLeftDlg::reloadTree()
{
    // Built anew from the answer, even when the catalogue did not change.
    m_builtFrom.clear();
    // Unlike refreshInBackground, this does not check m_reads, so a change always rereads even
    // while a poll is pending.
    postRead();
}

CLeftDlg::CatalogueRead CLeftDlg::readCatalogue()
{
    // Runs as a worker job with a fresh CUdiskMgr each time. Shortcuts are loaded against the
    // devices just read, so both come from one read.
    CUdiskMgr catalogue;
    CatalogueRead read;
    read.devices = catalogue.loadCatalogue();
    read.shortcuts = catalogue.loadShortcuts(read.devices);
    read.readOnly = catalogue.isReadOnly();
    read.replaced = catalogue.isReplaced();
    return read;
}

void CLeftDlg::postRead()
{
    // m_reads counts only reads, apart from the change jobs, so refreshInBackground can tell
    // whether a read is still pending.
    ++m_reads;
    post([] { return readCatalogue(); },
         [this](const CatalogueRead &read) {
             --m_reads;
             // m_hasRead lets setDisplayValue redraw from m_lastRead.
             m_hasRead = true;
             showCatalogue(read);
             // Emitted after every answer, whether or not the tree was rebuilt.
             emit catalogueShown();
         });
}

void CLeftDlg::refreshInBackground()
{
    // One read at a time: a server slow to answer does not pile them up.
    if (m_reads == 0)
        postRead();
}

void CLeftDlg::changeCatalogue(std::function<bool(CUdiskMgr &)> change, const QString &failure,
                               std::function<void()> changed)
{
    post(
        [change] {
            CUdiskMgr catalogue;
            return change(catalogue);
        },
        [this, failure, changed](bool done) {
            // On failure the message is shown and nothing is reread, so the tree keeps its rows
            // and the rename key is kept.
            if (!done) {
                MessageBox::information(this, tr("错误"), failure);
                return;
            }
            // On success, the reread is posted before changed runs; changed does not wait for the
            // new tree.
            reloadTree();
            if (changed)
                changed();
        });
}

void CLeftDlg::showCatalogue(const CatalogueRead &read)
{
    // Kept even when the tree is not rebuilt, so a display change redraws the latest answer.
    m_lastRead = read;
    const QList<UdiskDevDef> devices = sortedDevices(read.devices);
    m_shownDevices = devices;
    // The shortcuts follow their devices' order.
    QList<UdiskDevDef> shortcuts;
    // A shortcut is appended once for each device sharing its regGroup, and not at all if no
    // device matches. Within one device, shortcuts keep their read order.
    for (const UdiskDevDef &device : devices) {
        for (const UdiskDevDef &shortcut : read.shortcuts) {
            if (shortcut.regGroup == device.regGroup)
                shortcuts.append(shortcut);
        }
    }
    // Called before the fingerprint check, so the read-only notice and actions follow every answer
    // even when the tree stays as it is.
    showStoreState(read.readOnly, read.replaced);
    QStringList from;
    for (const UdiskDevDef &record : devices + shortcuts)
        from.append(shownFields(record));
    // hideUid is appended because it changes the labels but not the records. E.g. devices A and B
    // with shortcut S give four entries: A, B, S and "0".
    from.append(QString::number(m_display.hideUid));
    // An empty m_builtFrom means a forced rebuild (see reloadTree and setDisplayValue).
    if (!m_builtFrom.isEmpty() && from == m_builtFrom)
        return;
    m_builtFrom = from;
    buildTree(devices, shortcuts);
}

void CLeftDlg::showStoreState(bool readOnly, bool replaced)
{
    // The text tells a replaced database apart from an unreachable one; the notice is shown only
    // when the catalogue is read-only.
    m_ui->plantNotice->setText(
        replaced
            ? tr("工厂数据库是新的或已被替换：这里显示本电脑上次读取的设备列表，暂时只读。"
                 "可用 velkorctl db restore 把它恢复到工厂数据库。")
            : tr("无法连接工厂数据库：这里显示上次读取的设备列表，暂时只读。连接恢复后自动更新。"));
    m_ui->plantNotice->setVisible(readOnly);
    // What would change the catalogue waits for the plant database, and says so.
    const QString why = readOnly ? tr("工厂数据库不可用时，设备列表只读。") : QString();
    // Only these four actions write the catalogue. Properties, format and close stay enabled.
    for (QAction *action :
         {m_ui->actionRename, m_ui->actionDelete, m_ui->actionRenameSc, m_ui->actionDelSc}) {
        action->setEnabled(!readOnly);
        action->setToolTip(why);
    }
    // Emitted on every answer, so listeners follow each change between writable and read-only.
    emit catalogueWritable(!readOnly, why);
}

void CLeftDlg::buildTree(const QList<UdiskDevDef> &devices, const QList<UdiskDevDef> &shortcuts)
{
    // The row the user is at stays current across a rebuild.
    UdiskDevDef current;
    // The current record is read before the model is cleared, because clearing destroys the items
    // and the current index with them.
    const bool hadCurrent = currentRecord(&current);
    // The map holds pointers to items that the model owns, so it is emptied before the model frees
    // them.
    m_deviceRows.clear();
    m_model->clear();
    auto *deviceGroup = new QStandardItem(tr("设备"));
    auto *shortcutGroup = new QStandardItem(tr("快捷方式"));
    deviceGroup->setEditable(false);
    shortcutGroup->setEditable(false);
    // The device group is always row 0, which selectDevice relies on.
    m_model->appendRow(deviceGroup);
    m_model->appendRow(shortcutGroup);

    const bool hide = m_display.hideUid != 0;
    for (const UdiskDevDef &device : devices) {
        // Devices are labelled by displayLabel(hide). Shortcuts show their name only, and a link
        // icon replaces their type icon.
        QStandardItem *item = deviceItem(device, device.displayLabel(hide));
        deviceGroup->appendRow(item);
        // Keyed by uid, so a repeated uid keeps its last row.
        m_deviceRows.insert(device.uid, item);
    }
    for (const UdiskDevDef &shortcut : shortcuts) {
        QStandardItem *item = deviceItem(shortcut, shortcut.name);
        item->setIcon(QIcon(QStringLiteral(":/res/link.png")));
        shortcutGroup->appendRow(item);
    }
    deviceGroup->setText(tr("无线设备(%1台)").arg(devices.size()));
    shortcutGroup->setText(tr("快捷方式(%1条)").arg(shortcuts.size()));
    // Every rebuild reopens both groups.
    m_ui->treeView->expandAll();
    // The row is searched for only in the group of the current row's kind, and must match both uid
    // and scFile. A renamed shortcut keeps its scFile and so stays current. If the row is gone,
    // nothing is made current.
    if (hadCurrent) {
        QStandardItem *group = current.isShortcut ? shortcutGroup : deviceGroup;
        for (int row = 0; row < group->rowCount(); ++row) {
            const auto record = group->child(row)->data(UdiskDevDef::Role).value<UdiskDevDef>();
            if (record.uid == current.uid && record.scFile == current.scFile)
                m_ui->treeView->setCurrentIndex(group->child(row)->index());
        }
    }
    // Sent only when the tree is rebuilt, in the shown order.
    emit devicesListed(QVector<UdiskDevDef>(devices.cbegin(), devices.cend()));
}

bool CLeftDlg::currentRecord(UdiskDevDef *record) const
{
    // Group rows and an invalid index carry no record, so they give false and leave *record
    // untouched.
    const QVariant data = m_ui->treeView->currentIndex().data(UdiskDevDef::Role);
    if (!data.canConvert<UdiskDevDef>())
        return false;
    *record = data.value<UdiskDevDef>();
    return true;
}

QMdiSubWindow *CLeftDlg::findOpenPage(const UdiskDevDef &record, bool close)
{
    if (!m_pageArea)
        return nullptr;
    UdiskDevDef device = record;
    device.isShortcut = false; // finding must not move a page to a shortcut's path
    // Creation order makes the oldest matching page the one found.
    const auto windows = m_pageArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : windows) {
        auto *page = dynamic_cast<DevicePage *>(window->widget());
        // A page counts as the device's when openShortcut accepts the non-shortcut copy.
        if (!page || !page->openShortcut(device))
            continue;
        // A page whose work the user chose to keep stays open, and is returned.
        if (close && window->close())
            return nullptr;
        // With close false the page is only found; it is never closed.
        return window;
    }
    return nullptr;
}

void CLeftDlg::on_treeView_clicked(const QModelIndex &index)
{
    // Group rows carry no record, so clicking them emits nothing. A click sends false, while a
    // completed rename sends true.
    const QVariant data = index.data(UdiskDevDef::Role);
    if (data.canConvert<UdiskDevDef>())
        emit dialog_send_a_signal(data.value<UdiskDevDef>(), false);
}

void CLeftDlg::on_treeView_customContextMenuRequested(const QPoint &pos)
{
    // Right-clicking empty space or a group header opens no menu.
    const QModelIndex index = m_ui->treeView->indexAt(pos);
    const QVariant data = index.data(UdiskDevDef::Role);
    if (!data.canConvert<UdiskDevDef>())
        return;
    // The clicked row is made current because every action slot finds its record through
    // currentRecord.
    m_ui->treeView->setCurrentIndex(index);
    const UdiskDevDef record = data.value<UdiskDevDef>();

    QMenu menu(this);
    menu.setStyleSheet(QLatin1String(kMenuStyle));
    menu.setToolTipsVisible(true);
    // The entries are the form's actions, so that they reach their slots by name.
    auto entry = [&menu](QAction *action, const QString &text) {
        action->setText(text);
        menu.addAction(action);
    };
    // A shortcut gets rename, delete and properties. A device also gets remove, and depending on
    // its kind and state, format, close and probe entries.
    if (record.isShortcut) {
        entry(m_ui->actionRenameSc, tr("重命名(&M)"));
        entry(m_ui->actionDelSc, tr("删除快捷方式(&D)"));
        menu.addSeparator();
        entry(m_ui->actionInfo, tr("属性(&P)"));
    } else {
        entry(m_ui->actionRename, tr("重命名(&M)"));
        menu.addSeparator();
        entry(m_ui->actionDelete, tr("移除(&R)"));
        menu.addSeparator();
        entry(m_ui->actionInfo, tr("属性(&P)"));
        if (record.devKind == 5)
            entry(m_ui->actionCf_format, tr("格式化CF卡(&F)"));
        // The close entry is offered only when a page for the device is open.
        if (findOpenPage(record, false))
            entry(m_ui->actionManuclose, tr("关闭(&C)"));
        if (m_probeOffered) {
            menu.addSeparator();
            // This entry is not a form action, so it captures a copy of the uid for use after the
            // menu is gone.
            menu.addAction(tr("刷新在线状态(&S)"), this,
                           [this, uid = record.uid] { emit probeRequested(uid); });
        }
    }
    // Blocks until the menu closes; a chosen form action then reaches its on_..._triggered slot.
    menu.exec(QCursor::pos());
}

void CLeftDlg::on_actionSortUp_triggered()
{
    setDisplayValue(&DisplaySettings::sortDir, 0);
}
void CLeftDlg::on_actionSortDown_triggered()
{
    setDisplayValue(&DisplaySettings::sortDir, 1);
}
void CLeftDlg::on_actionSortByName_triggered()
{
    setDisplayValue(&DisplaySettings::sortMode, 0);
}
void CLeftDlg::on_actionSortByDate_triggered()
{
    setDisplayValue(&DisplaySettings::sortMode, 1);
}

void CLeftDlg::on_actionHideUID_triggered()
{
    // Toggles the stored value rather than reading the check state. The two stay in step because
    // the toggle action flips its own check as well.
    setDisplayValue(&DisplaySettings::hideUid, m_display.hideUid == 0 ? 1 : 0);
}

bool CLeftDlg::askNewName(const QString &title, const QString &oldName, const QString &key,
                          QString *newName)
{
    // key names the record, a uid or an shortcut file. Text typed for it in a rename that has not
    // yet succeeded replaces the old name, and is selected whole.
    CDlgRename dialog(this);
    dialog.setWindowTitle(title);
    dialog.setName(oldName);
    if (m_renameKey == key)
        dialog.setRetry(m_renameTyped);
    // Cleared at once, so cancelling this dialog forgets the earlier attempt.
    m_renameKey.clear();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *newName = dialog.name().trimmed();
    if (newName->isEmpty() || *newName == oldName)
        return false;
    // Kept until the catalogue has it: a refused rename is offered again as typed.
    m_renameKey = key;
    m_renameTyped = *newName;
    return true;
}

void CLeftDlg::on_actionRename_triggered()
{
    UdiskDevDef record;
    QString name;
    if (!currentRecord(&record) || !askNewName(tr("设备重命名"), record.name, record.uid, &name))
        return;
    // The uid is copied out because record itself is then given the new name, and is sent with
    // true once the catalogue has it.
    const QString uid = record.uid;
    record.name = name;
    changeCatalogue(
        [uid, name](CUdiskMgr &catalogue) { return catalogue.setDeviceName(uid, name); },
        tr("设备重命名失败，请重试。"),
        [this, record] {
            // Only success forgets the typed name; after a failure, the next rename of this device
            // offers it again.
            m_renameKey.clear();
            emit dialog_send_a_signal(record, true);
        });
}

void CLeftDlg::on_actionDelete_triggered()
{
    UdiskDevDef record;
    if (!currentRecord(&record))
        return;
    // Named, as two devices of one type look alike in the tree.
    if (MessageBox::ask(this, tr("确认"),
                        tr("要从设备列表中移除 %1 吗？\n其对应的所有快捷方式也会被删除。")
                            .arg(DeviceIdentity::text(record)),
                        {{QMessageBox::Yes, tr("移除")}, {QMessageBox::No, tr("取消")}},
                        QMessageBox::Yes, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The whole record goes to removeDevice. There is no changed callback, so success only
    // rereads.
    changeCatalogue([record](CUdiskMgr &catalogue) { return catalogue.removeDevice(record); },
                    tr("删除失败，请重试。"));
}

void CLeftDlg::on_actionInfo_triggered()
{
    UdiskDevDef record;
    // Does nothing when no record row is current.
    if (currentRecord(&record))
        emit propertiesRequested(record);
}

void CLeftDlg::on_actionCf_format_triggered()
{
    UdiskDevDef record;
    if (!currentRecord(&record)) {
        MessageBox::information(this, tr("错误"), tr("设备选择错误。"));
        return;
    }
    // Formatting under a transfer that the user chose to keep would destroy it.
    if (findOpenPage(record, true))
        return;
    emit formatRequested(record);
}

void CLeftDlg::selectDevice(const QString &uid)
{
    // item(0) is the device group, or null before the first build; shortcut rows are never
    // searched.
    const QStandardItem *devices = m_model->item(0);
    for (int row = 0; devices && row < devices->rowCount(); ++row) {
        const QModelIndex index = devices->child(row)->index();
        if (index.data(UdiskDevDef::Role).value<UdiskDevDef>().uid != uid)
            continue;
        // Only the selection moves: nothing is opened, nothing asked.
        m_ui->treeView->selectionModel()->setCurrentIndex(index,
                                                          QItemSelectionModel::ClearAndSelect);
        m_ui->treeView->scrollTo(index);
        return;
    }
}

void CLeftDlg::on_actionManuclose_triggered()
{
    UdiskDevDef record;
    // If the page's user keeps it open, it stays open.
    if (currentRecord(&record))
        findOpenPage(record, true);
}

void CLeftDlg::on_actionRenameSc_triggered()
{
    UdiskDevDef record;
    QString name;
    // The shortcut check keeps a device row from reaching renameShortcut. The key is scFile, which
    // a shortcut rename does not change.
    if (!currentRecord(&record) || !record.isShortcut ||
        !askNewName(tr("快捷方式重命名"), record.name, record.scFile, &name))
        return;
    const QString scFile = record.scFile;
    changeCatalogue(
        [scFile, name](CUdiskMgr &catalogue) { return catalogue.renameShortcut(scFile, name); },
        tr("快捷方式重命名失败，请重试。"), [this] { m_renameKey.clear(); });
}

void CLeftDlg::on_actionDelSc_triggered()
{
    UdiskDevDef record;
    if (!currentRecord(&record) || !record.isShortcut)
        return;
    const QString scFile = record.scFile;
    // Unlike removing a device, deleting a shortcut asks for no confirmation.
    changeCatalogue([scFile](CUdiskMgr &catalogue) { return catalogue.removeShortcut(scFile); },
                    tr("删除失败，请重试。"));
}
