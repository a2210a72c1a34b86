/*
 * Verifies a batch of uploads after they are sent. look records the folder entry before an upload,
 * and add queues each file with its size, hash, claim, announced time and that earlier entry.
 * check drains the queue and uses waitUntil to poll folder listings until each entry shows the
 * sent size. In Content mode it then reads each such file back and compares hashes, and withOthers
 * can turn a verdict into Overwritten from what other transfers of the same claim report.
 * waitUntil lists each folder once per round and doubles its pause up to kMaxPollMs. It gives up
 * on a file whose entry stays unchanged for the idle limit.
 */
#include "link/UploadVerifier.h"

#include "link/CDirCommand.h"
#include "link/DevicePath.h"
#include "link/ResultCode.h"

#include <QElapsedTimer>
#include <QHash>
#include <QThread>

namespace {
constexpr int kReadBackPauseMs = 250;
} // namespace

UploadVerifier::UploadVerifier(const QString &ip, Mode mode) : m_ip(ip), m_mode(mode) {}

QString UploadVerifier::modeName(Mode mode)
{
    // Size, and any value not named in the switch, yields "size".
    switch (mode) {
    case Mode::None:
        return QStringLiteral("none");
    case Mode::Size:
        break;
    case Mode::Content:
        return QStringLiteral("content");
    }
    return QStringLiteral("size");
}

bool UploadVerifier::modeFromName(const QString &name, Mode *mode)
{
    // Names are compared exactly; on no match, *mode is left untouched.
    for (const Mode known : {Mode::None, Mode::Size, Mode::Content}) {
        if (name == modeName(known)) {
            *mode = known;
            return true;
        }
    }
    return false;
}

UploadVerifier::Before UploadVerifier::look(const QString &ip, const QString &devicePath)
{
    Before before;
    DirEntryList entries;
    // A failed listing leaves known false, which makes mayBeReplaced treat the device copy as
    // possibly the old one.
    if (CDirCommand(ip, DevicePath::folderOf(devicePath)).listDir(&entries).failed())
        return before;
    before.known = true;
    if (const DirEntry *found = findEntry(entries, DevicePath::nameOf(devicePath))) {
        before.present = true;
        before.size = found->size;
        before.mtime = found->mtime;
    }
    return before;
}

void UploadVerifier::add(const QString &devicePath, qint64 sentSize, const QByteArray &sentSha256,
                         qint64 claim, quint32 sentMtime, const Before &before)
{
    m_files.append({DevicePath::folderOf(devicePath), DevicePath::nameOf(devicePath), sentSize,
                    sentSha256, claim, sentMtime, before});
}

const DirEntry *UploadVerifier::findEntry(const DirEntryList &listing, const QString &name)
{
    // Folders are skipped and an exact name wins at once. Otherwise a single case-insensitive
    // match is used; two or more, such as "A.TXT" and "a.txt" when looking for "A.txt", give
    // nullptr as ambiguous.
    const DirEntry *caseless = nullptr;
    int caselessCount = 0;
    for (const DirEntry &entry : listing) {
        if (entry.isDir)
            continue;
        if (entry.name == name)
            return &entry;
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            caseless = &entry;
            ++caselessCount;
        }
    }
    return caselessCount == 1 ? caseless : nullptr;
}

Result UploadVerifier::withOthers(Mode mode, const Result &verdict, const Others &others)
{
    const bool mismatch =
        verdict == ResultCode::SizeMismatch || verdict == ResultCode::ContentMismatch;
    // Any other failure, such as a listing that failed, passes unchanged; only Ok and the two
    // mismatches can become Overwritten.
    if (verdict != ResultCode::Ok && !mismatch)
        return verdict; // the device could not be asked: that is what the user must hear
    // Another upload's bytes land after ours (or are still coming): whatever is there now,
    // the device keeps theirs.
    if (others.later)
        return ResultCode::Overwritten;
    // Ours ended last; a copy that is not ours then is another transfer's doing.
    if (others.overlapped && mismatch && mode == Mode::Content)
        return ResultCode::Overwritten;
    return verdict;
}

bool UploadVerifier::pause(int milliseconds)
{
    // A hook returning false means stop, and waitUntil and readBack then report Cancelled.
    if (m_pause)
        return m_pause(milliseconds);
    QThread::msleep(ulong(milliseconds));
    return true;
}

QVector<UploadVerifier::Verdict> UploadVerifier::check()
{
    // The queue is emptied first, so each added file is judged by exactly one check call.
    const QVector<File> files = m_files;
    m_files.clear();
    // In None mode every verdict stays Ok and withOthers is not applied.
    QVector<Result> verdicts(files.size(), Result(ResultCode::Ok));
    if (m_mode != Mode::None) {
        QVector<int> all(files.size());
        for (int n = 0; n < files.size(); ++n)
            all[n] = n;
        QVector<Sighting> seen(files.size());
        // The sizes first: a device still writing shows another size, growing.
        const QVector<int> whole = waitUntil(
            files, all,
            [&files](int n, const Sighting &entry) {
                return entry.present && qint64(entry.size) == files.at(n).size;
            },
            ResultCode::SizeMismatch, &seen, &verdicts);
        // Only files whose entry reached the sent size are read back. The rest keep the
        // SizeMismatch, listing failure or Cancelled that waitUntil gave them.
        if (m_mode == Mode::Content) {
            for (const int n : whole)
                verdicts[n] = compareContent(files, n, &seen);
        }
    }
    QVector<Verdict> result;
    result.reserve(files.size());
    for (int n = 0; n < files.size(); ++n) {
        Result code = verdicts.at(n);
        if (m_others && m_mode != Mode::None)
            code = withOthers(m_mode, code, m_others(files.at(n).claim));
        result.append({code});
    }
    return result;
}

