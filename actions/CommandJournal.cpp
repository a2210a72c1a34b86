#include "actions/CommandJournal.h"

#include "journal/TransferJournal.h"
#include "link/ResultCode.h"

#include <QCoreApplication>

namespace CommandJournal {

JournalRecord record(JournalRecord::Action action, const QString &deviceCode, const QString &ip,
                     const QString &devicePath, const Result &result, qint64 durationMs,
                     const QString &text)
{
    JournalRecord record;
    record.action = action;
    record.deviceCode = deviceCode;
    record.deviceAddress = ip;
    record.devicePath = devicePath;
    // A device's own number stays in the text: the code says only that the device reported it.
    record.resultCode = result.code();
    record.resultText = text.isEmpty() && result.failed() ? ResultCode::text(result) : text;
    record.durationMs = durationMs;
    return record;
}

bool write(JournalRecord::Action action, const QString &deviceCode, const QString &ip,
           const QString &devicePath, const Result &result, qint64 durationMs, const QString &text)
{
    return TransferJournal::write(
        record(action, deviceCode, ip, devicePath, result, durationMs, text));
}

bool writeMode(const QString &deviceCode, const QString &ip, int mode, const Result &result,
               qint64 durationMs)
{
    const QString asked = QCoreApplication::translate("CommandJournal", "U盘模式 %1").arg(mode);
    // MODE answers with the mode in force: the record's code is 0 when that is the one asked for.
    Result outcome;
    QString text = asked;
    if (result.failed()) {
        outcome = result;
        text = asked + QStringLiteral("：") + ResultCode::text(result);
    } else if (result != Result(mode)) {
        // "ok" with another mode: the device stays where it was.
        outcome = ResultCode::UnexpectedMode;
        text = asked + QStringLiteral("：") +
               QCoreApplication::translate("CommandJournal", "设备仍为模式 %1").arg(result.code());
    }
    return write(JournalRecord::Action::Mode, deviceCode, ip, QString(), outcome, durationMs, text);
}

} // namespace CommandJournal
