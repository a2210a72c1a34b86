// The page's edit and compare tools against the simulator: questions answered through the
// seams, what the information line says, and the copies removed when the page closes.
#include "edit/CDlgCompare.h"
#include "edit/CFileEditTools.h"
#include "journal/TransferJournal.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "support/DevSim.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Device code the simulator files this device under.
const QString kCode = QStringLiteral("T18");
const QString kIp = QStringLiteral("127.0.18.31");
// This program sits at the device's root, so deviceFile() needs no /NC folder.
const QString kProgram = QStringLiteral("/O3000.NC");
const QByteArray kText = "%\nO3000\nG0 X0\nM30\n%\n";

// The tools with the comparison a conflict shows answered in place.
class Tools : public CFileEditTools
{
public:
    using CFileEditTools::CFileEditTools;
    // Filled by runDialog, one summary per comparison dialog that finished.
    QStringList compared; // the summary of each comparison shown

protected:
    // When the dialog is a comparison, it waits for the comparison to end and records its summary.
    // Every dialog reports Rejected, so the conflict question that led to it is asked again.
    int runDialog(QDialog &dialog) override
    {
        auto *comparison = qobject_cast<CDlgCompare *>(&dialog);
        if (comparison) {
            QSignalSpy done(comparison, &CDlgCompare::compared);
            // Nothing is recorded if the comparison does not finish within 30 seconds.
            if (done.wait(30000))
                compared.append(comparison->summary());
        }
        return QDialog::Rejected;
    }
};

} // namespace

class TstEditTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void editUploadsAndCloses();
    void changedDeviceCopyAsksFirst();
    void conflictQuestionIsFullAndCompares();
    void closeDuringDownload_data();
    void closeDuringDownload();
    void compare_data();
    void compare();
    void compareWithAFifo();
    void compareLongProgramOffTheGuiThread();
    void cancelCompare();

private:
    QString deviceFile() const { return m_sim.root(kCode) + kProgram; }

    // Declared first, so it is constructed before the simulator and the folders and destroyed
    // after them.
    TestSettings m_settings;
    DevSim m_sim;
    QTemporaryDir m_local;
    QTemporaryDir m_kept;
    std::unique_ptr<QTemporaryDir> m_root;
    // Parent of every tools object these tests build.
    QWidget m_page;
};

void TstEditTools::initTestCase()
{
    DevSim::Device device;
    device.code = kCode;
    device.address = kIp;
    m_sim.addDevice(device);
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    TransferJournal::setDefaultPath(m_local.filePath(QStringLiteral("journal.sqlite")));
}

void TstEditTools::init()
{
    // Rewrites the device file and clears faults, so a stall or error set by closeDuringDownload
    // does not carry over. clearShown empties the record of message boxes so that counts start
    // from zero.
    QVERIFY(writeFile(deviceFile(), kText));
    QVERIFY(m_sim.clearFaults(kCode));
    m_root = std::make_unique<QTemporaryDir>();
    MessageBox::clearShown();
}

void TstEditTools::editUploadsAndCloses()
{
    CFileEditTools tools(&m_page, m_root->path());
    QSignalSpy opened(&tools, &CFileEditTools::openRequested);
    QSignalSpy info(&tools, &CFileEditTools::info);
    QSignalSpy written(&tools, &CFileEditTools::deviceWritten);
    tools.edit(kIp, kCode, kProgram);
    QVERIFY(opened.wait(30000));
    // openRequested's first argument is the path of the local copy handed to the editor.
    const QString local = opened.constFirst().constFirst().toString();

    QVERIFY(writeFile(local, "%\nO3000\nG0 X1\nM30\n%\n"));
    // Polls until the information line reports the upload of kProgram.
    QTRY_COMPARE_WITH_TIMEOUT(info.constLast().constFirst().toString(),
                              QStringLiteral("已上传：") + kProgram, 30000);
    QCOMPARE(readFile(deviceFile()), QByteArray("%\nO3000\nG0 X1\nM30\n%\n"));
    // The pages of that device list it again.
    QCOMPARE(written.size(), 1);
    QCOMPARE(written.constFirst().constFirst().toString(), kCode);

    // Closing with a change not uploaded yet: the page waits for its upload.
    QVERIFY(writeFile(local, "%\nO3000\nG0 X2\nM30\n%\n"));
    QSignalSpy closeAllowed(&tools, &CFileEditTools::closeAllowed);
    // false while the change is still being uploaded. closeAllowed follows once it is on the
    // device and the copy is gone, and after that prepareClose returns true.
    QVERIFY(!tools.prepareClose());
    QVERIFY(closeAllowed.wait(30000));
    QCOMPARE(readFile(deviceFile()), QByteArray("%\nO3000\nG0 X2\nM30\n%\n"));
    QVERIFY(!QFile::exists(local));
    QVERIFY(tools.prepareClose());
}

