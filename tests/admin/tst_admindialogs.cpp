// The property, update and CF format dialogs and the tree's device locator, offscreen,
// against the simulator.
#include "FirmwareFile.h"
#include "support/DevSim.h"

#include "admin/CDlgDevProperty.h"
#include "admin/CDlgFastUpdate.h"
#include "admin/CDlgFindDevice.h"
#include "admin/CFirmwareImage.h"
#include "admin/CdlgFormat.h"
#include "journal/TransferJournal.h"
#include "link/CBorcastFindIp.h"
#include "link/CUdiskLink.h"
#include "link/ContentHash.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// U-code of the simulated device; faults, values and counters are keyed by it.
const QString kCode = QStringLiteral("F5C");
const QString kAddress = QStringLiteral("127.0.63.5");
// No simulated device serves this address, so every exchange with it fails.
const QString kNobody = QStringLiteral("127.0.63.99");

// A QLineEdit is looked up before a QLabel with the same object name. A missing widget returns a
// readable "<no name>" value, so a comparison fails visibly instead of dereferencing null.
QString text(const QWidget *dialog, const char *name)
{
    if (const auto *line = dialog->findChild<QLineEdit *>(name))
        return line->text();
    if (const auto *label = dialog->findChild<QLabel *>(name))
        return label->text();
    return QStringLiteral("<no %1>").arg(name);
}

// Returns null when no button has that name; the tests dereference the result directly.
QPushButton *button(const QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(name);
}

// The result code of the journal's last format record; 1 when there is none.
int lastFormatResult()
{
    // Only Format records are read, newest first. The callback stores the result code of the
    // record it receives and returns false; 1 remains when no Format record is delivered.
    JournalFilter formats;
    formats.anyAction = false;
    formats.action = JournalRecord::Action::Format;
    int result = 1;
    TransferJournal().read(formats, TransferJournal::Order::NewestFirst,
                           [&result](const JournalRecord &record) {
                               result = record.resultCode;
                               return false;
                           });
    return result;
}
} // namespace

// Drives the property, update and format dialogs and the device locator against the simulator,
// reading widgets by object name. init restores the device type and clears faults, counters and
// recorded message boxes before each test. MessageBox and FileDialog take queued answers instead
// of waiting for a user.
class TestAdminDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void property_data();
    void property();
    void silentDeviceKeepsWhatIsKnown();
    void updatePrepare_data();
    void updatePrepare();
    void updateRun();
    void updateChoosesImage();
    void formatDeclined();
    void formatOutcome_data();
    void formatOutcome();
    void formatSearchTimesOut();
    void formatLeftWhileSearching_data();
    void formatLeftWhileSearching();
    void locate_data();
    void locate();
    void updateTypeMismatch_data();
    void updateTypeMismatch();
    void updateOtherDevice();
    void updateLeftMidTransfer_data();
    void updateLeftMidTransfer();
    void closedMidExchange_data();
    void closedMidExchange();

private:
    DevSim m_sim;
    // Folder that image lookups are redirected to; it holds the only image the dialogs can find on
    // their own.
    QTemporaryDir m_apps;
};

void TestAdminDialogs::initTestCase()
{
    m_sim.addDevice({kCode, "A6", 1, kAddress, {"format_delay=0"}});
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    // Must precede any prepare() call, so dialogs look for images only in m_apps.
    CFirmwareImage::setFolderOverride(m_apps.path());
    // Default version 123, shown as "1.23" by the update dialog, 20000 bytes as the simulator
    // later reports.
    QVERIFY(writeFirmware(m_apps.filePath("dnc_wififs.fw"), 20000));
    // Registers the broadcast result type before any test starts a device finder.
    BroadCastFindDevRetDef::registerMetaType();
}

void TestAdminDialogs::init()
{
    // Several tests change the reported type code; A6 is restored for the next one.
    QVERIFY(m_sim.setValue(kCode, "type", "A6"));
    QVERIFY(m_sim.clearFaults());
    QVERIFY(m_sim.resetCounters());
    // MessageBox::shown() sizes in the tests count only boxes from the current test.
    MessageBox::clearShown();
}

