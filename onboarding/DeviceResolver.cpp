/*
 * Turns a word from a command line into a device. match() tries, in order, a usable IPv4 address,
 * an empty word, an exact name, a dotted number that is no usable address, a catalogued U-code,
 * then a name prefix; the first that gives a result wins. pick() turns a match list into one
 * device, an ambiguous list or nothing. resolve() goes to the network only for a Search.
 */
#include "onboarding/DeviceResolver.h"

#include "catalogue/CUdiskType.h"
#include "onboarding/CAddDeviceCheck.h"
#include "onboarding/DeviceSearch.h"
#include "platform/Sockets.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

using Result = DeviceResolver::Result;
using Kind = DeviceResolver::Kind;

// A fixed-IP device resolves to its catalogued address; any other is left for the broadcast search
// by its U-code.
Result forDevice(const UdiskDevDef &device)
{
    Result result;
    result.udiskUid = device.udiskUid;
    result.typeCode = CUdiskType(device.devKind).code();
    if (device.isStatic) {
        result.kind = Kind::Address;
        result.ip = device.ip;
    } else {
        result.kind = Kind::Search;
        result.udiskUid = device.udiskUid;
    }
    return result;
}

// Sorted by name, then U-code, whatever order the catalogue keeps.
QStringList labels(QList<UdiskDevDef> devices)
{
    std::sort(devices.begin(), devices.end(), [](const UdiskDevDef &a, const UdiskDevDef &b) {
        // Two devices with the same name are ordered by U-code.
        return std::tie(a.name, a.udiskUid) < std::tie(b.name, b.udiskUid);
    });
    QStringList list;
    for (const UdiskDevDef &device : qAsConst(devices))
        list << device.displayLabel(false);
    return list;
}

// One device: that device; several: ambiguous; none: an empty optional.
std::optional<Result> pick(const QList<UdiskDevDef> &matches)
{
    if (matches.isEmpty())
        return std::nullopt;
    if (matches.size() == 1)
        return forDevice(matches.first());
    Result result;
    result.kind = Kind::Ambiguous;
    result.candidates = labels(matches);
    return result;
}

template<typename Predicate>
QList<UdiskDevDef> matching(const QList<UdiskDevDef> &catalogue, Predicate predicate)
{
    QList<UdiskDevDef> matches;
    for (const UdiskDevDef &device : catalogue) {
        if (predicate(device))
            matches << device;
    }
    return matches;
}

} // namespace

DeviceResolver::Result DeviceResolver::match(const QList<UdiskDevDef> &catalogue,
                                             const QString &text)
{
    if (Sockets::isUsableIpv4(text)) {
        Result result;
        result.kind = Kind::Address;
        result.ip = text;
        return result;
    }
    // An empty word gives Unknown, with every device as a candidate.
    if (text.isEmpty()) {
        Result result;
        result.candidates = labels(catalogue);
        return result;
    }
    // The match is exact and case-sensitive; two devices with that name make it Ambiguous.
    if (auto exact =
            pick(matching(catalogue, [&](const UdiskDevDef &d) { return d.name == text; })))
        return *exact;
    // "999.1.1.1" or "0.0.0.0" is a mistyped or unusable address, not an unknown name.
    static const QRegularExpression dotted(QStringLiteral("^[0-9]+(\\.[0-9]+){3}$"));
    if (dotted.match(text).hasMatch()) {
        Result result;
        result.kind = Kind::BadAddress;
        quint32 address = 0;
        // The two texts separate a form parseIpv4 rejects from an address it reads but
        // isUsableIpv4 refused above.
        result.errorText = Sockets::parseIpv4(text, &address)
                               ? QStringLiteral("not a usable unicast IPv4 address")
                               : QStringLiteral("not a valid IPv4 address");
        return result;
    }
    // Either case is accepted and both sides are upper-cased, so "a1b" finds a device catalogued
    // as "A1B".
    const bool isUdiskUid = CAddDeviceCheck::isValidUdiskUid(text);
    const QString udiskUid = text.toUpper();
    if (isUdiskUid) {
        if (auto byCode = pick(matching(
                catalogue, [&](const UdiskDevDef &d) { return d.udiskUid.toUpper() == udiskUid; })))
            return *byCode;
    }
    // Tried even for a U-code-shaped word that no device has, so "abc" may still mean a device
    // named "Abcdef".
    if (auto prefix = pick(matching(catalogue, [&](const UdiskDevDef &d) {
            return d.name.startsWith(text, Qt::CaseInsensitive);
        })))
        return *prefix;
    Result result;
    // A U-code that nothing matched is searched for, upper-cased; any other word gives Unknown.
    if (isUdiskUid) {
        result.kind = Kind::Search;
        result.udiskUid = udiskUid;
    } else {
        result.candidates = labels(catalogue);
    }
    return result;
}

DeviceResolver::Result DeviceResolver::resolve(const QList<UdiskDevDef> &catalogue,
                                               const QString &text)
{
    Result result = match(catalogue, text);
    if (result.kind != Kind::Search)
        return result;
    const DeviceSearch::Outcome outcome = DeviceSearch::byUdiskUid(result.udiskUid);
    // A stopped search reports the dialog's give-up text; one that ran to an answer carries that
    // answer's error text.
    if (!outcome.stopped && outcome.result.found) {
        result.kind = Kind::Address;
        result.ip = outcome.result.ip;
    } else {
        result.kind = Kind::NotFound;
        result.errorText =
            outcome.stopped ? CAddDeviceCheck::giveUpText() : outcome.result.errorText;
    }
    return result;
}
