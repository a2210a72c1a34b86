#pragma once

#include "catalogue/DevicePage.h"
#include "catalogue/UdiskDevDef.h"
#include "files/CBrowserSession.h"
#include "files/PageHost.h"
#include "link/UploadVerifier.h"

#include <QKeySequence>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <memory>

class CDlgPopSendFiles;
class PageActions;
class PageInfoLine;
class PageConnection;
class PageFileViews;
class PageNavigation;
class PageSessionAnswers;
class PageTransferPanel;
class FileListModel;
class QAbstractItemView;
class QDialog;
class QMenu;
class QKeyEvent;
class QModelIndex;

namespace Ui {
class CFileShow;
}

// The page of one device (or one shortcut to a folder on it): waits for the connection
// check to report the device's address, then shows the device's storage as an icon view
// (the default) or a details view with sortable name, size and date columns, folders first,
// and offers every file operation on it from the tool bar, menus, keys, drops and the
// clipboard. The page is a view over its CBrowserSession, which runs every device exchange
// on a worker. The page owns its parts and lends each only what it needs (PageHost and the
// parts it works with): PageConnection finds the device, PageTransferPanel runs the batches
// through the popup, PageActions does what the menus and the tool bar offer, PageNavigation
// moves between folders, PageSessionAnswers shows the session's answers, PageKeys maps the
// keys, PageInfoLine says what happened. The file list is a FileListModel shown by both views.
// While an exchange or a batch runs, the page refuses navigation, writes, menus, keys and drops,
// and says why on its information line. The information line describes the folder shown: a listing
// clears it, a batch leaves its summary there.
//
// Keys: F5 refresh, F2 rename, Enter open, Delete, Backspace and Alt+Up up,
// Alt+Left/Right back and forward, Ctrl+L a typed path, Ctrl+V paste, Ctrl+1/Ctrl+2 the views.
// Those of windowKeys() the main window passes to the page in front from wherever the focus is.
//
// Order guarantees: treeReloadRequested() is emitted only after the shortcut file has been
// written (or failed to be); ReportStatus() from the popup arrives after the batch's last
// file has been closed.
class CFileShow : public QWidget, public DevicePage, public PageHost
{
    Q_OBJECT
public:
    explicit CFileShow(QWidget *parent = nullptr);
    ~CFileShow() override;

    // Called once, right after construction: takes the record, reads the page's sort
    // settings and starts the connection check.
    void setDevice(const UdiskDevDef &record);
    bool openShortcut(const UdiskDevDef &record) override;

    const UdiskDevDef &device() const override { return m_dev; }
    // The catalogue renamed the device.
    void setDeviceName(const QString &name);
    QString deviceAddress() const override;
    bool isConnected() const;
    // The page lists another device than its own, read-only, at the user's choice after a
    // mismatch: its U-code, else empty.
    QString viewedOtherDevice() const;
    // A batch transfer runs (or waits for its mode step).
    bool isBusy() const;
    // A device exchange of the page runs or waits.
    bool isExchanging() const;
    QString currentPath() const;
    FileListModel *model() const { return m_model; }
    // The view in use: the icon view or the details view.
    QAbstractItemView *activeView() const;
    // Puts the keyboard focus in the view in use (the page was just opened or chosen).
    void focusFiles();
    // The page's keys that mean the same wherever the focus is in the window (F5, Ctrl+L,
    // Ctrl+1/2, Alt+arrows); the others (Enter, Delete, F2, ...) belong to the widget in focus.
    static QList<QKeySequence> windowKeys();
    // Does what one of the page's keys does; false when the page has no such key.
    bool runKey(const QKeySequence &key);
    bool showsDetails() const;
    void setShowsDetails(bool details);
    // What the information line says now, as plain text.
    QString infoText() const;
    // A batch runs or waits its turn: closing the page would stop it.
    bool hasRunningWork() const;
    // Stops the batch (its files are journalled as cancelled) and drops those waiting.
    void stopWork();
    // Another part of the client changed the device (a sync cycle): the folder shown is
    // listed again as soon as the page is idle.
    void deviceChangedElsewhere();

    CDlgPopSendFiles *popup() const;
    CBrowserSession *session() const { return m_session; }

    // Lists a device folder and moves there when that succeeds; when not connected, starts
    // the connection check instead.
    void listDirectory(const QString &path);
    void simulateReplug();
    // Uploads local files into deviceFolder through the batch popup as soon as the page is
    // connected and idle; batches asked for meanwhile wait their turn. Files sent to a device
    // this way are few and must be right: each is read back and checked by content.
    void sendFiles(const QStringList &files, const QString &deviceFolder);
    // How the page's own batches are checked after upload ("上传后校验"; by size unless the
    // user chose otherwise, kept in the settings).
    UploadVerifier::Mode verifyMode() const override { return m_verifyMode; }
    void setVerifyMode(UploadVerifier::Mode mode) override;
    // The program library "添加到程序库" adds to (this PC's own unless set).
    void setLibraryFolder(const QString &folder);

signals:
    // The main window reloads its device tree (a shortcut was added).
    void treeReloadRequested();
    // A batch of this page began or ended; the fleet prober leaves the device alone meanwhile.
    void transferringChanged(bool transferring);
    // "编辑" and "与本地文件比较…" of one device file: the main window's tools serve them.
    void editRequested(const QString &ip, const QString &deviceCode, const QString &devicePath);
    void compareRequested(const QString &ip, const QString &deviceCode, const QString &devicePath);

    // "添加到程序库" of a device file ended; text is what the information line says.
    void libraryAddFinished(bool ok, const QString &text);

public slots:
    void RecvFindIpRet(int unused, const QString &address);
    void ReportStatus(int code, int kind);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Seams: tests answer dialogs and menus here instead of running them modally.
    int runDialog(QDialog &dialog) override;
    QAction *runMenu(QMenu &menu, const QPoint &globalPos) override;
    void openLocalFolder(const QString &path) override;

private slots:
    void on_listView_doubleClicked(const QModelIndex &index);
    void on_listView_clicked(const QModelIndex &index);
    void on_listView_customContextMenuRequested(const QPoint &pos);
    void on_homeButton_clicked();
    void on_upButton_clicked();
    void on_restartButton_clicked();

private:
    // What the parts ask of the page.
    QWidget *pageWidget() override { return this; }
    void setDeviceAddress(const QString &ip) override { m_dev.ip = ip; }
    bool ready() const override;
    bool readyOrExplain() override;
    bool writableOrExplain() override;
    int wantedMode() const override;
    void keepAcrossListing(const QString &text) override;
    void catalogueChanged() override;
    void libraryAddEnded(bool ok, const QString &text) override;
    void toolRequested(bool compare, const QString &devicePath) override;

    void setupViews();
    void setupActions();
    void runCommand(int command);
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<Ui::CFileShow> m_ui;
    UdiskDevDef m_dev;
    CBrowserSession *m_session;
    FileListModel *m_model = nullptr;
    std::unique_ptr<PageFileViews> m_views;
    PageInfoLine *m_infoLine = nullptr;
    PageTransferPanel *m_transferPanel = nullptr;
    PageConnection *m_connection = nullptr;
    PageActions *m_actions = nullptr;
    std::unique_ptr<PageNavigation> m_navigation;
    PageSessionAnswers *m_answers = nullptr;
    UploadVerifier::Mode m_verifyMode = UploadVerifier::Mode::Size;
};
