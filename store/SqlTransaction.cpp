/*
 * Takes one transaction through begin, work and commit, and keeps the stage it reached and the
 * error that stopped it, so that callers of run can tell where it failed. m_open records whether a
 * ROLLBACK is still owed. The destructor, a failed commit and fail all end in rollBack, which
 * clears it first.
 */
#include "store/SqlTransaction.h"

#include <QSqlQuery>

SqlTransaction::SqlTransaction(const QSqlDatabase &db) : m_db(db) {}

SqlTransaction::~SqlTransaction()
{
    if (m_open)
        rollBack();
}

bool SqlTransaction::begin(Lock lock)
{
    // Set before BEGIN runs, so a BEGIN that fails reports Begin.
    m_stage = Begin;
    QSqlQuery query(m_db);
    if (!query.exec(lock == Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                      : QStringLiteral("BEGIN"))) {
        m_error = query.lastError();
        return false;
    }
    m_open = true;
    m_stage = Work;
    return true;
}

bool SqlTransaction::commit()
{
    m_stage = Commit;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("COMMIT"))) {
        m_error = query.lastError();
        rollBack();
        return false;
    }
    m_open = false;
    m_stage = Done;
    return true;
}

void SqlTransaction::rollBack()
{
    m_open = false;
    // The rollback's own error is dropped, so m_error keeps the error that caused it.
    QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
}

bool SqlTransaction::fail(const QSqlError &error)
{
    m_error = error;
    rollBack();
    return false;
}

bool SqlTransaction::run(const QSqlDatabase &db, Lock lock,
                         const std::function<bool(QSqlError *error)> &work, QSqlError *error,
                         Stage *stage)
{
    SqlTransaction transaction(db);
    bool done = transaction.begin(lock);
    if (done) {
        QSqlError workError;
        done = work(&workError) ? transaction.commit() : transaction.fail(workError);
    }
    if (error)
        *error = transaction.error();
    if (stage)
        *stage = transaction.stage();
    return done;
}
