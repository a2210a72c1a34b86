/*
 * Turns the page's navigation requests into session calls, first asking the host whether the page
 * is ready; the host explains any refusal itself. Folders are opened through the session, and
 * files are downloaded through the transfer panel. A path asked for before the device is connected
 * waits in m_waitingPath until deviceFound() lists it. The first such listing of a non-root folder
 * sets m_rootIfListingFails, which listed() clears and listFailed() turns into a move to the root.
 */
#include "files/PageNavigation.h"

#include "files/CBrowserSession.h"
#include "files/PageConnection.h"
#include "files/PageFileViews.h"
#include "files/PageHost.h"
#include "files/PageTransferPanel.h"
#include "ui_CFileShow.h"

#include <QAbstractItemView>
#include <QLineEdit>

PageNavigation::PageNavigation(PageHost &host, const Parts &parts)
    : m_host(host), m_ui(parts.ui), m_session(parts.session), m_views(parts.views),
      m_transferPanel(parts.transferPanel), m_connection(parts.connection)
{}

void PageNavigation::enter(const QModelIndex &index)
{
    if (!index.isValid() || !m_host.readyOrExplain())
        return;
    // A file row is not downloaded on its own: the panel takes the views' whole selection.
    const ItemDef item = PageFileViews::itemOf(index);
    if (item.isDir)
        m_session->openFolder(item);
    else
        m_transferPanel.download(m_transferPanel.opensAfterDownload());
}

void PageNavigation::openCurrent()
{
    const QModelIndex index = m_views.currentRow();
    if (index.isValid())
        enter(index);
}

void PageNavigation::up()
{
    if (m_host.readyOrExplain())
        m_session->goUp();
}

void PageNavigation::back()
{
    if (m_host.readyOrExplain())
        m_session->goBack();
}

void PageNavigation::forward()
{
    if (m_host.readyOrExplain())
        m_session->goForward();
}

void PageNavigation::home()
{
    if (m_host.readyOrExplain())
        goHome();
}

void PageNavigation::refresh()
{
    if (m_host.readyOrExplain())
        m_session->refresh();
}

// Skips the ready check, so deviceFound() and listFailed() can call it directly.
void PageNavigation::goHome()
{
    m_transferPanel.dismiss();
    m_session->goHome();
}

void PageNavigation::showTypedPath()
{
    if (!m_host.readyOrExplain())
        return;
    m_ui.lineEditPath->setText(m_session->currentPath());
    m_ui.lineEditPath->show();
    // The path is selected so that typing replaces it.
    m_ui.lineEditPath->selectAll();
    m_ui.lineEditPath->setFocus();
}

void PageNavigation::takeTypedPath()
{
    QString path = m_ui.lineEditPath->text().trimmed();
    // The editor closes and the focus returns to the active view before the ready check, so an
    // empty or refused path still closes the editor.
    m_ui.lineEditPath->hide();
    m_views.active()->setFocus();
    if (path.isEmpty() || !m_host.readyOrExplain())
        return;
    // Typed the way Windows writes paths, or without the leading "/".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For example, "music\\a" becomes "music/a" and then "/music/a".
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    m_session->openPath(path);
}

void PageNavigation::dropTypedPath()
{
    m_ui.lineEditPath->hide();
    m_views.active()->setFocus();
}

void PageNavigation::listDirectory(const QString &path)
{
    if (!m_session->isConnected()) {
        // Only the last path waits; a newer request replaces an earlier one.
        m_waitingPath = path;
        m_connection.checkAgain();
        return;
    }
    m_session->openPath(path);
}

void PageNavigation::deviceFound()
{
    const QString waiting = m_waitingPath;
    m_waitingPath.clear();
    if (m_firstConnect) {
        m_firstConnect = false;
        // A page opened from a shortcut shows the shortcut's folder, not the root; the root
        // is the fallback when that folder cannot be listed.
        if (waiting.isEmpty() || waiting == QLatin1String("/")) {
            goHome();
        } else {
            m_rootIfListingFails = true;
            m_session->openPath(waiting);
        }
    } else if (!waiting.isEmpty()) {
        m_session->openPath(waiting);
    }
}

void PageNavigation::listed()
{
    m_rootIfListingFails = false;
}

void PageNavigation::listFailed()
{
    // The fallback runs only while the session is still connected. Otherwise the flag stays set
    // until the next listing ends.
    if (m_rootIfListingFails && m_session->isConnected()) {
        m_rootIfListingFails = false;
        goHome();
    }
}
