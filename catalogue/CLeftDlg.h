#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QHash>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class CUdiskMgr;
class DatabaseWorker;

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
// window serves it. Every read and change of the catalogue is a job of the catalogue's
// database worker: the tree redraws on the answer and never waits on the store.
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
    // Reads the catalogue again and rebuilds the tree from it.
    void reloadTree();
    // Reads the catalogue unless a read is on its way, and rebuilds the tree only when it
    // changed: with the plant database, devices that other PCs add show up on a timer and
    // when the window is activated, and a server slow to answer holds no one but the worker.
    void refreshInBackground();
    // Changes the catalogue on the worker; on success reads it again and calls changed(), else
    // says failure in a box.
    void changeCatalogue(std::function<bool(CUdiskMgr &)> change, const QString &failure,
                         std::function<void()> changed = {});
    // Whether a read or change of this tree waits for its answer.
    bool isBusy() const { return m_jobs > 0; }
    // The devices of the last read, in tree order; whether a read has answered yet.
    QList<UdiskDevDef> devices() const { return m_shownDevices; }
    bool hasRead() const { return m_hasRead; }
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
    // After every read's answer, whether or not it changed the tree.
    void catalogueShown();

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
    // key: what is renamed (a device's uid, a shortcut's file); a name typed for it that
    // could not be stored is offered again instead of the old one.
    bool askNewName(const QString &title, const QString &oldName, const QString &key,
                    QString *newName);
    QList<UdiskDevDef> sortedDevices(QList<UdiskDevDef> devices) const;
    void buildTree(const QList<UdiskDevDef> &devices, const QList<UdiskDevDef> &shortcuts);
    void showStoreState(bool readOnly, bool replaced);
    struct CatalogueRead
    {
        QList<UdiskDevDef> devices;
        QList<UdiskDevDef> shortcuts;
        bool readOnly = false;
        bool replaced = false;
    };
    static CatalogueRead readCatalogue();
    void postRead();
    void showCatalogue(const CatalogueRead &read);
    // The catalogue's worker, and a job on it that counts towards isBusy().
    static DatabaseWorker *worker();
    template<typename Work, typename Done> void post(Work work, Done done);

    std::unique_ptr<Ui::CLeftDlg> m_ui;
    QStandardItemModel *m_model = nullptr;
    QHash<QString, QStandardItem *> m_deviceRows; // by uid, rebuilt with the tree
    QMdiArea *m_pageArea = nullptr;
    bool m_probeOffered = false;
    DisplaySettings m_display;
    // What the tree was built from, to tell a refresh that changes nothing.
    QStringList m_builtFrom;
    CatalogueRead m_lastRead; // redrawn as the display settings change
    QString m_renameKey;      // the last rename asked for, and the name typed, until stored
    QString m_renameTyped;
    QList<UdiskDevDef> m_shownDevices;
    int m_jobs = 0;  // posted, not answered
    int m_reads = 0; // of those, reads
    bool m_hasRead = false;
};
