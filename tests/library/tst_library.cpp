// The program library's store: revisions by content, numbering shared by several stores,
// approvals and their history. Under VELKOR_TEST_BACKEND=plant the functions that do not look
// into the file run with the library on the plant database, where another PC's folder reads
// the same library and bytes.
#include "library/ContentStore.h"
#include "library/LibraryDatabasePool.h"
#include "library/MachineRequest.h"
#include "library/ProgramLibrary.h"
#include "library/ProgramName.h"
#include "link/ContentHash.h"
#include "support/PlantServer.h"
#include "support/TestFiles.h"
#include "support/TestSettings.h"

#include "platform/RegistrySettings.h"

#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Files under the store's objects folder.
int objectCount(const QString &folder)
{
    int count = 0;
    QDirIterator it(folder + QStringLiteral("/objects"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

} // namespace

class tst_library : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void revisionsAndDedup();
    void names_data();
    void names();
    void largeFileStreamed();
    void tooLargeRefused();
    void numberingSharedByStores();
    void approvalsSharedByStores();
    void approvalHistory();
    void damagedContentIsTold();
    void newerSchemaLeftAlone();
    void anotherPcsFolder();
    void machineRequests_data();
    void machineRequests();
    void machineRequestAnswers();
    void machineRequestClaimedOnce();
    void poolSharedByThreads();
    void poolGivesUpOnUnreachablePlant();

private:
    QString file(const QString &name, const QByteArray &bytes);
    LibraryRevision add(ProgramLibrary &library, const QString &path, bool expectAdded);

    TestSettings m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder; // the library's
    PlantServer m_server;
};

void tst_library::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("library"));
    if (PlantServer::backendAsked()) {
        QString why;
        const QString uri = m_server.database(&why);
        QVERIFY2(!uri.isEmpty(), qPrintable(why));
        qputenv("VELKOR_DATABASE", uri.toUtf8());
    }
}

QString tst_library::file(const QString &name, const QByteArray &bytes)
{
    // One folder a file, so that a test may add two files of one name.
    static int serial = 0;
    const QString path = m_dir->filePath(QStringLiteral("in%1/").arg(++serial) + name);
    return writeFile(path, bytes) ? path : QString();
}

LibraryRevision tst_library::add(ProgramLibrary &library, const QString &path, bool expectAdded)
{
    LibraryRevision revision;
    bool added = !expectAdded;
    const LibraryError error = library.addFile(path, QStringLiteral("note"),
                                               LibraryRevision::Source::File, &revision, &added);
    if (error.failed())
        qWarning().noquote() << error.text();
    [&] {
        QVERIFY(!error.failed());
        QCOMPARE(added, expectAdded);
    }();
    return revision;
}

// Bytes equal to the latest revision add nothing; earlier bytes again are a new revision
// whose bytes are stored once; a name in other case is the same program.
void tst_library::revisionsAndDedup()
{
    ProgramLibrary library(m_folder);
    const QByteArray a = "O1234\nG0 X0\nM30\n";
    const QByteArray b = "O1234\nG0 X1\nM30\n";
    QCOMPARE(add(library, file(QStringLiteral("O1234"), a), true).number, 1);
    const LibraryRevision again = add(library, file(QStringLiteral("O1234"), a), false);
    QCOMPARE(again.number, 1);
    QCOMPARE(again.sha256, ContentHash::of(a));
    QCOMPARE(add(library, file(QStringLiteral("o1234"), b), true).number, 2);
    const LibraryRevision back = add(library, file(QStringLiteral("O1234"), a), true);
    QCOMPARE(back.number, 3);
    QCOMPARE(back.program, QStringLiteral("O1234"));
    QCOMPARE(objectCount(m_folder), 2);

    QVector<LibraryRevision> revisions;
    QVERIFY(!library.revisions(QStringLiteral("o1234"), &revisions).failed());
    QCOMPARE(revisions.size(), 3);
    QCOMPARE(revisions.at(1).sha256, ContentHash::of(b));
    QCOMPARE(revisions.at(1).comment, QStringLiteral("note"));
    QCOMPARE(revisions.at(1).user, ProgramLibrary::thisUser());
    QVERIFY(!revisions.at(1).hostId.isEmpty());
    QByteArray bytes;
    QVERIFY(!library.content(revisions.at(1), &bytes).failed());
    QCOMPARE(bytes, b);
    // Nothing is approved by being added.
    QVector<LibraryApproval> approvals;
    QVERIFY(!library.approvalsInForce(QStringLiteral("O1234"), &approvals).failed());
    QVERIFY(approvals.isEmpty());

    // Listed once under the spelling first added, in name order whatever the case.
    add(library, file(QStringLiteral("part-a.nc"), a), true);
    add(library, file(QStringLiteral("A1"), a), true);
    QStringList names;
    QVERIFY(!library.programs(&names).failed());
    QCOMPARE(names, (QStringList{QStringLiteral("A1"), QStringLiteral("O1234"),
                                 QStringLiteral("part-a.nc")}));
}

