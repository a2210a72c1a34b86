#include "catalogue/CDlgRename.h"
#include "catalogue/CLeftDlg.h"
#include "catalogue/CUdiskMgr.h"
#include "platform/MessageBox.h"
#include "platform/RegistrySettings.h"
#include "support/FullDisk.h"
#include "support/PlantServer.h"
#include "support/TestSettings.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// Drives the tree panel through its own slots, as the menus do, and reads the model.
class TestDeviceTree : public QObject
{
    Q_OBJECT

private:
    TestSettings m_settings;
    QTemporaryDir m_workDir;

    static void addDevice(const QString &group, const QString &name, const QString &code,
                          const QString &addTime, bool isStatic = false)
    {
        auto s = RegistrySettings::open(RegistrySettings::catalogueKeyPath() + "\\" + group);
        s->setValue("ver", 12);
        s->setValue("udisk_uid", code);
        s->setValue("static", isStatic ? 1 : 0);
        s->setValue("ip", isStatic ? "10.0.0.7" : "ZNQ.0TR.0MB.KVR");
        s->setValue("dev_type", "A1");
        s->setValue("name", name);
        s->setValue("uid", "{uid-" + code + "}");
        s->setValue("addtime", addTime);
    }

    static QStringList deviceLabels(CLeftDlg &tree)
    {
        QStringList labels;
        QStandardItem *group = tree.model()->item(0);
        for (int row = 0; row < group->rowCount(); ++row)
            labels << group->child(row)->text();
        return labels;
    }

    // Until every read and change the tree posted has its answer.
    static bool settle(CLeftDlg &tree)
    {
        return QTest::qWaitFor([&tree] { return !tree.isBusy(); }, 15000);
    }

    static void invoke(CLeftDlg &tree, const char *slot)
    {
        QVERIFY(QMetaObject::invokeMethod(&tree, slot));
        QVERIFY(settle(tree));
    }

    static void selectDevice(CLeftDlg &tree, int row)
    {
        auto *view = tree.findChild<QTreeView *>("treeView");
        view->setCurrentIndex(tree.model()->item(0)->child(row)->index());
    }

private slots:
    void initTestCase()
    {
        // Shortcut files live in the application data folder, which the test mode puts under
        // the home folder: a fresh one per run.
        qputenv("HOME", m_workDir.filePath("home").toUtf8());
    }

    void init()
    {
        MessageBox::clearShown();
        m_settings.clear();
        QDir::setCurrent(m_workDir.path());
        addDevice("{a}", "beta", "K2B", "2024-01-02 10:00:00");
        addDevice("{b}", "Alpha", "K3C", "2024-03-01 10:00:00", true);
        addDevice("{c}", "gamma", "K4D", "not a date");
        auto s = RegistrySettings::open(RegistrySettings::catalogueKeyPath() + "\\{d}");
        s->setValue("name", "incomplete");
    }

    void listsValidDevicesByNameIgnoringCase()
    {
        CLeftDlg tree;
        QVERIFY(settle(tree));
        QAbstractItemModelTester tester(tree.model());
        QCOMPARE(tree.model()->rowCount(), 2);
        QCOMPARE(tree.model()->item(0)->text(), QString("无线设备(3台)"));
        QCOMPARE(tree.model()->item(1)->text(), QString("快捷方式(0条)"));
        QCOMPARE(deviceLabels(tree),
                 QStringList({"Alpha[10.0.0.7:K3C]", "beta[K2B]", "gamma[K4D]"}));
    }

    void sortsByDateAndDirection()
    {
        CLeftDlg tree;
        QVERIFY(settle(tree));
        invoke(tree, "on_actionSortByDate_triggered");
        QCOMPARE(deviceLabels(tree).join(','), QString("beta[K2B],Alpha[10.0.0.7:K3C],gamma[K4D]"));
        invoke(tree, "on_actionSortDown_triggered");
        QCOMPARE(deviceLabels(tree).join(','), QString("gamma[K4D],Alpha[10.0.0.7:K3C],beta[K2B]"));
        QSettings settings;
        QCOMPARE(settings.value("dev_sort_mode").toInt(), 1);
        QCOMPARE(settings.value("dev_sort_dir").toInt(), 1);

        // The panel reads its settings back when it is built again.
        CLeftDlg again;
        QVERIFY(settle(again));
        QCOMPARE(deviceLabels(again).first(), QString("gamma[K4D]"));
    }

    void choosingTheCurrentValueWritesNothing()
    {
        CLeftDlg tree;
        QVERIFY(settle(tree));
        invoke(tree, "on_actionSortUp_triggered");
        QVERIFY(!QSettings().contains("dev_sort_dir"));
        invoke(tree, "on_actionSortDown_triggered");
        QVERIFY(QSettings().contains("dev_sort_dir"));
    }

