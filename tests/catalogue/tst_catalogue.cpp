/*
 * Tests the device catalogue: how type codes and labels are mapped, adding, loading, renaming,
 * removing and clearing through CUdiskMgr, and which hand-written keys are valid. It also covers
 * two threads adopting a local catalogue into a plant database at once, moving an entry through
 * CatalogueWriter, shortcut files, writes refused on a full disk, and the one-time adoption of a
 * legacy "devs" folder. Before every test function, init clears the settings, deletes the home
 * folder with all its shortcut folders and resets the working folder. With the plant backend, init
 * also hands out a new database. Every test therefore starts from an empty catalogue. The
 * file-level helpers take snapshots of catalogue and file contents so that "nothing changed" can
 * be compared.
 */
#include "catalogue/CUdiskMgr.h"
#include "catalogue/CUdiskType.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/IniCatalogueStore.h"
#include "catalogue/PlantCatalogueStore.h"
#include "catalogue/ShortcutFolders.h"
#include "platform/RegistrySettings.h"
#include "support/FullDisk.h"
#include "support/PlantServer.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <future>

namespace {

QStringList catalogueSummary()
{
    // Each entry becomes one "group name" line, and the list is sorted. Two summaries are then
    // equal whatever order loadCatalogue returns, which lets refusedWrites compare the state
    // before and after.
    QStringList lines;
    for (const UdiskDevDef &r : CUdiskMgr().loadCatalogue())
        lines.append(r.regGroup + QLatin1Char(' ') + r.name);
    lines.sort();
    return lines;
}

// The file's bytes: a QSettings object on it would show the process's cached copy.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which is why refusedWrites first checks
    // that its snapshot is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below a folder, by relative path, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included so dot-files also count as changes. Keys are relative to the
    // folder, so two snapshots of the same root compare directly.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), fileBytes(path));
    }
    return files;
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private:
    TestSettings m_settings;
    // Holds the home folder that HOME points to, and serves as the working folder of every test
    // through init.
    QTemporaryDir m_workDir;
    // With VELKOR_TEST_BACKEND=plant, each function's catalogue is a new plant database.
    PlantServer m_server;

    // Writes one device key by hand, leaving out the values named in skip.
    static void writeDevice(const QString &group, const QMap<QString, QVariant> &values)
    {
        auto settings = RegistrySettings::open(RegistrySettings::catalogueKeyPath() + "\\" + group);
        // Keys absent from the map are never written. This is how validityRules builds a device
        // with exactly one value missing.
        for (auto it = values.begin(); it != values.end(); ++it)
            settings->setValue(it.key(), it.value());
    }

    static QMap<QString, QVariant> completeDevice()
    {
        // The eight values a listed device needs. Version 12 is the value addDevice itself writes,
        // as addAndLoad checks.
        return {{"ver", 12},        {"udisk_uid", "K7P"},
                {"static", 0},      {"ip", "ZNQ.0TR.0MB.KVR"},
                {"dev_type", "A1"}, {"name", "lathe"},
                {"uid", "{u1}"},    {"addtime", "2024-05-06 07:08:09"}};
    }

