#include "journal/LocalJournalSchema.h"

#include "journal/HostIdentity.h"
#include "journal/TransferJournal.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <iterator>

namespace {

// What a step adds; each kind is added only where it is missing.
struct Change
{
    // Adopt: rows of the table stored under an empty PC id become this PC's.
    enum Kind { Table, Index, Column, Adopt } kind;
    const char *table;
    const char *name;       // the index's or the column's; unused for a table
    const char *definition; // the table's columns, the index's key, or the column's type
};

// The records' columns before the content's hash.
#define VELKOR_RECORD_COLUMNS                                                                      \
    "time INTEGER NOT NULL, host_id TEXT, device_code TEXT, device_address TEXT, "                 \
    "action TEXT NOT NULL, device_path TEXT, local_path TEXT, size INTEGER, "                      \
    "result_code INTEGER, result_text TEXT, duration_ms INTEGER, verified TEXT"

// Each step as a build first released it; a released step is never changed, only new ones
// added.
const Change kStep1[] = {
    {Change::Table, "records", nullptr,
     "id INTEGER PRIMARY KEY AUTOINCREMENT, " VELKOR_RECORD_COLUMNS},
    {Change::Index, "records", "records_time", "time"},
};
const Change kStep2[] = {
    // Each filter of the window and of velkorctl journal has an index that also keeps its
    // records in time order.
    {Change::Index, "records", "records_device", "device_code COLLATE NOCASE, time"},
    {Change::Index, "records", "records_address", "device_address COLLATE NOCASE, time"},
    {Change::Index, "records", "records_action", "action, time"},
    {Change::Index, "records", "records_result", "(result_code <> 0), time"},
    // Facts about the journal itself: "pruned", when old records were last removed (ms).
    {Change::Table, "meta", nullptr, "key TEXT PRIMARY KEY, value INTEGER"},
};
const Change kStep3[] = {
    {Change::Column, "records", "sha256", "TEXT"},
    {Change::Index, "records", "records_sha256", "sha256"},
    // What each device last received from here, and the uploads that write a device path.
    {Change::Table, "device_content", nullptr,
     "device TEXT NOT NULL, path_key TEXT NOT NULL, device_path TEXT, local_path TEXT, "
     "size INTEGER, local_mtime INTEGER, sha256 TEXT, time INTEGER, "
     "PRIMARY KEY (device, path_key)"},
    {Change::Table, "device_writes", nullptr,
     "id INTEGER PRIMARY KEY AUTOINCREMENT, device_address TEXT NOT NULL, "
     "path_key TEXT NOT NULL, host_id TEXT, pid INTEGER, started INTEGER NOT NULL, "
     "ended INTEGER"},
    {Change::Index, "device_writes", "device_writes_path", "device_address, path_key"},
};
const Change kStep4[] = {
    // Records waiting for the plant database.
    {Change::Table, "plant_spool", nullptr,
     "seq INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL, " VELKOR_RECORD_COLUMNS
     ", sha256 TEXT"},
};
const Change kStep5[] = {
    // Which server a spooled record is for; the records a server refused, with its reason.
    {Change::Column, "plant_spool", "server", "TEXT"},
    {Change::Table, "plant_refused", nullptr,
     "seq INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL, " VELKOR_RECORD_COLUMNS
     ", sha256 TEXT, server TEXT, reason TEXT, refused INTEGER"},
};
const Change kStep6[] = {
    // Which folders mirror onto each device, and the files each promised to keep.
    {Change::Table, "mirror_folders", nullptr,
     "device TEXT NOT NULL, host_id TEXT NOT NULL, folder TEXT NOT NULL, first_cycle INTEGER, "
     "last_cycle INTEGER, PRIMARY KEY (device, host_id, folder)"},
    {Change::Table, "mirror_kept", nullptr,
     "device TEXT NOT NULL, host_id TEXT NOT NULL, folder TEXT NOT NULL, "
     "path_key TEXT NOT NULL, device_path TEXT, reason INTEGER, time INTEGER, "
     "PRIMARY KEY (device, host_id, folder, path_key)"},
};
const Change kStep7[] = {
    // Each PC's host name beside its id, so that people read which PC wrote a record.
    {Change::Table, "hosts", nullptr, "host_id TEXT PRIMARY KEY, host_name TEXT NOT NULL"},
};
const Change kStep8[] = {
    // An upload that has not ended counts while its lease runs; older rows have none.
    {Change::Column, "device_writes", "lease_until", "INTEGER"},
};

const Change kStep9[] = {
    // Builds that stored mirrors under an empty PC id: in this PC's own file they can only be
    // this PC's, and must not read as another mirror of the device.
    {Change::Adopt, "mirror_folders", nullptr, nullptr},
    {Change::Adopt, "mirror_kept", nullptr, nullptr},
};
const Change kStep10[] = {
    // Kept files whose replacement the user confirmed by name, with the state they were shown
    // in: the confirmation holds only while the device's file is still so.
    {Change::Table, "mirror_confirmed", nullptr,
     "device TEXT NOT NULL, host_id TEXT NOT NULL, folder TEXT NOT NULL, "
     "path_key TEXT NOT NULL, device_path TEXT, size INTEGER, mtime INTEGER, sha256 TEXT, "
     "time INTEGER, PRIMARY KEY (device, host_id, folder, path_key)"},
};

const Change kStep11[] = {
    // A record written again under its uid (an outcome after its begun record) is updated.
    {Change::Column, "records", "record_uid", "TEXT"},
    {Change::Index, "records", "records_uid", "record_uid"},
};

#undef VELKOR_RECORD_COLUMNS

struct Step
{
    const Change *changes;
    int count;
};
const Step kSteps[] = {
    {kStep1, int(std::size(kStep1))},   {kStep2, int(std::size(kStep2))},
    {kStep3, int(std::size(kStep3))},   {kStep4, int(std::size(kStep4))},
    {kStep5, int(std::size(kStep5))},   {kStep6, int(std::size(kStep6))},
    {kStep7, int(std::size(kStep7))},   {kStep8, int(std::size(kStep8))},
    {kStep9, int(std::size(kStep9))},   {kStep10, int(std::size(kStep10))},
    {kStep11, int(std::size(kStep11))},
};

bool hasColumn(QSqlQuery &query, const QString &table, const QString &column)
{
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return false;
    while (query.next()) {
        if (query.value(1).toString() == column)
            return true;
    }
    return false;
}

bool isThere(QSqlQuery &query, const Change &change)
{
    const QString table = QLatin1String(change.table);
    if (change.kind == Change::Column)
        return hasColumn(query, table, QLatin1String(change.name));
    if (change.kind == Change::Adopt) {
        query.prepare(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
        query.addBindValue(table);
        if (!query.exec() || !query.next())
            return true;
        return query.exec(
                   QStringLiteral("SELECT 1 FROM %1 WHERE host_id = '' LIMIT 1").arg(table)) &&
               !query.next();
    }
    query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"));
    query.addBindValue(change.kind == Change::Table ? QStringLiteral("table")
                                                    : QStringLiteral("index"));
    query.addBindValue(change.kind == Change::Table ? table : QLatin1String(change.name));
    return query.exec() && query.next();
}

bool apply(QSqlQuery &query, const Change &change)
{
    const QString table = QLatin1String(change.table);
    const QString definition = QLatin1String(change.definition);
    switch (change.kind) {
    case Change::Table:
        return query.exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, definition));
    case Change::Index:
        return query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                              .arg(QLatin1String(change.name), table, definition));
    case Change::Column:
        return isThere(query, change) ||
               query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                              .arg(table, QLatin1String(change.name), definition));
    case Change::Adopt: {
        // Where this PC already has the row, its own stays and the nameless one goes.
        const QString host = HostIdentity::thisPc();
        if (host.isEmpty())
            return true;
        query.prepare(
            QStringLiteral("UPDATE OR IGNORE %1 SET host_id = ? WHERE host_id = ''").arg(table));
        query.addBindValue(host);
        return query.exec() &&
               query.exec(QStringLiteral("DELETE FROM %1 WHERE host_id = ''").arg(table));
    }
    }
    return false;
}

