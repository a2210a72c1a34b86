// "程序库": files added through the window are listed as revisions, two revisions selected show
// their differences, approving and withdrawing reach the library and its history, and errors
// are shown in the library's words.
#include "support/PlantServer.h"
#include "support/TestSettings.h"
#include "support/WorkerDrain.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CatalogueStore.h"
#include "library/CDlgLibrary.h"
#include "library/CDlgLibraryGroups.h"
#include "library/CDlgLibraryService.h"
#include "library/LibraryDatabase.h"
#include "library/ProgramLibrary.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The file dialog and the comment are answered by the test.
class Window : public CDlgLibrary
{
public:
    using CDlgLibrary::CDlgLibrary;
    // Each test sets these before clicking. askFiles returns files in place of a file dialog, and
    // askComment hands back comment and reports acceptance every time.
    QStringList files;
    QString comment;

protected:
    QStringList askFiles() override { return files; }
    bool askComment(QString *text) override
    {
        *text = comment;
        return true;
    }
};

// Finds a descendant widget by object name. If none exists, the whole run aborts with qFatal,
// because every caller goes on to dereference the result.
template<typename T> T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Reads one column of every top-level row, in order. Child rows are not read.
QStringList column(QTreeWidget *tree, int column)
{
    QStringList texts;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        texts << tree->topLevelItem(row)->text(column);
    return texts;
}

// Selects the revisions of these labels ("r1") alone.
void selectRevisions(QWidget &window, const QStringList &labels)
{
    // Clears the selection first, so rows whose first-column label is not listed end up
    // unselected. Rows are then selected one by one, so asking for two rows passes through a
    // one-row selection on the way.
    auto *tree = child<QTreeWidget>(window, "treeRevisions");
    tree->clearSelection();
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        if (labels.contains(tree->topLevelItem(row)->text(0)))
            tree->topLevelItem(row)->setSelected(true);
    }
}

} // namespace

class TestLibraryWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addedFilesAreListed();
    void twoRevisionsShowTheirDifferences();
    void approveAndWithdraw();
    void approveForGroup();
    void editGroups();
    void errorsInPlainWords_data();
    void errorsInPlainWords();
    void serviceWindowOpens();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    // A library with two revisions of O1234 and the catalogued device K7P.
    void fillLibrary();
    // The window once its programs, the selected one's revisions and the devices are shown.
    bool open(Window &window);

    TestSettings m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    // Provides a database only when a backend is asked for. Otherwise the library keeps its
    // default store in m_folder.
    PlantServer m_server;
};

void TestLibraryWindow::init()
{
    m_settings.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("library"));
    // The environment variable is set before any library is opened, so every ProgramLibrary in the
    // test uses the server's database. If that fails, why says why.
    if (PlantServer::backendAsked()) {
        QString why;
        const QString uri = m_server.database(&why);
        QVERIFY2(!uri.isEmpty(), qPrintable(why));
        qputenv("VELKOR_DATABASE", uri.toUtf8());
    }
    // Catalogues K7P (type A1) before each test, so the window's device list starts with this one
    // device. The test expects 0 back.
    QCOMPARE(CUdiskMgr().addDevice(QStringLiteral("127.0.0.8"), QStringLiteral("K7P"),
                                   QStringLiteral("A1"), true, false),
             0);
}

void TestLibraryWindow::cleanup()
{
    // Turns off the auto-answer that errorsInPlainWords switches on, so it does not carry into the
    // next test.
    MessageBox::setAutoAnswer(false);
    // The window is gone, its jobs maybe not: they end before the folder does, so that none
    // makes the library again in a folder nobody removes.
    QVERIFY(drainDatabaseWorker(LibraryDatabase::of(m_folder)));
    QVERIFY(drainDatabaseWorker(CatalogueStore::database()));
    // Runs only after both workers are drained, so no job can recreate the library inside a
    // directory that is being removed.
    m_dir.reset();
}

