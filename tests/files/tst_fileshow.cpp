// The device file browser page and its dialogs, against the simulator.
#include "admin/CDlgDevProperty.h"
#include "admin/CDlgFastUpdate.h"
#include "catalogue/CDlgFav.h"
#include "catalogue/CDlgRename.h"
#include "catalogue/CUdiskMgr.h"
#include "catalogue/DeviceIdentity.h"
#include "files/CDlgFileInfo.h"
#include "files/CDlgNewFolder.h"
#include "files/CDlgOrigin.h"
#include "files/CDlgPopSendFiles.h"
#include "files/CFileShow.h"
#include "files/FileListModel.h"
#include "files/ItemDef.h"
#include "journal/TransferJournal.h"
#include "library/ProgramLibrary.h"
#include "link/CUdiskLink.h"
#include "link/ContentHash.h"
#include "link/ResultCode.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/RegistrySettings.h"
#include "support/DevSim.h"
#include "support/JournalRead.h"
#include "support/MenuText.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QValidator>
#include <QtTest>

#include <functional>
#include <utility>

namespace {

// Tests the device file browser page against a simulator that serves a small folder tree as the
// storage of device B7K, with a Page subclass that answers the page's modal dialogs, context menus
// and local-folder openings through hooks the tests script. initTestCase registers two simulated
// devices and starts the simulator. Before each test, init rebuilds B7K's files, clears injected
// faults, request counters, settings, recorded message boxes and the clipboard, and points the
// transfer journal at a fresh file. A typical test opens a page with openPage, drives actions,
// keys or drops, waits with settle or isBusy, then checks the simulator's per-request counters and
// last requests, the boxes shown and the files on either side. m_sim.setFault makes chosen
// requests close, stall, delay or answer with device errors.
const QString kCode = QStringLiteral("B7K");
// The address the catalogued record names and where initTestCase places B7K, so a found-device
// report for it connects the page.
const QString kAddress = QStringLiteral("127.0.31.1");
// Serves as the record's uid and registry group, as the last part of its registry path and device
// folder, and is expected inside saved shortcut files.
const QString kUid = QStringLiteral("{5b0e7a3c-1111-4d2e-9f00-000000000031}");
// A second device, which the catalogue once knew at kAddress.
const QString kMovedCode = QStringLiteral("F1X");
// Where F1X answers; mismatchOffers expects F1X's catalogue entry to be moved here once the user
// confirms.
const QString kMovedAddress = QStringLiteral("127.0.31.2");

// The page with its modal dialogs, menus and the desktop's file browser answered in place.
class Page : public CFileShow
{
public:
    // Decides each dialog the page runs; when unset, runDialog rejects, so a test that opens no
    // dialog on purpose never blocks on one.
    std::function<int(QDialog &)> onDialog;
    // Counts runMenu calls, so a test can prove that no menu was opened at all
    // (busyBlocksNavigationAndMenus expects zero).
    int menus = 0;
    // Entries of the last menu only, rebuilt on every runMenu: "-" for a separator, a trailing ">"
    // for a submenu, a trailing "*" for a checked entry.
    QStringList menuTexts;
    // Style sheet of the last menu, compared in full by contextMenus.
    QString menuStyle;
    // Paths the page asked to open on the desktop, collected instead of launching a file browser.
    QStringList opened;

    // The icon list view, looked up by object name on every call; it stays the same widget even
    // when the details view is the one shown.
    QListView *view() const { return findChild<QListView *>(QStringLiteral("listView")); }
    // Looks an action up by object name, so triggering it runs the same slot a menu entry or
    // shortcut would.
    QAction *action(const char *name) const { return findChild<QAction *>(QLatin1String(name)); }
    void click(const char *button) const
    {
        // The button has to exist under that name; its click runs the page's slot synchronously.
        findChild<QPushButton *>(QLatin1String(button))->click();
    }
    // Reads column 0's display text in model order, so the result reflects the current sort and
    // any escaping the model applies to device names.
    QStringList rowNames() const
    {
        QStringList names;
        for (int i = 0; i < model()->rowCount(); ++i)
            names.append(model()->index(i, 0).data().toString());
        return names;
    }
    QModelIndex row(const QString &name) const
    {
        // rowOf gives a negative row for a missing name; the resulting invalid index selects
        // nothing and opens nothing.
        const int found = model()->rowOf(name);
        return found < 0 ? QModelIndex() : model()->index(found, 0);
    }
    // Clears first, then selects each name and moves the current index to it without touching the
    // selection, so the last name ends up current; an empty list leaves nothing selected.
    void select(const QStringList &names) const
    {
        view()->clearSelection();
        for (const QString &name : names) {
            view()->selectionModel()->select(row(name), QItemSelectionModel::Select);
            view()->selectionModel()->setCurrentIndex(row(name), QItemSelectionModel::NoUpdate);
        }
    }
    void doubleClick(const QString &name)
    {
        // Calls the private slot by name through the meta-object system with the row's index, as a
        // double click on that row would.
        QMetaObject::invokeMethod(this, "on_listView_doubleClicked", Q_ARG(QModelIndex, row(name)));
    }
    void contextMenuAt(const QPoint &pos)
    {
        // Calls the context-menu slot with a viewport position; whatever menu it builds goes
        // through runMenu below.
        QMetaObject::invokeMethod(this, "on_listView_customContextMenuRequested",
                                  Q_ARG(QPoint, pos));
    }

protected:
    // Replaces the page's own modal run of a dialog, so tests answer it in place; the int is what
    // the page treats as the dialog's result.
    int runDialog(QDialog &dialog) override
    {
        return onDialog ? onDialog(dialog) : int(QDialog::Rejected);
    }
    // Records the menu in place of showing it; the position is ignored.
    QAction *runMenu(QMenu &menu, const QPoint &) override
    {
        ++menus;
        menuStyle = menu.styleSheet();
        menuTexts.clear();
        // One entry per action in menu order, including separators, so a test sees the menu's full
        // layout.
        for (QAction *a : menu.actions()) {
            if (a->isSeparator())
                menuTexts.append(QStringLiteral("-"));
            else if (a->menu())
                menuTexts.append(entryText(a) + QLatin1Char('>'));
            else
                menuTexts.append(entryText(a) + (a->isChecked() ? QStringLiteral("*") : QString()));
        }
        // No action is chosen, so the page carries on as if the user dismissed the menu.
        return nullptr;
    }
    // Keeps download tests from opening a real file browser while still showing where the page
    // wanted to go.
    void openLocalFolder(const QString &path) override { opened.append(path); }
};

// Fills a dialog's line edit and presses its button.
int answer(QDialog &dialog, const char *edit, const QString &text, const char *button)
{
    // A null edit name means the button is pressed with the dialog's text as it was offered, as
    // for an OK on an unchanged name or a Cancel.
    if (edit) {
        // Typed, so that the line edit's validator has its say.
        auto *line = dialog.findChild<QLineEdit *>(QLatin1String(edit));
        // Clearing and then typing key by key lets the validator drop refused characters;
        // writesSetModeFirst relies on "new dir" arriving as "newdir".
        line->clear();
        QTest::keyClicks(line, text);
    }
    dialog.findChild<QPushButton *>(QLatin1String(button))->click();
    // Returns the result the button's handler left on the dialog; runDialog passes it back to the
    // page as the dialog's outcome.
    return dialog.result();
}

// Waits until the page's device exchanges are over and their answers applied.
bool settle(const CFileShow *page)
{
    // Polls while processing events, so queued device answers get applied; false after 20 s if the
    // page is still exchanging.
    return QTest::qWaitFor([page] { return !page->isExchanging(); }, 20000);
}

// Joins each recorded box as "title/text", in the order shown, so a whole series of boxes compares
// as one list.
QStringList shownTexts()
{
    QStringList texts;
    for (const MessageBox::Shown &s : MessageBox::shown())
        texts.append(s.title + QLatin1Char('/') + s.text);
    return texts;
}

} // namespace

// The slots run in declaration order, with init before each; the simulator, settings and temporary
// folder live for the whole run.
class TestFileShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void listsRootOnFirstReport();
    void navigation();
    void listingTimeOut();
    void writesSetModeFirst_data();
    void writesSetModeFirst();
    void failedModeStopsWrite();
    void renameToSameNameSendsNothing();
    void download();
    void drop_data();
    void drop();
    void uploadDialogShowsEveryFile();
    void mixedDrop();
    void failedListingKeepsPlace_data();
    void failedListingKeepsPlace();
    void silentDeviceLeavesWindowLive_data();
    void silentDeviceLeavesWindowLive();
    void cancelReturnsBeforeDeviceAnswers();
    void busyBlocksNavigationAndMenus();
    void failedFilesAreNamed_data();
    void failedFilesAreNamed();
    void deviceNamesAreText();
    void sortKeys();
    void menuEntryRunsOnce();
    void shortcut_data();
    void shortcut();
    void contextMenus();
    void originOfAFile();
    void addToLibrary();
    void pageDialogs();
    void replug_data();
    void replug();
    void screenshots();

    void newFolderNames_data();
    void newFolderNames();
    void newFolderButtons();
    void fileInfoText_data();
    void fileInfoText();
    void infoLine_data();
    void infoLine();
    void infoLineFollowsTheCurrentRow();
    void renameOffersTheName();

    void overwriteQuestion_data();
    void overwriteQuestion();
    void keyTable_data();
    void keyTable();
    void historyTypedPathAndDetails();
    void existingNamesRefused_data();
    void existingNamesRefused();
    void uploadShowsTargetFolder();
    void refreshAfterChangeElsewhere();
    void wrongDeviceAtAddress_data();
    void wrongDeviceAtAddress();
    void mismatchOffers();

private:
    // devKind is the catalogued device type, 2 by default; with report false the page gets no
    // found-device report and must find the device by its own check.
    std::unique_ptr<Page> openPage(int devKind = 2, bool report = true);
    UdiskDevDef catalogued(int devKind) const;
    // Reads B7K's counter for one request family, such as "DIR", "MODE" or "replies"; init resets
    // them all, so counts start from zero in each test.
    qint64 count(const char *family) { return m_sim.counter(kCode, QLatin1String(family)); }
    // The local folder the simulator serves as B7K's storage, so tests can change the device's
    // files directly.
    QString root() const { return m_sim.root(kCode); }

    // Cleared in init so that sort order, view mode, verify mode and catalogue entries from one
    // test never reach the next.
    TestSettings m_settings;
    DevSim m_sim;
    // Holds local files, journals, device folders and libraries; removed with the test object.
    QTemporaryDir m_local;
};

void TestFileShow::initTestCase()
{
    // B7K is the device the pages are pointed at; its mode field is set to 1.
    DevSim::Device device;
    device.code = kCode;
    device.mode = 1;
    device.address = kAddress;
    m_sim.addDevice(device);
    // F1X is only reached by mismatchOffers, after its catalogue entry is pointed at the address
    // where it answers.
    DevSim::Device moved;
    moved.code = kMovedCode;
    moved.address = kMovedAddress;
    moved.populate = true;
    m_sim.addDevice(moved);
    // Every test talks to the simulator, so a failed start ends the run here with the simulator's
    // reason.
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    // Boxes without a queued answer are answered automatically; keyTable relies on such boxes
    // being answered No.
    MessageBox::setAutoAnswer(true);
}

