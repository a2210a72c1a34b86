#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QHash>
#include <QVector>
#include <QWidget>
#include <memory>

class ExchangeQueue;

class QIcon;
class QMdiArea;
class QMdiSubWindow;
class QStandardItem;
class QStandardItemModel;

namespace Ui {
class CLeftDlg;
}

// The device tree: a device group and a shortcut group, rebuilt from the catalogue after
// every change, with its display menu and a context menu per row. What needs a device or
// another window (properties, CF format, online state) it asks for by signal; the main
// window serves it.
class CLeftDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CLeftDlg(QWidget *parent = nullptr);
    ~CLeftDlg() override;

    void setPageArea(QMdiArea *area) { m_pageArea = area; }
    // Offers "刷新在线状态" on device rows (probeRequested) once someone shows online state.
    void setProbeOffered(bool offered) { m_probeOffered = offered; }
    // Decorates the row of the device with this uid (an online-state overlay, say); found by
    // uid at once, so that a fleet of hundreds can be redrawn device by device.
    void setDeviceDecoration(const QString &uid, const QIcon &icon, const QString &toolTip);
    void reloadTree();
    // Rebuilds the tree only when the catalogue changed since it was built.
    void refreshTree();
    // The same with the catalogue read on a worker: with the plant database, devices that
    // other PCs add show up on a timer and when the window is activated, and a server that is
    // slow to answer holds no one but the worker.
    void refreshInBackground();
    // The open page of a record's device. With close set the page is closed (and so
    // deleted), and nullptr returned, unless it refused to close (work the user kept).
    QMdiSubWindow *findOpenPage(const UdiskDevDef &record, bool close);
    // Makes the device's row the current one, as the page in front changes.
    void selectDevice(const QString &uid);

    QStandardItemModel *model() const { return m_model; }

signals:
    void dialog_send_a_signal(UdiskDevDef data, bool isResetTab);
    // After every reload, with the listed devices in tree order.
    void devicesListed(const QVector<UdiskDevDef> &devices);
    // After every read: whether the catalogue takes changes, and why not when it does not.
    void catalogueWritable(bool writable, const QString &why);
    // "属性" of a device or shortcut row.
    void propertiesRequested(const UdiskDevDef &record);
    // "格式化CF卡", after the device's open page was closed.
    void formatRequested(const UdiskDevDef &record);
    // "刷新在线状态".
    void probeRequested(const QString &uid);

private slots:
    void on_treeView_clicked(const QModelIndex &index);
    void on_treeView_customContextMenuRequested(const QPoint &pos);
    void on_actionSortUp_triggered();
    void on_actionSortDown_triggered();
    void on_actionSortByName_triggered();
    void on_actionSortByDate_triggered();
    void on_actionHideUID_triggered();
    void on_actionRename_triggered();
    void on_actionDelete_triggered();
    void on_actionInfo_triggered();
    void on_actionCf_format_triggered();
    void on_actionManuclose_triggered();
    void on_actionRenameSc_triggered();
    void on_actionDelSc_triggered();

private:
    struct DisplaySettings
    {
        int sortDir = 0;
        int sortMode = 0;
        int hideUid = 0;
    };

    void buildDisplayMenu();
    void loadDisplaySettings();
    void storeDisplaySettings();
    void setDisplayValue(int DisplaySettings::*field, int value);
    void syncMenuChecks();
    bool currentRecord(UdiskDevDef *record) const;
    // Runs the rename dialog; true with a trimmed, non-empty name that differs from oldName.
    bool askNewName(const QString &title, const QString &oldName, QString *newName);
    QList<UdiskDevDef> sortedDevices(QList<UdiskDevDef> devices) const;
    void buildTree(const QList<UdiskDevDef> &devices, const QList<UdiskDevDef> &shortcuts);
    void showStoreState(bool readOnly, bool replaced);
    struct CatalogueRead;
    static CatalogueRead readCatalogue();
    void showCatalogue(const CatalogueRead &read);

    std::unique_ptr<Ui::CLeftDlg> m_ui;
    QStandardItemModel *m_model = nullptr;
    QHash<QString, QStandardItem *> m_deviceRows; // by uid, rebuilt with the tree
    QMdiArea *m_pageArea = nullptr;
    bool m_probeOffered = false;
    DisplaySettings m_display;
    // What the tree was built from, to tell a refresh that changes nothing.
    QStringList m_builtFrom;
    ExchangeQueue *m_reader = nullptr;
};
