// The page's "编辑" and "与本地文件比较…" reach the main window's tools: an edit saved twice
// is uploaded twice, a comparison opens its window; the keys do the same; copies a crash left
// behind are offered at start; the editor comes from the settings. U-code T24 and the
// 127.0.24.7x addresses are this test's own.
#include "app/CDlgSettings.h"
#include "app/FileToolsService.h"
#include "edit/CDlgCompare.h"
#include "edit/CDlgLeftover.h"
#include "edit/CFileEditTools.h"
#include "edit/EditorCommand.h"
#include "files/CFileShow.h"
#include "files/FileListModel.h"
#include "journal/TransferJournal.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Preferences.h"
#include "platform/RegistrySettings.h"
#include "support/DevSim.h"
#include "support/JournalRead.h"
#include "support/MenuText.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Every test drives the same simulated device through this code and address; the address also goes
// into the page's record in openPage and into the keys test's expected signal.
const QString kCode = QStringLiteral("T24");
const QString kAddress = QStringLiteral("127.0.24.71");
// Device-side path of the test program, with its leading slash; the page lists it by name alone,
// which is why callers pass kProgram.mid(1), that is "O2470.NC".
const QString kProgram = QStringLiteral("/O2470.NC");
// init() writes these bytes to the device before each test, so any other content on the device
// afterwards can only come from an upload made by that test.
const QByteArray kText = "%\nO2470\nG0 X0\nM30\n%\n";

// The page with its context menu answered by the entry of the test's choice.
class Page : public CFileShow
{
public:
    // Words of the menu entry that runMenu triggers; chooseFromMenu sets it just before the menu
    // is requested, and it is compared with entryText of each action.
    QString choice;

    QListView *view() const { return findChild<QListView *>(QStringLiteral("listView")); }
    // rowOf gives a negative number for a name that is not listed; that case yields an invalid
    // index instead of asking the model for a negative row.
    QModelIndex row(const QString &name) const
    {
        const int found = model()->rowOf(name);
        return found < 0 ? QModelIndex() : model()->index(found, 0);
    }
    // Makes the row both selected and current; NoUpdate moves the current index without touching
    // the selection just made.
    void select(const QString &name) const
    {
        const QModelIndex row = this->row(name);
        view()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
        view()->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    }
    void chooseFromMenu(const QString &name, const QString &entry)
    {
        select(name);
        choice = entry;
        // The point is the centre of the file's visual rectangle, so the page treats the request
        // as made over that file rather than over empty space.
        const QPoint at = view()->visualRect(row(name)).center();
        // The slot is called by name through the meta-object system; in this thread the call is
        // direct, so runMenu has already triggered the entry when this returns.
        QMetaObject::invokeMethod(this, "on_listView_customContextMenuRequested",
                                  Q_ARG(QPoint, at));
    }

protected:
    // Stands in for the popup: it triggers the first top-level action whose words equal choice and
    // returns it, as a user's pick would; entries inside submenus are not searched, and no match
    // returns nullptr as a dismissed menu does.
    QAction *runMenu(QMenu &menu, const QPoint &) override
    {
        for (QAction *action : menu.actions()) {
            if (entryText(action) == choice) {
                action->trigger();
                return action;
            }
        }
        return nullptr;
    }
    // Any dialog the page would run is answered with Rejected at once, so no modal loop stops the
    // test.
    int runDialog(QDialog &) override { return QDialog::Rejected; }
};

// The service with the editor and the leftover dialog answered in place.
class Service : public FileToolsService
{
public:
    using FileToolsService::FileToolsService;
    // Paths handed to openInEditor, in order; the edit test takes the local copy's path from its
    // first entry.
    QStringList opened;
    // The test's answer for each dialog the service runs; while it is unset every dialog counts as
    // rejected.
    std::function<int(QDialog &)> onDialog;

protected:
    int runDialog(QDialog &dialog) override
    {
        return onDialog ? onDialog(dialog) : int(QDialog::Rejected);
    }
    // Records the path and reports success without starting any program, so the service carries on
    // as though an editor had opened the copy.
    bool openInEditor(const QString &localPath) override
    {
        opened.append(localPath);
        return true;
    }
};

} // namespace