void TestFileShow::init()
{
    // Rebuilds the tree from scratch: root holds folder nc plus files b.txt and A.nc, and nc holds
    // a.nc and the empty folder sub, which is the state every expected row list assumes.
    QDir(root()).removeRecursively();
    QDir().mkpath(root());
    QVERIFY(writeFile(root() + QStringLiteral("/b.txt"), "bee"));
    QVERIFY(writeFile(root() + QStringLiteral("/A.nc"), "G0 X0\n"));
    QVERIFY(writeFile(root() + QStringLiteral("/nc/a.nc"), "G1 X1\n"));
    QVERIFY(QDir().mkpath(root() + QStringLiteral("/nc/sub")));
    // Faults must go first, since a fault left by a previous test would otherwise hit this test's
    // first listing.
    QVERIFY(m_sim.clearFaults(kCode));
    QVERIFY(m_sim.resetCounters(kCode));
    m_settings.clear();
    MessageBox::clearShown();
    QApplication::clipboard()->clear();
    // A new journal file per test, so journalled() counts only records written by the current
    // test.
    static int journals = 0;
    TransferJournal::setDefaultPath(m_local.path() +
                                    QStringLiteral("/journal-%1.sqlite").arg(++journals));
}

std::unique_ptr<Page> TestFileShow::openPage(int devKind, bool report)
{
    // Each page is separate; tests that open a second page of the same device compare what the
    // first one stored.
    auto page = std::make_unique<Page>();
    page->resize(500, 500);
    page->setDevice(catalogued(devKind));
    if (report) {
        // Stands in for the discovery answer: result 0 with the catalogued address connects the
        // page, which then starts its first listing.
        page->RecvFindIpRet(0, kAddress);
        // Its result is not checked here; tests that depend on the listing check the rows
        // afterwards.
        settle(page.get());
    }
    return page;
}

UdiskDevDef TestFileShow::catalogued(int devKind) const
{
    // A static entry for B7K at kAddress; regPath and devDir are where the page stores sort keys,
    // view choices and shortcuts for this device.
    UdiskDevDef record;
    record.name = QStringLiteral("lathe");
    record.udiskUid = kCode;
    record.isStatic = true;
    record.ip = kAddress;
    record.devKind = devKind;
    record.uid = kUid;
    record.regGroup = kUid;
    record.regPath = RegistrySettings::catalogueKeyPath() + QLatin1Char('\\') + kUid;
    record.devDir = m_local.path() + QStringLiteral("/devs/") + kUid;
    return record;
}

void TestFileShow::listsRootOnFirstReport()
{
    // Without a report the page is neither connected nor listing, and the device has seen no DIR
    // request yet.
    auto page = openPage(2, false);
    QVERIFY(!page->isConnected());
    QCOMPARE(page->model()->rowCount(), 0);
    QCOMPARE(count("DIR"), 0);

    page->RecvFindIpRet(0, kAddress);
    // Connection follows the report at once; the listing arrives afterwards, hence the settle
    // before the rows are read.
    QVERIFY(page->isConnected());
    QVERIFY(settle(page.get()));
    QCOMPARE(page->currentPath(), QStringLiteral("/"));
    // Folders first, then files (by date, ascending: the default).
    QCOMPARE(page->rowNames().size(), 3);
    QCOMPARE(page->rowNames().first(), QStringLiteral("nc"));
    // The listing request ends with the root path "/" just before its closing "*".
    QVERIFY(m_sim.lastRequest(kCode, QStringLiteral("DIR")).endsWith("\n/*"));

    // Later reports only reconnect.
    page->RecvFindIpRet(0, kAddress);
    // Still one DIR request: the second report reconnected without listing again.
    QCOMPARE(count("DIR"), 1);

    // A page opened from a shortcut shows the shortcut's folder once the device is found.
    auto fromShortcut = openPage(2, false);
    UdiskDevDef shortcut = fromShortcut->device();
    shortcut.isShortcut = true;
    shortcut.scPath = QStringLiteral("/nc/");
    // The shortcut is accepted before the device has been found; its folder is listed once the
    // report comes.
    QVERIFY(fromShortcut->openShortcut(shortcut));
    fromShortcut->RecvFindIpRet(0, kAddress);
    QVERIFY(settle(fromShortcut.get()));
    QCOMPARE(fromShortcut->currentPath(), QStringLiteral("/nc/"));
    QCOMPARE(fromShortcut->rowNames(),
             (QStringList{QStringLiteral("sub"), QStringLiteral("a.nc")}));
    // Two requests in total: the shortcut page listed "/nc/" directly, with no root listing first.
    QCOMPARE(count("DIR"), 2);

    // The page's own connection check finds the device (of the catalogued type, A1) and
    // reports it.
    auto checked = openPage(1, false);
    // No report is sent to this page, so the rows can only come from its own connection check,
    // which may take a while.
    QTRY_VERIFY_WITH_TIMEOUT(checked->model()->rowCount() == 3, 15000);
    QCOMPARE(checked->deviceAddress(), kAddress);
    // Three requests: one root listing for this page on top of the two above.
    QCOMPARE(count("DIR"), 3);
}

void TestFileShow::navigation()
{
    auto page = openPage();
    page->doubleClick(QStringLiteral("nc"));
    QVERIFY(settle(page.get()));
    // Folders come before files, so sub precedes a.nc.
    QCOMPARE(page->currentPath(), QStringLiteral("/nc/"));
    QCOMPARE(page->rowNames(), (QStringList{QStringLiteral("sub"), QStringLiteral("a.nc")}));

    QTest::keyClick(page->view(), Qt::Key_Backspace);
    QVERIFY(settle(page.get()));
    QCOMPARE(page->currentPath(), QStringLiteral("/"));
    const qint64 listings = count("DIR");
    // At the root there is nothing above, so no request is made and the count stays the same.
    page->click("upButton"); // up at the root
    QCOMPARE(page->currentPath(), QStringLiteral("/"));
    QCOMPARE(count("DIR"), listings);

    // A shortcut of another device is not this page's; one of this device moves it.
    UdiskDevDef shortcut = page->device();
    shortcut.isShortcut = true;
    shortcut.scPath = QStringLiteral("/nc//sub");
    shortcut.uid = QStringLiteral("{other}");
    // A shortcut whose uid is not this page's record is refused outright.
    QVERIFY(!page->openShortcut(shortcut));
    shortcut.uid = kUid;
    QVERIFY(page->openShortcut(shortcut));
    QVERIFY(settle(page.get()));
    // The doubled slash and the missing trailing slash of "/nc//sub" come out as the canonical
    // "/nc/sub/".
    QCOMPARE(page->currentPath(), QStringLiteral("/nc/sub/"));
    QCOMPARE(page->model()->rowCount(), 0);

    // The folder above is gone: the page stays where it is and says why.
    QVERIFY(QDir(root() + QStringLiteral("/nc")).removeRecursively());
    page->click("upButton");
    QVERIFY(settle(page.get()));
    QCOMPARE(page->currentPath(), QStringLiteral("/nc/sub/"));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().title, QStringLiteral("错误"));

    page->click("homeButton"); // home
    QVERIFY(settle(page.get()));
    QCOMPARE(page->currentPath(), QStringLiteral("/"));
    // Only b.txt and A.nc remain, as nc was removed above.
    QCOMPARE(page->rowNames().size(), 2);
}

void TestFileShow::listingTimeOut()
{
    auto page = openPage();
    const QStringList before = page->rowNames();
    // The simulator closes the connection on the next DIR request only; later requests are
    // answered normally.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("DIR"), QStringLiteral("close"), {}, 1));
    page->doubleClick(QStringLiteral("nc"));
    QVERIFY(settle(page.get()));
    // The failed listing drops the connection, which is why the refresh below sends nothing.
    QVERIFY(!page->isConnected());
    // Said on the device's own page, not in a box that could cover another device's tab.
    QVERIFY(shownTexts().isEmpty());
    QVERIFY2(page->infoText().startsWith(QStringLiteral("设备[lathe]没有响应…")),
             qPrintable(page->infoText()));
    // The rows of "/" are still shown, so the page stays at "/".
    QCOMPARE(page->currentPath(), QStringLiteral("/"));
    QCOMPARE(page->rowNames(), before);

    const qint64 listings = count("DIR");
    page->click("refreshButton");
    // Refresh while disconnected sends no request and explains itself in the information line
    // instead.
    QCOMPARE(count("DIR"), listings);
    QVERIFY2(page->infoText().contains(QStringLiteral("尚未连接")), qPrintable(page->infoText()));

    page->RecvFindIpRet(0, kAddress); // reconnects without listing
    QCOMPARE(page->infoText(), QStringLiteral("已重新找到设备[lathe]。按F5刷新。"));
    // A report after the failure reconnects but does not list by itself; the next refresh does.
    QCOMPARE(count("DIR"), listings);
    page->click("refreshButton");
    QVERIFY(settle(page.get()));
    QCOMPARE(count("DIR"), listings + 1);
}

void TestFileShow::writesSetModeFirst_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("devKind");
    QTest::addColumn<bool>("checked");
    // Each action runs against device kinds 1, 2, 3 and 5, with or without the box checked; the
    // expected mode follows the kind and the box.
    QTest::addColumn<int>("mode"); // -1: no MODE request

    for (const char *action : {"delete", "rename", "folder", "upload"}) {
        // Kind 1 with the box checked is the only case that sends mode 1.
        QTest::addRow("%s, kind 1, checked", action)
            << QString::fromLatin1(action) << 1 << true << 1;
        QTest::addRow("%s, kind 1", action) << QString::fromLatin1(action) << 1 << false << 0;
        // Kind 2 hides the box, so checking it changes nothing and mode 0 is sent.
        QTest::addRow("%s, kind 2, box hidden", action)
            << QString::fromLatin1(action) << 2 << true << 0;
        // Kinds 3 and 5 expect no MODE request at all before their writes.
        QTest::addRow("%s, kind 3", action) << QString::fromLatin1(action) << 3 << false << -1;
        QTest::addRow("%s, kind 5", action) << QString::fromLatin1(action) << 5 << false << -1;
    }
}

void TestFileShow::writesSetModeFirst()
{
    QFETCH(QString, action);
    QFETCH(int, devKind);
    QFETCH(bool, checked);
    QFETCH(int, mode);

    auto page = openPage(devKind);
    auto *box = page->findChild<QCheckBox *>(QStringLiteral("whileMachiningBox"));
    // The page is not shown, so visibility is asked relative to the page; the box exists for every
    // kind but is visible only for kind 1.
    QCOMPARE(box->isVisibleTo(page.get()), devKind == 1);
    box->setChecked(checked);

    if (action == QLatin1String("delete")) {
        page->select({QStringLiteral("b.txt")});
        // Without a queued Yes the automatic answer would decline the delete and no DEL request
        // would follow.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        page->action("actionFileDelete")->trigger();
        QVERIFY(settle(page.get()));
        QCOMPARE(count("DEL"), 1);
        QVERIFY(!QFile::exists(root() + QStringLiteral("/b.txt")));
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("操作需要被确认"));
        // The question names the file and the device it goes from.
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("要从 %1 删除“b.txt”吗？\n删除后不可恢复。")
                     .arg(DeviceIdentity::text(page->device(), page->deviceAddress())));
    } else if (action == QLatin1String("rename")) {
        page->select({QStringLiteral("b.txt")});
        page->onDialog = [](QDialog &d) {
            return answer(d, "nameEdit", QStringLiteral("c.txt"), "pushButtonOk");
        };
        page->action("actionReName")->trigger();
        QVERIFY(settle(page.get()));
        QCOMPARE(count("RN"), 1);
        QVERIFY(QFile::exists(root() + QStringLiteral("/c.txt")));
    } else if (action == QLatin1String("folder")) {
        page->onDialog = [](QDialog &d) {
            return answer(d, "nameEdit", QStringLiteral("new dir"), "pushButtonOk");
        };
        page->action("actionAddFolder")->trigger();
        QVERIFY(settle(page.get()));
        QCOMPARE(count("NF"), 1);
        // The validator kept the space out.
        QVERIFY(QFileInfo(root() + QStringLiteral("/newdir")).isDir());
    } else {
        const QString local = m_local.path() + QStringLiteral("/up/job.nc");
        QVERIFY(writeFile(local, "G2 X2\n"));
        FileDialog::setNextAnswer(local);
        page->click("uploadButton");
        // The upload starts right away and runs as a batch; the page stays busy until it ends.
        QVERIFY(page->isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 20000);
        QVERIFY(settle(page.get()));
        QVERIFY(QFile::exists(root() + QStringLiteral("/job.nc")));
        QVERIFY(page->rowNames().contains(QStringLiteral("job.nc")));
    }
    // Exactly one MODE request where a mode is expected, none otherwise.
    QCOMPARE(count("MODE"), mode < 0 ? 0 : 1);
    if (mode >= 0) {
        // The mode value sits in the request just before its closing blank line and "*".
        QVERIFY(m_sim.lastRequest(kCode, QStringLiteral("MODE"))
                    .endsWith("AA\n" + QByteArray::number(mode) + "\n\n*"));
    }
    // No shown box may carry the error title.
    QVERIFY(!shownTexts().join(QLatin1Char(',')).contains(QStringLiteral("错误")));
}