QString TestLibraryWindow::writeFile(const QString &name, const QByteArray &bytes)
{
    // The subfolder is created on every call. Writing the same name again overwrites the same
    // file, which addedFilesAreListed relies on.
    QDir().mkpath(m_dir->filePath(QStringLiteral("files")));
    const QString path = m_dir->filePath(QStringLiteral("files/") + name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestLibraryWindow::fillLibrary()
{
    ProgramLibrary library(m_folder);
    // The two texts differ only in G1 X10 against G1 X12. Added in this order they become r1 and
    // r2, and that changed line is what the differences test looks for.
    const QByteArray texts[] = {"%\nO1234\nG0 X0\nG1 X10\nM30\n%\n",
                                "%\nO1234\nG0 X0\nG1 X12\nM30\n%\n"};
    for (const QByteArray &text : texts) {
        LibraryRevision revision;
        bool added = false;
        QVERIFY(!library
                     .addFile(writeFile(QStringLiteral("O1234"), text), QStringLiteral("fixture"),
                              LibraryRevision::Source::File, &revision, &added)
                     .failed());
        // Both adds must create a revision, because the bytes differ.
        QVERIFY(added);
    }
}

bool TestLibraryWindow::open(Window &window)
{
    // The spies are made before show(), and the counts are checked before waiting, so signals sent
    // during show() are not missed. The program spy is waited on only after the devices have come.
    QSignalSpy devices(&window, &CDlgLibrary::devicesShown);
    QSignalSpy program(&window, &CDlgLibrary::programShown);
    window.show();
    return (devices.count() > 0 || devices.wait()) && (program.count() > 0 || program.wait());
}

void TestLibraryWindow::addedFilesAreListed()
{
    Window window(m_folder);
    QVERIFY(open(window));
    auto *revisions = child<QTreeWidget>(window, "treeRevisions");
    // The library starts empty here, so no program is selected and no revisions are listed.
    QCOMPARE(revisions->topLevelItemCount(), 0);

    window.files = QStringList{writeFile(QStringLiteral("O1234"), "%\nO1234\nG0 X0\nM30\n%\n")};
    window.comment = QStringLiteral("first cut");
    // This one spy serves all three adds below. Each wait takes the next programShown.
    QSignalSpy shown(&window, &CDlgLibrary::programShown);
    child<QPushButton>(window, "buttonAdd")->click();
    QVERIFY(shown.wait());
    QCOMPARE(child<QListWidget>(window, "listPrograms")->currentItem()->text(),
             QStringLiteral("O1234"));
    QCOMPARE(column(revisions, 0), QStringList{QStringLiteral("r1")});
    QCOMPARE(column(revisions, 4), QStringList{QStringLiteral("first cut")});
    QCOMPARE(column(revisions, 3), QStringList{ProgramLibrary::thisUser()});
    // Column 6 holds the short hash, kShortHashDigits characters long.
    QCOMPARE(revisions->topLevelItem(0)->text(6).size(), LibraryRevision::kShortHashDigits);

    // A new text is r2, listed first and shown; the same bytes again add nothing.
    window.files = QStringList{writeFile(QStringLiteral("O1234"), "%\nO1234\nG0 X5\nM30\n%\n")};
    // Cleared so the second revision is stored with no comment.
    window.comment.clear();
    child<QPushButton>(window, "buttonAdd")->click();
    QVERIFY(shown.wait());
    QCOMPARE(column(revisions, 0), (QStringList{QStringLiteral("r2"), QStringLiteral("r1")}));
    // The text is loaded after programShown, so the check is retried until it arrives.
    QTRY_COMPARE(child<QPlainTextEdit>(window, "textRevision")->toPlainText(),
                 QStringLiteral("%\nO1234\nG0 X5\nM30\n%\n"));

    // Same path, same bytes: nothing is added, the list stays at two, and the message names the
    // existing r2.
    child<QPushButton>(window, "buttonAdd")->click();
    QVERIFY(shown.wait());
    QCOMPARE(revisions->topLevelItemCount(), 2);
    QVERIFY2(child<QLabel>(window, "labelMessage")->text().contains(QStringLiteral("r2")),
             qPrintable(child<QLabel>(window, "labelMessage")->text()));
}

void TestLibraryWindow::twoRevisionsShowTheirDifferences()
{
    fillLibrary();
    Window window(m_folder);
    QVERIFY(open(window));
    QSignalSpy diff(&window, &CDlgLibrary::diffShown);
    // With two revisions selected the window asks for their differences and sends diffShown when
    // the answer comes.
    selectRevisions(window, {QStringLiteral("r1"), QStringLiteral("r2")});
    QVERIFY(diff.wait());

    const QString summary = child<QLabel>(window, "labelDiff")->text();
    QVERIFY2(summary.contains(QStringLiteral("O1234 r1")) &&
                 summary.contains(QStringLiteral("O1234 r2")),
             qPrintable(summary));
    // Columns 1 and 3 hold a line of the older and of the newer revision, and the header of column
    // 1 names the older one. Any row pairing G1 X10 with G1 X12 counts.
    const QAbstractItemModel *rows = child<QTableView>(window, "tableDiff")->model();
    bool changed = false;
    for (int row = 0; row < rows->rowCount(); ++row) {
        changed |= rows->index(row, 1).data().toString() == QLatin1String("G1 X10") &&
                   rows->index(row, 3).data().toString() == QLatin1String("G1 X12");
    }
    QVERIFY(changed);
    QCOMPARE(rows->headerData(1, Qt::Horizontal).toString(), QStringLiteral("O1234 r1"));

    // A selection changed before the answer comes drops it: the library's worker answers in
    // order, so once the text is shown the differences asked for before have come and gone.
    QSignalSpy text(&window, &CDlgLibrary::textShown);
    diff.clear();
    // The labels' order does not matter, since rows are selected in tree order. This asks for the
    // differences again, and the next call narrows the selection to r1 before the answer can come.
    selectRevisions(window, {QStringLiteral("r2"), QStringLiteral("r1")});
    selectRevisions(window, {QStringLiteral("r1")});
    QVERIFY(text.wait());
    // No diffShown and an empty table: the late answer was dropped, not shown under a one-revision
    // selection.
    QCOMPARE(diff.count(), 0);
    QCOMPARE(rows->rowCount(), 0);
    QCOMPARE(child<QPlainTextEdit>(window, "textRevision")->toPlainText(),
             QStringLiteral("%\nO1234\nG0 X0\nG1 X10\nM30\n%\n"));
}

void TestLibraryWindow::approveAndWithdraw()
{
    fillLibrary();
    Window window(m_folder);
    QVERIFY(open(window));
    auto *devices = child<QListWidget>(window, "listDevices");
    // Only K7P is catalogued and no group exists, so exactly one entry is offered.
    QCOMPARE(devices->count(), 1);
    devices->item(0)->setCheckState(Qt::Checked);
    selectRevisions(window, {QStringLiteral("r1")});
    // Typed without a trailing slash; the stored approval reads /NC/.
    child<QLineEdit>(window, "lineFolder")->setText(QStringLiteral("/NC"));

    // Cancelled, nothing is asked of the library.
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    // With Cancel answered, no write starts.
    child<QPushButton>(window, "buttonApprove")->click();
    QVERIFY(!window.isWriting());

    QSignalSpy shown(&window, &CDlgLibrary::programShown);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    child<QPushButton>(window, "buttonApprove")->click();
    // The write is asynchronous: isWriting is already true when the click returns, and the lists
    // are refreshed by the programShown that follows.
    QVERIFY(window.isWriting());
    QVERIFY(shown.wait());
    QVector<LibraryApproval> inForce;
    QVERIFY(!ProgramLibrary(m_folder).approvalsInForce(QStringLiteral("O1234"), &inForce).failed());
    QCOMPARE(inForce.size(), 1);
    QCOMPARE(inForce.first().device, QStringLiteral("K7P"));
    QCOMPARE(inForce.first().revision, 1);
    QCOMPARE(inForce.first().folder, QStringLiteral("/NC/"));
    auto *approved = child<QTreeWidget>(window, "treeApproved");
    auto *history = child<QTreeWidget>(window, "treeHistory");
    QCOMPARE(column(approved, 0), QStringList{QStringLiteral("K7P")});
    // The history lists its newest entry first.
    QCOMPARE(column(history, 1),
             QStringList{LibraryApproval::actionText(LibraryApproval::Action::Approve)});

    // The selected row of the approved list chooses which approval is withdrawn.
    approved->topLevelItem(0)->setSelected(true);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    child<QPushButton>(window, "buttonWithdraw")->click();
    QVERIFY(shown.wait());
    QVERIFY(!ProgramLibrary(m_folder).approvalsInForce(QStringLiteral("O1234"), &inForce).failed());
    QVERIFY(inForce.isEmpty());
    QCOMPARE(approved->topLevelItemCount(), 0);
    QCOMPARE(column(history, 1),
             (QStringList{LibraryApproval::actionText(LibraryApproval::Action::Withdraw),
                          LibraryApproval::actionText(LibraryApproval::Action::Approve)}));
}

// The library's groups are offered beside the devices; approving one approves for the group.
void TestLibraryWindow::approveForGroup()
{
    fillLibrary();
    // Makes group Cell-2 with K7P, so the window offers it after the device.
    int added = 0;
    QVERIFY(!ProgramLibrary(m_folder)
                 .database()
                 .addToGroup(QStringLiteral("Cell-2"), {QStringLiteral("K7P")}, &added)
                 .failed());
    Window window(m_folder);
    QVERIFY(open(window));
    auto *devices = child<QListWidget>(window, "listDevices");
    QCOMPARE(devices->count(), 2);
    QListWidgetItem *group = devices->item(1);
    QCOMPARE(group->text(), QStringLiteral("设备组 Cell-2"));
    group->setCheckState(Qt::Checked);
    selectRevisions(window, {QStringLiteral("r2")});

    QSignalSpy shown(&window, &CDlgLibrary::programShown);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    child<QPushButton>(window, "buttonApprove")->click();
    QVERIFY(shown.wait());
    // The approval for K7P comes through the group, so it carries the group's name and r2.
    QVector<LibraryDatabase::Approved> approved;
    QVERIFY(!ProgramLibrary(m_folder)
                 .database()
                 .approvedFor(QStringLiteral("K7P"), &approved)
                 .failed());
    QCOMPARE(approved.size(), 1);
    QCOMPARE(approved.first().revision, 2);
    QCOMPARE(approved.first().group, QStringLiteral("Cell-2"));
}

// 设备组…: devices of the catalogue and typed U-codes join a group made by naming it, a typed
// word that is no U-code is refused before anything is written, members leave; the library
// window's device list follows.
void TestLibraryWindow::editGroups()
{
    // No fillLibrary here, so the library has no groups when the dialog opens.
    Window window(m_folder);
    QVERIFY(open(window));
    child<QPushButton>(window, "buttonGroups")->click();
    auto *dialog = window.findChild<CDlgLibraryGroups *>(QStringLiteral("groupsDialog"));
    QVERIFY(dialog);
    QSignalSpy groupsShown(dialog, &CDlgLibraryGroups::groupsShown);
    QSignalSpy knownShown(dialog, &CDlgLibraryGroups::knownDevicesShown);
    QVERIFY(groupsShown.wait());
    QVERIFY(knownShown.count() > 0 || knownShown.wait());
    auto *groups = child<QListWidget>(*dialog, "listGroups");
    auto *members = child<QListWidget>(*dialog, "listMembers");
    auto *known = child<QListWidget>(*dialog, "listKnown");
    QCOMPARE(groups->count(), 0);
    // The known devices are the catalogue's, K7P alone.
    QCOMPARE(known->count(), 1);
    QCOMPARE(known->item(0)->data(Qt::UserRole).toString(), QStringLiteral("K7P"));

    const auto texts = [](QListWidget *list) {
        QStringList all;
        for (int row = 0; row < list->count(); ++row)
            all << list->item(row)->text();
        return all;
    };
    child<QLineEdit>(*dialog, "lineGroup")->setText(QStringLiteral("Lathes"));
    // A single bad code refuses the whole add: the message names E0X and nothing is written. The
    // lower-case j9k is accepted once on its own, and is shown as J9K.
    child<QLineEdit>(*dialog, "lineCodes")->setText(QStringLiteral("j9k, E0X"));
    known->item(0)->setSelected(true);
    QSignalSpy message(dialog, &CDlgLibraryGroups::messageShown);
    child<QPushButton>(*dialog, "buttonAdd")->click();
    // Read without waiting, because the refusal is signalled during the click.
    QCOMPARE(message.last().first().toString(), QStringLiteral("不是 U码：E0X"));
    QVERIFY(!dialog->isWriting());

    child<QLineEdit>(*dialog, "lineCodes")->setText(QStringLiteral("j9k"));
    child<QPushButton>(*dialog, "buttonAdd")->click();
    // A valid add starts an asynchronous write, and groupsShown follows when it is done.
    QVERIFY(dialog->isWriting());
    QVERIFY(groupsShown.wait());
    QCOMPARE(texts(groups), QStringList{QStringLiteral("Lathes")});
    QCOMPARE(texts(members), (QStringList{QStringLiteral("J9K"), QStringLiteral("K7P")}));
    QStringList stored;
    // Looked up under the upper-case name, the stored members match what the dialog shows.
    QVERIFY(!ProgramLibrary(m_folder)
                 .database()
                 .groupMembers(QStringLiteral("LATHES"), &stored)
                 .failed());
    QCOMPARE(stored, texts(members));
    auto *devices = child<QListWidget>(window, "listDevices");
    // The window's device list refreshes on its own, so the check is retried.
    QTRY_VERIFY(texts(devices).contains(QStringLiteral("设备组 Lathes")));

    // Removes J9K, the first member.
    members->item(0)->setSelected(true);
    child<QPushButton>(*dialog, "buttonRemove")->click();
    QVERIFY(groupsShown.wait());
    QCOMPARE(texts(members), QStringList{QStringLiteral("K7P")});
    // The last member out, the group is gone.
    members->item(0)->setSelected(true);
    child<QPushButton>(*dialog, "buttonRemove")->click();
    QVERIFY(groupsShown.wait());
    QCOMPARE(groups->count(), 0);
    // With the group gone, the window is back to K7P alone.
    QTRY_COMPARE(devices->count(), 1);
}

void TestLibraryWindow::errorsInPlainWords_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    // The rows cover a folder without a leading '/', a folder with '..', and a file name that is
    // never written, so its path does not exist.
    QTest::newRow("folder without /") << QStringLiteral("NC") << QString();
    QTest::newRow("folder ..") << QStringLiteral("/NC/../x") << QString();
    QTest::newRow("file missing") << QString() << QStringLiteral("O9999");
}

void TestLibraryWindow::errorsInPlainWords()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    fillLibrary();
    Window window(m_folder);
    QVERIFY(open(window));
    QSignalSpy message(&window, &CDlgLibrary::messageShown);
    QString expected;
    if (!folder.isEmpty()) {
        // Refused before anything is asked or written.
        MessageBox::setAutoAnswer(true);
        // Checking a device and filling the folder is all that approving needs, so only the folder
        // check can stop it.
        child<QListWidget>(window, "listDevices")->item(0)->setCheckState(Qt::Checked);
        child<QLineEdit>(window, "lineFolder")->setText(folder);
        child<QPushButton>(window, "buttonApprove")->click();
        QVERIFY(!window.isWriting());
        QString problem;
        // The library itself rejects each bad folder and gives the problem. The expected text is
        // built from the same error, so the window must use the library's wording.
        QVERIFY(LibraryApproval::normalFolder(folder, &problem).isEmpty());
        expected = LibraryError(LibraryError::FolderUnusable, {folder, problem}).text();
    } else {
        // No file is written at this path, so adding it must fail.
        const QString path = m_dir->filePath(file);
        window.files = QStringList{path};
        child<QPushButton>(window, "buttonAdd")->click();
        QVERIFY(message.wait());
        LibraryRevision revision;
        bool added = false;
        // Adding the same path directly gives the library's own error text, which the window must
        // repeat.
        expected = ProgramLibrary(m_folder)
                       .addFile(path, QString(), LibraryRevision::Source::File, &revision, &added)
                       .text();
    }
    // An empty expected text would make both comparisons pass without proving anything.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(message.last().first().toString(), expected);
    QCOMPARE(child<QLabel>(window, "labelMessage")->text(), expected);
    // Neither path approved anything, so the history stays empty.
    QVector<LibraryApproval> history;
    QVERIFY(!ProgramLibrary(m_folder).approvalHistory(QStringLiteral("O1234"), &history).failed());
    QVERIFY(history.isEmpty());
}

