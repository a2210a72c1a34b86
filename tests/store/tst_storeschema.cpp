// Files and databases of the build before the table descriptions: each opens with this build
// at the version it holds, its records intact, and ends with the tables and indexes a new one
// gets (column names, types, keys), on SQLite and on the plant's PostgreSQL.
#include "support/PlantServer.h"
#include "support/TestSettings.h"

#include "journal/JournalFilter.h"
#include "journal/LocalJournalSchema.h"
#include "journal/TransferJournal.h"
#include "library/LibraryDatabase.h"
#include "store/PlantDatabase.h"
#include "store/SqlConnections.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The record columns the older tables share, pasted into the string literals below: the journal's
// records table at its first version, and the spool and refused tables later, each adding its own
// columns after them.
#define OLD_RECORD_COLUMNS                                                                         \
    "time INTEGER NOT NULL, host_id TEXT, device_code TEXT, device_address TEXT, "                 \
    "action TEXT NOT NULL, device_path TEXT, local_path TEXT, size INTEGER, "                      \
    "result_code INTEGER, result_text TEXT, duration_ms INTEGER, verified TEXT"

// The journal file's steps as the previous build wrote them, one list per version.
const QList<QStringList> kOldJournalSteps = {
    {"CREATE TABLE records (id INTEGER PRIMARY KEY AUTOINCREMENT, " OLD_RECORD_COLUMNS ")",
     "CREATE INDEX records_time ON records(time)"},
    {"CREATE INDEX records_device ON records(device_code COLLATE NOCASE, time)",
     "CREATE INDEX records_address ON records(device_address COLLATE NOCASE, time)",
     "CREATE INDEX records_action ON records(action, time)",
     "CREATE INDEX records_result ON records((result_code <> 0), time)",
     "CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER)"},
    {"ALTER TABLE records ADD COLUMN sha256 TEXT", "CREATE INDEX records_sha256 ON records(sha256)",
     "CREATE TABLE device_content (device TEXT NOT NULL, path_key TEXT NOT NULL, device_path "
     "TEXT, local_path TEXT, size INTEGER, local_mtime INTEGER, sha256 TEXT, time INTEGER, "
     "PRIMARY KEY (device, path_key))",
     "CREATE TABLE device_writes (id INTEGER PRIMARY KEY AUTOINCREMENT, device_address TEXT NOT "
     "NULL, path_key TEXT NOT NULL, host_id TEXT, pid INTEGER, started INTEGER NOT NULL, ended "
     "INTEGER)",
     "CREATE INDEX device_writes_path ON device_writes(device_address, path_key)"},
    {"CREATE TABLE plant_spool (seq INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT "
     "NULL, " OLD_RECORD_COLUMNS ", sha256 TEXT)"},
    {"ALTER TABLE plant_spool ADD COLUMN server TEXT",
     "CREATE TABLE plant_refused (seq INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT "
     "NULL, " OLD_RECORD_COLUMNS ", sha256 TEXT, server TEXT, reason TEXT, refused INTEGER)"},
    {"CREATE TABLE mirror_folders (device TEXT NOT NULL, host_id TEXT NOT NULL, folder TEXT NOT "
     "NULL, first_cycle INTEGER, last_cycle INTEGER, PRIMARY KEY (device, host_id, folder))",
     "CREATE TABLE mirror_kept (device TEXT NOT NULL, host_id TEXT NOT NULL, folder TEXT NOT "
     "NULL, path_key TEXT NOT NULL, device_path TEXT, reason INTEGER, time INTEGER, PRIMARY KEY "
     "(device, host_id, folder, path_key))"},
    {"CREATE TABLE hosts (host_id TEXT PRIMARY KEY, host_name TEXT NOT NULL)"},
    {"ALTER TABLE device_writes ADD COLUMN lease_until INTEGER"},
    {},
    {"CREATE TABLE mirror_confirmed (device TEXT NOT NULL, host_id TEXT NOT NULL, folder TEXT "
     "NOT NULL, path_key TEXT NOT NULL, device_path TEXT, size INTEGER, mtime INTEGER, sha256 "
     "TEXT, time INTEGER, PRIMARY KEY (device, host_id, folder, path_key))"},
    {"ALTER TABLE records ADD COLUMN record_uid TEXT",
     "CREATE INDEX records_uid ON records(record_uid)"},
};