void TestAdminDialogs::property_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QByteArray>("ver");
    // type|version|U-code|remark / WiFi|IP|size|used|free
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("storage");
    QTest::addColumn<int>("freeMax");
    QTest::addColumn<int>("freeValue");
    QTest::addColumn<int>("signal");

    // After "ok", the lines are IP, WiFi, an extra field, total, used and free in MB, then signal.
    // Total 1959 becomes the free bar's maximum, free 1900 its value, and 87 the signal bar.
    const QByteArray info = "ok\n10.1.2.3\nshop\nx\n1959\n59\n1900\n87\n";
    // After "ok", the lines are hardware, software, U-code, remark and type code. A6 is shown as
    // the CF card type, and the version line combines H1 and 2.05.
    const QByteArray ver = "ok\nH1\n2.05\nF5C\nlathe 3\nA6\n";
    const QString failed = QStringLiteral("获取错误：无法读取");
    QTest::newRow("answers") << kAddress << info << ver
                             << "无线CF卡(2G版本)|硬件:H1  软件:2.05|F5C|lathe 3"
                             << "shop|10.1.2.3|1959MB|59MB|1900MB" << 1959 << 1900 << 87;
    // One line short of the eight INFO expects: all five storage fields read as failed and both
    // bars stay at 0, while the VER half still fills the device fields.
    QTest::newRow("INFO with seven lines")
        << kAddress << QByteArray("ok\n10.1.2.3\nshop\nx\n1959\n59\n1900\n") << ver
        << "无线CF卡(2G版本)|硬件:H1  软件:2.05|F5C|lathe 3"
        << QStringList{failed, failed, failed, failed, failed}.join("|") << 0 << 0 << 0;
    // Non-numeric figures show as 0MB with empty bars. A7 is an unknown type code, and an empty
    // remark stays empty.
    QTest::newRow("figures not numbers")
        << kAddress << QByteArray("ok\n10.1.2.3\nshop\nx\nbig\n?\n-\nhigh\n")
        << QByteArray("ok\nH1\n2.05\nF5C\n\nA7\n") << "未知的设备|硬件:H1  软件:2.05|F5C|"
        << "shop|10.1.2.3|0MB|0MB|0MB" << 0 << 0 << 0;
    // An uppercase "OK" status is not accepted: the type, version and U-code fields fail and the
    // remark is left empty.
    QTest::newRow("VER OK upper case")
        << kAddress << info << QByteArray("OK\nH1\n2.05\nF5C\nr\nA6\n")
        << QStringList{failed, failed, failed, ""}.join('|') << "shop|10.1.2.3|1959MB|59MB|1900MB"
        << 1959 << 1900 << 87;
    // What a device says never controls the window: escapes and overrides show as text.
    QTest::newRow("control characters")
        << kAddress << QByteArray("ok\n10.1.2.3\nshop\x1b]0;x\x07\nx\n1959\n59\n1900\n87\n")
        << QByteArray("ok\nH1\n2.05\xe2\x80\xae\nF5C\nlathe\x1b[2J 3\nA6\n")
        << "无线CF卡(2G版本)|硬件:H1  软件:2.05\\u202e|F5C|lathe\\x1b[2J 3"
        << "shop\\x1b]0;x\\x07|10.1.2.3|1959MB|59MB|1900MB" << 1959 << 1900 << 87;
    // Both halves fail; the remark field stays empty rather than showing the failure text.
    QTest::newRow("device absent")
        << kNobody << QByteArray() << QByteArray()
        << QStringList{failed, failed, failed, ""}.join('|')
        << QStringList{failed, failed, failed, failed, failed}.join("|") << 0 << 0 << 0;
}

void TestAdminDialogs::property()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, info);
    QFETCH(QByteArray, ver);
    QFETCH(QString, device);
    QFETCH(QString, storage);
    QFETCH(int, freeMax);
    QFETCH(int, freeValue);
    QFETCH(int, signal);
    // The fault replaces the simulator's reply body for a single request.
    if (!info.isEmpty())
        QVERIFY(m_sim.setFault(kCode, "INFO", "body", info, 1));
    if (!ver.isEmpty())
        QVERIFY(m_sim.setFault(kCode, "VER", "body", ver, 1));

    CDlgDevProperty dialog;
    QSignalSpy loaded(&dialog, &CDlgDevProperty::loaded);
    dialog.loadDevice(address);
    // Right after loadDevice, before any answer arrives, the fields show the fetching text.
    QCOMPARE(text(&dialog, "lineEditType"), QString("正在获取..."));
    QVERIFY(loaded.wait());
    const QStringList deviceGot = {text(&dialog, "lineEditType"), text(&dialog, "lineEditVersion"),
                                   text(&dialog, "lineEditUcode"), text(&dialog, "lineEditRemark")};
    QCOMPARE(deviceGot.join('|'), device);
    const QStringList storageGot = {text(&dialog, "lineEditWifi"), text(&dialog, "lineEditIp"),
                                    text(&dialog, "lineEditTotal"), text(&dialog, "lineEditUsed"),
                                    text(&dialog, "lineEditFree")};
    QCOMPARE(storageGot.join('|'), storage);
    const auto *free = dialog.findChild<QProgressBar *>("progressBarFree");
    QCOMPARE(free->maximum(), freeMax);
    // qMax maps a reset bar's value, one below its minimum of 0, to 0, so empty bars compare equal
    // to the 0 rows.
    QCOMPARE(qMax(free->value(), 0), freeValue);
    const auto *quality = dialog.findChild<QProgressBar *>("progressBarSignal");
    QCOMPARE(quality->maximum(), 100);
    QCOMPARE(quality->value(), signal);
}