void TstEditTools::changedDeviceCopyAsksFirst()
{
    CFileEditTools tools(&m_page, m_root->path());
    tools.session()->setKeptFolder(m_kept.path());
    QSignalSpy opened(&tools, &CFileEditTools::openRequested);
    QSignalSpy info(&tools, &CFileEditTools::info);
    tools.edit(kIp, kCode, kProgram);
    QVERIFY(opened.wait(30000));
    const QString local = opened.constFirst().constFirst().toString();

    const QByteArray theirs = "%\nO3000\nG0 X0\nS800\nM30\n%\n";
    QVERIFY(writeFile(deviceFile(), theirs));
    // The next message box is answered No, which refuses the overwrite.
    MessageBox::setNextAnswer(QMessageBox::No);
    QVERIFY(writeFile(local, "%\nO3000\nG0 X9\nM30\n%\n"));
    QTRY_VERIFY_WITH_TIMEOUT(
        info.constLast().constFirst().toString().startsWith(QStringLiteral("未上传")), 30000);
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().constFirst().text.contains(kProgram));
    QCOMPARE(readFile(deviceFile()), theirs);
    // The refused edit is kept, and the information line says where.
    const QString said = info.constLast().constFirst().toString();
    const QString keptPrefix = QStringLiteral("你的修改已保存在 ");
    QVERIFY2(said.contains(keptPrefix), qPrintable(said));
    // The kept path runs from the end of the prefix to the end of the line.
    const QString kept = said.mid(said.indexOf(keptPrefix) + keptPrefix.size());
    QVERIFY2(kept.startsWith(m_kept.path()), qPrintable(kept));
    QCOMPARE(readFile(kept), QByteArray("%\nO3000\nG0 X9\nM30\n%\n"));
    // It does not hold the page open; the edit's own copy goes with it.
    QSignalSpy closeAllowed(&tools, &CFileEditTools::closeAllowed);
    // The close may be allowed at once or after the signal; either will do.
    QVERIFY(tools.prepareClose() || closeAllowed.wait(30000));
    QVERIFY(!QFile::exists(local));
    QCOMPARE(readFile(kept), QByteArray("%\nO3000\nG0 X9\nM30\n%\n"));
}

// The conflict's question names the device and gives both copies' sizes and times, as an
// upload's does; 比较 shows both copies and asks again.
void TstEditTools::conflictQuestionIsFullAndCompares()
{
    // The subclass answers the comparison dialog that the Apply button opens.
    Tools tools(&m_page, m_root->path());
    QSignalSpy opened(&tools, &CFileEditTools::openRequested);
    QSignalSpy info(&tools, &CFileEditTools::info);
    tools.edit(kIp, kCode, kProgram);
    QVERIFY(opened.wait(30000));
    const QString local = opened.constFirst().constFirst().toString();

    const QByteArray theirs = "%\nO3000\nG0 X0\nS800\nM30\n%\n";
    const QByteArray mine = "%\nO3000\nG0 X9\nM30\n%\n";
    QVERIFY(writeFile(deviceFile(), theirs));
    // Answers are used in order: Apply for the first question, Yes for the repeated one.
    MessageBox::setNextAnswer(QMessageBox::Apply); // 比较
    MessageBox::setNextAnswer(QMessageBox::Yes);   // then 覆盖
    QVERIFY(writeFile(local, mine));
    QTRY_COMPARE_WITH_TIMEOUT(info.constLast().constFirst().toString(),
                              QStringLiteral("已上传：") + kProgram, 30000);
    QCOMPARE(readFile(deviceFile()), mine);
    QCOMPARE(tools.compared.size(), 1);
    QVERIFY2(tools.compared.constFirst().startsWith(QStringLiteral("不同")),
             qPrintable(tools.compared.constFirst()));
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 2);
    // The repeated question has the same text as the first.
    QCOMPARE(shown.at(1).text, shown.at(0).text);
    const QString text = shown.constFirst().text;
    QVERIFY2(text.startsWith(
                 QStringLiteral("%1（%2） 上的 %3 在编辑期间已被改动。").arg(kCode, kIp, kProgram)),
             qPrintable(text));
    // theirs is 25 bytes, so the text must hold "25.00B（25字节），". mine is 20 bytes, which gives the
    // same pattern with 20.
    QVERIFY2(text.contains(QStringLiteral("设备上的文件：%1.00B（%1字节），").arg(theirs.size())),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("你的修改：%1.00B（%1字节），").arg(mine.size())),
             qPrintable(text));
}

