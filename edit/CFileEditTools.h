#pragma once

#include "edit/EditSession.h"
#include "actions/OverwriteCheck.h"

#include <QObject>
#include <QPointer>

class DeviceCopyReader;
class ExchangeQueue;
class QDialog;
class QWidget;

// "编辑" and "与本地文件比较…" of device files. Edits run in an EditSession whose copies
// live under the client's edit folder; this object asks the questions (overwrite a device
// copy changed meanwhile, which local file to compare) and says what happened through
// info(). Device work runs on the session's workers; nothing here waits for the network.
//
// Signals: openRequested(path) once an edit's copy is ready (the owner opens it in the
// editor), unless a close was asked for meanwhile; compared(...) once both copies of a
// comparison are read; closeAllowed() after prepareClose() answered false, as soon as no
// download, check or upload of an edit runs any more (whether it ended well or not).
class CFileEditTools : public QObject
{
    Q_OBJECT
public:
    // dialogParent: the parent of the questions asked.
    explicit CFileEditTools(QWidget *dialogParent,
                            const QString &editRoot = EditSession::defaultRoot());
    ~CFileEditTools() override;

    void edit(const QString &ip, const QString &deviceCode, const QString &devicePath);
    // Asks for the local file, then reads the device copy; false when none was chosen or a
    // comparison already runs.
    bool compare(const QString &ip, const QString &deviceCode, const QString &devicePath);
    // Takes up a copy a crash left behind: opened in the editor again, or uploaded at once
    // (after the usual check of the device copy).
    void adopt(const EditSession::Leftover &leftover, bool openInEditor);

    // True when the owner may close now: no edit is left, or closeAllowed() came since the last
    // call. Otherwise the copies are looked at on the session's queue (the unsaved changes
    // uploaded, a download let end, the finished copies removed) and closeAllowed() follows.
    bool prepareClose();
    // The owner closes without waiting, as the user chose: the exchanges are dropped with
    // the session, and every copy with changes stays behind, offered again at the next start.
    void closeWithoutWaiting() { m_leaving = true; }

    EditSession *session() const { return m_session; }

    // Opens a local copy in the editor of the settings (Preferences::editorCommand), or with
    // the desktop's application for its type; false when it could not be started.
    static bool openInEditor(const QString &localPath);

signals:
    void info(const QString &text);
    void openRequested(const QString &localPath);
    void compared(const QString &devicePath, const QString &localPath, const QByteArray &deviceCopy,
                  const QByteArray &localCopy);
    void closeAllowed();
    // An edit's copy reached the device: pages showing that device list it again.
    void deviceWritten(const QString &deviceCode);

protected:
    // Seam: tests answer the comparison a conflict shows here instead of running it modally.
    virtual int runDialog(QDialog &dialog);

private:
    void onOpened(int id, const QString &localPath);
    void onUploaded(int id, const Result &code);
    void onConflict(int id, const QString &devicePath);
    // The conflict's question, as full as an upload's: the device, both copies' sizes and
    // times, and 比较, which shows both copies side by side and asks again.
    void askConflict(int id, const OverwriteCheck::Conflict &conflict);
    void compareConflict(int id, const OverwriteCheck::Conflict &conflict);
    void onRefused(int id, const QString &keptPath);
    void checkClosing();
    void onPendingChecked(bool pending);
    // Removes the finished copies, then closeAllowed().
    void allowClose();

    QPointer<QWidget> m_dialogParent;
    EditSession *m_session;
    DeviceCopyReader *m_reader;
    QHash<int, QString> m_paths; // edit id -> device path
    QHash<int, QString> m_codes; // edit id -> device U-code
    QHash<int, QString> m_ips;   // edit id -> device address
    ExchangeQueue *m_checks;     // reads the device copy's size and time for a conflict
    bool m_checking = false;     // the copies are being looked at for prepareClose()
    bool m_closing = false;
    bool m_leaving = false;
    bool m_allowed = false; // closeAllowed() came; the next prepareClose() says yes
};
