#include "files/DeviceCopyOrigin.h"

#include "journal/TransferJournal.h"
#include "link/ReadBack.h"
#include "platform/ExchangeQueue.h"

DeviceCopyOrigin::DeviceCopyOrigin(QObject *parent)
    : QObject(parent), m_queue(new ExchangeQueue(this))
{
    qRegisterMetaType<DeviceCopyOrigin::Answer>();
}

DeviceCopyOrigin::~DeviceCopyOrigin() = default;

bool DeviceCopyOrigin::isUpload(JournalRecord::Action action)
{
    return action == JournalRecord::Action::Upload || action == JournalRecord::Action::SyncUpload ||
           action == JournalRecord::Action::EditUpload;
}

DeviceCopyOrigin::Answer DeviceCopyOrigin::lookUp(const QString &ip, const QString &devicePath)
{
    Answer answer;
    const ReadBack::Outcome copy = ReadBack(ip).read(devicePath);
    answer.code = copy.code;
    if (!copy.ok())
        return answer;
    answer.sha256 = copy.sha256;
    answer.size = copy.size;
    JournalRecordList records;
    TransferJournal journal;
    answer.journalRead = journal.readByContent(copy.sha256, &records);
    for (const JournalRecord &record : qAsConst(records)) {
        if (isUpload(record.action))
            answer.uploads.append(record);
    }
    return answer;
}

void DeviceCopyOrigin::start(const QString &ip, const QString &devicePath)
{
    m_queue->cancelAll();
    m_queue->post([ip, devicePath] { return lookUp(ip, devicePath); },
                  [this](const Answer &answer) { emit answered(answer); });
}

void DeviceCopyOrigin::cancel()
{
    m_queue->cancelAll();
}

bool DeviceCopyOrigin::isRunning() const
{
    return m_queue->isBusy();
}
