#pragma once

#include "catalogue/CUdiskMgr.h"
#include "catalogue/DevicePage.h"
#include "catalogue/UdiskDevDef.h"
#include "files/CBrowserSession.h"
#include "link/BroadCastFindDevRetDef.h"
#include "link/UploadVerifier.h"

#include <QKeySequence>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <memory>

class CDlgPopSendFiles;
class MachineCopyCollector;
class CatalogueWriter;
class CPageTransfers;
class FileListModel;
class LibraryStateColumn;
class QAbstractItemView;
class QTimer;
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
// on a worker; transfers go through the batch popup. While an exchange or a batch runs, the
// page refuses navigation, writes, menus, keys and drops, and says why on its information
// line. The information line describes the folder shown: a listing clears it, a batch leaves
// its summary there.
//
// Keys: F5 refresh, F2 rename, Enter open, Delete, Backspace and Alt+Up up,
// Alt+Left/Right back and forward, Ctrl+L a typed path, Ctrl+V paste, Ctrl+1/Ctrl+2 the views.
// Those of windowKeys() the main window passes to the page in front from wherever the focus is.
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
    // The catalogue renamed the device.
    void setDeviceName(const QString &name);
    QString deviceAddress() const;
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

    CDlgPopSendFiles *popup() const { return m_popup; }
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
    UploadVerifier::Mode verifyMode() const { return m_verifyMode; }
    void setVerifyMode(UploadVerifier::Mode mode);
    // The program library "添加到程序库" adds to (this PC's own unless set).
    void setLibraryFolder(const QString &folder) { m_libraryFolder = folder; }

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
    virtual int runDialog(QDialog &dialog);
    virtual QAction *runMenu(QMenu &menu, const QPoint &globalPos);
    virtual void openLocalFolder(const QString &path);

private slots:
    void on_listView_doubleClicked(const QModelIndex &index);
    void on_listView_clicked(const QModelIndex &index);
    void describe(const QModelIndex &index);
    QString deleteQuestion(const QList<ItemDef> &items) const;
    void on_listView_customContextMenuRequested(const QPoint &pos);
    void on_addShortcutButton_clicked();
    void on_homeButton_clicked();
    void on_upButton_clicked();
    void on_uploadButton_clicked();
    void on_deviceSettingsButton_clicked();
    void on_firmwareButton_clicked();
    void on_restartButton_clicked();
    void on_refreshButton_clicked();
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
    void on_actionOrigin_triggered();
    void on_actionAddToLibrary_triggered();
    void on_actionEdit_triggered();
    void on_actionCompare_triggered();
    void on_actionVerifyNone_triggered();
    void on_actionVerifySize_triggered();
    void on_actionVerifyContent_triggered();

private:
    bool ready() const;
    // ready(), and when the page is busy, the reason on the information line.
    bool readyOrExplain();
    // The same, and not another device's files viewed read-only.
    bool writableOrExplain();
    // The choices the connection strip offers after a mismatch: confirmed here, the
    // catalogue changed on its writer's worker.
    void readdress(const BroadCastFindDevRetDef &found);
    void addOther(const BroadCastFindDevRetDef &other);
    void browseOther(const BroadCastFindDevRetDef &other);
    void onCatalogueChanged(CUdiskMgr::Change change, const CatalogueStore::NewDevice &device);
    void setInfo(const QString &html);
    void setInfoPlain(const QString &text, const char *color = nullptr);
    void onWaitingLong();
    void goBack();
    void goForward();
    void openCurrent();
    void showTypedPath();
    void takeTypedPath();
    void setupViews();
    void setupActions();
    QModelIndex currentRow() const;
    struct KeyBinding
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        void (CFileShow::*run)(); // explains on the information line when it is refused
        bool windowWide;
    };
    static const QVector<KeyBinding> &keyTable();
    void showIcons();
    void showDetails();
    enum class Info { Plain, Waiting, Silent };
    // The U-disk mode a write asks for first, or -1 when the device kind needs none.
    int wantedMode() const;
    static ItemDef itemOf(const QModelIndex &index);
    // The records of the selected rows, in selection order, rows without one left out.
    QList<ItemDef> selectedItems() const;
    int selectedCount() const;
    // The one file selected, when the page is ready and the selection is exactly one file.
    bool oneSelectedFile(ItemDef *file) const;
    void startDownload(bool openAfter);
    void uploadFiles(const QStringList &files);
    void chooseSort(CSortKeys::Key key, bool value);
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void openPropertyDialog();
    void startNextSend();
    void goHome();

    void showListing();
    void onListFailed(const Result &result);
    void onWritten(const CBrowserSession::WriteResult &result);
    // A silent device said on its own page, never in a box.
    void showSilent();
    void onReplugged(bool forced, const Result &result);
    void onExchanging(bool running);

    std::unique_ptr<Ui::CFileShow> m_ui;
    UdiskDevDef m_dev;
    CBrowserSession *m_session;
    CatalogueWriter *m_writer;
    QString m_otherCode; // the device listed read-only instead of the page's own
    bool m_firstConnect = true;
    // A shortcut's folder asked for before the device was found, listed once it is.
    QString m_waitingPath;
    // The first listing of a shortcut's folder falls back to the root when it fails.
    bool m_rootIfListingFails = false;
    FileListModel *m_model = nullptr;
    LibraryStateColumn *m_libraryColumn = nullptr; // the details view's 程序库 column
    CDlgPopSendFiles *m_popup = nullptr;
    CPageTransfers *m_transfers = nullptr;
    QTimer *m_waitingTimer = nullptr;
    // The summary of the batch whose end triggered the next listing: shown once it is in.
    QString m_pendingInfo;
    // A sync cycle changed the device while the page was busy.
    bool m_stale = false;
    // A listing the user did not ask for: its failure goes to the information line.
    bool m_quietListing = false;
    // The folder of the listing shown, and whether a change of the current row describes it
    // on the information line (not while a listing puts its row back under a batch summary).
    QString m_shownPath;
    // The device path of the last rename and the name typed, kept while that rename failed.
    QPair<QString, QString> m_renameTry;
    bool m_describeCurrent = true;
    Info m_info = Info::Plain;
    UploadVerifier::Mode m_verifyMode = UploadVerifier::Mode::Size;
    MachineCopyCollector *m_collector = nullptr;
    QString m_libraryFolder;
};
