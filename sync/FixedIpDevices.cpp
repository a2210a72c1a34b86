/*
 * Reads the whole catalogue through a fresh CUdiskMgr and keeps only the entries marked static, in
 * catalogue order.
 */
#include "sync/FixedIpDevices.h"

#include "catalogue/CUdiskMgr.h"

QVector<UdiskDevDef> loadFixedIpDevices()
{
    QVector<UdiskDevDef> devices;
    const QList<UdiskDevDef> catalogue = CUdiskMgr().loadCatalogue();
    for (const UdiskDevDef &device : catalogue) {
        if (device.isStatic)
            devices.append(device);
    }
    return devices;
}
