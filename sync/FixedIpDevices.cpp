#include "sync/FixedIpDevices.h"

#include "catalogue/CUdiskType.h"
#include "platform/RegistrySettings.h"

#include <QDateTime>

QVector<UdiskDevDef> loadFixedIpDevices()
{
    QVector<UdiskDevDef> devices;
    const QString keyPath = RegistrySettings::catalogueKeyPath();
    auto settings = RegistrySettings::open(keyPath);
    const QString missing = QStringLiteral("-1");
    const QStringList groups = settings->childGroups();
    for (const QString &group : groups) {
        settings->beginGroup(group);
        const QString addTime = settings->value(QStringLiteral("addtime"), missing).toString();
        const int ver = settings->value(QStringLiteral("ver"), missing).toInt();
        const QString udiskUid = settings->value(QStringLiteral("udisk_uid"), missing).toString();
        const QString ip = settings->value(QStringLiteral("ip"), missing).toString();
        const QString name = settings->value(QStringLiteral("name"), missing).toString();
        const QString uid = settings->value(QStringLiteral("uid"), missing).toString();
        const QString devType = settings->value(QStringLiteral("dev_type"), missing).toString();
        const int isStatic = settings->value(QStringLiteral("static"), missing).toInt();
        settings->endGroup();

        if (isStatic == 0 || ver == -1 || addTime == missing || udiskUid == missing ||
            ip == missing || uid == missing || devType == missing)
            continue;

        UdiskDevDef device;
        device.name = name;
        device.udiskUid = udiskUid;
        device.isStatic = true;
        device.ip = ip;
        device.devKind = CUdiskType(devType).type();
        device.ver = ver;
        device.uid = uid;
        const QDateTime added =
            QDateTime::fromString(addTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        device.addTime = added.isValid() ? qint32(added.toSecsSinceEpoch()) : -1;
        device.regGroup = group;
        device.regPath = keyPath + QLatin1Char('\\') + group;
        devices.append(device);
    }
    return devices;
}
