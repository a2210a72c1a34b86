// The sync monitor dialog: its device list, the folder it needs before starting, and every
// way of leaving it while a cycle runs.
#include "support/TestSettings.h"

#include "catalogue/CUdiskMgr.h"
#include "platform/FileDialog.h"
#include "sync/CSyncThread.h"
#include "sync/FixedIpDevices.h"
#include "sync/QBroDlg.h"

#include <QListWidget>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// On the test network's link, but nobody answers there: connecting takes the full time-out.
const QString kSilentIp = QStringLiteral("10.88.0.2");
const QString kSecondIp = QStringLiteral("10.88.0.3");

QStringList logLines(QBroDlg &dialog)
{
    return dialog.findChild<QTextEdit *>(QStringLiteral("textEdit"))
        ->toPlainText()
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QPushButton *button(QBroDlg &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// The monitor with its preview answered in place.
class Monitor : public QBroDlg
{
public:
    int previews = 0;
    bool confirm = true;

protected:
    int runPreview(QDialog &) override
    {
        ++previews;
        return confirm ? QDialog::Accepted : QDialog::Rejected;
    }
};

} // namespace

class tst_SyncDialog : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_settings.clear(); }
    void deviceList();
    void startNeedsFolder();
    void leavingStopsRunningCycle_data();
    void leavingStopsRunningCycle();

private:
    TestSettings m_settings;
};

void tst_SyncDialog::deviceList()
{
    CUdiskMgr mgr;
    mgr.addDevice(QStringLiteral("127.0.0.8"), QStringLiteral("K7P"), QStringLiteral("A6"), true,
                  false);
    mgr.addDevice(QString(), QStringLiteral("Q2M"), QStringLiteral("A1"), false, false);

    QBroDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("同步测试"));
    auto *list = dialog.findChild<QListWidget *>();
    QVERIFY(list);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("无线CF卡(2G版本)[127.0.0.8:K7P]"));
    QVERIFY(!list->item(0)->icon().isNull());
}

void tst_SyncDialog::startNeedsFolder()
{
    CUdiskMgr().addDevice(kSilentIp, QStringLiteral("K7P"), QStringLiteral("A1"), true, false);
    QBroDlg dialog;

    // A cancelled chooser leaves no folder behind.
    FileDialog::setNextAnswer(QString());
    button(dialog, "pushButton")->click();
    button(dialog, "pushButton_2")->click();

    QVERIFY(!dialog.findChild<CSyncThread *>());
    QVERIFY(button(dialog, "pushButton_2")->isEnabled());
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), 1);
    QVERIFY(!lines.first().contains(QStringLiteral("监视开始")));
}

void tst_SyncDialog::leavingStopsRunningCycle_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("退出") << QStringLiteral("button");
    QTest::newRow("Esc") << QStringLiteral("escape");
    QTest::newRow("close control") << QStringLiteral("close");
}

void tst_SyncDialog::leavingStopsRunningCycle()
{
    QFETCH(QString, how);
    if (!QNetworkInterface::interfaceFromName(QStringLiteral("velkor0")).isValid())
        QSKIP("run inside the test network namespace (scripts/test)");

    CUdiskMgr mgr;
    mgr.addDevice(kSilentIp, QStringLiteral("K7P"), QStringLiteral("A1"), true, false);
    mgr.addDevice(kSecondIp, QStringLiteral("Q2M"), QStringLiteral("A1"), true, false);
    // Catalogue order is the store's, not the order of adding.
    const QString firstIp = loadFixedIpDevices().first().ip;
    QTemporaryDir folder;
    Monitor dialog;
    dialog.show();

    FileDialog::setNextAnswer(folder.path());
    button(dialog, "pushButton")->click();
    QCOMPARE(logLines(dialog), QStringList({folder.path() + QLatin1Char('/'),
                                            QStringLiteral("目录设置完毕，请开始监视")}));

    button(dialog, "pushButton_2")->click();
    QVERIFY(!button(dialog, "pushButton_2")->isEnabled());
    // The preview lists both devices first (the silent ones take their time-outs).
    QTRY_COMPARE_WITH_TIMEOUT(dialog.previews, 1, 20000);
    QPointer<CSyncThread> thread = dialog.findChild<CSyncThread *>();
    QVERIFY(thread);
    // The first device takes its whole connect time-out: the cycle is running.
    QTRY_VERIFY(logLines(dialog).contains(QStringLiteral("下面为本轮次的记录。")));

    if (how == QLatin1String("button"))
        button(dialog, "pushButton_3")->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();

    QVERIFY(thread.isNull());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    QCoreApplication::sendPostedEvents(&dialog);
    const QStringList expected = {
        folder.path() + QLatin1Char('/'),
        QStringLiteral("目录设置完毕，请开始监视"),
        QStringLiteral("正在读取各设备上的文件，计算第一轮同步的预览…"),
        QStringLiteral("预览已确认：共上传 0 个文件，删除 0 个文件。"),
        QStringLiteral("每10s扫描一次变动，监视开始..."),
        QStringLiteral("监视模块正在工作。"),
        QStringLiteral("下面为本轮次的记录。"),
        QStringLiteral("目录：%1/下共：0个文件。").arg(folder.path()),
        QStringLiteral("目录中没有找到任何文件，本轮次不删除U盘上的文件。"),
        firstIp + QStringLiteral(">>错误！原因为：网络通信超时。"),
        QStringLiteral("用户终止了监视。"),
    };
    QCOMPARE(logLines(dialog), expected);
}

QTEST_MAIN(tst_SyncDialog)
#include "tst_sync_dialog.moc"
