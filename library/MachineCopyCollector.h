#pragma once

#include "library/LibraryRevision.h"
#include "link/DirEntry.h"
#include "link/Result.h"
#include "link/ResultCode.h"

#include <QObject>
#include <QString>

#include <memory>

class CFileSend;
class QTemporaryDir;
class QThread;

// Adds a device file to the program library as a revision collected from that machine (it
// waits for review there, however it came): a
// thread of its own lists the file's folder (a folder or a missing file is refused there), the
// transfer worker downloads it into a private temporary folder (with its usual retries), and
// the library's DatabaseWorker adds it from there under the file's name and remembers the
// copy's hash by its listed size and time, as the device status does. No step runs on the
// caller's thread.
//
// One finished() per start(); destroying the collector stops a download in flight (the answer
// is dropped; an add already posted to the library still completes).
class MachineCopyCollector : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        bool ok = false;
        Result code = ResultCode::Ok; // what the device answered, when it failed
        bool added = false;           // false with ok: the bytes are a revision already
        bool latest = true;           // not added: that revision is the latest
        LibraryRevision revision;     // with ok: the revision added, or the latest one
        QString text;                 // what to tell the user, in the user's words
    };

    explicit MachineCopyCollector(QObject *parent = nullptr);
    ~MachineCopyCollector() override;

    // Only while none runs. deviceCode: the U-code the revision's comment names, unless a
    // comment is given.
    void start(const QString &libraryFolder, const QString &ip, const QString &deviceCode,
               const QString &devicePath, const QString &comment = QString());
    bool isRunning() const { return m_running; }
    // The same, waited for on the caller's thread (one of the request service's, or the
    // command line's): never from a window.
    static Outcome collect(const QString &libraryFolder, const QString &ip,
                           const QString &deviceCode, const QString &devicePath,
                           const QString &comment = QString());

    // The comment of a revision collected from a device.
    static QString commentFor(const QString &deviceCode);
    // The user's words for a finished add.
    static QString outcomeText(const QString &fileName, const LibraryRevision &revision, bool added,
                               bool latest = true);

signals:
    void finished(const MachineCopyCollector::Outcome &outcome);

private:
    void listed(const Result &code, const DirEntry &file);
    void downloaded();
    void fail(const Result &code, const QString &text);

    CFileSend *m_worker; // let go, not waited for, when it does not stop in time
    std::shared_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_deviceCode;
    QString m_devicePath;
    QString m_comment;
    QString m_ip;
    DirEntry m_listed; // the file as its folder listed it before the download
    QThread *m_listing = nullptr;
    bool m_running = false;
};

Q_DECLARE_METATYPE(MachineCopyCollector::Outcome)
