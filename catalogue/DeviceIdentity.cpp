/*
 * Builds the translated strings that name a device in dialogs and window titles.
 */
#include "catalogue/DeviceIdentity.h"

#include "platform/TerminalText.h"

#include <QCoreApplication>

namespace DeviceIdentity {

QString shortName(const UdiskDevDef &device)
{
    return device.name.isEmpty() ? device.udiskUid : device.name;
}

QString text(const UdiskDevDef &device, const QString &address)
{
    // An explicit address wins. Otherwise only fixed-IP devices fall back to the catalogued ip, so
    // a non-static device with no address gets the shorter form, e.g. "lathe（U码 K7P）".
    const QString where = address.isEmpty() && device.isStatic ? device.ip : address;
    // A name or code a device reported is shown as text, whatever characters it holds.
    const QString name = TerminalText::shown(shortName(device));
    const QString code = TerminalText::shown(device.udiskUid);
    if (where.isEmpty()) {
        return QCoreApplication::translate("DeviceIdentity", "%1（U码 %2）").arg(name, code);
    }
    return QCoreApplication::translate("DeviceIdentity", "%1（U码 %2，地址 %3）")
        .arg(name, code, where);
}

QString line(const QString &identity)
{
    return QCoreApplication::translate("DeviceIdentity", "设备：%1").arg(identity);
}

QString windowTitle(const QString &title, const QString &identity)
{
    // An empty identity leaves the title bare rather than ending it with a dash.
    return identity.isEmpty() ? title : title + QStringLiteral(" — ") + identity;
}

} // namespace DeviceIdentity