    void hidesUcodes()
    {
        CLeftDlg tree;
        QVERIFY(settle(tree));
        invoke(tree, "on_actionHideUID_triggered");
        QCOMPARE(deviceLabels(tree), QStringList({"Alpha", "beta", "gamma"}));
        QCOMPARE(QSettings().value("dev_hide_uid").toInt(), 1);
        invoke(tree, "on_actionHideUID_triggered");
        QCOMPARE(deviceLabels(tree).first(), QString("Alpha[10.0.0.7:K3C]"));
    }

    void renameReloadsAndRetitles()
    {
        CLeftDlg tree;
        QVERIFY(settle(tree));
        QSignalSpy spy(&tree, &CLeftDlg::dialog_send_a_signal);
        selectDevice(tree, 0);
        CDlgRename::setNextAnswer("  zeta  ");
        invoke(tree, "on_actionRename_triggered");
        QCOMPARE(deviceLabels(tree).last(), QString("zeta[10.0.0.7:K3C]"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).value<UdiskDevDef>().name, QString("zeta"));
        QCOMPARE(spy.first().at(1).toBool(), true);

        selectDevice(tree, 0);
        CDlgRename::setNextAnswer("beta"); // unchanged: nothing happens
        invoke(tree, "on_actionRename_triggered");
        QCOMPARE(spy.count(), 1);
    }

    void removeAsksFirst()
    {
        CLeftDlg tree;
        QVERIFY(settle(tree));
        selectDevice(tree, 0);
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::No);
        invoke(tree, "on_actionDelete_triggered");
        QCOMPARE(deviceLabels(tree).size(), 3);
        // It names the device, as two of one type look alike.
        QVERIFY2(
            MessageBox::shown().constLast().text.startsWith("要从设备列表中移除 Alpha（U码 K3C"),
            qPrintable(MessageBox::shown().constLast().text));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        invoke(tree, "on_actionDelete_triggered");
        QCOMPARE(deviceLabels(tree), QStringList({"beta[K2B]", "gamma[K4D]"}));
        QCOMPARE(tree.model()->item(0)->text(), QString("无线设备(2台)"));
    }

    // A rename or removal the settings file refuses says so and changes nothing.
    void refusedWritesSaySo()
    {
        CLeftDlg tree;
        QVERIFY(settle(tree));
        const QStringList before = deviceLabels(tree);
        MessageBox::setAutoAnswer(true);
        selectDevice(tree, 0);
        CDlgRename::setNextAnswer("zeta");
        {
            FullDisk full;
            invoke(tree, "on_actionRename_triggered");
        }
        // The name refused is offered again as typed; cancelled, nothing is asked of the store.
        selectDevice(tree, 0);
        CDlgRename::setNextAnswer(QString());
        invoke(tree, "on_actionRename_triggered");
        QCOMPARE(CDlgRename::lastOffered(), QString("zeta"));
        selectDevice(tree, 0);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        {
            FullDisk full;
            invoke(tree, "on_actionDelete_triggered");
        }
        MessageBox::setAutoAnswer(false);
        QCOMPARE(deviceLabels(tree), before);
        QCOMPARE(MessageBox::shown().size(), 3);
        QCOMPARE(MessageBox::shown().at(0).text, QString("设备重命名失败，请重试。"));
        QCOMPARE(MessageBox::shown().at(2).text, QString("删除失败，请重试。"));
        tree.reloadTree();
        QVERIFY(settle(tree));
        QCOMPARE(deviceLabels(tree), before);
    }

    // What needs a device or another window the tree asks for; it runs no dialog of its own.
    void asksForPropertiesAndFormat()
    {
        CLeftDlg tree;
        QVERIFY(settle(tree));
        QSignalSpy properties(&tree, &CLeftDlg::propertiesRequested);
        QSignalSpy format(&tree, &CLeftDlg::formatRequested);
        selectDevice(tree, 0);
        invoke(tree, "on_actionInfo_triggered");
        invoke(tree, "on_actionCf_format_triggered");
        QCOMPARE(properties.count(), 1);
        QCOMPARE(format.count(), 1);
        QCOMPARE(properties.first().at(0).value<UdiskDevDef>().uid, QString("{uid-K3C}"));
        QCOMPARE(format.first().at(0).value<UdiskDevDef>().uid, QString("{uid-K3C}"));
    }

    void decoratesDeviceRows()
    {
        CLeftDlg tree;
        QVERIFY(settle(tree));
        QSignalSpy listed(&tree, &CLeftDlg::devicesListed);
        tree.reloadTree();
        QVERIFY(settle(tree));
        QCOMPARE(listed.count(), 1);
        const auto devices = listed.first().at(0).value<QVector<UdiskDevDef>>();
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices.first().name, QString("Alpha"));
        tree.setDeviceDecoration("{uid-K2B}", QIcon(), "online");
        QCOMPARE(tree.model()->item(0)->child(1)->toolTip(), QString("online"));
        QCOMPARE(tree.model()->item(0)->child(0)->toolTip(), QString());
    }

    void serverThatNeverAnswers();
    void serverHeldByALock();

    void shortcutRowsAndClick()
    {
        CUdiskMgr catalogue;
        UdiskDevDef device;
        for (const UdiskDevDef &r : catalogue.loadCatalogue())
            if (r.name == "beta")
                device = r;
        QVERIFY(catalogue.saveShortcut(device, "/NC/", "programs"));
        CLeftDlg tree;
        QVERIFY(settle(tree));
        QStandardItem *group = tree.model()->item(1);
        QCOMPARE(group->text(), QString("快捷方式(1条)"));
        QCOMPARE(group->child(0)->text(), QString("programs"));

        QSignalSpy spy(&tree, &CLeftDlg::dialog_send_a_signal);
        QVERIFY(QMetaObject::invokeMethod(&tree, "on_treeView_clicked",
                                          Q_ARG(QModelIndex, group->child(0)->index())));
        const UdiskDevDef clicked = spy.first().at(0).value<UdiskDevDef>();
        QVERIFY(clicked.isShortcut);
        QCOMPARE(clicked.scPath, QString("/NC/"));
        QCOMPARE(clicked.uid, device.uid);
        QVERIFY(QMetaObject::invokeMethod(&tree, "on_treeView_clicked",
                                          Q_ARG(QModelIndex, group->index())));
        QCOMPARE(spy.count(), 1);
    }
};

