#include "journal/LocalJournalFile.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

namespace LocalJournalFile {

namespace {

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

} // namespace

bool useWal(QSqlDatabase &db, int limitMs, QSqlError *error)
{
    // WAL is a property of the file; asking again on a file that has it is free.
    QSqlQuery query(db);
    if (!execWhileBusy(query, QStringLiteral("PRAGMA journal_mode=WAL"), limitMs) ||
        !query.next() ||
        query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        *error = query.lastError();
        return false;
    }
    // A power cut may lose the last records, never corrupt the file.
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    return true;
}

bool isDamage(const QSqlError &error)
{
    // SQLITE_CORRUPT and SQLITE_NOTADB.
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("11") || code == QLatin1String("26") ||
           error.text().contains(QLatin1String("malformed")) ||
           error.text().contains(QLatin1String("not a database"));
}

bool setAside(const QString &path, const QString &why, QString *error)
{
    const QString aside =
        path + QStringLiteral(".damaged-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    if (!QFile::rename(path, aside)) {
        *error = QStringLiteral("damaged (%1), and not moved aside").arg(why);
        return false;
    }
    // Its write-ahead log belongs to it; the shared-memory index is rebuilt.
    QFile::rename(path + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    qWarning().noquote() << "journal file" << path << "was damaged (" << why << "): kept aside as"
                         << aside << "and a new one started";
    return true;
}

} // namespace LocalJournalFile
