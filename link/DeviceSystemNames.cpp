/*
 * Looks a name up in a fixed list, built once on the first call, using the caller's case rule.
 */
#include "link/DeviceSystemNames.h"

#include <QStringList>

bool DeviceSystemNames::contains(const QString &name, Qt::CaseSensitivity sensitivity)
{
    static const QStringList names = {
        QStringLiteral("System Volume Information"),
        QStringLiteral("lost+found"),
        QStringLiteral("F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.V1"),
        QStringLiteral("F94906DF-601F-47EC-BF52-2A7821BBE975.CONFIG.V2"),
    };
    // An empty name matches none.
    return names.contains(name, sensitivity);
}