// A device that does not answer: the dialog still names it and shows the U-code and the
// address the client knows; what only the device can tell reads "无法读取".
void TestAdminDialogs::silentDeviceKeepsWhatIsKnown()
{
    UdiskDevDef device;
    device.name = QStringLiteral("lathe 3");
    device.udiskUid = QStringLiteral("F5C");
    device.isStatic = true;
    device.ip = kNobody;
    CDlgDevProperty dialog;
    QSignalSpy loaded(&dialog, &CDlgDevProperty::loaded);
    // setDevice supplies what the client already knows. The title and device label are checked
    // before loaded fires, so they cannot come from the device.
    dialog.setDevice(device, kNobody);
    dialog.loadDevice(kNobody);
    const QString identity = QStringLiteral("lathe 3（U码 F5C，地址 %1）").arg(kNobody);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("设备属性 — ") + identity);
    QCOMPARE(text(&dialog, "labelDevice"), QStringLiteral("设备：") + identity);
    QVERIFY(loaded.wait());
    // U-code and IP come from the record given to setDevice, since the device never answers.
    QCOMPARE(text(&dialog, "lineEditUcode"), QStringLiteral("F5C"));
    QCOMPARE(text(&dialog, "lineEditIp"), kNobody);
    QCOMPARE(text(&dialog, "lineEditType"), QStringLiteral("获取错误：无法读取"));
    QCOMPARE(text(&dialog, "lineEditTotal"), QStringLiteral("获取错误：无法读取"));
}

void TestAdminDialogs::updatePrepare_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fields"); // type|current|update
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<bool>("chooseEnabled");

    // Types 3, 6, 7 and 8 share dnc_wififs.fw, the only image in the folder.
    QTest::newRow("type 3") << kAddress << 3 << "RS232网络文件服务器|1.00|1.23"
                            << "等待操作..." << true << true;
    // Type 8 shares dnc_wififs.fw with type 3, so it finds the same 1.23 image.
    QTest::newRow("type 8") << kAddress << 8 << "特种无线U盘2|1.00|1.23"
                            << "等待操作..." << true << true;
    // No image exists for type 5: start stays disabled, but choose stays enabled so the user can
    // pick a file.
    QTest::newRow("type 5 without image") << kAddress << 5 << "无线CF卡(2G版本)|1.00|未知文件"
                                          << "没有找到升级文件。" << false << true;
    // Type 255 disables both buttons even though the device answers VER.
    QTest::newRow("255 although VER answers") << kAddress << 255 << "未知的设备|1.00|"
                                              << "未知设备。无法更新。" << false << false;
    // No answer at all: the current version is unknown, and the update cannot start.
    QTest::newRow("device absent") << kNobody << 3 << "无法获取信息|无法获取信息|"
                                   << "未知设备。无法更新。" << false << false;
}

void TestAdminDialogs::updatePrepare()
{
    QFETCH(QString, address);
    QFETCH(int, type);
    QFETCH(QString, fields);
    QFETCH(QString, status);
    QFETCH(bool, startEnabled);
    QFETCH(bool, chooseEnabled);
    // Makes the current-version field read 1.00 in every row that reaches the device.
    QVERIFY(m_sim.setValue(kCode, "software", "1.00"));
    CDlgFastUpdate dialog;
    QSignalSpy prepared(&dialog, &CDlgFastUpdate::prepared);
    dialog.prepare(address, type);
    // Start stays disabled until prepared fires, whatever the outcome will be.
    QVERIFY(!button(&dialog, "startButton")->isEnabled());
    QVERIFY(prepared.wait());
    const QStringList got = {text(&dialog, "lineEditType"), text(&dialog, "lineEditCurrent"),
                             text(&dialog, "lineEditNew")};
    QCOMPARE(got.join('|'), fields);
    QCOMPARE(text(&dialog, "labelStatus"), status);
    QCOMPARE(button(&dialog, "startButton")->isEnabled(), startEnabled);
    QCOMPARE(button(&dialog, "pushButtonChoose")->isEnabled(), chooseEnabled);
}

