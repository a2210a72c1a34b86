// The monitor's reading of the catalogue: which records count as fixed-IP devices.
#include "support/TestSettings.h"

#include "catalogue/CUdiskMgr.h"
#include "platform/RegistrySettings.h"
#include "sync/FixedIpDevices.h"

#include <QtTest>

class tst_FixedIpDevices : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_settings.clear(); }
    void records_data();
    void records();
    void catalogueOrderAndFields();

private:
    TestSettings m_settings;
};

void tst_FixedIpDevices::records_data()
{
    QTest::addColumn<bool>("isStatic");
    QTest::addColumn<QString>("removedValue"); // empty: none
    QTest::addColumn<QString>("changedValue");
    QTest::addColumn<QVariant>("newValue");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("name");

    // A missing "static" reads as -1, which is not 0: the record still counts as fixed-IP.
    QTest::newRow("fixed ip") << true << QString() << QString() << QVariant() << true
                              << QStringLiteral("普通无线U盘");
    QTest::newRow("by u-code") << false << QString() << QString() << QVariant() << false
                               << QString();
    QTest::newRow("static missing") << true << QStringLiteral("static") << QString() << QVariant()
                                    << true << QStringLiteral("普通无线U盘");
    QTest::newRow("static 7") << true << QString() << QStringLiteral("static") << QVariant(7)
                              << true << QStringLiteral("普通无线U盘");
    QTest::newRow("name missing") << true << QStringLiteral("name") << QString() << QVariant()
                                  << true << QStringLiteral("-1");
    for (const char *key : {"ver", "addtime", "udisk_uid", "ip", "uid", "dev_type"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 missing").arg(QLatin1String(key))))
            << true << QString::fromLatin1(key) << QString() << QVariant() << false << QString();
    }
    QTest::newRow("ip is -1") << true << QString() << QStringLiteral("ip")
                              << QVariant(QStringLiteral("-1")) << false << QString();
    QTest::newRow("ver is -1") << true << QString() << QStringLiteral("ver") << QVariant(-1)
                               << false << QString();
}

void tst_FixedIpDevices::records()
{
    QFETCH(bool, isStatic);
    QFETCH(QString, removedValue);
    QFETCH(QString, changedValue);
    QFETCH(QVariant, newValue);
    QFETCH(bool, listed);
    QFETCH(QString, name);

    CUdiskMgr().addDevice(QStringLiteral("127.0.0.8"), QStringLiteral("K7P"), QStringLiteral("A1"),
                          isStatic, false);
    {
        auto store = RegistrySettings::open(RegistrySettings::catalogueKeyPath());
        const QStringList groups = store->childGroups();
        QCOMPARE(groups.size(), 1);
        store->beginGroup(groups.first());
        if (!removedValue.isEmpty())
            store->remove(removedValue);
        if (!changedValue.isEmpty())
            store->setValue(changedValue, newValue);
    }

    const QVector<UdiskDevDef> devices = loadFixedIpDevices();
    QCOMPARE(devices.size(), listed ? 1 : 0);
    if (listed) {
        QCOMPARE(devices.first().name, name);
        QVERIFY(devices.first().isStatic);
    }
}

void tst_FixedIpDevices::catalogueOrderAndFields()
{
    CUdiskMgr mgr;
    mgr.addDevice(QStringLiteral("127.0.0.8"), QStringLiteral("K7P"), QStringLiteral("A6"), true,
                  false);
    mgr.addDevice(QString(), QStringLiteral("Q2M"), QStringLiteral("A1"), false, false);
    mgr.addDevice(QStringLiteral("127.0.0.9"), QStringLiteral("X9Z"), QStringLiteral("A7"), true,
                  false);

    const QVector<UdiskDevDef> devices = loadFixedIpDevices();
    const QList<UdiskDevDef> catalogue = mgr.loadCatalogue();
    QStringList expected;
    for (const UdiskDevDef &record : catalogue) {
        if (record.isStatic)
            expected << record.uid;
    }
    QStringList got;
    for (const UdiskDevDef &device : devices)
        got << device.uid;
    QCOMPARE(got, expected);

    for (const UdiskDevDef &device : devices) {
        const bool cf = device.udiskUid == QLatin1String("K7P");
        QCOMPARE(device.ip, cf ? QStringLiteral("127.0.0.8") : QStringLiteral("127.0.0.9"));
        QCOMPARE(device.devKind, cf ? 5 : 255);
        QCOMPARE(device.ver, 12);
        QVERIFY(device.addTime > 0);
        QVERIFY(device.regPath.endsWith(QLatin1Char('\\') + device.regGroup));
    }
}

QTEST_GUILESS_MAIN(tst_FixedIpDevices)
#include "tst_fixed_ip_devices.moc"
