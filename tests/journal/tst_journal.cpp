// The transfer journal's store: what goes in comes out, reads filter and page in the
// database, old records go as the retention setting says (once a day), writers on several
// threads lose nothing, a journal that cannot be written only says so, and another PC's
// unfinished upload counts only while its lease runs. With
// VELKOR_TEST_BACKEND=plant, the functions that do not look into the file run against the
// plant database of the test server.
#include "support/JournalRead.h"
#include "support/PlantServer.h"
#include "support/TestSettings.h"

#include "journal/DeviceCopies.h"
#include "journal/HostIdentity.h"
#include "journal/LocalJournalSchema.h"
#include "journal/MirrorPromises.h"
#include "journal/TransferJournal.h"
#include "journal/UploadClaims.h"
#include "link/ResultCode.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(JournalFilter)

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

// Records aged so many days (and an hour, clear of the boundary), one per age.
JournalRecordList aged(const QList<int> &days)
{
    JournalRecordList records;
    for (int age : days) {
        JournalRecord r = sample(age);
        r.time = QDateTime::currentDateTimeUtc().addDays(-age).addSecs(-3600);
        records.append(r);
    }
    return records;
}

QList<int> agesIn(TransferJournal &journal)
{
    QList<int> ages;
    JournalRecordList records;
    readJournal(journal.path(), &records);
    for (const JournalRecord &r : qAsConst(records))
        ages.append(r.devicePath.mid(5).toInt());
    return ages;
}

void setKeepDays(const QVariant &value)
{
    auto settings = RegistrySettings::openApplicationKey();
    if (value.isValid())
        settings->setValue(QStringLiteral("journal_keep_days"), value);
    else
        settings->remove(QStringLiteral("journal_keep_days"));
}

// Counts the warnings about the retention setting while it lives.
class KeepDaysWarnings
{
public:
    KeepDaysWarnings() { m_previous = qInstallMessageHandler(&KeepDaysWarnings::handle); }
    ~KeepDaysWarnings() { qInstallMessageHandler(m_previous); }
    static int count() { return s_count.load(); }
    static void reset() { s_count = 0; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg && text.startsWith(QLatin1String("journal_keep_days")))
            ++s_count;
    }
    static inline std::atomic<int> s_count{0};
    QtMessageHandler m_previous;
};

// The rows a statement gives on a file, each as its values joined by "|", behind the
// journal's back.
QStringList rawRows(const QString &file, const QString &sql)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "rows");
        db.setDatabaseName(file);
        QSqlQuery query(db);
        if (db.open() && query.exec(sql)) {
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < query.record().count(); ++i)
                    values.append(query.value(i).toString());
                rows.append(values.join(QLatin1Char('|')));
            }
        }
    }
    QSqlDatabase::removeDatabase("rows");
    return rows;
}

// Every table with its columns in order, and every index: what two files must share.
QStringList layoutOf(const QString &file)
{
    QStringList layout;
    const QStringList objects =
        rawRows(file, QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE "
                                     "'sqlite_%' ORDER BY type, name"));
    for (const QString &object : objects) {
        const QString name = object.section(QLatin1Char('|'), 1);
        const QStringList columns =
            object.startsWith(QLatin1String("table"))
                ? rawRows(
                      file,
                      QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(name))
                : QStringList();
        layout.append(object + QLatin1Char(' ') + columns.join(QLatin1Char(',')));
    }
    return layout;
}

// What opening a file may not change when it is up to date, or refused.
QStringList stateOf(const QString &file)
{
    return rawRows(file, QStringLiteral("PRAGMA user_version")) +
           rawRows(file, QStringLiteral("PRAGMA schema_version")) + layoutOf(file) +
           rawRows(file, QStringLiteral("SELECT * FROM records ORDER BY id"));
}

} // namespace

