#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

class CBrowserSession;
class CDlgPopSendFiles;
class PageFileViews;
class PageHost;
class PageInfoLine;
class CPageTransfers;
class QMimeData;
struct UdiskDevDef;

// A browser page's transfer panel: the popup that runs and reports the page's batches, and
// what the page's entries for them do (download the selection, upload a chosen file, paste,
// drop, send-to). A batch asked for while the page is not ready waits its turn; its end is
// summed up on the information line and the folder the files went to is listed again.
class PageTransferPanel : public QObject
{
    Q_DECLARE_TR_FUNCTIONS(CFileShow)
public:
    PageTransferPanel(PageHost &host, CBrowserSession *session, const PageFileViews &views,
                      PageInfoLine &infoLine);
    ~PageTransferPanel() override;

    CDlgPopSendFiles *popup() const { return m_popup; }
    // The page's batches, running and waiting (busyChanged: one began or all ended).
    CPageTransfers *batches() const { return m_batches; }
    void setDevice(const UdiskDevDef &device);

    // A batch runs (or waits for its mode step).
    bool isBusy() const;
    // A batch runs or waits its turn.
    bool hasWork() const;
    // Stops the batch (its files are journalled as cancelled) and drops those waiting.
    void stop();
    void dismiss();
    bool opensAfterDownload() const;
    bool downloadFolderExists() const;
    QString downloadFolder() const;

    void download(bool openAfter);
    void chooseAndUpload();
    void paste();
    // Whether files dragged over the page may drop there.
    bool acceptsDrag(const QMimeData *data);
    // False when nothing of data was taken.
    bool drop(const QMimeData *data);
    // Into the folder shown, checked as the page's check after upload says.
    void upload(const QStringList &files);
    // Into deviceFolder, every file read back and checked by content.
    void send(const QStringList &files, const QString &deviceFolder);
    // Starts the batch waiting its turn, when the page is ready for it.
    void startNext();
    // The popup reported the end of a batch (its ReportStatus).
    void batchEnded(int code, int kind);

private:
    PageHost &m_host;
    CBrowserSession *m_session;
    const PageFileViews &m_views;
    PageInfoLine &m_infoLine;
    CDlgPopSendFiles *m_popup;
    CPageTransfers *m_batches;
};
