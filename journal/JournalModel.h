#pragma once

#include "journal/JournalFilter.h"
#include "journal/JournalRecord.h"

#include <QAbstractTableModel>

class JournalReader;

// The journal's records that a filter lets through, newest first, one row per record. Rows
// come a page at a time from a JournalReader, on the view's demand (fetchMore), so a journal
// of a million records opens as fast as one of ten. Each row also carries its whole record
// under RecordRole.
//
// After setFilter() the model is empty until the first page arrives; loaded() follows once
// both the first page and the counts are in.
class JournalModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        Time,
        Device,
        Address,
        Pc, // the PC that acted, by its host name
        Action,
        DevicePath,
        LocalPath,
        Size,
        Result,
        Duration,
        Verified,
        ColumnCount
    };
    static constexpr int RecordRole = Qt::UserRole + 1;

    explicit JournalModel(const QString &journalPath, QObject *parent = nullptr);

    void setFilter(const JournalFilter &filter);
    JournalReader *reader() const { return m_reader; }
    // What the filter lets through and what the journal holds; -1 until counted.
    qint64 shownCount() const { return m_shown; }
    qint64 totalCount() const { return m_total; }
    bool isLoading() const { return m_shown < 0 || m_waitingFirstPage; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    void loaded();

private:
    void addPage(const JournalRecordList &records, bool last);
    void takeCounts(qint64 shown, qint64 total);

    JournalReader *m_reader;
    JournalRecordList m_records;
    qint64 m_shown = -1;
    qint64 m_total = -1;
    bool m_waitingFirstPage = false;
    bool m_fetching = false;
    bool m_atEnd = true;
};
