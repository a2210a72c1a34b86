#include "store/PlantDatabase.h"

#include "platform/LibPq.h"
#include "platform/RegistrySettings.h"
#include "store/PlantSchema.h"
#include "store/SqlConnections.h"
#include "store/StoreTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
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
#include <memory>

namespace {

// libpq options unless the URI sets them: a server that is off, or a connection left
// half-open, must not hold a transfer or the window for long.
const char *const kDefaultOptions[][2] = {
    {"connect_timeout", "5"},     {"keepalives", "1"},       {"keepalives_idle", "10"},
    {"keepalives_interval", "5"}, {"keepalives_count", "3"}, {"tcp_user_timeout", "20000"},
};
// The server ends a statement that runs longer, unless the URI's options set another.
const char kStatementTimeout[] = "-c statement_timeout=30000";
// Any number of the project's own, so that PCs migrating at once take turns.
constexpr qint64 kSchemaLock = 0x56454c4b4f52;

// What libpq reads from a URI, keyword by value; false with why.
bool parseUri(const QString &uri, QList<QPair<QString, QString>> *options, QString *why)
{
    if (!PlantDatabase::isUri(uri)) {
        *why = QCoreApplication::translate("PlantDatabase", "不是 postgresql:// 连接地址");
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
bool configure(QSqlDatabase &db, const QString &uri, QString *why,
               const QString &serverOptions = QString())
{
    QList<QPair<QString, QString>> options;
    if (!parseUri(uri, &options, why))
        return false;
    QStringList connect;
    QSet<QString> given;
    bool optionsGiven = false;
    for (auto option : qAsConst(options)) {
        if (option.first == QLatin1String("password")) {
            db.setPassword(option.second);
            continue;
        }
        // The driver turns every ';' of the options into a space.
        if (option.second.contains(QLatin1Char(';'))) {
            *why = QCoreApplication::translate("PlantDatabase", "%1 的值含有“;”").arg(option.first);
            return false;
        }
        given.insert(option.first);
        if (option.first == QLatin1String("options")) {
            optionsGiven = true;
            if (!option.second.contains(QLatin1String("statement_timeout")))
                option.second += QLatin1Char(' ') + QLatin1String(kStatementTimeout);
            if (!serverOptions.isEmpty())
                option.second += QLatin1Char(' ') + serverOptions;
        }
        connect.append(option.first + QLatin1Char('=') + quoted(option.second));
    }
    for (const auto &option : kDefaultOptions) {
        if (!given.contains(QLatin1String(option[0])))
            connect.append(QLatin1String(option[0]) + QLatin1Char('=') + QLatin1String(option[1]));
    }
    if (!optionsGiven)
        connect.append(
            QStringLiteral("options=") +
            quoted(QLatin1String(kStatementTimeout) +
                   (serverOptions.isEmpty() ? QString() : QLatin1Char(' ') + serverOptions)));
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
// When each URI's server last failed to answer (ms).
QHash<QString, qint64> &lastFailures()
{
    static QHash<QString, qint64> failures;
    return failures;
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

// The schema version the server holds: 0 for none, -1 when it cannot be read. A database of
// the first release, before versions were noted, holds version 1.
int storedSchemaVersion(QSqlQuery &query)
{
    if (!query.exec(QStringLiteral("SELECT to_regclass('velkor_schema') IS NOT NULL, "
                                   "to_regclass('devices') IS NOT NULL")) ||
        !query.next())
        return -1;
    if (!query.value(0).toBool())
        return query.value(1).toBool() ? 1 : 0;
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM velkor_schema")) || !query.next())
        return -1;
    return query.value(0).isNull() ? 0 : query.value(0).toInt();
}

QString schemaTooNew(int stored)
{
    return QCoreApplication::translate("PlantDatabase",
                                       "工厂数据库的结构版本是 %1，比本程序的 %2 新：请在这台电脑上"
                                       "更新 Velkor Nav")
        .arg(stored)
        .arg(PlantDatabase::kSchemaVersion);
}

// Brings the schema up to date under a lock that PCs migrating at once take in turn. The
// lock is the session's, taken before the transaction: a transaction begun after it sees
// the tables another PC made meanwhile, where one begun before might not.
bool migrate(QSqlDatabase &db, QString *why, PlantDatabase::Fault *fault)
{
    Q_ASSERT(PlantSchema::schema().version() == PlantDatabase::kSchemaVersion);
    QSqlQuery query(db);
    const QString unlock = QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kSchemaLock);
    const auto failed = [&] {
        const QSqlError error = query.lastError();
        const PlantDatabase::Fault kind = PlantDatabase::faultOf(error);
        *fault =
            kind == PlantDatabase::Fault::Permission ? PlantDatabase::Fault::SchemaMissing : kind;
        *why = (*fault == PlantDatabase::Fault::SchemaMissing
                    ? QCoreApplication::translate(
                          "PlantDatabase",
                          "工厂数据库需要结构版本 %1，这个角色无权创建它（请以它的所有者运行 "
                          "velkorctl db migrate）：")
                          .arg(PlantDatabase::kSchemaVersion)
                    : QCoreApplication::translate("PlantDatabase", "数据库结构：")) +
               error.text().trimmed();
        query.exec(QStringLiteral("ROLLBACK"));
        query.exec(unlock);
        return false;
    };
    if (!query.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kSchemaLock)))
        return failed();
    if (!query.exec(QStringLiteral("BEGIN")))
        return failed();
    const int stored = storedSchemaVersion(query);
    if (stored < 0)
        return failed();
    if (stored > PlantDatabase::kSchemaVersion) {
        query.exec(QStringLiteral("ROLLBACK"));
        query.exec(unlock);
        *fault = PlantDatabase::Fault::SchemaNewer;
        *why = schemaTooNew(stored);
        return false;
    }
    if (stored < PlantDatabase::kSchemaVersion) {
        if (!query.exec(StoreTables::schemaVersion().create(SqlDialect::PostgreSQL, {}, true)) ||
            !PlantSchema::schema().bringUp(query, stored))
            return failed();
        if (!query.exec(QStringLiteral("DELETE FROM velkor_schema")) ||
            !query.exec(QStringLiteral("INSERT INTO velkor_schema (version) VALUES (%1)")
                            .arg(PlantDatabase::kSchemaVersion)))
            return failed();
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return failed();
    query.exec(unlock);
    return true;
}

// Checks the schema of a new connection, and makes or brings it up when this role may. A
// role that may only read and write the tables needs no more than the check.
bool ensureSchema(QSqlDatabase &db, QString *why, PlantDatabase::Fault *fault)
{
    QSqlQuery query(db);
    const int stored = storedSchemaVersion(query);
    if (stored == PlantDatabase::kSchemaVersion)
        return true;
    if (stored > PlantDatabase::kSchemaVersion) {
        *fault = PlantDatabase::Fault::SchemaNewer;
        *why = schemaTooNew(stored);
        return false;
    }
    return migrate(db, why, fault);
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

// The identity each URI's server had when this process last connected: a new one means
// the server was replaced, and is told once.
void noteIdentity(const QString &uri, QSqlDatabase &db)
{
    const QString id = PlantDatabase::identity(db);
    static QHash<QString, QString> seen;
    QMutexLocker lock(&stateMutex());
    const QString before = seen.value(uri);
    seen.insert(uri, id);
    if (!before.isEmpty() && before != id)
        qWarning().noquote() << "plant database" << PlantDatabase::redacted(uri)
                             << "is new or was replaced: its schema is made again";
}

// Whether a failed sign-in was refused rather than not answered: libpq gives no code then.
PlantDatabase::Fault connectFault(const QString &text)
{
    for (const char *words : {"authentication failed", "no password supplied", "pg_hba.conf",
                              "password authentication", "role \"", "does not exist"}) {
        if (text.contains(QLatin1String(words), Qt::CaseInsensitive))
            return PlantDatabase::Fault::Authentication;
    }
    if (text.contains(QLatin1String("permission denied"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("privilege"), Qt::CaseInsensitive))
        return PlantDatabase::Fault::Permission;
    return PlantDatabase::Fault::Unreachable;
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

bool options(const QString &uri, QList<QPair<QString, QString>> *options, QString *why)
{
    return parseUri(uri, options, why);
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

QSqlDatabase connection(const QString &uri, QString *why, Fault *fault)
{
    QString reason;
    Fault kind = Fault::Unreachable;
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
            *why = QCoreApplication::translate("PlantDatabase", "服务器刚才没有回应");
        if (fault)
            *fault = Fault::Unreachable;
        return QSqlDatabase();
    }
    if (name.isEmpty()) {
        name = nextConnectionName();
        db = SqlConnections::add(QStringLiteral("QPSQL"), name);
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
        // Every new connection looks: the server may have been re-created since the last.
        if (ensureSchema(db, &reason, &kind)) {
            noteFailure(uri, false);
            noteIdentity(uri, db);
            return db;
        }
        db.close();
    } else {
        reason = db.lastError().text().trimmed();
        kind = connectFault(reason);
    }
    // Only a server out of reach is left alone for a while: one that refused answers at once.
    noteFailure(uri, kind == Fault::Unreachable);
    if (why)
        *why = reason;
    if (fault)
        *fault = kind;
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

Fault faultOf(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    if (code.startsWith(QLatin1String("28")))
        return Fault::Authentication;
    if (code == QLatin1String("42501"))
        return Fault::Permission;
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57")) ||
        code.isEmpty())
        return error.type() == QSqlError::NoError ? Fault::None : Fault::Unreachable;
    return Fault::Refused;
}

QString faultWords(Fault fault)
{
    switch (fault) {
    case Fault::None:
        return QString();
    case Fault::Unreachable:
        return QCoreApplication::translate("PlantDatabase", "没有回应");
    case Fault::Authentication:
        return QCoreApplication::translate("PlantDatabase", "拒绝了登录");
    case Fault::Permission:
        return QCoreApplication::translate("PlantDatabase", "拒绝了：这个角色无权这样做");
    case Fault::SchemaNewer:
        return QCoreApplication::translate("PlantDatabase", "数据库结构比本程序的新");
    case Fault::SchemaMissing:
        return QCoreApplication::translate("PlantDatabase", "没有这个角色可用的数据库结构");
    case Fault::Refused:
        return QCoreApplication::translate("PlantDatabase", "拒绝了这项操作");
    }
    return QString();
}

bool migrateSchema(const QString &uri, QString *why, Fault *fault)
{
    Fault kind = Fault::None;
    QString reason;
    QSqlDatabase db = connection(uri, &reason, &kind);
    if (!db.isValid() || !migrate(db, &reason, &kind)) {
        if (why)
            *why = reason;
        if (fault)
            *fault = kind;
        return false;
    }
    return true;
}

QString identity(QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT id FROM velkor_identity")) && query.next()
               ? query.value(0).toString()
               : QString();
}

QVariant storable(const QVariant &value)
{
    if (value.type() != QVariant::String)
        return value;
    QString text = value.toString();
    if (!text.contains(QChar(0)))
        return value;
    text.replace(QChar(0), QChar(0x2400));
    return text;
}

bool openOwn(QSqlDatabase &db, const QString &uri, const QString &serverOptions, QString *why,
             Fault *fault)
{
    QString reason;
    if (!configure(db, uri, &reason, serverOptions)) {
        *why = reason;
        if (fault)
            *fault = Fault::Refused;
        return false;
    }
    // As connection(): a server that did not answer is left alone for a while.
    if (recentlyFailed(uri)) {
        *why = QCoreApplication::translate("PlantDatabase", "服务器刚才没有回应");
        if (fault)
            *fault = Fault::Unreachable;
        return false;
    }
    if (!db.open()) {
        *why = db.lastError().text().trimmed();
        const Fault kind = connectFault(*why);
        noteFailure(uri, kind == Fault::Unreachable);
        if (fault)
            *fault = kind;
        return false;
    }
    noteFailure(uri, false);
    if (PGconn *handle = connectionOf(db))
        LibPq::get()->setNoticeProcessor(handle, ignoreNotice, nullptr);
    return true;
}

bool describe(const QString &uri, QString *serverVersion, int *schemaVersion, QString *why,
              Fault *fault)
{
    QSqlDatabase db = connection(uri, why, fault);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SHOW server_version")) || !query.next()) {
        *why = query.lastError().text();
        if (fault)
            *fault = faultOf(query.lastError());
        connectionFailed(uri, db);
        return false;
    }
    *serverVersion = query.value(0).toString();
    *schemaVersion = storedSchemaVersion(query);
    // A role that may only read answers, but every PC's records would wait on it for good.
    if (!query.exec(
            QStringLiteral("SELECT has_table_privilege('devices', 'INSERT,UPDATE,DELETE') AND "
                           "has_table_privilege('shortcuts', 'INSERT,UPDATE,DELETE') AND "
                           "has_table_privilege('records', 'INSERT')")) ||
        !query.next() || !query.value(0).toBool()) {
        *why =
            QCoreApplication::translate("PlantDatabase", "这个角色可以读取工厂数据库，但不能写入");
        if (fault)
            *fault = Fault::Permission;
        return false;
    }
    return true;
}

} // namespace PlantDatabase