class tst_Journal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTrip();
    void read_data();
    void read();
    void pagesAndUnknownActions();
    void prune();
    void retention_data();
    void retention();
    void prunedOnceADay();
    void threadsLoseNothing();
    void lockedJournalGoesOn();
    void unwritableJournalOnlyWarns();
    void olderFileTakesContent();
    void olderFileBroughtUp_data();
    void olderFileBroughtUp();
    void newerFileRefused();
    void leases_data();
    void leases();
    void olderStoreTakesLeases();
    void otherPcsMirrorNamedByHost();
    void outcomeTakesBegunPlace();
    void namelessMirrorsAdopted_data();
    void namelessMirrorsAdopted();

private:
    QString path() const
    {
        return m_plantUri.isEmpty() ? m_dir->filePath(QStringLiteral("journal.sqlite"))
                                    : m_plantUri;
    }
    // Runs one statement on the journal's database, behind the journal's back.
    bool rawExec(const QString &sql);

    TestSettings m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    PlantServer m_server;
    QString m_plantUri;
};

void tst_Journal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    if (PlantServer::backendAsked()) {
        QString why;
        m_plantUri = m_server.database(&why);
        QVERIFY2(!m_plantUri.isEmpty(), qPrintable(why));
    }
    setKeepDays(QVariant());
    RegistrySettings::openApplicationKey()->setValue(
        QStringLiteral("host_uuid"), QStringLiteral("0F3C2A10-7E55-4B8C-9D21-5A6B7C8D9E01"));
}

bool tst_Journal::rawExec(const QString &sql)
{
    if (!m_plantUri.isEmpty()) {
        QSqlQuery query(PlantDatabase::connection(m_plantUri));
        return query.exec(sql);
    }
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
        db.setDatabaseName(path());
        QSqlQuery query(db);
        done = db.open() && query.exec(sql);
    }
    QSqlDatabase::removeDatabase("raw");
    return done;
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
    QVERIFY(readJournal(path(), &records));
    QCOMPARE(records.size(), 2);
    // Oldest first: the stamped record is from today, the other from March.
    const JournalRecord &a = records.at(0);
    QCOMPARE(a.time, failed.time);
    QCOMPARE(a.action, JournalRecord::Action::SyncDeletion);
    QCOMPARE(a.resultCode, -3);
    QCOMPARE(a.resultText, failed.resultText);
    QCOMPARE(a.verified, JournalRecord::Verified::Mismatched);
    QCOMPARE(a.hostId, QStringLiteral("0F3C2A10-7E55-4B8C-9D21-5A6B7C8D9E01"));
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

void tst_Journal::read_data()
{
    QTest::addColumn<JournalFilter>("filter");
    QTest::addColumn<QList<int>>("shown"); // sample numbers, oldest first

    // The fixture: sample(n) for n = 1..6, n days old; even ones on K7P at 127.0.0.11, odd
    // ones on C6F at 127.0.0.12; 3 and 4 failed; 5 a download.
    const QDate today = QDate::currentDate();
    JournalFilter all;
    QTest::newRow("everything") << all << QList<int>{6, 5, 4, 3, 2, 1};
    JournalFilter code;
    code.device = QStringLiteral("k7p");
    QTest::newRow("U-code, any case") << code << QList<int>{6, 4, 2};
    JournalFilter address;
    address.device = QStringLiteral("127.0.0.12");
    QTest::newRow("address") << address << QList<int>{5, 3, 1};
    JournalFilter downloads;
    downloads.anyAction = false;
    downloads.action = JournalRecord::Action::Download;
    QTest::newRow("action") << downloads << QList<int>{5};
    JournalFilter failed;
    failed.result = JournalFilter::Result::Failed;
    QTest::newRow("failed") << failed << QList<int>{4, 3};
    JournalFilter succeeded = code;
    succeeded.result = JournalFilter::Result::Succeeded;
    QTest::newRow("succeeded on K7P") << succeeded << QList<int>{6, 2};
    JournalFilter days;
    days.since = today.addDays(-4);
    days.until = today.addDays(-2);
    QTest::newRow("days, both ends in") << days << QList<int>{4, 3, 2};
    JournalFilter none = downloads;
    none.device = QStringLiteral("K7P");
    QTest::newRow("nothing") << none << QList<int>{};
}

