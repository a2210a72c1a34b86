#include "admin/CardFormat.h"

#include "actions/CommandJournal.h"
#include "admin/CFormatCommand.h"
#include "journal/TransferJournal.h"
#include "platform/CancelToken.h"

#include <QElapsedTimer>
#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

const QString kRoot = QStringLiteral("/");

// The runs of this process that have not ended yet.
struct Running
{
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

Running &running()
{
    static Running runs;
    return runs;
}

// Counts a run for its lifetime.
class RunningScope
{
public:
    RunningScope()
    {
        std::lock_guard<std::mutex> lock(running().mutex);
        ++running().count;
    }
    ~RunningScope()
    {
        {
            std::lock_guard<std::mutex> lock(running().mutex);
            --running().count;
        }
        running().ended.notify_all();
    }
    RunningScope(const RunningScope &) = delete;
    RunningScope &operator=(const RunningScope &) = delete;
};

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

bool CardFormat::waitForRunning(int limitMs)
{
    std::unique_lock<std::mutex> lock(running().mutex);
    return running().ended.wait_for(lock, std::chrono::milliseconds(limitMs),
                                    [] { return running().count == 0; });
}

Result CardFormat::run()
{
    const RunningScope scope;
    // One record: noted as begun, then its outcome in its place.
    JournalRecord record = CommandJournal::record(JournalRecord::Action::Format, m_deviceCode, m_ip,
                                                  kRoot, ResultCode::Begun, 0);
    record.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    TransferJournal::write(record);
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
    const QString uid = record.uid;
    record = CommandJournal::record(JournalRecord::Action::Format, m_deviceCode, m_ip, kRoot,
                                    recorded, clock.elapsed());
    record.uid = uid;
    // Its time stays the beginning's.
    TransferJournal::write(record);
    return formatted;
}
