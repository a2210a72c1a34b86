// Editing a device file in a local copy against the simulator: uploads on save, the check of
// the device copy before each upload, and copies left behind.
#include "edit/EditSession.h"
#include "journal/TransferJournal.h"
#include "link/CUdiskLink.h"
#include "support/DevSim.h"
#include "support/JournalRead.h"
#include "support/TestFiles.h"

#include "support/ResultText.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QtTest>

namespace {

// Device code the simulator files this device under.
const QString kCode = QStringLiteral("E18");
const QString kIp = QStringLiteral("127.0.18.21");
// The path as the device names it. devicePath() gives the same file's location on the simulator's
// disk.
const QString kProgram = QStringLiteral("/NC/O2000.NC");

// Saves as many editors do: a new file beside the old one, renamed over it.
bool saveByReplacing(const QString &path, const QByteArray &bytes)
{
    // The temporary file sits beside the target, so the rename stays in one folder. The old file
    // is removed first because QFile::rename does not overwrite an existing file. For a moment the
    // path does not exist, and the session must still notice the save.
    const QString temporary = path + QStringLiteral(".tmp~");
    return writeFile(temporary, bytes) && QFile::remove(path) && QFile::rename(temporary, path);
}

} // namespace

// Each test gets a fresh edit root and a freshly written program. The simulator and the journal
// persist across tests.
class TstEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void savedTwiceUploadsTwice();
    void changedBehindIsNotOverwritten();
    void sameSizeChangeInTheSameSecondIsAsked();
    void missingFileFailsToOpen();
    void leftBehindAndTakenUp();
    void aSaveJustWrittenOutlivesTheQueuedClose();
    void onlyTheUsersChangesOutliveACrash();

private:
    QString devicePath() const { return m_sim.root(kCode) + kProgram; }
    // Opens kProgram in session and waits for its copy.
    QString openEdit(EditSession &session, int *id);

    // The records of one action in the journal.
    int journalled(JournalRecord::Action action) const;

    DevSim m_sim;
    // Recreated in init(). Assigning the new folder destroys the previous test's folder and its
    // contents.
    std::unique_ptr<QTemporaryDir> m_root;
    QTemporaryDir m_journalDir;
    // Shared by every test. Refused states are kept here once setKeptFolder points at it.
    QTemporaryDir m_kept;
};

// Counts only successful records for kProgram. Failed attempts and other paths do not add to the
// count.
int TstEdit::journalled(JournalRecord::Action action) const
{
    JournalRecordList records;
    // Reads from the default path that initTestCase sets.
    readJournal(&records);
    return int(std::count_if(records.cbegin(), records.cend(), [action](const JournalRecord &r) {
        return r.action == action && r.devicePath == kProgram && !r.failed();
    }));
}

void TstEdit::initTestCase()
{
    DevSim::Device device;
    device.code = kCode;
    device.address = kIp;
    m_sim.addDevice(device);
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    // Set before any session exists, so every edit journals into the temporary folder.
    TransferJournal::setDefaultPath(m_journalDir.filePath(QStringLiteral("journal.sqlite")));
}

void TstEdit::init()
{
    // Restores the program and zeroes the simulator's counters. This way checks such as the NF
    // counter start from zero in each test.
    QVERIFY(QDir().mkpath(m_sim.root(kCode) + QStringLiteral("/NC")));
    QVERIFY(writeFile(devicePath(), "%\nO2000\nF300\nM30\n%\n"));
    QVERIFY(m_sim.resetCounters(kCode));
    m_root = std::make_unique<QTemporaryDir>();
}

QString TstEdit::openEdit(EditSession &session, int *id)
{
    // The spy is made before open() so that an early emission is not missed.
    QSignalSpy opened(&session, &EditSession::opened);
    *id = session.open(kIp, kCode, kProgram);
    // Returns an empty path on timeout. Callers check for it.
    if (!opened.wait(30000))
        return QString();
    // The second argument of opened is the local copy's path.
    return opened.constFirst().at(1).toString();
}

void TstEdit::savedTwiceUploadsTwice()
{
    // The journal persists across tests, so the check below compares against this starting count.
    const int editUploadsBefore = journalled(JournalRecord::Action::EditUpload);
    EditSession session(m_root->path());
    int id = 0;
    const QString local = openEdit(session, &id);
    QCOMPARE(readFile(local), readFile(devicePath()));
    // The copy's folder must give no read access to group or others and no write access to others.
    // Masking those bits must leave nothing.
    QCOMPARE(QFile::permissions(QFileInfo(local).path()) &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    QSignalSpy uploaded(&session, &EditSession::uploaded);
    QSignalSpy conflicts(&session, &EditSession::conflict);

    // The first save replaces the file and the second writes in place. Both must be noticed and
    // uploaded.
    QVERIFY(saveByReplacing(local, "%\nO2000\nF250\nM30\n%\n"));
    QVERIFY(uploaded.wait(30000));
    QCOMPARE(uploaded.constLast().at(1).value<Result>(), Result(ResultCode::Ok));
    QCOMPARE(readFile(devicePath()), QByteArray("%\nO2000\nF250\nM30\n%\n"));

    QVERIFY(writeFile(local, "%\nO2000\nF200\nM30\n%\n")); // written in place this time
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), 2, 30000);
    QCOMPARE(uploaded.constLast().at(1).value<Result>(), Result(ResultCode::Ok));
    QCOMPARE(readFile(devicePath()), QByteArray("%\nO2000\nF200\nM30\n%\n"));
    // The counter was zeroed in init() and now reads exactly two, one per save.
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), 2);
    QCOMPARE(conflicts.size(), 0);
    QCOMPARE(journalled(JournalRecord::Action::EditUpload), editUploadsBefore + 2);

    // With both uploads done nothing is pending. removeFinished then deletes the copy, and no
    // leftover remains.
    QVERIFY(!session.hasPendingWork());
    session.removeFinished();
    QVERIFY(!QFile::exists(local));
    QCOMPARE(EditSession::leftovers(m_root->path()).size(), 0);
}