class tst_FileTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void editAndCompareFromTheMenu();
    void keys();
    void leftoverOffered_data();
    void leftoverOffered();
    void editorFromTheSettings();

private:
    std::unique_ptr<Page> openPage();
    // The simulator's root for the device plus kProgram, which already begins with a slash.
    QString deviceFile() const { return m_sim.root(kCode) + kProgram; }

    TestSettings m_settings;
    DevSim m_sim;
    QTemporaryDir m_local;
    // Replaced in init(), so edit copies and leftovers of one test never reach the next; replacing
    // it destroys the previous QTemporaryDir, which removes its directory.
    std::unique_ptr<QTemporaryDir> m_root;
    // Parent given to each Service; the comparison window is later looked up among its children.
    QWidget m_window;
};

void tst_FileTools::initTestCase()
{
    m_sim.addDevice({kCode, QStringLiteral("A1"), 2, kAddress, {}});
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    // Set before any service exists, so every journal record the tests write goes to one file
    // inside m_local.
    TransferJournal::setDefaultPath(m_local.filePath(QStringLiteral("journal.sqlite")));
}

void tst_FileTools::init()
{
    // Restores the device file an earlier test may have overwritten by an upload.
    QVERIFY(writeFile(deviceFile(), kText));
    // Zeroes the simulator's counters, so the NF count checked after the two saves starts from 0.
    QVERIFY(m_sim.resetCounters(kCode));
    m_root = std::make_unique<QTemporaryDir>();
    MessageBox::clearShown();
}

std::unique_ptr<Page> tst_FileTools::openPage()
{
    UdiskDevDef record;
    record.name = QStringLiteral("lathe");
    record.udiskUid = kCode;
    record.isStatic = true;
    record.ip = kAddress;
    record.devKind = 2;
    record.uid = QStringLiteral("{t24}");
    record.regPath = RegistrySettings::catalogueKeyPath() + QStringLiteral("\\{t24}");
    auto page = std::make_unique<Page>();
    page->resize(500, 500);
    page->setDevice(record);
    page->RecvFindIpRet(0, kAddress);
    // Waits up to 20 s for a finished exchange with rows listed; a timeout only warns, and the
    // caller's own checks then fail.
    if (!QTest::qWaitFor([&page] { return !page->isExchanging() && page->model()->rowCount() > 0; },
                         20000))
        qWarning("the page did not list the device");
    return page;
}

