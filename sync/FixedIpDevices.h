#pragma once

#include "catalogue/UdiskDevDef.h"

#include <QVector>

// The fixed-IP devices of the catalogue in use (CUdiskMgr: the plant database's, or this PC's
// settings file), in catalogue order, as the sync monitor and velkorctl sync mirror onto them:
// the devices the window's tree and velkorctl devices show. With the plant database out of
// reach, the last copy read serves.
QVector<UdiskDevDef> loadFixedIpDevices();
