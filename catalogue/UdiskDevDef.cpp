/*
 * Builds a device's shown label from its name, address and U-code, and registers the type with
 * Qt's meta-type system.
 */
#include "catalogue/UdiskDevDef.h"

#include <QCoreApplication>

QString UdiskDevDef::displayLabel(bool hideUid) const
{
    if (hideUid)
        return name;
    if (isStatic)
        return name + QStringLiteral("[%1:%2]").arg(ip, udiskUid);
    return name + QStringLiteral("[%1]").arg(udiskUid);
}

void UdiskDevDef::registerMetaType()
{
    qRegisterMetaType<UdiskDevDef>("UdiskDevDef");
}