// The library file at its only earlier version, user_version 1, as a single list of statements
// rather than steps.
const QStringList kOldLibrary = {
    "CREATE TABLE programs (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
    "name_key TEXT NOT NULL UNIQUE, created INTEGER NOT NULL)",
    "CREATE TABLE revisions (program_id INTEGER NOT NULL REFERENCES programs(id), "
    "number INTEGER NOT NULL, sha256 TEXT NOT NULL, size INTEGER NOT NULL, "
    "time INTEGER NOT NULL, host_id TEXT, host_name TEXT, user_name TEXT, comment TEXT, "
    "source TEXT NOT NULL, PRIMARY KEY (program_id, number))",
    "CREATE INDEX revisions_sha256 ON revisions(sha256)",
    "CREATE TABLE approvals (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "program_id INTEGER NOT NULL REFERENCES programs(id), device TEXT NOT NULL, "
    "action TEXT NOT NULL, revision INTEGER, folder TEXT, time INTEGER NOT NULL, "
    "host_id TEXT, host_name TEXT, user_name TEXT)",
    "CREATE INDEX approvals_device ON approvals(program_id, device, id)",
    "CREATE TABLE device_copies (device TEXT NOT NULL, path_key TEXT NOT NULL, "
    "size INTEGER NOT NULL, mtime INTEGER NOT NULL, sha256 TEXT NOT NULL, time INTEGER, "
    "PRIMARY KEY (device, path_key))",
};

// The plant database's versions as the previous build made them.
const QList<QStringList> kOldPlantSteps = {
    {"CREATE TABLE devices (reg_group TEXT PRIMARY KEY, identity TEXT NOT NULL UNIQUE, "
     "uid TEXT NOT NULL UNIQUE, udisk_uid TEXT NOT NULL, is_static INTEGER NOT NULL, "
     "ip TEXT NOT NULL, dev_type TEXT NOT NULL, name TEXT NOT NULL, ver INTEGER NOT NULL, "
     "addtime TEXT NOT NULL)",
     "CREATE TABLE shortcuts (id TEXT PRIMARY KEY, "
     "reg_group TEXT NOT NULL REFERENCES devices(reg_group) ON DELETE CASCADE, "
     "path TEXT NOT NULL, name TEXT NOT NULL)",
     "CREATE TABLE records (id BIGSERIAL PRIMARY KEY, record_uid TEXT UNIQUE, "
     "time BIGINT NOT NULL, host_id TEXT, device_code TEXT, device_address TEXT, "
     "action TEXT NOT NULL, device_path TEXT, local_path TEXT, size BIGINT, "
     "result_code INTEGER, result_text TEXT, duration_ms BIGINT, verified TEXT, sha256 TEXT)",
     "CREATE INDEX records_time ON records(time, id)",
     "CREATE INDEX records_device ON records(lower(device_code), time, id)",
     "CREATE INDEX records_address ON records(lower(device_address), time, id)",
     "CREATE INDEX records_code ON records(device_code)",
     "CREATE INDEX records_action ON records(action, time, id)",
     "CREATE INDEX records_result ON records((result_code <> 0), time, id)",
     "CREATE INDEX records_sha256 ON records(sha256)",
     "CREATE TABLE meta (key TEXT PRIMARY KEY, value BIGINT)",
     "CREATE TABLE device_content (device TEXT NOT NULL, path_key TEXT NOT NULL, "
     "device_path TEXT, local_path TEXT, size BIGINT, local_mtime BIGINT, sha256 TEXT, "
     "time BIGINT, PRIMARY KEY (device, path_key))",
     "CREATE TABLE device_writes (id BIGSERIAL PRIMARY KEY, device_address TEXT NOT NULL, "
     "path_key TEXT NOT NULL, host_id TEXT, pid BIGINT, started BIGINT NOT NULL, ended BIGINT)",
     "CREATE INDEX device_writes_path ON device_writes(device_address, path_key)"},
    {"CREATE TABLE velkor_identity (id TEXT NOT NULL)",
     "INSERT INTO velkor_identity (id) VALUES (md5(random()::text || clock_timestamp()::text))",
     "CREATE TABLE velkor_replaces (id TEXT PRIMARY KEY)",
     "DELETE FROM shortcuts a USING shortcuts b WHERE a.id > b.id AND a.reg_group = b.reg_group "
     "AND a.path = b.path AND a.name = b.name",
     "CREATE UNIQUE INDEX shortcuts_once ON shortcuts(reg_group, path, name)"},
    {"CREATE TABLE hosts (host_id TEXT PRIMARY KEY, host_name TEXT NOT NULL)",
     "CREATE TABLE mirror_folders (device TEXT NOT NULL, host_id TEXT NOT NULL, "
     "folder TEXT NOT NULL, first_cycle BIGINT, last_cycle BIGINT, "
     "PRIMARY KEY (device, host_id, folder))",
     "CREATE TABLE mirror_kept (device TEXT NOT NULL, host_id TEXT NOT NULL, "
     "folder TEXT NOT NULL, path_key TEXT NOT NULL, device_path TEXT, reason INTEGER, "
     "time BIGINT, PRIMARY KEY (device, host_id, folder, path_key))"},
    {"ALTER TABLE device_writes ADD COLUMN lease_until BIGINT"},
    {"CREATE TABLE mirror_confirmed (device TEXT NOT NULL, host_id TEXT NOT NULL, "
     "folder TEXT NOT NULL, path_key TEXT NOT NULL, device_path TEXT, size BIGINT, "
     "mtime BIGINT, sha256 TEXT, time BIGINT, PRIMARY KEY (device, host_id, folder, path_key))"},
};