void tst_library::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    QTest::newRow("O-number") << "O1234" << true;
    QTest::newRow("with extension") << "PART-A.NC" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("line feed") << "O1\n0" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "NC/O1" << false;
}

void tst_library::names()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    QCOMPARE(ProgramName::problem(name).isEmpty(), usable);
    if (name.isEmpty())
        return; // addFile() takes the file's own name then
    // Refused before anything is stored.
    ProgramLibrary library(m_folder);
    LibraryRevision revision;
    bool added = false;
    const LibraryError error =
        library.addFile(file(QStringLiteral("X"), "M30\n"), QString(),
                        LibraryRevision::Source::File, &revision, &added, name);
    QCOMPARE(error.failed(), !usable);
    QCOMPARE(objectCount(m_folder), usable ? 1 : 0);
}

// A program larger than the pieces it is copied and hashed in, with a tail that fills no whole
// piece, is stored and read back whole. (Its memory use is a benchmark figure, not asserted.)
void tst_library::largeFileStreamed()
{
    const qint64 size = (qint64(24) << 20) + 7;
    const QString path = m_dir->filePath(QStringLiteral("BIG.NC"));
    {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        const QByteArray line = "N10 G01 X123.456 Y-78.9 F250\n";
        QByteArray piece;
        while (piece.size() < (1 << 20))
            piece += line;
        piece.truncate(1 << 20);
        for (qint64 written = 0; written < size;) {
            const QByteArray part = piece.left(int(qMin<qint64>(piece.size(), size - written)));
            QCOMPARE(big.write(part), qint64(part.size()));
            written += part.size();
        }
    }
    const QByteArray expected = ContentHash::ofFile(path);
    ProgramLibrary library(m_folder);
    const LibraryRevision revision = add(library, path, true);
    QCOMPARE(revision.size, size);
    QCOMPARE(revision.sha256, expected);
    QCOMPARE(add(library, path, false).number, 1);
    QVERIFY(ContentStore(m_folder).verify(expected));
    if (PlantServer::backendAsked()) {
        // Another PC takes it from the plant in parts, whole.
        QString fetched;
        ProgramLibrary other(m_dir->filePath(QStringLiteral("other")));
        QVERIFY(!other.localFile(revision, &fetched).failed());
        QCOMPARE(QFileInfo(fetched).size(), size);
        QCOMPARE(ContentHash::ofFile(fetched), expected);
    }
}

void tst_library::tooLargeRefused()
{
    const QString path = m_dir->filePath(QStringLiteral("HUGE.NC"));
    QFile huge(path);
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(ContentStore::kMaxBytes + 1)); // sparse: nothing is written
    huge.close();
    ProgramLibrary library(m_folder);
    LibraryRevision revision;
    bool added = true;
    const LibraryError error =
        library.addFile(path, QString(), LibraryRevision::Source::File, &revision, &added);
    QCOMPARE(error.code(), LibraryError::FileTooLarge);
    QVERIFY(!added);
    QCOMPARE(objectCount(m_folder), 0);
}