void TestFileShow::failedModeStopsWrite()
{
    auto page = openPage(2);
    page->select({QStringLiteral("b.txt")});
    // One MODE answer comes back with the body "ok\n1" in place of the usual reply, which the page
    // counts as a failed mode change.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("MODE"), QStringLiteral("body"), "ok\n1", 1));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    page->action("actionFileDelete")->trigger();
    QVERIFY(settle(page.get()));
    // The delete itself is never sent once the mode change fails.
    QCOMPARE(count("DEL"), 0);
    QCOMPARE(shownTexts().last(), QStringLiteral("错误/U盘模式设置失败。"));

    MessageBox::clearShown();
    // This time the device answers MODE with error 5; the box text must be the library's text for
    // that device code.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("MODE"), QStringLiteral("err"), "5", 1));
    page->onDialog = [](QDialog &d) {
        return answer(d, "nameEdit", QStringLiteral("x"), "pushButtonOk");
    };
    page->action("actionAddFolder")->trigger();
    QVERIFY(settle(page.get()));
    QCOMPARE(count("NF"), 0);
    QCOMPARE(shownTexts(),
             QStringList{QStringLiteral("错误/") + ResultCode::text(Result::fromDevice(5))});
}

void TestFileShow::renameToSameNameSendsNothing()
{
    auto page = openPage(1);
    page->select({QStringLiteral("nc")});
    int dialogs = 0;
    page->onDialog = [&dialogs](QDialog &d) {
        ++dialogs;
        // Any other dialog is rejected, so an unexpected second dialog would show up in the count
        // without doing anything.
        if (d.windowTitle() != QLatin1String("重命名"))
            return int(QDialog::Rejected);
        // OK with the name as offered, which is the current name.
        return answer(d, nullptr, QString(), "pushButtonOk");
    };
    page->action("actionReName")->trigger();
    QCOMPARE(dialogs, 1);
    QCOMPARE(count("RN"), 0);
    // Even on a kind 1 device, where writes set the mode first, an unchanged name sends neither
    // MODE nor RN.
    QCOMPARE(count("MODE"), 0);
}

void TestFileShow::download()
{
    auto page = openPage();
    // An empty selection makes the download refuse at once with a box, without starting a batch.
    page->select({});
    page->action("actionFileDownload")->trigger();
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("错误/文件选择错误，请重试。")});
    QVERIFY(!page->isBusy());

    const QString target = m_local.path() + QStringLiteral("/down");
    QVERIFY(QDir().mkpath(target));
    // A folder and a file together: the folder is fetched with its contents, as nc/a.nc below
    // shows.
    page->select({QStringLiteral("nc"), QStringLiteral("b.txt")});
    FileDialog::setNextAnswer(target);
    page->action("actionDownopen")->trigger();
    QVERIFY(page->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 20000);
    QVERIFY(QFile::exists(target + QStringLiteral("/nc/a.nc")));
    QVERIFY(QFile::exists(target + QStringLiteral("/b.txt")));
    // The download-and-open action asks to open the target folder once, after the batch.
    QCOMPARE(page->opened, QStringList{target});
    // The chosen target is stored as the default path for the next chooser.
    QCOMPARE(
        RegistrySettings::openApplicationKey()->value(QStringLiteral("default_path")).toString(),
        target);
}

void TestFileShow::drop_data()
{
    QTest::addColumn<bool>("localFile");
    // A web address is accepted when dragged in but uploads nothing.
    QTest::newRow("web address") << false;
    QTest::newRow("local file") << true;
}

void TestFileShow::drop()
{
    QFETCH(bool, localFile);
    auto page = openPage();
    const QString local = m_local.path() + QStringLiteral("/drop/d.nc");
    QVERIFY(writeFile(local, "G3\n"));
    QMimeData data;
    data.setUrls(
        {localFile ? QUrl::fromLocalFile(local) : QUrl(QStringLiteral("http://127.0.0.1/d.nc"))});

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.get(), &enter);
    // Entry is accepted in both cases; only the drop decides whether anything is sent.
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.get(), &dropped);
    // Only a local file starts a batch, and only then does the transfer panel appear.
    QCOMPARE(page->isBusy(), localFile);
    QVERIFY(settle(page.get()));
    QCOMPARE(page->popup()->isVisibleTo(page.get()), localFile);
    if (!localFile) {
        // The web address never reached the write path, so no mode change was asked for.
        QCOMPARE(count("MODE"), 0);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 20000);
    QVERIFY(QFile::exists(root() + QStringLiteral("/d.nc")));
}

void TestFileShow::uploadDialogShowsEveryFile()
{
    auto page = openPage();
    // An empty answer is how the chooser reports a cancel; nothing is uploaded.
    FileDialog::setNextAnswer(QString()); // cancelled
    page->click("uploadButton");
    QCOMPARE(FileDialog::lastFilter(), QStringLiteral("任意文件 (*)"));
    // What the chooser offers under that filter: programs without an extension too.
    const QString folder = m_local.path() + QStringLiteral("/programs");
    QVERIFY(writeFile(folder + QStringLiteral("/O1234"), "%\n"));
    QVERIFY(writeFile(folder + QStringLiteral("/P1.NC"), "%\n"));
    // Takes the pattern out of the filter text: "任意文件 (*)" gives "*)" after the first '(' and "*"
    // once the ')' is chopped.
    const QString pattern = FileDialog::lastFilter().section(QLatin1Char('('), 1).chopped(1);
    // Under "*" the chooser lists both the extensionless O1234 and P1.NC, in name order.
    QCOMPARE(QDir(folder).entryList(pattern.split(QLatin1Char(' ')), QDir::Files),
             (QStringList{QStringLiteral("O1234"), QStringLiteral("P1.NC")}));
    QCOMPARE(count("MODE"), 0);
}

void TestFileShow::mixedDrop()
{
    auto page = openPage();
    // The drop goes to the folder shown, so the page is moved to /nc/ first.
    page->doubleClick(QStringLiteral("nc"));
    QVERIFY(settle(page.get()));
    const QString deep = m_local.path() + QStringLiteral("/mixed/a/b/x.nc");
    const QString flat = m_local.path() + QStringLiteral("/mixed/c/y.nc");
    const QString folder = m_local.path() + QStringLiteral("/mixed/d/job");
    QVERIFY(writeFile(deep, "X\n"));
    QVERIFY(writeFile(flat, "Y\n"));
    QVERIFY(writeFile(folder + QStringLiteral("/z.nc"), "Z\n"));
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(deep), QUrl::fromLocalFile(flat), QUrl::fromLocalFile(folder)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.get(), &enter);
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.get(), &dropped);
    QVERIFY(page->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 20000);
    // Each source keeps its own name below the folder shown.
    QVERIFY(QFile::exists(root() + QStringLiteral("/nc/x.nc")));
    QVERIFY(QFile::exists(root() + QStringLiteral("/nc/y.nc")));
    QVERIFY(QFile::exists(root() + QStringLiteral("/nc/job/z.nc")));
    // Three files: nc's own a.nc plus the dropped x.nc and y.nc; z.nc stays in its own job folder.
    QCOMPARE(QDir(root() + QStringLiteral("/nc")).entryList(QDir::Files).size(), 3);
}

void TestFileShow::failedListingKeepsPlace_data()
{
    QTest::addColumn<QString>("fault"); // of the shortcut's listing
    QTest::newRow("device error") << QStringLiteral("err");
    QTest::newRow("time-out") << QStringLiteral("close");
}

// A shortcut whose folder cannot be listed leaves the page where it was: the rows shown are
// those of "/", and a delete of one of them names the file in "/", not one in the shortcut's
// folder that happens to have the same name.
void TestFileShow::failedListingKeepsPlace()
{
    QFETCH(QString, fault);
    // A second b.txt inside nc, so a delete aimed at the wrong folder would remove the wrong file.
    QVERIFY(writeFile(root() + QStringLiteral("/nc/b.txt"), "other"));
    auto page = openPage();
    const QStringList before = page->rowNames();
    // The next DIR request, which is the shortcut's listing, fails either with a device error or
    // by the connection closing.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("DIR"), fault, {}, 1));
    UdiskDevDef shortcut = page->device();
    shortcut.isShortcut = true;
    shortcut.scPath = QStringLiteral("/nc/");
    // The shortcut itself is accepted; only its listing fails.
    QVERIFY(page->openShortcut(shortcut));
    QVERIFY(settle(page.get()));
    QCOMPARE(page->currentPath(), QStringLiteral("/"));
    QCOMPARE(page->rowNames(), before);
    // The time-out case drops the connection, so it is restored before the delete.
    if (!page->isConnected())
        page->RecvFindIpRet(0, kAddress);

    page->select({QStringLiteral("b.txt")});
    MessageBox::setNextAnswer(QMessageBox::Yes);
    page->action("actionFileDelete")->trigger();
    QVERIFY(settle(page.get()));
    QCOMPARE(count("DEL"), 1);
    // The DEL request names "/b.txt", the file in the folder actually shown.
    QVERIFY(m_sim.lastRequest(kCode, QStringLiteral("DEL")).contains("\n/b.txt\n"));
    QVERIFY(!QFile::exists(root() + QStringLiteral("/b.txt")));
    QVERIFY(QFile::exists(root() + QStringLiteral("/nc/b.txt")));
}

void TestFileShow::silentDeviceLeavesWindowLive_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("arg");
    // No count is given here, so the fault is not limited to the next request.
    QTest::newRow("never answers") << QStringLiteral("silent") << QByteArray();
    // Within the listing's own time-out: a page that waited would see the answer.
    QTest::newRow("answers after 5 s") << QStringLiteral("delay") << QByteArray("5000");
}

// A device that takes a request and does not answer: the page's listing waits on its worker,
// the GUI thread goes on serving events, and closing the page ends the exchange at once,
// before the device has answered.
void TestFileShow::silentDeviceLeavesWindowLive()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, arg);
    auto page = openPage();
    page->show();
    const QStringList before = page->rowNames();
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("DIR"), fault, arg));
    // The count of replies the device has sent before the stalled refresh, compared after the page
    // is gone.
    const qint64 replies = count("replies");
    page->click("refreshButton");
    QVERIFY(page->isExchanging());
    // Two DIR requests: the first listing plus the refresh that now hangs.
    QTRY_COMPARE(count("DIR"), qint64(2));

    bool fired = false;
    // A zero-delay timer fires only if the event loop keeps running while the listing waits.
    QTimer::singleShot(0, page.get(), [&fired] { fired = true; });
    QTRY_VERIFY(fired);
    QVERIFY(page->isExchanging());
    // Writes wait for the exchange; the rows stay those of the last listing.
    page->select({QStringLiteral("b.txt")});
    // While the exchange runs the delete does nothing: no confirmation box and no request.
    page->action("actionFileDelete")->trigger();
    QCOMPARE(MessageBox::shown().size(), 0);
    QCOMPARE(page->rowNames(), before);

    // Destroying the page must end the exchange at once; no reply arrives in the meantime.
    page.reset();
    QCOMPARE(count("replies"), replies);
    QCOMPARE(count("DEL"), 0);
}