private slots:
    void initTestCase()
    {
        // The application data folder of the test mode lies under the home folder.
        qputenv("HOME", m_workDir.filePath("home").toUtf8());
    }

    void init()
    {
        if (PlantServer::backendAsked()) {
            // When the server cannot supply a database, the reason is reported and the test fails
            // before it uses a stale URI.
            QString why;
            const QString uri = m_server.database(&why);
            QVERIFY2(!uri.isEmpty(), qPrintable(why));
            qputenv("VELKOR_DATABASE", uri.toUtf8());
        }
        m_settings.clear();
        // Deleting the home folder also removes the per-device shortcut folders under the
        // application data folder, so no shortcut survives into the next test.
        QDir(m_workDir.filePath("home")).removeRecursively();
        // Tests that create a relative "devs" folder or write to relative paths do so inside
        // m_workDir.
        QDir::setCurrent(m_workDir.path());
    }

    void deviceTypes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::newRow("A1") << "A1" << 1 << "普通无线U盘"
                            << ":/ico/res/udisk.png";
        QTest::newRow("A2") << "A2" << 2 << "便携无线U盘"
                            << "://res/udisknormal.png";
        QTest::newRow("A3") << "A3" << 3 << "RS232网络文件服务器"
                            << ":/ico/res/dnc.png";
        QTest::newRow("A4") << "A4" << 4 << "专业版无线U盘"
                            << ":/ico/res/udisk.png";
        // Code numbers do not follow the code digits. A6 maps to 5, A8 to 6 and A9 to 7.
        QTest::newRow("A6") << "A6" << 5 << "无线CF卡(2G版本)"
                            << ":/ico/res/cnccf.png";
        QTest::newRow("A8") << "A8" << 6 << "特种无线U盘"
                            << "://res/udisknormal.png";
        QTest::newRow("A9") << "A9" << 7 << "特种无线U盘1"
                            << "://res/udisknormal.png";
        // A5, A7, lower-case "a1", "A10" and the empty code all give 255, the unknown-device name
        // and the help icon. Matching is exact and case-sensitive, with no prefix match.
        QTest::newRow("A5 unknown") << "A5" << 255 << "未知的设备"
                                    << ":/ico/res/help.png";
        QTest::newRow("A7 unknown") << "A7" << 255 << "未知的设备"
                                    << ":/ico/res/help.png";
        QTest::newRow("lower case") << "a1" << 255 << "未知的设备"
                                    << ":/ico/res/help.png";
        QTest::newRow("prefix only") << "A10" << 255 << "未知的设备"
                                     << ":/ico/res/help.png";
        QTest::newRow("empty") << "" << 255 << "未知的设备"
                               << ":/ico/res/help.png";
    }

    void deviceTypes()
    {
        QFETCH(QString, code);
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(QString, icon);
        const CUdiskType type(code);
        QCOMPARE(type.type(), number);
        QCOMPARE(type.name(), name);
        // The icon is looked up from the number that type() returns, not from the code string.
        QCOMPARE(udiskTypeIconPath(type.type()), icon);
    }

    void typeNumbersWithoutCode()
    {
        // Number 8 has a name and an icon even though no code in deviceTypes maps to it. Number 0
        // is unknown, and type() hands back -3 unchanged.
        QCOMPARE(CUdiskType(8).name(), QString("特种无线U盘2"));
        QCOMPARE(udiskTypeIconPath(8), QString("://res/udisknormal.png"));
        QCOMPARE(CUdiskType(0).name(), QString("未知的设备"));
        QCOMPARE(CUdiskType(-3).type(), -3);
        QCOMPARE(udiskTypeIconPath(0), QString(":/ico/res/help.png"));
    }

    void displayLabel_data()
    {
        QTest::addColumn<bool>("isStatic");
        QTest::addColumn<bool>("hide");
        QTest::addColumn<QString>("label");
        // Only a fixed-address device shows "ip:u-code" inside the brackets. Hiding drops the
        // bracket part for both kinds.
        QTest::newRow("fixed ip") << true << false << "mill[192.168.1.9:K7P]";
        QTest::newRow("u-code") << false << false << "mill[K7P]";
        QTest::newRow("fixed ip hidden") << true << true << "mill";
        QTest::newRow("u-code hidden") << false << true << "mill";
    }

    void displayLabel()
    {
        QFETCH(bool, isStatic);
        QFETCH(bool, hide);
        QFETCH(QString, label);
        UdiskDevDef record;
        record.name = "mill";
        record.udiskUid = "K7P";
        record.isStatic = isStatic;
        record.ip = "192.168.1.9";
        QCOMPARE(record.displayLabel(hide), label);
    }

    void addAndLoad()
    {
        CUdiskMgr catalogue;
        // For a device without a fixed address, the address argument is not stored. The unknown
        // type "B7" on the second device gives kind 255, and the type name becomes the device
        // name.
        QCOMPARE(catalogue.addDevice("ignored", "K7P", "A6", false, false), 0);
        QCOMPARE(catalogue.addDevice("192.168.1.9", "M2Q", "B7", true, false), 0);
        const QList<UdiskDevDef> records = catalogue.loadCatalogue();
        QCOMPARE(records.size(), 2);
        for (const UdiskDevDef &r : records) {
            QCOMPARE(r.ver, 12);
            QCOMPARE(r.regPath, RegistrySettings::catalogueKeyPath() + "\\" + r.regGroup);
            // The key group and the uid each have 38 characters and differ from each other.
            QCOMPARE(r.regGroup.size(), 38);
            QCOMPARE(r.uid.size(), 38);
            QVERIFY(r.uid != r.regGroup);
            // addTime is in seconds since the epoch and is set at the moment of the add, so it
            // lies within 5 seconds of now.
            QVERIFY(qAbs(qint64(r.addTime) - QDateTime::currentSecsSinceEpoch()) < 5);
            // The device folder is the shortcut root followed directly by the key group, so the
            // root ends with a separator.
            QCOMPARE(r.devDir, ShortcutFolders::root() + r.regGroup);
            QVERIFY(r.devDir.startsWith(
                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/devs/"));
            if (r.isStatic) {
                QCOMPARE(r.ip, QString("192.168.1.9"));
                QCOMPARE(r.devKind, 255);
                QCOMPARE(r.name, QString("未知的设备"));
            } else {
                // A device without a fixed address always loads with this one stored address, not
                // with the "ignored" argument.
                QCOMPARE(r.ip, QString("ZNQ.0TR.0MB.KVR"));
                QCOMPARE(r.devKind, 5);
                QCOMPARE(r.name, QString("无线CF卡(2G版本)"));
            }
        }
    }

    void lookUpIsExactAndNeverRefuses()
    {
        CUdiskMgr catalogue;
        catalogue.addDevice("10.0.0.5", "K7P", "A1", true, false);
        catalogue.addDevice("10.0.0.5", "K8P", "A1", true, false);
        // Adding never refuses a second device at an address already in use.
        QCOMPARE(catalogue.loadCatalogue().size(), 2);
        // With the last flag set, the call reports 1 when a match exists and 0 when it does not.
        // For a fixed address the second argument is matched against stored addresses, otherwise
        // against u-codes. "k7p" does not match "K7P".
        QCOMPARE(catalogue.addDevice("x", "10.0.0.5", "", true, true), 1);
        QCOMPARE(catalogue.addDevice("x", "K7P", "", false, true), 1);
        QCOMPARE(catalogue.addDevice("x", "k7p", "", false, true), 0);
        QVERIFY(!catalogue.deviceExists("10.0.0.6", true));
    }

    void validityRules_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("listed");
        // Only the name may be absent and the device still be listed. Removing any other key drops
        // the whole entry.
        QTest::newRow("name") << "name" << true;
        for (const char *key : {"ver", "udisk_uid", "static", "ip", "dev_type", "uid", "addtime"})
            QTest::newRow(key) << key << false;
    }

    void validityRules()
    {
        QFETCH(QString, missing);
        QFETCH(bool, listed);
        auto values = completeDevice();
        values.remove(missing);
        writeDevice("{incomplete}", values);
        writeDevice("{complete}", completeDevice());
        const QList<UdiskDevDef> records = CUdiskMgr().loadCatalogue();
        QCOMPARE(records.size(), listed ? 2 : 1);
        if (listed)
            QVERIFY(records.first().name.isEmpty() || records.last().name.isEmpty());
    }

    void unparsableAddTimeGivesMinusOne()
    {
        auto values = completeDevice();
        values["addtime"] = "yesterday";
        writeDevice("{a}", values);
        const QList<UdiskDevDef> records = CUdiskMgr().loadCatalogue();
        QCOMPARE(records.size(), 1);
        // A time that cannot be parsed does not drop the entry; it loads as -1. A "static" value
        // of 0 reads as false.
        QCOMPARE(records.first().addTime, -1);
        QCOMPARE(records.first().isStatic, false);
    }

    void renameRemoveClear()
    {
        CUdiskMgr catalogue;
        catalogue.addDevice("", "K7P", "A1", false, false);
        catalogue.addDevice("", "K8P", "A1", false, false);
        const UdiskDevDef first = catalogue.loadCatalogue().first();
        QVERIFY(catalogue.setDeviceName(first.uid, "grinder"));
        // Renaming an unknown uid fails instead of creating an entry.
        QVERIFY(!catalogue.setDeviceName("{nobody}", "x"));
        bool renamed = false;
        for (const UdiskDevDef &r : catalogue.loadCatalogue())
            renamed |= (r.uid == first.uid && r.name == "grinder");
        QVERIFY(renamed);

        QVERIFY(catalogue.saveShortcut(first, "/NC/", "programs"));
        QCOMPARE(catalogue.loadShortcuts({first}).size(), 1);
        QVERIFY(catalogue.removeDevice(first));
        // Removing a device also deletes its folder, and the shortcuts in it go too.
        QCOMPARE(catalogue.loadCatalogue().size(), 1);
        // Its shortcuts went with it.
        QVERIFY(catalogue.loadShortcuts({first}).isEmpty());
        QVERIFY(!QDir(first.devDir).exists());

        QVERIFY(catalogue.clearCatalogue());
        QVERIFY(catalogue.loadCatalogue().isEmpty());
    }

    // Two PCs copying the same catalogue into the plant database at once (db migrate): each
    // device and each shortcut is there once, and the two counts of what was added say so.
    void concurrentAdoptionAddsEachOnce()
    {
        // A server of its own, used whatever backend the environment asks for, because this test
        // always needs plant databases.
        PlantServer server;
        IniCatalogueStore local;
        QVERIFY(local.add({QString(), "K7P", "A1", false}));
        const UdiskDevDef device = local.load().first();
        QVERIFY(local.saveShortcut(device, "/NC/", "programs"));
        // The second save of the same shortcut makes a second file (see shortcutFiles). That gives
        // three local files, but the expected count below is 2, so adoption adds identical
        // shortcuts only once.
        QVERIFY(local.saveShortcut(device, "/NC/", "programs")); // the same one, twice
        QVERIFY(local.saveShortcut(device, "/SUB/", "sub"));
        // Eight rounds, each with a new empty database, give the race between the two adopters
        // several chances to show.
        for (int round = 0; round < 8; ++round) {
            QString why;
            const QString uri = server.database(&why);
            QVERIFY2(!uri.isEmpty(), qPrintable(why));
            std::promise<void> go;
            // Both threads wait on one shared future. set_value releases them together, so their
            // migrations and adoptions overlap.
            std::shared_future<void> start = go.get_future().share();
            std::atomic<int> devices{0}, shortcuts{0}, failed{0};
            auto migrate = [&] {
                start.wait();
                IniCatalogueStore mine;
                PlantCatalogueStore plant(uri);
                int d = 0, s = 0;
                // Each thread migrates the schema itself before adopting, so the schema migration
                // is also run concurrently. d and s receive how many devices and shortcuts that
                // thread actually added.
                if (!PlantDatabase::migrateSchema(uri, nullptr) || !plant.adopt(mine, &d, &s))
                    ++failed;
                devices += d;
                shortcuts += s;
            };
            std::unique_ptr<QThread> a(QThread::create(migrate));
            std::unique_ptr<QThread> b(QThread::create(migrate));
            a->start();
            b->start();
            go.set_value();
            QVERIFY(a->wait(60000) && b->wait(60000));
            QCOMPARE(failed.load(), 0);
            // These are the sums over both threads. A total of 1 device and 2 shortcuts means one
            // thread added each item and the other counted it as already present.
            QCOMPARE(devices.load(), 1);
            QCOMPARE(shortcuts.load(), 2);
            // The counts are also checked in the tables themselves, not only in what adopt
            // reported.
            QSqlQuery query(PlantDatabase::connection(uri));
            QVERIFY(query.exec("SELECT (SELECT count(*) FROM devices), "
                               "(SELECT count(*) FROM shortcuts)") &&
                    query.next());
            QCOMPARE(query.value(0).toInt(), 1);
            QCOMPARE(query.value(1).toInt(), 2);
        }
    }

    // An entry pointed at another address keeps its name, key and shortcuts; one device,
    // one entry. The window's writes go through the writer's worker.
    void updateEntry()
    {
        CUdiskMgr catalogue;
        QCOMPARE(catalogue.addDevice("10.0.0.5", "F1X", "A1", true, false), 0);
        QCOMPARE(catalogue.addDevice("", "K7P", "A1", false, false), 0);
        UdiskDevDef entry;
        for (const UdiskDevDef &r : catalogue.loadCatalogue()) {
            if (r.udiskUid == "F1X")
                entry = r;
        }
        QVERIFY(catalogue.setDeviceName(entry.uid, "mill"));
        QVERIFY(catalogue.saveShortcut(entry, "/NC/", "programs"));

        CatalogueWriter writer;
        QSignalSpy changed(&writer, &CatalogueWriter::changed);
        // The update runs on the writer's worker, so the result only arrives in the changed
        // signal.
        writer.update(entry.uid, {"10.0.0.9", "F1X", "A1", true});
        QVERIFY(changed.wait(10000));
        QCOMPARE(changed.first().first().value<CUdiskMgr::Change>(), CUdiskMgr::Change::Done);
        // Reads the catalogue again on each call, so every check sees the stored state after the
        // write.
        const auto moved = [&] {
            for (const UdiskDevDef &r : catalogue.loadCatalogue()) {
                if (r.uid == entry.uid)
                    return r;
            }
            return UdiskDevDef();
        };
        QCOMPARE(moved().ip, QStringLiteral("10.0.0.9"));
        QCOMPARE(moved().name, QStringLiteral("mill"));
        // The move keeps the same key group, so the entry's shortcuts in its folder are still
        // found.
        QCOMPARE(moved().regGroup, entry.regGroup);
        QVERIFY(moved().isStatic);
        QCOMPARE(catalogue.loadShortcuts({moved()}).size(), 1);

        // This update is answered Taken, and the entry keeps its u-code F1X, as checked below.
        QCOMPARE(catalogue.updateDevice(entry.uid, {"10.0.0.9", "k7p", "A1", true}),
                 CUdiskMgr::Change::Taken);
        QCOMPARE(catalogue.updateDevice("{nobody}", {"10.0.0.7", "Z9Z", "A1", true}),
                 CUdiskMgr::Change::NoEntry);
        QCOMPARE(catalogue.addOwnEntry({"10.0.0.9", "K7P", "A1", true}), CUdiskMgr::Change::Taken);
        QCOMPARE(catalogue.addOwnEntry({"10.0.0.5", "Z9Z", "A1", true}), CUdiskMgr::Change::Done);
        QCOMPARE(moved().udiskUid, QStringLiteral("F1X"));
        QCOMPARE(catalogue.loadCatalogue().size(), 3);
    }

    void shortcutFiles()
    {
        CUdiskMgr catalogue;
        catalogue.addDevice("10.0.0.5", "K7P", "A1", true, false);
        const UdiskDevDef device = catalogue.loadCatalogue().first();
        QVERIFY(catalogue.saveShortcut(device, "/NC/job1/", "job one"));
        // Saving the same path and name again makes a second file instead of overwriting the
        // first.
        QVERIFY(catalogue.saveShortcut(device, "/NC/job1/", "job one"));
        const QStringList files =
            QDir(device.devDir + "/shortcuts").entryList({"*.sc"}, QDir::Files);
        QCOMPARE(files.size(), 2);
        // Each file name has 38 characters plus the 3-character ".sc" suffix.
        QCOMPARE(files.first().size(), 38 + 3);

        QFile file(device.devDir + "/shortcuts/" + files.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(file.readAll());
        QVERIFY(xml.startsWith("<?xml version=\"1.0\""));
        const QStringList order = {"<sortcut_configs>",    "<ver>1.0</ver>",
                                   "<static>1</static>",   "<udisk_uid>K7P</udisk_uid>",
                                   "<ip>10.0.0.5</ip>",    "<path>/NC/job1/</path>",
                                   "<name>job one</name>", "<uid>" + device.uid + "</uid>"};
        int at = 0;
        for (const QString &part : order) {
            // Each part is searched from the position of the previous match, so the parts must
            // appear in this order.
            const int found = xml.indexOf(part, at);
            QVERIFY2(found >= 0, qPrintable(part));
            at = found;
        }

        const QList<UdiskDevDef> shortcuts = catalogue.loadShortcuts({device});
        QCOMPARE(shortcuts.size(), 2);
        QVERIFY(shortcuts.first().isShortcut);
        QCOMPARE(shortcuts.first().scPath, QString("/NC/job1/"));
        QCOMPARE(shortcuts.first().uid, device.uid);
        // Renaming works on the shortcut's file, as scFile gives it.
        QVERIFY(catalogue.renameShortcut(shortcuts.first().scFile, "renamed"));
        QCOMPARE(catalogue.loadShortcuts({device}).first().name, QString("renamed"));

        UdiskDevDef noFolder = device;
        noFolder.devDir.clear();
        // Without a device folder there is nowhere to write, and the save fails.
        QVERIFY(!catalogue.saveShortcut(noFolder, "/", "x"));
    }

    // A write the settings file refuses is a failure, and the catalogue stays as it was: in
    // this process (the next load) and on disk.
    void refusedWrites_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("add") << "add";
        QTest::newRow("rename") << "rename";
        QTest::newRow("remove") << "remove";
        QTest::newRow("clear") << "clear";
    }

    void refusedWrites()
    {
        QFETCH(QString, operation);
        CUdiskMgr catalogue;
        QCOMPARE(catalogue.addDevice("", "K7P", "A1", false, false), 0);
        const UdiskDevDef device = catalogue.loadCatalogue().first();
        QVERIFY(catalogue.saveShortcut(device, "/NC/", "programs"));
        const QStringList before = catalogueSummary();
        // A snapshot of the settings file's bytes taken before the refused write, compared
        // afterwards.
        const QString file = RegistrySettings::openApplicationKey()->fileName();
        const QByteArray onDisk = fileBytes(file);
        QVERIFY(!onDisk.isEmpty());

        bool succeeded = true;
        {
            // The full disk lasts only for this block. Once it is destroyed, writes have room
            // again.
            FullDisk full;
            if (operation == "add")
                succeeded = catalogue.addDevice("", "K8P", "A1", false, false) == 0;
            else if (operation == "rename")
                succeeded = catalogue.setDeviceName(device.uid, "grinder");
            else if (operation == "remove")
                succeeded = catalogue.removeDevice(device);
            else
                succeeded = catalogue.clearCatalogue();
        }
        QVERIFY(!succeeded);
        QCOMPARE(catalogueSummary(), before);
        // The bytes on disk must also be unchanged, not just what this process reads back.
        QCOMPARE(fileBytes(file), onDisk);
        QCOMPARE(catalogue.loadShortcuts({device}).size(), 1);
        // With room again the same call goes through.
        if (operation == "add")
            QCOMPARE(catalogue.addDevice("", "K8P", "A1", false, false), 0);
    }

    // A settings file that cannot even be created (its folder is a file) refuses the add.
    void addWithoutSettingsFolder()
    {
        QFile blocker(m_workDir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // User-scope settings are pointed at a plain file, so the settings file below it cannot be
        // created. The result and the count are taken before the path is restored, and the path is
        // restored before the comparisons, so a failure leaves no later test redirected.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker.fileName());
        const int result = CUdiskMgr().addDevice("", "K7P", "A1", false, false);
        const int listed = CUdiskMgr().loadCatalogue().size();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QCOMPARE(result, int(CUdiskMgr::WriteFailed));
        QCOMPARE(listed, 0);
    }

    void clearAllShortcuts()
    {
        CUdiskMgr catalogue;
        catalogue.addDevice("", "K7P", "A1", false, false);
        catalogue.addDevice("", "K8P", "A1", false, false);
        const QList<UdiskDevDef> devices = catalogue.loadCatalogue();
        for (const UdiskDevDef &device : devices)
            QVERIFY(catalogue.saveShortcut(device, "/NC/", "programs"));
        // The working folder's own "devs" is no business of the clearing.
        QVERIFY(QDir().mkpath("devs/{other}/shortcuts"));
        QCOMPARE(catalogue.loadShortcuts(devices).size(), 2);
        // Clearing works below ShortcutFolders::root() only, not on a "devs" folder reached by
        // relative path.
        QVERIFY(ShortcutFolders::clearAll());
        QVERIFY(catalogue.loadShortcuts(devices).isEmpty());
        QVERIFY(QDir("devs/{other}/shortcuts").exists());
    }

    // Shortcuts an earlier version left in the starting folder are copied into the data folder
    // by the first start that finds them; the old folder and whatever else it holds stay.
    void adoptLegacyFolder()
    {
        CUdiskMgr catalogue;
        catalogue.addDevice("", "K7P", "A1", false, false);
        const UdiskDevDef device = catalogue.loadCatalogue().first();
        QTemporaryDir start;
        UdiskDevDef legacy = device;
        // The legacy layout: a "devs/<key group>" folder below the starting folder, holding one
        // real shortcut and an unrelated notes file.
        legacy.devDir = start.filePath("devs/" + device.regGroup);
        QVERIFY(catalogue.saveShortcut(legacy, "/NC/", "old one"));
        QVERIFY(writeFile(start.filePath("devs/notes.txt"), "mine"));
        const QMap<QString, QByteArray> before = filesUnder(start.path());

        // The return value counts the shortcuts adopted.
        QCOMPARE(ShortcutFolders::adoptLegacyFolder(start.path()), 1);
        const QList<UdiskDevDef> shortcuts = catalogue.loadShortcuts({device});
        QCOMPARE(shortcuts.size(), 1);
        QCOMPARE(shortcuts.first().name, QString("old one"));
        QVERIFY(shortcuts.first().scFile.startsWith(ShortcutFolders::root()));
        // The starting folder is left byte for byte as it was. Adoption copies and does not move.
        QCOMPARE(filesUnder(start.path()), before);
        QVERIFY(!QFileInfo::exists(ShortcutFolders::root() + "notes.txt"));

        // Later starts adopt nothing more, wherever they start.
        QVERIFY(catalogue.saveShortcut(legacy, "/", "second"));
        // The shortcut added to the old folder after the adoption is not taken, so the device
        // still has one shortcut.
        QCOMPARE(ShortcutFolders::adoptLegacyFolder(start.path()), 0);
        QCOMPARE(catalogue.loadShortcuts({device}).size(), 1);
    }

    // A "devs" folder without shortcut files of this client is someone else's: nothing in it
    // is moved, copied or changed, and it does not use up the one adoption.
    void unrelatedDevsFolderLeftAlone_data()
    {
        QTest::addColumn<QStringList>("files"); // below devs/
        QTest::newRow("empty") << QStringList();
        QTest::newRow("photos") << QStringList{"2024/holiday.jpg", "readme.txt"};
        // A folder name that is not shaped like a catalogue key, and then a key-shaped folder
        // whose .sc file is not a shortcut.
        QTest::newRow("folder not named like a catalogue key")
            << QStringList{"lathe/shortcuts/a.sc"};
        QTest::newRow("file that is no shortcut")
            << QStringList{"{6f9619ff-8b86-d011-b42d-00c04fc964ff}/shortcuts/a.sc"};
    }

    void unrelatedDevsFolderLeftAlone()
    {
        QFETCH(QStringList, files);
        QTemporaryDir start;
        QVERIFY(QDir(start.path()).mkpath("devs"));
        for (const QString &file : files)
            QVERIFY(writeFile(start.filePath("devs/" + file), "<data/>"));
        const QMap<QString, QByteArray> before = filesUnder(start.path());

        QCOMPARE(ShortcutFolders::adoptLegacyFolder(start.path()), 0);
        QCOMPARE(filesUnder(start.path()), before);
        QVERIFY(QDir(start.filePath("devs")).exists());
        // The shortcut root is not even created when nothing is adopted.
        QVERIFY(!QDir(ShortcutFolders::root()).exists());

        // The client's own old folder, met at a later start, is still adopted.
        CUdiskMgr catalogue;
        catalogue.addDevice("", "K7P", "A1", false, false);
        UdiskDevDef legacy = catalogue.loadCatalogue().first();
        QTemporaryDir own;
        legacy.devDir = own.filePath("devs/" + legacy.regGroup);
        QVERIFY(catalogue.saveShortcut(legacy, "/NC/", "kept"));
        // Adopting the client's own folder gives 1, which shows the earlier call did not use up
        // the one adoption.
        QCOMPARE(ShortcutFolders::adoptLegacyFolder(own.path()), 1);
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