void tst_Journal::read()
{
    QFETCH(JournalFilter, filter);
    QFETCH(QList<int>, shown);
    TransferJournal journal(path());
    JournalRecordList records;
    for (int n = 1; n <= 6; ++n) {
        JournalRecord r = sample(n);
        r.time = QDateTime(QDate::currentDate().addDays(-n), QTime(12, 0)).toUTC();
        if (n % 2) {
            r.deviceCode = QStringLiteral("C6F");
            r.deviceAddress = QStringLiteral("127.0.0.12");
        }
        r.resultCode = n == 3 || n == 4 ? -3 : 0;
        if (n == 5)
            r.action = JournalRecord::Action::Download;
        records.append(r);
    }
    QVERIFY(journal.append(records));

    QList<int> oldestFirst;
    QVERIFY(journal.read(filter, TransferJournal::Order::OldestFirst, [&](const JournalRecord &r) {
        oldestFirst.append(r.devicePath.mid(5).toInt());
        return true;
    }));
    QCOMPARE(oldestFirst, shown);
    QList<int> newestFirst;
    QVERIFY(journal.read(filter, TransferJournal::Order::NewestFirst, [&](const JournalRecord &r) {
        newestFirst.append(r.devicePath.mid(5).toInt());
        return true;
    }));
    std::reverse(newestFirst.begin(), newestFirst.end());
    QCOMPARE(newestFirst, shown);
    QCOMPARE(journal.count(filter), qint64(shown.size()));
}

void tst_Journal::pagesAndUnknownActions()
{
    // 25 records, the last 20 in the same millisecond: pages of 7 still see each one once.
    TransferJournal journal(path());
    const QDateTime stamp = QDateTime::currentDateTimeUtc().addSecs(-60);
    JournalRecordList records;
    for (int n = 0; n < 25; ++n) {
        JournalRecord r = sample(n);
        r.time = n < 5 ? stamp.addSecs(n - 10) : stamp;
        records.append(r);
    }
    QVERIFY(journal.append(records));
    // A newer version's action between them, written straight into the database.
    QVERIFY(rawExec(QStringLiteral("INSERT INTO records (time, action, device_path, result_code) "
                                   "VALUES (%1, 'teleport', '/NC/X', 0)")
                        .arg(stamp.toMSecsSinceEpoch())));

    QStringList paged;
    JournalRecord last;
    for (bool more = true; more;) {
        int inPage = 0;
        QVERIFY(journal.read(
            JournalFilter(), TransferJournal::Order::NewestFirst,
            [&](const JournalRecord &r) {
                paged.append(r.devicePath);
                last = r;
                ++inPage;
                return true;
            },
            paged.isEmpty() ? nullptr : &last, 7));
        more = inPage == 7;
    }
    QStringList whole;
    QVERIFY(journal.read(JournalFilter(), TransferJournal::Order::NewestFirst,
                         [&](const JournalRecord &r) {
                             whole.append(r.devicePath);
                             return true;
                         }));
    QCOMPARE(paged, whole);
    QCOMPARE(whole.size(), 25);
    QVERIFY(!whole.contains(QStringLiteral("/NC/X")));
    QCOMPARE(whole.last(), QStringLiteral("/NC/O0"));
    QCOMPARE(journal.count(), qint64(25));

    // Stopping early stops the read.
    int seen = 0;
    QVERIFY(journal.read(JournalFilter(), TransferJournal::Order::OldestFirst,
                         [&seen](const JournalRecord &) { return ++seen < 3; }));
    QCOMPARE(seen, 3);
    QStringList codes;
    QVERIFY(journal.deviceCodes(&codes));
    QCOMPARE(codes, QStringList{QStringLiteral("K7P")});
}

void tst_Journal::prune()
{
    setKeepDays(0); // nothing goes by itself here
    TransferJournal journal(path());
    QVERIFY(journal.append(aged({400, 366, 364, 10, 0})));
    QCOMPARE(journal.prune(-1), 0);
    QCOMPARE(journal.prune(0), 0);
    QCOMPARE(journal.prune(TransferJournal::kDefaultKeepDays), 2);
    QCOMPARE(agesIn(journal), (QList<int>{364, 10, 0}));
    QCOMPARE(journal.prune(5), 2);
    QCOMPARE(agesIn(journal), QList<int>{0});
}

