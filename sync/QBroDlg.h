#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QDialog>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QVector>
#include <memory>

namespace Ui {
class QBroDlg;
}
class CSyncThread;
class FleetMonitor;

// The sync monitor: choose a folder, start mirroring it onto the fixed-IP devices, read the
// log. However the dialog is left, the monitor is stopped and deleted first.
class QBroDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QBroDlg(QWidget *parent = nullptr);
    ~QBroDlg() override;

    // Shows the monitor's online state on the device list (the monitor stays the caller's).
    void setFleetMonitor(FleetMonitor *monitor);

public slots:
    void RecvInfo(const QString &line);
    void reject() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void directroyChanged(const QString &path);

private:
    void stopMonitor();
    void showStatus(const QString &uid);

    std::unique_ptr<Ui::QBroDlg> m_ui;
    QFileSystemWatcher m_watcher;
    QString m_folder;
    QString m_threadFolder;
    QVector<UdiskDevDef> m_devices;
    QPointer<CSyncThread> m_thread;
    QPointer<FleetMonitor> m_fleet;
};
