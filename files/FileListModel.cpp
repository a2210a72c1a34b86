/*
 * A table model of one folder's entries, holding the items, the optional library column's texts
 * and ranks, and the chosen sort column and order. setItems() resets the rows and applies any
 * remembered sort. sort() reorders rows through an index permutation, so persistent indexes follow
 * their entries. setLibraryStates() inserts or removes the fourth column and sorts again when that
 * column is the sort key. lessThan() puts folders first and breaks ties by name; comesBefore()
 * adds the library ranks.
 */
#include "files/FileListModel.h"

#include "platform/TerminalText.h"

#include "files/FileListRows.h"

#include <QDateTime>
#include <QSize>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// mtime is read as seconds since the epoch and shown in local time; folders show no time.
QString timeOf(const ItemDef &item)
{
    if (item.isDir)
        return QString();
    return QDateTime::fromSecsSinceEpoch(qint64(item.mtime))
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// A three-way result. Names compare case-insensitively, so "a.txt" comes before "B.txt".
int compareByColumn(const ItemDef &a, const ItemDef &b, int column)
{
    switch (column) {
    case FileListModel::SizeColumn:
        return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    case FileListModel::TimeColumn:
        return a.mtime < b.mtime ? -1 : (a.mtime > b.mtime ? 1 : 0);
    default:
        return a.name.compare(b.name, Qt::CaseInsensitive);
    }
}

} // namespace

FileListModel::FileListModel(QObject *parent) : QAbstractTableModel(parent)
{
    ItemDef::metaTypeId();
}

void FileListModel::setItems(const QVector<ItemDef> &items)
{
    beginResetModel();
    m_items = items;
    // Until the next lookup: another folder's states are not this one's.
    m_libraryStates.clear();
    m_libraryRanks.clear();
    // -1 keeps the session's order. The stable sort leaves equal entries in listing order.
    if (m_sortColumn >= 0)
        std::stable_sort(m_items.begin(), m_items.end(),
                         [this](const ItemDef &a, const ItemDef &b) {
                             return comesBefore(a, b, m_sortColumn, m_sortOrder);
                         });
    endResetModel();
}

ItemDef FileListModel::item(int row) const
{
    // A row out of range gives a default ItemDef rather than failing.
    return row >= 0 && row < m_items.size() ? m_items.at(row) : ItemDef();
}

int FileListModel::rowOf(const QString &name) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).name == name)
            return row;
    }
    return -1;
}

