#pragma once

#include "link/BroadCastFindDevRetDef.h"

#include <QByteArray>

// Reads a device's identity record, "#" + U-code + "," + address + ":" + type + "," +
// mode + "$", out of whatever bytes arrived. Byte by byte: every "#" starts over, a field
// that runs too long abandons the record until the next "#", and the first complete
// record wins.
class CIdentityParser
{
public:
    static constexpr int kMaxIp = 15;
    static constexpr int kMaxType = 6;
    static constexpr int kMaxMode = 4;

    // True when data holds a complete record; then ip, code, devType, marker and netMode of
    // *record are overwritten (found and errorText are left to the caller).
    static bool parse(const QByteArray &data, BroadCastFindDevRetDef *record);
    static bool parse(const char *data, int length, BroadCastFindDevRetDef *record);
};
