/*
 * Turns a device's probe state into a fixed machine name, a translated title and a tooltip of
 * several lines. It also registers the struct with Qt's type system so that it can travel in
 * queued signals between threads.
 */
#include "fleet/DeviceStatus.h"

#include <QCoreApplication>

QString DeviceStatus::stateName(State state)
{
    switch (state) {
    case State::Online:
        return QStringLiteral("online");
    case State::Offline:
        return QStringLiteral("offline");
    case State::Other:
        return QStringLiteral("other-device");
    case State::Unknown:
        break;
    }
    // Unknown, and any value outside the four cases, falls out of the switch to the same answer.
    return QStringLiteral("unknown");
}

QString DeviceStatus::stateTitle(State state)
{
    switch (state) {
    case State::Online:
        return QCoreApplication::translate("DeviceStatus", "在线");
    case State::Offline:
        return QCoreApplication::translate("DeviceStatus", "离线");
    case State::Other:
        return QCoreApplication::translate("DeviceStatus", "另一台设备");
    case State::Unknown:
        break;
    }
    return QCoreApplication::translate("DeviceStatus", "未知");
}

QString DeviceStatus::toolTip() const
{
    const QString never = QCoreApplication::translate("DeviceStatus", "从未");
    // lastSeen is kept in UTC and shown in local time. A device that no probe has found shows the
    // translated word for never.
    const QString seen =
        lastSeen.isValid() ? lastSeen.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                           : never;
    QString text =
        QCoreApplication::translate("DeviceStatus", "状态：%1\n地址：%2\nU码：%3\n最后在线：%4")
            .arg(stateTitle(state), address, code, seen);
    if (!lastError.isEmpty())
        text += QCoreApplication::translate("DeviceStatus", "\n最后错误：%1").arg(lastError);
    return text;
}

void DeviceStatus::registerMetaType()
{
    qRegisterMetaType<DeviceStatus>();
}