// Without an image in the folders the user picks one; a file that is no image is refused.
void TestAdminDialogs::updateChoosesImage()
{
    QTemporaryDir downloads;
    const QString good = downloads.filePath("cf_update_1.24.bin");
    // Version 124, expected as "1.24" once chosen; the file name is not a filter match.
    QVERIFY(writeFirmware(good, 20000, 0x19870923, 1, 124));
    const QString bad = downloads.filePath("notes.txt");
    // Bad magic with a .txt name: refused by its content.
    QVERIFY(writeFirmware(bad, 20000, 0x19670923));
    CDlgFastUpdate dialog;
    QSignalSpy prepared(&dialog, &CDlgFastUpdate::prepared);
    dialog.prepare(kAddress, 5);
    QVERIFY(prepared.wait());
    QPushButton *start = button(&dialog, "startButton");
    QPushButton *choose = button(&dialog, "pushButtonChoose");

    // The image is checked off the window's thread; the form shows the outcome once it is in.
    FileDialog::setNextAnswer(bad);
    choose->click();
    // The filter offered to the user names the expected image file.
    QVERIFY(FileDialog::lastFilter().contains("(cf_update.bin)"));
    // QTRY is needed because the result arrives asynchronously from the off-thread check.
    QTRY_COMPARE(text(&dialog, "lineEditNew"), QString("未知文件"));
    QCOMPARE(text(&dialog, "labelStatus"), QString("所选文件不是有效的升级文件。"));
    QVERIFY(!start->isEnabled());

    FileDialog::setNextAnswer(good);
    choose->click();
    QTRY_COMPARE(text(&dialog, "lineEditNew"), QString("1.24"));
    QCOMPARE(text(&dialog, "labelStatus"), QString("等待操作..."));
    // Size and SHA-256 are shown before anything is sent.
    QVERIFY(dialog.findChild<QLabel *>("labelImage")
                ->text()
                .contains(ContentHash::toText(ContentHash::ofFile(good))));
    QVERIFY(start->isEnabled());

    // A FIFO is refused for what it is, and the window keeps answering meanwhile.
    const QString fifo = downloads.filePath("fifo.bin");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    FileDialog::setNextAnswer(fifo);
    choose->click();
    // The FIFO gets the NotRegular refusal text instead of blocking the check.
    QTRY_COMPARE(text(&dialog, "labelStatus"),
                 CFirmwareImage::refusalText(CFirmwareImage::NotRegular));
    QVERIFY(!start->isEnabled());

    FileDialog::setNextAnswer(good);
    choose->click();
    // Choosing the good image again clears the FIFO refusal.
    QTRY_COMPARE(text(&dialog, "labelStatus"), QString("等待操作..."));

    FileDialog::setNextAnswer(QString()); // cancelled: the chosen image stays
    choose->click();
    QCOMPARE(text(&dialog, "lineEditNew"), QString("1.24"));

    // Choose is disabled during the transfer so the image cannot change mid-send.
    start->click();
    QVERIFY(!choose->isEnabled());
    QTRY_COMPARE(text(&dialog, "labelStatus"), QString("设备升级完成。重启目标设备以生效。"));
    // The simulator reports the stored image as status, size and version: 20000 bytes at 1.24.
    QTRY_COMPARE(m_sim.command("firmware " + kCode), QString("ok 20000 1.24"));
    QVERIFY(choose->isEnabled());
}

void TestAdminDialogs::updateRun()
{
    QVERIFY(m_sim.setValue(kCode, "type", "A9")); // type 7, as catalogued
    CDlgFastUpdate dialog;
    QSignalSpy prepared(&dialog, &CDlgFastUpdate::prepared);
    dialog.prepare(kAddress, 7);
    QVERIFY(prepared.wait());
    QPushButton *start = button(&dialog, "startButton");

    // The port0 fault applies once: the first start fails, and the retry below succeeds.
    QVERIFY(m_sim.setFault(kCode, "UPDATE", "port0", QByteArray(), 1));
    start->click();
    // The step's number stays, the worded reason follows it.
    QTRY_COMPARE(
        text(&dialog, "labelStatus"),
        QString("升级过程错误：5（通信：接收返回数据超时，可能网速太慢。稍后重试）.重新尝试。"));
    // Start is enabled again after a failure, so the user can retry.
    QVERIFY(start->isEnabled());

    start->click();
    QTRY_COMPARE(text(&dialog, "labelStatus"), QString("设备升级完成。重启目标设备以生效。"));
    QVERIFY(start->isEnabled());
    // Without a chosen file, the image from m_apps is used, hence 1.23.
    QTRY_COMPARE(m_sim.command("firmware " + kCode), QString("ok 20000 1.23"));
}