// Cancelling a batch whose device has not answered the upload request yet returns at once:
// the device's late answer finds the connection gone.
void TestFileShow::cancelReturnsBeforeDeviceAnswers()
{
    auto page = openPage();
    const QString local = m_local.path() + QStringLiteral("/cancel/slow.nc");
    // 4096 bytes, so the file is still in transfer when the device is asked to create it.
    QVERIFY(writeFile(local, QByteArray(4096, 'c')));
    // Within the upload request's own time-out.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("NF"), QStringLiteral("delay"), "4000", 1));
    FileDialog::setNextAnswer(local);
    page->click("uploadButton");
    // Waits until the device has actually received the upload request before cancelling.
    QTRY_COMPARE(count("NF"), qint64(1));
    // The page lists its folder again after the batch; that listing must not answer either.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("DIR"), QStringLiteral("silent")));
    const qint64 replies = count("replies");
    page->popup()->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    // Cancel returns without waiting, so the page is no longer busy straight after the click.
    QVERIFY(!page->isBusy());
    // No reply was sent: neither the delayed NF answer nor the silent listing answered before the
    // cancel returned.
    QCOMPARE(count("replies"), replies);
    QVERIFY(!QFile::exists(root() + QStringLiteral("/slow.nc")));
}

void TestFileShow::busyBlocksNavigationAndMenus()
{
    auto page = openPage();
    page->show();
    const QString local = m_local.path() + QStringLiteral("/busy/slow.nc");
    QVERIFY(writeFile(local, QByteArray(4096, 'x')));
    // The device takes its time to answer the upload, so the page stays busy.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("NF"), QStringLiteral("delay"), "1500", 1));
    FileDialog::setNextAnswer(local);
    page->click("uploadButton");
    QVERIFY(page->isBusy());

    const qint64 listings = count("DIR");
    page->doubleClick(QStringLiteral("nc"));
    page->click("upButton");
    page->click("refreshButton");
    page->click("homeButton");
    QTest::keyClick(page->view(), Qt::Key_Backspace);
    // Opens a context menu too; the counter below proves no menu was shown.
    page->contextMenuAt(QPoint(1, 1));
    // None of the six attempts listed, opened a menu or moved the page.
    QCOMPARE(count("DIR"), listings);
    QCOMPARE(page->menus, 0);
    QCOMPARE(page->currentPath(), QStringLiteral("/"));
    // The page says why it ignores the user.
    QCOMPARE(page->infoText(),
             QStringLiteral("正在传输文件，请等传输结束（或在传输面板上取消）后再操作。"));

    // Closing the page while the batch runs stops it without hanging.
    page.reset();
}

void TestFileShow::failedFilesAreNamed_data()
{
    // Device error numbers; 2147483647 is the largest signed 32-bit value.
    QTest::addColumn<qint64>("number");
    // 1010 and 1011 are the client's own "cancelled" and "stalled": a device's must end the
    // batch as the device's failure, not leave the page waiting.
    for (const qint64 n :
         {qint64(28), qint64(1005), qint64(1010), qint64(1011), qint64(2147483647)})
        QTest::newRow(QByteArray::number(n).constData()) << n;
}

void TestFileShow::failedFilesAreNamed()
{
    QFETCH(qint64, number);
    auto page = openPage();
    const QString local = m_local.path() + QStringLiteral("/fail/full.nc");
    QVERIFY(writeFile(local, "G4\n"));
    // No count is given, so the NF fault is not limited to the next request.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("NF"), QStringLiteral("err"),
                           QByteArray::number(number)));
    FileDialog::setNextAnswer(local);
    page->click("uploadButton");
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 20000);
    // The panel stays up with the file and the device's reason; the line has the summary.
    QVERIFY(shownTexts().isEmpty());
    QVERIFY(page->popup()->isVisibleTo(page.get()));
    // Number 28 has a fixed text; the other numbers take the library's text for a device error
    // code.
    const QString reason = number == 28 ? QStringLiteral("设备报告错误 28（设备存储空间已满）。")
                                        : ResultCode::text(Result::fromDevice(number));
    QVERIFY(reason.contains(QStringLiteral("设备报告错误 %1").arg(number)));
    // One failure line, made of the local path, a full-width colon and the reason.
    QCOMPARE(page->popup()->failureLines(), QStringList{local + QStringLiteral("：") + reason});
    QCOMPARE(page->infoText(), QStringLiteral("上传完成：0 成功，1 失败，0 跳过"));
}

// Names a device lists are text: never markup, and what they hold is visible (a TAB, a
// right-to-left override), in the view and in its tool tips.
void TestFileShow::deviceNamesAreText()
{
    // A name with markup, one with a right-to-left override and one with a TAB.
    QVERIFY(writeFile(root() + QStringLiteral("/<b>B.NC"), "x"));
    QVERIFY(writeFile(root() + QStringLiteral("/O1\u202eCN.NC"), "x"));
    QVERIFY(writeFile(root() + QStringLiteral("/A\tB.NC"), "x"));
    auto page = openPage();
    const QStringList names = page->rowNames();
    // Invisible characters are shown as escapes in the row text, while markup is shown as written.
    for (const QString &shown : {QStringLiteral("<b>B.NC"), QStringLiteral("O1\\u202eCN.NC"),
                                 QStringLiteral("A\\x09B.NC")})
        QVERIFY2(names.contains(shown), qPrintable(names.join(QLatin1Char('|'))));
    const int row = page->model()->rowOf(QStringLiteral("<b>B.NC"));
    QVERIFY(row >= 0);
    const QString tip = page->model()->index(row, 0).data(Qt::ToolTipRole).toString();
    // The tool tip escapes the angle brackets, so the name is not read as bold markup.
    QVERIFY2(tip.contains(QStringLiteral("&lt;b&gt;B.NC")), qPrintable(tip));
}

// A menu entry does its work once: a second connection would list twice, open a chooser
// again after a cancel, or save a shortcut twice.
void TestFileShow::menuEntryRunsOnce()
{
    auto page = openPage();
    const qint64 listings = count("DIR");
    page->action("actionRefresh")->trigger();
    QVERIFY(settle(page.get()));
    // One trigger, one listing: a doubled slot connection would make this two.
    QCOMPARE(count("DIR"), listings + 1);
}

void TestFileShow::sortKeys()
{
    auto page = openPage();
    const QString regPath = page->device().regPath;
    {
        auto settings = RegistrySettings::open(regPath);
        // Written back with their defaults when missing.
        QCOMPARE(settings->value(QStringLiteral("isSortByName")).toInt(), 0);
        QCOMPARE(settings->value(QStringLiteral("sortDir")).toInt(), 1);
        // The keys are removed, so any later write can be told apart from the default write above.
        settings->remove(QStringLiteral("isSortByName"));
        settings->remove(QStringLiteral("sortDir"));
    }
    const qint64 listings = count("DIR");
    page->action("actionSortByDate")->trigger();
    page->action("actionSortUp")->trigger();
    // Date and ascending are already in force, so neither entry lists again or rewrites the keys.
    QCOMPARE(count("DIR"), listings);
    QVERIFY(!RegistrySettings::open(regPath)->contains(QStringLiteral("isSortByName")));
    QVERIFY(!RegistrySettings::open(regPath)->contains(QStringLiteral("sortDir")));

    page->action("actionSortByName")->trigger();
    QVERIFY(settle(page.get()));
    QCOMPARE(count("DIR"), listings + 1);
    // Sorted by name the folder still comes first, then A.nc before b.txt.
    QCOMPARE(page->rowNames(),
             (QStringList{QStringLiteral("nc"), QStringLiteral("A.nc"), QStringLiteral("b.txt")}));
    page->action("actionSortDown")->trigger();
    QVERIFY(settle(page.get()));
    // Descending reverses the files but keeps the folder on top.
    QCOMPARE(page->rowNames(),
             (QStringList{QStringLiteral("nc"), QStringLiteral("b.txt"), QStringLiteral("A.nc")}));
    QCOMPARE(RegistrySettings::open(regPath)->value(QStringLiteral("isSortByName")).toInt(), 1);
    // Name sort is stored as 1; descending is stored as sortDir 0, where the default ascending was
    // 1.
    QCOMPARE(RegistrySettings::open(regPath)->value(QStringLiteral("sortDir")).toInt(), 0);

    // A new page of the device starts with what was stored.
    auto again = openPage();
    // The new page reads the stored keys, so b.txt follows nc there too.
    QCOMPARE(again->rowNames().value(1), QStringLiteral("b.txt"));
}

void TestFileShow::shortcut_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("added") << true;
    QTest::newRow("cancelled") << false;
}

void TestFileShow::shortcut()
{
    QFETCH(bool, accept);
    auto page = openPage();
    // No shortcut files left from earlier tests, so the folder's file count below is this test's
    // own.
    QDir(page->device().devDir).removeRecursively();
    page->doubleClick(QStringLiteral("nc"));
    QVERIFY(settle(page.get()));
    // The page asks for the tree to reload once a shortcut is saved.
    QSignalSpy reload(page.get(), &CFileShow::treeReloadRequested);
    QString proposedPath, proposedName;
    page->onDialog = [&](QDialog &d) {
        proposedPath = d.findChild<QLineEdit *>(QStringLiteral("lineEditPath"))->text();
        proposedName = d.findChild<QLineEdit *>(QStringLiteral("lineEditName"))->text();
        if (!accept)
            return answer(d, nullptr, QString(), "pushButtonCancel");
        // A name with angle brackets, to check that the saved file escapes them.
        return answer(d, "lineEditName", QStringLiteral("Job <1>"), "pushButtonAdd");
    };
    page->click("addShortcutButton");
    // The dialog offers the folder shown and a default name.
    QCOMPARE(proposedPath, QStringLiteral("/nc/"));
    QCOMPARE(proposedName, QStringLiteral("新建快捷方式"));
    // The shortcut is saved on the catalogue's worker; the tree reloads on its answer.
    if (accept)
        QVERIFY(reload.count() == 1 || reload.wait());
    QCOMPARE(reload.count(), accept ? 1 : 0);

    const QDir folder(page->device().devDir + QStringLiteral("/shortcuts"));
    const QStringList files = folder.entryList(QDir::Files);
    QCOMPARE(files.size(), accept ? 1 : 0);
    if (!accept)
        return;
    // The file is named after a braced lower-case uuid with the .sc extension.
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9a-f-]{36}\\}\\.sc$"))
                .match(files.first())
                .hasMatch());
    QFile file(folder.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared, escaped name and all, with the record's uid, address and U-code
    // written in.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<sortcut_configs>\n"
                            "    <ver>1.0</ver>\n"
                            "    <static>1</static>\n"
                            "    <udisk_uid>B7K</udisk_uid>\n"
                            "    <ip>127.0.31.1</ip>\n"
                            "    <path>/nc/</path>\n"
                            "    <name>Job &lt;1&gt;</name>\n"
                            "    <uid>") +
                 kUid +
                 QStringLiteral("</uid>\n"
                                "</sortcut_configs>\n"));
}