// 服务机床请求 opens the service's window; started with no device approved, it says so in its
// log and serves on (devices approved later are taken on) until stopped.
void TestLibraryWindow::serviceWindowOpens()
{
    fillLibrary();
    Window window(m_folder);
    QVERIFY(open(window));
    child<QPushButton>(window, "buttonServeRequests")->click();
    // The service window is found by an object name equal to its class name.
    auto *service = window.findChild<CDlgLibraryService *>(QStringLiteral("CDlgLibraryService"));
    QVERIFY(service);
    QVERIFY(service->isVisible());
    QVERIFY(!service->isServing());
    QSignalSpy logged(service, &CDlgLibraryService::logged);
    auto *start = child<QPushButton>(*service, "buttonServiceStart");
    // The same button starts and stops the service.
    start->click();
    QVERIFY(service->isServing());
    QVERIFY(logged.wait());
    QVERIFY2(logged.last().first().toString().endsWith(QStringLiteral("没有设备有批准的程序")),
             qPrintable(logged.last().first().toString()));
    // Having no approved device does not stop the service.
    QVERIFY(service->isServing());
    start->click();
    QVERIFY(logged.wait());
    QVERIFY2(logged.last().first().toString().endsWith(QStringLiteral("已停止服务")),
             qPrintable(logged.last().first().toString()));
    QVERIFY(!service->isServing());
    QVERIFY(start->isEnabled());
    // A second click on the entry shows the same window.
    child<QPushButton>(window, "buttonServeRequests")->click();
    // A second click reuses the existing window instead of creating another.
    QCOMPARE(window.findChildren<CDlgLibraryService *>().size(), 1);

    // With an approval, in whichever store the library is kept, the service takes its device.
    LibraryApproval approval;
    bool changed = false;
    // Approves r2 for K7P through ProgramLibrary, so it lands in whichever store init() chose.
    QVERIFY(!ProgramLibrary(m_folder)
                 .approve(QStringLiteral("O1234"), 2, QStringLiteral("K7P"), QStringLiteral("/"),
                          &approval, &changed)
                 .failed());
    logged.clear();
    start->click();
    // Scans every line logged since the clear, because the start can log several lines before the
    // one looked for.
    const auto said = [&](const QString &text) {
        for (const QList<QVariant> &line : qAsConst(logged)) {
            if (line.first().toString().endsWith(text))
                return true;
        }
        return false;
    };
    QTRY_VERIFY(said(QStringLiteral("开始服务 1 台设备")));
    // The earlier no-device message must not come back now that K7P has an approval.
    QVERIFY(!said(QStringLiteral("没有设备有批准的程序")));
    start->click();
    QTRY_VERIFY(said(QStringLiteral("已停止服务")));
}

QTEST_MAIN(TestLibraryWindow)
#include "tst_library_window.moc"