// Runs the statements in order on one query and stops at the first failure, setting why to the
// failing SQL and the driver's error; statements before it stay applied, as nothing here wraps
// them in a transaction.
bool run(QSqlDatabase &db, const QStringList &statements, QString *why)
{
    QSqlQuery query(db);
    for (const QString &sql : statements) {
        if (!query.exec(sql)) {
            *why = sql + QStringLiteral(": ") + query.lastError().text();
            return false;
        }
    }
    return true;
}

// A file's tables and indexes as SQLite describes them: each column's name, type, NOT NULL
// and place in the key, each index's table, uniqueness and key.
QStringList sqliteSchema(const QString &path)
{
    QStringList schema;
    {
        // A connection name of its own, so that it can be removed below without touching the
        // connections of the code under test.
        QSqlDatabase db = SqlConnections::add(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(path);
        // A failure to open comes back as a one-line schema holding the error, so the comparison
        // fails and prints it.
        if (!db.open())
            return {db.lastError().text()};
        QSqlQuery query(db);
        // Ordered by type, then name, so two files holding the same objects list them the same
        // whatever order they were made in; sqlite_sequence and the indexes SQLite makes for
        // PRIMARY KEY and UNIQUE are listed too.
        query.exec(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master ORDER BY type, "
                                  "name"));
        QStringList objects;
        while (query.next())
            objects << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString() +
                           QLatin1Char(' ') + query.value(2).toString();
        for (const QString &object : objects) {
            // Split on spaces into type, name and table; none of the names made here contains a
            // space.
            const QStringList parts = object.split(QLatin1Char(' '));
            const bool table = parts.at(0) == QLatin1String("table");
            schema << object;
            QSqlQuery info(db);
            // table_info gives each column's position, name, type, NOT NULL, default and place in
            // the primary key; index_xinfo gives each index column, including the rowid and
            // auxiliary ones, with its sort order and collation, so a NOCASE or an expression key
            // differs from a plain one.
            info.exec(table ? QStringLiteral("PRAGMA table_info(%1)").arg(parts.at(1))
                            : QStringLiteral("PRAGMA index_xinfo(%1)").arg(parts.at(1)));
            while (info.next()) {
                QStringList row;
                for (int i = 0; i < info.record().count(); ++i)
                    row << info.value(i).toString();
                schema << QStringLiteral("  ") + row.join(QLatin1Char('|'));
            }
            // index_xinfo says nothing of uniqueness, so the index is looked up by name in its
            // table's index_list, whose third column is the unique flag.
            if (!table) {
                QSqlQuery list(db);
                list.exec(QStringLiteral("PRAGMA index_list(%1)").arg(parts.at(2)));
                while (list.next()) {
                    if (list.value(1).toString() == parts.at(1))
                        schema << QStringLiteral("  unique=") + list.value(2).toString();
                }
            }
        }
    }
    // Only after the block has destroyed db and every query on it; Qt warns on removing a
    // connection still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return schema;
}

