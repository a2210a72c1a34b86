// Releasing from the library's window: the plan of a device as it holds its programs now, a
// copy changed at the machine asked about by name and kept by default, and replaced when the
// user says so; the window's release button opens the plan for the ticked devices.
#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"
#include "files/CDlgOrigin.h"
#include "library/CDlgLibrary.h"
#include "library/CDlgLibraryRelease.h"
#include "library/ProgramLibrary.h"
#include "platform/MessageBox.h"
#include "support/DevSim.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"
#include "support/WorkerDrain.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// kFirst and kSecond differ only in the feed word, so adding them in that order gives O1234 r1 and
// r2. The device is later given kFirst, so the plan sees it holding the older revision.
const QByteArray kFirst = "O1234\nG1 X10 F100\nM30\n";
const QByteArray kSecond = "O1234\nG1 X10 F250\nM30\n";
// kO3000 becomes O3000 r1 and is approved. The device is given kEdited instead, which stands for a
// copy changed at the machine, so the plan must keep it unless replacing it is confirmed.
const QByteArray kO3000 = "O3000\nM30\n";
const QByteArray kEdited = "O3000\nG1 F80\nM30\n";

// Reads one column of every top-level row, in order, so a whole plan column can be checked with
// one comparison. Child rows are not read.
QStringList column(QTreeWidget *tree, int column)
{
    QStringList texts;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        texts << tree->topLevelItem(row)->text(column);
    return texts;
}

} // namespace

class TestLibraryReleaseWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void planAndModifiedCopyAskedByName();
    void releaseButtonPlansTheTickedDevices_data();
    void releaseButtonPlansTheTickedDevices();
    void stopLeavesTheDeviceCopy();