// Two stores on one folder, each on its own thread with its own connection, add revisions
// of one program at once: every revision gets a number of its own, r1 to rN.
void tst_library::numberingSharedByStores()
{
    constexpr int kEach = 15;
    QStringList paths[2];
    for (int store = 0; store < 2; ++store) {
        for (int i = 0; i < kEach; ++i)
            paths[store] << file(
                QStringLiteral("O5000"),
                QStringLiteral("O5000\n(store %1 edit %2)\nM30\n").arg(store).arg(i).toUtf8());
    }
    std::atomic<int> failures{0};
    const auto adder = [&](int store) {
        ProgramLibrary library(m_folder);
        for (const QString &path : paths[store]) {
            LibraryRevision revision;
            bool added = false;
            const LibraryError error =
                library.addFile(path, QString(), LibraryRevision::Source::File, &revision, &added);
            if (error.failed() || !added) {
                qWarning("store %d: %s", store, qPrintable(error.text()));
                ++failures;
            }
        }
    };
    std::thread first(adder, 0);
    std::thread second(adder, 1);
    first.join();
    second.join();
    QCOMPARE(failures.load(), 0);

    ProgramLibrary library(m_folder);
    QVector<LibraryRevision> revisions;
    QVERIFY(!library.revisions(QStringLiteral("O5000"), &revisions).failed());
    QCOMPARE(revisions.size(), 2 * kEach);
    QSet<QByteArray> hashes;
    for (int i = 0; i < revisions.size(); ++i) {
        QCOMPARE(revisions.at(i).number, i + 1);
        hashes.insert(revisions.at(i).sha256);
    }
    QCOMPARE(hashes.size(), 2 * kEach);
}

// Two stores approving revisions of one program for one device at once, each on its own
// connection: every entry of the history is a change of what holds (an approval that repeats
// the one in force writes nothing), and exactly one approval holds at the end.
void tst_library::approvalsSharedByStores()
{
    {
        ProgramLibrary library(m_folder);
        add(library, file(QStringLiteral("O5100"), "O5100\nG0 X1\nM30\n"), true);
        add(library, file(QStringLiteral("O5100"), "O5100\nG0 X2\nM30\n"), true);
    }
    constexpr int kEach = 20;
    std::atomic<int> failures{0};
    const auto approver = [&] {
        ProgramLibrary library(m_folder);
        for (int i = 0; i < kEach; ++i) {
            LibraryApproval approval;
            bool changed = false;
            if (library
                    .approve(QStringLiteral("O5100"), 1 + i % 2, QStringLiteral("K7P"),
                             QStringLiteral("/"), &approval, &changed)
                    .failed())
                ++failures;
        }
    };
    std::thread first(approver);
    std::thread second(approver);
    first.join();
    second.join();
    QCOMPARE(failures.load(), 0);
    ProgramLibrary library(m_folder);
    QVector<LibraryApproval> history;
    QVERIFY(!library.approvalHistory(QStringLiteral("O5100"), &history).failed());
    QVERIFY(history.size() >= kEach);
    for (int i = 1; i < history.size(); ++i)
        QVERIFY2(history.at(i).revision != history.at(i - 1).revision,
                 qPrintable(QString::number(i)));
    QVector<LibraryApproval> inForce;
    QVERIFY(!library.approvalsInForce(QStringLiteral("O5100"), &inForce).failed());
    QCOMPARE(inForce.size(), 1);
    QCOMPARE(inForce.at(0).revision, history.constLast().revision);
}

