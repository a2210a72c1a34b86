/*
 * Finds where a device file's bytes came from, in two stages. readCopy() reads the file back and
 * takes its SHA-256 and size; findUploads() then keeps only the journal records with that digest
 * whose action sent bytes to a device. lookUp() runs both stages on the caller's thread. start()
 * runs the first on m_queue and, when it succeeds, the second on the journal database's worker,
 * then emits answered() once. m_question numbers the questions: each start() bumps it through
 * cancel(), and each callback checks the number it captured, so an answer to an older question is
 * dropped.
 */
#include "files/DeviceCopyOrigin.h"

#include "journal/TransferJournal.h"
#include "link/ReadBack.h"
#include "link/ResultCode.h"
#include "platform/ExchangeQueue.h"
#include "store/DatabaseWorker.h"

DeviceCopyOrigin::DeviceCopyOrigin(QObject *parent)
    : QObject(parent), m_queue(new ExchangeQueue(this))
{
    // Registers Answer with Qt's metatype system, so it can be passed through queued signals and
    // workers' results.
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
    Answer answer = readCopy(ip, devicePath);
    findUploads(TransferJournal::defaultPath(), &answer);
    return answer;
}

DeviceCopyOrigin::Answer DeviceCopyOrigin::readCopy(const QString &ip, const QString &devicePath)
{
    Answer answer;
    const ReadBack::Outcome copy = ReadBack(ip).read(devicePath);
    answer.code = copy.code;
    // A failed read keeps only its code: sha256 stays empty and size stays -1.
    if (!copy.ok())
        return answer;
    answer.sha256 = copy.sha256;
    answer.size = copy.size;
    return answer;
}

void DeviceCopyOrigin::findUploads(const QString &journal, Answer *answer)
{
    // Without a digest there is nothing to match, so uploads stays empty and journalRead keeps its
    // default true.
    if (answer->code != ResultCode::Ok)
        return;
    JournalRecordList records;
    answer->journalRead = TransferJournal(journal).readByContent(answer->sha256, &records);
    for (const JournalRecord &record : qAsConst(records)) {
        if (isUpload(record.action))
            answer->uploads.append(record);
    }
}

void DeviceCopyOrigin::start(const QString &ip, const QString &devicePath)
{
    // Bumping m_question first makes any answer still due for an earlier question fail its check.
    cancel();
    const quint64 question = m_question;
    m_queue->post([ip, devicePath] { return readCopy(ip, devicePath); },
                  [this, question](const Answer &copy) {
                      // A newer start() or cancel() has run since this read was posted.
                      if (question != m_question)
                          return;
                      // A failed read is answered at once; the journal is never consulted.
                      if (copy.code != ResultCode::Ok) {
                          emit answered(copy);
                          return;
                      }
                      // The journal may be the plant database: its worker reads it.
                      m_readingJournal = true;
                      const QString journal = TransferJournal::defaultPath();
                      DatabaseWorker::of(journal)->post(
                          this,
                          [journal, copy] {
                              Answer answer = copy;
                              findUploads(journal, &answer);
                              return answer;
                          },
                          [this, question](const Answer &answer) {
                              // The question number is checked again, because the journal read can
                              // outlast a cancel() or a newer start().
                              if (question != m_question)
                                  return;
                              m_readingJournal = false;
                              emit answered(answer);
                          });
                  });
}

void DeviceCopyOrigin::cancel()
{
    ++m_question;
    // A dropped journal callback returns before clearing the flag, so it is cleared here.
    m_readingJournal = false;
    m_queue->cancelAll();
}

bool DeviceCopyOrigin::isRunning() const
{
    return m_queue->isBusy() || m_readingJournal;
}
