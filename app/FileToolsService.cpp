/*
 * Owns one edit-tools object and passes its signals on, turning open requests into editor launches
 * and comparisons into windows of their own. Each page handed to servePage sends its edit and
 * compare requests straight to those tools. At start, offerLeftovers reads the edit folders off
 * the GUI thread, then asks about each leftover copy in turn in a modal dialog and maps the answer
 * to upload, open or discard. Closing goes through the tools' own prepareClose or
 * closeWithoutWaiting.
 */
#include "app/FileToolsService.h"

#include "edit/CDlgCompare.h"
#include "edit/CDlgLeftover.h"
#include "edit/CFileEditTools.h"
#include "files/CFileShow.h"

#include <QDir>

FileToolsService::FileToolsService(QWidget *dialogParent, const QString &editRoot)
    : QObject(dialogParent), m_dialogParent(dialogParent),
      m_tools(new CFileEditTools(dialogParent, editRoot)), m_editRoot(editRoot)
{
    // The edits live as long as this service, not as long as the window they ask over.
    m_tools->setParent(this);
    connect(m_tools, &CFileEditTools::info, this, &FileToolsService::info);
    connect(m_tools, &CFileEditTools::closeAllowed, this, &FileToolsService::closeAllowed);
    connect(m_tools, &CFileEditTools::deviceWritten, this, &FileToolsService::deviceWritten);
    connect(m_tools, &CFileEditTools::openRequested, this, &FileToolsService::openCopy);
    connect(m_tools, &CFileEditTools::compared, this, &FileToolsService::showComparison);
}

void FileToolsService::servePage(CFileShow *page)
{
    connect(page, &CFileShow::editRequested, m_tools, &CFileEditTools::edit);
    connect(page, &CFileShow::compareRequested, m_tools, &CFileEditTools::compare);
}

void FileToolsService::showComparison(const QString &devicePath, const QString &localPath,
                                      const QByteArray &deviceCopy, const QByteArray &localCopy)
{
    // A window of its own: a long program is compared on the dialog's thread while the pages
    // go on working.
    auto *dialog = new CDlgCompare(devicePath, QDir::toNativeSeparators(localPath), deviceCopy,
                                   localCopy, m_dialogParent);
    // Deleted when closed, since nothing here keeps the pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void FileToolsService::openCopy(const QString &localPath)
{
    // When the editor cannot be started, the message points the user to the editor setting and
    // gives the path of the local copy.
    if (!openInEditor(localPath))
        emit info(tr("无法打开编辑器。请在 工具 → 设置… → 编辑器 中选择编辑器。本地副本：%1")
                      .arg(QDir::toNativeSeparators(localPath)));
}

bool FileToolsService::openInEditor(const QString &localPath)
{
    return CFileEditTools::openInEditor(localPath);
}

int FileToolsService::runDialog(QDialog &dialog)
{
    return dialog.exec();
}

void FileToolsService::offerLeftovers()
{
    // The folders are read on a thread of their own; the questions follow.
    EditSession::findLeftovers(m_editRoot, this, [this](const QList<EditSession::Leftover> &found) {
        offer(found);
        // Emitted only after the last question is answered, because offer() runs each dialog
        // modally.
        emit leftoversOffered();
    });
}

void FileToolsService::offer(const QList<EditSession::Leftover> &leftovers)
{
    for (const EditSession::Leftover &leftover : leftovers) {
        CDlgLeftover dialog(leftover, m_dialogParent);
        // One modal dialog per leftover, in the order found; each answer is carried out before the
        // next question is asked.
        switch (runDialog(dialog)) {
        case CDlgLeftover::Upload:
            // The two adopt answers differ only in the flag: false for Upload, true for Open.
            m_tools->adopt(leftover, false);
            break;
        case CDlgLeftover::Open:
            m_tools->adopt(leftover, true);
            break;
        case CDlgLeftover::Discard:
            EditSession::discard(leftover);
            break;
        default: // asked again at the next start
            break;
        }
    }
}

bool FileToolsService::prepareClose()
{
    return m_tools->prepareClose();
}

QStringList FileToolsService::transfersRunning() const
{
    // Asked of the tools' session on every call; the list is not kept here.
    return m_tools->session()->busyPaths();
}

void FileToolsService::closeWithoutWaiting()
{
    m_tools->closeWithoutWaiting();
}
