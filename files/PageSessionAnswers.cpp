/*
 * Answers the session's signals for one page. listed, listFailed, written, replugged and
 * busyChanged arrive through the connections made in the constructor and update the model, the
 * views, the information line, the navigation and the transfer panel. Three fields link the calls.
 * m_stale records a change made elsewhere while the page was not ready, and that change is listed
 * once an exchange or a batch ends. m_quietListing sends the failure of such an unasked-for
 * listing to the information line. m_pendingInfo carries a batch summary across the next listing.
 */
#include "files/PageSessionAnswers.h"

#include "catalogue/DeviceIdentity.h"
#include "catalogue/UdiskDevDef.h"
#include "files/FileListModel.h"
#include "files/PageActions.h"
#include "files/PageConnection.h"
#include "files/PageFileViews.h"
#include "files/PageHost.h"
#include "files/PageInfoLine.h"
#include "files/PageMessages.h"
#include "files/PageNavigation.h"
#include "files/PageTransferPanel.h"
#include "link/ResultCode.h"
#include "platform/MessageBox.h"
#include "ui_CFileShow.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

PageSessionAnswers::PageSessionAnswers(PageHost &host, const Parts &parts)
    : QObject(host.pageWidget()), m_host(host), m_ui(parts.ui), m_session(parts.session),
      m_model(parts.model), m_views(parts.views), m_infoLine(parts.infoLine),
      m_connection(parts.connection), m_navigation(parts.navigation), m_actions(parts.actions),
      m_transferPanel(parts.transferPanel)
{
    // The line describes the row the keys or the mouse moved to (a row given the focus's
    // cursor without being chosen stays undescribed).
    connect(m_views.selection(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (m_describeCurrent && m_views.selection()->isSelected(current))
                    m_infoLine.describe(PageFileViews::itemOf(current));
            });
    connect(m_session, &CBrowserSession::listed, this, &PageSessionAnswers::listed);
    connect(m_session, &CBrowserSession::listFailed, this, &PageSessionAnswers::listFailed);
    connect(m_session, &CBrowserSession::written, this, &PageSessionAnswers::written);
    connect(m_session, &CBrowserSession::replugged, this, &PageSessionAnswers::replugged);
    connect(m_session, &CBrowserSession::busyChanged, this, &PageSessionAnswers::exchanging);
}

void PageSessionAnswers::deviceChangedElsewhere()
{
    if (!m_host.ready()) {
        // Without a connection the flag is cleared, so nothing is listed later for this change.
        m_stale = m_session->isConnected();
        return;
    }
    m_quietListing = true;
    m_session->refresh();
}

bool PageSessionAnswers::listIfStale()
{
    if (!m_stale || !m_host.ready())
        return false;
    // The flag is cleared first, and readiness was just checked, so deviceChangedElsewhere()
    // refreshes instead of marking the page stale again.
    m_stale = false;
    deviceChangedElsewhere();
    return true;
}

void PageSessionAnswers::deviceFound()
{
    if (m_infoLine.saysDeviceMissing())
        m_infoLine.say(
            tr("已重新找到设备[%1]。按F5刷新。").arg(DeviceIdentity::shortName(m_host.device())));
}

void PageSessionAnswers::batchEnded()
{
    // The result is not needed here, because startNext() checks the host's readiness itself.
    listIfStale();
    m_transferPanel.startNext();
}

void PageSessionAnswers::listed()
{
    m_navigation.listed();
    m_quietListing = false;
    // A folder listed again (F5, a change elsewhere, an edit uploaded) keeps its current row.
    const bool again = m_shownPath == m_session->currentPath();
    m_shownPath = m_session->currentPath();
    const QString kept = again ? PageFileViews::itemOf(m_views.currentRow()).name : QString();
    // One reset for the whole folder: the view lays it out once.
    m_model->setItems(m_session->items());
    m_views.lookUpLibrary(m_actions.libraryFolder(),
                          m_session->isReadOnly() ? m_connection.otherDeviceCode()
                                                  : m_host.device().udiskUid,
                          m_session->items());
    m_connection.showFolder(m_session->currentPath());
    m_ui.actionBack->setEnabled(m_session->history().canGoBack());
    m_ui.actionForward->setEnabled(m_session->history().canGoForward());
    // The line described something of the folder before; only a batch's summary stays.
    m_infoLine.say(m_pendingInfo, PageInfoLine::Tone::Done);
    // When no row has the kept name, rowOf gives a negative row and the current row is left alone.
    const int row = kept.isEmpty() ? -1 : m_model->rowOf(kept);
    if (row >= 0) {
        // With a summary pending, describing the restored row would replace the summary, so
        // describing is off during setCurrentIndex and on again right after.
        m_describeCurrent = m_pendingInfo.isEmpty();
        m_views.active()->setCurrentIndex(m_model->index(row, FileListModel::NameColumn));
        m_describeCurrent = true;
    }
    m_pendingInfo.clear();
}

void PageSessionAnswers::listFailed(const Result &result)
{
    // The flag is read and reset first, so the next listing is loud again whichever branch runs.
    const bool quiet = m_quietListing;
    m_quietListing = false;
    m_connection.checkIfLost();
    if (ResultCode::isSilence(result)) {
        showSilent();
    } else if (quiet) {
        m_infoLine.say(ResultCode::text(result), PageInfoLine::Tone::Error);
    } else {
        PageMessages::listFailed(m_host.pageWidget(), result);
    }
    // Called after every branch, silence included; the navigation itself decides whether to fall
    // back to the root.
    m_navigation.listFailed();
}

void PageSessionAnswers::showSilent()
{
    // On this device's own page, whichever tab is in front: no box over another tab.
    m_infoLine.sayDeviceMissing(
        tr("设备[%1]没有响应…正在重新查找设备。请检查设备的电源和网络；找到后按F5刷新。")
            .arg(DeviceIdentity::shortName(m_host.device())));
}

void PageSessionAnswers::written(const CBrowserSession::WriteResult &result)
{
    // The mode step's result is tested when that step failed, otherwise the command's result. A
    // silent device skips both the actions' bookkeeping and the box.
    const Result &failure = result.modeFailed() ? result.modeResult : result.result;
    if (ResultCode::isSilence(failure)) {
        m_connection.checkIfLost();
        showSilent();
        return;
    }
    m_actions.written(result);
    PageMessages::writeFailed(m_host.pageWidget(), result);
}

void PageSessionAnswers::exchanging(bool running)
{
    if (running) {
        m_host.pageWidget()->setCursor(Qt::BusyCursor);
        m_infoLine.exchangeStarted(
            tr("正在等待设备[%1]回应，请稍候…").arg(DeviceIdentity::shortName(m_host.device())));
        return;
    }
    m_host.pageWidget()->unsetCursor();
    m_infoLine.exchangeEnded();
    // When a change came in meanwhile, the refresh goes first and no batch is started from here.
    if (listIfStale())
        return;
    m_transferPanel.startNext();
}

void PageSessionAnswers::replugged(bool forced, const Result &result)
{
    if (result == ResultCode::Ok)
        return;
    // Only an unforced Busy asks the user, and a yes replugs with force. A Busy on a forced
    // replug, and any other failure, goes to the failure box.
    if (!forced && result == ResultCode::Busy) {
        if (MessageBox::question(m_host.pageWidget(), tr("设备忙"),
                                 tr("设备忙，要强制插拔吗？有数据丢失之虞！")) == QMessageBox::Yes)
            m_session->replug(true);
        return;
    }
    PageMessages::replugFailed(m_host.pageWidget());
}