// The same for a PostgreSQL database: columns, their types and defaults, constraints, indexes.
QStringList plantSchema(QSqlDatabase &db)
{
    QStringList schema;
    QSqlQuery query(db);
    // Three listings of the public schema, each ordered so that two databases with the same
    // objects give the same lines: every column with its type, nullability and default, every
    // constraint with its definition, and every index as its CREATE statement.
    const QStringList sql = {
        QStringLiteral("SELECT table_name || '.' || column_name || ' ' || data_type || ' ' || "
                       "is_nullable || ' ' || coalesce(column_default, '') FROM "
                       "information_schema.columns WHERE table_schema = 'public' ORDER BY "
                       "table_name, ordinal_position"),
        QStringLiteral("SELECT conrelid::regclass::text || ' ' || conname || ' ' || "
                       "pg_get_constraintdef(oid) FROM pg_constraint WHERE connamespace = "
                       "'public'::regnamespace ORDER BY 1"),
        QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = 'public' ORDER BY "
                       "indexname"),
    };
    for (const QString &each : sql) {
        // A failed listing replaces the whole result with the error text, so the comparison fails
        // and shows it.
        if (!query.exec(each))
            return {query.lastError().text()};
        while (query.next())
            schema << query.value(0).toString();
    }
    return schema;
}

// Recent enough that no prune takes it.
const qint64 kTime = QDateTime::currentMSecsSinceEpoch() - 3600 * 1000;

// The same record the old files are seeded with in SQL below, field for field; its time is kTime
// read as UTC, which is what the stored milliseconds must come back as.
JournalRecord sample()
{
    JournalRecord r;
    r.time = QDateTime::fromMSecsSinceEpoch(kTime, Qt::UTC);
    r.hostId = QStringLiteral("pc-1");
    r.deviceCode = QStringLiteral("K7P");
    r.deviceAddress = QStringLiteral("127.0.0.11");
    r.action = JournalRecord::Action::Upload;
    r.devicePath = QStringLiteral("/NC/O1234");
    r.localPath = QStringLiteral("/home/op/O1234");
    r.size = 4096;
    r.resultCode = 0;
    r.durationMs = 12;
    return r;
}

// Reads every record with an empty filter, oldest first; the callback keeps each one it is handed
// and returns true each time.
JournalRecordList readBack(TransferJournal &journal)
{
    JournalRecordList records;
    journal.read(JournalFilter(), TransferJournal::Order::OldestFirst, [&](const JournalRecord &r) {
        records.append(r);
        return true;
    });
    return records;
}

} // namespace

