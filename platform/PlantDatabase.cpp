#include "platform/PlantDatabase.h"

#include "platform/LibPq.h"
#include "platform/RegistrySettings.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThreadStorage>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <atomic>
#include <iterator>
#include <memory>

namespace {

// Connect time-out unless the URI sets one: a server that is off must not hold a transfer
// or the window for long.
const char kDefaultConnectTimeout[] = "5";
// Any number of the project's own, so that PCs migrating at once take turns.
constexpr qint64 kSchemaLock = 0x56454c4b4f52;

// Each step brings the schema from the version before it to its own; a step is never
// changed once released, only new ones added.
const char *const kSchemaV1[] = {
    // The catalogue: one row per device. reg_group is the device's key as the settings file
    // names it; identity ("code:K7P", "ip:10.0.0.5/K7P") makes two PCs that add the same
    // device make one row.
    "CREATE TABLE devices (reg_group TEXT PRIMARY KEY, identity TEXT NOT NULL UNIQUE, "
    "uid TEXT NOT NULL UNIQUE, udisk_uid TEXT NOT NULL, is_static INTEGER NOT NULL, "
    "ip TEXT NOT NULL, dev_type TEXT NOT NULL, name TEXT NOT NULL, ver INTEGER NOT NULL, "
    "addtime TEXT NOT NULL)",
    "CREATE TABLE shortcuts (id TEXT PRIMARY KEY, "
    "reg_group TEXT NOT NULL REFERENCES devices(reg_group) ON DELETE CASCADE, "
    "path TEXT NOT NULL, name TEXT NOT NULL)",
    // The journal: record_uid makes a record sent twice (from a spool, by a migration) one.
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
    // The sync state beside the journal, as in the local database.
    "CREATE TABLE device_content (device TEXT NOT NULL, path_key TEXT NOT NULL, "
    "device_path TEXT, local_path TEXT, size BIGINT, local_mtime BIGINT, sha256 TEXT, "
    "time BIGINT, PRIMARY KEY (device, path_key))",
    "CREATE TABLE device_writes (id BIGSERIAL PRIMARY KEY, device_address TEXT NOT NULL, "
    "path_key TEXT NOT NULL, host_id TEXT, pid BIGINT, started BIGINT NOT NULL, ended BIGINT)",
    "CREATE INDEX device_writes_path ON device_writes(device_address, path_key)",
};

// What each sync mirror did and promised on each device, as in the local database.
const char *const kSchemaV2[] = {
    "CREATE TABLE mirror_folders (device TEXT NOT NULL, host_id TEXT NOT NULL, "
    "folder TEXT NOT NULL, first_cycle BIGINT, last_cycle BIGINT, "
    "PRIMARY KEY (device, host_id, folder))",
    "CREATE TABLE mirror_kept (device TEXT NOT NULL, host_id TEXT NOT NULL, "
    "folder TEXT NOT NULL, path_key TEXT NOT NULL, device_path TEXT, reason INTEGER, "
    "time BIGINT, PRIMARY KEY (device, host_id, folder, path_key))",
};

struct SchemaStep
{
    const char *const *statements;
    int count;
};
const SchemaStep kSteps[] = {{kSchemaV1, int(std::size(kSchemaV1))},
                             {kSchemaV2, int(std::size(kSchemaV2))}};
static_assert(std::size(kSteps) == PlantDatabase::kSchemaVersion);

// What libpq reads from a URI, keyword by value; false with why.
bool parseUri(const QString &uri, QList<QPair<QString, QString>> *options, QString *why)
{
    if (!PlantDatabase::isUri(uri)) {
        *why = QStringLiteral("not a postgresql:// URI");
        return false;
    }
    const LibPq *pq = LibPq::get(why);
    if (!pq)
        return false;
    char *error = nullptr;
    PQconninfoOption *parsed = pq->conninfoParse(uri.toUtf8().constData(), &error);
    if (!parsed) {
        *why = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("out of memory");
        pq->freemem(error);
        return false;
    }
    for (PQconninfoOption *option = parsed; option->keyword; ++option) {
        if (option->val)
            options->append({QString::fromUtf8(option->keyword), QString::fromUtf8(option->val)});
    }
    pq->conninfoFree(parsed);
    return true;
}

// A value as libpq's key=value strings quote it.
QString quoted(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Sets up a connection from a URI: the password on its own (the driver quotes it), every
// other option through the connect options, which pass to libpq as they are.
bool configure(QSqlDatabase &db, const QString &uri, QString *why)
{
    QList<QPair<QString, QString>> options;
    if (!parseUri(uri, &options, why))
        return false;
    QStringList connect;
    bool timeoutGiven = false;
    for (const auto &option : qAsConst(options)) {
        if (option.first == QLatin1String("password")) {
            db.setPassword(option.second);
            continue;
        }
        // The driver turns every ';' of the options into a space.
        if (option.second.contains(QLatin1Char(';'))) {
            *why = QStringLiteral("the value of %1 holds a ';'").arg(option.first);
            return false;
        }
        timeoutGiven |= option.first == QLatin1String("connect_timeout");
        connect.append(option.first + QLatin1Char('=') + quoted(option.second));
    }
    if (!timeoutGiven)
        connect.append(QStringLiteral("connect_timeout=") + QLatin1String(kDefaultConnectTimeout));
    db.setConnectOptions(connect.join(QLatin1Char(';')));
    return true;
}

QString nextConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("velkor-plant-%1").arg(++counter);
}

// This thread's connections by URI; closed and removed when the thread ends.
struct ThreadConnections
{
    QHash<QString, QString> names;
    ~ThreadConnections()
    {
        for (const QString &name : qAsConst(names)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
};

QThreadStorage<ThreadConnections *> &threadConnections()
{
    static QThreadStorage<ThreadConnections *> storage;
    return storage;
}

QMutex &stateMutex()
{
    static QMutex mutex;
    return mutex;
}
// When each URI's server last failed to answer (ms), and the URIs whose schema is checked.
QHash<QString, qint64> &lastFailures()
{
    static QHash<QString, qint64> failures;
    return failures;
}
QSet<QString> &schemasReady()
{
    static QSet<QString> ready;
    return ready;
}

bool recentlyFailed(const QString &uri)
{
    QMutexLocker lock(&stateMutex());
    const qint64 last = lastFailures().value(uri, -1);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return last >= 0 && now >= last && now - last < PlantDatabase::kRetryAfterMs;
}

void noteFailure(const QString &uri, bool failed)
{
    QMutexLocker lock(&stateMutex());
    if (failed)
        lastFailures().insert(uri, QDateTime::currentMSecsSinceEpoch());
    else
        lastFailures().remove(uri);
}

int storedSchemaVersion(QSqlQuery &query)
{
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM velkor_schema")) || !query.next())
        return -1;
    return query.value(0).isNull() ? 0 : query.value(0).toInt();
}

// Brings the schema up to date under a lock that PCs migrating at once take in turn.
bool migrate(QSqlDatabase &db, QString *why)
{
    QSqlQuery query(db);
    const auto failed = [&] {
        *why = QStringLiteral("schema: ") + query.lastError().text();
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    if (!query.exec(QStringLiteral("BEGIN")) ||
        !query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaLock)) ||
        !query.exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS velkor_schema (version INTEGER NOT NULL)")))
        return failed();
    const int stored = storedSchemaVersion(query);
    if (stored < 0)
        return failed();
    for (int version = stored + 1; version <= PlantDatabase::kSchemaVersion; ++version) {
        const SchemaStep &step = kSteps[version - 1];
        for (int i = 0; i < step.count; ++i) {
            if (!query.exec(QLatin1String(step.statements[i])))
                return failed();
        }
    }
    if (stored < PlantDatabase::kSchemaVersion &&
        (!query.exec(QStringLiteral("DELETE FROM velkor_schema")) ||
         !query.exec(QStringLiteral("INSERT INTO velkor_schema (version) VALUES (%1)")
                         .arg(PlantDatabase::kSchemaVersion))))
        return failed();
    if (!query.exec(QStringLiteral("COMMIT")))
        return failed();
    return true;
}

// libpq prints the server's notices ("relation ... already exists, skipping") on standard
// error; they tell nothing a user needs.
void ignoreNotice(void *, const char *) {}

PGconn *connectionOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

bool ensureSchema(QSqlDatabase &db, const QString &uri, QString *why)
{
    {
        QMutexLocker lock(&stateMutex());
        if (schemasReady().contains(uri))
            return true;
    }
    if (!migrate(db, why))
        return false;
    QMutexLocker lock(&stateMutex());
    schemasReady().insert(uri);
    return true;
}

} // namespace

namespace PlantDatabase {

QString configuredUri()
{
    if (qEnvironmentVariableIsSet("VELKOR_DATABASE"))
        return qEnvironmentVariable("VELKOR_DATABASE").trimmed();
    return RegistrySettings::openApplicationKey()
        ->value(QStringLiteral("database"))
        .toString()
        .trimmed();
}

bool isUri(const QString &text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString redacted(const QString &uri)
{
    QUrl url(uri);
    if (!url.isValid())
        return QStringLiteral("postgresql://(unreadable URI)");
    url.setPassword(QString());
    QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("password"))) {
        query.removeAllQueryItems(QStringLiteral("password"));
        url.setQuery(query);
    }
    return url.toString();
}

bool isValid(const QString &uri, QString *why)
{
    QList<QPair<QString, QString>> options;
    QString reason;
    const bool valid = parseUri(uri, &options, &reason);
    if (why)
        *why = reason;
    return valid;
}

QSqlDatabase connection(const QString &uri, QString *why)
{
    QString reason;
    QThreadStorage<ThreadConnections *> &storage = threadConnections();
    if (!storage.hasLocalData())
        storage.setLocalData(new ThreadConnections);
    ThreadConnections *connections = storage.localData();
    QString name = connections->names.value(uri);
    QSqlDatabase db;
    if (!name.isEmpty()) {
        db = QSqlDatabase::database(name, false);
        if (db.isOpen() && isUp(db))
            return db;
        db.close();
    }
    if (recentlyFailed(uri)) {
        if (why)
            *why = QStringLiteral("the server did not answer a moment ago");
        return QSqlDatabase();
    }
    if (name.isEmpty()) {
        name = nextConnectionName();
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (!configure(db, uri, &reason)) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            if (why)
                *why = reason;
            return QSqlDatabase();
        }
        connections->names.insert(uri, name);
    }
    if (db.open()) {
        // configure() opened the library.
        if (PGconn *handle = connectionOf(db))
            LibPq::get()->setNoticeProcessor(handle, ignoreNotice, nullptr);
        if (ensureSchema(db, uri, &reason)) {
            noteFailure(uri, false);
            return db;
        }
        db.close();
    } else {
        reason = db.lastError().text().trimmed();
    }
    noteFailure(uri, true);
    if (why)
        *why = reason;
    return QSqlDatabase();
}

void connectionFailed(const QString &uri, QSqlDatabase &db)
{
    // A query that failed on a connection still up was refused by the server, which answers.
    if (isUp(db))
        return;
    db.close();
}

bool isUp(const QSqlDatabase &db)
{
    PGconn *connection = connectionOf(db);
    const LibPq *pq = LibPq::get();
    return connection && pq && pq->status(connection) == CONNECTION_OK;
}

bool describe(const QString &uri, QString *serverVersion, int *schemaVersion, QString *why)
{
    QSqlDatabase db = connection(uri, why);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SHOW server_version")) || !query.next()) {
        *why = query.lastError().text();
        connectionFailed(uri, db);
        return false;
    }
    *serverVersion = query.value(0).toString();
    *schemaVersion = storedSchemaVersion(query);
    return true;
}

} // namespace PlantDatabase