// One approved revision per program and device; approving again changes nothing; a
// withdrawal ends it; the history keeps every step.
void tst_library::approvalHistory()
{
    ProgramLibrary library(m_folder);
    add(library, file(QStringLiteral("O1234"), "M30\n"), true);
    add(library, file(QStringLiteral("O1234"), "M02\n"), true);
    const QString name = QStringLiteral("o1234");
    LibraryApproval approval;
    bool changed = false;
    QVERIFY(
        !library.approve(name, 1, QStringLiteral("k7p"), QStringLiteral("/"), &approval, &changed)
             .failed());
    QVERIFY(changed);
    QCOMPARE(approval.device, QStringLiteral("K7P"));
    QVERIFY(
        !library.approve(name, 2, QStringLiteral("K7P"), QStringLiteral("/"), &approval, &changed)
             .failed());
    QVERIFY(changed);
    QVERIFY(
        !library.approve(name, 2, QStringLiteral("K7P"), QStringLiteral("/"), &approval, &changed)
             .failed());
    QVERIFY(!changed);
    QVERIFY(!library
                 .approve(name, 1, QStringLiteral("C6F"), QStringLiteral("/NC//SUB"), &approval,
                          &changed)
                 .failed());
    QCOMPARE(approval.folder, QStringLiteral("/NC/SUB/"));

    QVector<LibraryApproval> inForce;
    QVERIFY(!library.approvalsInForce(name, &inForce).failed());
    QCOMPARE(inForce.size(), 2);
    QCOMPARE(inForce.at(0).device, QStringLiteral("K7P"));
    QCOMPARE(inForce.at(0).revision, 2);
    QCOMPARE(inForce.at(1).device, QStringLiteral("C6F"));

    QVERIFY(!library.withdraw(name, QStringLiteral("K7P"), &approval).failed());
    QCOMPARE(library.withdraw(name, QStringLiteral("K7P"), &approval).code(),
             LibraryError::NotApproved);
    QVERIFY(!library.approvalsInForce(name, &inForce).failed());
    QCOMPARE(inForce.size(), 1);
    QCOMPARE(inForce.at(0).device, QStringLiteral("C6F"));

    QVector<LibraryApproval> history;
    QVERIFY(!library.approvalHistory(name, &history).failed());
    QCOMPARE(history.size(), 4);
    QCOMPARE(history.at(0).revision, 1);
    QCOMPARE(history.at(1).revision, 2);
    QCOMPARE(history.at(3).action, LibraryApproval::Action::Withdraw);
    QCOMPARE(history.at(3).user, ProgramLibrary::thisUser());

    QCOMPARE(
        library.approve(name, 9, QStringLiteral("K7P"), QStringLiteral("/"), &approval, &changed)
            .code(),
        LibraryError::NoSuchRevision);
    QCOMPARE(library
                 .approve(QStringLiteral("O9"), 1, QStringLiteral("K7P"), QStringLiteral("/"),
                          &approval, &changed)
                 .code(),
             LibraryError::NoSuchProgram);
    QCOMPARE(
        library.approve(name, 1, QStringLiteral("K7P"), QStringLiteral("NC"), &approval, &changed)
            .code(),
        LibraryError::FolderUnusable);
}

