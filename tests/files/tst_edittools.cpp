// The page's edit and compare tools against the simulator: questions answered through the
// seams, what the information line says, and the copies removed when the page closes.
#include "files/CDlgCompare.h"
#include "files/CFileEditTools.h"
#include "journal/TransferJournal.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "support/DevSim.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// The simulated device's code, its loopback address and the program path under its root.
const QString kCode = QStringLiteral("T18");
const QString kIp = QStringLiteral("127.0.18.31");
const QString kProgram = QStringLiteral("/O3000.NC");
const QByteArray kText = "%\nO3000\nG0 X0\nM30\n%\n";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TstEditTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void editUploadsAndCloses();
    void changedDeviceCopyAsksFirst();
    void compare_data();
    void compare();

private:
    // The simulator keeps the device copy as a plain file, so the test can change and read it
    // directly.
    QString deviceFile() const { return m_sim.root(kCode) + kProgram; }

    TestSettings m_settings;
    DevSim m_sim;
    QTemporaryDir m_local;
    // Recreated in init(), so each test gets a fresh root folder for the tool's local copies.
    std::unique_ptr<QTemporaryDir> m_root;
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
    // The tests change the device copy, so it is reset to kText before each one. Message boxes
    // recorded earlier are cleared, so shown() counts only this test's.
    QVERIFY(writeFile(deviceFile(), kText));
    m_root = std::make_unique<QTemporaryDir>();
    MessageBox::clearShown();
}

void TstEditTools::editUploadsAndCloses()
{
    CFileEditTools tools(&m_page, m_root->path());
    QSignalSpy opened(&tools, &CFileEditTools::openRequested);
    QSignalSpy info(&tools, &CFileEditTools::info);
    tools.edit(kIp, kCode, kProgram);
    QVERIFY(opened.wait(30000));
    // The first argument of openRequested is the path of the downloaded local copy.
    const QString local = opened.constFirst().constFirst().toString();

    // Writing the local copy is what triggers the upload. The test waits for the expected text on
    // the information line and then reads the device file.
    QVERIFY(writeFile(local, "%\nO3000\nG0 X1\nM30\n%\n"));
    QTRY_COMPARE_WITH_TIMEOUT(info.constLast().constFirst().toString(),
                              QStringLiteral("已上传：") + kProgram, 30000);
    QCOMPARE(readFile(deviceFile()), QByteArray("%\nO3000\nG0 X1\nM30\n%\n"));

    // Closing with a change not uploaded yet: the page waits for its upload.
    QVERIFY(writeFile(local, "%\nO3000\nG0 X2\nM30\n%\n"));
    QSignalSpy closeAllowed(&tools, &CFileEditTools::closeAllowed);
    // prepareClose() refuses while an edit is still waiting for upload. closeAllowed comes after
    // that upload and after the local copy is deleted, and a second call then returns true.
    QVERIFY(!tools.prepareClose());
    QVERIFY(closeAllowed.wait(30000));
    QCOMPARE(readFile(deviceFile()), QByteArray("%\nO3000\nG0 X2\nM30\n%\n"));
    QVERIFY(!QFile::exists(local));
    QVERIFY(tools.prepareClose());
}

void TstEditTools::changedDeviceCopyAsksFirst()
{
    CFileEditTools tools(&m_page, m_root->path());
    QSignalSpy opened(&tools, &CFileEditTools::openRequested);
    QSignalSpy info(&tools, &CFileEditTools::info);
    tools.edit(kIp, kCode, kProgram);
    QVERIFY(opened.wait(30000));
    const QString local = opened.constFirst().constFirst().toString();

    const QByteArray theirs = "%\nO3000\nG0 X0\nS800\nM30\n%\n";
    // The device copy changes after the download. Saving the local edit then raises exactly one
    // message box naming the program. The answer No refuses the upload, so the device copy stays
    // the same.
    QVERIFY(writeFile(deviceFile(), theirs));
    MessageBox::setNextAnswer(QMessageBox::No);
    QVERIFY(writeFile(local, "%\nO3000\nG0 X9\nM30\n%\n"));
    QTRY_VERIFY_WITH_TIMEOUT(
        info.constLast().constFirst().toString().startsWith(QStringLiteral("未上传")), 30000);
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().constFirst().text.contains(kProgram));
    QCOMPARE(readFile(deviceFile()), theirs);
    // A refused copy does not hold the page open; it goes with it.
    QVERIFY(tools.prepareClose());
    QVERIFY(!QFile::exists(local));
}

void TstEditTools::compare_data()
{
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("rows");
    QTest::newRow("same") << kText << QStringLiteral("相同") << 0;
    QTest::newRow("text") << QByteArray("%\nO3000\nG0 X5\nM30\n%\n") << QStringLiteral("不同") << 5;
    // The first four bytes match kText. At offset 4 the NUL meets '0', which is where the summary
    // places the first difference. The binary case shows no rows.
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
    // The next file dialog returns this path, so no dialog is shown.
    FileDialog::setNextAnswer(localPath);
    QVERIFY(tools.compare(kIp, kCode, kProgram));
    QVERIFY(compared.wait(30000));
    const QList<QVariant> args = compared.constFirst();
    // compared carries two strings followed by the two copies' bytes, and these are passed to the
    // dialog as they are.
    CDlgCompare dialog(args.at(0).toString(), args.at(1).toString(), args.at(2).toByteArray(),
                       args.at(3).toByteArray());
    QVERIFY2(dialog.summary().startsWith(summary), qPrintable(dialog.summary()));
    QCOMPARE(dialog.rowCount(), rows);

    // Cancelled choice: nothing is read.
    FileDialog::setNextAnswer(QString());
    QVERIFY(!tools.compare(kIp, kCode, kProgram));
}

QTEST_MAIN(TstEditTools)
#include "tst_edittools.moc"