// Each slot makes its SQLite files in a temporary directory of its own, or its PostgreSQL
// databases on two PlantServer instances, and removes its hand-made connection before the code
// under test opens the same file or database.
class tst_storeschema : public QObject
{
    Q_OBJECT

private:
    // A member, so it exists before any slot runs and lasts until all have.
    TestSettings m_settings;

private slots:
    // The versions tried, each the number of step lists applied: 11 is all of kOldJournalSteps, 10
    // stops just before record_uid, 1 is the first table alone.
    void journalFileOfPreviousBuild_data()
    {
        QTest::addColumn<int>("version");
        for (int version : {1, 3, 5, 10, 11})
            QTest::addRow("version %d", version) << version;
    }
    void journalFileOfPreviousBuild()
    {
        QFETCH(int, version);
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("old.sqlite"));
        const QString current = dir.filePath(QStringLiteral("current.sqlite"));
        QString why;
        {
            QSqlDatabase db = SqlConnections::add(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            db.setDatabaseName(old);
            QVERIFY(db.open());
            QStringList statements;
            // Step i makes version i + 1, so a file at version v gets the first v lists; the empty
            // list is a version that added nothing to the file.
            for (int step = 0; step < version; ++step)
                statements += kOldJournalSteps.at(step);
            // The version goes where SQLite keeps it, user_version, and the row uses only columns
            // of the first version, so it fits every version; result_text, verified, sha256 and
            // record_uid stay NULL.
            statements << QStringLiteral("PRAGMA user_version=%1").arg(version)
                       << QStringLiteral(
                              "INSERT INTO records (time, host_id, device_code, device_address, "
                              "action, device_path, local_path, size, result_code, duration_ms) "
                              "VALUES (%1, 'pc-1', 'K7P', '127.0.0.11', 'upload', "
                              "'/NC/O1234', '/home/op/O1234', 4096, 0, 12)")
                              .arg(kTime);
            QVERIFY2(run(db, statements, &why), qPrintable(why));
        }
        // After the block, so the last handle on the connection is gone before TransferJournal
        // opens the file on its own.
        QSqlDatabase::removeDatabase(QStringLiteral("old"));

        // Opening at the old version must bring the file up to this build's tables without losing
        // the seeded row.
        TransferJournal journal(old);
        const JournalRecordList records = readBack(journal);
        QCOMPARE(records.size(), 1);
        const JournalRecord expected = sample();
        QCOMPARE(records.at(0).time, expected.time);
        QCOMPARE(records.at(0).hostId, expected.hostId);
        QCOMPARE(records.at(0).deviceCode, expected.deviceCode);
        QCOMPARE(records.at(0).devicePath, expected.devicePath);
        QCOMPARE(records.at(0).localPath, expected.localPath);
        QCOMPARE(records.at(0).size, expected.size);
        // Appending shows the upgraded tables take a record of this build, and reading back shows
        // both rows.
        QVERIFY(journal.append(sample()));
        QCOMPARE(readBack(journal).size(), 2);

        // A file this build makes anew has the same tables as the old one, brought up.
        QVERIFY(TransferJournal(current).append(sample()));
        // At the last version the old file is the previous build's whole: the same again.
        QCOMPARE(sqliteSchema(old), sqliteSchema(current));
    }

