#pragma once

#include <QSqlDatabase>
#include <QString>

namespace SqlConnections {

// QSqlDatabase::addDatabase behind one lock for the whole process. QtSql builds its registry of
// connections and loads a driver on first use; the journal, the library and the sync's lanes
// open their connections at the same moment, so the first uses queue here and every later thread
// finds the registry built (and ThreadSanitizer sees it so).
QSqlDatabase add(const QString &driver, const QString &connectionName);

} // namespace SqlConnections