void TestAdminDialogs::formatDeclined()
{
    CdlgFormat dialog;
    dialog.setDevice(true, kAddress);
    // The dialog that destroys a card says whose card, also in its question.
    const QString identity = QStringLiteral("lathe 3（U码 F5C，地址 %1）").arg(kAddress);
    dialog.setDeviceIdentity(identity);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("格式化设备 — ") + identity);
    QCOMPARE(text(&dialog, "labelDevice"), QStringLiteral("设备：") + identity);
    // Answering No to the confirmation leaves everything untouched.
    MessageBox::setNextAnswer(QMessageBox::No);
    button(&dialog, "formatButton")->click();
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().title, QString("确认"));
    QCOMPARE(MessageBox::shown().first().text,
             QStringLiteral("设备：%1\n\n确定要格式化吗？\n这会导致所有文件丢失，不可恢复。")
                 .arg(identity));
    QCOMPARE(text(&dialog, "labelStatus"), QString());
    QVERIFY(button(&dialog, "formatButton")->isEnabled());
    QVERIFY(button(&dialog, "doneButton")->isEnabled());
    // No CBorcastFindIp child was created, so no search started.
    QVERIFY(dialog.findChildren<CBorcastFindIp *>().isEmpty());
}

void TestAdminDialogs::formatOutcome_data()
{
    QTest::addColumn<bool>("isStatic");
    QTest::addColumn<QString>("movedTo"); // the address the device answers with
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("arg");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("formats");
    QTest::addColumn<QString>("catalogued"); // the U-code the catalogue names, when given

    QTest::newRow("formatted") << true << QString() << QByteArray() << QByteArray()
                               << "格式化完成。" << 1 << QString();
    // The catalogue names Q1Q but F5C answers, so nothing is formatted and the count stays 0.
    QTest::newRow("another device at the address")
        << true << QString() << QByteArray() << QByteArray()
        << QStringLiteral("位于 %1 的设备是 F5C，不是 Q1Q。").arg(kAddress) << 0 << "Q1Q";
    // The IDENT fault makes the device report another address; a fixed-IP device that moved is
    // refused without a FORMAT request.
    QTest::newRow("fixed IP moved") << true << "127.0.63.6" << QByteArray() << QByteArray()
                                    << "IP地址发生了变化，与组网时不同。" << 0 << QString();
    // Not static, so the dialog searches by U-code, then formats.
    QTest::newRow("by U-code") << false << QString() << QByteArray() << QByteArray()
                               << "格式化完成。" << 1 << QString();
    // The device's error number 73 is shown as the text of result -73. The request was sent, so
    // the count is 1.
    QTest::newRow("err 73") << true << QString() << QByteArray("err") << QByteArray("73")
                            << ResultCode::text(-73) << 1 << QString();
    // The body "err\nCMDNOFOUND" maps to result -1009.
    QTest::newRow("CMDNOFOUND") << true << QString() << QByteArray("body")
                                << QByteArray("err\nCMDNOFOUND") << ResultCode::text(-1009) << 1
                                << QString();
    // An "error" fault gives the generic network-error text.
    QTest::newRow("#ERROR,") << true << QString() << QByteArray("error") << QByteArray("err")
                             << "网络通信错误。" << 1 << QString();
}

