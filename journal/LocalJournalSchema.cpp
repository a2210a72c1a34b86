#include "journal/LocalJournalSchema.h"

#include "journal/HostIdentity.h"
#include "journal/TransferJournal.h"
#include "store/StoreSchema.h"
#include "store/StoreTables.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Builds that stored mirrors under an empty PC id: in this PC's own file they can only be
// this PC's, and must not read as another mirror of the device. Where this PC already has
// the row, its own stays and the nameless one goes.
SchemaChange adopt(const StoreTable &table)
{
    const QString name = table.name();
    const auto run = [name](QSqlQuery &query) {
        const QString host = HostIdentity::thisPc();
        if (host.isEmpty())
            return true;
        query.prepare(
            QStringLiteral("UPDATE OR IGNORE %1 SET host_id = ? WHERE host_id = ''").arg(name));
        query.addBindValue(host);
        return query.exec() &&
               query.exec(QStringLiteral("DELETE FROM %1 WHERE host_id = ''").arg(name));
    };
    const auto isThere = [name](QSqlQuery &query) {
        query.prepare(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
        query.addBindValue(name);
        if (!query.exec() || !query.next())
            return true;
        return query.exec(
                   QStringLiteral("SELECT 1 FROM %1 WHERE host_id = '' LIMIT 1").arg(name)) &&
               !query.next();
    };
    return SchemaChange::work(run, isThere);
}

// Each step as a build first released it; a released step is never changed, only new ones
// added. Every change finds what it adds already there without harm.
const StoreSchema &schema()
{
    using S = SchemaChange;
    using namespace StoreTables;
    static const StoreSchema steps(
        SqlDialect::SQLite,
        {
            {
                S::addTable(records()),
                S::addIndex("records_time", records(), "time"),
            },
            {
                // Each filter of the window and of velkorctl journal has an index that also
                // keeps its records in time order.
                S::addIndex("records_device", records(), "device_code COLLATE NOCASE, time"),
                S::addIndex("records_address", records(), "device_address COLLATE NOCASE, time"),
                S::addIndex("records_action", records(), "action, time"),
                S::addIndex("records_result", records(), "(result_code <> 0), time"),
                // Facts about the journal itself: "pruned", when old records were last
                // removed (ms).
                S::addTable(meta()),
            },
            {
                S::addColumn(records(), "sha256"),
                S::addIndex("records_sha256", records(), "sha256"),
                // What each device last received from here, and the uploads that write a
                // device path.
                S::addTable(deviceContent()),
                S::addTable(deviceWrites()),
                S::addIndex("device_writes_path", deviceWrites(), "device_address, path_key"),
            },
            {
                // Records waiting for the plant database.
                S::addTable(plantSpool()),
            },
            {
                // Which server a spooled record is for; the records a server refused, with
                // its reason.
                S::addColumn(plantSpool(), "server"),
                S::addTable(plantRefused()),
            },
            {
                // Which folders mirror onto each device, and the files each promised to keep.
                S::addTable(mirrorFolders()),
                S::addTable(mirrorKept()),
            },
            {
                // Each PC's host name beside its id, so that people read which PC wrote a
                // record.
                S::addTable(hosts()),
            },
            {
                // An upload that has not ended counts while its lease runs; older rows have
                // none.
                S::addColumn(deviceWrites(), "lease_until"),
            },
            {
                adopt(mirrorFolders()),
                adopt(mirrorKept()),
            },
            {
                // Kept files whose replacement the user confirmed by name, with the state they
                // were shown in: the confirmation holds only while the device's file is still so.
                S::addTable(mirrorConfirmed()),
            },
            {
                // A record written again under its uid (an outcome after its begun record) is
                // updated.
                S::addColumn(records(), "record_uid"),
                S::addIndex("records_uid", records(), "record_uid"),
            },
        },
        true);
    return steps;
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

const int LocalJournalSchema::kVersion = schema().version();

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
        version = schema().stepsHeld(query);
    if (!schema().bringUp(query, version))
        return failed();
    if (version != kVersion && !query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kVersion)))
        return failed();
    if (!query.exec(QStringLiteral("COMMIT")))
        return failed();
    return Outcome::Current;
}
