// The add-device dialog against velkor-devsim, with its boxes answered by the seam. U-code
// G5J and the 127.0.35.x addresses are this test's own.
#include "catalogue/CUdiskMgr.h"
#include "link/CBorcastFindIp.h"
#include "onboarding/CAddUdiskFast.h"
#include "platform/MessageBox.h"
#include "support/DevSim.h"
#include "support/DeviceMarker.h"
#include "support/FullDisk.h"
#include "support/TestSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace {

const QString kCode = QStringLiteral("G5J");
const QString kDeviceIp = QStringLiteral("127.0.35.5");

// Finds a child by object name and type; in builds without QT_NO_DEBUG a misspelled name stops the
// test here rather than at the first use of a null pointer.
template<typename T> T *child(QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

// Turns the recorded boxes into title/text pairs so that a whole list can be compared with
// QCOMPARE and printed in full when it differs.
QList<QPair<QString, QString>> shownBoxes()
{
    QList<QPair<QString, QString>> boxes;
    for (const MessageBox::Shown &box : MessageBox::shown())
        boxes.append({box.title, box.text});
    return boxes;
}

} // namespace

// Opens CAddUdiskFast against a velkor-devsim simulator and checks input validation, each add
// outcome, the search progress timer, and that cancelling, switching tabs or closing stops the
// search.
class tst_addudiskfast : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void inputs_data();
    void inputs();
    void knownUdiskUidRefusedBeforeSearch();
    void results_data();
    void results();
    void settingsFull();
    void progressAndGiveUp();
    void cancelAndTabSwitch();
    void closingStopsSearch_data();
    void closingStopsSearch();

private:
    // Cleared in init, so no test function or data row sees what an earlier one stored.
    TestSettings m_settings;
};

// QtTest runs this before every test function and every data row, so each starts with an empty
// store, auto-answered boxes and an empty box record; the checks for exactly one box rely on that.
void tst_addudiskfast::init()
{
    m_settings.clear();
    MessageBox::setAutoAnswer(true);
    MessageBox::clearShown();
}

void tst_addudiskfast::inputs_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("typed"); // typed keys pass the validator, set text does not
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");

    // Appends the columns in the order they were declared; every input here is ASCII, so Latin-1
    // conversion loses nothing.
    const auto row = [](const char *tag, const char *field, bool typed, const char *input,
                        const char *shown, bool enabled) {
        QTest::newRow(tag) << QString::fromLatin1(field) << typed << QString::fromLatin1(input)
                           << QString::fromLatin1(shown) << enabled;
    };
    // clang-format off
    //  row                  field         typed  input        shown        add enabled
    row("k7p typed",         "uidEdit", true,  "k7p",       "K7P",       true);
    // A U-code needs three characters; with two the add button stays off.
    row("two characters",    "uidEdit", true,  "K7",        "K7",        false);
    // The validator drops the 0 as it is typed, so only "KP" reaches the field.
    row("0 cannot be typed", "uidEdit", true,  "K0P",       "KP",        false);
    // setText bypasses the validator, yet the button still stays off, so the enabled state does
    // not depend on typing alone.
    row("K0P",               "uidEdit", false, "K0P",       "K0P",       false);
    row("KEP",               "uidEdit", false, "KEP",       "KEP",       false);
    row("four characters",   "uidEdit", false, "K7PA",      "K7PA",      false);
    row("address",           "ipEdit",   true,  "10.88.0.1", "10.88.0.1", true);
    // Three parts of an address are not enough to enable adding.
    row("three parts",       "ipEdit",   true,  "10.88.0",   "10.88.0",   false);
    // A part above 255 keeps the button off even when set directly.
    row("256",               "ipEdit",   false, "256.1.1.1", "256.1.1.1", false);
    // clang-format on
}

void tst_addudiskfast::inputs()
{
    QFETCH(QString, field);
    QFETCH(bool, typed);
    QFETCH(QString, input);
    CAddUdiskFast dialog;
    auto *edit = dialog.findChild<QLineEdit *>(field);
    auto *button =
        child<QPushButton>(dialog, field == "ipEdit" ? "addByIpButton" : "addByUidButton");
    // The address field opens with the remembered address, none in a fresh store.
    if (field == "ipEdit")
        QVERIFY(edit->text().isEmpty());
    // keyClicks appends to whatever is there, so the field is emptied first.
    edit->clear();
    if (typed)
        QTest::keyClicks(edit, input);
    else
        edit->setText(input);
    // QTEST reads the expected value from the current row's column of that name.
    QTEST(edit->text(), "shown");
    QTEST(button->isEnabled(), "enabled");
}

