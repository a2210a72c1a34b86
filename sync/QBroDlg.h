#pragma once

#include "catalogue/UdiskDevDef.h"
#include "sync/CSyncThread.h"
#include "sync/SyncPreview.h"

#include <QDialog>
#include <QPointer>
#include <QVector>

#include <atomic>
#include <memory>

namespace Ui {
class QBroDlg;
}
class ExchangeQueue;
class QTimer;
class FleetMonitor;

// The sync monitor: choose a folder, start mirroring it onto the fixed-IP devices, read the
// log. "开始" first works out what the first cycle would upload and delete on each device and
// shows it (CDlgSyncPreview); the monitor starts only when the user confirms, and deletes
// nothing that was not shown. While the preview is worked out (on a worker) a bar counts the
// devices read, and "停止" cancels it; while the monitor runs, "停止" ends it once the file in
// hand is done, and closing the window asks first. Deletions a cycle holds (the folder may not be
// mounted, too many at once) are listed in a question whose default keeps them. The window is not
// modal: the client stays usable while the monitor runs for days. However the window is left, the
// monitor is stopped and deleted first.
class QBroDlg : public QDialog
{
    Q_OBJECT
public:
    // The log keeps this many last lines; the journal holds the whole history.
    static constexpr int kLogLines = 5000;

    explicit QBroDlg(QWidget *parent = nullptr);
    ~QBroDlg() override;

    // Shows the monitor's online state on the device list (the monitor stays the caller's).
    void setFleetMonitor(FleetMonitor *monitor);
    // Whether the catalogue's answer came; a start asked before waits for it.
    bool devicesRead() const { return m_devicesRead; }
    // The monitor runs (or its preview is being worked out).
    bool isMonitoring() const;

signals:
    // A cycle changed the files of the device with this catalogue uid.
    void deviceChanged(const QString &uid);

public slots:
    void RecvInfo(const QString &line);
    void reject() override;

private slots:
    void on_watchFolderButton_clicked();
    void on_startButton_clicked();
    void on_exitButton_clicked();
    void on_clearLogButton_clicked();
    void on_pushButtonStop_clicked();

protected:
    // Seam: tests answer the preview here instead of running it modally.
    virtual int runPreview(QDialog &preview);

private:
    // A cycle held deletions: asks once for each list whether they go after all.
    void askHeldDeletions(const CSyncThread::HeldDeletions &held);
    void onPreview(const SyncPreview &preview, const QString &folder);
    // The preview's worker ended, or was cancelled: its progress goes.
    void endPreview();
    void showPreviewProgress();
    // The monitor's thread ended, by a stop or by itself.
    void monitorEnded();
    void startMonitor(const QString &folder, const QHash<QString, QStringList> &confirmedDeletions,
                      const QHash<QString, ShownRoot> &shown,
                      const QVector<CSyncThread::ConfirmedReplacement> &replacements);
    void stopMonitor();
    void showStatus(const QString &uid);
    // The catalogue's fixed-IP devices, read on the catalogue's worker.
    void showDevices(const QVector<UdiskDevDef> &devices);

    std::unique_ptr<Ui::QBroDlg> m_ui;
    QString m_folder;
    QString m_threadFolder;
    QVector<UdiskDevDef> m_devices;
    QPointer<CSyncThread> m_thread;
    ExchangeQueue *m_previewQueue;
    bool m_previewing = false;
    bool m_devicesRead = false;
    bool m_startAsked = false; // Start pressed before the devices were read
    std::shared_ptr<SyncPreview::Progress> m_previewDone; // the work the worker did
    QTimer *m_previewTimer;
    bool m_askingHeld = false;
    QStringList m_heldAsked; // the held deletions last asked about, one key each
    QPointer<FleetMonitor> m_fleet;
};
