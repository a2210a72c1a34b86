#pragma once

#include "files/CBrowserSession.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

class FileListModel;
class PageActions;
class PageConnection;
class PageFileViews;
class PageHost;
class PageInfoLine;
class PageNavigation;
class PageTransferPanel;

namespace Ui {
class CFileShow;
}

// What a device page shows of its session's answers: a listing arrived (the rows, the current
// row kept when the same folder was listed again, the history's buttons), a listing or a write
// failed (a silent device on the page's own information line, never in a box), an exchange
// began or ended, a replug was refused. A change made elsewhere lists the folder again once the
// page is idle.
class PageSessionAnswers : public QObject
{
    Q_DECLARE_TR_FUNCTIONS(CFileShow)
public:
    struct Parts
    {
        Ui::CFileShow &ui;
        CBrowserSession *session;
        FileListModel *model;
        PageFileViews &views;
        PageInfoLine &infoLine;
        PageConnection &connection;
        PageNavigation &navigation;
        PageActions &actions;
        PageTransferPanel &transferPanel;
    };

    PageSessionAnswers(PageHost &host, const Parts &parts);

    // Said again after the next listing, which otherwise clears the line.
    void keepAcrossListing(const QString &text) { m_pendingInfo = text; }
    void deviceChangedElsewhere();
    // The device answers again at its address.
    void deviceFound();
    // A batch ended: a change made elsewhere meanwhile is listed now.
    void batchEnded();

private:
    void listed();
    void listFailed(const Result &result);
    void written(const CBrowserSession::WriteResult &result);
    void exchanging(bool running);
    void replugged(bool forced, const Result &result);
    // A silent device said on its own page, never in a box.
    void showSilent();
    // The folder shown is listed again when a change came while the page was busy.
    bool listIfStale();

    PageHost &m_host;
    Ui::CFileShow &m_ui;
    CBrowserSession *m_session;
    FileListModel *m_model;
    PageFileViews &m_views;
    PageInfoLine &m_infoLine;
    PageConnection &m_connection;
    PageNavigation &m_navigation;
    PageActions &m_actions;
    PageTransferPanel &m_transferPanel;
    // The summary of the batch whose end triggered the next listing: shown once it is in.
    QString m_pendingInfo;
    // A sync cycle changed the device while the page was busy.
    bool m_stale = false;
    // A listing the user did not ask for: its failure goes to the information line.
    bool m_quietListing = false;
    // The folder of the listing shown, and whether a change of the current row describes it
    // on the information line (not while a listing puts its row back under a batch summary).
    QString m_shownPath;
    bool m_describeCurrent = true;
};
