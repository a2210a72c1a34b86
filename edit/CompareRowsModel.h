#pragma once

#include "edit/LineDiff.h"

#include <QAbstractTableModel>

#include <memory>

// The side-by-side rows of a comparison as a table: line number and text of the device copy,
// then of the local copy. Texts are read from the comparison as the view asks for them, so a
// program of hundreds of thousands of lines costs a few bytes a row.
class CompareRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { OldNumber, OldText, NewNumber, NewText, ColumnCount };

    explicit CompareRowsModel(QObject *parent = nullptr);

    void setRows(std::shared_ptr<const LineDiff> diff, QVector<LineDiff::Row> rows);
    // The sides' headings, for texts other than a device copy and a local one.
    void setSideNames(const QString &oldName, const QString &newName);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const LineDiff> m_diff;
    QVector<LineDiff::Row> m_rows;
    QString m_oldName;
    QString m_newName;
};
