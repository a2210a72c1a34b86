#pragma once

#include <QtGlobal>

// The ports a device listens on for itself. A data port that a device names in a reply must
// be none of them: bytes meant for a file would otherwise arrive as a command, a search or a
// firmware image.
namespace DevicePorts {

constexpr quint16 kCommand = 87;
constexpr quint16 kSearch = 1111;
constexpr quint16 kIdentity = 1112;
constexpr quint16 kFirmware = 1114;

// Whether a port number from a device's reply may carry a file's bytes.
constexpr bool isDataPort(qint64 port)
{
    return port >= 1 && port <= 65535 && port != kCommand && port != kSearch && port != kIdentity &&
           port != kFirmware;
}

} // namespace DevicePorts
