#pragma once

#include "store/StoreTable.h"

#include <QString>
#include <QVector>

#include <functional>

class QSqlQuery;

// What one step of a store's schema adds: a table, a column, an index, a statement of one
// dialect, or work of the store's own.
struct SchemaChange
{
    enum Kind { Table, Column, Index, Statement, Work };

    Kind kind = Statement;
    const StoreTable *table = nullptr;
    QString name; // the column's or the index's
    QString text; // the index's key, or the statement
    bool unique = false;
    // Work: what it does, and whether a file holds it already (for files without versions).
    std::function<bool(QSqlQuery &)> run;
    std::function<bool(QSqlQuery &)> isThere;

    static SchemaChange addTable(const StoreTable &table);
    static SchemaChange addColumn(const StoreTable &table, const QString &column);
    static SchemaChange addIndex(const QString &name, const StoreTable &table, const QString &key,
                                 bool unique = false);
    static SchemaChange statement(const QString &sql);
    static SchemaChange work(std::function<bool(QSqlQuery &)> run,
                             std::function<bool(QSqlQuery &)> isThere);
};
using SchemaStep = QVector<SchemaChange>;

// A store's schema as the list of steps its builds released, the version a file holds being
// the number of steps it holds. A released step is never changed, only new ones added: the
// tables' columns are described once (StoreTable), and a table made by a step has the columns
// of its description but those a later step adds.
//
// Tolerant: every change finds what it adds already there without harm (for files of builds
// that made tables as each part was first used).
class StoreSchema
{
public:
    StoreSchema(SqlDialect dialect, QVector<SchemaStep> steps, bool tolerant = false);

    SqlDialect dialect() const { return m_dialect; }
    int version() const { return m_steps.size(); }

    // The statement a change runs at a step (empty for work).
    QString statementOf(int step, const SchemaChange &change) const;
    // Runs the steps after version `from` up to version(), inside the caller's transaction;
    // false at the first statement that fails (the query holds its error).
    bool bringUp(QSqlQuery &query, int from) const;

    // SQLite: whether a file holds what a change adds.
    bool isThere(QSqlQuery &query, const SchemaChange &change) const;
    // SQLite: the steps a file without a version holds whole, counted from the first.
    int stepsHeld(QSqlQuery &query) const;

private:
    bool apply(QSqlQuery &query, int step, const SchemaChange &change) const;

    SqlDialect m_dialect;
    QVector<SchemaStep> m_steps;
    bool m_tolerant;
};