void TestFileShow::contextMenus()
{
    auto page = openPage();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QListView *view = page->view();
    // A point near the bottom right of the viewport, which is below the three rows and hits no
    // row.
    const QPoint empty(view->viewport()->width() - 5, view->viewport()->height() - 5);
    QVERIFY(!view->indexAt(empty).isValid());

    page->contextMenuAt(empty);
    QCOMPARE(page->menus, 1);
    // The menu for empty space: navigation, writes, shortcut and home, view settings with three
    // submenus, and the device's properties.
    QCOMPARE(page->menuTexts,
             (QStringList{"返回上一级", "后退", "前进", "输入路径…", "-", "上传一个文件",
                          "新建文件夹", "-", "创建当前位置快捷方式", "主页", "-", "-", "刷新",
                          "排序>", "查看>", "上传后校验>", "-", "这个设备的属性"}));
    // The batches' check: by size until the user chooses, kept for the next page.
    QCOMPARE(page->verifyMode(), UploadVerifier::Mode::Size);
    QVERIFY(page->action("actionVerifySize")->isChecked());
    page->action("actionVerifyContent")->trigger();
    // The choice made on this page is what the next page starts with.
    QCOMPARE(openPage()->verifyMode(), UploadVerifier::Mode::Content);
    // The rules of the menu's style sheet are separated by exactly 20 spaces.
    const QString gap(20, QLatin1Char(' '));
    QCOMPARE(page->menuStyle,
             QStringLiteral("QMenu{color:#E8E8E8;background:#4D4D4D;margin:2px;}") + gap +
                 QStringLiteral("QMenu::item{padding:3px 20px 3px 20px;}") + gap +
                 QStringLiteral("QMenu::indicator{width:13px;height:13px;}") + gap +
                 QStringLiteral("QMenu::item:selected{color:#E8E8E8;border:0px solid #575757;"
                                "background:#1E90FF;}") +
                 gap + QStringLiteral("QMenu::separator{height:2px;background:#757575;}"));

    // The clipboard takes ownership of the mime data; a local folder on it adds a paste entry.
    auto *clip = new QMimeData;
    clip->setUrls({QUrl::fromLocalFile(m_local.path())});
    QApplication::clipboard()->setMimeData(clip);
    page->contextMenuAt(empty);
    QVERIFY(page->menuTexts.contains(QStringLiteral("粘贴到此处")));

    const QRect nc = view->visualRect(page->row(QStringLiteral("nc")));
    page->select({QStringLiteral("nc")});
    page->contextMenuAt(nc.center());
    // For a single folder the menu offers rename, delete, download, properties and the library;
    // file-only entries are absent.
    QCOMPARE(page->menuTexts, (QStringList{"重命名", "删除", "-", "下载", "下载，然后打开目录",
                                           "此文件属性", "-", "添加到程序库"}));
    page->select({QStringLiteral("nc"), QStringLiteral("b.txt")});
    page->contextMenuAt(nc.center());
    // With two rows selected only delete and the downloads remain.
    QCOMPARE(page->menuTexts, (QStringList{"删除", "-", "下载", "下载，然后打开目录"}));
    page->select({QStringLiteral("b.txt")});
    page->contextMenuAt(view->visualRect(page->row(QStringLiteral("b.txt"))).center());
    // A single file adds edit, compare, origin and the library entry.
    QCOMPARE(page->menuTexts,
             (QStringList{"重命名", "删除", "-", "下载", "下载，然后打开目录", "此文件属性", "-",
                          "编辑", "与本地文件比较…", "来源…", "添加到程序库"}));
}

void TestFileShow::originOfAFile()
{
    // The device's b.txt holds the bytes an upload from this PC once sent.
    TransferJournal::setDefaultPath(m_local.filePath(QStringLiteral("origin.sqlite")));
    JournalRecord sent;
    sent.action = JournalRecord::Action::Upload;
    sent.deviceAddress = kAddress;
    sent.devicePath = QStringLiteral("/b.txt");
    sent.localPath = QStringLiteral("/home/cam/posted/b.txt");
    // The hash of "bee", the contents init writes to b.txt on the device, which is what ties the
    // record to that file.
    sent.sha256 = ContentHash::of("bee");
    QVERIFY(TransferJournal::write(sent));
    // Another PC's record, from a version that gave no host name: named by its id.
    sent.hostId = QStringLiteral("PC-7");
    QVERIFY(TransferJournal::write(sent));
    auto page = openPage();
    QStringList rows;
    page->onDialog = [&rows](QDialog &dialog) {
        // Asked on the dialog's own worker: the answer comes while the dialog is up.
        auto *origin = qobject_cast<CDlgOrigin *>(&dialog);
        // The dialog loads its rows in the background, so they are read after its shown signal, up
        // to 20 s.
        if (origin && QSignalSpy(origin, &CDlgOrigin::shown).wait(20000))
            rows = origin->rows();
        return int(QDialog::Rejected);
    };
    page->select({QStringLiteral("b.txt")});
    page->action("actionOrigin")->trigger();
    // Resets the journal path; the rows are already captured.
    TransferJournal::setDefaultPath(QString());
    QCOMPARE(rows.size(), 2);
    // This host's record first, then PC-7's, each ending with host, action, address and local
    // path.
    for (const QString &pc : {QSysInfo::machineHostName(), QStringLiteral("PC-7")}) {
        const QString row = rows.takeFirst();
        QVERIFY2(
            row.endsWith(QStringLiteral("|%1|上传|%2|/home/cam/posted/b.txt").arg(pc, kAddress)),
            qPrintable(row));
    }
    // b.txt is read from the device once, to hash its contents for the lookup.
    QCOMPARE(count("RF"), 1);
}

void TestFileShow::addToLibrary()
{
    const QString folder = m_local.filePath(QStringLiteral("library"));
    auto page = openPage();
    page->setLibraryFolder(folder);
    QSignalSpy finished(page.get(), &CFileShow::libraryAddFinished);
    // Selects a row, triggers the library entry and waits up to 20 s for the finished signal.
    const auto add = [&](const QString &name) {
        page->select({name});
        page->action("actionAddToLibrary")->trigger();
        QVERIFY(finished.wait(20000));
    };

    add(QStringLiteral("A.nc"));
    // The signal carries success and the message, which is also written to the information line.
    QCOMPARE(finished.takeFirst(), (QVariantList{true, QStringLiteral("已添加 A.nc r1")}));
    QCOMPARE(page->infoText(), QStringLiteral("已添加 A.nc r1"));
    // The same bytes again add nothing.
    add(QStringLiteral("A.nc"));
    // The same contents add no revision and report that as success.
    QCOMPARE(finished.takeFirst(),
             (QVariantList{true, QStringLiteral("A.nc 与最新版本 A.nc r1 相同，未添加")}));
    // Changed at the machine: a new revision, from that machine.
    QVERIFY(writeFile(root() + QStringLiteral("/A.nc"), "G0 X5\n"));
    // New bytes on the device make revision 2.
    add(QStringLiteral("A.nc"));
    QCOMPARE(finished.takeFirst(), (QVariantList{true, QStringLiteral("已添加 A.nc r2")}));
    LibraryRevision revision;
    QVERIFY(!ProgramLibrary(folder).revision(QStringLiteral("A.nc"), 2, &revision).failed());
    // The revision records that it was collected from the machine, with B7K in its comment and the
    // new bytes' hash.
    QCOMPARE(revision.source, LibraryRevision::Source::Machine);
    QCOMPARE(revision.comment, QStringLiteral("从 B7K 收集"));
    QCOMPARE(revision.sha256, ContentHash::of("G0 X5\n"));

    // A folder is refused at once, in words; nothing is read.
    const int reads = count("RF");
    page->select({QStringLiteral("nc")});
    // A folder is refused synchronously: no signal and no file read.
    page->action("actionAddToLibrary")->trigger();
    QCOMPARE(page->infoText(), QStringLiteral("nc 是文件夹：只有文件能添加到程序库。"));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(count("RF"), reads);

    // A file gone from the device meanwhile: the device's refusal, and nothing added.
    QVERIFY(QFile::remove(root() + QStringLiteral("/b.txt")));
    add(QStringLiteral("b.txt"));
    // Reading the removed file fails on the device, and the signal reports failure.
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QStringList programs;
    QVERIFY(!ProgramLibrary(folder).programs(&programs).failed());
    // The failed add leaves A.nc as the library's only program.
    QCOMPARE(programs, QStringList{QStringLiteral("A.nc")});
}

void TestFileShow::pageDialogs()
{
    // Device kind 3, for which the page opens its device-settings, property and firmware dialogs
    // here.
    auto page = openPage(3);
    QStringList opened;
    page->onDialog = [&opened](QDialog &d) {
        opened.append(QLatin1String(d.metaObject()->className()) + QLatin1Char(':') +
                      d.windowTitle());
        // The device dialogs ask in the background; closed at once they would ask nothing.
        if (auto *property = qobject_cast<CDlgDevProperty *>(&d))
            QSignalSpy(property, &CDlgDevProperty::loaded).wait();
        if (auto *update = qobject_cast<CDlgFastUpdate *>(&d))
            QSignalSpy(update, &CDlgFastUpdate::prepared).wait();
        return int(QDialog::Rejected);
    };
    // The settings button and the property entry both open the property dialog; the firmware
    // button opens the update dialog.
    page->click("deviceSettingsButton");
    page->action("actionThisDevProperty")->trigger();
    page->click("firmwareButton");
    page->select({QStringLiteral("nc")});
    page->action("actionFileInfo")->trigger();
    QCOMPARE(opened.size(), 4);
    QVERIFY(opened.at(0).startsWith(QLatin1String("CDlgDevProperty:")));
    QVERIFY(opened.at(1).startsWith(QLatin1String("CDlgDevProperty:")));
    QVERIFY(opened.at(2).startsWith(QLatin1String("CDlgFastUpdate:")));
    // The file information dialog is titled with the selected row's name.
    QCOMPARE(opened.at(3), QStringLiteral("CDlgFileInfo:nc"));
    // The property and update dialogs each asked the device something before they closed.
    QVERIFY(m_sim.counter(kCode, QStringLiteral("INFO")) > 0);
    QVERIFY(m_sim.counter(kCode, QStringLiteral("VER")) > 0);
}

void TestFileShow::replug_data()
{
    // The fault applies to the first RST request only; answers are queued for the boxes in order.
    QTest::addColumn<QString>("fault"); // of the first RST request
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("shown"); // the last box

    const int yes = QMessageBox::Yes, no = QMessageBox::No;
    // Declining the first question sends nothing.
    QTest::newRow("not confirmed")
        << QString() << QList<int>{no} << 0 << QStringLiteral("模拟插拔？/确定要插拔U盘吗？");
    QTest::newRow("done") << QString() << QList<int>{yes} << 1
                          << QStringLiteral("模拟插拔？/确定要插拔U盘吗？");
    // A busy device triggers a second question; confirming it sends a second, forced request.
    QTest::newRow("busy, forced") << QStringLiteral("busy") << QList<int>{yes, yes} << 2
                                  << QStringLiteral(
                                         "设备忙/设备忙，要强制插拔吗？有数据丢失之虞！");
    // Declining the forced replug leaves the first request as the only one.
    QTest::newRow("busy, not forced")
        << QStringLiteral("busy") << QList<int>{yes, no} << 1
        << QStringLiteral("设备忙/设备忙，要强制插拔吗？有数据丢失之虞！");
    // A device error after confirmation shows a failure box.
    QTest::newRow("failed") << QStringLiteral("err") << QList<int>{yes} << 1
                            << QStringLiteral("失败/插拔可能失败，请确认。");
}