private:
    void put(const QString &path, const QByteArray &bytes);
    // Set once in initTestCase. The same value catalogues the device in each init() and names it
    // to every release dialog and to CDlgOrigin, so the simulated device and the catalogue entry
    // agree.
    QString m_address;
    TestSettings m_settings;
    DevSim m_sim;
    // Replaced in each init(), so each test writes its input files into a fresh temporary
    // directory. The previous one goes when the pointer lets it go.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestLibraryReleaseWindow::initTestCase()
{
    // The simulated device can serve only inside the test network namespace, so outside it the
    // whole class is skipped rather than failed.
    if (!DevSim::insideTestNamespace())
        QSKIP("run inside the test network namespace (scripts/test)");
    DevSim::Device device;
    device.code = QStringLiteral("J7L");
    device.type = QStringLiteral("A6");
    device.mode = 1;
    // The chained assignment gives the address to the simulated device and keeps it in m_address
    // for the tests.
    device.address = m_address = QStringLiteral("127.0.72.7");
    m_sim.addDevice(device);
    // Every test needs the device running. errorString carries the reason into the failure
    // message.
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void TestLibraryReleaseWindow::put(const QString &path, const QByteArray &bytes)
{
    // This static is not reset between calls or tests, so each file put gets a time 60 seconds
    // after the one before: 1700000060, then 1700000120, and so on. No two files put by this class
    // share a modification time.
    static qint64 seconds = 1700000000;
    // path starts with '/', so it appends straight onto the device's root folder.
    const QString local = m_sim.root(QStringLiteral("J7L")) + path;
    QVERIFY(writeFile(local, bytes));
    QVERIFY(setModified(local, QDateTime::fromSecsSinceEpoch(seconds += 60)));
}

// O1234 r2 approved while the device holds r1; O3000 r1 approved while the device holds an
// edit made at the machine; and a file the library does not know.
void TestLibraryReleaseWindow::init()
{
    m_settings.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    // The library of this PC: where 来源… looks.
    m_folder = ProgramLibrary::defaultFolder();
    // The default folder is the PC's own library, not a temporary one, so it is emptied before
    // each test. removeRecursively also succeeds when the folder is already gone.
    QVERIFY(QDir(m_folder).removeRecursively());
    // Catalogues J7L (type A6) at the simulated device's address. The test expects 0 back.
    QCOMPARE(
        CUdiskMgr().addDevice(m_address, QStringLiteral("J7L"), QStringLiteral("A6"), true, false),
        0);
    ProgramLibrary library(m_folder);
    int n = 0;
    // The three files are added in order, giving O1234 r1 (kFirst), O1234 r2 (kSecond) and O3000
    // r1 (kO3000).
    for (const auto &[name, bytes] :
         {std::pair{"O1234", kFirst}, std::pair{"O1234", kSecond}, std::pair{"O3000", kO3000}}) {
        // ++n puts each file in its own folder (in1/O1234, in2/O1234, in3/O3000), so the two files
        // named O1234 can exist side by side.
        const QString path = m_dir->filePath(QStringLiteral("in%1/").arg(++n) + name);
        QVERIFY(writeFile(path, bytes));
        LibraryRevision revision;
        bool added = false;
        QVERIFY(!library.addFile(path, QString(), LibraryRevision::Source::File, &revision, &added)
                     .failed());
    }
    LibraryApproval approval;
    bool changed = false;
    // These approvals for J7L in folder "/" are what the plan compares the device's files against.
    QVERIFY(!library.approve("O1234", 2, "J7L", "/", &approval, &changed).failed());
    QVERIFY(!library.approve("O3000", 1, "J7L", "/", &approval, &changed).failed());
    // The device's root is emptied so it holds only the three files put below. Their order gives
    // the plan's row order in planAndModifiedCopyAskedByName.
    const QString root = m_sim.root(QStringLiteral("J7L"));
    for (const QString &name : QDir(root).entryList(QDir::Files))
        QVERIFY(QFile::remove(root + QLatin1Char('/') + name));
    put(QStringLiteral("/O1234"), kFirst);
    put(QStringLiteral("/O3000"), kEdited);
    put(QStringLiteral("/NOTES.TXT"), "shift notes\n");
}

void TestLibraryReleaseWindow::cleanup()
{
    // Forgets the message boxes recorded so far, so each test counts only the questions its own
    // release asked.
    MessageBox::clearShown();
    // The windows' jobs end before the next init() empties the library, and before the
    // settings' folder goes after the last test.
    QVERIFY(drainDatabaseWorker(m_folder + QStringLiteral("/library.sqlite")));
    QVERIFY(drainDatabaseWorker(CatalogueStore::database()));
}

void TestLibraryReleaseWindow::planAndModifiedCopyAskedByName()
{
    const QString root = m_sim.root(QStringLiteral("J7L"));
    {
        // This dialog lives in its own block, so it is destroyed before the second dialog plans
        // the same device afresh.
        CDlgLibraryRelease dialog(m_folder, {{"J7L", "J7L", m_address}});
        QSignalSpy planned(&dialog, &CDlgLibraryRelease::planShown);
        // The plan is built asynchronously, so the tree is read only after planShown.
        QVERIFY(planned.wait(20000));
        auto *plan = dialog.findChild<QTreeWidget *>(QStringLiteral("treePlan"));
        QCOMPARE(column(plan, 2), QStringList({"用 O1234 r2 替换 /O1234（设备上是 r1，版本较旧）",
                                               "保留 /O3000：机床上已修改；要替换请按名称确认",
                                               "不动 /NOTES.TXT：不在程序库中"}));
        // Kept: the question's default.
        MessageBox::setNextAnswer(QMessageBox::No);
        QSignalSpy released(&dialog, &CDlgLibraryRelease::released);
        dialog.findChild<QPushButton *>(QStringLiteral("buttonSend"))->click();
        // The count is checked before waiting, so a released signal sent before the wait began is
        // still seen.
        QVERIFY(released.count() > 0 || released.wait(30000));
        const QList<MessageBox::Shown> asked = MessageBox::shown();
        // Only the modified O3000 asks. O1234 is replaced without a question, and NOTES.TXT is
        // left alone.
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.at(0).text.contains(QStringLiteral("设备 J7L 上的 /O3000 在机床上已修改")),
                 qPrintable(asked.at(0).text));
        // With No answered, O1234 now holds r2's bytes while O3000 keeps the machine's edit.
        QCOMPARE(readFile(root + QStringLiteral("/O1234")), kSecond);
        QCOMPARE(readFile(root + QStringLiteral("/O3000")), kEdited);
        QCOMPARE(readFile(root + QStringLiteral("/NOTES.TXT")), QByteArray("shift notes\n"));
        QVERIFY2(column(plan, 3).at(0).startsWith(QStringLiteral("已发送 O1234 r2")),
                 qPrintable(column(plan, 3).join('|')));
        QCOMPARE(column(plan, 3).at(1), QStringLiteral("已保留：未确认替换"));
    }
    CDlgLibraryRelease dialog(m_folder, {{"J7L", "J7L", m_address}});
    QSignalSpy planned(&dialog, &CDlgLibraryRelease::planShown);
    QVERIFY(planned.wait(20000));
    // Yes this time, so O3000 is replaced by the approved r1.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    QSignalSpy released(&dialog, &CDlgLibraryRelease::released);
    dialog.findChild<QPushButton *>(QStringLiteral("buttonSend"))->click();
    QVERIFY(released.count() > 0 || released.wait(30000));
    QCOMPARE(readFile(root + QStringLiteral("/O3000")), kO3000);
    QCOMPARE(readFile(root + QStringLiteral("/NOTES.TXT")), QByteArray("shift notes\n"));
    // What the machine had was collected before it was replaced, and waits for review.
    QVector<LibraryRevision> pending;
    // Exactly one revision is pending: the machine's edit of O3000, taken before it was
    // overwritten.
    QVERIFY(!ProgramLibrary(m_folder).pending(&pending).failed());
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.at(0).sourceLabel(), QStringLiteral("从机床收回 J7L"));
    QByteArray collected;
    QVERIFY(!ProgramLibrary(m_folder).content(pending.at(0), &collected).failed());
    QCOMPARE(collected, kEdited);

    // 来源… names the program and revision, and who approved it for this device.
    CDlgOrigin origin(m_address, QStringLiteral("/O3000"));
    QSignalSpy shown(&origin, &CDlgOrigin::shown);
    QVERIFY(shown.wait(20000));
    // The approver shown is thisUser because init() approved from this process.
    QCOMPARE(
        origin.libraryText(),
        QStringLiteral("程序库：O3000 r1，由 %1 批准用于 J7L").arg(ProgramLibrary::thisUser()));
}

