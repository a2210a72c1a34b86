#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QSqlDatabase;
class QSqlQuery;
class QVariant;

// The SQL each store speaks: this PC's files, or the plant's server.
enum class SqlDialect { SQLite, PostgreSQL };

// One column of a table, as both dialects store it.
struct StoreColumn
{
    enum Type {
        RowId,   // the table's own row number, counted up
        Integer, // 32 bits
        Big,     // 64 bits: times in ms, sizes, ids
        Text,
        Bytes, // BLOB, BYTEA
    };
    enum Flag { None = 0, NotNull = 1, Unique = 2, PrimaryKey = 4 };

    QString name;
    Type type = Text;
    int flags = None;
    QString references; // "devices(reg_group) ON DELETE CASCADE"

    // "size BIGINT NOT NULL"
    QString definition(SqlDialect dialect) const;
};

// A table once for every dialect: its columns in order, and a key over several of them.
// It makes the statements that create it, add to it and insert into it; inserts name each
// value (":column"), so that nobody counts placeholders.
class StoreTable
{
public:
    StoreTable(const QString &name, const QVector<StoreColumn> &columns,
               const QStringList &primaryKey = QStringList());

    QString name() const { return m_name; }
    const QVector<StoreColumn> &columns() const { return m_columns; }
    // The column of that name; a text column of that name when the table has none.
    StoreColumn column(const QString &name) const;
    bool has(const QString &column) const;

    // CREATE TABLE with every column but those left out (added by a later step).
    QString create(SqlDialect dialect, const QStringList &leftOut = QStringList(),
                   bool ifMissing = false) const;
    QString addColumn(SqlDialect dialect, const QString &column) const;
    // "INSERT INTO name (a, b) VALUES (:a, :b)"; verb may be "INSERT OR REPLACE".
    QString insert(const QStringList &columns,
                   const QString &verb = QStringLiteral("INSERT")) const;
    // "INSERT INTO name (a, b) SELECT :a, :b WHERE condition": a row added only when the
    // condition holds.
    QString insertWhere(const QStringList &columns, const QString &condition) const;
    // Every column but the row id.
    QStringList valueColumns() const;
    // Copies these columns of every row of the table in one database into the same table of
    // another, each insert ending in suffix ("ON CONFLICT DO NOTHING"); *added counts the
    // rows the other did not have. False at the first statement that fails.
    bool copyRows(const QSqlDatabase &from, const QSqlDatabase &to, const QStringList &columns,
                  const QString &suffix, qint64 *added) const;

    // ":column", the name a value of an insert is bound to.
    static QString placeholder(const QString &column);

private:
    QString m_name;
    QVector<StoreColumn> m_columns;
    QStringList m_primaryKey;
};
