// The monitor's reading of the catalogue in use (which records count as fixed-IP devices, from
// the settings file or the plant database) and of its setting "sync_lanes".
#include "support/PlantServer.h"
#include "support/TestSettings.h"

#include "catalogue/CUdiskMgr.h"
#include "platform/RegistrySettings.h"
#include "sync/FixedIpDevices.h"
#include "sync/SyncLanes.h"

#include <QRegularExpression>
#include <QtTest>

// Exercises loadFixedIpDevices and SyncLanes::setting against a settings store that m_settings
// redirects into a temporary folder; plantCatalogue alone switches the catalogue to a PostgreSQL
// database through VELKOR_DATABASE.
class tst_FixedIpDevices : public QObject
{
    Q_OBJECT

private slots:
    // Empties the store before every test function and every data row, so that records() finds
    // exactly the one catalogue group it has just added.
    void init() { m_settings.clear(); }
    void records_data();
    void records();
    void catalogueOrderAndFields();
    void plantCatalogue();
    void lanesSetting_data();
    void lanesSetting();

private:
    TestSettings m_settings;
};

// Each row adds one device, then removes at most one key or overwrites one value of its record,
// and says whether loadFixedIpDevices still lists it and under which name.
void tst_FixedIpDevices::records_data()
{
    QTest::addColumn<bool>("isStatic");
    QTest::addColumn<QString>("removedValue"); // empty: none
    QTest::addColumn<QString>("changedValue");
    QTest::addColumn<QVariant>("newValue");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("name");

    // The catalogue's own reading: a record the window's tree does not show is not synced.
    QTest::newRow("fixed ip") << true << QString() << QString() << QVariant() << true
                              << QStringLiteral("普通无线U盘");
    QTest::newRow("by u-code") << false << QString() << QString() << QVariant() << false
                               << QString();
    // A static value other than true still counts: with 7 stored, the record is listed.
    QTest::newRow("static 7") << true << QString() << QStringLiteral("static") << QVariant(7)
                              << true << QStringLiteral("普通无线U盘");
    // Only name may be missing: the record stays listed, with an empty name.
    QTest::newRow("name missing") << true << QStringLiteral("name") << QString() << QVariant()
                                  << true << QString();
    // Rows are named after the key, e.g. "ip missing"; any one of these keys absent drops the
    // record.
    for (const char *key : {"static", "ver", "addtime", "udisk_uid", "ip", "uid", "dev_type"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 missing").arg(QLatin1String(key))))
            << true << QString::fromLatin1(key) << QString() << QVariant() << false << QString();
    }
    // A -1 in ip or ver drops the record as well, the ip one stored as text and the ver one as a
    // number.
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

    // The device is added through the catalogue's own writer, so the group name and every stored
    // key come from CUdiskMgr, not from the test.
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

// Two static records with a non-static one between them: the listing must keep the catalogue's own
// order and skip the middle one, so expected is built from loadCatalogue rather than written out.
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
        // cf picks the K7P record; any other listed one is X9Z, the only other static device.
        const bool cf = device.udiskUid == QLatin1String("K7P");
        QCOMPARE(device.ip, cf ? QStringLiteral("127.0.0.8") : QStringLiteral("127.0.0.9"));
        QCOMPARE(device.devKind, cf ? 5 : 255);
        QCOMPARE(device.ver, 12);
        QVERIFY(device.addTime > 0);
        QVERIFY(device.regPath.endsWith(QLatin1Char('\\') + device.regGroup));
    }
}

// A fresh database on the shared test server, dropped again when server goes out of scope; without
// scripts/test the QVERIFY2 fails with the reason.
void tst_FixedIpDevices::plantCatalogue()
{
    PlantServer server;
    QString why;
    const QString uri = server.database(&why);
    QVERIFY2(!uri.isEmpty(), qPrintable(why));
    // This PC's settings file keeps the list it had before the plant database.
    CUdiskMgr().addDevice(QStringLiteral("127.0.0.8"), QStringLiteral("K7P"), QStringLiteral("A6"),
                          true, false);
    // From here on, CUdiskMgr objects and loadFixedIpDevices use the plant database, while the
    // settings file still holds K7P.
    qputenv("VELKOR_DATABASE", uri.toUtf8());
    CUdiskMgr plant;
    QCOMPARE(plant.addDevice(QStringLiteral("127.0.0.9"), QStringLiteral("X9Z"),
                             QStringLiteral("A7"), true, false),
             0);
    QCOMPARE(plant.addDevice(QString(), QStringLiteral("Q2M"), QStringLiteral("A1"), false, false),
             0);

    const QVector<UdiskDevDef> devices = loadFixedIpDevices();
    // Unset before the checks below, so that a failed comparison does not leave later test
    // functions reading the plant database.
    qunsetenv("VELKOR_DATABASE");
    // Only X9Z: K7P lives in the settings file alone, and Q2M is not static.
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.first().udiskUid, QStringLiteral("X9Z"));
    QCOMPARE(devices.first().ip, QStringLiteral("127.0.0.9"));
}

void tst_FixedIpDevices::lanesSetting_data()
{
    QTest::addColumn<QVariant>("value"); // invalid: no key
    QTest::addColumn<int>("lanes");
    // No key gives SyncLanes::kDefault; text is accepted with surrounding spaces, e.g. " 40 "
    // reads as 40.
    QTest::newRow("no key") << QVariant() << SyncLanes::kDefault;
    QTest::newRow("1") << QVariant(QStringLiteral("1")) << 1;
    QTest::newRow("40, spaced") << QVariant(QStringLiteral(" 40 ")) << 40;
    QTest::newRow("the most") << QVariant(SyncLanes::kMax) << SyncLanes::kMax;
    // A typing error never stops the sync nor asks every device at once.
    QTest::newRow("0") << QVariant(0) << SyncLanes::kDefault;
    QTest::newRow("too many") << QVariant(SyncLanes::kMax + 1) << SyncLanes::kDefault;
    QTest::newRow("negative") << QVariant(QStringLiteral("-4")) << SyncLanes::kDefault;
    QTest::newRow("a word") << QVariant(QStringLiteral("many")) << SyncLanes::kDefault;
    QTest::newRow("fraction") << QVariant(QStringLiteral("2.5")) << SyncLanes::kDefault;
}

void tst_FixedIpDevices::lanesSetting()
{
    QFETCH(QVariant, value);
    QFETCH(int, lanes);
    if (value.isValid())
        RegistrySettings::openApplicationKey()->setValue(QStringLiteral("sync_lanes"), value);
    // Every row that stored a value yet expects the default must log a warning beginning
    // "sync_lanes: "; QtTest fails the row if that warning never comes.
    if (lanes == SyncLanes::kDefault && value.isValid())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^sync_lanes: ")));
    QCOMPARE(SyncLanes::setting(), lanes);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_FixedIpDevices)
#include "tst_fixed_ip_devices.moc"
