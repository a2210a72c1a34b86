#pragma once

#include "journal/JournalFilter.h"

#include <QSortFilterProxyModel>

// Shows the rows of a JournalModel that a JournalFilter lets through.
class JournalFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit JournalFilterModel(QObject *parent = nullptr);

    void setFilter(const JournalFilter &filter);
    const JournalFilter &filter() const { return m_filter; }
    // The records of the rows shown, in their shown order.
    JournalRecordList shownRecords() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    JournalFilter m_filter;
};