    // The library at version 1 with one program and one revision, opened by this build, then
    // compared with a file this build makes from nothing.
    void libraryFileOfPreviousBuild()
    {
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("old.sqlite"));
        QString why;
        {
            QSqlDatabase db = SqlConnections::add(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            db.setDatabaseName(old);
            QVERIFY(db.open());
            // On an empty table AUTOINCREMENT gives the program id 1, which is the program_id the
            // revision points to.
            QVERIFY2(
                run(db,
                    kOldLibrary + QStringList{"PRAGMA user_version=1",
                                              "INSERT INTO programs (name, name_key, created) "
                                              "VALUES ('O1234', 'o1234', 1700000000000)",
                                              "INSERT INTO revisions (program_id, number, sha256, "
                                              "size, time, source) VALUES (1, 1, 'ab', 4, "
                                              "1700000000000, 'added')"},
                    &why),
                qPrintable(why));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        {
            // In a block of its own, so the library's handles are closed before the file is read
            // again.
            LibraryDatabase library(old);
            QVERIFY(!library.open().failed());
            QVector<LibraryRevision> revisions;
            QVERIFY(!library.revisions(QStringLiteral("O1234"), &revisions).failed());
            QCOMPARE(revisions.size(), 1);
            // The size inserted by hand, read back through this build.
            QCOMPARE(revisions.at(0).size, qint64(4));
        }
        const QString current = dir.filePath(QStringLiteral("current.sqlite"));
        {
            // A fresh file, opened once so that this build creates its schema in it.
            LibraryDatabase library(current);
            QVERIFY(!library.open().failed());
        }
        // Compared only after both library objects have gone.
        QCOMPARE(sqliteSchema(old), sqliteSchema(current));
    }

    // Versions of the plant database tried: 1 is the first list alone, 5 is all of kOldPlantSteps.
    void plantDatabaseOfPreviousBuild_data()
    {
        QTest::addColumn<int>("version");
        for (int version : {1, 3, 5})
            QTest::addRow("version %d", version) << version;
    }
    void plantDatabaseOfPreviousBuild()
    {
        QFETCH(int, version);
        // Two servers: one holds the database made by hand at the old version, the other is only
        // ever reached through this build; their schemas are compared at the end.
        PlantServer oldServer;
        PlantServer newServer;
        QString why;
        // An empty URI means no database was made, and why says what went wrong, for the failure
        // message.
        const QString oldUri = oldServer.database(&why);
        QVERIFY2(!oldUri.isEmpty(), qPrintable(why));
        const QString newUri = newServer.database(&why);
        QVERIFY2(!newUri.isEmpty(), qPrintable(why));
        {
            // The old schema made by hand, as the previous build did, before this build looks.
            QSqlDatabase db = SqlConnections::add(QStringLiteral("QPSQL"), QStringLiteral("old"));
            QList<QPair<QString, QString>> options;
            // PlantDatabase splits the URI into connection options; only dbname, host and user are
            // applied here, and any other option is passed over.
            QVERIFY(PlantDatabase::options(oldUri, &options, &why));
            for (const auto &option : options) {
                if (option.first == QLatin1String("dbname"))
                    db.setDatabaseName(option.second);
                else if (option.first == QLatin1String("host"))
                    db.setHostName(option.second);
                else if (option.first == QLatin1String("user"))
                    db.setUserName(option.second);
            }
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QStringList statements;
            for (int step = 0; step < version; ++step)
                statements += kOldPlantSteps.at(step);
            // The version lives in a one-row table of its own, and the record gets a record_uid, a
            // UNIQUE column the plant's records table has from its first version.
            statements
                << QStringLiteral("CREATE TABLE velkor_schema (version INTEGER NOT NULL)")
                << QStringLiteral("INSERT INTO velkor_schema (version) VALUES (%1)").arg(version)
                << QStringLiteral("INSERT INTO records (record_uid, time, host_id, device_code, "
                                  "device_address, action, device_path, local_path, size, "
                                  "result_code, duration_ms) VALUES ('u1', %1, 'pc-1', "
                                  "'K7P', '127.0.0.11', 'upload', '/NC/O1234', '/home/op/O1234', "
                                  "4096, 0, 12)")
                       .arg(kTime);
            QVERIFY2(run(db, statements, &why), qPrintable(why));
            // Closed, then removed below, before TransferJournal reaches the same database through
            // its own connection.
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));

        // Given the URI, TransferJournal works on the plant database, which it must bring up from
        // the old version without losing the seeded row.
        TransferJournal journal(oldUri);
        const JournalRecordList records = readBack(journal);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).devicePath, sample().devicePath);
        QCOMPARE(records.at(0).size, sample().size);
        QCOMPARE(records.at(0).time, sample().time);
        QVERIFY(journal.append(sample()));
        QCOMPARE(readBack(journal).size(), 2);

        // Connections made through the code under test; an invalid one fails the test with why.
        QSqlDatabase oldDb = PlantDatabase::connection(oldUri, &why);
        QVERIFY2(oldDb.isValid(), qPrintable(why));
        QSqlDatabase newDb = PlantDatabase::connection(newUri, &why);
        QVERIFY2(newDb.isValid(), qPrintable(why));
        // Equal listings mean the upgraded database has the same columns, types, defaults,
        // constraints and indexes as the one this build makes.
        QCOMPARE(plantSchema(oldDb), plantSchema(newDb));
    }
};

// No GUI: QTEST_GUILESS_MAIN gives the tests a QCoreApplication, which the SQL drivers and the
// event loop need.
QTEST_GUILESS_MAIN(tst_storeschema)
#include "tst_storeschema.moc"
