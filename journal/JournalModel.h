#pragma once

#include "journal/JournalRecord.h"

#include <QAbstractTableModel>

// The journal's records as a table, one row per record in the order given. Each row also
// carries its whole record under RecordRole, so that a filter or an export reads the
// record rather than the shown texts.
class JournalModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        Time,
        Device,
        Address,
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

    explicit JournalModel(QObject *parent = nullptr);

    void setRecords(const JournalRecordList &records);
    const JournalRecordList &records() const { return m_records; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    JournalRecordList m_records;
};
