/*
 * Turns a table's column descriptions into SQL for a dialect (CREATE TABLE, ALTER TABLE ADD COLUMN
 * and INSERT forms) and copies a table's rows between two connections. Big maps to INTEGER on
 * SQLite and BIGINT on PostgreSQL, and Bytes maps to BLOB or BYTEA. A RowId column becomes the
 * auto-numbered key, which valueColumns leaves out. Every placeholder is ':' plus the column's
 * name, so the inserts bind by name.
 */
#include "store/StoreTable.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

StoreTable::StoreTable(const QString &name, const QVector<StoreColumn> &columns,
                       const QStringList &primaryKey)
    : m_name(name), m_columns(columns), m_primaryKey(primaryKey)
{}

QString StoreColumn::definition(SqlDialect dialect) const
{
    const bool sqlite = dialect == SqlDialect::SQLite;
    QString text = name + QLatin1Char(' ');
    switch (type) {
    case RowId:
        // RowId returns here because its key clause is complete, so flags and references are never
        // added to it.
        return text + (sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                              : QStringLiteral("BIGSERIAL PRIMARY KEY"));
    case Integer:
        text += QStringLiteral("INTEGER");
        break;
    case Big:
        text += sqlite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
        break;
    case Text:
        text += QStringLiteral("TEXT");
        break;
    case Bytes:
        text += sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
        break;
    }
    if (flags & PrimaryKey)
        text += QStringLiteral(" PRIMARY KEY");
    if (flags & NotNull)
        text += QStringLiteral(" NOT NULL");
    if (flags & Unique)
        text += QStringLiteral(" UNIQUE");
    if (!references.isEmpty())
        text += QStringLiteral(" REFERENCES ") + references;
    return text;
}

StoreColumn StoreTable::column(const QString &name) const
{
    for (const StoreColumn &column : m_columns) {
        if (column.name == name)
            return column;
    }
    // An unknown name gives StoreColumn{name} rather than failing, and addColumn then emits that
    // column.
    return StoreColumn{name};
}

bool StoreTable::has(const QString &column) const
{
    for (const StoreColumn &each : m_columns) {
        if (each.name == column)
            return true;
    }
    return false;
}

QString StoreTable::create(SqlDialect dialect, const QStringList &leftOut, bool ifMissing) const
{
    QStringList parts;
    for (const StoreColumn &column : m_columns) {
        // leftOut holds the columns that statementOf found a later step adding.
        if (!leftOut.contains(column.name))
            parts.append(column.definition(dialect));
    }
    // A key of several columns goes last: primary key {a, b} adds PRIMARY KEY (a, b).
    if (!m_primaryKey.isEmpty())
        parts.append(
            QStringLiteral("PRIMARY KEY (%1)").arg(m_primaryKey.join(QStringLiteral(", "))));
    return QStringLiteral("CREATE TABLE %1%2 (%3)")
        .arg(ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(), m_name,
             parts.join(QStringLiteral(", ")));
}

QString StoreTable::addColumn(SqlDialect dialect, const QString &column) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
        .arg(m_name, this->column(column).definition(dialect));
}

QString StoreTable::insert(const QStringList &columns, const QString &verb) const
{
    QStringList values;
    for (const QString &column : columns)
        values.append(placeholder(column));
    // For example, a verb of INSERT OR REPLACE with columns {id, name} gives INSERT OR REPLACE
    // INTO <table> (id, name) VALUES (:id, :name).
    return QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
        .arg(verb, m_name, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QStringList StoreTable::valueColumns() const
{
    QStringList names;
    for (const StoreColumn &column : m_columns) {
        if (column.type != StoreColumn::RowId)
            names.append(column.name);
    }
    return names;
}

QString StoreTable::insertWhere(const QStringList &columns, const QString &condition) const
{
    QStringList values;
    for (const QString &column : columns)
        values.append(placeholder(column));
    // A SELECT without FROM yields one row when condition holds and none otherwise, so the insert
    // happens only then.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE %4")
        .arg(m_name, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
             condition);
}

QString StoreTable::placeholder(const QString &column)
{
    return QLatin1Char(':') + column;
}

bool StoreTable::copyRows(const QSqlDatabase &from, const QSqlDatabase &to,
                          const QStringList &columns, const QString &suffix, qint64 *added) const
{
    QSqlQuery read(from);
    // Forward-only lets the driver hand rows over one by one without keeping them for scrolling
    // back.
    read.setForwardOnly(true);
    if (!read.exec(
            QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), m_name)))
        return false;
    QSqlQuery write(to);
    // suffix follows the VALUES list as written, for a clause of the target's dialect.
    write.prepare(insert(columns) + QLatin1Char(' ') + suffix);
    while (read.next()) {
        for (int i = 0; i < columns.size(); ++i)
            write.bindValue(placeholder(columns.at(i)), read.value(i));
        // The first failed insert returns, leaving earlier rows written for the caller to keep or
        // roll back. Each success adds its affected count to *added, which must point somewhere
        // and is never reset here.
        if (!write.exec())
            return false;
        *added += write.numRowsAffected();
    }
    return true;
}
