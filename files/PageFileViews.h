#pragma once

#include "files/ItemDef.h"

#include <QList>
#include <QModelIndex>
#include <QVector>

class FileListModel;
class LibraryStateColumn;
class QAbstractItemView;
class QItemSelectionModel;
namespace Ui {
class CFileShow;
}

// The two views of a browser page's file list: an icon view (the default) and a details view
// with a column per FileListModel column (name stretched, the others fitted to their
// contents), both over one model and one selection, so that switching keeps the selection.
// The view the user chose is kept in the settings for every page.
class PageFileViews
{
public:
    PageFileViews(Ui::CFileShow &ui, FileListModel *model);

    FileListModel *model() const { return m_model; }
    QItemSelectionModel *selection() const;
    QAbstractItemView *active() const;
    bool showsDetails() const;
    void setShowsDetails(bool details);
    // The view last chosen, from the settings.
    void showChosen();
    // The user's choice: shown and kept.
    void chooseIcons();
    void chooseDetails();

    static ItemDef itemOf(const QModelIndex &index);
    // The records of the selected rows, in selection order, rows without one left out.
    QList<ItemDef> selectedItems() const;
    int selectedCount() const;
    // The name column of the current row.
    QModelIndex currentRow() const;
    // After a listing of the device of deviceCode: the details view's 程序库 column, looked up
    // in the background in the library of libraryFolder.
    void lookUpLibrary(const QString &libraryFolder, const QString &deviceCode,
                       const QVector<ItemDef> &items);

private:
    void shareModelAndSelection();
    void setupDetailsColumns();

    Ui::CFileShow &m_ui;
    FileListModel *m_model;
    LibraryStateColumn *m_libraryColumn; // owned by the model
};
