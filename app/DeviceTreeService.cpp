/*
 * Connects the tree's requests to modal dialogs and, when a fleet monitor is given, shows its
 * states on the device rows. Each listing replaces the uid-to-kind map and hands the devices to
 * the monitor. Each later batch of changed uids redraws only the rows whose uid was listed. Row
 * icons are cached by kind and state, so each one is built only once.
 */
#include "app/DeviceTreeService.h"

#include "admin/CDlgDevProperty.h"
#include "admin/CDlgFindDevice.h"
#include "admin/CdlgFormat.h"
#include "catalogue/CLeftDlg.h"
#include "catalogue/CUdiskType.h"
#include "catalogue/DeviceIdentity.h"
#include "fleet/FleetMonitor.h"
#include "fleet/StatusOverlay.h"

#include <QIcon>

DeviceTreeService::DeviceTreeService(CLeftDlg *tree, FleetMonitor *fleet, QWidget *dialogParent)
    : QObject(tree), m_tree(tree), m_fleet(fleet), m_dialogParent(dialogParent)
{
    connect(tree, &CLeftDlg::propertiesRequested, this, &DeviceTreeService::showProperties);
    connect(tree, &CLeftDlg::formatRequested, this, &DeviceTreeService::formatCard);
    // Without a monitor only the two dialogs are served, and the tree is not told to offer
    // probing.
    if (!fleet)
        return;
    connect(tree, &CLeftDlg::devicesListed, this, &DeviceTreeService::listDevices);
    connect(tree, &CLeftDlg::probeRequested, fleet,
            [fleet](const QString &uid) { fleet->probeNow(uid); });
    connect(fleet, &FleetMonitor::statusesChanged, this, &DeviceTreeService::showStates);
    tree->setProbeOffered(true);
}

void DeviceTreeService::showProperties(const UdiskDevDef &record)
{
    QString ip;
    // When the device cannot be located, no property dialog opens.
    if (!CDlgFindDevice::locate(m_dialogParent, record, &ip))
        return;
    CDlgDevProperty dialog(m_dialogParent);
    dialog.setDevice(record, ip);
    dialog.loadDevice(ip);
    dialog.exec();
}

void DeviceTreeService::formatCard(const UdiskDevDef &record)
{
    CdlgFormat dialog(m_dialogParent);
    // A fixed-IP device is searched for by its IP and any other by its U-code; the U-code is still
    // passed separately for the journal either way.
    dialog.setDevice(record.isStatic, record.isStatic ? record.ip : record.udiskUid);
    dialog.setDeviceIdentity(DeviceIdentity::text(record));
    dialog.setDeviceCode(record.udiskUid);
    dialog.exec();
}

void DeviceTreeService::listDevices(const QVector<UdiskDevDef> &devices)
{
    // Cleared first so that devices no longer listed get no further redraws.
    m_kinds.clear();
    for (const UdiskDevDef &device : devices)
        m_kinds.insert(device.uid, device.devKind);
    m_fleet->setDevices(devices);
    for (const UdiskDevDef &device : devices)
        showState(device.uid);
}

void DeviceTreeService::showStates(const QStringList &uids)
{
    for (const QString &uid : uids)
        showState(uid);
}

void DeviceTreeService::showState(const QString &uid)
{
    const auto kind = m_kinds.constFind(uid);
    // A uid the tree never listed gets no icon.
    if (kind == m_kinds.constEnd())
        return;
    const DeviceStatus status = m_fleet->status(uid);
    m_tree->setDeviceDecoration(uid, stateIcon(*kind, status.state), status.toolTip());
}

QIcon DeviceTreeService::stateIcon(int kind, DeviceStatus::State state)
{
    // Kind times 16 plus the state number; for example, kind 3 with state 2 gives 50. Different
    // pairs keep different keys as long as every state number is below 16.
    const int key = kind * 16 + int(state);
    auto it = m_icons.find(key);
    if (it == m_icons.end())
        it = m_icons.insert(key, StatusOverlay::icon(QIcon(udiskTypeIconPath(kind)), state));
    return *it;
}