// A U-code already in the catalogue is refused with a box before any SEARCH reaches the simulator,
// and the catalogue keeps its single entry.
void tst_addudiskfast::knownUdiskUidRefusedBeforeSearch()
{
    CUdiskMgr().addDevice(QString(), kCode, QStringLiteral("A1"), false, false);
    DevSim sim;
    sim.addDevice({kCode, QStringLiteral("A1"), 2, kDeviceIp, {}, false});
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    CAddUdiskFast dialog;
    child<QLineEdit>(dialog, "uidEdit")->setText(kCode);
    QTest::mouseClick(child<QPushButton>(dialog, "addByUidButton"), Qt::LeftButton);
    // QTRY_COMPARE keeps spinning the event loop, so the box may appear some time after the click.
    QTRY_COMPARE(shownBoxes(),
                 (QList<QPair<QString, QString>>{
                     {"设备存在", "设备已经存在。\n\n如果要重新添加，请先删除原来的。"}}));
    QCOMPARE(child<QPushButton>(dialog, "addByUidButton")->text(), QStringLiteral("添加"));
    QVERIFY(!child<CBorcastFindIp>(dialog, "")->isRunning());
    QVERIFY(deviceMarkerCounted(sim, kCode));
    // No SEARCH request was counted, which shows the refusal came before the search.
    QCOMPARE(sim.counter(kCode, QStringLiteral("SEARCH")), 0);
    QCOMPARE(CUdiskMgr().loadCatalogue().size(), 1);
}

// Each row names the tab used (U-code or address), the device's type and net mode, an optional
// identity fault, and whether the code is catalogued beforehand, followed by the one box expected.
void tst_addudiskfast::results_data()
{
    QTest::addColumn<bool>("byIp");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("fault"); // a fault of the device's identity answers
    QTest::addColumn<bool>("codeKnown");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString added = QStringLiteral("添加的设备为：普通无线U盘\n设备添加成功！");
    // The U-code tab accepts a router-mode device (2) and refuses a fixed-mode one (1), naming its
    // address and pointing to the fixed-IP tab; the address tab rows mirror this.
    QTest::newRow("U-code, router mode") << false << "A1" << 2 << "" << false << "完成" << added;
    QTest::newRow("U-code, fixed mode") << false << "A1" << 1 << "" << false << "添加失败"
                                        << "添加失败，这个设备被配置为了”固定IP“。\n"
                                           "这个设备使用固定IP " +
                                               kDeviceIp + "，请在“固定IP”页添加";
    // An unrecognized type, here B7, is refused with the same text on both tabs.
    QTest::newRow("U-code, unknown type")
        << false << "B7" << 2 << "" << false << "添加失败"
        << "设备类型：[B7].\n此版本客户端无法识别。\n建议询问经销商获取新版本的客户端。";
    QTest::newRow("address, fixed mode") << true << "A1" << 1 << "" << false << "完成" << added;
    QTest::newRow("address, router mode")
        << true << "A1" << 2 << "" << false << "添加失败"
        << "添加失败，这个设备被配置为了”U码“方式，由路由器自动分配IP地址。";
    QTest::newRow("address, unknown type")
        << true << "B7" << 1 << "" << false << "添加失败"
        << "设备类型：[B7].\n此版本客户端无法识别。\n建议询问经销商获取新版本的客户端。";
    // Adding by address is also refused when the code the device reports is already catalogued;
    // before is then 1 and must stay 1.
    QTest::newRow("address, code known")
        << true << "A1" << 1 << "" << true << "设备存在"
        << "设备对应的U码已经被添加。\n\n如果要重新添加，请先删除原来的。";
    // The "silent" IDENT fault leaves the device findable but unanswering, which produces the
    // error box.
    QTest::newRow("address, silent device")
        << true << "A1" << 1 << "silent" << false << "错误"
        << "设备添加错误，具体原因：\n可以找到设备，但没有响应主机的询问。";
}

