#pragma once

#include "edit/EditSession.h"

#include <QObject>
#include <QPointer>

class DeviceCopyReader;
class QWidget;

// "编辑" and "与本地文件比较…" for one browser page. Edits run in an EditSession whose
// copies live under the client's edit folder; this object asks the questions (overwrite a
// device copy changed meanwhile, which local file to compare) and says what happened through
// info(), which the page shows on its information line. Device work runs on the session's
// workers; nothing here waits for the network.
//
// Signals: openRequested(path) once an edit's copy is ready (the page opens it in the
// editor); compared(...) once both copies of a comparison are read; closeAllowed() after
// prepareClose() answered false, when the last upload has finished or been refused.
class CFileEditTools : public QObject
{
    Q_OBJECT
public:
    // page: the parent of the questions asked.
    explicit CFileEditTools(QWidget *page, const QString &editRoot = EditSession::defaultRoot());
    ~CFileEditTools() override;

    void edit(const QString &ip, const QString &deviceCode, const QString &devicePath);
    // Asks for the local file, then reads the device copy; false when none was chosen or a
    // comparison already runs.
    bool compare(const QString &ip, const QString &deviceCode, const QString &devicePath);
    // Takes up a copy a crash left behind and opens it again.
    void adopt(const EditSession::Leftover &leftover);

    // True when the page may close now (its copies are then removed). Otherwise the unsaved
    // changes are being uploaded, and closeAllowed() follows.
    bool prepareClose();

    EditSession *session() const { return m_session; }

    // The editor of the client's settings ("EditorCommand"), empty for the desktop's default.
    static QString editorCommand();
    // Opens a local copy in that editor, or with the desktop's default application.
    static bool openInEditor(const QString &localPath);

signals:
    void info(const QString &text);
    void openRequested(const QString &localPath);
    void compared(const QString &devicePath, const QString &localPath, const QByteArray &deviceCopy,
                  const QByteArray &localCopy);
    void closeAllowed();

private:
    void onUploaded(int id, const Result &code);
    void onConflict(int id, const QString &devicePath);
    void onRefused(int id);
    void checkClosing();

    QPointer<QWidget> m_page;
    EditSession *m_session;
    DeviceCopyReader *m_reader;
    QHash<int, QString> m_paths; // edit id -> device path
    bool m_closing = false;
};