// The steps a file without a version holds whole, counted from the first.
int stepsHeld(QSqlQuery &query)
{
    int held = 0;
    for (const Step &step : kSteps) {
        for (int i = 0; i < step.count; ++i) {
            if (!isThere(query, step.changes[i]))
                return held;
        }
        ++held;
    }
    return held;
}

bool anyTable(QSqlQuery &query)
{
    return query.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' LIMIT 1")) &&
           query.next();
}

QString newerText(const QSqlDatabase &db, int version)
{
    return QCoreApplication::translate("LocalJournalSchema",
                                       "日志文件 %1 的结构版本是 %2，比本程序的 %3 新：它保持原样；"
                                       "请在这台电脑上更新 Velkor Nav")
        .arg(db.databaseName())
        .arg(version)
        .arg(LocalJournalSchema::kVersion);
}

} // namespace

const int LocalJournalSchema::kVersion = int(std::size(kSteps));

int LocalJournalSchema::versionOf(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

bool LocalJournalSchema::isNewer(QSqlDatabase &db, QString *why)
{
    const int version = versionOf(db);
    if (version <= kVersion)
        return false;
    *why = newerText(db, version);
    return true;
}

LocalJournalSchema::Outcome LocalJournalSchema::bringUp(QSqlDatabase &db, int waitMs, QString *why)
{
    // Nearly every open ends here, on a plain read without the write lock.
    int version = versionOf(db);
    if (version == kVersion)
        return Outcome::Current;
    QSqlQuery query(db);
    const auto failed = [&] {
        *why = query.lastError().text();
        query.finish();
        query.exec(QStringLiteral("ROLLBACK"));
        return Outcome::Failed;
    };
    if (version < 0)
        return failed();
    if (version > kVersion) {
        *why = newerText(db, version);
        return Outcome::Newer;
    }
    query.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(waitMs));
    const bool begun = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const QSqlError beginError = query.lastError();
    query.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(TransferJournal::kBusyTimeoutMs));
    if (!begun) {
        *why = beginError.text();
        return TransferJournal::isBusy(beginError) ? Outcome::Busy : Outcome::Failed;
    }
    // Under the lock: another program may have brought it up meanwhile.
    version = versionOf(db);
    if (version < 0)
        return failed();
    if (version > kVersion) {
        query.exec(QStringLiteral("ROLLBACK"));
        *why = newerText(db, version);
        return Outcome::Newer;
    }
    if (version == 0 && anyTable(query))
        version = stepsHeld(query);
    for (int step = version; step < kVersion; ++step) {
        for (int i = 0; i < kSteps[step].count; ++i) {
            if (!apply(query, kSteps[step].changes[i]))
                return failed();
        }
    }
    if (version != kVersion && !query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kVersion)))
        return failed();
    if (!query.exec(QStringLiteral("COMMIT")))
        return failed();
    return Outcome::Current;
}
