/*
 * Reads the sync's numeric settings from the application key and keeps them in range: parse()
 * takes only a trimmed whole number from 0 to max, fromValue() falls back on a missing or bad
 * value and warns once for each key and value, and tooManyDeletions() applies the set limit or the
 * default rule.
 */
#include "sync/SyncLimits.h"

#include "platform/RegistrySettings.h"

#include <QDebug>
#include <QMutex>
#include <QSet>
#include <QSettings>

namespace SyncLimits {

bool parse(const QString &text, int max, int *value)
{
    bool number = false;
    // For max 3600, " 3600 " passes and "3601", "-1" or "3.5" fail.
    const int parsed = text.trimmed().toInt(&number);
    if (!number || parsed < 0 || parsed > max)
        return false;
    *value = parsed;
    return true;
}

int fromValue(const QString &key, const QVariant &value, int max, int fallback)
{
    if (!value.isValid() || value.isNull())
        return fallback;
    int parsed = fallback;
    if (parse(value.toString(), max, &parsed))
        return parsed;
    // Each odd value is told once: the monitor reads the settings whenever it starts.
    static QMutex mutex;
    // Shared by all threads behind the mutex; keyed by key and value, so a different bad value
    // warns again.
    static QSet<QString> told;
    QMutexLocker lock(&mutex);
    const QString seen = key + QLatin1Char('=') + value.toString();
    if (!told.contains(seen)) {
        told.insert(seen);
        qWarning().noquote() << key + QLatin1Char(':') << value.toString()
                             << "is no whole number from 0 to" << max << "; the default applies";
    }
    return fallback;
}

int maxDeletionsSetting()
{
    const QString key = QStringLiteral("sync_max_delete");
    // The fallback of -1 selects tooManyDeletions()'s default rule.
    return fromValue(key, RegistrySettings::openApplicationKey()->value(key), kMaxDeleteLimit, -1);
}

int settleSecondsSetting()
{
    const QString key = QStringLiteral("sync_settle_seconds");
    return fromValue(key, RegistrySettings::openApplicationKey()->value(key), kMaxSettleSeconds,
                     kDefaultSettleSeconds);
}

bool tooManyDeletions(int count, int mirrored, int maxDeletions)
{
    if (maxDeletions >= 0)
        return count > maxDeletions;
    // For example, 5 of 8 mirrored files: 5 > 20 fails but 10 > 8 holds; 21 of 100 holds on the
    // count alone.
    return count > kDefaultMaxDeletions || 2 * count > mirrored;
}

} // namespace SyncLimits