void tst_FileTools::editAndCompareFromTheMenu()
{
    auto page = openPage();
    Service service(&m_window, m_root->path());
    service.servePage(page.get());
    QSignalSpy info(&service, &FileToolsService::info);

    // Choosing the edit entry downloads the file; only after that does openInEditor record the
    // local copy, hence the long wait below.
    page->chooseFromMenu(kProgram.mid(1), QStringLiteral("编辑"));
    QTRY_COMPARE_WITH_TIMEOUT(service.opened.size(), 1, 30000);
    const QString local = service.opened.constFirst();
    QCOMPARE(readFile(local), kText);

    // Two saves, two uploads.
    const QByteArray saves[] = {"%\nO2470\nG0 X1\nM30\n%\n", "%\nO2470\nG0 X2\nM30\n%\n"};
    // Two different contents, so the second upload can be told apart from the first on the device;
    // each write to the local copy is what sets off an upload.
    for (const QByteArray &saved : saves) {
        QVERIFY(writeFile(local, saved));
        QTRY_COMPARE_WITH_TIMEOUT(readFile(deviceFile()), saved, 30000);
        // The last info message, not just any, must name the program, so it proves that the
        // current save was announced.
        QTRY_COMPARE_WITH_TIMEOUT(info.constLast().constFirst().toString(),
                                  QStringLiteral("已上传：") + kProgram, 30000);
    }
    // Two saves give exactly 2 on the NF counter that init() reset.
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), 2);
    // The record of an upload may be written just after the line that announces it.
    const auto journalledUploads = [] {
        int uploads = 0;
        JournalRecordList records;
        readJournal(&records);
        for (const JournalRecord &record : qAsConst(records)) {
            if (record.action == JournalRecord::Action::EditUpload && !record.failed() &&
                record.deviceCode == kCode)
                ++uploads;
        }
        return uploads;
    };
    QTRY_COMPARE_WITH_TIMEOUT(journalledUploads(), 2, 10000);

    // The comparison opens a window of its own over the main window.
    const QString other = m_local.filePath(QStringLiteral("O2470.NC"));
    QVERIFY(writeFile(other, "%\nO2470\nG0 X5\nM30\n%\n"));
    // Answers in advance the file dialog that the comparison entry opens, with the file that
    // differs from kText in its X value.
    FileDialog::setNextAnswer(other);
    page->chooseFromMenu(kProgram.mid(1), QStringLiteral("与本地文件比较…"));
    CDlgCompare *comparison = nullptr;
    // The assignment inside the condition keeps the found window for the checks that follow.
    QTRY_VERIFY_WITH_TIMEOUT((comparison = m_window.findChild<CDlgCompare *>()) != nullptr, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!comparison->isComparing(), 30000);
    QVERIFY2(comparison->summary().startsWith(QStringLiteral("不同")),
             qPrintable(comparison->summary()));
    QVERIFY(comparison->isVisible());
    comparison->close(); // and goes
    // Closing does not just hide the window: it must leave m_window's children.
    QTRY_VERIFY(!m_window.findChild<CDlgCompare *>());

    // The window closes once nothing is left to upload.
    QSignalSpy closeAllowed(&service, &FileToolsService::closeAllowed);
    // prepareClose returns true when nothing is left to upload; otherwise the close is allowed
    // later through closeAllowed, which the spy waits for.
    QVERIFY(service.prepareClose() || closeAllowed.wait(30000));
    // Once closing is allowed, the local copy of the edit has been removed.
    QVERIFY(!QFile::exists(local));
}

