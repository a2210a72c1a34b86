#include "journal/TransferJournal.h"

#include "platform/RegistrySettings.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <atomic>

namespace {

QMutex &defaultPathMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &defaultPathOverride()
{
    static QString path;
    return path;
}

std::atomic<bool> &failureLogged()
{
    static std::atomic<bool> logged{false};
    return logged;
}

// Switching a new file to WAL needs the file to itself, and SQLite answers "locked" at once
// there instead of calling the busy handler; so wait here, under the same bound.
bool execWhileBusy(QSqlQuery &query, const QString &sql, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (query.exec(sql))
            return true;
        const QString code = query.lastError().nativeErrorCode();
        const bool busy = code == QLatin1String("5") || code == QLatin1String("6");
        if (!busy || waited.elapsed() >= limitMs)
            return false;
        QThread::msleep(10);
    }
}

QString storedHostId()
{
    return RegistrySettings::openApplicationKey()->value(QStringLiteral("host_uuid")).toString();
}

QString nextConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("velkor-journal-%1").arg(++counter);
}

const char kColumns[] = "time, host_id, device_code, device_address, action, device_path, "
                        "local_path, size, result_code, result_text, duration_ms, verified, sha256";

// Whether a table has a column: files written by older versions lack the newer ones.
bool hasColumn(QSqlDatabase &db, const QString &table, const QString &column)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return false;
    while (query.next()) {
        if (query.value(1).toString() == column)
            return true;
    }
    return false;
}

// Adds what a file of an older version lacks. Two programs may do it at once: the one that
// comes second finds the column there.
bool migrate(QSqlDatabase &db, QString *why)
{
    if (hasColumn(db, QStringLiteral("records"), QStringLiteral("sha256")))
        return true;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("ALTER TABLE records ADD COLUMN sha256 TEXT")) ||
        hasColumn(db, QStringLiteral("records"), QStringLiteral("sha256")))
        return true;
    *why = query.lastError().text();
    return false;
}

} // namespace

