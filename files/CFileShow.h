#pragma once

#include "catalogue/DevicePage.h"
#include "catalogue/UdiskDevDef.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class CDlgPopSendFiles;
class QDialog;
class QMenu;
class QKeyEvent;
class QModelIndex;
class QStandardItemModel;
struct ItemDef;

namespace Ui {
class CFileShow;
}

// The page of one device (or one shortcut to a folder on it): waits for the connection
// check to report the device's address, then shows the device's storage as an icon view
// and runs every file operation on it. Listings and the other single commands run on the
// GUI thread; uploads and downloads go through the batch popup.
//
// Order guarantees: treeReloadRequested() is emitted only after the shortcut file has been
// written (or failed to be); ReportStatus() from the popup arrives after the batch's last
// file has been closed.
class CFileShow : public QWidget, public DevicePage
{
    Q_OBJECT
public:
    explicit CFileShow(QWidget *parent = nullptr);
    ~CFileShow() override;

    // Called once, right after construction: takes the record, reads the page's sort
    // settings and starts the connection check.
    void setDevice(const UdiskDevDef &record);
    bool openShortcut(const UdiskDevDef &record) override;

    const UdiskDevDef &device() const { return m_dev; }
    QString deviceAddress() const { return m_address; }
    bool isConnected() const { return m_connected; }
    bool isBusy() const { return m_busy; }
    QString currentPath() const;
    QStandardItemModel *model() const { return m_model; }
    CDlgPopSendFiles *popup() const { return m_popup; }

    // 0 listed; -1 not connected (the check is restarted); -2 device error (shown);
    // -3 time-out or not sent (shown, the check is restarted). The view keeps its old
    // rows on failure.
    int listDirectory(const QString &path);
    // Puts the device into the U-disk mode a write needs; false when that failed (shown).
    bool applyUdiskMode();
    void simulateReplug();
    // Uploads local files of one folder into deviceFolder through the batch popup as soon as
    // the page is connected and idle; batches asked for meanwhile wait their turn.
    void sendFiles(const QStringList &files, const QString &deviceFolder);

signals:
    // The main window reloads its device tree (a shortcut was added).
    void treeReloadRequested();

public slots:
    void RecvFindIpRet(int unused, const QString &address);
    void ReportStatus(int code, int kind);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Seams: tests answer dialogs and menus here instead of running them modally.
    virtual int runDialog(QDialog &dialog);
    virtual QAction *runMenu(QMenu &menu, const QPoint &globalPos);
    virtual void openLocalFolder(const QString &path);

private slots:
    void on_listView_doubleClicked(const QModelIndex &index);
    void on_listView_clicked(const QModelIndex &index);
    void on_listView_customContextMenuRequested(const QPoint &pos);
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_9_clicked();
    void on_actionFileDownload_triggered();
    void on_actionDownopen_triggered();
    void on_actionPaste_triggered();
    void on_actionFileDelete_triggered();
    void on_actionReName_triggered();
    void on_actionAddFolder_triggered();
    void on_actionFileInfo_triggered();
    void on_actionThisDevProperty_triggered();
    void on_actionOpendownLoadDir_triggered();
    void on_actionSortByName_triggered();
    void on_actionSortByDate_triggered();
    void on_actionSortUp_triggered();
    void on_actionSortDown_triggered();
    // The popup names the files a batch could not move just before it reports the end.
    void RecvFailures(int kind, const QStringList &lines);

private:
    bool ready() const { return m_connected && !m_busy; }
    static ItemDef itemOf(const QModelIndex &index);
    // currentPath + name, with "/" after a folder's name.
    QString devicePathOf(const ItemDef &item) const;
    // The records of the selected rows, in selection order, rows without one left out.
    QList<ItemDef> selectedItems() const;
    void startDownload();
    void uploadPending();
    void chooseSort(bool CFileShow::*field, const char *key, bool value);
    bool handleKey(QKeyEvent *event);
    void openPropertyDialog();
    void showBatchFailures(const QStringList &lines);
    void startNextSend();

    std::unique_ptr<Ui::CFileShow> m_ui;
    UdiskDevDef m_dev;
    QString m_address;
    bool m_connected = false;
    bool m_busy = false;
    bool m_firstConnect = true;
    QStringList m_pathStack{QStringLiteral("/")};
    bool m_sortByName = false;
    bool m_sortAscending = true;
    QString m_downloadDir;
    bool m_openAfterDownload = false;
    QStringList m_pendingFiles;
    QStringList m_failedLines;
    QList<QPair<QStringList, QString>> m_sendQueue; // files, device folder
    QStandardItemModel *m_model = nullptr;
    CDlgPopSendFiles *m_popup = nullptr;
};