namespace {

// The plant database the catalogue is in while it lives.
struct PlantDatabaseSetting
{
    explicit PlantDatabaseSetting(const QString &uri) { qputenv("VELKOR_DATABASE", uri.toUtf8()); }
    ~PlantDatabaseSetting() { qunsetenv("VELKOR_DATABASE"); }
};

} // namespace

// The catalogue is read on its worker: while the plant database does not answer, the tree's
// start-up read and its refreshes wait there and the window goes on (its event loop serves
// what comes, here the server's own socket); the tree redraws once the answer comes.
void TestDeviceTree::serverThatNeverAnswers()
{
    QTcpServer mute; // takes connections and never says a word
    QVERIFY(mute.listen(QHostAddress::LocalHost));
    // libpq would wait for it ten minutes; the test cuts the connection instead.
    const QString uri = QStringLiteral("postgresql://velkor@127.0.0.1:%1/velkor?connect_timeout="
                                       "600&sslmode=disable&gssencmode=disable")
                            .arg(mute.serverPort());
    const PlantDatabaseSetting setting(uri);
    {
        CLeftDlg tree;
        QSignalSpy writable(&tree, &CLeftDlg::catalogueWritable);
        QTRY_VERIFY(mute.hasPendingConnections()); // the read is under way
        QVERIFY(tree.isBusy());
        tree.refreshInBackground(); // the timed refresh piles nothing behind it
        QVERIFY(QMetaObject::invokeMethod(&tree, "on_actionSortDown_triggered"));
        QVERIFY(tree.isBusy());
        QVERIFY(writable.isEmpty());

        QTcpSocket *server = mute.nextPendingConnection();
        server->abort(); // the server goes away
        QVERIFY(settle(tree));
        QCOMPARE(writable.size(), 1);
        QCOMPARE(writable.first().at(0).toBool(), false);
        QVERIFY(!tree.findChild<QLabel *>("plantNotice")->isHidden());
    }
}

// A server that answers late (a lock holds the catalogue's table): the tree waits on its
// worker, then shows what the server holds.
void TestDeviceTree::serverHeldByALock()
{
    PlantServer server;
    QString why;
    const QString uri = server.database(&why);
    QVERIFY2(!uri.isEmpty(), qPrintable(why));
    const PlantDatabaseSetting setting(uri);
    QCOMPARE(CUdiskMgr().addDevice(QString(), "P7Q", "A1", false, false), 0);
    QSqlDatabase db = PlantDatabase::connection(uri, &why);
    QVERIFY2(db.isValid(), qPrintable(why));
    // Watched from outside the locking transaction, whose view of the activity stays put.
    QSqlDatabase admin = PlantDatabase::connection(server.adminUri(), &why);
    QVERIFY2(admin.isValid(), qPrintable(why));
    QSqlQuery lock(db);
    QVERIFY(lock.exec("SELECT current_database()") && lock.next());
    const QString name = lock.value(0).toString();
    QVERIFY(lock.exec("BEGIN"));
    QVERIFY(lock.exec("LOCK TABLE devices IN ACCESS EXCLUSIVE MODE"));
    {
        CLeftDlg tree;
        const auto waitingOnLock = [&admin, &name] {
            QSqlQuery query(admin);
            query.prepare("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = "
                          "'Lock' AND datname = ?");
            query.addBindValue(name);
            return query.exec() && query.next() && query.value(0).toInt() > 0;
        };
        QTRY_VERIFY(waitingOnLock());
        QVERIFY(tree.isBusy());
        QVERIFY(lock.exec("COMMIT"));
        QVERIFY(settle(tree));
        QCOMPARE(deviceLabels(tree).size(), 1);
        QVERIFY(deviceLabels(tree).first().contains("P7Q"));
        QVERIFY(tree.findChild<QLabel *>("plantNotice")->isHidden());
    }
}

QTEST_MAIN(TestDeviceTree)
#include "tst_devicetree.moc"