void tst_FileTools::keys()
{
    auto page = openPage();
    page->show();
    // Key clicks reach the view only in an active window holding focus, so the page is shown,
    // activated and waited on first.
    QApplication::setActiveWindow(page.get());
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->view()->setFocus();
    page->select(kProgram.mid(1));
    QSignalSpy edit(page.get(), &CFileShow::editRequested);
    QSignalSpy compare(page.get(), &CFileShow::compareRequested);
    QTest::keyClick(page->view(), Qt::Key_F4);
    QTest::keyClick(page->view(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(edit.size(), 1);
    // The edit request carries address, U-code and the device path with its slash, in that order.
    QCOMPARE(edit.constFirst(), (QVariantList{kAddress, kCode, kProgram}));
    QCOMPARE(compare.size(), 1);
}

void tst_FileTools::leftoverOffered_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<bool>("opened");
    // Number of leftovers still found after the answer: Upload and Discard clear it, while Open
    // and Later keep it for the next start.
    QTest::addColumn<int>("offeredAgain");
    QTest::newRow("上传") << int(CDlgLeftover::Upload) << true << false << 0;
    QTest::newRow("打开") << int(CDlgLeftover::Open) << false << true << 1;
    QTest::newRow("丢弃") << int(CDlgLeftover::Discard) << false << false << 0;
    QTest::newRow("closed") << int(CDlgLeftover::Later) << false << false << 1;
}

void tst_FileTools::leftoverOffered()
{
    QFETCH(int, choice);
    QFETCH(bool, uploaded);
    QFETCH(bool, opened);
    QFETCH(int, offeredAgain);
    const QByteArray mine = "%\nO2470\nG0 X7\nM30\n%\n";
    QString local;
    {
        // The client ends with a save not uploaded yet, as in a crash; and once more during a
        // download, which leaves nothing of the user's.
        EditSession session(m_root->path());
        // The opened signal carries the local path as its second argument, which is read below.
        QSignalSpy ready(&session, &EditSession::opened);
        session.open(kAddress, kCode, kProgram);
        QVERIFY(ready.wait(30000));
        local = ready.constFirst().at(1).toString();
        QVERIFY(writeFile(local, mine));
        session.open(kAddress, kCode, kProgram);
    }
    // Leaving the block destroys the session while its second download runs; one folder per open
    // remains, 2 in all.
    QCOMPARE(QDir(m_root->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);

    Service service(&m_window, m_root->path());
    QStringList shown;
    // Collects the labels' texts from the leftover dialog only, and gives every dialog the row's
    // choice.
    service.onDialog = [&](QDialog &dialog) {
        if (qobject_cast<CDlgLeftover *>(&dialog)) {
            for (const QLabel *label : dialog.findChildren<QLabel *>())
                shown.append(label->text());
        }
        return choice;
    };
    QSignalSpy offered(&service, &FileToolsService::leftoversOffered);
    service.offerLeftovers();
    // offerLeftovers reports through leftoversOffered, so the test waits for that signal instead
    // of checking at once.
    QVERIFY(offered.wait(30000));
    // The dialog must name both the device path and the local copy in native separators.
    QVERIFY2(shown.contains(kProgram) && shown.contains(QDir::toNativeSeparators(local)),
             qPrintable(shown.join(QLatin1Char('|'))));
    if (uploaded)
        QTRY_COMPARE_WITH_TIMEOUT(readFile(deviceFile()), mine, 30000);
    else
        QCOMPARE(readFile(deviceFile()), kText);
    QCOMPARE(service.opened, opened ? QStringList{local} : QStringList());
    // The upload's check ends after the bytes are on the device.
    QTRY_COMPARE_WITH_TIMEOUT(EditSession::leftovers(m_root->path()).size(), offeredAgain, 30000);
    // The folder of the unfinished download is gone either way.
    QCOMPARE(QDir(m_root->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
             offeredAgain + (uploaded ? 1 : 0));
}

void tst_FileTools::editorFromTheSettings()
{
    // Quotes hold a program path with a space together, and %f becomes the file as a single
    // argument even with a space in it.
    QCOMPARE(EditorCommand::commandLine(QStringLiteral("\"/opt/NC edit/ed\" -n %f"),
                                        QStringLiteral("/tmp/a b")),
             (QStringList{"/opt/NC edit/ed", "-n", "/tmp/a b"}));
    // With no %f the file is appended as the last argument.
    QCOMPARE(EditorCommand::commandLine(QStringLiteral("ed"), QStringLiteral("/tmp/x")),
             (QStringList{"ed", "/tmp/x"}));
    // A command of blanks only gives an empty list.
    QCOMPARE(EditorCommand::commandLine(QStringLiteral("  "), QStringLiteral("/tmp/x")),
             QStringList());

    // Chosen in 设置 → 编辑器: an "editor" that copies the file it is given.
    const QString copy = m_local.filePath(QStringLiteral("opened.nc"));
    {
        CDlgSettings dialog;
        dialog.findChild<QRadioButton *>(QStringLiteral("radioCommand"))->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("lineEditCommand"))
            ->setText(QStringLiteral("cp %f \"%1\"").arg(copy));
        dialog.accept();
    }
    QCOMPARE(Preferences().editorCommand(), QStringLiteral("cp %f \"%1\"").arg(copy));
    const QString local = m_local.filePath(QStringLiteral("local copy.nc"));
    QVERIFY(writeFile(local, kText));
    // The copy appearing shows that the stored command, not the desktop's opener, ran with the
    // local file.
    QVERIFY(CFileEditTools::openInEditor(local));
    QTRY_COMPARE_WITH_TIMEOUT(readFile(copy), kText, 10000);

    // Back to the desktop's choice: nothing is kept.
    {
        CDlgSettings dialog;
        // A new dialog reads the stored command back, so the command choice shows as checked.
        QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("radioCommand"))->isChecked());
        dialog.findChild<QRadioButton *>(QStringLiteral("radioDesktop"))->setChecked(true);
        dialog.accept();
    }
    QCOMPARE(Preferences().editorCommand(), QString());
    // Choosing the desktop removes the value from the application key instead of storing an empty
    // one.
    QVERIFY(!RegistrySettings::openApplicationKey()->contains(QStringLiteral("EditorCommand")));
}

QTEST_MAIN(tst_FileTools)
#include "tst_filetools.moc"