void tst_Journal::retention_data()
{
    QTest::addColumn<QVariant>("setting"); // invalid: no value
    QTest::addColumn<QList<int>>("kept");  // of records 400, 366, 364, 10, 6 and 0 days old
    QTest::addColumn<bool>("warned");

    const QList<int> all{400, 366, 364, 10, 6, 0};
    const QList<int> year{364, 10, 6, 0};
    QTest::newRow("no value") << QVariant() << year << false;
    QTest::newRow("7") << QVariant(QStringLiteral("7")) << QList<int>{6, 0} << false;
    QTest::newRow("7 as a number") << QVariant(7) << QList<int>{6, 0} << false;
    QTest::newRow("0 keeps everything") << QVariant(QStringLiteral("0")) << all << false;
    QTest::newRow("-1") << QVariant(QStringLiteral("-1")) << year << true;
    QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << year << true;
    QTest::newRow("empty") << QVariant(QString("")) << year << true;
    QTest::newRow("7.5") << QVariant(QStringLiteral("7.5")) << year << true;
}

void tst_Journal::retention()
{
    QFETCH(QVariant, setting);
    QFETCH(QList<int>, kept);
    QFETCH(bool, warned);
    setKeepDays(setting);
    KeepDaysWarnings warnings;
    KeepDaysWarnings::reset();
    // The first write of the day prunes, right after its own records are in.
    TransferJournal journal(path());
    QVERIFY(journal.append(aged({400, 366, 364, 10, 6, 0})));
    QCOMPARE(agesIn(journal), kept);
    QCOMPARE(KeepDaysWarnings::count() > 0, warned);
}

void tst_Journal::prunedOnceADay()
{
    setKeepDays(7);
    TransferJournal first(path());
    QVERIFY(first.append(aged({30, 1})));
    QCOMPARE(agesIn(first), QList<int>{1});
    // Another writer the same day (another process, say) leaves old records alone.
    TransferJournal second(path());
    QVERIFY(second.append(aged({40})));
    QCOMPARE(second.pruneIfDue(), 0);
    QCOMPARE(agesIn(second), (QList<int>{40, 1}));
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
    QVERIFY(readJournal(file, &records));
    QCOMPARE(records.size(), kThreads * kEach);
}

void tst_Journal::lockedJournalGoesOn()
{
    QVERIFY(TransferJournal(path()).append(sample(1)));
    // Another program holds the file's write lock for as long as this test runs.
    {
        QSqlDatabase holder =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(path());
        QVERIFY(holder.open());
        QSqlQuery lock(holder);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // The writer does not wait for it: its records are kept beside the file.
        QVERIFY(TransferJournal(path()).append({sample(2), sample(3)}));
        QVERIFY(QFile::exists(path() + QStringLiteral("-overflow")));
        QVERIFY(lock.exec(QStringLiteral("COMMIT")));
        holder.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    // The next record written brings them in, each once.
    QVERIFY(TransferJournal(path()).append(sample(4)));
    QVERIFY(TransferJournal(path()).append(sample(5)));
    TransferJournal journal(path());
    QCOMPARE(agesIn(journal), (QList<int>{1, 2, 3, 4, 5}));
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
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TABLE device_writes (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "device_address TEXT NOT NULL, path_key TEXT NOT NULL, host_id TEXT, pid INTEGER, "
            "started INTEGER NOT NULL, ended INTEGER)")));
        // Recent enough that the daily pruning keeps it.
        QVERIFY(query.exec(QStringLiteral("INSERT INTO records (time, action, device_path, "
                                          "verified) VALUES (%1, 'upload', '/NC/OLD', 'matched')")
                               .arg(QDateTime::currentMSecsSinceEpoch() - 60000)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));

    const QByteArray sha256(32, '\x5a');
    JournalRecord record = sample(3);
    record.sha256 = sha256;
    record.verified = JournalRecord::Verified::ContentMatched;
    QVERIFY(TransferJournal(path()).append(record));
    JournalRecordList records;
    QVERIFY(readJournal(path(), &records));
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
    // Its uploads gain their leases.
    UploadClaims claims(path());
    const qint64 claim = claims.begin(QStringLiteral("127.0.0.11"), QStringLiteral("/O1"), 10000);
    QVERIFY(claim > 0);
    claims.end(claim);
}

