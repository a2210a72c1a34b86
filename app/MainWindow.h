#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class CDlgJournal;
class CDlgLibrary;
class CDlgSendTo;
class CFileShow;
class CLeftDlg;
class QBroDlg;
class FileToolsService;
class FleetMonitor;
class QDialog;
class QMdiArea;
class QMdiSubWindow;

namespace Ui {
class MainWindow;
}

// The single top-level window: the device tree on the left, one tab per opened device page
// on the right, and the menus that start the dialogs.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Rebuilds the device tree from the catalogue.
    void reloadDeviceTree();

    CLeftDlg *deviceTree() const { return m_tree; }
    QMdiArea *pageArea() const { return m_mdiArea; }
    FleetMonitor *fleetMonitor() const { return m_fleet; }
    // "编辑" and "与本地文件比较…" of the pages, and the copies a crash left behind.
    FileToolsService *fileTools() const { return m_fileTools; }

    // "发送到设备": checks the files and folders, asks for the device and folder, then
    // opens or activates that device's page and uploads them there, one batch per local
    // folder. While the chooser is open, further files join it.
    void sendFiles(const QStringList &files);

    // The sync monitor and the transfer journal windows, while they are open.
    QBroDlg *syncMonitor() const;
    CDlgJournal *journalWindow() const;
    CDlgLibrary *libraryWindow() const;
    // The open device pages, in the order their tabs were opened.
    QList<CFileShow *> pages() const;
    // The page whose tab is in front (also while the focus is outside the pages), if any.
    CFileShow *frontPage() const;

public slots:
    // isReset false: open or activate the record's page; true: only retitle an open page.
    void mainwindow_receive_a_signal(UdiskDevDef record, bool isReset);
    void RecvRefreshDevList(int);
    // A message of the single-instance channel: a send request opens the chooser; any other
    // text (activation) is left to the application.
    void handleInstanceMessage(const QString &message);

private slots:
    void on_action_U_triggered();
    void on_action_6_triggered();
    void on_action_5_triggered();
    void on_actionJournal_triggered();
    void on_actionLibrary_triggered();
    void on_action_8_triggered();
    void on_action_9_triggered();
    void on_actionSettings_triggered();
    void on_action_2_triggered();

protected:
    // Seam: tests answer dialogs here instead of running them modally.
    virtual int runDialog(QDialog &dialog);
    // Asks whether the work listed may be stopped; true for 停止并关闭.
    virtual bool confirmStop(const QStringList &work);
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMdiSubWindow *findPage(const UdiskDevDef &record) const;
    QMdiSubWindow *openPage(const UdiskDevDef &record);
    void pauseProbesWhileTransferring(CFileShow *page, const QString &uid);
    // Tab titles (the device's name; with its U-code while another open page has the same
    // name) and tab tool tips (the full identity).
    void updatePageTitles();
    void onPageActivated(QMdiSubWindow *window);
    void refreshPagesOf(const QString &uid);
    void addPageKeys();
    // Brings an open tool window to the front; false when there is none.
    static bool raiseOpen(QWidget *window);

    std::unique_ptr<Ui::MainWindow> m_ui;
    CLeftDlg *m_tree = nullptr;
    FleetMonitor *m_fleet = nullptr;
    FileToolsService *m_fileTools = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    QPointer<QBroDlg> m_syncMonitor;
    QPointer<CDlgJournal> m_journal;
    QPointer<CDlgLibrary> m_library;
    // Set once the window has agreed to close: closing the pages then asks nothing more.
    bool m_closing = false;
    QPointer<CDlgSendTo> m_sendChooser; // while one is open
    QStringList m_filesAwaitingTree;    // to send once the tree has read the catalogue
};
