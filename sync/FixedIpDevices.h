#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QVector>

// The catalogue's fixed-IP devices, in catalogue order, as the sync monitor mirrors onto them.
// The monitor keeps its own reading rules: a device counts as fixed-IP unless its "static"
// value is 0 (a missing value counts as set), and a record missing "ver", "addtime",
// "udisk_uid", "ip", "uid" or "dev_type" is skipped. A missing "name" reads as "-1".
QVector<UdiskDevDef> loadFixedIpDevices();