void tst_Journal::olderFileBroughtUp_data()
{
    QTest::addColumn<QStringList>("statements"); // as a build before versions wrote the file

    const QString records = QStringLiteral(
        "CREATE TABLE records (id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL, "
        "host_id TEXT, device_code TEXT, device_address TEXT, action TEXT NOT NULL, "
        "device_path TEXT, local_path TEXT, size INTEGER, result_code INTEGER, "
        "result_text TEXT, duration_ms INTEGER, verified TEXT%1)");
    const QString record =
        QStringLiteral("INSERT INTO records (time, device_code, action, device_path, size) VALUES "
                       "(%1, 'K7P', 'upload', '/NC/OLD', 77)")
            .arg(QDateTime::currentMSecsSinceEpoch() - 60000);
    QTest::newRow("first release")
        << QStringList{records.arg(QString()),
                       QStringLiteral("CREATE INDEX records_time ON records(time)"), record};
    // The window ran, the sync never did: the tables beside the records were never made.
    QTest::newRow("records, hosts and meta only")
        << QStringList{records.arg(QStringLiteral(", sha256 TEXT")),
                       QStringLiteral("CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER)"),
                       QStringLiteral("CREATE TABLE hosts (host_id TEXT PRIMARY KEY, "
                                      "host_name TEXT NOT NULL)"),
                       record};
    // A spool and uploads of the build before the spool noted its server and uploads their
    // leases.
    QTest::newRow("spool without servers") << QStringList{
        records.arg(QStringLiteral(", sha256 TEXT")),
        QStringLiteral("CREATE TABLE device_writes (id INTEGER PRIMARY KEY "
                       "AUTOINCREMENT, device_address TEXT NOT NULL, path_key TEXT NOT "
                       "NULL, host_id TEXT, pid INTEGER, started INTEGER NOT NULL, "
                       "ended INTEGER)"),
        QStringLiteral("CREATE TABLE plant_spool (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "uid TEXT NOT NULL, time INTEGER NOT NULL, host_id TEXT, "
                       "device_code TEXT, device_address TEXT, action TEXT NOT NULL, "
                       "device_path TEXT, local_path TEXT, size INTEGER, result_code "
                       "INTEGER, result_text TEXT, duration_ms INTEGER, verified TEXT, "
                       "sha256 TEXT)"),
        QStringLiteral("INSERT INTO plant_spool (uid, time, action) VALUES "
                       "('u1', 1, 'upload')"),
        record};
}

void tst_Journal::olderFileBroughtUp()
{
    QFETCH(QStringList, statements);
    for (const QString &statement : qAsConst(statements))
        QVERIFY2(rawExec(statement), qPrintable(statement));
    const QStringList spooled =
        rawRows(path(), QStringLiteral("SELECT uid, time, action FROM plant_spool"));

    QVERIFY(TransferJournal(path()).append(sample(1)));
    JournalRecordList records;
    QVERIFY(readJournal(path(), &records));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.first().devicePath, QStringLiteral("/NC/OLD"));
    QCOMPARE(records.first().size, qint64(77));
    QCOMPARE(records.last().devicePath, QStringLiteral("/NC/O1"));
    QCOMPARE(rawRows(path(), QStringLiteral("SELECT uid, time, action FROM plant_spool")), spooled);

    // It holds what a file made new holds, and the version says so.
    const QString fresh = m_dir->filePath(QStringLiteral("fresh.sqlite"));
    QVERIFY(TransferJournal(fresh).append(sample(2)));
    QCOMPARE(layoutOf(path()), layoutOf(fresh));
    QCOMPARE(rawRows(path(), QStringLiteral("PRAGMA user_version")),
             QStringList{QString::number(LocalJournalSchema::kVersion)});
    // The tables beside the records serve.
    QVERIFY(MirrorPromises(path()).cycleBegins(QStringLiteral("K7P"), QStringLiteral("/nc")));
    UploadClaims claims(path());
    const qint64 claim = claims.begin(QStringLiteral("127.0.0.11"), QStringLiteral("/O1"), 10000);
    QVERIFY(claim > 0);
    claims.end(claim);

    // Opened again, a file up to date is not touched.
    const QStringList before = stateOf(path());
    QCOMPARE(TransferJournal(path()).count(), qint64(2));
    QCOMPARE(stateOf(path()), before);
}

