#include "admin/CardFormat.h"

#include "admin/CFormatCommand.h"
#include "link/CommandJournal.h"
#include "platform/CancelToken.h"

#include <QElapsedTimer>

namespace {
const QString kRoot = QStringLiteral("/");
} // namespace

CardFormat::CardFormat(const QString &ip, const QString &deviceCode)
    : m_ip(ip), m_deviceCode(deviceCode)
{}

CardFormat::Outcome CardFormat::outcomeOf(const Result &result)
{
    if (result.isOk())
        return Outcome::Done;
    // The request may have reached the device, which then formats without telling.
    if (result == ResultCode::NoReply || result == ResultCode::ConnectionReset ||
        result == ResultCode::Cancelled)
        return Outcome::Unknown;
    return Outcome::Failed;
}

Result CardFormat::run()
{
    CommandJournal::write(JournalRecord::Action::Format, m_deviceCode, m_ip, kRoot,
                          ResultCode::Begun, 0);
    QElapsedTimer clock;
    clock.start();
    Result formatted;
    {
        // No stop token: leaving the dialog must not cut the connection the answer comes on.
        CancelToken::Scope uncancellable(nullptr);
        formatted = CFormatCommand(m_ip).formatCard(CFormatCommand::defaultParameter());
    }
    const Result recorded =
        outcomeOf(formatted) == Outcome::Unknown ? Result(ResultCode::OutcomeUnknown) : formatted;
    CommandJournal::write(JournalRecord::Action::Format, m_deviceCode, m_ip, kRoot, recorded,
                          clock.elapsed());
    return formatted;
}