// The delayed download either ends normally or fails. Either way the page may close.
void TstEditTools::closeDuringDownload_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("download ends") << QStringLiteral("none");
    QTest::newRow("download fails") << QStringLiteral("err");
}

void TstEditTools::closeDuringDownload()
{
    QFETCH(QString, fault);
    // The device takes its time to answer the download's request.
    QVERIFY(m_sim.setFault(kCode, QStringLiteral("RF"), fault, QByteArray(), 1, 1500));
    CFileEditTools tools(&m_page, m_root->path());
    QSignalSpy opened(&tools, &CFileEditTools::openRequested);
    QSignalSpy closeAllowed(&tools, &CFileEditTools::closeAllowed);
    tools.edit(kIp, kCode, kProgram);
    // The download is still running, so the close waits for closeAllowed.
    QVERIFY(!tools.prepareClose());
    QVERIFY(closeAllowed.wait(30000));
    // Nothing of the user's was in it: no editor, and no folder left behind.
    QCOMPARE(opened.size(), 0);
    QCOMPARE(QDir(m_root->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(tools.prepareClose());
}

// Rows is the diff table's row count: none when the texts match, and none for binary input.
void TstEditTools::compare_data()
{
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("rows");
    QTest::newRow("same") << kText << QStringLiteral("相同") << 0;
    // One changed line in the five-line program gives one hunk of five rows.
    QTest::newRow("text") << QByteArray("%\nO3000\nG0 X5\nM30\n%\n") << QStringLiteral("不同") << 5;
    // The first four bytes match kText, and index 4 holds a NUL where kText has '0'. The expected
    // offset is therefore 4.
    QTest::newRow("binary") << QByteArray("%\nO3\0", 5)
                            << QStringLiteral("不同：第一个不同的字节在偏移 4 处") << 0;
}

void TstEditTools::compare()
{
    QFETCH(QByteArray, local);
    QFETCH(QString, summary);
    QFETCH(int, rows);
    const QString localPath = m_local.filePath(QStringLiteral("local.nc"));
    QVERIFY(writeFile(localPath, local));

    CFileEditTools tools(&m_page, m_root->path());
    QSignalSpy compared(&tools, &CFileEditTools::compared);
    // The next file dialog returns this path.
    FileDialog::setNextAnswer(localPath);
    // Returns true once a file is chosen. The compared signal carries the two paths and both
    // copies' bytes, which build the dialog below.
    QVERIFY(tools.compare(kIp, kCode, kProgram));
    QVERIFY(compared.wait(30000));
    const QList<QVariant> args = compared.constFirst();
    CDlgCompare dialog(args.at(0).toString(), args.at(1).toString(), args.at(2).toByteArray(),
                       args.at(3).toByteArray());
    QSignalSpy done(&dialog, &CDlgCompare::compared);
    QVERIFY(done.wait(30000));
    QVERIFY2(dialog.summary().startsWith(summary), qPrintable(dialog.summary()));
    QCOMPARE(dialog.rowCount(), rows);

    // Cancelled choice: nothing is read.
    FileDialog::setNextAnswer(QString());
    // An empty answer counts as a cancelled choice. compare() returns false.
    QVERIFY(!tools.compare(kIp, kCode, kProgram));
}

// A FIFO chosen as the local file is refused: opening it would hold the window until a
// writer came.
void TstEditTools::compareWithAFifo()
{
    const QString fifo = m_local.filePath(QStringLiteral("pipe.nc"));
    // Creates the FIFO with owner-only access.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    CFileEditTools tools(&m_page, m_root->path());
    QSignalSpy info(&tools, &CFileEditTools::info);
    FileDialog::setNextAnswer(fifo);
    QVERIFY(tools.compare(kIp, kCode, kProgram));
    // The refusal names the FIFO on the information line, and the test goes on without the window
    // being held.
    QTRY_VERIFY_WITH_TIMEOUT(!info.isEmpty() && info.constLast().at(0).toString().contains(fifo),
                             30000);
}

void TstEditTools::compareLongProgramOffTheGuiThread()
{
    // Every other line of 60,000 differs: one hunk of 60,000 rows, half of them changed.
    QByteArray deviceCopy;
    QByteArray localCopy;
    for (int i = 0; i < 60000; ++i) {
        const QByteArray line = "N" + QByteArray::number(i) + " G1 X" + QByteArray::number(i % 97);
        deviceCopy += line + (i % 2 ? " F250\n" : "\n");
        localCopy += line + (i % 2 ? " F300\n" : "\n");
    }
    // Column 1 shows the device copy's line and column 3 the local copy's. Odd rows are the
    // changed ones.
    CDlgCompare dialog(kProgram, QStringLiteral("/tmp/O3000.NC"), deviceCopy, localCopy);
    QSignalSpy done(&dialog, &CDlgCompare::compared);
    // Constructed without comparing: the work is on its way on another thread.
    QVERIFY(dialog.isComparing());
    QCOMPARE(dialog.rowCount(), 0);
    QVERIFY(done.wait(60000));
    QVERIFY(!dialog.isComparing());
    QCOMPARE(dialog.rowCount(), 60000);
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableLines"));
    QVERIFY(table);
    const QModelIndex changed = table->model()->index(1, 3);
    QCOMPARE(changed.data().toString(), QStringLiteral("N1 G1 X1 F300"));
    QCOMPARE(table->model()->index(1, 1).data().toString(), QStringLiteral("N1 G1 X1 F250"));
    QVERIFY(changed.data(Qt::BackgroundRole).isValid());
    // The changed row is highlighted, and the unchanged row 0 is not.
    QVERIFY(!table->model()->index(0, 3).data(Qt::BackgroundRole).isValid());
}

void TstEditTools::cancelCompare()
{
    QByteArray deviceCopy;
    QByteArray localCopy;
    // With 200,000 lines the comparison is still under way when Cancel is clicked.
    for (int i = 0; i < 200000; ++i) {
        deviceCopy += QByteArray::number(i * 7 % 1000) + '\n';
        localCopy += QByteArray::number(i * 13 % 1000) + '\n';
    }
    CDlgCompare dialog(kProgram, QStringLiteral("/tmp/O3000.NC"), deviceCopy, localCopy);
    QSignalSpy done(&dialog, &CDlgCompare::compared);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons && buttons->button(QDialogButtonBox::Cancel));
    buttons->button(QDialogButtonBox::Cancel)->click();
    // Cancel stops the comparison at once and rejects the dialog.
    QVERIFY(!dialog.isComparing());
    QCOMPARE(rejected.size(), 1);
    // The stopped thread's finished signal, if it came, is queued ahead of this marker.
    bool markerRan = false;
    // A queued call runs after the events queued before it. Once it has run, a late compared
    // signal would already have arrived.
    QMetaObject::invokeMethod(
        &dialog, [&markerRan] { markerRan = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(markerRan);
    QCOMPARE(done.size(), 0);
    QCOMPARE(dialog.rowCount(), 0);
}

// Dialogs and widgets are built, so a full application object is needed.
QTEST_MAIN(TstEditTools)
#include "tst_edittools.moc"
