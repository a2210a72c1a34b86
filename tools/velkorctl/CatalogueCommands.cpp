// velkorctl rename, remove, readdress: the catalogue's entries, as the device tree renames and
// removes them and a device page points them at another address.
#include "CtlArguments.h"
#include "CtlCommand.h"

#include "catalogue/CUdiskMgr.h"
#include "catalogue/CUdiskType.h"
#include "catalogue/NameRule.h"
#include "link/AnsweringDevice.h"
#include "onboarding/CAddDeviceCheck.h"

#include <QCoreApplication>

// The context of this file's texts in the catalogues.
struct CatalogueCommands
{
    // Gives this struct a static tr(). findEntry and the run functions use it for their messages,
    // and the struct holds no data.
    Q_DECLARE_TR_FUNCTIONS(CatalogueCommands)
};

namespace {

// These are declared ahead so the command objects below can take them as their run callbacks.
int runRename(const CtlArguments &args);
int runRemove(const CtlArguments &args);
int runReaddress(const CtlArguments &args);

// Constructing a CtlCommand appends it to the command registry, so these three objects register
// their commands during static initialisation. Both the unreachable and failed statuses are
// CtlExit::Failed. The final true marks a catalogue command, so takesDevice() is false even though
// the operands start with "DEVICE".
const CtlCommand renameCommand(
    "rename", "DEVICE NEWNAME", {},
    QT_TRANSLATE_NOOP("CtlHelp", "give a catalogued device another name, as the device tree's "
                                 "rename does; the device is not asked"),
    runRename, CtlExit::Failed, CtlExit::Failed, true);
const CtlCommand removeCommand(
    "remove", "DEVICE", {},
    QT_TRANSLATE_NOOP("CtlHelp", "take a device out of the catalogue with its shortcuts, as the "
                                 "device tree's delete does; the device itself keeps its files"),
    runRemove, CtlExit::Failed, CtlExit::Failed, true);
const CtlCommand readdressCommand(
    "readdress", "DEVICE ADDRESS", {},
    QT_TRANSLATE_NOOP("CtlHelp",
                      "point a device's catalogue entry at another fixed address (the device was "
                      "given a new one), "
                      "once the device answering there says it is this device and of this type"),
    runReaddress, CtlExit::Failed, CtlExit::Failed, true);

// The catalogue entry that word names (a name, the start of one, a U-code or a fixed
// address); CtlExit::Ok, or the status after saying why not.
int findEntry(const CtlCommand &command, const QString &word, UdiskDevDef *entry)
{
    // ctlMatchDevice rewrites device in place, to an address or, for a Search result, to a U-code.
    // Any other outcome has already been reported and comes back as a non-zero status.
    QString device = word;
    if (const int status = ctlMatchDevice(command, &device))
        return status;
    const QList<UdiskDevDef> catalogue = CUdiskMgr().loadCatalogue();
    // The first entry that matches wins. The U-code is compared case-insensitively, and the
    // address exactly but only on static entries, so a dynamic entry whose current ip equals the
    // word is not found by it.
    for (const UdiskDevDef &candidate : catalogue) {
        const bool named = candidate.udiskUid.compare(device, Qt::CaseInsensitive) == 0 ||
                           (candidate.isStatic && candidate.ip == device);
        if (named) {
            *entry = candidate;
            return CtlExit::Ok;
        }
    }
    // Reached when the word resolved but no entry carries that code or static address, for
    // instance an address never catalogued.
    return ctlFailure(command, word, CatalogueCommands::tr("不在设备列表中"));
}

int runRename(const CtlArguments &args)
{
    if (args.operands.size() != 2)
        return ctlWrongArgumentCount(renameCommand);
    // Surrounding spaces are trimmed before the check, so " box " is checked and stored as "box".
    // The error still quotes the operand as typed.
    const QString name = args.operands.at(1).trimmed();
    // The name is checked before the device is looked up, so a bad name is a usage error even when
    // the device is unknown.
    if (!NameRule::accepts(name)) {
        return ctlUsageError(renameCommand, args.operands.at(1),
                             CatalogueCommands::tr("不是可用的设备名称（1 到 256 个字符，不含 "
                                                   "? \\ * | < > : / 和空格）"));
    }
    UdiskDevDef entry;
    if (const int status = findEntry(renameCommand, args.operands.at(0), &entry))
        return status;
    // The change is keyed by the entry's uid, not by the word typed, so renaming by address and by
    // U-code reach the same entry.
    if (!CUdiskMgr().setDeviceName(entry.uid, name))
        return ctlFailure(renameCommand, args.operands.at(0),
                          CatalogueCommands::tr("设备重命名失败，请重试。"));
    return CtlExit::Ok;
}

int runRemove(const CtlArguments &args)
{
    if (args.operands.size() != 1)
        return ctlWrongArgumentCount(removeCommand);
    UdiskDevDef entry;
    if (const int status = findEntry(removeCommand, args.operands.at(0), &entry))
        return status;
    if (!CUdiskMgr().removeDevice(entry))
        return ctlFailure(removeCommand, args.operands.at(0),
                          CatalogueCommands::tr("删除失败，请重试。"));
    return CtlExit::Ok;
}

int runReaddress(const CtlArguments &args)
{
    if (args.operands.size() != 2)
        return ctlUsageError(readdressCommand, QStringLiteral("wrong number of arguments"));
    const QString address = args.operands.at(1);
    // The address is checked before any lookup or network traffic, so a malformed address is a
    // usage error even for an unknown device.
    if (!CAddDeviceCheck::isValidIp(address))
        return ctlUsageError(readdressCommand,
                             QStringLiteral("not a usable unicast IPv4 address: ") + address);
    UdiskDevDef entry;
    if (const int status = findEntry(readdressCommand, args.operands.at(0), &entry))
        return status;
    // The device now answering at the new address must report the entry's U-code and the type code
    // derived from its devKind. Nothing in the catalogue changes unless the verdict is Ok.
    const AnsweringDevice::Verdict verdict =
        AnsweringDevice::confirm(address, {entry.udiskUid, CUdiskType(entry.devKind).code()});
    if (!verdict.isOk())
        return ctlFailure(readdressCommand, args.operands.at(0), verdict.text);
    // The replacement entry is static, keeps the U-code, and takes its device type from what the
    // device answered rather than from the stored kind.
    CatalogueStore::NewDevice device;
    device.ip = address;
    device.udiskUid = entry.udiskUid;
    device.devType = verdict.answered.devType;
    device.isStatic = true;
    // Any outcome other than Done is turned into a message by CUdiskMgr::changeText, which names
    // the device's U-code.
    const CUdiskMgr::Change change = CUdiskMgr().updateDevice(entry.uid, device);
    if (change != CUdiskMgr::Change::Done)
        return ctlFailure(readdressCommand, args.operands.at(0),
                          CUdiskMgr::changeText(change, entry.udiskUid));
    return CtlExit::Ok;
}

} // namespace
