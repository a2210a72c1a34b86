#pragma once

#include "link/Result.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ExchangeQueue;
class QFileSystemWatcher;

// Edits of device files in local copies. Each edit downloads one device file into a private
// folder of its own, watches that folder (editors save by replacing the file) and, once the
// saves have settled for kSettleMs, uploads the copy back, checked by content. Before each
// upload it reads the device copy back and compares its SHA-256 with that of the copy it
// downloaded (or last uploaded): sizes and times cannot tell a same-size change made within
// the same second. When the copy changed or went, it asks through conflict() and uploads
// only after resolveConflict(id, true); it never overwrites unasked. A refused state is kept
// in a folder of its own ("未上传的修改", keptFolder()) before anything can remove it.
//
// Every folder holds a small manifest beside the copy, written before the download starts,
// so that every folder can be told apart: leftovers() lists the copies a crash left with
// changes of the user's, adopt() takes one up again, and removeStale() removes the folders
// that hold nothing of the user's.
//
// Signals of one edit, in order: opened() or openFailed(); then for each settled save either
// uploaded(id, 0), uploaded(id, code) on failure, or conflict() followed, after the answer, by
// uploaded(id, 0) (overwritten) or refused(id, keptPath), or unchanged(id) for a save that
// changed nothing. An edit is idle again (isBusy()) when opened(), openFailed(), uploaded(),
// refused() or unchanged() arrives, unless a later save already started its next check.
// Listings, the hashing of the copies (after a download, a save, before an upload) and the
// keeping of a refused state run on an exchange queue, the transfers on the transfer worker;
// the signals arrive on the owner's thread.
class EditSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSettleMs = 700;

    struct Leftover
    {
        QString folder;
        QString ip;
        QString deviceCode;
        QString devicePath;
        QString localPath;
        QDateTime changed; // of the local copy
    };

    // root: the folder that holds one private folder per edit (created with owner-only
    // access when missing).
    explicit EditSession(const QString &root, QObject *parent = nullptr);
    ~EditSession() override;

    static QString defaultRoot();
    // "未上传的修改" in the user's data folder.
    static QString defaultKeptFolder();
    // Where refused states are kept (defaultKeptFolder() unless set).
    void setKeptFolder(const QString &folder) { m_keptFolder = folder; }
    QString keptFolder() const { return m_keptFolder; }

    // Starts an edit; its id, used by every signal of it.
    int open(const QString &ip, const QString &deviceCode, const QString &devicePath);
    // Takes up a copy left behind: watched again and uploaded on its next save (or flush()),
    // checked against the device copy's content as it was when it was downloaded.
    int adopt(const Leftover &leftover);
    void resolveConflict(int id, bool overwrite);

    // Whether an edit's copy differs from what the device last got, or an upload or an
    // answer is still pending. Reads every copy: the window asks checkPendingWork() instead.
    bool hasPendingWork() const;
    // hasPendingWork() without reading a copy on this thread: the idle edits' copies are
    // hashed on the queue, and answer(pending) runs on the owner's thread. A save noticed in
    // the meantime counts as pending.
    void checkPendingWork(std::function<void(bool pending)> answer);
    bool hasEdits() const { return !m_edits.isEmpty(); }
    // Whether a download, a check, a question or an upload of some edit runs.
    bool isBusy() const;
    // The device paths of the edits whose download, check or upload runs.
    QStringList busyPaths() const;
    // Uploads the copies with unsaved changes now, without waiting for them to settle.
    void flush();
    void flush(int id);
    // Removes the folders of every edit that has nothing pending; those still pending stay
    // (and are offered again at the next start). Reads every copy: the window uses the form
    // below.
    void removeFinished();
    // The same on the queue: each idle edit's copy is hashed there and its folder removed
    // when it holds nothing unsaved; done() runs on the owner's thread once those edits are
    // gone. The edits looked at start nothing meanwhile (a save waits its turn).
    void removeFinished(std::function<void()> done);

    QString localPath(int id) const;
    // The copies under root with changes of the user's that never reached the device.
    static QList<Leftover> leftovers(const QString &root);
    // Removes the edit folders under root that hold nothing of the user's (a download that
    // never ended, a copy as the device has it); the number removed. For the start, before
    // any edit runs.
    static int removeStale(const QString &root);
    // removeStale() then leftovers(), on a thread of their own: found(leftovers) runs on
    // context's thread (not at all when context went first).
    static void findLeftovers(const QString &root, QObject *context,
                              std::function<void(const QList<Leftover> &)> found);
    // Drops a copy left behind, folder and all.
    static bool discard(const Leftover &leftover);

signals:
    void opened(int id, const QString &localPath);
    void openFailed(int id, const Result &code);
    void uploaded(int id, const Result &code);
    void conflict(int id, const QString &devicePath);
    // keptPath: where the refused state was kept; empty when it could not be (the copy then
    // stays behind as a leftover).
    void refused(int id, const QString &keptPath);
    // A settled save left the copy as the device has it (or as the user refused it):
    // nothing to upload.
    void unchanged(int id);

private:
    struct Edit;
    // Hashing: a settled save's copy is hashed on the queue, to tell whether it changed.
    // Refusing: a refused state is hashed and kept on the queue.
    // Removing: its folder is looked at, and removed when nothing of the user's is in it.
    enum class Step { Downloading, Idle, Hashing, Checking, Asking, Refusing, Uploading, Removing };

    int add(std::unique_ptr<Edit> edit);
    void onDownloaded(int id);
    void onSettled(int id);
    struct DeviceCopy;
    void startCheck(int id);
    void onChecked(int id, const DeviceCopy &copy);
    void startUpload(int id);
    void onUploaded(int id);
    void finishStep(int id);
    // Hashes the edit's copy on the queue's thread; hashed(digest) runs on the owner's.
    void hashCopy(int id, std::function<void(const QByteArray &)> hashed);
    QByteArray localDigest(const Edit &edit) const;
    // Whether the copy holds a state the device never got and that is kept nowhere else.
    bool holdsUnsaved(const Edit &edit) const;
    void writeManifest(const Edit &edit) const;
    Edit *find(int id) const;

    QString m_root;
    QString m_keptFolder;
    QFileSystemWatcher *m_watcher;
    QHash<int, Edit *> m_edits;
    ExchangeQueue *m_queue;
    int m_nextId = 1;
};
