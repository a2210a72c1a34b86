#pragma once

#include "fleet/DeviceStatus.h"

#include <QIcon>

// The online state drawn over a device's icon: a green, red or grey dot in the lower right
// corner, and the state's details as the tooltip. The device tree and the sync monitor's
// list show the same.
namespace StatusOverlay {

QIcon icon(const QIcon &base, DeviceStatus::State state);
QColor color(DeviceStatus::State state);

} // namespace StatusOverlay