void TstEdit::changedBehindIsNotOverwritten()
{
    EditSession session(m_root->path());
    int id = 0;
    const QString local = openEdit(session, &id);
    QSignalSpy uploaded(&session, &EditSession::uploaded);
    QSignalSpy conflicts(&session, &EditSession::conflict);
    QSignalSpy refused(&session, &EditSession::refused);

    // Someone else changes the program on the device while it is open here.
    const QByteArray theirs = "%\nO2000\nF300\nS1200\nM30\n%\n";
    QVERIFY(writeFile(devicePath(), theirs));
    QVERIFY(saveByReplacing(local, "%\nO2000\nF250\nM30\n%\n"));
    // The device copy no longer matches what was downloaded, so the save raises a conflict instead
    // of an upload.
    QVERIFY(conflicts.wait(30000));
    QCOMPARE(conflicts.constFirst().at(1).toString(), kProgram);
    QCOMPARE(readFile(devicePath()), theirs);
    QVERIFY(session.hasPendingWork()); // waiting for the answer

    // The folder must be set before resolving, since that is where the refused state is written.
    session.setKeptFolder(m_kept.path());
    // false refuses the overwrite.
    session.resolveConflict(id, false);
    QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 1, 30000);
    QCOMPARE(uploaded.size(), 0);
    // The refused state is kept where the user is told it is, under the program's own name.
    const QString kept = refused.constFirst().at(1).toString();
    QVERIFY2(kept.startsWith(m_kept.path() + QLatin1Char('/')), qPrintable(kept));
    QVERIFY2(kept.endsWith(QStringLiteral("/O2000.NC")), qPrintable(kept));
    QCOMPARE(readFile(kept), QByteArray("%\nO2000\nF250\nM30\n%\n"));
    QCOMPARE(readFile(devicePath()), theirs);
    // Zero: nothing was sent to the device.
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), 0);
    QVERIFY(!session.hasPendingWork()); // a refused state may be cleaned up

    // The next save asks again; with consent the device gets it.
    QVERIFY(writeFile(local, "%\nO2000\nF240\nM30\n%\n"));
    // The device copy still differs, so the next save raises a second conflict.
    QTRY_COMPARE_WITH_TIMEOUT(conflicts.size(), 2, 30000);
    QCOMPARE(readFile(devicePath()), theirs);
    // true overwrites the device copy.
    session.resolveConflict(id, true);
    QVERIFY(uploaded.wait(30000));
    QCOMPARE(uploaded.constLast().at(1).value<Result>(), Result(ResultCode::Ok));
    QCOMPARE(readFile(devicePath()), QByteArray("%\nO2000\nF240\nM30\n%\n"));
}

