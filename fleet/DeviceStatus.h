#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// What the fleet prober last learned of one catalogued device.
struct DeviceStatus
{
    enum class State {
        Unknown, // not probed yet
        Online,  // answered the last probe
        Offline, // did not answer the last probe
        Other,   // another device answered at its address
    };

    State state = State::Unknown;
    QString address;    // the catalogued address, or the one a search by U-code found
    QString code;       // U-code
    QDateTime lastSeen; // UTC; invalid when never seen
    QString lastError;  // why the last probe that failed failed

    static QString stateName(State state);  // "online", "offline", "other-device", "unknown"
    static QString stateTitle(State state); // "在线", "离线", "另一台设备", "未知"
    // Address, U-code, last seen and last error, one a line.
    QString toolTip() const;

    static void registerMetaType();
};

Q_DECLARE_METATYPE(DeviceStatus)