void TestAdminDialogs::formatOutcome()
{
    QFETCH(bool, isStatic);
    QFETCH(QString, movedTo);
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, arg);
    QFETCH(QString, status);
    QFETCH(int, formats);
    QFETCH(QString, catalogued);
    // Static records are checked by IDENT, U-code records are found by SEARCH; the fault makes
    // either report movedTo.
    if (!movedTo.isEmpty())
        QVERIFY(
            m_sim.setFault(kCode, isStatic ? "IDENT" : "SEARCH", "address", movedTo.toLatin1()));
    if (!kind.isEmpty())
        QVERIFY(m_sim.setFault(kCode, "FORMAT", QString::fromLatin1(kind), arg, 1));

    CdlgFormat dialog;
    // The second argument is the address for a static device and the U-code otherwise.
    dialog.setDevice(isStatic, isStatic ? kAddress : kCode);
    dialog.setDeviceCode(catalogued);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    button(&dialog, "formatButton")->click();
    // Done is disabled while the exchange runs; QTRY waits for it to come back.
    QVERIFY(!button(&dialog, "doneButton")->isEnabled());
    QTRY_VERIFY(button(&dialog, "doneButton")->isEnabled());
    QCOMPARE(text(&dialog, "labelStatus"), status);
    QVERIFY(button(&dialog, "formatButton")->isEnabled());
    QCOMPARE(m_sim.counter(kCode, "FORMAT"), qint64(formats));
}

void TestAdminDialogs::formatSearchTimesOut()
{
    CdlgFormat dialog;
    // No device has this U-code, so the search can only time out.
    dialog.setDevice(false, QStringLiteral("ZZ9")); // nobody answers to this U-code
    MessageBox::setNextAnswer(QMessageBox::Yes);
    button(&dialog, "formatButton")->click();
    // The status text is set at once, before the search ends.
    QCOMPARE(text(&dialog, "labelStatus"), QString("正在格式化。"));
    // Allows up to 15 s for the search to give up.
    QTRY_VERIFY_WITH_TIMEOUT(button(&dialog, "formatButton")->isEnabled(), 15000);
    QCOMPARE(text(&dialog, "labelStatus"), QString("没有找到设备。请检查并重试。"));
    QVERIFY(button(&dialog, "doneButton")->isEnabled());
}

void TestAdminDialogs::formatLeftWhileSearching_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close control") << false;
}

void TestAdminDialogs::formatLeftWhileSearching()
{
    QFETCH(bool, escape);
    CdlgFormat dialog;
    dialog.setDevice(false, QStringLiteral("ZZ9"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    button(&dialog, "formatButton")->click();
    // The finder exists only after a confirmed format request.
    auto *finder = dialog.findChild<CBorcastFindIp *>();
    QVERIFY(finder);
    // Leaving is tested while the search is actually running.
    QTRY_VERIFY(finder->isRunning());
    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QVERIFY(!dialog.isVisible());
    // Leaving stops the search and removes its finder.
    QVERIFY(dialog.findChildren<CBorcastFindIp *>().isEmpty());
}

void TestAdminDialogs::locate_data()
{
    QTest::addColumn<bool>("isStatic");
    QTest::addColumn<QString>("movedTo");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("catalogued"); // the U-code of the record

    QTest::newRow("fixed IP") << true << QString() << kAddress << QString() << kCode;
    QTest::newRow("by U-code") << false << QString() << kAddress << QString() << kCode;
    // A U-code search follows the move and returns the new address.
    QTest::newRow("by U-code, moved") << false << "127.0.63.7"
                                      << "127.0.63.7" << QString() << kCode;
    // A fixed-IP record whose device reports another address fails, and found stays empty.
    QTest::newRow("fixed IP moved")
        << true << "127.0.63.6" << QString() << "IP地址发生了变化，与组网时不同。" << kCode;
    // The wrong U-code at the fixed address fails with the same words the format dialog uses.
    QTest::newRow("another device at the fixed IP")
        << true << QString() << QString()
        << QStringLiteral("位于 %1 的设备是 F5C，不是 Q1Q。").arg(kAddress) << "Q1Q";
}

void TestAdminDialogs::locate()
{
    QFETCH(bool, isStatic);
    QFETCH(QString, movedTo);
    QFETCH(QString, ip);
    QFETCH(QString, error);
    QFETCH(QString, catalogued);
    if (!movedTo.isEmpty())
        QVERIFY(
            m_sim.setFault(kCode, isStatic ? "IDENT" : "SEARCH", "address", movedTo.toLatin1()));
    UdiskDevDef record;
    record.isStatic = isStatic;
    // Only a static record carries an address; a U-code record has to be found by search.
    record.ip = isStatic ? kAddress : QString();
    record.udiskUid = catalogued;
    // Auto-answer lets the error box be recorded without blocking; it is turned off again right
    // after.
    MessageBox::setAutoAnswer(true);
    QString found;
    const bool located = CDlgFindDevice::locate(nullptr, record, &found);
    MessageBox::setAutoAnswer(false);
    QCOMPARE(located, error.isEmpty());
    QCOMPARE(found, ip);
    if (error.isEmpty()) {
        QVERIFY(MessageBox::shown().isEmpty());
    } else {
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, QString("错误"));
        QCOMPARE(MessageBox::shown().first().text, error);
    }
}

// The catalogued type picks the image; a device that reports a type taking another image is
// asked about before anything is sent.
void TestAdminDialogs::updateTypeMismatch_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<int>("catalogued");
    QTest::addColumn<bool>("asks");

    // A9 with catalogued type 7 uses the same image, so no question is asked.
    QTest::newRow("same image") << "A9" << 7 << false;
    // Type 8 and code A3 both use dnc_wififs.fw.
    QTest::newRow("other type, same image") << "A3" << 8 << false;
    // A6 is the CF type, which takes another image than type 7, so the user is asked first.
    QTest::newRow("CF head catalogued as type 7") << "A6" << 7 << true;
    // An unknown code cannot be matched to an image, so it asks too.
    QTest::newRow("unknown code") << "Z1" << 3 << true;
}

