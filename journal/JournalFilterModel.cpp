/*
 * Filters a JournalModel's loaded rows in memory by testing each row's whole record, read through
 * RecordRole, against the filter. A new filter runs the test again on every row.
 */
#include "journal/JournalFilterModel.h"

#include "journal/JournalModel.h"

JournalFilterModel::JournalFilterModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void JournalFilterModel::setFilter(const JournalFilter &filter)
{
    m_filter = filter;
    invalidateFilter();
}

JournalRecordList JournalFilterModel::shownRecords() const
{
    JournalRecordList shown;
    shown.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        shown.append(index(row, 0).data(JournalModel::RecordRole).value<JournalRecord>());
    return shown;
}

bool JournalFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return m_filter.matches(index.data(JournalModel::RecordRole).value<JournalRecord>());
}
