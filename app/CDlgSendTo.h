#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QDialog>
#include <QList>
#include <memory>

class FleetMonitor;

namespace Ui {
class CDlgSendTo;
}

// "发送到设备": picks the device and the device folder that local files and folders go to.
// Each device's folder is remembered in its own settings (the root the first time); the
// list shows each device's online state while a fleet monitor is set. Files handed over
// while it is open join the ones it shows.
class CDlgSendTo : public QDialog
{
    Q_OBJECT
public:
    CDlgSendTo(const QList<UdiskDevDef> &devices, const QStringList &files,
               QWidget *parent = nullptr);
    ~CDlgSendTo() override;

    // Shows the monitor's state beside each device, kept up to date while the dialog lasts.
    void setFleetMonitor(const FleetMonitor *fleet);
    // The list text of the chosen device.
    QString deviceText() const;
    // Adds the paths not in the list yet.
    void addFiles(const QStringList &files);
    QStringList files() const { return m_files; }

    // Selects a device by its U-code; false when the list has none with it.
    bool selectDevice(const QString &udiskUid);
    void setFolder(const QString &folder);

    // The choice in force; valid once accepted.
    UdiskDevDef device() const;
    // The folder, absolute and ending in "/".
    QString folder() const;

    static QString rememberedFolder(const UdiskDevDef &device);

    void accept() override;

private:
    void showFolderOf(int row);
    void showStates();
    void showFiles();

    std::unique_ptr<Ui::CDlgSendTo> m_ui;
    QList<UdiskDevDef> m_devices;
    QStringList m_files;
    const FleetMonitor *m_fleet = nullptr;
};
