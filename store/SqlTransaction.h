#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include <functional>

// One transaction on a connection: begun, then committed, or rolled back on any error; one
// not committed is rolled back when the object goes. Queries of the work end before it does.
//
//     SqlTransaction transaction(db);
//     if (!transaction.begin(SqlTransaction::Immediate)) ...
//     ...; if (!query.exec()) return transaction.fail(query.lastError());
//     return transaction.commit();
class SqlTransaction
{
public:
    enum Lock {
        Deferred,  // BEGIN
        Immediate, // SQLite: the write lock at once, under the busy time-out
    };
    // Where a run stopped.
    enum Stage { Begin, Work, Commit, Done };

    explicit SqlTransaction(const QSqlDatabase &db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    bool begin(Lock lock = Deferred);
    // Commits; rolls back when the commit fails.
    bool commit();
    void rollBack();
    // Rolls back after an error of the work, and keeps it; false.
    bool fail(const QSqlError &error);

    QSqlError error() const { return m_error; }
    Stage stage() const { return m_stage; }

    // begin; work; commit, rolling back on any error. work answers false with *error on one.
    static bool run(const QSqlDatabase &db, Lock lock,
                    const std::function<bool(QSqlError *error)> &work, QSqlError *error,
                    Stage *stage = nullptr);

private:
    QSqlDatabase m_db;
    bool m_open = false;
    Stage m_stage = Begin;
    QSqlError m_error;
};
