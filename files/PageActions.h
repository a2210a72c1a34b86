#pragma once

#include "files/CBrowserSession.h"
#include "files/ItemDef.h"

#include <QCoreApplication>
#include <QObject>
#include <QPair>
#include <QString>

class MachineCopyCollector;
class PageConnection;
class PageFileViews;
class PageHost;
class PageInfoLine;
class PageTransferPanel;
class QPoint;

namespace Ui {
class CFileShow;
}

// What the entries of a browser page's menus and tool bar do to the files and the device
// shown: delete, rename, new folder, information, origin, 添加到程序库, edit, compare, the
// sort keys and the check after upload, the device's dialogs, and the context menu that
// offers them. Each refuses, with the reason on the information line, what the page cannot
// do now.
class PageActions : public QObject
{
    Q_DECLARE_TR_FUNCTIONS(CFileShow)
public:
    // The page's parts the actions work through.
    struct Parts
    {
        Ui::CFileShow &ui;
        CBrowserSession *session;
        PageFileViews &views;
        PageInfoLine &infoLine;
        PageTransferPanel &transferPanel;
        const PageConnection &connection;
    };

    PageActions(PageHost &host, const Parts &parts);

    // The program library "添加到程序库" adds to.
    void setLibraryFolder(const QString &folder) { m_libraryFolder = folder; }
    QString libraryFolder() const { return m_libraryFolder; }

    void showContextMenu(const QPoint &pos);
    void deleteSelected();
    void renameSelected();
    void addShortcut();
    // A write ended: a rename's typed name is kept only while that rename failed.
    void written(const CBrowserSession::WriteResult &result);

private:
    void connectActions();
    QString deleteQuestion(const QList<ItemDef> &items) const;
    void addFolder();
    void showFileInfo();
    void showOrigin();
    void addToLibrary();
    void askToEdit();
    void askToCompare();
    // The one file selected, when the page is ready and the selection is exactly one file.
    bool oneSelectedFile(ItemDef *file) const;
    void openDeviceSettings();
    void openDeviceProperties();
    void openPropertyDialog();
    void openFirmwareDialog();
    void openDownloadFolder();

    PageHost &m_host;
    Ui::CFileShow &m_ui;
    CBrowserSession *m_session;
    PageFileViews &m_views;
    PageInfoLine &m_infoLine;
    PageTransferPanel &m_transferPanel;
    const PageConnection &m_connection;
    MachineCopyCollector *m_collector;
    QString m_libraryFolder;
    // The device path of the last rename and the name typed, kept while that rename failed.
    QPair<QString, QString> m_renameTry;
};
