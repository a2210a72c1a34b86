/*
 * Checks the text typed into the add-device dialog, and turns a device search's result into a
 * translated title, text and outcome. When the device is accepted, it also writes the catalogue
 * entry. Patterns must match the whole text, and whether a U-code is already catalogued is asked
 * of CUdiskMgr. evaluate() tests in a fixed order and the first failing test decides the verdict:
 * found, network mode, an already catalogued U-code, a known type, then the write.
 */
#include "onboarding/CAddDeviceCheck.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CUdiskType.h"
#include "platform/Sockets.h"

#include <QRegularExpression>

namespace {

// The catalogue ignores the address of a look-up by U-code.
const char kLookupIp[] = "quellmarten";

// A nonzero return of addDevice counts as already catalogued.
bool isKnownUdiskUid(const QString &udiskUid)
{
    CUdiskMgr manager;
    return manager.addDevice(QLatin1String(kLookupIp), udiskUid, QString(), false, true) != 0;
}

bool matchesWhole(const QString &pattern, const QString &text)
{
    // anchoredPattern makes a partial match fail, so "A1BC" does not pass as a three-character
    // U-code.
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.match(text).hasMatch();
}

} // namespace

QString CAddDeviceCheck::udiskUidPattern()
{
    // Both cases are listed, so "a1b" and "A1B" pass while "A0B" does not.
    return QStringLiteral("[A-DF-HJ-NP-Z1-9a-df-hj-np-z]{3}");
}

QString CAddDeviceCheck::ipPattern()
{
    return QStringLiteral(
        "((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)");
}

bool CAddDeviceCheck::isValidUdiskUid(const QString &text)
{
    return matchesWhole(udiskUidPattern(), text);
}

bool CAddDeviceCheck::isValidIp(const QString &text)
{
    return matchesWhole(ipPattern(), text) && Sockets::isUsableIpv4(text);
}

std::optional<CAddDeviceCheck::Verdict>
CAddDeviceCheck::refuseKnownUdiskUid(const QString &udiskUid)
{
    if (!isKnownUdiskUid(udiskUid))
        return std::nullopt;
    return Verdict{Outcome::Known, tr("设备存在"),
                   tr("设备已经存在。\n\n如果要重新添加，请先删除原来的。")};
}

CAddDeviceCheck::Verdict CAddDeviceCheck::evaluate(const BroadCastFindDevRetDef &result, bool byIp)
{
    if (!result.found)
        return {Outcome::NotFound, tr("错误"), tr("设备添加错误，具体原因：\n") + result.errorText};

    // By U-code the device must be in router mode (2), and by address in fixed mode (1); a device
    // in any other mode fails both ways.
    if (!byIp && result.netMode != kModeRouter)
        return {Outcome::WrongMode, tr("添加失败"),
                tr("添加失败，这个设备被配置为了”固定IP“。") + QLatin1Char('\n') +
                    tr("这个设备使用固定IP %1，请在“固定IP”页添加").arg(result.ip)};
    if (byIp && result.netMode != kModeFixedIp)
        return {Outcome::WrongMode, tr("添加失败"),
                tr("添加失败，这个设备被配置为了”U码“方式，由路由器自动分配IP地址。")};

    // Only the address route checks for a catalogued U-code here; the U-code route is refused
    // before its search, by refuseKnownUdiskUid.
    if (byIp && isKnownUdiskUid(result.code))
        return {Outcome::Known, tr("设备存在"),
                tr("设备对应的U码已经被添加。\n\n如果要重新添加，请先删除原来的。")};

    const CUdiskType type(result.devType);
    if (type.type() == CUdiskType::Unknown)
        return {Outcome::UnknownType, tr("添加失败"),
                tr("设备类型：[%1].\n此版本客户端无法识别。\n建议询问经销商获取新版本的客户端。")
                    .arg(result.devType)};

    const QString addedText = tr("添加的设备为：") + type.name() + tr("\n设备添加成功！");
    CUdiskMgr manager;
    // By U-code the entry stores no address, since the router hands it out.
    if (manager.addDevice(byIp ? result.ip : QString(), result.code, result.devType, byIp, false) !=
        0) {
        // A plant database that is away, or new, serves the last copy: say so.
        manager.loadCatalogue();
        return {Outcome::WriteFailed, tr("失败"),
                manager.isReadOnly() ? tr("工厂数据库不可用时，设备列表只读，无法添加设备。")
                                     : tr("设备添加失败。")};
    }
    return {Outcome::Added, tr("完成"), addedText};
}

QString CAddDeviceCheck::searchingText(int dots)
{
    // Three dots give the base text followed by "...".
    return tr("正在寻找设备") + QString(dots, QLatin1Char('.'));
}

QString CAddDeviceCheck::giveUpText()
{
    return tr("没有找设备，请确认已连接到了路由器。");
}