QString TransferJournal::defaultPath()
{
    {
        QMutexLocker lock(&defaultPathMutex());
        if (!defaultPathOverride().isEmpty())
            return defaultPathOverride();
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/journal.sqlite");
}

void TransferJournal::setDefaultPath(const QString &path)
{
    QMutexLocker lock(&defaultPathMutex());
    defaultPathOverride() = path;
}

TransferJournal::TransferJournal(const QString &path)
    : m_path(path), m_connectionName(nextConnectionName()), m_thread(QThread::currentThread())
{}

TransferJournal::~TransferJournal()
{
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool TransferJournal::write(const JournalRecord &record)
{
    return TransferJournal().append(record);
}

bool TransferJournal::fail(const QString &what, const QString &why)
{
    m_error = what + QStringLiteral(": ") + why;
    if (!failureLogged().exchange(true))
        qWarning().noquote() << "transfer journal" << m_path << "not written:" << m_error;
    return false;
}

bool TransferJournal::open()
{
    Q_ASSERT(QThread::currentThread() == m_thread);
    if (m_db.isOpen())
        return true;
    if (m_path.isEmpty())
        return fail(QStringLiteral("open"), QStringLiteral("no data folder"));
    if (!m_db.isValid()) {
        if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
            return fail(QStringLiteral("open"), QStringLiteral("cannot create the folder"));
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        m_db.setDatabaseName(m_path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    }
    if (!m_db.open())
        return fail(QStringLiteral("open"), m_db.lastError().text());

    // WAL is a property of the file; asking again on a file that has it is free.
    QSqlQuery query(m_db);
    if (!execWhileBusy(query, QStringLiteral("PRAGMA journal_mode=WAL"), kBusyTimeoutMs) ||
        !query.next() ||
        query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        const QString why = query.lastError().text();
        m_db.close();
        return fail(QStringLiteral("WAL mode"), why);
    }
    // A power cut may lose the last records, never corrupt the file.
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    const QString schema = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "time INTEGER NOT NULL, host_id TEXT, device_code TEXT, device_address TEXT, "
        "action TEXT NOT NULL, device_path TEXT, local_path TEXT, size INTEGER, "
        "result_code INTEGER, result_text TEXT, duration_ms INTEGER, verified TEXT, "
        "sha256 TEXT)");
    QString why;
    if (!query.exec(schema) ||
        !query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS records_time ON records(time)"))) {
        why = query.lastError().text();
    } else if (migrate(m_db, &why) &&
               !query.exec(QStringLiteral(
                   "CREATE INDEX IF NOT EXISTS records_sha256 ON records(sha256)"))) {
        why = query.lastError().text();
    }
    if (!why.isEmpty()) {
        m_db.close();
        return fail(QStringLiteral("schema"), why);
    }
    return true;
}

QSqlDatabase TransferJournal::database()
{
    return open() ? m_db : QSqlDatabase();
}

bool TransferJournal::append(JournalRecord record)
{
    if (!record.time.isValid())
        record.time = QDateTime::currentDateTimeUtc();
    if (!m_hostIdRead) {
        m_hostId = storedHostId();
        m_hostIdRead = true;
    }
    if (record.hostId.isEmpty())
        record.hostId = m_hostId;
    if (!open())
        return false;

    // BEGIN IMMEDIATE takes the write lock at once, under the busy time-out; a deferred
    // transaction could meet a busy database only at its first write and fail there.
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(QStringLiteral("begin"), query.lastError().text());
    query.prepare(QStringLiteral("INSERT INTO records (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)")
                      .arg(QLatin1String(kColumns)));
    query.addBindValue(record.time.toMSecsSinceEpoch());
    query.addBindValue(record.hostId);
    query.addBindValue(record.deviceCode);
    query.addBindValue(record.deviceAddress);
    query.addBindValue(JournalRecord::actionName(record.action));
    query.addBindValue(record.devicePath);
    query.addBindValue(record.localPath);
    query.addBindValue(record.size);
    query.addBindValue(record.resultCode);
    query.addBindValue(record.resultText);
    query.addBindValue(record.durationMs);
    query.addBindValue(JournalRecord::verifiedName(record.verified));
    // NULL when nothing travelled (a null text binds as NULL).
    query.addBindValue(record.sha256.isEmpty() ? QString()
                                               : QString::fromLatin1(record.sha256.toHex()));
    const bool inserted = query.exec();
    const QString why = query.lastError().text();
    query.finish();
    if (!inserted) {
        query.exec(QStringLiteral("ROLLBACK"));
        return fail(QStringLiteral("insert"), why);
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const QString commitWhy = query.lastError().text();
        query.exec(QStringLiteral("ROLLBACK"));
        return fail(QStringLiteral("commit"), commitWhy);
    }
    return true;
}

bool TransferJournal::readAll(JournalRecordList *records)
{
    return select(QString(), QVariant(), records);
}

bool TransferJournal::readByContent(const QByteArray &sha256, JournalRecordList *records)
{
    return select(QStringLiteral("WHERE sha256 = ?"), QString::fromLatin1(sha256.toHex()), records);
}

bool TransferJournal::select(const QString &where, const QVariant &value,
                             JournalRecordList *records)
{
    records->clear();
    if (!open())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM records %2 ORDER BY time, id")
                      .arg(QLatin1String(kColumns), where));
    if (value.isValid())
        query.addBindValue(value);
    if (!query.exec()) {
        m_error = query.lastError().text();
        return false;
    }
    while (query.next()) {
        JournalRecord record;
        record.time = QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong(), Qt::UTC);
        record.hostId = query.value(1).toString();
        record.deviceCode = query.value(2).toString();
        record.deviceAddress = query.value(3).toString();
        // A record of an action this version does not know is skipped, not misread.
        if (!JournalRecord::actionFromName(query.value(4).toString(), &record.action))
            continue;
        record.devicePath = query.value(5).toString();
        record.localPath = query.value(6).toString();
        record.size = query.value(7).toLongLong();
        record.resultCode = query.value(8).toInt();
        record.resultText = query.value(9).toString();
        record.durationMs = query.value(10).toLongLong();
        record.verified = JournalRecord::verifiedFromName(query.value(11).toString());
        record.sha256 = QByteArray::fromHex(query.value(12).toString().toLatin1());
        records->append(record);
    }
    return true;
}

int TransferJournal::prune(int keepDays)
{
    if (!open())
        return -1;
    const qint64 before =
        QDateTime::currentDateTimeUtc().addDays(-qMax(0, keepDays)).toMSecsSinceEpoch();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM records WHERE time < ?"));
    query.addBindValue(before);
    if (!query.exec()) {
        m_error = query.lastError().text();
        return -1;
    }
    return query.numRowsAffected();
}
