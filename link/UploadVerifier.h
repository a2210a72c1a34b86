#pragma once

#include "link/CNewFileCommand.h"
#include "link/DirEntry.h"
#include "link/IdleWatch.h"
#include "link/ReadBack.h"
#include "link/Result.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

// What stood at a device path before an upload to it, as a listing showed it.
struct ReplacedEntry
{
    bool known = false; // false: nobody looked
    bool present = false;
    quint32 size = 0;
    quint32 mtime = 0;
};

// Checks that a device keeps the files of an upload batch as they were sent: lists every
// device folder that received files and compares each file's size there with the size sent;
// for Content, reads every file back and compares its SHA-256 with that of the bytes sent.
//
// A device may still be writing when it is asked (a slow device takes the bytes and stores
// them later): a file whose listed size differs is looked up again with a growing pause for
// as long as its entry keeps changing, and given up as SizeMismatch once it stayed the same
// for the idle limit. A copy read back with other bytes may still be the copy it replaces: it
// is read once more when its entry changes within the idle limit. It is the device's copy of
// the upload, wrong at once, when its entry shows the upload's own size and time, or (for a
// device that does not keep the times it is sent) when it cannot be the copy replaced: none
// stood there before the upload, or the entry shows another size or time than that copy's.
// Nothing is sent again while a file still arrives.
//
// Told of the other transfers to the same paths (setOthers), a copy that another transfer
// wrote over, or is still writing, fails as Overwritten, never as a success or as the
// device's fault. The verdicts are facts: whoever keeps records words and stores them.
class UploadVerifier
{
public:
    enum class Mode { None, Size, Content };

    // "none", "size", "content": the words of velkorctl put --verify and of the settings.
    static QString modeName(Mode mode);
    static bool modeFromName(const QString &name, Mode *mode);

    struct Verdict
    {
        // Ok, SizeMismatch, ContentMismatch, Overwritten, or why the device could not be
        // asked (a listing or read-back that failed; Cancelled when stopped).
        Result code;
    };

    // The other transfers to one device path, beside an upload's claim on it.
    struct Others
    {
        bool later = false;      // one ended after ours, or is still sending
        bool overlapped = false; // one sent while ours ran (later ones included)
    };
    using OthersOf = std::function<Others(qint64 claim)>;

    static constexpr int kFirstPollMs = 50;
    static constexpr int kMaxPollMs = 1000;
    static constexpr int kReadBackAttempts = 3;

    using Before = ReplacedEntry;
    // Lists the path's folder (on the caller's thread): what stands there now. Not known when
    // the folder cannot be listed.
    static Before look(const QString &ip, const QString &devicePath);

    UploadVerifier(const QString &ip, Mode mode);

    // How long a file's entry may stay the same before the check gives up on it.
    void setIdleLimit(int milliseconds) { m_idleLimitMs = milliseconds; }
    // Sleeps up to milliseconds between looks; false when the check is to stop. Its absence
    // sleeps without a stop.
    void setPause(std::function<bool(int milliseconds)> pause) { m_pause = std::move(pause); }
    // The other transfers to the path of an upload, by the claim it was noted under (add()).
    void setOthers(OthersOf others) { m_others = std::move(others); }

    // sentMtime: the time the upload request named (FileUpload::Outcome::sentMtime).
    // before: what the upload replaced (look() before it was sent).
    void add(const QString &devicePath, qint64 sentSize, const QByteArray &sentSha256,
             qint64 claim = 0, quint32 sentMtime = CNewFileCommand::kNoTime,
             const Before &before = Before());
    bool isEmpty() const { return m_files.isEmpty(); }
    int count() const { return m_files.size(); }

    // One verdict per added file, in the order added. Clears the list.
    QVector<Verdict> check();

    // A file's entry in its folder's listing: the same name, else the one name that differs
    // only in case (a FAT device keeps the case of the name it had before). nullptr if none.
    static const DirEntry *findEntry(const DirEntryList &listing, const QString &name);
    // A verdict once the other transfers to the same path are known: a copy that another
    // transfer writes after ours, or one that does not hold our bytes while another transfer
    // ran, is theirs.
    static Result withOthers(Mode mode, const Result &verdict, const Others &others);

private:
    struct File
    {
        QString folder;
        QString name;
        qint64 size;
        QByteArray sha256;
        qint64 claim;
        quint32 sentMtime;
        Before before;
    };
    // What a listing showed of a file.
    struct Sighting
    {
        bool present = false;
        quint32 size = 0;
        quint32 mtime = 0;
        bool operator!=(const Sighting &other) const
        {
            return present != other.present || size != other.size || mtime != other.mtime;
        }
    };
    using Settled = std::function<bool(int file, const Sighting &seen)>;

    // Lists the folders of files until each has settled(); a file whose entry stays the same
    // for the idle limit gets verdict timedOut, one whose folder cannot be listed the
    // listing's failure. Returns the files that settled; seen holds each file's last entry.
    QVector<int> waitUntil(const QVector<File> &files, QVector<int> waiting, const Settled &settled,
                           const Result &timedOut, QVector<Sighting> *seen,
                           QVector<Result> *verdicts);
    // Whether a copy whose entry shows this may still be the one the upload replaces.
    static bool mayBeReplaced(const File &file, const Sighting &shown);
    Result compareContent(const QVector<File> &files, int n, QVector<Sighting> *seen);
    ReadBack::Outcome readBack(const File &file);
    bool pause(int milliseconds);

    QString m_ip;
    Mode m_mode;
    int m_idleLimitMs = IdleWatch::kDataLimitMs;
    std::function<bool(int)> m_pause;
    OthersOf m_others;
    QVector<File> m_files;
};
