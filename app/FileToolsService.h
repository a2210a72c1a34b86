#pragma once

#include "edit/EditSession.h"

#include <QObject>

class CFileEditTools;
class CFileShow;
class QDialog;
class QWidget;

// Serves what the device pages ask for about one file: "编辑" (a local copy opened in the
// editor, uploaded on every save) and "与本地文件比较…" (the comparison shown in a window of
// its own). The main window owns it and hands it each page; the edits outlive their pages,
// and the window closes only once their unsaved changes are uploaded (prepareClose(), then
// closeAllowed()). At start it offers the copies a crash left behind (上传 / 打开 / 丢弃).
// What happened is said through info(); nothing here waits for a device.
class FileToolsService : public QObject
{
    Q_OBJECT
public:
    explicit FileToolsService(QWidget *dialogParent,
                              const QString &editRoot = EditSession::defaultRoot());

    void servePage(CFileShow *page);
    // Removes the edit folders that hold nothing of the user's, then asks about each copy
    // with changes that never reached its device; the folders are read on a thread of their
    // own, and leftoversOffered() tells when every question was answered.
    void offerLeftovers();
    // True when the window may close now; otherwise closeAllowed() follows.
    bool prepareClose();
    // The device files whose edit is being downloaded, checked or uploaded.
    QStringList transfersRunning() const;
    // Closing now, as the user chose: nothing more is waited for, and the copies stay behind.
    void closeWithoutWaiting();

    CFileEditTools *tools() const { return m_tools; }

signals:
    void info(const QString &text);
    void closeAllowed();
    void leftoversOffered();
    // A file of the device with this U-code was changed by an edit.
    void deviceWritten(const QString &deviceCode);

protected:
    // Seams: tests answer the leftover dialog and stand in for the editor here.
    virtual int runDialog(QDialog &dialog);
    virtual bool openInEditor(const QString &localPath);

private:
    void showComparison(const QString &devicePath, const QString &localPath,
                        const QByteArray &deviceCopy, const QByteArray &localCopy);
    void openCopy(const QString &localPath);
    void offer(const QList<EditSession::Leftover> &leftovers);

    QWidget *m_dialogParent;
    CFileEditTools *m_tools;
    QString m_editRoot;
};
