#pragma once

#include "catalogue/UdiskDevDef.h"
#include "sync/SyncPreview.h"

#include <QDialog>
#include <QPointer>
#include <QVector>
#include <memory>

namespace Ui {
class QBroDlg;
}
class CSyncThread;
class ExchangeQueue;
class FleetMonitor;

// The sync monitor: choose a folder, start mirroring it onto the fixed-IP devices, read the
// log. "开始" first works out what the first cycle would upload and delete on each device and
// shows it (CDlgSyncPreview); the monitor starts only when the user confirms, and deletes
// nothing that was not shown. The window is not modal: the client stays usable while the
// monitor runs for days. However the window is left, the monitor is stopped and deleted first.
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
    // The monitor runs (or its preview is being worked out).
    bool isMonitoring() const;

signals:
    // A cycle changed the files of the device with this catalogue uid.
    void deviceChanged(const QString &uid);

public slots:
    void RecvInfo(const QString &line);
    void reject() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();

protected:
    // Seam: tests answer the preview here instead of running it modally.
    virtual int runPreview(QDialog &preview);

private:
    void onPreview(const SyncPreview &preview, const QString &folder);
    void startMonitor(const QString &folder, const QHash<QString, QStringList> &confirmedDeletions,
                      const QHash<QString, DirEntryList> &shown);
    void stopMonitor();
    void showStatus(const QString &uid);

    std::unique_ptr<Ui::QBroDlg> m_ui;
    QString m_folder;
    QString m_threadFolder;
    QVector<UdiskDevDef> m_devices;
    QPointer<CSyncThread> m_thread;
    ExchangeQueue *m_previewQueue;
    bool m_previewing = false;
    QPointer<FleetMonitor> m_fleet;
};