void TestFileShow::replug()
{
    QFETCH(QString, fault);
    QFETCH(QList<int>, answers);
    QFETCH(int, requests);
    QFETCH(QString, shown);
    auto page = openPage();
    if (!fault.isEmpty())
        QVERIFY(m_sim.setFault(kCode, QStringLiteral("RST"), fault, {}, 1));
    for (int a : answers)
        MessageBox::setNextAnswer(QMessageBox::StandardButton(a));
    page->click("restartButton");
    QVERIFY(settle(page.get()));
    QCOMPARE(count("RST"), requests);
    QCOMPARE(shownTexts().last(), shown);
    // The forced request carries 1 before its closing blank line and "*".
    if (requests == 2)
        QVERIFY(m_sim.lastRequest(kCode, QStringLiteral("RST")).endsWith("AA\n1\n\n*"));
}

void TestFileShow::newFolderNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // Letters, non-ASCII text and a double quote are accepted; names up to 256 characters pass and
    // 257 fail.
    QTest::newRow("plain") << QStringLiteral("job1") << true;
    QTest::newRow("lower-case v") << QStringLiteral("drive") << true;
    QTest::newRow("chinese and quote") << QStringLiteral("程序\"1\"") << true;
    QTest::newRow("256 chars") << QString(256, QLatin1Char('a')) << true;
    QTest::newRow("257 chars") << QString(257, QLatin1Char('a')) << false;
    // Space, colon, slashes, star and question mark are refused, and an empty name is never
    // Acceptable.
    QTest::newRow("space") << QStringLiteral("a b") << false;
    QTest::newRow("colon") << QStringLiteral("c:") << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    QTest::newRow("star") << QStringLiteral("*.nc") << false;
    QTest::newRow("question") << QStringLiteral("a?") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestFileShow::newFolderNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    CDlgNewFolder dialog;
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("nameEdit"));
    QVERIFY(edit && edit->validator());
    // validate takes its text and cursor position by reference; the cursor value does not matter
    // here.
    int pos = 0;
    QCOMPARE(edit->validator()->validate(name, pos) == QValidator::Acceptable, accepted);
}

void TestFileShow::newFolderButtons()
{
    CDlgNewFolder dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("新建一个文件夹"));
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("nameEdit"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    auto *date = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonDate"));
    QVERIFY(edit && ok && date);
    // OK stays disabled while the name is empty.
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("a b:c"));
    // The validator dropped the space and the colon as they were typed.
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QVERIFY(ok->isEnabled());
    edit->clear();
    QVERIFY(!ok->isEnabled());

    date->click();
    // The date button proposes year-month-day-hour-minute-second joined by '-', then '_' and a day
    // name.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d_\\S+$"))
                .match(edit->text())
                .hasMatch());
    QVERIFY(ok->isEnabled());
    const QString proposed = edit->text();
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.folderName(), proposed);
    // A fixed time gives zero-padded fields and the short name of day 6, Saturday in Qt's
    // Monday-first numbering and the weekday of that date.
    QCOMPARE(CDlgNewFolder::dateName(QDateTime(QDate(2024, 3, 9), QTime(7, 5, 1))),
             QStringLiteral("2024-03-09-07-05-01_") +
                 QLocale::system().dayName(6, QLocale::ShortFormat));
}

void TestFileShow::fileInfoText_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("isFile");
    QTest::addColumn<QString>("text");
    // Below 1024 the size is written in bytes.
    QTest::newRow("small file") << qint64(1023) << true
                                << QStringLiteral("文件名\t a.nc \n路径\t /nc/ \n大小\t 1023B \n");
    // 1536 / 1024 = 1.5, in KB.
    QTest::newRow("one and a half KB")
        << qint64(1536) << true << QStringLiteral("文件名\t a.nc \n路径\t /nc/ \n大小\t 1.5KB \n");
    // 1234567 / 1048576 = 1.177368..., written with six significant digits as 1.17737MB.
    QTest::newRow("MB, six digits")
        << qint64(1234567) << true
        << QStringLiteral("文件名\t a.nc \n路径\t /nc/ \n大小\t 1.17737MB \n");
    // 4294967295 / 1073741824 = 3.99999999907..., which rounds at six digits to 4GB.
    QTest::newRow("4 GB") << qint64(4294967295LL) << true
                          << QStringLiteral("文件名\t a.nc \n路径\t /nc/ \n大小\t 4GB \n");
    // A folder takes a different first label and a size of 0B.
    QTest::newRow("folder") << qint64(0) << false
                            << QStringLiteral("目录\t a.nc \n路径\t /nc/ \n大小\t 0B \n");
}

void TestFileShow::fileInfoText()
{
    QFETCH(qint64, size);
    QFETCH(bool, isFile);
    QFETCH(QString, text);
    CDlgFileInfo dialog;
    dialog.setEntry(QStringLiteral("a.nc"), QStringLiteral("/nc/"), size, isFile);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("a.nc"));
    QCOMPARE(dialog.text(), text);
}

void TestFileShow::infoLine_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    // The expected time is the same instant rendered in local time, so the check holds in any time
    // zone.
    const QString when = QDateTime::fromSecsSinceEpoch(1700000000)
                             .toLocalTime()
                             .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QTest::newRow("folder") << QStringLiteral("nc")
                            << QStringLiteral("<font style='font-size:14px' color=#009F00>nc</font>"
                                              "<font style='font-size:14px' "
                                              "color=#38f800>[文件夹]</font>");
    // A file's line has the name, the size with two decimals ("3.00B" for "bee") and its last
    // modification time; the closing bracket sits after the last font tag.
    QTest::newRow("file") << QStringLiteral("b.txt")
                          << QStringLiteral(
                                 "<font style='font-size:14px' color=#009F00>b.txt</font>"
                                 "<font style='font-size:14px' color=#0000FF>[3.00B]</font>"
                                 "<font style='font-size:14px' color=#0000FF>[最后修改：") +
                                 when + QStringLiteral("</font>]");
}

// A click on a row fills the information line.
void TestFileShow::infoLine()
{
    QFETCH(QString, row);
    QFETCH(QString, text);
    {
        QFile file(root() + QStringLiteral("/b.txt"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Fixes b.txt's modification time to the instant the expected text uses; the file is
        // opened read-write so its time can be set.
        QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000),
                                 QFileDevice::FileModificationTime));
    }
    auto page = openPage();
    // Calls the click slot directly with the row's index, which is what fills the label.
    QMetaObject::invokeMethod(page.get(), "on_listView_clicked",
                              Q_ARG(QModelIndex, page->row(row)));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("labelInfo"))->text(), text);
}

// The line describes the row the keys move to, and the row again once its folder was listed
// anew (an edit uploaded, F5): not a row left behind, not the size it had before.
void TestFileShow::infoLineFollowsTheCurrentRow()
{
    auto page = openPage();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->activeView()->setFocus();
    // Moving the current index alone, as the arrow keys do, updates the line.
    page->activeView()->setCurrentIndex(page->row(QStringLiteral("b.txt")));
    QVERIFY2(page->infoText().startsWith(QStringLiteral("b.txt[3.00B]")),
             qPrintable(page->infoText()));

    QVERIFY(writeFile(root() + QStringLiteral("/b.txt"), "bumble"));
    // A listing caused from outside; the current row must be found again by name among the new
    // rows.
    page->deviceChangedElsewhere();
    QVERIFY(settle(page.get()));
    QCOMPARE(page->activeView()->currentIndex().data().toString(), QStringLiteral("b.txt"));
    // "bumble" is 6 bytes, so the line shows the new size, not the 3 bytes it had before.
    QVERIFY2(page->infoText().startsWith(QStringLiteral("b.txt[6.00B]")),
             qPrintable(page->infoText()));

    // Home moves to the first row, which is not b.txt, and the line describes that row.
    QTest::keyClick(page->activeView(), Qt::Key_Home);
    const QString first = page->activeView()->currentIndex().data().toString();
    QVERIFY(first != QStringLiteral("b.txt"));
    QVERIFY2(page->infoText().startsWith(first + QLatin1Char('[')), qPrintable(page->infoText()));
}

// F2 offers the name with its base selected (a folder's whole), and after a refusal the name
// the user typed, to be corrected rather than typed again.
void TestFileShow::renameOffersTheName()
{
    // Kind 3 sends no MODE, and RN is never reached, so no request at all is expected.
    auto page = openPage(3);
    QStringList offered;                    // text|selected
    // "a.NC" matches A.nc when case is ignored, so it is refused.
    QString typed = QStringLiteral("a.NC"); // the name of another file: refused
    page->onDialog = [&](QDialog &d) {
        auto *line = d.findChild<QLineEdit *>(QStringLiteral("nameEdit"));
        offered.append(line->text() + QLatin1Char('|') + line->selectedText());
        if (typed.isEmpty())
            return int(QDialog::Rejected);
        // std::exchange hands over the typed name and empties it, so the next dialog is rejected.
        return answer(d, "nameEdit", std::exchange(typed, QString()), "pushButtonOk");
    };
    page->select({QStringLiteral("b.txt")});
    // The first F2 gets the refusal; the second offers the refused name for correction and is
    // rejected; the third, on the folder, is rejected too.
    QTest::keyClick(page->view(), Qt::Key_F2);
    QVERIFY(settle(page.get()));
    QTest::keyClick(page->view(), Qt::Key_F2);
    page->select({QStringLiteral("nc")});
    QTest::keyClick(page->view(), Qt::Key_F2);
    // A file's base name is selected without its extension; a retried name and a folder name are
    // selected whole.
    QCOMPARE(offered, (QStringList{QStringLiteral("b.txt|b"), QStringLiteral("a.NC|a.NC"),
                                   QStringLiteral("nc|nc")}));
    QCOMPARE(count("RN"), 0);
}

// Pictures of the page and of the batch panel for the documentation; only when asked for with
// VELKOR_SCREENSHOT_DIR (the pictures need a CJK font to be of any use).
void TestFileShow::screenshots()
{
    const QString dir = qEnvironmentVariable("VELKOR_SCREENSHOT_DIR");
    // Skipped by default, so normal runs write no pictures.
    if (dir.isEmpty())
        QSKIP("VELKOR_SCREENSHOT_DIR not set");
    for (const char *name : {"O1001.NC", "O1002.NC", "PART-7.MPF", "fixture.dxf", "notes.txt"})
        QVERIFY(writeFile(root() + QLatin1Char('/') + QLatin1String(name), QByteArray(5000, 'x')));
    // 400 files of 200000 bytes each keep the batch running long enough to be pictured
    // mid-transfer.
    for (int i = 0; i < 400; ++i)
        QVERIFY(writeFile(m_local.path() + QStringLiteral("/many/job/P%1.NC").arg(i),
                          QByteArray(200000, 'g')));
    // Kind 1 and no report: the page finds the device itself, which is waited for below.
    auto page = openPage(1, false);
    QTRY_VERIFY_WITH_TIMEOUT(page->isConnected(), 15000);
    page->resize(560, 420);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QMetaObject::invokeMethod(page.get(), "on_listView_clicked",
                              Q_ARG(QModelIndex, page->row(QStringLiteral("O1001.NC"))));
    page->select({QStringLiteral("O1001.NC")});
    // Lets the click and the selection repaint before the grab.
    QCoreApplication::processEvents();
    QVERIFY(page->grab().save(dir + QStringLiteral("/page.png")));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(m_local.path() + QStringLiteral("/many/job"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.get(), &enter);
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.get(), &dropped);
    // If the drop started nothing, the boxes shown are printed to explain why.
    QVERIFY2(page->isBusy(), qPrintable(shownTexts().join(QLatin1Char(','))));
    QTRY_VERIFY_WITH_TIMEOUT(!page->popup()->countsText().isEmpty(), 20000);
    QTest::qWait(1300); // long enough for a speed figure
    QVERIFY(page->grab().save(dir + QStringLiteral("/popup.png")));
    // The batch is let finish, up to a minute, so the page is not destroyed in the middle of it.
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 60000);
}

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A readable marker in place of empty data, so a missing file shows plainly in a failed
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The journal's records whose result is code.
int journalled(int code)
{
    JournalRecordList records;
    // Returns -1 when the journal cannot be read, which no expected count can equal.
    if (!readJournal(&records))
        return -1;
    return int(std::count_if(records.cbegin(), records.cend(),
                             [code](const JournalRecord &r) { return r.resultCode == code; }));
}

} // namespace

