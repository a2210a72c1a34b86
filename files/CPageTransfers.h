#pragma once

#include "files/CBrowserSession.h"
#include "link/UploadVerifier.h"

#include <QList>
#include <QObject>
#include <QStringList>

class CDlgPopSendFiles;

// The batches a browser page runs through its transfer panel. An upload waits its turn
// (startNext(), when the page is connected and idle) and the U-disk mode step before the
// panel starts it; a download starts at once. While either runs the page is busy.
//
// A failed mode step drops the uploads still waiting: they would meet the same refusal.
class CPageTransfers : public QObject
{
    Q_OBJECT
public:
    CPageTransfers(CDlgPopSendFiles *popup, CBrowserSession *session, QObject *parent = nullptr);

    bool isBusy() const { return m_busy; }
    QString downloadDir() const { return m_downloadDir; }
    bool downloadDirExists() const;
    bool opensAfterDownload() const { return m_openAfterDownload; }

    // Local files (of any folders; each keeps its own name) for a device folder, checked
    // afterwards as verify says.
    void queueUpload(const QStringList &files, const QString &deviceFolder,
                     UploadVerifier::Mode verify);
    // Starts the next waiting upload with the mode step; mode < 0 skips MODE.
    void startNext(int mode);
    // False (nothing started) when the rows name no device folder.
    bool startDownload(const QList<ItemDef> &items, const QString &localFolder, bool openAfter);

    // The panel reported the end of a batch; the failures it named before, if any.
    QStringList finishBatch();
    // The device folder the last upload went to ("" after a download).
    QString lastUploadFolder() const { return m_lastUploadFolder; }
    bool hasWaiting() const { return !m_uploads.isEmpty(); }
    // Forgets the uploads still waiting their turn.
    void dropWaiting() { m_uploads.clear(); }

signals:
    // A batch (with its mode step) began or ended.
    void busyChanged(bool busy);

private:
    struct Upload
    {
        QStringList files;
        QString deviceFolder;
        UploadVerifier::Mode verify;
    };

    void setBusy(bool busy);
    void onWritten(const CBrowserSession::WriteResult &result);
    void onFailures(int kind, const QStringList &lines);

    CDlgPopSendFiles *m_popup;
    CBrowserSession *m_session;
    bool m_busy = false;
    bool m_waitingForMode = false;
    QList<Upload> m_uploads;
    QString m_downloadDir;
    bool m_openAfterDownload = false;
    QStringList m_failedLines;
    QString m_lastUploadFolder;
};