// A group ticked stands for its members, as the catalogue lists them.
void TestLibraryReleaseWindow::releaseButtonPlansTheTickedDevices_data()
{
    QTest::addColumn<bool>("group");
    QTest::newRow("device") << false;
    QTest::newRow("group") << true;
}

void TestLibraryReleaseWindow::releaseButtonPlansTheTickedDevices()
{
    QFETCH(bool, group);
    if (group) {
        int added = 0;
        // Creates group Cell with J7L as its only member. The window then lists the group after
        // the device.
        QVERIFY(!ProgramLibrary(m_folder)
                     .database()
                     .addToGroup(QStringLiteral("Cell"), {QStringLiteral("J7L")}, &added)
                     .failed());
    }
    CDlgLibrary window(m_folder);
    QSignalSpy devices(&window, &CDlgLibrary::devicesShown);
    QVERIFY(devices.wait(10000));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("listDevices"));
    // In the group row, the device comes first and the group second, so the group is the item at
    // index 1. Its user data is "@CELL", which is the form in which a group is handed on.
    QCOMPARE(list->count(), group ? 2 : 1);
    QListWidgetItem *ticked = list->item(group ? 1 : 0);
    QCOMPARE(ticked->data(Qt::UserRole).toString(),
             group ? QStringLiteral("@CELL") : QStringLiteral("J7L"));
    ticked->setCheckState(Qt::Checked);
    window.findChild<QPushButton *>(QStringLiteral("buttonRelease"))->click();
    // The release dialog is created by the click and is found by its object name.
    auto *dialog = window.findChild<CDlgLibraryRelease *>(QStringLiteral("releaseDialog"));
    QVERIFY(dialog);
    QSignalSpy planned(dialog, &CDlgLibraryRelease::planShown);
    QVERIFY(planned.wait(20000));
    // Either way three rows are planned, because the group stands for J7L alone and the same three
    // files are compared.
    QCOMPARE(dialog->findChild<QTreeWidget *>(QStringLiteral("treePlan"))->topLevelItemCount(), 3);
    dialog->close();
}

// 停止 while a file goes out: the device never completes it, and the row says it was not sent.
void TestLibraryReleaseWindow::stopLeavesTheDeviceCopy()
{
    {
        // Adds and approves a larger O1234 as r3 of 6 + 262144 + 5 = 262155 bytes. The transfer is
        // still going when Stop is clicked.
        ProgramLibrary library(m_folder);
        const QString path = m_dir->filePath(QStringLiteral("big/O1234"));
        QVERIFY(writeFile(path, "O1234\n" + QByteArray(256 * 1024, 'G') + "\nM30\n"));
        LibraryRevision revision;
        bool added = false;
        QVERIFY(!library.addFile(path, QString(), LibraryRevision::Source::File, &revision, &added)
                     .failed());
        LibraryApproval approval;
        bool changed = false;
        QVERIFY(!library.approve("O1234", 3, "J7L", "/", &approval, &changed).failed());
    }
    // The device takes the first bytes and then nothing more.
    QVERIFY(m_sim.setFault(QStringLiteral("J7L"), "NF", "stall", "1000"));
    CDlgLibraryRelease dialog(m_folder, {{"J7L", "J7L", m_address}});
    QSignalSpy planned(&dialog, &CDlgLibraryRelease::planShown);
    QVERIFY(planned.wait(20000));
    // No keeps O3000, so only O1234 is being sent when Stop is clicked.
    MessageBox::setNextAnswer(QMessageBox::No);
    QSignalSpy released(&dialog, &CDlgLibraryRelease::released);
    dialog.findChild<QPushButton *>(QStringLiteral("buttonSend"))->click();
    auto *status = dialog.findChild<QLabel *>(QStringLiteral("labelStatus"));
    // Waits until the status names O1234 as being sent, so Stop falls in the middle of the
    // transfer.
    QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith(QStringLiteral("正在发送 J7L /O1234")),
                             20000);
    auto *stop = dialog.findChild<QPushButton *>(QStringLiteral("buttonStop"));
    QVERIFY(stop->isEnabled());
    stop->click();
    QVERIFY(released.count() > 0 || released.wait(30000));
    // Clears the faults so that later tests get a device that takes whole files.
    QVERIFY(m_sim.clearFaults(QStringLiteral("J7L")));
    // The stopped transfer never completed, so the device still holds r1's text.
    QCOMPARE(readFile(m_sim.root(QStringLiteral("J7L")) + QStringLiteral("/O1234")), kFirst);
    auto *plan = dialog.findChild<QTreeWidget *>(QStringLiteral("treePlan"));
    QCOMPARE(column(plan, 3).at(0), QStringLiteral("/O1234 未发送：已停止"));
    QVERIFY2(status->text().startsWith(QStringLiteral("已停止")), qPrintable(status->text()));
}

QTEST_MAIN(TestLibraryReleaseWindow)
#include "tst_library_release_window.moc"
