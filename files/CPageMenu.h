#pragma once

#include "link/UploadVerifier.h"

#include <QString>

class CSortKeys;
class QMenu;
namespace Ui {
class CFileShow;
}

// The browser page's context menus: the entries over a row and over empty space, in their
// fixed order, all with one style sheet.
class CPageMenu
{
public:
    struct SpaceState
    {
        bool clipboardHasFiles = false;                           // "粘贴到此处" offered
        bool downloadDirExists = false;                           // "打开下载目录" offered
        bool canGoBack = false;                                   // "后退" enabled
        bool canGoForward = false;                                // "前进" enabled
        UploadVerifier::Mode verify = UploadVerifier::Mode::Size; // the batches' check
    };

    explicit CPageMenu(const Ui::CFileShow &ui) : m_ui(ui) {}

    static QString styleSheet();

    // oneFile: the selection is one file (not a folder).
    void fillForRows(QMenu &menu, int selectedCount, bool oneFile) const;
    void fillForSpace(QMenu &menu, const CSortKeys &sortKeys, const SpaceState &state) const;

private:
    const Ui::CFileShow &m_ui;
};