QVector<int> UploadVerifier::waitUntil(const QVector<File> &files, QVector<int> waiting,
                                       const Settled &settled, const Result &timedOut,
                                       QVector<Sighting> *seen, QVector<Result> *verdicts)
{
    QVector<int> done;
    // A file's clock restarts whenever its entry differs from the last sighting, so an entry that
    // keeps changing is never timed out.
    QHash<int, QElapsedTimer> unchanged; // since a file's entry last changed
    int pauseMs = kFirstPollMs;
    for (;;) {
        QHash<QString, Result> listed;
        QHash<QString, DirEntryList> listings;
        QVector<int> still;
        for (const int n : qAsConst(waiting)) {
            const File &file = files.at(n);
            if (!listed.contains(file.folder)) {
                DirEntryList entries;
                // Each folder is listed once per round and its Result is cached. A failed listing
                // fails every waiting file in that folder, and those files leave the wait.
                listed.insert(file.folder, CDirCommand(m_ip, file.folder).listDir(&entries));
                listings.insert(file.folder, entries);
            }
            const Result &listing = listed.value(file.folder);
            if (listing.failed()) {
                (*verdicts)[n] = listing;
                continue;
            }
            Sighting entry;
            if (const DirEntry *found = findEntry(listings.value(file.folder), file.name)) {
                entry.present = true;
                entry.size = found->size;
                entry.mtime = found->mtime;
            }
            if (settled(n, entry)) {
                (*seen)[n] = entry;
                done.append(n);
                continue;
            }
            auto clock = unchanged.find(n);
            // The first sighting of a file always starts its clock, so the idle limit counts from
            // then.
            if (clock == unchanged.end() || entry != seen->at(n)) {
                (*seen)[n] = entry;
                unchanged[n].start();
            } else if (clock->hasExpired(m_idleLimitMs)) {
                (*verdicts)[n] = timedOut;
                continue;
            }
            still.append(n);
        }
        if (still.isEmpty())
            return done;
        // On a stop, every file still waiting is marked Cancelled; files already settled are
        // returned as done.
        if (!pause(pauseMs)) {
            for (const int n : qAsConst(still))
                (*verdicts)[n] = ResultCode::Cancelled;
            return done;
        }
        pauseMs = qMin(2 * pauseMs, kMaxPollMs);
        waiting = still;
    }
}

ReadBack::Outcome UploadVerifier::readBack(const File &file)
{
    ReadBack reader(m_ip);
    reader.setIdleLimit(m_idleLimitMs);
    ReadBack::Outcome outcome;
    for (int attempt = 1;; ++attempt) {
        outcome = reader.read(file.folder + file.name);
        // A busy or silent moment passes; a stalled read-back has waited long enough.
        if (outcome.ok() || !ResultCode::isPassing(outcome.code) ||
            outcome.code == ResultCode::Stalled || attempt == kReadBackAttempts)
            return outcome;
        if (!pause(kReadBackPauseMs)) {
            outcome.code = ResultCode::Cancelled;
            return outcome;
        }
    }
}

// Returns true when the listed entry could still be the copy the upload replaces: either the state
// before the upload is unknown, or the entry equals the one seen before. A file that was absent
// before gives false.
bool UploadVerifier::mayBeReplaced(const File &file, const Sighting &shown)
{
    // The entry shows the upload's own size and time: the device stored this upload.
    if (file.sentMtime != CNewFileCommand::kNoTime && shown.present &&
        shown.mtime == file.sentMtime && qint64(shown.size) == file.size)
        return false;
    if (!file.before.known)
        return true;
    return file.before.present && shown.present && shown.size == file.before.size &&
           shown.mtime == file.before.mtime;
}

Result UploadVerifier::compareContent(const QVector<File> &files, int n, QVector<Sighting> *seen)
{
    const File &file = files.at(n);
    for (;;) {
        const ReadBack::Outcome copy = readBack(file);
        if (!copy.ok())
            return copy.code;
        if (copy.sha256 == file.sha256)
            return ResultCode::Ok;
        // Another transfer's bytes land after ours: no use waiting for ours.
        if (m_others && m_others(file.claim).later)
            return ResultCode::ContentMismatch;
        // This is the device's copy of our upload, not the one it replaces: waiting will not
        // mend it.
        if (!mayBeReplaced(file, seen->at(n)))
            return ResultCode::ContentMismatch;
        // A device that has not yet stored ours shows the old copy, of the same size: read
        // again once its entry changes and has our size.
        QVector<Result> verdict(files.size(), Result(ResultCode::Ok));
        // The sighting from this mismatched read is kept, so the wait ends only on an entry
        // different from it that also has the sent size.
        const Sighting before = seen->at(n);
        const QVector<int> changed = waitUntil(
            files, {n},
            [&](int, const Sighting &entry) {
                return entry != before && entry.present && qint64(entry.size) == file.size;
            },
            ResultCode::ContentMismatch, seen, &verdict);
        // An empty result means waitUntil set the verdict: ContentMismatch once the idle limit
        // passes unchanged, a listing failure, or Cancelled. Otherwise the loop reads the file
        // again.
        if (changed.isEmpty())
            return verdict.at(n);
    }
}
