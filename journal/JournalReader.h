#pragma once

#include "journal/JournalFilter.h"
#include "journal/JournalRecord.h"

#include <QObject>

#include <atomic>
#include <memory>

class ExchangeQueue;

// Reads the transfer journal for a view: how many records a filter lets through, the records
// a page at a time (newest first) and the devices the journal names, as jobs of the journal's
// database worker; and a CSV export of everything the filter lets through, on a thread of its
// own so that a long export holds none of those. Answers come back by signal.
//
// Answers come in the order asked for. setFilter() drops the reads still due for the filter
// before it, so no page of an old filter reaches a view of the new one.
class JournalReader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 200;

    explicit JournalReader(const QString &journalPath, QObject *parent = nullptr);
    ~JournalReader() override;

    // Asks for the counts (counted()) and the first page (pageRead()) of the filter.
    void setFilter(const JournalFilter &filter);
    const JournalFilter &filter() const { return m_filter; }
    // The page after the given record, in the filter's order.
    void readPage(const JournalRecord &after);
    void readDevices();
    // Writes every record the filter lets through, newest first; exported() when done.
    void exportCsv(const QString &fileName);

signals:
    // shown: records the filter lets through; total: all records.
    void counted(qint64 shown, qint64 total);
    void pageRead(const JournalRecordList &records, bool last);
    void devicesRead(const QStringList &codes);
    void exported(bool ok);
    // A read that failed, in words for the status line.
    void failed(const QString &error);

private:
    void askPage(const JournalRecord *after);
    // A read of the current filter; it is skipped, and its answer dropped, once the filter
    // changed.
    template<typename Work, typename Done> void postForFilter(Work work, Done done);

    QString m_path;
    JournalFilter m_filter;
    // Bumped by setFilter(); read by the jobs on the worker's thread.
    std::shared_ptr<std::atomic<quint64>> m_filterGeneration;
    ExchangeQueue *m_exports;
};
