#pragma once

#include "files/ItemDef.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

// The entries of the folder a browser page shows, for both of its views: the icon view shows
// the name column, the details view all three (名称, 大小, 修改时间). Rows carry their
// ItemDef under ItemDefRole, an 80 x 64 size hint and their icon in the name column, and the
// full name as a tool tip wherever a view elides it.
//
// setItems() takes a listing in the session's order. sort() (a click on a details header)
// orders by one column, folders always first; the order chosen stays for later listings
// until clearSort().
class FileListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // ColumnCount: the columns every page has; LibraryColumn follows while the program library
    // has programs (setLibraryStates()).
    enum Column { NameColumn, SizeColumn, TimeColumn, ColumnCount, LibraryColumn = ColumnCount };

    explicit FileListModel(QObject *parent = nullptr);

    void setItems(const QVector<ItemDef> &items);
    ItemDef item(int row) const;
    // The row of the entry with this name, or -1.
    int rowOf(const QString &name) const;

    // The library column's text by file name, and the rank it sorts by (lower first, the
    // states that want attention before the rest; a name without one last); shown false takes
    // the column away.
    void setLibraryStates(bool shown, const QHash<QString, QString> &byName,
                          const QHash<QString, int> &ranks = QHash<QString, int>());
    bool showsLibrary() const { return m_showsLibrary; }

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void clearSort();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Whether a should come before b under the column's order, folders before files.
    static bool lessThan(const ItemDef &a, const ItemDef &b, int column, Qt::SortOrder order);

private:
    QString toolTip(const ItemDef &item) const;
    // lessThan(), and for the library column by the states' ranks.
    bool comesBefore(const ItemDef &a, const ItemDef &b, int column, Qt::SortOrder order) const;

    QVector<ItemDef> m_items;
    bool m_showsLibrary = false;
    QHash<QString, QString> m_libraryStates;
    QHash<QString, int> m_libraryRanks;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