void tst_addudiskfast::results()
{
    QFETCH(bool, byIp);
    QFETCH(QString, type);
    QFETCH(int, mode);
    QFETCH(QString, fault);
    QFETCH(bool, codeKnown);
    QFETCH(QString, title);
    QFETCH(QString, text);

    if (codeKnown)
        CUdiskMgr().addDevice(QString(), kCode, QStringLiteral("A1"), false, false);
    // Counted after any pre-cataloguing, so the codeKnown row checks that the count does not grow
    // beyond 1.
    const int before = CUdiskMgr().loadCatalogue().size();
    DevSim sim;
    sim.addDevice({kCode, type, mode, kDeviceIp, {}, false});
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    if (!fault.isEmpty())
        QVERIFY(sim.setFault(kCode, QStringLiteral("IDENT"), fault));

    CAddUdiskFast dialog;
    QSignalSpy refresh(&dialog, &CAddUdiskFast::RefreshDevList);
    const char *button = byIp ? "addByIpButton" : "addByUidButton";
    // Index 0 is the U-code tab and index 1 the address tab; the tab is chosen before the field is
    // filled.
    child<QTabWidget>(dialog, "tabWidget")->setCurrentIndex(byIp ? 1 : 0);
    if (byIp)
        child<QLineEdit>(dialog, "ipEdit")->setText(kDeviceIp);
    else
        child<QLineEdit>(dialog, "uidEdit")->setText(kCode);
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
    // Read straight after the click, before any box: while the add is under way the same button
    // reads as cancel.
    QCOMPARE(child<QPushButton>(dialog, button)->text(), QStringLiteral("取消"));
    QTRY_COMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(shownBoxes().first(), qMakePair(title, text));
    // Once the box is shown the button is back to its add text.
    QCOMPARE(child<QPushButton>(dialog, button)->text(), QStringLiteral("添加"));

    // The completion title alone marks success; a success must emit RefreshDevList exactly once
    // and add exactly one catalogue entry, and any other outcome must do neither.
    const bool added = title == QStringLiteral("完成");
    QCOMPARE(refresh.count(), added ? 1 : 0);
    const QList<UdiskDevDef> catalogue = CUdiskMgr().loadCatalogue();
    QCOMPARE(catalogue.size(), before + (added ? 1 : 0));
    if (added) {
        QCOMPARE(catalogue.first().udiskUid, kCode);
        // Entries added by address are fixed-IP and keep the typed address; those added by U-code
        // are not static.
        QCOMPARE(catalogue.first().isStatic, byIp);
        if (byIp)
            QCOMPARE(catalogue.first().ip, kDeviceIp);
    }
}

// A catalogue the settings file refuses to take says so; the device is not listed.
void tst_addudiskfast::settingsFull()
{
    DevSim sim;
    sim.addDevice({kCode, QStringLiteral("A1"), 1, kDeviceIp, {}, false});
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    CAddUdiskFast dialog;
    QSignalSpy refresh(&dialog, &CAddUdiskFast::RefreshDevList);
    child<QTabWidget>(dialog, "tabWidget")->setCurrentIndex(1);
    child<QLineEdit>(dialog, "ipEdit")->setText(kDeviceIp);
    {
        // The click and the wait for its box both happen while the FullDisk object lives; the
        // checks below run after it is gone.
        FullDisk full;
        QTest::mouseClick(child<QPushButton>(dialog, "addByIpButton"), Qt::LeftButton);
        QTRY_COMPARE(MessageBox::shown().size(), 1);
    }
    QCOMPARE(shownBoxes().first(),
             qMakePair(QStringLiteral("失败"), QStringLiteral("设备添加失败。")));
    // A failed save does not ask for the device list to be refreshed.
    QCOMPARE(refresh.count(), 0);
    QVERIFY(CUdiskMgr().loadCatalogue().isEmpty());
}

