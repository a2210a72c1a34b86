#pragma once

#include "library/DeviceProgramStatus.h"

#include <QHash>
#include <QWidget>

#include <memory>

namespace Ui {
class LibraryMatrix;
}
class FleetMonitor;
class FleetProgramStatus;
struct UdiskDevDef;

// The devices (rows) with approvals in the library against the programs (columns) approved
// for them and the files the library does not know, each cell coloured by its state. A
// refresh reads the library and the catalogue on their workers and the devices through a
// FleetProgramStatus, filling each device's row as it answers; a device that does not
// answer is shown so and holds up no other.
class LibraryMatrix : public QWidget
{
    Q_OBJECT
public:
    // The first column: how the device's reading went; programs follow.
    static constexpr int kStateColumn = 0;

    explicit LibraryMatrix(const QString &libraryFolder, QWidget *parent = nullptr);
    ~LibraryMatrix() override;

    // Addresses of devices from the router come from here (the catalogue's otherwise).
    void setFleet(FleetMonitor *fleet) { m_fleet = fleet; }
    FleetMonitor *fleet() const { return m_fleet; }
    void refresh();
    bool isRefreshing() const;

    // A cell's background for a state.
    static QColor stateColor(DeviceProgramStatus::State state);

signals:
    void deviceShown(const QString &code);
    // Every device of the refresh answered or gave up.
    void refreshed();

protected:
    // The first showing reads the devices.
    void showEvent(QShowEvent *event) override;

private:
    void showDevices(const QStringList &codes, const QList<UdiskDevDef> &catalogue);
    void showDevice(const QString &code, const DeviceProgramStatus::Report &report);
    int columnOf(const QString &name);

    std::unique_ptr<Ui::LibraryMatrix> m_ui;
    QString m_folder;
    FleetProgramStatus *m_status;
    FleetMonitor *m_fleet = nullptr;
    QHash<QString, int> m_rows;    // by U-code
    QHash<QString, int> m_columns; // by ProgramName::key
    bool m_reading = false;        // the library or the catalogue is being read
    bool m_shownOnce = false;
};
