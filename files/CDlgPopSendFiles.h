#pragma once

#include "actions/OverwriteCheck.h"
#include "actions/TransferJob.h"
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
class ExchangeQueue;

// The batch transfer panel laid over a browser page: expands the selection on a search
// thread, looks for files the batch would replace and asks about each (替换 / 跳过 /
// 全部替换 / 全部跳过), hands the rest to the transfer worker, shows progress, the current
// file, speed and time left, and tells the page when the batch is over.
//
// ReportStatus(0, kind) is emitted once per started batch: kind 1 download finished, 2 upload
// finished or cancelled, 3 download cancelled. When files failed, ReportFailures(kind, lines)
// comes first (one "path: reason" line per file) and the panel stays up with the list until
// the user closes it; failures() keeps the list until the next start. Otherwise the panel
// shows the summary (summaryText()) for a few seconds. Skipped files and files a cancel left
// unsent are journalled.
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
    // A search, a check or a transfer runs (the panel's "取消" would stop it).
    bool isRunning() const;
    // What "取消" does while a batch runs; nothing otherwise.
    void cancel();
    // The U-code the transfer journal records for this page's batches.
    void setDeviceCode(const QString &code);
    // The device as its questions name it ("lathe（U码 K7P）"); unnamed while empty.
    void setDeviceIdentity(const QString &identity);
    // How long a data connection may move nothing before its file stalls (30 s unless set).
    void setIdleLimit(int milliseconds);

    // The three lines the panel paints (the second is empty until the transfer starts; the
    // third until files move, and it gives the speed only once it is known).
    QString statusText() const;
    QString countsText() const;
    QString timeText() const;
    QColor panelColor() const;
    // The file being moved now and the time the rest should take ("" when not known).
    QString currentFileText() const;
    QString timeLeftText() const;
    // "上传完成：n 成功，m 失败，k 跳过" (or "…已取消…") once the batch is over, else "".
    QString summaryText() const { return m_summary; }
    int skippedCount() const { return m_skipped.size(); }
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
    void on_cancelButton_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class State { Idle, Searching, Checking, Transferring, SearchEnded, Reported, Done };

    void startRun(bool download, int prefixLength, const QString &target, const QString &ip);
    // Asks the search and the transfer to stop and returns at once.
    void stopThreads();
    // Gives the next batch a search and a transfer of its own: a stopped batch's threads that
    // are still ending are let go, never waited for.
    void renewThreads();
    // Cancels the checks and the transfer, and drops the reports they posted already.
    void cancelTransfer();
    // Once a second while files move: the clock and the worker's retry state.
    void tick();
    int finishedKind() const { return m_download ? 1 : 2; }
    void checkTargets();
    void onChecked(const OverwriteCheck::Outcome &outcome);
    // The conflicts the user chose to keep; false when the panel was stopped meanwhile.
    bool askAboutConflicts(const QVector<OverwriteCheck::Conflict> &conflicts, QSet<int> *skipped);
    QString conflictText(const OverwriteCheck::Conflict &conflict, int othersLeft) const;
    void startTransfer();
    void journal(const TransferJobList &jobs, const Result &result);
    // The summary shown on the panel; it hides itself after a while unless files failed.
    void showSummary(bool cancelled);
    // Stops the clock; the speed shown from then on is the batch's average.
    void stopClock();

    std::unique_ptr<Ui::CDlgPopSendFiles> ui;
    CFileSearchThread *m_search;
    CFileSend *m_worker;
    ExchangeQueue *m_checks;
    QTimer *m_hideTimer;
    QString m_deviceCode;
    int m_idleLimitMs = -1; // setIdleLimit()'s, for each batch's worker; -1: the worker's own
    QString m_deviceIdentity;
    TransferJobList m_skipped;
    QString m_summary;
    bool m_workerStarted = false; // in this batch: its progress counts

    State m_state = State::Idle;
    bool m_download = false;
    int m_prefixLength = 0;
    QString m_target;
    QString m_ip;
    TransferJobList m_jobs;
    int m_currentFile = -1;
    quint64 m_transferred = 0;
    qint64 m_speed = -1; // bytes a second; below 0 while not known
    // The bytes moved since the speed was last taken, and the clock since then.
    qint64 m_windowSum = 0;
    QElapsedTimer m_window;
    QString m_statusText;
    QElapsedTimer m_elapsed; // runs from the transfer's start to its end only
    qint64 m_elapsedMs = -1; // the transfer's duration once it ended; -1 before
    QTimer m_ticker;
    TransferFailureList m_failures;
};
