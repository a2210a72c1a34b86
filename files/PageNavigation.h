#pragma once

#include <QString>

class CBrowserSession;
class PageConnection;
class PageFileViews;
class PageHost;
class PageTransferPanel;
class QModelIndex;

namespace Ui {
class CFileShow;
}

// Where a device page goes: into a folder, up, home, back and forward through the session's
// history, to a typed path, and, once the device is found, to the folder that waited for it (a
// shortcut's, with the root as the fallback when its first listing fails). Each step the user
// asks for is refused, with the reason on the information line, while the page is busy.
class PageNavigation
{
public:
    struct Parts
    {
        Ui::CFileShow &ui;
        CBrowserSession *session;
        const PageFileViews &views;
        PageTransferPanel &transferPanel;
        PageConnection &connection;
    };

    PageNavigation(PageHost &host, const Parts &parts);

    // A folder is opened, a file downloaded (and opened, as the panel says).
    void enter(const QModelIndex &index);
    void openCurrent();
    void up();
    void back();
    void forward();
    void home();
    void refresh();
    // The root, without asking whether the page is ready.
    void goHome();
    void showTypedPath();
    void takeTypedPath();
    void dropTypedPath();
    // Lists a device folder and moves there when that succeeds; when not connected, starts
    // the connection check instead and lists it once the device is found.
    void listDirectory(const QString &path);
    // The device was found: lists the folder that waited for it (the root at first).
    void deviceFound();
    void listed();
    // A failed first listing of a shortcut's folder falls back to the root.
    void listFailed();

private:
    PageHost &m_host;
    Ui::CFileShow &m_ui;
    CBrowserSession *m_session;
    const PageFileViews &m_views;
    PageTransferPanel &m_transferPanel;
    PageConnection &m_connection;
    bool m_firstConnect = true;
    // A shortcut's folder asked for before the device was found, listed once it is.
    QString m_waitingPath;
    // The first listing of a shortcut's folder falls back to the root when it fails.
    bool m_rootIfListingFails = false;
};
