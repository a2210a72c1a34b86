// The transfer journal's store: what goes in comes out, old records go, writers on several
// threads lose nothing, and a journal that cannot be written only says so.
#include "support/TestSettings.h"

#include "journal/DeviceCopies.h"
#include "journal/TransferJournal.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

JournalRecord sample(int n)
{
    JournalRecord r;
    r.deviceCode = QStringLiteral("K7P");
    r.deviceAddress = QStringLiteral("127.0.0.11");
    r.action = JournalRecord::Action::Upload;
    r.devicePath = QStringLiteral("/NC/O%1").arg(n);
    r.localPath = QStringLiteral("/home/op/O%1").arg(n);
    r.size = 4096 + n;
    r.durationMs = n;
    return r;
}

} // namespace

class tst_Journal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTrip();
    void prune();
    void threadsLoseNothing();
    void unwritableJournalOnlyWarns();
    void olderFileTakesContent();

private:
    QString path() const { return m_dir->filePath(QStringLiteral("journal.sqlite")); }

    TestSettings m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Journal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    RegistrySettings::openApplicationKey()->setValue(QStringLiteral("host_uuid"),
                                                     QStringLiteral("HOST-1"));
}

void tst_Journal::roundTrip()
{
    TransferJournal journal(path());
    JournalRecord failed = sample(2);
    failed.action = JournalRecord::Action::SyncDeletion;
    failed.resultCode = -3;
    failed.resultText = QStringLiteral("设备忙，请稍后再试。, \"quoted\"");
    failed.verified = JournalRecord::Verified::Mismatched;
    failed.time = QDateTime(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC);
    QVERIFY(journal.append(sample(1)));
    QVERIFY(journal.append(failed));

    JournalRecordList records;
    QVERIFY(TransferJournal(path()).readAll(&records));
    QCOMPARE(records.size(), 2);
    // Oldest first: the stamped record is from today, the other from March.
    const JournalRecord &a = records.at(0);
    QCOMPARE(a.time, failed.time);
    QCOMPARE(a.action, JournalRecord::Action::SyncDeletion);
    QCOMPARE(a.resultCode, -3);
    QCOMPARE(a.resultText, failed.resultText);
    QCOMPARE(a.verified, JournalRecord::Verified::Mismatched);
    QCOMPARE(a.hostId, QStringLiteral("HOST-1"));
    const JournalRecord &b = records.at(1);
    QVERIFY(qAbs(b.time.secsTo(QDateTime::currentDateTimeUtc())) < 3600);
    QCOMPARE(b.deviceCode, QStringLiteral("K7P"));
    QCOMPARE(b.deviceAddress, QStringLiteral("127.0.0.11"));
    QCOMPARE(b.devicePath, QStringLiteral("/NC/O1"));
    QCOMPARE(b.localPath, QStringLiteral("/home/op/O1"));
    QCOMPARE(b.size, qint64(4097));
    QCOMPARE(b.durationMs, qint64(1));
    QCOMPARE(b.verified, JournalRecord::Verified::NotChecked);
    QVERIFY(!b.failed());

    // Every action survives its stored name.
    for (int i = 0; i < JournalRecord::kActionCount; ++i) {
        JournalRecord::Action back;
        QVERIFY(JournalRecord::actionFromName(JournalRecord::actionName(JournalRecord::Action(i)),
                                              &back));
        QCOMPARE(int(back), i);
    }
}

void tst_Journal::prune()
{
    TransferJournal journal(path());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int days : {400, 366, 364, 10, 0}) {
        JournalRecord r = sample(days);
        r.time = now.addDays(-days);
        QVERIFY(journal.append(r));
    }
    QCOMPARE(journal.prune(TransferJournal::kDefaultKeepDays), 2);
    JournalRecordList records;
    QVERIFY(journal.readAll(&records));
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.first().devicePath, QStringLiteral("/NC/O364"));
    QCOMPARE(journal.prune(5), 2);
}

void tst_Journal::threadsLoseNothing()
{
    constexpr int kThreads = 4;
    constexpr int kEach = 150;
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<QThread>> threads;
    const QString file = path();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([&failures, file, t] {
            // Half the writers keep a connection, half open one per record.
            TransferJournal journal(file);
            for (int i = 0; i < kEach; ++i) {
                const JournalRecord r = sample(t * 1000 + i);
                const bool ok = t % 2 ? journal.append(r) : TransferJournal(file).append(r);
                if (!ok)
                    ++failures;
            }
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(failures.load(), 0);
    JournalRecordList records;
    QVERIFY(TransferJournal(file).readAll(&records));
    QCOMPARE(records.size(), kThreads * kEach);
}

void tst_Journal::olderFileTakesContent()
{
    // A journal an older version wrote: records without their content's hash.
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(path());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TABLE records (id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL, "
            "host_id TEXT, device_code TEXT, device_address TEXT, action TEXT NOT NULL, "
            "device_path TEXT, local_path TEXT, size INTEGER, result_code INTEGER, "
            "result_text TEXT, duration_ms INTEGER, verified TEXT)")));
        QVERIFY(
            query.exec(QStringLiteral("INSERT INTO records (time, action, device_path, verified) "
                                      "VALUES (1000, 'upload', '/NC/OLD', 'matched')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));

    const QByteArray sha256(32, '\x5a');
    JournalRecord record = sample(3);
    record.sha256 = sha256;
    record.verified = JournalRecord::Verified::ContentMatched;
    QVERIFY(TransferJournal(path()).append(record));
    JournalRecordList records;
    QVERIFY(TransferJournal(path()).readAll(&records));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).devicePath, QStringLiteral("/NC/OLD"));
    QVERIFY(records.at(0).sha256.isEmpty());
    QCOMPARE(records.at(1).sha256, sha256);
    QCOMPARE(records.at(1).verified, JournalRecord::Verified::ContentMatched);
    QVERIFY(TransferJournal(path()).readByContent(sha256, &records));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().devicePath, record.devicePath);

    // What a device received lives beside the records, by device and path whatever its case.
    DeviceCopies copies(path());
    DeviceCopies::Received received;
    received.devicePath = QStringLiteral("/O2000");
    received.size = 25;
    received.sha256 = sha256;
    QVERIFY(copies.setReceived(QStringLiteral("K7P"), received));
    QCOMPARE(copies.received(QStringLiteral("K7P")).value(QStringLiteral("/o2000")).sha256, sha256);
    QVERIFY(copies.received(QStringLiteral("C6F")).isEmpty());
}

void tst_Journal::unwritableJournalOnlyWarns()
{
    // A plain file where the journal's folder should be: nothing can be created below it.
    QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString bad = blocker.fileName() + QStringLiteral("/journal.sqlite");
    static std::atomic<int> warnings{0};
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg && text.startsWith(QLatin1String("transfer journal")))
                ++warnings;
        });
    TransferJournal first(bad);
    const bool firstWritten = first.append(sample(1));
    const bool secondWritten = TransferJournal(bad).append(sample(2));
    qInstallMessageHandler(previous);
    QVERIFY(!firstWritten);
    QVERIFY(!secondWritten);
    QVERIFY(!first.errorString().isEmpty());
    QCOMPARE(warnings.load(), 1);
}

QTEST_GUILESS_MAIN(tst_Journal)
#include "tst_journal.moc"
