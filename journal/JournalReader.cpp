/*
 * Runs the journal reads for a view as jobs on the journal's DatabaseWorker, and the CSV export on
 * an ExchangeQueue. Each job opens its own TransferJournal on the path and hands a plain struct to
 * a callback that emits the signal. Reads of the filter go through postForFilter(), which compares
 * a shared generation counter before the work runs and again before its answer is emitted.
 * setFilter() and the destructor bump that counter, so old jobs do nothing and their answers are
 * dropped; readDevices() and exportCsv() are not tied to it.
 */
#include "journal/JournalReader.h"

#include "journal/JournalExport.h"
#include "journal/TransferJournal.h"
#include "platform/ExchangeQueue.h"
#include "store/DatabaseWorker.h"

#include <QSaveFile>

namespace {

struct Counts
{
    // -1 means not counted; setFilter()'s answer treats either -1 as a failure.
    qint64 shown = -1;
    qint64 total = -1;
    QString error;
};

struct Page
{
    JournalRecordList records;
    bool ok = false;
    QString error;
};

struct Devices
{
    QStringList codes;
    bool ok = false;
    QString error;
};

} // namespace

JournalReader::JournalReader(const QString &journalPath, QObject *parent)
    : QObject(parent), m_path(journalPath),
      m_filterGeneration(std::make_shared<std::atomic<quint64>>(0)),
      m_exports(new ExchangeQueue(this))
{}

JournalReader::~JournalReader()
{
    ++*m_filterGeneration; // the reads still queued are skipped
}

template<typename Work, typename Done> void JournalReader::postForFilter(Work work, Done done)
{
    using Result = decltype(work());
    // Taken when the job is posted, so a job posted after setFilter() bumped it belongs to the new
    // filter.
    const quint64 generation = m_filterGeneration->load();
    DatabaseWorker::of(m_path)->post(
        this,
        [current = m_filterGeneration, generation, work = std::move(work)]() mutable {
            // A job of an old filter returns a default Result without touching the database; its
            // answer is then dropped below.
            return current->load() == generation ? work() : Result();
        },
        [this, generation, done = std::move(done)](const Result &result) {
            // Checked again on this thread, since the filter may change after the work ran.
            if (m_filterGeneration->load() == generation)
                done(result);
        });
}

void JournalReader::setFilter(const JournalFilter &filter)
{
    // Bumped before posting, so this filter's own count and first page carry the new generation.
    ++*m_filterGeneration;
    m_filter = filter;
    postForFilter(
        [path = m_path, filter] {
            TransferJournal journal(path);
            Counts counts;
            counts.shown = journal.count(filter);
            // The total is only counted when the filtered count worked, so the error text is the
            // first failure's.
            counts.total = counts.shown < 0 ? -1 : journal.count();
            counts.error = journal.errorString();
            return counts;
        },
        [this](const Counts &counts) {
            if (counts.shown < 0 || counts.total < 0)
                emit failed(counts.error);
            else
                emit counted(counts.shown, counts.total);
        });
    askPage(nullptr);
}

void JournalReader::readPage(const JournalRecord &after)
{
    askPage(&after);
}

void JournalReader::askPage(const JournalRecord *after)
{
    const bool first = after == nullptr;
    // Copied because the job runs later on another thread, when the caller's record may be gone.
    const JournalRecord start = first ? JournalRecord() : *after;
    postForFilter(
        [path = m_path, filter = m_filter, first, start] {
            TransferJournal journal(path);
            Page page;
            page.records.reserve(kPageSize);
            page.ok = journal.read(
                filter, TransferJournal::Order::NewestFirst,
                [&page](const JournalRecord &record) {
                    page.records.append(record);
                    return true;
                },
                first ? nullptr : &start, kPageSize);
            page.error = journal.errorString();
            return page;
        },
        [this](const Page &page) {
            if (!page.ok)
                emit failed(page.error);
            // last is true on failure or on a short page; a page of exactly 200 is not last, and
            // the next read then returns an empty last page.
            emit pageRead(page.records, !page.ok || page.records.size() < kPageSize);
        });
}

void JournalReader::readDevices()
{
    DatabaseWorker::of(m_path)->post(
        this,
        [path = m_path] {
            TransferJournal journal(path);
            Devices devices;
            devices.ok = journal.deviceCodes(&devices.codes);
            devices.error = journal.errorString();
            return devices;
        },
        [this](const Devices &devices) {
            if (!devices.ok)
                emit failed(devices.error);
            emit devicesRead(devices.codes);
        });
}

void JournalReader::exportCsv(const QString &fileName)
{
    // The filter is captured now, so one set during the export does not change what is written.
    m_exports->post(
        [path = m_path, filter = m_filter, fileName] {
            QSaveFile file(fileName);
            if (!file.open(QIODevice::WriteOnly) || file.write(JournalExport::csvStart()) < 0)
                return false;
            bool written = true;
            const bool read =
                TransferJournal(path).read(filter, TransferJournal::Order::NewestFirst,
                                           [&file, &written](const JournalRecord &record) {
                                               // A failed write returns false, which stops the
                                               // read; the file is then never committed, so
                                               // QSaveFile leaves the target as it was.
                                               written =
                                                   file.write(JournalExport::csvLine(record)) >= 0;
                                               return written;
                                           });
            return read && written && file.commit();
        },
        [this](bool ok) { emit exported(ok); });
}