void tst_Journal::newerFileRefused()
{
    const int newer = LocalJournalSchema::kVersion + 1;
    QVERIFY(rawExec(QStringLiteral(
        "CREATE TABLE records (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, origin TEXT)")));
    QVERIFY(rawExec(QStringLiteral("INSERT INTO records (time, origin) VALUES (1, 'B')")));
    QVERIFY(rawExec(QStringLiteral("PRAGMA user_version=%1").arg(newer)));
    const QStringList before = stateOf(path());
    const QStringList mode = rawRows(path(), QStringLiteral("PRAGMA journal_mode"));

    // A transfer goes on: its record waits beside the file for a build that knows it.
    QVERIFY(TransferJournal(path()).append(sample(1)));
    QVERIFY(QFile::exists(path() + QStringLiteral("-overflow")));
    JournalRecordList records;
    QString error;
    QVERIFY(!readJournal(path(), &records, &error));
    QVERIFY2(error.contains(path()), qPrintable(error));
    QVERIFY2(error.contains(QString::number(newer)), qPrintable(error));
    QVERIFY(!DeviceCopies(path()).setReceived(QStringLiteral("K7P"), DeviceCopies::Received()));
    QCOMPARE(stateOf(path()), before);
    QCOMPARE(rawRows(path(), QStringLiteral("PRAGMA journal_mode")), mode);
}

void tst_Journal::olderStoreTakesLeases()
{
    // A store an older version kept, with another PC's upload that never ended in it.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_plantUri.isEmpty()) {
        QVERIFY(rawExec(QStringLiteral(
            "CREATE TABLE device_writes (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "device_address TEXT NOT NULL, path_key TEXT NOT NULL, host_id TEXT, pid INTEGER, "
            "started INTEGER NOT NULL, ended INTEGER)")));
    } else {
        QVERIFY(PlantDatabase::connection(m_plantUri).isValid());
        QVERIFY(rawExec(QStringLiteral("ALTER TABLE device_writes DROP COLUMN lease_until")));
        QVERIFY(rawExec(QStringLiteral("DROP TABLE mirror_confirmed")));
        QVERIFY(rawExec(QStringLiteral("UPDATE velkor_schema SET version = 3")));
    }
    QVERIFY(rawExec(QStringLiteral("INSERT INTO device_writes (device_address, path_key, "
                                   "host_id, pid, started) VALUES ('127.0.0.11', '/nc/o1', "
                                   "'HOST-2', 1, %1)")
                        .arg(now)));

    // A new process (here: a thread, with connections of its own) brings the store up and
    // reads the old claim by the old rule.
    bool counted = false;
    int schema = -1;
    std::unique_ptr<QThread> process(QThread::create([&] {
        UploadClaims claims(path());
        const qint64 claim =
            claims.begin(QStringLiteral("127.0.0.11"), QStringLiteral("/NC/O1"), 10000);
        claims.end(claim);
        counted = claim > 0 && claims.othersOn(claim).later;
        QString version;
        QString why;
        if (!m_plantUri.isEmpty())
            PlantDatabase::describe(m_plantUri, &version, &schema, &why);
    }));
    process->start();
    QVERIFY(process->wait(60000));
    QVERIFY(counted);
    if (!m_plantUri.isEmpty())
        QCOMPARE(schema, PlantDatabase::kSchemaVersion);
}

