#include "catalogue/CDlgRename.h"
#include "catalogue/CLeftDlg.h"
#include "catalogue/CUdiskMgr.h"
#include "platform/MessageBox.h"
#include "platform/RegistrySettings.h"
#include "support/FullDisk.h"
#include "support/TestSettings.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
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

    static void invoke(CLeftDlg &tree, const char *slot)
    {
        QVERIFY(QMetaObject::invokeMethod(&tree, slot));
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
        invoke(tree, "on_actionSortByDate_triggered");
        QCOMPARE(deviceLabels(tree).join(','), QString("beta[K2B],Alpha[10.0.0.7:K3C],gamma[K4D]"));
        invoke(tree, "on_actionSortDown_triggered");
        QCOMPARE(deviceLabels(tree).join(','), QString("gamma[K4D],Alpha[10.0.0.7:K3C],beta[K2B]"));
        QSettings settings;
        QCOMPARE(settings.value("dev_sort_mode").toInt(), 1);
        QCOMPARE(settings.value("dev_sort_dir").toInt(), 1);

        // The panel reads its settings back when it is built again.
        CLeftDlg again;
        QCOMPARE(deviceLabels(again).first(), QString("gamma[K4D]"));
    }

    void choosingTheCurrentValueWritesNothing()
    {
        CLeftDlg tree;
        invoke(tree, "on_actionSortUp_triggered");
        QVERIFY(!QSettings().contains("dev_sort_dir"));
        invoke(tree, "on_actionSortDown_triggered");
        QVERIFY(QSettings().contains("dev_sort_dir"));
    }

    void hidesUcodes()
    {
        CLeftDlg tree;
        invoke(tree, "on_actionHideUID_triggered");
        QCOMPARE(deviceLabels(tree), QStringList({"Alpha", "beta", "gamma"}));
        QCOMPARE(QSettings().value("dev_hide_uid").toInt(), 1);
        invoke(tree, "on_actionHideUID_triggered");
        QCOMPARE(deviceLabels(tree).first(), QString("Alpha[10.0.0.7:K3C]"));
    }

    void renameReloadsAndRetitles()
    {
        CLeftDlg tree;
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
        selectDevice(tree, 0);
        MessageBox::setNextAnswer(QMessageBox::No);
        invoke(tree, "on_actionDelete_triggered");
        QCOMPARE(deviceLabels(tree).size(), 3);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        invoke(tree, "on_actionDelete_triggered");
        QCOMPARE(deviceLabels(tree), QStringList({"beta[K2B]", "gamma[K4D]"}));
        QCOMPARE(tree.model()->item(0)->text(), QString("无线设备(2台)"));
    }

    // A rename or removal the settings file refuses says so and changes nothing.
    void refusedWritesSaySo()
    {
        CLeftDlg tree;
        const QStringList before = deviceLabels(tree);
        MessageBox::setAutoAnswer(true);
        selectDevice(tree, 0);
        CDlgRename::setNextAnswer("zeta");
        {
            FullDisk full;
            invoke(tree, "on_actionRename_triggered");
        }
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
        QCOMPARE(deviceLabels(tree), before);
    }

    // What needs a device or another window the tree asks for; it runs no dialog of its own.
    void asksForPropertiesAndFormat()
    {
        CLeftDlg tree;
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
        QSignalSpy listed(&tree, &CLeftDlg::devicesListed);
        tree.reloadTree();
        QCOMPARE(listed.count(), 1);
        const auto devices = listed.first().at(0).value<QVector<UdiskDevDef>>();
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices.first().name, QString("Alpha"));
        tree.setDeviceDecoration("{uid-K2B}", QIcon(), "online");
        QCOMPARE(tree.model()->item(0)->child(1)->toolTip(), QString("online"));
        QCOMPARE(tree.model()->item(0)->child(0)->toolTip(), QString());
    }

    void shortcutRowsAndClick()
    {
        CUdiskMgr catalogue;
        UdiskDevDef device;
        for (const UdiskDevDef &r : catalogue.loadCatalogue())
            if (r.name == "beta")
                device = r;
        QVERIFY(catalogue.saveShortcut(device, "/NC/", "programs"));
        CLeftDlg tree;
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

QTEST_MAIN(TestDeviceTree)
#include "tst_devicetree.moc"
