/*
 * Turns the sync_lanes setting into a lane count, falling back to kDefault and warning about a
 * refused value.
 */
#include "sync/SyncLanes.h"

#include "sync/SyncLog.h"

#include "platform/RegistrySettings.h"

#include <QMutex>
#include <QSettings>

namespace SyncLanes {

bool parse(const QString &text, int *lanes)
{
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    // Example: " 8 " gives 8, while "0", "65" or "eight" are refused and leave *lanes untouched.
    if (!number || value < 1 || value > kMax)
        return false;
    *lanes = value;
    return true;
}

int fromValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return kDefault;
    int lanes = kDefault;
    if (parse(value.toString(), &lanes))
        return lanes;
    // Each odd value is told once: the monitor reads the setting whenever it starts.
    static QMutex mutex;
    static QString told;
    QMutexLocker lock(&mutex);
    // told is null only before the first warning; a null text is stored as empty. The same bad
    // value repeated stays quiet, but two bad values in turn each warn again.
    if (told.isNull() || told != value.toString()) {
        told = value.toString().isNull() ? QStringLiteral("") : value.toString();
        qWarning().noquote() << "sync_lanes:" << value.toString() << "is no number of lanes (1 to"
                             << kMax << "); working on up to" << kDefault << "devices at once";
    }
    return kDefault;
}

int setting()
{
    return fromValue(RegistrySettings::openApplicationKey()->value(QStringLiteral("sync_lanes")));
}

} // namespace SyncLanes
