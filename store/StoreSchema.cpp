/*
 * Builds schema changes and applies them as ordered steps. Each factory fills only the fields its
 * kind uses. statementOf turns a change into SQL, apply runs it, and bringUp walks the steps in
 * order. For SQLite files with no recorded version, isThere probes the catalogue and stepsHeld
 * counts the leading steps that are wholly present.
 */
#include "store/StoreSchema.h"

#include <QSqlQuery>
#include <QVariant>

#include <utility>

SchemaChange SchemaChange::addTable(const StoreTable &table)
{
    SchemaChange change;
    change.kind = Table;
    // Only the address is kept, so the table must outlive the change; statementOf finds later
    // column additions to the same table by comparing this pointer.
    change.table = &table;
    return change;
}

SchemaChange SchemaChange::addColumn(const StoreTable &table, const QString &column)
{
    SchemaChange change;
    change.kind = Column;
    change.table = &table;
    change.name = column;
    return change;
}

SchemaChange SchemaChange::addIndex(const QString &name, const StoreTable &table,
                                    const QString &key, bool unique)
{
    SchemaChange change;
    change.kind = Index;
    change.table = &table;
    change.name = name;
    change.text = key;
    change.unique = unique;
    return change;
}

SchemaChange SchemaChange::statement(const QString &sql)
{
    SchemaChange change;
    change.kind = Statement;
    change.text = sql;
    return change;
}

SchemaChange SchemaChange::work(std::function<bool(QSqlQuery &)> run,
                                std::function<bool(QSqlQuery &)> isThere)
{
    SchemaChange change;
    change.kind = Work;
    change.run = std::move(run);
    change.isThere = std::move(isThere);
    return change;
}

StoreSchema::StoreSchema(SqlDialect dialect, QVector<SchemaStep> steps, bool tolerant)
    : m_dialect(dialect), m_steps(std::move(steps)), m_tolerant(tolerant)
{}

QString StoreSchema::statementOf(int step, const SchemaChange &change) const
{
    switch (change.kind) {
    case SchemaChange::Table: {
        // The columns a later step adds are not there yet.
        QStringList later;
        // For example, a table made at step 0 whose column a step 3 adds is created without that
        // column, and step 3's ALTER TABLE then adds it.
        for (int i = step + 1; i < m_steps.size(); ++i) {
            for (const SchemaChange &each : m_steps.at(i)) {
                if (each.kind == SchemaChange::Column && each.table == change.table)
                    later.append(each.name);
            }
        }
        return change.table->create(m_dialect, later, m_tolerant);
    }
    case SchemaChange::Column:
        return change.table->addColumn(m_dialect, change.name);
    case SchemaChange::Index:
        // Tolerant adds IF NOT EXISTS, so an index that is already there passes.
        return QStringLiteral("CREATE %1INDEX %2%3 ON %4(%5)")
            .arg(change.unique ? QStringLiteral("UNIQUE ") : QString(),
                 m_tolerant ? QStringLiteral("IF NOT EXISTS ") : QString(), change.name,
                 change.table->name(), change.text);
    case SchemaChange::Statement:
        return change.text;
    case SchemaChange::Work:
        break;
    }
    return QString();
}

bool StoreSchema::apply(QSqlQuery &query, int step, const SchemaChange &change) const
{
    if (change.kind == SchemaChange::Work)
        return change.run(query);
    // Only columns are probed first: SQLite's ADD COLUMN has no IF NOT EXISTS, so a tolerant
    // schema skips a column that is already there.
    if (change.kind == SchemaChange::Column && m_tolerant && isThere(query, change))
        return true;
    return query.exec(statementOf(step, change));
}

bool StoreSchema::bringUp(QSqlQuery &query, int from) const
{
    // When from equals version(), nothing runs. On a failure, the changes already run stay applied
    // until the caller's transaction rolls them back.
    for (int step = from; step < m_steps.size(); ++step) {
        for (const SchemaChange &change : m_steps.at(step)) {
            if (!apply(query, step, change))
                return false;
        }
    }
    return true;
}

bool StoreSchema::isThere(QSqlQuery &query, const SchemaChange &change) const
{
    switch (change.kind) {
    case SchemaChange::Column:
        // table_info gives one row per column, with its name in field 1.
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(change.table->name())))
            return false;
        while (query.next()) {
            if (query.value(1).toString() == change.name)
                return true;
        }
        return false;
    case SchemaChange::Table:
    case SchemaChange::Index:
        query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"));
        query.addBindValue(change.kind == SchemaChange::Table ? QStringLiteral("table")
                                                              : QStringLiteral("index"));
        query.addBindValue(change.kind == SchemaChange::Table ? change.table->name() : change.name);
        return query.exec() && query.next();
    case SchemaChange::Work:
        return change.isThere(query);
    case SchemaChange::Statement:
        // A statement leaves nothing to find by name, so it counts as absent, and stepsHeld stops
        // at any step that holds one.
        break;
    }
    return false;
}

// A step counts only if every change in it is found, and counting stops at the first gap: steps 0
// and 1 whole with a column missing from step 2 give 2, whatever steps 3 and on hold.
int StoreSchema::stepsHeld(QSqlQuery &query) const
{
    int held = 0;
    for (const SchemaStep &step : m_steps) {
        for (const SchemaChange &change : step) {
            if (!isThere(query, change))
                return held;
        }
        ++held;
    }
    return held;
}
