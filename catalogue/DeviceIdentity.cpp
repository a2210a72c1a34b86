#include "catalogue/DeviceIdentity.h"

#include <QCoreApplication>

namespace DeviceIdentity {

QString shortName(const UdiskDevDef &device)
{
    return device.name.isEmpty() ? device.udiskUid : device.name;
}

QString text(const UdiskDevDef &device, const QString &address)
{
    const QString where = address.isEmpty() && device.isStatic ? device.ip : address;
    if (where.isEmpty()) {
        return QCoreApplication::translate("DeviceIdentity", "%1（U码 %2）")
            .arg(shortName(device), device.udiskUid);
    }
    return QCoreApplication::translate("DeviceIdentity", "%1（U码 %2，地址 %3）")
        .arg(shortName(device), device.udiskUid, where);
}

QString line(const QString &identity)
{
    return QCoreApplication::translate("DeviceIdentity", "设备：%1").arg(identity);
}

QString windowTitle(const QString &title, const QString &identity)
{
    return identity.isEmpty() ? title : title + QStringLiteral(" — ") + identity;
}

} // namespace DeviceIdentity
