/*
 * Every call to addDatabase takes the same function-local lock, not only the first one.
 */
#include "store/SqlConnections.h"

#include <mutex>

namespace SqlConnections {

QSqlDatabase add(const QString &driver, const QString &connectionName)
{
    static std::mutex firstUse;
    std::lock_guard<std::mutex> locker(firstUse);
    return QSqlDatabase::addDatabase(driver, connectionName);
}

} // namespace SqlConnections
