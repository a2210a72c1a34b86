#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QString>

// How a window names the device it acts on, so that two devices of the same type are never
// mistaken for each other: its catalogue name, its U-code and its address.
namespace DeviceIdentity {

// "lathe" (the catalogue name; the U-code when the record has no name).
QString shortName(const UdiskDevDef &device);
// "lathe（U码 K7P，地址 127.0.0.11）". address: where the device answers now; the
// catalogued address when empty; left out when neither is known.
QString text(const UdiskDevDef &device, const QString &address = QString());
// "设备：" + identity, for the line at the top of a dialog that acts on the device.
QString line(const QString &identity);
// "格式化设备 — " + identity.
QString windowTitle(const QString &title, const QString &identity);

} // namespace DeviceIdentity