// Stored bytes that lost their hash are never handed out as the revision.
void tst_library::damagedContentIsTold()
{
    ProgramLibrary library(m_folder);
    const LibraryRevision revision = add(library, file(QStringLiteral("O7"), "G0 X1\n"), true);
    const QString stored = ContentStore(m_folder).pathOf(revision.sha256);
    QFile::setPermissions(stored, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(writeFile(stored, "G0 X2\n"));
    QByteArray bytes;
    QCOMPARE(library.content(revision, &bytes).code(), LibraryError::ContentDamaged);
    QVERIFY(bytes.isEmpty());
}

// A library (file or plant database) of a newer build is refused and left as it was.
void tst_library::newerSchemaLeftAlone()
{
    {
        ProgramLibrary library(m_folder);
        add(library, file(QStringLiteral("O1"), "M30\n"), true);
    }
    const QString path = m_folder + QStringLiteral("/library.sqlite");
    if (PlantServer::backendAsked()) {
        // The plant's library keeps its version in a table of its own schema.
        QSqlQuery query(PlantDatabase::connection(qEnvironmentVariable("VELKOR_DATABASE")));
        QVERIFY(query.exec(QStringLiteral("UPDATE velkor_library.velkor_schema SET version = 99")));
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("t"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version=99")));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("t"));
    }
    ProgramLibrary library(m_folder);
    QVector<LibraryRevision> revisions;
    const LibraryError error = library.revisions(QStringLiteral("O1"), &revisions);
    QCOMPARE(error.code(), LibraryError::DatabaseNewer);
    QVERIFY(error.text().contains(QStringLiteral("99")));
    LibraryRevision revision;
    bool added = true;
    QCOMPARE(library
                 .addFile(file(QStringLiteral("O1"), "M02\n"), QString(),
                          LibraryRevision::Source::File, &revision, &added)
                 .code(),
             LibraryError::DatabaseNewer);
    QCOMPARE(objectCount(m_folder), 1);
}

// Another PC's folder: with the plant database it reads the same library, bytes too; without,
// each PC's library is its own.
void tst_library::anotherPcsFolder()
{
    const QByteArray bytes = "O4321\nG0 X9\nM30\n";
    ProgramLibrary library(m_folder);
    const LibraryRevision added = add(library, file(QStringLiteral("O4321"), bytes), true);
    ProgramLibrary other(m_dir->filePath(QStringLiteral("other")));
    LibraryRevision seen;
    const LibraryError error = other.revision(QStringLiteral("O4321"), 1, &seen);
    if (!PlantServer::backendAsked()) {
        QCOMPARE(error.code(), LibraryError::NoSuchProgram);
        return;
    }
    QVERIFY2(!error.failed(), qPrintable(error.text()));
    QCOMPARE(seen.sha256, added.sha256);
    QByteArray read;
    QVERIFY(!other.content(seen, &read).failed());
    QCOMPARE(read, bytes);
    QCOMPARE(objectCount(m_dir->filePath(QStringLiteral("other"))), 1);
    // That PC's copy is only a copy: damaged, it is fetched again.
    const QString copy = ContentStore(m_dir->filePath(QStringLiteral("other"))).pathOf(seen.sha256);
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(writeFile(copy, QByteArray(bytes).replace("X9", "X8")));
    read.clear();
    QVERIFY(!other.content(seen, &read).failed());
    QCOMPARE(read, bytes);
    // Bytes that lost their hash on the server are never handed out either.
    QSqlQuery query(PlantDatabase::connection(qEnvironmentVariable("VELKOR_DATABASE")));
    QVERIFY(query.exec(QStringLiteral("UPDATE velkor_library.content_parts SET bytes = "
                                      "overlay(bytes placing 'Y' from 8 for 1)")));
    ProgramLibrary third(m_dir->filePath(QStringLiteral("third")));
    read.clear();
    QCOMPARE(third.content(seen, &read).code(), LibraryError::ContentDamaged);
    QVERIFY(read.isEmpty());
    QCOMPARE(objectCount(m_dir->filePath(QStringLiteral("third"))), 0);
}

// Which files are requests and what their first comment asks for, by the settings
// request_program and request_forms (empty: not set).
void tst_library::machineRequests_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("forms");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("request");    // the name is a request's
    QTest::addColumn<QString>("program"); // what it asks for; empty for nothing

    const QString none;
    QTest::newRow("default") << none << none << "O9999" << QByteArray("%\nO9999(REQ O1234)\nM30\n")
                             << true << "O1234";
    QTest::newRow("name in other case, a file name asked for")
        << none << none << "o9999" << QByteArray("( REQ  part-a.nc )\n") << true << "PART-A.NC";
    QTest::newRow("a number is an O-number")
        << none << none << "O9999" << QByteArray("(PRG=1234)\n") << true << "O1234";
    QTest::newRow("only the first comment counts")
        << none << none << "O9999" << QByteArray("(FIXTURE B)\n(REQ O1234)\n") << true << none;
    QTest::newRow("a word that only begins like a form")
        << none << none << "O9999" << QByteArray("(REQUEST O1234)\n") << true << none;
    QTest::newRow("an answer asks for nothing")
        << none << none << "O9999" << QByteArray("(SENT O1234 R3 2026-12-14 14:05)\n") << true
        << none;
    QTest::newRow("a comment without its end")
        << none << none << "O9999" << QByteArray("(REQ O1234\nM30\n)") << true << none;
    QTest::newRow("a longer name")
        << none << none << "O99990" << QByteArray("(REQ O1234)\n") << false << "O1234";
    QTest::newRow("another name") << none << none << "O9998" << QByteArray("(REQ O1234)\n") << false
                                  << "O1234";
    QTest::newRow("patterns and forms set")
        << "O99*, REQ*.NC"
        << "WANT:"
        << "REQ-7.NC" << QByteArray("(WANT: O77)\n") << true << "O77";
    QTest::newRow("a form set replaces the defaults")
        << none << "WANT:"
        << "O9999" << QByteArray("(REQ O1234)\n") << true << none;
}

void tst_library::machineRequests()
{
    QFETCH(QString, patterns);
    QFETCH(QString, forms);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, request);
    QFETCH(QString, program);
    {
        const std::unique_ptr<QSettings> settings = RegistrySettings::openApplicationKey();
        settings->remove(QStringLiteral("request_program"));
        settings->remove(QStringLiteral("request_forms"));
        if (!patterns.isEmpty())
            settings->setValue(QStringLiteral("request_program"), patterns);
        if (!forms.isEmpty())
            settings->setValue(QStringLiteral("request_forms"), forms);
    }
    const MachineRequest rules = MachineRequest::fromSettings();
    QCOMPARE(rules.isRequestName(name), request);
    QCOMPARE(rules.programAsked(bytes), program);
}

