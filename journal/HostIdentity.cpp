#include "journal/HostIdentity.h"

#include "platform/RegistrySettings.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QUuid>

namespace HostIdentity {

QString ensure(QSettings &settings)
{
    // Threads of one process make it once between them.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QString key = QStringLiteral("host_uuid");
    QString value = settings.value(key).toString();
    if (value.length() != 36) {
        value = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        settings.setValue(key, value);
        // Another process started next reads the same id.
        settings.sync();
    }
    return value;
}

QString thisPc()
{
    const auto settings = RegistrySettings::openApplicationKey();
    // An id stored already is this PC's, whatever made it; the window's start mends a
    // malformed one.
    const QString stored = settings->value(QStringLiteral("host_uuid")).toString();
    return stored.isEmpty() ? ensure(*settings) : stored;
}

} // namespace HostIdentity
