/*
 * Puts one FileListModel behind both the page's icon view and its details view. Both views share
 * the icon view's selection model, so a selection survives switching views and selection() answers
 * for both. Selections are read one index per row through the name column, whose ItemDefRole data
 * holds each entry's record. The chosen view is kept under a single application settings key, read
 * by showChosen and written by chooseIcons and chooseDetails.
 */
#include "files/PageFileViews.h"

#include "files/DetailsRowDelegate.h"
#include "files/FileListModel.h"
#include "files/LibraryStateColumn.h"
#include "platform/RegistrySettings.h"
#include "ui_CFileShow.h"

#include <QHeaderView>
#include <QListView>
#include <QTreeView>

namespace {

// "details" when the pages show the details view; the icon view otherwise.
const char kViewKey[] = "browser_view";

// One index per selected row: the details view selects every column of a row.
QModelIndexList selectedRows(const QItemSelectionModel *selection)
{
    QModelIndexList rows;
    // Example: two rows selected across every column of the details view yield one index per
    // column each, and only their two name-column indexes are kept.
    for (const QModelIndex &index : selection->selectedIndexes()) {
        if (index.column() == FileListModel::NameColumn)
            rows.append(index);
    }
    return rows;
}

} // namespace

PageFileViews::PageFileViews(Ui::CFileShow &ui, FileListModel *model)
    : m_ui(ui), m_model(model), m_libraryColumn(new LibraryStateColumn(model, model))
{
    shareModelAndSelection();
    setupDetailsColumns();
    // A folder of thousands of entries is laid out a batch at a time, between other events.
    m_ui.listView->setLayoutMode(QListView::Batched);
    // 500 entries are laid out per batch.
    m_ui.listView->setBatchSize(500);
}

void PageFileViews::shareModelAndSelection()
{
    m_ui.listView->setModel(m_model);
    m_ui.listView->setModelColumn(FileListModel::NameColumn);
    // setModel gives the tree a new selection model without deleting the old one. Each selection
    // model left unused is therefore deleted here by hand, the second one after the tree takes the
    // icon view's.
    QItemSelectionModel *own = m_ui.treeView->selectionModel();
    m_ui.treeView->setModel(m_model);
    delete own;
    own = m_ui.treeView->selectionModel();
    m_ui.treeView->setSelectionModel(m_ui.listView->selectionModel());
    delete own;
}

void PageFileViews::setupDetailsColumns()
{
    m_ui.treeView->setItemDelegate(new DetailsRowDelegate(m_ui.treeView));
    QHeaderView *header = m_ui.treeView->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(FileListModel::NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(FileListModel::SizeColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FileListModel::TimeColumn, QHeaderView::ResizeToContents);
    // No column is sorted until the user clicks one: the listing keeps the page's order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    m_ui.treeView->setSortingEnabled(true);
}

void PageFileViews::lookUpLibrary(const QString &libraryFolder, const QString &deviceCode,
                                  const QVector<ItemDef> &items)
{
    m_libraryColumn->lookUp(libraryFolder, deviceCode, items);
}

QItemSelectionModel *PageFileViews::selection() const
{
    return m_ui.listView->selectionModel();
}

QAbstractItemView *PageFileViews::active() const
{
    if (showsDetails())
        return m_ui.treeView;
    return m_ui.listView;
}

bool PageFileViews::showsDetails() const
{
    return !m_ui.treeView->isHidden();
}

void PageFileViews::setShowsDetails(bool details)
{
    // Focus is read before the views swap, because active() follows visibility; afterwards the
    // newly shown view takes the focus.
    const bool hadFocus = active()->hasFocus();
    m_ui.treeView->setVisible(details);
    m_ui.listView->setVisible(!details);
    (details ? m_ui.actionViewDetails : m_ui.actionViewIcons)->setChecked(true);
    if (details) {
        // The icon view selects names only; the details view shows whole rows.
        QItemSelectionModel *rows = selection();
        for (const QModelIndex &index : rows->selectedIndexes())
            rows->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    if (hadFocus)
        active()->setFocus();
}

void PageFileViews::showChosen()
{
    const QString view =
        RegistrySettings::openApplicationKey()->value(QLatin1String(kViewKey)).toString();
    // Any stored value other than details, including a missing key, shows the icon view.
    setShowsDetails(view == QLatin1String("details"));
}

void PageFileViews::chooseIcons()
{
    setShowsDetails(false);
    RegistrySettings::openApplicationKey()->setValue(QLatin1String(kViewKey),
                                                     QStringLiteral("icons"));
}

void PageFileViews::chooseDetails()
{
    setShowsDetails(true);
    RegistrySettings::openApplicationKey()->setValue(QLatin1String(kViewKey),
                                                     QStringLiteral("details"));
}

ItemDef PageFileViews::itemOf(const QModelIndex &index)
{
    return index.data(ItemDefRole).value<ItemDef>();
}

QList<ItemDef> PageFileViews::selectedItems() const
{
    QList<ItemDef> items;
    for (const QModelIndex &index : selectedRows(selection())) {
        // A row without a record is no entry of the device.
        const ItemDef item = index.isValid() ? itemOf(index) : ItemDef();
        // Records with an empty name are dropped, so selectedItems can be empty while
        // selectedCount is not.
        if (!item.name.isEmpty())
            items.append(item);
    }
    return items;
}

int PageFileViews::selectedCount() const
{
    return selectedRows(selection()).size();
}

QModelIndex PageFileViews::currentRow() const
{
    const QModelIndex current = selection()->currentIndex();
    // An invalid current index is returned as it is. A valid one is moved to the name column,
    // where itemOf finds the record.
    return current.isValid() ? current.siblingAtColumn(FileListModel::NameColumn) : current;
}
