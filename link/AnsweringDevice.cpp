/*
 * Connects to a device's identity port, reads its identity record within a fixed wait, and judges
 * whether that device is the one expected. confirm() reports NotSent when no connection is made
 * and NoReply when no complete record arrives; otherwise it hands the record to judge(). judge()
 * checks the reported address, then the U-code, then the type code, and the first mismatch yields
 * WrongDevice with a text for the user.
 */
#include "link/AnsweringDevice.h"

#include "link/CBorcastFindIp.h"
#include "link/CIdentityParser.h"
#include "link/LinkLog.h"
#include "platform/Sockets.h"

#include <QElapsedTimer>

namespace {

// With kRecordWaitMs this bounds confirm() at about 4.2 seconds.
constexpr int kConnectMs = 2200;
// A device sends its record as soon as it is connected; this leaves a slow radio room.
constexpr int kRecordWaitMs = 2000;

// The answered record stays default-constructed here.
AnsweringDevice::Verdict failed(const Result &result)
{
    AnsweringDevice::Verdict verdict;
    verdict.result = result;
    verdict.text = ResultCode::text(result);
    return verdict;
}

// Reads until a complete record arrived, the device closed, or the wait is over.
bool readRecord(Sockets::Handle socket, BroadCastFindDevRetDef *record)
{
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    // Each receive asks only for the room left under kReadLimit, so the loop ends once the limit
    // is reached without a complete record.
    while (received.size() < CBorcastFindIp::kReadLimit) {
        // One budget for the whole record, not one per read: after 1500 ms only 500 ms remain for
        // the next wait.
        const int left = kRecordWaitMs - int(clock.elapsed());
        if (left <= 0 || Sockets::waitReadable(socket, left) != Sockets::Wait::Ready)
            return false;
        char buffer[CBorcastFindIp::kReadLimit];
        const Sockets::IoResult read =
            Sockets::receiveSome(socket, buffer, CBorcastFindIp::kReadLimit - received.size());
        // Zero or fewer bytes means the device closed or the read failed, so what arrived so far
        // gets one last parse.
        if (read.bytes <= 0)
            return CIdentityParser::parse(received, record);
        received.append(buffer, int(read.bytes));
        if (CIdentityParser::parse(received, record))
            return true;
    }
    return false;
}

} // namespace

AnsweringDevice::Verdict AnsweringDevice::confirm(const QString &address, const Expected &expected)
{
    // No connection is made at all when there is nothing to compare against.
    if (expected.udiskUid.isEmpty())
        return Verdict();
    Sockets::Handle socket =
        Sockets::connectCommand(address, CBorcastFindIp::kIdentityPort, kConnectMs);
    if (socket == Sockets::kInvalid)
        return failed(ResultCode::NotSent);
    BroadCastFindDevRetDef record;
    const bool read = readRecord(socket, &record);
    Sockets::close(socket);
    if (!read)
        return failed(ResultCode::NoReply);
    return judge(address, record, expected);
}

AnsweringDevice::Verdict AnsweringDevice::judge(const QString &address,
                                                const BroadCastFindDevRetDef &record,
                                                const Expected &expected)
{
    Verdict verdict;
    verdict.answered = record;
    if (expected.udiskUid.isEmpty())
        return verdict;
    // The address is checked first: a record naming some other address says nothing reliable about
    // who answered here.
    if (record.ip != address) {
        verdict.text =
            tr("位于 %1 的设备报告的地址是 %2，无法确认它是哪一台设备。").arg(address, record.ip);
    } else if (record.code.compare(expected.udiskUid, Qt::CaseInsensitive) != 0) {
        verdict.text =
            tr("位于 %1 的设备是 %2，不是 %3。").arg(address, record.code, expected.udiskUid);
    } else if (!expected.typeCode.isEmpty() && record.devType != expected.typeCode) {
        verdict.text = tr("位于 %1 的设备 %2 的类型是 %3，不是目录中记录的 %4。")
                           .arg(address, record.code, record.devType, expected.typeCode);
    } else {
        return verdict;
    }
    // Reached only from one of the three mismatch branches, each of which has already set the
    // text.
    verdict.result = ResultCode::WrongDevice;
    qCWarning(lcLink).noquote() << QStringLiteral("%1 answers as %2 (%3) from %4, not as %5 (%6)")
                                       .arg(address, record.code, record.devType, record.ip,
                                            expected.udiskUid, expected.typeCode);
    return verdict;
}
