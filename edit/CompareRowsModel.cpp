/*
 * Table model over the side-by-side rows of a LineDiff. Each row holds one line number per side,
 * zero when that side has no line there, and each line's text is read from the shared diff by that
 * number. setRows() replaces everything in one model reset, and setSideNames() changes the headers
 * of the text columns.
 */
#include "edit/CompareRowsModel.h"

#include <QColor>

CompareRowsModel::CompareRowsModel(QObject *parent) : QAbstractTableModel(parent) {}

void CompareRowsModel::setRows(std::shared_ptr<const LineDiff> diff, QVector<LineDiff::Row> rows)
{
    beginResetModel();
    m_diff = std::move(diff);
    m_rows = std::move(rows);
    endResetModel();
}

void CompareRowsModel::setSideNames(const QString &oldName, const QString &newName)
{
    m_oldName = oldName;
    m_newName = newName;
    // Every column's header is announced as changed, from the old number column to the new text
    // column.
    emit headerDataChanged(Qt::Horizontal, OldNumber, NewText);
}

void CompareRowsModel::clear()
{
    setRows(nullptr, {});
}

int CompareRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int CompareRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CompareRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const LineDiff::Row &row = m_rows.at(index.row());
    // Changed rows get a light orange background; roles other than display return nothing.
    if (role == Qt::BackgroundRole && row.kind == LineDiff::RowKind::Changed)
        return QColor(255, 236, 200);
    if (role != Qt::DisplayRole)
        return {};
    // A gap row stands for skipped lines, so both of its number columns show an ellipsis.
    const bool gap = row.kind == LineDiff::RowKind::Gap;
    switch (index.column()) {
    case OldNumber:
        return gap             ? QStringLiteral("…")
               : row.oldNumber ? QString::number(row.oldNumber)
                               : QString();
    case OldText:
        // Line number zero means no line on this side, which is shown as empty.
        return row.oldNumber ? m_diff->oldText(row.oldNumber) : QString();
    case NewNumber:
        return gap             ? QStringLiteral("…")
               : row.newNumber ? QString::number(row.newNumber)
                               : QString();
    case NewText:
        return row.newNumber ? m_diff->newText(row.newNumber) : QString();
    default:
        return {};
    }
}

QVariant CompareRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, and roles other than display, fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case OldNumber:
    case NewNumber:
        return tr("行");
    case OldText:
        // When no names are set, the sides are called 设备 and 本地.
        return m_oldName.isEmpty() ? tr("设备") : m_oldName;
    case NewText:
        return m_newName.isEmpty() ? tr("本地") : m_newName;
    default:
        return {};
    }
}