void TestFileShow::overwriteQuestion_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<QList<int>>("answers"); // one QMessageBox::StandardButton per question
    QTest::addColumn<QStringList>("replaced");
    QTest::addColumn<QString>("summary");

    const int replace = QMessageBox::Yes, skip = QMessageBox::No;
    const int replaceAll = QMessageBox::YesToAll, skipAll = QMessageBox::NoToAll;
    // Upload of A.nc, b.txt and new.nc: A replaced, b skipped, so 2 succeed (A and new.nc) and 1
    // is skipped.
    QTest::newRow("upload: replace, skip")
        << false << QList<int>{replace, skip} << QStringList{"A.nc"}
        << "上传完成：2 成功，0 失败，1 跳过";
    // Replace-all answers the second question too: all 3 succeed.
    QTest::newRow("upload: replace all")
        << false << QList<int>{replaceAll} << QStringList{"A.nc", "b.txt"}
        << "上传完成：3 成功，0 失败，0 跳过";
    // Skip-all leaves only new.nc to succeed and 2 skipped.
    QTest::newRow("upload: skip all")
        << false << QList<int>{skipAll} << QStringList{} << "上传完成：1 成功，0 失败，2 跳过";
    // Download of A.nc, b.txt and folder nc: A skipped, b replaced; the second success comes from
    // the nc folder.
    QTest::newRow("download: skip, replace")
        << true << QList<int>{skip, replace} << QStringList{"b.txt"}
        << "下载完成：2 成功，0 失败，1 跳过";
    // Skip-all on download leaves the nc folder as the only success.
    QTest::newRow("download: skip all")
        << true << QList<int>{skipAll} << QStringList{} << "下载完成：1 成功，0 失败，2 跳过";
}

// Files of the same name at the target: each is asked about with both copies' sizes and
// times, "all" answers the rest, skipped ones stay as they were and are journalled.
void TestFileShow::overwriteQuestion()
{
    QFETCH(bool, download);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, replaced);
    QFETCH(QString, summary);

    const QString local =
        m_local.path() + (download ? QStringLiteral("/down") : QStringLiteral("/up"));
    // Clears the local folder from any earlier row of the data table.
    QDir(local).removeRecursively();
    // "A.nc" and "b.txt" on both sides with other contents; a third file is new.
    QVERIFY(writeFile(local + QStringLiteral("/A.nc"), "mine A"));
    QVERIFY(writeFile(local + QStringLiteral("/b.txt"), "mine b"));
    if (!download)
        QVERIFY(writeFile(local + QStringLiteral("/new.nc"), "n"));
    // The device's contents, read before the batch, to tell afterwards which copy ended up at the
    // target.
    const QByteArray deviceA = contentOf(root() + QStringLiteral("/A.nc"));
    const QByteArray deviceB = contentOf(root() + QStringLiteral("/b.txt"));

    auto page = openPage();
    // Queued in order, one per question; an "all" answer ends the questions early.
    for (int answer : answers)
        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
    if (download) {
        page->select({QStringLiteral("A.nc"), QStringLiteral("b.txt"), QStringLiteral("nc")});
        FileDialog::setNextAnswer(local);
        page->action("actionFileDownload")->trigger();
    } else {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(local + QStringLiteral("/A.nc")),
                      QUrl::fromLocalFile(local + QStringLiteral("/b.txt")),
                      QUrl::fromLocalFile(local + QStringLiteral("/new.nc"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(page.get(), &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page.get(), &dropped);
    }
    QVERIFY(page->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 20000);
    QVERIFY(settle(page.get()));

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    // One box per queued answer, so "all" leaves no further question.
    QCOMPARE(shown.size(), answers.size());
    QCOMPARE(shown.first().title, QStringLiteral("文件已存在"));
    const QString first = shown.first().text;
    // Both questions name the device, as a second page of another device may look the same.
    const QString device = DeviceIdentity::text(page->device());
    if (download) {
        QVERIFY2(
            first.startsWith(QStringLiteral("本地已经有“%1/A.nc”。\n要用 %2 上的文件替换它吗？")
                                 .arg(local, device)),
            qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("本地文件：6.00B（6字节），")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("设备上的文件：6.00B（6字节），")),
                 qPrintable(first));
    } else {
        QVERIFY2(first.startsWith(QStringLiteral("%1 上已经有“/A.nc”。").arg(device)),
                 qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("设备上的文件：6.00B（6字节），")),
                 qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("本地文件：6.00B（6字节），")), qPrintable(first));
    }
    // The first question says how many other files also exist.
    QVERIFY2(first.contains(QStringLiteral("另有1个文件也已存在。")), qPrintable(first));

    for (const QString &name : {QStringLiteral("A.nc"), QStringLiteral("b.txt")}) {
        const QByteArray mine = name == QLatin1String("A.nc") ? "mine A" : "mine b";
        const QByteArray device = name == QLatin1String("A.nc") ? deviceA : deviceB;
        const QByteArray there = contentOf((download ? local : root()) + QLatin1Char('/') + name);
        // A replaced file holds the source's contents, a skipped one keeps the target's.
        const QByteArray expected =
            replaced.contains(name) ? (download ? device : mine) : (download ? mine : device);
        QCOMPARE(there, expected);
    }
    QCOMPARE(page->infoText(), summary);
    // The journal's worker writes them behind the batch.
    QTRY_COMPARE(journalled(ResultCode::Skipped), 2 - replaced.size());
}

void TestFileShow::keyTable_data()
{
    QTest::addColumn<QString>("from"); // the folder the page shows first
    QTest::addColumn<QString>("select");
    // Key and modifiers are kept as ints so the table stores them as plain columns.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("path");  // the folder shown afterwards
    QTest::addColumn<QString>("asked"); // the dialog or box it opened, if any
    QTest::addColumn<int>("listings");  // DIR requests it made

    QTest::newRow("F5 refreshes") << "/"
                                  << "" << int(Qt::Key_F5) << 0 << "/"
                                  << "" << 1;
    // F2 on a file opens the rename dialog, which is rejected, so nothing is listed.
    QTest::newRow("F2 renames") << "/"
                                << "b.txt" << int(Qt::Key_F2) << 0 << "/"
                                << "重命名" << 0;
    QTest::newRow("Enter opens a folder") << "/"
                                          << "nc" << int(Qt::Key_Return) << 0 << "/nc/"
                                          << "" << 1;
    // Keypad Enter carries the keypad modifier and must act like Return.
    QTest::newRow("keypad Enter") << "/"
                                  << "nc" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "/nc/"
                                  << "" << 1;
    QTest::newRow("Backspace goes up") << "/nc/"
                                       << "" << int(Qt::Key_Backspace) << 0 << "/"
                                       << "" << 1;
    QTest::newRow("Alt+Up goes up") << "/nc/"
                                    << "" << int(Qt::Key_Up) << int(Qt::AltModifier) << "/"
                                    << "" << 1;
    QTest::newRow("Alt+Left goes back") << "/nc/"
                                        << "" << int(Qt::Key_Left) << int(Qt::AltModifier) << "/"
                                        << "" << 1;
    // With nothing ahead in the history, Alt+Right stays put and lists nothing.
    QTest::newRow("Alt+Right: nothing ahead")
        << "/nc/"
        << "" << int(Qt::Key_Right) << int(Qt::AltModifier) << "/nc/"
        << "" << 0;
    // Delete asks for confirmation; the automatic No leaves the file.
    QTest::newRow("Delete asks") << "/"
                                 << "b.txt" << int(Qt::Key_Delete) << 0 << "/"
                                 << "操作需要被确认" << 0;
    // Up without Alt only moves the selection and must not go up a folder.
    QTest::newRow("Up alone moves the selection") << "/nc/"
                                                  << "" << int(Qt::Key_Up) << 0 << "/nc/"
                                                  << "" << 0;
}

void TestFileShow::keyTable()
{
    QFETCH(QString, from);
    QFETCH(QString, select);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, path);
    QFETCH(QString, asked);
    QFETCH(int, listings);

    auto page = openPage();
    if (from != QLatin1String("/")) {
        page->doubleClick(QStringLiteral("nc"));
        QVERIFY(settle(page.get()));
    }
    QCOMPARE(page->currentPath(), from);
    if (!select.isEmpty())
        page->select({select});
    QStringList dialogs;
    // Dialog titles are collected and each dialog is rejected, so no write follows.
    page->onDialog = [&dialogs](QDialog &d) {
        dialogs.append(d.windowTitle());
        return int(QDialog::Rejected);
    };
    const qint64 before = count("DIR"); // boxes are answered No (auto answer)
    QTest::keyClick(page->view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(settle(page.get()));
    QCOMPARE(page->currentPath(), path);
    QCOMPARE(count("DIR") - before, qint64(listings));
    // Dialog titles and box titles together; at most one is expected per key.
    QStringList seen = dialogs;
    for (const MessageBox::Shown &box : MessageBox::shown())
        seen.append(box.title);
    QCOMPARE(seen, asked.isEmpty() ? QStringList() : QStringList{asked});
}

// Back and forward, a typed path, and the details view over the same rows and selection.
void TestFileShow::historyTypedPathAndDetails()
{
    auto page = openPage();
    page->show();
    // Ctrl+L shows the path editor holding the folder shown.
    QTest::keyClick(page->view(), Qt::Key_L, Qt::ControlModifier);
    auto *typed = page->findChild<QLineEdit *>(QStringLiteral("lineEditPath"));
    QVERIFY(typed->isVisible());
    QCOMPARE(typed->text(), QStringLiteral("/"));
    typed->selectAll();
    // Backslashes and a missing leading slash are accepted and made canonical.
    QTest::keyClicks(typed, QStringLiteral("nc\\sub")); // written the Windows way, no leading "/"
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY(settle(page.get()));
    QVERIFY(!typed->isVisible());
    QCOMPARE(page->currentPath(), QStringLiteral("/nc/sub/"));

    QTest::keyClick(page->view(), Qt::Key_Left, Qt::AltModifier);
    QVERIFY(settle(page.get()));
    QCOMPARE(page->currentPath(), QStringLiteral("/"));
    QTest::keyClick(page->view(), Qt::Key_Right, Qt::AltModifier);
    QVERIFY(settle(page.get()));
    QCOMPARE(page->currentPath(), QStringLiteral("/nc/sub/"));
    // Esc leaves a typed path untaken.
    QTest::keyClick(page->view(), Qt::Key_L, Qt::ControlModifier);
    // Esc hides the editor and leaves the page in /nc/sub/.
    QTest::keyClick(typed, Qt::Key_Escape);
    QVERIFY(!typed->isVisible());
    page->click("homeButton"); // home
    QVERIFY(settle(page.get()));

    // The details view: three columns, folders first, sorted by a header click.
    QVERIFY(writeFile(root() + QStringLiteral("/zz.bin"), QByteArray(3000, 'z')));
    page->click("refreshButton");
    QVERIFY(settle(page.get()));
    page->select({QStringLiteral("b.txt")});
    // Ctrl+2 swaps the icon view for the details tree, which then becomes the active view.
    QTest::keyClick(page->view(), Qt::Key_2, Qt::ControlModifier);
    auto *details = page->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(page->showsDetails());
    QVERIFY(details->isVisible());
    QVERIFY(!page->view()->isVisible());
    QCOMPARE(page->activeView(), details);
    QCOMPARE(details->model()->columnCount(), 3);
    details->header()->setSortIndicator(1, Qt::DescendingOrder); // by size, largest first
    // Folders stay first; by size, largest first: zz.bin (3000 bytes), A.nc (6), b.txt (3).
    QCOMPARE(page->rowNames(), (QStringList{"nc", "zz.bin", "A.nc", "b.txt"}));
    // The selection carried over: F2 renames the row selected in the icon view.
    QString renamed;
    page->onDialog = [&renamed](QDialog &d) {
        renamed = d.findChild<QLineEdit *>(QStringLiteral("nameEdit"))->text();
        return int(QDialog::Rejected);
    };
    // F2 in the details view acts on b.txt, which was selected in the icon view.
    QTest::keyClick(details, Qt::Key_F2);
    QCOMPARE(renamed, QStringLiteral("b.txt"));
    // The choice is remembered for the next page.
    auto next = openPage();
    // The new page starts in details, and Ctrl+1 returns it to icons.
    QVERIFY(next->showsDetails());
    QTest::keyClick(next->activeView(), Qt::Key_1, Qt::ControlModifier);
    QVERIFY(!next->showsDetails());
}