// The answers are what a control shows: upper-case ASCII, one comment.
void tst_library::machineRequestAnswers()
{
    using A = MachineRequest::Answer;
    const qint64 time = QDateTime(QDate(2026, 12, 14), QTime(14, 5)).toMSecsSinceEpoch();
    QCOMPARE(MachineRequest::answerLine(A::Sent, QStringLiteral("O1234"), 3, time),
             QStringLiteral("(SENT O1234 R3 2026-12-14 14:05)"));
    QCOMPARE(MachineRequest::answerLine(A::NotApproved, QStringLiteral("O1234")),
             QStringLiteral("(NOT APPROVED O1234 FOR THIS MACHINE)"));
    QCOMPARE(MachineRequest::answerLine(A::Unknown, QStringLiteral("part-a.nc")),
             QStringLiteral("(UNKNOWN PROGRAM PART-A.NC)"));
    QCOMPARE(MachineRequest::answerLine(A::Failed, QStringLiteral("O1234"), 0, 0,
                                        QStringLiteral("no reply (刀)")),
             QStringLiteral("(FAILED O1234 NO REPLY ?)"));
    QCOMPARE(MachineRequest::answerFile(QStringLiteral("(UNKNOWN PROGRAM O1)")),
             QByteArray("(UNKNOWN PROGRAM O1)\n"));
}

// Two services finding one request: only the first row goes in; the same file saved again
// (another time) is another request.
void tst_library::machineRequestClaimedOnce()
{
    LibraryDatabase first(m_folder + QStringLiteral("/library.sqlite"));
    LibraryDatabase second(m_folder + QStringLiteral("/library.sqlite"));
    LibraryDatabase::MachineRequest request;
    request.device = QStringLiteral("k7p");
    request.devicePath = QStringLiteral("/O9999");
    request.sha256 = QCryptographicHash::hash("(REQ O1234)\n", QCryptographicHash::Sha256);
    request.mtime = 1765000000;
    request.program = QStringLiteral("O1234");
    request.hostName = QStringLiteral("PC-A");
    bool claimed = false;
    QVERIFY(!first.claimRequest(request, &claimed).failed());
    QVERIFY(claimed);
    request.devicePath = QStringLiteral("/o9999");
    request.device = QStringLiteral("K7P");
    request.hostName = QStringLiteral("PC-B");
    QString takenBy;
    QVERIFY(!second.claimRequest(request, &claimed, &takenBy).failed());
    QVERIFY(!claimed);
    QCOMPARE(takenBy, QStringLiteral("PC-A"));
    QVERIFY(
        !first.answerRequest(request, QStringLiteral("(SENT O1234 R1 2026-12-14 14:05)")).failed());
    request.mtime += 60;
    QVERIFY(!second.claimRequest(request, &claimed).failed());
    QVERIFY(claimed);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
    db.setDatabaseName(m_folder + QStringLiteral("/library.sqlite"));
    QVERIFY(db.open());
    {
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT answer FROM machine_requests ORDER BY mtime")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("(SENT O1234 R1 2026-12-14 14:05)"));
        QVERIFY(query.next());
        QVERIFY(query.value(0).isNull());
        QVERIFY(!query.next());
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
}

void tst_library::poolSharedByThreads()
{
    ProgramLibrary library(m_folder);
    add(library, file(QStringLiteral("O1000"), "O1000\nM30\n"), true);
    // More threads asking at once than the pool has connections: each is answered, and no
    // more connections are made than the pool's size.
    LibraryDatabasePool pool(LibraryDatabase::of(m_folder), 2);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                bool known = false;
                const LibraryError error = pool.run([&](LibraryDatabase &database) {
                    return database.isProgram(QStringLiteral("o1000"), &known);
                });
                if (error.failed() || !known)
                    ++wrong;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
    QVERIFY(pool.connections() >= 1);
    QVERIFY(pool.connections() <= 2);
}

void tst_library::poolGivesUpOnUnreachablePlant()
{
    // No server listens there: the connection is refused on this machine.
    LibraryDatabasePool pool(
        QStringLiteral("postgresql:///velkor?host=/nonexistent-velkor-socket&user=velkor"), 2);
    int tried = 0;
    for (int i = 0; i < 3; ++i) {
        const LibraryError error = pool.run([&](LibraryDatabase &database) {
            ++tried;
            return database.open();
        });
        QCOMPARE(error.code(), LibraryError::PlantUnavailable);
    }
    // The server was waited for once, not once for each device of a refresh.
    QCOMPARE(tried, 1);
}

QTEST_GUILESS_MAIN(tst_library)
#include "tst_library.moc"
