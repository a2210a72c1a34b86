/*
 * Runs a page's transfer batches through the popup panel and keeps one busy flag, whose
 * busyChanged fires only when the flag changes. An upload is queued by queueUpload. startNext then
 * asks the session for the mode step, and onWritten, on the matching Mode result, hands the first
 * queued upload to the popup. A download goes straight to the popup. Failure lines from the panel
 * are held until finishBatch clears busy and returns them.
 */
#include "files/CPageTransfers.h"

#include "files/CDlgPopSendFiles.h"

#include <QFileInfo>

CPageTransfers::CPageTransfers(CDlgPopSendFiles *popup, CBrowserSession *session, QObject *parent)
    : QObject(parent), m_popup(popup), m_session(session)
{
    connect(m_session, &CBrowserSession::written, this, &CPageTransfers::onWritten);
    connect(m_popup, &CDlgPopSendFiles::ReportFailures, this, &CPageTransfers::onFailures);
}

void CPageTransfers::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

bool CPageTransfers::downloadDirExists() const
{
    return !m_downloadDir.isEmpty() && QFileInfo(m_downloadDir).isDir();
}

void CPageTransfers::queueUpload(const QStringList &files, const QString &deviceFolder,
                                 UploadVerifier::Mode verify)
{
    // Dropping an empty list means startNext never runs a mode step with nothing to send.
    if (!files.isEmpty())
        m_uploads.append({files, deviceFolder, verify});
}

void CPageTransfers::startNext(int mode)
{
    if (m_busy || m_uploads.isEmpty())
        return;
    setBusy(true);
    // The session reports every write on the same signal, and this flag lets onWritten claim only
    // the Mode result asked for here.
    m_waitingForMode = true;
    m_session->applyMode(mode);
}

void CPageTransfers::onWritten(const CBrowserSession::WriteResult &result)
{
    if (result.write != CBrowserSession::Write::Mode || !m_waitingForMode)
        return;
    m_waitingForMode = false;
    // A refused mode step clears busy and drops every queued upload.
    if (!result.ok()) {
        setBusy(false);
        m_uploads.clear();
        return;
    }
    const Upload upload = m_uploads.takeFirst();
    m_lastUploadFolder = upload.deviceFolder;
    // A nonzero return means the popup did not start, so busy is cleared; the taken upload is not
    // queued again.
    if (m_popup->startUpload(upload.files, upload.deviceFolder, m_session->address(),
                             upload.verify) != 0)
        setBusy(false);
}

bool CPageTransfers::startDownload(const QList<ItemDef> &items, const QString &localFolder,
                                   bool openAfter)
{
    QStringList paths;
    qint64 total = 0;
    for (const ItemDef &item : items) {
        paths.append(item.devicePath());
        total += qint64(item.size);
    }
    // Every row of a listing shares its folder; each path keeps what follows it.
    const int prefix = items.first().dirPath.lastIndexOf(QLatin1Char('/'));
    if (prefix < 0)
        return false;
    m_downloadDir = localFolder;
    m_openAfterDownload = openAfter;
    m_lastUploadFolder.clear();
    setBusy(true);
    m_popup->startDownload(prefix, quint64(total), paths, localFolder, m_session->address());
    return true;
}

void CPageTransfers::onFailures(int, const QStringList &lines)
{
    // Only the latest report is kept.
    m_failedLines = lines;
}

QStringList CPageTransfers::finishBatch()
{
    setBusy(false);
    QStringList failed;
    // The swap returns the lines and leaves the member empty for the next batch.
    failed.swap(m_failedLines);
    return failed;
}
