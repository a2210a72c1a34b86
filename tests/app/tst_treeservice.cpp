// The main window's side of the device tree: the fleet's online state reaches the tree's rows
// through DeviceTreeService, and a row's "刷新在线状态" probes that device. U-code T8S and the
// 127.0.66.x addresses are this test's own.
#include "app/DeviceTreeService.h"
#include "catalogue/CLeftDlg.h"
#include "catalogue/CUdiskMgr.h"
#include "fleet/FleetMonitor.h"
#include "support/DevSim.h"
#include "support/TestSettings.h"

#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kCode = QStringLiteral("T8S");
const QString kAddress = QStringLiteral("127.0.66.5");
const QString kNobody = QStringLiteral("127.0.66.99");
} // namespace

class TestTreeService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void onlineStateOnRows();

private:
    QTemporaryDir m_home;
    TestSettings m_settings;
    DevSim m_sim;
};

void TestTreeService::initTestCase()
{
    qputenv("HOME", m_home.path().toUtf8());
    m_sim.addDevice({kCode, QStringLiteral("A1"), 1, kAddress, {}});
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
}

void TestTreeService::onlineStateOnRows()
{
    CUdiskMgr catalogue;
    QCOMPARE(catalogue.addDevice(kAddress, kCode, QStringLiteral("A1"), true, false), 0);
    QCOMPARE(catalogue.addDevice(kNobody, QStringLiteral("Z9Z"), QStringLiteral("A1"), true, false),
             0);
    CLeftDlg tree;
    FleetMonitor fleet(nullptr, 3600 * 1000, 2000);
    new DeviceTreeService(&tree, &fleet, nullptr);
    tree.reloadTree();
    fleet.start();

    auto toolTipOf = [&tree](const QString &label) {
        QStandardItem *group = tree.model()->item(0); // none until the first read's answer
        for (int row = 0; group && row < group->rowCount(); ++row) {
            if (group->child(row)->text().contains(label))
                return group->child(row)->toolTip();
        }
        return QString();
    };
    QTRY_VERIFY(toolTipOf(kCode).contains(QStringLiteral("状态：在线")));
    QTRY_VERIFY(toolTipOf(QStringLiteral("Z9Z")).contains(QStringLiteral("状态：离线")));
    QVERIFY(!toolTipOf(kCode).contains(QStringLiteral("状态：离线")));

    // A reload hands the fleet the devices again and the rows keep their state.
    tree.reloadTree();
    QTRY_VERIFY(toolTipOf(kCode).contains(QStringLiteral("状态：在线")));

    QVERIFY(m_sim.resetCounters(kCode));
    QString uid;
    for (const UdiskDevDef &device : catalogue.loadCatalogue()) {
        if (device.udiskUid == kCode)
            uid = device.uid;
    }
    emit tree.probeRequested(uid);
    QTRY_VERIFY(m_sim.counter(kCode, QStringLiteral("IDENT")) > 0);
}

QTEST_MAIN(TestTreeService)
#include "tst_treeservice.moc"