// No simulator runs here, so nothing answers; the test feeds FindProgress elapsed milliseconds by
// hand.
void tst_addudiskfast::progressAndGiveUp()
{
    CAddUdiskFast dialog;
    auto *status = child<QLabel>(dialog, "labelUdiskUidStatus");
    auto *button = child<QPushButton>(dialog, "addByUidButton");
    child<QLineEdit>(dialog, "uidEdit")->setText(kCode);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(status->text(), QStringLiteral("正在寻找设备"));

    // One more dot each counted second, five at most, then one again.
    const QStringList dots = {".", "..", "...", "....", ".....", "."};
    for (int second = 1; second <= 6; ++second) {
        // Each pair of calls straddles a whole second, and after both the label has that second's
        // dots: at 3000 ms three, and at 6000 ms back to one.
        dialog.FindProgress(second * 1000 - 100);
        dialog.FindProgress(second * 1000);
        QCOMPARE(status->text(), QStringLiteral("正在寻找设备") + dots.at(second - 1));
    }
    // At 20000 ms the search is still running, and by 20100 ms it has given up, so the cutoff lies
    // between the two.
    dialog.FindProgress(20000);
    QCOMPARE(button->text(), QStringLiteral("取消"));
    dialog.FindProgress(20100);
    QCOMPARE(status->text(), QStringLiteral("没有找设备，请确认已连接到了路由器。"));
    QCOMPARE(button->text(), QStringLiteral("添加"));
    QVERIFY(!child<CBorcastFindIp>(dialog, "")->isRunning());

    // Late reports of the search that gave up change nothing.
    dialog.FindProgress(21000);
    QCOMPARE(status->text(), QStringLiteral("没有找设备，请确认已连接到了路由器。"));
}

// A second click on the same button cancels: the button text returns, the status clears and the
// search stops; switching tabs during a search stops it as well.
void tst_addudiskfast::cancelAndTabSwitch()
{
    CAddUdiskFast dialog;
    auto *uidButton = child<QPushButton>(dialog, "addByUidButton");
    auto *ipButton = child<QPushButton>(dialog, "addByIpButton");
    child<QLineEdit>(dialog, "uidEdit")->setText(kCode);
    QTest::mouseClick(uidButton, Qt::LeftButton);
    QCOMPARE(uidButton->text(), QStringLiteral("取消"));
    QTest::mouseClick(uidButton, Qt::LeftButton);
    QCOMPARE(uidButton->text(), QStringLiteral("添加"));
    QVERIFY(child<QLabel>(dialog, "labelUdiskUidStatus")->text().isEmpty());
    QVERIFY(!child<CBorcastFindIp>(dialog, "")->isRunning());

    QTest::mouseClick(uidButton, Qt::LeftButton);
    // Switching to the address tab while the U-code search runs.
    child<QTabWidget>(dialog, "tabWidget")->setCurrentIndex(1);
    QCOMPARE(uidButton->text(), QStringLiteral("添加"));
    QCOMPARE(ipButton->text(), QStringLiteral("添加"));
    QVERIFY(!child<CBorcastFindIp>(dialog, "")->isRunning());
}

// The three ways of closing: the done button, Esc, and a direct close().
void tst_addudiskfast::closingStopsSearch_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("完成") << "button";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("window close") << "close";
}

void tst_addudiskfast::closingStopsSearch()
{
    QFETCH(QString, how);
    CAddUdiskFast dialog;
    // Shown and exposed so that Esc and close act on a real window.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    child<QLineEdit>(dialog, "uidEdit")->setText(kCode);
    QTest::mouseClick(child<QPushButton>(dialog, "addByUidButton"), Qt::LeftButton);
    // A QPointer turns null when its object is destroyed, which the check after closing relies on.
    QPointer<CBorcastFindIp> search = child<CBorcastFindIp>(dialog, "");
    QTRY_VERIFY(search->isRunning()); // once the catalogue has answered
    if (how == "button")
        QTest::mouseClick(child<QPushButton>(dialog, "doneButton"), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QVERIFY(!dialog.isVisible());
    // It ended in time and is gone; the next search has an object of its own.
    QVERIFY(search.isNull());
    // Any search object still present after closing must be idle.
    for (const CBorcastFindIp *next : dialog.findChildren<CBorcastFindIp *>())
        QVERIFY(!next->isRunning());
}

QTEST_MAIN(tst_addudiskfast)
#include "tst_addudiskfast.moc"