void TestAdminDialogs::updateTypeMismatch()
{
    QFETCH(QString, reported);
    QFETCH(int, catalogued);
    QFETCH(bool, asks);
    QVERIFY(m_sim.setValue(kCode, "type", reported));
    CDlgFastUpdate dialog;
    QSignalSpy prepared(&dialog, &CDlgFastUpdate::prepared);
    dialog.prepare(kAddress, catalogued);
    QVERIFY(prepared.wait());
    QPushButton *start = button(&dialog, "startButton");
    // Start is enabled even on a mismatch; the question comes only on click.
    QVERIFY(start->isEnabled());

    // No leaves the dialog idle with no UPDATE sent; the second click answered Yes sends the
    // image.
    if (asks) {
        MessageBox::setNextAnswer(QMessageBox::No);
        start->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.contains(reported));
        QVERIFY(!dialog.isTransferring());
        QCOMPARE(text(&dialog, "labelStatus"), QString("等待操作..."));
        QCOMPARE(m_sim.counter(kCode, "UPDATE"), qint64(0));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        start->click();
    } else {
        MessageBox::setAutoAnswer(true); // a question would be seen, not waited for
        start->click();
        MessageBox::setAutoAnswer(false);
        QVERIFY(MessageBox::shown().isEmpty());
    }
    QTRY_COMPARE(text(&dialog, "labelStatus"), QString("设备升级完成。重启目标设备以生效。"));
    // Exactly one UPDATE reached the device in either branch.
    QCOMPARE(m_sim.counter(kCode, "UPDATE"), qint64(1));
}

// Another device at the catalogued device's address: its words, and no byte of the image.
void TestAdminDialogs::updateOtherDevice()
{
    QVERIFY(m_sim.setValue(kCode, "type", "A9"));
    QVERIFY(m_sim.resetCounters(kCode));
    CDlgFastUpdate dialog;
    QSignalSpy prepared(&dialog, &CDlgFastUpdate::prepared);
    // Must precede prepare, so the catalogued U-code is known when start is clicked.
    dialog.setDeviceCode(QStringLiteral("Q1Q"));
    dialog.prepare(kAddress, 7);
    QVERIFY(prepared.wait());
    QPushButton *start = button(&dialog, "startButton");
    QVERIFY(start->isEnabled());
    start->click();
    // The refusal ends the transfer state without any UPDATE being sent.
    QTRY_VERIFY(!dialog.isTransferring());
    QCOMPARE(text(&dialog, "labelStatus"),
             QStringLiteral("位于 %1 的设备是 F5C，不是 Q1Q。").arg(kAddress));
    QVERIFY(start->isEnabled());
    QCOMPARE(m_sim.counter(kCode, "UPDATE"), qint64(0));
}

// Leaving during a transfer asks first; a confirmed stop says what it means, and the device
// never gets the whole image.
void TestAdminDialogs::updateLeftMidTransfer_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("title bar") << "close";
    QTest::newRow("完成") << "done";
}