// Another PC's mirror of a device is named by that PC's host name, as people know it.
void tst_Journal::otherPcsMirrorNamedByHost()
{
    const auto asPc = [](const char *id) {
        RegistrySettings::openApplicationKey()->setValue(QStringLiteral("host_uuid"),
                                                         QLatin1String(id));
    };
    const QString device = QStringLiteral("K7P@127.0.0.5");
    asPc("0F3C2A10-7E55-4B8C-9D21-5A6B7C8D9E0A");
    QVERIFY(MirrorPromises(path()).cycleBegins(device, QStringLiteral("/cam/out/")));
    QVERIFY(TransferJournal(path()).append(sample(1))); // a record names the PC's host
    asPc("0F3C2A10-7E55-4B8C-9D21-5A6B7C8D9E0B");
    QCOMPARE(MirrorPromises(path()).otherMirrors(device, QStringLiteral("/other/")),
             QStringList{QSysInfo::machineHostName() + QStringLiteral(":/cam/out/")});
}

// An action noted as begun, then ended, is one record: its outcome in the begun one's place,
// at the time it began. Records without a uid stay records of their own.
void tst_Journal::outcomeTakesBegunPlace()
{
    JournalRecord begun = sample(1);
    begun.action = JournalRecord::Action::Format;
    begun.uid = QStringLiteral("format-1");
    begun.resultCode = JournalRecord::kBegunCode;
    begun.time = QDateTime::currentDateTimeUtc().addSecs(-30);
    QVERIFY(TransferJournal(path()).append(begun));
    QVERIFY(TransferJournal(path()).append(sample(2)));
    JournalRecord ended = begun;
    ended.time = QDateTime();
    ended.resultCode = ResultCode::OutcomeUnknown;
    ended.resultText = QStringLiteral("no answer");
    ended.durationMs = 30000;
    QVERIFY(TransferJournal(path()).append(ended));
    // Sent again (a spool whose answer was lost), a begun record never takes the outcome's
    // place on the plant's server.
    if (!m_plantUri.isEmpty())
        QVERIFY(TransferJournal(path()).append(begun));

    JournalRecordList records;
    QVERIFY(readJournal(path(), &records));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.first().action, JournalRecord::Action::Format);
    QCOMPARE(records.first().resultCode, int(ResultCode::OutcomeUnknown));
    QCOMPARE(records.first().durationMs, qint64(30000));
    QCOMPARE(records.first().time.toMSecsSinceEpoch() / 1000,
             begun.time.toMSecsSinceEpoch() / 1000);
    QCOMPARE(records.at(1).devicePath, sample(2).devicePath);
}

void tst_Journal::namelessMirrorsAdopted_data()
{
    QTest::addColumn<bool>("ownRowToo"); // this PC stored the mirror under its id as well
    QTest::addColumn<int>("version");    // of the file as the earlier build left it
    QTest::newRow("nameless only") << false << 8;
    QTest::newRow("own row as well") << true << 8;
    QTest::newRow("file without a version") << false << 0;
}

