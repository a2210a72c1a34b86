#pragma once

#include "files/TransferJob.h"
#include "link/UploadVerifier.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class CDlgPopSendFiles;
}
class CFileSearchThread;
class CFileSend;

// The batch transfer panel laid over a browser page: expands the selection on a search
// thread, hands the files to the transfer worker, shows progress and speed, and tells the
// page when the batch is over.
//
// ReportStatus(0, kind) is emitted once per started batch: kind 1 download finished, 2 upload
// finished or cancelled, 3 download cancelled. When files failed, ReportFailures(kind, lines)
// comes first (one "path: reason" line per file) and the panel stays up with the list until
// the user closes it; failures() keeps the list until the next start.
//
// While files move the clock ticks every second, reports or not: a file retried after a
// stall says so ("传输停滞，正在重试（第2次）") instead of standing at its last figures.
class CDlgPopSendFiles : public QWidget
{
    Q_OBJECT

public:
    explicit CDlgPopSendFiles(QWidget *parent = nullptr);
    ~CDlgPopSendFiles() override;

    // 0, or -1 when there is nothing to send (and nothing happens). Every local path keeps
    // what follows its own last "/" (a folder its own name) below the device folder; every
    // file is checked afterwards as verify says.
    int startUpload(const QStringList &localPaths, const QString &deviceFolder, const QString &ip,
                    UploadVerifier::Mode verify = UploadVerifier::Mode::Size);
    int startDownload(int prefixLength, quint64 total, const QStringList &devicePaths,
                      const QString &localFolder, const QString &ip);
    // The page's home action: hide and emit SendEvent(1, 90).
    void dismiss();
    // The U-code the transfer journal records for this page's batches.
    void setDeviceCode(const QString &code);
    // How long a data connection may move nothing before its file stalls (30 s unless set).
    void setIdleLimit(int milliseconds);

    // The three lines the panel paints (the second is empty until the transfer starts).
    QString statusText() const;
    QString countsText() const;
    QString timeText() const;
    QColor panelColor() const;
    TransferFailureList failures() const { return m_failures; }
    QStringList failureLines() const;

signals:
    void ReportStatus(int code, int kind);
    void ReportFailures(int kind, const QStringList &lines);
    void SendEvent(int what, int value);

public slots:
    void SearchFilesRet(int status);
    void StatusRecv(unsigned long kind, void *data);

private slots:
    void on_pushButton_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class State { Idle, Searching, Transferring, SearchEnded, Reported };

    void startRun(bool download, int prefixLength, const QString &target, const QString &ip);
    void stopThreads();
    // Once a second while files move: the clock and the worker's retry state.
    void tick();
    int finishedKind() const { return m_download ? 1 : 2; }

    std::unique_ptr<Ui::CDlgPopSendFiles> ui;
    CFileSearchThread *m_search;
    CFileSend *m_worker;

    State m_state = State::Idle;
    bool m_download = false;
    int m_prefixLength = 0;
    QString m_target;
    QString m_ip;
    TransferJobList m_jobs;
    int m_currentFile = -1;
    quint64 m_transferred = 0;
    qint64 m_speed = -1;
    qint64 m_windowSum = 0;
    int m_windowReports = 0;
    QString m_statusText;
    QElapsedTimer m_elapsed;
    QTimer m_ticker;
    TransferFailureList m_failures;
};