void TestAdminDialogs::updateLeftMidTransfer()
{
    QFETCH(QString, how);
    QVERIFY(m_sim.setValue(kCode, "type", "A9"));
    QVERIFY(m_sim.setValue(kCode, "software", "1.00"));
    // The device takes nothing and never closes: the transfer waits for it until stopped.
    QVERIFY(m_sim.setFault(kCode, "UPDATE", "hold", "0", 1));
    // Snapshot of the stored image, compared after the stop to prove nothing new was stored.
    const QString before = m_sim.command("firmware " + kCode);
    CDlgFastUpdate dialog;
    QSignalSpy prepared(&dialog, &CDlgFastUpdate::prepared);
    dialog.prepare(kAddress, 7);
    QVERIFY(prepared.wait());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    button(&dialog, "startButton")->click();
    // The status reaches 100% while the device still holds the connection, so the transfer is not
    // over.
    QTRY_COMPARE(text(&dialog, "labelStatus"), QString("正在更新,进度：100%"));
    auto leave = [&] {
        if (how == "Esc")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (how == "close")
            dialog.close();
        else
            button(&dialog, "doneButton")->click();
    };

    // Declining the confirmation keeps the dialog open and the transfer running.
    MessageBox::setNextAnswer(QMessageBox::No);
    leave();
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.isTransferring());
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().title, QString("确认"));

    // Two answers are queued: Yes for the confirmation, then Ok for the notice that follows. That
    // makes three recorded boxes in total.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    leave();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.isTransferring());
    QCOMPARE(MessageBox::shown().size(), 3);
    QCOMPARE(MessageBox::shown().last().text, QString("更新已停止。设备可能需要重新更新。"));
    // Lets any late completion land before checking that the status never became success.
    QCoreApplication::processEvents();
    QVERIFY(text(&dialog, "labelStatus") != QString("设备升级完成。重启目标设备以生效。"));
    QCOMPARE(m_sim.command("firmware " + kCode), before);
}

// Each dialog starts its exchange against a device that keeps silent, keeps answering the
// user meanwhile, and can be closed before the device would have answered; nothing of the
// exchange reaches the deleted dialog (the sanitizer build shows a late call).
void TestAdminDialogs::closedMidExchange_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("family");
    QTest::newRow("properties") << "property"
                                << "INFO";
    QTest::newRow("update") << "update"
                            << "VER";
    QTest::newRow("format") << "format"
                            << "FORMAT";
}

void TestAdminDialogs::closedMidExchange()
{
    QFETCH(QString, dialog);
    QFETCH(QString, family);
    // The 120 s delay far outlasts the test, so the dialog is always deleted before the device
    // answers.
    QVERIFY(m_sim.setFault(kCode, family, "delay", "120000", 1));
    QPointer<QDialog> shown;
    QString waitingLabel;
    if (dialog == "property") {
        // Allocated on the heap so it can be deleted mid-exchange; the QPointer below becomes null
        // when it is.
        auto *property = new CDlgDevProperty;
        property->loadDevice(kAddress);
        shown = property;
        waitingLabel = "lineEditType";
    } else if (dialog == "update") {
        auto *update = new CDlgFastUpdate;
        update->prepare(kAddress, 7);
        shown = update;
        waitingLabel = "lineEditCurrent";
    } else {
        // The worker waits out the silent device after the dialog is gone; not for long here.
        CUdiskLink::setReplyLimit(1500);
        auto *format = new CdlgFormat;
        format->setDevice(true, kAddress);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        button(format, "formatButton")->click();
        shown = format;
        waitingLabel = "labelStatus";
    }
    // Waits until the simulator has received the request, so the exchange is truly under way.
    QTRY_COMPARE(m_sim.counter(kCode, family), qint64(1));
    const QString waiting = text(shown, qPrintable(waitingLabel));
    bool timerFired = false;
    // A zero-delay timer runs only if the event loop is free, which shows the dialog is not
    // blocked. The label must still show its waiting text.
    QTimer::singleShot(0, this, [&timerFired] { timerFired = true; });
    QTRY_VERIFY(timerFired);
    QCOMPARE(text(shown, qPrintable(waitingLabel)), waiting);
    // Deleting while the worker still waits is the point of the test; a late call into the dialog
    // would touch freed memory.
    delete shown;
    // Whatever the worker had posted to the dialog is delivered ahead of this marker.
    bool markerRan = false;
    QTimer::singleShot(0, this, [&markerRan] { markerRan = true; });
    QTRY_VERIFY(markerRan);
    // The QPointer is null, which confirms the dialog was destroyed.
    QVERIFY(!shown);
    if (family == "FORMAT") {
        // The card's fate is journalled all the same: no answer came, so it is not known.
        QTRY_COMPARE_WITH_TIMEOUT(lastFormatResult(), ResultCode::OutcomeUnknown, 20000);
        CUdiskLink::setReplyLimit(0);
    }
}

// A full QApplication is needed because the tests create widgets.
QTEST_MAIN(TestAdminDialogs)
#include "tst_admindialogs.moc"
