#pragma once

#include "catalogue/UdiskDevDef.h"
#include "fleet/DeviceStatus.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QVector>

class CLeftDlg;
class FleetMonitor;
class QWidget;

// Serves what the device tree asks for: the property dialog (after finding the device), the
// CF format dialog, and the fleet's online state on the device rows, redrawn a batch of
// changes at a time. Dialogs open over dialogParent; tree and fleet stay the caller's and
// must outlive this object.
class DeviceTreeService : public QObject
{
    Q_OBJECT
public:
    DeviceTreeService(CLeftDlg *tree, FleetMonitor *fleet, QWidget *dialogParent);

    void showProperties(const UdiskDevDef &record);
    void formatCard(const UdiskDevDef &record);

private:
    void listDevices(const QVector<UdiskDevDef> &devices);
    void showStates(const QStringList &uids);
    void showState(const QString &uid);
    // The type's icon with the state's dot, drawn once for each pair.
    QIcon stateIcon(int kind, DeviceStatus::State state);

    CLeftDlg *m_tree;
    FleetMonitor *m_fleet;
    QWidget *m_dialogParent;
    QHash<QString, int> m_kinds; // device type number by uid, for the row icons
    QHash<int, QIcon> m_icons;   // by kind and state
};
