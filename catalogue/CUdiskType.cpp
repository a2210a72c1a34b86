/*
 * Maps device type codes to type numbers through one table, and maps numbers to translated names
 * and icon resource paths through switches. A code not in the table becomes Unknown (255), which
 * both switches send to their default branch.
 */
#include "catalogue/CUdiskType.h"

#include <QCoreApplication>

namespace {

// The numbers are not the digits of the codes: "A6" is 5 and "A9" is 7.
const struct
{
    const char *code;
    int number;
} kTypes[] = {{"A1", 1}, {"A2", 2}, {"A3", 3}, {"A4", 4}, {"A6", 5}, {"A8", 6}, {"A9", 7}};

} // namespace

QString CUdiskType::code() const
{
    for (const auto &row : kTypes) {
        if (row.number == m_type)
            return QLatin1String(row.code);
    }
    // Number 8 has a name and an icon but no code, so code() returns empty for it.
    return QString();
}

CUdiskType::CUdiskType(const QString &code)
{
    // The comparison is exact and case-sensitive, so "a1" or " A1" becomes Unknown.
    for (const auto &row : kTypes) {
        if (code == QLatin1String(row.code)) {
            m_type = row.number;
            return;
        }
    }
    m_type = Unknown;
}

// The number is kept unchecked; name() and udiskTypeIconPath() fall back to their default for any
// value outside 1..8.
CUdiskType::CUdiskType(int number) : m_type(number) {}

QString CUdiskType::name() const
{
    switch (m_type) {
    case 1:
        return QCoreApplication::translate("CUdiskType", "普通无线U盘");
    case 2:
        return QCoreApplication::translate("CUdiskType", "便携无线U盘");
    case 3:
        return QCoreApplication::translate("CUdiskType", "RS232网络文件服务器");
    case 4:
        return QCoreApplication::translate("CUdiskType", "专业版无线U盘");
    case 5:
        return QCoreApplication::translate("CUdiskType", "无线CF卡(2G版本)");
    case 6:
        return QCoreApplication::translate("CUdiskType", "特种无线U盘");
    case 7:
        return QCoreApplication::translate("CUdiskType", "特种无线U盘1");
    case 8:
        return QCoreApplication::translate("CUdiskType", "特种无线U盘2");
    default:
        return QCoreApplication::translate("CUdiskType", "未知的设备");
    }
}

QString udiskTypeIconPath(int number)
{
    switch (number) {
    case 1:
    case 4:
        return QStringLiteral(":/ico/res/udisk.png");
    case 2:
    case 6:
    case 7:
    case 8:
        return QStringLiteral("://res/udisknormal.png");
    case 3:
        return QStringLiteral(":/ico/res/dnc.png");
    case 5:
        return QStringLiteral(":/ico/res/cnccf.png");
    default:
        return QStringLiteral(":/ico/res/help.png");
    }
}