void TstEdit::sameSizeChangeInTheSameSecondIsAsked()
{
    EditSession session(m_root->path());
    int id = 0;
    const QString local = openEdit(session, &id);
    QSignalSpy uploaded(&session, &EditSession::uploaded);
    QSignalSpy conflicts(&session, &EditSession::conflict);

    // Someone else changes F300 to F400 on the device: same size, same time stamp.
    const QDateTime stamp = QFileInfo(devicePath()).lastModified();
    const QByteArray theirs = "%\nO2000\nF400\nM30\n%\n";
    // Both texts are 19 bytes, and the stamp is put back below. A change is then caught even
    // though size and modification time match.
    QCOMPARE(theirs.size(), readFile(devicePath()).size());
    QVERIFY(writeFile(devicePath(), theirs));
    {
        // The file is opened only to set its time. The block closes it before the save.
        QFile file(devicePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    QVERIFY(saveByReplacing(local, "%\nO2000\nF250\nM30\n%\n"));
    QVERIFY(conflicts.wait(30000));
    QCOMPARE(readFile(devicePath()), theirs);
    QCOMPARE(uploaded.size(), 0);
    QCOMPARE(m_sim.counter(kCode, QStringLiteral("NF")), 0);
}

void TstEdit::missingFileFailsToOpen()
{
    EditSession session(m_root->path());
    QSignalSpy failed(&session, &EditSession::openFailed);
    QSignalSpy opened(&session, &EditSession::opened);
    session.open(kIp, kCode, QStringLiteral("/NC/NONE.NC"));
    QVERIFY(failed.wait(30000));
    QVERIFY(failed.constFirst().at(1).value<Result>().failed());
    QCOMPARE(opened.size(), 0);
    // A failed open leaves no edit folder in the root.
    QCOMPARE(QDir(m_root->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void TstEdit::leftBehindAndTakenUp()
{
    QString local;
    {
        // A session that ends with unsaved changes keeps its copy, as a crash would.
        EditSession session(m_root->path());
        int id = 0;
        local = openEdit(session, &id);
        QVERIFY(writeFile(local, "%\nO2000\nF222\nM30\n%\n"));
        QVERIFY(session.hasPendingWork());
        // The copy holds a change that was not uploaded, so removeFinished keeps it. The session
        // is then destroyed at the end of the block.
        session.removeFinished();
    }
    // A static scan of the root finds the copy and recovers its device path, address and device
    // code.
    const QList<EditSession::Leftover> leftovers = EditSession::leftovers(m_root->path());
    QCOMPARE(leftovers.size(), 1);
    QCOMPARE(leftovers.constFirst().localPath, local);
    QCOMPARE(leftovers.constFirst().devicePath, kProgram);
    QCOMPARE(leftovers.constFirst().ip, kIp);
    QCOMPARE(leftovers.constFirst().deviceCode, kCode);

    EditSession session(m_root->path());
    QSignalSpy uploaded(&session, &EditSession::uploaded);
    // A new session takes up the leftover and treats its change as pending. flush() starts the
    // upload.
    session.adopt(leftovers.constFirst());
    QVERIFY(session.hasPendingWork());
    session.flush();
    QVERIFY(uploaded.wait(30000));
    QCOMPARE(uploaded.constLast().at(1).value<Result>(), Result(ResultCode::Ok));
    QCOMPARE(readFile(devicePath()), QByteArray("%\nO2000\nF222\nM30\n%\n"));
    session.removeFinished();
    QCOMPARE(EditSession::leftovers(m_root->path()).size(), 0);
}

// The window's forms read the copies on the session's queue: a save whose change notice has
// not arrived yet still counts, and its copy stays.
void TstEdit::aSaveJustWrittenOutlivesTheQueuedClose()
{
    EditSession session(m_root->path());
    int id = 0;
    const QString local = openEdit(session, &id);
    const QByteArray mine = "%\nO2000\nF233\nM30\n%\n";
    // The write is made without waiting for the change notice.
    QVERIFY(writeFile(local, mine));
    bool answered = false;
    bool pending = false;
    // The answer still reports unsaved work, because the write counts before its notice arrives.
    session.checkPendingWork([&](bool unsaved) {
        answered = true;
        pending = unsaved;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 30000);
    QVERIFY(pending);
    bool removed = false;
    session.removeFinished([&] { removed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(removed, 30000);
    // The queued close kept the copy with the user's bytes.
    QCOMPARE(readFile(local), mine);
}

void TstEdit::onlyTheUsersChangesOutliveACrash()
{
    QString changed;
    {
        // Ended without cleaning up, as a crash would: a copy left as it came, a changed one,
        // and a download that never ended.
        EditSession session(m_root->path());
        int id = 0;
        // The first copy is left as it came.
        QVERIFY(!openEdit(session, &id).isEmpty());
        // Opening the same program again gives a second copy in its own folder.
        changed = openEdit(session, &id);
        QVERIFY(writeFile(changed, "%\nO2000\nF111\nM30\n%\n"));
        // Makes the third open's download stall so that it never ends.
        QVERIFY(m_sim.setFault(kCode, QStringLiteral("RF"), QStringLiteral("stall"), "0", 1));
        session.open(kIp, kCode, kProgram);
        // Waits for the third data connection, so the stalled download has begun before the
        // session is destroyed.
        QTRY_COMPARE(m_sim.counter(kCode, QStringLiteral("data_connections")), 3);
    }
    QVERIFY(QDir().mkpath(m_root->filePath(QStringLiteral("notes")))); // not an edit's
    QDir root(m_root->path());
    // Four folders: three from the edits and one unrelated folder.
    QCOMPARE(root.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 4);

    const QList<EditSession::Leftover> leftovers = EditSession::leftovers(m_root->path());
    // Only the copy with the user's change counts as a leftover.
    QCOMPARE(leftovers.size(), 1);
    QCOMPARE(leftovers.constFirst().localPath, changed);
    // Removes the unchanged copy and the unfinished download. The changed copy and the unrelated
    // folder stay.
    QCOMPARE(EditSession::removeStale(m_root->path()), 2);
    QCOMPARE(
        root.entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        (QStringList{QFileInfo(QFileInfo(changed).path()).fileName(), QStringLiteral("notes")}));
    QCOMPARE(readFile(changed), QByteArray("%\nO2000\nF111\nM30\n%\n"));
}

QTEST_GUILESS_MAIN(TstEdit)
#include "tst_edit.moc"