void FileListModel::clearSort()
{
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

int FileListModel::columnCount(const QModelIndex &parent) const
{
    // Three columns, or four while the library column is shown.
    return parent.isValid() ? 0 : ColumnCount + (m_showsLibrary ? 1 : 0);
}

void FileListModel::setLibraryStates(bool shown, const QHash<QString, QString> &byName,
                                     const QHash<QString, int> &ranks)
{
    // Showing and hiding change the column count; otherwise only the texts and ranks are replaced.
    if (shown && !m_showsLibrary) {
        beginInsertColumns(QModelIndex(), LibraryColumn, LibraryColumn);
        m_showsLibrary = true;
        m_libraryStates = byName;
        m_libraryRanks = ranks;
        endInsertColumns();
    } else if (!shown && m_showsLibrary) {
        beginRemoveColumns(QModelIndex(), LibraryColumn, LibraryColumn);
        m_showsLibrary = false;
        m_libraryStates.clear();
        m_libraryRanks.clear();
        endRemoveColumns();
        // With the column gone there is nothing left to sort by it.
        return;
    } else {
        m_libraryStates = byName;
        m_libraryRanks = ranks;
        // There is no change signal for an empty listing, which has no first or last row to name.
        if (m_showsLibrary && !m_items.isEmpty())
            emit dataChanged(index(0, LibraryColumn), index(m_items.size() - 1, LibraryColumn),
                             {Qt::DisplayRole});
    }
    // The listing came before its states: sorted by them, it is sorted again now.
    if (m_showsLibrary && m_sortColumn == LibraryColumn)
        sort(m_sortColumn, m_sortOrder);
}

QString FileListModel::toolTip(const ItemDef &item) const
{
    // Device names are shown as they are, never read as markup.
    QString text = TerminalText::shown(item.name).toHtmlEscaped();
    // The tool tip is rich text, so the name is escaped and the size and time follow on a second
    // line.
    if (!item.isDir) {
        text += QStringLiteral("<br>") + formatSize(qint64(item.size)) + QStringLiteral("  ") +
                timeOf(item).toHtmlEscaped();
    }
    return QStringLiteral("<qt>%1</qt>").arg(text);
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return QVariant();
    const ItemDef &item = m_items.at(index.row());
    switch (role) {
    case ItemDefRole:
        return QVariant::fromValue(item);
    case Qt::ToolTipRole:
        return toolTip(item);
    case Qt::DisplayRole:
        if (index.column() == SizeColumn)
            return item.isDir ? QString() : formatSize(qint64(item.size));
        if (index.column() == TimeColumn)
            return timeOf(item);
        if (index.column() == LibraryColumn)
            return m_libraryStates.value(item.name);
        return TerminalText::shown(item.name);
    case Qt::DecorationRole:
        if (index.column() != NameColumn)
            return QVariant();
        return item.isDir ? folderIcon() : fileIconForName(item.name);
    case Qt::SizeHintRole:
        // Only the name column carries the icon view's 80 x 64 hint.
        return index.column() == NameColumn ? QVariant(QSize(80, 64)) : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return tr("名称");
    case SizeColumn:
        return tr("大小");
    case TimeColumn:
        return tr("修改时间");
    case LibraryColumn:
        return tr("程序库");
    default:
        return QVariant();
    }
}

bool FileListModel::lessThan(const ItemDef &a, const ItemDef &b, int column, Qt::SortOrder order)
{
    // This is decided before the order is applied, so folders stay first even in descending order.
    if (bool(a.isDir) != bool(b.isDir))
        return a.isDir; // folders first in either direction
    int c = compareByColumn(a, b, column);
    // Equal sizes or dates (every folder has 0) keep a stable, readable order.
    if (c == 0 && column != NameColumn)
        c = compareByColumn(a, b, NameColumn);
    // Descending flips the comparison, including the name tie-break: equal sizes then list "b"
    // before "a".
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
}

bool FileListModel::comesBefore(const ItemDef &a, const ItemDef &b, int column,
                                Qt::SortOrder order) const
{
    if (column != LibraryColumn)
        return lessThan(a, b, column, order);
    if (bool(a.isDir) != bool(b.isDir))
        return a.isDir;
    constexpr int kNoRank = std::numeric_limits<int>::max();
    // A name without a rank gets the largest int. In ascending order it sorts last; in descending
    // order it sorts first.
    const int rankA = m_libraryRanks.value(a.name, kNoRank);
    const int rankB = m_libraryRanks.value(b.name, kNoRank);
    int c = rankA < rankB ? -1 : (rankA > rankB ? 1 : 0);
    if (c == 0)
        c = compareByColumn(a, b, NameColumn);
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
}

void FileListModel::sort(int column, Qt::SortOrder order)
{
    // The library column is accepted only while it is shown.
    if (column < 0 || column > ColumnCount || (column == LibraryColumn && !m_showsLibrary))
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged();
    // Row numbers are sorted rather than items, so newRow can map each old row to its new one. For
    // names [c, a, b], ranked becomes [1, 2, 0], giving newRow[1] = 0, newRow[2] = 1 and newRow[0]
    // = 2.
    QVector<int> ranked(m_items.size());
    std::iota(ranked.begin(), ranked.end(), 0);
    std::stable_sort(ranked.begin(), ranked.end(), [this, column, order](int a, int b) {
        return comesBefore(m_items.at(a), m_items.at(b), column, order);
    });
    QVector<ItemDef> sorted;
    sorted.reserve(m_items.size());
    QVector<int> newRow(m_items.size());
    for (int row = 0; row < ranked.size(); ++row) {
        sorted.append(m_items.at(ranked.at(row)));
        newRow[ranked.at(row)] = row;
    }
    m_items = sorted;
    // Selections and the current row follow their entries.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRow.value(index.row()), index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}
