#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QHash>
#include <QObject>
#include <QVector>

class CLeftDlg;
class FleetMonitor;
class QWidget;

// Serves what the device tree asks for: the property dialog (after finding the device), the
// CF format dialog, and the fleet's online state on the device rows. Dialogs open over
// dialogParent; tree and fleet stay the caller's and must outlive this object.
class DeviceTreeService : public QObject
{
    Q_OBJECT
public:
    DeviceTreeService(CLeftDlg *tree, FleetMonitor *fleet, QWidget *dialogParent);

    void showProperties(const UdiskDevDef &record);
    void formatCard(const UdiskDevDef &record);

private:
    void listDevices(const QVector<UdiskDevDef> &devices);
    void showState(const QString &uid);

    CLeftDlg *m_tree;
    FleetMonitor *m_fleet;
    QWidget *m_dialogParent;
    QHash<QString, int> m_kinds; // device type number by uid, for the row icons
};