// Mirrors an earlier build stored under an empty PC id are this PC's own in its own file.
void tst_Journal::namelessMirrorsAdopted()
{
    QFETCH(bool, ownRowToo);
    QFETCH(int, version);
    const QString device = QStringLiteral("K7P@127.0.0.5");
    const QString folder = QStringLiteral("/cam/out/");
    QVERIFY(TransferJournal(path()).append(sample(1)));
    const QString kept = QStringLiteral(
        "INSERT INTO mirror_kept (device, host_id, folder, path_key, device_path, reason, time) "
        "VALUES ('K7P@127.0.0.5', '%1', '/cam/out/', '%2', '/%3', 1, 5)");
    const QString folders =
        QStringLiteral("INSERT INTO mirror_folders (device, host_id, folder, first_cycle, "
                       "last_cycle) VALUES ('K7P@127.0.0.5', '%1', '/cam/out/', 5, 5)");
    QVERIFY(rawExec(folders.arg(QString())));
    QVERIFY(rawExec(kept.arg(QString(), DeviceCopies::pathKey(QStringLiteral("/O7777")),
                             QStringLiteral("O7777"))));
    if (ownRowToo) {
        const QString own = HostIdentity::thisPc();
        QVERIFY(rawExec(folders.arg(own)));
        QVERIFY(rawExec(kept.arg(own, DeviceCopies::pathKey(QStringLiteral("/O7777")),
                                 QStringLiteral("O7777"))));
    }
    QVERIFY(rawExec(QStringLiteral("PRAGMA user_version=%1").arg(version)));

    MirrorPromises promises(path());
    QCOMPARE(promises.otherMirrors(device, folder), QStringList());
    QVERIFY(promises.mirroredBefore(device, folder));
    QCOMPARE(promises.kept(device, folder).keys(),
             QList<QString>{DeviceCopies::pathKey(QStringLiteral("/O7777"))});
    QCOMPARE(rawRows(path(), QStringLiteral("SELECT count(*) FROM mirror_folders WHERE host_id "
                                            "= '' UNION ALL SELECT count(*) FROM mirror_kept "
                                            "WHERE host_id = ''")),
             (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    QCOMPARE(rawRows(path(), QStringLiteral("PRAGMA user_version")),
             QStringList{QString::number(LocalJournalSchema::kVersion)});
}

void tst_Journal::leases_data()
{
    QTest::addColumn<qint64>("progressAtMs"); // when the other PC's upload last moved; -1 never
    QTest::addColumn<bool>("withoutLease");   // as an older version wrote it
    QTest::addColumn<qint64>("checkAtMs");
    QTest::addColumn<bool>("counts");

    // Idle limit 10 s: a lease runs 10 s, a quarter of that and the clock slack past progress.
    const qint64 lease = 10000 + 2500 + UploadClaims::kClockSlackMs;
    QTest::newRow("within its lease") << qint64(-1) << false << lease << true;
    QTest::newRow("idle past its lease") << qint64(-1) << false << lease + 1 << false;
    QTest::newRow("renewed while it sends") << qint64(50000) << false << lease + 40000 << true;
    QTest::newRow("idle past the renewed lease")
        << qint64(50000) << false << 50000 + lease + 1 << false;
    // Progress within the first quarter cannot outlast the lease it began with.
    QTest::newRow("progress too soon to write") << qint64(2000) << false << lease + 1 << false;
    QTest::newRow("older version's claim") << qint64(-1) << true << lease + 3600000 << true;
    QTest::newRow("older version's claim, a day on")
        << qint64(-1) << true << UploadClaims::kClaimHorizonMs + 1 << false;
}

void tst_Journal::leases()
{
    QFETCH(qint64, progressAtMs);
    QFETCH(bool, withoutLease);
    QFETCH(qint64, checkAtMs);
    QFETCH(bool, counts);

    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    qint64 clock = start;
    const auto clockAt = [&clock] { return clock; };
    const QString address = QStringLiteral("127.0.0.11");

    // Another PC begins an upload to the path, and never ends it (it was switched off).
    auto settings = RegistrySettings::openApplicationKey();
    settings->setValue(QStringLiteral("host_uuid"), QStringLiteral("HOST-2"));
    UploadClaims theirs(path());
    theirs.setClock(clockAt);
    const qint64 theirClaim = theirs.begin(address, QStringLiteral("/NC/O1"), 10000);
    QVERIFY(theirClaim > 0);
    if (withoutLease)
        QVERIFY(rawExec(QStringLiteral("UPDATE device_writes SET lease_until = NULL")));
    if (progressAtMs >= 0) {
        clock = start + progressAtMs;
        theirs.renew(theirClaim);
    }

    // This PC's upload of the same path whatever its case, checked later.
    settings->setValue(QStringLiteral("host_uuid"), QStringLiteral("HOST-1"));
    clock = start + 1000;
    UploadClaims mine(path());
    mine.setClock(clockAt);
    const qint64 myClaim = mine.begin(address, QStringLiteral("/nc/o1"), 10000);
    QVERIFY(myClaim > 0);
    clock = start + checkAtMs;
    mine.end(myClaim);
    const UploadClaims::Others others = mine.othersOn(myClaim);
    QCOMPARE(others.later, counts);
    QCOMPARE(others.overlapped, counts);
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
