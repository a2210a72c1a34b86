/*
 * Builds the browser page's two context menus, one over selected rows and one over empty space,
 * from the actions of the page's Ui form, and gives each menu and submenu the style sheet from
 * styleSheet(). The actions are shared with the page, so fillForSpace sets their enabled and
 * checked states from the sort keys and SpaceState before adding them, and those states stay on
 * the actions afterwards. Both methods only add entries; the caller owns and runs the menu.
 */
#include "files/CPageMenu.h"

#include "files/CSortKeys.h"
#include "ui_CFileShow.h"

#include <QCoreApplication>
#include <QMenu>

QString CPageMenu::styleSheet()
{
    // The rules are joined by twenty spaces, and whitespace between rules does not change how Qt
    // parses the sheet.
    const QString gap(20, QLatin1Char(' '));
    return QStringLiteral("QMenu{color:#E8E8E8;background:#4D4D4D;margin:2px;}") + gap +
           QStringLiteral("QMenu::item{padding:3px 20px 3px 20px;}") + gap +
           QStringLiteral("QMenu::indicator{width:13px;height:13px;}") + gap +
           QStringLiteral("QMenu::item:selected{color:#E8E8E8;border:0px solid "
                          "#575757;background:#1E90FF;}") +
           gap + QStringLiteral("QMenu::separator{height:2px;background:#757575;}");
}

void CPageMenu::fillForRows(QMenu &menu, int selectedCount, bool oneFile) const
{
    menu.setStyleSheet(styleSheet());
    // Rename and file info need exactly one row. With three rows selected the menu holds only
    // delete, a separator, download, and download-and-open.
    if (selectedCount == 1)
        menu.addAction(m_ui.actionReName);
    menu.addAction(m_ui.actionFileDelete);
    menu.addSeparator();
    menu.addAction(m_ui.actionFileDownload);
    menu.addAction(m_ui.actionDownopen);
    if (selectedCount == 1)
        menu.addAction(m_ui.actionFileInfo);
    if (oneFile) {
        menu.addSeparator();
        menu.addAction(m_ui.actionEdit);
        menu.addAction(m_ui.actionCompare);
        menu.addAction(m_ui.actionOrigin);
    }
    // Offered for a folder too, which it refuses in words rather than hiding the entry.
    if (selectedCount == 1) {
        // A single file already got a separator before its edit entries. A single folder gets one
        // here, so the library entry is always set apart from file info.
        if (!oneFile)
            menu.addSeparator();
        menu.addAction(m_ui.actionAddToLibrary);
    }
}

void CPageMenu::fillForSpace(QMenu &menu, const CSortKeys &sortKeys, const SpaceState &state) const
{
    menu.setStyleSheet(styleSheet());
    // Back and forward stay in the menu but are greyed out when there is no history. Because the
    // actions are shared, the disabled state also shows wherever else they are added.
    m_ui.actionBack->setEnabled(state.canGoBack);
    m_ui.actionForward->setEnabled(state.canGoForward);
    menu.addAction(m_ui.actionUp);
    menu.addAction(m_ui.actionBack);
    menu.addAction(m_ui.actionForward);
    menu.addAction(m_ui.actionTypePath);
    menu.addSeparator();
    menu.addAction(m_ui.actionUpload);
    menu.addAction(m_ui.actionAddFolder);
    menu.addSeparator();
    menu.addAction(m_ui.actionShortcut);
    menu.addAction(m_ui.actionHome);
    menu.addSeparator();
    if (state.clipboardHasFiles)
        menu.addAction(m_ui.actionPaste);
    menu.addSeparator();
    menu.addAction(m_ui.actionRefresh);
    QMenu *sort = menu.addMenu(QCoreApplication::translate("CFileShow", "排序(&O)"));
    sort->setStyleSheet(styleSheet());
    // The sort keys are two booleans, so exactly one of name or date and one of up or down is
    // checked.
    m_ui.actionSortByName->setChecked(sortKeys.byName());
    m_ui.actionSortByDate->setChecked(!sortKeys.byName());
    m_ui.actionSortUp->setChecked(sortKeys.ascending());
    m_ui.actionSortDown->setChecked(!sortKeys.ascending());
    sort->addAction(m_ui.actionSortByName);
    sort->addAction(m_ui.actionSortByDate);
    sort->addSeparator();
    sort->addAction(m_ui.actionSortUp);
    sort->addAction(m_ui.actionSortDown);
    QMenu *view = menu.addMenu(QCoreApplication::translate("CFileShow", "查看(&V)"));
    view->setStyleSheet(styleSheet());
    view->addAction(m_ui.actionViewIcons);
    view->addAction(m_ui.actionViewDetails);
    QMenu *verify = menu.addMenu(QCoreApplication::translate("CFileShow", "上传后校验(&E)"));
    verify->setStyleSheet(styleSheet());
    m_ui.actionVerifyNone->setChecked(state.verify == UploadVerifier::Mode::None);
    m_ui.actionVerifySize->setChecked(state.verify == UploadVerifier::Mode::Size);
    m_ui.actionVerifyContent->setChecked(state.verify == UploadVerifier::Mode::Content);
    // The entries are listed size, content, then none, while each check is set from state.verify
    // alone.
    verify->addAction(m_ui.actionVerifySize);
    verify->addAction(m_ui.actionVerifyContent);
    verify->addAction(m_ui.actionVerifyNone);
    if (state.downloadDirExists) {
        menu.addSeparator();
        menu.addAction(m_ui.actionOpendownLoadDir);
    }
    menu.addSeparator();
    menu.addAction(m_ui.actionThisDevProperty);
}