void TestFileShow::existingNamesRefused_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    // "B.TXT" clashes with b.txt and "nc" with the folder, when names are compared without case.
    QTest::newRow("new folder over a file") << "folder"
                                            << "B.TXT";
    QTest::newRow("new folder over a folder") << "folder"
                                              << "nc";
    QTest::newRow("rename onto another name") << "rename"
                                              << "a.NC";
}

// A name the folder already holds (as FAT compares names) is refused with its reason, and
// nothing is sent.
void TestFileShow::existingNamesRefused()
{
    QFETCH(QString, action);
    QFETCH(QString, name);
    // Kind 3, so no MODE request precedes the check and no request of any kind is expected.
    auto page = openPage(3);
    page->onDialog = [name](QDialog &d) { return answer(d, "nameEdit", name, "pushButtonOk"); };
    if (action == QLatin1String("rename")) {
        page->select({QStringLiteral("b.txt")});
        page->action("actionReName")->trigger();
    } else {
        page->action("actionAddFolder")->trigger();
    }
    QVERIFY(settle(page.get()));
    // Neither NF nor RN was sent.
    QCOMPARE(count("NF") + count("RN"), 0);
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("错误/同名文件已存在。请换一个名字。")});
}

// Files sent to a folder the page does not show: afterwards the page shows that folder.
void TestFileShow::uploadShowsTargetFolder()
{
    auto page = openPage();
    const QString local = m_local.path() + QStringLiteral("/send/O2001.NC");
    QVERIFY(writeFile(local, "%\nO2001\n%\n"));
    // Sends the file to /nc/sub/ while the page shows "/"; the page moves there once the batch
    // ends.
    page->sendFiles({local}, QStringLiteral("/nc/sub/"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), 20000);
    QVERIFY(settle(page.get()));
    QCOMPARE(page->currentPath(), QStringLiteral("/nc/sub/"));
    QCOMPARE(page->rowNames(), QStringList{QStringLiteral("O2001.NC")});
    QCOMPARE(page->infoText(), QStringLiteral("上传完成：1 成功，0 失败，0 跳过"));
    // The next listing describes the folder, not the batch.
    page->click("refreshButton");
    QVERIFY(settle(page.get()));
    // A plain listing clears the batch summary from the information line.
    QVERIFY(page->infoText().isEmpty());
}

// A sync cycle changed the device: an idle page lists its folder again, a busy one once idle.
void TestFileShow::refreshAfterChangeElsewhere()
{
    auto page = openPage();
    QVERIFY(writeFile(root() + QStringLiteral("/SYNCED.NC"), "s"));
    // The device was changed outside the page; on this call an idle page lists again.
    page->deviceChangedElsewhere();
    QVERIFY(settle(page.get()));
    QVERIFY(page->rowNames().contains(QStringLiteral("SYNCED.NC")));

    // A download: its end lists nothing by itself.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("RF"), QStringLiteral("delay"), "1000", 1));
    page->select({QStringLiteral("b.txt")});
    FileDialog::setNextAnswer(m_local.path());
    page->action("actionFileDownload")->trigger();
    QVERIFY(page->isBusy());
    QVERIFY(writeFile(root() + QStringLiteral("/LATER.NC"), "l"));
    const qint64 listings = count("DIR");
    page->deviceChangedElsewhere();
    // A busy page does not list at once.
    QCOMPARE(count("DIR"), listings);
    // LATER.NC appears once the download ends, from the listing held back above.
    QTRY_VERIFY_WITH_TIMEOUT(page->rowNames().contains(QStringLiteral("LATER.NC")), 20000);
}

// Another device where the catalogued one was: the strip says who answers, and the page lists
// nothing and offers nothing to write to.
void TestFileShow::wrongDeviceAtAddress_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("devKind");
    // An empty value means the identity record is left as the simulator gives it.
    QTest::addColumn<QByteArray>("recordAddress"); // what the identity record names instead
    QTest::addColumn<QString>("shown");

    // The record's U-code is F1X, while B7K answers at kAddress.
    QTest::newRow("another U-code")
        << "F1X" << 1 << QByteArray() << "位于 127.0.31.1 的设备是 B7K，不是 F1X。";
    // The record asks for kind 2, shown as A2, while B7K answers as A1.
    QTest::newRow("another type")
        << kCode << 2 << QByteArray()
        << "位于 127.0.31.1 的设备 B7K 的类型是 A1，不是目录中记录的 A2。";
    // The device's identity record is forged to name another address.
    QTest::newRow("record naming another address")
        << kCode << 1 << QByteArray("127.0.31.9") << "IP地址发生了变化，与组网时不同。";
}

void TestFileShow::wrongDeviceAtAddress()
{
    QFETCH(QString, code);
    QFETCH(int, devKind);
    QFETCH(QByteArray, recordAddress);
    QFETCH(QString, shown);
    if (!recordAddress.isEmpty())
        QVERIFY(m_sim.setFault(kCode, QStringLiteral("IDENT"), QStringLiteral("forged"),
                               recordAddress));
    UdiskDevDef record = catalogued(devKind);
    record.udiskUid = code;
    // A page of its own with no found-device report, so only its own connection check can produce
    // the status text.
    Page page;
    page.resize(500, 500);
    page.setDevice(record);
    auto *strip = page.findChild<QWidget *>(QStringLiteral("connectDev"));
    QVERIFY(strip);
    auto *status = strip->findChild<QLineEdit *>(QStringLiteral("statusEdit"));
    auto *retry = strip->findChild<QPushButton *>(QStringLiteral("retryButton"));
    QVERIFY(status && retry);
    // The strip shows the mismatch and offers a retry, while the page stays disconnected and lists
    // nothing.
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), shown, 15000);
    QVERIFY(retry->isVisibleTo(&page));
    QVERIFY(!page.isConnected());
    QCOMPARE(count("DIR"), 0);
}

// F1X's entry names kAddress, where B7K answers now: the strip offers to list B7K's files
// read-only (nothing is written there), to add B7K as an entry of its own, and to find F1X
// and point its entry at the address where it answers; each change is confirmed first.
void TestFileShow::mismatchOffers()
{
    // A catalogue entry for F1X at kAddress, where B7K answers; 0 is the result the test expects
    // from addDevice.
    QCOMPARE(CUdiskMgr().addDevice(kAddress, kMovedCode, QStringLiteral("A1"), true, false), 0);
    // The settings were cleared in init, so this entry is the catalogue's first.
    const UdiskDevDef entry = CUdiskMgr().loadCatalogue().first();
    Page page;
    page.resize(900, 500);
    page.setDevice(entry);
    auto *strip = page.findChild<QWidget *>(QStringLiteral("connectDev"));
    auto *status = strip->findChild<QLineEdit *>(QStringLiteral("statusEdit"));
    const auto offer = [strip](const char *name) {
        return strip->findChild<QPushButton *>(QLatin1String(name));
    };
    // The strip reports that B7K answers where F1X was expected.
    QTRY_COMPARE_WITH_TIMEOUT(status->text(),
                              QStringLiteral("位于 127.0.31.1 的设备是 B7K，不是 F1X。"), 15000);
    // The re-address offer stays hidden until F1X has been found elsewhere.
    QVERIFY(!offer("pushButtonReaddress")->isVisibleTo(&page));

    // Read-only: listed, but a delete is refused before anything is sent.
    QVERIFY(offer("pushButtonBrowseOther")->isVisibleTo(&page));
    offer("pushButtonBrowseOther")->click();
    QVERIFY(settle(&page));
    // The page now shows B7K's files, naming B7K as the device viewed.
    QCOMPARE(page.viewedOtherDevice(), kCode);
    QVERIFY(page.rowNames().contains(QStringLiteral("b.txt")));
    page.select({QStringLiteral("b.txt")});
    page.action("actionFileDelete")->trigger();
    QVERIFY(settle(&page));
    // The delete is refused before any request or confirmation; the information line says the
    // listing is for viewing.
    QCOMPARE(count("DEL"), 0);
    QVERIFY(QFile::exists(root() + QStringLiteral("/b.txt")));
    QVERIFY2(page.infoText().contains(QStringLiteral("只供查看")), qPrintable(page.infoText()));
    // Reading is no write: its file goes to the library, collected from the device listed.
    const QString library = m_local.filePath(QStringLiteral("library-readonly"));
    page.setLibraryFolder(library);
    QSignalSpy added(&page, &CFileShow::libraryAddFinished);
    // b.txt is still the selection, and reading it adds it as revision 1.
    page.action("actionAddToLibrary")->trigger();
    QVERIFY(added.wait(20000));
    QCOMPARE(added.takeFirst(), (QVariantList{true, QStringLiteral("已添加 b.txt r1")}));
    LibraryRevision collected;
    QVERIFY(!ProgramLibrary(library).revision(QStringLiteral("b.txt"), 1, &collected).failed());
    QCOMPARE(collected.comment, QStringLiteral("从 B7K 收集"));

    // The other device as an entry of its own.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    offer("pushButtonAddOther")->click();
    // The confirmed offer adds B7K to the catalogue, in the background.
    QTRY_VERIFY_WITH_TIMEOUT(CUdiskMgr().deviceExists(kCode, false), 10000);

    // Found elsewhere by its U-code; the entry points there once confirmed.
    offer("pushButtonFindDevice")->click();
    // Finding F1X by its U-code is what makes the re-address offer appear.
    QTRY_VERIFY_WITH_TIMEOUT(offer("pushButtonReaddress")->isVisibleTo(&page), 15000);
    QCOMPARE(status->text(), QStringLiteral("F1X 现在的地址是 127.0.31.2。"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    offer("pushButtonReaddress")->click();
    // After the confirmed change the page connects to F1X itself and no longer shows another
    // device.
    QTRY_VERIFY_WITH_TIMEOUT(page.isConnected() && page.viewedOtherDevice().isEmpty(), 15000);
    QVERIFY(settle(&page));
    QCOMPARE(page.deviceAddress(), kMovedAddress);
    QVERIFY(m_sim.counter(kMovedCode, QStringLiteral("DIR")) > 0);
    // Only the F1X entry is checked; it now names F1X's address.
    for (const UdiskDevDef &device : CUdiskMgr().loadCatalogue()) {
        if (device.uid == entry.uid)
            QCOMPARE(device.ip, kMovedAddress);
    }
    // Two entries: F1X's, moved, and B7K's, added above.
    QCOMPARE(CUdiskMgr().loadCatalogue().size(), 2);
}

// Creates the application object and runs every private slot of the test class, with init before
// each.
QTEST_MAIN(TestFileShow)
#include "tst_fileshow.moc"
